#include "kvwin/activities/KVALLOWED.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVACTLIST.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVLISTCOLS.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"  // gAllowedListItems
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/worksheet/KVWSWIN.h"    // gNumberSuffix
#include "platform/grid/Spread.h"

using basic::Int16;

Int16 gAllowedTargetPos = 0;
KV_WORKING_STATE(gAllowedTargetPos);

namespace {

constexpr Int16 kTypeChoiceBase = 101;  // the activity-type list: answer n is gChoiceLists(101 + n)

bool Valid_Position(Int16 p) {
  return gAllowedTargets.size() > 0 && p >= gAllowedTargets.LBound() && p <= gAllowedTargets.UBound() && p <= 57 && p >= 1;
}

// The printed listing's place between its pages: the next item slot to look at, the last slot
// that feeds the target, and the totals of the listed amounts by data column.
struct Allowed_Print_State {
  Int16 slot = 1;
  Int16 last_feeding_slot = 0;
  double totals[41] = {};
};
Allowed_Print_State mPrint;
KV_WORKING_STATE(mPrint);

// The running totals of the on-screen listing, by display column.
double mScreenTotals[41] = {};
KV_WORKING_STATE(mScreenTotals);

// One amount of a listing row in grid column display + 1 of the grid's current row.
void Show_Amount(grid::Spread& g, Int16 display, Int16 kind, double v) {
  g.set_Col(display + 1);
  g.set_Text(Format_Number_Text(kind, v, gNumberFormat) + gNumberSuffix);
}

// The target row's value, with the paired row's on worksheet 82 (rows 12-22 and 24-34 pair up).
double Target_Value(Int16 position, Int16 column) {
  const Int16 ws = static_cast<Int16>(gAllowedTargets(position) / 100);
  const Int16 row = static_cast<Int16>(gAllowedTargets(position) % 100);
  double v = Cell_Value(ws, row, column);
  if (ws == 82) v += Cell_Value(ws, static_cast<Int16>(row < 23 ? row + 12 : row - 12), column);
  return v;
}

void Report(const basic::RuntimeError& e) {
  std::string context;
  Report_Error(static_cast<Int16>(e.number()), e.line(), context);
}

}  // namespace

void Allowed_Target_Applies(Int16 position, Int16& slot, basic::Array1<double>& values, Int16& found) {
  found = 0;
  try {
    if (!Valid_Position(position)) basic::Raise(basic::errSubscript);
    const Int16 ws = static_cast<Int16>(gAllowedTargets(position) / 100);
    const bool amt = ws == 22 || ws == 83;
    const bool ptp = ws == 82 || ws == 83;
    const Int16 code = gAllowedTargetKinds(position);
    // Skip_Zero_Inputs, as the print job holds it.
    const bool skip_zero = gItemListingMode != 0 && gSeparatePage(1) != 0;
    for (; slot >= 1 && slot <= gActivityItemCount; ++slot) {
      const Int16 activity = gItemActivity(slot);
      if (activity < 1 || activity > kActivityTableTop) continue;
      if ((gActivityFlags(activity, 5) == 2) != ptp) continue;
      const Int16 type = gItemFlags(slot, 1);
      // The minimum tax worksheets have no rows for Type 1 and 12-15: those items are collected on
      // their "Other Ordinary" row.
      if (!(type == code || (amt && code == 2 && (type == 1 || type > 11)))) continue;
      const Int16 part = amt ? 1 : 0;
      if (skip_zero) {
        bool any = false;
        for (Int16 c = 1; c <= gColumnCount && !any; ++c) any = gActivityItemAmounts(slot, part, c) != 0;
        if (!any) continue;
      }
      found = -1;
      if (values.size() > 0)
        for (Int16 c = 1; c <= gColumnCount && values.LBound() + c - 1 <= values.UBound(); ++c)
          values(values.LBound() + c - 1) = gActivityItemAmounts(slot, part, c);
      return;
    }
    slot = static_cast<Int16>(gActivityItemCount + 1);
  } catch (const basic::RuntimeError& e) {
    Report(e);
  }
}

void Find_Allowed_Target(Int16 worksheet, Int16 row, Int16& position) {
  position = 0;
  try {
    if (gAllowedTargets.size() == 0) return;
    const long code = static_cast<long>(worksheet) * 100 + row;
    for (Int16 p = 1; p <= 57 && p <= gAllowedTargets.UBound(); ++p) {
      if (gAllowedTargets(p) != code) continue;
      Int16 slot = 1, found = 0;
      basic::Array1<double> values{{1, 40}};
      Allowed_Target_Applies(p, slot, values, found);
      position = found ? p : 0;
      return;
    }
  } catch (const basic::RuntimeError& e) {
    Report(e);
  }
}

void Allowed_Target_Caption(std::string& text, Int16 position) {
  text = " Allowed - ";
  if (position == 0) return;
  try {
    if (!Valid_Position(position)) basic::Raise(basic::errSubscript);
    const Int16 ws = static_cast<Int16>(gAllowedTargets(position) / 100);
    text = (ws == 15 || ws == 22 ? "Passive" : "Publicly Traded Partnerships") + text;
    if (ws == 22 || ws == 83) text = "AMT " + text;
    const Int16 item = static_cast<Int16>(kTypeChoiceBase + gAllowedTargetKinds(position));
    if (item >= gChoiceLists.LBound() && item <= gChoiceLists.UBound()) {
      const std::string& answer = gChoiceLists(item);
      text += answer.substr(0, answer.find('|'));
    }
  } catch (const basic::RuntimeError& e) {
    Report(e);
  }
}

void Update_Allowed_Targets() {
  try {
    // 1. Which Types the items of each class (1 passive, 2 publicly traded partnerships) have.
    bool present[16][3] = {};
    for (Int16 s = 1; s <= gActivityItemCount; ++s) {
      const Int16 activity = gItemActivity(s), code = gItemFlags(s, 1);
      if (activity < 1 || activity > kActivityTableTop || code < 1 || code > 15) continue;
      present[code][gActivityFlags(activity, 5) == 2 ? 2 : 1] = true;
    }
    // 2. and 3. Each target row a fed row with the star mark when some item feeds it, an input
    // row with the dot mark otherwise; the AMT worksheets collect Types 1 and 12 to 15 on their
    // Other Ordinary row.
    for (Int16 p = 1; p <= 57 && Valid_Position(p); ++p) {
      const Int16 ws = static_cast<Int16>(gAllowedTargets(p) / 100), row = static_cast<Int16>(gAllowedTargets(p) % 100);
      const int cls = ws == 82 || ws == 83 ? 2 : 1;
      const Int16 code = gAllowedTargetKinds(p);
      bool used = code >= 1 && code <= 15 && present[code][cls];
      if ((ws == 22 || ws == 83) && code == 2)
        for (int other : {1, 12, 13, 14, 15}) used = used || present[other][cls];
      Put_Row_Type(ws, row, used ? rtFed : rtInput);
      // 4. The mark in the window that shows the row.
      Show_Row_Caption(ws, row, used ? gRowBulletStar : gRowBulletDot);
    }
  } catch (const basic::RuntimeError& e) {
    Report(e);
  }
}

void Build_Allowed_Listing_Page(Int16 position, bool restart, Int16& done, Int16 page_lines) {
  done = basic::False;
  try {
    if (!Valid_Position(position)) basic::Raise(basic::errSubscript);
    basic::Array1<double> values{{1, 40}};
    // 1. A new listing: totals cleared, and the last item that feeds the target found.
    if (restart) {
      mPrint = Allowed_Print_State{};
      for (Int16 slot = 1, found = -1; found;) {
        Allowed_Target_Applies(position, slot, values, found);
        if (found) mPrint.last_feeding_slot = slot++;
      }
      mPrint.slot = 1;
    }
    // 2. The last item goes with the total row when fewer lines than its rule and the total need
    // would stay on the page.
    const Int16 gap = gPrintUnderlines ? Int16{3} : Int16{1};
    Int16 r = 1;
    // 3.
    for (; r <= page_lines; ++mPrint.slot) {
      if (mPrint.slot > gActivityItemCount) {
        gDynamicRowTitles(r) = "    Total";
        gListRowKinds(r) = gPrintUnderlines ? Int16{2} : Int16{0};
        if (gPrintUnderlines && r > 1) gListRowKinds(static_cast<Int16>(r - 1)) = 1;
        gRowBlankWhenZero(r) = basic::True;
        Put_Row_Type(kDisplaySlotWs, r, rtCalculated);
        for (Int16 c = 1; c <= gColumnCount; ++c) {
          if (Target_Value(position, c) != mPrint.totals[c] && gDebugMode) Show_Message(28, "");
          Put_Cell_Value(kDisplaySlotWs, r, c, mPrint.totals[c]);
        }
        gGridRowCount = r;
        done = basic::True;
        return;
      }
      Int16 found = 0;
      Allowed_Target_Applies(position, mPrint.slot, values, found);
      if (mPrint.slot == mPrint.last_feeding_slot && page_lines - r < gap) {
        gGridRowCount = static_cast<Int16>(r - 1);
        return;
      }
      if (!found) continue;
      gDynamicRowTitles(r) = Activity_Listing_Title(gItemActivity(mPrint.slot));
      gListRowKinds(r) = 0;
      gRowBlankWhenZero(r) = basic::False;
      Put_Row_Type(kDisplaySlotWs, r, rtInput);
      for (Int16 c = 1; c <= gColumnCount; ++c) {
        Put_Cell_Value(kDisplaySlotWs, r, c, values(c));
        mPrint.totals[c] += values(c);
      }
      ++r;
    }
    // 4.
    gGridRowCount = page_lines;
  } catch (const basic::RuntimeError& e) {
    Report(e);
  }
}

void Allowed_Listing_Next(grid::Spread& g, Int16 position, Int16& slot, Int16 row, std::string& text, Int16& kind) {
  try {
    if (!Valid_Position(position)) basic::Raise(basic::errSubscript);
    // 1. A new listing starts from no totals.
    if (slot++ == 0)
      for (double& t : mScreenTotals) t = 0;
    const Int16 columns = std::min<Int16>(gColumnCount, 40);
    // 2. The next item that feeds the target.
    Int16 found = 0;
    if (slot >= 1 && slot <= gActivityItemCount) Allowed_Target_Applies(position, slot, gK1LineBuffer, found);
    if (found) {
      const Int16 activity = gItemActivity(slot);
      // An activity's items are adjacent: the item's place among them counts back to the first.
      Int16 index = 1;
      while (slot - index >= 1 && gItemActivity(static_cast<Int16>(slot - index)) == activity) ++index;
      if (row >= gAllowedListItems.LBound() && row <= gAllowedListItems.UBound()) gAllowedListItems(row) = index;
      text = gRowBulletStar + Activity_Listing_Title(activity);
      kind = 0;
      basic::Array1<double>& values = gK1LineBuffer;
      Apply_Computed_Case(values);
      for (Int16 c = 1; c <= columns; ++c) {
        const Int16 m = Listing_Data_Column(c);
        const double v = m <= values.UBound() ? values(m) : 0;
        Show_Amount(g, c, kind, v);
        mScreenTotals[c] += v;
      }
      g.set_Col(1);
      return;
    }
    // 3. The total row; the listing ends with it.
    kind = 1;
    text = "   Total";
    for (Int16 c = 1; c <= columns; ++c) {
      if (Target_Value(position, Listing_Data_Column(c)) != mScreenTotals[c] && gDebugMode) Show_Message(28, "");
      Show_Amount(g, c, kind, mScreenTotals[c]);
    }
    gGridRowCount = static_cast<Int16>(g.Row() - 1);
    gWorksheetRowCount(kActivityItemListWs) = gGridRowCount;
    g.set_MaxRows(g.Row());
    g.set_Col(1);
  } catch (const basic::RuntimeError& e) {
    // The listing ends here: the caller builds no further rows.
    kind = 1;
    Report(e);
  }
}
