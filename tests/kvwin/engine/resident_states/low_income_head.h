#pragma once
// The fifth household of the state tables: a head of household with low income and the earned
// income credit, entered on the federal worksheets as a preparer enters it.
//
// Head of household, under 65, wages 20,000, one qualifying child under 17 (two federal
// exemptions), standard deduction; the earned income credit computed for one qualifying child.
// Worked by hand from the Form 1040 instructions of each year:
//   2016: standard deduction 9,300, two exemptions of 4,050: taxable income 20,000 - 17,400 =
//         2,600; Tax Table line 2,600 - 2,625: 261; the child tax credit of 1,000 is limited to
//         the tax: income tax 0. Earned income credit (EIC Table, one child, line 20,000 - 20,050):
//         3,373 - 15.98 % x (20,025 - 18,190) = 3,079.77, 3,080.
//   2017: standard deduction 9,350: taxable income 2,550; line 2,550 - 2,575: 256; income tax 0
//         after the child tax credit. EIC 3,400 - 15.98 % x (20,025 - 18,340) = 3,130.74, 3,131.
//   2018: standard deduction 18,000, no exemptions: taxable income 2,000; line 2,000 - 2,025: 201;
//         income tax 0 after the child tax credit of 2,000. EIC 3,461 - 15.98 % x (20,025 -
//         18,660) = 3,242.87, 3,243.

#include "tests/kvwin/engine/resident_states/household_table.h"

namespace low_income_head {

inline households::Household Head_Of_Household_Low_Income() {
  return {.name = "head of household with low income", .status = 4, .exemptions = 2, .children = 1,
          .wages = 20000};
}

// The earned income credit worksheet's answers for the household: compute the credit, one
// qualifying child.
inline std::vector<household_table::Line> Earned_Income_Credit_Entries() { return {{41, 1, 2}, {41, 2, 1}}; }

}  // namespace low_income_head
