#pragma once
// The analyzer's tests share a plan of a few years and cases with no lots, calculations on and the
// analyzer's window and report options off, and a way to add a lot to it.
#include <gtest/gtest.h>

#include <string>

#include "kvwin/analyzer/KVANALYZ.h"
#include "kvwin/analyzer/KVANATOT.h"
#include "kvwin/analyzer/KVASSETS.h"
#include "kvwin/analyzer/KVLOTDLG.h"
#include "kvwin/analyzer/KVSECLOT.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "kvwin/worksheet/KVWS.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "tests/kvwin/model/model_fixture.h"

// A lot added after the plan's others (lot 0 is never used), classed by its dates unless asked not to.
inline SecurityLot& Add_Test_Lot(const std::string& acquired, const std::string& sold, double price, double basis,
                                 const std::string& description = "", bool classify = true) {
  if (gSecurityLots.empty()) gSecurityLots.resize(1);
  SecurityLot l;
  l.DateAcquired = acquired;
  l.DateSold = sold;
  l.SalesPrice = price;
  l.CostBasis = basis;
  l.Description = description;
  l.Description.resize(36, ' ');
  gSecurityLots.push_back(l);
  if (classify) Classify_Holding_Period(static_cast<basic::Int16>(gSecurityLots.size() - 1));
  return gSecurityLots.back();
}

// The plan's years, cases and layout, outside the special analyses.
inline void Set_Test_Plan(basic::Int16 first_year, basic::Int16 years, basic::Int16 cases, basic::Int16 layout = 0) {
  gFirstYear = first_year;
  gNumYears = years;
  gNumCases = cases;
  gDataLayout = layout;
  gAnnualizationAnalysis = gMinorChildAnalysis = gMultiNonresident = 0;
  gColumnCount = static_cast<basic::Int16>(years * cases);
}

class Analyzer_Fixture : public Model_Fixture {
 protected:
  void SetUp() override {
    Model_Fixture::SetUp();
    Reset_Security_Lots();
    gNumberFormat = "#,###,##0";
    gCalcsOn = basic::True;
    gRoundScale = 1;
    Set_Test_Plan(2017, 2, 1);
    gAnalyzerWindowOpen = 0;
    gAnalyzerGrid = nullptr;
    gDeleteLotRequest = 0;
    gOverrideDatesChanged = 0;
    gPlanChanged = gPreviewStale = 0;
    gSecPrintYears(0) = gSecPrintYears(1) = 0;
    gSecFirstYear = gSecLastYear = 0;
    gSecYearPerPage = gSecSeparateShortLong = gSecSuppressOtherCols = gSecSuppressZeroCols = 0;
    for (basic::Int16 c = 1; c <= 20; ++c) gCaseNoPrint(c) = 0;
  }
  void TearDown() override {
    gAnalyzerWindowOpen = 0;
    gAnalyzerGrid = nullptr;
    gDeleteLotRequest = 0;
    Reset_Security_Lots();
    Model_Fixture::TearDown();
  }
};
