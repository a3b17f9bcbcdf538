// The tax forms picked from the main window's Worksheets menu in the running program (the routine
// main runs, offscreen, on the sample plan of 2016 to 2018): the menu offers the 4868 extension,
// the 1040-ES vouchers and the W-4 form while the plan can produce them, and each item opens its
// form window filled from the plan.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QMenu>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kvwin/common/KVMSG.h"
#include "kvwin/forms/ES1040_Frm.h"
#include "kvwin/forms/W4_Form_Frm.h"
#include "kvwin/forms/KVFORMDAT.h"
#include "kvwin/forms/KVFORMRULES.h"
#include "kvwin/forms/X4868_Frm.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/mainwindow/KVSHELL_qt.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/mainwindow/MDI_Frm.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "platform/draw/draw.h"
#include "platform/treelist/treelist_qt.h"
#include "tests/common/temp_dir.h"
#include "tests/common/program_script.h"
#include "tests/common/worksheet_list_clicks.h"
#include "tests/kvwin/trial/preparer.h"

namespace {

using basic::Int16;
using kvtest::Open_From_Worksheet_List;

class Forms_From_Menu : public kvtest::Program_Script_Test {};

// The Worksheets menu as it is about to show; the W-4 form item sits in its W-4 submenu.
QAction* Worksheets_Item(frmMDI& w, const char* name) {
  auto* menu = w.findChild<QMenu*>("Menu_Window");
  if (!menu) return nullptr;
  QMetaObject::invokeMethod(menu, "aboutToShow");
  if (auto* w4 = w.findChild<QMenu*>("Menu_W4")) QMetaObject::invokeMethod(w4, "aboutToShow");
  return w.findChild<QAction*>(name);
}

// Picks the menu item as a click on it does, and gives the program time to open the window.
void Pick(QAction* item) {
  item->trigger();
  for (int i = 0; i < 20; ++i) QTest::qWait(25);
}

// The buttons and boxes of a form window whose caption its place cuts.
std::vector<std::string> Cut_Captions(QWidget* window) {
  std::vector<std::string> cut;
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
    if (!b->isVisible() || b->text().isEmpty()) continue;
    // A button needs its caption and a margin on each side, a check box or option its mark too.
    const QString caption = QString(b->text()).remove('&');
    const bool marked = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b);
    const int needs = marked ? b->sizeHint().width() : b->fontMetrics().horizontalAdvance(caption) + 8;
    if (b->width() < needs) cut.push_back(window->windowTitle().toStdString() + ": " + b->text().toStdString());
  }
  return cut;
}

template <class F>
F* Form_Window_Of(frmMDI& w) {
  for (F* f : w.findChildren<F*>())
    if (f->isVisible()) return f;
  return nullptr;
}

// The sample as it comes offers none of the three forms (neither the underpayment worksheet nor
// the W-4 worksheet is in use), so the menu shows them greyed instead of answering "not
// available". Once the user has opened the two worksheets (the W-4 one from the W-4 submenu, the
// underpayment one from the worksheet list), each item opens its form for the form's year.
TEST_F(Forms_From_Menu, EachFormOpensFromTheWorksheetsMenuOnceThePlanCanProduceIt) {
  std::map<std::string, bool> offered_at_start, offered_after;
  std::vector<std::pair<Int16, std::string>> refusals;
  Int16 state_4868 = 0, state_es = 0, state_w4 = 0;
  std::string line4, line5, line6, voucher_title, w4_title;
  std::vector<std::string> cut;
  const char* const items[] = {"Menu_X4868", "Menu_1040ES", "Menu_W4_Form"};
  const int code = Run([&](frmMDI& w) {
    Record_Shown_Messages(true);
    Shown_Message_Answer() = 1;
    for (const char* n : items) {
      QAction* a = Worksheets_Item(w, n);
      ASSERT_TRUE(a) << n;
      offered_at_start[n] = a->isEnabled();
    }
    // W-4 > Worksheet, then the underpayment worksheet as the worksheet list opens it.
    QAction* w4_ws = Worksheets_Item(w, "Menu_W4_Worksheet");
    ASSERT_TRUE(w4_ws);
    Pick(w4_ws);
    ASSERT_TRUE(Open_From_Worksheet_List(32));
    ASSERT_LT(gWorksheetInUse(32), 0) << "the underpayment worksheet is in use";
    for (const char* n : items) offered_after[n] = Worksheets_Item(w, n)->isEnabled();
    Shown_Message_Log().clear();
    Pick(Worksheets_Item(w, "Menu_X4868"));
    state_4868 = g4868WindowState;
    if (X4868_Frm* f = Form_Window_Of<X4868_Frm>(w)) {
      line4 = f->viewer.Field_Value("EstimateOfTotalTaxLiability");
      line5 = f->viewer.Field_Value("TotalPayments");
      line6 = f->viewer.Field_Value("BalanceDue");
      for (const std::string& c : Cut_Captions(f)) cut.push_back(c);
    }
    Pick(Worksheets_Item(w, "Menu_1040ES"));
    state_es = g1040esWindowState;
    if (ES1040_Frm* f = Form_Window_Of<ES1040_Frm>(w)) {
      voucher_title = f->windowTitle().toStdString();
      for (const std::string& c : Cut_Captions(f)) cut.push_back(c);
    }
    Pick(Worksheets_Item(w, "Menu_W4_Form"));
    state_w4 = gW4WindowState;
    if (W4_Form_Frm* f = Form_Window_Of<W4_Form_Frm>(w)) {
      w4_title = f->windowTitle().toStdString();
      for (const std::string& c : Cut_Captions(f)) cut.push_back(c);
    }
    for (const auto& m : Shown_Message_Log())
      if (m.first == 316 || m.first == 321 || m.first == 660) refusals.push_back(m);
    Record_Shown_Messages(false);
  });
  EXPECT_EQ(code, 0);
  for (const char* n : items) {
    EXPECT_FALSE(offered_at_start[n]) << n << " is greyed while the plan cannot produce the form";
    EXPECT_TRUE(offered_after[n]) << n << " is offered once its worksheet is in use";
  }
  EXPECT_TRUE(refusals.empty()) << refusals.size() << " refusals, the first " << (refusals.empty() ? 0 : refusals[0].first);
  EXPECT_EQ(state_4868, 1) << "the 4868 window is open";
  EXPECT_EQ(state_es, 1) << "the vouchers window is open";
  EXPECT_EQ(state_w4, 1) << "the W-4 window is open";
  EXPECT_EQ(voucher_title, "1040-ES Payment Vouchers");
  EXPECT_FALSE(w4_title.empty());
  // Every button and box of the three windows shows its caption whole.
  EXPECT_EQ(cut, std::vector<std::string>{});
  // Form 4868 (2016), worked by hand from the sample's As Planned 2016 column (Federal Main
  // Worksheet): line 4, the total tax of Form 1040 line 63 (the instructions of line 4), is the
  // tax with capital gain rates 28,648 (the tentative minimum tax 26,373 is below it, so no AMT),
  // less credits 0, plus the other taxes 2,543 of Form 1040 lines 57 to 62 (self-employment tax
  // and the like; the estimated-tax penalty of line 79 is not part of the total tax) = 31,191;
  // line 5, the total 2016 payments, is the 21,600 withheld and paid; line 6, line 4 less line 5,
  // is 9,591.
  EXPECT_EQ(line4, "31,191");
  EXPECT_EQ(line5, "21,600");
  EXPECT_EQ(line6, "9,591");
}

// The Edit menu's Next and Previous, chosen by keys (Alt+E, then N or P until the item is
// reached), turn the pages of the active 1040-ES or W-4 window as its own Next Page and Previous
// Page buttons do: page 1, Next, page 2, Previous, page 1 again.
TEST_F(Forms_From_Menu, EditNextAndPreviousTurnTheActiveFormWindowsPages) {
  struct Turn {
    const char* form;
    Int16* page;
    std::vector<Int16> seen;
    bool next_button = false;
  };
  std::vector<Turn> turns = {{"Menu_1040ES", &gEsPage, {}}, {"Menu_W4_Form", &gW4Page, {}}};
  const int code = Run([&](frmMDI& w) {
    Record_Shown_Messages(true);
    Shown_Message_Answer() = 1;
    // The W-4 worksheet and the underpayment worksheet in use make both forms available.
    Pick(Worksheets_Item(w, "Menu_W4_Worksheet"));
    ASSERT_TRUE(Open_From_Worksheet_List(32));
    preparer::Hands u(w);
    for (Turn& t : turns) {
      SCOPED_TRACE(t.form);
      Pick(Worksheets_Item(w, t.form));
      t.seen.push_back(*t.page);
      QWidget* content = w.Mdi_Area->activeSubWindow() ? w.Mdi_Area->activeSubWindow()->widget() : nullptr;
      if (auto* es = qobject_cast<ES1040_Frm*>(content)) t.next_button = es->Tool_Bar_But[0]->isEnabled();
      if (auto* w4 = qobject_cast<W4_Form_Frm*>(content)) t.next_button = w4->Tool_Bar_But[0]->isEnabled();
      u.Menu('E', 'N', "Next");
      u.Pause(200);
      t.seen.push_back(*t.page);
      u.Menu('E', 'P', "Previous");
      u.Pause(200);
      t.seen.push_back(*t.page);
    }
    Record_Shown_Messages(false);
  });
  EXPECT_EQ(code, 0);
  for (const Turn& t : turns) {
    SCOPED_TRACE(t.form);
    EXPECT_TRUE(t.next_button) << "the window offers its next page";
    EXPECT_EQ(t.seen, (std::vector<Int16>{1, 2, 1}));
  }
}

// The W-4 window is open beside the Federal Main Worksheet, and the preparer makes the plan a
// trust's in every column (T picks Trust in the filing status list): a trust files no W-4, so the
// menu no longer offers the form, and the window goes with the refresh after the entry instead of
// showing the form of a plan that cannot produce it.
TEST_F(Forms_From_Menu, AnOpenW4WindowGoesOnceEveryColumnIsATrusts) {
  Int16 state_open = 0, state_after = 0;
  bool offered_after = true, window_after = true;
  std::vector<std::string> statuses;
  const int code = Run([&](frmMDI& w) {
    Record_Shown_Messages(true);
    Shown_Message_Answer() = 1;
    Pick(Worksheets_Item(w, "Menu_W4_Worksheet"));
    Pick(Worksheets_Item(w, "Menu_W4_Form"));
    state_open = gW4WindowState;
    ASSERT_TRUE(Open_From_Worksheet_List(1));
    preparer::Hands u(w);
    Worksheet_Frm* frm = u.Active();
    ASSERT_NE(frm, nullptr);
    const int columns = frm->Form().Grid().MaxCols() - 1;
    for (int c = 1; c <= columns; ++c) {
      u.Go_To(1, c);
      ASSERT_NE(QApplication::focusWidget(), nullptr);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_T);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      u.Pause(150);
    }
    for (int c = 1; c <= columns; ++c) statuses.push_back(u.Shown(1, c));
    state_after = gW4WindowState;
    window_after = Form_Window_Of<W4_Form_Frm>(w) != nullptr;
    offered_after = Worksheets_Item(w, "Menu_W4_Form")->isEnabled();
    Record_Shown_Messages(false);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(state_open, 1) << "the W-4 window opened";
  ASSERT_FALSE(statuses.empty());
  for (const std::string& s : statuses) EXPECT_NE(s.find("Trust"), std::string::npos) << s;
  EXPECT_FALSE(offered_after) << "a trust's plan offers no W-4";
  EXPECT_EQ(state_after, 0) << "the W-4 window is closed";
  EXPECT_FALSE(window_after) << "no W-4 window is shown";
}

// The Edit menu's Copy over the 4868 window whose blank form's file is damaged: the file is of
// the right size but the platform refuses its records. The program says so with message 609 and
// the clipboard takes the plan's values alone, without the blank form under them.
TEST_F(Forms_From_Menu, ACopyOverADamagedBlankFormSaysSoAndCopiesTheValuesAlone) {
  std::vector<Int16> shown;
  std::string copied = "nothing";
  const int code = Run([&](frmMDI& w) {
    Record_Shown_Messages(true);
    Shown_Message_Answer() = 1;
    Pick(Worksheets_Item(w, "Menu_W4_Worksheet"));
    ASSERT_TRUE(Open_From_Worksheet_List(32));
    Pick(Worksheets_Item(w, "Menu_X4868"));
    ASSERT_EQ(g4868WindowState, 1);
    // The blank form's file in a program folder of its own: the header's size of 15 words is
    // right, its first record claims 1000 words.
    const std::string dir = kvtest::Temp_Dir() + "damaged/";
    std::filesystem::create_directories(dir);
    std::vector<char> bytes(22, 0);
    const char header[18] = {1, 0, 9, 0, 0, 3, 15, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0};
    const char record[12] = {char(0xE8), 3, 0, 0, 0x2E, 1, 0, 0, 0, 0, 0, 0};
    bytes.insert(bytes.end(), std::begin(header), std::end(header));
    bytes.insert(bytes.end(), std::begin(record), std::end(record));
    std::ofstream(dir + "IRS4868X.WMF", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::string program_dir = gProgramDir;
    gProgramDir = dir;
    QApplication::clipboard()->clear();
    Shown_Message_Log().clear();
    QAction* copy = w.findChild<QAction*>("Menu_Copy_to_Clipboard");
    ASSERT_TRUE(copy);
    Pick(copy);
    gProgramDir = program_dir;
    for (const auto& m : Shown_Message_Log()) shown.push_back(m.first);
    if (const QMimeData* data = QApplication::clipboard()->mimeData()) {
      const QByteArray wmf = data->data("image/x-wmf");
      if (!wmf.isEmpty()) {
        draw::HMETAFILE picture = draw::Placeable_Wmf_From_Bytes(reinterpret_cast<const std::uint8_t*>(wmf.constData()),
                                                                 static_cast<std::size_t>(wmf.size()));
        copied = picture ? draw::Trace_Meta_File(picture) : "refused";
        if (picture) draw::DeleteMetaFile(picture);
      }
    }
    Record_Shown_Messages(false);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(shown, std::vector<Int16>{609});
  // Line 6 of the sample's Form 4868, worked by hand in the test above: 9,591.
  EXPECT_NE(copied.find("9,591"), std::string::npos) << copied.substr(0, 400);
  EXPECT_EQ(copied.find("Form 4868"), std::string::npos) << "the blank form is left out";
}


// An override amount typed into the 4868 window and left in its box (neither Tab nor Enter) when
// the plan is replaced by a new one: the amount is the plan's from the first key, so the save
// question comes for it; answered No, the new plan starts without it and unchanged.
TEST_F(Forms_From_Menu, AnOverrideLeftInTheBoxAtNewIsAskedForAndNotCarriedIntoTheNewPlan) {
  bool asked = false;
  double typed = 0, after = -1;
  Int16 override_after = -1, changed_after = -1;
  const int code = Run([&](frmMDI& w) {
    Record_Shown_Messages(true);
    Shown_Message_Answer() = 1;
    ASSERT_TRUE(Open_From_Worksheet_List(32));
    Pick(Worksheets_Item(w, "Menu_X4868"));
    X4868_Frm* f = Form_Window_Of<X4868_Frm>(w);
    ASSERT_NE(f, nullptr);
    // The override turned on and its first amount committed with Tab, then the plan saved.
    QTest::mouseClick(f->Override_Chk, Qt::LeftButton);
    QTest::qWait(50);
    ASSERT_TRUE(f->Override_Txt->hasFocus());
    QTest::keyClicks(f->Override_Txt, "500");
    QTest::keyClick(f->Override_Txt, Qt::Key_Tab);
    QTest::qWait(50);
    Pick(w.Action("Menu_Save_File"));
    ASSERT_EQ(gPlanChanged, 0) << "the plan was saved";
    // A new amount typed and left in the box; then File, New Client File, Cases & Years (Ctrl+F1).
    f->Override_Txt->setFocus();
    QTest::qWait(50);
    QTest::keyClicks(f->Override_Txt, "1234");
    typed = gX4868OverrideAmount;
    Shown_Message_Log().clear();
    Shown_Message_Answer() = 7;  // No to the save question
    QTest::keyClick(f->Override_Txt, Qt::Key_F1, Qt::ControlModifier);
    for (int i = 0; i < 20; ++i) QTest::qWait(25);
    for (const auto& m : Shown_Message_Log())
      if (m.first == 60) asked = true;
    Shown_Message_Answer() = 1;
    after = gX4868OverrideAmount;
    override_after = gX4868Override;
    changed_after = gPlanChanged;
    Record_Shown_Messages(false);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(typed, 1234) << "the box's amount is the plan's as it is typed";
  EXPECT_TRUE(asked) << "the save question comes for the amount left in the box";
  EXPECT_EQ(after, 0) << "the new plan has no override amount";
  EXPECT_EQ(override_after, 0);
  EXPECT_EQ(changed_after, 0) << "the new plan starts unchanged";
}

}  // namespace
