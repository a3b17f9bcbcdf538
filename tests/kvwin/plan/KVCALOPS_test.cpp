// The Calculation Options dialog's rules: captions, refused limits, the sign key, what OK,
// Cancel and Save as Default store and write, and the re-rounding when cents are switched off.

#include <map>

#include "kvwin/plan/KVCALCOPT.h"
#include "kvwin/plan/KVCALOPS.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVINSTALL.h"
#include "kvwin/startup/KVSTARTVARS.h"
#include "plan_fixture.h"

namespace {

class Calops : public Plan_Fixture {
 protected:
  void SetUp() override {
    Plan_Fixture::SetUp();
    Reset_Calculation_Limits();
    gInflationRate = 0;
    gOnlineMode = 0;
    gNetworkInstall = 0;
    gAdminMode = 0;
    gCentsOption = 0;
    gRoundScale = 1;
    gDollarDigits = 8;
    Calops_Load(s);
    Shown_Message_Log().clear();
  }
  void TearDown() override {
    gRoundScale = 1;
    gCentsOption = 0;
    Reset_Calculation_Limits();
    gInflationRate = 0;
    Plan_Fixture::TearDown();
  }
  Calops_State s;
};

TEST_F(Calops, CaptionsCarryTheNextYearAndThePlanValues) {
  EXPECT_EQ(s.label[3].substr(0, 4), "2018");
  EXPECT_EQ(s.label[12].substr(0, 4), "2018");
  EXPECT_EQ(s.label[9].substr(0, 4), "2017");
  EXPECT_EQ(s.label[2].substr(0, 34), "Inflation Percent (2019 and after)");  // a CPI adjustment is set
  EXPECT_EQ(s.box[4], "128400");
  EXPECT_EQ(s.box[3], "1.770066597");
  s.box[3] = "0";
  Calops_Inflation_Caption(s);
  EXPECT_EQ(s.label[2].substr(0, 34), "Inflation Percent (2018 and after)");
  EXPECT_EQ(s.digits_index, 1);
  EXPECT_TRUE(s.limits_editable);
}

TEST_F(Calops, RefusedLimitsGiveTheirMessageAndKeepTheLastText) {
  struct Case { int box; const char* typed; bool ok; Int16 message; const char* parameter; };
  const Case cases[] = {
      {3, "100", false, 242, "^12018"},
      {3, "-99.5", true, 0, ""},
      {7, "0", true, 0, ""},
      {7, "17999", false, 243, "^12018 401(k) Limit^22017 Limit^3$18,000"},
      {4, "100000", false, 243, "^12018 Maximum OASDI Contribution Base^22017 Base^3$127,200"},
      {4, "127200", true, 0, ""},
  };
  for (const auto& k : cases) {
    Shown_Message_Log().clear();
    const std::string before = s.box[k.box];
    s.box[k.box] = k.typed;
    EXPECT_EQ(Calops_Validate_Box(s, k.box), k.ok) << k.typed;
    if (k.ok) {
      EXPECT_TRUE(Shown_Message_Log().empty()) << k.typed;
      EXPECT_EQ(s.accepted[k.box], s.box[k.box]);
    } else {
      ASSERT_EQ(Shown_Message_Log().size(), 1u) << k.typed;
      EXPECT_EQ(Shown_Message_Log()[0], (std::pair<Int16, std::string>{k.message, k.parameter}));
      EXPECT_EQ(s.box[k.box], before) << k.typed;
    }
  }
}

TEST_F(Calops, MinusTogglesTheSignAndDigitsKeepTheLength) {
  std::string text = "1.5";
  int caret = 3;
  Calops_Box_Key(3, text, caret, 0, '-');
  EXPECT_EQ(text, "-1.5");
  Calops_Box_Key(3, text, caret, 0, '-');
  EXPECT_EQ(text, "1.5");
  Calops_Box_Key(3, text, caret, 0, 'x');
  EXPECT_EQ(text, "1.5");
  text = "18500";
  caret = 5;
  Calops_Box_Key(7, text, caret, 0, '9');  // at the most 5 characters: the last one goes first
  EXPECT_EQ(text, "18509");
  Calops_Box_Key(7, text, caret, 0, '-');  // no sign outside box 3
  EXPECT_EQ(text, "18509");
}

TEST_F(Calops, OkStoresTheOptionsAndOnlineKeepsTheLimits) {
  s.inflation = "3";
  s.digits_index = 3;
  s.box[4] = "130000";
  Calops_OK(s);
  EXPECT_DOUBLE_EQ(gInflationRate, 0.03);
  EXPECT_EQ(gDollarDigits, 10);
  EXPECT_DOUBLE_EQ(gOasdiBase, 130000);
  EXPECT_NE(gCalcOptionsChanged, 0);
  EXPECT_TRUE(s.unloaded);

  gOnlineMode = -1;
  Calops_State online;
  Calops_Load(online);
  EXPECT_FALSE(online.limits_editable);
  online.box[4] = "140000";
  Calops_OK(online);
  EXPECT_DOUBLE_EQ(gOasdiBase, 130000);
  gOnlineMode = 0;
  // A network workstation outside administrator mode cannot change them either.
  gNetworkInstall = -1;
  EXPECT_FALSE(Limits_Editable());
  gAdminMode = -1;
  EXPECT_TRUE(Limits_Editable());
}

TEST_F(Calops, CancelTellsOnlyWhenSomethingWasChanged) {
  Calops_Cancel(s);
  EXPECT_TRUE(Shown_Message_Log().empty());
  s.digits_index = 2;
  Calops_Cancel(s);
  ASSERT_EQ(Shown_Message_Log().size(), 1u);
  EXPECT_EQ(Shown_Message_Log()[0], (std::pair<Int16, std::string>{666, "^1calculation option"}));
  EXPECT_EQ(gDollarDigits, 8);
}

TEST_F(Calops, SaveAsDefaultWritesBothSettingsFiles) {
  std::map<std::string, std::string> user, shared;
  s.inflation = "3";
  Calops_Save(s, [&](int file, const std::string& k, const std::string& v) {
    (file == 0 ? user : shared)[k] = v;
    return true;
  });
  EXPECT_EQ(user["Inflation"], "0.03");
  EXPECT_EQ(user["Decimals"], "0");
  EXPECT_EQ(user["Digits"], "8");
  EXPECT_EQ(shared["Oasdi"], "128400");
  EXPECT_EQ(shared.size(), 7u);
  EXPECT_EQ(Shown_Message_Log().back(), (std::pair<Int16, std::string>{610, "^1calculation options"}));
  // A failed write is told.
  Calops_State again;
  Calops_Load(again);
  Calops_Save(again, [](int, const std::string&, const std::string&) { return false; });
  EXPECT_EQ(Shown_Message_Log().back().first, 587);
}

TEST_F(Calops, CentsOffRoundsEveryStoredAmountButDatesPlainNumbersAndMarks) {
  gCentsOption = 2;
  gRoundScale = 100;
  gRowTypes(kWsA, 2) = rtDate;
  gRowTypes(kWsA, 3) = rtPlainInput;
  gCellValues(kWsA, 1, 1) = 12.56;
  gCellValues(kWsA, 1, 2) = -0.5;
  gCellValues(kWsA, 1, 3) = basic::NotApplicableMark;
  gCellValues(kWsA, 1, 4) = basic::BlankMark;
  gCellValues(kWsA, 2, 1) = 2018.0915;
  gCellValues(kWsA, 3, 1) = 2.75;
  gCustomWsRecords(1).Value(2, 1) = 10.4;
  gSecurityLots.push_back({100.49, 50.5, -1});
  Calops_Load(s);
  s.cents = false;
  Calops_OK(s);
  EXPECT_EQ(gRoundScale, 1);
  EXPECT_DOUBLE_EQ(gCellValues(kWsA, 1, 1), 13);
  EXPECT_DOUBLE_EQ(gCellValues(kWsA, 1, 2), -1);
  EXPECT_TRUE(basic::Is_NA(gCellValues(kWsA, 1, 3)));
  EXPECT_TRUE(basic::Is_Blank_Mark(gCellValues(kWsA, 1, 4)));
  EXPECT_DOUBLE_EQ(gCellValues(kWsA, 2, 1), 2018.0915);
  EXPECT_DOUBLE_EQ(gCellValues(kWsA, 3, 1), 2.75);
  EXPECT_DOUBLE_EQ(gCustomWsRecords(1).Value(2, 1), 10);
  EXPECT_DOUBLE_EQ(gSecurityLots[0].SalesPrice, 100);
  EXPECT_DOUBLE_EQ(gSecurityLots[0].CostBasis, 51);
  // Cents on again bring nothing back.
  Calops_Load(s);
  s.cents = true;
  Calops_OK(s);
  EXPECT_DOUBLE_EQ(gCellValues(kWsA, 1, 1), 13);
}

}  // namespace
