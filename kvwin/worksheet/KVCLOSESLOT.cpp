#include "kvwin/worksheet/KVCLOSESLOT.h"

#include "kvwin/common/KVWINDOW.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVWSVIEW.h"

using basic::Int16;

void Close_Slot_Window(Int16 slot) {
  Unload_Child_Slot(slot);
  Unload_Ws_Window(slot);
}

bool Close_Window_Of_Worksheet(Int16 worksheet) {
  Int16 slot = 0;
  Find_Ws_Window(worksheet, slot);
  if (slot <= 0) return false;
  Close_Slot_Window(slot);
  return true;
}
