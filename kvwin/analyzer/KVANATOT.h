#pragma once
// The analyzer's totals: every classified lot's gain added up by holding-period class, year of sale
// (or annualization period) and case group, written into the analyzer grid while its window is
// open, and posted into the capital gain and loss cells that the calculation reads.

#include <vector>

#include "platform/basic/basic.h"
#include "platform/grid/Spread.h"

// The sums of the last build: class 1-7, slot 1-S, group 1-G.
struct Analyzer_Totals {
  int slot_count = 0, groups = 0;  // ("slots" is a word of the window layer)
  std::vector<double> sums;
  double& At(int cls, int slot, int group) {
    return sums.at(static_cast<size_t>(((cls - 1) * slot_count + (slot - 1)) * groups + (group - 1)));
  }
};
extern Analyzer_Totals gAnalyzerTotals;
// Outside an annualization analysis: the slot of each sale year from gAnalyzerFirstYear (0 = none);
// in one, slot k is period k.
extern std::vector<basic::Int16> gAnalyzerYearSlots;
extern basic::Int16 gAnalyzerFirstYear, gAnalyzerLastYear;

// The analyzer window's grid while the window is open (null otherwise); the build writes the lots'
// gains and the totals block into it.
extern grid::Spread* gAnalyzerGrid;

// Rebuilds the totals; totals_rows receives the number of grid rows of the totals block. With
// calculations on, posts them (Post_Analyzer_Totals).
void Build_Analyzer_Grid(basic::Int16& totals_rows);
// The totals alone, from the lots, whether calculations are on or off: no grid, no posting.
void Total_Analyzer_Lots();
// The totals into worksheets 4, 92 and 121 of every data column. Only a plan that has lots is
// posted: its target rows then become rows fed by the analyzer, and the amounts typed there before
// are kept aside; once the plan has no lots any more they are given back.
void Post_Analyzer_Totals();

// The analyzer window opens on a plan without lots: what its target rows hold now was typed, and is
// kept aside to be given back should lots come and go while the window is open.
void Hold_Typed_Target_Amounts();
// The plan has no lots any more (the window closes on none): the typed amounts come back, the rows
// fed by the analyzer take entries again and worksheet 89 is out of use. No cell is cleared.
void Release_Analyzer_Worksheet();

// The slot of a sale year, 0 when it has none.
basic::Int16 Analyzer_Year_Slot(basic::Int16 year);
