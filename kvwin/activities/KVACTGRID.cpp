// The Individual Activities window without its screen: grid layout, filling and cell commit.

#include "kvwin/activities/KVACTGRID.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1POST.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/files/KVRECORD.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"

using basic::Int16;

Int16 gActivitiesWindowOpen = 0, gFromActivitiesForm = 0;
grid::Spread* gActivitiesGrid = nullptr;

namespace {

constexpr Int16 kGridRows = 500;
constexpr Int16 kLastColumn = 9;
constexpr Int16 kPtpColumn = 9;
constexpr double kTwipsPerCharacter = 120;
const char* const kDescriptionHeading = "Description of Activity ";

const char* const kHeadings[kLastColumn + 1] = {
    "Act.\r\n#",          "Description of Activity", "Passive\r\nor\r\nMAPRRA", "Active\r\nReal\r\nEstate",
    "Material\r\nReal\r\nEstate", "Trade\r\nor\r\nBusiness", "Pre-\r\nEnact-\r\nment", "<\r\n10%\r\nOwner",
    "PTP",                "PTP Id."};

double Text_Width(const std::string& text) { return static_cast<double>(text.size()) * kTwipsPerCharacter; }

bool Is_Activity(Int16 n) { return n >= 1 && n <= gActivityCount; }

bool Holds_Data(Int16 activity) {
  if (!Is_Activity(activity)) return false;
  if (gActivityFlags(activity, 4) == 2)
    for (Int16 s = 1; s <= gActivityItemCount && s <= kMaxActivities; ++s)
      if (gItemActivity(s) == activity) return true;
  Int16 block = 0;
  Get_K1_Block(activity, block);
  return block != 0;
}

std::string Ptp_Text(Int16 activity) {
  if (std::abs(gActivityFlags(activity, 5)) == 1) return "N/A";
  return Encode_Compact_Number(gActivityPtpId(activity));
}

void Fit_Description_Column(grid::Spread& g, double width) {
  if (width == 0) {
    const Int16 count = std::min<Int16>(static_cast<Int16>(gActivityCount + 1), kGridRows);
    for (Int16 r = 1; r <= count; ++r) {
      std::string t;
      g.GetText(1, r, t);
      width = std::max(width, Text_Width(t + " "));
    }
  }
  width = std::max(width, Text_Width(kDescriptionHeading));
  if (g.ColWidth(1) != width) g.set_ColWidth(1, width);
}

// A flag of the < 10% Owner column moving into or out of Yes moves the activity's posted K-1
// amounts into or out of the small-owner totals.
void Repost_Owner_Change(Int16 activity, Int16 old_value, Int16 new_value) {
  if ((old_value == 2) == (new_value == 2)) return;
  if (gActivityK1Block(activity) == 0) return;
  gOwnerTotalsMode = new_value == 2 ? 2 : 1;
  Post_K1_Lines(activity, 1, 2);
  gOwnerTotalsMode = 0;
}

}  // namespace

Int16 Activity_Flag_Of_Column(Int16 column) {
  static const Int16 kFlags[] = {0, 0, 4, 1, 6, 7, 2, 3, 5};
  return column >= 2 && column <= 8 ? kFlags[column] : Int16{0};
}

std::string Activity_Flag_Text(Int16 value) {
  switch (value) {
    case -1: return "N/A";
    case 0: return "   ";
    case 2: return "Yes";
    default: return " No";
  }
}

std::string Activity_Row_Header(Int16 row) {
  const std::string mark = Holds_Data(row) ? gRowBulletStar.substr(0, 1) : gRowBulletDot.substr(0, 1);
  return " " + std::to_string(row) + " " + mark;
}

void Build_Activities_Grid(grid::Spread& g) {
  g.set_MaxRows(kGridRows);
  g.set_MaxCols(kLastColumn);
  g.set_ColsFrozen(1);
  for (Int16 c = 0; c <= kLastColumn; ++c) {
    g.set_Col(c);
    g.set_Row(-1);
    g.set_TypeVAlign(grid::VAlignCenter);
    g.set_Lock(c == 0);  // the number column takes no typing
    if (c == 0) {
      g.set_CellType(grid::CellTypeStaticText);
      g.set_TypeHAlign(grid::HAlignRight);
      g.set_ColWidth(0, Text_Width("500 * "));
    } else if (c == 1) {
      g.set_CellType(grid::CellTypeEdit);
      g.set_TypeHAlign(grid::HAlignLeft);
      g.set_ColWidth(1, Text_Width(kDescriptionHeading));
    } else {
      g.set_CellType(grid::CellTypeEdit);
      g.set_TypeHAlign(grid::HAlignRight);
      g.set_ColWidth(c, Text_Width("MAPRRA ") + 90);
    }
    g.SetText(c, 0, kHeadings[c]);
  }
  g.set_Row(0);
  g.set_Col(-1);
  g.set_Lock(true);
  g.set_TypeTextWordWrap(true);
  g.set_RowHeight(0, g.RowHeight(1) * 3);
}

void Fill_Activities_Grid() {
  if (gActivitiesWindowOpen == 0 || gActivitiesGrid == nullptr) return;
  grid::Spread& g = *gActivitiesGrid;
  const bool redraw = g.ReDraw();
  g.set_ReDraw(false);
  double widest = 0;
  for (Int16 n = 1; n <= kGridRows; ++n) {
    g.SetText(0, n, Activity_Row_Header(n));
    if (!Is_Activity(n)) continue;
    std::string text;
    Get_Activity_Text(n, 1, text);
    g.SetText(1, n, text);
    widest = std::max(widest, Text_Width(text + " "));
    Show_Activity_Row(n);
  }
  Fit_Description_Column(g, widest);
  g.set_ReDraw(redraw);
}

void Show_Activity_Row(Int16 activity) {
  if (gActivitiesGrid == nullptr || !Is_Activity(activity)) return;
  grid::Spread& g = *gActivitiesGrid;
  for (Int16 c = 2; c <= 8; ++c) g.SetText(c, activity, Activity_Flag_Text(gActivityFlags(activity, Activity_Flag_Of_Column(c))));
  g.SetText(kPtpColumn, activity, Ptp_Text(activity));
  g.SetText(0, activity, Activity_Row_Header(activity));
}

void Clear_Activities_Grid_Row(Int16 row) {
  if (gActivitiesGrid == nullptr) return;
  grid::Spread& g = *gActivitiesGrid;
  for (Int16 c = 1; c <= kLastColumn; ++c) g.SetText(c, row, "");
  g.SetText(0, row, Activity_Row_Header(row));
  Fit_Description_Column(g, 0);
}

void Note_Flag_Change(Int16 old_value, Int16 new_value) {
  if (old_value != new_value) gActivitiesChanged = basic::True;
}

bool Commit_Activity_Cell(Int16 column, Int16 row, const std::string& text) {
  try {
    if (row < 1 || row > kGridRows || column < 1 || column > kLastColumn) return true;
    const std::string typed = basic::Trim(text);
    // 1. The description: the empty row after the last activity takes a new one.
    if (column == 1) {
      if (!Is_Activity(row)) {
        if (typed.empty()) return true;
        if (row != gActivityCount + 1) {
          Show_Message(471, "^1" + std::to_string(gActivityCount + 1));
          if (gActivitiesGrid) gActivitiesGrid->SetText(1, row, "");
          return false;
        }
        gActivityCount = row;
        for (Int16 f = 1; f <= 7; ++f) gActivityFlags(row, f) = 0;
        gActivityPtpId(row) = 0;
        gActivitiesChanged = basic::True;
      }
      std::string old;
      Get_Activity_Text(row, 1, old);
      const std::string stored = basic::Left(text, kDescriptionLength);
      if (stored != old) {
        Set_Activity_Text(row, 1, stored);
        gActivitiesChanged = basic::True;
      }
      if (gActivitiesGrid) {
        gActivitiesGrid->SetText(1, row, stored);
        Show_Activity_Row(row);
        Fit_Description_Column(*gActivitiesGrid, 0);
      }
      return true;
    }
    // Flags and PTP ids belong to an activity; an empty row takes nothing.
    if (!Is_Activity(row)) {
      if (!typed.empty()) Show_Message(471, "^1" + std::to_string(gActivityCount + 1));
      if (gActivitiesGrid) gActivitiesGrid->SetText(column, row, "");
      return typed.empty();
    }
    // 2. A type flag.
    if (const Int16 flag = Activity_Flag_Of_Column(column); flag != 0) {
      const Int16 old = gActivityFlags(row, flag);
      Int16 value = old;
      const char c = typed.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(typed[0])));
      bool ok = true;
      if (typed == "N/A" && old == -1) ok = true;
      else if (old == -1) ok = false;
      else if (typed.empty()) value = old;
      else if (c == 'Y' && (typed.size() == 1 || basic::UCase(typed) == "YES")) value = 2;
      else if (c == 'N' && (typed.size() == 1 || basic::UCase(typed) == "NO")) value = 1;
      else ok = false;
      if (!ok) Show_Message(old == -1 ? 472 : 473, "");
      gActivityFlags(row, flag) = value;
      Note_Flag_Change(old, value);
      if (flag == 3) Repost_Owner_Change(row, old, value);
      Show_Activity_Row(row);
      return ok;
    }
    // 3. The PTP id, while the PTP flag is Yes.
    if (gActivityFlags(row, 5) != 2) {
      const bool ok = typed.empty() || typed == "N/A";
      if (!ok) Show_Message(474, "");
      Show_Activity_Row(row);
      return ok;
    }
    if (typed.size() > 3) {
      Show_Message(474, "");
      Show_Activity_Row(row);
      return false;
    }
    const basic::Int32 id = Decode_Compact_Number(typed);
    if (id != gActivityPtpId(row)) gActivitiesChanged = basic::True;
    gActivityPtpId(row) = id;
    Show_Activity_Row(row);
    return true;
  } catch (const basic::RuntimeError& e) {
    std::string context;
    Report_Error(static_cast<Int16>(e.number()), e.line(), context);
    return false;
  }
}

bool Open_Activity_Worksheet(Int16 row) {
  if (!Is_Activity(row)) return false;
  gCurrentActivity = row;
  gActivityViewFlags(0) = basic::True;
  gActivityViewFlags(1) = basic::True;
  Open_Window_By_Number(static_cast<Int16>(213 + row));
  return true;
}

void Open_Activities_Window(grid::Spread& g) {
  gActivitiesWindowOpen = basic::True;
  gActivitiesGrid = &g;
  gActivityViewFlags(0) = 0;
  gActivityViewFlags(1) = 0;
  Build_Activities_Grid(g);
  Fill_Activities_Grid();
  const Int16 row = gCurrentActivity >= 1 && gCurrentActivity <= kGridRows ? gCurrentActivity : Int16{1};
  g.set_Row(row);
  g.set_Col(1);  // the number column is the grid's header column: the description is the first cell
  g.set_Action(grid::ActionActiveCell);
  g.set_TopRow(1);
  gCurrentActivity = row;
}

void Close_Activities_Window() {
  gActivitiesWindowOpen = 0;
  gActivitiesGrid = nullptr;
  if (gActivitiesChanged == 0) return;
  gActivitiesChanged = 0;
  gPlanChanged = basic::True;
  Run_Calculation();
}
