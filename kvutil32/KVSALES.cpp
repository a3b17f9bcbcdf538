// The optional sales-tax tables of the federal itemized deduction: state amounts, local amounts and
// state rates of the editions 2004 to 2015, 2017 and 2018, and of one further edition that serves
// every other year (2016 among them).
//
// The tables hold the entries that this release carries. An entry the release does not carry gives
// 0, like an index outside the tables; a 2017 or 2018 entry not carried in its own edition yet is
// taken from the further edition, as it was before those editions were carried.
//
// Sources of the 2017 and 2018 editions: IRS, Instructions for Schedule A (Form 1040), "Optional
// State Sales Tax Tables": 2018 edition page 16 (South Dakota, Tennessee and Texas, incomes below
// 225,000) and 2017 edition page 17 (South Dakota, Tennessee and Texas, incomes below 275,000),
// with the state rates printed beside each state's name. The other states, the higher brackets and
// the local tables of those editions are not carried yet.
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
    // 2018 edition, page 16: South Dakota (37), Tennessee (38), Texas (39); brackets 0 to 14.
    {2018, 37, 0, {346, 391, 419, 441, 459, 483}},
    {2018, 37, 1, {501, 565, 607, 639, 664, 700}},
    {2018, 37, 2, {579, 654, 702, 739, 769, 809}},
    {2018, 37, 3, {646, 729, 783, 824, 857, 903}},
    {2018, 37, 4, {705, 795, 854, 899, 935, 985}},
    {2018, 37, 5, {757, 855, 918, 966, 1005, 1058}},
    {2018, 37, 6, {805, 909, 976, 1027, 1069, 1126}},
    {2018, 37, 7, {849, 959, 1030, 1084, 1128, 1188}},
    {2018, 37, 8, {891, 1006, 1081, 1137, 1183, 1246}},
    {2018, 37, 9, {946, 1068, 1147, 1207, 1256, 1323}},
    {2018, 37, 10, {1016, 1148, 1233, 1297, 1350, 1422}},
    {2018, 37, 11, {1082, 1222, 1312, 1381, 1436, 1513}},
    {2018, 37, 12, {1141, 1289, 1385, 1457, 1516, 1597}},
    {2018, 37, 13, {1198, 1353, 1453, 1529, 1591, 1676}},
    {2018, 37, 14, {1256, 1418, 1524, 1603, 1668, 1757}},
    {2018, 38, 0, {450, 504, 540, 566, 588, 618}},
    {2018, 38, 1, {652, 731, 782, 820, 852, 895}},
    {2018, 38, 2, {754, 845, 905, 949, 986, 1036}},
    {2018, 38, 3, {841, 943, 1009, 1059, 1099, 1155}},
    {2018, 38, 4, {917, 1029, 1101, 1155, 1200, 1261}},
    {2018, 38, 5, {986, 1106, 1183, 1242, 1289, 1355}},
    {2018, 38, 6, {1049, 1176, 1258, 1321, 1371, 1441}},
    {2018, 38, 7, {1107, 1241, 1328, 1394, 1447, 1521}},
    {2018, 38, 8, {1161, 1302, 1393, 1462, 1518, 1595}},
    {2018, 38, 9, {1232, 1382, 1479, 1552, 1612, 1694}},
    {2018, 38, 10, {1325, 1485, 1590, 1668, 1733, 1821}},
    {2018, 38, 11, {1410, 1581, 1692, 1776, 1844, 1938}},
    {2018, 38, 12, {1488, 1669, 1786, 1874, 1946, 2045}},
    {2018, 38, 13, {1561, 1751, 1874, 1967, 2042, 2146}},
    {2018, 38, 14, {1637, 1836, 1965, 2062, 2142, 2251}},
    {2018, 39, 0, {343, 373, 393, 407, 418, 434}},
    {2018, 39, 1, {511, 557, 586, 607, 624, 648}},
    {2018, 39, 2, {598, 652, 686, 711, 731, 759}},
    {2018, 39, 3, {673, 734, 772, 800, 823, 854}},
    {2018, 39, 4, {740, 807, 849, 880, 905, 939}},
    {2018, 39, 5, {800, 872, 918, 951, 978, 1015}},
    {2018, 39, 6, {855, 933, 981, 1017, 1046, 1085}},
    {2018, 39, 7, {907, 989, 1040, 1078, 1109, 1150}},
    {2018, 39, 8, {955, 1041, 1095, 1136, 1168, 1212}},
    {2018, 39, 9, {1019, 1111, 1169, 1212, 1246, 1293}},
    {2018, 39, 10, {1102, 1202, 1265, 1311, 1348, 1399}},
    {2018, 39, 11, {1179, 1286, 1353, 1403, 1443, 1497}},
    {2018, 39, 12, {1250, 1364, 1435, 1488, 1530, 1588}},
    {2018, 39, 13, {1317, 1437, 1512, 1568, 1613, 1673}},
    {2018, 39, 14, {1387, 1513, 1592, 1651, 1698, 1762}},
    // 2017 edition, page 17: South Dakota (37), Tennessee (38), Texas (39); brackets 0 to 16.
    {2017, 37, 0, {313, 360, 391, 416, 435, 463}},
    {2017, 37, 1, {464, 534, 580, 615, 645, 685}},
    {2017, 37, 2, {542, 623, 677, 718, 753, 800}},
    {2017, 37, 3, {608, 700, 760, 807, 845, 898}},
    {2017, 37, 4, {668, 768, 834, 885, 927, 985}},
    {2017, 37, 5, {721, 829, 900, 955, 1000, 1063}},
    {2017, 37, 6, {770, 885, 961, 1020, 1068, 1135}},
    {2017, 37, 7, {815, 937, 1017, 1080, 1131, 1202}},
    {2017, 37, 8, {858, 985, 1070, 1136, 1189, 1264}},
    {2017, 37, 9, {914, 1050, 1141, 1210, 1267, 1347}},
    {2017, 37, 10, {987, 1134, 1232, 1307, 1368, 1454}},
    {2017, 37, 11, {1055, 1212, 1316, 1396, 1462, 1554}},
    {2017, 37, 12, {1117, 1283, 1393, 1478, 1548, 1645}},
    {2017, 37, 13, {1176, 1351, 1467, 1556, 1629, 1731}},
    {2017, 37, 14, {1237, 1421, 1542, 1636, 1713, 1821}},
    {2017, 37, 15, {1302, 1495, 1624, 1722, 1803, 1916}},
    {2017, 37, 16, {1364, 1566, 1700, 1803, 1888, 2006}},
    {2017, 38, 0, {410, 467, 504, 533, 556, 589}},
    {2017, 38, 1, {613, 696, 751, 793, 828, 877}},
    {2017, 38, 2, {719, 815, 879, 928, 969, 1025}},
    {2017, 38, 3, {809, 917, 989, 1044, 1090, 1153}},
    {2017, 38, 4, {890, 1008, 1087, 1147, 1197, 1266}},
    {2017, 38, 5, {963, 1090, 1175, 1240, 1294, 1368}},
    {2017, 38, 6, {1030, 1166, 1256, 1325, 1382, 1462}},
    {2017, 38, 7, {1092, 1236, 1331, 1405, 1465, 1549}},
    {2017, 38, 8, {1150, 1301, 1402, 1479, 1542, 1631}},
    {2017, 38, 9, {1228, 1388, 1495, 1578, 1645, 1739}},
    {2017, 38, 10, {1328, 1502, 1617, 1706, 1779, 1880}},
    {2017, 38, 11, {1422, 1607, 1730, 1825, 1902, 2011}},
    {2017, 38, 12, {1508, 1704, 1834, 1934, 2017, 2131}},
    {2017, 38, 13, {1590, 1796, 1932, 2038, 2124, 2245}},
    {2017, 38, 14, {1674, 1891, 2034, 2145, 2236, 2363}},
    {2017, 38, 15, {1765, 1993, 2144, 2260, 2356, 2489}},
    {2017, 38, 16, {1850, 2088, 2247, 2368, 2468, 2608}},
    {2017, 39, 0, {308, 340, 360, 375, 388, 404}},
    {2017, 39, 1, {475, 524, 556, 579, 598, 624}},
    {2017, 39, 2, {564, 622, 659, 687, 710, 741}},
    {2017, 39, 3, {641, 707, 749, 781, 807, 842}},
    {2017, 39, 4, {710, 783, 830, 865, 894, 933}},
    {2017, 39, 5, {772, 852, 903, 942, 973, 1016}},
    {2017, 39, 6, {830, 916, 971, 1012, 1046, 1092}},
    {2017, 39, 7, {884, 976, 1034, 1078, 1114, 1163}},
    {2017, 39, 8, {935, 1032, 1094, 1140, 1178, 1230}},
    {2017, 39, 9, {1003, 1107, 1173, 1223, 1264, 1319}},
    {2017, 39, 10, {1091, 1205, 1277, 1332, 1376, 1436}},
    {2017, 39, 11, {1174, 1296, 1374, 1433, 1480, 1545}},
    {2017, 39, 12, {1250, 1381, 1464, 1526, 1577, 1646}},
    {2017, 39, 13, {1323, 1461, 1549, 1615, 1669, 1742}},
    {2017, 39, 14, {1399, 1544, 1638, 1708, 1765, 1842}},
    {2017, 39, 15, {1480, 1634, 1733, 1807, 1867, 1950}},
    {2017, 39, 16, {1557, 1719, 1823, 1901, 1964, 2051}},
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
    {2017, 37, 4.5},   {2017, 38, 7},     {2017, 39, 6.25},
    {2018, 37, 4.5},   {2018, 38, 7},     {2018, 39, 6.25},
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

int Edition(int year) {
  if ((year >= 2004 && year <= 2015) || year == 2017 || year == 2018) return year;
  return kFurther;
}

// The editions an entry of a year is looked up in, in turn: the year's own edition, then, for the
// years of an edition carried only in part (2017 and 2018), the further edition that served them
// before, so that an entry the year's own edition does not carry yet keeps the figure it had.
bool Partly_Carried(int edition) { return edition == 2017 || edition == 2018; }

double Amount(const AmountRow* rows, int count, int edition, int place, int bracket, int family) {
  for (int i = 0; i < count; ++i) {
    const AmountRow& r = rows[i];
    if (r.edition == edition && r.place == place && r.bracket == bracket) return r.amount[family - 1];
  }
  if (Partly_Carried(edition)) return Amount(rows, count, kFurther, place, bracket, family);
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
  if (Partly_Carried(edition))
    for (const RateRow& r : kStateRates)
      if (r.edition == kFurther && r.state == state) return r.rate;
  return 0;
}
