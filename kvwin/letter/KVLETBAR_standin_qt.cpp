// Stand-in for the letter window's format toolbar and ruler: the panels stay empty.
#include "kvwin/letter/KVLETBAR_qt.h"

#define KV_STANDIN

KV_STANDIN void Attach_Letter_Format_Bar(QWidget*, const Letter_Bar_Context&) {}
KV_STANDIN void Attach_Letter_Ruler(QWidget*, const Letter_Bar_Context&) {}
KV_STANDIN void Refresh_Letter_Bars() {}
KV_STANDIN void Detach_Letter_Bars() {}
