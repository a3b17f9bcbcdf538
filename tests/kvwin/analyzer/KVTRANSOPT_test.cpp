// The analyzer page setup: the years it offers, its year boxes' keys and checks, OK's storing of
// changed options only, and Save as Default's settings keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "kvwin/analyzer/KVSECLOT.h"
#include "kvwin/analyzer/KVTRANSOPT.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVWS.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "tests/kvwin/analyzer/analyzer_fixture.h"

namespace {

class PageSetup : public Analyzer_Fixture {
 protected:
  void SetUp() override {
    Analyzer_Fixture::SetUp();
    gCalcsOn = 0;
    gSecPrintYears(0) = 2017;
    gSecPrintYears(1) = 2018;
  }
};

TEST_F(PageSetup, TheYearListsSpanThePlanAndTheLotsSaleYears) {
  gSecurityLots.resize(2);
  gSecurityLots[1].DateAcquired = "01/10/2014";
  gSecurityLots[1].DateSold = "03/01/2015";
  gSecurityLots[1].SalesPrice = 10;
  Classify_Holding_Period(1);
  const Trans_Opts d = Load_Trans_Opts();
  EXPECT_EQ(d.year_items, (std::vector<std::string>{"2015", "2016", "2017", "2018"}));
  EXPECT_EQ(d.year_text[0], "2017");
  EXPECT_EQ(d.year_text[1], "2018");
  EXPECT_TRUE(d.years_enabled);
  EXPECT_TRUE(d.cases_enabled);
  // An annualization plan shows its one year in both boxes, disabled, and pages by quarter.
  gAnnualizationAnalysis = basic::True;
  gNumCases = 4;
  const Trans_Opts a = Load_Trans_Opts();
  EXPECT_EQ(a.year_text[0], "2017");
  EXPECT_EQ(a.year_text[1], "2017");
  EXPECT_TRUE(a.year_items.empty());
  EXPECT_FALSE(a.years_enabled);
  EXPECT_EQ(a.year_labels[0], "First:");
  EXPECT_EQ(a.new_page_caption, "&New Page for Each Quarter");
  EXPECT_FALSE(a.cases_enabled);
}

TEST_F(PageSetup, AYearBoxTakesDigitsAndNeverMoreThanFour) {
  struct Case {
    std::string text;
    int caret, selection;
    char key;
    std::string text_after;
    int caret_after;
    bool taken;
  };
  const Case cases[] = {
      {"201", 3, 0, '7', "201", 3, true},
      {"2017", 4, 0, '8', "201", 3, true},     // the fourth digit is replaced
      {"2017", 2, 0, '5', "201", 3, true},     // four digits, nothing selected
      {"2017", 0, 4, '1', "2017", 0, true},    // all selected: the digit replaces them
      {"2017", 2, 0, 'x', "2017", 2, false},
      {"2017", 4, 0, '\b', "2017", 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " + " + c.key);
    std::string text = c.text;
    int caret = c.caret;
    const Int16 key = Year_Box_Key(text, caret, c.selection, static_cast<Int16>(c.key));
    EXPECT_EQ(key != 0, c.taken);
    EXPECT_EQ(text, c.text_after);
    EXPECT_EQ(caret, c.caret_after);
  }
}

TEST_F(PageSetup, YearsOutsideTheirBoundsAreRefused) {
  struct Case {
    int box;
    std::string first, last;
    bool accepted;
    std::string parameter;
  };
  const Case cases[] = {
      {1, "1900", "2018", true, ""},
      {1, "1899", "2018", false, "^1First^21900^3last year"},
      {1, "2019", "2018", false, "^1First^21900^3last year"},
      {2, "2017", "2100", true, ""},
      {2, "2017", "2101", false, "^1Last^2first year^32100"},
      {2, "2017", "2016", false, "^1Last^2first year^32100"},
      {2, "2017", "99999", false, "^1Last^2first year^32100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first + " to " + c.last);
    Shown_Message_Log().clear();
    Trans_Opts d = Load_Trans_Opts();
    d.year_text = {c.first, c.last};
    EXPECT_EQ(Check_Year_Box(d, c.box), c.accepted);
    if (c.accepted) {
      EXPECT_TRUE(Shown_Message_Log().empty());
      EXPECT_EQ(d.last_good[static_cast<size_t>(c.box - 1)], c.box == 1 ? c.first : c.last);
    } else {
      ASSERT_EQ(messages(), std::vector<Int16>{591});
      EXPECT_EQ(Shown_Message_Log()[0].second, c.parameter);
      EXPECT_EQ(d.year_text[static_cast<size_t>(c.box - 1)], c.box == 1 ? "2017" : "2018");  // the last good text back
      EXPECT_TRUE(d.year_error);
    }
  }
}

TEST_F(PageSetup, OkStoresOnlyWhatChanged) {
  Trans_Opts d = Load_Trans_Opts();
  EXPECT_TRUE(Trans_Opts_OK(d));
  EXPECT_EQ(gPlanChanged, 0);
  EXPECT_EQ(gPreviewStale, 0);
  d = Load_Trans_Opts();
  d.year_text[1] = "2017";
  d.checks[3] = true;
  EXPECT_TRUE(Trans_Opts_OK(d));
  EXPECT_EQ(gSecPrintYears(1), 2017);
  EXPECT_EQ(gSecLastYear, 2017);
  EXPECT_EQ(Analyzer_Print_Year(1), 2017);
  EXPECT_EQ(gSecSuppressZeroCols, basic::True);
  EXPECT_EQ(gSecYearPerPage, 0);
  EXPECT_NE(gPlanChanged, 0);
  EXPECT_NE(gPreviewStale, 0);
  // A refused year in the focused box keeps the dialog open.
  d = Load_Trans_Opts();
  d.focused = 1;
  d.year_text[0] = "1850";
  EXPECT_FALSE(Trans_Opts_OK(d));
}

TEST_F(PageSetup, SaveAsDefaultWritesTheFourOptionsToTheSettingsFile) {
  const std::string saved_ini = gIniPath;
  gIniPath = (std::filesystem::temp_directory_path() / ("kvtransopt_" + std::to_string(::getpid()) + ".ini")).string();
  std::filesystem::remove(gIniPath);
  Trans_Opts d = Load_Trans_Opts();
  d.checks = {true, false, true, false};
  Trans_Opts_Save_Default(d);
  EXPECT_EQ(gSecYearPerPage, basic::True);
  EXPECT_EQ(gSecSuppressOtherCols, basic::True);
  std::ifstream in(gIniPath);
  std::stringstream s;
  s << in.rdbuf();
  const std::string text = s.str();
  EXPECT_NE(text.find("[Securities]"), std::string::npos);
  for (const char* line : {"Year_Per_Page=-1", "Separate_Short_Long=0", "Suppress_Other_Cols=-1", "Suppress_Zero_Cols=0"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  ASSERT_FALSE(Shown_Message_Log().empty());
  EXPECT_EQ(Shown_Message_Log().back(), std::make_pair(Int16{610}, std::string("^1transaction analyzer page setup")));
  std::filesystem::remove(gIniPath);
  // A settings file that cannot be written: message 587, and the plan keeps the new values.
  gIniPath = (std::filesystem::temp_directory_path() / "kvtransopt_no_such_folder" / "k.ini").string();
  d = Load_Trans_Opts();
  d.checks = {false, true, false, false};
  Trans_Opts_Save_Default(d);
  EXPECT_EQ(Shown_Message_Log().back().first, 587);
  EXPECT_EQ(gSecSeparateShortLong, basic::True);
  gIniPath = saved_ini;
}

TEST_F(PageSetup, CancelAfterAChangeSaysTheChangesWereNotKept) {
  struct Case { const char* what; bool change; size_t messages; };
  const Case cases[] = {{"nothing changed", false, 0}, {"a box ticked", true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shown_Message_Log().clear();
    Trans_Opts d = Load_Trans_Opts();
    if (c.change) d.checks[1] = !d.checks[1];
    Trans_Opts_Cancel(d);
    ASSERT_EQ(Shown_Message_Log().size(), c.messages);
    if (c.messages) EXPECT_EQ(Shown_Message_Log()[0], std::make_pair(Int16{666}, std::string("^1transaction analyzer page setup")));
    EXPECT_EQ(gSecSeparateShortLong, 0);
  }
}

}  // namespace
