// The refundable credits and other taxes of one column: the earned income credit netted into
// worksheet 10 with the additional child tax credit, the 1993 installment election of the tax
// increase (worksheet 87), the refundable credits and payments (worksheet 10 row 43), the other
// taxes (worksheet 23 row 14) and the bottom lines of worksheet 1 (module XKVCALCS2).

#include "kvwin/engine/federal_tax/KVFEDTAX_cells.h"

using namespace kvfed;

namespace {

void Net_Earned_Income_Credit() {
  Cell(41, 25) = Cell(41, 24) + Cell(41, 23);
  Cell(10, 35) = Cell(41, 25);
}

// Every not-applicable mark of rows first..count of a worksheet becomes 0, or every row gets it.
void Rows_From(int ws, int first, bool applies) {
  if (applies) {
    Clear_NAs_From_Row(static_cast<Int16>(ws), static_cast<Int16>(first));
  } else {
    NA_From_Row(static_cast<Int16>(ws), static_cast<Int16>(first));
  }
}

}  // namespace

void NET_EI_AND_CHILD_CR() {
  KV_FED_STEP("NET_EI_AND_CHILD_CR");
  Trap_Void([&] {
    const int y = Calc_Year();
    if (Is_Fed(10, 35)) {
      Cell(41, 23) = y < 2002 ? ZIN(Slot(32) - Slot(31)) : Slot(32);
      Net_Earned_Income_Credit();
    }
    if (y > 1997 && Is_Fed(10, 5)) CHILD_TAX_CREDIT2();
    Credit_Totals();
    if (Is_Fed(10, 35)) Net_Earned_Income_Credit();
  });
}

void TOT_REF_CR() {
  KV_FED_STEP("TOT_REF_CR");
  Trap_Void([&] {
    const int c = gCalcColumn;
    const int y = Calc_Year();
    const double status = Status();
    if (gTaxBenefitPass == 0) {
      // 1-4. The 1993 installment election.
      if (y == 1993) {
        if (Cell(87, 1) == 2) {
          Cell(87, 10) = ZIN(Slot(16) - Slot(60));
          Cell(87, 11) = Rnd(2 * Cell(87, 10) / 3);
        } else {
          Cell(87, 11) = 0;
        }
      }
      if ((y == 1994 || y == 1995) && Cell(87, 11) > 0) {
        Cell(87, 11) = -Cell(87, 11);
        Queue(kMsgInstallmentNegative);
      }
      if (gMultiYearPlan != 0 && c > gFromColumn) {
        if (y == 1994) {
          Cell(87, 11) = -Rnd(Cell(87, 11, c - 1) / 2);
        } else if (y == 1995) {
          Cell(87, 11) = Rnd(Cell(87, 11, c - 1));
        } else if (y < 1993 || y > 1995) {
          Cell(87, 11) = 0;
        }
      }
      if ((y < 1993 || y > 1995) && (Cell(87, 11) != 0 || Cell(87, 12) != 0)) {
        Cell(87, 11) = 0;
        Cell(87, 12) = 0;
        Queue(kMsgInstallmentOutsideYears);
      }
      // 5.
      if (Cell(10, 30) != 0 && y != 1994 && y != 1995) {
        Cell(10, 30) = 0;
        Queue(kMsgRow30OutsideYears);
      }
      // 6-7.
      if (Is_Fed(10, 38)) FIRST_TIME_HOMEBUYER();
      if (Is_Fed(10, 36)) {
        HEALTH_CREDIT_AND_PENALTY();
      } else if (y <= 2013) {
        Put_NA(10, 36);
        Put_NA(23, 5);
        Put_NA(23, 6);
      } else {
        NA_To_Zero(10, 36);
        NA_To_Zero(23, 5);
        NA_To_Zero(23, 6);
      }
      // 8. The additional Medicare tax.
      if (y > 2012 && status != 5 && status != 6) {
        Rows_From(177, 1, true);
        HIGH_INCOME_HI_TAX();
      } else {
        Rows_From(177, 1, false);
        if (y > 2012) {
          NOT_APPLICABLE_M("23,3", 2012, 1);
        } else {
          NOT_APPLICABLE_M("23,3", 2012, 0);
        }
      }
      // 9. The net investment income tax.
      if (y > 2012) {
        Rows_From(178, 1, true);
        Rows_From(181, 2, true);
        Rows_From(183, 2, true);
        MEDICARE_INVESTMENT_TAX();
      } else {
        NOT_APPLICABLE_M("23,4", 2012, 0);
        Rows_From(178, 1, false);
        Rows_From(181, 2, false);
        Rows_From(183, 2, false);
        Rows_From(184, 1, false);
      }
    }
    // 10-11.
    if (Is_Fed(10, 37)) {
      if (y == 2007 || y == 2008) {
        REBATE_CREDIT();
      } else {
        Rows_From(173, 1, false);
        Cell(10, 37) = 0;
      }
    }
    if (Is_Fed(10, 33)) {
      MAKING_WORK_PAY();
    } else if (y != 2009 && y != 2010) {
      Cell(10, 33) = 0;  // the credit of those two years only; there an amount typed stands
    }
    // 12-13.
    Cell(87, 13) = Cell(87, 11) + Cell(87, 12);
    Cell(10, 41) = Cell(87, 13);
    if (y < 2002) {
      Put_NA(10, 40);
    } else {
      NA_To_Zero(10, 40);
    }
    // 14. Refundable credits and payments.
    Cell(10, 43) = Sum("10,28,29,30,31,32,33,34,35,36,37,38,39,41,42");
    // The wages worksheet's withholding in place of row 28 while worksheet 32 is not in use.
    const double withheld = Federal_Withholding_Paid();
    if (withheld != Cell(10, 28)) Cell(10, 43) = Cell(10, 43) + withheld - (Is_NA_Cell(10, 28) ? 0 : Cell(10, 28));
    Cell(10, 43) = Rnd(Cell(10, 40)) + Cell(10, 43);
    Cell(1, 20) = -Cell(10, 43);
    // 15. Other taxes.
    Cell(23, 14) = 0;
    Cell(23, 14) = Sum("23,1,2,3,4,5,6,7,8,9,10,11,12,13");
    Cell(1, 19) = Cell(23, 14);
    // 16. Rows 12 and 6 of worksheet 23 are already inside the net tax.
    Cell(1, 21) = Cell(1, 19) + Slot(16) + Cell(1, 20) - Cell(23, 12) - Rnd(Cell(23, 6));
  });
}
