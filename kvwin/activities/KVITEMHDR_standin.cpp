// KV_STANDIN: the item window header-row refreshes until the item worksheets are built.
#include "kvwin/activities/KVK1POST.h"

#define KV_STANDIN

using basic::Int16;

KV_STANDIN Int16 gActivityEntryChanged = 0;

KV_STANDIN void Refresh_Item_Header_Rows(Int16, Int16) {}
KV_STANDIN void Fill_Item_Header_Rows_With_States(Int16, Int16) {}
