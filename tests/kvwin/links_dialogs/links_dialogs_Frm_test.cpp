// The link dialogs on screen, tried as a preparer would, on the sample plan with remote links from
// a spreadsheet and planner links served to other programs: the links dialog's lists, details,
// deletes and colour switches; the link options read and written in KV.INI; the link source
// dialog's checks and its re-pointing of a workbook's links. Pictures of the dialogs are saved for
// a person to look at.
#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "kvwin/common/Text1252_qt.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/links/KVLINKDLG.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVLNKOPT.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/partners/KVXLAUTO.h"
#include "kvwin/links/KVRELINK.h"
#include "kvwin/links/KVRMTLNK.h"
#include "kvwin/links/Link_Timeout_Frm.h"
#include "kvwin/links/Links_Frm.h"
#include "kvwin/links/Source_Frm.h"
#include "tests/common/help_button.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "platform/forms/forms.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/worksheet/KVELIMCASES.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "platform/dde/dde.h"
#include "platform/profile/profile.h"
#include "tests/common/qt_app.h"
#include "tests/kvwin/files_read/sample_plan_fixture.h"
#include "tests/kvwin/links/link_test_support.h"
#include "tests/kvwin/links_dialogs/expand_columns.h"

// The program's palette, which the link colour must come from for the workbooks to be painted.
extern basic::Array1<basic::Int32> Color_Palette;
void Init_Color_Palette();

namespace {

using basic::Int16;
using Messages = std::vector<std::pair<Int16, std::string>>;

// A spreadsheet with its workbooks open: it answers a link on any of their sheets.
struct Workbooks {
  long instance = 0;
  std::vector<std::string> books;  // "[Book1.xls]"
  std::vector<std::string> taken;  // the commands it was given
  // A workbook reached by any topic that names it (its sheets and its full path).
  bool any_topic_naming_the_book = false;
  // The commands it refuses, and what it answers when asked why.
  std::function<bool(const std::string&)> refuse;
  std::string refusal;
  // The text of a range it serves (every cell a figure unless a test says otherwise), and the
  // reference of its last selection, as a copy names it.
  std::function<std::string(const std::string& item)> range_text = [](const std::string&) {
    return std::string("1\t2\t3\r\n");
  };
  std::string selection;
  explicit Workbooks(std::vector<std::string> open) : books(std::move(open)) {
    instance = dde::Initialize([this](const dde::Transaction& t) {
      dde::Reply r;
      if (t.type == dde::XTYP_CONNECT) {
        // The program's command topic, a sheet of the workbook ("[Book1.xls]Sheet1"), or the
        // workbook by its name ("Book1.xls").
        if (dde::Same_Name(t.hsz1, "System")) r.result = 1;
        for (const std::string& b : books)
          if (basic::UCase(t.hsz1).rfind(basic::UCase(b), 0) == 0 ||
              basic::UCase("[" + t.hsz1 + "]") == basic::UCase(b) ||
              (any_topic_naming_the_book && basic::UCase(t.hsz1).find(basic::UCase(b.substr(1, b.size() - 2))) !=
                                                std::string::npos))
            r.result = 1;
      } else if (t.type == dde::XTYP_ADVSTART) {
        r.result = 1;
      } else if ((t.type == dde::XTYP_REQUEST || t.type == dde::XTYP_ADVREQ) && t.hsz2 == "Refusal") {
        r.data = refusal;
      } else if ((t.type == dde::XTYP_REQUEST || t.type == dde::XTYP_ADVREQ) && t.hsz2 == "Selection") {
        r.data = selection;
      } else if (t.type == dde::XTYP_REQUEST || t.type == dde::XTYP_ADVREQ) {
        r.data = range_text(t.hsz2);
      } else if (t.type == dde::XTYP_EXECUTE) {
        taken.push_back(t.data);
        // [Select("Sheet2","R1C1:R1C4")]: the copy then names that sheet's range.
        const size_t at = t.data.find("[Select(\"");
        const size_t comma = at == std::string::npos ? std::string::npos : t.data.find("\",\"", at);
        const size_t end = comma == std::string::npos ? std::string::npos : t.data.find("\")]", comma);
        if (end != std::string::npos)
          selection = "EXCEL|/home/pat/Books/[Book1.xls]" + t.data.substr(at + 9, comma - at - 9) + "!" +
                      t.data.substr(comma + 3, end - comma - 3);
        r.result = refuse && refuse(t.data) ? 0 : dde::DDE_FACK;
      }
      return r;
    });
    dde::Name_Service_Register(instance, "EXCEL");
  }
  ~Workbooks() { dde::Uninitialize(instance); }
  // How many of the commands taken hold the text.
  size_t count(const std::string& text) const {
    return static_cast<size_t>(std::count_if(taken.begin(), taken.end(),
                                             [&](const std::string& t) { return t.find(text) != std::string::npos; }));
  }
};


class Link_Dialogs : public Sample_Plan_Fixture {
 protected:
  static void SetUpTestSuite() { Ensure_Qt_Application(); }
  void SetUp() override {
    Sample_Plan_Fixture::SetUp();
    read_sample();
    Reset_Message_Ui();
    Start_Link_Test();
    gColorViruruzLinks = basic::True;
    gColorRemoteLinks = basic::True;
    gPlanChanged = 0;
    gChangedSinceBackup = 0;
    Shown_Message_Answer() = ansOK;
  }
  void TearDown() override {
    Reset_Remote_Links();
    dde::Reset_Links();
    Record_Shown_Messages(false);
    Shown_Message_Answer() = ansOK;
    gSelectedLinkIndex = 0;
    gExpandLinkColumns = 0;
    Sample_Plan_Fixture::TearDown();
  }
  // A remote link record on the federal wages worksheet, rows 3 to 3 + height - 1.
  static void remote(const std::string& source, const std::string& range, Int16 height = 1, Int16 width = 3,
                     Int16 deleted = 0) {
    if (gRemoteLinks.empty()) gRemoteLinks.resize(1);
    Remote_Link r;
    r.Worksheet = 2;
    r.Top_Row = 3;
    r.Bottom_Row = static_cast<Int16>(3 + height - 1);
    r.Left_Col = 1;
    r.Right_Col = width;
    r.Source = source;
    r.Remote_Item = range;
    r.Deleted = deleted;
    gRemoteLinks.push_back(r);
  }
  static void planner(Int16 number, const std::string& destination, Int16 active = basic::True) {
    if (gViruruzLinks.empty()) gViruruzLinks.resize(1);
    Viruruz_Link v;
    v.Worksheet = 2;
    v.Top_Row = 0;
    v.Bottom_Row = 4;
    v.Left_Col = 0;
    v.Right_Col = 2;
    v.Link_Number = number;
    v.Destination = destination;
    v.Active = active;
    gViruruzLinks.push_back(v);
  }
  static QStringList lines(QListWidget* list) {
    QStringList l;
    for (int i = 0; i < list->count(); ++i) l << list->item(i)->text();
    return l;
  }
  static void save(QWidget& w, const char* name) {
    QDir().mkpath(KV_TEST_BIN_DIR "/../test-output/kvwin_links_dialogs");
    EXPECT_TRUE(w.grab().save(QString(KV_TEST_BIN_DIR "/../test-output/kvwin_links_dialogs/") + name));
  }
  static Messages messages() { return Shown_Message_Log(); }
  // Shown and active, as a dialog the user opened: its lists take the focus from clicks and keys.
  static void open(QWidget& w) {
    w.show();
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
  }
  // The messages that tell a partner could not be reached (the stored data may bring others).
  static Messages reach_messages() {
    Messages m;
    for (const auto& e : Shown_Message_Log())
      if (e.first == 735 || e.first == 739 || e.first == 741) m.push_back(e);
    return m;
  }
  // The messages of the Update command (the data the links store may bring others).
  static Messages update_messages() {
    static const std::set<int> update{733, 735, 736, 738, 751, 752, 756, 757, 779};
    Messages m;
    for (const auto& e : Shown_Message_Log())
      if (update.count(e.first)) m.push_back(e);
    return m;
  }
  static bool current(QGroupBox* frame) {
    return frame->palette().color(QPalette::WindowText) == frame->palette().color(QPalette::ButtonText);
  }
  static inline const std::string kBook = "EXCEL|/home/pat/Books/[Book1.xls]Sheet1";
};

TEST_F(Link_Dialogs, TheListsShowTheLinksOfBothTablesAndTheDetailsOfTheCurrentLine) {
  remote(kBook, "R1C1:R1C3");
  remote("EXCEL|/home/pat/Books/[Book1.xls]Sheet2", "R4C1:R4C3", 1, 3, -1);  // deleted: keeps its slot
  remote("QPW|/home/pat/Smith & Sons.wb3", "$A:$B$2..$D$2");
  planner(5, "WINWORD|/home/pat/Letters/Smith.doc");
  planner(0, "", 0);  // provisional: stays in its slot, not listed
  planner(2, "");
  planner(9, "EXCEL|/home/pat/Books/Book1.xls");
  Links_Frm dialog(nullptr);
  open(dialog);
  EXPECT_EQ(dialog.windowTitle(), "Dynamic Data Exchange Links");
  EXPECT_EQ(lines(dialog.To_Lst), QStringList({"1", "3"})) << "a deleted link keeps its number";
  EXPECT_EQ(lines(dialog.From_Lst), QStringList({"2", "5", "9"})) << "by link number";
  // The table keeps the sorted order; the provisional record keeps its slot.
  ASSERT_EQ(gViruruzLinks.size(), 5u);
  EXPECT_EQ(gViruruzLinks[1].Link_Number, 2);
  EXPECT_EQ(gViruruzLinks[2].Active, 0);
  EXPECT_EQ(gViruruzLinks[3].Link_Number, 5);
  EXPECT_EQ(gViruruzLinks[4].Link_Number, 9);
  // Line 0 of each list is shown at opening.
  EXPECT_EQ(dialog.Source_App_Lbl[1]->text(), "EXCEL");
  EXPECT_EQ(dialog.Source_File_Lbl[1]->text(), "/home/pat/Books/[Book1.xls]Sheet1");
  EXPECT_EQ(dialog.Range_Lbl[1]->text(), "R1C1:R1C3");
  EXPECT_EQ(dialog.Status_Lbl[1]->text(), "Inactive");
  EXPECT_FALSE(dialog.Dest_Ws_Lbl[1]->text().isEmpty());
  EXPECT_EQ(dialog.Source_Top_Row_Lbl[1]->text(), "Column Headings");
  EXPECT_EQ(dialog.Source_Left_Col_Lbl[1]->text(), "Captions");
  // A planner link whose destination is not known yet.
  EXPECT_EQ(dialog.Dest_App_Lbl[1]->text(), "Unknown");
  EXPECT_EQ(dialog.Dest_File_Lbl[1]->text(), "Unknown");
  EXPECT_EQ(dialog.Item_Lbl[1]->text(), "Link(2)");
  for (QPushButton* b : {dialog.Delete_But, dialog.Update_But, dialog.Edit_But, dialog.Expand_But})
    EXPECT_TRUE(b->isEnabled());
  // Down in the remote list: link 3, a name with an ampersand shown as it is.
  dialog.To_Lst->setFocus();
  QTest::keyClick(dialog.To_Lst, Qt::Key_Down);
  EXPECT_EQ(dialog.Source_App_Lbl[1]->text(), "QPW");
  EXPECT_EQ(dialog.Source_File_Lbl[1]->text(), "/home/pat/Smith & Sons.wb3");
  // A click on a line of the other list makes its half current and shows that line.
  QListWidgetItem* nine = dialog.From_Lst->item(2);
  QTest::mouseClick(dialog.From_Lst->viewport(), Qt::LeftButton, {}, dialog.From_Lst->visualItemRect(nine).center());
  EXPECT_EQ(dialog.Item_Lbl[1]->text(), "Link(9)");
  EXPECT_EQ(dialog.Dest_App_Lbl[1]->text(), "EXCEL");
  EXPECT_TRUE(current(dialog.From_Fra));
  EXPECT_FALSE(current(dialog.To_Fra));
  EXPECT_FALSE(dialog.Source_App_Lbl[1]->isEnabled()) << "the other half's details stay, disabled";
  EXPECT_EQ(dialog.Source_App_Lbl[1]->text(), "QPW");
  save(dialog, "links.png");
}

TEST_F(Link_Dialogs, ReachingAListByTabShowsItsRememberedLineAgain) {
  remote(kBook, "R1C1:R1C3");
  planner(4, "");
  planner(6, "WINWORD|/home/pat/Letters/Smith.doc");
  Links_Frm dialog(nullptr);
  open(dialog);
  // The second planner line chosen with the mouse, then the remote list reached by clicking it.
  QTest::mouseClick(dialog.From_Lst->viewport(), Qt::LeftButton, {},
                    dialog.From_Lst->visualItemRect(dialog.From_Lst->item(1)).center());
  EXPECT_EQ(dialog.Item_Lbl[1]->text(), "Link(6)");
  QTest::mouseClick(dialog.To_Lst->viewport(), Qt::LeftButton, {},
                    dialog.To_Lst->visualItemRect(dialog.To_Lst->item(0)).center());
  EXPECT_TRUE(current(dialog.To_Fra));
  EXPECT_EQ(dialog.From_Lst->selectedItems().size(), 0) << "the other list's selection goes";
  EXPECT_EQ(dialog.Item_Lbl[1]->text(), "Link(6)") << "its details stay";
  // Tab leads back to the planner list: its remembered line is current, selected and shown.
  QTest::keyClick(dialog.To_Lst, Qt::Key_Tab);
  ASSERT_TRUE(dialog.From_Lst->hasFocus());
  EXPECT_TRUE(current(dialog.From_Fra));
  EXPECT_EQ(dialog.From_Lst->currentRow(), 1);
  EXPECT_TRUE(dialog.From_Lst->item(1)->isSelected());
  EXPECT_EQ(dialog.Item_Lbl[1]->text(), "Link(6)");
  // Update on a planner line without a destination does nothing.
  QTest::mouseClick(dialog.From_Lst->viewport(), Qt::LeftButton, {},
                    dialog.From_Lst->visualItemRect(dialog.From_Lst->item(0)).center());
  Shown_Message_Log().clear();
  gPlanChanged = 0;
  QTest::mouseClick(dialog.Update_But, Qt::LeftButton);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(gPlanChanged, 0);
  EXPECT_TRUE(dialog.isEnabled());
}

TEST_F(Link_Dialogs, ALongSourcePathIsShortenedByWholeFoldersToFitItsPane) {
  const std::string folder = "/home/pat/Clients/Smith and Sons Partnership/Tax Years/2017 Returns/Workpapers/";
  remote("EXCEL|" + folder + "[Book1.xls]Sheet1", "R1C1:R1C3");
  Links_Frm dialog(nullptr);
  const std::string shown = From_QString(dialog.Source_File_Lbl[1]->text());
  EXPECT_LT(shown.size(), folder.size());
  EXPECT_NE(shown.find("..."), std::string::npos) << shown;
  EXPECT_EQ(shown.substr(shown.size() - 17), "[Book1.xls]Sheet1") << shown;
  EXPECT_EQ(gRemoteLinks[1].Source, "EXCEL|" + folder + "[Book1.xls]Sheet1") << "the link itself is unchanged";
}

TEST_F(Link_Dialogs, DeleteAsksFirstAndTakesTheChosenLinks) {
  struct Case {
    const char* what;
    int remotes, planners;
    bool remote_half;
    std::vector<int> selected;  // lines
    Int16 answer;
    Messages asked;
    QStringList left;  // lines left in the list
    bool list_enabled, commands_enabled;
  };
  const Case cases[] = {
      {"the only remote link, planner links present", 1, 2, true, {0}, ansOK,
       {{725, "^1 #1 to Karvel?"}}, {}, false, true},
      {"the only link of the plan", 1, 0, true, {0}, ansOK, {{725, "^1 #1 to Karvel?"}}, {}, false, false},
      {"two of three planner links", 0, 3, false, {0, 2}, ansOK,
       {{725, "^1's 1 and 3 from Karvel?"}, {740, ""}}, {"2"}, true, true},
      {"all remote links by message 846", 3, 0, true, {1}, ansDeleteAll,
       {{846, "^1 #2 to Karvel?"}}, {}, false, false},
      {"one of three remote links by message 846", 3, 0, true, {1}, ansOK,
       {{846, "^1 #2 to Karvel?"}}, {"1", "3"}, true, true},
      {"cancelled", 2, 1, true, {0, 1}, ansCancel, {{725, "^1s 1 and 2 to Karvel?"}}, {"1", "2"}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_Remote_Links();
    for (int i = 0; i < c.remotes; ++i) remote(kBook, "R" + std::to_string(i + 1) + "C1:R" + std::to_string(i + 1) + "C3");
    for (int i = 0; i < c.planners; ++i) planner(static_cast<Int16>(i + 1), "");
    gPlanChanged = 0;
    Init_Color_Palette();
    gColorRemoteLinkTo = Color_Palette(12);
    Workbooks excel({"[Book1.xls]"});
    Links_Frm dialog(nullptr);
    open(dialog);
    QListWidget* list = c.remote_half ? dialog.To_Lst : dialog.From_Lst;
    list->setFocus();
    list->clearSelection();
    for (int line : c.selected) list->item(line)->setSelected(true);
    Shown_Message_Log().clear();
    Shown_Message_Answer() = c.answer;
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(messages(), c.asked);
    EXPECT_EQ(lines(list), c.left);
    EXPECT_EQ(list->isEnabled(), c.list_enabled);
    EXPECT_EQ(dialog.Delete_But->isEnabled(), c.commands_enabled);
    EXPECT_EQ(dialog.Edit_But->isEnabled(), c.commands_enabled);
    if (c.answer == ansCancel) {
      EXPECT_EQ(gPlanChanged, 0) << "a cancelled delete changes nothing";
      EXPECT_EQ(excel.count("[Font."), 0u) << "the workbook is neither unpainted nor painted";
      for (size_t i = 1; i < gRemoteLinks.size(); ++i) EXPECT_EQ(gRemoteLinks[i].Deleted, 0);
      continue;
    }
    EXPECT_EQ(gPlanChanged, basic::True);
    // The workbook's ranges unpainted before the delete, the remaining ones painted after it.
    const size_t remote_before = static_cast<size_t>(c.remotes), remote_after = c.remote_half ? static_cast<size_t>(c.left.size()) : remote_before;
    EXPECT_EQ(excel.count("[Font.Uncolor("), remote_before);
    EXPECT_EQ(excel.count("[Font.ColorIndex("), remote_after);
    if (c.left.isEmpty()) {
      QGroupBox* frame = c.remote_half ? dialog.To_Fra : dialog.From_Fra;
      EXPECT_EQ(frame->title(), c.remote_half ? "To Karvel" : "From Karvel") << "the access key goes";
      if (c.commands_enabled) {
        EXPECT_TRUE(current(c.remote_half ? dialog.From_Fra : dialog.To_Fra));
      }
    }
    // The table records of the lines that went.
    if (c.remote_half) {
      int deleted = 0;
      for (size_t i = 1; i < gRemoteLinks.size(); ++i) deleted += gRemoteLinks[i].Deleted == -1;
      EXPECT_EQ(deleted, c.remotes - c.left.size());
    } else {
      int active = 0;
      for (size_t i = 1; i < gViruruzLinks.size(); ++i) active += gViruruzLinks[i].Active != 0;
      EXPECT_EQ(active, c.left.size());
      if (!c.left.isEmpty()) {
        EXPECT_EQ(dialog.Item_Lbl[1]->text(), "Link(" + c.left[0] + ")");
      }
    }
  }
}

TEST_F(Link_Dialogs, TheColourSwitchesApplyOnlyWhenTheDialogIsClosedWithClose) {
  remote(kBook, "R1C1:R1C3");
  planner(1, "");
  struct Case {
    bool viruruz, remote;  // the boxes as left
    bool title_bar;        // closed from the title bar
    Int16 want_viruruz, want_remote;
    int excel_calls;
  };
  const Case cases[] = {
      {true, true, false, -1, -1, 0},    // unchanged: neither recolouring runs
      {false, true, false, 0, -1, 0},    // planner colouring off
      {true, false, false, -1, 0, 1},    // workbook colouring off: the workbooks are told
      {false, false, true, -1, -1, 0},   // the title bar drops the changes
  };
  for (const Case& c : cases) {
    gColorViruruzLinks = basic::True;
    gColorRemoteLinks = basic::True;
    Init_Color_Palette();
    gColorRemoteLinkTo = Color_Palette(12);
    Workbooks excel({"[Book1.xls]"});
    Links_Frm dialog(nullptr);
    open(dialog);
    // The switches stand at their designed places, 5,400 and 6,240 twips down, and the lower one
    // lies wholly inside the dialog, where the click below reaches it.
    EXPECT_EQ(dialog.Color_Viruruz_Chk->y(), static_cast<int>(5400 / forms::kTwipsPerPixelX + 0.5));
    EXPECT_EQ(dialog.Color_Remote_Chk->y(), static_cast<int>(6240 / forms::kTwipsPerPixelX + 0.5));
    EXPECT_TRUE(dialog.rect().contains(dialog.Color_Remote_Chk->geometry()));
    EXPECT_TRUE(dialog.Color_Viruruz_Chk->isChecked());
    EXPECT_TRUE(dialog.Color_Remote_Chk->isChecked());
    if (!c.viruruz) QTest::mouseClick(dialog.Color_Viruruz_Chk, Qt::LeftButton);
    if (!c.remote) QTest::mouseClick(dialog.Color_Remote_Chk, Qt::LeftButton);
    EXPECT_EQ(gColorViruruzLinks, -1) << "nothing changes before Close";
    if (c.title_bar) {
      dialog.close();
    } else {
      QTest::mouseClick(dialog.Close_But, Qt::LeftButton);
    }
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(gColorViruruzLinks, c.want_viruruz);
    EXPECT_EQ(gColorRemoteLinks, c.want_remote);
    EXPECT_EQ(excel.count("[Font.Uncolor("), static_cast<size_t>(c.excel_calls)) << "the workbook's ranges unpainted";
  }
}

TEST_F(Link_Dialogs, EditOpensTheSourceDialogForEachChosenLinkUntilCancel) {
  remote(kBook, "R1C1:R1C3");
  remote(kBook, "R2C1:R2C3");
  remote(kBook, "R3C1:R3C3");
  Links_Frm dialog(nullptr);
  open(dialog);
  dialog.To_Lst->setFocus();
  QApplication::processEvents();
  dialog.To_Lst->selectAll();
  std::vector<QString> seen;
  int shown = 0;
  // The first source dialog is left as it is with OK; the second is cancelled.
  std::function<void()> act = [&] {
    auto* source = qobject_cast<Source_Frm*>(QApplication::activeModalWidget());
    if (!source) {
      QTimer::singleShot(10, act);
      return;
    }
    seen.push_back(source->Source_Txt->text());
    ++shown;
    EXPECT_FALSE(dialog.isEnabled()) << "the links dialog waits";
    QTest::mouseClick(shown == 1 ? source->OK_But : source->Cancel_But, Qt::LeftButton);
    if (shown == 1) QTimer::singleShot(10, act);
  };
  QTimer::singleShot(10, act);
  QTest::mouseClick(dialog.Edit_But, Qt::LeftButton);
  ASSERT_EQ(shown, 2) << "Cancel in the second ends the series";
  EXPECT_EQ(seen[0], QString::fromStdString(kBook + "!R1C1:R1C3"));
  EXPECT_EQ(seen[1], QString::fromStdString(kBook + "!R2C1:R2C3"));
  EXPECT_EQ(gSelectedLinkIndex, -1);
  EXPECT_TRUE(dialog.isEnabled());
}

TEST_F(Link_Dialogs, TheSourceDialogRefusesWhatNoSpreadsheetCanServe) {
  remote(kBook, "R1C1:R2C3", 2, 3);
  struct Case {
    const char* typed;
    Messages want;
  };
  const Case cases[] = {
      {"", {{730, ""}}},
      {"EXCEL/home/pat/Books/[Book1.xls]Sheet1", {{731, "^1Specification"}}},
      {"EXCEL!R1C1|/home/pat/Books/[Book1.xls]Sheet1", {{731, "^1Specification"}}},
      {"EXCEL|/home/pat/Books/[Book1.xls]Sheet1!", {{731, "^1Specification"}}},
      {"WINWORD|/home/pat/Letters/Smith.doc!R1C1:R2C3", {{731, "^1Application"}}},
      {"EXCEL|/home/pat/Books/[Book1.xls]Sheet1!R1C1:R3C3", {{731, "^1Range"}}},  // three rows for two
      {"EXCEL|/home/pat/Books/[Book1.xls]Sheet1!A1:C2", {{731, "^1Range"}}},
      {"EXCEL|/home/pat/Books/[Book1.xls]Sheet1!r1c1:r2c3", {}},  // unchanged but for case: closes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    gSelectedLinkIndex = 1;
    gPlanChanged = 0;
    Source_Frm source(false, nullptr);
    source.show();
    EXPECT_EQ(source.windowTitle(), "Source");
    EXPECT_EQ(source.Source_Lbl->text(), "&Source: Application|File!Range");
    EXPECT_EQ(source.Source_Txt->text(), QString::fromStdString(kBook + "!R1C1:R2C3"));
    source.Source_Txt->setFocus();
    source.Source_Txt->clear();
    QTest::keyClicks(source.Source_Txt, c.typed);
    Shown_Message_Log().clear();
    QTest::keyClick(source.Source_Txt, Qt::Key_Return);
    EXPECT_EQ(messages(), c.want);
    EXPECT_EQ(source.isVisible(), !c.want.empty()) << "a refused text keeps the dialog open";
    EXPECT_EQ(gRemoteLinks[1].Source, kBook) << "nothing is changed";
    EXPECT_EQ(gRemoteLinks[1].Remote_Item, "R1C1:R2C3");
    EXPECT_EQ(gPlanChanged, 0);
  }
}

TEST_F(Link_Dialogs, ANewSourceMovesEveryLinkOfTheWorkbookAndItsPlannerLinks) {
  Workbooks excel({"[Book2.xls]"});
  // Links made as Paste Link makes them, each with its conversation.
  const std::pair<std::string, std::string> links[] = {
      {kBook, "R1C1:R1C3"},                                      // the edited link
      {"EXCEL|/home/pat/Books/[Book1.xls]Sheet2", "R7C1:R7C3"},  // another sheet
      {"EXCEL|/home/pat/Books/[Book1.xls]Sheet1", "R9C1:R9C3"},  // the same sheet
      {"EXCEL|/home/pat/Books/[Other.xls]Sheet1", "R1C1:R1C3"},  // another workbook
  };
  for (const auto& [source, range] : links) Add_Remote_Link(2, 0, 3, 1, 3, 3, source, range);
  ASSERT_EQ(Remote_Link_Count(), 4);
  planner(1, "EXCEL|/home/pat/Books/Book1.xls");
  planner(2, "WINWORD|/home/pat/Letters/Smith.doc");
  Shown_Message_Log().clear();
  gSelectedLinkIndex = 1;
  const double before[] = {Cell_Value(2, 3, 1), Cell_Value(2, 3, 2), Cell_Value(2, 3, 3)};
  Source_Frm source(false, nullptr);
  source.show();
  source.Source_Txt->setText("EXCEL|/home/pat/Moved/[Book2.xls]Summary!R5C2:R5C4");
  save(source, "link_source.png");
  QTest::mouseClick(source.OK_But, Qt::LeftButton);
  EXPECT_FALSE(source.isVisible());
  EXPECT_EQ(gRemoteLinks[1].Source, "EXCEL|/home/pat/Moved/[Book2.xls]Summary");
  EXPECT_EQ(gRemoteLinks[1].Remote_Item, "R5C2:R5C4") << "only the edited link takes the new range";
  EXPECT_EQ(gRemoteLinks[2].Source, "EXCEL|/home/pat/Moved/[Book2.xls]Sheet2") << "keeps its own sheet";
  EXPECT_EQ(gRemoteLinks[2].Remote_Item, "R7C1:R7C3");
  EXPECT_EQ(gRemoteLinks[3].Source, "EXCEL|/home/pat/Moved/[Book2.xls]Summary") << "moves with the edited sheet";
  EXPECT_EQ(gRemoteLinks[4].Source, "EXCEL|/home/pat/Books/[Other.xls]Sheet1") << "another workbook stays";
  EXPECT_EQ(gViruruzLinks[1].Destination, "EXCEL|/home/pat/Moved/Book2.xls");
  EXPECT_EQ(gViruruzLinks[2].Destination, "WINWORD|/home/pat/Letters/Smith.doc");
  EXPECT_EQ(gExcelLinkFile, "/home/pat/Moved/Book2.xls") << "the path keeps its letters' case";
  EXPECT_EQ(gPlanChanged, basic::True);
  // The moved links follow the workbook but stay inactive until the user updates them: what the
  // open workbook sends (1, 2, 3) is not stored.
  for (Int16 i = 1; i <= 3; ++i) EXPECT_EQ(gRemoteLinks[i].Live, 0) << i;
  for (Int16 c = 1; c <= 3; ++c) EXPECT_EQ(Cell_Value(2, 3, c), before[c - 1]) << c;
  // The links reached the open workbook, but its file is not on this machine: one message.
  EXPECT_EQ(reach_messages(), (Messages{{735, "^1Destination^2/home/pat/Moved/Book2.xls^3LibreOffice Calc"}}));
}

TEST_F(Link_Dialogs, ANewDestinationGoesToEveryPlannerLinkOfTheOldDocument) {
  planner(1, "");
  planner(2, "");
  planner(3, "WINWORD|/home/pat/Letters/Smith.doc");
  gSelectedLinkIndex = 1;
  Source_Frm source(true, nullptr);
  source.show();
  EXPECT_EQ(source.windowTitle(), "Destination");
  EXPECT_EQ(source.Source_Lbl->text(), "&Destination: Application|File");
  source.Source_Txt->setText("WINWORD|/home/pat/Letters/Jones.doc");
  Shown_Message_Log().clear();
  QTest::mouseClick(source.OK_But, Qt::LeftButton);
  EXPECT_EQ(gViruruzLinks[1].Destination, "WINWORD|/home/pat/Letters/Jones.doc");
  EXPECT_EQ(gViruruzLinks[2].Destination, "WINWORD|/home/pat/Letters/Jones.doc") << "the other link without one";
  EXPECT_EQ(gViruruzLinks[3].Destination, "WINWORD|/home/pat/Letters/Smith.doc");
  EXPECT_EQ(gWordLinkFile, "/home/pat/Letters/Jones.doc") << "the path keeps its letters' case";
  EXPECT_EQ(messages(), (Messages{{735, "^1Destination^2/home/pat/Letters/Jones.doc^3LibreOffice Writer"}}));
  // Cancel and Esc hand -1 back and change nothing; the title bar's close button changes
  // nothing but lets a series of edits go on.
  struct Leave {
    const char* how;
    Int16 index_after;
  };
  for (const Leave& l : {Leave{"Cancel", -1}, Leave{"Esc", -1}, Leave{"title bar", 3}}) {
    SCOPED_TRACE(l.how);
    gSelectedLinkIndex = 3;
    Source_Frm again(true, nullptr);
    open(again);
    again.Source_Txt->setText("WPWIN|/x.wpd");
    if (l.how == std::string("Cancel")) {
      QTest::mouseClick(again.Cancel_But, Qt::LeftButton);
    } else if (l.how == std::string("Esc")) {
      QTest::keyClick(again.Source_Txt, Qt::Key_Escape);
    } else {
      again.close();
    }
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(gSelectedLinkIndex, l.index_after);
    EXPECT_EQ(gViruruzLinks[3].Destination, "WINWORD|/home/pat/Letters/Smith.doc");
  }
}

TEST_F(Link_Dialogs, ANewWorkbookForAPlannerLinkTakesTheRemoteLinksOfTheOldOneAlong) {
  // Nothing answers: each remote link that follows fails to reach its workbook, but only the
  // first failure is told.
  Add_Remote_Link(2, 0, 3, 1, 3, 3, "EXCEL|/home/pat/Books/[Book1.xls]Sheet2", "R1C1:R1C3");
  Add_Remote_Link(2, 0, 4, 1, 4, 3, "EXCEL|/home/pat/Books/[Book1.xls]Sheet1", "R2C1:R2C3");
  Add_Remote_Link(2, 0, 5, 1, 5, 3, "EXCEL|/home/pat/Books/[Other.xls]Sheet1", "R3C1:R3C3");
  planner(1, "EXCEL|/home/pat/Books/Book1.xls");
  Shown_Message_Log().clear();
  gSelectedLinkIndex = 1;
  Source_Frm source(true, nullptr);
  source.show();
  EXPECT_EQ(source.Source_Txt->text(), "EXCEL|/home/pat/Books/Book1.xls");
  source.Source_Txt->setText("EXCEL|/home/pat/Moved/Book2.xls");
  QTest::mouseClick(source.OK_But, Qt::LeftButton);
  EXPECT_EQ(gViruruzLinks[1].Destination, "EXCEL|/home/pat/Moved/Book2.xls");
  EXPECT_EQ(gRemoteLinks[1].Source, "EXCEL|/home/pat/Moved/[Book2.xls]Sheet2") << "each keeps its sheet";
  EXPECT_EQ(gRemoteLinks[2].Source, "EXCEL|/home/pat/Moved/[Book2.xls]Sheet1");
  EXPECT_EQ(gRemoteLinks[3].Source, "EXCEL|/home/pat/Books/[Other.xls]Sheet1");
  EXPECT_EQ(gRemoteLinks[1].Remote_Item, "R1C1:R1C3");
  EXPECT_EQ(gExcelLinkFile, "/home/pat/Moved/Book2.xls") << "the path keeps its letters' case";
  EXPECT_EQ(reach_messages(), (Messages{{735, "^1Source^2/home/pat/Moved/Book2.xls^3LibreOffice Calc"}}));
}

TEST_F(Link_Dialogs, UpdateReconnectsTheChosenRemoteLinksAndAsksAboutTheOtherSheets) {
  Saved_Workbook saved("kv_update_links_");
  const std::string folder = saved.dir.string() + "/";
  struct Case {
    const char* what;
    bool open;          // the workbook answers
    Int16 answer;       // to the question about the other sheet
    Messages want;
    Int16 live1, live2;  // afterwards
    bool plan_changed;
    bool held_elsewhere = false;  // another office program holds the workbook open
  };
  const Case cases[] = {
      {"the other sheet too", true, ansYes,
       {{756, "^1to^2from source^3" + saved.book + "^4LibreOffice Calc"}}, -1, -1, true},
      {"the current link only", true, ansNo,
       {{756, "^1to^2from source^3" + saved.book + "^4LibreOffice Calc"}}, -1, 0, true},
      // Nothing answers and no spreadsheet can be started: the command stops at the first link
      // and shows the links it would have worked on as inactive.
      {"nothing answers", false, ansYes,
       {{756, "^1to^2from source^3" + saved.book + "^4LibreOffice Calc"}, {733, "^1LibreOffice Calc"}}, 0, 0, false},
      // Another office program holds the workbook open: the user is told who and what to do, and
      // no spreadsheet is started to stop at its lock.
      {"held open elsewhere", false, ansYes,
       {{756, "^1to^2from source^3" + saved.book + "^4LibreOffice Calc"},
        {779, "^1" + saved.book + "^2pat on workstation, 19.12.2026 21:30^3" + folder + ".~lock.Book1.xls#"}},
       0, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_Remote_Links();
    std::optional<Workbooks> excel;
    Add_Remote_Link(2, 0, 3, 1, 3, 3, "EXCEL|" + folder + "[Book1.xls]Sheet1", "R1C1:R1C3");
    Add_Remote_Link(2, 0, 4, 1, 4, 3, "EXCEL|" + folder + "[Book1.xls]Sheet2", "R2C1:R2C3");
    Add_Remote_Link(2, 0, 5, 1, 5, 3, "EXCEL|" + folder + "[Other.xls]Sheet1", "R3C1:R3C3");
    ASSERT_EQ(gRemoteLinks[1].Live, 0);
    if (c.open) excel.emplace(std::vector<std::string>{"[Book1.xls]"});
    const std::string lock = folder + ".~lock.Book1.xls#";
    if (c.held_elsewhere) std::ofstream(lock) << ",pat,workstation,19.12.2026 21:30,file:///home/pat/.config/office;";
    gPlanChanged = 0;
    Links_Frm dialog(nullptr);
    open(dialog);
    Shown_Message_Log().clear();
    Shown_Message_Answer() = c.answer;
    QTest::mouseClick(dialog.Update_But, Qt::LeftButton);
    EXPECT_EQ(update_messages(), c.want);
    EXPECT_EQ(gRemoteLinks[1].Live, c.live1);
    EXPECT_EQ(gRemoteLinks[2].Live, c.live2);
    EXPECT_EQ(gRemoteLinks[3].Live, 0) << "another workbook is left alone";
    EXPECT_EQ(gPlanChanged != 0, c.plan_changed);
    EXPECT_TRUE(dialog.isEnabled());
    EXPECT_EQ(dialog.Status_Lbl[1]->text(), QString(c.live1 ? "Active" : "Inactive"));
    std::filesystem::remove(lock);
  }
}

// Expand over a workbook that answers on any topic naming it, with the link colours in the
// spreadsheet's palette.
class Link_Expand : public Link_Dialogs {
 protected:
  void SetUp() override {
    Link_Dialogs::SetUp();
    ASSERT_GE(gColumnCount, 5);
    Init_Color_Palette();
    gColorRemoteLinkTo = Color_Palette(12);
    gColorRemoteLinkFrom = Color_Palette(13);
  }
  // A remote link of one row on the wages worksheet over display columns left..right.
  static void remote_at(Int16 row, int left, int right, const std::string& source, const std::string& range) {
    Add_Remote_Link(2, 0, row, gColumnMap(static_cast<Int16>(left)), row, gColumnMap(static_cast<Int16>(right)),
                    source, range);
  }
  // An active planner link over display columns 1..2 of rows 1-4.
  static void planner_at(Int16 number, const std::string& destination) {
    if (gViruruzLinks.empty()) gViruruzLinks.resize(1);
    Viruruz_Link v;
    v.Worksheet = 2;
    v.Top_Row = 1;
    v.Bottom_Row = 4;
    v.Left_Col = gColumnMap(1);
    v.Right_Col = gColumnMap(2);
    v.Link_Number = number;
    v.Destination = destination;
    v.Active = basic::True;
    gViruruzLinks.push_back(v);
  }
  static Messages expand_messages() {
    static const std::set<int> expand{851, 852, 853, 854, 856, 857, 858, 859, 860, 756};
    Messages m;
    for (const auto& e : Shown_Message_Log())
      if (expand.count(e.first)) m.push_back(e);
    return m;
  }
  static inline const std::string kSheet2 = "EXCEL|/home/pat/Books/[Book1.xls]Sheet2";
};

TEST_F(Link_Expand, OneRemoteLinkWidensAndOnConsentTheOthersOverItsColumns) {
  struct Case {
    const char* what;
    QString typed;
    bool cancel;
    Int16 answer;          // to the question about the other links
    bool colour;           // the dialog's remote colour switch
    Messages want;
    std::vector<std::string> items;  // links 1-5 afterwards
  };
  // Links 1-3 read one row and three columns each; 4 covers other plan columns; 5 is another
  // program's. Widened by n, R1C1:R1C3 reads from its first cell three columns plus n: R1C1:R1C(3+n).
  const std::vector<std::string> unchanged = {"R1C1:R1C3", "R2C1:R2C3", "R3C1:R3C3", "R4C1:R4C3", "$A:$A$5..$C$5"};
  const Case cases[] = {
      {"yes: the links over the same columns too", "1", false, ansYes, true,
       {{856, "^1to^21"}, {858, ""}}, {"R1C1:R1C4", "R2C1:R2C4", "R3C1:R3C4", "R4C1:R4C3", "$A:$A$5..$C$5"}},
      {"no: the chosen link only, by two", "2", false, ansNo, false,
       {{856, "^1to^22"}, {858, ""}}, {"R1C1:R1C5", "R2C1:R2C3", "R3C1:R3C3", "R4C1:R4C3", "$A:$A$5..$C$5"}},
      {"cancel in the column dialog", "1", true, ansYes, true, {}, unchanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_Remote_Links();
    remote_at(3, 1, 3, kBook, "R1C1:R1C3");
    remote_at(4, 1, 3, kSheet2, "R2C1:R2C3");
    remote_at(5, 1, 3, kBook, "R3C1:R3C3");
    remote_at(6, 2, 4, kBook, "R4C1:R4C3");
    remote_at(7, 1, 3, "QPW|/home/pat/Smith.wb3", "$A:$A$5..$C$5");
    Workbooks excel({"[Book1.xls]"});
    excel.any_topic_naming_the_book = true;
    // Each row's fourth cell is blank: R1C1:R1C5 serves "1\t2\t3\t\t5".
    excel.range_text = [](const std::string& item) {
      const size_t colon = item.find(':'), c2 = item.rfind('C');
      const int last = colon == std::string::npos ? 3 : std::atoi(item.c_str() + c2 + 1);
      std::string line;
      for (int column = 1; column <= last; ++column)
        line += (column > 1 ? "\t" : "") + (column == 4 ? std::string() : std::to_string(column));
      return line + "\r\n";
    };
    Links_Frm dialog(nullptr);
    open(dialog);
    dialog.To_Lst->setFocus();
    dialog.Color_Remote_Chk->setChecked(c.colour);
    Shown_Message_Log().clear();
    Shown_Message_Answer() = c.answer;
    EXPECT_TRUE(Expand_With_Columns(dialog, c.typed, c.cancel));
    EXPECT_EQ(expand_messages(), c.want);
    for (size_t i = 0; i < c.items.size(); ++i) EXPECT_EQ(gRemoteLinks[i + 1].Remote_Item, c.items[i]) << i + 1;
    EXPECT_EQ(gExpandLinkColumns, 0);
    EXPECT_EQ(dialog.Color_Remote_Chk->isChecked(), c.colour) << "the switch stays as the user left it";
    if (c.cancel) {
      EXPECT_TRUE(excel.taken.empty());
      continue;
    }
    const Int16 n = static_cast<Int16>(c.typed.toInt());
    EXPECT_EQ(gRemoteLinks[1].Right_Col, gColumnMap(static_cast<Int16>(3 + n)));
    EXPECT_EQ(gRemoteLinks[1].Left_Col, gColumnMap(1));
    // The link reads the wider range the spreadsheet names for the selection, its details show
    // it, and the range's blank cells (column 4 of each row here) take 0.
    ASSERT_NE(Remote_Link_Conversation(1), nullptr);
    EXPECT_EQ(Remote_Link_Conversation(1)->LinkItem, c.items[0]);
    EXPECT_EQ(dialog.Range_Lbl[1]->text(), QString::fromStdString(c.items[0]));
    EXPECT_EQ(excel.count("[Select(\"Sheet1\",\"" + c.items[0] + "\")][Copy()]"), 1u);
    EXPECT_EQ(excel.count("[Formula(\"0\",\"R1C4\")]"), 1u);
    EXPECT_EQ(excel.count("[Formula("), c.answer == ansYes ? 3u : 1u) << "only the blank cells";
    // Painted or unpainted as the switch says, once per widened link.
    const size_t widened = c.answer == ansYes ? 3u : 1u;
    EXPECT_EQ(excel.count(c.colour ? "[Font.ColorIndex(" : "[Font.Uncolor("), widened);
  }
}

// A lack of memory while the widened link's details are shown is told (609) and the run goes on
// after it: the question about the other links over the same columns comes, Yes widens them, and
// the run ends with its report.
TEST_F(Link_Expand, ALackOfMemoryInTheRunIsToldAndTheRunGoesOnAfterIt) {
  remote_at(3, 1, 3, kBook, "R1C1:R1C3");
  remote_at(4, 1, 3, kSheet2, "R2C1:R2C3");
  remote_at(5, 1, 3, kBook, "R3C1:R3C3");
  Workbooks excel({"[Book1.xls]"});
  excel.any_topic_naming_the_book = true;
  Links_Frm dialog(nullptr);
  open(dialog);
  dialog.To_Lst->setFocus();
  auto refresh = dialog.Form().refresh;
  int failures = 1;
  dialog.Form().refresh = [&] {
    if (failures-- > 0) basic::Raise(basic::errOutOfMemory);
    if (refresh) refresh();
  };
  Shown_Message_Log().clear();
  Shown_Message_Answer() = ansYes;
  ASSERT_TRUE(Expand_With_Columns(dialog, "1"));
  Messages shown;
  for (const auto& m : Shown_Message_Log())
    if (m.first == 609 || m.first == 856 || m.first == 858) shown.push_back(m);
  EXPECT_EQ(shown, (Messages{{609, ""}, {856, "^1to^21"}, {858, ""}}));
  EXPECT_EQ(gRemoteLinks[1].Remote_Item, "R1C1:R1C4");
  EXPECT_EQ(gRemoteLinks[2].Remote_Item, "R2C1:R2C4");
  EXPECT_EQ(gRemoteLinks[3].Remote_Item, "R3C1:R3C4");
  EXPECT_EQ(gExpandLinkColumns, 0);
  EXPECT_EQ(gPasteInProgress(1), 0);
}

TEST_F(Link_Expand, RemoteLinksThatCannotBeWidenedAreReportedUnderTheirReason) {
  struct Case {
    const char* what;
    std::vector<int> selected;  // lines
    Messages want;
    std::vector<std::string> items;  // links 1-4 afterwards
  };
  // Link 2's sheet is protected; link 3 is another program's; link 4 ends at the plan's last column.
  const int last = gColumnCount;
  const std::string at_end = "R4C" + std::to_string(last - 1) + ":R4C" + std::to_string(last);
  const Case cases[] = {
      {"the one link chosen has no column to take", {3}, {{857, "^1Link(4) was not expanded because there are not "
                                                               "enough columns in the analysis."}},
       {"R1C1:R1C3", "R2C1:R2C3", "$A:$A$5..$C$5", at_end}},
      {"the one link chosen is protected: the others are not looked at", {1},
       {{857, "^1Link(2) was not expanded because it can not overwrite protected cells."}},
       {"R1C1:R1C3", "R2C1:R2C3", "$A:$A$5..$C$5", at_end}},
      {"several chosen, each reason named once", {0, 1, 2, 3},
       {{857, "^1The following link(s) were not expanded because there are not enough columns in the analysis: "
              "Link(4).  The following link(s) were not expanded because they can not overwrite protected cells: "
              "Link(2).  "}},
       {"R1C1:R1C4", "R2C1:R2C3", "$A:$A$5..$C$5", at_end}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_Remote_Links();
    remote_at(3, 1, 3, kBook, "R1C1:R1C3");
    remote_at(4, 1, 3, kSheet2, "R2C1:R2C3");
    remote_at(5, 1, 3, "QPW|/home/pat/Smith.wb3", "$A:$A$5..$C$5");
    remote_at(6, last - 1, last, kBook, at_end);
    Workbooks excel({"[Book1.xls]"});
    excel.any_topic_naming_the_book = true;
    excel.refuse = [](const std::string& command) {
      return command.find("[Check.Edit(") != std::string::npos && command.find("R2C1:R2C4") != std::string::npos;
    };
    Links_Frm dialog(nullptr);
    open(dialog);
    dialog.To_Lst->setFocus();
    QApplication::processEvents();
    dialog.To_Lst->clearSelection();
    for (int line : c.selected) dialog.To_Lst->item(line)->setSelected(true);
    Shown_Message_Log().clear();
    Shown_Message_Answer() = ansYes;
    Expand_With_Columns(dialog, "1");
    EXPECT_EQ(expand_messages(), c.want);
    for (size_t i = 0; i < c.items.size(); ++i) EXPECT_EQ(gRemoteLinks[i + 1].Remote_Item, c.items[i]) << i + 1;
    EXPECT_EQ(gRemoteLinks[2].Right_Col, gColumnMap(3)) << "a refused link keeps its block";
    EXPECT_EQ(gRemoteLinks[4].Right_Col, gColumnMap(static_cast<Int16>(last)));
  }
}

TEST_F(Link_Expand, PlannerLinksOverDataAreWidenedOnlyOnConsentAndTheWorkbooksRemoteLinksUpdate) {
  struct Case {
    const char* what;
    std::vector<int> selected;  // lines of the planner list
    Int16 answer;
    Messages want;
    std::vector<bool> widened;  // links 5, 7, 9
    Int16 remote_live;          // the workbook's remote link afterwards
  };
  // Links 7 and 9 would cover cells that hold data in the workbook; 5 would not.
  const Case cases[] = {
      {"three chosen, overwriting agreed", {0, 1, 2}, ansYes,
       {{859, "^1The following link(s) were not expanded because they would overwrite existing formulas or data: "
              "Link(7), Link(9).  Proceed to overwrite?"},
        {858, ""}},
       {true, true, true}, -1},
      {"three chosen, overwriting refused", {0, 1, 2}, ansNo,
       {{859, "^1The following link(s) were not expanded because they would overwrite existing formulas or data: "
              "Link(7), Link(9).  Proceed to overwrite?"}},
       {true, false, false}, -1},
      {"one chosen, overwriting agreed, then the others of its columns", {1}, ansYes,
       {{859, "^1Link(7) was not expanded because it would overwrite an existing formula or data.  Proceed to "
              "overwrite?"},
        {856, "^1from^21"},
        {858, ""}},
       {true, true, true}, -1},
      {"one chosen, overwriting refused", {1}, ansNo,
       {{859, "^1Link(7) was not expanded because it would overwrite an existing formula or data.  Proceed to "
              "overwrite?"}},
       {false, false, false}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_Remote_Links();
    remote_at(3, 1, 3, kBook, "R1C1:R1C3");
    ASSERT_EQ(gRemoteLinks[1].Live, 0) << "the workbook was not open when the link was made";
    planner_at(5, "EXCEL|/home/pat/Books/Book1.xls");
    planner_at(7, "EXCEL|/home/pat/Books/Book1.xls");
    planner_at(9, "EXCEL|/home/pat/Books/Book1.xls");
    Workbooks excel({"[Book1.xls]"});
    excel.any_topic_naming_the_book = true;
    excel.refusal = "overwrite";
    excel.refuse = [](const std::string& command) {
      return command.find("[Widen.Link(") != std::string::npos && command.find(",0)]") != std::string::npos &&
             (command.find("Link(7)") != std::string::npos || command.find("Link(9)") != std::string::npos);
    };
    Links_Frm dialog(nullptr);
    open(dialog);
    dialog.From_Lst->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(current(dialog.To_Fra));
    dialog.From_Lst->clearSelection();
    for (int line : c.selected) dialog.From_Lst->item(line)->setSelected(true);
    Shown_Message_Log().clear();
    Shown_Message_Answer() = c.answer;
    Expand_With_Columns(dialog, "1");
    EXPECT_EQ(expand_messages(), c.want);
    const Int16 numbers[] = {5, 7, 9};
    for (size_t i = 0; i < 3; ++i)
      EXPECT_EQ(gViruruzLinks[i + 1].Right_Col, gColumnMap(c.widened[i] ? 3 : 2)) << "Link(" << numbers[i] << ")";
    // After planner links were widened the remote links of their workbook are updated, unasked.
    EXPECT_EQ(gRemoteLinks[1].Live, c.remote_live);
    EXPECT_EQ(gPasteInProgress(1), 0);
    EXPECT_TRUE(current(dialog.From_Fra)) << "the planner list keeps the focus";
    EXPECT_TRUE(dialog.isEnabled());
  }
}

TEST_F(Link_Dialogs, ASwitchTickedBeforeAnotherCommandIsStillAppliedAtClose) {
  remote(kBook, "R1C1:R1C3");
  remote(kBook, "R2C1:R2C3");
  gColorRemoteLinks = 0;
  gColorViruruzLinks = 0;
  Links_Frm dialog(nullptr);
  open(dialog);
  dialog.Color_Remote_Chk->setChecked(true);
  dialog.Color_Viruruz_Chk->setChecked(true);
  // A line chosen in the list runs the dialog's own handling before Close.
  dialog.To_Lst->setFocus();
  QTest::keyClick(dialog.To_Lst, Qt::Key_Down);
  EXPECT_TRUE(dialog.Color_Remote_Chk->isChecked());
  EXPECT_TRUE(dialog.Color_Viruruz_Chk->isChecked());
  EXPECT_EQ(gColorRemoteLinks, 0) << "nothing is applied before Close";
  QTest::mouseClick(dialog.Close_But, Qt::LeftButton);
  EXPECT_EQ(gColorRemoteLinks, basic::True);
  EXPECT_EQ(gColorViruruzLinks, basic::True);
}

class Link_Options : public Link_Dialogs {
 protected:
  void SetUp() override {
    Link_Dialogs::SetUp();
    ini_ = std::filesystem::temp_directory_path() / ("kv_link_options_" + std::to_string(::getpid()) + ".ini");
    std::ofstream(ini_) << "[Setup]\nLink_Timeout=5\n";
    saved_ini_ = gIniPath;
    gIniPath = ini_.string();
    gLinkTimeout = 7;
    gLinkSaveSame = 0;
    gOnlineMode = 0;
  }
  void TearDown() override {
    gIniPath = saved_ini_;
    std::filesystem::remove(ini_);
    gLinkTimeout = 5;
    gLinkSaveSame = 0;
    Link_Dialogs::TearDown();
  }
  static void type(Link_Timeout_Frm& d, const QString& keys) {
    d.Interval_Cmb->setFocus();
    d.Interval_Cmb->lineEdit()->selectAll();
    QTest::keyClicks(d.Interval_Cmb->lineEdit(), keys);
  }
  std::filesystem::path ini_;
  std::string saved_ini_;
};

TEST_F(Link_Options, TheTimeoutTypedIsCheckedAndOkAppliesIt) {
  struct Case {
    const char* typed;
    Messages want;
    Int16 timeout;  // after OK
    bool closed;
  };
  const Case cases[] = {
      {"20", {}, 20, true},                          // beyond the list is allowed
      {"9", {}, 9, true},
      {"0", {{771, "^1Link Timeout"}}, 7, false},    // the old value comes back
      {"abc", {}, 7, true},                          // letters cannot be typed: the box is empty
      {"1234", {}, 124, true},                       // three characters at most: the last is typed over
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    gLinkTimeout = 7;
    Link_Timeout_Frm d(nullptr);
    d.show();
    EXPECT_EQ(d.windowTitle(), "Link Options");
    EXPECT_EQ(d.Interval_Cmb->currentText(), "7\"");
    EXPECT_EQ(d.Interval_Cmb->currentIndex(), 2) << "the entry for 7 seconds";
    EXPECT_EQ(d.Interval_Cmb->count(), 11);
    save(d, "link_options.png");
    type(d, c.typed);
    Shown_Message_Log().clear();
    QTest::mouseClick(d.OK_But, Qt::LeftButton);
    EXPECT_EQ(messages(), c.want);
    EXPECT_EQ(gLinkTimeout, c.timeout);
    EXPECT_EQ(Own_Link_Timeout(), c.timeout * 10) << "the program's own conversations wait as long";
    EXPECT_EQ(d.isVisible(), !c.closed);
    if (!c.closed) {
      EXPECT_EQ(d.Interval_Cmb->currentText(), "7\"");
    }
  }
}

TEST_F(Link_Options, SaveAsDefaultWritesBothSettingsAndCancelKeepsThem) {
  // Save as Default with the box ticked.
  {
    Link_Timeout_Frm d(nullptr);
    d.show();
    type(d, "12");
    QTest::mouseClick(d.Save_Same_Chk, Qt::LeftButton);
    Shown_Message_Log().clear();
    QTest::mouseClick(d.Save_But, Qt::LeftButton);
    EXPECT_EQ(messages(), (Messages{{610, "^1link option"}}));
    EXPECT_FALSE(d.isVisible());
  }
  EXPECT_EQ(gLinkTimeout, 12);
  EXPECT_EQ(gLinkSaveSame, basic::True);
  EXPECT_EQ(profile::Get_String("Setup", "Link_Timeout", "", ini_.string()), "12");
  EXPECT_EQ(profile::Get_String("Setup", "Link_Save_Same", "", ini_.string()), "-1");
  // A timeout saved earlier outside the list opens with no entry chosen; Cancel after a change
  // says the change is dropped.
  gLinkTimeout = 20;
  {
    Link_Timeout_Frm d(nullptr);
    d.show();
    EXPECT_EQ(d.Interval_Cmb->currentText(), "20\"");
    EXPECT_EQ(d.Interval_Cmb->currentIndex(), -1);
    EXPECT_TRUE(d.Save_Same_Chk->isChecked());
    QTest::mouseClick(d.Save_Same_Chk, Qt::LeftButton);
    Shown_Message_Log().clear();
    QTest::mouseClick(d.Cancel_But, Qt::LeftButton);
    EXPECT_EQ(messages(), (Messages{{666, "^1link option"}}));
    EXPECT_FALSE(d.isVisible());
  }
  EXPECT_EQ(gLinkSaveSame, basic::True);
  EXPECT_EQ(gLinkTimeout, 20);
  // Cancel without a change closes silently; online the box is not offered and keeps its value.
  gOnlineMode = basic::True;
  {
    Link_Timeout_Frm d(nullptr);
    d.show();
    EXPECT_FALSE(d.Save_Same_Chk->isVisible());
    Shown_Message_Log().clear();
    QTest::mouseClick(d.OK_But, Qt::LeftButton);
    EXPECT_TRUE(messages().empty());
  }
  EXPECT_EQ(gLinkSaveSame, basic::True);
  // A file that cannot be written: message 587, the values still apply.
  gOnlineMode = 0;
  gIniPath = (ini_.parent_path() / "no such folder" / "KV.INI").string();
  {
    Link_Timeout_Frm d(nullptr);
    d.show();
    type(d, "8");
    Shown_Message_Log().clear();
    QTest::mouseClick(d.Save_But, Qt::LeftButton);
    EXPECT_EQ(messages(), (Messages{{587, ""}}));
  }
  EXPECT_EQ(gLinkTimeout, 8);
}

TEST_F(Link_Options, ExpandModeAsksForAColumnCountAndHandsItBack) {
  ASSERT_GE(gColumnCount, 2);
  struct Case {
    const char* typed;
    bool cancel;
    Int16 want;
  };
  const Case cases[] = {{"30", false, 30}, {"2", false, 2}, {"123", false, 13}, {"4", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    gExpandLinkColumns = -1;
    Link_Timeout_Frm d(nullptr);
    d.show();
    EXPECT_EQ(d.windowTitle(), "Expand Links");
    EXPECT_EQ(d.Timeout_Lbl->text(), "&Number of Columns to Expand by:");
    EXPECT_FALSE(d.Save_Same_Chk->isVisible());
    EXPECT_FALSE(d.Save_But->isVisible());
    EXPECT_EQ(d.Interval_Cmb->count(), gColumnCount);
    EXPECT_EQ(d.Interval_Cmb->currentText(), "1");
    type(d, c.typed);
    if (c.cancel) {
      d.close();  // the title bar's close button leaves as Cancel does
    } else {
      QTest::mouseClick(d.OK_But, Qt::LeftButton);
    }
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(gExpandLinkColumns, c.want);
    EXPECT_EQ(gLinkTimeout, 7) << "expand mode leaves the timeout alone";
  }
}

// The keys of the user go to the widget that holds the focus when the dialog opens: the number box
// takes digits only, in both modes, whichever of the box and its edit field holds the focus.
TEST_F(Link_Options, TheNumberBoxTakesNoLettersFromTheKeysTheUserTypes) {
  struct Case {
    bool expand;
    const char* typed;  // after the box's text is taken away
    Int16 want;         // the timeout, or the count handed back
  };
  const Case cases[] = {
      {false, "1x2", 12},  // a letter between the digits is dropped
      {false, "q9", 9},
      {true, "a3", 3},
      {true, "2b", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    gLinkTimeout = 7;
    gExpandLinkColumns = c.expand ? -1 : 0;
    Link_Timeout_Frm d(nullptr);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QWidget* typed_into = QApplication::focusWidget();
    ASSERT_NE(typed_into, nullptr);
    ASSERT_TRUE(typed_into == d.Interval_Cmb || typed_into == d.Interval_Cmb->lineEdit()) << "the box has the focus";
    QTest::keyClick(typed_into, Qt::Key_End);
    for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    ASSERT_EQ(d.Interval_Cmb->currentText(), "");
    QTest::keyClicks(QApplication::focusWidget(), c.typed);
    // The list may complete a typed number to its entry (with the inch mark); a letter never stands.
    EXPECT_EQ(d.Interval_Cmb->currentText().toStdString().find_first_not_of("0123456789\""), std::string::npos)
        << d.Interval_Cmb->currentText().toStdString();
    Shown_Message_Log().clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // OK is the default button
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(c.expand ? gExpandLinkColumns : gLinkTimeout, c.want);
  }
  gExpandLinkColumns = 0;
}

// Leaving the number box with Tab checks what it holds at once, before OK: no positive number
// brings message 771 and the current value back, and the focus stays in the box; a positive
// number stands as typed (written with the inch mark) and the focus goes on. Nothing is applied.
TEST_F(Link_Options, LeavingTheTimeoutBoxWithTabChecksItsValue) {
  struct Case {
    const char* typed;  // after the box's text is taken away
    Messages want;
    const char* text_after;
    bool focus_stays;
  };
  const Case cases[] = {
      {"0", {{771, "^1Link Timeout"}}, "7\"", true},
      {"00", {{771, "^1Link Timeout"}}, "7\"", true},
      {"", {}, "7\"", true},  // an empty box says nothing and takes the current value back
      {"25", {}, "25\"", false},
      {"9", {}, "9\"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    gLinkTimeout = 7;
    Link_Timeout_Frm d(nullptr);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    auto in_box = [&d] {
      QWidget* f = QApplication::focusWidget();
      return f == d.Interval_Cmb || f == d.Interval_Cmb->lineEdit();
    };
    ASSERT_TRUE(in_box());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    ASSERT_EQ(d.Interval_Cmb->currentText(), "");
    if (*c.typed) QTest::keyClicks(QApplication::focusWidget(), c.typed);
    Shown_Message_Log().clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(messages(), c.want);
    EXPECT_EQ(d.Interval_Cmb->currentText(), c.text_after);
    EXPECT_EQ(in_box(), c.focus_stays);
    EXPECT_EQ(gLinkTimeout, 7) << "only OK applies";
    EXPECT_TRUE(d.isVisible());
  }
}

// Each link dialog's Help button opens the dialog's own help page, not the help of the worksheet
// row under the cursor: the links dialog, the source and destination dialogs, Link Options and
// Expand Links.
TEST_F(Link_Options, EachLinkDialogsHelpButtonOpensItsOwnPage) {
  remote(kBook, "R1C1:R2C3");
  planner(3, "WINWORD|/home/pat/Letters/Smith.doc");
  const struct {
    const char* name;
    std::function<std::string()> click;
  } cases[] = {
      {"Dynamic Data Exchange Links",
       [] {
         Links_Frm d(nullptr);
         open(d);
         return kvtest::Help_Page_Opened_By(d.Help_But);
       }},
      {"Source",
       [] {
         gSelectedLinkIndex = 1;
         Source_Frm d(false, nullptr);
         open(d);
         return kvtest::Help_Page_Opened_By(d.Help_But);
       }},
      {"Destination",
       [] {
         gSelectedLinkIndex = 1;
         Source_Frm d(true, nullptr);
         open(d);
         return kvtest::Help_Page_Opened_By(d.Help_But);
       }},
      {"Link Options",
       [] {
         gExpandLinkColumns = 0;
         Link_Timeout_Frm d(nullptr);
         open(d);
         return kvtest::Help_Page_Opened_By(d.Help_But);
       }},
      {"Expand Links",
       [] {
         gExpandLinkColumns = -1;
         Link_Timeout_Frm d(nullptr);
         open(d);
         return kvtest::Help_Page_Opened_By(d.Help_But);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.click(), "links.html");
  }
}

}  // namespace
