#include "kvwin/specs/KVSPECTAB.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <cctype>
#include <utility>
#include <vector>

#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVRECORD.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/startup/KVGLOBAL.h"

using basic::Int16;

basic::Array1<State_Spec_Header> gSpecHeaders{{1, kSpecSlots}};
KV_PLAN_STATE(gSpecHeaders);
State_Spec_Header gPendingSpecHeader;
KV_PLAN_STATE(gPendingSpecHeader);
basic::Array1<std::string> gSpecFile{{1, kSpecSlots}};
KV_PLAN_STATE(gSpecFile);
basic::Array2<Int16> gSchedYear{{1, kSpecSlots}, {1, kSpecSchedules}};
KV_PLAN_STATE(gSchedYear);
basic::Array2<Int16> gSchedTaxType{{1, kSpecSlots}, {1, kSpecSchedules}};
KV_PLAN_STATE(gSchedTaxType);
basic::Array2<Int16> gSchedFilingStatus{{1, kSpecSlots}, {1, kSpecSchedules}};
KV_PLAN_STATE(gSchedFilingStatus);
basic::Array2<Int16> gSchedBracketCounts{{1, kSpecSlots}, {1, kSpecSchedules}};
KV_PLAN_STATE(gSchedBracketCounts);
basic::Array2<std::string> gSchedDescription{{1, kSpecSlots}, {1, kSpecSchedules}};
KV_PLAN_STATE(gSchedDescription);
basic::Array1<basic::Array3<double>> gSchedBrackets = [] {
  basic::Array1<basic::Array3<double>> t{{1, kSpecSlots}};
  for (auto& slot : t.storage()) slot.ReDim({{1, kSpecSchedules}, {1, kSpecBrackets}, {1, 3}});
  return t;
}();
KV_PLAN_STATE(gSchedBrackets);

void Reset_State_Spec_Header(Int16 slot) {
  gSpecHeaders(slot) = State_Spec_Header{};
  gSpecHeaders(slot).Version = gProgramVersion;
  gSpecHeaders(slot).Ident = gSpecHeaders(slot).Name = "none";
  gSpecFile(slot) = "none";
  if (slot >= gSpecAltered.LBound() && slot <= gSpecAltered.UBound()) gSpecAltered(slot) = 0;
}

namespace {

std::string Upper(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

// The resident state of a specification read on its own becomes the state of the sales-tax
// worksheet's choice row (165, 7) in the columns that have no other state chosen.
void Set_Sales_Tax_State() {
  const std::string ident = Upper(gSpecHeaders(1).Ident);
  const std::string code = ident == "NONE" ? "NONE" : ident.substr(0, 2);
  Int16 base = 0;
  Choice_List_Of_Row(165, 7, base);
  Int16 item = 1;
  for (Int16 p = static_cast<Int16>(base + 1); p <= gChoiceLists.UBound(); ++p) {
    std::string text = gChoiceLists(p);
    const bool last = text.find('\\') != std::string::npos;
    if (last) text.erase(text.find('\\'));
    const size_t bar = text.find('|');
    if (bar != std::string::npos && Upper(text.substr(0, bar + 1)) == code + "|") {
      item = static_cast<Int16>(p - base);
      break;
    }
    if (last) break;
  }
  const bool all_columns = gSpecPrintYears != 0 || gPrintingSubws(0) != 0 || gSpecMode != 0;
  const int n = all_columns ? gSavedYears * gSavedCases : gColumnCount;
  for (int c = 1; c <= n; ++c) {
    if (gNumCases != 0 && ((gDataLayout == 2 && c % gNumCases == 2) || (gDataLayout == 4 && c % gNumCases == 0)))
      continue;
    double& cell = gCellValues(165, 7, static_cast<Int16>(c));
    if (cell == item || basic::Is_NA(cell) || basic::Is_Blank_Mark(cell)) continue;
    if (cell == 1) {
      cell = item;
    } else {
      std::string none;
      Show_Message(810, none);
      return;
    }
  }
}

}  // namespace

void Copy_State_Spec_Slot(Int16 slot) {
  gSpecHeaders(slot) = gPendingSpecHeader;
  gSpecFile(slot) = gPendingSpecHeader.File;
  if (slot >= gSpecAltered.LBound() && slot <= gSpecAltered.UBound()) gSpecAltered(slot) = 0;
  if (slot == 1 && gPlainFileMode && gWorksheetInUse(165) < 0) Set_Sales_Tax_State();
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
    gSpecDescription(slot).clear();
    Clear_State_Spec_Schedules(slot);
  }
  gPendingSpecHeader = State_Spec_Header{};
}


bool Spec_Status_Covers(Int16 code, Int16 fs) {
  switch (code) {
    case 1: case 2: case 3: case 4: case 5: case 6: return fs == code;
    case 7: return (fs >= 1 && fs <= 4) || fs == 7;
    case 8: return fs == 2 || fs == 4;
    case 9: return fs == 1 || fs == 3;
    case 10: return fs == 1 || fs == 3 || fs == 4;
    default: return false;
  }
}

Int16 Find_State_Schedule(Int16 slot, Int16 tax_type, Int16 fs, Int16 year) {
  Int16 best = 0;
  for (Int16 s = 1; s <= kSpecSchedules; ++s) {
    if (gSchedTaxType(slot, s) != tax_type || gSchedBracketCounts(slot, s) == 0 || gSchedYear(slot, s) == 0) continue;
    if (!Spec_Status_Covers(gSchedFilingStatus(slot, s), fs) || gSchedYear(slot, s) > year) continue;
    if (best == 0 || gSchedYear(slot, s) > gSchedYear(slot, best)) best = s;
  }
  return best;
}

double Schedule_Tax(Int16 slot, Int16 schedule, double amount, double& rate) {
  rate = 0;
  if (amount <= 0 || schedule < 1 || schedule > kSpecSchedules) return 0;
  const Int16 count = gSchedBracketCounts(slot, schedule);
  if (count < 1) return 0;
  const auto& br = gSchedBrackets(slot);
  Int16 n = 1;
  while (n < count && br(schedule, n, 1) < amount) ++n;
  const double below = n > 1 ? br(schedule, n - 1, 1) : 0;
  rate = br(schedule, n, 2);
  return br(schedule, n, 3) + rate / 100 * (amount - below);
}

double Schedule_Tax(Int16 slot, Int16 schedule, double amount) {
  double rate = 0;
  return Schedule_Tax(slot, schedule, amount, rate);
}

std::string State_Spec_Problem(Int16 slot) {
  const Int16 last_year = gSpecYears(slot) > 0 ? static_cast<Int16>(gSpecFirstYear(slot) + gSpecYears(slot) - 1) : 0;
  for (Int16 s = 1; s <= kSpecSchedules; ++s) {
    const std::string which = "Tax schedule " + std::to_string(s) + " of the state specification ";
    const Int16 type = gSchedTaxType(slot, s), fs = gSchedFilingStatus(slot, s), year = gSchedYear(slot, s);
    if (type < 0 || type > 5) return which + "has an unknown tax type (" + std::to_string(type) + ").";
    if (fs < 0 || fs > 10) return which + "has an unknown filing status (" + std::to_string(fs) + ").";
    if (year != 0 && (year < 1984 || (last_year && year > last_year)))
      return which + "is for the year " + std::to_string(year) + ", outside the years of the specification.";
    const Int16 count = gSchedBracketCounts(slot, s);
    for (Int16 n = 2; n < count; ++n)
      if (gSchedBrackets(slot)(s, n, 1) <= gSchedBrackets(slot)(s, n - 1, 1))
        return which + "has bracket limits that do not increase (bracket " + std::to_string(n) + ").";
  }
  return "";
}

void Derive_Schedule_Constants(Int16 slot, Int16 s) {
  auto& br = gSchedBrackets(slot);
  br(s, 1, 3) = 0;
  const Int16 count = gSchedBracketCounts(slot, s);
  for (Int16 n = 1; n < count && n < kSpecBrackets; ++n)
    br(s, n + 1, 3) = br(s, n, 3) + br(s, n, 2) / 100 * (br(s, n, 1) - (n > 1 ? br(s, n - 1, 1) : 0));
}

namespace {

void Ready_Spec_Worksheets(Int16 (*is_spec_ws)(const Int16&)) {
  for (Int16 w = 1; w <= 190; ++w) {
    if (!is_spec_ws(w)) continue;
    if (gWorksheetRowCount(w) == 0 && w <= static_cast<Int16>(gBuiltInRowCounts.size()))
      gWorksheetRowCount(w) = gBuiltInRowCounts[w - 1];
    if (gWorksheetInUse(w) == 0) gWorksheetInUse(w) = 1;
  }
}

}  // namespace

void Ready_Resident_Spec_Worksheets() { Ready_Spec_Worksheets(Is_Res_Spec_Ws); }
void Ready_Nonresident_Spec_Worksheets() { Ready_Spec_Worksheets(Is_Nonres_Spec_Ws); }

namespace {

// The specification worksheets of one kind are emptied as a slot that was never loaded: out of use
// until a value of the specification read takes one into use, every value 0, every row of its
// default row type. A worksheet the previous specification used (a category's limits) would
// otherwise open its path again and bring that category into the new specification's return.
// The rows of the kind's heading worksheet that open them take their default row types too: a row
// left fed by a worksheet of the previous specification would take the state worksheets that the
// set-up finds behind it back into use.
void Clear_Spec_Values(Int16 (*is_spec_ws)(const Int16&), Int16 kind) {
  // Only the cells that hold something are written: the store follows its writes, and a cell
  // written with its own zero would make every later reset and copy of the plan touch its chunk.
  // The worksheets of one row and column lie side by side in the store: a row and column whose
  // run of worksheets lies in chunks none of which was written holds zeros on every worksheet (a
  // probe every 256 worksheets meets every chunk of the run).
  const auto& cells = std::as_const(gCellValues);
  std::vector<Int16> worksheets;
  for (Int16 w = 1; w <= 190; ++w) {
    if (!is_spec_ws(w)) continue;
    if (gWorksheetInUse(w) != 0) gWorksheetInUse(w) = 1;
    worksheets.push_back(w);
  }
  const long first_ws = cells.LBound(1), last_ws = cells.UBound(1);
  for (Int16 c = 1; c <= cells.UBound(3); ++c)
    for (Int16 r = 1; r <= cells.UBound(2); ++r) {
      bool written = cells.Written(last_ws, r, c);
      for (long w = first_ws; !written && w < last_ws; w += 256) written = cells.Written(w, r, c);
      if (!written) continue;
      for (const Int16 w : worksheets)
        if (!basic::Same_Bits(cells(w, r, c), 0.0)) gCellValues(w, r, c) = 0;
    }
  const Int16 heading = kind == 2 ? 123 : 66;
  for (const auto& [row, sub] : gWsFeedPairs(heading).Pairs())
    if (sub >= 1 && sub <= 190 && is_spec_ws(sub) && row >= 1 && row <= gWorksheetRowCount(heading))
      gRowTypes(heading, row) = gRowTypeDefaults(Global_Row(heading, row));
  Int16 mode = 2;
  Reset_Spec_Row_Types(mode, kind);
}

}  // namespace

void Clear_Resident_Spec_Values() { Clear_Spec_Values(Is_Res_Spec_Ws, 1); }
void Clear_Nonresident_Spec_Values() { Clear_Spec_Values(Is_Nonres_Spec_Ws, 2); }

void Mark_Nonresident_Spec_Column(Int16 column) {
  if (column < 1 || column > gCellValues.UBound(3)) return;
  for (Int16 w = 1; w <= 190; ++w) {
    if (!Is_Nonres_Spec_Ws(w)) continue;
    for (Int16 r = 1; r <= gWorksheetRowCount(w) && r <= gCellValues.UBound(2); ++r)
      gCellValues(w, r, column) = basic::NotApplicableMark;
  }
}
