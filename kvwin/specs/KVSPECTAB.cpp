#include "kvwin/specs/KVSPECTAB.h"

#include "kvwin/specs/KVSPECS.h"

using basic::Int16;

basic::Array1<State_Spec_Header> gSpecHeaders{{1, kSpecSlots}};
State_Spec_Header gPendingSpecHeader;
basic::Array2<Int16> gSchedYear{{1, kSpecSlots}, {1, kSpecSchedules}};
basic::Array2<Int16> gSchedTaxType{{1, kSpecSlots}, {1, kSpecSchedules}};
basic::Array2<Int16> gSchedFilingStatus{{1, kSpecSlots}, {1, kSpecSchedules}};
basic::Array2<Int16> gSchedBracketCounts{{1, kSpecSlots}, {1, kSpecSchedules}};
basic::Array2<std::string> gSchedDescription{{1, kSpecSlots}, {1, kSpecSchedules}};
basic::Array1<basic::Array3<double>> gSchedBrackets = [] {
  basic::Array1<basic::Array3<double>> t{{1, kSpecSlots}};
  for (auto& slot : t.storage()) slot.ReDim({{1, kSpecSchedules}, {1, kSpecBrackets}, {1, 3}});
  return t;
}();

void Reset_State_Spec_Header(Int16 slot) {
  gSpecHeaders(slot) = State_Spec_Header{};
  gSpecFile(slot) = "none";
  gSpecDescription(slot) = "none";
}

void Copy_State_Spec_Slot(Int16 slot) {
  gSpecHeaders(slot) = gPendingSpecHeader;
  gSpecFile(slot) = gPendingSpecHeader.File;
}

void Clear_State_Spec_Schedules(Int16 slot) {
  for (Int16 s = 1; s <= kSpecSchedules; ++s) {
    gSchedYear(slot, s) = gSchedTaxType(slot, s) = gSchedFilingStatus(slot, s) = gSchedBracketCounts(slot, s) = 0;
    gSchedDescription(slot, s).clear();
  }
  gSchedBrackets(slot).Erase();
}

void Reset_State_Spec_Tables() {
  for (Int16 slot = 1; slot <= kSpecSlots; ++slot) {
    Reset_State_Spec_Header(slot);
    Clear_State_Spec_Schedules(slot);
  }
  gPendingSpecHeader = State_Spec_Header{};
}
