// Stand-in for the Erase command's core: the whole plan is cleared (the least New Client File
// needs). The cell entry and row operations replace it.
#include "kvwin/worksheet/KVERASE.h"

#include "kvwin/common/KVRECENT.h"
#include "kvwin/files/KVLOCK.h"
#include "kvwin/model/KVCUSTOM.h"
#include "kvwin/model/KVRESET.h"

#define KV_STANDIN

KV_STANDIN void Reset_Plan_For_Erase() {
  Release_Lock_File();
  Reset_Plan_State();
  Reset_Plan_Data();
  if (gCustomWsState == 2) gCustomWsState = 0;
}

KV_STANDIN void Erase_Plan(basic::Int16 kind, basic::Int16& done, basic::Int16& cancelled, basic::Int16 /*ask*/) {
  cancelled = 0;
  done = 0;
  if (kind != 2) return;
  Reset_Plan_For_Erase();
  done = -1;
}
