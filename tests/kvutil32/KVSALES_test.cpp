#include "kvutil32_fixture.h"

TEST_F(KvUtil32Test, SalesTaxBracketsEditionsAndFamilySizes) {
  struct Case { int year, state; double income; int family; double amount; };
  const Case cases[] = {
      {2004, 1, 0, 1, 288},          {2004, 1, 19999.99, 6, 468},   {2004, 1, 200000, 1, 995},
      {2004, 1, 5e6, 6, 1549},       {2013, 4, 250000, 1, 1978},    {2013, 4, 200000, 6, 2554},
      {2015, 1, 15000, 4, 306},      {2015, 46, 300000, 1, 1399},   {2015, 46, 1e7, 6, 1803},
      {2016, 4, 300000, 2, 2795},    {1999, 4, 310000, 6, 0},       // before 2014 the top bracket is 14
      {2016, 4, 275000, 1, 0},       // bracket 17 of the further edition
      {2004, 1, 20000, 1, 0},        // bracket 1, not carried
      {2004, 1, -1, 1, 0},           {2004, 1, 100, 0, 0},          {2004, 47, 100, 1, 0},
      {2004, 0, 100, 1, 0},          {2004, 1, 100, 7, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kvutil32::fnsalestax(static_cast<std::int16_t>(c.year), static_cast<std::int16_t>(c.state),
                                   c.income, static_cast<std::int16_t>(c.family)),
              c.amount)
        << c.year << " " << c.state << " " << c.income << " " << c.family;
}

TEST_F(KvUtil32Test, LocalSalesTaxTables) {
  struct Case { int year, locality; double income; int family; double amount; };
  const Case cases[] = {
      {2005, 1, 19999, 1, 32},   {2005, 1, 0, 6, 48},       {2004, 1, 0, 1, 0},
      {2005, 4, 0, 1, 0},        {2015, 3, 300000, 1, 380}, {2015, 3, 900000, 6, 559},
      {2015, 3, 299999, 1, 0},   {2005, 5, 0, 1, 0},        {2005, 0, 0, 1, 0},
      {2005, 1, -5, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kvutil32::fnsalestax2(static_cast<std::int16_t>(c.year), static_cast<std::int16_t>(c.locality),
                                    c.income, static_cast<std::int16_t>(c.family)),
              c.amount)
        << c.year << " " << c.locality << " " << c.income;
}

// The further edition's Louisiana and South Dakota rates are those of a year in which both rates
// rose: Louisiana's from 4 to 5 % on April 1, 2016 and South Dakota's from 4 to 4.5 % on June 1,
// 2016, weighted by the days of 2016 (4.7514 and 4.2923); 2016 reads that edition.
TEST_F(KvUtil32Test, StateSalesTaxRates) {
  struct Case { int year, state; double rate; };
  const Case cases[] = {
      {2005, 4, 7.25}, {2008, 4, 7.25}, {2009, 4, 8.0034}, {2010, 4, 8.25}, {2013, 4, 7.5}, {2015, 4, 7.5},
      {2004, 42, 3.7}, {2005, 42, 5},   {2007, 42, 5},     {2008, 42, 4},   {2012, 42, 4},  {2013, 42, 4.1512},
      {2014, 42, 4.3}, {2016, 42, 4.3}, {2003, 17, 4.7514}, {2016, 37, 4.2923},
      {2016, 0, 0},    {2005, 0, 0},    {2005, 47, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kvutil32::fnsalestaxrate(static_cast<std::int16_t>(c.year), static_cast<std::int16_t>(c.state)),
              c.rate)
        << c.year << " " << c.state;
}

// Entries read by hand from the IRS Instructions for Schedule A (Form 1040), "Optional State Sales
// Tax Tables": 2018 edition page 16 and 2017 edition page 17 (South Dakota 37, Tennessee 38,
// Texas 39; family size 6 is the "Over 5" column), with the bracket edges: an income of exactly
// the "At least" figure is in that row, one cent less is in the row above.
TEST_F(KvUtil32Test, SalesTaxTablesOf2017And2018) {
  struct Case { int year, state; double income; int family; double amount; };
  const Case cases[] = {
      // 2018, page 16
      {2018, 37, 0, 1, 346},           {2018, 37, 19999.99, 6, 483},   {2018, 37, 20000, 1, 501},
      {2018, 38, 99999.99, 5, 1518},   {2018, 38, 100000, 3, 1479},    {2018, 38, 150000, 6, 1938},
      {2018, 39, 85000, 4, 1078},      {2018, 39, 200000, 1, 1387},    {2018, 39, 224999.99, 6, 1762},
      // 2017, page 17
      {2017, 37, 0, 1, 313},           {2017, 37, 140000, 6, 1554},    {2017, 38, 65000, 4, 1240},
      {2017, 38, 225000, 2, 1993},     {2017, 38, 224999.99, 2, 1891}, {2017, 39, 250000, 1, 1557},
      {2017, 39, 274999.99, 6, 2051},  {2017, 39, 85000, 4, 1078},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kvutil32::fnsalestax(static_cast<std::int16_t>(c.year), static_cast<std::int16_t>(c.state),
                                   c.income, static_cast<std::int16_t>(c.family)),
              c.amount)
        << c.year << " " << c.state << " " << c.income << " " << c.family;

  // The rates printed beside the states' names in the same tables.
  struct Rate { int year, state; double rate; };
  for (const Rate& r : {Rate{2018, 37, 4.5}, Rate{2018, 38, 7}, Rate{2018, 39, 6.25}, Rate{2017, 37, 4.5},
                        Rate{2017, 38, 7}, Rate{2017, 39, 6.25}})
    EXPECT_EQ(kvutil32::fnsalestaxrate(static_cast<std::int16_t>(r.year), static_cast<std::int16_t>(r.state)),
              r.rate)
        << r.year << " " << r.state;
}

// Entries read by hand from the IRS 2010 Instructions for Schedule A (Form 1040), "2010 Optional
// State and Certain Local Sales Tax Tables (Continued)", the page that opens with Nevada (26), New
// Jersey (27), New Mexico (28), New York (29) and North Carolina (30); the columns are exemptions
// 1 to 5 and "Over 5". The 2010 edition has the fifteen brackets of the editions before 2014, so
// 140,000 opens Nevada's "140,000 to 160,000" row.
TEST_F(KvUtil32Test, SalesTaxTablesOf2010) {
  struct Case { int year, state; double income; int family; double amount; };
  const Case cases[] = {
      {2010, 26, 0, 1, 288},           {2010, 26, 19999.99, 6, 428},   {2010, 26, 20000, 1, 435},
      {2010, 26, 139999.99, 6, 1333},  {2010, 26, 140000, 2, 1129},    {2010, 27, 55000, 3, 819},
      {2010, 27, 120000, 6, 1489},     {2010, 28, 99999.99, 6, 1028},  {2010, 28, 100000, 6, 1101},
      {2010, 29, 30000, 1, 307},       {2010, 29, 139999.99, 4, 795},  {2010, 30, 75000, 5, 1106},
      {2010, 30, 119999.99, 1, 884},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kvutil32::fnsalestax(static_cast<std::int16_t>(c.year), static_cast<std::int16_t>(c.state),
                                   c.income, static_cast<std::int16_t>(c.family)),
              c.amount)
        << c.year << " " << c.state << " " << c.income << " " << c.family;

  // The rates printed beside the states' names on the same page.
  struct Rate { int year, state; double rate; };
  for (const Rate& r : {Rate{2010, 26, 6.85}, Rate{2010, 27, 7}, Rate{2010, 28, 5.063}, Rate{2010, 29, 4},
                        Rate{2010, 30, 5.75}})
    EXPECT_EQ(kvutil32::fnsalestaxrate(static_cast<std::int16_t>(r.year), static_cast<std::int16_t>(r.state)),
              r.rate)
        << r.year << " " << r.state;
}

// Entries read by hand from the IRS Instructions for Schedule A (Form 1040), "Optional State Sales
// Tax Tables": the 2019 edition's page 15 (Alabama 1, Arizona 2, Arkansas 3) and page 18 (South
// Dakota 37, Tennessee 38, Texas 39), and page 17 of the 2020 and 2021 editions (South Dakota,
// Tennessee, Texas); family size 6 is the "Over 5" column. An income of exactly the "At least"
// figure is in that row, one cent less in the row above; 225,000 opens the "$225,000 $250,000"
// row, which the 2019 edition gives Alabama and South Dakota.
TEST_F(KvUtil32Test, SalesTaxTablesOf2019To2021) {
  struct Case { int year, state; double income; int family; double amount; };
  const Case cases[] = {
      // 2019, page 15
      {2019, 1, 0, 1, 261},            {2019, 1, 19999.99, 6, 390},    {2019, 1, 20000, 1, 378},
      {2019, 1, 224999.99, 6, 1382},   {2019, 1, 225000, 1, 1026},     {2019, 1, 249999.99, 6, 1450},
      {2019, 2, 100000, 3, 965},       {2019, 2, 199999.99, 5, 1353},  {2019, 3, 60000, 4, 980},
      {2019, 3, 200000, 6, 1910},
      // 2019, page 18
      {2019, 37, 90000, 2, 1002},      {2019, 37, 225000, 1, 1378},    {2019, 38, 140000, 5, 1855},
      {2019, 39, 65000, 4, 921},       {2019, 39, 224999.99, 6, 1789},
      // 2020 and 2021, page 17
      {2020, 37, 0, 1, 344},           {2020, 38, 180000, 6, 2096},    {2020, 39, 99999.99, 3, 1062},
      {2021, 37, 225000, 6, 1843},     {2021, 38, 100000, 2, 1242},    {2021, 39, 20000, 1, 410},
      // An entry these editions do not carry keeps the further edition's figure.
      {2019, 4, 300000, 2, 2795},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kvutil32::fnsalestax(static_cast<std::int16_t>(c.year), static_cast<std::int16_t>(c.state),
                                   c.income, static_cast<std::int16_t>(c.family)),
              c.amount)
        << c.year << " " << c.state << " " << c.income << " " << c.family;

  // The rates printed beside the states' names on the same pages.
  struct Rate { int year, state; double rate; };
  for (const Rate& r : {Rate{2019, 1, 4}, Rate{2019, 2, 5.6}, Rate{2019, 3, 6.5}, Rate{2019, 37, 4.5},
                        Rate{2019, 38, 7}, Rate{2019, 39, 6.25}, Rate{2020, 37, 4.5}, Rate{2020, 38, 7},
                        Rate{2020, 39, 6.25}, Rate{2021, 37, 4.5}, Rate{2021, 38, 7}, Rate{2021, 39, 6.25}})
    EXPECT_EQ(kvutil32::fnsalestaxrate(static_cast<std::int16_t>(r.year), static_cast<std::int16_t>(r.state)),
              r.rate)
        << r.year << " " << r.state;
}

// Entries read by hand from the IRS 2022 Instructions for Schedule A (Form 1040), "2022 Optional
// State Sales Tax Tables", page 15 (Nebraska 25, Nevada 26, New Jersey 27) and page 16 (South
// Dakota 37, Tennessee 38, Texas 39); family size 6 is the "Over 5" column, and the pages give
// Nebraska, Nevada and South Dakota the "$225,000 $250,000" row; with the rates printed beside
// the states' names. The states that page does not carry keep the further
// edition's figures, as 2022 had them before.
TEST_F(KvUtil32Test, SalesTaxTablesOf2022) {
  struct Case { int year, state; double income; int family; double amount; };
  const Case cases[] = {
      {2022, 37, 0, 1, 374},           {2022, 37, 19999.99, 6, 586},   {2022, 37, 20000, 1, 527},
      {2022, 37, 150000, 2, 1269},     {2022, 37, 225000, 6, 2027},    {2022, 37, 249999.99, 3, 1677},
      {2022, 38, 85000, 3, 1406},      {2022, 38, 99999.99, 5, 1647},  {2022, 38, 224999.99, 6, 2415},
      {2022, 39, 65000, 4, 1027},      {2022, 39, 120000, 1, 1038},    {2022, 39, 200000, 5, 1744},
      {2022, 25, 0, 1, 320},           {2022, 25, 225000, 6, 1688},    {2022, 26, 55000, 3, 912},
      {2022, 26, 139999.99, 4, 1355},  {2022, 27, 100000, 2, 1104},    {2022, 27, 224999.99, 6, 1744},
      // California, not on that page: the further edition's figure
      {2022, 4, 300000, 2, 2795},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kvutil32::fnsalestax(static_cast<std::int16_t>(c.year), static_cast<std::int16_t>(c.state),
                                   c.income, static_cast<std::int16_t>(c.family)),
              c.amount)
        << c.year << " " << c.state << " " << c.income << " " << c.family;
  struct Rate { int year, state; double rate; };
  for (const Rate& r : {Rate{2022, 25, 5.5}, Rate{2022, 26, 6.85}, Rate{2022, 27, 6.625}, Rate{2022, 37, 4.5},
                        Rate{2022, 38, 7}, Rate{2022, 39, 6.25}, Rate{2022, 4, 7.5}})
    EXPECT_EQ(kvutil32::fnsalestaxrate(static_cast<std::int16_t>(r.year), static_cast<std::int16_t>(r.state)),
              r.rate)
        << r.year << " " << r.state;
}

// Whether the release carries the entry a lookup reads (table 1 the state amounts, 2 the local
// amounts, 3 the state rates), beside the lookup's own result: an entry carried gives its amount; an entry not carried gives 0 and is told apart from the 0 the tables
// give themselves (no state or locality, a negative income, no family, no local table in 2004,
// no fourth locality in 2005). An entry of 2017 to 2022 taken from the further edition is carried.
// The amounts are those of the IRS pages the tests above name (Texas 2018 page 16, New York 2010
// the continued page, the further edition and 2005 locality 1 as the tables give them).
TEST_F(KvUtil32Test, SalesTaxTableEntriesCarriedOrNot) {
  struct Case { int table, year, place; double income; int family; bool carried; double amount; };
  const Case cases[] = {
      {1, 2018, 39, 65000, 4, true, 951},     // Texas 2018, $60,000 to $70,000
      {1, 2018, 39, 224999.99, 6, true, 1762},
      {1, 2018, 39, 225000, 1, false, 0},     // the 2018 Texas rows stop below 225,000
      {1, 2018, 29, 65000, 4, false, 0},      // New York 2018
      {1, 2010, 29, 139999.99, 4, true, 795}, // New York 2010, $120,000 to $140,000
      {1, 2010, 29, 140000, 4, false, 0},
      {1, 2016, 4, 300000, 2, true, 2795},    // the further edition
      {1, 2016, 4, 275000, 2, false, 0},
      {1, 2022, 4, 300000, 2, true, 2795},    // 2022 California from the further edition
      {1, 2004, 1, 20000, 1, false, 0},
      {1, 2018, 0, 65000, 4, true, 0},        // no state
      {1, 2018, 29, -1, 4, true, 0},          // a negative income
      {1, 2018, 29, 65000, 0, true, 0},       // no family
      {2, 2005, 1, 19999, 1, true, 32},
      {2, 2005, 1, 20000, 1, false, 0},
      {2, 2018, 2, 65000, 4, false, 0},
      {2, 2004, 1, 0, 1, true, 0},            // no local tables in 2004
      {2, 2005, 4, 0, 1, true, 0},            // three localities in 2005
      {2, 2018, 0, 65000, 4, true, 0},        // no locality
      {3, 2018, 39, 0, 0, true, 6.25},        // Texas 2018
      {3, 2018, 29, 0, 0, false, 0},          // New York 2018
      {3, 2015, 4, 0, 0, true, 7.5},          // California 2015
      {3, 2015, 1, 0, 0, false, 0},           // Alabama 2015
      {3, 2022, 4, 0, 0, true, 7.5},          // 2022 California from the further edition
      {3, 2018, 0, 0, 0, true, 0},            // no state
  };
  for (const Case& c : cases) {
    const auto year = static_cast<std::int16_t>(c.year), place = static_cast<std::int16_t>(c.place),
               family = static_cast<std::int16_t>(c.family);
    EXPECT_EQ(kvutil32::Sales_Table_Carried(static_cast<std::int16_t>(c.table), year, place, c.income, family),
              c.carried)
        << c.table << " " << c.year << " " << c.place << " " << c.income << " " << c.family;
    EXPECT_EQ(c.table == 1   ? kvutil32::fnsalestax(year, place, c.income, family)
              : c.table == 2 ? kvutil32::fnsalestax2(year, place, c.income, family)
                             : kvutil32::fnsalestaxrate(year, place),
              c.amount)
        << c.table << " " << c.year << " " << c.place << " " << c.income << " " << c.family;
  }
}
