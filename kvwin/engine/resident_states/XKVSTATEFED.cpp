// The federal income tax the resident state lets the taxpayer deduct: the federal amounts the
// specification names, prorated to the state income, limited, and posted where the state takes
// the deduction (the state adjusted gross income, a deduction from the taxable income, the second
// schedule's base, or the itemized deductions).

#include <sstream>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/resident_states/KVSTATESTEPS.h"

namespace {

double RA(double x) { return Round_Amount(x); }
double Spec69(Int16 row) { return Cell(69, row, gStateSpecColumn); }

// Limit bands from 2009 (limit in 2006 dollars, threshold of other statuses, threshold of joint
// and head of household returns).
const char* const kFedTaxLimitBands = "5500,125000,250000,4400,130000,260000,3300,135000,270000,2200,140000,280000,"
                                      "1100,145000,290000";

}  // namespace

void FED_TAX_FOR_STATE() try {
  basic::RoutineScope scope("kvstates.FED_TAX_FOR_STATE");
  const Int16 year = Calc_Year();
  const double fs = Cell(48, 1);
  for (Int16 r = 2; r <= 10; ++r) Cell(51, r) = 0;
  if (Spec_Switch(69, 6)) Cell(51, 2) = Slot(30);
  if (Spec_Switch(69, 7)) Cell(51, 3) = Slot(31);
  if (Spec_Switch(69, 8)) Cell(51, 4) = Cell(23, 12);
  if (Spec_Switch(69, 9)) Cell(51, 5) = RA(Cell(23, 6));
  if (Spec_Switch(69, 10)) {
    Cell(51, 6) = -Slot(28);
    if (Cell(51, 6) > Cell(51, 4) + Cell(51, 2)) Cell(51, 6) = Cell(51, 4) + Cell(51, 2);
  }
  if (Spec_Switch(69, 11)) Cell(51, 7) = Cell(23, 7);
  if (Spec_Switch(69, 12)) Cell(51, 8) = Cell(23, 9) + Cell(23, 10);
  if (Spec_Switch(69, 13)) Cell(51, 9) = -Cell(10, 35);
  if (Spec_Switch(69, 14) && year >= 2013) Cell(51, 10) = Cell(178, 41);
  double sum = 0;
  for (Int16 r = 2; r <= 11; ++r) sum += Cell(51, r);
  Cell(51, 12) = Zero_If_Negative(sum);
  // Proration to the state income.
  Cell(51, 13) = Cell(51, 15) = 0;
  if (Spec_Switch(69, 15)) {
    Cell(51, 13) = Cell(48, 4) + Cell(48, 3);
    const double r = Cell(51, 14) + Cell(51, 13);
    Cell(51, 15) = Cell(48, 3);
    if (Cell(51, 15) > 0 && r > 0 && Cell(51, 15) > r)
      Cell(51, 17) = RA(r * Cell(51, 12) / Cell(51, 15));
    else
      Cell(51, 17) = r > 0 ? Cell(51, 12) : 0;
  } else {
    Cell(51, 17) = Cell(51, 12);
  }
  double d = Spec69(17) == 0 ? Cell(51, 17) : RA(Spec69(17) * Cell(51, 17) / 100);
  // Limit.
  double l = Spec69(19);
  const bool banded = Spec_Switch(34, 28);
  if (banded) {
    if (year < 2009) {
      if (fs == 3) l = RA(l / 2);
    } else {
      std::istringstream list(kFedTaxLimitBands);
      std::string field;
      l = 0;
      const double agi = Cell(1, 6);
      for (int band = 1; band <= 5; ++band) {
        double v[3];
        for (double& x : v) {
          std::getline(list, field, ',');
          x = std::stod(field);
        }
        double limit = 0;
        INFLATE(2006, year, v[0], 50, 0, limit);
        if (fs == 3 && year >= 2013) limit = RA(limit / 2);
        const double threshold = (fs == 2 || fs == 4) ? v[2] : v[1];
        if (threshold > agi) {
          l = limit;
          break;
        }
      }
    }
  }
  // Missouri's limit, and the limit of a deduction the itemized deductions take (Montana's 5,000,
  // 10,000 on a joint return), are halved for every filing status but joint.
  if ((Spec_Switch(34, 14) || Spec_Switch(69, 5)) && fs != 2) l = RA(l / 2);
  if (banded && year >= 2009) {
    if (d > l) d = l;
  } else if (l != 0 && d > l) {
    d = l;
  }
  if (Spec69(18) != 0 && d < Spec69(18)) d = Spec69(18);
  Cell(51, 18) = d;
  Cell(48, 5) = Spec_Switch(69, 2) ? -d : 0;
  Cell(48, 9) = Spec_Switch(69, 3) ? d : 0;
  Cell(60, 3) = Spec_Switch(69, 4) ? d : 0;
  Cell(52, 12) = Spec_Switch(69, 5) ? d : 0;
} catch (...) {
  Report_Caught_Error();
}
