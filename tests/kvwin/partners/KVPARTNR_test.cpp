// The partner programs' shared helpers: link strings taken apart, the documents opened in one pass,
// the forms a path takes in partner commands, the colour index of a palette colour, and which
// partners run, are installed and can be reached, with a small spreadsheet partner made here on the
// link layer's in-process transport and the settings' partner table in a settings file of the test.
#include "kvwin/partners/KVPARTNR.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "kvwin/files/KVFILEST.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVINIT.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "platform/dde/dde.h"
#include "platform/partners/partners.h"

namespace {

TEST(Partner_Link_Strings, TheDocumentAndTheTopicWithoutItsFolder) {
  struct Case {
    const char* link;
    const char* file;
    const char* without_folder;
  } cases[] = {
      // A workbook's folder, its name in brackets and the sheet.
      {"EXCEL|C:\\Plans\\[Smith.xls]Sheet1", "C:\\Plans\\Smith.xls", "EXCEL|[Smith.xls]Sheet1"},
      {"EXCEL|/home/pat/[Smith.ods]Sheet1", "/home/pat/Smith.ods", "EXCEL|[Smith.ods]Sheet1"},
      {"excel|/home/pat/[Smith.ods]Sheet1", "/home/pat/Smith.ods", "excel|[Smith.ods]Sheet1"},
      // A bracket in a folder's name does not begin the sheet's topic: the last separator does.
      {"EXCEL|/home/[pat]/[B.ods]S1", "/home/pat", "EXCEL|[B.ods]S1"},
      // No folder: the workbook's name, the link unchanged.
      {"EXCEL|[Smith.xls]Sheet1", "Smith.xls", "EXCEL|[Smith.xls]Sheet1"},
      // The other partners' topics are the document's full path and keep their folders.
      {"123W|C:\\Plans\\smith.wk4", "C:\\Plans\\smith.wk4", "123W|C:\\Plans\\smith.wk4"},
      {"QPW|/plans/nb.wb3", "/plans/nb.wb3", "QPW|/plans/nb.wb3"},
      // A plain path.
      {"/plans/smith.ods", "/plans/smith.ods", "/plans/smith.ods"},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(Link_Topic_File(k.link), k.file) << k.link;
    EXPECT_EQ(Link_Topic_Without_Folder(k.link), k.without_folder) << k.link;
  }
}

TEST(Partner_Paths, WordFieldPathsAndQuotedCommandArguments) {
  struct Case {
    const char* path;
    const char* field;
  } fields[] = {
      {"C:\\My Files\\Smith", "\"\"C:\\\\My Files\\\\Smith\"\""},
      {"C:\\Plans\\Smith", "C:\\\\Plans\\\\Smith"},
      {"\\\\server\\share\\Smith", "\\\\server\\share\\Smith"},  // the scan stops at the leading pair
      {"C:\\a\\\\b", "C:\\\\a\\\\b"},
      {"/home/pat/plans/smith.kv", "/home/pat/plans/smith.kv"},
      {"/home/pat/my plans/smith.kv", "\"\"/home/pat/my plans/smith.kv\"\""},
  };
  for (const Case& k : fields) EXPECT_EQ(Word_Field_Path(k.path), k.field) << k.path;
  EXPECT_EQ(Short_Path_Name("/home/pat/my plans/smith.kv"), "/home/pat/my plans/smith.kv");

  struct Quoted {
    const char* text;
    bool taken;
    const char* quoted;
  } quoted[] = {
      {"/home/pat/Book1.ods", true, "\"/home/pat/Book1.ods\""},
      {"/home/pat/\")][Quit()][Open(\"x", true, "\"/home/pat/\"\")][Quit()][Open(\"\"x\""},
      {"/home/pat/a\r\nb.ods", false, ""},
      {"/home/pat/a\tb.ods", false, ""},
      {"", true, "\"\""},
  };
  for (const Quoted& k : quoted) {
    std::string out = "unchanged";
    EXPECT_EQ(partners::Quoted_Argument(k.text, out), k.taken) << k.text;
    EXPECT_EQ(out, k.taken ? k.quoted : "unchanged") << k.text;
  }
}

TEST(Partner_Passes, EachDocumentIsOpenedOnceAndFiveAtMostAreKept) {
  gOpenedDocuments.Erase();
  EXPECT_FALSE(Document_Already_Opened("C:\\PLANS\\A.XLS"));
  EXPECT_TRUE(Document_Already_Opened("c:\\plans\\a.xls"));
  for (const char* p : {"/b.ods", "/c.ods", "/d.ods", "/e.ods"}) EXPECT_FALSE(Document_Already_Opened(p)) << p;
  EXPECT_EQ(gOpenedDocuments(5), "/E.ODS");
  // A sixth document is never kept, so it is never "already opened".
  EXPECT_FALSE(Document_Already_Opened("/f.ods"));
  EXPECT_FALSE(Document_Already_Opened("/f.ods"));
  EXPECT_TRUE(Document_Already_Opened("/B.ods"));
  gOpenedDocuments.Erase();
}

TEST(Partner_Colours, PaletteColoursGiveTheirSpreadsheetIndex) {
  Init_Color_Palette();
  struct Case {
    int entry;
    basic::Int16 index;
  } cases[] = {{0, 1}, {4, 9}, {13, 33}, {15, 2}};
  for (const Case& k : cases) EXPECT_EQ(Excel_Color_Index(Color_Palette(k.entry)), k.index) << k.entry;
  EXPECT_EQ(Excel_Color_Index(Rgb(1, 2, 3)), 0);
}

// The settings file of the test, a spreadsheet partner on the in-process transport that answers
// the command topic and one workbook.
class Partner_Table : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("kvpartnr_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    saved_ini_ = gIniPath;
    gIniPath = (dir_ / "KV.INI").string();
    std::ofstream(gIniPath) << "[Partners]\nEXCEL=/bin/sh\nWINWORD=/bin/sh\nQPW=/bin/sh\n123W=relative/prog\n";
    dde::Reset_Links();
    dde::Set_Link_Log([](const std::string&) {});
    dde::Use_Transport(dde::Loopback_Transport());
    partner_ = dde::Initialize([](const dde::Transaction& t) {
      dde::Reply r;
      if (t.type == dde::XTYP_CONNECT) r.result = dde::Same_Name(t.hsz1, "System") || dde::Same_Name(t.hsz1, "Smith.ods");
      return r;
    });
    ASSERT_TRUE(dde::Name_Service_Register(partner_, "EXCEL"));
  }
  void TearDown() override {
    dde::Reset_Links();
    gIniPath = saved_ini_;
    gLoadingClientFile = 0;
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
  std::string saved_ini_;
  long partner_ = 0;
};

TEST_F(Partner_Table, InstalledRunningAndReachablePartners) {
  struct Case {
    const char* name;
    bool running;
    const char* path;
  } cases[] = {
      {"EXCEL", true, "/bin/sh"},
      {"excel.exe", true, "/bin/sh"},
      {"EXCEL.EXE", true, "/bin/sh"},
      {"WINWORD", false, "/bin/sh"},   // installed, but its service does not answer
      {"QPW", false, "/bin/sh"},       // likewise
      {"123W", false, ""},             // a program path that is not a full path is not installed
      {"MAIN123", false, ""},
      {"WPWIN61", false, ""},          // no program in the table
      {"NOTEPAD", false, ""},          // no partner: sought as itself, and no partner's title holds it
  };
  for (const Case& k : cases) {
    EXPECT_EQ(Is_Application_Running(k.name), k.running) << k.name;
    EXPECT_EQ(App_Path_From_Registry(k.name), k.path) << k.name;
  }
  // Without a key the desktop's office program plays the spreadsheet and the word processor only.
  std::ofstream(gIniPath) << "[Partners]\n";
  EXPECT_EQ(Partner_Program_Path("EXCEL"), "/usr/bin/soffice");
  EXPECT_EQ(Partner_Program_Path("winword"), "/usr/bin/soffice");
  EXPECT_EQ(Partner_Program_Path("QPW"), "");
  // An empty value turns a partner off: it is neither installed nor running.
  std::ofstream(gIniPath) << "[Partners]\nEXCEL=\n";
  EXPECT_EQ(App_Path_From_Registry("EXCEL"), "");
  EXPECT_FALSE(Is_Application_Running("EXCEL"));
  EXPECT_EQ(Get_Module_Version("EXCEL.EXE"), "");
}

TEST_F(Partner_Table, ProbingADocumentAsksForTheWorkbookByItsFileName) {
  struct Case {
    const char* service;
    const char* text;
    bool unreachable;
  } cases[] = {
      {"EXCEL", "EXCEL|/home/pat/[Smith.ods]Sheet1", false},
      {"EXCEL", "/home/pat/Smith.ods", false},
      {"EXCEL", "EXCEL|/home/pat/[Jones.ods]Sheet1", true},  // the workbook is not open
      {"123W", "123W|/home/pat/smith.wk4", true},            // the partner does not run
  };
  for (const Case& k : cases) EXPECT_EQ(Probe_DDE_Server(k.service, k.text), k.unreachable) << k.text;
  // While a client file is read nothing is asked.
  gLoadingClientFile = -1;
  EXPECT_TRUE(Probe_DDE_Server("EXCEL", "EXCEL|/home/pat/[Smith.ods]Sheet1"));
}

TEST_F(Partner_Table, OnlyInstalledPartnersOfTheTableAreStarted) {
  struct Case {
    const char* name;
    const char* why;
  } cases[] = {
      {"NOTEPAD", "NOTEPAD is not a partner program"},
      {"/usr/bin/xterm", "/usr/bin/xterm is not a partner program"},
      {"123W", "Lotus 1-2-3 is not installed"},
      {"WPWIN", "WordPerfect is not installed"},
  };
  for (const Case& k : cases) {
    std::string why;
    EXPECT_FALSE(Start_Partner_Program(k.name, "", why, 1000)) << k.name;
    EXPECT_EQ(why, k.why) << k.name;
  }
}

}  // namespace
