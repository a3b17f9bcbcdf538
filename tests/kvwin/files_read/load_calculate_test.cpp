// A plan read from its file calculates as the plan that was saved: the worksheets the file marks
// in use feed their parent rows without any further step by the caller.
#include "kvwin/files/KVRECORD.h"
#include "kvwin/specs/KVSPECS.h"
#include "tests/kvwin/files_read/sample_plan_fixture.h"

namespace {

class Load_Calculate : public Sample_Plan_Fixture {};

// The sample couple's 2016 return (2016 Form 1040 and its instructions, by hand): wages 98,500 +
// 62,000 = 160,500 (line 7); with interest 1,250, dividends 3,400, capital gain 4,200 and business
// income 18,000, less half the self-employment tax (Schedule SE: 18,000 x 92.35 % = 16,623,
// x 15.3 % = 2,543, half 1,272), AGI 186,078 (line 37); itemized deductions 4,800 + 9,600 + 6,200 =
// 20,600 (above the 12,600 standard deduction) and four exemptions of 4,050 leave taxable income of
// 149,278 (line 43).
TEST_F(Load_Calculate, SamplePlanReadFromItsFileCalculatesItsIncome) {
  read_sample();
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  EXPECT_EQ(gRowTypes(3, 1), rtFed) << "the wages worksheet feeds Total Wages";
  Run_Calculation();
  // The calculation reports no run-time error (every column's rate schedule is read whole).
  EXPECT_TRUE(boxes_.empty()) << boxes_.front();
  EXPECT_EQ(gCellValues(3, 1, 1), 160500);
  EXPECT_EQ(gCellValues(1, 6, 1), 186078);
  EXPECT_EQ(gCellValues(1, 10, 1), 149278);
  // Reading does not count as a change of the plan.
  EXPECT_EQ(gPlanChanged, 0);
  // The couple lives in Oregon: the years the issued Oregon specification covers (2017 and
  // 2018) carry Oregon tax, and the net state tax reaches the federal main worksheet.
  for (basic::Int16 c : {2, 3, 5, 6}) {
    EXPECT_GT(gCellValues(48, 22, c), 0) << "column " << c;
    EXPECT_EQ(gCellValues(1, 22, c), gCellValues(48, 22, c)) << "column " << c;
  }
}


// A plan read after one of other years with the same filing statuses (a new client starts in the
// settings' year) is taxed by the schedules of its own years. The sample's 2016 column, married
// filing jointly, has taxable income of 149,278 (above); the 2016 Tax Rate Schedule Y-1 (2016
// Form 1040 instructions): over 75,300 but not over 151,900, 10,367.50 plus 25 % of the excess,
// 10,367.50 + 0.25 x 73,978 = 28,862. (The 2017 schedule would give 10,452.50 + 0.25 x 73,378 =
// 28,797.)
TEST_F(Load_Calculate, APlanReadAfterOneOfOtherYearsIsTaxedByTheSchedulesOfItsYears) {
  std::ifstream in(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string sample = text.str();
  // The same plan one year later: its first year, 2017, under the sample's file key.
  std::string later = sample;
  const size_t at = later.find("\nYR ");
  ASSERT_NE(at, std::string::npos);
  later.replace(at + 4, later.find('\r', at) - at - 4, Encode_Header_Number(2017 - 1900, 1234567));
  read(later, "LATER.KV");
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  ASSERT_EQ(gColumnYears(1), 2017);
  Run_Calculation();
  read(sample, "SAMPLE.KV");
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  ASSERT_EQ(gColumnYears(1), 2016);
  Run_Calculation();
  EXPECT_EQ(gCellValues(1, 10, 1), 149278);
  EXPECT_EQ(gCellValues(1, 13, 1), 28862);
}

// Rows that custom subworksheets feed are fed rows once the plan is read, as they were when the
// subworksheets were made: the row takes the subworksheet's total and no entry of its own. An
// amount row becomes a fed amount (0 to 2), a first-year-only row a fed first-year row (6 to 7), a
// plain-number row a fed plain number (9 to 10). A subworksheet that holds nothing is not in use
// and leaves its row an entry row.
TEST_F(Load_Calculate, RowsFedByCustomSubworksheetsAreFedRowsAfterTheRead) {
  read(lines({"2017.4S-32 bit", "TP 214 0 0 715 4", "CY 1 1", "DY 0", "SV 1", "NC 1", "YR 2017", "RW 101 2", "", "CW 715 901",
              " 0 50000 ,Employer A", " 0 30000 ,Employer B", " 3", " 1 ,Total", "CW 716 3209", " 0 61000 ,Return as filed",
              " 0 1500 ,Amended", " 1 ,Total", "CW 717 4102", " 0 2 ,Twins", " 0 1 ,Stepson", " 1 ,Total", "CW 718 907",
              " 0 0 ,Second employer", " 1 ,Total", "EF"}));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
  struct Fed {
    basic::Int16 ws, row, type;
    double total;
  } const fed[] = {{9, 1, rtFed, 80000}, {32, 9, rtFirstYearFed, 62500}, {41, 2, rtPlainFed, 3}};
  for (const Fed& f : fed) {
    SCOPED_TRACE(std::to_string(f.ws) + "." + std::to_string(f.row));
    EXPECT_EQ(gRowTypes(f.ws, f.row), f.type);
    EXPECT_EQ(gCellValues(f.ws, f.row, 1), f.total);
  }
  EXPECT_GE(gWorksheetInUse(718), 0);
  EXPECT_EQ(gRowTypes(9, 7), 0);
  // The fed wages reach the return.
  Run_Calculation();
  EXPECT_EQ(gCellValues(3, 1, 1), 80000);
}

// The sample with its Oregon specification cut back to 2017 and 2018: the specification years
// start at 2017 and each year's values lose the 2016 one.
std::string Sample_With_Oregon_From_2017(std::string text) {
  const std::string from = "\r\nSW 2016 3\r\n";
  size_t at = text.find(from);
  if (at == std::string::npos) return text;
  text.replace(at, from.size(), "\r\nSW 2017 2\r\n");
  for (at = text.find("\r\n", at + 2) + 2; at < text.size() && text[at] == ' '; at = text.find("\r\n", at) + 2) {
    const size_t row_end = text.find(' ', at + 1), first_end = text.find(' ', row_end + 1);
    text.erase(row_end, first_end - row_end);
  }
  return text;
}

// A column whose tax year lies before the first year of the resident specification has no state
// figures: the calculation says so (message 20) each time it figures that column, and the
// column's resident tax stays 0. A sample whose Oregon specification covers 2017 and 2018: its
// 2016 columns (1 and 4) get the notice at the first calculation after the read and again at the
// next.
TEST_F(Load_Calculate, AYearBeforeTheResidentSpecificationsYearsIsToldAtEachCalculation) {
  std::ifstream in(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  read(Sample_With_Oregon_From_2017(text.str()), "SAMPLE.KV");
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  ASSERT_EQ(gSpecFirstYear(1), 2017);
  auto queued_20 = [] {
    for (basic::Int16 i = 1; i <= 10; ++i)
      if (gCalcMessages(i) == 20) return true;
    return false;
  };
  Run_Calculation();
  EXPECT_TRUE(queued_20());
  for (basic::Int16 c : {1, 4}) {
    EXPECT_EQ(gCellValues(48, 22, c), 0) << "column " << c;
    EXPECT_EQ(gCellValues(1, 22, c), 0) << "column " << c;
  }
  // A later entry in a 2017 column figures the plan again, and the notice comes again.
  Put_Cell_Value(9, 1, 2, 99000.0);
  Run_Calculation();
  EXPECT_TRUE(queued_20());
  EXPECT_GT(gCellValues(1, 22, 2), 0);
}

}  // namespace

namespace {

// A plan saved before some rows were known as computed holds values for them. It opens without a
// question, keeps those rows' worksheets in use and computes what the same plan saved today does:
// the sample couple's 2016 taxable income of 149,278 and its tax of 28,862 (above), and every
// figure of the Federal Main Worksheet the same in each column.
TEST_F(Load_Calculate, APlanSavedBeforeRowsWereKnownAsComputedOpensAndComputesAsBefore) {
  read_sample();
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  Run_Calculation();
  basic::Array2<double> today({{1, 28}, {1, 6}});
  for (basic::Int16 r = 1; r <= 28; ++r)
    for (basic::Int16 c = 1; c <= 6; ++c) today(r, c) = gCellValues(1, r, c);
  const basic::Int16 in_use_22 = gWorksheetInUse(22);

  std::ifstream in(std::string(KV_TEST_SOURCE_DIR) + "/tests/data/files_read/sample_before_computed_rows.KV",
                   std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  read(text.str(), "OLDER.KV");
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  EXPECT_TRUE(Shown_Message_Log().empty()) << Shown_Message_Log().front().first;
  EXPECT_EQ(gWorksheetInUse(22), in_use_22);
  Run_Calculation();
  EXPECT_EQ(gCellValues(1, 10, 1), 149278);
  EXPECT_EQ(gCellValues(1, 13, 1), 28862);
  for (basic::Int16 r = 1; r <= 28; ++r)
    for (basic::Int16 c = 1; c <= 6; ++c) EXPECT_EQ(gCellValues(1, r, c), today(r, c)) << "row " << r << " column " << c;
}

}  // namespace
