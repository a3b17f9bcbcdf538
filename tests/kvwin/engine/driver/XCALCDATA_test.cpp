// The comma-list reader and the listed-row walks over lists that are split once and read many
// times: the reader's position stays a character position of the text, a caller may save and
// restore the list and the position around its own reading, and the errors of a list come where
// reading its text would raise them.

#include <gtest/gtest.h>

#include <string>

#include "kvwin/engine/driver/XCALCDATA.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"

namespace {

class CommaLists : public ::testing::Test {
 protected:
  void SetUp() override {
    Init_Cell_Store();
    Reset_Plan_Assumptions();
    Init_Engine_State();
    gNumCases = 1;
    gNumYears = 1;
    gFirstYear = 2010;
    Set_Column_Numbering();
    gCalcColumn = 1;
  }
  static double Next() {
    double v = -1;
    READ(v);
    return v;
  }
  // The error number and context of f, 0 and "" when it raises none.
  static std::pair<int, std::string> Error_Of(void (*f)()) {
    try {
      f();
    } catch (const basic::RuntimeError& e) {
      return {e.number(), e.context()};
    }
    return {0, ""};
  }
};

TEST_F(CommaLists, ASavedListAndPositionResumeWhereTheyLeftOff) {
  RESTORE("36,25,-15,09");
  EXPECT_EQ(Next(), 36);
  const std::string saved_list = gDataList;
  const Int16 saved_pos = gDataPos;
  EXPECT_EQ(saved_pos, 4);  // the character after the first comma
  RESTORE("1,2");
  EXPECT_EQ(Next(), 1);
  EXPECT_EQ(Next(), 2);
  gDataList = saved_list;
  gDataPos = saved_pos;
  EXPECT_EQ(Next(), 25);
  EXPECT_EQ(Next(), -15);
  // RESTORE starts the list over; the same text built at run time reads the same.
  RESTORE(std::string("36,25,") + "-15,09");
  EXPECT_EQ(Next(), 36);
  // A position set inside a field reads from there to the next comma.
  gDataPos = 2;
  EXPECT_EQ(Next(), 6);
  EXPECT_EQ(Next(), 25);
  gDataList.clear();
  gDataPos = 1;
  EXPECT_EQ(Next(), 0);  // an empty list has one empty field
}

TEST_F(CommaLists, ReadingPastTheDataFailsAndLeavesThePosition) {
  RESTORE("7,8");
  Next();
  Next();
  EXPECT_EQ(gDataPos, 5);
  EXPECT_EQ(Error_Of([] { Next(); }), std::make_pair(int(basic::errIllegalCall), std::string("xcalcdata.READ")));
  EXPECT_EQ(gDataPos, 5);
  gDataPos = 0;
  EXPECT_EQ(Error_Of([] { Next(); }).first, basic::errIllegalCall);
  // The position is an Integer: a field whose comma lies past 32766 cannot be read.
  std::string long_list;
  for (int i = 0; i < 16384; ++i) long_list += "1,";
  RESTORE(long_list);
  for (int i = 1; i <= 16383; ++i) Next();
  EXPECT_EQ(gDataPos, 32767);
  double v = 0;
  try {
    READ(v);
    ADD_FAILURE() << "read past the Integer position";
  } catch (const basic::RuntimeError& e) {
    EXPECT_EQ(e.number(), basic::errOverflow);
  }
  EXPECT_EQ(v, 1);  // the field was read before the position overflowed
}

TEST_F(CommaLists, FieldsReadAsTheirTextBitForBit) {
  struct Case { const char* field; double value; } cases[] = {
      {"2828.220", 2828.22}, {"2563.26", 2563.26}, {"0.1193", 0.1193}, {"1.770066597", 1.770066597},
      {"-.5", -0.5}, {" 1 2.5 ", 12.5}, {"3x", 3}, {"x", 0}, {"2.5d1", 25}};
  for (const auto& c : cases) {
    RESTORE(c.field);
    EXPECT_EQ(Next(), c.value) << c.field;
  }
}

TEST_F(CommaLists, ARowListRaisesItsBadElementWhereTheWalkReachesIt) {
  gColumnYears(1) = 2010;
  Cell(166, 3) = 100;
  EXPECT_EQ(Error_Of([] { Addem("166,3,x"); }),
            std::make_pair(int(basic::errTypeMismatch), std::string("xcalcdata.Addem")));
  // The same list marked: the row before the bad element is marked first, and the error names the
  // routine that walked the list this time.
  EXPECT_EQ(Error_Of([] { NOT_APPLICABLE_M("166,3,x", 2010, 0); }),
            std::make_pair(int(basic::errTypeMismatch), std::string("xcalcdata.NOT_APPLICABLE_M")));
  EXPECT_TRUE(basic::Is_NA(Cell(166, 3)));
  EXPECT_EQ(Error_Of([] { Addem("166,3,99999"); }).first, basic::errOverflow);
  Cell(166, 3) = 4;
  Cell(166, 5) = 6;
  EXPECT_EQ(Addem("166,3,5"), 10);
  Cell(166, 5) = 1;
  EXPECT_EQ(Addem("166,3,5"), 5);  // read again: the cells, not the first sum
}

}  // namespace
