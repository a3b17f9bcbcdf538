#include "kvwin/analyzer/KVANATOT.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "kvwin/analyzer/KVANALYZ.h"
#include "kvwin/analyzer/KVSECLOT.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVANNUAL.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"

using basic::Int16;
using basic::Int32;

Analyzer_Totals gAnalyzerTotals;
std::vector<Int16> gAnalyzerYearSlots;
Int16 gAnalyzerFirstYear = 0, gAnalyzerLastYear = 0;
grid::Spread* gAnalyzerGrid = nullptr;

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

void Build_Analyzer_Grid(Int16& totals_rows) {
  // 1.
  Busy_Cursor_On();
  // 2. A multi-nonresident analysis totals one case.
  const bool own_case_count = gMultiNonresident != 0 && gAnalyzerWindowOpen == 0;
  if (own_case_count) gNumCases = 1;
  // 3.
  gAnalyzerTotals = Analyzer_Totals{};
  gAnalyzerYearSlots.clear();
  totals_rows = 0;
  const int lots = Security_Lot_Count();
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
  // 5.
  gAnalyzerFirstYear = gFirstYear;
  gAnalyzerLastYear = static_cast<Int16>(gFirstYear + gNumYears - 1);
  std::vector<double> factors;
  const bool annual = gAnnualizationAnalysis != 0;
  int groups = 1;
  if (annual) {
    // 6. One slot per period; per period a totals, a factor and an annualized row, a blank between.
    const int n = gNumCases;
    for (int k = 1; k <= n; ++k) {
      gAnalyzerYearSlots.push_back(static_cast<Int16>(k));
      factors.push_back(Annualization_Factor(static_cast<double>(gFilingStatus), static_cast<Int16>(k)));
    }
    totals_rows = static_cast<Int16>(4 * n - 1);
    gAnalyzerTotals.slot_count = n;
  } else {
    // 7. The plan's years first, then the other sale years as the lots first show them.
    for (int k = 1; k <= lots; ++k) {
      const SecurityLot& l = gSecurityLots[static_cast<size_t>(k)];
      if (l.HoldingClass == hpNone) continue;
      if (l.YearSold < gAnalyzerFirstYear) gAnalyzerFirstYear = l.YearSold;
      else if (l.YearSold > gAnalyzerLastYear) gAnalyzerLastYear = l.YearSold;
    }
    gAnalyzerYearSlots.assign(static_cast<size_t>(gAnalyzerLastYear - gAnalyzerFirstYear + 1), 0);
    Int16 used = 0;
    for (int y = gFirstYear; y <= gFirstYear + gNumYears - 1; ++y)
      gAnalyzerYearSlots[static_cast<size_t>(y - gAnalyzerFirstYear)] = ++used;
    for (int k = 1; k <= lots; ++k) {
      const SecurityLot& l = gSecurityLots[static_cast<size_t>(k)];
      if (l.HoldingClass == hpNone) continue;
      Int16& s = gAnalyzerYearSlots[static_cast<size_t>(l.YearSold - gAnalyzerFirstYear)];
      if (s == 0) s = ++used;
    }
    groups = Multi_Case_Layout() ? gNumCases - 1 : gNumCases;
    gAnalyzerTotals.slot_count = used;
    totals_rows = static_cast<Int16>(groups > 1 ? used + used * groups : used);
  }
  gAnalyzerTotals.groups = groups;
  gAnalyzerTotals.sums.assign(static_cast<size_t>(7 * gAnalyzerTotals.slot_count * groups), 0.0);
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
      for (int grp = 1; grp <= groups; ++grp) {
        if (grp <= 32 && ((static_cast<std::uint32_t>(l.IncludeInCase) >> (grp - 1)) & 1U) == 0) continue;
        if (annual) {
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
  if (overflow != 0) Show_Message(gDollarDigits >= 10 ? 56 : 55, "");
  Busy_Cursor_Off();
}

void Post_Analyzer_Totals() {
  if (Security_Lot_Count() == 0) return;
  auto put = [](int col, auto value) {
    for (const Class_Place& p : kPlaces) gCellValues(p.ws, p.row, static_cast<Int16>(col)) = value(p.cls);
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
