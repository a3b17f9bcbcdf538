#pragma once
// The state specification tables a specification section fills ("SH", "SD", "SN" and its
// schedules), by slot 1-20 (1 resident, 2 and up nonresident). The state specification code works
// on these tables.

#include <string>

#include "kvwin/specs/KVSPECFILE.h"
#include "platform/basic/basic.h"

// Header of each slot, and the header being read before it is copied into its slot.
struct State_Spec_Header {
  std::string Version, Ident, Name, File = "none";
  basic::Int16 Issued = 0, Issue_Revision = 0, Own_Revision = 0;
  bool operator==(const State_Spec_Header&) const = default;
};
extern basic::Array1<State_Spec_Header> gSpecHeaders;  // 1-20
extern State_Spec_Header gPendingSpecHeader;

inline constexpr int kSpecSlots = 20, kSpecSchedules = 100, kSpecBrackets = 20;
extern basic::Array2<basic::Int16> gSchedYear, gSchedTaxType, gSchedFilingStatus, gSchedBracketCounts;  // (slot, schedule)
extern basic::Array2<std::string> gSchedDescription;
// (slot, schedule, bracket 1-20, value 1 upper limit, 2 percent, 3 tax constant)
extern basic::Array1<basic::Array3<double>> gSchedBrackets;  // by slot 1-20: (schedule, bracket, value)

void Reset_State_Spec_Header(basic::Int16 slot);
void Copy_State_Spec_Slot(basic::Int16 slot);
// Empties the slot's 100 schedules.
void Clear_State_Spec_Schedules(basic::Int16 slot);
void Reset_State_Spec_Tables();
