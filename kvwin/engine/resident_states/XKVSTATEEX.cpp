// Resident personal exemptions: the table of five exemption kinds and the state rules that
// replace it.

#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_tax/XKVLUMP.h"
#include "kvwin/engine/new_york_states/KVNYRULES.h"
#include "kvwin/engine/resident_states/KVSTATESTEPS.h"

// Computes the resident personal exemption and posts it to worksheet 48, with any credit going to
// [62,7]. STATE_PERS_EX takes one branch by state switch and year: a state's own routine, or a
// loop over five kinds that multiplies amounts of worksheet 67 by the counts in [49,1] to [49,5].
// Row 7 of worksheet 49 gathers the deduction and row 9 the credit. STATE_PE_PHASEOUT hands its
// reduced amount back in gPhasedExemptionAmount, so it must run just before that is read, while
// VERMONT_PE_PHASEOUT writes through its result argument.
double gPhasedExemptionAmount = 0;
KV_WORKING_STATE(gPhasedExemptionAmount);

namespace {

double RA(double x) { return Round_Amount(x); }
double Spec67(Int16 row) { return Cell(67, row, gStateSpecColumn); }
double Round_Up(double x) { return std::ceil(x); }

}  // namespace

void VERMONT_PE_PHASEOUT(double count, double& result, double income, double filing_status) try {
  basic::RoutineScope scope("kvstates.VERMONT_PE_PHASEOUT");
  const Int16 year = Calc_Year();
  INFLATE(1988, year, 2000, 50, 0, result);
  // Keeps the full amount of one exemption, because result is reduced and multiplied by the count
  // below, while the rules of 2006 to 2009 start again from the unreduced amount.
  const double f = result;
  double percent = 0;
  if (year >= 1991 && year <= 2009) {
    gPhaseoutExcess = Zero_If_Negative(income - gPhaseoutBase(gCalcColumn));
    if (gPhaseoutExcess > 0) {
      // A started step counts in full: an excess of 6,000 is 2.4 steps of 2,500, so 3 steps and 6
      // percent; for status 3 it is 4.8 steps of 1,250, so 5 steps and 10 percent.
      const double steps = Round_Up(gPhaseoutExcess / (filing_status == 3 ? 1250 : 2500));
      percent = FNLESSER(2 * steps, 100);
      if (year == 2006 || year == 2007) percent = 2 * percent / 3;
      if (year == 2008 || year == 2009) percent = percent / 3;
      result = RA((1 - percent / 100) * result);
    }
  }
  result = count * result;
  if (year < 2006 || year > 2009) return;
  const double limit = filing_status == 3 ? 61250 : 122500;
  // Above the limit a fixed share of each exemption stays, one third through 2007 and two thirds
  // after. Below it the reduction is rounded once on the total, not per exemption as above.
  if (gPhaseoutExcess > limit)
    result = std::trunc((year <= 2007 ? f / 3 : 2 * f / 3) + gRoundHalf) * count;
  else if (gPhaseoutExcess > 0)
    result = f * count - RA(f * count * percent / 100);
  else
    result = count * f;
} catch (...) {
  Report_Caught_Error();
}

// Leaves the amount of a single exemption; the caller multiplies by the count. Zeroing it first
// means a status other than 1, 2, 3, 4 or 7 ends with 0 and not with an earlier state's amount.
void STATE_PE_PHASEOUT() {
  gPhasedExemptionAmount = 0;
  const double fs = Cell(48, 1);
  double base = 0;  // a qualifying widow(er) has no threshold: no phase-out
  if (fs == 1)
    base = 100000;
  else if (fs == 2 || fs == 3)
    base = 150000;
  else if (fs == 4)
    base = 125000;
  else if (fs != 7)
    return;
  double threshold = 0;
  if (base != 0) INFLATE(1990, Calc_Year(), base, 50, 0, threshold);
  if (fs == 3) threshold /= 2;
  if (Spec_Switch(67, 17))
    INFLATE(1988, Calc_Year(), 2000, 50, 0, gPhasedExemptionAmount);
  else
    gPhasedExemptionAmount = Spec67(2);
  if (base == 0) return;
  gPhaseoutExcess = Zero_If_Negative(Cell(1, 6) - threshold);
  if (gPhaseoutExcess == 0) return;
  const double steps = Round_Up(gPhaseoutExcess / (Cell(1, 1) == 3 ? 1250 : 2500));
  // The cap keeps the factor below from turning negative: 51 steps would give 102 percent.
  gPhaseoutSteps = FNLESSER(2 * steps, 100);
  gPhasedExemptionAmount = RA((1 - gPhaseoutSteps / 100) * gPhasedExemptionAmount);
}

void STATE_PERS_EX() try {
  basic::RoutineScope scope("kvstates.STATE_PERS_EX");
  const Int16 year = Calc_Year();
  const double fs = Cell(48, 1);
  const bool person = fs != 5 && fs != 6;
  // The first match wins, and a state before its starting year falls through to the table at the
  // end.
  if (Spec_Switch(34, 5) && year >= 1991 && person) {
    CA_PE_PHASEOUT();
  } else if (Spec_Switch(34, 12) && year >= 1995 && person) {
    NC_PE_PHASEOUT();
  } else if (Spec_Switch(34, 20) && year >= 2010) {
    double amount = Spec67(2);
    RI_PHASEOUT(Cell(49, 1), amount, Cell(48, 6), Cell(49, 7));
    Cell(49, 9) = 0;
  } else if ((year == 2001 && Spec_Switch(34, 19)) || (year >= 2001 && year <= 2009 && Spec_Switch(34, 20))) {
    VERMONT_PE_PHASEOUT(Cell(49, 1), gInflateResult, Cell(48, 6), Cell(48, 1));
    Cell(49, 7) = gInflateResult;
    Cell(49, 9) = 0;
  } else if (Spec_Switch(34, 24) && year >= 2007) {
    ALABAMA_PERS_EX(Cell(49, 2), Cell(49, 3), Cell(48, 6), Cell(49, 7));
    Cell(49, 9) = 0;  // deductions only: no credit of an earlier state stays
  } else if (Spec_Switch(34, 6) && year >= 2008) {
    MARYLAND_PERS_EX(Cell(48, 1), Cell(49, 1), Cell(49, 2), Cell(49, 3), Cell(49, 7));
    Cell(49, 9) = 0;
  } else if (Spec_Switch(34, 21) && year >= 2009) {
    HAWAII_PERS_EX(Cell(48, 1), Cell(48, 6), Spec67(2), Spec67(5), Cell(49, 1), Cell(49, 2), Cell(49, 7), Cell(49, 9));
  } else {
    // The table: per kind, amount x count into the deduction or, by the kind's switch, the credit.
    Cell(49, 9) = Cell(49, 7) = 0;
    for (Int16 k = 1; k <= 5; ++k) {
      // Each kind has its amount in row 3k-1 and its credit switch in row 3k, so kind 2 reads rows
      // 5 and 6.
      const Int16 t = Spec_Switch(67, static_cast<Int16>(3 * k)) ? 9 : 7;
      double a = Spec67(static_cast<Int16>(3 * k - 1));
      if (Spec_Switch(34, 18) && fs == 3 && (k == 1 || k == 3)) a = RA(a / 2);
      Cell(49, t) = Cell(49, t) + RA(a * Cell(49, k));
      // The rules below may assign instead of add only because kind 1 comes first, when its own
      // share is all the cell holds. In another loop order they would wipe out the other kinds.
      if (k != 1) continue;
      if (Spec_Switch(67, 17)) {
        Cell(49, t) = RA(Slot(36) * Cell(49, 1));
      } else if (Spec_Switch(67, 18) && Spec_Switch(34, 28) && year >= 2007) {
        if (year >= 2009 && year <= 2012) {
          double w = 0;
          OREGON_PERSONAL_EXEMPTION(Cell(49, t), w);
          Cell(49, t) = FNGREATER(std::floor(0.33 * a + 0.5) * Cell(49, 1), w);
        } else if (year >= 2013) {
          const double agi = Cell(1, 6);
          if (((fs == 1 || fs == 3) && agi > 100000) || ((fs == 2 || fs == 4) && agi > 200000)) Cell(49, t) = 0;
        } else {
          // At most two thirds can be lost: with 300 and Slot(126) at 80, the reduced 60 gives way
          // to 100.
          Cell(49, t) = FNGREATER(RA(Cell(49, t) / 3), RA((1 - Slot(126) / 100) * Cell(49, t)));
        }
      } else if (Spec_Switch(67, 18)) {
        Cell(49, t) = RA((1 - Slot(58) / 100) * Cell(49, t));
      }
      if (Spec_Switch(34, 22) && (year == 2011 || year == 2012)) {
        MINN_PERSONAL_EXEMPTION();
        Cell(49, t) = gMinnExemptionAmount * Cell(49, 1);
      }
      if (Spec_Switch(34, 30) && year >= 2015) {
        STATE_AGI_ADJ();
        DC_PERSONAL_EXEMPTION_PHASEOUT(Cell(1, 6), Cell(48, 4), a, Cell(49, 1), Cell(49, t));
      }
      if (Spec_Switch(67, 19) && year >= 2013) {
        STATE_PE_PHASEOUT();
        Cell(49, t) = gPhasedExemptionAmount * Cell(49, 1);
      }
      if (Spec_Switch(34, 23) && year >= 2018) Cell(49, t) = MAINE_PE_PHASEOUT(Cell(48, 6), fs, Cell(49, t));
    }
    // Has to follow the loop, since only then does row 7 hold all the kinds that go to the
    // deduction.
    if (Spec_Switch(34, 32) && year >= 2014) OHIO_PERSONAL_EXEMPTION(Cell(48, 6), Cell(49, 1), Cell(49, 7));
    if (Spec_Switch(34, 36) && year >= 2017) ILLINOIS_PE_LIMIT(Cell(1, 6), Cell(48, 1), Cell(49, 7));
  }
  Cell(48, 2) = Cell(49, 1) + Cell(49, 2) + Cell(49, 3) + Cell(49, 4) + Cell(49, 5);
  Cell(48, 10) = Cell(49, 8) + Cell(49, 7);
  Cell(62, 7) = Cell(49, 9);
} catch (...) {
  Report_Caught_Error();
}
