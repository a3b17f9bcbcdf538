// The earned income credit and the child tax credit of a family through a whole recalculation
// from worksheet entries, against the published figures of 2018.

#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/engine/driver/XKVCALCS5.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/startup/KVSTARTVARS.h"
#include "../rates_fixture.h"

namespace {

class CreditsEngine : public EngineRecalcTest {
 protected:
  // One 2018 column: the filing status, the family, the taxpayer's wages on worksheet 9, and the
  // earned income credit and child tax credit worksheets feeding the credits worksheet.
  void Family(double status, double children, double wages) {
    const double filers = status == 2 ? 2 : 1;
    One_Column(2018, status, filers + children, wages);
    gRowTypes(10, 35) = rtFed;
    gRowTypes(10, 5) = rtFed;
    Put_Cell_Value(41, 1, 1, 2);
    Put_Cell_Value(41, 2, 1, children);
    Put_Cell_Value(96, 1, 1, children);
  }
};

TEST_F(CreditsEngine, FamilyCreditsFromWorksheetEntries) {
  struct Case {
    double status, children, wages;
    double tax, eic, refundable_child_credit, child_credit_left, allowed, net_tax, balance;
  };
  // 2018 tax table, earned income credit table and Schedule 8812, by hand.
  const Case cases[] = {
      // Joint, two children, 30,000: taxable 6,000, tax table 6,000-6,050: 603. The earned income
      // credit 5,716 less 21.06 % of (30,025 - 24,350) = 4,521; of the child credit of 4,000, 2,800
      // (1,400 a child) is refundable and 1,200 left, of which 603 is allowed against the tax.
      // Net tax 0; refundable credits 7,321.
      {2, 2, 30000, 603, 4521, 2800, 1200, 603, 0, -7321},
      // Head of household, one child, 40,000: taxable 22,000, tax table 22,000-22,050: 2,371,
      // which takes the whole 2,000 of child credit; the earned income credit is near its end
      // (3,461 less 15.98 % of (40,025 - 18,660) = 47). Net tax 371, a balance due of 324.
      {4, 1, 40000, 2371, 47, 0, 2000, 2000, 371, 324},
      // Head of household, two children, 15,000 on the plateau: no tax, so no credit is allowed
      // against it; 15 % of 12,500 = 1,875 is refundable and 2,125 left.
      {4, 2, 15000, 0, 5716, 1875, 2125, 0, 0, -7591},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "status " << k.status << " wages " << k.wages);
    Family(k.status, k.children, k.wages);
    Run_Calculation();
    EXPECT_TRUE(boxes_.empty());
    EXPECT_DOUBLE_EQ(gColumnWork(1, 5), k.tax);
    EXPECT_DOUBLE_EQ(At(41, 20), k.eic);
    EXPECT_DOUBLE_EQ(At(41, 23), k.eic);
    EXPECT_DOUBLE_EQ(At(96, 4), k.children * 2000);
    EXPECT_DOUBLE_EQ(At(10, 31), k.refundable_child_credit);
    EXPECT_DOUBLE_EQ(At(10, 5), k.child_credit_left);
    EXPECT_DOUBLE_EQ(-At(1, 18), k.allowed);            // credits allowed against the tax
    EXPECT_DOUBLE_EQ(gColumnWork(1, 16), k.net_tax);    // the tax after them
    EXPECT_DOUBLE_EQ(At(1, 20), -(k.eic + k.refundable_child_credit));
    EXPECT_DOUBLE_EQ(At(1, 21), k.balance);
  }
}

// A married person filing separately who answers Yes gets no earned income credit (the law bars
// separate filers), and the message says why. The child credit stays.
TEST_F(CreditsEngine, NoEarnedIncomeCreditOnASeparateReturn) {
  Family(3, 1, 15000);
  Run_Calculation();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_DOUBLE_EQ(At(41, 20), 0);
  EXPECT_DOUBLE_EQ(At(41, 23), 0);
  EXPECT_DOUBLE_EQ(At(10, 35), 0);
  EXPECT_TRUE(Queued(968));
  EXPECT_DOUBLE_EQ(At(96, 4), 2000);
  // The same family filing jointly gets it: 3,461 on the one-child plateau.
  Family(2, 1, 15000);
  Run_Calculation();
  EXPECT_DOUBLE_EQ(At(41, 23), 3461);
  EXPECT_FALSE(Queued(968));
}

// A partner's net earnings from self-employment are earned income. 2018, single, one child, no
// wages, a K-1's ordinary business income of 20,000 (Other Business Income) and its
// self-employment earnings of 20,000 (the self-employment worksheet's SE Earnings Adjustment row,
// which feeds the tax and no income):
//   Schedule SE, Section A: 20,000 x 92.35% = 18,470; x 15.3% = 2,825.91, 2,826; deduction 1,413.
//   AGI 18,587. EIC Worksheet B (2018 Form 1040 instructions, line 17a), lines 1a-1e: 20,000 -
//   1,413 = 18,587; the 2018 EIC Table, 18,550 to 18,600, single, one child: 3,461 (the phase-out
//   of a single filer starts at 18,660).
//   Taxable income 18,587 - 12,000 = 6,587 (the business typed as other income takes no qualified
//   business income deduction), 2018 Tax Table 6,550-6,600, single: 658. Schedule 8812: line 3
//   2,000 - 658 = 1,342, line 4 1,400, line 5 1,342; Part II-A: earned income 18,587; 15% of
//   (18,587 - 2,500) = 2,413, not less than line 5: 1,342 refundable.
TEST_F(CreditsEngine, AK1sSelfEmploymentEarningsAreEarnedIncome) {
  Family(1, 1, 0);
  gRowTypes(3, 3) = rtFed;
  gRowTypes(3, 11) = rtFed;
  Put_Cell_Value(5, 22, 1, 20000);
  Put_Cell_Value(24, 21, 1, 20000);
  Run_Calculation();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_DOUBLE_EQ(At(1, 6), 18587);
  EXPECT_DOUBLE_EQ(At(41, 11), 18587);
  EXPECT_DOUBLE_EQ(At(41, 23), 3461);
  EXPECT_DOUBLE_EQ(At(96, 14), 18587);
  EXPECT_DOUBLE_EQ(At(10, 31), 1342);
}

}  // namespace
