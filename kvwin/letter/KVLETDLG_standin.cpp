// Stand-in for the client letter's dialogs: each says plainly that it is not available yet and
// changes nothing.
#include "kvwin/letter/KVLETDLG.h"

#include "kvwin/mainwindow/KVMDICMD.h"

#define KV_STANDIN

KV_STANDIN void Show_Letter_Find_Dialog(bool) { Show_Not_Available("Find and Replace in the client letter"); }
KV_STANDIN void Show_Letter_Margins_Dialog() { Show_Not_Available("The client letter's margins"); }
KV_STANDIN void Show_Letter_Links_Dialog() { Show_Not_Available("The Client Letter Links dialog"); }
KV_STANDIN void Show_Paragraph_Alignment_Dialog() { Show_Not_Available("Paragraph Alignment"); }
