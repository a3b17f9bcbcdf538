// The passive activity limitation of a column: the item totals by activity, group and type, the
// rental real-estate allowance, the phase-in of pre-enactment interests (1987-1990), the
// disallowed loss spread over the loss activities and their items with its carryover into the
// next year's column, and the postings of the allowed amounts into the income worksheets.

#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/engine/driver/XCALCDATA.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_special/KVSPECIAL.h"
#include "kvwin/engine/federal_special/KVSPECSTEPS.h"
#include "kvwin/engine/federal_special/XKVPASSIVE.h"
#include "kvwin/engine/federal_tax/KVFEDTAX_uses.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"

Int16 gAmtPassiveMode = 0;
KV_WORKING_STATE(gAmtPassiveMode);
basic::Array2<double> gPtpResults{{1, 3}, {0, 16}};
KV_WORKING_STATE(gPtpResults);
basic::Array1<double> gActivityNet{{0, 502}};
KV_WORKING_STATE(gActivityNet);
basic::Array1<Int16> gActivityDisposedLoss{{0, 502}}, gActivityPriorOnly{{0, 502}};
KV_WORKING_STATE(gActivityDisposedLoss, gActivityPriorOnly);
basic::Array1<double> gTypePassive{{0, 16}}, gTypeAllowed{{0, 16}}, gTypeNonpassive{{0, 16}},
    gTypeRealEstateTrade{{0, 16}};
KV_WORKING_STATE(gTypeAllowed, gTypeNonpassive, gTypePassive, gTypeRealEstateTrade);
double gRePreEnactNet = 0, gReNet = 0, gOtherPreEnactNet = 0, gOtherNet = 0, gRePreEnactCurrent = 0,
       gOtherPreEnactCurrent = 0, gReLossTotal = 0, gReIncomeTotal = 0;
KV_WORKING_STATE(gOtherNet, gOtherPreEnactCurrent, gOtherPreEnactNet, gReIncomeTotal, gReLossTotal, gReNet, gRePreEnactCurrent, gRePreEnactNet);
double gActivityCurrentNet = 0, gItemTotal = 0, gItemCurrent = 0, gItemPrior = 0,
       gPassiveLossTotal = 0, gActivityLossTotal = 0, gItemShare = 0;
KV_WORKING_STATE(gActivityCurrentNet, gActivityLossTotal, gItemCurrent, gItemPrior, gItemShare, gItemTotal, gPassiveLossTotal);
Int16 gPassItemFirst = 0, gPassItemLast = 0, gPassItemCount = 0;
KV_WORKING_STATE(gPassItemCount, gPassItemFirst, gPassItemLast);

namespace {

constexpr Int16 kMsgSoldTwice = 21;
constexpr Int16 kMsgAmountAfterSale = 22;
constexpr Int16 kMsgPriorLossPositive = 26;
constexpr Int16 kLastSlot = 500;
constexpr Int16 kYes = 2;
// Disallowed percentages of pre-enactment losses, 1987 to 1990 (IRC 469(m)).
const char* const kPhaseInDisallowed = "35,60,80,90";

double R(double x) { return Round_Amount(x); }
double Z(double x) { return Zero_If_Negative(x); }
bool Amt() { return gAmtPassiveMode == 1; }
Int16 Part() { return Amt() ? 1 : 0; }
Int16 Type_Of(Int16 slot) { return gItemFlags(slot, 1); }
bool Flag(Int16 activity, Int16 flag) { return gActivityFlags(activity, flag) == kYes; }
bool Sold(Int16 activity) { return gItemColumnCodes(activity, gCalcColumn) == kYes; }
bool Is_Ptp(Int16 activity) { return gActivityPtpId(activity) != 0; }
bool Carry_To_Next() { return gMultiYearPlan != 0 && gCalcColumn + 1 <= gToColumn; }
bool Owned(Int16 slot, Int16 activity) {
  return slot <= kLastSlot && slot <= gActivityItemCount && gItemActivity(slot) == activity;
}

// H: the 28-percent part on its own row from 1997; L: joined with the other gains before.
double H(double x) { return Calc_Year() >= 1997 ? x : 0.0; }
double L(double x) { return Calc_Year() < 1997 ? x : 0.0; }

}  // namespace

double FNPOSITIVE(const double& x) {
  basic::RoutineScope scope("kvpass.FNPOSITIVE");
  return x < 0 ? -x : 0.0;
}

void ACCUM_ITEM_GL(Int16& slot, double& total, double& current, double& prior) {
  const Int16 c = gCalcColumn;
  if (!Amt()) {
    current = gActivityValues(slot, 1, c);
    prior = gActivityValues(slot, 3, c);
    total = prior + current;
  } else {
    current = gActivityValues(slot, 2, c) + gActivityValues(slot, 1, c);
    prior = gActivityValues(slot, 4, c);
    total = current + prior;
  }
  if (Type_Of(slot) == 11 && gWs88AddFlag(c) != 0 && total > 0) total = current = prior = 0;
  gItemTotal = total;
  gItemCurrent = current;
  gItemPrior = prior;
}

void PA_ERROR_CHECK() {
  basic::RoutineScope scope("kvpass.PA_ERROR_CHECK");
  Trap_Void([&] {
    const Int16 slot = gPassItemSlot, a = gLoopIndex;
    if (gCalcColumn == gFromColumn && gMultiYearPlan != 0) {
      bool sold = false;
      for (Int16 col = gFromColumn; col <= gToColumn; ++col) {
        if (sold) {
          for (Int16 b = 1; b <= 4; ++b) {
            if (gActivityValues(slot, b, col) != 0) {
              gActivityValues(slot, b, col) = 0;
              STACK_MESG(kMsgAmountAfterSale);
            }
          }
        }
        if (gItemColumnCodes(a, col) == kYes) {
          if (sold) {
            gItemColumnCodes(a, col) = 1;
            STACK_MESG(kMsgSoldTwice);
          } else {
            sold = true;
          }
        }
      }
    }
    for (Int16 b : {3, 4}) {
      double& v = gActivityValues(slot, b, gCalcColumn);
      if (v > 0 && !basic::Is_NA(v)) {
        v = -v;
        STACK_MESG(kMsgPriorLossPositive);
      }
    }
  });
}

void INDIV_PASSIVE() {
  basic::RoutineScope scope("kvpass.INDIV_PASSIVE");
  Trap_Void([&] {
    const Int16 c = gCalcColumn;
    const bool from1994 = Calc_Year() >= 1994;
    // 1.
    gRePreEnactNet = gReNet = gOtherPreEnactNet = gOtherNet = 0;
    gRePreEnactCurrent = gOtherPreEnactCurrent = gReLossTotal = gReIncomeTotal = 0;
    gPassItemSlot = 1;
    Fill_Elements<Int16>(gActivityDisposedLoss, 1, 500, 0);
    Fill_Elements<Int16>(gActivityPriorOnly, 1, 500, 0);
    Fill_Elements(gActivityNet, 1, 500, 0.0);
    for (Int16 t = 1; t <= 15; ++t)
      gTypePassive(t) = gTypeAllowed(t) = gTypeNonpassive(t) = gTypeRealEstateTrade(t) = 0;
    // 2.
    for (gLoopIndex = 1; gLoopIndex <= gActivityCount; ++gLoopIndex) {
      const Int16 a = gLoopIndex;
      if (Is_Ptp(a)) {
        while (Owned(gPassItemSlot, a)) ++gPassItemSlot;
        continue;
      }
      gActivityCurrentNet = 0;
      gPassItemFirst = gPassItemSlot;
      gPassItemCount = 0;
      double total = 0, current = 0, prior = 0;
      while (Owned(gPassItemSlot, a)) {
        ++gPassItemCount;
        PA_ERROR_CHECK();
        ACCUM_ITEM_GL(gPassItemSlot, total, current, prior);
        gActivityNet(a) += total;
        gActivityCurrentNet += current;
        gPassItemLast = gPassItemSlot;
        ++gPassItemSlot;
      }
      if (gPassItemCount == 0) continue;
      gActivityResults(a, Part(), c) = gActivityNet(a);
      // 3. The items by type.
      const double n = gActivityNet(a), cur = gActivityCurrentNet;
      const bool sold = Sold(a);
      const bool mre = Flag(a, 6) && from1994;
      for (Int16 s = gPassItemFirst; s <= gPassItemLast; ++s) {
        ACCUM_ITEM_GL(s, total, current, prior);
        const Int16 t = Type_Of(s);
        if (t < 1 || t > 15) continue;
        if (sold && n < 0) {
          gTypeAllowed(t) += total;
        } else if (!mre) {
          gTypePassive(t) += total;
        } else if (n >= 0) {
          gTypeNonpassive(t) += total;
        } else if (cur > 0) {
          gTypePassive(t) += total;
        } else {
          gActivityPriorOnly(a) = 1;
          gTypePassive(t) += prior;
          gTypeNonpassive(t) += current;
        }
        if (mre && Flag(a, 7)) {
          if ((sold && n < 0) || n >= 0) gTypeRealEstateTrade(t) += total;
          else if (cur <= 0) gTypeRealEstateTrade(t) += current;
        }
      }
      // 4.
      if (sold && n < 0) {
        gActivityDisposedLoss(a) = 1;
        continue;
      }
      // 5.
      if (mre) {
        if (n >= 0) continue;
        if (cur <= 0) {
          gActivityNet(a) = n - cur;
          gActivityCurrentNet = 0;
        }
      }
      // 6. Groups.
      const bool re = Flag(a, 1), pre = Flag(a, 2);
      if (re && pre) {
        gRePreEnactCurrent += gActivityCurrentNet;
        gRePreEnactNet += gActivityNet(a);
      } else if (re) {
        gReNet += gActivityNet(a);
      } else if (pre) {
        gOtherPreEnactCurrent += gActivityCurrentNet;
        gOtherPreEnactNet += gActivityNet(a);
      } else {
        gOtherNet += gActivityNet(a);
      }
      // 7.
      if (re) {
        if (gActivityNet(a) < 0) gReLossTotal += -gActivityNet(a);
        else gReIncomeTotal += gActivityNet(a);
      }
    }
  });
}

void PASSIVE1() {
  basic::RoutineScope scope("kvpass.PASSIVE1");
  Trap_Void([&] {
    if (!Amt()) {
      // Row 8, row 35 (an entered choice) and the last row keep their values.
      for (Int16 r = 1; r <= gWorksheetRowCount(15) - 1; ++r)
        if (r != 8 && r != 35) Cell(15, r) = 0;
    } else {
      for (Int16 r = 1; r <= gWorksheetRowCount(22); ++r) Cell(22, r) = 0;
    }
    INDIV_PASSIVE();
    double allowed = 0, nonpassive = 0;
    for (Int16 t = 1; t <= 15; ++t) {
      allowed += gTypeAllowed(t);
      nonpassive += gTypeNonpassive(t);
    }
    if (!Amt()) {
      Cell(15, 2) = gRePreEnactNet;
      Cell(15, 3) = gReNet;
      Cell(15, 4) = gOtherPreEnactNet;
      Cell(15, 5) = gOtherNet;
      Cell(15, 6) = Cell(15, 3) + Cell(15, 2) + Cell(15, 4) + Cell(15, 5);
      Cell(15, 15) += allowed;
      Cell(15, 16) += nonpassive;
    } else {
      Cell(22, 2) = gReNet + gRePreEnactNet;
      Cell(22, 3) = gOtherNet + gOtherPreEnactNet;
      Cell(22, 4) = Cell(22, 3) + Cell(22, 2);
      Cell(22, 10) += allowed;
      Cell(22, 11) += nonpassive;
    }
    if (Cell(Amt() ? 22 : 15, Amt() ? 11 : 16) >= 0)
      for (Int16 t = 1; t <= 15; ++t) gTypeAllowed(t) += gTypeNonpassive(t);
  });
}

void CALC_RE_EXEMP(double& income, double& base, double& reduction, double& allowance) {
  basic::RoutineScope scope("kvpass.CALC_RE_EXEMP");
  Trap_Void([&] {
    const double fs = Cell(1, 1);
    double a = fs == 3 ? 12500 : 25000;
    if (fs == 5 || (fs == 3 && Cell(21, 2) == 2)) a = 0;
    base = a;
    a = Z(FNLESSER(a - std::fabs(reduction), a));
    const double threshold = fs == 3 ? 50000 : 100000;
    const double phase_out = Z(R((income - threshold) * 0.5));
    allowance = Z(a - phase_out);
  });
}

void INDIV_PASS_CO() {
  basic::RoutineScope scope("kvpass.INDIV_PASS_CO");
  Trap_Void([&] {
    const Int16 c = gCalcColumn;
    const Int16 ws = Amt() ? 22 : 15;
    const double d = Cell(ws, Amt() ? 24 : 34);
    // 1.
    if (Cell(15, 35) != 2) gReIncomeTotal = 0;
    gReIncomeTotal -= Cell(ws, Amt() ? 6 : 8);
    // 2.
    gPassiveLossTotal = 0;
    for (Int16 a = 1; a <= gActivityCount; ++a) {
      if (Is_Ptp(a) || gActivityDisposedLoss(a) == 1 || !(gActivityNet(a) < 0)) continue;
      if (Flag(a, 1) && gReLossTotal != 0) {
        gActivityNet(a) -= R(gReIncomeTotal * gActivityNet(a) / gReLossTotal);
        if (gActivityNet(a) > 0) gActivityNet(a) = 0;
      }
      gPassiveLossTotal += gActivityNet(a);
    }
    // 3.
    gPassItemSlot = 1;
    for (Int16 t = 1; t <= 15; ++t) gTypePassive(t) = 0;
    // 4.
    double total = 0, current = 0, prior = 0;
    for (gLoopIndex = 1; gLoopIndex <= gActivityCount; ++gLoopIndex) {
      const Int16 a = gLoopIndex;
      if (Is_Ptp(a)) {
        while (Owned(gPassItemSlot, a)) ++gPassItemSlot;
        continue;
      }
      gActivityLossTotal = 0;
      double q = 0;
      gPassItemFirst = gPassItemSlot;
      if (gActivityDisposedLoss(a) == 1 || gActivityNet(a) >= 0 || gPassiveLossTotal == 0)
        gActivityNet(a) = 0;
      else
        gActivityNet(a) = R(gActivityNet(a) * d / gPassiveLossTotal);
      bool any = false;
      while (Owned(gPassItemSlot, a)) {
        ACCUM_ITEM_GL(gPassItemSlot, total, current, prior);
        const double t = gActivityPriorOnly(a) ? prior : total;
        if (t < 0) gActivityLossTotal += t;
        gPassItemLast = gPassItemSlot;
        ++gPassItemSlot;
        any = true;
      }
      if (!any) continue;
      for (Int16 s = gPassItemFirst; s <= gPassItemLast; ++s) {
        ACCUM_ITEM_GL(s, total, current, prior);
        const double part = gActivityPriorOnly(a) ? prior : total;
        if (gActivityDisposedLoss(a) == 1 || part >= 0 || gActivityNet(a) <= 0 || gActivityLossTotal == 0)
          gItemShare = 0;
        else
          gItemShare = R(part * gActivityNet(a) / gActivityLossTotal);
        const Int16 type = Type_Of(s);
        if (type >= 1 && type <= 15) gTypePassive(type) += total + gItemShare;
        if (type == 1 || type == 12 || type == 14) q += total + gItemShare;
        gActivityItemAmounts(s, Part(), c) = gItemShare + total;
        if (Carry_To_Next()) gActivityValues(s, Amt() ? 4 : 3, static_cast<Int16>(c + 1)) = -gItemShare;
      }
      if (!Amt() && Calc_Year() > 2017) gItemStore187(a, 3, c) = q;
    }
  });
}

namespace {

// The final posting of the regular pass.
void Post_Regular() {
  auto tp = [](Int16 t) { return gTypePassive(t); };
  auto m = [](Int16 t) { return gTypeRealEstateTrade(t); };
  auto w15 = [](Int16 r) -> double& { return Cell(15, r); };
  auto w82 = [](Int16 r) { return Cell(82, r); };
  w15(19) = tp(12);
  w15(20) = tp(13);
  w15(21) = tp(14);
  w15(22) = tp(15);
  for (Int16 t = 1; t <= 11; ++t) w15(static_cast<Int16>(22 + t)) = tp(t);
  w15(34) = -w15(34);
  Cell(3, 6) = m(1) + m(2) + m(6);
  Cell(3, 5) = w15(24) + w15(23) + w15(28) - Cell(3, 6);
  Cell(18, 8) = m(3);
  Cell(18, 7) = w15(25) - Cell(18, 8);
  Cell(18, 10) = H(m(4));
  Cell(18, 9) = H(w15(26)) - Cell(18, 10);
  Cell(18, 12) = m(5) + L(m(4));
  Cell(18, 11) = w15(27) + L(w15(26)) - Cell(18, 12);
  Cell(4, 5) = m(7);
  Cell(4, 4) = w15(29) - Cell(4, 5);
  Cell(4, 39) = m(9) + L(m(8));
  Cell(4, 38) = w15(31) + L(w15(30)) - Cell(4, 39);
  Cell(92, 14) = H(m(8));
  Cell(92, 13) = H(w15(30)) - Cell(92, 14);
  Cell(100, 14) = w15(32) - m(10);
  Cell(100, 15) = m(10);
  Cell(100, 16) = w15(33) - m(11);
  Cell(100, 17) = m(11);
  Cell(24, 6) = w15(20) + w15(19);
  Cell(24, 15) = w15(22) + w15(21);
  if (Calc_Year() > 2004) Cell(164, 3) = w15(21) + w15(19) + w15(23);
  Cell(18, 13) = w82(14);
  Cell(18, 15) = w82(16) + L(w82(15));
  Cell(18, 14) = H(w82(15));
  Cell(4, 6) = w82(18);
  Cell(4, 40) = w82(20) + L(w82(19));
  Cell(92, 15) = H(w82(19));
  Cell(100, 18) = w82(21);
  Cell(100, 19) = w82(22);
  Cell(18, 16) = w82(26);
  Cell(18, 18) = w82(28) + L(w82(27));
  Cell(18, 17) = H(w82(27));
  Cell(3, 7) = w82(13) + w82(12) + w82(17) + w82(24) + w82(25) + w82(29);
  if (Calc_Year() > 2004) Cell(164, 4) = w82(24) + w82(12);
  Cell(4, 7) = w82(30);
  Cell(4, 41) = w82(32) + L(w82(31));
  Cell(92, 16) = H(w82(31));
  Cell(100, 20) = w82(33);
  Cell(100, 21) = w82(34);
}

// The final posting of the minimum tax pass.
void Post_Amt() {
  auto tp = [](Int16 t) { return gTypePassive(t); };
  auto w22 = [](Int16 r) -> double& { return Cell(22, r); };
  auto w83 = [](Int16 r) { return Cell(83, r); };
  w22(14) = tp(1) + tp(2) + tp(12) + tp(13) + tp(14) + tp(15);
  for (Int16 t = 3; t <= 11; ++t) w22(static_cast<Int16>(12 + t)) = tp(t);
  w22(24) = -w22(24);
  Cell(11, 30) = w22(18) + w22(14);
  Cell(19, 17) = w22(15);
  Cell(19, 23) = w22(17) + L(w22(16));
  Cell(19, 22) = H(w22(16));
  Cell(25, 1) = w22(19);
  Cell(25, 9) = w22(21) + L(w22(20));
  Cell(94, 1) = H(w22(20));
  Cell(19, 11) = w22(22);
  Cell(19, 12) = w22(23);
  Cell(11, 32) = w83(11) + w83(7);
  Cell(19, 18) = w83(8);
  Cell(19, 25) = w83(10) + L(w83(9));
  Cell(19, 24) = H(w83(9));
  Cell(25, 2) = w83(12);
  Cell(25, 10) = w83(14) + L(w83(13));
  Cell(94, 2) = H(w83(13));
  Cell(19, 13) = w83(15);
  Cell(19, 14) = w83(16);
}

}  // namespace

void PASSIVE2() {
  basic::RoutineScope scope("kvpass.PASSIVE2");
  Trap_Void([&] {
    const int y = Calc_Year();
    Slot(26) = 0;
    if (!Amt()) {
      auto w = [](Int16 r) -> double& { return Cell(15, r); };
      double re = FNPOSITIVE(gReNet + gRePreEnactNet);
      re = FNLESSER(re, FNPOSITIVE(w(6)));
      const double a = -w(7);
      const double l = FNLESSER(re, a);
      w(8) = -l;
      w(9) = w(6) - w(8);
      if (y <= 1990) {
        const double p = FNPOSITIVE(gOtherPreEnactCurrent + gRePreEnactCurrent);
        double e = 0;
        if (p == 0) {
          w(10) = 0;
        } else {
          const double r = FNPOSITIVE(gRePreEnactCurrent) == 0 ? 0 : FNLESSER(FNPOSITIVE(gRePreEnactCurrent), a);
          e = Z(p - r);
          w(10) = -FNLESSER(e, FNPOSITIVE(w(9)));
        }
        RESTORE(kPhaseInDisallowed);
        double v = 0;
        for (int k = 1987; k <= y; ++k) READ(v);
        w(11) = 100 - v;
        w(12) = R(w(11) * w(10) / 100);
        if (e != 0 && gOtherPreEnactCurrent < 0)
          Slot(26) = FNLESSER(R(gOtherPreEnactCurrent * w(12) / e), -w(12));
      } else {
        w(10) = w(11) = w(12) = 0;
      }
      if (w(6) < 0) {
        w(14) = w(8) + w(12);
        w(34) = -(w(6) - w(14));
      } else {
        w(34) = 0;
        w(14) = w(6);
      }
      w(17) = w(15) + w(14) + w(16);
    } else {
      auto w = [](Int16 r) -> double& { return Cell(22, r); };
      double re = FNPOSITIVE(gReNet + gRePreEnactNet);
      re = FNLESSER(re, FNPOSITIVE(w(4)));
      const double l = FNLESSER(re, -w(5));
      w(6) = -l;
      w(7) = w(4) - w(6);
      if (w(4) < 0) {
        w(9) = w(6);
        w(24) = -(w(4) - w(9));
      } else {
        w(24) = 0;
        w(9) = w(4);
      }
      w(12) = w(10) + w(9) + w(11);
    }
    INDIV_PASS_CO();
    if (!Amt()) Post_Regular();
    else Post_Amt();
  });
}

void PASSIVE1_POST() {
  basic::RoutineScope scope("kvpass.PASSIVE1_POST");
  Trap_Void([&] {
    const bool loss = Cell(15, 6) < 0;
    auto v = [&](Int16 t) { return loss ? gTypeAllowed(t) : gTypePassive(t) + gTypeAllowed(t); };
    auto w82 = [](Int16 r) { return Cell(82, r); };
    auto p = [](Int16 t) { return gPtpResults(2, t) - gPtpResults(1, t); };
    Cell(24, 6) = v(12) + v(13);
    Cell(24, 15) = v(14) + v(15);
    Cell(3, 5) = v(1) + v(2) + v(6);
    Cell(3, 6) = 0;
    if (Calc_Year() > 2004) Cell(164, 3) = v(1) + v(12) + v(14);
    Cell(18, 7) = v(3);
    Cell(18, 8) = 0;
    Cell(18, 9) = H(v(4));
    Cell(18, 10) = 0;
    Cell(18, 11) = v(5) + L(v(4));
    Cell(18, 12) = 0;
    Cell(4, 4) = v(7);
    Cell(4, 5) = 0;
    Cell(4, 38) = v(9) + L(v(8));
    Cell(4, 39) = 0;
    Cell(92, 13) = H(v(8));
    Cell(92, 14) = 0;
    Cell(100, 14) = v(10);
    Cell(100, 15) = 0;
    Cell(100, 16) = v(11);
    Cell(100, 17) = 0;
    Cell(18, 13) = w82(14);
    Cell(18, 15) = w82(16) + L(w82(15));
    Cell(18, 14) = H(w82(15));
    Cell(4, 6) = w82(18);
    Cell(4, 40) = w82(20) + L(w82(19));
    Cell(92, 15) = H(w82(19));
    Cell(100, 18) = w82(21);
    Cell(100, 19) = w82(22);
    Cell(3, 7) = p(2) + w82(13) + p(1) + w82(12) + p(6) + w82(17);
    if (Calc_Year() > 2004) Cell(164, 4) = p(1) + w82(12);
    Cell(18, 16) = p(3);
    Cell(18, 18) = p(5) + L(p(4));
    Cell(18, 17) = H(p(4));
    Cell(4, 7) = p(7);
    Cell(4, 41) = p(9) + L(p(8));
    Cell(92, 16) = H(p(8));
    Cell(100, 20) = p(10);
    Cell(100, 21) = p(11);
    Slot(26) = 0;
    Slot(42) = Cell(82, 6);
    Cell(82, 6) = 0;
  });
}

void AMT_PASSIVE1_POST() {
  basic::RoutineScope scope("kvpass.AMT_PASSIVE1_POST");
  Trap_Void([&] {
    const bool loss = Cell(22, 4) < 0;
    auto v = [&](Int16 t) { return loss ? gTypeAllowed(t) : gTypePassive(t) + gTypeAllowed(t); };
    auto q = [](Int16 t) { return gPtpResults(2, t) - gPtpResults(1, t) + gPtpResults(3, t); };
    Cell(11, 30) = v(1) + v(2) + v(6) + v(12) + v(13) + v(14) + v(15);
    Cell(19, 17) = v(3);
    Cell(19, 23) = v(5) + L(v(4));
    Cell(19, 22) = H(v(4));
    Cell(25, 1) = v(7);
    Cell(25, 9) = v(9) + L(v(8));
    Cell(94, 1) = H(v(8));
    Cell(19, 11) = v(10);
    Cell(19, 12) = v(11);
    Cell(11, 32) = q(1) + q(2) + q(6);
    Cell(19, 18) = q(3);
    Cell(19, 25) = q(5) + L(q(4));
    Cell(19, 24) = H(q(4));
    Cell(25, 2) = q(7);
    Cell(25, 10) = q(9) + L(q(8));
    Cell(94, 2) = H(q(8));
    Cell(19, 13) = q(10);
    Cell(19, 14) = q(11);
  });
}

void AMT_RE_EXEMP() {
  basic::RoutineScope scope("kvpass.AMT_RE_EXEMP");
  Trap_Void([&] {
    if (Cell(85, 1) == 2) {
      Cell(45, 1) = Addem("11,3,11,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,40") +
                    Slot(24) - Slot(69) - Slot(74) - Slot(82) + Cell(85, 8);
    } else {
      Cell(45, 1) = Slot(24);
    }
    double income = Z(Cell(45, 1) + Cell(45, 2));
    CALC_RE_EXEMP(income, Cell(45, 3), Cell(45, 4), Cell(45, 5));
    Cell(22, 5) = -Cell(45, 5);
  });
}
