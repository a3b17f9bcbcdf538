// The value blocks of a client file: the state specification sections ("SH", "SD", "SN" and their
// schedules), the specification and plan value blocks ("SW", "RW" and their value lines) and the
// custom subworksheet blocks ("CW" and their row lines).
#include <algorithm>
#include "kvwin/common/KVPLANSTATE.h"
#include <cctype>
#include <cmath>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/common/KVUTIL32.h"
#include "kvwin/files/KVFILCTX.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVFILMRG.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/files/KVFILOLD.h"
#include "kvwin/files/KVMERGE.h"
#include "kvwin/files/KVRECORD.h"
#include "kvwin/plan/KVREMAP.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1ROWS.h"
#include "kvwin/activities/KVK1SIGN.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/model/KVCUSTOM.h"
#include "kvwin/model/KVRESET.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/KVSPECLOAD.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/specs/KVSPECTAB.h"
#include "kvwin/startup/KVGLOBAL.h"

using basic::Int16;
using basic::Int32;

namespace reader {

// The current place of a row of an older layout; (0, 0) when the row no longer exists.
std::vector<Old_K1_Cell> gOldK1Cells;
KV_WORKING_STATE(gOldK1Cells);

namespace {

// One more activity, after those there, with the type flags of "Other Activity" and a K-1 block
// (block 0 when none is free); 0 and message 272 when the activities are full.
// It is made after the records, behind the file's activities, and not as activity 1 when the
// first K-1 amount is read: the file's activity, K-1 line and item records name its activities by
// their numbers, and an activity put in front of them during the read would take the records of
// the file's activity 1. Its place comes at the end of the load: a file of that version holds only
// passive activities (their passive flag reads Yes), and the arrangement there puts the
// nonpassive "Other Activity" in front of them, as activity 1.
Int16 Add_Converted_Activity(const std::string& description, Int16 activity_limit, Int16& block) {
  block = 0;
  if (gActivityCount >= activity_limit || gActivityCount >= kMaxActivities) {
    Show_Message(272, "");
    return 0;
  }
  const Int16 a = ++gActivityCount;
  Set_Activity_Text(a, 1, description);
  const Int16 flags[8] = {0, -1, -1, 2, 1, -1, -1, -1};
  for (Int16 f = 1; f <= 7; ++f) gActivityFlags(a, f) = flags[f];
  gLoadHasActivities = basic::True;
  Alloc_K1_Block(a, block);
  return a;
}

}  // namespace

void Convert_Old_K1_Cells(Int16 activity_limit) {
  if (gOldK1Cells.empty()) return;
  std::vector<Old_K1_Cell> cells;
  cells.swap(gOldK1Cells);
  Int16 block = 0;
  const Int16 a = Add_Converted_Activity("Other Activity", activity_limit, block);
  if (a == 0) return;
  for (const Old_K1_Cell& cell : cells) {
    Int16 count = 0;
    if (block != 0) Get_K1_Line_Values(block, cell.line, gK1LineBuffer, count);
    for (auto [column, v] : cell.values) gK1LineBuffer(column) = v;
    Log_Row_Sign_Fixes(a, cell.line, gColumnCount, block);
  }
}

namespace {

bool Is_Fed_Type(Int16 t) { return t == 2 || t == 7 || t == 10; }

}  // namespace

void Convert_Old_K1_Values(Read& r, Int16 line, Int16 rows) {
  constexpr Int16 kScratchColumns = 20;
  const Int16 columns = std::min<Int16>(gColumnCount, kScratchColumns);
  auto note_fed_row = [&](Int16 row, Int16 a) {
    r.old_k1_fed_rows.push_back({static_cast<Int32>(r.cw_ws) * 100 + row, {line, a}});
  };
  // Under a row whose amount it gives: the input rows' total goes to that row's activity.
  if (r.cw_k1_activity != 0) {
    const Int16 a = r.cw_k1_activity;
    Int16 block = 0, count = 0;
    Get_K1_Block(a, block);
    if (block != 0) Get_K1_Line_Values(block, line, gK1LineBuffer, count);
    bool amounts = false;
    for (Int16 row = 1; row <= rows; ++row) {
      const Int16 t = gCustomWsScratch.RowType(row);
      if (Is_Fed_Type(t)) note_fed_row(row, a);
      if (t != 0) continue;
      for (Int16 c = 1; c <= columns; ++c) {
        gK1LineBuffer(c) += gCustomWsScratch.Value(row, c);
        amounts = amounts || gCustomWsScratch.Value(row, c) != 0;
      }
    }
    if (amounts) Log_Row_Sign_Fixes(a, line, gColumnCount, block);
    return;
  }
  const bool first = !r.old_k1_rows_seen;
  r.old_k1_rows_seen = true;
  size_t k = 0;  // rows that name an activity so far
  for (Int16 row = 1; row <= rows; ++row) {
    const Int16 t = gCustomWsScratch.RowType(row);
    const bool fed = Is_Fed_Type(t);
    if (t != 0 && !fed) continue;
    const size_t ordinal = k++;
    bool amounts = fed;  // a fed row's amounts come with its own subworksheet
    for (Int16 c = 1; c <= columns && !fed; ++c) amounts = amounts || gCustomWsScratch.Value(row, c) != 0;
    Int16 a = 0, block = 0;
    if (ordinal < r.old_k1_activities.size()) {
      a = r.old_k1_activities[ordinal];
      if (!amounts) continue;
      Get_K1_Block(a, block);
    } else {
      // The first subworksheet names every row's activity; a later one only those with amounts.
      if (!first && !amounts) continue;
      a = Add_Converted_Activity(basic::RTrim(gCustomWsScratch.Caption(row)), r.activity_limit, block);
      if (a == 0) return;
      r.old_k1_activities.push_back(a);
    }
    if (fed) {
      note_fed_row(row, a);
      continue;
    }
    Int16 count = 0;
    if (block != 0) Get_K1_Line_Values(block, line, gK1LineBuffer, count);
    for (Int16 c = 1; c <= columns; ++c) gK1LineBuffer(c) = gCustomWsScratch.Value(row, c);
    Log_Row_Sign_Fixes(a, line, gColumnCount, block);
  }
}

void Current_Place(Int16 ws, Int16 row, Int16& new_ws, Int16& new_row) {
  new_ws = ws;
  new_row = row;
  if (gFileRevision == 0) return;
  Int16 w = ws, r = row;
  kvutil32::GETNEWNR(gFileRevision, w, r, new_ws, new_row);
  // The New York worksheets moved one row of older files on their own.
  Map_NY_Old_Row(new_ws, new_row);
}

// The file's column count for the plan's own records (a specification block sets the column count
// to its years); a file without "NC" has one column.
void Default_Column_Count() {
  if (gMergeMode) {
    if (gColumnCount < 1) gColumnCount = 1;
    return;
  }
  if (!gFileColumnCountSeen) {
    gFileColumnCountSeen = basic::True;
    gFileColumnCount = 1;
  }
  gColumnCount = gFileColumnCount;
}


namespace {

Int16 Row_Type_Here(Int16 ws, Int16 row) {
  Int16 t = 0;
  Get_Row_Type(ws, row, t);
  return t;
}

bool Is_Input_Type(Int16 t) { return t == 0 || t == 5 || t == 6 || t == 8 || t == 9; }

// A value a choice row takes: 0 to 51; in a file of this layout one of the answers of its list,
// as typing takes them (0 for none, a cell marker), since the calculation reads its tables by the
// answer. The answers of older layouts are converted at the end of their read.
bool Is_Choice_Answer(Int16 ws, Int16 row, double v) {
  if (v < 0 || v > 51) return false;
  if (gFileRevision != 0 || v == 0 || basic::Is_NA(v) || basic::Is_Blank_Mark(v)) return true;
  Int16 w = ws, r = row, base = 0;
  Choice_List_Of_Row(w, r, base);
  return v == std::floor(v) && v <= Choice_Count(base);
}

// The bad line text of an amount larger than any cell holds.
constexpr Int16 kAmountTooLarge = 958;

// True when the value line holds an amount larger than a cell holds (a specification amount above
// 9,999,999 is not taken in any case, and is told on its own).
bool Holds_Too_Large_Amount(const std::vector<double>& numbers) {
  for (size_t i = 1; i < numbers.size(); ++i) {
    const double v = numbers[i];
    if (!Is_Cell_Amount(v) && !(gSpecValueBlock && v > 9999999)) return true;
  }
  return false;
}

}  // namespace

// An amount of more digits before its point than the plan shows widens the plan's dollar digits;
// a plain-number row (types 9 and 10) holds no dollars. The grid holds at most ten.
void Widen_Dollar_Digits(double v, Int16 type) {
  if (std::fabs(v) <= 999999 || type == 9 || type == 10) return;
  const std::string t = basic::LTrim(basic::Str(std::fabs(v)));
  const size_t point = t.find('.');
  const Int16 digits = static_cast<Int16>(std::min<size_t>(point == std::string::npos ? t.size() : point, 10));
  if (gDollarDigits < digits) gDollarDigits = digits;
}


// ---- specification sections --------------------------------------------------------------------

// The issued flag follows the file name with no blank when it is negative ("OR.ST-1 2 0"): the
// "-" and its digits go back to the front of the record.
void Split_Issued_Flag(std::string& file, std::string& rest) {
  size_t dash = file.rfind('-');
  if (dash == std::string::npos || dash == 0 || dash + 1 >= file.size()) return;
  for (size_t i = dash + 1; i < file.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(file[i]))) return;
  rest = " " + file.substr(dash) + rest;
  file.resize(dash);
}

// A header that names no identifier, name or file takes the empty slot's "none" for it: written
// back, an empty field would vanish between its blanks and the fields after it would move up.
void Name_Missing_Header_Fields(State_Spec_Header& h) {
  for (std::string* f : {&h.Ident, &h.Name, &h.File})
    if (f->empty()) *f = "none";
}

void Record_SH(Read& r, std::string& text) {
  const std::string up = basic::UCase(text);
  r.spec_slot = up.find(".NR") != std::string::npos ? ((gMultiNonresident && gSpecSlot >= 2) ? gSpecSlot : 2) : 1;
  State_Spec_Header& h = gPendingSpecHeader;
  h = State_Spec_Header{};
  h.Version = Next_Field(text);
  h.Ident = Next_Field(text);
  h.Name = Next_Field(text);
  h.File = Next_Field(text);
  Split_Issued_Flag(h.File, text);
  if (!Int16_Field(text, h.Issued, true) || !Int16_Field(text, h.Issue_Revision, true) ||
      !Int16_Field(text, h.Own_Revision, true))
    return Bad_File(r, 65);
  Name_Missing_Header_Fields(h);
  gSpecHeaderPending = -1;
  // The section replaces the slot's specification, its description too: one without an "SD"
  // record has none, not the description of the specification read before it.
  if (!gMergeMode) gSpecDescription(r.spec_slot).clear();
}

void Record_SN(Read& r, std::string& text) {
  Int16 n = 0;
  if (!Int16_Field(text, n) || n < 1 || n > kSpecSchedules) return Bad_File(r, 65);
  if (gSpecHeaderPending < 0 && !gMergeMode) {
    Clear_State_Spec_Schedules(r.spec_slot);
    gSpecSlotsRead = static_cast<Int16>(gSpecSlotsRead | r.spec_slot);
    Put_Row_Type(r.spec_slot == 1 ? 66 : 123, 1, 2);
    Copy_State_Spec_Slot(r.spec_slot);
  }
  gSpecHeaderPending = n;
  r.sched = n;
  if (!gMergeMode) r.schedule_slots |= 1u << r.spec_slot;
  gReaderState = 5;
}

void Schedule_Line(Read& r, std::string& line) {
  const Int16 slot = r.spec_slot, n = r.sched;
  const std::string tag = line.substr(0, std::min<size_t>(2, line.size()));
  std::string rest = line.size() > 2 ? line.substr(2) : std::string();
  if (Tag_Is(tag, "YR") || Tag_Is(tag, "TY") || Tag_Is(tag, "FS") || Tag_Is(tag, "DS")) {
    r.tag = tag;
    if (gMergeMode) return;
    if (Tag_Is(tag, "DS")) {
      gSchedDescription(slot, n) = rest.empty() ? rest : rest.substr(1);
      return;
    }
    Int16 v = 0;
    if (!Int16_Field(rest, v, true)) return Bad_File(r, 65);
    (Tag_Is(tag, "YR") ? gSchedYear : Tag_Is(tag, "TY") ? gSchedTaxType : gSchedFilingStatus)(slot, n) = v;
    return;
  }
  if (line.empty()) {
    gReaderState = 1;
    return;
  }
  if (gMergeMode) return;
  Int16 c = static_cast<Int16>(gSchedBracketCounts(slot, n) + 1);
  std::string fields = line;
  double limit = 0, percent = 0;
  std::string f1 = Next_Field(fields), f2 = Next_Field(fields);
  if (f1 == "1E-11") f1 = ".0001";
  if (f2 == "1E-11") f2 = ".0001";
  auto a = Parse_Field_Number(f1), b = Parse_Field_Number(f2);
  if (!a || !b) return Bad_File(r, 65);
  if (!basic::Trim(fields).empty()) return Bad_File(r, 83);
  limit = *a;
  percent = *b;
  // A schedule holds 20 brackets: a line past the twentieth replaces bracket 20.
  if (c > 20) {
    Show_Message(204, "");
    c = 20;
  }
  gSchedBracketCounts(slot, n) = c;
  auto& br = gSchedBrackets(slot);
  br(n, c, 1) = limit;
  br(n, c, 2) = percent;
  if (c < 20) {
    const double below = c > 1 ? br(n, c - 1, 1) : 0;
    br(n, c + 1, 3) = br(n, c, 3) + (limit - below) * percent / 100;
  }
}

// ---- value blocks ------------------------------------------------------------------------------

void Record_SW(Read& r, std::string& text) {
  if (gMergeMode) {
    gReaderState = 10;
    return;
  }
  const Int16 slot = r.spec_slot;
  if (gSpecHeaderPending) {
    if (gSpecHeaderPending < 0) Clear_State_Spec_Schedules(slot);
    gSpecSlotsRead = static_cast<Int16>(gSpecSlotsRead | slot);
    Copy_State_Spec_Slot(slot);
  }
  // Values without a header record before them take the header the slot has (or the one pending
  // from the start of the read): its missing fields are the empty slot's "none", as a header read
  // without them takes.
  Name_Missing_Header_Fields(gSpecHeaders(slot));
  Int16 first = 0, years = 0;
  if (!Int16_Field(text, first)) return Bad_File(r, 65);
  if (first < 1984) return Bad_File_Text(r, "Beginning year for State specifications must be after 1983.");
  if (!Int16_Field(text, years) || years < 1 || years > 40)
    return Bad_File_Text(r, "Number of years for state specifications must be in range 1 -" + basic::Str(40) + ".");
  gSpecFirstYear(slot) = first;
  gSpecYears(slot) = years;
  // The plan's own specifications take their worksheets whether or not a specification of the
  // kind was read since start-up, which leaves them without rows: a plan's file holds its
  // specifications before its own rows.
  if (slot == 1)
    Ready_Resident_Spec_Worksheets();
  else
    Ready_Nonresident_Spec_Worksheets();
  if (slot == 1) Clear_Resident_Spec_Values();
  if (slot == 2 && !gMultiNonresident) Clear_Nonresident_Spec_Values();
  if (slot >= 2 && gMultiNonresident && gAnalysisType == 5) Mark_Nonresident_Spec_Column(slot);
  if (const std::string problem = State_Spec_Problem(slot); !problem.empty()) return Bad_File_Text(r, problem);
  gSpecValueSlots = static_cast<Int16>(gSpecValueSlots | slot);
  gSpecSlotsRead = static_cast<Int16>(gSpecSlotsRead | slot);
  r.value_slots |= 1u << slot;
  gColumnCount = years;
  gReaderState = 2;
  gSpecValueBlock = basic::True;
}

void Record_RW(Read& r, std::string& text) {
  if (!gPlanDataReset && !gMergeMode) {
    Reset_Plan_Data_For_Load();
    gPlanDataReset = basic::True;
  }
  Default_Column_Count();
  gReaderState = 2;
  gSpecValueBlock = 0;
  if (gMergeMode) Merge_Placement(r);
  if (r.exit != Exit::None) return;
  Value_Line(r, text);
}

namespace {

// A new "Merged Amount" row of custom subworksheet sub of the open plan, 0 when it has no room:
// then the read ends, the open plan as it was.
Int16 Merged_Amount_Row(Read& r, Int16 sub) {
  Int16 n = 0, failed = 0;
  Add_Merged_Amount_Row(sub, n, failed, 0);
  if (failed == 0 && gLoadFailed == 0) return n;
  gLoadFailed = basic::True;
  r.exit = Exit::CommonEnd;
  return 0;
}

// Whether a merged file's value line holds an amount the plan would take: a value other than 0
// and the cell marks, in a column whose values are taken.
bool Merged_Line_Has_Amounts(const std::vector<double>& numbers) {
  for (size_t i = 1; i <= static_cast<size_t>(gColumnCount) && i < numbers.size(); ++i) {
    if (gLoadSkipColumn(static_cast<Int16>(i)) && !gSpecValueBlock) continue;
    const double v = std::fabs(numbers[i]);
    if (v != 0 && !basic::Is_NA(v) && !basic::Is_Blank_Mark(v)) return true;
  }
  return false;
}

}  // namespace

void Value_Line(Read& r, std::string& line) {
  if (basic::Trim(line).empty()) {
    gReaderState = 4;
    gSpecValueBlock = 0;
    return;
  }
  if (line.rfind("EF", 0) == 0) {
    gReaderState = 1;
    gSpecValueBlock = 0;
    Read_Letter_Parts(r);
    if (r.exit == Exit::None) r.exit = Exit::EndOfRecords;
    return;
  }
  if (line.rfind("CW", 0) == 0) {
    gReaderState = 4;
    gSpecValueBlock = 0;
    if (!Line_Prompt(r, 78)) return;
    gReaderState = 1;
    std::string rest = line.substr(2);
    Record_CW(r, rest);
    return;
  }
  if (gMergeMode && gReaderState == 10) return;
  if (gMergeMode) Merge_Placement(r);
  if (r.exit != Exit::None) return;
  Widen_Merged_Line(line);
  auto numbers = Parse_Value_Line(line);
  if (!numbers || numbers->empty()) return Bad_File(r, 65);
  const double key_value = (*numbers)[0];
  if (key_value < 0 || key_value > 99999 || key_value != std::floor(key_value)) return Bad_File(r, 79);
  const long long key = static_cast<long long>(key_value);
  Int16 file_ws = static_cast<Int16>(Key_Worksheet(key)), file_row = static_cast<Int16>(Key_Row(key));
  Int16 ws = 0, row = 0;
  Current_Place(file_ws, file_row, ws, row);
  if (gFileVersion == 2001.2f && ws == 115 && row == 4) return;
  if (ws == 0 && row == 0) return;  // the row no longer exists
  // An amount larger than a cell holds is none the plan can take (the calculation cannot carry
  // every such value): the line is skipped, or the read stops, as the preparer chooses.
  const bool too_large = Holds_Too_Large_Amount(*numbers);
  // A K-1 amount of a 1992.1 file belongs to an activity now: it waits for the end of the records.
  if (!gMergeMode && !gSpecValueBlock && Convert_1992_Cell_List(file_ws, file_row)) {
    Int16 line = 0;
    Find_K1_Line_For_Row(ws, row, line);
    if (line >= 1 && line <= kK1Lines) {
      if (too_large) {
        gLostWorksheets.push_back(ws);
        Line_Prompt(r, kAmountTooLarge);
        return;
      }
      Old_K1_Cell cell;
      cell.line = line;
      for (size_t i = 1; i <= static_cast<size_t>(gColumnCount); ++i) {
        if (i >= numbers->size()) {
          gLostWorksheets.push_back(ws);
          Line_Prompt(r, 82);
          return;
        }
        if (gLoadSkipColumn(static_cast<Int16>(i))) continue;
        const Int16 column = gLoadColumnMap(static_cast<Int16>(i));
        if (column >= 1 && column <= kActivityColumns) cell.values.emplace_back(column, (*numbers)[i]);
      }
      gOldK1Cells.push_back(std::move(cell));
      gWorksheetInUse(ws) = -1;
      if (numbers->size() > static_cast<size_t>(gColumnCount) + 1) {
        gLostWorksheets.push_back(ws);
        Line_Prompt(r, 83);
      }
      return;
    }
  }
  if (ws < 1 || ws > 190 || gWorksheetInUse(ws) == 0) return Bad_File(r, 79);
  // The display slot and the batch-input worksheet show cells kept elsewhere; no file carries
  // values of their own.
  if (ws == kDisplaySlotWs || ws == kBatchWs) return;
  if (Is_Res_State_Ws(ws) || Is_Other_Nonres_Ws(ws) || Is_NY_Nonres_Ws(ws)) gLoadHasStateValues = basic::True;
  if (!gSpecValueBlock && (Is_Other_Nonres_Ws(ws) || Is_NY_Nonres_Ws(ws))) gFileHasNonresRows = basic::True;
  if (row < 1 || row > gWorksheetRowCount(ws)) {
    if (gAutoMode && (Is_Res_Spec_Ws(ws) || Is_Nonres_Spec_Ws(ws))) {
      gWorksheetInUse(ws) = -1;
      return;
    }
    return Bad_File(r, 80);
  }
  if (too_large) {
    gLostWorksheets.push_back(ws);
    Line_Prompt(r, kAmountTooLarge);
    return;
  }
  // The old capital loss carryover rows (files up to 2013.3) are kept for the end of the load.
  if (ws == kActivityItemsWs && gFileVersion <= 2013.3f) {
    int group = 0, kind = 0;
    Old_Carryover_Place(file_ws, row, group, kind);
    if (group != 0) gOldCarryoverTexts[group - 1][kind - 1] = After_Row_Key(line);
  }
  // The two withholding rows of files of 2010.3 to 2013.2 are grouped at the end of the load.
  if (const int side = Moved_Row_Side(file_ws, file_row); side == 1) {
    gMovedRows.medicare.values = After_Row_Key(line);
    gMovedRows.parent_row = row;
  } else if (side == 2) {
    // The transferred withholding is kept rounded and positive; a line without an amount goes.
    std::string text;
    bool any = false;
    for (size_t i = 1; i <= static_cast<size_t>(gColumnCount) && i < numbers->size(); ++i) {
      const double v = std::fabs(Round_Amount((*numbers)[i]));
      (*numbers)[i] = v;
      any = any || (v != 0 && !basic::Is_NA(v));
      text += " " + basic::Trim(basic::Str(v));
    }
    if (!any) return;
    gMovedRows.transferred.values = text;
    gMovedRows.parent_row = row;
    Keep_Moved_Row_Sources();
  }
  Int16 type = Row_Type_Here(ws, row);
  // Amounts of 2000.2 and 2001.1 files that those versions kept another way.
  if ((gFileVersion == 2000.2f || gFileVersion == 2001.1f) && r.key == 0 && ws == 4 &&
      (row == 26 || row == 41 || row == 42 || row == 46))
    gNotice72Pending = basic::True;
  if (ws == kActivityItemsWs) {
    Put_Row_Type(ws, row, 0);
    type = 0;
  }
  if (gMergeMode) {
    // The merged file's amounts widen the plan's dollar digits before anything is taken: those the
    // conflict log lists as well as those the plan takes.
    for (size_t i = 1; i <= static_cast<size_t>(gColumnCount) && i < numbers->size(); ++i) {
      const double v = (*numbers)[i];
      if (gLoadSkipColumn(static_cast<Int16>(i)) || v == 0 || basic::Is_NA(v) || basic::Is_Blank_Mark(v)) continue;
      Widen_Dollar_Digits(v, type);
    }
    if (!Is_Input_Type(type)) {
      // A row the open plan computes keeps its values. When a custom subworksheet of the open
      // plan feeds it, the merged amounts go into a new "Merged Amount" row of that subworksheet;
      // otherwise the line goes into the conflict log.
      const Int16 feeder = gWsFeedPairs(ws).Find_Second(row);
      if (feeder >= gFirstCustomWs && feeder <= gLastCustomWs) {
        // A line without amounts (the first line of a worksheet, which marks it in use) adds no
        // row: an empty one would take room the merged subworksheets may need.
        if (!Merged_Line_Has_Amounts(*numbers)) return;
        const Int16 n = Merged_Amount_Row(r, feeder);
        if (n == 0) return;
        for (size_t i = 1; i <= static_cast<size_t>(gColumnCount) && i < numbers->size(); ++i) {
          if (gLoadSkipColumn(static_cast<Int16>(i))) continue;
          const Int16 column = gLoadColumnMap(static_cast<Int16>(i));
          if (column >= 1 && column <= 20) Put_Cell_Value(feeder, n, column, (*numbers)[i]);
        }
        return;
      }
      // A row a built-in worksheet feeds goes into the log when the merged file has amounts for
      // it; a row nothing feeds, or the one worksheet 89 feeds, is computed from the plan's own
      // entries, and its line goes without a word.
      if (feeder != 0 && feeder != 89 && Merged_Line_Has_Amounts(*numbers)) Merge_Conflict_Line(ws, row, line);
      return;
    }
  } else if (!Is_Input_Type(type)) {
    // Plans saved before a row was known as computed hold its values. They are computed again, so
    // in a file of this layout such a line goes without a question, its worksheet still in use.
    if (gFileRevision == 0 && type == rtCalculated && !gPlainFileMode && !gReadingTemplate) {
      gWorksheetInUse(ws) = -1;
      return;
    }
    // So do plans saved while a blank line between a worksheet's groups still took entries (the
    // first of them was written for its worksheet): the line has nothing to show and goes
    // without a question.
    if (gFileRevision == 0 && type == rtHeading && !gPlainFileMode && !gReadingTemplate) {
      gWorksheetInUse(ws) = -1;
      return;
    }
    gLostWorksheets.push_back(ws);
    Line_Prompt(r, 81);
    return;
  }
  if (gMergeMode && gWorksheetInUse(ws) != -1) {
    // An inactive worksheet of the open plan is made active only when that changes nothing else.
    gActivationCheckOnly = basic::True;
    Activate_Worksheet(basic::Str(ws));
    gActivationCheckOnly = 0;
    if (gAffectedWorksheets.Count() > 0) {
      gAffectedWorksheets.Clear();
      if (Merged_Line_Has_Amounts(*numbers)) Merge_Conflict_Line(ws, row, line);
      return;
    }
    // It changes nothing else: the worksheet is taken into the plan, its path's rows fed by it.
    Activate_Worksheet(basic::Str(ws));
  }
  gWorksheetInUse(ws) = -1;
  // A row whose values are posted into it from elsewhere takes none from a file.
  if (!(ws == 1 && row == 23) && gPostedRows.Contains(ws, row)) return;
  // A nonresident specification read into a multi-nonresident plan is placed in the column of its
  // state (the column of its slot): the value of the plan's year alone, over a column whose marks
  // of this worksheet become 0 first. The values of the other years go nowhere.
  const bool placing = gAnalysisType == 5 && gMultiNonresident != 0 && gSpecSlot >= 2 && gSpecValueBlock != 0 &&
                       gSpecSlot <= gCellValues.UBound(3);
  size_t count = static_cast<size_t>(gColumnCount);
  if (placing) {
    for (Int16 k = 1; k <= gWorksheetRowCount(ws) && k <= gCellValues.UBound(2); ++k) {
      double& cell = gCellValues(ws, k, gSpecSlot);
      if (basic::Is_NA(cell) || basic::Is_Blank_Mark(cell)) cell = 0;
    }
    const int first = gSpecFirstYear(gSpecSlot), years = gSpecYears(gSpecSlot);
    count = gFirstYear < first ? 0 : gFirstYear >= first + years - 1 ? static_cast<size_t>(years)
                                                                      : static_cast<size_t>(gFirstYear - first + 1);
  }
  for (size_t i = 1; i <= count; ++i) {
    if (i >= numbers->size()) {
      gLostWorksheets.push_back(ws);
      Line_Prompt(r, 82);
      return;
    }
    const double v = (*numbers)[i];
    if (type == 5 && !Is_Choice_Answer(ws, row, v)) {
      gLostWorksheets.push_back(ws);
      Line_Prompt(r, 520);
      return;
    }
    if (gLoadSkipColumn(static_cast<Int16>(i)) && !gSpecValueBlock) continue;
    if (placing && i != count) continue;
    const Int16 column = placing ? gSpecSlot : gLoadColumnMap(static_cast<Int16>(i));
    if (placing) gCaseWsInUse(gSpecSlot, ws) = -1;
    if (column < 1 || column > 40) continue;
    if (gSpecValueBlock && v > 9999999) {
      Show_Message(223, "^1" + Worksheet_Title_Or_Number(ws));
      continue;
    }
    double stored = v;
    // Older files marked an empty carryover with minus the N/A mark; a Medicare N/A mark of files
    // of 2010.3 to 2013.2 stands for nothing entered.
    if (stored == -0.001 && ((ws == 4 && (row == 47 || row == 50)) || (ws == 25 && row == 21))) {
      stored = 0;
      // The notice about the capital gain entries of older versions names the carryovers of a
      // plan that starts before 1997.
      if (gFirstYear < 1997) gPre1997CarryoverSeen = basic::True;
    }
    if (stored == 0.001 && ws == 9 && row == 18 && gFileVersion >= 2010.3f && gFileVersion <= 2013.2f) stored = 0;
    if (ws == kActivityItemsWs && column > 20) continue;
    Put_Cell_Value(ws, row, column, stored);
    Widen_Dollar_Digits(v, type);
  }
  if (numbers->size() > count + 1 && !(gPlainFileMode && gMultiNonresident && gSpecSlot >= 2)) {
    gLostWorksheets.push_back(ws);
    Line_Prompt(r, 83);
  }
}

// ---- custom subworksheets ----------------------------------------------------------------------

void Old_Carryover_Place(Int16 file_ws, Int16 row, int& group, int& kind) {
  group = kind = 0;
  if (file_ws == 4 && row >= 12 && row <= 15) {
    group = 1;
    kind = row - 11;
  } else if (file_ws == 4 && row >= 47 && row <= 50) {
    group = 2;
    kind = row - 46;
  } else if (file_ws == 92 && row >= 19 && row <= 22) {
    group = 3;
    kind = row - 18;
  }
}

std::string After_Row_Key(const std::string& line) {
  size_t k = 0;
  while (k < line.size() && line[k] == ' ') ++k;
  while (k < line.size() && line[k] != ' ' && line[k] != ',') ++k;
  return line.substr(k);
}

namespace {

// Hangs merged subworksheet ws under a new "Merged Amount" row of the open plan's custom
// subworksheet e; false when e is not a custom subworksheet. A subworksheet without room ends
// the read (message 786), the open plan as it was.
bool Hang_Under_Merged_Amount_Row(Read& r, Int16 e, Int16 ws) {
  if (e < gFirstCustomWs || e > gLastCustomWs || e == ws) return false;
  const Int16 n = Merged_Amount_Row(r, e);
  if (n == 0) return true;
  r.cw_saved_pairs = gWsFeedPairs(e).Text();
  gWsFeedPairs(e).Append(n, ws);
  gCustomParentLinks(static_cast<Int16>(ws - gFirstCustomWs + 1)) = static_cast<Int32>(e) * 100 + n;
  r.cw_parent = e;
  r.cw_row = n;
  gWorksheetInUse(ws) = 1;
  gReaderState = 3;
  return true;
}

}  // namespace

void Record_CW(Read& r, std::string& text) {
  gSpecValueBlock = 0;
  // The first subworksheet of a file whose records reset nothing before it empties the open plan:
  // the file is the plan now, and the end of the read settles it (its standard worksheets, its
  // answers' defaults, its name) as it settles any plan read. Left unmarked, the plan stayed
  // emptied but unsettled, under the name of the plan open before it.
  if (!gPlanDataReset && !gSignRulesPending && !gMergeMode) {
    Reset_Plan_Data_For_Load();
    gPlanDataReset = basic::True;
  }
  Default_Column_Count();
  if (gMergeMode) Merge_Placement(r);
  if (r.exit != Exit::None) return;
  Int16 file_ws = 0, ws = 0;
  if (!Int16_Field(text, file_ws)) return Bad_File(r, 84);
  Map_File_Worksheet_Number(file_ws, ws);
  if (gMergeMode) ws = Merge_Custom_Number(r, ws);
  if (r.exit != Exit::None) return;
  if (ws < gFirstCustomWs || ws > gLastCustomWs) return Bad_File(r, 84);
  if (gWorksheetRowCount(ws) > 0) return Bad_File(r, 85);
  for (const auto& [dropped, from] : r.dropped_custom_ws)
    if (dropped == ws) return Bad_File(r, 85);  // the number of one taken away is given twice
  std::string key_field = Next_Field(text);
  const bool under_item = key_field.size() > 2 && key_field.compare(key_field.size() - 2, 2, "NP") == 0;
  if (under_item) key_field.resize(key_field.size() - 2);
  auto key = Parse_Field_Int32(key_field);
  if (!key || *key < 0) return Bad_File(r, 86);
  Int16 parent = static_cast<Int16>(*key / 100), row = static_cast<Int16>(*key % 100);
  r.cw_ws = ws;
  r.cw_rows = 0;
  r.cw_lines_dropped = 0;
  r.cw_under_item = under_item;
  r.cw_old_carryover = false;
  r.cw_k1_line = r.cw_k1_activity = 0;
  r.cw_kept_k1_item = r.cw_kept_k1_line = 0;
  r.cw_dropped = false;
  Clear_Custom_Ws_Scratch();
  gSignRulesPending = basic::True;
  if (under_item) {
    // Under a K-1 line of an activity item, the line in this version's numbering. A line of an
    // older layout that has no place of its own any more (its row went to the activity item
    // worksheet) hangs its subworksheet, marked with a star, under the line that row gives in the
    // 2005.2 layout, as the K-1 line log of the activity section names it; the end of the load
    // converts it.
    bool starred = false;
    if (gFileRevision != 0 && row >= 1 && row <= 99) {
      Int16 k1_ws = 0, line = 0;
      kvutil32::GETNEWNR(gFileRevision, 64, row, k1_ws, line);
      if (k1_ws == kActivityItemsWs) {
        if (gMergeMode) return Bad_File(r, 87);
        Int16 rev = 0;
        File_Revision_Of_Version("2005.2", rev);
        const Int16 logged = static_cast<Int16>(line + 1);
        kvutil32::GETNEWNR(rev, 64, logged, k1_ws, line);
        starred = true;
      }
      row = line;
    }
    if (gMergeMode) parent = Merged_Activity_Number(parent);  // the plan's activity that took it
    if (parent < 1 || parent > 500 || row < 1 || row > 62) return Bad_File(r, 87);
    r.cw_item = parent;
    // A K-1 line that already opens a custom subworksheet of the open plan keeps it: the merged
    // one hangs under a new "Merged Amount" row of it.
    if (gMergeMode && !starred) {
      const Int16 e = gItemPaths(parent).Find_Second(static_cast<Int16>(row + 1));
      const bool e_active = e >= gFirstCustomWs && e <= gLastCustomWs && gWorksheetInUse(e) == -1;
      if (Hang_Under_Merged_Amount_Row(r, e, ws)) {
        r.cw_under_item = false;
        // An inactive subworksheet gives the line nothing: the line's own amounts are the open
        // plan's, and they are kept in the merged subworksheet that makes it active.
        if (!e_active) {
          r.cw_kept_k1_item = parent;
          r.cw_kept_k1_line = row;
        }
        return;
      }
    }
    r.cw_saved_pairs = gItemPaths(parent).Text();
    if (starred)
      gItemPaths(parent).Append_Text("*" + Number_Text(static_cast<Int16>(row + 1)) + "." + Number_Text(ws) + " ");
    else
      gItemPaths(parent).Append(static_cast<Int16>(row + 1), ws);
    r.cw_parent = parent;
    r.cw_row = row;
  } else {
    Int16 p = 0, pr = 0;
    Map_File_Worksheet_Number(parent, p);
    // A file that does not give its numbering (no TP record) and holds no activity item has no
    // item window to name: a parent from worksheet 90 on is a worksheet of its own, as the value
    // lines of the same file take it (files from 1996 on had worksheets from 90 to 100).
    if (p >= kFirstItemWindow && p <= gLastItemWindow && gFileFirstItemWs == 0 && gActivityItemCount == 0) p = parent;
    const Int16 file_parent = p;
    const Int16 file_row = row;
    // Under a row of a 1992.1 K-1 subworksheet that became an activity: the total goes to it.
    for (const auto& [key, place] : r.old_k1_fed_rows) {
      if (gMergeMode || key != static_cast<Int32>(p) * 100 + row) continue;
      r.cw_k1_line = place.first;
      r.cw_k1_activity = place.second;
      gReaderState = 3;
      return;
    }
    Current_Place(p, row, p, pr);
    row = pr;
    parent = p;
    // 6. Under a K-1 cell of a 1992.1 file the rows are activities: at the end of the block their
    // amounts go to the K-1 line, and nothing hangs under the row.
    if (!gMergeMode && Convert_1992_Cell_List(file_parent, file_row)) {
      Int16 line = 0;
      Find_K1_Line_For_Row(parent, row, line);
      if (line >= 1 && line <= kK1Lines) {
        r.cw_k1_line = line;
        gReaderState = 3;
        return;
      }
    }
    // 10. The subworksheets under the two withholding rows of files of 2010.3 to 2013.2.
    const int moved_side = Moved_Row_Side(file_parent, file_row);
    if (moved_side == 1) gMovedRows.medicare.subworksheet = ws;
    if (moved_side == 2) {
      gMovedRows.transferred.subworksheet = ws;
      Keep_Moved_Row_Sources();
    }
    if (moved_side != 0) gMovedRows.parent_row = row;
    if (parent == kActivityItemsWs && row >= 1 && row <= gWorksheetRowCount(parent)) Put_Row_Type(parent, row, 0);
    // 9. A subworksheet under an old capital loss carryover row stays under that row (the file's
    // worksheet and row) until the end of the load moves it.
    if (parent == kActivityItemsWs && gFileVersion <= 2013.3f) {
      int group = 0, kind = 0;
      Old_Carryover_Place(file_parent, row, group, kind);
      if (group != 0) {
        gOldCarryoverSubs[group - 1][kind - 1] = ws;
        r.cw_saved_pairs = gWsFeedPairs(file_parent).Text();
        gWsFeedPairs(file_parent).Append(row, ws);
        r.cw_parent = file_parent;
        r.cw_row = row;
        r.cw_old_carryover = true;
        gWorksheetInUse(ws) = 1;
        gReaderState = 3;
        return;
      }
    }
    if (gMergeMode && parent >= kFirstItemWindow && parent <= gLastItemWindow) parent = Merged_Item_Window(parent);
    // A parent that is a subworksheet of the merged file takes the number that subworksheet takes
    // in the plan, not the open plan's subworksheet of the file's number.
    if (gMergeMode && parent >= gFirstCustomWs && parent <= gLastCustomWs) {
      parent = Merge_Custom_Number(r, parent);
      if (r.exit != Exit::None) return;
    }
    if (parent < 1 || parent > gWsNumberLimit) return Bad_File(r, 86);
    if (Is_Res_State_Ws(parent) || Is_Other_Nonres_Ws(parent) || Is_NY_Nonres_Ws(parent))
      gLoadHasStateValues = basic::True;
    // A merged subworksheet under a row that already opens a custom subworksheet of the open plan
    // hangs under a new "Merged Amount" row of that subworksheet.
    if (gMergeMode && Hang_Under_Merged_Amount_Row(r, gWsFeedPairs(parent).Find_Second(row), ws)) return;
    bool ok = false;
    // The display slot and the batch-input worksheet show cells kept elsewhere: no row of theirs
    // takes a subworksheet, as no value line of theirs is read. Nor does worksheet 46, where an
    // item's rows are worked: its rows belong to the items, and a subworksheet hung under one of
    // them would be kept in the plan but never written with it.
    const bool shows_other_cells = parent == kDisplaySlotWs || parent == kBatchWs || parent == 46;
    if (parent <= 190 && !shows_other_cells) {
      const bool second_withholding = moved_side != 0 && parent == 9 && gWsFeedPairs(parent).Find_Second(row) != 0 &&
                                      (gWsFeedPairs(parent).Find_Second(row) == gMovedRows.medicare.subworksheet ||
                                       gWsFeedPairs(parent).Find_Second(row) == gMovedRows.transferred.subworksheet);
      if (second_withholding && row >= 1 && row <= gWorksheetRowCount(parent)) {
        ok = true;
      } else if (row >= 1 && row <= gWorksheetRowCount(parent) && gWsFeedPairs(parent).Find_Second(row) == 0) {
        const Int16 t = Row_Type_Here(parent, row);
        ok = t == 0 || t == 6 || t == 9 || (t == 8 && gFileVersion < 2006.3f);
        // A date row takes no subworksheet any more: it goes at the end of the load.
        if (t == 8 && gFileVersion < 2006.3f) gConvertedParents.push_back(ws);
      }
    } else if (parent >= kFirstItemWindow && parent <= gLastItemWindow) {
      ok = row >= 1 && row < gWorksheetRowCount(46);
    } else if (parent >= gFirstCustomWs && parent <= gLastCustomWs) {
      ok = row >= 1 && row < r.custom_row_limit && gWsFeedPairs(parent).Find_Second(row) == 0;
      // Interim files of 1999 hung subworksheets under row 19, which became the total.
      if (!ok && row == 19 && Is_Interim_1999_File()) {
        ok = true;
        gConvertedParents.push_back(ws);
      }
    }
    // Plans of this layout saved while a blank line between a worksheet's groups still took
    // entries may hang a subworksheet under it. The row shows nothing now (its value line goes
    // without a question): the subworksheet goes with its rows, as does one hung under it, and the
    // worksheet whose row opened it is named among those whose lines were skipped. One that
    // others read before it hang under stays refused: they would be left without their parent.
    if (gFileRevision == 0 && !gMergeMode && !gPlainFileMode && !gReadingTemplate && gWsFeedPairs(ws).Is_Empty()) {
      Int16 lost_from = 0;
      if (!ok && parent <= 190 && !shows_other_cells && row >= 1 && row <= gWorksheetRowCount(parent) &&
          gWsFeedPairs(parent).Find_Second(row) == 0 && Row_Type_Here(parent, row) == rtHeading)
        lost_from = parent;
      for (const auto& [dropped, from] : r.dropped_custom_ws)
        if (dropped == parent) lost_from = from;
      if (lost_from != 0) {
        r.cw_dropped = true;
        r.dropped_custom_ws.emplace_back(ws, lost_from);
        gLostWorksheets.push_back(lost_from);
        gReaderState = 3;
        return;
      }
    }
    if (!ok) return Bad_File(r, 87);
    r.cw_saved_pairs = gWsFeedPairs(parent).Text();
    gWsFeedPairs(parent).Append(row, ws);
    // The withholding subworksheets move at the end of the load; two may share their row until then.
    if (moved_side == 0)
      gCustomParentLinks(static_cast<Int16>(ws - gFirstCustomWs + 1)) = static_cast<Int32>(parent) * 100 + row;
    r.cw_parent = parent;
    r.cw_row = row;
  }
  gWorksheetInUse(ws) = 1;
  gReaderState = 3;
}

namespace {

void Keep_Item_Amounts(Read& r, Int16 ws);

// A merged subworksheet now feeds a row of a built-in worksheet that held amounts of the open
// plan: those amounts move into a "Merged Amount" row of the subworksheet, so that its total
// brings them back to the row together with the merged ones.
void Keep_Parent_Amounts(Read& r, Int16 ws) {
  const Int16 parent = r.cw_parent, row = r.cw_row;
  if (parent >= kFirstItemWindow && parent <= gLastItemWindow) return Keep_Item_Amounts(r, ws);
  if (parent < 1 || parent > 190 || row < 1 || row > gWorksheetRowCount(parent)) return;
  const Int16 type = Row_Type_Here(parent, row);
  if (type != 0 && type != 6 && type != 9) return;
  bool any = false;
  for (Int16 j = 1; j <= 40; ++j) {
    const Int16 c = gOldToNewColumn(j);
    if (c >= 1 && c <= 20 && gCellValues(parent, row, c) != 0) any = true;
  }
  if (!any) return;
  const Int16 n = Merged_Amount_Row(r, ws);
  if (n == 0) return;
  // Every column of the merged plan: while the file is read the column count is the file's.
  const Int16 columns = Merged_Plan_Column_Count();
  for (Int16 c = 1; c <= columns && c <= 20; ++c) {
    Put_Cell_Value(ws, n, c, gCellValues(parent, row, c));
    gCellValues(parent, row, c) = 0;
  }
}

// The same for a row of an activity item: its amounts of the open plan (an entry row's) move into a
// "Merged Amount" row of the subworksheet.
void Keep_Item_Amounts(Read& r, Int16 ws) {
  const Int16 slot = static_cast<Int16>(r.cw_parent - kFirstItemWindow + 1), part = r.cw_row;
  if (slot < 1 || slot > gActivityValues.UBound(1) || part < 1 || part > 4 || slot > gItemColumnStates.UBound(1))
    return;
  const Int16 type = gItemColumnStates(slot, part);
  if (type != 0 && type != 6) return;
  bool any = false;
  for (Int16 j = 1; j <= gOldColumnCount && j <= 40; ++j) {
    const Int16 c = gOldToNewColumn(j);
    if (c >= 1 && c <= 40 && gActivityValues(slot, part, c) != 0) any = true;
  }
  if (!any) return;
  const Int16 n = Merged_Amount_Row(r, ws);
  if (n == 0) return;
  const Int16 columns = Merged_Plan_Column_Count();
  for (Int16 c = 1; c <= columns && c <= 20; ++c) {
    Put_Cell_Value(ws, n, c, gActivityValues(slot, part, c));
    gActivityValues(slot, part, c) = 0;
  }
}

// A merged subworksheet now feeds an activity's K-1 line that held amounts of the open plan: those
// amounts move into a "Merged Amount" row of the subworksheet, and come off the line and off the
// row the line posts to, so that the subworksheet's total brings them back to both once.
void Keep_K1_Line_Amounts(Read& r, Int16 activity, Int16 line, Int16 ws) {
  Int16 block = 0;
  Get_K1_Block(activity, block);
  if (block < 1 || block > gK1Blocks.UBound(1) || line < 1 || line > kK1Lines) return;
  bool any = false;
  for (Int16 j = 1; j <= gOldColumnCount && j <= 40; ++j) {
    const Int16 c = gOldToNewColumn(j);
    if (c >= 1 && c <= 40 && gK1Blocks(block, c, line) != 0) any = true;
  }
  if (!any) return;
  const Int16 n = Merged_Amount_Row(r, ws);
  if (n == 0) return;
  const Int16 target = line <= gK1LineTargets.UBound() ? gK1LineTargets(line) : Int16{0};
  const Int16 tw = static_cast<Int16>(target / 100), tr = static_cast<Int16>(target % 100);
  const Int16 columns = Merged_Plan_Column_Count();
  for (Int16 c = 1; c <= columns && c <= 20; ++c) {
    const double k = gK1Blocks(block, c, line);
    Put_Cell_Value(ws, n, c, k);
    if (tw >= 1 && tw <= kLastBuiltInWs && tr >= 1 && tr <= gWorksheetRowCount(tw)) {
      double v = 0;
      Get_Cell_Value(tw, tr, c, v);
      Put_Cell_Value(tw, tr, c, v - k);
    }
    gK1Blocks(block, c, line) = 0;
  }
}

// The rows a custom subworksheet holds, its total among them (two annualization rows may follow).
constexpr Int16 kCustomEntryRowLimit = 50;
constexpr Int16 kCustomScratchRows = 52;

// A heading row (no caption, no amounts) goes in at row 19 of the subworksheet being read; the
// rows from 19 on move down one, with the rows a deeper subworksheet feeds.
void Insert_Heading_Row_19(Read& r) {
  Custom_Ws_Record& s = gCustomWsScratch;
  for (Int16 row = r.cw_rows; row >= 19; --row) {
    const Int16 to = static_cast<Int16>(row + 1);
    s.RowType(to) = s.RowType(row);
    s.Caption(to) = s.Caption(row);
    for (Int16 c = 1; c <= 20; ++c) s.Value(to, c) = s.Value(row, c);
  }
  ++r.cw_rows;
  s.RowType(19) = 3;
  s.Caption(19) = std::string(36, ' ');
  for (Int16 c = 1; c <= 20; ++c) s.Value(19, c) = 0;
  for (auto& [sub, row] : gFedRowPairs)
    if (sub == r.cw_ws && row >= 19) ++row;
}

}  // namespace

void End_Custom_Block(Read& r) {
  const Int16 ws = r.cw_ws;
  gReaderState = 1;
  if (ws == 0) return;
  if (r.cw_dropped) {
    // A block taken away leaves nothing: no record, no row, no parent.
    Clear_Custom_Ws_Scratch();
    r.cw_dropped = false;
    r.cw_ws = 0;
    return;
  }
  // The lines of the block, those dropped past the row limit among them; the subworksheet keeps
  // the rows within the limit.
  const Int16 lines = r.cw_rows;
  r.cw_rows = std::min(r.cw_rows, r.custom_row_limit);
  if (r.cw_k1_line != 0) {
    Convert_Old_K1_Values(r, r.cw_k1_line, r.cw_rows);
    Clear_Custom_Ws_Scratch();
    r.cw_k1_line = r.cw_k1_activity = 0;
    r.cw_ws = 0;
    return;
  }
  if (r.cw_rows >= 1) {
    // The last row of a block is its total, which the calculation sums from the rows above. A
    // block that ends in an entry row (amounts of its own, or a deeper subworksheet's) has lost
    // its total row: one is added below it, so that the row keeps its amounts in their columns
    // and the total brings them to the parent row. Without room the last row stays the total.
    const Int16 last_type = gCustomWsScratch.RowType(r.cw_rows);
    const bool entry_row = last_type == 0 || last_type == 6 || last_type == 9 || last_type == 2 ||
                           last_type == 7 || last_type == 10;
    if (entry_row && r.cw_rows < kCustomEntryRowLimit) {
      const Int16 row = ++r.cw_rows;
      gCustomWsScratch.RowType(row) = 1;
      for (Int16 c = 1; c <= 20; ++c) gCustomWsScratch.Value(row, c) = 0;
    }
    std::string total = "Total";
    total.resize(36, ' ');
    gCustomWsScratch.Caption(r.cw_rows) = total;
    // The rows whose subworksheet was reshaped are named at the end of the load (an activity's
    // K-1 line as worksheet 0). Every reshaped subworksheet is named, not only the 50-row one of
    // an annualization plan: the others lose their empty calculated rows and their total moves
    // up, which the notice tells of ("check their totals"); naming only the annualization case
    // would move a preparer's rows without a word.
    // Where each row line of the file is now: a line past the rows kept was a blank row or the
    // total, which the last row kept is.
    const Int16 file_lines = static_cast<Int16>(std::max(lines, r.cw_rows) + r.cw_lines_dropped);
    Custom_Row_Moves moves{ws, std::vector<Int16>(static_cast<size_t>(file_lines) + 1, r.cw_rows)};
    for (Int16 row = 1; row <= r.cw_rows; ++row) moves.row_now[static_cast<size_t>(row)] = row;
    std::vector<Int16> reshaped;
    if (Convert_1994_Rows(ws, lines, r.cw_rows, reshaped)) {
      gConvertedRows.emplace_back(r.cw_under_item ? Int16{0} : r.cw_parent, r.cw_row);
      for (size_t i = 1; i < moves.row_now.size(); ++i)
        if (const Int16 at = moves.row_now[i]; at >= 1 && static_cast<size_t>(at) < reshaped.size())
          moves.row_now[i] = reshaped[static_cast<size_t>(at)];
    }
    // Files before 2000.2 held 19 rows, the total among them; this version keeps a heading row
    // above the total of such a subworksheet. An interim 1999 file's row 19 becomes the total at
    // the end of the load, and a subworksheet may hang under it: its rows stay where they are.
    if (gFileVersion < 2000.2f && r.cw_rows >= 19 && r.cw_rows < kCustomScratchRows &&
        gCustomWsScratch.RowType(18) != 3 && !Is_Interim_1999_File()) {
      Insert_Heading_Row_19(r);
      for (size_t i = 1; i < moves.row_now.size(); ++i)
        if (moves.row_now[i] >= 19) ++moves.row_now[i];
    }
    bool moved = false;
    for (size_t i = 1; i < moves.row_now.size() && !moved; ++i) moved = moves.row_now[i] != static_cast<Int16>(i);
    if (moved) gCustomRowMoves.push_back(std::move(moves));
    Int16 w = ws;
    Store_Custom_Ws_Record(w);
    Clear_Custom_Ws_Scratch();
    gWorksheetRowCount(ws) = r.cw_rows;
    if (gMergeMode && gWorksheetInUse(ws) == -1) {
      if (r.cw_under_item)
        Keep_K1_Line_Amounts(r, r.cw_item, r.cw_row, ws);
      else if (r.cw_kept_k1_line != 0)
        Keep_K1_Line_Amounts(r, r.cw_kept_k1_item, r.cw_kept_k1_line, ws);
      else
        Keep_Parent_Amounts(r, ws);
    }
  } else {
    // An empty subworksheet is dropped again.
    gCustomParentLinks(static_cast<Int16>(ws - gFirstCustomWs + 1)) = 0;
    gWorksheetInUse(ws) = 0;
    if (r.cw_under_item)
      gItemPaths(r.cw_item).Assign(r.cw_saved_pairs);
    else
      gWsFeedPairs(r.cw_parent).Assign(r.cw_saved_pairs);
  }
  r.cw_ws = 0;
}

namespace {

// Whether a subworksheet's row line holds an amount: an entry row's value other than 0 and the
// cell marks.
bool Row_Line_Holds_Amounts(const std::string& line) {
  std::string text = line;
  Int16 type = 0;
  if (!Int16_Field(text, type) || (type != 0 && type != 6 && type != 9)) return false;
  for (Int16 i = 1; i <= gColumnCount; ++i) {
    double v = 0;
    if (!Number_Field(text, v)) return false;
    if (v != 0 && !basic::Is_NA(v) && !basic::Is_Blank_Mark(v)) return true;
  }
  return false;
}

// The subworksheet being read, and the worksheet it hangs under, are in use.
void Mark_Custom_Block_Active(const Read& r) {
  if (r.cw_k1_line != 0) return;  // its rows go to a K-1 line; no subworksheet is kept
  gWorksheetInUse(r.cw_ws) = -1;
  if (!r.cw_under_item && r.cw_parent >= 1 && r.cw_parent <= gLastCustomWs) gWorksheetInUse(r.cw_parent) = -1;
}

}  // namespace

void Custom_Row_Line(Read& r, std::string& line) {
  const std::string head = line.substr(0, std::min<size_t>(2, line.size()));
  if (line.empty() || head == "CW" || head == "EF" || head == "SL" || head == "DL") {
    End_Custom_Block(r);
    if (line.empty()) return Bad_File(r, 90);
    std::string rest = line.substr(2);
    if (head == "CW") return Record_CW(r, rest);
    if (head == "EF") {
      Read_Letter_Parts(r);
      if (r.exit == Exit::None) r.exit = Exit::EndOfRecords;
      return;
    }
    Dispatch_Record(r, Client_File_Tag_Index(head), rest);
    return;
  }
  if (r.cw_dropped) return;  // a row of a block taken away
  const Int16 row = static_cast<Int16>(r.cw_rows + 1);
  if (row > r.custom_row_limit) {
    // An annualization plan drops the rows past what the file's version held; they still count,
    // for the conversion of the 1994.2 annualization subworksheets at the end of the block. A row
    // past them that holds an amount is refused, as in any other plan: dropped, it would be lost.
    if (gAnnualizationAnalysis) {
      if (Row_Line_Holds_Amounts(line)) return Bad_File(r, 88);
      r.cw_rows = row;
      return;
    }
    // A 1994.2 subworksheet runs on with blank rows past the 19 that version held: they are
    // dropped. A row past them that holds an amount is refused, as in any other file: dropped,
    // it would be lost.
    if (gFileFirstLine.find("1994.2") != std::string::npos && !Row_Line_Holds_Amounts(line)) {
      ++r.cw_lines_dropped;
      return;
    }
    return Bad_File(r, 88);
  }
  r.cw_rows = row;
  std::string text = line;
  Int16 type = 0;
  if (!Int16_Field(text, type)) return Bad_File(r, 89);
  // The amounts of a row that holds them are widened for a merged file's repeated last case;
  // the other rows hold a caption only.
  if (type == 0 || type == 6 || type == 9) {
    text = line;
    Widen_Merged_Line(text);
    Int16_Field(text, type);
  }
  gCustomWsScratch.RowType(row) = type;
  bool values = false, caption = true;
  switch (type) {
    case 3: caption = false; break;
    case 1:
    case 4: break;
    case 2:
    case 7:
    case 10:
      // A row fed by a deeper subworksheet: that subworksheet is made active at the end of the load.
      if (r.cw_k1_line == 0) gFedRowPairs.emplace_back(r.cw_ws, row);
      Mark_Custom_Block_Active(r);
      break;
    case 0:
    case 6:
    case 9: values = true; break;
    default: return Bad_File(r, 89);
  }
  if (values) {
    // A row holding an amount larger than a cell holds keeps its place and caption, without its
    // amounts, when the preparer goes on.
    bool drop_amounts = false;
    for (Int16 i = 1; i <= gColumnCount; ++i) {
      size_t k = 0;
      while (k < text.size() && text[k] == ' ') ++k;
      if (k >= text.size() || text[k] == ',') return Bad_File(r, 90);
      double v = 0;
      if (!Number_Field(text, v)) return Bad_File(r, 90);
      // Older files kept the amounts under the capital loss carryover rows positive.
      if (r.cw_old_carryover && v >= 0 && !basic::Is_NA(v) && gFileVersion <= 2013.3f) v = -v;
      if (gLoadSkipColumn(i)) continue;
      if (!Is_Cell_Amount(v) && !drop_amounts) {
        gLostWorksheets.push_back(r.cw_k1_line != 0 ? static_cast<Int16>(gK1LineTargets(r.cw_k1_line) / 100) : r.cw_ws);
        if (!Line_Prompt(r, kAmountTooLarge)) return;
        drop_amounts = true;
      }
      if (drop_amounts) continue;
      if (v != 0) Mark_Custom_Block_Active(r);
      Widen_Dollar_Digits(v, type);
      const Int16 column = gLoadColumnMap(i);
      if (column >= 1 && column <= 20) gCustomWsScratch.Value(row, column) = v;
    }
    if (drop_amounts)
      for (Int16 c = 1; c <= 20; ++c) gCustomWsScratch.Value(row, c) = 0;
  }
  if (!caption) return;
  size_t k = 0;
  while (k < text.size() && text[k] == ' ') ++k;
  if (k >= text.size()) {
    if (type == 1) return;
    return Bad_File(r, 530);
  }
  if (text[k] != ',') return Bad_File(r, 91);
  std::string cap = text.substr(k + 1);
  if (cap.empty()) cap = " ";
  if (cap.size() >= 37) {
    // The rows of an old K-1 subworksheet become activities and no subworksheet is kept: the
    // worksheet whose row the K-1 line feeds is named instead.
    gLostWorksheets.push_back(r.cw_k1_line != 0 ? static_cast<Int16>(gK1LineTargets(r.cw_k1_line) / 100) : r.cw_ws);
    cap.resize(36);
    gCustomWsScratch.Caption(row) = cap;
    Line_Prompt(r, 92);
    return;
  }
  cap.resize(36, ' ');
  gCustomWsScratch.Caption(row) = cap;
}

}  // namespace reader
