// Publicly traded partnerships: the activities with one PTP id form a partnership whose loss is
// limited against its own income only; a net income is spread over the income types, a loss of a
// partnership sold this year is allowed, and any other loss is disallowed (but for the 1987-1990
// phase-in of pre-enactment interests) and carried per item into the next year's column.

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/common/KVPLANSTATE.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/engine/driver/XCALCDATA.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_special/KVSPECIAL.h"
#include "kvwin/engine/federal_special/KVSPECSTEPS.h"
#include "kvwin/engine/federal_special/XKVPASSIVE.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"

extern double gActivityCurrentNet, gItemTotal, gItemCurrent, gItemPrior, gPassiveLossTotal,
    gActivityLossTotal, gItemShare;

basic::Array1<double> gPtpTypeTotal{{0, 16}}, gPtpTypeSold{{0, 16}}, gPtpTypeIncome{{0, 16}};
KV_WORKING_STATE(gPtpTypeIncome, gPtpTypeSold, gPtpTypeTotal);
double gPtpNet = 0, gPtpPreEnactCurrent = 0;
KV_WORKING_STATE(gPtpNet, gPtpPreEnactCurrent);
Int16 gPtpFirstSlot = 0, gPtpFirstSeen = 0;
KV_WORKING_STATE(gPtpFirstSeen, gPtpFirstSlot);

namespace {

constexpr Int16 kYes = 2;
const char* const kPhaseInDisallowed = "35,60,80,90";

double R(double x) { return Round_Amount(x); }
bool Amt() { return gAmtPassiveMode == 1; }
Int16 Part() { return Amt() ? 1 : 0; }
bool Sold(Int16 a) { return gItemColumnCodes(a, gCalcColumn) == kYes; }
bool Owned(Int16 slot, Int16 activity) {
  return slot <= 500 && slot <= gActivityItemCount && gItemActivity(slot) == activity;
}
bool Carry_To_Next() { return gMultiYearPlan != 0 && gCalcColumn + 1 <= gToColumn; }
// The partnership arrays the postings read.
double& Sold_Profit(Int16 t) { return gPtpResults(1, t); }
double& Sold_Total(Int16 t) { return gPtpResults(2, t); }
double& Amt_Income(Int16 t) { return gPtpResults(3, t); }

}  // namespace

void ACCUMULATE_PTP() {
  basic::RoutineScope scope("kvptpcal.ACCUMULATE_PTP");
  Trap_Void([&] {
    if (gPtpFirstSlot == 0) return;
    const Int16 c = gCalcColumn;
    const Int16 l = gLoopIndex;
    Int16 f = l;
    while (f > 1 && gActivityPtpId(static_cast<Int16>(f - 1)) == gActivityPtpId(l)) --f;
    double d = 0;
    auto w = [&](Int16 r) -> double& { return Cell(Amt() ? 83 : 82, r); };
    if (gPtpNet >= 0) {
      // 2. A net income, spread over the income types.
      double s = 0;
      for (Int16 t = 1; t <= 11; ++t)
        if (gPtpTypeTotal(t) > 0) s += gPtpTypeTotal(t);
      for (Int16 t = 1; t <= 11; ++t) {
        gPtpTypeIncome(t) = gPtpTypeTotal(t) > 0 ? R(gPtpNet / s * gPtpTypeTotal(t)) : 0.0;
        Sold_Profit(t) += gPtpTypeSold(t);
      }
      if (Carry_To_Next())
        for (Int16 slot = gPtpFirstSlot; slot <= gPassItemLast; ++slot)
          gActivityValues(slot, Amt() ? 4 : 3, static_cast<Int16>(c + 1)) = 0;
      if (!Amt()) {
        w(2) += gPtpNet;
        w(7) += gPtpNet;
        w(9) += gPtpNet;
      } else {
        w(2) += gPtpNet;
        w(5) += gPtpNet;
      }
    } else if (gActivityDisposedLoss(l) == 1) {
      // 3. Sold this year: the loss is allowed.
      if (!Amt()) {
        w(8) += gPtpNet;
        w(9) += gPtpNet;
      } else {
        w(4) += gPtpNet;
        w(5) += gPtpNet;
      }
    } else if (Amt()) {
      // 4.
      w(3) += gPtpNet;
      d = gPtpNet;
      w(17) += d;
    } else {
      // 5.
      double relief = 0;
      if (Calc_Year() <= 1990) {
        gPtpPreEnactCurrent = FNLESSER(gPtpPreEnactCurrent, 0);
        const double k = FNLESSER(-gPtpNet, -gPtpPreEnactCurrent);
        w(4) -= k;
        relief = R(w(5) / 100 * k);
      }
      w(3) += gPtpNet;
      w(6) -= relief;
      w(7) -= relief;
      w(9) -= relief;
      d = gPtpNet + relief;
      w(35) += d;
    }
    // 6-7. The disallowed loss spread over the loss activities and their items.
    gPassiveLossTotal = 0;
    for (Int16 a = f; a <= l; ++a)
      if (gActivityNet(a) < 0 && gActivityDisposedLoss(a) == 0) gPassiveLossTotal += gActivityNet(a);
    double g[17] = {};
    Int16 slot = gPtpFirstSlot;
    double total = 0, current = 0, prior = 0;
    for (Int16 a = f; a <= l; ++a) {
      gActivityLossTotal = 0;
      gPassItemFirst = slot;
      if (gActivityDisposedLoss(a) == 1 || gActivityNet(a) >= 0 || gPassiveLossTotal == 0 || d == 0)
        gActivityNet(a) = 0;
      else
        gActivityNet(a) = -R(d * gActivityNet(a) / gPassiveLossTotal);
      bool any = false;
      while (Owned(slot, a)) {
        ACCUM_ITEM_GL(slot, total, current, prior);
        if (total < 0) gActivityLossTotal += total;
        gPassItemLast = slot;
        ++slot;
        any = true;
      }
      if (!any) continue;
      for (Int16 s = gPassItemFirst; s <= gPassItemLast; ++s) {
        ACCUM_ITEM_GL(s, total, current, prior);
        if (gActivityDisposedLoss(a) == 1 || total >= 0 || gActivityNet(a) <= 0 || gActivityLossTotal == 0)
          gItemShare = 0;
        else
          gItemShare = R(total * gActivityNet(a) / gActivityLossTotal);
        const Int16 t = gItemFlags(s, 1);
        if (t >= 1 && t <= 15) g[t] += total + gItemShare;
        gActivityItemAmounts(s, Part(), c) = gItemShare + total;
        if (Carry_To_Next()) gActivityValues(s, Amt() ? 4 : 3, static_cast<Int16>(c + 1)) = -gItemShare;
      }
    }
    // 8.
    for (Int16 t = 1; t <= 11; ++t) {
      if (!Amt()) {
        w(static_cast<Int16>(11 + t)) += gPtpTypeIncome(t);
        w(static_cast<Int16>(23 + t)) += g[t] - gPtpTypeIncome(t);
      } else {
        Amt_Income(t) += gPtpTypeIncome(t);
        w(static_cast<Int16>(6 + t)) += g[t + 1];
      }
    }
    if (Amt()) w(7) += g[1];
    // 9.
    for (Int16 t = 1; t <= 15; ++t) gPtpTypeIncome(t) = gPtpTypeTotal(t) = gPtpTypeSold(t) = 0;
    gPtpNet = gPtpPreEnactCurrent = 0;
    gPtpFirstSeen = 0;
    gPtpFirstSlot = 0;
  });
}

void PTP_CALCS() {
  basic::RoutineScope scope("kvptpcal.PTP_CALCS");
  Trap_Void([&] {
    const Int16 c = gCalcColumn;
    const int y = Calc_Year();
    // 1.
    for (Int16 t = 1; t <= 15; ++t) Sold_Total(t) = Sold_Profit(t) = 0;
    gPtpNet = gPtpPreEnactCurrent = 0;
    gPassItemSlot = 1;
    Fill_Elements(gActivityNet, 1, 500, 0.0);
    Fill_Elements<Int16>(gActivityDisposedLoss, 1, 500, 0);
    for (Int16 t = 1; t <= 15; ++t) Amt_Income(t) = gPtpTypeIncome(t) = gPtpTypeTotal(t) = gPtpTypeSold(t) = 0;
    // 2.
    const Int16 ws = Amt() ? 83 : 82;
    for (Int16 r = 1; r <= gWorksheetRowCount(ws); ++r) Cell(ws, r) = 0;
    if (!Amt() && y < 1991) {
      RESTORE(kPhaseInDisallowed);
      double v = 0;
      for (int k = 1987; k <= y; ++k) READ(v);
      Cell(82, 5) = 100 - v;
    }
    // 3.
    gPtpFirstSeen = 0;
    gPtpFirstSlot = 0;
    double total = 0, current = 0, prior = 0;
    for (gLoopIndex = 1; gLoopIndex <= gActivityCount; ++gLoopIndex) {
      const Int16 a = gLoopIndex;
      if (gActivityPtpId(a) == 0) {
        while (Owned(gPassItemSlot, a)) ++gPassItemSlot;
        continue;
      }
      gActivityCurrentNet = 0;
      gPassItemFirst = gPassItemSlot;
      gPassItemCount = 0;
      while (Owned(gPassItemSlot, a)) {
        ++gPassItemCount;
        if (gPtpFirstSeen == 0) {
          gPtpFirstSlot = gPassItemSlot;
          gPtpFirstSeen = 1;
        }
        if (!Amt()) PA_ERROR_CHECK();
        ACCUM_ITEM_GL(gPassItemSlot, total, current, prior);
        gActivityNet(a) += total;
        if (!Amt()) gActivityCurrentNet += gActivityValues(gPassItemSlot, 1, c);
        gPassItemLast = gPassItemSlot;
        ++gPassItemSlot;
      }
      if (gPassItemCount > 0) {
        gActivityResults(a, Part(), c) = gActivityNet(a);
        const bool sold = Sold(a);
        for (Int16 s = gPassItemFirst; s <= gPassItemLast; ++s) {
          ACCUM_ITEM_GL(s, total, current, prior);
          const Int16 t = gItemFlags(s, 1);
          if (t < 1 || t > 15) continue;
          gPtpTypeTotal(t) += total;
          if (sold) {
            Sold_Total(t) += total;
            gPtpTypeSold(t) += total;
          }
        }
        gPtpNet += gActivityNet(a);
        if (sold) gActivityDisposedLoss(a) = 1;
        else if (gActivityFlags(a, 2) == kYes) gPtpPreEnactCurrent += gActivityCurrentNet;
      }
      if (a == gActivityCount || gActivityPtpId(static_cast<Int16>(a + 1)) != gActivityPtpId(a))
        ACCUMULATE_PTP();
    }
  });
}
