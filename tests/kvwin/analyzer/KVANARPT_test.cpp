// The analyzer report written to a plain text file: the lots of the chosen sale years with their
// gains by class, each year's class totals, the columns dropped, and the two text helpers. The gains
// are sales price less basis, short term when held one year or less and long term when held longer
// (Schedule D instructions).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kvwin/analyzer/KVANARPT.h"
#include "kvwin/analyzer/KVANATOT.h"
#include "kvwin/analyzer/KVSECLOT.h"
#include "kvwin/common/KVFILEIO.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/print/KVPRTJOB.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "kvwin/worksheet/KVWS.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "platform/printer/printer.h"
#include "tests/kvwin/analyzer/analyzer_fixture.h"
#include "tests/kvwin/print/print_fixture.h"

namespace {

class AnalyzerReport : public Analyzer_Fixture {
 protected:
  void SetUp() override {
    Analyzer_Fixture::SetUp();
    Print_Fixture_Clean();
    gPrintUnderlines = basic::True;
    file_ = (std::filesystem::temp_directory_path() / ("kvanarpt_" + std::to_string(::getpid()) + ".txt")).string();
  }
  void TearDown() override {
    std::filesystem::remove(file_);
    Print_Fixture_Clean();
    Analyzer_Fixture::TearDown();
  }
  static void Print_Fixture_Clean() {
    Reset_File_IO();
    Reset_Plan_Print_Settings();
    Clean_Print_Device();
    Reset_Print_Job_State();
  }
  static void Lot(const char* description, const char* acquired, const char* sold, double price, double basis) {
    Add_Test_Lot(acquired, sold, price, basis, description);
  }
  // The report on a wide text page; its lines, trailing blanks cut. A text file holds as many columns
  // across as the printer's page: a legal page on its side holds every column, an upright letter
  // page fewer.
  std::vector<std::string> Report(bool wide = true, const std::function<void()>& before = nullptr) {
    Int16 rows = 0;
    Build_Analyzer_Grid(rows);
    if (wide) printer::Printer().SetPaperSize(5);  // legal, 8.5 by 14 inches
    printer::Printer().SetOrientation(wide ? printer::kLandscape : printer::kPortrait);
    File_Open_Output(1, file_);
    gOutToFile = basic::True;
    Page_Metrics_Setup();
    gCharsPerLine = 230;
    gPageNo = 1;
    if (before) before();
    Print_Analyzer_Report();
    gOutToFile = basic::False;
    File_Close(1);
    std::ifstream in(file_, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\f')) line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  // The words of the line that begins with the text, blanks between them dropped.
  static std::vector<std::string> Words_Of(const std::vector<std::string>& lines, const std::string& start) {
    for (const std::string& l : lines) {
      const size_t at = l.find_first_not_of(' ');
      if (at == std::string::npos || l.compare(at, start.size(), start) != 0) continue;
      std::istringstream s(l.substr(at + start.size()));
      std::vector<std::string> w;
      for (std::string x; s >> x;) w.push_back(x);
      return w;
    }
    return {"(no line " + start + ")"};
  }
  // The numbers of the lines that hold the text.
  static std::vector<size_t> Lines_With(const std::vector<std::string>& lines, const std::string& text) {
    std::vector<size_t> at;
    for (size_t k = 0; k < lines.size(); ++k)
      if (lines[k].find(text) != std::string::npos) at.push_back(k);
    return at;
  }

  std::string file_;
};

TEST_F(AnalyzerReport, LotsAndYearTotalsAreListedByClass) {
  // 03/15/2017 to 09/01/2017: short term, 5,000 - 3,000 = 2,000.
  Lot("Acme Corp", "03/15/2017", "09/01/2017", 5000, 3000);
  // 02/01/2014 to 06/15/2018: long term, 7,500 - 12,000 = -4,500.
  Lot("Birch Fund", "02/01/2014", "06/15/2018", 7500, 12000);
  // 11/20/2016 to 11/20/2017: exactly one year, short term, 1,300 - 1,000 = 300.
  Lot("Cedar Inc", "11/20/2016", "11/20/2017", 1300, 1000);
  const std::vector<std::string> lines = Report();
  // Columns: include, acquired, sold, price, basis, then total short, 2003 post 5/5 short, other
  // short, total long, 2003 post 5/5 long, 28% rate, five-year, other long (no owner column).
  EXPECT_EQ(Words_Of(lines, "Acme Corp"),
            (std::vector<std::string>{"Yes", "03/15/17", "09/01/17", "5,000", "3,000", "2,000", "0", "2,000", "0", "0", "0",
                                      "0", "0"}));
  EXPECT_EQ(Words_Of(lines, "Birch Fund"),
            (std::vector<std::string>{"Yes", "02/01/14", "06/15/18", "7,500", "12,000", "0", "0", "0", "-4,500", "0", "0",
                                      "0", "-4,500"}));
  EXPECT_EQ(Words_Of(lines, "Cedar Inc"),
            (std::vector<std::string>{"Yes", "11/20/16", "11/20/17", "1,300", "1,000", "300", "0", "300", "0", "0", "0",
                                      "0", "0"}));
  // 2017: short term 2,000 + 300 = 2,300; 2018: long term -4,500.
  EXPECT_EQ(Words_Of(lines, "Totals:  2017"),
            (std::vector<std::string>{"2,300", "0", "2,300", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(Words_Of(lines, "Totals:  2018"),
            (std::vector<std::string>{"0", "0", "0", "-4,500", "0", "0", "0", "-4,500"}));
  // The lots come in the order of their sale years, and the totals after the last lot.
  auto at = [&](const std::string& s) {
    for (size_t k = 0; k < lines.size(); ++k)
      if (lines[k].find(s) != std::string::npos) return static_cast<int>(k);
    return -1;
  };
  EXPECT_LT(at("Acme Corp"), at("Cedar Inc"));
  EXPECT_LT(at("Cedar Inc"), at("Birch Fund"));
  EXPECT_LT(at("Birch Fund"), at("Totals:  2017"));
  EXPECT_LT(at("Totals:  2017"), at("Totals:  2018"));
  EXPECT_NE(at("Security Transaction Analyzer"), -1);
  EXPECT_NE(at("Description"), -1);
}

// The final totals of a plain listing have a block for each year in which a lot was sold; a
// plan year without a sale has none, and the first block with a sale opens with the underline.
TEST_F(AnalyzerReport, AYearWithoutASaleHasNoTotals) {
  // Sold 06/15/2018 after 02/01/2014: long term, 7,500 - 12,000 = -4,500.
  Lot("Birch Fund", "02/01/2014", "06/15/2018", 7500, 12000);
  const std::vector<std::string> lines = Report();
  EXPECT_TRUE(Lines_With(lines, "Totals:  2017").empty());
  EXPECT_EQ(Words_Of(lines, "Totals:  2018"),
            (std::vector<std::string>{"0", "0", "0", "-4,500", "0", "0", "0", "-4,500"}));
  // The lot row, the underline row and a blank line, then the year's totals.
  const std::vector<size_t> lot = Lines_With(lines, "Birch Fund"), totals = Lines_With(lines, "Totals:  2018");
  ASSERT_EQ(lot.size(), 1u);
  ASSERT_EQ(totals.size(), 1u);
  EXPECT_EQ(totals[0], lot[0] + 3);
  EXPECT_NE(lines[lot[0] + 1].find("-----"), std::string::npos) << lines[lot[0] + 1];
}

TEST_F(AnalyzerReport, ColumnsWithoutGainsAndTheOtherColumnsCanBeLeftOut) {
  Lot("Acme Corp", "03/15/2017", "09/01/2017", 5000, 3000);
  Lot("Birch Fund", "02/01/2014", "06/15/2018", 7500, 12000);
  gSecSuppressZeroCols = basic::True;
  std::vector<std::string> lines = Report();
  // Left: total short, other short, total long, other long.
  EXPECT_EQ(Words_Of(lines, "Acme Corp"),
            (std::vector<std::string>{"Yes", "03/15/17", "09/01/17", "5,000", "3,000", "2,000", "2,000", "0", "0"}));
  EXPECT_EQ(Words_Of(lines, "Totals:  2018"), (std::vector<std::string>{"0", "0", "-4,500", "-4,500"}));
  gSecSuppressOtherCols = basic::True;
  lines = Report();
  EXPECT_EQ(Words_Of(lines, "Totals:  2018"), (std::vector<std::string>{"0", "0", "-4,500"}));
}

TEST_F(AnalyzerReport, OnlyTheChosenSaleYearsArePrinted) {
  Lot("Acme Corp", "03/15/2017", "09/01/2017", 5000, 3000);
  gSecPrintYears(0) = gSecPrintYears(1) = 2018;
  const std::vector<std::string> lines = Report();
  for (const std::string& l : lines) EXPECT_EQ(l.find("Acme"), std::string::npos) << l;
  EXPECT_EQ(lines.size(), 0u);  // nothing at all, not even a heading
}

TEST_F(AnalyzerReport, SeparateSectionsListShortAndLongTermLotsEachWithTheirTotals) {
  // A description as long as the section headings, which are cut to the description column.
  Lot("Acme Corporation, 100 common shares", "03/15/2017", "09/01/2017", 5000, 3000);  // short term 2,000
  Lot("Birch Fund", "02/01/2014", "06/15/2018", 7500, 12000);                          // long term -4,500
  Lot("Cedar Inc", "11/20/2016", "11/20/2017", 1300, 1000);                            // short term 300
  gSecSeparateShortLong = basic::True;
  const std::vector<std::string> lines = Report();
  // The short-term section shows total short, 2003 post 5/5 short and other short.
  EXPECT_EQ(Words_Of(lines, "Acme Corporation, 100 common shares"),
            (std::vector<std::string>{"Yes", "03/15/17", "09/01/17", "5,000", "3,000", "2,000", "0", "2,000"}));
  EXPECT_EQ(Words_Of(lines, "Total Short Term 2017"), (std::vector<std::string>{"2,300", "0", "2,300"}));
  // The long-term section: total long, 2003 post 5/5 long, 28% rate, five-year, other long.
  EXPECT_EQ(Words_Of(lines, "Birch Fund"),
            (std::vector<std::string>{"Yes", "02/01/14", "06/15/18", "7,500", "12,000", "-4,500", "0", "0", "0", "-4,500"}));
  EXPECT_EQ(Words_Of(lines, "Total Long Term 2018"), (std::vector<std::string>{"-4,500", "0", "0", "0", "-4,500"}));
  // 2017 had no long-term lot and 2018 no short-term one: no section for them.
  auto count = [&](const std::string& s) {
    int n = 0;
    for (const std::string& l : lines) n += l.find(s) != std::string::npos;
    return n;
  };
  EXPECT_EQ(count("Short Term Gains and Losses 2017"), 1);
  EXPECT_EQ(count("Long Term Gains and Losses 2018"), 1);
  EXPECT_EQ(count("Long Term Gains and Losses 2017"), 0);
  EXPECT_EQ(count("Short Term Gains and Losses 2018"), 0);
  EXPECT_EQ(count("Totals:"), 0);
}

TEST_F(AnalyzerReport, AYearPerPageEndsEachYearWithItsTotals) {
  Lot("Acme Corp", "03/15/2017", "09/01/2017", 5000, 3000);    // short term 2,000
  Lot("Birch Fund", "02/01/2014", "06/15/2018", 7500, 12000);  // long term -4,500
  gSecYearPerPage = basic::True;
  const std::vector<std::string> lines = Report();
  auto at = [&](const std::string& s) {
    for (size_t k = 0; k < lines.size(); ++k)
      if (lines[k].find(s) != std::string::npos) return static_cast<int>(k);
    return -1;
  };
  EXPECT_EQ(Words_Of(lines, "Totals:  2017"), (std::vector<std::string>{"2,000", "0", "2,000", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(Words_Of(lines, "Totals:  2018"),
            (std::vector<std::string>{"0", "0", "0", "-4,500", "0", "0", "0", "-4,500"}));
  EXPECT_LT(at("Acme Corp"), at("Totals:  2017"));
  EXPECT_LT(at("Totals:  2017"), at("Birch Fund"));
  EXPECT_LT(at("Birch Fund"), at("Totals:  2018"));
  // Each year's page has the heading and the captions.
  int titles = 0;
  for (const std::string& l : lines) titles += l.find("Security Transaction Analyzer") != std::string::npos;
  EXPECT_EQ(titles, 2);
}

TEST_F(AnalyzerReport, TheTotalsArePrintedWithCalculationsOff) {
  // The lots of the first test: 2017 short term 2,000 + 300 = 2,300; 2018 long term -4,500.
  gCalcsOn = 0;
  Lot("Acme Corp", "03/15/2017", "09/01/2017", 5000, 3000);
  Lot("Birch Fund", "02/01/2014", "06/15/2018", 7500, 12000);
  Lot("Cedar Inc", "11/20/2016", "11/20/2017", 1300, 1000);
  const std::vector<std::string> lines = Report();
  EXPECT_EQ(Words_Of(lines, "Totals:  2017"),
            (std::vector<std::string>{"2,300", "0", "2,300", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(Words_Of(lines, "Totals:  2018"),
            (std::vector<std::string>{"0", "0", "0", "-4,500", "0", "0", "0", "-4,500"}));
}

TEST_F(AnalyzerReport, AYearPageWiderThanThePageRepeatsTheYearForEachColumnRange) {
  Lot("Acme Corp", "03/15/2017", "09/01/2017", 5000, 3000);    // short term 2,000
  Lot("Birch Fund", "02/01/2014", "06/15/2018", 7500, 12000);  // long term -4,500
  gSecYearPerPage = basic::True;
  const std::vector<std::string> lines = Report(false);
  const std::vector<size_t> acme = Lines_With(lines, "Acme Corp"), birch = Lines_With(lines, "Birch Fund");
  const std::vector<size_t> totals_2017 = Lines_With(lines, "Totals:  2017");
  ASSERT_GE(acme.size(), 2u);  // the page holds fewer than the report's 13 columns
  ASSERT_EQ(totals_2017.size(), acme.size());
  ASSERT_EQ(birch.size(), acme.size());
  // 2017 in every column range, each range with its totals, before 2018 begins.
  for (size_t k = 0; k < acme.size(); ++k) {
    EXPECT_LT(acme[k], totals_2017[k]);
    if (k + 1 < acme.size()) EXPECT_LT(totals_2017[k], acme[k + 1]);
  }
  EXPECT_LT(totals_2017.back(), birch.front());
  // The 2017 short-term gain shows in the range that holds the short-term columns.
  std::string shown;
  for (size_t at : totals_2017) shown += lines[at];
  EXPECT_NE(shown.find("2,000"), std::string::npos);
}

// Form 2210, Schedule AI, line 2: the annualization factors 4, 2.4, 1.5 and 1 of the periods ending
// March 31, May 31, August 31 and December 31; each period's totals are those from January 1.
TEST_F(AnalyzerReport, AnAnnualizationPlanTotalsEachPeriodAndAnnualizesIt) {
  Set_Test_Plan(2017, 1, 4);
  gAnnualizationAnalysis = basic::True;
  gFilingStatus = 1;
  // Long term 1,000, sold in April; its description widens the caption column for "Full Year".
  Lot("Acme Corporation common shares", "01/01/2015", "04/10/2017", 11000, 10000);
  const std::vector<std::string> lines = Report();
  std::vector<std::vector<std::string>> factors, annualized, totals;
  for (const std::string& l : lines) {
    for (auto [start, into] : {std::pair{"Annualization Factor", &factors}, std::pair{"Annualized Amounts", &annualized},
                               std::pair{"Totals:  2017", &totals}}) {
      const size_t at = l.find(start);
      if (at == std::string::npos) continue;
      std::istringstream w(l.substr(at + std::string(start).size()));
      into->emplace_back();
      for (std::string x; w >> x;) into->back().push_back(x);
    }
  }
  ASSERT_EQ(totals.size(), 4u);
  EXPECT_EQ(totals[0][0], "1/1-3/31");
  EXPECT_EQ(totals[3][0] + " " + totals[3][1], "Full Year");
  ASSERT_EQ(factors.size(), 4u);
  ASSERT_EQ(annualized.size(), 4u);
  const char* factor[4] = {"4", "2.4", "1.5", "1"};
  // Total long term (the fourth gain column): 0 before April, then 1,000 times the factor.
  const char* long_term[4] = {"0", "2,400", "1,500", "1,000"};
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(p + 1);
    EXPECT_EQ(factors[static_cast<size_t>(p)], std::vector<std::string>(8, factor[p]));
    ASSERT_EQ(annualized[static_cast<size_t>(p)].size(), 8u);
    EXPECT_EQ(annualized[static_cast<size_t>(p)][3], long_term[p]);
    EXPECT_EQ(annualized[static_cast<size_t>(p)][0], "0");
  }
  // The lot is listed once, in the period of its sale.
  int listed = 0;
  for (const std::string& l : lines) listed += l.find("Acme Corp") != std::string::npos;
  EXPECT_EQ(listed, 1);
}

TEST_F(AnalyzerReport, EachPrintedCaseHasItsTotalsRow) {
  gNumCases = 2;
  gColumnCount = 4;
  gCaseNoPrint(2) = 0;
  gCaseTitles(2) = "Sell Early";
  Lot("Acme Corp", "03/15/2017", "09/01/2017", 5000, 3000);
  gSecurityLots[1].IncludeInCase = 1;  // case 1 only
  const std::vector<std::string> lines = Report();
  EXPECT_EQ(Words_Of(lines, "Totals:  2017"), std::vector<std::string>{});
  EXPECT_EQ(Words_Of(lines, "Case 1"), (std::vector<std::string>{"2,000", "0", "2,000", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(Words_Of(lines, "Case 2:  Sell Early"),
            (std::vector<std::string>{"0", "0", "0", "0", "0", "0", "0", "0"}));
}

// The report chooses its cases for itself: a Difference plan leaves its derived last case out and
// a one-case plan prints its case, whatever the plan's marks say; after the report the plan holds
// its own marks again (they are saved with the plan).
TEST_F(AnalyzerReport, TheReportsCaseChoiceLeavesThePlansPrintMarksAsTheyWere) {
  struct Case {
    const char* what;
    Int16 cases, layout;
    std::vector<Int16> marks;  // by case, from case 1
    const char* absent;        // a case caption the report leaves out, or empty
    const char* present;       // one it prints
  } cases[] = {
      {"Difference layout: the derived case left out", 3, 2, {0, 0, 0}, "  Difference", "  Sell Early"},
      {"one case marked not printed", 1, 0, {-1}, "", "Totals:  2017"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Set_Test_Plan(2017, 2, c.cases, c.layout);
    Reset_Security_Lots();
    for (Int16 k = 1; k <= c.cases; ++k) gCaseNoPrint(k) = c.marks[static_cast<size_t>(k - 1)];
    gCaseTitles(1) = "As Planned";
    gCaseTitles(2) = "Sell Early";
    gCaseTitles(3) = "Difference";
    Lot("Acme Corp", "03/15/2017", "09/01/2017", 5000, 3000);
    const std::vector<std::string> lines = Report();
    if (*c.absent) EXPECT_TRUE(Lines_With(lines, c.absent).empty()) << c.absent;
    EXPECT_FALSE(Lines_With(lines, c.present).empty()) << c.present;
    for (Int16 k = 1; k <= c.cases; ++k) EXPECT_EQ(gCaseNoPrint(k), c.marks[static_cast<size_t>(k - 1)]) << "case " << k;
  }
  for (Int16 k = 1; k <= 3; ++k) gCaseTitles(k).clear();
}

TEST_F(AnalyzerReport, TextsAreCentredInTheFieldAndRulesFillIt) {
  // On a text file widths are counted in characters.
  gOutToFile = basic::True;
  gFieldWidth = 10;
  EXPECT_EQ(Center_In_Field("Sold"), "   Sold   ");
  gFieldWidth = 9;
  EXPECT_EQ(Center_In_Field("Acquired"), " Acquired");
  EXPECT_EQ(Center_In_Field("Before 2001"), "Before 2001");
  EXPECT_EQ(Repeat_To_Width("-", 4), "----");
  gFileFormat = 1;
  EXPECT_EQ(Repeat_To_Width("=", 3), "======");
  gFileFormat = 2;
  EXPECT_EQ(Repeat_To_Width("-", 3), "-----");
  gFileFormat = 0;
  gOutToFile = basic::False;
}

// On a plain text file an amount stands right-justified in its field and a rule under a gain field
// fills the field: each run of dashes or equals signs ends in the column where the amounts end. On a
// Lotus file an underline row has no caption: the row opens with the caption column's tab alone.
TEST_F(AnalyzerReport, UnderlinesFillTheGainFieldsAndLotusUnderlineRowsHaveNoCaption) {
  Lot("Acme Corp", "03/15/2017", "09/01/2017", 5000, 3000);    // short term 2,000
  Lot("Birch Fund", "02/01/2014", "06/15/2018", 7500, 12000);  // long term -4,500
  const std::vector<std::string> lines = Report();
  // The right ends of the amounts of the gain columns (the words after the two dates, price and basis).
  auto word_ends = [](const std::string& l) {
    std::vector<size_t> ends;
    for (size_t k = 0; k < l.size(); ++k)
      if (l[k] != ' ' && (k + 1 == l.size() || l[k + 1] == ' ')) ends.push_back(k);
    return ends;
  };
  const std::vector<size_t> at = Lines_With(lines, "Acme Corp");
  ASSERT_EQ(at.size(), 1u);
  std::vector<size_t> amount_ends = word_ends(lines[at[0]]);
  ASSERT_GE(amount_ends.size(), 8u);
  amount_ends.erase(amount_ends.begin(), amount_ends.end() - 8);  // the eight gain columns
  int rules = 0;
  for (const std::string& l : lines) {
    if (l.find_first_not_of(" -") != std::string::npos && l.find_first_not_of(" =") != std::string::npos) continue;
    if (l.find_first_not_of(' ') == std::string::npos) continue;
    std::vector<size_t> ends = word_ends(l);
    if (ends.size() < 8) continue;
    ends.erase(ends.begin(), ends.end() - 8);
    EXPECT_EQ(ends, amount_ends) << l;
    ++rules;
  }
  EXPECT_GE(rules, 2) << "the captions' underline and the totals' rules";

  // The same report on a Lotus file.
  const std::vector<std::string> lotus = Report(true, [] {
    gFileFormat = 1;
    gTextQuote = "\"";
  });
  gFileFormat = 0;
  int underline_rows = 0;
  for (const std::string& l : lotus) {
    // Rows of tabs, quotes and rules only; the captions' fourth line opens with its own rule.
    if (l.empty() || l.find_first_not_of("\t\"-=") != std::string::npos || l.rfind("\"-", 0) == 0) continue;
    if (l.find('-') == std::string::npos && l.find('=') == std::string::npos) continue;
    EXPECT_EQ(l.front(), '\t') << l;  // the caption column holds its tab alone
    ++underline_rows;
  }
  EXPECT_GE(underline_rows, 1);
}

}  // namespace

namespace {

// The edges and grey boxes a PDF page holds: rules "x y m x y l S" whose ends share their x are
// vertical edges, "re f" are filled boxes.
struct Pdf_Marks {
  int vertical = 0, filled = 0;
};
Pdf_Marks Marks_Of(const std::string& page) {
  Pdf_Marks m;
  std::istringstream in(page);
  std::vector<std::string> t;
  for (std::string w; in >> w;) t.push_back(w);
  for (size_t k = 0; k + 5 < t.size(); ++k) {
    if (t[k + 2] == "m" && t[k + 5] == "l" && t[k] == t[k + 3]) ++m.vertical;
  }
  for (size_t k = 0; k + 1 < t.size(); ++k)
    if (t[k] == "re" && t[k + 1] == "f") ++m.filled;
  return m;
}

}  // namespace

// The caption column and the amount fields of lot rows are framed and shaded line by line: an
// opening segment with the top edge (two short edges joining it), one segment a row, and a closing
// segment with the bottom edge below the last row.
TEST_F(AnalyzerReport, LotRowsAreFramedAndShadedLineByLine) {
  struct Case {
    const char* name;
    std::vector<int> flags;  // page style flags on: 2 frame captions, 3 frame cases, 6 shade captions
    int vertical, filled;
  };
  // Two rows: opening 2 + 2 edges, second row 2, closing 2 = 8 edges an area; shading fills the
  // inset strip and the first row, the second row, and the strip below: 4 boxes an area.
  const Case cases[] = {
      {"no frames", {}, 0, 0},
      {"frame captions", {2}, 8, 0},
      {"frame captions and cases", {2, 3}, 16, 0},
      {"shade captions", {6}, 0, 4},
      {"shade captions framed", {2, 6}, 8, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset_Security_Lots();
    Print_Fixture_Clean();
    gPrintUnderlines = basic::True;
    for (int f : c.flags) gPageStyleFlags(f) = -1;
    Lot("Acme Corp", "03/15/2017", "09/01/2017", 5000, 3000);
    Lot("Cedar Inc", "11/20/2016", "11/20/2017", 1300, 1000);
    Int16 rows = 0;
    Build_Analyzer_Grid(rows);
    printer::Printer().SetPaperSize(5);
    printer::Printer().SetOrientation(printer::kLandscape);
    Start_Pdf_Job();
    Page_Metrics_Setup();
    Print_Analyzer_Report();
    ASSERT_GE(gPdfPages.size(), 2u);
    const Pdf_Marks m = Marks_Of(gPdfPages[1]);
    EXPECT_NE(gPdfPages[1].find("(Acme Corp)"), std::string::npos);
    EXPECT_EQ(m.vertical, c.vertical);
    EXPECT_EQ(m.filled, c.filled);
  }
}

// A report that follows another item on the same page opens with its own title and captions, below
// that item when they and a totals block fit there, else on a new page.
TEST_F(AnalyzerReport, AReportAfterAnotherItemOnItsPageStartsWithItsHeading) {
  struct Case {
    const char* name;
    bool nearly_full;  // the earlier item leaves room for two lines only
  };
  const Case cases[] = {{"room below the earlier item", false}, {"two lines left on the page", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset_Security_Lots();
    Print_Fixture_Clean();
    gPrintUnderlines = basic::True;
    Lot("Acme Corp", "03/15/2017", "09/01/2017", 5000, 3000);
    Lot("Cedar Inc", "11/20/2016", "11/20/2017", 1300, 1000);
    const std::vector<std::string> lines = Report(true, [&] {
      Dev_Print_Text(1, "Earlier worksheet");
      Advance_Lines(1);
      const float line = Twips_To_Printer_Pixels(static_cast<float>(printer::Printer().TextHeight("9")));
      if (c.nearly_full)
        while (gPageY + 3 * line <= gUsableHeight - gFooterBlockHeight) Advance_Lines(1);
    });
    const std::vector<size_t> earlier = Lines_With(lines, "Earlier worksheet"),
                              title = Lines_With(lines, "Security Transaction Analyzer"),
                              captions = Lines_With(lines, "Description"), acme = Lines_With(lines, "Acme Corp");
    ASSERT_EQ(earlier.size(), 1u);
    ASSERT_EQ(title.size(), 1u);
    ASSERT_EQ(captions.size(), 1u);
    ASSERT_EQ(acme.size(), 1u);
    EXPECT_LT(earlier[0], title[0]);
    EXPECT_LT(title[0], captions[0]);
    EXPECT_LT(captions[0], acme[0]);
  }
}
