// The worksheets of the individual activities in the running program (the routine main runs,
// offscreen, on the sample plan), reached as a preparer reaches them: the Worksheets menu's
// Individual Activities, a description typed into the first empty row, the type columns answered
// with Y and N, and W to open the activity's worksheet.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLatin1String>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "kvwin/activities/KVACTGRID.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVMSG.h"
#include "tests/common/forked_run.h"
#include "kvwin/common/KVMSGBOX.h"
#include "kvwin/common/Message_Frm.h"
#include "kvwin/letter/KVLETDOC.h"
#include "kvwin/files/KVSAVE.h"
#include "kvwin/mainwindow/MDI_Frm.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVCOLS.h"
#include "kvwin/worksheet/KVWINREG.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/worksheet/frmWsTemplate.h"
#include "platform/forms/forms_qt.h"
#include "platform/grid/Spread_qt.h"
#include "platform/grid/SpreadModel.h"
#include "tests/common/program_keys.h"
#include "tests/common/temp_dir.h"
#include "tests/common/worksheet_list_clicks.h"

namespace {

using basic::Int16;

using Activity_Worksheets_Run = kvtest::Recorded_Program_Script_Test;

// The file dialog answers with `path`, as the preparer types it there; what the dialog did before
// is given back for the test to put back.
File_Name_Dialog Answer_Save_As(const std::string& path) {
  File_Name_Dialog before = File_Name_Dialog_Hook();
  File_Name_Dialog_Hook() = [path](Int16, File_Dialog_Settings& settings, Int16, std::string&, Int16& cancelled) {
    settings.file_name = path;
    cancelled = 0;
    return 0;
  };
  return before;
}
using kvtest::Key;
using kvtest::Keys;
using kvtest::Window_Titles;

void Menu_Individual_Activities(frmMDI& w) {
  w.Action("Menu_Individual_Activities")->trigger();
  QTest::qWait(150);
}

// In the activities window's empty row (the cursor on its description): the description, then
// Enter through the type columns Passive or MAPRRA, Active Real Estate, Material Real Estate,
// Trade or Business, Pre-Enactment, < 10% Owner and PTP, each answered from `answers`.
void Type_Activity(const char* description, const char* answers) {
  Keys(description);
  Key(Qt::Key_Return);
  for (const char* a = answers; *a; ++a) {
    Keys(std::string(1, *a).c_str());
    Key(Qt::Key_Return);
  }
}

// In the activities window: the cursor moved left along its row to the Passive or MAPRRA column.
void Left_To_Passive_Column() {
  for (int i = 0; i < 9 && gActivitiesGrid && gActivitiesGrid->ActiveCol() > 2; ++i) Key(Qt::Key_Left);
}

// A passive rental with active participation: Passive Yes, Active Real Estate Yes, the rest No.
void Type_Elm_St_Rental() { Type_Activity("elm st rental", "YYNNNNN"); }

// A rental described and answered in the row for a new activity: what is typed is kept under the
// row's number, answers before a description included, and the row becomes an activity when it is
// opened (W); back in the activities window the rental stays when the cursor leaves its row and
// comes back. What is typed into the next row and left without opening it is dropped.
TEST_F(Activity_Worksheets_Run, ARentalDescribedAndAnsweredBecomesAnActivityWhenOpenedAndStays) {
  struct Seen {
    Int16 count = -1, passive = -1, owner = -1;
    std::string description, shown;
  } typed, opened, returned, next_row;
  std::vector<Int16> messages;
  const int code = Run([&](frmMDI& w) {
    auto seen = [](Int16 row) {
      Seen s;
      s.count = gActivityCount;
      s.passive = gActivityFlags(row, 4);
      s.owner = gActivityFlags(row, 3);
      Get_Activity_Text(row, 1, s.description);
      if (gActivitiesGrid) gActivitiesGrid->GetText(1, row, s.shown);
      return s;
    };
    Shown_Message_Log().clear();
    Menu_Individual_Activities(w);
    Type_Elm_St_Rental();
    typed = seen(1);
    Keys("W");
    QTest::qWait(200);
    opened = seen(1);
    Menu_Individual_Activities(w);  // the cursor on the row after the rental
    Key(Qt::Key_Up);
    Key(Qt::Key_Down);
    Key(Qt::Key_Up);
    returned = seen(1);
    // The next row: an answer first, then a description, and the cursor leaves the row.
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    Keys("Y");
    Key(Qt::Key_Left);
    Keys("oak partners lp");
    Key(Qt::Key_Up);
    next_row = seen(2);
    for (const auto& m : Shown_Message_Log()) messages.push_back(m.first);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(typed.count, 0) << "typed, not yet opened";
  EXPECT_EQ(typed.description, "elm st rental");
  EXPECT_EQ(typed.passive, 2);
  EXPECT_EQ(opened.count, 1);
  EXPECT_EQ(opened.passive, 2);
  EXPECT_EQ(returned.count, 1);
  EXPECT_EQ(returned.description, "elm st rental");
  EXPECT_EQ(returned.shown, "elm st rental");
  EXPECT_EQ(returned.passive, 2);
  EXPECT_EQ(next_row.count, 1);
  EXPECT_EQ(next_row.description, "");
  EXPECT_EQ(next_row.passive, 0);
  EXPECT_EQ(next_row.shown, "");
  for (Int16 m : messages) EXPECT_TRUE(m < 471 || m > 474) << m;
}

// The rental typed into the activities window and opened with W: its item worksheet's form.
frmWsTemplate* Open_Elm_St_Rental(frmMDI& w) {
  Menu_Individual_Activities(w);
  Type_Elm_St_Rental();
  Keys("W");
  QTest::qWait(200);
  return Active_Ws_Form();
}

std::string Active_Title(frmMDI& w) {
  QMdiSubWindow* sub = w.Mdi_Area->activeSubWindow();
  return sub ? sub->windowTitle().toStdString() : std::string();
}


// The grid row of the active item worksheet whose caption holds `caption`; 0 when none.
basic::Int32 Row_Captioned(frmWsTemplate& f, const std::string& caption) {
  for (basic::Int32 r = 1; r <= f.Grid().MaxRows(); ++r) {
    std::string t;
    f.Grid().GetText(1, r, t);
    if (t.find(caption) != std::string::npos) return r;
  }
  return 0;
}

std::string Cell_Shown(frmWsTemplate& f, basic::Int32 col, basic::Int32 row) {
  std::string t;
  f.Grid().GetText(col, row, t);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

// A painter that keeps the texts an owner-drawn cell draws.
struct Text_Painter : grid::Cell_Painter {
  std::vector<std::string> texts;
  void Fill_Rect(int, int, int, int, basic::Int32) override {}
  void Fill_Vertical_Gradient(int, int, int, int, basic::Int32, basic::Int32) override {}
  void Line(int, int, int, int, basic::Int32, int) override {}
  void Ellipse(int, int, int, int, basic::Int32) override {}
  void Text(int, int, int, int, const std::string& text, int) override { texts.push_back(text); }
  void Picture(int, int, int, int) override {}
  int Text_Width(const std::string& text) override { return 6 * static_cast<int>(text.size()); }
  int Cap_Height() override { return 8; }
  basic::Int32 Text_Color() const override { return 0; }
};

// W on a nonpassive activity opens its K-1 worksheet, also when a passive activity's item
// worksheet was open under the same window number: the rental's first item is item slot 1
// (window 214), and putting the activities in order makes the partnership activity 1, whose K-1
// worksheet is window 214 as well.
TEST_F(Activity_Worksheets_Run, WOnANonpassiveActivityOpensItsK1WorksheetAfterAnItemWorksheetOfTheSameNumber) {
  std::string item_title, k1_title;
  std::vector<std::string> titles_in_activities, titles_after;
  Int16 item_window_kind = 0, oak_number = 0, elm_item_owner = 0, k1_windows = 0;
  const int code = Run([&](frmMDI& w) {
    if (frmWsTemplate* f = Open_Elm_St_Rental(w)) item_window_kind = gWindowRecords(f->Slot()).Kind;
    item_title = Active_Title(w);
    // Back to the activities: the partnership in the next row, nonpassive (its answers given by
    // Enter: Passive or MAPRRA and < 10% Owner No).
    Menu_Individual_Activities(w);
    titles_in_activities = Window_Titles(w);
    Key(Qt::Key_Down);
    Keys("oak partners lp");
    Key(Qt::Key_Return);
    Keys("W");
    QTest::qWait(300);
    oak_number = gCurrentActivity;
    elm_item_owner = gItemActivity(1);
    k1_title = Active_Title(w);
    titles_after = Window_Titles(w);
    for (long i = 1; i <= gWindowRecords.UBound(); ++i)
      if (gWindowRecords(i).Free == 0 && gWindowRecords(i).Kind == 2 && gWindowRecords(i).Worksheet == 214) ++k1_windows;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(item_title, "elm st rental: Active Real Estate");
  EXPECT_EQ(item_window_kind, 1);
  // The activities window takes the activities' windows away: none is left behind it.
  EXPECT_EQ(titles_in_activities, (std::vector<std::string>{"Federal Main Worksheet", "Individual Activities"}));
  EXPECT_EQ(oak_number, 1);
  EXPECT_EQ(elm_item_owner, 2);
  EXPECT_EQ(k1_title, "oak partners lp - Nonpassive Items");
  EXPECT_EQ(k1_windows, 1);
  EXPECT_EQ(titles_after, (std::vector<std::string>{"Federal Main Worksheet", "oak partners lp - Nonpassive Items"}));
}

// The item worksheet's row titles are drawn as they are written: the totals with one ampersand
// ("Totl Passv & MAPRRA:Reg Tx", not doubled), and an item's Type and Disp G/L rows whole, their
// first letters kept (they carry no row mark to leave out).
TEST_F(Activity_Worksheets_Run, ItemWorksheetRowTitlesAreDrawnAsWritten) {
  std::vector<std::string> drawn;
  const int code = Run([&](frmMDI& w) {
    frmWsTemplate* f = Open_Elm_St_Rental(w);
    ASSERT_NE(f, nullptr);
    for (const char* caption : {"MAPRRA:Reg Tx", "MAPRRA:AMT", "Type: ", "Disp G/L: "}) {
      const basic::Int32 row = Row_Captioned(*f, caption);
      ASSERT_NE(row, 0) << caption;
      Text_Painter p;
      f->Draw_Grid_Cell(1, row, p, 0, 1500, 3000, 1800, 0);
      drawn.insert(drawn.end(), p.texts.begin(), p.texts.end());
    }
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[0], "Totl Passv & MAPRRA:Reg Tx");
  EXPECT_EQ(drawn[1], "Totl Passive & MAPRRA:AMT");
  EXPECT_EQ(drawn[2], "Type: Other Ordinary");
  EXPECT_EQ(drawn[3].rfind("Disp G/L: ", 0), 0u) << drawn[3];
}

// A rental loss disallowed in full is the next year's prior-year unallowed loss, shown in the item
// worksheet as soon as the loss is entered. The sample plan's 2016 column (As Planned, joint) has
// an adjusted gross income of 186,078 (its 4,200 long-term gain included): above
// 150,000 the 25,000 special allowance for active participation is reduced to 0 (Form 8582
// instructions, Part II: 50% of modified AGI over 100,000), so none of the 30,000 loss is allowed
// and all of it carries to 2017 (Form 8582, prior years' unallowed losses), where it is again
// disallowed and carries to 2018.
TEST_F(Activity_Worksheets_Run, AFullyDisallowedRentalLossShowsAsTheNextYearsPriorUnallowedLoss) {
  std::string current_2016, allowed_2016, prior_2016, prior_2017, prior_2018, amt_prior_2017;
  double agi_2016 = 0;
  const int code = Run([&](frmMDI& w) {
    frmWsTemplate* f = Open_Elm_St_Rental(w);
    ASSERT_NE(f, nullptr);
    const basic::Int32 current = Row_Captioned(*f, "Current Income (Loss)");
    ASSERT_NE(current, 0);
    while (f->Grid().ActiveRow() < current) Key(Qt::Key_Down);
    ASSERT_EQ(f->Grid().ActiveCol(), 2);  // 2016, As Planned
    Keys("-30000");
    Key(Qt::Key_Return);
    QTest::qWait(200);
    const basic::Int32 prior = Row_Captioned(*f, "  Prior Unallowed Loss");
    const basic::Int32 amt_prior = Row_Captioned(*f, "AMT Prior Unallowed Loss");
    const basic::Int32 allowed = Row_Captioned(*f, "Allowed Amount - Regular Tax");
    current_2016 = Cell_Shown(*f, 2, current);
    allowed_2016 = Cell_Shown(*f, 2, allowed);
    prior_2016 = Cell_Shown(*f, 2, prior);
    prior_2017 = Cell_Shown(*f, 3, prior);
    prior_2018 = Cell_Shown(*f, 4, prior);
    amt_prior_2017 = Cell_Shown(*f, 3, amt_prior);
    agi_2016 = Cell_Value(1, 6, 1);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(agi_2016, 186078);
  EXPECT_EQ(current_2016, "-30,000");
  EXPECT_EQ(allowed_2016, "0");
  EXPECT_EQ(prior_2016, "0");
  EXPECT_EQ(prior_2017, "-30,000");
  EXPECT_EQ(prior_2018, "-30,000");
  EXPECT_EQ(amt_prior_2017, "-30,000");
}

// The first passive activity puts Passive Activities in use, and its way into the plan climbs
// through every worksheet that Passive Activities posts into: Section 1231 Gains and Losses among
// them, whose parent row in Long-Term Gain Groups holds the sample plan's entered long-term gains.
// The body of the box a recorded message shows, its markers filled as the box fills them.
std::string Shown_Body(const std::pair<Int16, std::string>& shown) {
  std::string entry, type_line, title, body;
  Message_Text(shown.first, entry);
  Split_Message_Entry(entry, type_line, title, body);
  return Fill_Message_Markers(body, shown.second);
}

// Making an activity passive changes no income it does not touch: the sample plan's long-term
// gains (Long-Term Gain Groups row 1, entered in all six columns: 4,200, 5,000 and 5,500 As
// Planned, 4,200, 38,000 and 5,500 Sell Fund Shares) stay as entered, the row stays an entry row,
// and every column's federal and total balance due is what it was; so they are in the plan saved
// with Save Client File As and opened again with Open Client File, and after the activity is
// killed. Section 1231 Gains and Losses, which holds nothing, is not put in use on the way.
TEST_F(Activity_Worksheets_Run, APassiveActivityKeepsTheEnteredGainsOfEveryColumn) {
  const std::vector<double> entered{4200, 5000, 5500, 4200, 38000, 5500};
  std::vector<double> gains_before, gains_after, gains_killed, due_before, due_after, due_killed;
  std::vector<double> gains_opened, due_opened;
  Int16 row_type = -1, section_1231 = 0, passive = 0, count_killed = -1;
  Int16 count_opened = -1, passive_opened = -1, row_type_opened = -1;
  const std::string saved_as = kvtest::Temp_Dir() + "PASSIVE.KV";
  const File_Name_Dialog dialog = Answer_Save_As(saved_as);
  std::vector<Int16> messages;
  auto read = [](Int16 ws, Int16 row) {
    std::vector<double> v;
    for (Int16 c = 1; c <= gColumnCount; ++c) v.push_back(Cell_Value(ws, row, c));
    return v;
  };
  const int code = Run([&](frmMDI& w) {
    gains_before = read(92, 1);
    due_before = read(1, 28);
    Shown_Message_Log().clear();
    Open_Elm_St_Rental(w);
    for (const auto& m : Shown_Message_Log()) messages.push_back(m.first);
    passive = gActivityFlags(1, 4);
    row_type = Row_Type_Of(92, 1);
    section_1231 = gWorksheetInUse(18);
    gains_after = read(92, 1);
    due_after = read(1, 28);
    // The plan saved under another name and opened again, as the File menu does it.
    w.Action("Menu_Save_File_As")->trigger();
    QTest::qWait(300);
    w.Action("Menu_Retrieve_File")->trigger();
    QTest::qWait(600);
    count_opened = gActivityCount;
    passive_opened = gActivityFlags(1, 4);
    row_type_opened = Row_Type_Of(92, 1);
    gains_opened = read(92, 1);
    due_opened = read(1, 28);
    // The activity killed in the activities window, which is then closed.
    Menu_Individual_Activities(w);
    w.findChild<QAction*>("Menu_Kill_Activity")->trigger();
    QTest::qWait(100);
    Key(Qt::Key_Escape);
    QTest::qWait(200);
    count_killed = gActivityCount;
    gains_killed = read(92, 1);
    due_killed = read(1, 28);
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(gains_before, entered);
  EXPECT_EQ(passive, 2);
  EXPECT_EQ(std::count(messages.begin(), messages.end(), Int16{163}), 0) << "no entry is replaced: nothing to ask";
  EXPECT_EQ(gains_after, entered);
  EXPECT_EQ(row_type, 0);
  EXPECT_NE(section_1231, -1);
  EXPECT_EQ(due_after, due_before);
  EXPECT_EQ(count_opened, 1);
  EXPECT_EQ(passive_opened, 2);
  EXPECT_EQ(row_type_opened, 0);
  EXPECT_EQ(gains_opened, entered);
  EXPECT_EQ(due_opened, due_before);
  EXPECT_EQ(count_killed, 0);
  EXPECT_EQ(gains_killed, entered);
  EXPECT_EQ(due_killed, due_before);
  File_Name_Dialog_Hook() = dialog;
}

// A plan that does without the Income worksheet: its income entered on the Federal Main
// Worksheet's row 3 (the row the Income worksheet would feed), 60,000, 61,000 and 62,000 As
// Planned 2016 to 2018. Passive Activities reach the plan through the Income worksheet.
void Enter_Income_On_The_Main_Worksheet() {
  gWorksheetInUse(3) = 1;
  Put_Row_Type(1, 3, 0);
  const double amounts[] = {60000, 61000, 62000};
  for (Int16 c = 1; c <= 3; ++c) Put_Cell_Value(1, 3, c, amounts[c - 1]);
}

// The preparer is asked first (message 163) when Passive Activities would take over a row that
// holds entries on their way into the plan: Cancel keeps the entries and the activity is not
// passive; OK makes the row a calculated row, and its entries give way to the Income worksheet's
// total. The long-term gains entered on Long-Term Gain Groups row 1 stay in either case.
TEST_F(Activity_Worksheets_Run, PuttingPassiveActivitiesInUseAsksBeforeEnteredGainsGiveWay) {
  // What W on the rental leads to, with the question answered `answer`.
  struct Outcome {
    Int16 first_message = 0, passive = 0, row_type = -1;
    std::string first_text, first_parameter;
    std::vector<double> income;  // Federal Main Worksheet row 3, As Planned 2016 to 2018
    std::vector<double> gains;   // Long-Term Gain Groups row 1, As Planned 2016 to 2018
  } cancelled, accepted;
  const int code = Run([&](frmMDI& w) {
    Enter_Income_On_The_Main_Worksheet();
    auto press_w = [](Int16 answer, Outcome& o) {
      Shown_Message_Log().clear();
      Shown_Message_Answer() = answer;
      Keys("W");
      QTest::qWait(200);
      if (!Shown_Message_Log().empty()) {
        o.first_message = Shown_Message_Log().front().first;
        o.first_text = Shown_Body(Shown_Message_Log().front());
        o.first_parameter = Shown_Message_Log().front().second;
      }
      o.passive = gActivityFlags(1, 4);
      o.row_type = Row_Type_Of(1, 3);
      for (Int16 c = 1; c <= 3; ++c) o.income.push_back(Cell_Value(1, 3, c));
      for (Int16 c = 1; c <= 3; ++c) o.gains.push_back(Cell_Value(92, 1, c));
    };
    Menu_Individual_Activities(w);
    Type_Elm_St_Rental();
    press_w(2, cancelled);
    // The activity made passive again in the activities window, which the refusal left open,
    // and this time OK.
    ASSERT_TRUE(gActivitiesWindowOpen);
    Left_To_Passive_Column();
    Keys("Y");
    Key(Qt::Key_Return);
    press_w(1, accepted);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(cancelled.first_message, 163);
  // The worksheet is named with a blank before it, and the box reads with one blank there.
  EXPECT_EQ(cancelled.first_parameter, "^1 Passive Activities^2");
  EXPECT_EQ(cancelled.first_text.rfind("Putting Passive Activities in use also puts", 0), 0u) << cancelled.first_text;
  EXPECT_EQ(cancelled.passive, 1);
  EXPECT_EQ(cancelled.row_type, 0);
  EXPECT_EQ(cancelled.income, (std::vector<double>{60000, 61000, 62000}));
  EXPECT_EQ(cancelled.gains, (std::vector<double>{4200, 5000, 5500}));
  EXPECT_EQ(accepted.first_message, 163);
  EXPECT_EQ(accepted.passive, 2);
  EXPECT_EQ(accepted.row_type, 2);
  EXPECT_NE(accepted.income, (std::vector<double>{60000, 61000, 62000}));
  EXPECT_EQ(accepted.gains, (std::vector<double>{4200, 5000, 5500}));
}

// Opening a worksheet the plan does not use yet, whose amounts flow through worksheets of their
// own, asks the same question (message 163) naming the worksheet; Cancel leaves it out of use.
TEST_F(Activity_Worksheets_Run, TheQuestionBeforeAWorksheetIsPutInUseNamesIt) {
  std::string text;
  Int16 in_use = 0;
  const int code = Run([&](frmMDI&) {
    Shown_Message_Log().clear();
    Shown_Message_Answer() = 2;
    Open_Window_By_Number(13);  // Charitable Contributions, through Itemized Deductions
    QTest::qWait(100);
    for (const auto& m : Shown_Message_Log())
      if (m.first == 163) text = Shown_Body(m);
    in_use = gWorksheetInUse(13);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(text.rfind("Putting Charitable Contributions in use also puts", 0), 0u) << text;
  EXPECT_NE(in_use, -1);
}

}  // namespace

namespace {

// Cancel on the question before Passive Activities is put in use (message 163; the income entered
// on the main worksheet would give way to the Income worksheet) opens nothing: the
// activities window stays up with the cursor in the rental's row, which shows Passive No, and the
// preparer goes on there (here: W again, answered OK, opens the item worksheet).
TEST_F(Activity_Worksheets_Run, CancelOnPuttingPassiveActivitiesInUseKeepsTheActivitiesWindowUp) {
  struct Seen {
    std::vector<std::string> titles;
    std::string active;
    bool open = false;
    std::string passive_shown;
    basic::Int32 row = 0;
  } after_cancel;
  std::vector<Int16> messages;
  std::string opened_title;
  const int code = Run([&](frmMDI& w) {
    Enter_Income_On_The_Main_Worksheet();
    Menu_Individual_Activities(w);
    Type_Elm_St_Rental();
    Shown_Message_Log().clear();
    Shown_Message_Answer() = 2;
    Keys("W");
    QTest::qWait(300);
    for (const auto& m : Shown_Message_Log()) messages.push_back(m.first);
    after_cancel.titles = Window_Titles(w);
    after_cancel.active = Active_Title(w);
    after_cancel.open = gActivitiesWindowOpen != 0;
    if (gActivitiesGrid) {
      gActivitiesGrid->GetText(2, 1, after_cancel.passive_shown);
      after_cancel.row = gActivitiesGrid->ActiveRow();
    }
    if (!after_cancel.open) return;
    // Passive Yes again, and this time OK.
    Shown_Message_Answer() = 1;
    Left_To_Passive_Column();
    Keys("Y");
    Key(Qt::Key_Return);
    Keys("W");
    QTest::qWait(300);
    opened_title = Active_Title(w);
  });
  EXPECT_EQ(code, 0);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.front(), 163);
  EXPECT_TRUE(after_cancel.open);
  EXPECT_EQ(after_cancel.titles, (std::vector<std::string>{"Federal Main Worksheet", "Individual Activities"}));
  EXPECT_EQ(after_cancel.active, "Individual Activities");
  EXPECT_EQ(after_cancel.passive_shown, " No");
  EXPECT_EQ(after_cancel.row, 1);
  EXPECT_EQ(opened_title, "elm st rental: Active Real Estate");
}

}  // namespace

namespace {

// The visible menus of the main window's menu bar, by their titles.
std::vector<std::string> Visible_Menu_Titles(frmMDI& w) {
  std::vector<std::string> titles;
  for (QAction* a : w.menuBar()->actions())
    if (a->isVisible() && !a->text().isEmpty()) titles.push_back(a->text().toStdString());
  return titles;
}

// The activities window as a preparer meets it: its opening message is a real message box,
// closed with Enter, and the description is typed after it, a blank between its words. Then the
// activity is opened from its last column: its K-1 worksheet comes up with the main window's
// menus, each once.
TEST_F(Activity_Worksheets_Run, ADescriptionTypedAfterTheOpeningMessageIsKeptAndItsK1WorksheetHasTheMainMenus) {
  std::string description;
  std::vector<std::string> menus_before, menus_k1;
  std::string k1_title;
  bool message_seen = false, opened_from_list = false;
  const int code = Run([&](frmMDI& w) {
    menus_before = Visible_Menu_Titles(w);
    // The opening message shown as the program shows it, answered with Enter where the focus is.
    Record_Shown_Messages(false);
    const Message_Ui unattended = Message_Ui_Hooks();
    Install_Message_Windows();
    gDontRepeatActivityMsg = 0;
    QTimer answer;
    answer.setInterval(30);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      // The user answers once the box has the focus.
      QWidget* box = QApplication::activeModalWidget();
      QWidget* focus = QApplication::focusWidget();
      if (!box || !focus || focus->window() != box) return;
      message_seen = true;
      QTest::keyClick(focus, Qt::Key_Return);
    });
    answer.start();
    opened_from_list = kvtest::Open_From_Worksheet_List(28);
    QTest::qWait(200);
    answer.stop();
    Message_Ui_Hooks() = unattended;
    Record_Shown_Messages(true);
    Keys("oak partners");
    // Enter ends the description; Passive No and the rest by Enter to the PTP id, and Enter there
    // opens the activity.
    Key(Qt::Key_Return);
    Get_Activity_Text(1, 1, description);
    for (int i = 0; i < 8; ++i) Key(Qt::Key_Return);
    QTest::qWait(300);
    k1_title = Active_Title(w);
    menus_k1 = Visible_Menu_Titles(w);
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(opened_from_list);
  EXPECT_TRUE(message_seen);
  EXPECT_EQ(description, "oak partners");
  EXPECT_EQ(k1_title, "oak partners - Nonpassive Items");
  EXPECT_EQ(menus_k1, menus_before);
}

}  // namespace

namespace {

// The rental opened once (its item worksheet made its first item) and the activities window
// brought back: the preparer answers Passive No on it, and message 261 asks before the rental's
// items go; Cancel keeps the rental passive with its item, and the command that ran the commit
// (Ctrl+I Insert, Ctrl+K Kill, W open) does nothing more: no activity inserted or killed, no
// worksheet opened, no other message, the activities window up on the rental's row.
TEST_F(Activity_Worksheets_Run, CancelOnRemovingThePassiveItemsStopsTheCommandThatCommitted) {
  struct Command {
    const char* what;
    std::function<void()> press;
  };
  const std::vector<Command> commands = {
      {"Ctrl+I", [] { Key(Qt::Key_I, Qt::ControlModifier); }},
      {"Ctrl+K", [] { Key(Qt::Key_K, Qt::ControlModifier); }},
      {"W", [] { Keys("W"); }},
  };
  struct Seen {
    std::vector<Int16> messages;
    Int16 count = -1, passive = -1, items = -1;
    bool open = false;
    std::string active;
    basic::Int32 row = 0;
  };
  std::vector<Seen> seen;
  Int16 items_before = -1;
  const int code = Run([&](frmMDI& w) {
    Open_Elm_St_Rental(w);
    items_before = gActivityItemCount;
    Menu_Individual_Activities(w);  // the cursor on the row after the rental
    Key(Qt::Key_Up);
    for (const Command& c : commands) {
      for (int i = 0; i < 9 && gActivitiesGrid && gActivitiesGrid->ActiveCol() < 2; ++i) Key(Qt::Key_Right);
      Left_To_Passive_Column();
      Keys("N");
      Shown_Message_Log().clear();
      Shown_Message_Answer() = 2;
      c.press();
      QTest::qWait(200);
      Seen s;
      for (const auto& m : Shown_Message_Log()) s.messages.push_back(m.first);
      s.count = gActivityCount;
      s.passive = gActivityFlags(1, 4);
      s.items = gActivityItemCount;
      s.open = gActivitiesWindowOpen != 0;
      s.active = Active_Title(w);
      if (gActivitiesGrid) s.row = gActivitiesGrid->ActiveRow();
      seen.push_back(s);
      if (!s.open) break;
    }
  });
  EXPECT_EQ(code, 0);
  ASSERT_GE(items_before, 1);
  ASSERT_EQ(seen.size(), commands.size()) << "the activities window went with " << commands[seen.size() - 1].what;
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(commands[i].what);
    EXPECT_EQ(seen[i].messages, std::vector<Int16>{261});
    EXPECT_EQ(seen[i].count, 1);
    EXPECT_EQ(seen[i].passive, 2);
    EXPECT_EQ(seen[i].items, items_before);
    EXPECT_TRUE(seen[i].open);
    EXPECT_EQ(seen[i].active, "Individual Activities");
    EXPECT_EQ(seen[i].row, 1);
  }
}

}  // namespace

namespace {

// Kill (Ctrl+K) from the Passive or MAPRRA answer of the rental, answered OK: the rental goes and
// the cursor moves as the preparer's own move would, to the description of the row, with its
// edit started, and the answer cell it left is a plain cell again, no longer a Yes / No list.
TEST_F(Activity_Worksheets_Run, KillMovesTheCursorToTheRowsDescriptionAsAMoveWould) {
  struct Seen {
    Int16 count = -1;
    basic::Int32 col = -1, row = -1, left_type = -1;
    bool editing = false;
  } before, after;
  std::vector<Int16> messages;
  const int code = Run([&](frmMDI& w) {
    Open_Elm_St_Rental(w);
    Menu_Individual_Activities(w);
    Key(Qt::Key_Up);
    for (int i = 0; i < 9 && gActivitiesGrid && gActivitiesGrid->ActiveCol() < 2; ++i) Key(Qt::Key_Right);
    auto seen = [] {
      Seen s;
      s.count = gActivityCount;
      if (!gActivitiesGrid) return s;
      grid::Spread& g = *gActivitiesGrid;
      s.col = g.ActiveCol();
      s.row = g.ActiveRow();
      s.editing = g.EditMode();
      const grid::Int32 c = g.Col(), r = g.Row();
      g.set_Col(2);
      g.set_Row(1);
      s.left_type = g.CellType();
      g.set_Col(c);
      g.set_Row(r);
      return s;
    };
    before = seen();
    Shown_Message_Log().clear();
    Shown_Message_Answer() = 1;
    Key(Qt::Key_K, Qt::ControlModifier);
    QTest::qWait(200);
    after = seen();
    for (const auto& m : Shown_Message_Log()) messages.push_back(m.first);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(before.count, 1);
  EXPECT_EQ(before.col, 2);
  EXPECT_EQ(before.left_type, grid::CellTypeComboBox) << "the answer is offered as a list";
  EXPECT_EQ(messages, std::vector<Int16>{262});
  EXPECT_EQ(after.count, 0);
  EXPECT_EQ(after.row, 1);
  EXPECT_EQ(after.col, 1);
  EXPECT_TRUE(after.editing) << "the description is edited at once";
  EXPECT_NE(after.left_type, grid::CellTypeComboBox);
}

}  // namespace

namespace {

// Kill Item on the rental's first item, whose amount row a client letter links to: after OK on
// the kill question, the letter-link question (770) is shown over the item's row highlighted across
// the plan's columns; Cancel keeps the item and its link, and the cursor is back on its cell.
TEST_F(Activity_Worksheets_Run, KillItemAsksAboutTheLetterLinkOverTheItemsRowAndPutsTheCursorBack) {
  struct Cell {
    basic::Int32 row = -1, col = -1;
  } before, after;
  struct Block {
    basic::Int32 row = -1, col = -1, row2 = -1, col2 = -1;
  } shown;
  std::vector<std::string> boxes;
  Int16 items_before = -1, items_after = -1;
  bool link_kept = false;
  Int16 columns = 0;
  const int code = Run([&](frmMDI& w) {
    frmWsTemplate* f = Open_Elm_St_Rental(w);
    if (!f) return;
    columns = gColumnCount;
    // The cursor on the item's first amount row, in the second year.
    for (int i = 0; i < 12 && gCurrentCell.Row < 9; ++i) Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    const Int16 row = gCurrentCell.Row;
    before = {f->Grid().ActiveRow(), f->Grid().ActiveCol()};
    Letter_Link link;
    link.Worksheet = kActivityItemsWs;
    link.Item = gWindowRecords(f->Slot()).Activity_Item;
    link.Top_Row = link.Bottom_Row = row;
    link.Left_Col = link.Right_Col = 2;
    gLetterLinks.assign(1, Letter_Link{});
    gLetterLinks.push_back(link);
    items_before = gActivityItemCount;
    // The questions answered as the preparer answers them: OK to the kill, Cancel to the links.
    Record_Shown_Messages(false);
    const Message_Ui unattended = Message_Ui_Hooks();
    Message_Ui_Hooks().standard_box = [&](const std::string& text, const std::string&, basic::Int32) -> Int16 {
      boxes.push_back(text);
      if (boxes.size() == 1) return ansOK;
      grid::Spread& g = f->Grid();
      shown = {g.SelBlockRow(), g.SelBlockCol(), g.SelBlockRow2(), g.SelBlockCol2()};
      return ansCancel;
    };
    w.Action("Menu_Kill_Item")->trigger();
    QTest::qWait(200);
    Message_Ui_Hooks() = unattended;
    Record_Shown_Messages(true);
    after = {f->Grid().ActiveRow(), f->Grid().ActiveCol()};
    items_after = gActivityItemCount;
    link_kept = gLetterLinks.size() == 2 && gLetterLinks[1].Worksheet == kActivityItemsWs;
    gLetterLinks.assign(1, Letter_Link{});
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(shown.row, before.row);
  EXPECT_EQ(shown.row2, before.row);
  EXPECT_EQ(shown.col, 2) << "from the first year's column";
  EXPECT_EQ(shown.col2, columns + 1) << "to the last";
  EXPECT_EQ(after.row, before.row);
  EXPECT_EQ(after.col, before.col);
  EXPECT_EQ(items_after, items_before);
  EXPECT_TRUE(link_kept);
}

}  // namespace

namespace {

// The action of the menu bar (a menu or a top-level item) with that name, while it is shown.
QAction* Shown_Bar_Action(frmMDI& w, const char* name) {
  for (QAction* a : w.menuBar()->actions())
    if (a->isVisible() && a->objectName() == QLatin1String(name)) return a;
  return nullptr;
}

// The activities grid as the screen shows it: a description as long as a description may be, in
// wide letters (36 capital Ws typed with Shift), fits its column whole in the screen font the grid draws it in, and
// the type columns are as wide as their widest heading line "MAPRRA " and a pixel.
TEST_F(Activity_Worksheets_Run, AWideDescriptionFitsItsColumnInTheScreenFont) {
  double column = 0, text = 0, flag_column = 0, heading = 0;
  const int code = Run([&](frmMDI& w) {
    Menu_Individual_Activities(w);
    for (int i = 0; i < 36; ++i) Key(Qt::Key_W, Qt::ShiftModifier);
    Key(Qt::Key_Return);
    auto* g = dynamic_cast<grid::SpreadModel*>(gActivitiesGrid);
    ASSERT_NE(g, nullptr);
    std::string typed;
    g->GetText(1, 1, typed);
    ASSERT_EQ(typed, std::string(36, 'W'));
    const grid::SpreadModel::Cell& cell = g->CellAt(1, 1);
    const QFontMetricsF m(forms::Qt_Font(cell.font_name, cell.font_size, cell.font_bold, cell.font_italic));
    text = m.horizontalAdvance(forms::From_1252(typed));
    heading = m.horizontalAdvance(QStringLiteral("MAPRRA "));
    column = g->ColWidth(1) / grid::SpreadModel::kTwipsPerPixel;
    flag_column = g->ColWidth(2) / grid::SpreadModel::kTwipsPerPixel;
  });
  EXPECT_EQ(code, 0);
  ASSERT_GT(text, 0);
  EXPECT_GE(column, text) << "the description is not cut off";
  EXPECT_LE(column, text + 20) << "nor is its column much wider";
  EXPECT_GE(flag_column, heading);
  EXPECT_LE(flag_column, heading + 2);
}

// The window fills the main window's area: its system menu keeps no Move. Its Close during the
// edit of a description ends the edit with what was typed, as Escape does, and the next Close
// closes the window.
TEST_F(Activity_Worksheets_Run, CloseDuringAnEditEndsTheEditAndTheNextCloseClosesTheWindow) {
  std::vector<std::string> system_menu;
  bool editing = false, open_after_first = false, editing_after_first = true, open_after_second = true;
  std::string kept;
  const int code = Run([&](frmMDI& w) {
    Menu_Individual_Activities(w);
    if (QMdiSubWindow* sub = w.Mdi_Area->activeSubWindow(); sub && sub->systemMenu())
      for (QAction* a : sub->systemMenu()->actions())
        if (!a->isSeparator()) system_menu.push_back(a->text().remove('&').toStdString());
    Keys("oak");
    editing = gActivitiesGrid && gActivitiesGrid->EditMode();
    auto close = [&w] {
      if (QAction* a = Shown_Bar_Action(w, "Close_Menu")) a->trigger();
      QTest::qWait(150);
    };
    close();
    open_after_first = gActivitiesWindowOpen != 0;
    if (gActivitiesGrid) {
      editing_after_first = gActivitiesGrid->EditMode();
      gActivitiesGrid->GetText(1, 1, kept);
    }
    close();
    open_after_second = gActivitiesWindowOpen != 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(std::count(system_menu.begin(), system_menu.end(), "Move"), 0);
  EXPECT_EQ(std::count(system_menu.begin(), system_menu.end(), "Close"), 1);
  EXPECT_TRUE(editing);
  EXPECT_TRUE(open_after_first) << "the first Close ends the edit only";
  EXPECT_FALSE(editing_after_first);
  EXPECT_EQ(kept, "oak");
  EXPECT_FALSE(open_after_second);
}

// Insert on the row for a new activity is refused (message 146), and the description being typed
// there goes on where it was.
TEST_F(Activity_Worksheets_Run, InsertOnTheRowForANewActivityIsRefusedAndTheTypingGoesOn) {
  std::vector<Int16> messages;
  std::string description;
  basic::Int32 col = -1, row = -1;
  const int code = Run([&](frmMDI& w) {
    Menu_Individual_Activities(w);
    Keys("oak");
    Shown_Message_Log().clear();
    Key(Qt::Key_I, Qt::ControlModifier);
    QTest::qWait(150);
    for (const auto& m : Shown_Message_Log()) messages.push_back(m.first);
    Keys("s");
    if (gActivitiesGrid) {
      col = gActivitiesGrid->ActiveCol();
      row = gActivitiesGrid->ActiveRow();
      gActivitiesGrid->GetText(1, 1, description);
    }
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(messages, std::vector<Int16>{146});
  EXPECT_EQ(description, "oaks");
  EXPECT_EQ(col, 1);
  EXPECT_EQ(row, 1);
}

// The cursor moved down an item worksheet into the block after the last item gives the activity
// its next item there; what was entered for the first item stays with it.
TEST_F(Activity_Worksheets_Run, MovingIntoTheBlockAfterTheLastItemAddsAnItemAndKeepsTheFirstOnesAmounts) {
  Int16 items_before = 0, items_after = 0;
  std::string first_amount, second_amount, second_caption;
  const int code = Run([&](frmMDI& w) {
    frmWsTemplate* f = Open_Elm_St_Rental(w);
    ASSERT_NE(f, nullptr);
    const basic::Int32 current = Row_Captioned(*f, "Current Income (Loss)");
    ASSERT_NE(current, 0);
    while (f->Grid().ActiveRow() < current) Key(Qt::Key_Down);
    Keys("-30000");
    Key(Qt::Key_Return);
    QTest::qWait(200);
    items_before = gActivityItemCount;
    const basic::Int32 next = Row_Captioned(*f, "Item 2:");
    ASSERT_NE(next, 0);
    for (int i = 0; i < 20 && f->Grid().ActiveRow() < next; ++i) Key(Qt::Key_Down);
    QTest::qWait(200);
    items_after = gActivityItemCount;
    first_amount = Cell_Shown(*f, 2, current);
    const basic::Int32 second = Row_Captioned(*f, "Item 2:");
    second_caption = second != 0 ? Cell_Shown(*f, 1, second) : std::string();
    const basic::Int32 second_current = second != 0 ? current + 10 : 0;
    second_amount = second_current != 0 ? Cell_Shown(*f, 2, second_current) : std::string("?");
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(items_before, 1);
  EXPECT_EQ(items_after, 2);
  EXPECT_EQ(first_amount, "-30,000");
  EXPECT_NE(second_caption.find("Item 2:"), std::string::npos);
  EXPECT_NE(second_amount, "-30,000");
}

// The item worksheet window whose title begins with `description`, made the active window as a
// click on it does; its form, or null.
frmWsTemplate* Bring_Up_Item_Window(frmMDI& w, const std::string& description) {
  for (QMdiSubWindow* sub : w.Mdi_Area->subWindowList()) {
    if (sub->windowTitle().toStdString().rfind(description, 0) != 0) continue;
    w.Mdi_Area->setActiveSubWindow(sub);
    QTest::qWait(150);
    return Active_Ws_Form();
  }
  return nullptr;
}

// The cursor of the active grid moved with the arrow keys to data row `row` (grid row row) and
// the first data column.
void Arrow_To(frmWsTemplate& f, basic::Int32 row) {
  for (int i = 0; i < 40 && f.Grid().ActiveCol() > 2; ++i) Key(Qt::Key_Left);
  for (int i = 0; i < 40 && f.Grid().ActiveCol() < 2; ++i) Key(Qt::Key_Right);
  for (int i = 0; i < 200 && f.Grid().ActiveRow() > row; ++i) Key(Qt::Key_Up);
  for (int i = 0; i < 200 && f.Grid().ActiveRow() < row; ++i) Key(Qt::Key_Down);
}

// Two passive rentals, each with its item (Current Income -12,000 for elm st, 5,000 for oak st,
// typed into their item worksheets), in a plan saved with both item windows on its desktop and
// opened again: each window shows its own rental's amounts after a refresh, and an amount typed
// into either is stored with that rental, also when the other rental's window was the last one
// built or active; so the plan saved and opened again holds them.
TEST_F(Activity_Worksheets_Run, EachItemWindowShowsAndTakesItsOwnActivitysAmounts) {
  struct Shown {
    std::string current, amt;
  };
  Shown elm_opened, oak_opened, elm_typed, oak_typed;
  struct Stored {
    double current = -1, amt = -1;
  };
  Stored elm_stored, oak_stored, elm_reopened, oak_reopened;
  int item_windows_opened = 0;
  const std::string saved_as = kvtest::Temp_Dir() + "TWO_RENTALS.KV";
  const File_Name_Dialog dialog = Answer_Save_As(saved_as);
  auto type_current = [](frmWsTemplate* f, const char* amount) {
    if (!f) return;
    Arrow_To(*f, Row_Captioned(*f, "Current Income (Loss)"));
    Keys(amount);
    Key(Qt::Key_Return);
    QTest::qWait(200);
  };
  auto shown = [](frmWsTemplate* f) {
    Shown s;
    if (!f) return s;
    s.current = Cell_Shown(*f, 2, Row_Captioned(*f, "Current Income (Loss)"));
    s.amt = Cell_Shown(*f, 2, Row_Captioned(*f, "AMT Adjustment"));
    return s;
  };
  // The first data column of the rental's item (block 1 Current Income, block 2 AMT Adjustment).
  auto stored = [](const char* description) {
    Stored s;
    for (Int16 a = 1; a <= gActivityCount; ++a) {
      std::string d;
      Get_Activity_Text(a, 1, d);
      if (d != description) continue;
      for (Int16 slot = 1; slot <= gActivityItemCount; ++slot) {
        if (gItemActivity(slot) != a) continue;
        s.current = gActivityValues(slot, 1, 1);
        s.amt = gActivityValues(slot, 2, 1);
        break;
      }
    }
    return s;
  };
  const int code = Run([&](frmMDI& w) {
    type_current(Open_Elm_St_Rental(w), "-12000");
    Menu_Individual_Activities(w);
    Key(Qt::Key_Down);  // the row after the first rental
    Type_Activity("oak st rental", "YYNNNNN");
    Keys("W");
    QTest::qWait(300);
    type_current(Active_Ws_Form(), "5000");
    w.Action("Menu_Save_File_As")->trigger();
    QTest::qWait(300);
    // The desktop saved holds the oak st window; the elm st window goes before it, as a plan
    // saved with both open has them.
    std::ifstream in(saved_as, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string plan = text.str();
    Int16 elm = 0, elm_slot = 0;
    for (Int16 a = 1; a <= gActivityCount; ++a) {
      std::string d;
      Get_Activity_Text(a, 1, d);
      if (d == "elm st rental") elm = a;
    }
    for (Int16 slot = 1; slot <= gActivityItemCount && elm_slot == 0; ++slot)
      if (gItemActivity(slot) == elm) elm_slot = slot;
    ASSERT_NE(elm_slot, 0);
    const size_t at = plan.find("DT 84 ");
    ASSERT_NE(at, std::string::npos) << "no item window saved";
    std::istringstream fields(plan.substr(at + 3, plan.find('\r', at) - at - 3));
    std::vector<long> v;
    for (long x; fields >> x;) v.push_back(x);
    ASSERT_EQ(v.size(), 12u);
    std::string line = "DT 84 " + std::to_string(213 + elm_slot) + " " + std::to_string(elm);
    for (size_t k = 3; k < v.size(); ++k) line += " " + std::to_string(k == 4 || k == 5 ? v[k] + 600 : v[k]);
    plan.insert(at, line + "\r\n");
    std::ofstream(saved_as, std::ios::binary) << plan;
    w.Action("Menu_Retrieve_File")->trigger();
    QTest::qWait(800);
    for (QMdiSubWindow* sub : w.Mdi_Area->subWindowList())
      if (sub->windowTitle().contains("rental")) ++item_windows_opened;
    // A refresh: an amount typed into the oak st window.
    frmWsTemplate* oak = Bring_Up_Item_Window(w, "oak st rental");
    if (oak) {
      Arrow_To(*oak, Row_Captioned(*oak, "AMT Adjustment"));
      Keys("300");
      Key(Qt::Key_Return);
      QTest::qWait(300);
    }
    frmWsTemplate* elm_window = nullptr;
    for (Int16 slot = 1; slot <= gWindowRecords.UBound(); ++slot) {
      const Window_Record& rec = gWindowRecords(slot);
      if (rec.Free == 0 && rec.Kind == 1 && rec.Activity_Item == 213 + elm_slot) elm_window = Ws_Form(slot);
    }
    elm_opened = shown(elm_window);
    oak_opened = shown(oak);
    // An amount typed into the elm st window.
    frmWsTemplate* elm_active = Bring_Up_Item_Window(w, "elm st rental");
    if (elm_active) {
      Arrow_To(*elm_active, Row_Captioned(*elm_active, "AMT Adjustment"));
      Keys("700");
      Key(Qt::Key_Return);
      QTest::qWait(300);
    }
    elm_typed = shown(elm_active);
    oak_typed = shown(Bring_Up_Item_Window(w, "oak st rental"));
    elm_stored = stored("elm st rental");
    oak_stored = stored("oak st rental");
    w.Action("Menu_Save_File")->trigger();
    QTest::qWait(300);
    w.Action("Menu_Retrieve_File")->trigger();
    QTest::qWait(800);
    elm_reopened = stored("elm st rental");
    oak_reopened = stored("oak st rental");
  });
  File_Name_Dialog_Hook() = dialog;
  EXPECT_EQ(code, 0);
  EXPECT_EQ(item_windows_opened, 2);
  EXPECT_EQ(elm_opened.current, "-12,000");
  EXPECT_EQ(elm_opened.amt, "0");
  EXPECT_EQ(oak_opened.current, "5,000");
  EXPECT_EQ(oak_opened.amt, "300");
  EXPECT_EQ(elm_typed.current, "-12,000");
  EXPECT_EQ(elm_typed.amt, "700");
  EXPECT_EQ(oak_typed.current, "5,000");
  EXPECT_EQ(oak_typed.amt, "300");
  EXPECT_EQ(elm_stored.current, -12000);
  EXPECT_EQ(elm_stored.amt, 700);
  EXPECT_EQ(oak_stored.current, 5000);
  EXPECT_EQ(oak_stored.amt, 300);
  EXPECT_EQ(elm_reopened.current, -12000);
  EXPECT_EQ(elm_reopened.amt, 700);
  EXPECT_EQ(oak_reopened.current, 5000);
  EXPECT_EQ(oak_reopened.amt, 300);
}

// The opening message shows at every fresh opening of the window until the preparer ticks its
// box against repeating it: the real message box offers the box, and the next opening shows no
// message.
TEST_F(Activity_Worksheets_Run, TheOpeningMessageStopsOnceThePreparerTicksItsBox) {
  int boxes_first = 0, boxes_second = 0;
  bool offered = false;
  Int16 chosen = 0;
  const int code = Run([&](frmMDI& w) {
    Record_Shown_Messages(false);
    const Message_Ui unattended = Message_Ui_Hooks();
    Install_Message_Windows();
    gDontRepeatActivityMsg = 0;
    int* count = &boxes_first;
    QTimer answer;
    answer.setInterval(30);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      QWidget* box = QApplication::activeModalWidget();
      QWidget* focus = QApplication::focusWidget();
      if (!box || !focus || focus->window() != box) return;
      ++*count;
      // The first of its boxes against repeating, ticked as a user ticks it, then OK.
      for (QCheckBox* check : box->findChildren<QCheckBox*>()) {
        if (!check->isVisible()) continue;
        offered = true;
        QTest::mouseClick(check, Qt::LeftButton);
        break;
      }
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    answer.start();
    Menu_Individual_Activities(w);
    QTest::qWait(200);
    chosen = gDontRepeatActivityMsg;
    // Closed (the first Close ends the description's edit) and opened again.
    for (int i = 0; i < 2 && gActivitiesWindowOpen; ++i) {
      if (QAction* a = Shown_Bar_Action(w, "Close_Menu")) a->trigger();
      QTest::qWait(100);
    }
    count = &boxes_second;
    Menu_Individual_Activities(w);
    QTest::qWait(200);
    answer.stop();
    Message_Ui_Hooks() = unattended;
    Record_Shown_Messages(true);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(boxes_first, 1);
  EXPECT_TRUE(offered);
  EXPECT_NE(chosen, 0);
  EXPECT_EQ(boxes_second, 0);
}

}  // namespace

// The activities window's row of activity `activity` (the cursor from the row it is on), opened
// with W: the activity's K-1 worksheet when it is nonpassive.
frmWsTemplate* Open_Activity_Row(frmMDI& w, Int16 activity) {
  Menu_Individual_Activities(w);
  for (int i = 0; i < 10 && gActivitiesGrid && gActivitiesGrid->ActiveRow() > activity; ++i) Key(Qt::Key_Up);
  for (int i = 0; i < 10 && gActivitiesGrid && gActivitiesGrid->ActiveRow() < activity; ++i) Key(Qt::Key_Down);
  Keys("W");
  QTest::qWait(300);
  return Active_Ws_Form();
}

// A subworksheet made on a K-1 line of one partnership (W on the line's row) stays that
// partnership's: after the other partnership's K-1 worksheet was shown and the first one's again,
// and in the plan saved with Save Client File As and opened again, the first one's K-1 line keeps
// it and the other's line opens none.
TEST_F(Activity_Worksheets_Run, ASubworksheetOfAK1LineStaysWithItsActivity) {
  constexpr Int16 kLine = 2;  // the K-1 worksheet's row 3
  struct Seen {
    Int16 oak_sub = 0, pine_sub = 0;
    std::string oak_title, pine_title;
  } back, opened;
  Int16 made = 0;
  const std::string saved_as = kvtest::Temp_Dir() + "K1SUBWS.KV";
  const File_Name_Dialog dialog = Answer_Save_As(saved_as);
  auto look = [&](frmMDI& w, Seen& s) {
    Open_Activity_Row(w, 2);
    s.pine_title = Active_Title(w);
    Open_Activity_Row(w, 1);
    s.oak_title = Active_Title(w);
    s.oak_sub = gItemPaths(1).Find_Second(kLine + 1);
    s.pine_sub = gItemPaths(2).Find_Second(kLine + 1);
  };
  const int code = Run([&](frmMDI& w) {
    // A nonpassive partnership (Passive or MAPRRA and < 10% Owner answered No by Enter), opened.
    Menu_Individual_Activities(w);
    Keys("oak partners lp");
    Key(Qt::Key_Return);
    Keys("W");
    QTest::qWait(300);
    frmWsTemplate* oak = Active_Ws_Form();
    ASSERT_NE(oak, nullptr);
    ASSERT_EQ(Active_Title(w), "oak partners lp - Nonpassive Items");
    while (oak->Grid().ActiveRow() < kLine + 2) Key(Qt::Key_Down);
    Keys("W");
    QTest::qWait(300);
    made = Active_Ws_Form() ? Active_Ws_Form()->Worksheet() : 0;
    // Its first row captioned and an amount in the first year: an empty one would be given up when
    // its window loses the activation.
    Keys("guaranteed payments");
    Key(Qt::Key_Right);
    Keys("250");
    Key(Qt::Key_Return);
    QTest::qWait(300);
    // The second partnership, in the row after the first, opened too.
    Menu_Individual_Activities(w);
    Key(Qt::Key_Down);
    Keys("pine partners lp");
    Key(Qt::Key_Return);
    Keys("W");
    QTest::qWait(300);
    look(w, back);
    w.Action("Menu_Save_File_As")->trigger();
    QTest::qWait(300);
    w.Action("Menu_Retrieve_File")->trigger();
    QTest::qWait(600);
    look(w, opened);
  });
  EXPECT_EQ(code, 0);
  EXPECT_GE(made, 715) << "a custom subworksheet";
  for (const Seen* s : {&back, &opened}) {
    EXPECT_EQ(s->oak_title, "oak partners lp - Nonpassive Items");
    EXPECT_EQ(s->pine_title, "pine partners lp - Nonpassive Items");
    EXPECT_EQ(s->oak_sub, made);
    EXPECT_EQ(s->pine_sub, 0);
  }
  File_Name_Dialog_Hook() = dialog;
}

namespace {

// The text of a saved plan file.
std::string Saved_Text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// An activity's description is saved as it was typed, trailing blanks included, and is read
// without its leading blanks: "  elm st rental " typed into the activities window is the line
// "  elm st rental " of the plan saved with Save Client File As, and "elm st rental " in the plan
// opened again with Open Client File.
TEST_F(Activity_Worksheets_Run, AnActivitysDescriptionKeepsItsTrailingBlanksAndLosesItsLeadingOnes) {
  std::string typed, opened, saved_text;
  const std::string saved_as = kvtest::Temp_Dir() + "BLANKS.KV";
  const File_Name_Dialog dialog = Answer_Save_As(saved_as);
  const int code = Run([&](frmMDI& w) {
    Menu_Individual_Activities(w);
    Type_Activity("  elm st rental ", "YYNNNNN");
    Keys("W");
    QTest::qWait(200);
    Get_Activity_Text(1, 1, typed);
    w.Action("Menu_Save_File_As")->trigger();
    QTest::qWait(300);
    saved_text = Saved_Text(saved_as);
    w.Action("Menu_Retrieve_File")->trigger();
    QTest::qWait(600);
    if (gActivityCount == 1) Get_Activity_Text(1, 1, opened);
  });
  File_Name_Dialog_Hook() = dialog;
  EXPECT_EQ(code, 0);
  ASSERT_EQ(typed, "  elm st rental ");
  EXPECT_NE(saved_text.find("\r\nIA\r\n  elm st rental \r\n"), std::string::npos) << saved_text;
  EXPECT_EQ(opened, "elm st rental ");
}

}  // namespace

namespace {

// `work` run in a program of its own, started in a copy of this process made before any program
// ran here (the program runs once in a process); what it hands back, or "#ended" when the copy
// did not end on its own.
std::string In_Program_Before_This_One(const std::function<std::string()>& work) {
  const kvtest::Forked_Result r = kvtest::Run_Forked(work);
  return r.started && !r.Ended_On_Its_Own() ? r.text : "#ended";
}

// A subworksheet made on an item's row in a passive rental's item window (W on its AMT Adjustment
// row, after 1,500 was typed as the item's current income), its first row captioned and 400 typed
// there: the row is fed 400 by it. The subworksheet stays the item's while another rental is typed
// and opened (its item window takes the first one's place and its activity becomes the current
// one) and the first rental's item worksheet is opened again from the worksheet list; the plan
// saved with Save Client File As and opened with Open Client File in a new program has the item's
// current income of 1,500 and its AMT adjustment of 400, and W on the row opens that subworksheet.
TEST_F(Activity_Worksheets_Run, ASubworksheetOfAnItemRowStaysWithItsItemThroughSaveAndOpen) {
  const std::string saved_as = kvtest::Temp_Dir() + "ITEMSUB.KV";
  const File_Name_Dialog dialog = Answer_Save_As(saved_as);
  // The first rental's slot, its AMT Adjustment (its item's second value row) and the subworksheet
  // that row opens.
  auto elm_item = [] {
    std::ostringstream s;
    Int16 slot = 0;
    for (Int16 i = 1; i <= gActivityItemCount && slot == 0; ++i) {
      std::string d;
      Get_Activity_Text(gItemActivity(i), 1, d);
      if (d == "elm st rental") slot = i;
    }
    const Int16 sub = slot != 0 ? gWsFeedPairs(static_cast<Int16>(213 + slot)).Find_Second(2) : Int16{0};
    s << slot << ' ' << (slot != 0 ? gActivityValues(slot, 1, 1) : -1) << ' ' << (slot != 0 ? gActivityValues(slot, 2, 1) : -1)
      << ' ' << sub << ' ' << (sub > 0 ? gWorksheetInUse(sub) : 0);
    return s.str();
  };
  std::string typed_shown, back_shown, oak_shown;
  const std::string built = In_Program_Before_This_One([&] {
    std::string item, made_text, shown;
    const int code = Run([&](frmMDI& w) {
      frmWsTemplate* f = Open_Elm_St_Rental(w);
      if (!f) return;
      Arrow_To(*f, Row_Captioned(*f, "Current Income (Loss)"));
      Keys("1500");
      Key(Qt::Key_Return);
      QTest::qWait(200);
      Arrow_To(*f, Row_Captioned(*f, "AMT Adjustment"));
      Keys("W");
      QTest::qWait(300);
      frmWsTemplate* sub = Active_Ws_Form();
      if (!sub || sub == f) return;
      made_text = std::to_string(sub->Worksheet());
      // Its first row captioned (which makes it an entry row), 400 in the first year.
      Keys("depreciation");
      Key(Qt::Key_Right);
      Keys("400");
      Key(Qt::Key_Return);
      QTest::qWait(300);
      frmWsTemplate* elm = Bring_Up_Item_Window(w, "elm st rental: Active");
      shown = elm ? Cell_Shown(*elm, 2, Row_Captioned(*elm, "AMT Adjustment")) : "?";
      // The second rental, typed into the row after the first and opened.
      Menu_Individual_Activities(w);
      Key(Qt::Key_Down);
      Type_Activity("oak st rental", "YYNNNNN");
      Keys("W");
      QTest::qWait(300);
      frmWsTemplate* oak = Active_Ws_Form();
      shown += "|" + (oak ? Cell_Shown(*oak, 2, Row_Captioned(*oak, "AMT Adjustment")) : std::string("?"));
      // The first rental's item worksheet again, from its entry in the worksheet list.
      kvtest::Open_From_Worksheet_List(214);
      elm = Bring_Up_Item_Window(w, "elm st rental: Active");
      shown += "|" + (elm ? Cell_Shown(*elm, 2, Row_Captioned(*elm, "AMT Adjustment")) : std::string("?"));
      w.Action("Menu_Save_File_As")->trigger();
      QTest::qWait(300);
      item = elm_item();
    });
    return std::to_string(code) + "\n" + made_text + "\n" + shown + "\n" + item + "\n";
  });
  std::istringstream lines(built);
  std::string built_code, made_text, shown_text, built_item;
  std::getline(lines, built_code);
  std::getline(lines, made_text);
  std::getline(lines, shown_text);
  std::getline(lines, built_item);
  ASSERT_EQ(built_code, "0") << built;
  const Int16 made = static_cast<Int16>(std::atoi(made_text.c_str()));
  EXPECT_GE(made, 715) << "a custom subworksheet";
  EXPECT_EQ(shown_text, "400|0|400") << "the first rental's row, the second's, the first's again";
  EXPECT_EQ(built_item, "1 1500 400 " + std::to_string(made) + " -1") << "slot, amounts, subworksheet, in use";
  std::string opened_item, opened_shown;
  Int16 opens = 0;
  const int code = Run([&](frmMDI& w) {
    w.Action("Menu_Retrieve_File")->trigger();
    QTest::qWait(800);
    opened_item = elm_item();
    frmWsTemplate* elm = Bring_Up_Item_Window(w, "elm st rental: Active");
    if (!elm) {
      Open_Activity_Row(w, 1);
      elm = Active_Ws_Form();
    }
    if (!elm) return;
    const basic::Int32 amt = Row_Captioned(*elm, "AMT Adjustment");
    opened_shown = Cell_Shown(*elm, 2, amt);
    Arrow_To(*elm, amt);
    Keys("W");
    QTest::qWait(300);
    if (Active_Ws_Form() && Active_Ws_Form() != elm) opens = Active_Ws_Form()->Worksheet();
  });
  File_Name_Dialog_Hook() = dialog;
  EXPECT_EQ(code, 0);
  EXPECT_EQ(opened_item, built_item);
  EXPECT_EQ(opened_shown, "400");
  EXPECT_EQ(opens, made);
}

}  // namespace

namespace {

// F2 on a number cell, pressed as a user presses it (to the widget with the focus, past the main
// window's menu keys), opens the grid's number edit with the cell's value; what is typed there and
// given up with Escape leaves the old value, the cell locked again and the window open. In the
// Federal Main Worksheet (Number of Exemptions, 4 in the sample's 2016) and on line 1 of a
// partnership's K-1 worksheet (555 typed first); Escape once more leaves the K-1 worksheet for the
// activities list, with 555 kept.
TEST_F(Activity_Worksheets_Run, F2OpensTheNumberEditAndEscapeThereGivesTheOldValueBack) {
  struct Seen {
    std::string title, shown_before, in_edit, shown_after, title_after, shown_later;
    bool edit = false, edit_after = true, locked_after = false;
  } main_ws, k1;
  double exemptions = 0;
  std::string left_to;
  const int code = Run([&](frmMDI& w) {
    auto edit_and_escape = [&](Seen& s) {
      frmWsTemplate* f = Active_Ws_Form();
      ASSERT_NE(f, nullptr);
      const basic::Int32 col = f->Grid().ActiveCol(), row = f->Grid().ActiveRow();
      s.title = Active_Title(w);
      s.shown_before = Cell_Shown(*f, col, row);
      Key(Qt::Key_F2);
      s.edit = f->Grid().EditMode();
      s.in_edit = Cell_Shown(*f, col, row);
      Keys("77");
      Key(Qt::Key_Escape);
      QTest::qWait(100);
      s.edit_after = f->Grid().EditMode();
      s.locked_after = f->Grid().Lock();
      s.shown_after = Cell_Shown(*f, col, row);
      s.title_after = Active_Title(w);
      // Away and back: what the cell holds now.
      Key(Qt::Key_Down);
      Key(Qt::Key_Up);
      s.shown_later = Cell_Shown(*f, col, row);
    };
    // The Federal Main Worksheet has the focus: Number of Exemptions, 2016.
    Key(Qt::Key_Down);
    edit_and_escape(main_ws);
    exemptions = Cell_Value(1, 2, 1);
    // A nonpassive partnership, opened: its K-1 worksheet, line 1.
    Menu_Individual_Activities(w);
    Keys("oak partners lp");
    Key(Qt::Key_Return);
    Keys("W");
    QTest::qWait(300);
    frmWsTemplate* oak = Active_Ws_Form();
    ASSERT_NE(oak, nullptr);
    Arrow_To(*oak, 3);
    Keys("555");
    edit_and_escape(k1);
    Key(Qt::Key_Escape);
    QTest::qWait(300);
    left_to = Active_Title(w);
  });
  EXPECT_EQ(code, 0);
  struct Case {
    const char* name;
    const Seen& seen;
    const char* title;
    const char* value;
  } cases[] = {{"federal main", main_ws, "Federal Main Worksheet", "4"},
               {"k-1 line 1", k1, "oak partners lp - Nonpassive Items", "555"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.seen.title, c.title);
    EXPECT_TRUE(c.seen.edit) << "F2 opens the number edit";
    EXPECT_EQ(c.seen.in_edit, c.value) << "with the cell's value";
    EXPECT_FALSE(c.seen.edit_after);
    EXPECT_TRUE(c.seen.locked_after);
    EXPECT_EQ(c.seen.shown_after, c.seen.shown_before);
    EXPECT_EQ(c.seen.title_after, c.title) << "the window stays";
    EXPECT_EQ(c.seen.shown_later, c.seen.shown_before);
  }
  EXPECT_EQ(k1.shown_before, "555");
  EXPECT_EQ(exemptions, 4);
  EXPECT_EQ(left_to, "Individual Activities");
}

}  // namespace

namespace {

// A plan saved with the Income Summary open beside the Federal Main Worksheet and opened at
// start-up comes back with both windows, the Federal Main Worksheet in the first window; Escape in
// the Income Summary, brought up with a click, then goes to the Federal Main Worksheet, with no
// message that no window is open to show it in.
TEST_F(Activity_Worksheets_Run, APlanOpenedAtStartUpWithItsDesktopHasTheMainWorksheetToGoBackTo) {
  const std::string saved_as = kvtest::Temp_Dir() + "DESKTOP.KV";
  const File_Name_Dialog dialog = Answer_Save_As(saved_as);
  bool opened = false;
  const int first = Run([&](frmMDI& w) {
    opened = kvtest::Open_From_Worksheet_List(3);
    QTest::qWait(200);
    w.Action("Menu_Save_File_As")->trigger();
    QTest::qWait(300);
  });
  File_Name_Dialog_Hook() = dialog;
  ASSERT_EQ(first, 0);
  ASSERT_TRUE(opened);
  plan_ = saved_as;
  std::vector<std::string> titles;
  Int16 first_window = 0;
  std::string active_before, active_after;
  std::vector<Int16> messages;
  const int code = Run([&](frmMDI& w) {
    titles = Window_Titles(w);
    if (frmWsTemplate* f = Ws_Form(1)) first_window = f->Worksheet();
    Bring_Up_Item_Window(w, "Income Summary");  // a click on its window
    active_before = Active_Title(w);
    Shown_Message_Log().clear();
    Key(Qt::Key_Escape);
    QTest::qWait(200);
    for (const auto& m : Shown_Message_Log()) messages.push_back(m.first);
    active_after = Active_Title(w);
  });
  EXPECT_EQ(code, 0);
  std::sort(titles.begin(), titles.end());
  EXPECT_EQ(titles, (std::vector<std::string>{"Federal Main Worksheet", "Income Summary"}));
  EXPECT_EQ(first_window, 1);
  EXPECT_EQ(active_before, "Income Summary");
  EXPECT_EQ(messages, std::vector<Int16>{});
  EXPECT_EQ(active_after, "Federal Main Worksheet");
}

// The rental real estate allowance worksheet (86) open while the plan's only activity, a passive
// rental, stops being passive by a road that leaves the window open (here the activity's answer
// set in the plan's tables): the plan's file would open with the worksheet emptied, so its window
// takes no more figures. An amount typed into row 4, Amount Taken Off the Maximum, is taken while
// the rental is passive; typed afterwards into the next year's cell it is refused with the
// message that says why, and the cell keeps its amount; so is an amount typed after F2 opened the
// cell's number edit. Each refused key says why (a preparer's next keys go to the message box).
TEST_F(Activity_Worksheets_Run, TheAllowanceWorksheetTakesNoFigureOnceNoActivityIsPassive) {
  struct Typed {
    bool passive;  // the rental's Passive or MAPRRA answer when the keys are typed
    bool f2;       // the number edit opened first
    const char* keys;
    double amount;
  };
  const Typed typed[] = {{true, false, "25000", 25000}, {false, false, "30000", 30000}, {false, true, "40000", 40000}};
  struct Seen {
    Int16 worksheet = 0, row = 0, row_type = -1;
    double before = -1, after = -1;
    std::vector<Int16> messages;
  };
  std::vector<Seen> seen;
  bool listed = false;
  const int code = Run([&](frmMDI& w) {
    kvtest::Open_New_Passive_Rental(w, "elm st rental");
    listed = kvtest::Open_From_Worksheet_List(86);
    frmWsTemplate* f = Active_Ws_Form();
    for (const Typed& t : typed) {
      gActivityFlags(1, 4) = t.passive ? 2 : 1;
      // Row 4, in the column Enter moved to.
      for (int i = 0; i < 10 && gCurrentCell.Row < 4; ++i) Key(Qt::Key_Down);
      for (int i = 0; i < 10 && gCurrentCell.Row > 4; ++i) Key(Qt::Key_Up);
      Shown_Message_Log().clear();
      Seen s;
      s.row = gCurrentCell.Row;
      const Int16 column = gColumnMap(gCurrentColumn);
      s.before = gCellValues(86, 4, column);
      if (t.f2) Key(Qt::Key_F2);
      Keys(t.keys);
      Key(Qt::Key_Return);
      QTest::qWait(100);
      s.worksheet = f ? f->Worksheet() : 0;
      s.row_type = gRowTypes(86, 4);
      s.after = gCellValues(86, 4, column);
      for (const auto& m : Shown_Message_Log()) s.messages.push_back(m.first);
      seen.push_back(s);
    }
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(listed) << "the worksheet list offers worksheet 86 with a passive activity";
  ASSERT_EQ(seen.size(), 3u);
  for (size_t i = 0; i < seen.size(); ++i) {
    const Typed& t = typed[i];
    SCOPED_TRACE(t.passive ? "passive" : t.f2 ? "no longer passive, F2" : "no longer passive");
    EXPECT_EQ(seen[i].worksheet, 86);
    EXPECT_EQ(seen[i].row, 4);
    EXPECT_EQ(seen[i].row_type, 0) << "an input row";
    EXPECT_EQ(seen[i].after, t.passive ? t.amount : seen[i].before);
    EXPECT_EQ(seen[i].messages.empty(), t.passive);
    for (Int16 m : seen[i].messages) EXPECT_EQ(m, 947);
  }
}

// In a plan whose only activity is a partnership that is neither passive nor publicly traded, W on
// the income summary's rows of the passive activities (row 5) and of the publicly traded
// partnerships (row 7) opens worksheets 15 and 82 all the same. The plan's file opens with both
// emptied, so their windows take no figure: a digit typed into the cell the window starts on is
// refused with the message that says which activities the worksheet serves, and the cell keeps
// its amount.
TEST_F(Activity_Worksheets_Run, WorksheetsOpenedForActivitiesThePlanHasNotTakeNoFigure) {
  struct Case {
    int downs;  // from row 1 of the income summary
    Int16 opens, message;
  } cases[] = {{4, 15, 947}, {6, 82, 948}};
  struct Seen {
    Int16 worksheet = 0;
    double before = -1, after = -1;
    std::vector<Int16> messages;
  };
  std::vector<Seen> seen;
  const int code = Run([&](frmMDI& w) {
    Menu_Individual_Activities(w);
    Type_Activity("oak partners lp", "N");  // Passive or MAPRRA No, the rest left to their defaults
    Keys("W");
    QTest::qWait(300);
    for (const Case& c : cases) {
      if (!kvtest::Open_From_Worksheet_List(3)) return;
      Key(Qt::Key_Home, Qt::ControlModifier);
      for (int i = 0; i < c.downs; ++i) Key(Qt::Key_Down);
      Keys("W");  // its subworksheet: OK to the question before it is put in use
      QTest::qWait(300);
      Seen s;
      frmWsTemplate* f = Active_Ws_Form();
      s.worksheet = f ? f->Worksheet() : 0;
      const Int16 row = gCurrentCell.Row, column = gColumnMap(gCurrentColumn);
      s.before = gCellValues(s.worksheet, row, column);
      Shown_Message_Log().clear();
      Keys("5");
      Key(Qt::Key_Return);
      QTest::qWait(100);
      s.after = gCellValues(s.worksheet, row, column);
      for (const auto& m : Shown_Message_Log()) s.messages.push_back(m.first);
      seen.push_back(s);
    }
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(seen.size(), 2u);
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(cases[i].opens);
    EXPECT_EQ(seen[i].worksheet, cases[i].opens);
    EXPECT_EQ(seen[i].after, seen[i].before);
    EXPECT_EQ(seen[i].messages, std::vector<Int16>{cases[i].message});
  }
}

}  // namespace

namespace {

// Text typed as a preparer types it: a capital with Shift held.
void Type_Text(const std::string& text) {
  for (char ch : text) {
    const bool capital = ch >= 'A' && ch <= 'Z';
    const Qt::Key key = ch == ' ' ? Qt::Key_Space
                        : capital ? static_cast<Qt::Key>(Qt::Key_A + (ch - 'A'))
                                  : static_cast<Qt::Key>(Qt::Key_A + (ch - 'a'));
    QTest::keyClick(QApplication::focusWidget(), key, capital ? Qt::ShiftModifier : Qt::NoModifier);
  }
  QTest::qWait(20);
}

// An item's description typed on its row of the rental's item worksheet is the description:
// its letters are not the worksheet's commands (R repeats, C clears, W opens a subworksheet), the
// first of them included.
TEST_F(Activity_Worksheets_Run, AnItemsDescriptionKeepsEveryLetterTyped) {
  std::string typed, stored;
  const int code = Run([&](frmMDI& w) {
    frmWsTemplate* f = Open_Elm_St_Rental(w);
    ASSERT_NE(f, nullptr);
    const basic::Int32 item = Row_Captioned(*f, "Item 1:");
    ASSERT_NE(item, 0);
    for (int i = 0; i < 20 && f->Grid().ActiveRow() > item; ++i) Key(Qt::Key_Up);
    for (int i = 0; i < 20 && f->Grid().ActiveRow() < item; ++i) Key(Qt::Key_Down);
    ASSERT_EQ(f->Grid().ActiveRow(), item);
    Type_Text("Rental Cabin West");
    typed = Cell_Shown(*f, 1, item);
    Key(Qt::Key_Return);
    QTest::qWait(200);
    Get_Activity_Text(1, 2, stored);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(typed, "Item 1: Rental Cabin West");
  EXPECT_EQ(stored, "Rental Cabin West");
}

}  // namespace

namespace {

// Every letter typed into an item's description is a letter of it: B (batch input), X (the
// summary report) and H (help) as much as the others, capital or small, first or later in the
// text.
TEST_F(Activity_Worksheets_Run, AnItemsDescriptionTakesEveryLetterOfTheAlphabet) {
  const std::string description = "Bhx XHB abcdefghijklmnopqrstuvwxyz";
  std::string typed, stored, title_after;
  const int code = Run([&](frmMDI& w) {
    frmWsTemplate* f = Open_Elm_St_Rental(w);
    ASSERT_NE(f, nullptr);
    const std::string title = Active_Title(w);
    const basic::Int32 item = Row_Captioned(*f, "Item 1:");
    ASSERT_NE(item, 0);
    for (int i = 0; i < 20 && f->Grid().ActiveRow() > item; ++i) Key(Qt::Key_Up);
    for (int i = 0; i < 20 && f->Grid().ActiveRow() < item; ++i) Key(Qt::Key_Down);
    ASSERT_EQ(f->Grid().ActiveRow(), item);
    Type_Text(description);
    QTest::qWait(200);
    title_after = Active_Title(w) == title ? std::string() : Active_Title(w);
    typed = Cell_Shown(*f, 1, item);
    Key(Qt::Key_Return);
    QTest::qWait(200);
    Get_Activity_Text(1, 2, stored);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(typed, "Item 1: " + description);
  EXPECT_EQ(stored, description);
  EXPECT_EQ(title_after, "") << "no other window comes up";
}

// An activity's description typed into the Individual Activities window takes every letter too.
TEST_F(Activity_Worksheets_Run, AnActivitysDescriptionTakesEveryLetterOfTheAlphabet) {
  const std::string description = "Bhx XHB abcdefghijklmnopqrstuvwxyz";
  std::string stored, title_after;
  const int code = Run([&](frmMDI& w) {
    Menu_Individual_Activities(w);
    Type_Text(description);
    QTest::qWait(200);
    title_after = Active_Title(w);
    Key(Qt::Key_Return);
    QTest::qWait(200);
    Get_Activity_Text(1, 1, stored);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(stored, description);
  EXPECT_EQ(title_after.find("Batch"), std::string::npos) << title_after;
  EXPECT_EQ(title_after.find("Summary"), std::string::npos) << title_after;
}

// A letter typed on an item's Type row, a list, that chooses none of its types stays in the
// list: B, X and H open no window there.
TEST_F(Activity_Worksheets_Run, LettersOnAnItemsTypeListOpenNoWindow) {
  std::vector<std::string> titles;
  std::string title;
  const int code = Run([&](frmMDI& w) {
    frmWsTemplate* f = Open_Elm_St_Rental(w);
    ASSERT_NE(f, nullptr);
    title = Active_Title(w);
    const basic::Int32 type = Row_Captioned(*f, "Type:");
    ASSERT_NE(type, 0);
    for (int i = 0; i < 20 && f->Grid().ActiveRow() < type; ++i) Key(Qt::Key_Down);
    ASSERT_EQ(f->Grid().ActiveRow(), type);
    for (const Qt::Key k : {Qt::Key_B, Qt::Key_X, Qt::Key_H}) {
      QTest::keyClick(QApplication::focusWidget(), k);
      QTest::qWait(150);
      titles.push_back(Active_Title(w));
    }
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(titles, std::vector<std::string>(3, title));
}

}  // namespace

namespace {

// The item worksheet of the rental, walked down with the arrow keys: the window's help topic (the
// page F1 and Help > Help For Current Row open) follows the rows of the item listing, each row of
// the listing taking the topic it was laid out with: the sale question its own, an item's line
// and its type line theirs, and not the topics of the worksheet's row table, which the listing's
// rows do not follow.
TEST_F(Activity_Worksheets_Run, TheHelpTopicFollowsTheRowsOfTheItemListing) {
  std::vector<std::pair<std::string, basic::Int32>> seen;
  const int code = Run([&](frmMDI& w) {
    frmWsTemplate* f = Open_Elm_St_Rental(w);
    ASSERT_NE(f, nullptr);
    for (int i = 0; i < 14; ++i) {
      const basic::Int32 row = f->Grid().ActiveRow();
      std::string caption;
      f->Grid().GetText(1, row, caption);
      while (!caption.empty() && caption.back() == ' ') caption.pop_back();
      seen.emplace_back(caption, f->HelpContextID);
      Key(Qt::Key_Down);
    }
  });
  EXPECT_EQ(code, 0);
  auto topic_of = [&](const std::string& start) -> basic::Int32 {
    for (const auto& s : seen)
      if (s.first.find(start) != std::string::npos) return s.second;
    return -1;
  };
  std::string walked;
  for (const auto& s : seen) walked += s.first + " = " + std::to_string(s.second) + "; ";
  EXPECT_EQ(topic_of("Sold this year"), 33) << walked;
  EXPECT_EQ(topic_of("Qualified Income Amount"), 12366) << walked;
}

}  // namespace
