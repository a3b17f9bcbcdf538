// Version conversions and fix-ups at the end of a load: values of files written by older
// versions move to where this version keeps them.
#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"
#include <filesystem>
#include <vector>

#include "kvwin/activities/KVACTARR.h"
#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/files/KVCGCONV.h"
#include "kvwin/files/KVRECORD.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/letter/KVLETROWS.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/model/KVDEFLT.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/model/KVRESET.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/specs/KVSPECFILE.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVINIT.h"
#include "kvwin/files/KVFILCTX.h"
#include "kvwin/specs/KVSPECTAB.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVFILOLD.h"
#include "kvwin/files/KVOLDROWS.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVROWTST.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVANNUAL.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVENTRY.h"

using basic::Int16;

namespace reader {
namespace {

// The first custom subworksheet record that holds nothing and whose worksheet is not in use; 0
// when every one is taken.
Int16 Free_Custom_Record() {
  for (Int16 i = 1; i <= std::min<Int16>(gCustomWsLimit, 100); ++i)
    if (gCustomWsRecords(i).InUse == 0 && gWorksheetInUse(static_cast<Int16>(gFirstCustomWs + i - 1)) == 0) return i;
  return 0;
}


double& Cell_At(Int16 ws, Int16 row, Int16 c) { return gCellValues(ws, row, gLoadColumnMap(c)); }
bool In_Use(Int16 ws) { return gWorksheetInUse(ws) < 0; }

// True when some column holds a value other than 0 in one of the cells.
bool Any_Column(std::initializer_list<std::pair<Int16, Int16>> cells, bool (*year_ok)(Int16) = nullptr) {
  for (Int16 c = 1; c <= gColumnCount; ++c) {
    if (year_ok && !year_ok(gColumnYears(gLoadColumnMap(c)))) continue;
    for (auto [ws, row] : cells)
      if (Cell_At(ws, row, c) != 0) return true;
  }
  return false;
}

}  // namespace

std::vector<Int16> gConvertedParents;
KV_WORKING_STATE(gConvertedParents);
Int16 gPre1997CarryoverSeen = 0;
KV_WORKING_STATE(gPre1997CarryoverSeen);
std::vector<std::pair<Int16, Int16>> gConvertedRows;
KV_WORKING_STATE(gConvertedRows);
std::vector<Custom_Row_Moves> gCustomRowMoves;
KV_WORKING_STATE(gCustomRowMoves);
std::vector<std::pair<Int16, Int16>> gFedRowPairs;
KV_WORKING_STATE(gFedRowPairs);
Carryover_Texts gOldCarryoverTexts;
KV_WORKING_STATE(gOldCarryoverTexts);
Moved_Rows gMovedRows;
KV_WORKING_STATE(gMovedRows);
Carryover_Subworksheets gOldCarryoverSubs{};
KV_WORKING_STATE(gOldCarryoverSubs);
Int16 gNotice72Pending = 0;
KV_WORKING_STATE(gNotice72Pending);

namespace {

// A custom subworksheet and the tree under it go: values, notes and rows; it is no longer in
// use, and the row of `parent` (when known) opens it no more.
void Discard_Custom_Subworksheet(Int16 sub, Int16 parent) {
  Int16 root = sub, mode = -1;
  Kill_Worksheet_Tree(root, mode);
  Delete_Notes(0, sub, -1, -1);
  Clear_Worksheet(sub);
  gWorksheetRowCount(sub) = 0;
  gWorksheetInUse(sub) = 0;
  if (parent != 0) gWsFeedPairs(parent).Remove_Opening(sub);
}

// The worksheets every plan uses.
constexpr Int16 kStandardWorksheets[] = {10, 11, 14, 19, 22, 23, 25, 27, 45, 83, 85, 87,
                                         93, 94, 95, 122, 175, 176, 177, 178, 181, 183, 184};
constexpr Int16 kItemWsRows = 109;  // the standard row count of the activity item worksheet

// 8. The rental real estate choices of 1993.3 files, asked another way since.
void Convert_Rental_Real_Estate(bool active_real_estate) {
  bool shown354 = false, shown355 = false, shown356 = false, shown360 = false;
  auto once = [](bool& shown, Int16 n) {
    if (!shown) Show_Message(n, "");
    shown = true;
  };
  for (Int16 c = 1; c <= gColumnCount; ++c) {
    const double a = Cell_At(84, 1, c), b = Cell_At(84, 2, c);
    double& x = Cell_At(85, 1, c);
    const bool later_year = gColumnYears(gLoadColumnMap(c)) >= 1994;
    if (a == 0 || a == 1) {
      if (b == 2 && active_real_estate) {
        if (In_Use(13)) {
          x = 1;
          once(shown354, 354);
        } else {
          x = 2;
          if (later_year) once(shown356, 356);
        }
      } else {
        x = 1;
      }
    } else if (a == 2) {
      if ((b == 1 || b == 0) && active_real_estate) {
        x = 1;
        once(shown360, 360);
      } else {
        x = 2;
        if (later_year) {
          once(shown355, 355);
          if (active_real_estate) once(shown356, 356);
        }
      }
    }
  }
}

// 11. The subworksheet under each row fed from below is active again. An interim 1999 file's
// total row (above the annualization rows of a spread subworksheet) opens none.
void Activate_Fed_Row_Subworksheets() {
  for (auto [w, row] : gFedRowPairs) {
    const Int16 s = gWsFeedPairs(w).Find_Second(row);
    if (s == 0 && Is_Interim_1999_File()) {
      Int16 ws = w, top = 0, spread = 0;
      Is_Annualized_Worksheet(ws, top, spread);
      const Int16 k = spread ? 2 : 0;
      if (gWorksheetRowCount(w) - k == row) continue;
    }
    if (s >= 1 && s <= gLastCustomWs) gWorksheetInUse(s) = -1;
  }
  gFedRowPairs.clear();
}

// 16. Subworksheets under rows that take none any more are removed; the parent row of an interim
// 1999 file becomes a calculated row. The file read is kept first as its backup copy.
void Remove_Converted_Subworksheets() {
  // The notice names the copy made (an earlier backup keeps its name: the copy takes the next
  // free one), or says that none could be made.
  std::string kept = "no copy of the plan as it was read could be written beside it.";
  if (!gAutoMode && !gFilePath.empty()) {
    std::error_code ec;
    const std::string backup = Backup_Path_For(gFilePath);
    if (!backup.empty() && std::filesystem::is_regular_file(gFilePath, ec) &&
        std::filesystem::copy_file(gFilePath, backup, std::filesystem::copy_options::none, ec) && !ec)
      kept = "the plan as it was read is kept beside it as " + std::filesystem::path(backup).filename().string() + ".";
  }
  std::string notice;
  for (Int16 s : gConvertedParents) {
    if (s < gFirstCustomWs || s > gLastCustomWs || gWorksheetInUse(s) == 0) continue;
    Int16 sub = s, p = 0, row = 0;
    Find_Parent_Row(sub, p, row);
    const bool parent_known = p >= 1 && p <= gLastCustomWs;
    if (parent_known && gWorksheetRowCount(p) == 0) gWorksheetInUse(p) = 0;
    const bool interim_parent = parent_known && gWorksheetInUse(p) != 0 && Is_Interim_1999_File();
    if (interim_parent) notice += "\t" + Ws_Title(p) + "\r\n";
    Discard_Custom_Subworksheet(s, parent_known ? p : 0);
    if (interim_parent) Put_Row_Type(p, row, 1);
  }
  if (!notice.empty()) Show_Message(399, "^1" + kept + "^2" + notice);
}

// 18. Older files kept the amounts of worksheets 9 and 5 on worksheets 3, 1 and 8.
void Convert_Worksheets_91_3_9_5_8(Int16 ws8_as_read) {
  bool any = false;
  for (Int16 c = 1; c <= gColumnCount && !any; ++c) any = Cell_At(91, 17, c) != 0;
  if (any) {
    if (In_Use(3) && !In_Use(9)) {
      for (Int16 c = 1; c <= gColumnCount; ++c) {
        Cell_At(9, 1, c) = Cell_At(3, 1, c);
        Cell_At(3, 1, c) = 0;
      }
    } else if (!In_Use(3)) {
      for (Int16 c = 1; c <= gColumnCount; ++c) {
        Cell_At(3, 11, c) = Cell_At(1, 3, c);
        Cell_At(1, 3, c) = 0;
      }
    }
    gWorksheetInUse(91) = -1;
    Activate_Worksheet(" 91");
  }
  if (ws8_as_read < 0) {
    if (!In_Use(5)) {
      const bool from3 = In_Use(3);
      for (Int16 c = 1; c <= gColumnCount; ++c) {
        double& source = from3 ? Cell_At(3, 11, c) : Cell_At(1, 3, c);
        Cell_At(5, 36, c) = source;
        source = 0;
      }
    }
    gWorksheetInUse(8) = ws8_as_read;
    Activate_Worksheet(" 8");
  }
}

// 22. California exemptions of files before 1997.3, for the years from 1998 on.
void Convert_California_Exemptions() {
  for (Int16 c = 1; c <= gColumnCount; ++c) {
    const Int16 data = gLoadColumnMap(c);
    if (gColumnYears(data) < 1998 || Cell_At(1, 2, c) <= 0) continue;
    const Int16 year = Spec_Year_Index(c, 1);
    if (year < 1 || gCellValues(34, 5, year) != 2) continue;
    const double cell48 = Cell_At(48, 1, c);
    if (cell48 == 2) {
      Cell_At(49, 1, c) = 2;
      Cell_At(49, 3, c) = Zero_If_Negative(Cell_At(1, 2, c) - 2);
    } else if (cell48 == 1 || cell48 == 3 || cell48 == 4) {
      Cell_At(49, 1, c) = 1;
      Cell_At(49, 3, c) = Zero_If_Negative(Cell_At(1, 2, c) - 1);
    }
  }
}

// 30. An amount in worksheet 9 that now opens subworksheet 32 or 47.
void Activate_Worksheet_9_Subworksheets() {
  struct Pass {
    Int16 first, second, sub, type_row;
  } passes[] = {{16, 27, 32, 17}, {23, 34, 47, 8}};
  for (const Pass& p : passes) {
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      const double a = std::fabs(Cell_At(9, p.first, c)), b = std::fabs(Cell_At(9, p.second, c));
      if (!(a > 0.001 || b > 0.001)) continue;
      const std::string name = " " + std::to_string(p.sub);
      if (gMergeMode) {
        gActivationCheckOnly = basic::True;
        Activate_Worksheet(name);
        gActivationCheckOnly = 0;
        if (gAffectedWorksheets.Count() > 0) {
          // Activating would change the open plan: the amounts go into the conflict list.
          gAffectedWorksheets.Clear();
          const Int16 row = a > 0.001 ? p.first : p.second;
          std::vector<double> v;
          for (Int16 k = 1; k <= gColumnCount; ++k) v.push_back(Cell_At(9, row, k));
          Merge_Conflict_Line(9, row, ::Value_Line(Value_Key(9, row), v));
          break;
        }
      }
      Activate_Worksheet(name);
      Put_Row_Type(p.sub, p.type_row, 2);
      break;
    }
  }
  // Every worksheet that rows of worksheet 9 brought into the plan takes their amounts in the row
  // above its target row, as the entry made it: when it is in use and one of the rows holds an
  // amount, or opens a subworksheet that holds one, that row is fed again. A subworksheet with no
  // amount fed nothing: the target may have come into the plan another way.
  if (gWorksheetInUse(9) >= 0) return;
  std::vector<Int16> columns;
  for (Int16 c = 1; c <= gColumnCount; ++c) columns.push_back(gLoadColumnMap(c));
  for (const Ws9_Target& t : kWs9Targets) {
    if (gWorksheetInUse(t.target_ws) >= 0) continue;
    if (Ws9_Target_Fed(t, columns)) Put_Row_Type(t.target_ws, static_cast<Int16>(t.target_row - 1), rtFed);
  }
}

// 31. A carryover amount whose tie cell (the amount the carryover comes from) is empty: the
// preparer is told once for each such row. Files with a header key checked this as they were made.
void Check_Carryover_Ties() {
  for (Int16 w = 1; w <= kLastBuiltInWs; ++w) {
    if (!In_Use(w)) continue;
    for (Int16 row = 1; row <= gWorksheetRowCount(w); ++row) {
      const long global = static_cast<long>(gRowStart(w)) + row - 1;
      if (global < 1 || global > kCaptionRows) continue;
      const Int16 t = gCarryoverCheckCells(static_cast<Int16>(global));
      if (t == 0) continue;
      const Int16 tie_ws = static_cast<Int16>(t % 256), tie_row = static_cast<Int16>(t / 256);
      if (tie_ws < 1 || tie_ws > kLastBuiltInWs || tie_row < 1) continue;
      for (Int16 c = 1; c <= gColumnCount; ++c) {
        double v = Cell_Value(w, row, c);
        if (Is_First_Year_Only_Cell(w, row, c)) v = 0;
        double u = Cell_Value(tie_ws, tie_row, c);
        if (u == 0 && tie_ws == 11) {
          u = Cell_Value(11, static_cast<Int16>(tie_row + 1), c);
          if (basic::Is_NA(u)) u = 0;
        }
        if (v != 0 && !basic::Is_NA(v) && u == 0) {
          Int16 title_ws = tie_ws;
          Show_Message(531, "^1" + Carryover_Name(w) + "^2" + Ws_Title(title_ws));
          break;
        }
      }
    }
  }
}

// ---- the old capital loss carryover rows (files up to 2013.3) --------------------------------

std::string Caption36(const std::string& text) {
  std::string t = text;
  t.resize(36, ' ');
  return t;
}

struct Carryover_Group {
  Int16 ws, old_first, target_first, slots;
  const char* prefix;
};
constexpr Carryover_Group kCarryoverGroups[3] = {{4, 12, 12, 3, "Short"}, {4, 47, 47, 2, "Long"}, {92, 19, 19, 3, "Long"}};
constexpr const char* kCarryoverKinds[4] = {"-term Loss Carryover:Investment", "-term Loss C/O:Sale of Pass-thr",
                                             "-term Loss C/O:Active Trd/Bus", "-term Loss Carryover: Other"};

// The kinds (bits 1, 2, 4 and 8) that a slot of a group takes, by the plan's first year. The
// long-term group of worksheet 4 has two slots, which take the masks of slots 2 and 3.
int Carryover_Mask(int group, int slot) {
  static constexpr int kBefore2013[3] = {0, 3, 12}, k2013[3] = {15, 12, 12}, kLater[3] = {9, 10, 12};
  const int* masks = gFirstYear < 2013 ? kBefore2013 : gFirstYear == 2013 ? k2013 : kLater;
  return masks[(group == 2 ? slot + 1 : slot) - 1];
}

// Slots 2 and 3 keep the sign of an active trade or business or other carryover in the plans whose
// first year made those kinds share a row with another kind.
bool Keeps_Slot_Sign(int kind) { return (gFirstYear == 2013 && kind >= 3) || (gFirstYear >= 2014 && kind == 4); }

// A subworksheet under an old row that cannot stay: its tree goes.
void Drop_Carryover_Subworksheet(Int16 group_ws, Int16& sub) {
  Int16 root = sub, mode = -1;
  Kill_Worksheet_Tree(root, mode);
  Clear_Worksheet(sub);
  gWorksheetRowCount(sub) = 0;
  gWorksheetInUse(sub) = 0;
  gCustomWsRecords(static_cast<Int16>(sub - gFirstCustomWs + 1)).InUse = 0;
  gWsFeedPairs(group_ws).Remove_Opening(sub);
  sub = 0;
}

// The next number of a value text, 0 when the text has no more.
double Next_Carryover_Value(std::string& text) {
  double v = 0;
  if (!Number_Field(text, v)) v = 0;
  return v;
}

// A carryover amount as its destination cell takes it.
double Carryover_Amount(double v, int slot, int kind, Int16 dest_ws, bool dest_custom, Int16 group_ws, Int16 target,
                        Int16 c) {
  v = -std::fabs(v);
  if (v != 0 && !basic::Is_NA(v) && Keeps_Slot_Sign(kind)) {
    if (slot == 2) v = std::fabs(v);
    if (slot == 3) v = -std::fabs(v);
  }
  if (dest_custom && Is_First_Year_Only_Cell(group_ws, target, c) && v != 0) v = 0;
  Int16 ws = dest_ws, top = 0, spread = 0;
  Is_Annualized_Worksheet(ws, top, spread);
  if (spread) v = Round_Amount(v / Annualization_Factor(gCellValues(1, 1, c), c));
  return v;
}

// ---- the Medicare withholding rows of files of 2010.3 to 2013.2 --------------------------------

// A value text of the columns 1 to the column count of a row, as the value lines write it.
std::string Row_Values_Text(Int16 ws, Int16 row) {
  std::string text;
  for (Int16 c = 1; c <= gColumnCount; ++c) text += " " + basic::Trim(basic::Str(Cell_At(ws, row, c)));
  return text;
}

bool Has_Amount(Int16 ws, Int16 row) {
  for (Int16 c = 1; c <= gColumnCount; ++c) {
    const double v = Cell_At(ws, row, c);
    if (v != 0 && !basic::Is_NA(v)) return true;
  }
  return false;
}

// True when the value text has, in some column, a number that is neither 0 nor the N/A mark.
bool Text_Has_Amount(std::string text) {
  for (Int16 c = 1; c <= gColumnCount; ++c) {
    double v = 0;
    if (!Number_Field(text, v)) return false;
    if (v != 0 && !basic::Is_NA(v)) return true;
  }
  return false;
}

// The amounts of a subworksheet tree made positive: the attached subworksheets first, then the
// input rows of this one, each amount rounded as the plan rounds and then taken without its sign.
// Calculated and fed rows take their totals from these afterwards.
void Make_Subworksheet_Amounts_Positive(Int16 sub, int depth = 0) {
  if (sub < gFirstCustomWs || sub > gLastCustomWs || depth > 100) return;
  for (auto [row, child] : gWsFeedPairs(sub).Pairs()) Make_Subworksheet_Amounts_Positive(child, depth + 1);
  Custom_Ws_Record& rec = gCustomWsRecords(static_cast<Int16>(sub - gFirstCustomWs + 1));
  const Int16 columns = std::min<Int16>(gColumnCount, 20);
  for (Int16 row = 1; row <= std::min<Int16>(gWorksheetRowCount(sub), 49); ++row) {
    if (rec.RowType(row) != 0) continue;
    for (Int16 c = 1; c <= columns; ++c) rec.Value(row, c) = std::fabs(Round_Amount(rec.Value(row, c)));
  }
}

}  // namespace

int Moved_Row_Side(Int16 file_ws, Int16 file_row) {
  if (gFileVersion < 2010.3f || gFileVersion > 2013.2f) return 0;
  if (file_ws == 9 && file_row == 18) return 1;
  if (file_ws == 177 && file_row == 7) return 2;
  return 0;
}

void Keep_Moved_Row_Sources() {
  if (In_Use(3) && !In_Use(9) && Has_Amount(3, 1)) gMovedRows.wages = Row_Values_Text(3, 1);
  if (!In_Use(32)) {
    gWorksheetInUse(32) = -1;
    if (Has_Amount(10, 28)) gMovedRows.withholding = Row_Values_Text(10, 28);
  }
}

void Convert_Moved_Rows(Moved_Rows& moved) {
  // 1.
  const bool medicare_values = Text_Has_Amount(moved.medicare.values);
  const bool transferred_values = Text_Has_Amount(moved.transferred.values);
  // 2.
  if (moved.transferred.subworksheet != 0) Make_Subworksheet_Amounts_Positive(moved.transferred.subworksheet);
  // 3. The rows whose place changed with them.
  if (moved.transferred.subworksheet != 0 || transferred_values) {
    std::string piece1, piece2;
    if (!moved.wages.empty()) {
      for (Int16 c = 1; c <= gColumnCount; ++c) Put_Cell_Value(9, 1, gLoadColumnMap(c), Cell_At(3, 1, c));
      piece1 = "Data on the Wages row of the Ordinary Income worksheet has been moved to the Taxpayer's FICA Wages "
               "row of the Wages worksheet.  ";
    }
    if (!moved.withholding.empty()) {
      for (Int16 c = 1; c <= gColumnCount; ++c) Put_Cell_Value(32, 18, gLoadColumnMap(c), Cell_At(10, 28, c));
      piece2 = "Data on the Withholding & Estimated Tax Payments row of the Credits worksheet has been moved to the "
               "Other Withholding row of the Withholding, Estimated & Penalty worksheet.  ";
    }
    // The notice tells of the transferred withholding's move whether or not these rows moved.
    Show_Message(843, "^1" + piece1 + "^2" + piece2);
  }
  // 4. Both rows must have something for a grouping subworksheet.
  auto empty = [](const Moved_Rows::Side& side, bool values) {
    return side.subworksheet == 0 && !values && side.notes.empty() && side.links.empty();
  };
  if (empty(moved.medicare, medicare_values) || empty(moved.transferred, transferred_values)) return;
  const Int16 parent_row = moved.parent_row;
  if (parent_row < 1 || parent_row > gWorksheetRowCount(9)) return;
  // 5. A free custom subworksheet record.
  const Int16 record = Free_Custom_Record();
  if (record == 0) {
    Show_Message(869, "");
    if (Int16 sub = moved.transferred.subworksheet; sub != 0) {
      Discard_Custom_Subworksheet(sub, 9);
      gCustomWsRecords(static_cast<Int16>(sub - gFirstCustomWs + 1)).InUse = 0;
    }
    return;
  }
  // 6.
  Custom_Ws_Record& rec = gCustomWsRecords(record);
  Erase_Custom_Ws_Record(rec);
  rec.InUse = basic::True;
  const Int16 s = static_cast<Int16>(gFirstCustomWs + record - 1);
  gWsFeedPairs(9).Append(parent_row, s);
  // 7. The subworksheets of the two rows hang under their rows of the new one.
  if (Int16 sub = moved.medicare.subworksheet; sub != 0) {
    gWsFeedPairs(9).Remove_Opening(sub);
    gWsFeedPairs(s).Append(1, sub);
  }
  if (Int16 sub = moved.transferred.subworksheet; sub != 0) {
    gWsFeedPairs(9).Remove_Opening(sub);
    gWsFeedPairs(s).Append(2, sub);
  }
  // 8.
  gWorksheetRowCount(s) = 4;
  gWorksheetInUse(s) = -1;
  // 9. The values, by column.
  auto store = [&](std::string text, Int16 row) {
    for (Int16 k = 1; k <= gColumnCount; ++k) {
      double v = 0;
      if (!Number_Field(text, v)) break;
      const Int16 column = gColumnMap(k);
      if (column >= 1 && column <= 20) {
        rec.Value(row, column) = v;
        // The line's own read took only the columns the plan had then: an amount of a later
        // column widens the dollar digits here, as the block's read of the plan saved does.
        Widen_Dollar_Digits(v, 0);
      }
    }
  };
  if (medicare_values) store(moved.medicare.values, 1);
  if (transferred_values) store(moved.transferred.values, 2);
  // 10.
  rec.Caption(1) = Caption36("Taxpayer's Medicare Withholding");
  rec.Caption(2) = Caption36("W/H Transferred from High-Inc HI Tax");
  rec.Caption(3) = Caption36("");
  rec.Caption(4) = Caption36("Total");
  rec.RowType(1) = moved.medicare.subworksheet != 0 ? 2 : 0;
  rec.RowType(2) = moved.transferred.subworksheet != 0 ? 2 : 0;
  rec.RowType(3) = 3;
  rec.RowType(4) = 1;
  // The row of worksheet 9 now sums the new subworksheet.
  Put_Row_Type(9, parent_row, 2);
  // 11. Notes and 12. links follow their rows.
  auto repoint = [&](const Moved_Rows::Side& side, Int16 row) {
    for (long n : side.notes) {
      if (n < 1 || n > Notes_Upper()) continue;
      gNotes(n).Worksheet = s;
      gNotes(n).Row = row;
    }
    for (auto [kind, index] : side.links) {
      if (kind == 'S' && index < gViruruzLinks.size()) {
        gViruruzLinks[index].Worksheet = s;
        gViruruzLinks[index].Top_Row = gViruruzLinks[index].Bottom_Row = row;
      } else if (kind == 'D' && index < gRemoteLinks.size()) {
        gRemoteLinks[index].Worksheet = s;
        gRemoteLinks[index].Top_Row = gRemoteLinks[index].Bottom_Row = row;
      }
    }
  };
  repoint(moved.medicare, 1);
  repoint(moved.transferred, 2);
  // The row of worksheet 9 holds the new subworksheet's total, the two withholdings together.
  Total_Custom_Tree_Into_Row(9, parent_row, s);
}

void Read_Loss_Carryover_Records(Carryover_Texts& texts, Carryover_Subworksheets& subs, Int16& failed) {
  failed = 0;
  enum { kNone = 0, kValues = 1, kSubworksheet = 2 };
  int present[3][4] = {};
  bool any_sub = false, any_values = false;
  // 1. Collect.
  for (int g = 0; g < 3; ++g) {
    const Carryover_Group& grp = kCarryoverGroups[g];
    for (int k = 0; k < 4; ++k) {
      Int16& sub = subs[g][k];
      if (sub != 0 && gWorksheetInUse(sub) >= 0) Drop_Carryover_Subworksheet(grp.ws, sub);
      if (sub != 0) {
        present[g][k] = kSubworksheet;
        any_sub = true;
        continue;
      }
      if (texts[g][k].empty()) continue;
      std::string text = texts[g][k];
      for (Int16 c = 1; c <= gColumnCount; ++c) {
        const double v = Next_Carryover_Value(text);
        if (v != 0 && !basic::Is_NA(v) && !Is_First_Year_Only_Cell(grp.ws, grp.target_first, c)) {
          present[g][k] = kValues;
          any_values = true;
        }
      }
    }
  }
  // 2.
  if (!any_sub && !any_values) return;
  // 3. The subworksheets' totals reach their rows. A subworksheet moves to the carryover rows
  // even when its rows hold no amount they take (only not-applicable marks, say): left where it
  // is, it would hang under an old row that takes no subworksheet in this layout (row 15 of
  // worksheet 4 is calculated), and the plan's file would be refused when it is opened again.
  if (any_sub) {
    Int16 a = 0, b = 0, f = 0;
    Enforce_Row_Sign_Rules(a, b, f);
  }
  // 4. Count.
  auto applies = [](int g) { return g == 0 || (g == 1 && gFirstYear < 1997) || (g == 2 && gFirstYear >= 1997); };
  int count[3][3] = {};
  for (int g = 0; g < 3; ++g) {
    if (!applies(g)) {
      for (int k = 0; k < 4; ++k)
        if (subs[g][k] != 0) Drop_Carryover_Subworksheet(kCarryoverGroups[g].ws, subs[g][k]);
      continue;
    }
    for (int s = 1; s <= kCarryoverGroups[g].slots; ++s)
      for (int k = 0; k < 4; ++k)
        if (present[g][k] != kNone && (Carryover_Mask(g + 1, s) & (1 << k))) ++count[g][s - 1];
  }
  // 5. Move.
  for (int g = 0; g < 3; ++g) {
    if (!applies(g)) continue;
    const Carryover_Group& grp = kCarryoverGroups[g];
    for (int s = 1; s <= grp.slots; ++s) {
      const int n = count[g][s - 1];
      if (n < 1) continue;
      // The worksheet whose row takes the carryover is in use, as the file of the plan now
      // says: its values are saved with the plan and its access path is active.
      gWorksheetInUse(grp.ws) = -1;
      const Int16 target = static_cast<Int16>(grp.target_first + s - 1);
      Int16 list = 0;  // the new subworksheet that lists the kinds meeting in the row
      if (n >= 2) {
        const Int16 record = Free_Custom_Record();
        if (record == 0) {
          failed = basic::True;
          return;
        }
        Custom_Ws_Record& rec = gCustomWsRecords(record);
        Erase_Custom_Ws_Record(rec);
        rec.InUse = basic::True;
        list = static_cast<Int16>(gFirstCustomWs + record - 1);
        gWsFeedPairs(grp.ws).Append(target, list);
        Put_Row_Type(grp.ws, target, 7);
        gWorksheetRowCount(list) = static_cast<Int16>(n + 2);
        gWorksheetInUse(list) = -1;
        for (Int16 row = 1; row <= n + 2; ++row) rec.Caption(row) = Caption36("");
        rec.RowType(static_cast<Int16>(n + 1)) = 3;
        rec.RowType(static_cast<Int16>(n + 2)) = 1;
        rec.Caption(static_cast<Int16>(n + 2)) = Caption36("Total");
        Int16 ws = list, top = 0, spread = 0;
        Is_Annualized_Worksheet(ws, top, spread);
        if (spread) gWorksheetRowCount(list) = static_cast<Int16>(gWorksheetRowCount(list) + 2);
      }
      Int16 next_row = 1;
      for (int k = 0; k < 4; ++k) {
        if (present[g][k] == kNone || !(Carryover_Mask(g + 1, s) & (1 << k))) continue;
        Int16 dest_ws = grp.ws, dest_row = target;
        if (list != 0) {
          dest_ws = list;
          dest_row = next_row++;
          Custom_Ws_Record& rec = gCustomWsRecords(static_cast<Int16>(list - gFirstCustomWs + 1));
          rec.RowType(dest_row) = present[g][k] == kSubworksheet ? 7 : 6;
          rec.Caption(dest_row) = Caption36(std::string(grp.prefix) + kCarryoverKinds[k]);
        }
        const Int16 old_row = static_cast<Int16>(grp.old_first + k);
        if (present[g][k] == kValues) {
          std::string text = texts[g][k];
          for (Int16 c = 1; c <= gColumnCount; ++c)
            Put_Cell_Value(dest_ws, dest_row, c,
                           Carryover_Amount(Next_Carryover_Value(text), s, k + 1, dest_ws, list != 0, grp.ws, target, c));
          continue;
        }
        const Int16 sub = subs[g][k];
        if ((s == 2 || s == 3) && Keeps_Slot_Sign(k + 1)) {
          // The subworksheet stays; the row takes its total.
          Put_Row_Type(dest_ws, dest_row, 6);
          for (Int16 c = 1; c <= gColumnCount; ++c)
            Put_Cell_Value(dest_ws, dest_row, c,
                           Carryover_Amount(Cell_Value(grp.ws, old_row, c), s, k + 1, dest_ws, list != 0, grp.ws, target, c));
          continue;
        }
        // The old row may open a worksheet of its own as well (row 15 of worksheet 4 opens 121
        // now): the pair of the row and this subworksheet is the one that moves.
        if (!gWsFeedPairs(grp.ws).Remove(old_row, sub)) continue;
        if (Row_Type_Of(grp.ws, old_row) == 7) Put_Row_Type(grp.ws, old_row, 6);
        gWsFeedPairs(dest_ws).Append(dest_row, sub);
        Put_Row_Type(dest_ws, dest_row, 7);
      }
    }
  }
  // 6.
  Show_Message(203, "");
}

void Has_Post_1996_Entries(Int16 worksheet, Int16& flag) {
  if (flag != 0) return;
  for (Int16 row = 1; row <= gWorksheetRowCount(worksheet); ++row) {
    Int16 type = 0;
    Get_Row_Type(worksheet, row, type);
    if (type == 1 || type == 12) continue;
    Int16 base = 0;
    if (type == 5) Choice_List_Of_Row(worksheet, row, base);
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      if (gColumnYears(c) <= 1996) continue;
      const double v = gCellValues(worksheet, row, c);
      if (v == 0 || basic::Is_NA(v) || basic::Is_Blank_Mark(v)) continue;
      if (type == 5 && base != 0 && v == Choice_Default(base)) continue;
      flag = basic::True;
      return;
    }
  }
}

namespace {

// 23. Files before 1999.2 with a resident specification: the second choice of the standard
// deduction follows the first. The specification's worksheets hold one column per year of the
// specification, whatever the plan's columns.
void Follow_Standard_Deduction_Choice() {
  if (gFileVersion >= 1999.2f || gSpecHeaders(1).Ident == "none" || gSpecHeaders(1).Ident.empty()) return;
  for (Int16 y = 1; y <= std::min<Int16>(gSpecYears(1), 40); ++y)
    if (gCellValues(79, 8, y) == 2) gCellValues(79, 9, y) = 2;
}

}  // namespace

void Run_Version_Conversions(Read& r) {
  if (gReadingTemplate) return;
  // A specification read on its own carries no plan: of the conversions only that of its values.
  if (gPlainFileMode) {
    if (gSpecValueSlots & 1) Follow_Standard_Deduction_Choice();
    return;
  }
  const float v = gFileVersion;
  const bool plan_data = gPlanDataReset != 0;
  // 1. The state worksheets as read, for the finishing steps.
  r.ws48_as_read = gWorksheetInUse(48);
  r.ws148_as_read = gWorksheetInUse(148);
  // 2. Worksheets 8 and 91 of files before 1996.2 are set up again by step 18.
  Int16 ws8_as_read = 1;
  if (v < 1996.2f && plan_data) {
    ws8_as_read = gWorksheetInUse(8);
    gWorksheetInUse(8) = 1;
    gWorksheetInUse(91) = 1;
  }
  // 3. The worksheets every plan uses are active, with their choices' defaults.
  for (Int16 w : kStandardWorksheets) {
    if (!In_Use(w)) continue;
    Activate_Worksheet_As_Read(basic::Str(w), false);
    const Int16 keep = gCurrentWorksheet;
    gCurrentWorksheet = w;
    Set_Choice_Defaults();
    gCurrentWorksheet = keep;
  }
  // 4. Files before 2001.2 kept the wages of worksheet 1 row 3 where worksheet 3 row 11 takes them.
  if (v < 2001.2f && plan_data && In_Use(3)) {
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      if (Cell_At(1, 3, c) != 0 && Cell_At(3, 11, c) == 0) {
        Cell_At(3, 11, c) = Cell_At(1, 3, c);
        Cell_At(1, 3, c) = 0;
      }
    }
  }
  // 5. Files up to 1993.2: the capital gain amounts of worksheet 1 go to worksheet 4.
  if (v <= 1993.2f && plan_data && In_Use(4)) {
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      if (Cell_At(1, 4, c) != 0) Cell_At(4, 1, c) = Cell_At(1, 4, c);
      if (Cell_At(1, 5, c) != 0) Cell_At(4, 29, c) = Cell_At(1, 5, c);
    }
  }
  if (v <= 1993.2f && plan_data && In_Use(41)) {
    for (Int16 c = 1; c <= gColumnCount; ++c)
      if (Cell_At(41, 2, c) != 2) Cell_At(41, 2, c) = 1;
  }
  if (v <= 1993.2f && plan_data && In_Use(13)) Show_Message(352, "");
  // 6. Files up to 1993.3.
  if (v <= 1993.3f && plan_data) {
    if (In_Use(16)) Show_Message(353, "");
    for (Int16 y = 1; y <= std::min<Int16>(gSpecYears(1), 40); ++y) {
      if (gCellValues(34, 8, y) == 2 && Any_Column({{63, 12}, {63, 15}, {63, 19}})) {
        Show_Message(357, "");
        break;
      }
    }
  }
  // 7. An active real estate activity among those examined.
  bool active_real_estate = false;
  if (gActivityItemCount >= 1 && gActivityCount >= 1 && gLoadHasActivities) {
    for (Int16 a = 1; a <= std::min<Int16>(gActivityCount, kMaxActivities); ++a)
      active_real_estate = active_real_estate || gActivityFlags(a, 1) == 2;
  }
  // 8. Files of 1993.3.
  if (v == 1993.3f && plan_data) Convert_Rental_Real_Estate(active_real_estate);
  // 9. Files before 1994.1: an amount that older versions treated another way.
  if (v < 1994.1f && plan_data && Any_Column({{23, 10}})) Show_Message(362, "");
  // 10. A filing status left empty is Married Filing Jointly: one of the fix-ups of every load,
  // done before the conversions.
  // 11. Subworksheets under rows fed from below.
  Activate_Fed_Row_Subworksheets();
  // 12. The capital gain rows of files before 1997.3.
  if (v < 1997.3f && plan_data) {
    Int16 subworksheet_moved = 0;
    if (v == 1997.2f) {
      if (gActivityCount >= 1) Convert_Capital_Gain_Rows();
      Convert_AMT_Gain_Rows();
      if (gCapGain1997Notice) Show_Message(312, "");
      if (gNoFreeCustomWs) Show_Message(310, "");
      if (gSignRulesPending) {
        Int16 w = 0, row = 0, filter = 0;
        Enforce_Row_Sign_Rules(w, row, filter);
      }
      if (gFirstYear < 1997) {
        Int16 found = 0;
        Convert_Pre97_Collectibles_Rows(found, subworksheet_moved);
        if (found) Show_Message(313, "");
      }
    }
    Convert_Old_Capital_Gain_Rows(basic::True, subworksheet_moved, gOldCarryoverTexts, gOldCarryoverSubs);
    if (v == 1997.2f) Merge_Duplicate_Notes(Notes_Upper());
  }
  // 13. The Medicare withholding rows of files of 2010.3 to 2013.2.
  if (v >= 2010.3f && v <= 2013.2f) Convert_Moved_Rows(gMovedRows);
  // 14. The capital loss carryover rows of files up to 2013.3.
  if (v <= 2013.3f) {
    Int16 failed = 0;
    Read_Loss_Carryover_Records(gOldCarryoverTexts, gOldCarryoverSubs, failed);
    if (failed) {
      Show_Message(870, "");
      gLastDevError = 62;
      gBadLineText = Message_Body(870);
      r.exit = Exit::Finish;
      return;
    }
  }
  // 15. The sign rules of the K-1 lines and signed rows; the rows the custom subworksheets feed
  // are fed rows with the subworksheets' totals.
  if (gSignRulesPending && !gMergeMode) {
    Int16 w = 0, row = 0, filter = 0;
    Enforce_Row_Sign_Rules(w, row, filter);
    Feed_Custom_Subworksheet_Rows();
  }
  // 16. Subworksheets whose parent rows take none any more.
  if (!gConvertedParents.empty()) Remove_Converted_Subworksheets();
  // 17. Links that a change of the plan's columns took away.
  if (gLinksChanged) Viruruz_Links_Message();
  // 18. Files before 1996.2: worksheets 91, 3, 9, 5 and 8.
  if (v < 1996.2f && plan_data) Convert_Worksheets_91_3_9_5_8(ws8_as_read);
  // 19. Files of 1996.2.
  if (v == 1996.2f && plan_data && Any_Column({{9, 6}, {9, 12}, {90, 6}, {90, 7}})) Show_Message(387, "");
  // 20. Files up to 1998.1 (not the "a" releases) with entries of worksheet 26 after 1996.
  if (v <= 1998.1f && gFileFirstLine.find('a') == std::string::npos && plan_data && !gLoadFailed &&
      gFirstYear + gNumYears - 1 >= 1997) {
    Int16 entries = 0;
    Has_Post_1996_Entries(26, entries);
    if (entries) Show_Message(308, "");
  }
  // 21. Files before 2003.2 whose capital gain entries after 1996 older versions treated another way.
  if (v < 2003.2f && plan_data && !gLoadFailed) {
    for (Int16 w : {4, 18, 92, 100}) Has_Post_1996_Entries(w, gOldItemTypesSeen);
    if (gOldItemTypesSeen || gPre1997CarryoverSeen) {
      if (v < 1998.2f)
        Show_Message(307, gPre1997CarryoverSeen ? "^1 including capital loss carryovers from pre 1997 years." : "^1.");
      Show_Message(544, "");
    }
  }
  // 22. Files before 1997.3 with the California specification.
  if (v < 1997.3f && plan_data && basic::UCase(basic::Trim(gSpecFile(1))) == "CALIF.ST") Convert_California_Exemptions();
  // 23. A merge takes no specification values: the open plan's stay as they are.
  if (!gMergeMode) Follow_Standard_Deduction_Choice();
  // 24. Files before 1998.3 with amounts of years before 1998 that were computed another way.
  if (v < 1998.3f && plan_data &&
      Any_Column({{100, 12}, {100, 13}, {7, 27}, {7, 28}, {7, 29}, {19, 10}}, [](Int16 y) { return y < 1998; }))
    Show_Message(183, "");
  // 25. Amounts of 2000.2 and 2001.1 files kept another way.
  if (gNotice72Pending) Show_Message(72, "");
  // 26. Files of 2001.4 with an amount of a year before 2001.
  if (v == 2001.4f) {
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      const double x = Cell_At(4, 24, c);
      if (x != 0 && x != 0.001 && gColumnYears(gLoadColumnMap(c)) < 2001) {
        Show_Message(517, "");
        break;
      }
    }
  }
  // 27. Files before 2003.1: the three new rows of worksheet 97 take the amount of row 4.
  if (In_Use(97) && v < 2003.1f) {
    for (Int16 c = 1; c <= gColumnCount; ++c)
      Cell_At(97, 8, c) = Cell_At(97, 12, c) = Cell_At(97, 16, c) = Cell_At(97, 4, c);
  }
  // 28. Files before 2003.3 with a choice that later years ask another way.
  if (In_Use(20) && v < 2003.3f) {
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      if (gColumnYears(gLoadColumnMap(c)) >= 2003 && Cell_At(20, 1, c) == 2) {
        Show_Message(555, "");
        break;
      }
    }
  }
  // 29. Files of 2004.4 that used worksheet 165.
  if (v == 2004.4f && In_Use(165) && plan_data) Show_Message(256, "");
  // 30. Amounts of worksheet 9 that open subworksheets 32 and 47.
  if (plan_data) Activate_Worksheet_9_Subworksheets();
  // 31. Carryovers without the amount they are tied to.
  if (r.key == 0 && plan_data) Check_Carryover_Ties();
  // 32. The activity item worksheet keeps its standard rows and no subworksheets. In a merge it is
  // the open plan's working copy of the item its window shows: the subworksheets it lists under
  // that item's rows are the item's own (its item window lists them too) and stay, with the
  // amounts the window shows; only what the merged file hung under its rows goes.
  gWorksheetRowCount(kActivityItemsWs) = kItemWsRows;
  if (gMergeMode) {
    const Pair_List own(r.merge_item_ws_pairs);
    Pair_List added;
    for (const auto& [row, sub] : gWsFeedPairs(kActivityItemsWs).Pairs())
      if (!own.Contains(row, sub)) added.Append(row, sub);
    if (!added.Is_Empty()) {
      gWsFeedPairs(kActivityItemsWs) = added;
      Int16 root = kActivityItemsWs, mode = -1;
      Kill_Worksheet_Tree(root, mode);
    }
    gWsFeedPairs(kActivityItemsWs) = own;
  } else if (!gWsFeedPairs(kActivityItemsWs).Text().empty()) {
    Int16 root = kActivityItemsWs, mode = -1;
    Kill_Worksheet_Tree(root, mode);
    Clear_Worksheet(kActivityItemsWs);
  }
  // 33. The items under their activities and in their order; the passive activities of files
  // without an activity section find their first item; then the activities are put in order.
  if (!gMergeMode) {
    // An activity of the older records with items is passive, also when an activities block
    // follows them.
    if (!r.old_activity_places.empty()) {
      for (Int16 s = gActivityItemCount; s >= 1; --s) {
        const Int16 a = gItemActivity(s);
        if (a < 1 || a > std::min<Int16>(gActivityCount, kMaxActivities) || gActivityFlags(a, 4) == 2) continue;
        // The answers the activity line's Passive or MAPRRA answer gave follow it: Material Real
        // Estate before 1993.3, and Trade or Business (which no activity line holds).
        gActivityFlags(a, 4) = 2;
        if (gFileVersion < 1993.3f) gActivityFlags(a, 6) = 1;
        gActivityFlags(a, 7) = gActivityFlags(a, 6) == 2 ? Int16{2} : Int16{-1};
      }
    }
    // A saved item window, or the K-1 window of a passive activity, is numbered by the window of
    // one of the activity's items; the K-1 window of any other activity is numbered by the
    // activity.
    const auto item_numbered = [](const Window_Placement& p) {
      const Int16 slot = static_cast<Int16>(p.Item - (kFirstItemWindow - 1));
      if (slot < 1 || slot > std::min<Int16>(gActivityItemCount, kMaxActivities) || gItemActivity(slot) != p.Record_Value)
        return false;
      return p.Window == kActivityItemsWs || (p.Window == kK1ItemsWs && gActivityFlags(p.Record_Value, 4) == 2);
    };
    // Items hang under their activity, as the activities block keeps them: an item naming an
    // activity the file does not hold belongs to none and goes (it could be neither shown nor
    // saved), also in a file that holds items and no activity at all, or older item records
    // before its activities block. What points at its window goes with it, and what points at
    // the items after it follows them down.
    for (Int16 s = gActivityItemCount; s >= 1; --s) {
      const Int16 a = gItemActivity(s);
      if (a >= 1 && a <= std::min<Int16>(gActivityCount, kMaxActivities)) continue;
      const Int16 window = static_cast<Int16>(kFirstItemWindow - 1 + s);
      Delete_DDE_Links_To_Item(kActivityItemsWs, window);
      Delete_Letter_Links_To_Item(kActivityItemsWs, window);
      Delete_Activity_Notes(kActivityItemsWs, window);
      for (size_t i = 1; i < gSavedWindowPlacements.size(); ++i) {
        Window_Placement& p = gSavedWindowPlacements[i];
        if (p.Window == kActivityItemsWs && p.Item == window) p.Record_Value = 0;  // left closed
        if (p.Item > window && item_numbered(p)) --p.Item;
      }
      Remove_Item_Slot(s);
    }
    // The older records give an activity's items where they stand in the file, among those of
    // other activities; the plan keeps them in the order of their activities, as its save writes
    // them. The saved windows open on the same items.
    std::vector<bool> follows(gSavedWindowPlacements.size(), false);
    for (size_t i = 1; i < gSavedWindowPlacements.size(); ++i) follows[i] = item_numbered(gSavedWindowPlacements[i]);
    const std::vector<Int16> went_to = Order_Item_Slots_By_Activity();
    for (size_t i = 1; i < gSavedWindowPlacements.size() && !went_to.empty(); ++i) {
      Window_Placement& p = gSavedWindowPlacements[i];
      const Int16 n = static_cast<Int16>(p.Item - (kFirstItemWindow - 1));
      if (follows[i]) p.Item = static_cast<Int16>(kFirstItemWindow - 1 + went_to[static_cast<size_t>(n)]);
    }
  }
  if (gLoadHasActivities) {
    if (!gLoadHasActivitySection) {
      for (Int16 a = 1; a <= std::min<Int16>(gActivityCount, kMaxActivities); ++a) {
        if (gActivityFlags(a, 4) != 2) continue;
        gCurrentK1Item = a;
        Int16 position = 0;
        Find_First_Item_At(position);
      }
    }
    gCurrentK1Item = 1;
    Arrange_Activities();
    gCurrentK1Item = 0;
  }
  // 34. A plan of more dollar digits than the grid shows.
  if (gDollarDigits >= 11) {
    gDollarDigits = 10;
    if (!Line_Prompt(r, 74)) return;
  }
  // 35. Cents.
  if (gCentsOption) gRoundScale = 100;
}

}  // namespace reader
