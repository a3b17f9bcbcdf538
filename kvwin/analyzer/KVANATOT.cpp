#include "kvwin/analyzer/KVANATOT.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>
#include <string>

#include "kvwin/analyzer/KVANALYZ.h"
#include "kvwin/analyzer/KVFEDROW.h"
#include "kvwin/analyzer/KVSECLOT.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/plan/KVANNUAL.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "kvwin/worksheet/KVKILL.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVWSVIEW.h"

using basic::Int16;
using basic::Int32;

Analyzer_Totals gAnalyzerTotals;
KV_WORKING_STATE(gAnalyzerTotals);
std::vector<Int16> gAnalyzerYearSlots;
KV_WORKING_STATE(gAnalyzerYearSlots);
Int16 gAnalyzerFirstYear = 0, gAnalyzerLastYear = 0;
KV_WORKING_STATE(gAnalyzerFirstYear, gAnalyzerLastYear);
grid::Spread* gAnalyzerGrid = nullptr;
KV_WORKING_STATE(gAnalyzerGrid);

namespace {

// Where each class goes: its grid column beside the total column (8 short, 11 long) and its target
// cell. Classes 0 and 6 go nowhere.
struct Class_Place {
  Int16 cls, total_col, grid_col, ws, row;
};
constexpr Class_Place kPlaces[] = {
    {1, 8, 9, 121, 3}, {2, 8, 10, 4, 3}, {3, 11, 13, 92, 8}, {4, 11, 15, 4, 31}, {5, 11, 14, 4, 26}, {7, 11, 12, 121, 11},
};

const Class_Place* Place_Of(Int16 cls) {
  for (const Class_Place& p : kPlaces)
    if (p.cls == cls) return &p;
  return nullptr;
}

// The eight class columns 8-15 of one slot and group.
double Column_Amount(int col, int slot, int group) {
  auto t = [&](int cls) { return gAnalyzerTotals.At(cls, slot, group); };
  switch (col) {
    case 8: return t(1) + t(2);
    case 9: return t(1);
    case 10: return t(2);
    case 11: return t(3) + t(4) + t(5) + t(7);
    case 12: return t(7);
    case 13: return t(3);
    case 14: return t(5);
    default: return t(4);
  }
}

// The period of a sale month: cumulative periods from January 1.
int Period_Of_Month(int month, int periods) {
  if (periods == 5) return month <= 2 ? 1 : month <= 4 ? 2 : month <= 7 ? 3 : month <= 11 ? 4 : 5;
  return month <= 3 ? 1 : month <= 5 ? 2 : month <= 8 ? 3 : 4;
}

bool Multi_Case_Layout() { return gDataLayout > 1; }

// ---- the target rows while the analyzer feeds them --------------------------------------------

constexpr Int16 kAnalyzerWs = 89;
constexpr int kTargets = static_cast<int>(std::size(kPlaces));
constexpr int kCellColumns = 40;

// What the target rows held before the analyzer first wrote them (the typed amounts), and what it
// wrote last. The typed amounts are given back only while every target cell still holds what the
// analyzer wrote, so that amounts of another plan or layout are never put back.
struct Held_Targets {
  bool held = false;
  Int16 columns = 0;
  double typed[kTargets][kCellColumns] = {};
  double posted[kTargets][kCellColumns] = {};
};
Held_Targets gHeld;
KV_WORKING_STATE(gHeld);

bool Held_Still_Valid() {
  if (!gHeld.held || gHeld.columns != gColumnCount) return false;
  for (int t = 0; t < kTargets; ++t)
    for (int c = 1; c <= kCellColumns; ++c) {
      const double v = gCellValues(kPlaces[t].ws, kPlaces[t].row, static_cast<Int16>(c));
      // The calculation marks cells of years a worksheet does not apply to; those count as kept.
      if (v != gHeld.posted[t][c - 1] && !basic::Is_NA(v) && !basic::Is_Blank_Mark(v)) return false;
    }
  return true;
}

// Keeps the target cells aside; a row that the analyzer already feeds (a plan read with its lots)
// holds the analyzer's own amounts, not typed ones.
void Hold_Targets(bool rows_fed_by_analyzer_count) {
  const bool analyzer_in_use = gWorksheetInUse(kAnalyzerWs) < 0;
  for (int t = 0; t < kTargets; ++t) {
    const Class_Place& p = kPlaces[t];
    const Int16 type = Row_Type_Of(p.ws, p.row);
    const bool analyzers = rows_fed_by_analyzer_count && analyzer_in_use && Row_Type_Base(type) != type;
    for (int c = 1; c <= kCellColumns; ++c) {
      const double v = gCellValues(p.ws, p.row, static_cast<Int16>(c));
      gHeld.typed[t][c - 1] = analyzers ? 0.0 : v;
      gHeld.posted[t][c - 1] = v;
    }
  }
  gHeld.columns = gColumnCount;
  gHeld.held = true;
}

// The plan has lots: worksheet 89 is in use and its target rows are fed rows.
void Take_Target_Rows() {
  if (!Held_Still_Valid()) Hold_Targets(true);
  if (gWorksheetInUse(kAnalyzerWs) >= 0) Activate_Worksheet(basic::Str(kAnalyzerWs));
  gWorksheetInUse(kAnalyzerWs) = -1;
  for (const Class_Place& p : kPlaces) {
    const Int16 type = Row_Type_Of(p.ws, p.row), fed = Fed_Row_Type(type);
    if (fed == type) continue;
    Put_Row_Type(p.ws, p.row, fed);
    Show_Row_Caption(p.ws, p.row, gRowBulletStar);
  }
}

// The plan has no lots: the typed amounts back in their cells. They stay held, so that lots typed
// again keep them aside once more.
void Give_Back_Typed_Amounts() {
  if (!Held_Still_Valid()) {
    gHeld.held = false;
    return;
  }
  for (int t = 0; t < kTargets; ++t)
    for (int c = 1; c <= kCellColumns; ++c) {
      gCellValues(kPlaces[t].ws, kPlaces[t].row, static_cast<Int16>(c)) = gHeld.typed[t][c - 1];
      gHeld.posted[t][c - 1] = gHeld.typed[t][c - 1];
    }
}

void Layout_Totals_Block(grid::Spread& g, Int32 r0, Int32 r1) {
  g.set_MaxRows(r1);
  g.set_Row(r0);
  g.set_Row2(r1);
  g.set_Col(1);
  g.set_Col2(15);
  g.set_BlockMode(true);
  g.set_CellType(grid::CellTypeStaticText);
  g.set_TypeHAlign(grid::HAlignRight);
  g.set_Col2(1);
  g.set_TypeHAlign(grid::HAlignLeft);
  if (r1 > r0) {
    g.set_Row(r0 + 1);
    g.set_CellBorderType(15);
    g.set_CellBorderStyle(1);
    g.set_Action(grid::ActionSetCellBorder);
    g.set_BackColor(gColorCalcTitleBack);
    g.set_ForeColor(gColorCalcTitleText);
  }
  g.set_Row(r0);
  g.set_Col(0);
  g.set_Col2(0);
  g.set_ForeColor(g.BackColor());
  g.set_Row2(r0);
  g.set_Col(2);
  g.set_Col2(7);
  g.set_BackColor(gColorInputCellBack);
  g.set_ForeColor(gColorInputCellText);
  g.set_Col(8);
  g.set_Col2(15);
  g.set_BackColor(gColorCalcCellBack);
  g.set_ForeColor(gColorCalcCellText);
  if (gGradientBackground != 0) {
    g.set_Row(r0);
    g.set_Row2(r1);
    g.set_Col(1);
    g.set_Col2(1);
    g.set_CellType(grid::CellTypeOwnerDrawn);
  }
  g.set_BlockMode(false);
}

}  // namespace

Int16 Analyzer_Year_Slot(Int16 year) {
  if (gAnnualizationAnalysis != 0 || year < gAnalyzerFirstYear || year > gAnalyzerLastYear) return 0;
  const size_t at = static_cast<size_t>(year - gAnalyzerFirstYear);
  return at < gAnalyzerYearSlots.size() ? gAnalyzerYearSlots[at] : 0;
}

namespace {

// The year range, the slots and the empty totals of a run (steps 3 and 5 to 7).
struct Totals_Run {
  int lots = 0, groups = 1;
  bool annual = false;
  std::vector<double> factors;
  Int16 totals_rows = 0;
};

Totals_Run Size_Totals() {
  Totals_Run run;
  gAnalyzerTotals = Analyzer_Totals{};
  gAnalyzerYearSlots.clear();
  run.lots = Security_Lot_Count();
  gAnalyzerFirstYear = gFirstYear;
  gAnalyzerLastYear = static_cast<Int16>(gFirstYear + gNumYears - 1);
  run.annual = gAnnualizationAnalysis != 0;
  if (run.annual) {
    // 6. One slot per period; per period a totals, a factor and an annualized row, a blank between.
    const int n = gNumCases;
    for (int k = 1; k <= n; ++k) {
      gAnalyzerYearSlots.push_back(static_cast<Int16>(k));
      run.factors.push_back(Annualization_Factor(static_cast<double>(gFilingStatus), static_cast<Int16>(k)));
    }
    run.totals_rows = static_cast<Int16>(4 * n - 1);
    gAnalyzerTotals.slot_count = n;
  } else {
    // 7. The plan's years first, then the other sale years as the lots first show them.
    for (int k = 1; k <= run.lots; ++k) {
      const SecurityLot& l = gSecurityLots[static_cast<size_t>(k)];
      if (l.HoldingClass == hpNone) continue;
      if (l.YearSold < gAnalyzerFirstYear) gAnalyzerFirstYear = l.YearSold;
      else if (l.YearSold > gAnalyzerLastYear) gAnalyzerLastYear = l.YearSold;
    }
    gAnalyzerYearSlots.assign(static_cast<size_t>(gAnalyzerLastYear - gAnalyzerFirstYear + 1), 0);
    Int16 used = 0;
    for (int y = gFirstYear; y <= gFirstYear + gNumYears - 1; ++y)
      gAnalyzerYearSlots[static_cast<size_t>(y - gAnalyzerFirstYear)] = ++used;
    for (int k = 1; k <= run.lots; ++k) {
      const SecurityLot& l = gSecurityLots[static_cast<size_t>(k)];
      if (l.HoldingClass == hpNone) continue;
      Int16& slot = gAnalyzerYearSlots[static_cast<size_t>(l.YearSold - gAnalyzerFirstYear)];
      if (slot == 0) slot = ++used;
    }
    run.groups = Multi_Case_Layout() ? gNumCases - 1 : gNumCases;
    gAnalyzerTotals.slot_count = used;
    run.totals_rows = static_cast<Int16>(run.groups > 1 ? used + used * run.groups : used);
  }
  gAnalyzerTotals.groups = run.groups;
  gAnalyzerTotals.sums.assign(static_cast<size_t>(7 * gAnalyzerTotals.slot_count * run.groups), 0.0);
  return run;
}

// A classed lot's gain added to the totals of every group it counts in (step 9.5).
void Add_Lot_Gain(const SecurityLot& l, const Totals_Run& run) {
  const double gain = l.SalesPrice - l.CostBasis;
  for (int grp = 1; grp <= run.groups; ++grp) {
    if (grp <= 32 && ((static_cast<std::uint32_t>(l.IncludeInCase) >> (grp - 1)) & 1U) == 0) continue;
    if (run.annual) {
      if (l.YearSold != gFirstYear) continue;
      for (int p = Period_Of_Month(l.MonthSold, gNumCases); p <= gNumCases; ++p)
        gAnalyzerTotals.At(l.HoldingClass, p, grp) += gain;
    } else if (gDataLayout == 3) {
      const Int16 slot = Analyzer_Year_Slot(l.YearSold);
      if (l.Owner == 1 || l.Owner == 2) {
        if (l.Owner == grp) gAnalyzerTotals.At(l.HoldingClass, slot, grp) += gain;
      } else {
        const double half = Round_Amount(gain / 2);
        gAnalyzerTotals.At(l.HoldingClass, slot, grp) += grp == 1 ? half : gain - half;
      }
    } else {
      gAnalyzerTotals.At(l.HoldingClass, Analyzer_Year_Slot(l.YearSold), grp) += gain;
    }
  }
}

}  // namespace

void Total_Analyzer_Lots() {
  const bool own_case_count = gMultiNonresident != 0 && gAnalyzerWindowOpen == 0;
  const Int16 cases = gNumCases;
  if (own_case_count) gNumCases = 1;
  const Totals_Run run = Size_Totals();
  for (int r = 1; r <= run.lots; ++r) {
    const SecurityLot& l = gSecurityLots[static_cast<size_t>(r)];
    if (Place_Of(l.HoldingClass)) Add_Lot_Gain(l, run);
  }
  if (own_case_count) gNumCases = cases;
}

void Build_Analyzer_Grid(Int16& totals_rows) {
  // 1.
  Busy_Cursor_On();
  // 2. A multi-nonresident analysis totals one case.
  const bool own_case_count = gMultiNonresident != 0 && gAnalyzerWindowOpen == 0;
  if (own_case_count) gNumCases = 1;
  grid::Spread* g = gAnalyzerWindowOpen != 0 ? gAnalyzerGrid : nullptr;
  // 4.
  Int32 saved_row = 0, saved_col = 0;
  bool saved_redraw = false;
  if (g) {
    saved_row = g->Row();
    saved_col = g->Col();
    saved_redraw = g->ReDraw();
    g->set_ReDraw(false);
  }
  // 3, 5-7.
  const Totals_Run run = Size_Totals();
  totals_rows = run.totals_rows;
  const int lots = run.lots;
  const bool annual = run.annual;
  const int groups = run.groups;
  const std::vector<double>& factors = run.factors;
  // 8. The totals block below the row after the lots.
  const Int32 first_block_row = std::max(lots, 1) + 1;
  if (g) Layout_Totals_Block(*g, first_block_row, first_block_row + totals_rows);
  // 9. The lots' gains.
  Int16 overflow = 0;
  auto amount_text = [&](double v) {
    Int16 over = 0;
    std::string t = Format_Lot_Amount(v, over);
    if (over != 0) overflow = -1;
    return t;
  };
  if (gCalcsOn != 0) {
    for (int r = 1; r <= lots; ++r) {
      const SecurityLot& l = gSecurityLots[static_cast<size_t>(r)];
      if (g)
        for (int c = 8; c <= 15; ++c) g->SetText(c, r, "");
      const Class_Place* place = Place_Of(l.HoldingClass);
      if (!place) continue;
      const double gain = l.SalesPrice - l.CostBasis;
      if (g) {
        const std::string t = amount_text(gain);
        g->SetText(place->total_col, r, t);
        g->SetText(place->grid_col, r, t);
      }
      Add_Lot_Gain(l, run);
    }
  }
  // 10-12. The totals texts.
  if (g && gCalcsOn != 0) {
    Int32 row = first_block_row;
    auto amounts = [&](Int32 r, auto value) {
      for (int c = 8; c <= 15; ++c) g->SetText(c, r, amount_text(value(c)));
    };
    if (annual) {
      for (int k = 1; k <= gNumCases; ++k) {
        std::string title;
        Annualization_Period_Title(static_cast<Int16>(k), title);
        const double f = factors[static_cast<size_t>(k - 1)];
        g->SetText(1, ++row, "Totals:  " + std::to_string(gFirstYear) + " " + title);
        amounts(row, [&](int c) { return Column_Amount(c, k, 1); });
        g->SetText(1, ++row, "Annualization Factor");
        for (int c = 8; c <= 15; ++c) g->SetText(c, row, basic::Trim(basic::Str(f)));
        g->SetText(1, ++row, "Annualized Amounts");
        amounts(row, [&](int c) { return Round_Amount(Column_Amount(c, k, 1) * f); });
        if (k < gNumCases) ++row;
      }
    } else {
      for (int y = gAnalyzerFirstYear; y <= gAnalyzerLastYear; ++y) {
        const Int16 slot = Analyzer_Year_Slot(static_cast<Int16>(y));
        if (slot == 0) continue;
        g->SetText(1, ++row, "Totals:  " + std::to_string(y));
        if (gNumCases > 1) {
          for (int grp = 1; grp <= groups; ++grp) {
            std::string label;
            const std::string title = gCaseTitles.size() ? gCaseTitles(grp) : std::string();
            if (Multi_Case_Layout()) {
              label = title;
            } else {
              label = gMinorChildAnalysis != 0 ? (grp == 1 ? "Parent" : "Child " + std::to_string(grp - 1))
                                               : "Case " + std::to_string(grp);
              if (!title.empty()) label += ":  " + title;
            }
            g->SetText(1, ++row, "  " + label);
            amounts(row, [&](int c) { return Column_Amount(c, slot, grp); });
          }
        } else {
          amounts(row, [&](int c) { return Column_Amount(c, slot, 1); });
        }
      }
    }
  }
  // 13.
  if (g) {
    g->set_Row(saved_row);
    g->set_Col(saved_col);
    g->set_ReDraw(saved_redraw);
  }
  // 14-15.
  if (gCalcsOn != 0) Post_Analyzer_Totals();
  if (own_case_count) gNumCases = static_cast<Int16>(gExtraNonresCount + 2);
  // 16.
  if (overflow != 0) {
    // The grid's repaint goes first, so the warning stands over the totals it is about.
    if (Child_Screen* screen = Child_Screen_In_Use()) screen->Do_Events();
    Show_Message(gDollarDigits >= 10 ? 56 : 55, "");
  }
  Busy_Cursor_Off();
}

void Hold_Typed_Target_Amounts() {
  if (!Plan_Has_Lots()) Hold_Targets(false);
}

void Release_Analyzer_Worksheet() {
  // The analyzer's worksheet is emptied and goes out of use as a killed worksheet does, while the
  // rows it fed keep what they hold now, or take back what was typed there.
  Give_Back_Typed_Amounts();
  std::vector<double> kept;
  for (const Class_Place& p : kPlaces)
    for (int c = 1; c <= kCellColumns; ++c) kept.push_back(gCellValues(p.ws, p.row, static_cast<Int16>(c)));
  Clear_Worksheet_Cells(kAnalyzerWs);
  size_t k = 0;
  for (const Class_Place& p : kPlaces)
    for (int c = 1; c <= kCellColumns; ++c) gCellValues(p.ws, p.row, static_cast<Int16>(c)) = kept[k++];
  gHeld.held = false;
  // Every row that worksheet 89 feeds takes entries again.
  std::vector<std::pair<Int16, Int16>> rows;
  for (const Class_Place& p : kPlaces) rows.emplace_back(p.ws, p.row);
  if (gWsFeedPairs.size() != 0)
    for (Int16 ws = 1; ws <= kLastBuiltInWs && ws <= gWsFeedPairs.UBound(); ++ws)
      for (auto [row, sub] : gWsFeedPairs(ws).Pairs())
        if (sub == kAnalyzerWs && row >= 1 && std::find(rows.begin(), rows.end(), std::make_pair(ws, row)) == rows.end())
          rows.emplace_back(ws, row);
  for (auto [ws, row] : rows) {
    const Int16 type = Row_Type_Of(ws, row);
    if (Row_Type_Base(type) != type) Put_Row_Type(ws, row, Row_Type_Base(type));
    Show_Row_Caption(ws, row, gRowBulletDot);
  }
  gWorksheetInUse(kAnalyzerWs) = 1;
}

void Post_Analyzer_Totals() {
  if (!Plan_Has_Lots()) {
    Give_Back_Typed_Amounts();
    return;
  }
  Take_Target_Rows();
  auto put = [](int col, auto value) {
    for (int t = 0; t < kTargets; ++t) {
      const Class_Place& p = kPlaces[t];
      const double v = value(p.cls);
      // No amount for a row that does not apply in the column leaves the calculation's mark
      // there: a layout step that posts the totals again without a recalculation (the
      // assumptions confirmed unchanged) does not show 0 in its place.
      double& cell = gCellValues(p.ws, p.row, static_cast<Int16>(col));
      if (!(v == 0 && basic::Is_NA(cell))) cell = v;
      if (col >= 1 && col <= kCellColumns) gHeld.posted[t][col - 1] = v;
    }
  };
  if (gAnnualizationAnalysis != 0) {
    for (int k = 1; k <= gNumCases && k <= gAnalyzerTotals.slot_count; ++k) {
      const double f = Annualization_Factor(static_cast<double>(gFilingStatus), static_cast<Int16>(k));
      put(k, [&](int cls) { return Round_Amount(f * gAnalyzerTotals.At(cls, k, 1)); });
    }
    return;
  }
  const double sign = gDataLayout == 4 ? -1 : 1;
  for (int i = 1; i <= gNumCases; ++i) {
    for (int j = 1; j <= gNumYears; ++j) {
      const Int16 slot = Analyzer_Year_Slot(static_cast<Int16>(gFirstYear + j - 1));
      if (slot == 0) continue;
      const int col = (i - 1) * gNumYears + j;
      if (Multi_Case_Layout() && i == 3) {
        put(col, [&](int cls) { return sign * gAnalyzerTotals.At(cls, slot, 1) + gAnalyzerTotals.At(cls, slot, 2); });
      } else if (i <= gAnalyzerTotals.groups) {
        put(col, [&](int cls) { return gAnalyzerTotals.At(cls, slot, i); });
      }
    }
  }
}
