// The resident itemized deductions of a column (worksheet 52, posted to [48,7]): the deductions
// taken from the federal return with the state's corrections, the category detail of worksheets
// 53 to 58 and 33, and the state's limits on the detail total.

#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVERROR.h"
#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVSHORT.h"
#include "kvwin/engine/federal_tax/XKVCALCS3.h"
#include "kvwin/engine/new_york_states/KVNYRULES.h"
#include "kvwin/engine/resident_states/KVSTATESTEPS.h"
#include "kvwin/model/KVCELLS.h"

using namespace kveng;

// Works out the resident itemized deductions in two halves that share worksheet 52. STATE_ITEM_DED
// first runs Federal_Half, which corrects the federal total in rows 1 to 11, or clears those rows
// when switch [70,1] is off. Detail_Half then calls the category routines, limits their sum in row
// 25 and, with switch [70,11] on, overwrites what the first half posted to [48,7]. Global flags
// steer single calls of the limitation routine and are reset after them. gStateContribLimit
// carries a limited contribution from Detail_Half into a second run of STATE_CONTRIB.
double gStateContribLimit = 0;
KV_WORKING_STATE(gStateContribLimit);

namespace {

bool Sw(Int16 ws, Int16 row) { return Spec_Switch(ws, row); }
double Value(Int16 ws, Int16 row) { return Cell(ws, row, gStateSpecColumn); }
// A cell can hold this mark instead of a number, so rows 5 and 6 of worksheet 52 are tested and
// set to 0 before they enter a sum.
bool Na(double v) { return v == basic::NotApplicableMark; }
bool Sales_Tax_Year(Int16 y) { return y > 2003 && y < gSalesTaxEndYear; }
// The federal return took the general sales tax rather than the income tax.
bool Took_Sales_Tax(Int16 y) { return Sales_Tax_Year(y) && !(Rnd(gFedSalesTax) < gStateItemBase); }

// The working amounts of the federal-based half, which the detail half reads as well.
struct Federal_Amounts {
  // t is the federal total and n the part kept out of the limitation; d, r, s and a receive the
  // four results of Agi_Floor in that order. b is the start amount, i the income taxes, m the
  // medical correction and k the contributions left after the reduction. The formulas below count
  // on r being zero or negative.
  double t = 0, n = 0, d = 0, r = 0, s = 0, a = 0, b = 0, i = 0, m = 0, k = 0;
};

double Floor_Agi() { return ZIN(Cell(1, 6)); }

void Agi_Floor(double status, double income, double total, double unreduced, double& under, double& reduction,
               double& after, double& allowed) {
  COMPUTE_AGI_FLOOR(status, income, total, unreduced, under, reduction, after, allowed);
}

// Corrections are stored with their sign, negative for what is taken out, so step 11 gets the
// result by plain addition to the start amount.
void Federal_Half(Federal_Amounts& f) {
  const Int16 y = Calc_Year();
  const bool fed_detail = Is_Fed(1, 7);
  const double fed_status = Cell(1, 1);
  const bool trust = fed_status == 5 || fed_status == 6;
  // 1.
  f = Federal_Amounts{};
  for (gLoopIndex = 15; gLoopIndex <= 23; ++gLoopIndex) Cell(52, gLoopIndex) = 0;
  if (Cell(52, 24) != 0) {
    Cell(52, 24) = 0;
    Queue(25);
  }
  Cell(52, 25) = Cell(52, 2) = Cell(52, 9) = 0;
  // 2.
  if (fed_detail) {
    f.t = ZIN(Cell(7, 40));
    if (!Sw(34, 5) && !Sw(34, 22) && !Sw(70, 2) && !Sw(70, 8) && Sales_Tax_Year(y) && Rnd(gFedSalesTax) > gStateItemBase)
      f.t = ZIN(Cell(7, 40) - gFedTaxesDeducted + gFedStateTaxPaid);
    f.n = ZIN(Cell(7, 41));
  }
  // 3-4. The federal limitation.
  if (y == 2013 && Sw(70, 9)) gAgiFloorIndexed1990 = 1;
  if (y <= 1990 || trust) {
    // Without a limitation d, r and s keep their zeros, and the later tests for a base or f.d
    // above zero turn that into no reduction and no division by zero.
    f.a = f.t;
  } else {
    Agi_Floor(fed_status, Floor_Agi(), f.t, f.n, f.d, f.r, f.s, f.a);
    if (y == 2006 && (Sw(34, 27) || Sw(34, 18))) f.r = gAgiFloorReduction;
  }
  // Reset at once, or the flag would also steer the later calls of Agi_Floor, including the second
  // one for 2013 in step 6.
  gAgiFloorIndexed1990 = 0;
  // 5. The start amount.
  if (fed_detail) {
    Cell(52, 1) = f.a;
    f.b = f.a;
  } else {
    f.b = std::fabs(Cell(1, 7));
    Cell(52, 1) = f.b;
  }
  if (Sw(70, 4)) {
    // r is negative, so subtracting it restores what the federal limitation took: 50,000 allowed
    // with r at -2,000 gives 52,000.
    f.b = f.b - f.r;
    Cell(52, 1) = f.b;
  }
  // 6. The income taxes.
  if (!Sw(70, 3)) {
    Cell(52, 2) = 0;
  } else {
    if (y == 2013 && Sw(70, 9) && !trust) {
      // Repeats the limitation with the indexing flag off, so that d and r suit the proration
      // below; f.a then becomes the unreduced total.
      Agi_Floor(fed_status, Floor_Agi(), f.t, f.n, f.d, f.r, f.s, f.a);
      f.a = f.t;
    }
    f.i = Sw(70, 2) ? gFedStateTaxPaid : gStateItemBase;
    if (Sw(70, 4) || y < 1991 || trust) {
      // Never more than the start amount holds: a return that did not itemize federally took no
      // income taxes, whatever its worksheet of itemized deductions keeps from an earlier pass.
      Cell(52, 2) = -Min(f.i, ZIN(f.b));
    } else if (!fed_detail) {
      Cell(52, 2) = 0;
    } else if (y >= 1993 && y <= 2000 && Sw(34, 6) && f.t > 0) {
      // Only the share of the taxes that survived the limitation goes out: with 36,000 allowed of
      // 40,000, taxes of 5,000 give -4,500.
      Cell(52, 2) = -Rnd(f.a / f.t * f.i);
    } else if (Sw(70, 5)) {
      Cell(52, 2) = Sw(70, 6) ? -Min(f.s, f.i) : -Min(f.a, f.i);
    } else if (Sw(70, 7)) {
      const double base = (Sw(34, 11) || (y >= 2013 && Sw(34, 15))) ? f.t : f.d;
      // Takes out the taxes less their part of the reduction: 5,000 with r at -2,000 and a base of
      // 40,000 has already lost 250, so 4,750 goes out.
      Cell(52, 2) = base <= 0 ? -f.i : -Rnd(f.i * f.r / base + f.i);
      // Leaves up to 5,000 of the taxes deductible: if 8,000 was to go out, only 3,000 does.
      if (y >= 2009 && y <= 2014 && Sw(34, 19)) Cell(52, 2) = -ZIN(Min(f.a, -Cell(52, 2)) - 5000);
    } else {
      // Measures the effect of the taxes by limiting the total a second time without them; 33,500
      // against 38,000 gives -4,500. The results go to gAgiFloorOut so that the amounts in f stay
      // as they were for the steps that follow.
      Agi_Floor(fed_status, Floor_Agi(), f.t - f.i, f.n, gAgiFloorOut(5), gAgiFloorOut(6), gAgiFloorOut(7),
                gAgiFloorOut(8));
      Cell(52, 2) = gAgiFloorOut(8) - f.a;
    }
  }
  // 7. The sales taxes.
  if (Took_Sales_Tax(y)) {
    if (Sw(70, 2)) {
      Cell(52, 2) = 0;
    } else if (Sw(34, 22)) {
      Cell(52, 2) = -Min(f.a, Rnd(gFedSalesTax));
    } else if (fed_detail && !Sw(70, 8)) {
      // Goes back to worksheet 7 because step 2 may have restated f.t with income taxes. The f.d
      // and f.r read here also feed f.k in step 12.
      f.t = ZIN(Cell(7, 40));
      f.d = Cell(7, 42);
      f.r = Cell(7, 43);
      const double base = Sw(34, 11) ? f.t : f.d;
      Cell(52, 2) = base <= 0 ? -Rnd(gFedSalesTax) : -Rnd(Rnd(gFedSalesTax) * f.r / base + gFedSalesTax);
    }
  }
  // 8.
  Cell(52, 3) = Cell(52, 4) = 0;
  // 9. The state's own limitation.
  const double res_status = Cell(48, 1);
  if (y > 1990 && Sw(34, 5) && res_status != 5 && res_status != 6) {
    gAgiFloorStatusMode = 1;
    if (Na(Cell(52, 5))) Cell(52, 5) = 0;
    // The years of the federal 10,000 limit on taxes: Schedule CA takes the taxes other than
    // income taxes in full. The federal return deducted the real estate and other taxes first
    // (gFedTaxesDeducted is the income tax left within the limit); what the limit kept out of
    // them comes back, and only the income taxes deducted go out.
    const double over_limit =
        y >= 2018 && y <= 2025 && fed_detail
            ? ZIN((Cell(7, 20) - Cell(7, 17)) - (Cell(7, 21) - gFedTaxesDeducted))
            : 0;
    // Replaces whatever steps 6 and 7 left. With other taxes of 12,000, a limited total of 10,000
    // and no income tax within it, 2,000 comes back; with other taxes of 8,000 and 2,000 of income
    // tax within the limit, the row is -2,000.
    Cell(52, 2) = over_limit - gFedTaxesDeducted;
    if (y == 2005 || (y == 2006 && fed_detail)) {
      const double base = Is_Fed(7, 9) ? ZIN(Cell(13, 2) + Cell(13, 1)) : ZIN(Cell(1, 6));
      const double half = Rnd(0.5 * base);
      if (half < Cell(7, 9) + Cell(7, 38)) {
        // Contributions above half of the base go out: 30,000 against a half of 25,000 gives
        // -5,000.
        Cell(52, 3) = -(Cell(7, 9) + Cell(7, 38) - half);
        Queue(-822);
      } else {
        Cell(52, 3) = 0;
      }
    }
    if (y > 2003 && fed_detail) {
      // Rebuilds the casualty loss with 100 taken off [7,5] and removes any federal excess over
      // it: 900 in [7,5] alone leaves 800, so a federal 900 is corrected by -100.
      const double c = ZIN(ZIN(Cell(7, 5) - 100) + Cell(7, 6) + Cell(7, 7));
      Cell(52, 4) = -ZIN(Cell(7, 8) - c);
    }
    // The gain from a 7.5 percent floor: with income of 100,000 and expenses of 12,000, 4,500 is
    // allowed, and 2,000 on the federal return makes the correction 2,500. It has no row in
    // worksheet 52, so each total has to add it separately.
    f.m = y > 2012 ? ZIN(Cell(7, 2) - Rnd(ZIN(Cell(1, 6) * 0.075))) - Cell(7, 4) : 0;
    // The limitation is measured on the deductions Schedule CA allows (before 2018 the income
    // taxes deducted are worksheet 7 row 17 itself).
    double total = f.m + f.t + Cell(52, 2) + Cell(52, 3) + Cell(52, 4) + Cell(52, 5);
    double unreduced = f.n + f.m - Rnd(Cell(7, 38)) + Cell(52, 4);
    Agi_Floor(res_status, Floor_Agi(), total, unreduced, gAgiFloorOut(5), Cell(52, 8), gAgiFloorOut(7), gAgiFloorOut(8));
    gAgiFloorStatusMode = 0;
  } else {
    Cell(52, 8) = 0;
    Put_NA(52, 5);
  }
  // 10. The New York phase-out.
  if (y > 1987 && (Sw(34, 1) || Sw(34, 2)) && res_status < 5) {
    if (Na(Cell(52, 6))) Cell(52, 6) = 0;
    const double amount = Sum("52,2,6") + f.b;
    NY_PHASEOUT(res_status, Cell(48, 6), amount, gNyItemizedReduction);
    Cell(52, 7) = -gNyItemizedReduction;
  } else {
    Put_NA(52, 6);
    Cell(52, 7) = 0;
  }
  // 11. With the federal income tax the state lets the itemized deductions take (row 12).
  Cell(52, 11) = Sum("52,2,3,4,5,6,7,8,9,10,12") + f.b + f.m;
  // 12.
  f.k = f.d > 0 ? Min(Cell(7, 9), Cell(7, 9) - (-f.r / f.d) * Cell(7, 9)) : Cell(7, 9);
  // 13. The percentage rules.
  if (Sw(34, 31)) {
    // Contributions and row 10 stay whole and the rest counts at 70 percent: a start of 30,000
    // with -5,000 in row 2, 5,000 of contributions and nothing in row 10 gives 14,000 + 5,000 =
    // 19,000.
    if (y == 2013) Cell(52, 11) = ZIN(Cell(52, 2) + Cell(52, 1) - f.k - Cell(52, 10)) * 0.7 + f.k + Cell(52, 10);
    if (y == 2014) Cell(52, 11) = ZIN(Cell(52, 2) + Cell(52, 1) - f.k - Cell(7, 37) - Cell(52, 10)) * 0.65 + f.k + Cell(52, 10);
  }
  // 14. Caps.
  if (Sw(34, 23)) {
    if (y == 2013) Cell(52, 11) = Min(Cell(52, 11), 27500);
    if (y == 2014) Cell(52, 11) = Min(Cell(52, 11), Cell(7, 4) + 27950);
    if (y == 2015) Cell(52, 11) = Min(Cell(52, 11), Cell(7, 4) + 28350);
  }
  // 15. The 5-percent reduction.
  if (y > 2012 && Sw(34, 30)) {
    const double threshold = res_status == 3 ? 100000 : 200000;
    const double p = res_status < 5 ? Rnd(ZIN(Cell(48, 6) - threshold) * 0.05) : 0;
    if (Cell(48, 6) < threshold) {
      Cell(52, 11) = Cell(52, 2) + Cell(52, 1) + Cell(52, 10);
    } else {
      const double l = Cell(7, 5) + Cell(7, 4) + Cell(7, 6) + Cell(7, 25);
      Cell(52, 9) = -Min(p, Cell(52, 2) + Cell(52, 1) - l);
      // The items in l come off before the reduction and return after it, so p can at most use up
      // the rest. With status 2 and income of 260,000, p is 5 percent of 60,000, or 3,000.
      Cell(52, 11) = ZIN(Cell(52, 2) + Cell(52, 1) - l - p) + l + Cell(52, 10);
    }
  }
  // 16.
  Cell(48, 7) = Cell(52, 11);
}

// Leaves row 12 alone, since that amount belongs to FED_TAX_FOR_STATE. Queue is called only if a
// nonzero value in row 5, 6 or 10 is lost.
void Clear_Federal_Half() {
  for (Int16 r : {1, 2, 3, 4, 7, 8, 9}) Cell(52, r) = 0;
  if (Cell(52, 10) != 0 || Cell(52, 5) != 0 || Cell(52, 6) != 0) {
    Cell(52, 10) = Cell(52, 5) = Cell(52, 6) = 0;
    Queue(24);
  }
  Cell(52, 11) = 0;
}

// The miscellaneous items of worksheet 7 that belong to the miscellaneous deductions.
double Federal_Miscellaneous() {
  return Cell(7, 26) == 1 ? Sum("7,27,28,29,30,31,32,33,34") : Sum("7,30,31,32,33,34");
}

void Detail_Half(Federal_Amounts& f) {
  const Int16 y = Calc_Year();
  const double res_status = Cell(48, 1);
  // 1. The categories.
  auto category = [](Int16 row, auto step) {
    // A category that fails this test is set to zero and not just skipped, so that no amount of an
    // earlier state gets into the sum in row 25.
    if (Is_Fed(52, row))
      step();
    else
      Cell(52, row) = 0;
  };
  category(15, [] {
    // The routine takes these numbers by non-const reference, so they need variables; literals
    // would not compile.
    Int16 ws = 53, sw = 71;
    STATE_MED_CAS_MISC(ws, sw, Cell(7, 2), Cell(7, 4), Cell(52, 15));
  });
  category(16, [] {
    Int16 ws = 54, sw = 72;
    double amount = Rnd(Cell(7, 5)) + Cell(7, 6);
    STATE_MED_CAS_MISC(ws, sw, amount, Cell(7, 8), Cell(52, 16));
  });
  category(17, [] { STATE_CONTRIB(); });
  category(18, [] { STATE_TAXES(); });
  category(19, [] { STATE_INTEREST(); });
  category(20, [] {
    Int16 ws = 58, sw = 76;
    double amount = Federal_Miscellaneous();
    STATE_MED_CAS_MISC(ws, sw, amount, Cell(7, 36), Cell(52, 20));
  });
  category(21, [] { STATE_OTHER(); });
  // 2.
  Cell(52, 25) = Cell(52, 15) + Cell(52, 16) + Cell(52, 17) + Cell(52, 18) + Cell(52, 19) + Cell(52, 20) + Cell(52, 21) + Cell(52, 24);
  // 3. The limitation.
  if (y > 1990 && Sw(43, 1) && res_status != 5 && res_status != 6) {
    const double v = Is_Fed(52, 19) ? Cell(57, 9) : 0;
    const double g = Sw(81, 1) ? Cell(7, 37) : 0;
    const double o = Sw(81, 1) && Cell(7, 26) != 1 ? Cell(7, 27) + Cell(7, 28) + Cell(7, 29) : 0;
    // Collects what the limitation must not touch: the medical and casualty categories, the
    // investment interest and, with switch [81,1] on, the items that STATE_OTHER reports.
    double unreduced = Cell(52, 16) + Cell(52, 15) + v + g + o;
    double income = (Sw(43, 2) ? Cell(48, 6) : Cell(1, 6)) + Cell(52, 14);
    // The flags from here on apply to the one call below. A flag added here must also join the
    // resets after it, or it would stay on for later limitations.
    if (Sw(43, 3)) gAgiFloorMode100000 = 1;
    if ((y > 2010 && Sw(34, 22)) || (y == 2010 && Sw(34, 20)) || (y < 2009 && Sw(34, 7))) gAgiFloorNoYearScaling = 1;
    if (y > 2010 && Sw(34, 21)) gAgiFloorMode166800 = gAgiFloorNoYearScaling = 1;
    if (y > 2012 && Sw(43, 4)) gAgiFloorIndexed1990 = 1;
    gAgiFloorWs52Limit = Sw(34, 22) ? 1 : 0;
    double subject = 0, after = 0;
    // Row 24 is held out of the limitation and added back after it, so it is never reduced.
    double total = Cell(52, 25) - Cell(52, 24);
    Agi_Floor(res_status, income, total, unreduced, subject, Cell(52, 22), after, Cell(52, 25));
    gAgiFloorMode100000 = gAgiFloorNoYearScaling = gAgiFloorIndexed1990 = gAgiFloorMode166800 = 0;
    gAgiFloorWs52Limit = 0;
    Cell(52, 25) = Cell(52, 25) + Cell(52, 24);
    if (Sw(34, 9) || Sw(34, 33)) {
      Cell(52, 23) = subject <= 0 ? -gFedStateTaxPaid : -Rnd(gFedStateTaxPaid * Cell(52, 22) / subject + gFedStateTaxPaid);
      if (Took_Sales_Tax(y)) Cell(52, 23) = 0;
      Cell(52, 25) = Cell(52, 25) + Cell(52, 23);
    } else {
      Cell(52, 23) = 0;
    }
  } else {
    Cell(52, 22) = Cell(52, 23) = 0;
  }
  // 4. Nebraska.
  if (Sw(34, 10)) NE_ITDD_FLOOR();
  // 5. The 5-percent reduction.
  if (y > 2010 && Sw(34, 30)) {
    const double threshold = res_status == 3 ? 100000 : 200000;
    const double p = res_status < 5 ? Rnd(ZIN(Cell(48, 6) - threshold) * 0.05) : 0;
    // Only the part above [7,41] can shrink: a sum of 40,000 with 10,000 there and p at 3,000 ends
    // at 27,000 + 10,000 = 37,000. This replaces the total and row 22 of the limitation above.
    const double l = ZIN(Sum("52,15,16,17,18,19,20,21,24") - Cell(7, 41));
    Cell(52, 22) = -Min(p, l);
    Cell(52, 25) = ZIN(l - p) + Cell(7, 41);
  }
  // 6.
  if (Cell(52, 25) < 0) Cell(52, 25) = 0;
  // 7. Caps by income.
  if (y >= 2011 && y <= 2015 && Sw(34, 21)) {
    const double agi = Cell(1, 6);
    double cap = 0;
    if (res_status == 1 && agi >= 100000) cap = 25000;
    else if (res_status == 4 && agi >= 150000) cap = 37500;
    else if (res_status == 2 && agi >= 200000) cap = 50000;
    else if (res_status == 3 && agi >= 100000) cap = 25000;
    // A cap of 0 means that the income is below the limit for its status. From 2013 contributions
    // stay outside the cap: 60,000 with 20,000 of contributions and a cap of 25,000 gives 45,000,
    // but 25,000 in 2011.
    if (cap > 0) Cell(52, 25) = y >= 2013 ? Min(Cell(52, 25) - Cell(52, 17), cap) + Cell(52, 17) : Min(Cell(52, 25), cap);
  }
  // 8.
  if (Sw(34, 12)) {
    // Rebuilds the total from a few categories, so the others drop out; interest and taxes share
    // one limit of 20,000. Medical expenses join only from 2015.
    if (y == 2014) Cell(52, 25) = Min(Cell(52, 19) + Cell(52, 18), 20000) + Cell(52, 17);
    if (y >= 2015) Cell(52, 25) = Cell(52, 17) + Cell(52, 15) + Min(Cell(52, 19) + Cell(52, 18), 20000);
  }
  // 9. Wisconsin.
  if (y > 2012 && Sw(34, 17) && res_status != 5 && res_status != 6) {
    WISCONSIN_ITEMIZED_PHASEOUT();
    Cell(52, 25) = Sum("52,15,16,17,18,19,20,21,22,24");
  }
  // 10. The percentage rules.
  if (Sw(34, 31) && Sw(70, 11)) {
    if (y >= 2015 && y <= 2017) {
      // Takes the share from worksheets 56 and 57 and not from rows 18 and 19, which are
      // overwritten here, so repeating the step would not halve the amounts twice.
      Cell(52, 18) = ZIN(Cell(56, 4) * 0.5);
      Cell(52, 19) = ZIN(Cell(57, 12) * 0.5);
      Cell(52, 25) = Cell(52, 18) + Cell(52, 17) + Cell(52, 19) + Cell(52, 24);
    } else if (y == 2018 || y == 2019) {
      const double share = y == 2018 ? 0.5 : 0.75;
      Cell(52, 15) = ZIN(Cell(53, 9) * share);
      Cell(52, 18) = ZIN(Cell(56, 4) * share);
      Cell(52, 19) = ZIN(Cell(57, 12) * share);
      Cell(52, 25) = Cell(52, 17) + Cell(52, 15) + Cell(52, 18) + Cell(52, 19) + Cell(52, 24);
    }
  }
  // 11. Maine.
  if (Sw(34, 23) && y >= 2016) {
    // The cap has to come before the phase-out factor: in 2017, 60,000 with no medical amount is
    // cut to 28,600 and a factor of 0.5 leaves 14,300, while the other order would leave 28,600.
    Cell(52, 25) = Min(Cell(52, 25), Cell(7, 4) + (y == 2016 ? 28450 : 28600));
    if (res_status < 5) {
      Cell(52, 25) = MAINE_PHASEOUT(Cell(48, 6), Cell(48, 1)) * Cell(52, 25);
      Cell(52, 25) = Rnd(ZIN(Cell(52, 25) + Cell(52, 24)));
    }
  }
  // 12. The federal limitation on contributions and income taxes, and the cap.
  if (y >= 2015 && Sw(34, 19) && Sw(70, 11)) {
    gAgiFloorCapFrom2015 = 1;
    Agi_Floor(Cell(1, 1), Floor_Agi(), Cell(7, 40), Cell(7, 41), f.d, f.r, f.s, f.a);
    gAgiFloorCapFrom2015 = 0;
    const double c = Cell(55, 6) + Cell(55, 5);
    const bool none = Cell(7, 40) <= 0 || !(Cell(7, 40) > Cell(7, 41)) || f.r >= 0;
    // Contributions stay whole if nothing was reduced, keep a fifth if gAgiFloorCapped is -1, and
    // otherwise keep the allowed share: 10,000 with 36,000 allowed of 40,000 gives 9,000.
    if (none)
      gStateContribLimit = c;
    else if (gAgiFloorCapped == -1)
      gStateContribLimit = c * 0.2;
    else
      gStateContribLimit = Min(c, c * Min(f.a / Cell(7, 40), 1));
    // Runs a second time because the limit is known only now, and it was computed from the rows 5
    // and 6 that the first run needed. It renews [52,17] before the sum below reads it.
    STATE_CONTRIB();
    Cell(52, 22) = f.r;
    if (Cell(7, 40) <= 0 || !(Cell(7, 40) > Cell(7, 41)))
      Cell(52, 23) = 0;
    else if (gAgiFloorCapped == -1)
      Cell(52, 23) = -gFedStateTaxPaid * 0.8;
    else
      Cell(52, 23) = -gFedStateTaxPaid * Min(f.a / Cell(7, 40), 1);
    Cell(52, 25) = Sum("52,15,16,17,18,19,20,21,22,23,24");
    // This calculation's standard deduction, before the driver posts it.
    if (Is_Fed(48, 8)) STATE_STD_DED();
    // Medical expenses and contributions widen the cap: a standard deduction of 6,000 with 3,000
    // and 5,000 of these allows 23,000.
    Cell(52, 25) = ZIN(Min(Cell(52, 25), Cell(48, 8) * 2.5 + Cell(52, 15) + Cell(52, 17)));
  }
  // 13. Posting.
  if (Sw(70, 11)) {
    // Replaces the amount posted by Federal_Half. With this switch off that earlier amount stands
    // and the detail is blanked, unless [70,1] is off too, when step 14 posts 0.
    Cell(48, 7) = Cell(52, 25);
  } else {
    for (gLoopIndex = 15; gLoopIndex <= 21; ++gLoopIndex)
      if (Is_Fed(52, gLoopIndex)) Cell(52, gLoopIndex) = 0;
    Cell(52, 25) = 0;
    for (gLoopIndex = 53; gLoopIndex <= 58; ++gLoopIndex)
      for (Int16 row = 1; row <= gWorksheetRowCount(gLoopIndex); ++row) {
        Int16 type = 0;
        Get_Row_Type(gLoopIndex, row, type);
        // Clears calculated rows only, so rows of other types keep their values for the next
        // calculation.
        if (type == rtCalculated) Put_Cell_Value(gLoopIndex, row, gCalcColumn, 0);
      }
    Cell(33, 1) = Cell(33, 3) = 0;
  }
  // 14.
  if (!Sw(70, 1) && !Sw(70, 11)) Cell(48, 7) = 0;
}

}  // namespace

void STATE_ITEM_DED() try {
  basic::RoutineScope scope("kvstates.STATE_ITEM_DED");
  Federal_Amounts f;
  if (Sw(70, 1))
    Federal_Half(f);
  else
    Clear_Federal_Half();
  Detail_Half(f);
} catch (...) {
  Report_Caught_Error();
}

// ---- the categories --------------------------------------------------------------------------------

void STATE_MED_CAS_MISC(Int16& ws, Int16& sw, double& amount, double& allowed, double& result) try {
  // Serves medical, casualty and miscellaneous deductions alike: an amount less a floor set as a
  // percentage of income. With income of 50,000, a floor of 10 percent and 8,000 of expenses,
  // 3,000 is left.
  basic::RoutineScope scope("kvstates.STATE_MED_CAS_MISC");
  // 1.
  Cell(ws, 1) = (Sw(sw, 3) ? Cell(48, 6) : Cell(1, 6)) + Cell(52, 14);
  Cell(ws, 3) = Cell(ws, 1) + Cell(ws, 2);
  // 2.
  Cell(ws, 5) = Sw(sw, 1) ? allowed : amount;
  Cell(ws, 7) = Cell(ws, 5) + Cell(ws, 6);
  // 3. The floor.
  if (sw == 71 && Sw(71, 5) && Cell(7, 1) == 2)
    Cell(ws, 8) = Rnd(Cell(ws, 3) * 7.5 / 100);
  else
    Cell(ws, 8) = Rnd(Value(sw, 4) * Cell(ws, 3) / 100);
  // Negative income would give a negative floor, and subtracting that would raise the deduction.
  if (Cell(ws, 8) < 0) Cell(ws, 8) = 0;
  // 4.
  Cell(ws, 9) = ZIN(Cell(ws, 7) - Cell(ws, 8));
  result = Cell(ws, 9);
} catch (...) {
  Report_Caught_Error();
}

void STATE_CONTRIB() try {
  basic::RoutineScope scope("kvstates.STATE_CONTRIB");
  const Int16 y = Calc_Year();
  // 1.
  if (Is_Fed(7, 9) && !Sw(73, 1))
    Cell(55, 5) = Rnd(Cell(13, 4)) + Cell(13, 9) + Cell(13, 13) + Cell(13, 18) + Cell(13, 22) + Rnd(Cell(13, 28)) +
                  Rnd(Cell(13, 33)) + Rnd(Cell(13, 38));
  else
    Cell(55, 5) = Rnd(Cell(7, 38)) + Cell(7, 9);
  // 2.
  if (Sw(77, 10)) Cell(55, 5) = y == 2001 ? Cell(7, 9) : 0;
  // 3.
  Cell(55, 1) = (Sw(73, 3) ? Cell(48, 6) : Cell(1, 6)) + Cell(52, 14);
  Cell(55, 3) = Cell(55, 1) + Cell(55, 2);
  // 4.
  Cell(55, 7) = Cell(55, 6) + Cell(55, 5);
  if (y >= 2015 && Sw(34, 19) && Sw(70, 11)) Cell(55, 7) = gStateContribLimit;
  // 5. The limit.
  Cell(55, 9) = Cell(55, 7);
  // A percentage of 0 means no limit, not a limit of 0. At 50 percent, income of 40,000 cuts
  // 25,000 to 20,000; negative income allows nothing.
  if (Value(73, 4) != 0) {
    Cell(55, 8) = Rnd(Value(73, 4) * Cell(55, 3) / 100);
    if (Cell(55, 8) < 0) Cell(55, 8) = 0;
    if (Cell(55, 8) < Cell(55, 9)) Cell(55, 9) = Cell(55, 8);
  }
  // 6.
  Cell(52, 17) = Cell(55, 9);
} catch (...) {
  Report_Caught_Error();
}

void STATE_TAXES() try {
  basic::RoutineScope scope("kvstates.STATE_TAXES");
  const Int16 y = Calc_Year();
  const double res_status = Cell(48, 1);
  // 1. The taxes allowed.
  if (Sw(74, 3)) {
    if (y < 1991) {
      Cell(56, 1) = Cell(7, 18);
    } else {
      Cell(56, 1) = 0;
      // From 1991 the deduction is zero and 5 percent of [7,18] goes to worksheet 62 instead:
      // 3,000 gives 150.
      Cell(62, 8) = Rnd(Cell(7, 18) * 0.05);
    }
  } else if (Sw(74, 4)) {
    if (y < 1996) {
      Cell(56, 1) = 0;
    } else {
      double share = 1.0, cap = 10000;
      if (y == 1996) share = 0.5, cap = 2500;
      if (y == 1997) share = 0.75, cap = 5625;
      if (res_status == 3 && Cell(21, 2) == 2) cap = Rnd(cap / 2);
      // The share is applied before the cap: in 1997, 6,000 gives 4,500, while 9,000 gives 6,750
      // and is cut to 5,625.
      Cell(56, 1) = Min(Rnd(share * Cell(7, 18)), cap);
      if (y == 2009 && Cell(21, 6) == 0) {
        // The higher limit must be tested first, since an income of 300,000 passes both tests.
        if (Cell(48, 6) > 250000)
          Cell(56, 1) = 0;
        else if (Cell(48, 6) > 150000)
          Cell(56, 1) = Min(Cell(56, 1), 5000);
      }
    }
  } else if (Sw(74, 5)) {
    Cell(56, 1) = y < 1999 ? 0 : Min(Cell(7, 18), 2500);
  } else {
    Cell(56, 1) = Sum("7,17,18,19,22");
    if (!Sw(74, 2) && Sales_Tax_Year(y) && Rnd(Cell(7, 16)) > Cell(7, 15))
      Cell(56, 1) = Cell(56, 1) - Cell(7, 17) + Cell(7, 15);
    // Hawaii's high incomes lost the income taxes with the caps of 2011 to 2015 only: from 2016
    // Worksheet A-1 keeps them for every income.
    if (y > 2010 && y < 2016 && Sw(34, 21)) {
      const double agi = Cell(1, 6);
      if (((res_status == 1 || res_status == 3) && agi >= 100000) || (res_status == 2 && agi >= 200000) ||
          (res_status == 4 && agi >= 150000))
        Cell(56, 1) = Cell(56, 1) - Cell(7, 17);
    }
  }
  // 2. The income taxes taken out.
  if (Sw(74, 1)) {
    Cell(56, 2) = Sw(74, 2) ? -Cell(7, 12) : -Cell(7, 17);
    // If the sales tax was at least as high, no income tax is in the deduction, so there is
    // nothing to take out.
    if (Sw(74, 2) && Sales_Tax_Year(y) && !(Rnd(Cell(7, 16)) < Cell(7, 15))) Cell(56, 2) = 0;
  } else {
    Cell(56, 2) = 0;
  }
  // 3.
  if (y >= 2014 && Sw(34, 12)) {
    Cell(56, 1) = Cell(7, 22) + Cell(7, 18);
    Cell(56, 4) = Cell(56, 1) + Cell(56, 3);
  } else if (y >= 2015 && Sw(34, 31) && Sw(70, 11)) {
    Cell(56, 1) = Cell(7, 22) + Cell(7, 18);
    Cell(56, 4) = Cell(56, 1) + Cell(56, 2) + Cell(56, 3);
  } else {
    Cell(56, 4) = Cell(56, 1) + Cell(56, 2) + Cell(56, 3);
  }
  // 4.
  Cell(52, 18) = Cell(56, 4);
} catch (...) {
  Report_Caught_Error();
}

void STATE_INTEREST() try {
  basic::RoutineScope scope("kvstates.STATE_INTEREST");
  const Int16 y = Calc_Year();
  // 1.
  if (Sw(75, 1)) {
    Cell(57, 2) = Rnd(Cell(171, 2)) + Cell(171, 3);
    if (y >= 2014 && Sw(34, 12)) Cell(57, 2) = Cell(171, 3);
  } else {
    Cell(57, 2) = 0;
  }
  // 2-4.
  Cell(57, 3) = Sw(75, 2) ? Cell(171, 4) : 0;
  if (Sw(75, 3))
    Cell(57, 4) = !Sw(75, 4) && Is_Fed(7, 25) ? Cell(16, 5) + Cell(16, 4) : Cell(7, 25);
  else
    Cell(57, 4) = 0;
  if (Sw(75, 7))
    Cell(57, 10) = !Sw(75, 8) && Is_Fed(7, 24) ? Cell(17, 1) : Cell(7, 24);
  else
    Cell(57, 10) = 0;
  // 5.
  Cell(57, 6) = Cell(57, 5) + Cell(57, 4);
  // 6. The investment interest limit.
  if (Sw(75, 5)) {
    const double s = Cell(16, 3) + Cell(16, 2) + Cell(16, 4) + Cell(16, 5);
    // Allots [16,7] by this state's share of the investment interest: 4,000 of 10,000 takes 2,400
    // of 6,000. The test for a zero sum avoids the division.
    Cell(57, 7) = s == 0 ? Cell(16, 7) : Rnd(Cell(16, 7) * Cell(57, 4) / s);
    Cell(57, 8) = Value(75, 6);
    // Allows the interest of row 6 up to the sum of rows 7 and 8; with equal amounts both choices
    // give the same figure.
    Cell(57, 9) = !(Cell(57, 6) < Cell(57, 8) + Cell(57, 7)) ? Cell(57, 8) + Cell(57, 7) : Cell(57, 6);
  } else {
    Cell(57, 7) = Cell(57, 8) = 0;
    Cell(57, 9) = Cell(57, 6);
  }
  // 7.
  Cell(57, 12) = Cell(57, 3) + Cell(57, 2) + Cell(57, 9) + Cell(57, 10) + Cell(57, 11);
  Cell(52, 19) = Cell(57, 12);
} catch (...) {
  Report_Caught_Error();
}

void STATE_OTHER() try {
  basic::RoutineScope scope("kvstates.STATE_OTHER");
  if (Sw(81, 1)) {
    Cell(33, 1) = Cell(7, 39) + Cell(7, 37);
    // The counterpart of Federal_Miscellaneous, which takes rows 27 to 29 when [7,26] is 1. The
    // two tests must stay opposite, or these items would be counted twice or lost.
    if (Cell(7, 26) != 1) Cell(33, 1) = Cell(33, 1) + Cell(7, 27) + Cell(7, 28) + Cell(7, 29);
  } else {
    Cell(33, 1) = 0;
  }
  Cell(33, 3) = Cell(33, 1) + Cell(33, 2);
  Cell(52, 21) = Cell(33, 3);
} catch (...) {
  Report_Caught_Error();
}
