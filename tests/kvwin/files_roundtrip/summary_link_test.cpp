// A planner link copied from the summary worksheet goes with the plan: the preparer copies a block
// of the summary with Ctrl+C, a spreadsheet in its own process follows it, the plan is saved with
// Save As and opened with File Open in a new program, where the link is there and serves the
// spreadsheet the same text again. Both a block of amounts and one that begins with the column
// headings (row 0 of the link) are carried.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kvwin/links/KVDDESRV.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/frmWsTemplate.h"
#include "platform/dde/dde.h"
#include "platform/forms/forms.h"
#include "tests/kvwin/files_roundtrip/new_program.h"
#include "tests/kvwin/links/link_test_support.h"

namespace {

using basic::Int16;

// The first line the spreadsheet heard for the link it follows ("" when none came).
std::string Heard_Value(Spreadsheet_Program& book) {
  book.wait([&] {
    for (const std::string& l : book.heard)
      if (l.rfind("value ", 0) == 0) return true;
    return false;
  });
  for (const std::string& l : book.heard)
    if (l.rfind("value ", 0) == 0) return l;
  return "";
}

// The planner links of the open plan, one a line: worksheet, item, the block, number, active.
std::string Planner_Links() {
  std::string text;
  for (size_t i = 1; i < gViruruzLinks.size(); ++i) {
    const Viruruz_Link& l = gViruruzLinks[i];
    text += std::to_string(l.Worksheet) + " " + std::to_string(l.Item) + " " + std::to_string(l.Top_Row) + " " +
            std::to_string(l.Left_Col) + " " + std::to_string(l.Bottom_Row) + " " + std::to_string(l.Right_Col) +
            " #" + std::to_string(l.Link_Number) + (l.Active != 0 ? " active" : " provisional") + "\n";
  }
  return text;
}

struct Summary_Copy {
  const char* name;
  const char* keys;  // from the summary's first amount; "" for the block below
  int top, left, bottom, right;  // a block selected with the mouse (grid rows and columns)
  const char* block;  // the link's worksheet, item and block, as Planner_Links shows it
};

TEST(Summary_Link, ACopiedSummaryLinkIsSavedAndServedAgainInTheReopenedPlan) {
  new_program::Start();
  const Summary_Copy copies[] = {
      {"amounts", "{DOWN}+{DOWN}+{RIGHT}", 0, 0, 0, 0, "-1 0 4 2 5 3 "},
      // The column headings are grid row 1, which the keys do not reach.
      {"with the headings", "", 1, 2, 3, 3, "-1 0 0 1 2 2 "},
  };
  for (const Summary_Copy& copy : copies) {
    SCOPED_TRACE(copy.name);
    const std::string plans = new_program::Folder() + "/plans/";
    const std::string first = plans + "SUMLINK.KV", saved = plans + "SUMLINK2.KV";
    const std::filesystem::path sockets = new_program::Folder() + "/sockets";
    std::filesystem::remove_all(sockets);
    std::filesystem::create_directories(sockets);
    std::filesystem::permissions(sockets, std::filesystem::perms::owner_all);

    // The preparer's program: the sample saved as a plan of the folder, the summary's block
    // copied with the keys, the spreadsheet follows the reference the copy put on the clipboard,
    // then Save As.
    const std::string before = new_program::In_New_Program([&]() -> std::string {
      new_program::Open(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV");
      new_program::Save_As(first);
      if (gClientFile != first) return "#failed\nSave As did not name the plan " + first + "\n";
      Spreadsheet_Program book(sockets);
      if (!book.started()) return "#failed\nno spreadsheet program\n";
      Start_DDE_Server();
      plan_program::Open_Window(kSummaryWs);
      frmWsTemplate* summary = Active_Ws_Form();
      if (!summary || summary->Worksheet() != kSummaryWs) return std::string("#failed\nno summary window\n");
      Type_Into_Active_Window("{HOME}{DOWN}{RIGHT}");
      if (*copy.keys != '\0') Type_Into_Active_Window(copy.keys);
      else summary->Grid().SelectBlock(copy.left, copy.top, copy.right, copy.bottom);
      Type_Into_Active_Window("^c");
      const std::string reference = forms::Clipboard_Link();
      const size_t bang = reference.find('!');
      if (reference.rfind("KVWIN|" + first + "!", 0) != 0 || bang == std::string::npos)
        return "#failed\nthe copy's reference: " + reference + "\n";
      if (book.command("follow KVWIN|" + first + "!" + reference.substr(bang + 1)) != "ok")
        return std::string("#failed\nthe spreadsheet does not follow the link\n");
      const std::string value = Heard_Value(book);
      const std::string links = Planner_Links();
      new_program::Save_As(saved);
      book.quit();
      Stop_DDE_Server();
      return links + value + "\n";
    });
    ASSERT_EQ(new_program::Failure_Of(before), "") << before;
    EXPECT_EQ(before.rfind(copy.block, 0), 0u) << "the link is the summary's: " << before;
    EXPECT_NE(before.find(" active\n"), std::string::npos) << before;
    EXPECT_NE(before.find("\nvalue "), std::string::npos) << "the spreadsheet heard the block: " << before;

    // File Open in a new program: the plan opens, with the link, and the spreadsheet that follows
    // the link there hears the same text.
    const std::string after = new_program::In_New_Program([&]() -> std::string {
      Spreadsheet_Program book(sockets);
      if (!book.started()) return std::string("#failed\nno spreadsheet program\n");
      Start_DDE_Server();
      new_program::Open(saved);
      if (gClientFile != saved) {
        std::string told;
        for (const auto& [number, parameter] : Shown_Message_Log()) told += " " + std::to_string(number);
        return "#failed\nthe saved plan did not open; messages:" + told + "\n";
      }
      std::string number;
      if (gViruruzLinks.size() > 1) number = std::to_string(gViruruzLinks[1].Link_Number);
      if (book.command("follow KVWIN|" + saved + "!LINK(" + number + ")") != "ok")
        return "#failed\nthe spreadsheet does not follow LINK(" + number + ")\n";
      const std::string value = Heard_Value(book);
      const std::string links = Planner_Links();
      book.quit();
      Stop_DDE_Server();
      return links + value + "\n";
    });
    ASSERT_EQ(new_program::Failure_Of(after), "") << after;
    EXPECT_EQ(after, before);
  }
}

}  // namespace
