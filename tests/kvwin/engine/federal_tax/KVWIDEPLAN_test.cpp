// Plans of more than 21 columns recalculated from worksheet entries: every column of a 2-case by
// 20-year and of a 4-case by 10-year plan equals the same case computed in a one-column plan.

#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/engine/driver/XKVCALCS5.h"
#include "rates_fixture.h"

namespace {

class WidePlan : public EngineRecalcTest {
 protected:
  struct Entries { double status, exemptions, wages, interest; };
  // The entries of column c: the filing status of its case, and amounts that differ by column.
  static Entries Entries_Of(int c, int years) {
    const int kase = (c - 1) / years;
    const double status = kase % 2 == 0 ? 1 : 2;
    return {status, status == 2 ? 3.0 : 1.0, 30000.0 + 1750.0 * c + 9000.0 * kase, 100.0 * c};
  }
  void Enter(int c, const Entries& e) {
    Put_Cell_Value(1, 1, static_cast<Int16>(c), e.status);
    Put_Cell_Value(1, 2, static_cast<Int16>(c), e.exemptions);
    Put_Cell_Value(9, 1, static_cast<Int16>(c), e.wages);
    Put_Cell_Value(3, 2, static_cast<Int16>(c), e.interest);
  }
  // Worksheet 1 and the regular tax of column c.
  struct Result { std::vector<double> ws1; double tax; };
  static Result Result_Of(int c) {
    Result r;
    for (Int16 row = 1; row <= 40; ++row) r.ws1.push_back(gCellValues(1, row, static_cast<Int16>(c)));
    r.tax = gColumnWork(c, 5);
    return r;
  }
  void Check(int cases, int years, int first_year) {
    One_Column(first_year, 1, 1, 0);
    gNumCases = static_cast<Int16>(cases);
    gNumYears = static_cast<Int16>(years);
    Set_Column_Numbering();
    gSavedCases = gNumCases;
    gSavedYears = gNumYears;
    ASSERT_EQ(gColumnCount, cases * years);
    gRowTypes(3, 2) = rtInput;
    for (int c = 1; c <= gColumnCount; ++c) Enter(c, Entries_Of(c, years));
    Run_Calculation();
    ASSERT_TRUE(boxes_.empty()) << boxes_.front();
    std::vector<Result> wide;
    std::vector<Int16> years_of;
    for (int c = 1; c <= gColumnCount; ++c) wide.push_back(Result_Of(c)), years_of.push_back(gColumnYears(c));
    for (int c = 1; c <= cases * years; ++c) {
      const Entries e = Entries_Of(c, years);
      One_Column(years_of[c - 1], e.status, e.exemptions, 0);
      gRowTypes(3, 2) = rtInput;
      Enter(1, e);
      Run_Calculation();
      const Result one = Result_Of(1);
      EXPECT_GT(one.tax, 0) << "column " << c;
      EXPECT_DOUBLE_EQ(wide[c - 1].tax, one.tax) << cases << " x " << years << " column " << c;
      for (size_t row = 0; row < one.ws1.size(); ++row)
        EXPECT_DOUBLE_EQ(wide[c - 1].ws1[row], one.ws1[row])
            << cases << " x " << years << " column " << c << " row " << row + 1;
    }
  }
};

TEST_F(WidePlan, TwoCasesOfTwentyYearsEqualOneColumnPlans) { Check(2, 20, 2001); }

TEST_F(WidePlan, FourCasesOfTenYearsEqualOneColumnPlans) { Check(4, 10, 2009); }

// The widest plans: forty one-year cases, and one case of forty years.
TEST_F(WidePlan, FortyColumnsEqualOneColumnPlans) {
  Check(40, 1, 2018);
  Check(1, 40, 1987);
}

}  // namespace
