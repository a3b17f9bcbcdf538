// The general sales tax deduction (worksheet 165): the optional state and local sales tax tables
// for up to two states of residence in the year, prorated by days, with the local tax and the
// taxes on particular purchases, against the sales taxes actually paid.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVPLANSTATE.h"
#include "kvwin/common/KVUTIL32.h"
#include "kvwin/engine/driver/XCALCDATA.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_special/XKVCALCS5.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"

// The table entries not carried, as year x 1000 + place (a state 1 to 46, a locality 101 to 104):
// those the plan was told of, and those the calculations since the last notice found.
std::vector<std::int32_t> gSalesTableGapsTold;
KV_PLAN_STATE(gSalesTableGapsTold);
std::vector<std::int32_t> gSalesTableGapsFound;
KV_WORKING_STATE(gSalesTableGapsFound);

namespace {

constexpr int kLocalityPlace = 100;
constexpr Int16 kStateTable = 1, kLocalTable = 2, kStateRate = 3;

const char* const kStateNames[46] = {
    "Alabama",      "Arizona",      "Arkansas",       "California",    "Colorado",      "Connecticut",
    "District of Columbia",         "Florida",        "Georgia",       "Hawaii",        "Idaho",
    "Illinois",     "Indiana",      "Iowa",           "Kansas",        "Kentucky",      "Louisiana",
    "Maine",        "Maryland",     "Massachusetts",  "Michigan",      "Minnesota",     "Mississippi",
    "Missouri",     "Nebraska",     "Nevada",         "New Jersey",    "New Mexico",    "New York",
    "North Carolina", "North Dakota", "Ohio",         "Oklahoma",      "Pennsylvania",  "Rhode Island",
    "South Carolina", "South Dakota", "Tennessee",    "Texas",         "Utah",          "Vermont",
    "Virginia",     "Washington",   "West Virginia",  "Wisconsin",     "Wyoming"};

bool Has(const std::vector<std::int32_t>& keys, std::int32_t key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// A table amount of the year that stands at 0 because the library does not carry its entry.
void Note_Gap(int year, int place) {
  const std::int32_t key = year * 1000 + place;
  if (Has(gSalesTableGapsTold, key) || Has(gSalesTableGapsFound, key)) return;
  gSalesTableGapsFound.push_back(key);
  STACK_MESG(kMsgSalesTableNotCarried);
}

constexpr Int16 kMsgDaysOutOfYear = 812;
constexpr Int16 kMsgVehicleTaxFollows = 866;
constexpr Int16 kMsgSpouseToActual = 814;
constexpr Int16 kMsgSpouseToTable = 813;
constexpr Int16 kMaxTableFamily = 6;
constexpr double kMinTableFamily = -32768;

double R(double x) { return Round_Amount(x); }
double Z(double x) { return Zero_If_Negative(x); }
double& Ws165(Int16 row) { return Cell(165, row); }

// One state of residence: the rows of its table amounts, days, locality and rates.
struct State_Rows {
  Int16 state, table, days, prorated, locality, local_table, local_prorated, rate, local_rate, local_tax;
};
constexpr State_Rows kFirst{7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
constexpr State_Rows kSecond{18, 19, 20, 21, 22, 23, 24, 25, 26, 27};

void One_State(const State_Rows& k, int y, Int16 family, double days_in_year) {
  const Int16 year = static_cast<Int16>(y);
  const Int16 state = basic::CInt(Ws165(k.state) - 1);
  const Int16 locality = y >= 2005 ? basic::CInt(Ws165(k.locality) - 1) : Int16{0};
  if (family != 0) {
    Ws165(k.table) = kvutil32::fnsalestax(year, state, Ws165(5), family);
    if (y >= 2005) Ws165(k.local_table) = kvutil32::fnsalestax2(year, locality, Ws165(5), family);
    Ws165(k.rate) = kvutil32::fnsalestaxrate(year, state);
    // A state or locality of the table method lived in for part of the year at least: an entry
    // the library does not carry leaves its amount at 0, which the preparer is told (only a 0 can
    // be an entry not carried, so the tables are asked again only then).
    if (Ws165(k.days) > 0) {
      if (Ws165(k.table) == 0 && !kvutil32::Sales_Table_Carried(kStateTable, year, state, Ws165(5), family))
        Note_Gap(y, state);
      if (y >= 2005 && Ws165(k.local_table) == 0 &&
          !kvutil32::Sales_Table_Carried(kLocalTable, year, locality, Ws165(5), family))
        Note_Gap(y, kLocalityPlace + locality);
    }
  } else {
    // No family size, no table amounts: none of the last calculation's stays.
    Ws165(k.table) = 0;
    if (y >= 2005) Ws165(k.local_table) = 0;
    Ws165(k.rate) = kvutil32::fnsalestaxrate(year, state);
  }
  Ws165(k.prorated) = R(Ws165(k.days) / days_in_year * Ws165(k.table));
  if (y >= 2005) Ws165(k.local_prorated) = R(Ws165(k.days) / days_in_year * Ws165(k.local_table));
  const double local_table = y >= 2005 ? R(Ws165(k.local_table)) : 0.0;
  if (Ws165(k.local_rate) != 0 && (Ws165(k.rate) > 0 || local_table > 0)) {
    Ws165(k.local_tax) = local_table != 0 ? R(Ws165(k.local_rate) * Ws165(k.local_prorated))
                                      : R(Ws165(k.prorated) * Ws165(k.local_rate) / Ws165(k.rate));
  } else {
    Ws165(k.local_tax) = 0;
    // A local rate with no local table is worked from the state's rate: one the library does not
    // carry leaves the local tax at 0.
    if (Ws165(k.local_rate) != 0 && family != 0 && Ws165(k.days) > 0 &&
        !kvutil32::Sales_Table_Carried(kStateRate, year, state, Ws165(5), family))
      Note_Gap(y, state);
  }
}

}  // namespace

void SALES_TAX() {
  basic::RoutineScope scope("kvcalcs5.SALES_TAX");
  Trap_Void([&] {
    const int y = Calc_Year();
    const Int16 rows = gWorksheetRowCount(165);
    // 1.
    if (y < 2004 || y >= gSalesTaxEndYear) {
      for (Int16 r = 1; r <= rows; ++r) {
        const Int16 t = Row_Type_At(165, r);
        Ws165(r) = (t == 9 || t == 12) ? 0.0 : basic::NotApplicableMark;
      }
      return;
    }
    // 2-4.
    for (Int16 r = 1; r <= rows; ++r)
      if (basic::Is_NA(Ws165(r))) Ws165(r) = 0;
    if (y == 2004)
      for (Int16 r : {11, 12, 13, 22, 23, 24}) Put_NA(165, r);
    const double d = y % 4 == 0 ? 366 : 365;
    if (Ws165(9) != 0) {
      if (Ws165(9) < 0 || Ws165(9) > d) {
        STACK_MESG(kMsgDaysOutOfYear);
        Ws165(9) = d;
      }
      Ws165(20) = d - Ws165(9);
    } else {
      Ws165(9) = d;
      Ws165(20) = 0;
    }
    // 5-7.
    Ws165(1) = Cell(1, 6);
    Ws165(2) = -Cell(5, 2);
    Ws165(3) = Addem("6,28,29,30,31");
    Ws165(5) = Ws165(2) + Ws165(1) + Ws165(3) + Ws165(4);
    Ws165(6) = Cell(21, 3) == 2 ? 0.0 : Cell(1, 2);
    // The family size comes from the number of exemptions as typed: the tables stop at six, and a
    // count below what a 16-bit figure holds is taken at that floor instead of overflowing.
    const Int16 family = basic::CInt(FNGREATER(FNLESSER(Ws165(6), kMaxTableFamily), kMinTableFamily));
    // 8-12.
    One_State(kFirst, y, family, d);
    Ws165(17) = Ws165(10) + Ws165(16);
    One_State(kSecond, y, family, d);
    // 13.
    if (y == 2009 || y == 2010) {
      if (Ws165(30) != Cell(7, 13)) {
        Ws165(30) = Cell(7, 13);
        STACK_MESG(kMsgVehicleTaxFollows);
      }
    } else {
      Ws165(30) = 0;
    }
    // 14-15.
    Ws165(28) = Ws165(21) + Ws165(27);
    Ws165(29) = Ws165(28) + Ws165(17);
    Ws165(32) = Z(Ws165(31) + Ws165(30)) + Ws165(29);
    Ws165(34) = Z(Ws165(31) + Ws165(30)) + Ws165(33);
    Ws165(35) = FNGREATER(Ws165(32), Ws165(34));
    // 16. Both spouses of the Taxpayer & Spouse layout use one method.
    if (gCaseLoop == 2 && gSpouseLayout != 0) {
      const Int16 o = static_cast<Int16>(gCalcColumn - gNumYears);
      if (Ws165(32) > Ws165(34) && Cell(165, 34, o) > Cell(165, 32, o)) {
        Ws165(35) = Ws165(34);
        STACK_MESG(kMsgSpouseToActual);
      } else if (Ws165(34) > Ws165(32) && Cell(165, 32, o) > Cell(165, 34, o)) {
        Ws165(35) = Ws165(32);
        STACK_MESG(kMsgSpouseToTable);
      }
    }
    // 17.
    Cell(7, 16) = Ws165(35);
  });
}

std::string Take_Sales_Table_Gaps() {
  std::vector<std::int32_t> found;
  found.swap(gSalesTableGapsFound);
  std::sort(found.begin(), found.end());
  std::string list;
  for (const std::int32_t key : found) {
    const int year = key / 1000, place = key % 1000;
    const std::string name = place > kLocalityPlace
                                 ? std::string("Local schedule ") + static_cast<char>('A' + place - kLocalityPlace - 1)
                                 : std::string(kStateNames[place - 1]);
    list += "\r\n" + name + ", " + std::to_string(year);
    gSalesTableGapsTold.push_back(key);
  }
  return list;
}

void Drop_Sales_Table_Gaps() { gSalesTableGapsFound.clear(); }

void Forget_Sales_Table_Gaps_Told() {
  gSalesTableGapsTold.clear();
  gSalesTableGapsFound.clear();
}
