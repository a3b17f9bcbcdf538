// The DDE links across row, item and worksheet changes: the deleters with their tests, the movers
// of one link, and the loops that move every link a change concerns.

#include "kvwin/links/KVRMTLNK.h"
#include "kvwin/common/KVPLANSTATE.h"
#include "kvwin/links/KVDDEROWS.h"

#include "kvwin/common/KVERROR.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVLNKLOOP.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/partners/KVXLAUTO.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/links/KVVIRLNK.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVANNUAL.h"
#include "kvwin/worksheet/KVWSVIEW.h"

using basic::Int16;

Int16 gMovingDdeLinks = 0;
KV_WORKING_STATE(gMovingDdeLinks);
Int16 gCustomRowDeleting = 0;
KV_WORKING_STATE(gCustomRowDeleting);

namespace {

constexpr Int16 kCustomRowLimit = 50, kSpreadCustomRowLimit = 52;
constexpr Int16 kItemsLastFixedRow = 125, kItemsMovedFrom = 128;

bool Is_Custom_Ws(Int16 w) { return w >= gFirstCustomWs && w <= gLastCustomWs; }

// The worksheet's values are spread over the annualization periods (two more rows).
bool Spread_Worksheet(Int16 worksheet) {
  Int16 w = worksheet, top_level = 0, spread = 0;
  Is_Annualized_Worksheet(w, top_level, spread);
  return spread != 0;
}

// Rows: mode 0 the block holds the row; mode -1 it also begins above it.
template <class Link>
bool In_Rows(const Link& l, Int16 worksheet, Int16 row, Int16 mode) {
  if (l.Worksheet != worksheet || l.Top_Row > row || row > l.Bottom_Row) return false;
  return mode != -1 || l.Top_Row < row;
}

// The same by sub-item blocks of an activity item.
template <class Link>
bool In_Sub_Rows(const Link& l, Int16 worksheet, Int16 item, Int16 row, Int16 mode) {
  if (l.Worksheet != worksheet || l.Item != item) return false;
  const Int16 at = Row_To_Sub_Item(item, row), top = Row_To_Sub_Item(item, l.Top_Row);
  if (top > at || at > Row_To_Sub_Item(item, l.Bottom_Row)) return false;
  return mode != -1 || top < at;
}

// One end of a block moved by a row shift; on a custom subworksheet an end that would pass the
// last row it may take (limit) stays.
Int16 Shifted_End(Int16 row, Int16 shift, bool custom, Int16 limit) {
  if (custom && row + shift > limit) return row;
  return static_cast<Int16>(row + shift);
}

// A block's top that moved while its bottom stayed never passes that bottom: the block keeps at
// least one row instead of turning over.
Int16 Kept_Above(Int16 moved_top, Int16 old_top, Int16 bottom) {
  return bottom != 0 && moved_top > bottom ? old_top : moved_top;
}

bool Is_State_Ws(Int16 w) {
  return w >= 1 && w <= 190 && (Is_Res_State_Ws(w) || Is_Other_Nonres_Ws(w) || Is_NY_Nonres_Ws(w));
}


// The frame of the moving loops: both bounds read once, live records only, the flag set meanwhile.
// `between` runs after the remote pass.
template <class Remote, class Planner, class Between>
void Move_Links(Remote remote, Planner planner, Between between) {
  gMovingDdeLinks = basic::True;
  Trap_Void([&] {
    const Int16 n = Remote_Link_Count(), m = Viruruz_Link_Count();
    for (Int16 i = 1; i <= n; ++i)
      if (Remote_Link_Live(i)) remote(i, gRemoteLinks[i]);
    between();
    for (Int16 i = 1; i <= m; ++i)
      if (Viruruz_Link_Live(i)) planner(i, gViruruzLinks[i]);
  });
  gMovingDdeLinks = basic::False;
  Deliver_Held_Remote_Data();
}

void Shift_Columns(Int16& left, Int16& right, Int16 left_shift, Int16 right_shift) {
  if (left_shift != 0 && left != 0) left = static_cast<Int16>(left + left_shift);
  if (right_shift != 0 && right != 0) right = static_cast<Int16>(right + right_shift);
}

// Worksheet 84: the rows below the fixed item rows move by six tenths of the shift.
Int16 Shift_Item_Row(Int16 row, Int16 s) {
  if ((s < 0 && row >= kItemsLastFixedRow) || (s > 0 && row + s >= kItemsMovedFrom))
    return static_cast<Int16>(row + s / 2 + s / 10);
  return static_cast<Int16>(row + s);
}

}  // namespace

Int16 Delete_DDE_Links_Test_Rows(Int16 worksheet, Int16 row, Int16 remote_only, Int16 mode) {
  return Trap(Int16(0), [&] {
    return basic::Bool(Any_Link_Where([&](const auto& l) { return In_Rows(l, worksheet, row, mode); }, true,
                                 remote_only == 0));
  });
}

void Delete_DDE_Links_In_Rows(Int16 worksheet, Int16 row, Int16 remote_only, Int16 mode) {
  Trap_Void([&] {
    Delete_Links_Where([&](const auto& l) { return In_Rows(l, worksheet, row, mode); }, true, remote_only == 0);
  });
}

Int16 Delete_Sub_DDE_Links_Test_Rows(Int16 worksheet, Int16 item, Int16 row, Int16 mode) {
  return Trap(Int16(0), [&] {
    auto hit = [&](const auto& l) { return In_Sub_Rows(l, worksheet, item, row, mode); };
    if (Any_Link_Where(hit, false, true)) return basic::True;
    if (mode != 0) return basic::False;
    return basic::Bool(Any_Link_Where(hit, true, false));
  });
}

void Delete_Sub_DDE_Links_In_Rows(Int16 worksheet, Int16 item, Int16 row, Int16 mode) {
  Trap_Void([&] {
    const bool colour = gColorRemoteLinks != 0;
    Int16 remove = basic::True, restore = basic::False;
    if (colour) Color_Excel_Links(remove);
    auto hit = [&](const auto& l) { return In_Sub_Rows(l, worksheet, item, row, mode); };
    // The planner links first; in mode 0 also the remote links.
    Delete_Links_Where(hit, false, true);
    if (mode == 0) Delete_Links_Where(hit, true, false);
    if (colour) Color_Excel_Links(restore);
  });
}

void Delete_DDE_Links_To_Item(Int16 worksheet, Int16 item) {
  Trap_Void([&] {
    Delete_Links_Where([&](const auto& l) { return l.Worksheet == worksheet && (item == -1 || l.Item == item); });
  });
}

void Delete_Custom_Ws_DDE_Links() {
  Trap_Void([] { Delete_Links_Where([](const auto& l) { return Is_Custom_Ws(l.Worksheet); }); });
}

void Delete_State_DDE_Links() {
  Trap_Void([] { Delete_Links_Where([](const auto& l) { return Is_State_Ws(l.Worksheet); }); });
}

void Shift_Remote_Link(Int16 index, Int16 new_item, Int16 row_shift, Int16 left_shift, Int16 right_shift) {
  Trap_Void([&] {
    if (index < 1 || index > Remote_Link_Count()) basic::Raise(9);
    Remote_Link& l = gRemoteLinks[index];
    // 1.
    l.Item = new_item;
    // 2. On a custom subworksheet each end of the block moves only while it stays below the
    // subworksheet's row limit; an end that would pass it stays where it is.
    if (row_shift != 0) {
      const bool custom = Is_Custom_Ws(l.Worksheet);
      const Int16 top = Shifted_End(l.Top_Row, row_shift, custom, kCustomRowLimit - 1);
      l.Bottom_Row = Shifted_End(l.Bottom_Row, row_shift, custom, kCustomRowLimit - 1);
      l.Top_Row = custom ? Kept_Above(top, l.Top_Row, l.Bottom_Row) : top;
    }
    // 3.
    Shift_Columns(l.Left_Col, l.Right_Col, left_shift, right_shift);
  });
}

void Shift_Viruruz_Link(Int16 index, Int16 new_item, Int16 row_shift, Int16 left_shift, Int16 right_shift) {
  Trap_Void([&] {
    if (index < 1 || index > Viruruz_Link_Count()) basic::Raise(9);
    Viruruz_Link& l = gViruruzLinks[index];
    // 1.
    l.Item = new_item;
    // 2. By the link's own worksheet; a row 0 stays.
    const Int16 s = row_shift;
    if (s != 0) {
      if (l.Worksheet == kActivityItemsWs) {
        if (l.Top_Row != 0) l.Top_Row = Shift_Item_Row(l.Top_Row, s);
        if (l.Bottom_Row != 0) l.Bottom_Row = Shift_Item_Row(l.Bottom_Row, s);
      } else if (Is_Custom_Ws(l.Worksheet)) {
        // Each end moves while it stays within the subworksheet's rows; the last row stays while a
        // custom row is being deleted.
        const Int16 limit = Spread_Worksheet(l.Worksheet) ? kSpreadCustomRowLimit : kCustomRowLimit;
        Int16 top = l.Top_Row;
        if (l.Top_Row != 0) top = Shifted_End(l.Top_Row, s, true, limit);
        if (l.Bottom_Row != 0 && gCustomRowDeleting == 0) l.Bottom_Row = Shifted_End(l.Bottom_Row, s, true, limit);
        l.Top_Row = Kept_Above(top, l.Top_Row, l.Bottom_Row);
      } else {
        if (l.Top_Row != 0) l.Top_Row = static_cast<Int16>(l.Top_Row + s);
        if (l.Bottom_Row != 0) l.Bottom_Row = static_cast<Int16>(l.Bottom_Row + s);
      }
    }
    // 3.
    Shift_Columns(l.Left_Col, l.Right_Col, left_shift, right_shift);
  });
}

void Renumber_DDE_Links_Item(Int16 worksheet, Int16 old_item, Int16 new_item) {
  auto hit = [&](const auto& l) { return l.Worksheet == worksheet && l.Item == old_item; };
  Move_Links([&](Int16 i, const Remote_Link& l) { if (hit(l)) Shift_Remote_Link(i, new_item, 0, 0, 0); },
             [&](Int16 i, const Viruruz_Link& l) { if (hit(l)) Shift_Viruruz_Link(i, new_item, 0, 0, 0); }, [] {});
}

void Shift_DDE_Link_Rows(Int16 worksheet, Int16 first_row, Int16 change) {
  Int16 allowance = 0;
  Move_Links(
      [&](Int16 i, const Remote_Link& l) {
        if (l.Worksheet == worksheet && l.Top_Row >= first_row) Shift_Remote_Link(i, 0, change, 0, 0);
      },
      [&](Int16 i, const Viruruz_Link& l) {
        if (l.Worksheet != worksheet || l.Top_Row < first_row || l.Bottom_Row == 0) return;
        // While custom rows are renumbered a planner link moves only below the row limit, and
        // moves up only while the worksheet keeps rows besides its last three.
        if (gRowsShifting != 0 &&
            !(l.Top_Row < kCustomRowLimit &&
              (change > 0 || (change < 0 && gWorksheetRowCount(worksheet) > 3 + allowance))))
          return;
        Shift_Viruruz_Link(i, 0, change, 0, 0);
      },
      [&] { allowance = Spread_Worksheet(worksheet) ? 2 : 0; });
}

void Shift_Sub_DDE_Link_Rows(Int16 worksheet, Int16 item, Int16 new_item, Int16 row, Int16 change) {
  auto hit = [&](const auto& l) {
    return l.Worksheet == worksheet && l.Item == item &&
           Row_To_Sub_Item(new_item, l.Top_Row) >= Row_To_Sub_Item(new_item, row);
  };
  Move_Links([&](Int16 i, const Remote_Link& l) { if (hit(l)) Shift_Remote_Link(i, new_item, change, 0, 0); },
             [&](Int16 i, const Viruruz_Link& l) {
               if (l.Bottom_Row != 0 && hit(l)) Shift_Viruruz_Link(i, new_item, change, 0, 0);
             },
             [] {});
}
