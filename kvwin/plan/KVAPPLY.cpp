// The apply step of an assumption change.

#include "kvwin/plan/KVAPPLY.h"

#include "kvwin/plan/KVPLAN.h"

void Keep_Previous_Assumptions() {
  gOldAnalysisType = gAnalysisType;
  gOldColumnCount = gColumnCount;
  gOldFirstYear = gFirstYear;
  gOldNumCases = gNumCases;
  if (gDataLayout == 2 || gDataLayout == 4) {
    gOldCasesYears(0) = 2;
    gOldCasesYears(1) = gNumYears;
  } else if (gMultiNonresident != 0 || gAnnualizationAnalysis != 0) {
    gOldCasesYears(0) = 1;
    gOldCasesYears(1) = 1;
  } else {
    gOldCasesYears(0) = gNumCases;
    gOldCasesYears(1) = gNumYears;
  }
  gOldDataLayout = gDataLayout;
  gOldAnalysisFlags(0) = gMinorChildAnalysis;
  gOldAnalysisFlags(1) = gMultiNonresident;
  gOldAnnualizationFlag = gAnnualizationAnalysis;
  gOldExtraNonresCount = gExtraNonresCount;
  for (Int16 i = 0; i <= 19; ++i) gOldNonresSpecNames(i) = gMultiNonresSpecNames(i);
  gAssumptionsChanged = 0;
  gCaseTitlesChanged = 0;
}
