// The margins dialog until the letter's page set-up lands: it says plainly that it is not
// available yet, and changes nothing.
#include "kvwin/print/KVPRINTCMD.h"

#include "kvwin/mainwindow/KVMDICMD.h"

#define KV_STANDIN

KV_STANDIN void Show_Margins_Dialog() { Show_Not_Available("The margins dialog"); }
