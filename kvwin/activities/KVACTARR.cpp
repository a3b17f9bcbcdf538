// Arranging, inserting and removing activities.

#include "kvwin/activities/KVACTARR.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <utility>

#include "kvwin/activities/KVACTGRID.h"
#include "kvwin/activities/KVACTITEMS.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/activities/KVSLOTS.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/print/KVPRTWS.h"

using basic::Int16;
using basic::Int32;

basic::Int16& gCurrentK1Item = gCurrentActivity;
Int32 gPtpSearchId = 0, gPtpGapId = 0;
KV_WORKING_STATE(gPtpGapId, gPtpSearchId);

namespace {

constexpr Int16 kK1Ws = 64;
constexpr Int16 kActivitiesWs = 28;
constexpr Int16 kCurrentMark = 99;  // the current activity's < 10% Owner flag while entries move
constexpr Int16 kMsgNotHere = 146;
constexpr Int16 kMsgArranged = 259;
constexpr Int16 kMsgTooMany = 290;

// The print-list entry of a window, or null when the list has no such position.
Int16* Print_Flag(Int16 window) {
  const Int16 p = Ws_List_Position(window);
  if (p < gWsPrintFlags.LBound() || p > gWsPrintFlags.UBound()) return nullptr;
  return &gWsPrintFlags(p);
}

Int16 Store_Rows(const basic::Array3<double>& store, Int16 worksheet) {
  const Int16 n = gWorksheetRowCount(worksheet);
  return static_cast<Int16>(n > store.UBound(2) ? store.UBound(2) : n);
}

bool Has_K1_Block(Int16 activity) {
  Int16 block = 0;
  Get_K1_Block(activity, block);
  return block != 0;
}

bool Has_Typed_Item(Int16 activity) {
  for (Int16 s = 1; s <= gActivityItemCount; ++s)
    if (gItemActivity(s) == activity && gItemFlags(s, 1) != 0) return true;
  return false;
}

void Shift_Item_Owners(Int16 from, Int16 by) {
  for (Int16 s = 1; s <= gActivityItemCount; ++s)
    if (gItemActivity(s) >= from) gItemActivity(s) = static_cast<Int16>(gItemActivity(s) + by);
}

// One arrangement: its renumbering (the link tests made once) and what the display showed.
struct Arrangement {
  Reference_Renumbering renumber;
  bool arranged = false;
  bool display = false;

  void Note_Move() {
    if (gLoadingClientFile == 0) {
      auto& hooks = Arranging_Display_Hooks();
      if (!display) {
        display = true;
        if (hooks.on) hooks.on();
      }
      if (hooks.advance) hooks.advance();
    }
    arranged = true;
  }

  // Activity x goes behind the last one, its item slots behind the last slot.
  void Move_To_End(Int16 x) {
    Note_Move();
    const Int16 slots = gActivityItemCount;
    for (;;) {
      Int16 s = 0;
      for (Int16 k = 1; k <= slots; ++k) {
        if (gItemActivity(k) == x) {
          s = k;
          break;
        }
      }
      if (s == 0) break;
      ++gActivityItemCount;
      Move_Item_Slot(s, gActivityItemCount);
      gItemActivity(gActivityItemCount) = static_cast<Int16>(gActivityCount + 1);
      Remove_Item_Slot(s);
    }
    ++gActivityCount;
    ++gGridRowCount;
    const Int16 n = gActivityCount;
    Move_Activity_Entry(x, n);
    Move_Activity_Data(x, n);
    renumber(kK1Ws, x, n);
    Remove_Activity(x);
  }

  // Pass A: activities without an item of a Type and without a K-1 block go. Their item slots
  // without a Type go with them, so that no slot is left to the activity below.
  void Drop_Empty() {
    for (Int16 a = 1; a <= gActivityCount;) {
      if (Has_Typed_Item(a) || Has_K1_Block(a)) {
        ++a;
        continue;
      }
      for (Int16 s = gActivityItemCount; s >= 1; --s)
        if (gItemActivity(s) == a) Remove_Item_Slot(s);
      Remove_Activity(a);
      a = 1;
    }
  }

  // Pass B: a nonpassive activity behind a passive one moves in front of the first passive one.
  void Nonpassive_First() {
    for (bool moved = true; moved;) {
      moved = false;
      for (Int16 i = 2; i <= gActivityCount; ++i) {
        if (gActivityFlags(i, 4) != 1 || gActivityFlags(static_cast<Int16>(i - 1), 4) != 2) continue;
        Note_Move();
        Int16 j = 1;
        while (j < i && gActivityFlags(j, 4) != 2) ++j;
        Insert_Activity_Slot(j);
        Free_Activity_Text_Slot(j, 1);
        const Int16 from = static_cast<Int16>(i + 1);
        Move_Activity_Entry(from, j);
        Move_Activity_Data(from, j);
        renumber(kK1Ws, from, j);
        Remove_Activity(from);
        moved = true;
      }
    }
  }

  // Pass C: PTP activities with an id go behind those without one.
  void Ptp_Last() {
    for (Int16 k = 1; k < gActivityCount;) {
      const Int16 next = static_cast<Int16>(k + 1);
      if (gActivityFlags(k, 5) == 2 && gActivityPtpId(k) != 0 && gActivityPtpId(next) == 0) {
        Move_To_End(k);
        k = 1;
      } else {
        ++k;
      }
    }
  }

  // Pass D: the first member of a split PTP group goes to the end until the group stands together.
  void Ptp_Groups_Together() {
    Int16 p1 = 0;
    for (Int16 a = 1; a <= gActivityCount && p1 == 0; ++a)
      if (gActivityFlags(a, 5) == 2 && gActivityPtpId(a) != 0) p1 = a;
    if (p1 == 0) return;
    for (Int16 cur = p1; cur < gActivityCount;) {
      gPtpSearchId = gActivityPtpId(cur);
      Find_Separated_Ptp_Member(cur);
      if (gPtpGapId == 0) {
        ++cur;
        continue;
      }
      const Int32 id = gPtpGapId;
      for (Int16 m = p1; m < gActivityCount; ++m) {
        if (gActivityPtpId(m) != id) continue;
        for (Int16 x = m;;) {
          Move_To_End(x);
          Int16 q = 0;
          for (Int16 a = p1; a < gActivityCount && q == 0; ++a)
            if (gActivityPtpId(a) == id) q = a;
          if (q == 0) break;
          Find_Separated_Ptp_Member(q);
          if (gPtpGapId != id) break;
          x = q;
        }
        break;  // the group stands together now
      }
      cur = p1;
    }
  }
};

}  // namespace

Arranging_Display& Arranging_Display_Hooks() {
  static Arranging_Display hooks;
  return hooks;
}

namespace {

// Move_Activity_Entry; `values` false leaves the results and the worksheet 187 copy, which the
// insert and the removal of an entry move for every entry at once (Shift_Entry_Values).
void Move_Entry(Int16 from, Int16 to, bool values) {
  // 1. The description.
  gActivityTextSlot(to) = gActivityTextSlot(from);
  gActivityTextSlot(from) = 0;
  // 2. Flags and PTP id.
  for (Int16 f = 1; f <= 7; ++f) gActivityFlags(to, f) = gActivityFlags(from, f);
  gActivityPtpId(to) = gActivityPtpId(from);
  // 3. and 4. Results, column codes and the worksheet 187 copy, in every plan column.
  const Int16 rows = Store_Rows(gItemStore187, 187);
  for (Int16 c = 1; c <= kActivityColumns; ++c) {
    if (values)
      for (Int16 p = 0; p <= 1; ++p) Put_Activity_Value(gActivityResults, to, p, c, std::as_const(gActivityResults)(from, p, c));
    gItemColumnCodes(to, c) = gItemColumnCodes(from, c);
    if (values)
      for (Int16 r = 1; r <= rows; ++r) Put_Activity_Value(gItemStore187, to, r, c, std::as_const(gItemStore187)(from, r, c));
  }
  // 5. Subworksheet paths.
  gItemPaths(to) = gItemPaths(from);
  // 6. The list marks of its worksheets: the node state and the print-list flag.
  const Activity_List_Marks f = Activity_List_Entry(from), t = Activity_List_Entry(to);
  if (f.node && t.node) *t.node = *f.node;
  if (f.print && t.print) *t.print = *f.print;
}

// The results and the worksheet 187 copies of entries lo to hi move by one (Shift_Activity_Values).
void Shift_Entry_Values(Int16 lo, Int16 hi, bool up) {
  Shift_Activity_Values(gActivityResults, lo, hi, up, 0, 1, kActivityColumns);
  Shift_Activity_Values(gItemStore187, lo, hi, up, 1, Store_Rows(gItemStore187, 187), kActivityColumns);
}

}  // namespace

void Move_Activity_Entry(Int16 from, Int16 to) { Move_Entry(from, to, true); }

void Clear_Activity(Int16 activity) {
  // An emptied entry stores an empty description: a record handed out again keeps its old text.
  Set_Activity_Text(activity, 1, "");
  for (Int16 f = 1; f <= 7; ++f) gActivityFlags(activity, f) = 0;
  gActivityPtpId(activity) = 0;
  const Int16 rows187 = Store_Rows(gItemStore187, 187), rows188 = Store_Rows(gItemStore188, 188);
  for (Int16 c = 1; c <= kActivityColumns; ++c) {
    for (Int16 p = 0; p <= 1; ++p) Put_Activity_Value(gActivityResults, activity, p, c, 0);
    gItemColumnCodes(activity, c) = 0;
    for (Int16 r = 1; r <= rows188; ++r) Put_Activity_Value(gItemStore188, activity, r, c, 0);
    for (Int16 r = 1; r <= rows187; ++r) Put_Activity_Value(gItemStore187, activity, r, c, 0);
  }
  gItemPaths(activity) = Pair_List{};
  const Activity_List_Marks marks = Activity_List_Entry(activity);
  if (marks.node) *marks.node = 0;
  if (marks.print) *marks.print = 0;
}

void Insert_Activity_Slot(Int16 p) {
  Shift_Activity_Data(p, 1);
  Fill_Default_Type_Flags(p, 3);
  Shift_Item_Owners(p, 1);
  const Reference_Renumbering renumber;
  for (Int16 d = kActivityTableTop; d >= p + 1; --d) {
    const Int16 below = static_cast<Int16>(d - 1);
    renumber(kK1Ws, below, d);
    Move_Entry(below, d, false);
  }
  Shift_Entry_Values(p, kActivityTableTop, true);
  Clear_Activity(p);
  ++gActivityCount;
  ++gGridRowCount;
}

void Remove_Activity(Int16 p) {
  // 1. to 3. Its K-1 block, the owners of the items above it, its description.
  Shift_Activity_Data(p, -1);
  Shift_Item_Owners(p, -1);
  Free_Activity_Text_Slot(p, 1);
  // 4. and 5. The entries above move down; the spare is left empty.
  const Reference_Renumbering renumber;
  for (Int16 d = static_cast<Int16>(p + 1); d <= kActivityTableTop; ++d) {
    const Int16 below = static_cast<Int16>(d - 1);
    renumber(kK1Ws, d, below);
    Move_Entry(d, below, false);
  }
  Shift_Entry_Values(p, kActivityTableTop, false);
  Clear_Activity(kActivityTableTop);
  Free_Activity_Text_Slot(kActivityTableTop, 1);
  // 6. and 7. The count; the last activity gone leaves worksheet 28 unused.
  const bool dropped = p <= gActivityCount;
  if (dropped) --gActivityCount;
  if (gActivityCount < 1) {
    gWorksheetInUse(kActivitiesWs) = 1;
    if (dropped) {
      if (Int16* f = Print_Flag(kActivitiesWs)) *f = 0;
    }
    gActivityCount = 0;
    gActivityItemCount = 0;
    Clear_Item_Slot(1);
    Clear_Activity(1);
  }
  // 8. The grid's rows.
  if (--gGridRowCount < 1) gGridRowCount = 1;
}

bool Is_Activity_Type_Blank(Int16 activity) {
  return gActivityFlags(activity, 1) == 0 && gActivityFlags(activity, 2) == 0 && gActivityPtpId(activity) == 0;
}

void Fill_Default_Type_Flags(Int16 activity, Int16 count) {
  bool changed = false;
  for (Int16 f = 1; f <= count; ++f) {
    if (gActivityFlags(activity, f) != 0) continue;
    gActivityFlags(activity, f) = f == 3 ? Int16{2} : Int16{1};
    changed = true;
  }
  if (changed) Fill_Activities_Grid();
}

bool Insert_Activity(Int16 activity) {
  if (gActivityCount >= kMaxActivities) {
    Show_Message(kMsgTooMany, "");
    return false;
  }
  const bool refused = Is_Activity_Type_Blank(activity) ||
                       (gActivityFlags(activity, 5) == 2 && gActivityPtpId(activity) == 0);
  bool holds = false;
  if (!refused) {
    holds = Has_K1_Block(activity);
    if (!holds) {
      Find_Item_Of_Activity(activity);
      holds = gFoundItemSlot != 0;
    }
  }
  if (refused || !holds) {
    Show_Message(kMsgNotHere, "");
    return false;
  }
  Insert_Activity_Slot(activity);
  gActivitiesChanged = basic::True;
  Fill_Activities_Grid();
  return true;
}

void Find_Separated_Ptp_Member(Int16 start) {
  gPtpGapId = 0;
  for (Int16 i = start; i <= gActivityCount; ++i) {
    if (gActivityPtpId(i) == gPtpSearchId && i >= start + 2 && gActivityPtpId(static_cast<Int16>(i - 1)) != gPtpSearchId) {
      gPtpGapId = gPtpSearchId;
      return;
    }
  }
}

void Arrange_Activities() {
  Busy_Cursor_On();
  // The open windows of the activities move with them.
  struct Windows_Follow {
    Windows_Follow() { gActivityWindowsFollow = -1; }
    ~Windows_Follow() { gActivityWindowsFollow = 0; }
  } follow;
  Arrangement run;
  // 2. The current activity is marked so that it can be found again after the moves.
  const Int16 c0 = gActivityCount;
  const Int16 current = gCurrentActivity;
  const bool marked = c0 > 0 && current >= 1 && current <= c0;
  const Int16 saved_owner_flag = marked ? gActivityFlags(current, 3) : Int16{0};
  if (marked) gActivityFlags(current, 3) = kCurrentMark;
  // 3. A typed-into row after the last activity is no activity.
  const Int16 after = static_cast<Int16>(gActivityCount + 1);
  if (after <= kMaxActivities && gActivityFlags(after, 4) != 0) Clear_Activity(after);
  // 4. to 7.
  run.Drop_Empty();
  run.Nonpassive_First();
  run.Ptp_Last();
  run.Ptp_Groups_Together();
  // 8. The current activity under its new number.
  if (marked) {
    for (Int16 a = 1; a <= c0; ++a) {
      if (gActivityFlags(a, 3) != kCurrentMark) continue;
      gCurrentActivity = a;
      gActivityFlags(a, 3) = saved_owner_flag;
      break;
    }
  }
  // The worksheet-list entries 213 + n in use as the moves left the activities: an entry is in use
  // when item slot n holds an item or activity n has its K-1 block, as in the plan read from its
  // file; the K-1 mark of an activity that moved stays behind otherwise.
  if (run.arranged) {
    const Int16 top = std::min<Int16>(std::max<Int16>(c0, gActivityItemCount), kMaxActivities);
    for (Int16 n = 1; n <= top; ++n) {
      const bool item = n <= gActivityItemCount && gItemActivity(n) != 0 && gItemFlags(n, 1) != 0;
      const bool k1 = n <= gActivityCount && gActivityK1Block(n) != 0;
      Int16& in_use = gWorksheetInUse(static_cast<Int16>(213 + n));
      if (item || k1) in_use = -1;
      else if (in_use < 0) in_use = 1;
    }
  }
  // 9. to 11.
  if (run.display && gLoadingClientFile == 0) {
    if (auto& off = Arranging_Display_Hooks().off) off();
  }
  if (run.arranged) Show_Message(kMsgArranged, "");
  Busy_Cursor_Off();
}

void Find_First_Item_At(Int16& position) {
  // 1. The first slot of the current activity or of a higher one.
  position = 0;
  for (Int16 s = 1; s <= gActivityItemCount; ++s) {
    if (gItemActivity(s) >= gCurrentActivity) {
      position = s;
      break;
    }
  }
  // 2. and 3. An activity without items gets a slot there, or after the last one.
  if (position != 0 && gItemActivity(position) != gCurrentActivity) {
    Int16 done = 0;
    Insert_Activity_Item(position, done);
  } else if (position == 0) {
    position = static_cast<Int16>(gActivityItemCount + 1);
  }
  if (position > kMaxActivities) position = kMaxActivities;
  // 4. A free slot at the end.
  if (gItemActivity(position) == 0) {
    gItemActivity(position) = gCurrentActivity;
    ++gActivityItemCount;
  }
  // At the limit of 500 slots the slot found is another activity's: none is given.
  if (gItemActivity(position) != gCurrentActivity) {
    position = 0;
    return;
  }
  // 5. A new item. Its item worksheet is in use, as the plan file brings back every item it holds.
  if (gItemFlags(position, 1) == 0) {
    gItemFlags(position, 1) = 2;
    gItemFlags(position, 2) = 1;
    Default_Item_Row_States(position);
    gWorksheetInUse(static_cast<Int16>(213 + position)) = -1;
    Update_Allowed_Targets();
  }
}
