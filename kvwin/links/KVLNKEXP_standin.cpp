// Stand-in for the links dialog's Expand command: it says plainly that the command is not
// available yet.
#include "kvwin/links/KVLNKUPD.h"

#include "kvwin/mainwindow/KVMDICMD.h"

#define KV_STANDIN

KV_STANDIN void Expand_Selected_Links(Links_Form& /*f*/) { Show_Not_Available("Expanding links"); }
