// The capital gain rows of plans laid out before 1997 and of files of 1997.2: the rows and custom
// subworksheets of the old places move to the rows that hold those amounts now. Every row is named
// in the layout of 1997.3 and brought to the current layout by the row renumbering.
#include "kvwin/files/KVCGCONV.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1SIGN.h"
#include "kvwin/analyzer/KVFEDROW.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVUTIL32.h"
#include "kvwin/common/KVWINDOW.h"
#include "kvwin/files/KVFILCTX.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/files/KVFILOLD.h"
#include "kvwin/files/KVOLDROWS.h"
#include "kvwin/model/KVCUSTOM.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/plan/KVANNUAL.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVINIT.h"
#include "kvwin/worksheet/KVCLOSESLOT.h"
#include "kvwin/worksheet/KVWSVIEW.h"

using basic::Int16;

Int16 gNoFreeCustomWs = 0;
KV_WORKING_STATE(gNoFreeCustomWs);

namespace {

constexpr Int16 kMaxCustomRows = 52;
constexpr Int16 kCustomColumns = 20;

Int16 Revision_Of(const char* version) {
  Int16 r = 0;
  File_Revision_Of_Version(version, r);
  return r;
}

// A row of the 1997.3 layout in the current layout.
void Current_Row(Int16 ws, Int16 row, Int16& new_ws, Int16& new_row) {
  new_ws = ws;
  new_row = row;
  kvutil32::GETNEWNR(Revision_Of("1997.3"), ws, row, new_ws, new_row);
}

bool Is_Custom(Int16 ws) { return ws >= gFirstCustomWs && ws <= gLastCustomWs; }

Custom_Ws_Record& Record_Of(Int16 ws) { return gCustomWsRecords(static_cast<Int16>(ws - gFirstCustomWs + 1)); }

std::string Caption36(const std::string& text) {
  std::string t = text.substr(0, 36);
  t.resize(36, ' ');
  return t;
}

bool Is_Amount(double v) { return v != 0 && !basic::Is_NA(v) && !basic::Is_Blank_Mark(v); }

void Mark_Fed(Int16 ws, Int16 row) {
  Int16 t = 0;
  Get_Row_Type(ws, row, t);
  Put_Row_Type(ws, row, Fed_Row_Type(t));
}

// The custom subworksheet under a row of a pair list, 0 when none.
Int16 Custom_Under(const Pair_List& pairs, Int16 row) {
  const Int16 s = pairs.Find_Second(row);
  return Is_Custom(s) ? s : 0;
}

// The position of the "." of the last pair of the row, 0 when the row opens nothing.
long Last_Dot_Of_Row(const Pair_List& pairs, Int16 row) {
  const std::string key = Number_Text(row) + ".";
  const size_t at = pairs.Text().rfind(key);
  return at == std::string::npos ? 0 : static_cast<long>(at + key.size());
}

// The first custom subworksheet record that holds nothing and whose worksheet is not in use.
Int16 Free_Record() {
  for (Int16 i = 1; i <= std::min<Int16>(gCustomWsLimit, 100); ++i)
    if (gCustomWsRecords(i).InUse == 0 && gWorksheetInUse(static_cast<Int16>(gFirstCustomWs + i - 1)) == 0) return i;
  return 0;
}

// A window that shows a subworksheet that changes rows closes; its parent's window becomes active
// when it was the active one.
void Close_Window_Of(Int16 ws) {
  const Int16 slot = Ws_Window_Of(ws);
  if (slot == 0) return;
  const bool active = gActiveWindow == slot;
  Close_Slot_Window(slot);
  if (active) {
    Int16 w = ws, parent = 0, parent_slot = 0;
    Find_Parent_Window(w, parent, parent_slot);
    gActiveWindow = parent_slot;
  }
}

// Copies one row of a custom record into another place (caption, type, values).
struct Row_Copy {
  std::string caption;
  Int16 type = 0;
  double values[kCustomColumns + 1] = {};
};

Row_Copy Take_Row(const Custom_Ws_Record& rec, Int16 row) {
  Row_Copy r;
  r.caption = rec.Caption(row);
  r.type = rec.RowType(row);
  for (Int16 c = 1; c <= kCustomColumns; ++c) r.values[c] = rec.Value(row, c);
  return r;
}

void Put_Row(Custom_Ws_Record& rec, Int16 row, const Row_Copy& r) {
  rec.Caption(row) = r.caption;
  rec.RowType(row) = r.type;
  for (Int16 c = 1; c <= kCustomColumns; ++c) rec.Value(row, c) = r.values[c];
}

double Spread_Factor(Int16 spread, Int16 c) { return spread ? Annualization_Factor(gFilingStatus, c) : 1.0; }

// A worksheet that takes converted amounts is in use, so that they show and count.
void Use_Worksheet(Int16 ws) {
  if (ws >= 1 && ws <= 190 && ws != kActivityItemsWs && gWorksheetInUse(ws) >= 0) Activate_Worksheet(basic::Str(ws));
}

// The totals of the custom subworksheet tree that holds `sub` are summed again and reach the
// worksheet row that opens the tree, so that a converted line counts at once.
void Total_Into_Parent(Int16 sub) {
  Int16 root = sub, parent = 0, row = 0;
  for (int guard = 0; guard < 110; ++guard) {
    Int16 s = root;
    Find_Parent_Row(s, parent, row);
    if (!Is_Custom(parent)) break;
    root = parent;
  }
  if (parent < 1 || parent > 190 || parent == kActivityItemsWs || parent == 64 || row < 1) return;
  Total_Custom_Tree_Into_Row(parent, row, root);
}

// The worksheets of the custom subworksheet tree under `root` that are in use.
std::vector<Int16> Tree_In_Use(Int16 root) {
  std::vector<Int16> in_use;
  if (!Is_Custom(root)) return in_use;
  Int16 walk = root, listing = 99;
  Kill_Worksheet_Tree(walk, listing);
  gAffectedWorksheets.Append(root);
  for (long k = 1; k <= gAffectedWorksheets.Count(); ++k)
    if (const Int16 w = gAffectedWorksheets.At(k); gWorksheetInUse(w) < 0) in_use.push_back(w);
  gAffectedWorksheets.Clear();
  return in_use;
}

// The worksheets of a tree that were in use before it was taken out are in use again; the sign
// rules then sum the tree into the line or row that it opens now.
void Back_In_Use(const std::vector<Int16>& in_use) {
  for (const Int16 w : in_use) gWorksheetInUse(w) = -1;
  if (!in_use.empty()) reader::gSignRulesPending = basic::True;
}

}  // namespace

// ---- a free row in a custom subworksheet --------------------------------------------------------

void Convert_Other_Rows(Int16& worksheet, Int16& spread, Int16& free_row, Int16& activated) {
  bool first_pass = true;
  for (int guard = 0; guard < 110; ++guard) {
    Int16 w = worksheet;
    // 1.
    Int16 top = 0, sp = 0;
    Is_Annualized_Worksheet(w, top, sp);
    spread = sp;
    if (first_pass) activated = 0;
    if (gWorksheetInUse(worksheet) >= 1) {
      gWorksheetInUse(worksheet) = -1;
      if (first_pass) activated = basic::True;
    }
    first_pass = false;
    // 2.
    const Int16 rows = gWorksheetRowCount(worksheet);
    Int16 f = static_cast<Int16>(rows - (spread ? 3 : 1));
    if (f < 1) f = 1;
    Custom_Ws_Record& rec = Record_Of(worksheet);
    // 3.
    if (f > 48) {
      // 4. Full: row 49 is free as it stands when it is the empty row before the total.
      f = 49;
      free_row = f;
      if (basic::Trim(rec.Caption(f)).empty()) return;
      gNoFreeCustomWs = basic::True;
      const Int16 record = Free_Record();
      if (record == 0) return;
      Custom_Ws_Record& next = gCustomWsRecords(record);
      Erase_Custom_Ws_Record(next);
      next.InUse = basic::True;
      gNoFreeCustomWs = 0;
      const Int16 n = static_cast<Int16>(gFirstCustomWs + record - 1);
      gWorksheetInUse(n) = -1;
      // 5. Row f continues in the new subworksheet; the row itself sums it as "Other".
      const Row_Copy kept = Take_Row(rec, f);
      rec.Caption(f) = Caption36("Other");
      rec.RowType(f) = rtFed;
      for (Int16 c = 1; c <= kCustomColumns; ++c) rec.Value(f, c) = 0;
      if (const Int16 s = gWsFeedPairs(worksheet).Find_Second(f); s != 0) {
        gWsFeedPairs(worksheet).Remove(f, s);
        gWsFeedPairs(n).Append(1, s);
      }
      gWsFeedPairs(worksheet).Append(f, n);
      Int16 count = static_cast<Int16>(spread ? 5 : 3);
      gWorksheetRowCount(n) = count;
      for (Int16 r = 1; r <= count; ++r) next.Caption(r) = Caption36("");
      Put_Row(next, 1, kept);
      next.RowType(2) = rtHeading;
      next.Caption(3) = Caption36("Total");
      next.RowType(3) = rtCalculated;
      if (spread) {
        Int16 ws = n;
        Setup_Annualization_Rows(ws, count);
      }
      worksheet = n;
      continue;
    }
    // 6. Open row f: the rows below it move down one. Row f is the empty row before the total of
    // older subworksheets; one whose last entry stands there keeps its entries in order and takes
    // the new line after them.
    bool empty = basic::Trim(rec.Caption(f)).empty() && (rec.RowType(f) == rtHeading || rec.RowType(f) == rtInput);
    for (Int16 c = 1; c <= kCustomColumns && empty; ++c) empty = rec.Value(f, c) == 0;
    if (!empty && f < rows) ++f;
    const Int16 last = static_cast<Int16>(rows + 1);
    if (last > kMaxCustomRows) {
      free_row = f;
      return;
    }
    gWorksheetRowCount(worksheet) = last;
    for (Int16 r = last; r > f; --r) Put_Row(rec, r, Take_Row(rec, static_cast<Int16>(r - 1)));
    rec.Caption(f) = Caption36("");
    rec.RowType(f) = rtInput;
    for (Int16 c = 1; c <= kCustomColumns; ++c) rec.Value(f, c) = 0;
    free_row = f;
    return;
  }
}

// ---- unhooking a subworksheet by year -----------------------------------------------------------

void Detach_Subworksheet_By_Year(Int16 mode, long position, Pair_List& pairs, Int16& subworksheet) {
  // 1.
  const long dot = pairs.Next_Dot(position < 1 ? 1 : position);
  subworksheet = dot != 0 ? pairs.Number_After(dot) : 0;
  if (subworksheet == 0) return;
  // 2.
  if (mode == 0 || mode == 1) pairs.Remove(pairs.Number_Before(dot), subworksheet);
  if (mode == 0) return;
  // 3. The tree goes out of use with its values.
  Int16 root = subworksheet, listing = 99;
  Kill_Worksheet_Tree(root, listing);
  gAffectedWorksheets.Append(subworksheet);
  // 4.
  for (long k = 1; k <= gAffectedWorksheets.Count(); ++k) {
    const Int16 s = gAffectedWorksheets.At(k);
    if (gWorksheetInUse(s) < 0) gWorksheetInUse(s) = 1;
    if (!Is_Custom(s)) continue;
    Custom_Ws_Record& rec = Record_Of(s);
    for (Int16 c = 1; c <= std::min<Int16>(gColumnCount, kCustomColumns); ++c) {
      const Int16 year = gColumnYears(c);
      if (!(mode == 1 ? year != 1997 : year < 1997)) continue;
      for (Int16 r = 1; r < gWorksheetRowCount(s) && r <= kMaxCustomRows; ++r) rec.Value(r, c) = 0;
    }
  }
  gAffectedWorksheets.Clear();
}

// ---- the pre-1997 and the 1997 places of three carryover-type rows ---------------------------------

void Convert_Old_Capital_Gain_Rows(Int16 from_reader, Int16& subworksheet_moved, Carryover_Texts& texts,
                                   Carryover_Subworksheets& subworksheets) {
  struct Place {
    Int16 ws, row;
  };
  static constexpr Place kPre1997[3] = {{4, 32}, {4, 33}, {25, 16}};
  static constexpr Place kIn1997[3] = {{92, 16}, {92, 17}, {94, 6}};
  // 1. Direction.
  int direction = 0;  // 1 forward, -1 backward
  if (from_reader) {
    if (gFirstYear >= 1997) direction = 1;
  } else if (gFirstYear >= 1997 && gOldFirstYear < 1997) {
    direction = 1;
  } else if (gFirstYear < 1997 && gOldFirstYear >= 1997) {
    direction = -1;
  }
  for (int m = 0; m < 3 && direction != 0; ++m) {
    // 2.
    const Place from = direction > 0 ? kPre1997[m] : kIn1997[m];
    const Place to = direction > 0 ? kIn1997[m] : kPre1997[m];
    Int16 src_ws = 0, src_row = 0, dst_ws = 0, dst_row = 0;
    Current_Row(from.ws, from.row, src_ws, src_row);
    Current_Row(to.ws, to.row, dst_ws, dst_row);
    // A row that has no place of its own any more keeps its amounts on the activity item worksheet
    // until its later conversion takes them; its subworksheet hangs under the worksheet it had.
    const Int16 src_value_ws = src_ws;
    const Int16 dst_value_ws = dst_ws;
    if (src_ws == kActivityItemsWs) src_ws = from.ws;
    if (dst_ws == kActivityItemsWs) dst_ws = to.ws;
    // 3. The subworksheet under the source row.
    Int16 placed = 0;  // the subworksheet now directly under the target row
    if (const long dot = Last_Dot_Of_Row(gWsFeedPairs(src_ws), src_row); dot != 0) {
      const Int16 moved = gWsFeedPairs(src_ws).Number_After(dot);
      if (Is_Custom(moved)) {
        // 3.1
        Close_Window_Of(moved);
        // 3.2
        subworksheet_moved = basic::True;
        // 3.3
        Int16 receiving = Custom_Under(gWsFeedPairs(dst_ws), dst_row);
        if (receiving != 0) {
          Int16 spread = 0, line = 0, activated = 0;
          Convert_Other_Rows(receiving, spread, line, activated);
          if (!gNoFreeCustomWs) {
            gWorksheetInUse(receiving) = 1;
            gWsFeedPairs(receiving).Append(line, moved);
            Custom_Ws_Record& rec = Record_Of(receiving);
            rec.Caption(line) = Caption36(gRowCaptions(Global_Row(src_ws, src_row)));
            rec.RowType(line) = rtFed;
            placed = receiving;
          }
        } else {
          gWsFeedPairs(dst_ws).Append(dst_row, moved);
          Mark_Fed(dst_ws, dst_row);
          placed = moved;
        }
        // 3.4
        Unmark_Cell_Reference(src_ws, src_row, moved, 0);
        // 3.5
        if (from_reader) {
          for (int g = 0; g < 3; ++g) {
            if (!((src_ws == 4 && g < 2) || (src_ws == 92 && g == 2))) continue;
            for (auto& sub : subworksheets[g])
              if (sub == moved) sub = 0;
          }
        }
        // 3.6
        const Int16 under = gWsFeedPairs(dst_ws).Find_Second(dst_row);
        Show_Row_Caption(dst_ws, dst_row, under != 0 && gWorksheetInUse(under) < 0 ? gRowBulletStar : gRowBulletDot);
      }
    }
    // 4. The first-year values.
    std::string text;
    if (from_reader || direction < 0) {
      bool any = false;
      for (Int16 c = 1; c <= gColumnCount; ++c) any = any || Is_Amount(Cell_Value(src_value_ws, src_row, c));
      if (any) Use_Worksheet(dst_value_ws);
      for (Int16 c = 1; c <= gColumnCount; ++c) {
        double v = 0;
        Get_Cell_Value(src_value_ws, src_row, c, v);
        text += " " + basic::Trim(basic::Str(v));
        if (gNumYears > 0 && c % gNumYears == 1) {
          Put_Cell_Value(dst_value_ws, dst_row, c, v);
          Put_Cell_Value(src_value_ws, src_row, c, 0);
        }
      }
    }
    // 5. What the carryover conversion takes over.
    if (from_reader && to.ws == 92 && dst_row >= 19 && dst_row <= 22) {
      texts[2][static_cast<size_t>(dst_row - 19)] = text;
      if (placed != 0) subworksheets[2][static_cast<size_t>(dst_row - 19)] = placed;
    }
  }
  // 6.
  if (from_reader && subworksheet_moved) {
    Int16 a = 0, b = 0, f = 0;
    Enforce_Row_Sign_Rules(a, b, f);
  }
}

// ---- the collectibles and small business stock rows of years before 1997 --------------------------

void Convert_Pre97_Collectibles_Rows(Int16& found, Int16& used) {
  struct Fold {
    Int16 src_ws, src_row, dst_ws, dst_row;
    const char* caption;
  };
  static constexpr Fold kFolds[4] = {{92, 2, 4, 19, "Pre 97 Collectibles Gn Investment"},
                                     {92, 3, 4, 19, "Pre 97 Small Business Stock Gain"},
                                     {92, 10, 4, 30, "Pre 97 Collectibles Gn Non Invst"},
                                     {94, 5, 25, 15, "Pre 97 AMT Adjs to Collectibles Gn"}};
  found = 0;
  used = 0;
  for (const Fold& fold : kFolds) {
    // 1.
    Int16 src_ws = 0, src_row = 0, dst_ws = 0, dst_row = 0;
    Current_Row(fold.src_ws, fold.src_row, src_ws, src_row);
    Current_Row(fold.dst_ws, fold.dst_row, dst_ws, dst_row);
    // 2.
    double sums[41] = {};
    bool data = false, value_seen = false;
    for (Int16 c = 1; c <= std::min<Int16>(gColumnCount, 40); ++c) {
      if (gColumnYears(c) > 1996) continue;
      double v = 0;
      Get_Cell_Value(src_ws, src_row, c, v);
      if (Is_Amount(v)) {
        sums[c] += v;
        data = value_seen = true;
      } else if (!value_seen && Find_Note(0, src_ws, src_row, c) != 0) {
        data = true;
      }
    }
    if (!data) continue;
    // 3.
    found = basic::True;
    Int16 sub = Custom_Under(gWsFeedPairs(dst_ws), dst_row);
    if (sub == 0) {
      Use_Worksheet(dst_ws);
      for (Int16 c = 1; c <= gColumnCount; ++c) {
        double v = 0;
        Get_Cell_Value(dst_ws, dst_row, c, v);
        Put_Cell_Value(dst_ws, dst_row, c, v + sums[c]);
        if (gColumnYears(c) < 1997 && Find_Note(0, src_ws, src_row, c) != 0) Move_Note(src_ws, src_row, dst_ws, dst_row, c);
      }
      continue;
    }
    used = basic::True;
    Int16 spread = 0, line = 0, activated = 0;
    Convert_Other_Rows(sub, spread, line, activated);
    if (gNoFreeCustomWs) {
      Show_Message(311, "");
      continue;
    }
    Custom_Ws_Record& rec = Record_Of(sub);
    // 3.1
    rec.Caption(line) = Caption36(fold.caption);
    rec.RowType(line) = rtInput;
    // 3.2
    for (Int16 c = 1; c <= std::min<Int16>(gColumnCount, kCustomColumns); ++c) {
      const double factor = Spread_Factor(spread, c);
      rec.Value(line, c) = Round_Amount(sums[c] / factor);
      if (gColumnYears(c) < 1997) {
        if (const Int16 n = Find_Note(0, src_ws, src_row, c); n != 0) {
          gNotes(n).Worksheet = sub;
          gNotes(n).Row = line;
        }
      }
      if (activated) {
        double v = 0;
        Get_Cell_Value(dst_ws, dst_row, c, v);
        rec.Value(1, c) = Round_Amount(v / factor);
      }
    }
    // 3.3
    gWorksheetInUse(sub) = -1;
    Total_Into_Parent(sub);
  }
}

// ---- the rows of 1997.2 files ----------------------------------------------------------------------

namespace {

// Fills row `line` of subworksheet t (after Convert_Other_Rows) with amounts taken from `amount`
// per column and moves the notes of the old cells with them.
void Fill_Converted_Row(Int16 t, Int16 line, Int16 spread, const std::string& caption, Int16 row_type,
                        const std::function<double(Int16)>& amount, Int16 note_ws, Int16 note_row, Int16 note_item) {
  Custom_Ws_Record& rec = Record_Of(t);
  rec.Caption(line) = Caption36(caption);
  rec.RowType(line) = row_type;
  for (Int16 c = 1; c <= std::min<Int16>(gColumnCount, kCustomColumns); ++c) {
    rec.Value(line, c) = Round_Amount(amount(c) / Spread_Factor(spread, c));
    if (note_ws != 0) {
      if (const Int16 n = Find_Note(note_item, note_ws, note_row, c); n != 0) {
        gNotes(n).Worksheet = t;
        gNotes(n).Item = 0;
        gNotes(n).Row = line;
      }
    }
  }
}

}  // namespace

void Convert_AMT_Gain_Rows() {
  struct Move {
    Int16 old_row, dst_ws, dst_row;
    bool only_1997;
    const char* new_caption;
    const char* moved_caption;
  };
  static constexpr Move kMoves[5] = {
      {1, 4, 1, true, "Short-term Investment G/L", "1997 Pre 5/7 Short-term Invstmnt G/L"},
      {3, 4, 3, true, nullptr, nullptr},
      {7, 4, 7, true, "Short-term G/L - Other", "1997 Pre 5/7 Short-term G/L - Other"},
      {22, 94, 5, false, "AMT Adjs to Mid-term G/L", "AMT Adjs to Collectibles Gain"},
      {26, 25, 5, true, "AMT Adjs to Sh-term G/L", "AMT Adjs to Sh-term G/L"}};
  const Int16 o_ws = kActivityItemsWs;
  for (const Move& m : kMoves) {
    // 2.
    Int16 d_ws = 0, d_row = 0;
    Current_Row(m.dst_ws, m.dst_row, d_ws, d_row);
    if (d_ws < 1 || d_ws > 190 || d_row < 1 || d_row > gWorksheetRowCount(d_ws)) continue;
    // 3.
    if (m.old_row == 22) {
      if (const long dot = Last_Dot_Of_Row(gWsFeedPairs(d_ws), d_row); dot != 0) {
        Int16 s = 0;
        Detach_Subworksheet_By_Year(2, dot, gWsFeedPairs(d_ws), s);
      }
    }
    if (m.only_1997)
      for (Int16 c = 1; c <= gColumnCount; ++c)
        if (gColumnYears(c) != 1997) Put_Cell_Value(o_ws, m.old_row, c, 0);
    bool values = false;
    for (Int16 c = 1; c <= gColumnCount && !values; ++c) values = Is_Amount(Cell_Value(o_ws, m.old_row, c));
    const long o_dot = Last_Dot_Of_Row(gWsFeedPairs(o_ws), m.old_row);
    if (values || o_dot != 0) {
      // 4.
      gCapGain1997Notice = basic::True;
      const bool sub_only = !values;
      Int16 s = 0;
      std::vector<Int16> s_in_use;
      if (o_dot != 0) {
        if (m.only_1997) s_in_use = Tree_In_Use(gWsFeedPairs(o_ws).Number_After(o_dot));
        Detach_Subworksheet_By_Year(m.only_1997 ? 1 : 0, o_dot, gWsFeedPairs(o_ws), s);
        if (!Is_Custom(s)) s = 0;
      }
      Int16 t = Custom_Under(gWsFeedPairs(d_ws), d_row);
      auto old_amount = [&](Int16 c) { return Cell_Value(o_ws, m.old_row, c); };
      auto add_to_destination = [&] {
        Use_Worksheet(d_ws);
        for (Int16 c = 1; c <= gColumnCount; ++c)
          Put_Cell_Value(d_ws, d_row, c, Cell_Value(d_ws, d_row, c) + Cell_Value(o_ws, m.old_row, c));
      };
      if (t != 0 && (gWorksheetInUse(t) < 0 || s != 0)) {
        Int16 spread = 0, line = 0, activated = 0;
        Convert_Other_Rows(t, spread, line, activated);
        if (!gNoFreeCustomWs) {
          // 5.
          const char* caption = m.moved_caption ? m.moved_caption : "";
          Fill_Converted_Row(t, line, spread, caption, sub_only ? rtFed : rtInput, old_amount, o_ws, m.old_row, 0);
          if (activated) {
            Custom_Ws_Record& rec = Record_Of(t);
            for (Int16 c = 1; c <= std::min<Int16>(gColumnCount, kCustomColumns); ++c)
              rec.Value(1, c) = Round_Amount(Cell_Value(d_ws, d_row, c) / Spread_Factor(spread, c));
          }
          if (s != 0) {
            gWsFeedPairs(t).Append(line, s);
            // The row sums the subworksheet that summed the old row.
            if (!s_in_use.empty()) Record_Of(t).RowType(line) = rtFed;
            Back_In_Use(s_in_use);
          }
          Total_Into_Parent(t);
        }
      } else if (t != 0) {
        add_to_destination();
      } else if (s != 0) {
        // The destination worksheet is in use: the subworksheet's total is its row's amount now.
        Use_Worksheet(d_ws);
        gWsFeedPairs(d_ws).Append(d_row, s);
        Mark_Fed(d_ws, d_row);
        // A subworksheet that summed the old row sums the destination, in use: its total stands
        // for the old row's amount, and the destination's own amount becomes a row of it.
        const bool summed_old_row = !s_in_use.empty();
        Back_In_Use(s_in_use);
        if (sub_only || summed_old_row) {
          bool has = false;
          for (Int16 c = 1; c <= gColumnCount && !has; ++c) has = Is_Amount(Cell_Value(d_ws, d_row, c));
          if (has) {
            // Transfer: the destination's own amounts become a row of the subworksheet now under it.
            t = s;
            Int16 spread = 0, line = 0, activated = 0;
            Convert_Other_Rows(t, spread, line, activated);
            if (!gNoFreeCustomWs) {
              Fill_Converted_Row(t, line, spread, m.new_caption ? m.new_caption : "", rtInput,
                                 [&](Int16 c) { return Cell_Value(d_ws, d_row, c); }, 0, 0, 0);
            }
          }
          Total_Into_Parent(s);
        } else {
          add_to_destination();
        }
      } else {
        add_to_destination();
      }
      for (Int16 c = 1; c <= gColumnCount; ++c) Put_Cell_Value(o_ws, m.old_row, c, 0);
    }
    // The notes left on the old row follow the amounts to the destination.
    for (Int16 c = 1; c <= gColumnCount; ++c)
      if (Find_Note(0, o_ws, m.old_row, c) != 0) Move_Note(o_ws, m.old_row, d_ws, d_row, c);
  }
}

// ---- the short-term gain K-1 lines of 1997.2 files --------------------------------------------------

namespace {

// The text of a starred pair of an activity's K-1 list: "*", the line + 1, "." and the subworksheet.
std::string Star_Key(Int16 line) { return "*" + Number_Text(static_cast<Int16>(line + 1)) + "."; }

// Takes the starred pair of the line out of the activity's list; its tree goes out of use with the
// amounts of years other than 1997 cleared. 0 when the line has none. `in_use` gets the worksheets
// of the tree that were in use, so that they are in use again where the tree hangs next.
Int16 Take_Starred_Subworksheet(Int16 activity, Int16 line, std::vector<Int16>& in_use) {
  in_use.clear();
  std::string text = gItemPaths(activity).Text();
  const size_t at = text.find(Star_Key(line));
  if (at == std::string::npos) return 0;
  size_t end = at + Star_Key(line).size();
  while (end < text.size() && text[end] == ' ') ++end;
  while (end < text.size() && text[end] != ' ' && text[end] != '*') ++end;
  Pair_List pair(text.substr(at + 1, end - at - 1) + " ");
  text.erase(at, end - at);
  gItemPaths(activity).Assign(text);
  if (const long dot = pair.Next_Dot(1); dot != 0) in_use = Tree_In_Use(pair.Number_After(dot));
  Int16 s = 0;
  Detach_Subworksheet_By_Year(1, 1, pair, s);
  return Is_Custom(s) ? s : 0;
}

void Convert_K1_Line(Int16 activity, Int16 line, bool log_mode) {
  gCapGain1997Notice = basic::True;
  std::vector<Int16> s_in_use;
  const Int16 s = Take_Starred_Subworksheet(activity, line, s_in_use);
  const Int16 path_row = static_cast<Int16>(line + 1);
  Int16 t = Custom_Under(gItemPaths(activity), path_row);
  const bool t_existed = t != 0;
  Int16 block = 0;
  Get_K1_Block(activity, block);
  if (block == 0) Alloc_K1_Block(activity, block);
  basic::Array1<double> own{{1, kActivityColumns}};
  Int16 count = 0;
  Get_K1_Line_Values(block, line, own, count);
  Int16 l12_ws = 0, l12 = 0;
  Current_Row(64, 12, l12_ws, l12);
  bool filled = false;
  auto fill = [&](bool transfer) {
    Int16 spread = 0, f = 0, activated = 0;
    Convert_Other_Rows(t, spread, f, activated);
    if (gNoFreeCustomWs) return;
    filled = true;
    const bool investment = line == l12;
    std::string caption = investment ? "1997 Pre 5/7 Sh-term Invstmt Cap G/L" : "1997 < 5/7 Sh-term Non-Invst Cap G/L";
    if ((!t_existed && !log_mode) || transfer)
      caption = investment ? "Other Short-term Invstmt Cap G/L" : "Other Short-term Non-Inv Cap G/L";
    Custom_Ws_Record& rec = Record_Of(t);
    rec.Caption(f) = Caption36(caption);
    rec.RowType(f) = t_existed && !log_mode ? rtFed : rtInput;
    for (Int16 c = 1; c <= std::min<Int16>(gColumnCount, kCustomColumns); ++c) {
      const double factor = Spread_Factor(spread, c);
      const double value = transfer ? own(c) : gK1LoadValues(c);
      rec.Value(f, c) = gColumnYears(c) != 1997 && caption.rfind("1997", 0) == 0 ? 0 : Round_Amount(value / factor);
      if (const Int16 n = Find_Note(activity, 64, line, c); n != 0) {
        gNotes(n).Worksheet = t;
        gNotes(n).Item = 0;
        gNotes(n).Row = f;
      }
      if (!transfer && activated) rec.Value(1, c) = Round_Amount(own(c) / factor);
    }
    if (s != 0 && s != t) {
      gItemPaths(activity).Append(f, s);
      // The row sums the subworksheet that it opens now.
      if (!s_in_use.empty()) rec.RowType(f) = rtFed;
      Back_In_Use(s_in_use);
    }
  };
  if (t != 0 && (gWorksheetInUse(t) < 0 || s != 0)) {
    fill(false);
  } else if (t == 0 && s != 0) {
    gItemPaths(activity).Append(path_row, s);
    // The subworksheet that summed the old line sums this one: the line's amount is its total.
    Back_In_Use(s_in_use);
    if (!log_mode && count != 0) {
      t = s;
      fill(true);
    }
  }
  if (!filled && log_mode) {
    // The held-back amounts join the line's own, with its sign rule, and reach its target row.
    for (Int16 c = 1; c <= kActivityColumns; ++c) gK1LineBuffer(c) = own(c) + gK1LoadValues(c);
    Log_Row_Sign_Fixes(activity, line, gColumnCount, block);
  }
}

}  // namespace

void Convert_Capital_Gain_Rows() {
  // 2. The K-1 lines whose signs the read changed, from the sign-change log.
  const std::string log = K1_Line_Log_Path();
  std::ifstream in(log, std::ios::binary);
  if (in) {
    std::string text;
    while (std::getline(in, text)) {
      if (!text.empty() && text.back() == '\r') text.pop_back();
      double a = 0, l = 0;
      if (!reader::Number_Field(text, a) || !reader::Number_Field(text, l)) continue;
      if (a < 1 || a > std::min<Int16>(gActivityCount, kMaxActivities) || l < 1 || l > 99) continue;
      Int16 ws = 0, line = 0;
      kvutil32::GETNEWNR(Revision_Of("2005.2"), 64, static_cast<Int16>(l), ws, line);
      if (ws != 64 || line < 1 || line > kK1Lines) continue;
      for (Int16 c = 1; c <= kActivityColumns; ++c) gK1LoadValues(c) = 0;
      for (Int16 c = 1; c <= gColumnCount; ++c) {
        double v = 0;
        if (!reader::Number_Field(text, v)) break;
        gK1LoadValues(c) = gColumnYears(c) == 1997 ? v : 0;
      }
      Convert_K1_Line(static_cast<Int16>(a), line, true);
    }
    in.close();
    std::error_code ec;
    std::filesystem::remove(log, ec);
  } else {
    gLastDevError = 0;
  }
  // 3. The lines whose subworksheets the read marked with a star.
  for (Int16 c = 1; c <= kActivityColumns; ++c) gK1LoadValues(c) = 0;
  for (Int16 a = 1; a <= std::min<Int16>(gActivityCount, kMaxActivities); ++a) {
    for (int guard = 0; guard < 64; ++guard) {
      const std::string& text = gItemPaths(a).Text();
      const size_t star = text.find('*');
      if (star == std::string::npos) break;
      const Int16 line = static_cast<Int16>(basic::Val(text.substr(star + 1, 3)) - 1);
      if (line < 1 || line > kK1Lines) {
        // A star the read did not write: the mark goes, the pair stays.
        std::string t = text;
        t.erase(star, 1);
        gItemPaths(a).Assign(t);
        continue;
      }
      Convert_K1_Line(a, line, false);
    }
  }
}
