// The underpayment penalty of worksheet 32 through whole recalculations from worksheet entries,
// against Form 2210 (2016) worked by hand, and the payment dates and the event sort by their rules.

#include <fstream>
#include <set>

#include "tests/kvwin/engine/federal_special/special_fixture.h"

namespace {

class Penalty : public SpecialTest {
 protected:
  // A 2016 single column with wages of 120,000 and 15,000 of federal tax withheld from them
  // (taxable income 120,000 - 6,300 - 4,050 = 109,650; tax 18,558.75 + 28 % of 18,500 =
  // 23,738.75, 23,739 in whole dollars), a prior-year tax of 20,000 on an AGI of 100,000, and no
  // estimated payments.
  void Worked_Case() {
    Plan(2016, 1);
    gRowTypes(23, 13) = rtFed;
    Put(9, 1, 1, 120000);
    Put(9, 16, 1, 15000);
    Put(32, 13, 1, 20000);
    for (int r : {14, 15, 16}) gRowTypes(32, r) = rtCalculated;
    for (int q : {22, 28, 34, 40})
      for (int r = q; r <= q + 3; ++r) gRowTypes(32, r) = rtCalculated;
    Put(32, 9, 1, 100000);
  }
};

// Form 2210 Part I: line 8 = 90 % of 23,739 = 21,365.10; line 9 = the prior year's 20,000 (AGI not
// above 150,000); the required annual payment is the smaller, 20,000. Withholding is treated as
// paid in four equal parts of 3,750, so each required installment of 5,000 is underpaid by 1,250.
// The penalty worksheet at 4 % (366 days in 2016, 365 in 2017), each installment to 4/15/2017:
//   1,250 x .04 x (260/366 + 105/365) = 49.90;  (199/366 + 105/365) = 41.57;
//   (107/366 + 105/365) = 29.00;  (90/365) = 12.33;  total 132.80, 133.
// The short method (Part III) gives the same: 5,000 x 0.02656 = 132.80. With the balance paid on
// 3/15/2017 the last 31 days fall away: regular 115.81, short 133 - 31 x 0.00011 x 5,000 (17) = 116.
TEST_F(Penalty, Form2210WorkedCaseByTheRegularAndTheShortMethod) {
  struct Case {
    double final_date, penalty;
  };
  for (const Case k : {Case{0, 133}, Case{2017.0315, 116}}) {
    SCOPED_TRACE(testing::Message() << "final date " << k.final_date);
    Worked_Case();
    Put(32, 46, 1, k.final_date);
    Run_Calculation();
    EXPECT_TRUE(boxes_.empty());
    EXPECT_DOUBLE_EQ(gColumnWork(1, 6), 23739);
    EXPECT_DOUBLE_EQ(At(32, 15), 21365);
    EXPECT_DOUBLE_EQ(At(32, 16), 20000);
    for (int q : {22, 28, 34, 40}) {
      EXPECT_DOUBLE_EQ(At(32, q), 5000);
      EXPECT_DOUBLE_EQ(At(32, q + 1), -3750);
    }
    EXPECT_DOUBLE_EQ(At(32, 4), 2016.0415);
    EXPECT_DOUBLE_EQ(At(32, 7), 2017.0115);
    EXPECT_DOUBLE_EQ(At(32, 48), k.penalty);
    EXPECT_DOUBLE_EQ(At(23, 13), k.penalty);
    EXPECT_DOUBLE_EQ(At(32, 47), 15000);
  }
}

// Part II of Form 2210: no penalty when the withholding covers the required annual payment or the
// tax after withholding is under 1,000. A payment date that is no date queues message 3 and gives
// no penalty.
TEST_F(Penalty, NoPenaltyCasesAndABadPaymentDate) {
  Worked_Case();
  Put(9, 16, 1, 20000);
  Run_Calculation();
  EXPECT_DOUBLE_EQ(At(23, 13), 0);

  Worked_Case();
  Put(32, 13, 1, 0);  // no prior-year amount: 90 % of this year's tax alone
  Put(9, 16, 1, 22800);
  Run_Calculation();
  EXPECT_DOUBLE_EQ(At(32, 16), 21365);
  EXPECT_DOUBLE_EQ(At(23, 13), 0);

  Worked_Case();
  Put(32, 33, 1, 2016.0231);
  Run_Calculation();
  EXPECT_TRUE(Queued(3));
  EXPECT_DOUBLE_EQ(At(23, 13), 0);
  EXPECT_TRUE(boxes_.empty());
}

// Entered due dates are put right unless kept on purpose; a date typed as month and day falls in
// the tax year (the fourth payment in the next one).
TEST_F(Penalty, DueDatesAndTypedPaymentDates) {
  Worked_Case();
  Put(32, 6, 1, 2016.0920);
  Put(32, 45, 1, 115);
  Put(32, 33, 1, 1231);
  Run_Calculation();
  EXPECT_TRUE(Queued(838));
  EXPECT_DOUBLE_EQ(At(32, 6), 2016.0915);
  EXPECT_DOUBLE_EQ(At(32, 45), 2017.0115);
  EXPECT_DOUBLE_EQ(At(32, 33), 2016.1231);

  Worked_Case();
  Put(32, 3, 1, 2);
  Put(32, 6, 1, 2016.0920);
  Run_Calculation();
  EXPECT_FALSE(Queued(838));
  EXPECT_DOUBLE_EQ(At(32, 6), 2016.0920);

  basic::Array1<double> keys{{0, 15}}, values{{0, 15}};
  const double k[] = {3, 1, 2, 1}, v[] = {30, 10, 20, 11};
  for (int i = 0; i < 4; ++i) {
    keys(i + 1) = k[i];
    values(i + 1) = v[i];
  }
  Int16 n = 4;
  SORT(n, keys, values);
  const double sk[] = {1, 1, 2, 3}, sv[] = {10, 11, 20, 30};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(keys(i + 1), sk[i]);
    EXPECT_DOUBLE_EQ(values(i + 1), sv[i]);
  }
}

}  // namespace

namespace {

// Every message the federal special computations queue has its text in the message sources (a
// negative number shows the text of its size).
TEST(SpecialMessages, EveryQueuedMessageHasAText) {
  std::set<int> defined;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(KV_TEST_SOURCE_DIR) + "/data/messages")) {
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line))
      if (line.rfind("=== ", 0) == 0) defined.insert(std::stoi(line.substr(4)));
  }
  const int queued[] = {3,   13,  15,  21,  22,  26,  181, 322, 323, 324, 325, 326, 329, 330, 331,
                        332, 333, 343, 344, 345, 348, 349, 386, 406, 665, 812, 813, 814, 825, 826,
                        838, 839, 866, 880, 881, 882, 883, 884, 885, 886, 887, 888, 889, 890};
  for (int n : queued) EXPECT_TRUE(defined.count(n)) << "message " << n;
}

}  // namespace
