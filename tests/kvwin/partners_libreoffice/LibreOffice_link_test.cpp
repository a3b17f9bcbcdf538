// With LibreOffice: the program starts a headless Calc with its bridge, the partner copies a
// reference to a range, Paste Link makes it a link into worksheet cells, and cells changed in the
// workbook through the bridge reach the worksheet and the calculation. Skipped only when
// LibreOffice is not installed.
#include <gtest/gtest.h>

#include "kvwin/common/KVPLANSTATE.h"
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "kvwin/files/KVBACKUP.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVRETRIEVE.h"
#include "kvwin/files/KVSAVE.h"
#include "kvwin/files/KVSAVEIO.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/files/KVWRITE.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/links/KVDDESRV.h"
#include "kvwin/links/KVLINKCMD.h"
#include "kvwin/links/KVPLCOMP.h"
#include "kvwin/worksheet/KVCLIP.h"
#include "kvwin/worksheet/KVERASE.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/links/KVPASTELNK.h"
#include "kvwin/links/KVRELINK.h"
#include "kvwin/partners/KVLNKUPD.h"
#include "kvwin/partners/KVPARTNR.h"
#include "kvwin/partners/KVPRTCMD.h"
#include "kvwin/partners/KVRECONN.h"
#include "kvwin/partners/KVXLAUTO.h"
#include "kvwin/mainwindow/KVSTARTACT.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "platform/dde/dde.h"
#include "platform/forms/forms.h"
#include "platform/partners/partners.h"
#include "tests/kvwin/links/link_test_support.h"
#include "tests/kvwin/worksheet/ws_fixture.h"

extern char** environ;

namespace {

using basic::Int16;

constexpr const char* kOffice = "/usr/bin/soffice";

// A workbook of one sheet, Sheet1, as flat document text: A1 1000, A2 30, B1 2000; C2 has a
// bottom border and underlined text.
const char* kWorkbook = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
 <office:automatic-styles><style:style style:name="ce1" style:family="table-cell">
  <style:table-cell-properties fo:border-bottom="0.74pt solid #000000"/>
  <style:text-properties style:text-underline-style="solid" style:text-underline-width="auto" style:text-underline-color="font-color"/>
 </style:style></office:automatic-styles>
 <office:body><office:spreadsheet><table:table table:name="Sheet1">
  <table:table-row><table:table-cell office:value-type="float" office:value="1000"><text:p>1000</text:p></table:table-cell>
   <table:table-cell office:value-type="float" office:value="2000"><text:p>2000</text:p></table:table-cell></table:table-row>
  <table:table-row><table:table-cell office:value-type="float" office:value="30"><text:p>30</text:p></table:table-cell>
   <table:table-cell/><table:table-cell table:style-name="ce1"/></table:table-row>
 </table:table></office:spreadsheet></office:body></office:document>
)";

// A letter whose text names the plan by its path.
const char* kLetter = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:body><office:text><text:p>Figures of /plans/smith.kv and /plans/smith.kv.old and /old/plans/smith.kv, filed as /plans/smith.kv.</text:p></office:text></office:body>
</office:document>
)";

std::string File_Text(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The opening tag of the next element `name` from `at` on ("" when none), `at` moved past it.
std::string Next_Tag(const std::string& xml, const std::string& name, size_t& at, size_t end) {
  for (;;) {
    const size_t found = xml.find("<" + name, at);
    if (found == std::string::npos || found >= end) return "";
    const char after = xml[found + name.size() + 1];
    at = xml.find('>', found);
    if (after == ' ' || after == '>' || after == '/') return xml.substr(found, at - found + 1);
  }
}
int Repeated(const std::string& tag, const std::string& attribute) {
  const size_t at = tag.find(attribute + "=\"");
  return at == std::string::npos ? 1 : std::stoi(tag.substr(at + attribute.size() + 2));
}
std::string Attribute(const std::string& tag, const std::string& attribute) {
  const size_t at = tag.find(attribute + "=\"");
  if (at == std::string::npos) return "";
  const size_t from = at + attribute.size() + 2;
  return tag.substr(from, tag.find('"', from) - from);
}
// The text of the automatic style a saved sheet's cell (1-based row and column) carries.
std::string Saved_Cell_Style(const std::string& xml, int row, int column) {
  size_t at = xml.find("<office:body");
  for (int r = 1; at != std::string::npos;) {
    const std::string tag = Next_Tag(xml, "table:table-row", at, xml.size());
    if (tag.empty()) return "";
    const size_t row_end = xml.find("</table:table-row>", at);
    const int rows = Repeated(tag, "table:number-rows-repeated");
    if (row < r + rows) {
      for (int c = 1;;) {
        size_t cell_at = at;
        std::string cell = Next_Tag(xml, "table:table-cell", cell_at, row_end);
        size_t covered_at = at;
        const std::string covered = Next_Tag(xml, "table:covered-table-cell", covered_at, row_end);
        if (!covered.empty() && (cell.empty() || covered_at < cell_at)) {
          cell = covered;
          cell_at = covered_at;
        }
        if (cell.empty()) return "";
        at = cell_at;
        const int columns = Repeated(cell, "table:number-columns-repeated");
        if (column < c + columns) {
          const std::string name = Attribute(cell, "table:style-name");
          const size_t style = xml.find("style:name=\"" + name + "\"");
          if (name.empty() || style == std::string::npos) return "";
          return xml.substr(style, xml.find("</style:style>", style) - style);
        }
        c += columns;
      }
    }
    r += rows;
    at = row_end;
  }
  return "";
}

class LibreOffice_Links : public Ws_Fixture {
 protected:
  void SetUp() override {
    Ws_Fixture::SetUp();
    if (::access(kOffice, X_OK) != 0)
      GTEST_SKIP() << "LibreOffice is not installed (bash scripts/setup.sh installs it)";
    dir_ = std::filesystem::temp_directory_path() / ("kv_libreoffice_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    book_ = (dir_ / "Book1.fods").string();
    std::ofstream(book_) << kWorkbook;
    saved_ini_ = gIniPath;
    gIniPath = (dir_ / "KV.INI").string();
    std::ofstream(gIniPath) << "[Partners]\nEXCEL=" << kOffice << "\nWINWORD=" << kOffice << "\n";
    dde::Reset_Links();
    dde::Set_Socket_Folder((dir_ / "links").string());
    Reset_Remote_Links();
    gExcelLinkFile.clear();
    // The plan of a program just started: every plan read again starts from it. A program just
    // started has opened no link source yet (an earlier trial's, under the same path, would be
    // taken as opened in the pass that reads the plan).
    gOpenedDocuments.Erase();
    plan_state::Capture_New_Plan();
    Record_Shown_Messages(true);
    Shown_Message_Log().clear();
    partners::Set_Bridge_Script(std::string(KV_TEST_BIN_DIR) + "/kvbridge.py");
    form_ = &open(3);
    activate(*form_);
  }
  void TearDown() override {
    Paste_Link_Completion_Hook() = nullptr;
    Stop_DDE_Server();
    partners::Stop_All_Sessions();  // every LibreOffice this test started ends here
    Reset_Remote_Links();
    dde::Reset_Links();
    gExcelLinkFile.clear();
    Record_Shown_Messages(false);
    if (!saved_ini_.empty()) gIniPath = saved_ini_;
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    Ws_Fixture::TearDown();
  }
  // A change made in the workbook through the bridge: a value poked into a cell, or a formula.
  void poke(const std::string& cell, const std::string& value) { poke_book("Book1.fods", cell, value); }
  // A block of the federal main worksheet's grid copied with its link, and pasted in Calc at a cell
  // of Sheet1 as the user pastes it there; false when the copy gave no reference to paste.
  bool paste_in_calc(int col, int row, int col2, int row2, const std::string& cell) {
    frmWsTemplate& fed = open(1);
    activate(fed);
    fed.Grid().SelectBlock(col, row, col2, row2);
    Copy_To_Clipboard(fed);
    std::string quoted;
    if (!partners::Quoted_Argument(forms::Clipboard_Link(), quoted)) return false;
    dde::Link user;
    user.LinkTopic = "EXCEL|System";
    user.LinkTimeout = 100;
    user.set_LinkMode(2);
    user.LinkExecute("[Paste.Link(" + quoted + ",\"Sheet1\",\"" + cell + "\")]");
    user.set_LinkMode(0);
    return true;
  }
  // The same into a cell of another workbook the partner holds.
  void poke_book(const std::string& book, const std::string& cell, const std::string& value) {
    dde::Link sheet;
    sheet.LinkTopic = "EXCEL|[" + book + "]Sheet1";
    sheet.LinkItem = cell;
    sheet.LinkTimeout = 100;
    sheet.set_LinkMode(2);
    sheet.Text = value;
    sheet.LinkPoke();
    sheet.set_LinkMode(0);
  }
  // A cell of the sheet as the partner serves it; the workbook named by its file name.
  std::string figure(const std::string& cell, const std::string& book = "Book1.fods") {
    dde::Link link;
    link.LinkTopic = "EXCEL|[" + book + "]Sheet1";
    link.LinkItem = cell;
    link.LinkTimeout = 100;
    try {
      link.set_LinkMode(2);
      link.LinkRequest();
      link.set_LinkMode(0);
    } catch (const basic::RuntimeError&) {
      return "";
    }
    return basic::Trim(link.Text.substr(0, link.Text.find('\r')));
  }
  // The plan served to a started Calc (the test's workbook) and Writer (a letter at `letter`), the
  // pastes' completions noted as the window layer posts them, and wages of 1,000 typed beside the
  // interest of 500: income less adjustments 1,500.
  void serve_plan_to_calc_and_writer(const std::string& letter,
                                     std::vector<std::pair<Int16, std::string>>& completions) {
    std::string why;
    std::ofstream(letter) << kLetter;
    gClientFile = (dir_ / "SMITH.KV").string();
    std::ofstream(gClientFile) << "plan";
    Register_DDE_Topic(gClientFile);
    Start_DDE_Server();
    Paste_Link_Completion_Hook() = [&completions](Int16 n) { completions.emplace_back(n, gCompletionPartner); };
    ASSERT_TRUE(Start_Partner_Program("EXCEL", book_, why, 60000)) << why;
    ASSERT_TRUE(Start_Partner_Program("WINWORD", letter, why, 60000)) << why;
    go(1, 1);
    keys("1000{ENTER}");
    ASSERT_EQ(Cell_Value(1, 3, gColumnMap(1)), 1500);
  }
  std::filesystem::path dir_;
  std::string book_, saved_ini_;
  frmWsTemplate* form_ = nullptr;
};

TEST_F(LibreOffice_Links, ACalcRangePastedAsALinkFeedsTheWorksheetAndTheCalculationFollows) {
  std::string why;
  ASSERT_TRUE(Start_Partner_Program("EXCEL", book_, why, 60000)) << why;
  EXPECT_TRUE(Is_Application_Running("EXCEL.EXE"));
  EXPECT_FALSE(Probe_DDE_Server("EXCEL", "EXCEL|" + dir_.string() + "/[Book1.fods]Sheet1"));
  EXPECT_TRUE(Probe_DDE_Server("EXCEL", "EXCEL|" + dir_.string() + "/[Other.fods]Sheet1"));

  // The user copies A1:A2 in Calc and chooses Paste Link on wages, first column.
  ASSERT_TRUE(Copy_Partner_Reference("EXCEL", "Sheet1", "R1C1:R2C1", why)) << why;
  EXPECT_EQ(forms::Clipboard_Link(), "EXCEL|" + dir_.string() + "/[Book1.fods]Sheet1!R1C1:R2C1");
  go(1, 1);
  Paste_Link_Command();
  ASSERT_EQ(Remote_Link_Count(), 1);
  EXPECT_EQ(gRemoteLinks[1].Source, "EXCEL|" + dir_.string() + "/[Book1.fods]Sheet1");
  EXPECT_EQ(gRemoteLinks[1].Live, -1);
  const Int16 c1 = gColumnMap(1);
  EXPECT_EQ(Cell_Value(3, 1, c1), 1000);
  EXPECT_EQ(Cell_Value(3, 2, c1), 30);
  EXPECT_EQ(Cell_Value(1, 3, c1), 1030);  // income less adjustments: wages and interest
  EXPECT_TRUE(Shown_Link_Messages().empty());

  // Changed in the workbook: a value, then a formula that Calc computes.
  poke("R1C1", "2500");
  EXPECT_TRUE(Wait_For_Cell_Value(3, 1, c1, 2500));
  EXPECT_TRUE(Wait_For_Cell_Value(1, 3, c1, 2530));
  poke("R2C1", "=B1/4");
  EXPECT_TRUE(Wait_For_Cell_Value(3, 2, c1, 500));
  EXPECT_TRUE(Wait_For_Cell_Value(1, 3, c1, 3000));
  EXPECT_TRUE(Shown_Link_Messages().empty());
}

// Erase Worksheet Data keeps the plan's spreadsheet links, inactive: a figure changed in the
// workbook afterwards no longer fills the emptied wages until the preparer updates the link.
TEST_F(LibreOffice_Links, AnEraseKeepsTheSpreadsheetLinkInactiveAndTheEmptiedCellsStayEmpty) {
  std::string why;
  ASSERT_TRUE(Start_Partner_Program("EXCEL", book_, why, 60000)) << why;
  ASSERT_TRUE(Copy_Partner_Reference("EXCEL", "Sheet1", "R1C1:R2C1", why)) << why;
  go(1, 1);
  Paste_Link_Command();
  ASSERT_EQ(Remote_Link_Count(), 1);
  const Int16 c1 = gColumnMap(1);
  ASSERT_EQ(Cell_Value(3, 1, c1), 1000);
  // The Erase dialog's first choice, confirmed (message 129 answered OK).
  Shown_Message_Answer() = ansOK;
  Int16 done = 0, cancelled = 0;
  Erase_Plan(1, done, cancelled, basic::True);
  ASSERT_EQ(done, -1);
  EXPECT_EQ(Cell_Value(3, 1, c1), 0);
  ASSERT_EQ(Remote_Link_Count(), 1) << "the link stays with the plan";
  EXPECT_EQ(gRemoteLinks[1].Live, 0);
  poke("R1C1", "2500");
  ASSERT_EQ(figure("R1C1"), "2500") << "the workbook holds the new figure";
  // The link layer's messages run as long as a live link takes to bring a figure, and then some.
  for (int i = 0; i < 30; ++i) dde::Process_Pending(100);
  EXPECT_EQ(Cell_Value(3, 1, c1), 0);
}

// The range was copied in Calc, and Calc was closed before the preparer chose Paste Link: the paste
// starts Calc with the workbook, says so with the workbook's path as it is, and the cells take the
// range's figures.
TEST_F(LibreOffice_Links, PasteLinkStartsACalcClosedSinceTheCopyWithItsWorkbook) {
  std::string why;
  ASSERT_TRUE(Start_Partner_Program("EXCEL", book_, why, 60000)) << why;
  ASSERT_TRUE(Copy_Partner_Reference("EXCEL", "Sheet1", "R1C1:R2C1", why)) << why;
  partners::Stop_All_Sessions();
  ASSERT_FALSE(Is_Application_Running("EXCEL"));
  Shown_Message_Log().clear();
  go(1, 1);
  Paste_Link_Command();
  ASSERT_EQ(Remote_Link_Count(), 1);
  EXPECT_TRUE(Is_Application_Running("EXCEL"));
  EXPECT_EQ(gRemoteLinks[1].Live, -1);
  const Int16 c1 = gColumnMap(1);
  EXPECT_TRUE(Wait_For_Cell_Value(3, 1, c1, 1000));
  EXPECT_TRUE(Wait_For_Cell_Value(3, 2, c1, 30));
  std::vector<std::pair<Int16, std::string>> shown(Shown_Message_Log().begin(), Shown_Message_Log().end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), std::make_pair(Int16(736), "^1LibreOffice Calc^2" + book_)), shown.end())
      << testing::PrintToString(shown);
  poke("R1C1", "2500");
  EXPECT_TRUE(Wait_For_Cell_Value(3, 1, c1, 2500));
}

// The same twice in one sitting: the preparer closes the Calc the first Paste Link started, and a
// second Paste Link of the range, into the next year's cell, starts Calc with the workbook again and
// takes the range's figure; it does not count the workbook as opened already.
TEST_F(LibreOffice_Links, ASecondPasteLinkStartsCalcAgainAfterTheCalcTheFirstStartedWasClosed) {
  std::string why;
  ASSERT_TRUE(Start_Partner_Program("EXCEL", book_, why, 60000)) << why;
  ASSERT_TRUE(Copy_Partner_Reference("EXCEL", "Sheet1", "R1C1", why)) << why;
  const struct {
    const char* paste;
    Int16 column;
  } pastes[] = {{"first", 1}, {"second", 2}};
  for (const auto& p : pastes) {
    partners::Stop_All_Sessions();
    ASSERT_FALSE(Is_Application_Running("EXCEL")) << p.paste;
    go(1, p.column);
    Paste_Link_Command();
    EXPECT_TRUE(Is_Application_Running("EXCEL")) << p.paste;
    EXPECT_TRUE(Wait_For_Cell_Value(3, 1, gColumnMap(p.column), 1000)) << p.paste;
  }
  EXPECT_EQ(Remote_Link_Count(), 2);
}

TEST_F(LibreOffice_Links, RefusedCommandsChangeNothingAndTheStartedOfficeEnds) {
  std::string why;
  ASSERT_TRUE(Start_Partner_Program("EXCEL", book_, why, 60000)) << why;
  struct Case {
    const char* sheet;
    const char* range;
  } refused[] = {
      {"Sheet9", "R1C1"},           // no such sheet
      {"Sheet1", "A1:B2"},          // not a row-column range
      {"Sheet1\")][Quit(", "R1C1"},  // a quote in a name stays inside its argument
      {"Sheet1\r\n", "R1C1"},       // a line break never reaches the partner
  };
  forms::Clipboard_Set_Text("kept");
  for (const Case& k : refused) {
    EXPECT_FALSE(Copy_Partner_Reference("EXCEL", k.sheet, k.range, why)) << k.sheet << " " << k.range;
    EXPECT_EQ(forms::Clipboard_Text(), "kept") << k.sheet;
  }
  // A document that is not there is not opened; the partner still answers.
  EXPECT_FALSE(Start_Partner_Program("EXCEL", (dir_ / "missing.fods").string(), why, 20000));
  EXPECT_TRUE(Is_Application_Running("EXCEL"));
  partners::Stop_All_Sessions();
  EXPECT_FALSE(partners::Session_Serves("EXCEL"));
  EXPECT_FALSE(Is_Application_Running("EXCEL"));
}

TEST_F(LibreOffice_Links, SaveAsStepsSaveTheWorkbookAndTheLetterUnderTheirNewNames) {
  std::string why;
  const std::string letter = (dir_ / "Letter.fodt").string();
  std::ofstream(letter) << kLetter;
  ASSERT_TRUE(Start_Partner_Program("EXCEL", book_, why, 60000)) << why;
  ASSERT_TRUE(Start_Partner_Program("WINWORD", letter, why, 60000)) << why;

  // The workbook: no planner links to change; saved under its new name and reachable by it.
  const std::filesystem::path jones_book = dir_ / "Jones.fods";
  EXPECT_EQ(Partner_Change_Step(*Find_Partner("EXCEL"), book_, "/plans/smith.kv", "/plans/jones.kv", true), 0);
  EXPECT_EQ(Partner_Save_Step(*Find_Partner("EXCEL"), book_, jones_book.string()), 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(jones_book));
  EXPECT_FALSE(Probe_DDE_Server("EXCEL", "EXCEL|" + dir_.string() + "/[Jones.fods]Sheet1"));
  EXPECT_NE(File_Text(jones_book).find("2000"), std::string::npos);

  // The letter: the plan's path replaced in its text where it stands whole, never inside a longer
  // path, then saved under the new name.
  const std::filesystem::path jones_letter = dir_ / "Jones.fodt";
  EXPECT_EQ(Partner_Change_Step(*Find_Partner("WINWORD"), letter, "/plans/smith.kv", "/plans/jones.kv", true), 0);
  EXPECT_EQ(Partner_Save_Step(*Find_Partner("WINWORD"), letter, jones_letter.string()), 0);
  const std::string text = File_Text(jones_letter);
  EXPECT_NE(text.find("Figures of /plans/jones.kv and /plans/smith.kv.old and /old/plans/smith.kv, filed as "
                      "/plans/jones.kv."),
            std::string::npos)
      << text;
  EXPECT_EQ(File_Text(letter).find("jones"), std::string::npos);  // the old letter is left as it was

  // A document the partner does not hold: the step fails.
  EXPECT_NE(Partner_Save_Step(*Find_Partner("EXCEL"), (dir_ / "Other.fods").string(), (dir_ / "x.fods").string()), 0);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "x.fods"));
}

// A figure of the plan linked into a Calc sheet and into a Writer letter: the copy with link of a
// worksheet cell pasted in the partner as the user would, the paste completed by asking the
// partner where it went, and the figure kept current after a recalculation.
TEST_F(LibreOffice_Links, APlannerFigureLinkedIntoCalcAndWriterFollowsTheRecalculation) {
  std::vector<std::pair<Int16, std::string>> completions;  // as the window layer posts them
  const std::string letter = (dir_ / "Letter.fodt").string();
  ASSERT_NO_FATAL_FAILURE(serve_plan_to_calc_and_writer(letter, completions));
  const Int16 c1 = gColumnMap(1);
  frmWsTemplate& fed = open(1);
  activate(fed);
  struct Case {
    const char* service;
    const char* paste;  // the partner's Paste Link, after the reference
    const char* destination;
  } cases[] = {
      {"EXCEL", ",\"Sheet1\",\"R3C2\"", "Book1.fods"},
      {"WINWORD", "", "Letter.fodt"},
  };
  for (const Case& k : cases) {
    completions.clear();
    fed.Grid().SelectBlock(2, 4, 2, 4);
    Copy_To_Clipboard(fed);
    const std::string reference = forms::Clipboard_Link();
    ASSERT_EQ(reference.rfind("KVWIN|" + gClientFile + "!Link(", 0), 0u) << reference;
    std::string quoted;
    ASSERT_TRUE(partners::Quoted_Argument(reference, quoted));
    dde::Link user;
    user.LinkTopic = std::string(k.service) + "|System";
    user.LinkTimeout = 100;
    user.set_LinkMode(2);
    user.LinkExecute("[Paste.Link(" + quoted + k.paste + ")]");
    user.set_LinkMode(0);
    ASSERT_EQ(completions.size(), 1u) << k.service;
    Complete_Paste_Link(completions[0].first, completions[0].second);
    const Viruruz_Link& l = gViruruzLinks[Viruruz_Link_Count()];
    EXPECT_EQ(l.Active, -1) << k.service;
    EXPECT_EQ(l.Destination, std::string(k.service) + "|" + (dir_ / k.destination).string()) << k.service;
  }
  EXPECT_TRUE(Shown_Link_Messages().empty());

  // The served figure, as the sheet's cell and the letter show it.
  auto figures = [&] { return figure("R3C2"); };
  EXPECT_EQ(figures(), "1500");
  // A recalculation: wages 2,500 give 3,000, which reaches the sheet.
  activate(*form_);
  go(1, 1);
  keys("2500{ENTER}");
  ASSERT_EQ(Cell_Value(1, 3, c1), 3000);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (figures() != "3000" && std::chrono::steady_clock::now() < deadline) dde::Process_Pending(100);
  EXPECT_EQ(figures(), "3000");

  // Saved, the letter shows the figure in its field.
  dde::Process_Pending(300);
  EXPECT_EQ(Partner_Save_Step(*Find_Partner("WINWORD"), letter, (dir_ / "Saved.fodt").string()), 0);
  const std::string text = File_Text(dir_ / "Saved.fodt");
  EXPECT_NE(text.find("3,000"), std::string::npos) << text;
}

// What the user does in the office started for a partner (office_user.py): in the open document's
// window, the cell selected (a text: the cursor at its end), and a command of the menus chosen. The
// lines the helper wrote; the program's link messages run meanwhile.
std::string Choose_In_Office(const std::string& service, const std::string& document, const std::string& cell,
                             const std::string& command) {
  const std::string pipe = partners::Session_Pipe(service);
  if (pipe.empty()) return "no office";
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const std::string script = std::string(KV_TEST_SOURCE_DIR) + "/tests/kvwin/partners_libreoffice/office_user.py";
  std::vector<std::string> args{partners::Python_Program(), script, pipe, document, cell, command};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = -1;
  const int rc = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string lines;
  if (rc == 0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
      pollfd p{out[0], POLLIN, 0};
      if (::poll(&p, 1, 20) > 0) {
        char buf[256];
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        lines.append(buf, static_cast<size_t>(n));
      }
      dde::Process_Pending(0);
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(pid, SIGKILL);
        break;
      }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
  }
  ::close(out[0]);
  return lines;
}

// A figure of the plan linked into a Calc sheet and into a Writer letter by the office's own
// command: the worksheet cell copied in the program, then in Calc the cell selected and Edit >
// Paste Link from Karvel chosen, in Writer the same at the cursor. The office dispatches the command
// itself; the figure arrives, the paste is completed, and a recalculation reaches both.
TEST_F(LibreOffice_Links, PasteLinkFromTheOfficesEditMenuLinksTheFigureCopiedInTheProgram) {
  std::vector<std::pair<Int16, std::string>> completions;  // as the window layer posts them
  const std::string letter = (dir_ / "Letter.fodt").string();
  ASSERT_NO_FATAL_FAILURE(serve_plan_to_calc_and_writer(letter, completions));
  const Int16 c1 = gColumnMap(1);
  frmWsTemplate& fed = open(1);
  activate(fed);
  struct Case {
    const char* service;
    const char* cell;  // the cell selected in the sheet, "" in the letter
    const char* destination;
  } cases[] = {
      {"EXCEL", "B3", "Book1.fods"},
      {"WINWORD", "", "Letter.fodt"},
  };
  for (const Case& k : cases) {
    completions.clear();
    fed.Grid().SelectBlock(2, 4, 2, 4);
    Copy_To_Clipboard(fed);
    EXPECT_EQ(Choose_In_Office(k.service, (dir_ / k.destination).string(), k.cell, "vnd.karvel.link:PasteLink"),
              "menu yes\ndispatched\n")
        << k.service;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (completions.empty() && std::chrono::steady_clock::now() < deadline) dde::Process_Pending(50);
    ASSERT_EQ(completions.size(), 1u) << k.service;
    Complete_Paste_Link(completions[0].first, completions[0].second);
    const Viruruz_Link& l = gViruruzLinks[Viruruz_Link_Count()];
    EXPECT_EQ(l.Active, -1) << k.service;
    EXPECT_EQ(l.Destination, std::string(k.service) + "|" + (dir_ / k.destination).string()) << k.service;
  }
  EXPECT_TRUE(Shown_Link_Messages().empty());
  EXPECT_EQ(figure("R3C2"), "1500");

  // A recalculation: wages 2,500 give 3,000, which reaches the sheet and the letter.
  activate(*form_);
  go(1, 1);
  keys("2500{ENTER}");
  ASSERT_EQ(Cell_Value(1, 3, c1), 3000);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (figure("R3C2") != "3000" && std::chrono::steady_clock::now() < deadline) dde::Process_Pending(100);
  EXPECT_EQ(figure("R3C2"), "3000");
  dde::Process_Pending(300);
  EXPECT_EQ(Partner_Save_Step(*Find_Partner("WINWORD"), letter, (dir_ / "Saved.fodt").string()), 0);
  const std::string text = File_Text(dir_ / "Saved.fodt");
  EXPECT_NE(text.find("3,000"), std::string::npos) << text;
}

// A figure copied once is pasted twice from the office's Edit menu: the paste leaves the copied
// link on the clipboard, so the second Paste Link from Karvel links the figure again, in another
// cell of the sheet.
TEST_F(LibreOffice_Links, APasteLinkFromTheOfficeLeavesTheCopiedFigureOnTheClipboardForTheNextPaste) {
  std::vector<std::pair<Int16, std::string>> completions;
  const std::string letter = (dir_ / "Letter.fodt").string();
  ASSERT_NO_FATAL_FAILURE(serve_plan_to_calc_and_writer(letter, completions));
  frmWsTemplate& fed = open(1);
  activate(fed);
  fed.Grid().SelectBlock(2, 4, 2, 4);
  Copy_To_Clipboard(fed);
  const std::string copied = forms::Clipboard_Link();
  ASSERT_NE(copied.find("!Link("), std::string::npos) << copied;
  for (const char* cell : {"B3", "B5"}) {
    completions.clear();
    EXPECT_EQ(Choose_In_Office("EXCEL", (dir_ / "Book1.fods").string(), cell, "vnd.karvel.link:PasteLink"),
              "menu yes\ndispatched\n")
        << cell;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (completions.empty() && std::chrono::steady_clock::now() < deadline) dde::Process_Pending(50);
    ASSERT_EQ(completions.size(), 1u) << cell;
    Complete_Paste_Link(completions[0].first, completions[0].second);
    EXPECT_EQ(forms::Clipboard_Link(), copied) << cell;
  }
  EXPECT_TRUE(Shown_Link_Messages().empty());
  EXPECT_EQ(figure("R3C2"), "1500");
  EXPECT_EQ(figure("R5C2"), "1500");
}

// Paste Link from Karvel in a text document made new and never saved: the link has no file to
// follow, so nothing is pasted and the user is told to save the document first.
TEST_F(LibreOffice_Links, PasteLinkFromTheOfficeIntoAnUnsavedDocumentTellsTheUserToSaveIt) {
  std::vector<std::pair<Int16, std::string>> completions;
  const std::string letter = (dir_ / "Letter.fodt").string();
  ASSERT_NO_FATAL_FAILURE(serve_plan_to_calc_and_writer(letter, completions));
  frmWsTemplate& fed = open(1);
  activate(fed);
  fed.Grid().SelectBlock(2, 4, 2, 4);
  Copy_To_Clipboard(fed);
  EXPECT_EQ(Choose_In_Office("WINWORD", "new text", "", "vnd.karvel.link:PasteLink"), "menu yes\ndispatched\n");
  const auto told = [] {
    for (const auto& m : Shown_Message_Log())
      if (std::abs(m.first) == 755) return true;
    return false;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!told() && std::chrono::steady_clock::now() < deadline) dde::Process_Pending(50);
  EXPECT_TRUE(told());
  EXPECT_TRUE(completions.empty());
}

// Two copies of the program: the other copy (a process of its own, with its own plan) has copied a
// figure, and in the office this copy started Paste Link from Karvel is chosen in a text document
// never saved. The copy whose figure is on the clipboard tells the user to save the document
// first; this copy, whose plan the paste was not for, says nothing.
TEST_F(LibreOffice_Links, PasteLinkIntoAnUnsavedDocumentIsToldByTheCopyWhoseFigureWasCopied) {
  int report[2], hold[2];
  // Neither pipe goes to the office programs started later.
  ASSERT_EQ(::pipe2(report, O_CLOEXEC), 0);
  ASSERT_EQ(::pipe2(hold, O_CLOEXEC), 0);
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    // The other copy: its plan served, a figure of it copied, its messages noted until the test ends.
    ::close(report[0]);
    ::close(hold[1]);
    gClientFile = (dir_ / "OTHER.KV").string();
    std::ofstream(gClientFile) << "plan";
    Register_DDE_Topic(gClientFile);
    Start_DDE_Server();
    frmWsTemplate& fed = open(1);
    activate(fed);
    fed.Grid().SelectBlock(2, 4, 2, 4);
    Copy_To_Clipboard(fed);
    Shown_Message_Log().clear();
    if (::write(report[1], "R", 1) != 1) ::_exit(1);
    bool told = false;
    for (;;) {
      dde::Process_Pending(50);
      pollfd p{hold[0], POLLIN, 0};
      if (::poll(&p, 1, 0) > 0) break;
      for (const auto& m : Shown_Message_Log())
        if (std::abs(m.first) == 755 && !told) {
          told = true;
          if (::write(report[1], "T", 1) != 1) ::_exit(1);
        }
    }
    ::_exit(0);
  }
  ::close(report[1]);
  ::close(hold[0]);
  char byte = 0;
  ASSERT_EQ(::read(report[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'R');
  std::vector<std::pair<Int16, std::string>> completions;
  const std::string letter = (dir_ / "Letter.fodt").string();
  serve_plan_to_calc_and_writer(letter, completions);
  forms::Clipboard_Set_Text("the other copy's figure");
  const std::string chosen = Choose_In_Office("WINWORD", "new text", "", "vnd.karvel.link:PasteLink");
  bool other_told = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!other_told && std::chrono::steady_clock::now() < deadline) {
    dde::Process_Pending(50);
    pollfd p{report[0], POLLIN, 0};
    if (::poll(&p, 1, 0) > 0 && ::read(report[0], &byte, 1) == 1 && byte == 'T') other_told = true;
  }
  dde::Process_Pending(300);
  bool this_told = false;
  for (const auto& m : Shown_Message_Log())
    if (std::abs(m.first) == 755 || std::abs(m.first) == 778) this_told = true;
  ::close(hold[1]);
  ::kill(other, SIGKILL);
  int status = 0;
  ::waitpid(other, &status, 0);
  ::close(report[0]);
  EXPECT_EQ(chosen, "menu yes\ndispatched\n");
  EXPECT_TRUE(other_told) << "the copy whose figure was copied did not tell the user";
  EXPECT_FALSE(this_told) << "this copy told the user of a paste that was not for its plan";
  EXPECT_TRUE(completions.empty());
}

// Paste Link from Karvel chosen in Calc with no worksheet cells of the open plan on the clipboard
// (only text, or cells copied from another plan): nothing is pasted, and the program tells the user
// so and how to go on.
TEST_F(LibreOffice_Links, PasteLinkFromTheOfficeWithNoFigureOfThePlanCopiedTellsTheUser) {
  std::vector<std::pair<Int16, std::string>> completions;
  const std::string letter = (dir_ / "Letter.fodt").string();
  ASSERT_NO_FATAL_FAILURE(serve_plan_to_calc_and_writer(letter, completions));
  struct Case {
    const char* what;
    std::function<void()> copy;
  } cases[] = {
      {"text", [] { forms::Clipboard_Set_Text("1500"); }},
      {"cells of another plan", [] { forms::Clipboard_Set_Link("KVWIN|/plans/other.kv!Link(1)"); }},
  };
  const auto told = [] {
    int n = 0;
    for (const auto& m : Shown_Message_Log())
      if (std::abs(m.first) == 778) ++n;
    return n;
  };
  for (const Case& k : cases) {
    const int before = told();
    k.copy();
    EXPECT_EQ(Choose_In_Office("EXCEL", book_, "B3", "vnd.karvel.link:PasteLink"), "menu yes\ndispatched\n") << k.what;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (told() == before && std::chrono::steady_clock::now() < deadline) dde::Process_Pending(50);
    EXPECT_EQ(told(), before + 1) << k.what;
  }
  EXPECT_TRUE(completions.empty());
  EXPECT_EQ(figure("R3C2"), "") << "a figure was pasted into B3";
}

// A figure of the plan in a Writer letter, changed while the letter's link was cut off: the
// update of that link reconnects the letter's field, which then shows the new figure; while the
// plan does not answer, the update fails, is reported and the field keeps what it showed.
TEST_F(LibreOffice_Links, UpdatingAPlannerLinkInAWriterLetterBringsTheNewFigureIntoItsField) {
  std::string why;
  const std::string letter = (dir_ / "Letter.fodt").string();
  std::ofstream(letter) << kLetter;
  gClientFile = (dir_ / "SMITH.KV").string();
  std::ofstream(gClientFile) << "plan";
  Register_DDE_Topic(gClientFile);
  Start_DDE_Server();
  std::vector<Int16> completions;
  Paste_Link_Completion_Hook() = [&](Int16 n) { completions.push_back(n); };
  ASSERT_TRUE(Start_Partner_Program("WINWORD", letter, why, 60000)) << why;
  // The field's text as Writer holds it: the letter saved in its place and read back.
  const auto field = [&]() -> std::string {
    dde::Link save;
    save.LinkTopic = "WINWORD|System";
    save.LinkTimeout = 100;
    save.set_LinkMode(2);
    save.LinkExecute("[Save.Document(\"" + letter + "\")]");
    save.set_LinkMode(0);
    const std::string xml = File_Text(letter);
    const size_t tag = xml.find("<text:text-input");
    if (tag == std::string::npos) return "(no field)";
    const size_t from = xml.find('>', tag) + 1;
    return xml.substr(from, xml.find("</text:text-input>", from) - from);
  };
  const auto wait_for_field = [&](const std::string& value) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (field() != value && std::chrono::steady_clock::now() < deadline) dde::Process_Pending(100);
    return field();
  };

  // Wages 1,000 and interest 500: income less adjustments 1,500, pasted into the letter.
  const Int16 c1 = gColumnMap(1);
  go(1, 1);
  keys("1000{ENTER}");
  ASSERT_EQ(Cell_Value(1, 3, c1), 1500);
  frmWsTemplate& fed = open(1);
  activate(fed);
  fed.Grid().SelectBlock(2, 4, 2, 4);
  Copy_To_Clipboard(fed);
  std::string quoted;
  ASSERT_TRUE(partners::Quoted_Argument(forms::Clipboard_Link(), quoted));
  dde::Link user;
  user.LinkTopic = "WINWORD|System";
  user.LinkTimeout = 100;
  user.set_LinkMode(2);
  user.LinkExecute("[Paste.Link(" + quoted + ")]");
  user.set_LinkMode(0);
  ASSERT_EQ(completions.size(), 1u);
  Complete_Paste_Link(completions[0], gCompletionPartner);
  const Int16 n = Viruruz_Link_Count();
  ASSERT_EQ(gViruruzLinks[n].Destination, "WINWORD|" + letter);
  ASSERT_EQ(wait_for_field("1,500"), "1,500");

  // The plan's server stops (the letter's link is cut off) and the wages become 2,500.
  Stop_DDE_Server();
  activate(*form_);
  go(1, 1);
  keys("2500{ENTER}");
  ASSERT_EQ(Cell_Value(1, 3, c1), 3000);
  const auto update = [&] {
    Shown_Message_Log().clear();
    gOpenedDocuments.Erase();
    Int16 index = n, error_shown = 0, notice = 0;
    Update_DDE_Links(index, error_shown, notice);
    std::vector<Int16> shown;
    for (const auto& m : Shown_Message_Log()) shown.push_back(m.first);
    return shown;
  };
  // Updated while the plan does not answer: the letter's field cannot fetch the figure.
  const Int16 active = gViruruzLinks[n].Active;
  EXPECT_EQ(update(), std::vector<Int16>{705});
  EXPECT_EQ(gViruruzLinks[n].Active, active);
  EXPECT_EQ(field(), "1,500");
  // The server back: the update brings the new figure into the field.
  Start_DDE_Server();
  EXPECT_EQ(update(), std::vector<Int16>{});
  EXPECT_EQ(gViruruzLinks[n].Active, -1);
  EXPECT_EQ(wait_for_field("3,000"), "3,000");

  // The next morning: plan and letter saved, Writer and the plan closed; the letter on disk shows
  // another figure where the plan's goes. The plan opened again reconnects the field.
  gFilePath = gClientFile;
  gSavingAs = 0;
  Write_Client_File();
  ASSERT_EQ(gLastDevError, 0);
  ASSERT_EQ(field(), "3,000");
  partners::Stop_All_Sessions();
  Stop_DDE_Server();
  ASSERT_FALSE(Is_Application_Running("WINWORD"));
  std::string xml = File_Text(letter);
  const size_t at = xml.find(">3,000</text:text-input>");
  ASSERT_NE(at, std::string::npos) << xml;
  xml.replace(at, 6, ">5");
  std::ofstream(letter) << xml;
  Shown_Message_Answer() = ansYes;
  Shown_Message_Log().clear();
  Start_DDE_Server();
  gFilePath = gClientFile;
  Retrieve_Client_File();
  Shown_Message_Answer() = ansOK;
  ASSERT_EQ(gLoadFailed, 0);
  EXPECT_TRUE(Is_Application_Running("WINWORD"));
  EXPECT_EQ(gViruruzLinks[n].Active, -1);
  EXPECT_NE(field(), "5") << "the letter's field took the plan's figure";
  // Connected again: wages of 4,000 reach the letter as 4,500.
  activate(open(3));
  go(1, 1);
  keys("4000{ENTER}");
  ASSERT_EQ(Cell_Value(1, 3, c1), 4500);
  EXPECT_EQ(wait_for_field("4,500"), "4,500");
  std::vector<Int16> shown;
  for (const auto& m : Shown_Message_Log()) shown.push_back(m.first);
  for (Int16 m : {705, 733, 752}) EXPECT_EQ(std::find(shown.begin(), shown.end(), m), shown.end()) << m;
}

// Plan text linked into Calc is data: a caption that reads as a formula (a client file comes from
// other people) stands in the sheet as that text and is never evaluated, a caption that reads as a
// number stays a text, and the amount beside each is a number there.
TEST_F(LibreOffice_Links, PlanTextLinkedIntoCalcStaysTextAndItsAmountsStayNumbers) {
  std::string why;
  gClientFile = (dir_ / "SMITH.KV").string();
  std::ofstream(gClientFile) << "plan";
  Register_DDE_Topic(gClientFile);
  Start_DDE_Server();
  std::vector<Int16> completions;
  Paste_Link_Completion_Hook() = [&](Int16 n) { completions.push_back(n); };
  ASSERT_TRUE(Start_Partner_Program("EXCEL", book_, why, 60000)) << why;
  struct Case {
    Int16 row;  // of the federal main worksheet, an input row
    const char* caption;
    double amount;
    int sheet_row;  // where the caption goes in Sheet1, column B, the amount beside it
  } cases[] = {
      {2, "=1+2", 2, 3},  // a formula's text
      {4, "500", 7, 6},   // a number's text
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.caption);
    caption(1, k.row, k.caption);
    Put_Cell_Value(1, k.row, gColumnMap(1), k.amount);
    const std::string at = "R" + std::to_string(k.sheet_row);
    const std::string below = "R" + std::to_string(k.sheet_row + 1);
    completions.clear();
    // The caption and the first year of the row.
    ASSERT_TRUE(paste_in_calc(1, k.row + 1, 2, k.row + 1, at + "C2")) << forms::Clipboard_Link();
    ASSERT_EQ(completions.size(), 1u);
    Complete_Paste_Link(completions[0], gCompletionPartner);
    EXPECT_EQ(gViruruzLinks[Viruruz_Link_Count()].Active, -1);
    EXPECT_EQ(figure(at + "C2"), k.caption) << "the caption is shown as it stands, not computed";
    EXPECT_EQ(figure(at + "C3"), std::to_string(static_cast<int>(k.amount)));
    // What Calc itself says of the two cells.
    const std::string b = "B" + std::to_string(k.sheet_row), c = "C" + std::to_string(k.sheet_row);
    poke(below + "C2", "=IF(ISTEXT(" + b + ");\"text\";\"no text\")");
    poke(below + "C3", "=IF(ISNUMBER(" + c + ");\"number\";\"no number\")");
    EXPECT_EQ(figure(below + "C2"), "text");
    EXPECT_EQ(figure(below + "C3"), "number");
  }
  EXPECT_TRUE(Shown_Link_Messages().empty());
}

// A plan whose wages come from a Calc range and whose income figure is linked into the same
// sheet, as the user makes it: the range pasted as a link, the figure pasted in Calc.
class LibreOffice_Plan_Links : public LibreOffice_Links {
 protected:
  void link_both_ways() {
    std::string why;
    gClientFile = (dir_ / "SMITH.KV").string();
    std::ofstream(gClientFile) << "plan";
    Register_DDE_Topic(gClientFile);
    Start_DDE_Server();
    Paste_Link_Completion_Hook() = [&](Int16 n) { completions_.push_back(n); };
    ASSERT_TRUE(Start_Partner_Program("EXCEL", book_, why, 60000)) << why;
    // Wages and interest from A1:A2 (1,000 and 30): income less adjustments 1,030.
    ASSERT_TRUE(Copy_Partner_Reference("EXCEL", "Sheet1", "R1C1:R2C1", why)) << why;
    go(1, 1);
    Paste_Link_Command();
    ASSERT_EQ(Remote_Link_Count(), 1);
    c1_ = gColumnMap(1);
    ASSERT_TRUE(Wait_For_Cell_Value(1, 3, c1_, 1030));
    // The income figure into C2 of the sheet.
    ASSERT_TRUE(paste_in_calc(2, 4, 2, 4, "R2C3"));
    ASSERT_EQ(completions_.size(), 1u);
    Complete_Paste_Link(completions_[0], gCompletionPartner);
    ASSERT_EQ(Viruruz_Link_Count(), 1);
    ASSERT_EQ(figure("R2C3"), "1030");
  }
  // The plan saved with the program's own save, then Calc and the link server closed, as at Exit;
  // false when the plan was not written.
  bool save_plan_and_close_all() {
    gFilePath = gClientFile;
    gSavingAs = 0;
    Write_Client_File();
    partners::Stop_All_Sessions();
    Stop_DDE_Server();
    return gLastDevError == 0;
  }
  // The plan opened again as the user opens it, agreeing to connect its links; the messages shown
  // from then on are recorded.
  void open_plan_again(const std::string& path) {
    Shown_Message_Answer() = ansYes;
    Shown_Message_Log().clear();
    Start_DDE_Server();
    gFilePath = path;
    Retrieve_Client_File();
  }
  std::string wait_for_figure(const std::string& cell, const std::string& value, const std::string& book = "Book1.fods") {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (figure(cell, book) != value && std::chrono::steady_clock::now() < deadline) dde::Process_Pending(100);
    return figure(cell, book);
  }
  // The program's Save As, the dialog answered with each name in turn and then cancelled; the
  // number of times the dialog came up.
  int save_as(std::vector<std::string> names) {
    int dialogs = 0;
    File_Name_Dialog_Hook() = [&](Int16, File_Dialog_Settings& s, Int16, std::string&, Int16& cancelled) -> basic::Int32 {
      ++dialogs;
      if (names.empty()) {
        cancelled = -1;
        return 0;
      }
      s.file_name = names.front();
      names.erase(names.begin());
      return 0;
    };
    Shown_Message_Log().clear();
    Save_Client_File_As();
    return dialogs;
  }
  void TearDown() override {
    gSavingAs = 0;
    gLinkRenameFailed = 0;
    gLinkTimeout = saved_timeout_;
    Reset_Save_File_Hooks();
    Reset_Save_Commands();
    Shown_Message_Answer() = ansOK;
    LibreOffice_Links::TearDown();
  }
  std::vector<Int16> completions_;
  Int16 c1_ = 0;
  const Int16 saved_timeout_ = gLinkTimeout;
};

// Another program of the user that offers the planning program's service on the link socket
// folder under three names (each naming a running process) and never answers: it takes every
// connection and holds it unread until the test ends. Counts the connections it took.
struct Silent_Planning_Program {
  pid_t pid = -1;
  int hold = -1, report = -1;
  explicit Silent_Planning_Program(const std::string& folder) {
    // The pipes close on exec: the office and the bridge started later hold no end of them.
    int keep[2], out[2];
    if (::pipe2(keep, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
    pid = ::fork();
    if (pid == 0) {
      ::close(keep[1]);
      ::close(out[0]);
      std::vector<pollfd> p{{keep[0], POLLIN, 0}};
      std::vector<std::string> paths;
      for (const char* name : {"KVWIN@01", "KVWIN@001", "KVWIN@1"}) {
        const std::string path = folder + "/" + name;
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0)
          _exit(1);
        paths.push_back(path);
        p.push_back({fd, POLLIN, 0});
      }
      if (::write(out[1], "L", 1) != 1) _exit(1);
      const size_t listeners = p.size();
      std::vector<int> held;
      while (::poll(p.data(), listeners, -1) >= 0 && !p[0].revents) {
        for (size_t i = 1; i < listeners; ++i)
          if (p[i].revents) {
            const int c = ::accept(p[i].fd, nullptr, nullptr);
            if (c >= 0) held.push_back(c);
            if (c >= 0 && ::write(out[1], "C", 1) != 1) _exit(1);
          }
      }
      for (const std::string& path : paths) ::unlink(path.c_str());
      _exit(0);
    }
    ::close(keep[0]);
    ::close(out[1]);
    hold = keep[1];
    report = out[0];
    char byte = 0;
    if (::read(report, &byte, 1) != 1 || byte != 'L') pid = -1;
  }
  int Taken() {
    pollfd p{report, POLLIN, 0};
    char buf[64];
    while (::poll(&p, 1, 0) > 0) {
      const ssize_t got = ::read(report, buf, sizeof buf);
      if (got <= 0) break;
      taken += static_cast<int>(got);
    }
    return taken;
  }
  ~Silent_Planning_Program() {
    if (hold >= 0) ::close(hold);
    int status = 0;
    if (pid > 0) ::waitpid(pid, &status, 0);
    if (report >= 0) ::close(report);
  }
  int taken = 0;
};

// A figure pasted as a link in Calc while another program of the user offers the planning
// program's service and never answers: Calc's bridge asks every server at once, is served by the
// program, and the figure and its later changes arrive within the link timeout; the silent
// program's connections are let go.
TEST_F(LibreOffice_Plan_Links, CalcsLinkIsServedBesideAPlanningProgramThatNeverAnswers) {
  Start_DDE_Server();  // the link socket folder is made
  Silent_Planning_Program silent(dde::Socket_Folder());
  ASSERT_GT(silent.pid, 0);
  link_both_ways();
  EXPECT_GT(silent.Taken(), 0) << "the silent program was never asked";
  poke_book("Book1.fods", "R1C1", "2500");
  EXPECT_TRUE(Wait_For_Cell_Value(1, 3, c1_, 2530));
  EXPECT_EQ(wait_for_figure("R2C3", "2530"), "2530");
}

// Save As: the workbook is saved beside its old self under the plan's new name, the plan's links
// in it name the new plan, and the worksheet's link reads from the saved workbook.
TEST_F(LibreOffice_Plan_Links, APlanSavedUnderANewNameTakesItsCalcLinksAlong) {
  link_both_ways();
  gExcelLinkFile = book_;
  const std::string jones = (dir_ / "Jones.kv").string();
  std::ofstream(jones) << "";
  gFilePath = jones;
  gSavingAs = basic::True;
  Shown_Message_Log().clear();
  Rename_Links_After_Save_As();
  EXPECT_EQ(gLinkRenameFailed, 0);
  const std::string saved = (dir_ / "Jones.fods").string();  // the plan's name, the workbook's own extension
  ASSERT_TRUE(std::filesystem::is_regular_file(saved));
  EXPECT_EQ(gExcelLinkFile, saved);
  EXPECT_EQ(gDdeTopic, jones);
  EXPECT_EQ(gRemoteLinks[1].Source, "EXCEL|" + dir_.string() + "/[Jones.fods]Sheet1");
  EXPECT_EQ(gRemoteLinks[1].Live, -1);
  EXPECT_EQ(gViruruzLinks[1].Destination, "EXCEL|" + saved);
  std::vector<Int16> shown;
  for (const auto& m : Shown_Message_Log()) shown.push_back(m.first);
  EXPECT_EQ(shown, (std::vector<Int16>{766, 759}));
  // The saved workbook's link names the new plan.
  dde::Link book;
  book.LinkTopic = "EXCEL|Jones.fods";
  book.LinkItem = "LinkSources";
  book.LinkTimeout = 100;
  book.set_LinkMode(2);
  book.LinkRequest();
  book.set_LinkMode(0);
  EXPECT_EQ(book.Text, "KVWIN|" + jones + "!Link(" + std::to_string(gViruruzLinks[1].Link_Number) + ")");
  // A change in the saved workbook reaches the worksheet; the recalculated figure reaches the sheet.
  dde::Link cell;
  cell.LinkTopic = "EXCEL|[Jones.fods]Sheet1";
  cell.LinkItem = "R1C1";
  cell.LinkTimeout = 100;
  cell.set_LinkMode(2);
  cell.Text = "2500";
  cell.LinkPoke();
  cell.set_LinkMode(0);
  EXPECT_TRUE(Wait_For_Cell_Value(1, 3, c1_, 2530));
  EXPECT_EQ(wait_for_figure("R2C3", "2530", "Jones.fods"), "2530");
  // The old workbook on disk is left as it was.
  EXPECT_EQ(File_Text(book_).find("Jones"), std::string::npos);
}

// Save As through the program's command with a Calc started a moment before, to names in a folder
// that takes no file (three tries, then the dialog cancelled): the workbook, its copies on disk and
// the plan's links stay as they were. The name in a folder that takes the plan next: the workbook
// is saved once under the plan's new name and the links follow it.
TEST_F(LibreOffice_Plan_Links, SaveAsRenamesTheWorkbookOnlyForAPlanItCanWrite) {
  link_both_ways();
  const std::string old_source = gRemoteLinks[1].Source, old_destination = gViruruzLinks[1].Destination;
  const std::string plan = gClientFile;
  // The folder takes no new file: its files are refused as the system refuses them to a user.
  const std::filesystem::path locked = dir_ / "locked";
  std::filesystem::create_directories(locked);
  ::chmod(locked.c_str(), 0555);
  Save_File_Hooks().open = [locked](const std::string& path, int flags, mode_t mode) {
    if ((flags & O_CREAT) && path.rfind(locked.string() + "/", 0) == 0) {
      errno = EACCES;
      return -1;
    }
    return ::open(path.c_str(), flags, mode);
  };
  EXPECT_EQ(save_as({(locked / "Adams.kv").string(), (locked / "Baker.kv").string(), (locked / "Clark.kv").string()}),
            4);
  EXPECT_EQ(gClientFile, plan);
  EXPECT_EQ(gExcelLinkFile, book_);
  EXPECT_EQ(gRemoteLinks[1].Source, old_source);
  EXPECT_EQ(gViruruzLinks[1].Destination, old_destination);
  std::vector<std::string> workbooks;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir_))
    if (e.path().extension() == ".fods") workbooks.push_back(e.path().filename().string());
  EXPECT_EQ(workbooks, std::vector<std::string>{"Book1.fods"});
  for (const auto& m : Shown_Message_Log()) EXPECT_NE(m.first, 759) << "a workbook was saved under a new name";
  ::chmod(locked.c_str(), 0755);

  // A folder the plan can be written to.
  save_as({(dir_ / "Jones.kv").string()});
  EXPECT_EQ(gClientFile, (dir_ / "Jones.kv").string());
  const std::string saved = (dir_ / "Jones.fods").string();
  EXPECT_TRUE(std::filesystem::is_regular_file(saved));
  EXPECT_EQ(gExcelLinkFile, saved);
  EXPECT_EQ(gRemoteLinks[1].Source, "EXCEL|" + dir_.string() + "/[Jones.fods]Sheet1");
  EXPECT_EQ(gViruruzLinks[1].Destination, "EXCEL|" + saved);
  poke_book("Jones.fods", "R1C1", "2500");
  EXPECT_TRUE(Wait_For_Cell_Value(1, 3, c1_, 2530));
}

// Save As to a folder that passed the check, whose plan write then fails (the disk fills as the
// plan is written): Calc had saved the workbook under the plan's new name; it is put back, saved
// again under its own name with its links to the plan as they were, and the copy under the new
// name goes. The plan's links stay on the workbook, which still feeds the worksheet.
TEST_F(LibreOffice_Plan_Links, SaveAsWhosePlanWriteFailsPutsTheWorkbookBack) {
  link_both_ways();
  const std::string old_source = gRemoteLinks[1].Source, old_destination = gViruruzLinks[1].Destination;
  const std::string plan = gClientFile;
  // The plan's own temporary file takes no bytes: the disk is full by then.
  auto plan_files = std::make_shared<std::vector<int>>();
  const std::string temp_start = (dir_ / ".Jones.kv").string();
  Save_File_Hooks().open = [plan_files, temp_start](const std::string& path, int flags, mode_t mode) {
    const int fd = ::open(path.c_str(), flags, mode);
    if (fd >= 0 && (flags & O_CREAT) && path.rfind(temp_start, 0) == 0) plan_files->push_back(fd);
    return fd;
  };
  Save_File_Hooks().write = [plan_files](int fd, const char* data, size_t size) -> ssize_t {
    if (std::find(plan_files->begin(), plan_files->end(), fd) != plan_files->end()) {
      errno = ENOSPC;
      return -1;
    }
    return ::write(fd, data, size);
  };
  save_as({(dir_ / "Jones.kv").string()});
  Reset_Save_File_Hooks();
  ASSERT_FALSE(plan_files->empty()) << "the plan was not written";
  EXPECT_EQ(gClientFile, plan);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "Jones.kv"));
  EXPECT_EQ(gExcelLinkFile, book_);
  EXPECT_EQ(gRemoteLinks[1].Source, old_source);
  EXPECT_EQ(gViruruzLinks[1].Destination, old_destination);
  std::vector<std::string> workbooks;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir_))
    if (e.path().extension() == ".fods") workbooks.push_back(e.path().filename().string());
  EXPECT_EQ(workbooks, std::vector<std::string>{"Book1.fods"});
  // The workbook Calc holds is the old one again: it feeds the worksheet and is fed from it.
  poke_book("Book1.fods", "R1C1", "2500");
  EXPECT_TRUE(Wait_For_Cell_Value(1, 3, c1_, 2530));
  EXPECT_EQ(wait_for_figure("R2C3", "2530"), "2530");
  // The workbook on disk names the plan it belongs to, not the name that was never written.
  std::ifstream in(book_);
  const std::string saved((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(saved.find("Jones"), std::string::npos);
}

// Save As of a plan whose workbook Calc, started a moment before, takes seconds to write (a sheet of
// 100,000 rows of figures beside the linked one), longer than the link timeout the preparer set
// (the shortest, one second): the program waits for Calc's own answer, does not report the save as
// failed, and the links follow the saved workbook, from which the worksheet then reads.
TEST_F(LibreOffice_Plan_Links, SaveAsWaitsForCalcsOwnAnswerToItsSaveBeyondTheLinkTimeout) {
  std::string book = kWorkbook;
  std::string rows;
  for (int r = 0; r < 100000; ++r) {
    rows += "<table:table-row>";
    for (int c = 1; c <= 8; ++c) {
      const std::string v = std::to_string(r * 8 + c);
      rows += "<table:table-cell office:value-type=\"float\" office:value=\"" + v + "\"><text:p>" + v +
              "</text:p></table:table-cell>";
    }
    rows += "</table:table-row>\n";
  }
  book.insert(book.find("</office:spreadsheet>"), "<table:table table:name=\"Data\">" + rows + "</table:table>");
  std::ofstream(book_, std::ios::trunc) << book;
  link_both_ways();
  gLinkTimeout = 1;
  save_as({(dir_ / "Jones.kv").string()});
  const std::string saved = (dir_ / "Jones.fods").string();
  EXPECT_EQ(gClientFile, (dir_ / "Jones.kv").string());
  EXPECT_TRUE(std::filesystem::is_regular_file(saved));
  std::vector<Int16> shown;
  for (const auto& m : Shown_Message_Log()) shown.push_back(m.first);
  EXPECT_EQ(std::find(shown.begin(), shown.end(), 767), shown.end()) << "the save was reported as failed";
  EXPECT_NE(std::find(shown.begin(), shown.end(), 759), shown.end()) << "the save was not reported";
  EXPECT_EQ(gExcelLinkFile, saved);
  EXPECT_EQ(gRemoteLinks[1].Source, "EXCEL|" + dir_.string() + "/[Jones.fods]Sheet1");
  EXPECT_EQ(gViruruzLinks[1].Destination, "EXCEL|" + saved);
  gLinkTimeout = saved_timeout_;
  poke_book("Jones.fods", "R1C1", "2500");
  EXPECT_TRUE(Wait_For_Cell_Value(1, 3, c1_, 2530));
}

// Save As and reopen, as the preparer does them: the workbook the plan reads from and feeds is saved
// in its own folder under the plan's new name, with the letters of both as they are and its own
// extension; the plan read again opens that workbook and its links connect without a word.
TEST_F(LibreOffice_Plan_Links, APlanSavedAsAndReopenedFindsItsWorkbookUnderItsNewName) {
  link_both_ways();
  EXPECT_EQ(gExcelLinkFile, book_) << "the workbook's path as Calc gave it";
  const std::string jones = (dir_ / "Jones.kv").string();
  gFilePath = jones;
  gSavingAs = basic::True;
  Shown_Message_Log().clear();
  Write_Client_File();
  gSavingAs = 0;
  ASSERT_EQ(gLastDevError, 0);
  ASSERT_EQ(gLinkRenameFailed, 0);
  gClientFile = jones;
  const std::string saved = (dir_ / "Jones.fods").string();
  ASSERT_TRUE(std::filesystem::is_regular_file(saved));
  EXPECT_EQ(gExcelLinkFile, saved);
  EXPECT_EQ(gRemoteLinks[1].Source, "EXCEL|" + dir_.string() + "/[Jones.fods]Sheet1");
  EXPECT_EQ(gViruruzLinks[1].Destination, "EXCEL|" + saved);

  // The next morning: Calc and the plan closed, the plan opened again.
  partners::Stop_All_Sessions();
  Stop_DDE_Server();
  ASSERT_FALSE(Is_Application_Running("EXCEL"));
  open_plan_again(jones);
  ASSERT_EQ(gLoadFailed, 0);
  ASSERT_EQ(Remote_Link_Count(), 1);
  EXPECT_TRUE(Is_Application_Running("EXCEL"));
  EXPECT_EQ(gRemoteLinks[1].Live, -1);
  poke_book("Jones.fods", "R1C1", "2500");
  EXPECT_TRUE(Wait_For_Cell_Value(1, 3, c1_, 2530));
  EXPECT_EQ(wait_for_figure("R2C3", "2530", "Jones.fods"), "2530");
  std::vector<Int16> shown;
  for (const auto& m : Shown_Message_Log()) shown.push_back(m.first);
  for (Int16 n : {705, 707, 733, 738, 752}) EXPECT_EQ(std::find(shown.begin(), shown.end(), n), shown.end()) << n;
}

// Exit with a figure pasted into the workbook: the program asks before Calc closes; No leaves the
// workbook on disk as it was, Yes saves it with its link, and the plan and workbook opened again
// the next morning bring the figure up to date.
TEST_F(LibreOffice_Plan_Links, ExitAsksToSaveTheWorkbookAFigureWasPastedInto) {
  link_both_ways();
  const auto asked = [] {
    std::vector<std::string> paths;
    for (const auto& m : Shown_Message_Log())
      if (m.first == 776) paths.push_back(m.second);
    return paths;
  };
  // No: the workbook keeps what it had on disk.
  Shown_Message_Answer() = ansNo;
  Shown_Message_Log().clear();
  Save_Changed_Partner_Documents();  // as the program's exit does before Calc ends with it
  EXPECT_EQ(asked(), std::vector<std::string>{"^1" + book_});
  EXPECT_EQ(File_Text(book_).find("KarvelLinks"), std::string::npos);
  // Yes: saved with the figure's link.
  Shown_Message_Answer() = ansYes;
  Shown_Message_Log().clear();
  Save_Changed_Partner_Documents();
  EXPECT_EQ(asked(), std::vector<std::string>{"^1" + book_});
  EXPECT_NE(File_Text(book_).find("KarvelLinks"), std::string::npos);
  Shown_Message_Log().clear();
  Save_Changed_Partner_Documents();
  EXPECT_TRUE(asked().empty()) << "nothing left to save";

  // The next morning: the plan saved, everything closed, the wages become 4,000 in the workbook.
  ASSERT_TRUE(save_plan_and_close_all());
  open_plan_again(gClientFile);
  ASSERT_EQ(gLoadFailed, 0);
  ASSERT_TRUE(Is_Application_Running("EXCEL"));
  poke("R1C1", "4000");
  EXPECT_TRUE(Wait_For_Cell_Value(1, 3, c1_, 4030));
  EXPECT_EQ(wait_for_figure("R2C3", "4030"), "4030") << "the pasted figure came back with the workbook";
}

// Another copy of the program, killed while this one runs, leaves its link socket behind, and a
// program it started may still hold that socket open, so that a connection to it is taken and never
// answered. The plan's figure pasted into Calc next goes to the running program alone, and the
// socket left behind is gone.
TEST_F(LibreOffice_Plan_Links, APlannerLinkPastedInCalcSkipsTheSocketOfAProgramThatEnded) {
  link_both_ways();
  const pid_t ended = ::fork();
  ASSERT_GE(ended, 0);
  if (ended == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
  const std::filesystem::path folder = dir_ / "links";
  std::filesystem::create_directories(folder);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  const std::string left = (folder / ("KVWIN@" + std::to_string(ended))).string();
  const int held = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(held, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  ASSERT_LT(left.size(), sizeof addr.sun_path);
  std::copy(left.begin(), left.end(), addr.sun_path);
  ASSERT_EQ(::bind(held, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(held, 16), 0);  // taken by the kernel, never accepted: no answer ever comes
  // The same figure into C3 of the sheet.
  completions_.clear();
  ASSERT_TRUE(paste_in_calc(2, 4, 2, 4, "R3C3"));
  ::close(held);
  EXPECT_FALSE(std::filesystem::exists(left)) << "the socket of the program that ended is cleaned";
  EXPECT_EQ(figure("R3C3"), "1030");
}

// The figure's block widened by a column in Calc: the new column's cells take the old block's
// format, its bottom border and underline among it.
TEST_F(LibreOffice_Plan_Links, APlannerBlockWidenedInCalcCarriesItsBordersIntoTheNewColumn) {
  link_both_ways();
  std::string not_found, overwrite, protected_text, not_enough;
  std::vector<Int16> confirm;
  Int16 colour = 0, allowed = 0;
  const Int16 right = gViruruzLinks[1].Right_Col;
  ASSERT_TRUE(Copy_Excel_Link_Formats(gViruruzLinks[1], 1, not_found, overwrite, protected_text, confirm, not_enough,
                                      colour, allowed))
      << not_found << overwrite << protected_text << not_enough;
  EXPECT_EQ(gViruruzLinks[1].Right_Col, gColumnMap(static_cast<Int16>(gColumnDisplayPos(right) + 1)));
  EXPECT_TRUE(confirm.empty());
  const std::filesystem::path saved = dir_ / "Widened.fods";
  ASSERT_EQ(Partner_Save_Step(*Find_Partner("EXCEL"), book_, saved.string()), 0);
  const std::string xml = File_Text(saved);
  for (int column : {3, 4}) {
    SCOPED_TRACE(column);
    const std::string style = Saved_Cell_Style(xml, 2, column);
    EXPECT_NE(style.find("fo:border-bottom=\""), std::string::npos) << style;
    EXPECT_EQ(style.find("fo:border-bottom=\"none"), std::string::npos) << style;
    EXPECT_NE(style.find("style:text-underline-style=\"solid\""), std::string::npos) << style;
  }
  // The cell beyond the new column is left as it was.
  EXPECT_EQ(Saved_Cell_Style(xml, 2, 5).find("fo:border-bottom"), std::string::npos);
}

// Reopened with the spreadsheet closed: the workbook is opened in a newly started Calc, the
// worksheet's link brings the workbook's figures, and the sheet's planner figure is updated.
TEST_F(LibreOffice_Plan_Links, APlanReopenedOpensItsSourceWorkbookAndUpdatesItsFiguresInCalc) {
  link_both_ways();
  ASSERT_EQ(Partner_Save_Step(*Find_Partner("EXCEL"), book_, book_), 0);
  ASSERT_TRUE(save_plan_and_close_all());
  ASSERT_FALSE(Is_Application_Running("EXCEL"));
  // Wages in the closed workbook become 4,000.
  std::string text = File_Text(book_);
  for (const std::string& from : {std::string("office:value=\"1000\""), std::string("<text:p>1000</text:p>")}) {
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    std::string to = from;
    to.replace(to.find("1000"), 4, "4000");
    text.replace(at, from.size(), to);
  }
  std::ofstream(book_) << text;
  // The user opens the plan and agrees to connect its links.
  open_plan_again(gClientFile);
  ASSERT_EQ(gLoadFailed, 0);
  ASSERT_EQ(Remote_Link_Count(), 1);
  EXPECT_TRUE(Is_Application_Running("EXCEL"));
  EXPECT_TRUE(Wait_For_Cell_Value(3, 1, c1_, 4000));
  EXPECT_TRUE(Wait_For_Cell_Value(1, 3, c1_, 4030));
  EXPECT_EQ(gRemoteLinks[1].Live, -1);
  EXPECT_EQ(wait_for_figure("R2C3", "4030"), "4030");
  EXPECT_EQ(gViruruzLinks[1].Active, -1);
  // Calc was started with the workbook (736); no update failed (705) and no retry was asked (738).
  std::vector<Int16> shown;
  for (const auto& m : Shown_Message_Log()) shown.push_back(m.first);
  EXPECT_NE(std::find(shown.begin(), shown.end(), 736), shown.end());
  for (Int16 n : {705, 733, 738, 752}) EXPECT_EQ(std::find(shown.begin(), shown.end(), n), shown.end()) << n;
}



// A calculated figure (income less adjustments, 1,000 of wages and 30 of interest typed in the
// plan) pasted as a link in Calc; the workbook and the plan saved, everything closed. The plan
// opened again: Calc shows the calculated figure, not 0.
TEST_F(LibreOffice_Plan_Links, ACalculatedFigureLinkedIntoCalcArrivesCalculatedWhenThePlanIsOpened) {
  std::string why;
  gClientFile = (dir_ / "SMITH.KV").string();
  std::ofstream(gClientFile) << "plan";
  Register_DDE_Topic(gClientFile);
  Start_DDE_Server();
  Paste_Link_Completion_Hook() = [&](Int16 n) { completions_.push_back(n); };
  ASSERT_TRUE(Start_Partner_Program("EXCEL", book_, why, 60000)) << why;
  c1_ = gColumnMap(1);
  go(1, 1);
  keys("1000{ENTER}");
  go(2, 1);
  keys("30{ENTER}");
  ASSERT_EQ(Cell_Value(1, 3, c1_), 1030);
  ASSERT_TRUE(paste_in_calc(2, 4, 2, 4, "R2C3"));
  ASSERT_EQ(completions_.size(), 1u);
  Complete_Paste_Link(completions_[0], gCompletionPartner);
  ASSERT_EQ(figure("R2C3"), "1030");
  ASSERT_EQ(Partner_Save_Step(*Find_Partner("EXCEL"), book_, book_), 0);
  ASSERT_TRUE(save_plan_and_close_all());
  // Tomorrow: the plan opened, its links connected.
  const std::string plan = gClientFile;
  plan_state::Reset_To_New_Plan();
  open_plan_again(plan);
  ASSERT_EQ(gLoadFailed, 0);
  ASSERT_TRUE(Is_Application_Running("EXCEL"));
  std::vector<Int16> shown;
  for (const auto& m : Shown_Message_Log()) shown.push_back(m.first);
  EXPECT_EQ(std::find(shown.begin(), shown.end(), 705), shown.end()) << testing::PrintToString(shown);
  // The spreadsheet the update started for the figure's link is named as the user sees it.
  const auto& log = Shown_Message_Log();
  EXPECT_NE(std::find(log.begin(), log.end(), std::make_pair(Int16(736), "^1LibreOffice Calc^2" + book_)), log.end())
      << testing::PrintToString(log);
  EXPECT_EQ(Cell_Value(1, 3, c1_), 1030);
  EXPECT_EQ(wait_for_figure("R2C3", "1030"), "1030");
}

// The program ended while the plan was open; at the next start the preparer takes the automatic
// backup. The first Paste Link after that works in both directions: a Calc range pasted as a link
// into the restored plan, and a figure of the restored plan pasted as a link in Calc.
TEST_F(LibreOffice_Plan_Links, AfterTheBackupIsRestoredTheFirstPasteLinkWorksBothWays) {
  link_both_ways();
  const std::string saved_data = gDataDir;
  gDataDir = dir_.string() + "/";
  struct Data_Folder_Back {
    std::string was;
    ~Data_Folder_Back() { gDataDir = was; }
  } back{saved_data};
  // The workbook is saved with the figure's link, the backup is written; the program ends and
  // Calc with it.
  ASSERT_EQ(Partner_Save_Step(*Find_Partner("EXCEL"), book_, book_), 0);
  gChangedSinceBackup = basic::True;
  Auto_Backup_Client_File(basic::True);
  ASSERT_TRUE(std::filesystem::is_regular_file(gDataDir + gBackupFile));
  partners::Stop_All_Sessions();
  Stop_DDE_Server();
  Close_All_DDE_Links();
  ASSERT_FALSE(Is_Application_Running("EXCEL"));

  // The next start: the backup offered and taken, its links connected.
  gClientFile.clear();
  Register_DDE_Topic("");
  Start_DDE_Server();
  Shown_Message_Answer() = ansYes;
  Shown_Message_Log().clear();
  ASSERT_TRUE(Recover_Leftover_Backup());
  ASSERT_EQ(gLoadFailed, 0);
  ASSERT_TRUE(Is_Application_Running("EXCEL"));
  ASSERT_EQ(Remote_Link_Count(), 1);
  const Int16 planner_links = Viruruz_Link_Count();

  // A Calc range (B1, 2,000) pasted as a link on the wages of the second year: the first attempt
  // brings the figure.
  std::string why;
  ASSERT_TRUE(Copy_Partner_Reference("EXCEL", "Sheet1", "R1C2", why)) << why;
  activate(open(3));
  go(1, 2);
  Paste_Link_Command();
  ASSERT_EQ(Remote_Link_Count(), 2) << testing::PrintToString(Shown_Message_Log());
  const Int16 c2 = gColumnMap(2);
  EXPECT_TRUE(Wait_For_Cell_Value(3, 1, c2, 2000)) << Cell_Value(3, 1, c2);

  // A figure of the restored plan pasted in Calc: the first paste shows it there.
  completions_.clear();
  ASSERT_TRUE(paste_in_calc(2, 4, 2, 4, "R3C3"));
  EXPECT_EQ(figure("R3C3"), "1030") << testing::PrintToString(Shown_Message_Log());
  ASSERT_EQ(completions_.size(), 1u);
  Complete_Paste_Link(completions_[0], gCompletionPartner);
  EXPECT_EQ(Viruruz_Link_Count(), planner_links + 1);
  EXPECT_EQ(gViruruzLinks[Viruruz_Link_Count()].Active, -1);
}

// The range copied in Calc itself (the office suite's own Link format on the clipboard, as Calc puts
// it there), with Calc closed since: Paste Link starts Calc with the workbook and the cells take the
// range's figures, as for a range the program copied.
TEST_F(LibreOffice_Links, ARangeCopiedInCalcItselfPastesAsALink) {
  using namespace std::string_literals;
  const std::string copied = "soffice\0"s + book_ + "\0Sheet1.A1:A2\0calc:extref\0\0"s;
  std::string own;
  forms::Set_Clipboard_Backend(forms::Clipboard_Backend{[] {}, [](const std::string&) {}, [] { return std::string(); },
                                                        [&own](const std::string& l) { own = l; }, [&own] { return own; },
                                                        [&copied] { return copied; }});
  ASSERT_FALSE(Is_Application_Running("EXCEL"));
  Shown_Message_Log().clear();
  go(1, 1);
  Paste_Link_Command();
  ASSERT_EQ(Remote_Link_Count(), 1) << testing::PrintToString(Shown_Link_Messages());
  EXPECT_EQ(gRemoteLinks[1].Source, "EXCEL|" + dir_.string() + "/[Book1.fods]Sheet1");
  const Int16 c1 = gColumnMap(1);
  EXPECT_TRUE(Wait_For_Cell_Value(3, 1, c1, 1000));
  EXPECT_TRUE(Wait_For_Cell_Value(3, 2, c1, 30));
  forms::Set_Clipboard_Backend(forms::Clipboard_Backend{});
}

// A display of its own for a test: an X server without a screen (Xvfb) on a free display number,
// ended with the test. Empty when the machine has none. Programs are started with an argument
// vector, never through a shell.
class Virtual_Display {
 public:
  Virtual_Display() {
    if (::access("/usr/bin/Xvfb", X_OK) != 0) return;
    for (int n = 140; n < 200 && name_.empty(); ++n) {
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
      if (std::filesystem::exists(socket)) continue;
      const std::string number = ":" + std::to_string(n);
      std::vector<std::string> args{"/usr/bin/Xvfb", number, "-screen", "0", "1280x800x24", "-nolisten", "tcp"};
      pid_t pid = Spawn_Quiet(args, -1);
      if (pid < 0) continue;
      for (int i = 0; i < 50 && !std::filesystem::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (!std::filesystem::exists(socket)) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        continue;
      }
      // Another test program may have taken the same number at the same moment: the socket is
      // then the other server's, and ours ends as it finds the display's lock taken.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      if (::waitpid(pid, nullptr, WNOHANG) != 0) continue;
      // The display is taken once it answers a client (on a busy machine the socket can be there
      // before the server takes connections); a server that ends or never answers is given up.
      bool answers = false;
      for (int i = 0; i < 50 && !answers && ::waitpid(pid, nullptr, WNOHANG) == 0; ++i) {
        answers = Answers(number);
        if (!answers) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      // The server that answers is ours only when the display's lock names it: another test
      // program's server of the same number answers as well, and ours then ends later on a busy
      // machine, leaving a display that goes when the other program's test ends.
      if (!answers || ::waitpid(pid, nullptr, WNOHANG) != 0 || Lock_Holder(n) != pid) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        continue;
      }
      server_ = pid;
      name_ = number;
    }
  }
  // A window manager on the display, as a desktop has one (false when none is installed): it
  // gives windows the focus as they come up, and minimizes a window that asks for it.
  bool Start_Window_Manager() {
    if (name_.empty() || ::access("/usr/bin/openbox", X_OK) != 0 || ::access("/usr/bin/xprop", X_OK) != 0) return false;
    std::vector<std::string> args{"/usr/bin/env", "DISPLAY=" + name_, "/usr/bin/openbox"};
    manager_ = Spawn_Quiet(args, -1);
    if (manager_ < 0) return false;
    // The manager has taken the display once the root window names it.
    for (int i = 0; i < 100; ++i) {
      if (Xprop({"-root", "_NET_SUPPORTING_WM_CHECK"}).find("window id") != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  // The window manager's state of the window of that name ("Normal", "Iconic"; "" when it has none).
  std::string Window_State(const std::string& name) const {
    const std::string tree = Window_Names();
    const size_t at = tree.find("\"" + name + "\"");
    if (at == std::string::npos) return "";
    const size_t start = tree.rfind("0x", at);
    const std::string id = tree.substr(start, tree.find(' ', start) - start);
    const std::string text = Xprop({"-id", id, "WM_STATE"});
    const size_t state = text.find("window state: ");
    if (state == std::string::npos) return "";
    return text.substr(state + 14, text.find('\n', state) - state - 14);
  }
  ~Virtual_Display() {
    if (manager_ > 0) {
      ::kill(manager_, SIGTERM);
      ::waitpid(manager_, nullptr, 0);
    }
    if (server_ > 0) {
      ::kill(server_, SIGTERM);
      ::waitpid(server_, nullptr, 0);
    }
  }
  const std::string& Name() const { return name_; }
  bool Answers_Now() const { return !name_.empty() && Answers(name_); }
  // The names of the windows the display shows (xwininfo's tree).
  std::string Window_Names() const { return Xwininfo({"-root", "-tree"}); }

 private:
  std::string Xwininfo(const std::vector<std::string>& what) const { return Output_Of("/usr/bin/xwininfo", what); }
  std::string Xprop(const std::vector<std::string>& what) const { return Output_Of("/usr/bin/xprop", what); }
  std::string Output_Of(const std::string& program, const std::vector<std::string>& what) const {
    int out[2];
    if (::pipe(out) != 0) return "";
    std::vector<std::string> args{program, "-display", name_};
    args.insert(args.end(), what.begin(), what.end());
    pid_t pid = Spawn_Quiet(args, out[1]);
    ::close(out[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; pid > 0 && (n = ::read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    ::close(out[0]);
    if (pid > 0) ::waitpid(pid, nullptr, 0);
    return text;
  }
  // The program with its output to `out` (or nowhere) and its errors nowhere.
  // The server holding display n's lock (its process number, written in the lock file), else 0.
  static pid_t Lock_Holder(int n) {
    std::ifstream lock("/tmp/.X" + std::to_string(n) + "-lock");
    long holder = 0;
    if (!(lock >> holder)) return 0;
    return static_cast<pid_t>(holder);
  }
  // Whether a display takes a client: xwininfo reads its root window.
  static bool Answers(const std::string& number) {
    const pid_t pid = Spawn_Quiet({"/usr/bin/xwininfo", "-display", number, "-root"}, -1);
    if (pid < 0) return false;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  static pid_t Spawn_Quiet(const std::vector<std::string>& args, int out) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (out >= 0) posix_spawn_file_actions_adddup2(&actions, out, 1);
    else posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
  }
  pid_t server_ = -1;
  pid_t manager_ = -1;
  std::string name_;
};

// On a desktop the partner is a program the user sees: Calc started for a link shows the workbook
// in a window of its own (the user copies a range there to paste it as a link); without a display,
// or with the program itself off screen as in the other tests, it runs headless. The window comes
// up minimized, so that it takes neither the screen nor the keys the user goes on typing in the
// program; the user brings it up when wanted.
TEST_F(LibreOffice_Links, OnADesktopTheStartedCalcShowsItsWorkbookInAWindow) {
  Virtual_Display display;
  if (display.Name().empty() || ::access("/usr/bin/xwininfo", X_OK) != 0)
    GTEST_SKIP() << "no virtual display here (Xvfb and xwininfo: bash scripts/setup.sh installs them)";
  const char* was_display = std::getenv("DISPLAY");
  const char* was_platform = std::getenv("QT_QPA_PLATFORM");
  const std::string saved_display = was_display ? was_display : "", saved_platform = was_platform ? was_platform : "";
  struct Restore {
    bool display, platform;
    std::string d, p;
    ~Restore() {
      if (display) setenv("DISPLAY", d.c_str(), 1); else unsetenv("DISPLAY");
      if (platform) setenv("QT_QPA_PLATFORM", p.c_str(), 1); else unsetenv("QT_QPA_PLATFORM");
    }
  } restore{was_display != nullptr, was_platform != nullptr, saved_display, saved_platform};
  // With a window manager (where one is installed) the window's state is the desktop's.
  const bool manager = display.Start_Window_Manager();
  if (!manager) std::fprintf(stderr, "no window manager here: the window's state is not looked at\n");
  setenv("DISPLAY", display.Name().c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  EXPECT_FALSE(partners::Partners_Show_Windows());
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  ASSERT_TRUE(partners::Partners_Show_Windows());

  // On a machine busy with other tests' office programs the first start can fail to reach the
  // display it was given, which still answers; the office program is then started once more.
  std::string why, first_why;
  bool started = Start_Partner_Program("EXCEL", book_, first_why, 60000);
  const bool display_answers = display.Answers_Now();
  if (!started && display_answers) started = Start_Partner_Program("EXCEL", book_, why, 60000);
  ASSERT_TRUE(started) << first_why << "; " << why << (display_answers ? "" : " (the display no longer answers)");
  bool shown = false;
  for (int i = 0; i < 100 && !shown; ++i) {
    shown = display.Window_Names().find("Book1.fods - LibreOffice Calc") != std::string::npos;
    if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  EXPECT_TRUE(shown) << display.Window_Names();
  if (manager) {
    std::string state;
    for (int i = 0; i < 100 && state != "Iconic"; ++i) {
      state = display.Window_State("Book1.fods - LibreOffice Calc");
      if (state != "Iconic") std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(state, "Iconic") << "the workbook's window stayed in front of the program";
  }
  // The workbook in the window is the one the links speak to.
  poke("R1C1", "4321");
  EXPECT_EQ(figure("R1C1"), "4321");
  partners::Stop_All_Sessions();  // before its display goes
}

}  // namespace
