// Worksheet column re-layout.

#include "kvwin/plan/KVRELAY.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <vector>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/files/KVMERGE.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/model/KVDEFLT.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/plan/KVREMAP.h"
#include "kvwin/specs/KVSPECFILE.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/startup/KVGLOBAL.h"

std::string gMergedRowList;
KV_WORKING_STATE(gMergedRowList);
Int16 gFirstYearRowSeen = 0;
KV_WORKING_STATE(gFirstYearRowSeen);
Int16 gRemapMode = 0;
KV_WORKING_STATE(gRemapMode);
Int16 gFilingStatusDefaulted = 0;
KV_WORKING_STATE(gFilingStatusDefaulted);

void Reset_Relayout_State() {
  gMergedRowList.clear();
  gFirstYearRowSeen = 0;
  gRemapMode = 0;
  gFilingStatusDefaulted = 0;
}

namespace {

bool Is_Spec_Ws(Int16 w) { return Is_Res_Spec_Ws(w) != 0 || Is_Nonres_Spec_Ws(w) != 0; }

double Value(Int16 w, Int16 r, Int16 c) {
  double v;
  Get_Cell_Value(w, r, c, v);
  return v;
}

bool Is_Mark(double v) { return basic::Is_NA(v) || basic::Is_Blank_Mark(v); }

std::string Spec_Name_Of_Column(Int16 c) {
  if (gMultiNonresident == 0 || c < 1 || c > 40) return "";
  return basic::UCase(gMultiNonresSpecNames(c - 1));
}

// 8. Year conversions of the filing rows of worksheets 49 and 149 on the copy path.
void Convert_Filing_Rows(Int16 w, Int16 r, Int16 c, Int16 old_year, double& v) {
  if (gAutoMode != 0 || (w != 49 && w != 149) || (r != 1 && r != 3)) return;
  if (!(Value(1, 2, c) > 0 && gColumnYears(c) > 1997 && old_year < 1998)) return;
  const Int16 spec_ws = w == 49 ? Int16(34) : Int16(125);
  const Int16 spec_row = w == 49 ? Int16(5) : Int16(1);
  Int16 spec_col = Spec_Year_Index(c, 1);
  if (Value(spec_ws, spec_row, spec_col) != 2) return;
  const double s = Value(w == 49 ? Int16(48) : Int16(148), 1, c);
  const bool joint = s == 2, other = s == 1 || s == 3 || s == 4;
  if (!joint && !other) return;
  if (r == 1) {
    v = joint ? 2 : 1;
  } else {
    double count = Value(1, 2, c) - (joint ? 2 : 1);
    v = count < 0 ? 0 : count;
  }
}

// 7. Moves a New York amount between worksheets 104 and 105 of a multi-nonresident plan. A target
// row that a custom subworksheet feeds takes the amount in a "Merged Amount" row of that
// subworksheet, one row for all the columns of the source row (`merged_row`: 0 none yet, -1 none
// to be had).
void Move_NY_Amount(Int16 target_ws, Int16 r, Int16 c, double v, bool& warned, Int16& merged_row) {
  const Int16 target_row = target_ws == 105 ? Int16(r > 1 ? r + 1 : r) : Int16(r > 1 ? r - 1 : r);
  const Int16 sub = gWsFeedPairs(target_ws).Find_Second(target_row);
  if (sub < gFirstCustomWs || sub > gLastCustomWs) {
    Put_Cell_Value(target_ws, target_row, c, v);
    return;
  }
  if (merged_row == 0 && v == 0) return;  // nothing to keep: no row opens for it
  if (merged_row == 0) {
    Int16 failed = 0;
    Add_Merged_Amount_Row(sub, merged_row, failed, 0);
    if (failed != 0) {
      merged_row = -1;
      if (!warned) {
        Int16 t = target_ws;
        Show_Message(904, "^1" + Ws_Title(t));
        warned = true;
      }
    } else if (target_ws == 105) {
      gMergedRowList += basic::Str(sub) + "." + basic::Str(merged_row) + ",";
    }
  }
  if (merged_row > 0) gCustomWsRecords(sub - gFirstCustomWs + 1).Value(merged_row, c) = v;
}

}  // namespace

bool New_Child_Column_Value(Int16 w, Int16 r, Int16 c, double& v) {
  // A single filer who can be claimed as a dependent, on the federal main worksheet and its filing
  // status copy alike, and single on the state returns.
  if ((w == 1 || w == 21) && r == 1) v = 1;
  else if (w == 21 && r == 3) v = 2;
  else if (r == 1 && (w == 48 || w == 35 || w == 148)) v = 1;
  else if (w == 60 && r == 2 && gColumnYears(c) > 1998 && Value(77, 10, Spec_Year_Index(c, 1)) == 2) v = 2;
  else return false;
  return true;
}

double Blank_Column_Default(Int16 w, Int16 r, Int16 c) {
  return Trap(0.0, [&] {
    Int16 type = Row_Type_Of(w, r);
    if (type != rtChoice && type != rtChoiceFed) return 0.0;
    if (gDataLayout == 3) {
      const bool status_row = r == 1 && (w == 1 || w == 21 || w == 35 || w == 48);
      if (c > gColumnCount - gNumYears) {
        if (status_row) {
          gFilingStatusDefaulted = basic::True;
          return 2.0;
        }
      } else if (status_row || (w == 41 && r == 1) || (w == 21 && r == 2)) {
        gFilingStatusDefaulted = basic::True;
        if (w == 41) return 1.0;
        if (w == 21 && r == 2) return 2.0;
        return 3.0;
      }
    }
    Int16 base = 0;
    Choice_List_Of_Row(w, r, base);
    if (base == 0) return 0.0;
    return static_cast<double>(Choice_Default(base));
  });
}

void Relayout_Worksheet_Columns(Int16 w, Int16 row_count, Int16 new_count, Int16 old_count, Int16 merge,
                                Int16 mode, Int16 parent, Int16 list_worksheet) {
  Trap_Void([&] {
    // 1. The limit of a map value and the years of the old columns.
    const bool spec = Is_Spec_Ws(w);
    const Int16 limit = spec ? Int16(40) : Int16(20);
    const Int16 oy = gOldCasesYears(1) > 0 ? gOldCasesYears(1) : Int16(1);
    std::vector<Int16> old_year(41, 0);
    if (!spec)
      for (Int16 h = 1; h <= old_count && h <= 40; ++h) old_year[h] = basic::I16(gOldFirstYear + (h - 1) % oy);
    // 2. The case-in-use flags of a multi-nonresident plan follow their columns as the values do.
    if (w >= 1 && w <= 190 && gMultiNonresident != 0) {
      std::vector<Int16> kept(41, 0);
      for (Int16 h = 1; h <= old_count && h <= 20; ++h) kept[h] = gCaseWsInUse(h, w);
      for (Int16 c = 1; c <= new_count && c <= 20; ++c) {
        const Int16 m = gNewToOldColumn(c);
        gCaseWsInUse(c, w) = (m >= 1 && m <= 20) ? kept[m] : Int16(0);
      }
      if (w == 104) gMergedRowList.clear();
    }
    // 3.
    gFirstYearRowSeen = 0;
    bool warned_105 = false, warned_104 = false, warned_85 = false;
    std::vector<double> old(41, 0.0);
    for (Int16 r = 1; r <= row_count; ++r) {
      Int16 merged_row = 0;
      // 4.1 The row type; 4.2 the row's old values, marks made 0 outside plain-number rows.
      const Int16 type = Row_Type_Of(w, r);
      for (Int16 h = 1; h <= old_count && h <= 40; ++h) {
        double v = Value(w, r, h);
        if (type != rtPlainInput && type != rtPlainFed && Is_Mark(v)) {
          v = 0;
          if (gNewToOldColumn(h) == h) Put_Cell_Value(w, r, h, v);
        }
        old[h] = v;
      }
      // 4.3 / 5. Each new column.
      for (Int16 c = 1; c <= new_count; ++c) {
        const Int16 m = gNewToOldColumn(c);
        const std::string n = Spec_Name_Of_Column(c);
        enum { kNone, kBlank, kCopy } path = kNone;
        auto copy_test = [&] {
          if (m != c || w == 49 || w == 149 || (merge != 0 && n == "NY" && w == 104))
            path = (m > limit || m < 1) ? kBlank : kCopy;
        };
        if (merge != 0 && (n != "NY" || (parent == 105 && r == 2) || w == 2)) {
          if (parent == 104) {
            path = kBlank;
          } else if (parent == 105) {
            const std::string entry = basic::Str(list_worksheet) + "." + basic::Str(r) + ",";
            const bool listed = basic::InStr(gMergedRowList, entry) != 0;
            if ((!listed || w != 2) && basic::UCase(gSpecFile(2)) != n + ".NR") path = kBlank;
            else copy_test();
          } else {
            copy_test();
          }
        } else if (merge == 0 && parent == 104 && w != 2 && mode != 0) {
          path = kBlank;
        } else {
          copy_test();
        }
        if (path == kBlank) {
          double v = Blank_Column_Default(w, r, c);
          if (w == 87 && r == 1 && gRemapMode != 0) v = Value(87, 1, 1);
          if (c > 1 && gMinorChildAnalysis != 0) {
            New_Child_Column_Value(w, r, c, v);
          } else if (c > 1 && gMultiNonresident != 0) {
            // A state's column files as the federal return of the plan's one column.
            if (r == 1 && (w == 48 || w == 35 || w == 148)) v = Value(1, 1, 1);
          }
          // Elsewhere a new column takes the row's default answer: the filing status of
          // worksheet 1 and its copy on worksheet 21 share one list, so they agree.
          Put_Cell_Value(w, r, c, v);
        } else if (path == kCopy) {
          double v = old[m];
          Convert_Filing_Rows(w, r, c, m <= 40 ? old_year[m] : Int16(0), v);
          if (merge != 0 && n == "NY") {
            if (parent == 104 && w != 2) Move_NY_Amount(105, r, c, v, warned_105, merged_row);
          } else if (mode == 3) {
            if (parent == 105 && r != 2 && w != 2) Move_NY_Amount(104, r, c, v, warned_104, merged_row);
          } else {
            Put_Cell_Value(w, r, c, v);
          }
          if (!warned_85 && w == 85 && r == 1 && old[m] == 2 && gColumnYears(c) > 1993) {
            warned_85 = true;
            Show_Message(359, "");
          }
        }
        // A September 24 payment date of 2001 moved into another year becomes September 15.
        if (w == 32 && r == 39 && gAutoMode == 0 && m >= 1 && m <= 40) {
          const double v = old[m];
          if (Round_Amount((v - basic::Int(v)) * 10000) == 924 && old_year[m] == 2001 && gColumnYears(c) != 2001)
            Put_Cell_Value(w, r, c, basic::Int(v) + 0.0915);
        }
      }
      // 6. First-year-only rows keep each case's first year only.
      if (gNumYears > 1 && (type == rtFirstYearOnly || type == rtFirstYearFed ||
                            (gCurrentWorksheet == kDisplaySlotWs && gFirstYearRowSeen != 0))) {
        gFirstYearRowSeen = basic::True;
        for (Int16 c = 1; c <= new_count; ++c)
          if ((c - 1) % gNumYears + 1 != 1) Put_Cell_Value(w, r, c, 0.0);
      }
      // 4.4 Columns beyond the new count.
      if (mode == 0)
        for (Int16 c = basic::I16(new_count + 1); c <= old_count; ++c) Put_Cell_Value(w, r, c, 0.0);
      // 9. The derived block of the Adjustment and Taxpayer & Spouse layouts.
      if (gDataLayout > 1 && !spec) {
        const Int16 y = gNumYears;
        Int16 t = type;
        if (gDataLayout == 3 && w == 32) {
          const std::string cap = gRowCaptions(gRowStart(32) + r - 1);
          if (basic::InStr(cap, "Date") != 0) t = rtCalculated;
        }
        if (gDataLayout == 2) {
          if (t == rtInput || t == rtFed || t == rtFirstYearOnly || t == rtPlainInput) {
            for (Int16 c = basic::I16(y + 1); c <= 2 * y; ++c)
              Put_Cell_Value(w, r, c, Value(w, r, basic::I16(c + y)) - Value(w, r, basic::I16(c - y)));
          } else if (t == rtChoice || t == rtDate) {
            for (Int16 c = basic::I16(y + 1); c <= 2 * y; ++c) Put_Cell_Value(w, r, c, Value(w, r, basic::I16(c + y)));
          }
        } else if (gDataLayout == 3) {
          if (t == rtInput || t == rtFed || t == rtFirstYearOnly) {
            for (Int16 c = basic::I16(2 * y + 1); c <= gColumnCount; ++c)
              Put_Cell_Value(w, r, c, Value(w, r, basic::I16(c - 2 * y)) + Value(w, r, basic::I16(c - y)));
          } else if ((t == rtChoice || t == rtDate) && gAutoMode == 0 && gOldDataLayout != 3) {
            for (Int16 c = basic::I16(2 * y + 1); c <= gColumnCount; ++c)
              Put_Cell_Value(w, r, c, Value(w, r, basic::I16(c - 2 * y)));
          }
        }
      }
    }
  });
}

void Relayout_Spec_Worksheets() {
  Trap_Void([&] {
    const Int16 s = gSpecSlot;
    Build_Spec_Year_Map(40, gOldSpecYears, gOldSpecFirstYear, gSpecYears(s), gSpecFirstYear(s));
    const Ws_Class_List& list = s == 1 ? gResSpecWsList : gNonresSpecWsList;
    for (long i = 1; i <= list.Count(); ++i) {
      const Int16 w = list.At(i);
      gCurrentWorksheet = w;
      if (gWorksheetInUse(w) < 0)
        Relayout_Worksheet_Columns(w, gWorksheetRowCount(w), gSpecYears(s), gOldSpecYears, 0, 0, 0, 0);
    }
  });
}
