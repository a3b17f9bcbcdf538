// Tennessee tax on dividends and interest (Hall income tax) of four households, 2016 to 2018,
// and a single high earner, worked by hand from the Form INC 250 of each year: 5 % (2016), 4 % (2017) and 3 % (2018) of the taxable
// dividends above the exemption of 1,250 for an individual and 2,500 for a joint return. Interest
// on bank accounts, wages, pensions, capital gains and social security benefits are not taxed.
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace tn_households {
using namespace household_table;
using namespace households;

class Tennessee_Households : public Table {};

TEST_F(Tennessee_Households, FormINC250TaxOfFourHouseholds) {
  const std::vector<Row> rows = {
      // 2016: dividends 4,000 above the exemption x 5 % = 200; the couple's 3,500 x 5 % = 175.
      {"single wage earner with savings", 2016, Single_With_Savings(), {0, 0, 0, 0, 0}, {{48, 12, 5250}, Net_Tax(200)}},
      {"married couple with dividends", 2016, Married_With_Dividends(), {0, 0, 0, 0, 0}, {{48, 12, 6000}, Net_Tax(175)}},
      {"retired couple", 2016, Retired_Couple(), {0, 0, 0, 0, 0}, {{48, 12, 0}, Net_Tax(0)}},
      // A head of household with wages only: nothing taxed.
      {"head of household with low income", 2016, low_income_head::Head_Of_Household_Low_Income(), {0, 0, 0, 0, 0},
       {{48, 12, 0}, Net_Tax(0)}},
      {"head of household with low income", 2017, low_income_head::Head_Of_Household_Low_Income(), {0, 0, 0, 0, 0},
       {{48, 12, 0}, Net_Tax(0)}},
      {"head of household with low income", 2018, low_income_head::Head_Of_Household_Low_Income(), {0, 0, 0, 0, 0},
       {{48, 12, 0}, Net_Tax(0)}},
      // Single: dividends 5,250 - 1,250 = 4,000 x 4 % = 160 (2017), x 3 % = 120 (2018).
      {"single wage earner with savings", 2017, Single_With_Savings(), {0, 0, 0, 0, 0}, {{48, 12, 5250}, Net_Tax(160)}},
      {"single wage earner with savings", 2018, Single_With_Savings(), {0, 0, 0, 0, 0}, {{48, 12, 5250}, Net_Tax(120)}},
      // Married couple: dividends 6,000 - 2,500 = 3,500 x 4 % = 140 (2017), x 3 % = 105 (2018).
      {"married couple with dividends", 2017, Married_With_Dividends(), {0, 0, 0, 0, 0}, {{48, 12, 6000}, Net_Tax(140)}},
      {"married couple with dividends", 2018, Married_With_Dividends(), {0, 0, 0, 0, 0}, {{48, 12, 6000}, Net_Tax(105)}},
      // Retired couple: only bank interest: no tax.
      {"retired couple", 2017, Retired_Couple(), {0, 0, 0, 0, 0}, {{48, 12, 0}, Net_Tax(0)}},
      {"retired couple", 2018, Retired_Couple(), {0, 0, 0, 0, 0}, {{48, 12, 0}, Net_Tax(0)}},
      // Single high earner: wages 250,000 and 50,000 of interest on bank accounts, neither taxed by
      // the Hall income tax: no tax in any of the years.
      {"single high earner", 2016, Single_High_Earner_With_Interest(), {0, 0, 0, 0, 0}, {{48, 12, 0}, Net_Tax(0)}},
      {"single high earner", 2017, Single_High_Earner_With_Interest(), {0, 0, 0, 0, 0}, {{48, 12, 0}, Net_Tax(0)}},
      {"single high earner", 2018, Single_High_Earner_With_Interest(), {0, 0, 0, 0, 0}, {{48, 12, 0}, Net_Tax(0)}},
  };
  Run("TN.ST", rows, {"60"});
}

}  // namespace tn_households
