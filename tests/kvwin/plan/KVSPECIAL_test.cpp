// Entering and leaving the special analyses through the dialog's OK: the source case and year they
// take their data from, and what stays when an annualization ends.

#include "kvwin/specs/KVSPECFILE.h"
#include "plan_fixture.h"

namespace {

class Special : public Plan_Fixture {
 protected:
  // 2 cases of 2015-2017 with entries; the chooser picks case 2.
  void Two_Cases_Of_Three_Years() {
    plain_plan(2, 3, 2015);
    fill_tags();
    gPlanHasData = -1;
    Case_Chooser_Hooks().choose = [this] {
      question_ = gChooseCaseMessage;
      gFirstChosenCase = 2;
    };
    f = Assumptions_Form{};
    Assumptions_Load(f);
    Shown_Message_Log().clear();
  }
  void Pick_Plain(int combo, Int16 index) {
    Choose_Combo_Item(f, combo, index);
    Validate_Assumption_Combo(f, combo);
  }
  Assumptions_Form f;
  Int16 question_ = 0;
};

TEST_F(Special, AnnualizationBeforeTheFirstYearAsksAndTakesTheFirstYear) {
  Two_Cases_Of_Three_Years();
  Set_Annualization(f, true);
  Type_Combo_Text(f, 5, "2013");
  Validate_Assumption_Combo(f, 5);
  Shown_Message_Answer() = ansYes;
  Assumptions_OK(f);
  EXPECT_EQ(question_, 371);
  ASSERT_GE(Shown_Message_Log().size(), 2u);
  EXPECT_EQ(Shown_Message_Log()[0], (std::pair<Int16, std::string>{248, "^12013"}));
  EXPECT_EQ(Shown_Message_Log()[1], (std::pair<Int16, std::string>{383, "^12015^22013"}));
  EXPECT_EQ(gAnalysisType, 4);
  EXPECT_EQ(gColumnCount, 4);
  for (Int16 c = 1; c <= 4; ++c) EXPECT_DOUBLE_EQ(gCellValues(kWsB, 2, c), 20152.02) << c;  // old column 4
  gAnnualizationAnalysis = 0;
}

TEST_F(Special, MultiNonresidentAfterTheLastYearTakesTheCasesLastYear) {
  gSpecYears(1) = 4;
  gSpecYears(2) = 4;
  gSpecFile(1) = "CALIF.ST";
  gSpecFile(2) = "OREGON.NR";
  Two_Cases_Of_Three_Years();
  Set_Multi_Nonresident(f, true);
  Type_Combo_Text(f, 4, "2019");
  Validate_Assumption_Combo(f, 4);
  Shown_Message_Answer() = ansOK;
  Assumptions_OK(f);
  EXPECT_EQ(question_, 721);
  EXPECT_EQ(gAnalysisType, 5);
  EXPECT_EQ(gColumnCount, 3);  // resident, Oregon, totals
  EXPECT_DOUBLE_EQ(gCellValues(kWsA, 1, 1), 20172.01);  // old column 6: case 2, 2017
  EXPECT_DOUBLE_EQ(gCellValues(kWsA, 1, 2), 20172.01);
  EXPECT_DOUBLE_EQ(gCellValues(kWsA, 1, 3), 0);
  gMultiNonresident = 0;
}

TEST_F(Special, LeavingAnAnnualizationKeepsTheFullYearPeriod) {
  gAnnualizationAnalysis = -1;
  gFilingStatus = 2;
  plan(4, 1, 2018);
  Normalize_Analysis_Layout();
  Keep_Previous_Assumptions();
  for (Int16 c = 1; c <= 4; ++c) gCellValues(kWsA, 1, c) = 250 * c;
  gCellValues(1, 1, 1) = 2;
  f = Assumptions_Form{};
  Assumptions_Load(f);
  Set_Annualization(f, false);
  Pick_Plain(1, 0);
  Assumptions_OK(f);
  EXPECT_EQ(gAnalysisType, 1);
  EXPECT_EQ(gColumnCount, 1);
  EXPECT_DOUBLE_EQ(gCellValues(kWsA, 1, 1), 1000);
  EXPECT_DOUBLE_EQ(gCellValues(kWsA, 1, 2), 0);
}

}  // namespace
