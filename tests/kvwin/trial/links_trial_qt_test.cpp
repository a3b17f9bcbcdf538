// The link dialogs in the running program, as a preparer reaches them: a plan with two remote links
// from a spreadsheet and one planner link opened with File, Open; Edit, "Dynamic Data Exchange
// Links..." lists them and leads to the link source dialog; Options, "Link Options..." sets the
// link timeout. Pictures are saved for a person to look at.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/Link_Timeout_Frm.h"
#include "kvwin/links/Links_Frm.h"
#include "kvwin/links/Source_Frm.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/plan/Assumptions_Frm.h"
#include "tests/kvwin/trial/box_answerer.h"
#include "tests/kvwin/trial/preparer.h"

namespace {

namespace stdfs = std::filesystem;

class LinksOnScreen : public preparer::Program_Test {
 protected:
  // The bundled sample plan with links to a workbook beside it, saved under `name`.
  std::string Linked_Plan(const std::string& name) {
    std::ifstream in(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string plan = text.str();
    const std::string book = dir_ + "Book1.xls";
    std::ofstream(book) << "x";
    const std::string links = "DL 2 0 5 1 5 2 EXCEL|" + dir_ + "[Book1.xls]Sheet1 R3C2:R3C3\r\n" +
                              "DL 2 0 6 1 6 2 EXCEL|" + dir_ + "[Book1.xls]Sheet2 R4C2:R4C3\r\n" +
                              "SL 2 0 8 1 8 2 1 EXCEL|" + book + "\r\n";
    const auto end = plan.find("\nEF\r\n");
    EXPECT_NE(end, std::string::npos);
    plan.insert(end + 1, links);
    const std::string path = dir_ + name;
    std::ofstream(path, std::ios::binary) << plan;
    return path;
  }
};

TEST_F(LinksOnScreen, TheLinksDialogListsAPlansSpreadsheetLinksAndLeadsToTheirSource) {
  const std::string plan = Linked_Plan("LINKED.KV");
  QStringList remote_lines, planner_lines;
  QString application, file, range, status, item, source_text, source_title;
  bool list_disabled_while_editing = false;
  const int code = preparer::Program_Test::Run("", [&](preparer::Hands& u) {
    // The plan opened; its links are not connected again now.
    u.On_Modal([&](QWidget* dialog) { preparer::Type_File_Name(dialog, plan); });
    u.On_Box([&](QMessageBox* box) {
      EXPECT_TRUE(box->text().contains("links")) << box->text().toStdString();
      preparer::Press(box, "No");
    });
    u.Menu('F', 'O');
    u.Pause(500);
    ASSERT_EQ(Remote_Link_Count(), 2);
    u.On_Modal([&](QWidget* modal) {
      auto* links = qobject_cast<Links_Frm*>(modal);
      ASSERT_NE(links, nullptr) << modal->windowTitle().toStdString();
      for (int i = 0; i < links->To_Lst->count(); ++i) remote_lines << links->To_Lst->item(i)->text();
      for (int i = 0; i < links->From_Lst->count(); ++i) planner_lines << links->From_Lst->item(i)->text();
      application = links->Source_App_Lbl[1]->text();
      file = links->Source_File_Lbl[1]->text();
      range = links->Range_Lbl[1]->text();
      status = links->Status_Lbl[1]->text();
      item = links->Item_Lbl[1]->text();
      links->grab().save(preparer::Pictures() + "links-01-links-dialog.png");
      // Edit opens the link source dialog for the current link; Cancel ends it.
      u.On_Modal(
          [&](QWidget* over) {
            auto* source = qobject_cast<Source_Frm*>(over);
            ASSERT_NE(source, nullptr) << over->windowTitle().toStdString();
            source_title = source->windowTitle();
            source_text = source->Source_Txt->text();
            list_disabled_while_editing = !links->isEnabled();
            source->grab().save(preparer::Pictures() + "links-02-link-source.png");
            preparer::Press(source, "Cancel");
          },
          links);
      preparer::Press(links, "Edit");
      preparer::Press(links, "Close");
    });
    u.Menu('E', 'X');
    u.Pause(300);
    // Link Options: a new timeout applied with OK.
    u.On_Modal([&](QWidget* modal) {
      auto* options = qobject_cast<Link_Timeout_Frm*>(modal);
      ASSERT_NE(options, nullptr) << modal->windowTitle().toStdString();
      options->grab().save(preparer::Pictures() + "links-03-link-options.png");
      options->Interval_Cmb->lineEdit()->selectAll();
      QTest::keyClicks(options->Interval_Cmb->lineEdit(), "9");
      preparer::Press(options, "OK");
    });
    u.Menu('O', 'K');
    u.Pause(300);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(remote_lines, QStringList({"1", "2"}));
  EXPECT_EQ(planner_lines, QStringList({"1"}));
  EXPECT_EQ(application, "EXCEL");
  EXPECT_EQ(file, QString::fromStdString(dir_ + "[Book1.xls]Sheet1"));
  EXPECT_EQ(range, "R3C2:R3C3");
  EXPECT_EQ(status, "Inactive") << "not connected again at opening";
  EXPECT_EQ(item, "Link(1)");
  EXPECT_EQ(source_title, "Source");
  EXPECT_EQ(source_text, QString::fromStdString("EXCEL|" + dir_ + "[Book1.xls]Sheet1!R3C2:R3C3"));
  EXPECT_TRUE(list_disabled_while_editing);
  EXPECT_EQ(gLinkTimeout, 9);
}

// A plan never saved gets a made-up name in the client-files folder when its cells are copied, so
// that the copy can carry a link. When that save fails the copy is text only and the preparer is
// told once for the plan; a plan made after it (File > New Client File) is told again at its own
// first copy. The folder's "Client1.kv" is a folder here, so the made-up save cannot be written.
TEST_F(LinksOnScreen, ACopyThatCannotCarryALinkIsToldOncePerPlan) {
  const std::string clients = dir_ + "clients/";
  stdfs::create_directories(clients + "Client1.kv");
  std::ofstream(dir_ + "data/KV.INI", std::ios::binary)
      << "[Setup]\r\nDont_Repeat_Webupdate_Msg=-1\r\nDefault_Data_Directory=" << clients << "\r\n";
  struct Copy {
    const char* plan;
    size_t told = 0;
  };
  std::vector<Copy> copies = {{"the plan at start, first copy"}, {"the plan at start, second copy"},
                              {"a new plan, first copy"}, {"a new plan, second copy"}};
  preparer::Boxes boxes;
  const int code = preparer::Program_Test::Run("", [&](preparer::Hands& u) {
    preparer::Answer_Boxes(u.Main(), boxes);
    for (size_t i = 0; i < copies.size(); ++i) {
      if (i == 2) {
        u.New_Client_File();
        u.On_Modal([](QWidget* modal) {
          if (auto* dialog = qobject_cast<Assumptions_Frm*>(modal)) QTest::mouseClick(dialog->OK_But, Qt::LeftButton);
        });
        u.Pause(500);
      }
      ASSERT_NE(u.Active(), nullptr) << copies[i].plan;
      u.Front();
      u.Click_Cell(2, 3);
      const size_t before = boxes.notices.size();
      QTest::keyClick(u.Keyboard(), Qt::Key_C, Qt::ControlModifier);
      u.Pause(400);
      for (size_t n = before; n < boxes.notices.size(); ++n)
        if (boxes.notices[n].find("Save the plan under a name to paste links") != std::string::npos) ++copies[i].told;
    }
  });
  EXPECT_EQ(code, 0);
  const size_t expected[] = {1, 0, 1, 0};
  for (size_t i = 0; i < copies.size(); ++i) EXPECT_EQ(copies[i].told, expected[i]) << copies[i].plan;
  EXPECT_FALSE(stdfs::exists(clients + "Client2.kv")) << "the made-up name is the first free one";
}

}  // namespace
