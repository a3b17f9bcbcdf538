// The state the federal special computations share: the passive amounts by income code and the
// area's reset.

#include "kvwin/engine/federal_special/KVSPECIAL.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/engine/federal_special/KVSPECSTEPS.h"
#include "kvwin/engine/federal_special/XKVCALCS5.h"
#include "kvwin/engine/federal_special/XKVLUMPSUM.h"
#include "kvwin/engine/federal_special/XKVPASSIVE.h"
#include "kvwin/engine/federal_tax/KVFEDTAX_uses.h"

// Work values of the steps that no header shares.
extern double g1231PriorLosses, g1231NetGain, g1231RecaptureEntered, g1231RecapturePlan;
extern double gActivityCurrentNet, gItemTotal, gItemCurrent, gItemPrior, gPassiveLossTotal,
    gActivityLossTotal, gItemShare;
extern basic::Array1<double> gPtpTypeTotal, gPtpTypeSold, gPtpTypeIncome;
extern double gPtpNet, gPtpPreEnactCurrent;
extern Int16 gPtpFirstSlot, gPtpFirstSeen, gMinorAmtPass;

basic::Array1<double> gPassiveCodeAmounts{{0, 16}};
KV_WORKING_STATE(gPassiveCodeAmounts);
basic::Array1<double> gPassiveCodeTotals{{0, 16}};
KV_WORKING_STATE(gPassiveCodeTotals);
basic::Array1<double> gPtpCodeIncome{{0, 16}};
KV_WORKING_STATE(gPtpCodeIncome);
basic::Array1<double> gPtpCodeLoss{{0, 16}};
KV_WORKING_STATE(gPtpCodeLoss);

void Reset_Federal_Special_State() {
  for (auto* a : {&gPassiveCodeAmounts, &gPassiveCodeTotals, &gPtpCodeIncome, &gPtpCodeLoss,
                  &gTypePassive, &gTypeAllowed, &gTypeNonpassive, &gTypeRealEstateTrade, &gActivityNet,
                  &gPtpTypeTotal, &gPtpTypeSold, &gPtpTypeIncome, &gCharityTotals, &gAmtCharityTotals,
                  &gWorkLines, &gW4DateWritten})
    a->Erase();
  gActivityDisposedLoss.Erase();
  gActivityPriorOnly.Erase();
  gPtpResults.Erase();
  gCharityCarryover.Erase();
  gAmtCharityCarryover.Erase();
  gPriorLawColumn.Erase();
  gAmtPassiveMode = 0;
  gRePreEnactNet = gReNet = gOtherPreEnactNet = gOtherNet = gRePreEnactCurrent = 0;
  gOtherPreEnactCurrent = gReLossTotal = gReIncomeTotal = 0;
  gActivityCurrentNet = gItemTotal = gItemCurrent = gItemPrior = gPassiveLossTotal = 0;
  gActivityLossTotal = gItemShare = gPtpNet = gPtpPreEnactCurrent = 0;
  gPtpFirstSlot = gPtpFirstSeen = gPassItemFirst = gPassItemLast = gPassItemCount = 0;
  gNetShortTermGain = gNetLongTermGain = 0;
  gNetCapitalGain = gCapitalGainIncome = gCapitalLossAllowed = 0;
  gShortTermLossCarryover = gLongTermLossCarryover = gCapitalGainDeduction = 0;
  g1231PriorLosses = g1231NetGain = g1231RecaptureEntered = g1231RecapturePlan = 0;
  gUnreducedTax2014 = 0;
  gSpecialDueDates1 = gSpecialDueDates2 = gSpecialDueDates3 = 0;
  gW4Deduction = 0;
  gCharitableLimit = 0;
  gLineFrom = gLineTo = gCarryColumn = 0;
  gLumpMinAllowance = gLumpOrdinaryPart = gScheduleIncome = gScheduleTax = 0;
  gLumpTenYear = 0;
  gPtcRepaymentLimit = 0;
  gAmtTailOnly = gChildAmtGiven = gMinorAmtPass = 0;
}
