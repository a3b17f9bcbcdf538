// The optional sales-tax tables of the federal itemized deduction: state amounts, local amounts and
// state rates of the editions 2004 to 2015 and of one further edition that serves every other year.
//
// The tables hold the entries that this release carries. An entry the release does not carry gives
// 0, like an index outside the tables.
#include <cstdint>
#include <iterator>

#include "kvutil32/KVU_INTERNAL.h"

namespace {

constexpr int kFurther = 0;  // the edition key of the further edition

// One row of a state or local table: edition (year, or kFurther), place, income bracket and the
// amounts for family sizes 1 to 6 (the sixth for more than five persons).
struct AmountRow {
  int edition, place, bracket;
  std::int16_t amount[6];
};

constexpr AmountRow kStateAmounts[] = {
    {2004, 1, 0, {288, 344, 381, 410, 434, 468}},
    {2004, 1, 14, {995, 1166, 1281, 1371, 1445, 1549}},
    {2013, 4, 14, {1978, 2168, 2290, 2381, 2454, 2554}},
    {2015, 1, 0, {215, 255, 284, 306, 325, 352}},
    {2015, 46, 18, {1399, 1527, 1612, 1677, 1730, 1803}},
    {kFurther, 4, 18, {2626, 2795, 2907, 2994, 3065, 3164}},
};

constexpr AmountRow kLocalAmounts[] = {
    {2005, 1, 0, {32, 37, 40, 43, 45, 48}},
    {2015, 3, 18, {380, 434, 471, 501, 525, 559}},
};

// State general sales tax rates in percent: edition, state, rate.
struct RateRow {
  int edition, state;
  double rate;
};

constexpr RateRow kStateRates[] = {
    {2005, 4, 7.25},   {2006, 4, 7.25},   {2007, 4, 7.25},   {2008, 4, 7.25},
    {2009, 4, 8.0034}, {2010, 4, 8.25},   {2013, 4, 7.5},    {2014, 4, 7.5},
    {2015, 4, 7.5},    {kFurther, 4, 7.5},
    {2004, 42, 3.7},   {2005, 42, 5},     {2006, 42, 5},     {2007, 42, 5},
    {2008, 42, 4},     {2009, 42, 4},     {2010, 42, 4},     {2011, 42, 4},
    {2012, 42, 4},     {2013, 42, 4.1512}, {2014, 42, 4.3},  {2015, 42, 4.3},
    {kFurther, 42, 4.3},
    {kFurther, 17, 4.7514}, {kFurther, 37, 4.2923},
};

// Lower bounds of the income brackets 1 to 18 (bracket 0 is below 20,000).
constexpr double kBracketFloor[19] = {0,      20000,  30000,  40000,  50000,  60000,  70000,
                                      80000,  90000,  100000, 120000, 140000, 160000, 180000,
                                      200000, 225000, 250000, 275000, 300000};

int Bracket(int year, double income) {
  if (income < 20000) return 0;
  int top = year < 2014 ? 14 : 18;
  int b = 1;
  while (b < top && income >= kBracketFloor[b + 1]) ++b;
  return b;
}

int Edition(int year) { return year >= 2004 && year <= 2015 ? year : kFurther; }

double Amount(const AmountRow* rows, int count, int edition, int place, int bracket, int family) {
  for (int i = 0; i < count; ++i) {
    const AmountRow& r = rows[i];
    if (r.edition == edition && r.place == place && r.bracket == bracket) return r.amount[family - 1];
  }
  return 0;
}

}  // namespace

KVU_EXPORT double fnsalestax(std::int16_t year, std::int16_t state, double income, std::int16_t familySize) {
  if (state < 1 || state > 46 || familySize < 1 || familySize > 6 || income < 0) return 0;
  return Amount(kStateAmounts, static_cast<int>(std::size(kStateAmounts)), Edition(year), state,
                Bracket(year, income), familySize);
}

KVU_EXPORT double fnsalestax2(std::int16_t year, std::int16_t locality, double income, std::int16_t familySize) {
  if (locality < 1 || locality > 4 || familySize < 1 || familySize > 6 || income < 0) return 0;
  if (year == 2004) return 0;
  if (year == 2005 && locality == 4) return 0;
  return Amount(kLocalAmounts, static_cast<int>(std::size(kLocalAmounts)), Edition(year), locality,
                Bracket(year, income), familySize);
}

KVU_EXPORT double fnsalestaxrate(std::int16_t year, std::int16_t state) {
  if (state < 1 || state > 46) return 0;
  int edition = Edition(year);
  for (const RateRow& r : kStateRates)
    if (r.edition == edition && r.state == state) return r.rate;
  return 0;
}
