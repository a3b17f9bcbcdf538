// Stand-ins for the link dialogs: each says plainly that the feature is not available yet.
#include "kvwin/links/KVLINKCMD.h"

#include "kvwin/mainwindow/KVMDICMD.h"

#define KV_STANDIN

KV_STANDIN void Show_Links_Frm() { Show_Not_Available("Dynamic data exchange links"); }
KV_STANDIN void Show_Link_Timeout_Frm() { Show_Not_Available("Link options"); }
