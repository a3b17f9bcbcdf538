// The documents of other programs that a plan's links name, as the program's own open of a saved
// plan finds them: the one workbook (or document) of each program that the links use, noted when
// the plan is read, so that Paste Link after a reopen still takes links from that workbook only;
// the notice when a plan's links name two documents of one program; the link question's advice
// when a spreadsheet runs and the plan was asked for by another copy; and the source and range of
// an older file's spreadsheet link.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "kvwin/common/KVMSG.h"
#include "kvwin/links/KVDDESRV.h"
#include "kvwin/links/KVLINKCMD.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVRELINK.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSTART.h"
#include "kvwin/worksheet/frmWsTemplate.h"
#include "platform/dde/dde.h"
#include "platform/forms/forms.h"
#include "platform/profile/profile.h"
#include "tests/kvwin/files_roundtrip/new_program.h"
#include "tests/kvwin/links/link_test_support.h"

namespace {

namespace fs = std::filesystem;

// The messages of that number shown since the log was cleared, their parameters one a line.
std::string Parameters_Shown(basic::Int16 number) {
  std::string text;
  for (const auto& [n, parameter] : Shown_Message_Log())
    if (n == number) text += parameter + "\n";
  return text;
}

int Times_Shown(basic::Int16 number) {
  int n = 0;
  for (const auto& m : Shown_Message_Log()) n += m.first == number ? 1 : 0;
  return n;
}

// A socket folder of this test process that only the user can reach, emptied.
fs::path Fresh_Socket_Folder() {
  const fs::path sockets = new_program::Folder() + "/sockets";
  fs::remove_all(sockets);
  fs::create_directories(sockets);
  fs::permissions(sockets, fs::perms::owner_all);
  return sockets;
}

// The bundled sample plan with `records` put before its end record, saved as `path`.
void Sample_With_Records(const std::string& path, const std::string& records) {
  std::string plan = new_program::Sample_Plan_Text();
  const size_t end = plan.find("\nEF\r\n");
  ASSERT_NE(end, std::string::npos);
  plan.insert(end + 1, records);
  std::ofstream(path, std::ios::binary) << plan;
}

// A worksheet range copied in the spreadsheet and pasted as a link into the first cell of the
// income worksheet, as Edit, Paste Link does after Copy in the spreadsheet.
void Paste_Range_Link(const std::string& workbook_sheet, const std::string& range) {
  plan_program::Open_Window(3);
  Type_Into_Active_Window("{HOME}");
  forms::Clipboard_Set_Link("EXCEL|" + workbook_sheet + "!" + range);
  Paste_Link_Command();
}

// A plan saved with a link to a workbook is opened again in a new program: the workbook is the
// plan's, and Paste Link takes no range of another workbook (message 754), as it did not before
// the save; a range of the plan's workbook is taken. (After the reopen the program knew no
// workbook of the plan's and took the other workbook's range.)
TEST(Partner_Links_At_Open, APlanOpenedAgainTakesPasteLinksFromItsOwnWorkbookOnly) {
  new_program::Start();
  const std::string folder = new_program::Folder() + "/plans/";
  const std::string book1 = folder + "Book1.xls", book2 = folder + "Book2.xls";
  std::ofstream(book1) << "x";
  std::ofstream(book2) << "x";
  const std::string saved = folder + "LINKED.KV";
  const fs::path sockets = Fresh_Socket_Folder();

  const std::string before = new_program::In_New_Program([&]() -> std::string {
    // The new plan the program starts with.
    Spreadsheet_Program book(sockets);
    if (!book.started()) return "#failed\nno spreadsheet program: " + book.why_not() + "\n";
    if (book.command("offer EXCEL [Book1.xls]Sheet1") != "ok" || book.command("set R1C1 1,234") != "ok")
      return "#failed\nthe spreadsheet does not offer its range\n";
    Paste_Range_Link(folder + "[Book1.xls]Sheet1", "R1C1");
    if (Remote_Link_Count() != 1) {
      std::string told;
      for (const auto& [number, parameter] : Shown_Message_Log()) told += " " + std::to_string(number) + parameter;
      return "#failed\nthe range was not pasted as a link; messages:" + told + "\n";
    }
    const std::string noted = gExcelLinkFile;
    // Before the save, another workbook's range is refused.
    Shown_Message_Log().clear();
    Paste_Range_Link(folder + "[Book2.xls]Sheet1", "R1C1");
    const std::string refused = std::to_string(Times_Shown(754));
    new_program::Save_As(saved);
    book.quit();
    return noted + "\n" + refused + " " + std::to_string(Remote_Link_Count()) + "\n";
  });
  ASSERT_EQ(new_program::Failure_Of(before), "") << before;
  EXPECT_EQ(before, book1 + "\n1 1\n");

  const std::string after = new_program::In_New_Program([&]() -> std::string {
    Spreadsheet_Program book(sockets);
    if (!book.started()) return "#failed\nno spreadsheet program: " + book.why_not() + "\n";
    if (book.command("offer EXCEL [Book1.xls]Sheet1") != "ok" || book.command("set R2C1 99") != "ok")
      return "#failed\nthe spreadsheet does not offer its range\n";
    new_program::Open(saved);  // the link question answered No: the link is not connected now
    if (gClientFile != saved || Remote_Link_Count() != 1) return "#failed\nthe saved plan did not open with its link\n";
    std::string text = gExcelLinkFile + "\n";
    Shown_Message_Log().clear();
    Paste_Range_Link(folder + "[Book2.xls]Sheet1", "R1C1");
    text += "other workbook: 754 shown " + std::to_string(Times_Shown(754)) + ", links " +
            std::to_string(Remote_Link_Count()) + "\n";
    Shown_Message_Log().clear();
    plan_program::Open_Window(3);
    Type_Into_Active_Window("{HOME}{RIGHT}");
    forms::Clipboard_Set_Link("EXCEL|" + folder + "[Book1.xls]Sheet1!R2C1");
    Paste_Link_Command();
    text += "own workbook: 754 shown " + std::to_string(Times_Shown(754)) + ", links " +
            std::to_string(Remote_Link_Count()) + "\n";
    book.quit();
    return text;
  });
  ASSERT_EQ(new_program::Failure_Of(after), "") << after;
  EXPECT_EQ(after, book1 + "\nother workbook: 754 shown 1, links 1\nown workbook: 754 shown 0, links 2\n");
}

// Plans whose link records name documents of the partner programs, opened with File, Open: the
// first document of each program is the plan's; each further link to another document of the same
// program shows message 760 once and is kept; names compare without regard to case; a planner
// link without a program's name is stored without any check; remote links note only the
// spreadsheets.
TEST(Partner_Links_At_Open, EachProgramKeepsTheFirstDocumentItsLinksNameAndAnotherOneIsReported) {
  new_program::Start();
  const std::string d = new_program::Folder() + "/plans/";
  struct Case {
    const char* what;
    std::string records;
    int notices;               // message 760
    std::string excel, word, quattro;  // the partner documents after the open
    size_t planner, remote;    // the links stored
  } cases[] = {
      {"two workbooks",
       "DL 2 0 5 1 5 2 EXCEL|" + d + "[Book1.xls]Sheet1 R3C2:R3C3\r\nDL 2 0 6 1 6 2 EXCEL|" + d +
           "[Book2.xls]Sheet1 R4C2:R4C3\r\n",
       1, d + "Book1.xls", "", "", 0, 2},
      {"three workbooks: a notice for each link to another",
       "DL 2 0 5 1 5 2 EXCEL|" + d + "[Book1.xls]Sheet1 R3C2:R3C3\r\nDL 2 0 6 1 6 2 EXCEL|" + d +
           "[Book2.xls]Sheet1 R4C2:R4C3\r\nDL 2 0 7 1 7 2 EXCEL|" + d + "[Book3.xls]Sheet2 R5C2:R5C3\r\n",
       2, d + "Book1.xls", "", "", 0, 3},
      {"two sheets of one workbook, its name in other letters",
       "DL 2 0 5 1 5 2 EXCEL|" + d + "[Book1.xls]Sheet1 R3C2:R3C3\r\nDL 2 0 6 1 6 2 EXCEL|" + d +
           "[BOOK1.XLS]Sheet2 R4C2:R4C3\r\nSL 2 0 8 1 8 2 1 EXCEL|" + d + "Book1.xls\r\n",
       0, d + "Book1.xls", "", "", 1, 2},
      {"a workbook that follows the plan and another that feeds it",
       "SL 2 0 8 1 8 2 1 EXCEL|" + d + "Book1.xls\r\nDL 2 0 5 1 5 2 EXCEL|" + d + "[Book2.xls]Sheet1 R3C2:R3C3\r\n",
       1, d + "Book1.xls", "", "", 1, 1},
      {"two letters of the word processor",
       "SL 2 0 8 1 8 2 1 WINWORD|" + d + "letter.doc\r\nSL 2 0 9 1 9 2 2 WINWORD|" + d + "memo.doc\r\n",
       1, "", d + "letter.doc", "", 2, 0},
      {"a program of every kind, one document each",
       "SL 2 0 8 1 8 2 1 WINWORD|" + d + "letter.doc\r\nDL 2 0 5 1 5 2 EXCEL|" + d +
           "[Book1.xls]Sheet1 R3C2:R3C3\r\nDL 2 0 6 1 6 2 QPW|" + d + "Smith.wb3 $A:$B$2..$C$2\r\n",
       0, d + "Book1.xls", d + "letter.doc", d + "Smith.wb3", 1, 2},
      {"a planner link without a program",
       "SL 2 0 8 1 8 2 1 notes\r\nSL 2 0 9 1 9 2 2 WINWORD|" + d + "letter.doc\r\n",
       0, "", d + "letter.doc", "", 2, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::string plan = d + "PARTNERS.KV";
    Sample_With_Records(plan, k.records);
    const std::string text = new_program::In_New_Program([&]() -> std::string {
      new_program::Open(plan);
      if (gClientFile != plan) return "#failed\nthe plan did not open\n";
      const std::string parameters = Parameters_Shown(760);
      return std::to_string(Times_Shown(760)) + " notices" + (parameters.find_first_not_of('\n') != std::string::npos ? " with a parameter" : "") +
             "\nexcel " + gExcelLinkFile + "\nword " + gWordLinkFile + "\nquattro " + gQuattroLinkFile +
             "\nlinks " + std::to_string(Viruruz_Link_Count()) + " " + std::to_string(Remote_Link_Count()) + "\n";
    });
    ASSERT_EQ(new_program::Failure_Of(text), "") << text;
    EXPECT_EQ(text, std::to_string(k.notices) + " notices\nexcel " + k.excel + "\nword " + k.word + "\nquattro " +
                        k.quattro + "\nlinks " + std::to_string(k.planner) + " " + std::to_string(k.remote) + "\n");
  }
}

// The link question (message 732) at the first planner link of a plan tells how to have the right
// plan connect the spreadsheet's links, when the spreadsheet runs and the plan was asked for by
// another copy of the program; it says nothing more for a plan opened with File, Open, when no
// spreadsheet runs, or when the plan has only remote links (their question never says it).
TEST(Partner_Links_At_Open, TheLinkQuestionAdvisesOnlyForAPlanAnotherCopyAskedForWhileTheSpreadsheetRuns) {
  new_program::Start();
  const std::string d = new_program::Folder() + "/plans/";
  // The spreadsheet that runs is the program the partner table sets for it (/bin/sh here), which
  // the advice names.
  const std::string advice =
      "  If this is not the correct client file answer no, close all files in sh and open the correct file in the "
      "Orv Karvel which will automatically re-establish all links.";
  const std::string planner = "SL 2 0 8 1 8 2 1 EXCEL|" + d + "Book1.xls\r\n";
  const std::string remote = "DL 2 0 5 1 5 2 EXCEL|" + d + "[Book1.xls]Sheet1 R3C2:R3C3\r\n";
  struct Case {
    const char* what;
    std::string records;
    bool handed_over;       // the plan came from another copy; else File, Open
    bool spreadsheet_runs;
    bool advises;
  } cases[] = {
      {"handed over while the spreadsheet runs", planner + remote, true, true, true},
      {"File, Open while the spreadsheet runs", planner + remote, false, true, false},
      {"handed over, no spreadsheet running", planner + remote, true, false, false},
      {"handed over, remote links only", remote, true, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::string plan = d + "ASKED.KV";
    Sample_With_Records(plan, k.records);
    std::ofstream(d + "Book1.xls") << "x";
    const fs::path sockets = Fresh_Socket_Folder();
    const std::string text = new_program::In_New_Program([&]() -> std::string {
      // The spreadsheet program is installed; whether it runs is the case's.
      profile::Write_String("Partners", "EXCEL", "/bin/sh", gIniPath);
      dde::Use_Transport(dde::Socket_Transport());
      dde::Set_Socket_Folder(sockets.string());
      std::unique_ptr<Spreadsheet_Program> book;
      if (k.spreadsheet_runs) {
        book = std::make_unique<Spreadsheet_Program>(sockets);
        if (!book->started() || book->command("offer EXCEL [Book1.xls]Sheet1") != "ok")
          return "#failed\nno spreadsheet program\n";
      }
      Shown_Message_Log().clear();
      if (k.handed_over) {
        Shown_Message_Answer() = 7;  // the link question answered No
        Receive_Hand_Over(plan);
        Shown_Message_Answer() = 1;
      } else {
        new_program::Open(plan);
      }
      if (gClientFile != plan) return "#failed\nthe plan did not open\n";
      const std::string asked = Parameters_Shown(732);
      if (book) book->quit();
      return asked;
    });
    ASSERT_EQ(new_program::Failure_Of(text), "") << text;
    EXPECT_EQ(text, "^1" + plan + "^2" + (k.advises ? advice : "") + "\n");
  }
}

// A plan another copy hands over whose links had to have the running spreadsheet open their
// workbook names that workbook (message 566), as the plan named on the command line does; a plan
// opened with File, Open says nothing of it. (The hand-over opened the plan without a word.)
TEST(Partner_Links_At_Open, APlanHandedOverNamesTheWorkbookItsLinksHadToOpen) {
  new_program::Start();
  const std::string d = new_program::Folder() + "/plans/";
  const std::string remote = "DL 2 0 5 1 5 2 EXCEL|" + d + "[Book1.xls]Sheet1 R3C2:R3C3\r\n";
  const struct {
    const char* what;
    bool handed_over;
    bool named;
  } cases[] = {{"handed over by another copy", true, true}, {"File, Open", false, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    const std::string plan = d + "HANDED.KV";
    Sample_With_Records(plan, remote);
    std::ofstream(d + "Book1.xls") << "x";
    const fs::path sockets = Fresh_Socket_Folder();
    const std::string text = new_program::In_New_Program([&]() -> std::string {
      profile::Write_String("Partners", "EXCEL", "/bin/sh", gIniPath);
      dde::Use_Transport(dde::Socket_Transport());
      dde::Set_Socket_Folder(sockets.string());
      Spreadsheet_Program book(sockets);
      if (!book.started() || book.command("offer EXCEL [Book1.xls]Sheet1") != "ok")
        return "#failed\nno spreadsheet program\n";
      Shown_Message_Log().clear();
      Shown_Message_Answer() = 6;  // the link question answered Yes: the links connect
      if (k.handed_over) Receive_Hand_Over(plan);
      else new_program::Open(plan);
      Shown_Message_Answer() = 1;
      if (gClientFile != plan) return "#failed\nthe plan did not open\n";
      const std::string named = Parameters_Shown(566);
      book.quit();
      return named;
    });
    ASSERT_EQ(new_program::Failure_Of(text), "") << text;
    EXPECT_EQ(text, k.named ? "^1" + d + "Book1.xls^2" + plan + "\n" : std::string()) << k.what;
  }
}

// A spreadsheet link of a file older than 1998.1 carries its source range's bounds and a further
// range: the link's range is the last one, and its source the document before the first range, for
// a Quattro Pro notebook as for a workbook (the notebook's link took both ranges as its range).
TEST(Partner_Links_At_Open, AnOlderFilesSpreadsheetLinkTakesItsLastRangeAndTheDocumentBeforeBoth) {
  new_program::Start();
  const std::string d = new_program::Folder() + "/plans/";
  struct Case {
    const char* what;
    std::string record;
    std::string source, item, document;
  } cases[] = {
      {"Quattro Pro", "DL 3 0 0 0 11 1 11 1 0 0 QPW|" + d + "Smith.wb1 $A:$A$1..$A$1 $A:$B$3..$B$3",
       "QPW|" + d + "Smith.wb1", "$A:$B$3..$B$3", d + "Smith.wb1"},
      {"Excel", "DL 3 0 0 0 11 1 11 1 0 0 EXCEL|[[" + d + "Book1.xls]]Sheet1 R1C1 R3C2",
       "EXCEL|[" + d + "Book1.xls]]Sheet1", "R3C2", d + "Book1.xls"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::string plan = d + "OLDLINK.KV";
    std::ofstream(plan, std::ios::binary) << "1997.2-32 bit\r\nCY 1 1\r\nDY 0\r\nSV 1\r\nNC 1\r\nYR 1997\r\n"
                                          << k.record << "\r\nEF\r\n";
    const std::string text = new_program::In_New_Program([&]() -> std::string {
      new_program::Open(plan);
      if (gClientFile != plan) return "#failed\nthe plan did not open\n";
      if (Remote_Link_Count() != 1) return "#failed\n" + std::to_string(Remote_Link_Count()) + " remote links\n";
      const std::string document = basic::UCase(k.record).find("QPW") != std::string::npos ? gQuattroLinkFile : gExcelLinkFile;
      return gRemoteLinks[1].Source + "\n" + gRemoteLinks[1].Remote_Item + "\n" + document + "\n";
    });
    ASSERT_EQ(new_program::Failure_Of(text), "") << text;
    EXPECT_EQ(text, k.source + "\n" + k.item + "\n" + k.document + "\n");
  }
}

}  // namespace
