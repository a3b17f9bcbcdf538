// Stand-in for the client letter window: it says plainly that the window is not available yet, and
// changes nothing. The letter itself loads, refreshes, prints and saves without it.
#include "kvwin/letter/KVLETCMD.h"

#include "kvwin/mainwindow/KVMDICMD.h"

#define KV_STANDIN

KV_STANDIN void Show_Letter_Frm() { Show_Not_Available("The client letter"); }
