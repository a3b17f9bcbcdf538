// The print preview and the graph page on the sample plan: the preview keeps the very pages the
// printer prints, Print Page prints the shown one, and the graph of the plan's taxable income and
// total tax lands on a PDF page a strict reader accepts, with its values.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kvwin/analyzer/KVANARPT.h"
#include "kvwin/analyzer/KVSECLOT.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/graph/KVGRAPH.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/print/KVPDFWRT.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/print/KVPRTJOB.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/mainwindow/KVPREVBAR.h"
#include "kvwin/model/KVAVAIL.h"
#include "kvwin/model/KVTABLES.h"
#include "platform/forms/forms.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "platform/draw/draw.h"
#include "platform/printer/printer.h"
#include "tests/common/run_command.h"
#include "tests/kvwin/analyzer/analyzer_fixture.h"
#include "tests/kvwin/files_read/sample_plan_fixture.h"
#include "tests/kvwin/print/print_fixture.h"

namespace {

using basic::Int16;

class Preview_And_Graph : public Sample_Plan_Fixture {
 protected:
  void SetUp() override {
    Sample_Plan_Fixture::SetUp();
    Clean();
    read_sample();
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    Run_Calculation();
    gPlanChanged = 0;
    gStampStyle(0) = 13;
    gStampStyle(1) = 3;
    gPrintUnderlines = -1;
    gSeparatePage(1) = -1;
  }
  void TearDown() override {
    Clean();
    Sample_Plan_Fixture::TearDown();
  }
  static void Clean() {
    Clean_Print_Device();
    Reset_Print_Job_State();
    Reset_Preview_State();
    Preview_Window_Hooks() = Preview_Window_Ui();
  }
  // The texts of a recording, in order.
  static std::vector<std::string> Texts(draw::HMETAFILE mf) {
    std::vector<std::string> out;
    const std::string trace = draw::Trace_Meta_File(mf);
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
      const std::size_t q = line.find('"');
      if (q == std::string::npos || line.find("FONT") != std::string::npos) continue;
      const std::size_t e = line.rfind('"');
      if (e > q) out.push_back(line.substr(q + 1, e - q - 1));
    }
    return out;
  }
  // The federal main worksheet alone, as its single item.
  static void Federal_Main_Alone() {
    gPrintSingleItem = basic::True;
    gPrintItem = kFederalWs;
    gCurrentWorksheet = kFederalWs;
  }
};

TEST_F(Preview_And_Graph, ThePreviewKeepsThePagesThePrinterPrintsAndPrintsTheShownOne) {
  printer::Printer().FontSize = 20;  // more than one page
  Federal_Main_Alone();
  gPrintTo = kPrintToPrinter;
  Run_Printer_Job();
  const auto& printed = printer::Printer().Virtual()->Pages();
  ASSERT_GE(printed.size(), 2u);
  std::vector<std::vector<std::string>> on_paper;
  for (const auto& page : printed) on_paper.push_back(Texts(page.metafile));
  const int documents = printer::Printer().Virtual()->Documents_Ended();

  // The preview of the same job, page 1 wanted.
  gPreviewPageWanted = 1;
  gPreviewTarget = -6;
  Run_Preview();
  ASSERT_EQ(gPreviewPageCount, static_cast<Int16>(on_paper.size()));
  ASSERT_EQ(gPageStore.size(), on_paper.size());
  for (std::size_t k = 0; k < on_paper.size(); ++k) EXPECT_EQ(Texts(gPageStore[k]), on_paper[k]) << "page " << k + 1;
  // Each page knows its items: the federal main worksheet starts on page 1.
  EXPECT_EQ(gPageItemList[0], " 1,");
  EXPECT_TRUE(gPreviewPageShown);
  // Nothing went to the printer while the preview rendered.
  EXPECT_EQ(printer::Printer().Virtual()->Documents_Ended(), documents);
  EXPECT_EQ(gOutToPrinter, 0);

  // Print Page on page 2: one printer page with that page's texts.
  gPreviewPageWanted = 2;
  gPrintFromPreview = basic::True;
  Run_Printer_Job();
  gPrintFromPreview = basic::False;
  const auto& again = printer::Printer().Virtual()->Pages();
  ASSERT_EQ(again.size(), 1u);
  std::vector<std::string> texts = Texts(again[0].metafile);
  texts.erase(std::remove(texts.begin(), texts.end(), " "), texts.end());
  std::vector<std::string> want = on_paper[1];
  want.erase(std::remove(want.begin(), want.end(), " "), want.end());
  EXPECT_EQ(texts, want);

  // A page the printer cannot take: the message says so, no document goes to the printer, and
  // the next Print Page prints its own page alone.
  const int ended = printer::Printer().Virtual()->Documents_Ended();
  draw::HMETAFILE kept = gPageStore[0];
  gPageStore[0] = nullptr;
  gPreviewPageWanted = 1;
  gPrintFromPreview = basic::True;
  Shown_Message_Log().clear();
  Run_Printer_Job();
  EXPECT_EQ(gPrintFromPreview, 0) << "the player left the print-page mode";
  gPrintFromPreview = basic::False;
  gPageStore[0] = kept;
  EXPECT_EQ(Shown_Message_Log().empty() ? 0 : Shown_Message_Log()[0].first, 706);
  EXPECT_EQ(printer::Printer().Virtual()->Documents_Ended(), ended) << "nothing was sent";
  EXPECT_EQ(gOutToPrinter, 0);
  gPreviewPageWanted = 2;
  gPrintFromPreview = basic::True;
  Run_Printer_Job();
  gPrintFromPreview = basic::False;
  ASSERT_EQ(printer::Printer().Virtual()->Pages().size(), 1u) << "no blank page of the failed one before it";
  EXPECT_EQ(printer::Printer().Virtual()->Documents_Ended(), ended + 1);
}

TEST_F(Preview_And_Graph, APreviewPassWithNothingToPrintKeepsNoPageAndSaysSo) {
  gPrintSingleItem = basic::False;
  for (Int16 p = gWsPrintFlags.LBound(); p <= gWsPrintFlags.UBound(); ++p) gWsPrintFlags(p) = 0;  // nothing marked
  gPreviewPageWanted = 1;
  Run_Preview();
  EXPECT_EQ(gPreviewPageCount, 0);
  EXPECT_EQ(gPreviewPageWanted, 0);
  EXPECT_TRUE(gPageStore.empty());
  EXPECT_TRUE(shown(61));
}

// A render that ends without a page says so (700) once the columns fit, unless a command of the
// user's waits: a worksheet of a state specification marked first, whose specification's columns
// do not fit (the plan holds no nonresident specification, so it has none), stops the pass with
// 699; the plan's columns fit again behind it and the preview says there is nothing to show. A
// render the user stops with Close after its first page says nothing and leaves its Esc to leave.
TEST_F(Preview_And_Graph, ARenderThatLeavesNoPageSaysSoUnlessTheUsersCommandWaits) {
  // The worksheet list in number order (the start-up reads it from the title file).
  for (Int16 p = 1; p <= 183; ++p) {
    gTitleSlotWs(p) = p;
    gWsPosition(p) = p;
  }
  Int16 spec = 0;
  for (Int16 ws = 1; ws <= kLastBuiltInWs && spec == 0; ++ws)
    if (Is_Nonres_Spec_Ws(ws) && !Is_Row_Unavailable(ws, 1)) spec = ws;
  ASSERT_NE(spec, 0);
  ASSERT_EQ(gSpecYears(2), 0);
  struct Case {
    const char* what;
    bool spec_first;
    bool close_after_first_page;
    std::vector<Int16> messages;
    Int16 pages_at_least;
    Int16 pages_at_most;
    const char* keys_left;
  };
  const Case cases[] = {
      {"a specification's worksheet whose columns do not fit", true, false, {699, 700}, 0, 0, ""},
      {"the federal main worksheet, Close after its first page", false, true, {}, 1, 1, "{ESC}"},
      {"the federal main worksheet", false, false, {}, 2, 40, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clean();
    printer::Printer().FontSize = 20;  // more than one page
    gPrintSingleItem = basic::False;
    for (Int16 p = gWsPrintFlags.LBound(); p <= gWsPrintFlags.UBound(); ++p) gWsPrintFlags(p) = 0;
    Int16 first = c.spec_first ? spec : Int16{kFederalWs};
    gWsPrintFlags(Ws_List_Position(first)) = basic::True;
    bool closed = false;
    if (c.close_after_first_page)
      Preview_Window_Hooks().page_label = [&closed](const std::string&) {
        if (closed || Page_Store_Count() < 1) return;
        closed = true;
        Close_Preview();  // the toolbar's Close while the pages render
      };
    // The keys the preview sends itself after the pass, as the active window takes them.
    std::vector<forms::Key_Stroke> keys_sent;
    forms::Drain_Keys();
    forms::Set_Key_Target([&keys_sent](const forms::Key_Stroke& k) { keys_sent.push_back(k); });
    Shown_Message_Log().clear();
    gPreviewPageWanted = 1;
    gPreviewTarget = -6;
    Run_Preview();
    forms::Drain_Keys();
    forms::Set_Key_Target(nullptr);
    Preview_Window_Hooks().page_label = nullptr;
    std::vector<Int16> messages;
    for (const auto& m : Shown_Message_Log()) messages.push_back(m.first);
    EXPECT_EQ(messages, c.messages);
    EXPECT_GE(gPreviewPageCount, c.pages_at_least);
    EXPECT_LE(gPreviewPageCount, c.pages_at_most);
    EXPECT_EQ(keys_sent, forms::Parse_Keys(c.keys_left));
    EXPECT_TRUE(gColumnsFit);
    if (gPreviewPageCount == 0) EXPECT_EQ(gPreviewPageWanted, 0);
  }
}

// The sample couple's 2016 return, worked by hand from the 2016 Form 1040 and its instructions
// (see print_job_test.cpp): taxable income 149,278 (line 43). The graph of Taxable Income and
// Total Fed & State Income & S/E Taxes on its own PDF page carries that value as the label of its
// first bar.
TEST_F(Preview_And_Graph, TheGraphOfTaxableIncomeAndTotalTaxIsAPdfPageWithItsValues) {
  gGraphSeries = 16 + 256;
  gGraphType = 4;
  gGraphStyle(0) = 0;
  gGraphStyle(1) = -1;
  gGraphTitle = "Income and Tax";
  gPrintSingleItem = basic::True;
  gPrintItem = 0;
  gPrintTo = kPrintToPdf;
  const std::string path = dir() + "/GRAPH.pdf";
  gFilePath = path;
  Run_Printer_Job();
  ASSERT_TRUE(std::filesystem::exists(path));
  std::string out;
  ASSERT_EQ(kvtest::Run_Command("qpdf --check '" + path + "'", &out), 0) << out;
  EXPECT_EQ(out.find("WARNING"), std::string::npos) << out;
  ASSERT_EQ(kvtest::Run_Command("pdftotext -layout '" + path + "' -", &out), 0) << out;
  EXPECT_NE(out.find("Income and Tax"), std::string::npos) << out;
  EXPECT_NE(out.find("Taxable Income"), std::string::npos) << out;
  EXPECT_NE(out.find("Total Fed & State Income & S/E Taxes"), std::string::npos) << out;
  EXPECT_NE(out.find("149,278"), std::string::npos) << out;
  ASSERT_EQ(kvtest::Run_Command("pdftoppm -r 50 -png -singlefile '" + path + "' '" + dir() + "/graph'", &out), 0) << out;
}

// The graph page by device and setting: a graph without a title takes the page title "Graph"
// (the graph draws its own title, so the page title is the PDF's bookmark); a text file gets no graph and says so (615); a graph without series prints nothing and
// says so (683).
TEST_F(Preview_And_Graph, TheGraphPageTakesItsTitleAndLeavesOutWhatCannotPrintIt) {
  struct Case {
    const char* what;
    Int16 target;
    Int16 series;
    Int16 message;  // 0: none
    bool printed;
  } cases[] = {
      {"no title, to PDF", kPrintToPdf, 16 + 256, 0, true},
      {"to a text file", kPrintToText, 16 + 256, 615, false},
      {"no series", kPrintToPdf, 0, 683, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clean();
    Shown_Message_Log().clear();
    gGraphSeries = c.series;
    gGraphType = 4;
    gGraphStyle(0) = 0;
    gGraphStyle(1) = -1;
    gGraphTitle.clear();
    gPrintSingleItem = basic::True;
    gPrintItem = 0;
    gPrintTo = c.target;
    const std::string path = dir() + (c.target == kPrintToPdf ? "/UNTITLED.pdf" : "/UNTITLED.txt");
    std::filesystem::remove(path);
    gFilePath = path;
    if (c.target == kPrintToText) Print_Job_To_File();
    else Run_Printer_Job();
    EXPECT_EQ(c.message == 0 ? Shown_Message_Log().empty() : shown(c.message), true) << c.message;
    if (!c.printed) {
      EXPECT_EQ(Slurp(path).find("149,278"), std::string::npos) << "no graph";
      continue;
    }
    std::string out;
    ASSERT_EQ(kvtest::Run_Command("qpdf --check '" + path + "'", &out), 0) << out;
    ASSERT_EQ(kvtest::Run_Command("pdftotext -layout '" + path + "' -", &out), 0) << out;
    EXPECT_NE(out.find("149,278"), std::string::npos) << out;
    EXPECT_NE(Slurp(path).find("<< /Title (Graph) /Parent 2 0 R"), std::string::npos);
  }
}

// The graph page in the preview is the printer's graph page: stored with the graph's item.
TEST_F(Preview_And_Graph, TheGraphPageOfThePreviewListsTheGraphItem) {
  gGraphSeries = 16 + 256;
  gGraphType = 3;
  gGraphStyle(0) = 0;
  gGraphStyle(1) = -1;
  gPrintSingleItem = basic::True;
  gPrintItem = 0;
  gPreviewPageWanted = 1;
  Run_Preview();
  ASSERT_EQ(gPreviewPageCount, 1);
  EXPECT_EQ(gPageItemList[0], " 0,");
  const std::vector<std::string> texts = Texts(gPageStore[0]);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Taxable Income"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "149,278"), texts.end());
}

// The analyzer report's preview pages carry the analyzer's item, each of them, so that paging
// through them shows the analyzer in the worksheet list; the entry ends with the report.
TEST_F(Preview_And_Graph, EveryPageOfTheAnalyzerReportInThePreviewCarriesItsItem) {
  printer::Printer().FontSize = 20;  // more than one page
  const std::string sold = "06/15/" + std::to_string(gFirstYear);
  for (int k = 1; k <= 40; ++k) Add_Test_Lot("01/02/2015", sold, 1000 + k, 900, "Lot " + std::to_string(k));
  // The main window's wiring gives the job its analyzer report.
  const auto kept_hook = Print_Item_Hooks().analyzer_report;
  Print_Item_Hooks().analyzer_report = Print_Analyzer_Report;
  gPrintSingleItem = basic::True;
  gPrintItem = 89;
  gPreviewPageWanted = 1;
  gPreviewTarget = -6;
  Run_Preview();
  Print_Item_Hooks().analyzer_report = kept_hook;
  ASSERT_GE(gPreviewPageCount, 2);
  ASSERT_EQ(gPageItemList.size(), static_cast<size_t>(gPreviewPageCount));
  for (Int16 p = 1; p <= gPreviewPageCount; ++p) EXPECT_EQ(gPageItemList[static_cast<size_t>(p - 1)], " 89,") << "page " << p;
  EXPECT_EQ(gCurrentPageItems, "");
  gSecurityLots.clear();
}

// The preview's pages of the table of contents and of the index carry the item of those pages
// (-6) on the first page of each list, and the page store keeps one item text a page.
TEST_F(Preview_And_Graph, TheContentsAndIndexPagesOfThePreviewListTheirItem) {
  // The federal main worksheet alone marked in the list, at the list's first place.
  const Int16 kept_position = gWsPosition(kFederalWs), kept_slot = gTitleSlotWs(1);
  gWsPosition(kFederalWs) = 1;
  gTitleSlotWs(1) = kFederalWs;
  gPrintSingleItem = basic::False;
  for (Int16 p = gWsPrintFlags.LBound(); p <= gWsPrintFlags.UBound(); ++p) gWsPrintFlags(p) = 0;
  gWsPrintFlags(1) = basic::True;
  gPrintContents(0) = -1;
  gPrintIndex(0) = -1;
  gPreviewPageWanted = 1;
  Run_Preview();
  ASSERT_GE(gPreviewPageCount, 3);
  ASSERT_EQ(gPageItemList.size(), static_cast<size_t>(gPreviewPageCount));
  std::vector<Int16> lists;
  for (Int16 p = 1; p <= gPreviewPageCount; ++p) {
    const std::vector<std::string> texts = Texts(gPageStore[static_cast<size_t>(p - 1)]);
    const bool contents = std::find(texts.begin(), texts.end(), "Table of Contents") != texts.end();
    const bool index = std::find(texts.begin(), texts.end(), "Index") != texts.end();
    if (contents || index) {
      lists.push_back(p);
      EXPECT_EQ(gPageItemList[static_cast<size_t>(p - 1)], "-6,") << "page " << p;
    } else {
      EXPECT_EQ(gPageItemList[static_cast<size_t>(p - 1)].find("-6,"), std::string::npos) << "page " << p;
    }
  }
  EXPECT_EQ(lists.size(), 2u) << "one page of contents and one of index";
  gWsPosition(kFederalWs) = kept_position;
  gTitleSlotWs(1) = kept_slot;
}

}  // namespace
