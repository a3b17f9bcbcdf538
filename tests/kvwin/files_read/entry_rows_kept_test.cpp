// An amount the preparer types into an entry row is still there after the calculation: the
// calculation writes only rows that are not entry rows (calculated, fed, and the like). For each
// plan of the table and each worksheet, every entry row of every column is given an amount of its
// own, the worksheet is opened as the window opens it, the plan is calculated, and every entry row
// whose amount changed is listed.
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVROWTST.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/specs/KVSPECFILE.h"
#include "tests/kvwin/files_read/sample_plan_fixture.h"

namespace {

std::string File_Text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Sample_Text() { return File_Text(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV"); }

std::string Plan_Of_2026_Text() {
  return File_Text(std::string(KV_TEST_SOURCE_DIR) + "/tests/data/files_read/colorado_plan_2026_1.KV");
}

// The sample plan with the issued resident specification of another state in place of its Oregon
// one: the specification records, from its header to the blank line that ends its switches, are
// those of the state's file.
std::string Sample_With_Resident_Spec(const std::string& spec_file) {
  const std::string sample = Sample_Text();
  const size_t from = sample.find("\r\nSH") + 2;
  const size_t switches = sample.find("\r\nSW ", from);
  const size_t to = sample.find("\r\n\r\n", switches) + 4;
  std::string spec = File_Text(std::string(KV_TEST_BIN_DIR) + "/" + spec_file);
  spec.erase(spec.rfind("EF"));
  return sample.substr(0, from) + spec + sample.substr(to);
}

// Rows the preparer enters in some years only; in the others the calculation owns the row: the
// minimum tax credit's 2008-2009 carryforward addition (not applicable elsewhere, the mark then
// cleared to 0), the 1993 tax increase installment carried into 1994 and 1995, the fuel cell
// capacity of the energy credit from 2006 on, the local sales tax rates from 2004 on.
bool Entry_In_Year(basic::Int16 ws, basic::Int16 row, basic::Int16 year) {
  if (ws == 14 && row == 24) return year == 2008 || year == 2009;
  if (ws == 87 && row == 11) return year == 1994 || year == 1995;
  if (ws == 167 && row == 13) return year >= 2006;
  // The local sales tax rates are plain numbers: in a year without the sales tax deduction the
  // calculation clears them to 0, as it marks the worksheet's amounts not applicable.
  if (ws == 165 && (row == 15 || row == 26)) return year >= 2004;
  return true;
}

class Entry_Rows_Kept : public Sample_Plan_Fixture {
 protected:
  // The amount typed into row r: a whole number no row holds by chance.
  static double marker(basic::Int16 r) { return 7000.0 + r; }
  // Whether the preparer types into column c of the row: every column of an entry row, a case's
  // first year of a row entered in the first year only (the later years are carried by the
  // calculation), and of the year of the homebuyer credit carried in, a plain number carried with
  // the credit's amount.
  static bool Entry_Column(basic::Int16 ws, basic::Int16 r, basic::Int16 c) {
    if (!Entry_In_Year(ws, r, gColumnYears(c))) return false;
    if (ws == 174 && r == 11) return gNumYears <= 1 || c % gNumYears == 1;
    return !Is_First_Year_Only_Cell(ws, r, c);
  }
};

struct Plan_Case {
  const char* name;
  std::function<std::string()> text;
  basic::Int16 filing_status;  // 0 keeps the plan's own
  const char* spec_file;       // the resident specification the plan must hold, or nullptr
  basic::Int16 first_year = 0;  // 0 keeps the plan's own; otherwise its years start there
};

// Entries the calculation changes and tells the preparer so. The resident state's rules may not
// allow them: message 24 for the itemized deduction corrections of a state that takes none, 247
// and 288 for the special income averaging that the state refuses. The year may not take them:
// the 1993 tax increase's estimated payments and other installments outside 1994 and 1995 (358,
// 346). Or the entry is brought within what the law allows: a carryover into a year above what the
// year before left (15); dividends and capital gain elected into investment income above what
// there is (553, 340); the age and blindness boxes beyond four (14); the days in the state beyond
// the year's (812); IRA contributions of a trust or an estate (16); the premium tax credit's
// family counts and months kept within the family and the year (181, 883 to 890); a second home
// purchase for the first-time homebuyer credit, once claimed or carried in (861, 862).
// Whether (ws, row) is one of the 57 rows that collect the activity items' allowed amounts.
bool Is_Allowed_Amount_Target(basic::Int16 ws, basic::Int16 row) {
  for (basic::Int16 p = 1; p <= 57; ++p)
    if (gAllowedTargets(p) == ws * 100 + row) return true;
  return false;
}

bool Changed_With_Its_Message(basic::Int16 ws, basic::Int16 row) {
  const struct {
    basic::Int16 ws, row, message;
  } changed[] = {{52, 5, 24},    {52, 6, 24},    {52, 10, 24},   {62, 4, 247},   {62, 4, 288},
                 {10, 30, 358},   {87, 12, 346},  {13, 5, 15},    {40, 6, 15},    {20, 4, 553},
                 {20, 21, 340},   {165, 9, 812},  {182, 31, 883}, {182, 31, 887}, {182, 35, 181},
                 {182, 52, 885},  {182, 52, 886}, {182, 52, 889}, {182, 64, 884}, {182, 64, 888},
                 {182, 67, 890},  {182, 69, 181}, {174, 1, 861},  {174, 1, 862},
                 {21, 6, 14},     {26, 10, 16},   {26, 12, 16},   {26, 18, 16},   {26, 20, 16}};
  for (const auto& d : changed)
    if (d.ws == ws && d.row == row)
      for (long i = gCalcMessages.LBound(); i <= gCalcMessages.UBound(); ++i)
        if (gCalcMessages(i) == d.message) return true;
  return false;
}


TEST_F(Entry_Rows_Kept, NoEntryRowIsWrittenByTheCalculation) {
  // The sample couple (married filing jointly, Oregon residents, 2016-2018, two cases), the same
  // plan as a single filer (1), married filing separately (3), head of household (4), a trust (5)
  // and an estate (6), the
  // couple as residents of other states whose rules fill worksheets of their own (New York's
  // modifications, minimum income tax and tax on unearned income; Ohio's business income
  // deduction; California's minimum tax credit; the capital gain tax of Hawaii and Rhode Island),
  // the couple's plan moved to 2008-2010 and to 1994-1996 (the credits, rebates and installments of
  // those years), and a plan of one case in 2026.
  const Plan_Case plans[] = {
      {"sample", Sample_Text, 0, "OR.ST"},
      {"sample, single", Sample_Text, 1, "OR.ST"},
      {"sample, married filing separately", Sample_Text, 3, "OR.ST"},
      {"sample, head of household", Sample_Text, 4, "OR.ST"},
      {"sample, a trust", Sample_Text, 5, "OR.ST"},
      {"sample, an estate", Sample_Text, 6, "OR.ST"},
      {"a plan of 2026", Plan_Of_2026_Text, 0, nullptr},
      {"sample, New York", [] { return Sample_With_Resident_Spec("NY.ST"); }, 0, "NY.ST"},
      {"sample, Ohio", [] { return Sample_With_Resident_Spec("OH.ST"); }, 0, "OH.ST"},
      {"sample, California", [] { return Sample_With_Resident_Spec("CA.ST"); }, 0, "CA.ST"},
      {"sample, Hawaii", [] { return Sample_With_Resident_Spec("HI.ST"); }, 0, "HI.ST"},
      {"sample, Rhode Island", [] { return Sample_With_Resident_Spec("RI.ST"); }, 0, "RI.ST"},
      {"sample, Massachusetts", [] { return Sample_With_Resident_Spec("MA.ST"); }, 0, "MA.ST"},
      {"sample, 2008 to 2010", Sample_Text, 0, "OR.ST", 2008},
      {"sample, 1994 to 1996", Sample_Text, 0, "OR.ST", 1994},
  };
  // KV_ENTRY_ROWS_WS=<worksheet> runs that one worksheet alone (to list its rows when a calculation
  // changes).
  const char* only = std::getenv("KV_ENTRY_ROWS_WS");
  std::map<std::pair<int, int>, std::set<std::string>> written;  // (ws, row) -> plans
  for (const Plan_Case& p : plans) {
    const std::string text = p.text();
    for (basic::Int16 ws = 1; ws <= 190; ++ws) {
      if (only && std::atoi(only) != ws) continue;
      Reset_Plan_Data();  // as opening a file empties the plan first
      read(text, "PLAN.KV");
      ASSERT_EQ(gLoadFailed, 0) << p.name << ": " << parameter_of(600);
      if (p.spec_file) {
        ASSERT_EQ(gSpecFile(1), p.spec_file) << p.name;
      }
      if (p.first_year != 0) {
        gFirstYear = p.first_year;
        Set_Column_Numbering();
      }
      if (p.filing_status != 0)
        for (basic::Int16 c = 1; c <= gColumnCount; ++c) gCellValues(1, 1, c) = p.filing_status;
      basic::Int16 w = ws;
      Activate_Worksheet_Once(w);
      std::vector<basic::Int16> rows;
      for (basic::Int16 r = 1; r <= 127; ++r) {
        const basic::Int16 g = Global_Row(ws, r);
        if (g < 1 || g > kCaptionRows) continue;
        if (gRowCaptions(g).find_first_not_of(" \0", 0, 2) == std::string::npos) continue;
        const basic::Int16 t = gRowTypeDefaults(g);
        if ((t != rtInput && t != rtFirstYearOnly && t != rtPlainInput) || gRowTypes(ws, r) != t) continue;
        if (ws == 1 && r == 1) continue;  // the filing status of the plan case
        if (gPostedRows.Contains(ws, r)) continue;  // a row other worksheets post to takes no typing
        // A row that collects the allowed amounts of the activity items is an input row only while
        // no item feeds it; the passive activity pass fills it in every column all the same.
        if (Is_Allowed_Amount_Target(ws, r)) continue;
        rows.push_back(r);
        for (basic::Int16 c = 1; c <= gColumnCount; ++c)
          if (Entry_Column(ws, r, c)) gCellValues(ws, r, c) = marker(r);
      }
      if (rows.empty()) continue;
      Run_Calculation();
      for (basic::Int16 r : rows) {
        // A row the calculation gave a type of its own (fed by a worksheet it put in use) is no
        // longer the preparer's.
        if (const basic::Int16 now = gRowTypes(ws, r); now != rtInput && now != rtFirstYearOnly && now != rtPlainInput)
          continue;
        for (basic::Int16 c = 1; c <= gColumnCount; ++c)
          // An entry the calculation gives its sign (amounts held as negative numbers) or marks not
          // applicable in a column is still the preparer's entry.
          if (const double v = gCellValues(ws, r, c);
              Entry_Column(ws, r, c) && v != marker(r) && v != -marker(r) && !basic::Is_NA(v)) {
            if (Changed_With_Its_Message(ws, r)) break;
            written[{ws, r}].insert(std::string(p.name) + " col " + std::to_string(c) + "=" +
                                    std::to_string(gCellValues(ws, r, c)));
            break;
          }
      }
    }
  }
  std::ostringstream list;
  for (const auto& [at, names] : written) {
    list << "ws " << at.first << " row " << at.second << ":";
    for (const auto& n : names) list << " [" << n << "]";
    list << "\n";
  }
  EXPECT_TRUE(written.empty()) << "entry rows the calculation wrote:\n" << list.str();
}

}  // namespace

namespace {

class Calculated_Rows : public Entry_Rows_Kept {};

TEST_F(Calculated_Rows, AStateWithoutExemptionCreditsKeepsNoneOfTheStateBefore) {
  // Alabama and Maryland give exemption deductions only (Code of Alabama 40-18-19; Maryland Tax-
  // General 10-211), no exemption credits. A plan whose resident state was one with such credits
  // holds the credit it figured in the exemption worksheet; once the specification is of Alabama or
  // Maryland the calculation owes the row a value of its own, and no credit may reach the state tax.
  for (const char* spec : {"AL.ST", "MD.ST"}) {
    SCOPED_TRACE(spec);
    Reset_Plan_Data();
    read(Sample_With_Resident_Spec(spec), "PLAN.KV");
    ASSERT_EQ(gLoadFailed, 0);
    ASSERT_EQ(gSpecFile(1), spec);
    // The credit the earlier state's rules left.
    for (basic::Int16 c = 1; c <= gColumnCount; ++c) gCellValues(49, 9, c) = 700;
    Run_Calculation();
    for (basic::Int16 c = 1; c <= gColumnCount; ++c) {
      if (gColumnYears(c) < 2017) continue;  // before the specification's first year
      SCOPED_TRACE(c);
      EXPECT_EQ(gCellValues(49, 9, c), 0);
      EXPECT_EQ(gCellValues(62, 7, c), 0);
    }
  }
}

}  // namespace

namespace {

TEST_F(Calculated_Rows, ATaxpayerWhoCanBeClaimedAsADependentHasNoSalesTaxTableAmounts) {
  // The sample couple with the sales tax deduction by the tables, a locality and a local rate of
  // their own, and the local table amount of 120 that the last calculation left. The taxpayer can
  // be claimed as a dependent: the tables' family size is 0, so neither the state's nor the
  // locality's table gives an amount, and no local sales tax is figured from the old table amount.
  Reset_Plan_Data();
  read(Sample_Text(), "PLAN.KV");
  ASSERT_EQ(gLoadFailed, 0);
  basic::Int16 w = 165;
  Activate_Worksheet_Once(w);
  for (basic::Int16 c = 1; c <= gColumnCount; ++c) {
    gCellValues(165, 7, c) = 5;    // the state
    gCellValues(165, 11, c) = 2;   // the locality
    gCellValues(165, 15, c) = 1;   // the local rate
    gCellValues(165, 12, c) = 120;  // the last calculation's local table amount
    gCellValues(21, 3, c) = 2;     // can be claimed as a dependent
  }
  Run_Calculation();
  for (basic::Int16 c = 1; c <= gColumnCount; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(gCellValues(165, 6, c), 0);   // family size
    EXPECT_EQ(gCellValues(165, 8, c), 0);   // the state's table amount
    EXPECT_EQ(gCellValues(165, 12, c), 0);  // the locality's
    EXPECT_EQ(gCellValues(165, 16, c), 0);  // local sales tax
    EXPECT_EQ(gCellValues(165, 32, c), 0);  // sales tax by the tables
  }
}

}  // namespace

namespace {

TEST_F(Entry_Rows_Kept, InvestmentInterestTypedBesideThePremiumCreditIsKept) {
  // The sample couple with the premium tax credit worksheet in use (it figures the self-employed
  // health insurance deduction) and passive activities (their steps take a first pass of the
  // adjusted gross income), the investment interest typed on the income and itemized deduction
  // worksheets themselves, its own worksheet not in use. The health deduction's pass figures
  // household income with the investment interest; the amounts typed stay.
  for (basic::Int16 other : {basic::Int16{15}, basic::Int16{0}}) {
    SCOPED_TRACE(other);
    Reset_Plan_Data();
    read(Sample_Text(), "PLAN.KV");
    ASSERT_EQ(gLoadFailed, 0);
    for (basic::Int16 w : {basic::Int16{182}, other}) {
      if (w == 0) continue;
      basic::Int16 ws = w;
      Activate_Worksheet_Once(ws);
    }
    ASSERT_FALSE(Is_Fed(3, 8));
    for (basic::Int16 c = 1; c <= gColumnCount; ++c) {
      gCellValues(3, 8, c) = -1250;
      gCellValues(7, 25, c) = 1250;
    }
    Run_Calculation();
    for (basic::Int16 c = 1; c <= gColumnCount; ++c) {
      SCOPED_TRACE(c);
      EXPECT_EQ(gCellValues(3, 8, c), -1250);
      EXPECT_EQ(gCellValues(7, 25, c), 1250);
    }
  }
}

}  // namespace

namespace {

// The sample plan saved while the blank lines of Interest and Dividends and of Charitable
// Contributions still took amounts, and with local sales tax rates of 1.25 percent: the blank
// lines' amounts go without a question (there is nothing to show them in), and the rates, plain
// numbers, are read as they stand.
TEST_F(Entry_Rows_Kept, AnOlderPlansBlankLineAmountsGoAndItsLocalRatesAreReadAsTheyStand) {
  std::string text = Sample_Text();
  const size_t end = text.find("\r\n\r\nEF");
  ASSERT_NE(end, std::string::npos);
  text.insert(end, "\r\n 615 500 500 500 500 500 500\r\n 1303 40 40 40 40 40 40\r\n 16515 1.25 1.25 1.25 1.25 1.25 1.25"
                   "\r\n 16526 .5 .5 .5 .5 .5 .5");
  Reset_Plan_Data();
  read(text, "PLAN.KV");
  ASSERT_EQ(gLoadFailed, 0);
  EXPECT_FALSE(shown(81));
  for (basic::Int16 c = 1; c <= gColumnCount; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(gCellValues(6, 15, c), 0);
    EXPECT_EQ(gCellValues(13, 3, c), 0);
    EXPECT_EQ(gCellValues(165, 15, c), 1.25);
    EXPECT_EQ(gCellValues(165, 26, c), 0.5);
  }
}

}  // namespace
