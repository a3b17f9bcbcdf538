// Typing dates into their masks and checking them.
#include <gtest/gtest.h>

#include "kvwin/analyzer/KVANALYZ.h"
#include "kvwin/common/KVDATES.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/plan/KVPLAN.h"

namespace {

class Field : public Date_Entry_Control {
 public:
  std::string text;
  basic::Int32 start = 0, length = 0;
  std::string Text() const override { return text; }
  void Set_Text(const std::string& t) override { text = t; }
  basic::Int32 Sel_Start() const override { return start; }
  basic::Int32 Sel_Length() const override { return length; }
  void Set_Caret(basic::Int32 p) override {
    start = p;
    length = 0;
  }
};

class Date_Entry : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Main_Modes();
    Reset_Plan_Assumptions();
    gCentsOption = 2;
    Beep_Hook() = [this] { ++beeps_; };
  }
  void TearDown() override {
    Reset_Main_Modes();
    Reset_Plan_Assumptions();
    gAnalyzerWindowOpen = 0;
  }
  void type(const std::string& keys) {
    for (char k : keys) EXPECT_EQ(Date_Mask_Key(field_, static_cast<basic::Int16>(k)), 0);
  }
  Field field_;
  int beeps_ = 0;
};

TEST_F(Date_Entry, DigitsFillTheMaskAndStepOverSlashes) {
  type("12312024");
  EXPECT_EQ(field_.text, "12/31/2024");
  EXPECT_EQ(field_.start, 10);
  EXPECT_EQ(beeps_, 0);
  type("5");  // after the last character: ignored, with a beep in a grid cell
  EXPECT_EQ(field_.text, "12/31/2024");
  EXPECT_EQ(beeps_, 1);
  gModalCount = 1;
  type("5");
  EXPECT_EQ(beeps_, 1);
}

TEST_F(Date_Entry, SlashMovesPastAMaskSlashOrBeeps) {
  type("12");
  EXPECT_EQ(field_.start, 3);  // the digit before a slash steps past it
  field_.start = 2;
  type("/");
  EXPECT_EQ(field_.start, 3);
  EXPECT_EQ(beeps_, 0);
  field_.start = 4;
  type("/");
  EXPECT_EQ(field_.start, 4);
  EXPECT_EQ(beeps_, 1);
  EXPECT_EQ(field_.text, "12/__/____");
}

TEST_F(Date_Entry, BackspaceAndDelete) {
  field_.text = "12/31/2024";
  field_.start = 3;  // right after the slash
  type("\b");
  EXPECT_EQ(field_.text, "12/31/2024");
  EXPECT_EQ(field_.start, 2);
  type("\b");
  EXPECT_EQ(field_.text, "1_/31/2024");
  EXPECT_EQ(field_.start, 1);
  field_.start = 1;
  field_.length = 3;  // digit, slash, digit
  Date_Mask_Key(field_, 46);
  EXPECT_EQ(field_.text, "1_/_1/2024");
  EXPECT_EQ(field_.start, 4);
  field_.start = 6;
  Date_Mask_Key(field_, 46);
  EXPECT_EQ(field_.text, "1_/_1/_024");
  EXPECT_EQ(field_.start, 7);
}

TEST_F(Date_Entry, ShortMaskForNarrowCellsOutsideTheAnalyzer) {
  gCentsOption = 0;
  gDollarDigits = 7;
  EXPECT_EQ(Date_Mask(), kShortDateMask);
  type("010224");
  EXPECT_EQ(field_.text, "01/02/24");
  gAnalyzerWindowOpen = -1;
  EXPECT_EQ(Date_Mask(), kLongDateMask);
}

TEST_F(Date_Entry, ValidDates) {
  const std::pair<const char*, bool> cases[] = {{"02/29/2000", true},  {"02/29/1900", false}, {"02/29/2024", true},
                                                {"12/31/2101", false}, {"1/2/2024", false},   {"04/31/2024", false},
                                                {"13/01/2024", false}, {"00/10/2024", false}, {"01/00/2024", false},
                                                {"12/31/1900", true},  {"ab/cd/efgh", false}};
  for (auto [t, ok] : cases) EXPECT_EQ(Is_Valid_Date(t), ok ? -1 : 0) << t;
}

TEST_F(Date_Entry, DateValueTexts) {
  std::string t;
  Date_Value_Text(2024.1231, t);
  EXPECT_EQ(t, "12/31/2024");
  Date_Value_Text(2023.0229, t);
  EXPECT_EQ(t, "__/__/____");
  gCentsOption = 0;
  gDollarDigits = 7;
  Date_Value_Text(2024.0105, t);
  EXPECT_EQ(t, "01/05/24");
  Date_Value_Text(0, t);
  EXPECT_EQ(t, "__/__/__");
}

}  // namespace
