#include "kvwin/worksheet/KVWINREG.h"
#include "kvwin/common/KVPLANSTATE.h"

basic::Array1<Ws_Window_Slot> gWsWindows{{1, 0}};
KV_PROGRAM_STATE(gWsWindows);
basic::Array1<Window_Record> gWindowRecords{{1, 0}};
KV_PROGRAM_STATE(gWindowRecords);

void Register_Ws_Window(basic::Int16 slot, basic::Int16 worksheet) {
  if (slot > gWsWindows.UBound()) {
    gWsWindows.ReDim_Preserve_Last(slot);
    gWindowRecords.ReDim_Preserve_Last(slot);
  }
  gWsWindows(slot).Tag = slot;
  gWsWindows(slot).GridTag = worksheet;
  gWindowRecords(slot) = Window_Record{};
  gWindowRecords(slot).Free = 0;
}

void Reset_Window_Registry() {
  gWsWindows.ReDim({{1, 0}});
  gWindowRecords.ReDim({{1, 0}});
}
