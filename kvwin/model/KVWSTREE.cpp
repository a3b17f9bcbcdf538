// The subworksheet tree: parent lookup, tree kill and the release of custom subworksheets.

#include "kvwin/model/KVWSTREE.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <utility>
#include <vector>

#include "kvwin/common/KVERROR.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVNEIGHB.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/model/KVSTATES.h"
#include "kvwin/model/KVUNDO.h"
#include "kvwin/worksheet/KVWSVIEW.h"

using basic::Int16;

basic::Array1<Int16> gFoundActivityItem{{0, 1}};
KV_PLAN_STATE(gFoundActivityItem);
Int16 gSkipActivityParents = 0;
KV_PLAN_STATE(gSkipActivityParents);
Two_Char_List gAffectedWorksheets;
KV_PLAN_STATE(gAffectedWorksheets);

namespace {

constexpr Int16 kCustomCaptionLength = 36;

bool Is_Custom(Int16 ws) { return ws >= gFirstCustomWs && ws <= gLastCustomWs; }
bool Is_Item_Window(Int16 ws) { return ws >= 214 && ws <= gLastItemWindow; }

// The row whose pair in a pair text opens the subworksheet, 0 when none.
Int16 Opening_Row(const Pair_List& pairs, Int16 sub) { return pairs.Find_First(sub); }

Int16 Reversed_Row_Type(Int16 t) {
  switch (t) {
    case rtFed: return rtInput;
    case rtFirstYearFed: return rtFirstYearOnly;
    case rtPlainFed: return rtPlainInput;
    case rtChoiceFed: return rtChoice;
    default: return t;
  }
}

// Takes one subworksheet of a killed tree out of use.
void Take_Out_Of_Use(Int16 s, Int16 mode) {
  gWorksheetInUse(s) = 1;
  Select_Worksheet_In_List(s);
  gCurrentWorksheet = s;
  Int16 worked = s;
  if (Is_Custom(s)) {
    Load_Custom_Ws_Slot(s, true);
    worked = kDisplaySlotWs;
  }
  Int16 rows = gWorksheetRowCount(worked);
  for (Int16 row = 1; row <= rows; ++row) {
    Put_Row_Type(worked, row, Reversed_Row_Type(Row_Type_Of(worked, row)));
    if (worked == kDisplaySlotWs && mode != 0) {
      gRowTypes(kDisplaySlotWs, row) = 0;
      gDynamicRowTitles(row).clear();
      Int16 ws = s, r = row, zero = 0, zero2 = 0;
      Delete_DDE_Links_In_Rows(ws, r, zero, zero2);
      Delete_Letter_Links_In_Rows(ws, r, zero);
    }
    for (Int16 c = 1; c <= gColumnCount; ++c) Put_Cell_Value(worked, row, c, 0.0);
  }
  if (worked == kDisplaySlotWs) {
    Delete_Notes(0, s, -1, -1);
    Fix_Undo_Records(s, 0, 0, -1, -1);
  }
  if (Is_Custom(s)) Load_Custom_Ws_Slot(s, false);
}

// Frees a custom subworksheet number: not in use, no rows, no desktop or print flag, no record.
void Free_Custom_Number(Int16 s) {
  gWorksheetInUse(s) = 0;
  gWorksheetRowCount(s) = 0;
  gWsDesktopFlags(s) = 0;
  Int16 pos = List_Position_Of(s);
  if (pos >= gWsPrintFlags.LBound() && pos <= gWsPrintFlags.UBound()) gWsPrintFlags(pos) = 0;
  gCustomWsRecords(s - gFirstCustomWs + 1).InUse = 0;
}

// The row that opens a root worksheet of the state group, and the type that row gets back.
bool Root_Opening_Row(Int16 root, Int16& ws, Int16& row, Int16& type) {
  type = rtInput;
  switch (root) {
    case 48: ws = 1, row = 22; return true;
    case 148: ws = 48, row = 24; return true;
    case 35: ws = 48, row = 23; return true;
    case 12: ws = 1, row = 12; return true;
    case 21: ws = 1, row = 1, type = rtChoice; return true;
    default: return false;
  }
}

}  // namespace

void Find_Parent_Row(Int16& subworksheet, Int16& parent, Int16& row) {
  Trap_Void([&] {
    Int16 sub = subworksheet;
    gFoundActivityItem(0) = 0;
    gFoundActivityItem(1) = 0;
    parent = 0;
    row = 0;
    for (Int16 i = 1; i <= gLastCustomWs; ++i) {
      if (i == kDisplaySlotWs) continue;
      if (gSkipActivityParents != 0 && (i == kK1ItemsWs || i == kActivityItemsWs)) continue;
      Int16 r = gWsFeedPairs(i).Find_First(sub);
      if (r == 0) continue;
      parent = i;
      row = r;
      if (parent == kK1ItemsWs) {
        for (Int16 a = 1; a <= 500; ++a) {
          if (Opening_Row(gItemPaths(a), sub) != 0) {
            gFoundActivityItem(0) = a;
            gFoundActivityItem(1) = r;
            break;
          }
        }
      }
      return;
    }
    for (Int16 a = 1; a <= 500; ++a) {
      Int16 r = Opening_Row(gItemPaths(a), sub);
      if (r == 0) continue;
      gFoundActivityItem(0) = a;
      gFoundActivityItem(1) = r;
      Int16 target = gK1LineTargets(r - 1);
      parent = static_cast<Int16>(target / 100);
      row = static_cast<Int16>(target % 100);
      return;
    }
  });
}

void Find_Parent_Row_Ex(Int16& subworksheet, Int16& parent, Int16& row, Int16& activity_flag) {
  Trap_Void([&] {
    Int16 sub = subworksheet;
    Int16 wanted = parent;
    if (Is_Item_Window(sub)) {
      parent = 28;
      row = static_cast<Int16>(sub - 213);
      return;
    }
    if (sub >= -gLastItemWindow && sub <= -214) {
      Int16 a = static_cast<Int16>(-sub - 213);
      if (gActivityFlags(a, 4) == 2) {
        parent = static_cast<Int16>(-sub);
        row = 1;
      } else {
        parent = 28;
        row = a;
      }
      return;
    }
    for (Int16 i = 1; i <= gWsNumberLimit; ++i) {
      if (i == kDisplaySlotWs || i == kK1ItemsWs || i == kActivityItemsWs) continue;
      if (wanted != 0 && i != wanted) continue;
      Int16 r = 0;
      if (Is_Item_Window(i) && activity_flag != 0) {
        Int16 a = static_cast<Int16>(i - 213);
        if (gActivityFlags(a, 4) == 2) {
          Pair_List saved = gWsFeedPairs(kActivityItemsWs);
          gWsFeedPairs(kActivityItemsWs).Clear();
          Int16 slot = 1;
          while (slot <= gActivityItemCount && gItemActivity(slot) != a) ++slot;
          for (Int16 ordinal = 1; slot <= gActivityItemCount && gItemActivity(slot) == a; ++slot, ++ordinal) {
            Int16 s = slot, o = ordinal;
            Copy_Item_Paths(s, o);
          }
          r = gWsFeedPairs(kActivityItemsWs).Find_First(sub);
          gWsFeedPairs(kActivityItemsWs) = saved;
        }
      } else {
        r = gWsFeedPairs(i).Find_First(sub);
      }
      if (r != 0) {
        parent = i;
        row = r;
        return;
      }
    }
    for (Int16 a = 1; a <= gActivityCount; ++a) {
      Int16 number = static_cast<Int16>(-(a + 213));
      if (wanted != 0 && number != wanted) continue;
      Int16 r = Opening_Row(gItemPaths(a), sub);
      if (r != 0) {
        parent = number;
        row = r;
        return;
      }
    }
  });
}

void Kill_Worksheet_Tree(Int16& root, Int16& mode) {
  const Int16 root_ws = root;
  const Int16 kill_mode = mode;
  Trap_Void([&] {
    gAffectedWorksheets.Clear();
    gWorksheetRowCount(kDisplaySlotWs) = 52;
    std::vector<std::pair<Int16, long>> stack;
    Int16 cursor = root_ws;
    long pos = 1;
    const bool stops_at_9 = root_ws == 47 || root_ws == 112 || root_ws == 113;
    for (;;) {
      root = cursor;
      const Pair_List& list = gWsFeedPairs(cursor);
      long dot = list.Next_Dot(pos);
      if (dot != 0) {
        Int16 s = list.Number_After(dot);
        if (!(stops_at_9 && s == 9)) {
          if (gAffectedWorksheets.Contains(s)) {
            pos = dot + 1;
            continue;
          }
          stack.emplace_back(cursor, dot);
          gAffectedWorksheets.Append(s);
          if (kill_mode != 99) Take_Out_Of_Use(s, kill_mode);
          cursor = s;
          pos = 1;
          continue;
        }
      }
      if (stack.empty()) break;
      cursor = stack.back().first;
      pos = stack.back().second + 1;
      stack.pop_back();
    }
    if (kill_mode != 99 && kill_mode != 0) {
      for (long k = 1; k <= gAffectedWorksheets.Count(); ++k) {
        Int16 s = gAffectedWorksheets.At(k);
        if (!Is_Custom(s)) continue;
        Free_Custom_Number(s);
        if (gWorksheetListVisible != 0 || gWorksheetListAlign != 0) {
          Int16 ws = s;
          Int16 index = Find_Worksheet_In_List(ws);
          if (index >= 0) Remove_Worksheet_List_Item(index);
        }
        for (Int16 i = 1; i <= gWsNumberLimit; ++i) gWsFeedPairs(i).Remove_Opening(s);
        // Nor does it open a K-1 line of any activity: the number may be given to another
        // subworksheet.
        for (Int16 a = gItemPaths.LBound(); a <= gItemPaths.UBound(); ++a) gItemPaths(a).Remove_Opening(s);
      }
    }
    if (kill_mode != 99) {
      gAffectedWorksheets.Clear();
      Int16 open_ws = 0, open_row = 0, open_type = 0;
      bool has_opening = Root_Opening_Row(root_ws, open_ws, open_row, open_type);
      if (has_opening || root_ws == 42 || root_ws == 112 || root_ws == 113) {
        if (has_opening) Put_Row_Type(open_ws, open_row, open_type);
        gWorksheetInUse(root_ws) = 1;
        Select_Worksheet_In_List(root_ws);
        Int16 rows = gWorksheetRowCount(root_ws);
        for (Int16 row = 1; row <= rows; ++row) {
          if (Row_Type_Of(root_ws, row) != rtChoice) Put_Row_Type(root_ws, row, rtInput);
          for (Int16 c = 1; c <= gColumnCount; ++c) Put_Cell_Value(root_ws, row, c, 0.0);
        }
        if (root_ws == 48 || root_ws == 148 || root_ws == 35) {
          Setup_State_Worksheets();
          Put_Row_Type(open_ws, open_row, open_type);
          gWorksheetInUse(root_ws) = 1;
          Show_Row_Caption(open_ws, open_row, gRowBulletDot);
          Select_Worksheet_In_List(root_ws);
        }
      }
    }
  });
  root = root_ws;
}

void Update_Subworksheet_Total(Int16& subworksheet, Int16& release) {
  Trap_Void([&] {
    Int16 sub = subworksheet;
    if (release == 0) {
      gWorksheetInUse(sub) = 1;
      return;
    }
    Int16 parent = 0, row = 0;
    Find_Parent_Row(sub, parent, row);
    if (parent != kK1ItemsWs && gFoundActivityItem(0) != 0) {
      Unmark_Cell_Reference(gFoundActivityItem(0), gFoundActivityItem(1), sub, -1);
    } else {
      Unmark_Cell_Reference(parent, row, sub, 0);
    }
    Free_Custom_Number(sub);
    Custom_Ws_Record& rec = gCustomWsRecords(sub - gFirstCustomWs + 1);
    for (Int16 r = 1; r <= 52; ++r) rec.Caption(r) = std::string(kCustomCaptionLength, '\0');
  });
}
