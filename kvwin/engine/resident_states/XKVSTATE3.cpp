// The Rhode Island phase-out of personal exemptions and of the standard deduction.

#include <cmath>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_tax/XKVLUMP.h"
#include "kvwin/engine/resident_states/KVSTATESTEPS.h"

namespace {

// Threshold and step width of the phase-out by year, from 2011, as the Rhode Island instructions
// index them (the last year's pair serves every later year).
struct Ri_Phaseout_Year { Int16 year; double threshold, width; };
constexpr Ri_Phaseout_Year kRiPhaseout[] = {{2011, 175000, 5000}, {2012, 181900, 5200}, {2013, 186550, 5350},
                                            {2014, 189700, 5400}, {2015, 192700, 5500}, {2016, 193600, 5550},
                                            {2017, 195150, 5550}, {2018, 199000, 5700}};

double Whole_Steps(double x) {
  gTempAmount = x - std::floor(x);
  return gTempAmount > 0 ? std::floor(x) + 1 : x;
}

}  // namespace

void RI_PHASEOUT(double count, double& amount, double& income, double& result) {
  const Int16 year = Calc_Year();
  const double product = count * amount;
  if (year <= 2010) {
    result = product;
    gPhaseoutExcess = FNGREATER(0, income - gPhaseoutBase(gCalcColumn));
    if (gPhaseoutExcess > 0) {
      const double steps = Whole_Steps(gPhaseoutExcess / (Cell(1, 1) == 3 ? 1250 : 2500));
      gPhaseoutSteps = FNLESSER(2 * steps, 100);
      result = Round_Amount((1 - gPhaseoutSteps / 100) * result);
    }
    return;
  }
  const Ri_Phaseout_Year* row = &kRiPhaseout[0];
  for (const auto& r : kRiPhaseout)
    if (r.year <= year) row = &r;
  gPhaseoutSteps = Whole_Steps(FNGREATER(0, income - row->threshold) / row->width);
  result = FNGREATER(0, product - product * gPhaseoutSteps * 20 / 100);
}
