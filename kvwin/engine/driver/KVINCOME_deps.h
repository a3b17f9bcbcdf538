#pragma once
// What the income steps use of the engine's shared state, the cell store, the plan and the
// services of later federal steps, in one place.
// TEMPORARY: declarations written ahead of the engine-state headers; replaced by their includes.

#include <string>

#include "kvwin/common/KVERROR.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/engine/federal_tax/XKVCALCS3.h"
#include "kvwin/engine/federal_tax/XKVCALCS4.h"
#include "kvwin/engine/federal_tax/XKVLUMP.h"
#include "kvwin/engine/federal_special/XKVCALCS5.h"
#include "kvwin/engine/federal_special/XKVPASSIVE.h"

// engine state
extern Int16 gCalcColumn, gFromColumn, gToColumn, gCaseLoop, gLoopIndex, gSchedColumn;
extern double gRoundHalf, gMoneyUnit, gTempAmount, gTempAmount2, gPhaseoutExcess, gPhaseoutSteps;
extern Int16 gParentChildRun, gSpouseLayout;
extern basic::Array2<double> gColumnWork;
double& Work_Slot(int column, int slot);
extern basic::Array1<Int16> gColumnFlags, gForceItemize, gWs88AddFlag, gWs88SubtractFlag;
extern Int16 gDeductionRerun, gSpouseDeductionAdjusted, gQualifiedDeductionPending;
// plan
extern basic::Array1<Int16> gColumnYears;
extern Int16 gColumnCount, gNumYears, gNumCases, gMultiYearPlan, gRoundScale;
extern bool gAnnualizationAnalysis, gMultiNonresident, gMinorChildAnalysis;
// helpers
double Round_Amount(double x);
void RESTORE(const std::string& list);
void READ(double& target);
void Addem(const std::string& list, double& result);
void NOT_APPLICABLE_M(const std::string& list, Int16 first_year, Int16 rule);
void CLEAR_NAS_ON_WS(Int16 worksheet);
void NA_ALL_ROWS(Int16 worksheet);
void INFLATE_Amount(int base, int target, double amount, double unit, int round_flag, double& result);
void STACK_MESG(Int16 code);
// the 2018-2025 business line of worksheet 190
void BUSINESS_LOSS_LIMIT();
