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

// gSpecAltered (slots 1-20), set while the slot was edited since it was loaded or saved: KVFILECMD.h.

// ---- schedule lookup and bracket tax -------------------------------------------------------------
// Tax kinds of a schedule (its "TY" record).
enum Schedule_Tax_Type : basic::Int16 { kTaxNone = 0, kTaxRegular = 1, kTaxMinimum = 2, kTaxCredit = 3,
                                        kTaxSupplementary = 4, kTaxAlternate = 5 };
// True when the schedule filing-status code (1-10) covers the plan filing status (1-7).
bool Spec_Status_Covers(basic::Int16 code, basic::Int16 filing_status);
// The schedule of the slot for the tax kind, filing status and tax year: among the schedules of
// that kind whose status code covers the status and whose year is not after the tax year, the one
// with the latest year (the first on a tie). 0 when none fits.
basic::Int16 Find_State_Schedule(basic::Int16 slot, basic::Int16 tax_type, basic::Int16 filing_status,
                                 basic::Int16 tax_year);
// Tax of the amount in the slot's schedule, with its marginal rate in percent. An amount not above 0
// or a schedule outside 1-100 gives 0 and 0. The bracket is the first whose limit is not below the
// amount, else the last.
double Schedule_Tax(basic::Int16 slot, basic::Int16 schedule, double amount, double& rate);
double Schedule_Tax(basic::Int16 slot, basic::Int16 schedule, double amount);

// ---- checks of a loaded specification -----------------------------------------------------------
// The first fault of the slot's schedules as a sentence for the bad-file message, "" when sound: a
// tax type or filing-status code outside its list, a schedule year before 1984 or after the last
// specification year, or bracket limits that do not increase (the last bracket's own limit is not
// used and may be anything).
std::string State_Spec_Problem(basic::Int16 slot);

// Sets the tax constants of the slot's schedule from its limits and percents, as loading does
// (the rate schedule editor and the tests fill brackets directly).
void Derive_Schedule_Constants(basic::Int16 slot, basic::Int16 schedule);

// Empties the values of the resident specification worksheets (every row, every year column), as
// a resident specification's value block is about to be read: a value the new specification does
// not list is 0, not the previous specification's. The worksheets are out of use until a value read
// takes them into use, and their rows take their default row types again.
void Clear_Resident_Spec_Values();
// Gives the resident specification worksheets that start-up left without rows their built-in row
// counts and makes them able to take values, so that a specification file can be read into them.
void Ready_Resident_Spec_Worksheets();
// The same for the nonresident specification worksheets: a plan's file holds its nonresident
// specification's values before any of its own rows.
void Ready_Nonresident_Spec_Worksheets();
// Clear_Resident_Spec_Values for the nonresident specification worksheets (a plan with one
// nonresident state).
void Clear_Nonresident_Spec_Values();
// In a multi-nonresident plan, the nonresident specification worksheets' column of one state (its
// slot) holds the not-applicable mark before that state's specification is placed in it; the
// other states' columns keep their values.
void Mark_Nonresident_Spec_Column(basic::Int16 column);
