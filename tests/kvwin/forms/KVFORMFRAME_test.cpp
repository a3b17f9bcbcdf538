// The frame every tax form window shares, on a fake screen: the keys the window takes before its
// controls, Escape and the main worksheet window, the activation while the activities or analyzer
// window is open, the error tails of Load and Print, and the zoom row's numbers.

#include "tests/kvwin/windows/fake_screen.h"
#include "tests/kvwin/forms/forms_fixture.h"

#include <stdexcept>

#include "kvwin/mainwindow/KVPRINTLIST.h"  // gPrintDialogOpen
#include "kvwin/activities/KVACTIV.h"
#include "kvwin/analyzer/KVANALYZ.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVMSGBOX.h"
#include "kvwin/forms/KVFORMCASES.h"
#include "kvwin/forms/KVFORMFRAME.h"
#include "kvwin/forms/KVFORMS.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPRTJOB.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"
#include "kvwin/worksheet/KVWSWIN.h"

namespace {

using basic::Int16;

class Form_Frame : public ChildWindowsTest {
 protected:
  void SetUp() override {
    ChildWindowsTest::SetUp();
    Record_Shown_Messages(true);
    Shown_Message_Log().clear();
    Reset_Error_Reporter();
    Error_Reporter_Hooks().show_box = [this](const std::string&, const std::string& text) { reports.push_back(text); };
    // The errors these tests report are logged in a folder of their own, not the working folder.
    std::string folder = (std::filesystem::temp_directory_path() / "kvframeXXXXXX").string();
    data_dir_ = mkdtemp(folder.data());
    saved_data_dir_ = gDataDir;
    gDataDir = data_dir_ + "/";
    gCloseOrMinimize = 0;
    gCalcsOn = basic::True;
    gActivitiesWindowOpen = gFromActivitiesForm = gAnalyzerWindowOpen = 0;
    ASSERT_EQ(Open_Window_By_Number(1), 1);  // the main worksheet window
    Open_Window_By_Number(-2);
    ASSERT_EQ(g1040esWindowState, 1);
  }
  void TearDown() override {
    Record_Shown_Messages(false);
    Form_Frame_Ui() = Form_Frame_Hooks();
    Reset_Error_Reporter();
    gDataDir = saved_data_dir_;
    std::error_code ec;
    std::filesystem::remove_all(data_dir_, ec);
    gActivitiesWindowOpen = gFromActivitiesForm = gAnalyzerWindowOpen = 0;
    gCloseOrMinimize = 0;
    ChildWindowsTest::TearDown();
  }
  std::vector<Int16> messages() const {
    std::vector<Int16> out;
    for (const auto& m : Shown_Message_Log()) out.push_back(m.first);
    return out;
  }
  Fake_Window& vouchers() { return screen.specials[k1040esWindow]; }
  std::vector<std::string> reports;
  std::string data_dir_, saved_data_dir_;
};

TEST_F(Form_Frame, TheWindowTakesEscapeBAndXAndPassesOtherCharactersInUpperCase) {
  struct Case {
    const char* what;
    Int16 state;
    int key;
    bool in_field;
    int passed;
    Form_Key_Action action;
  } cases[] = {
      {"b opens the batch input worksheet", 1, 'b', false, 0, Form_Key_Action::kBatchInput},
      {"X opens the summary report", 1, 'X', false, 0, Form_Key_Action::kSummary},
      {"Escape", 1, 27, false, 0, Form_Key_Action::kEscape},
      {"Escape inside a field", 1, 27, true, 0, Form_Key_Action::kEscape},
      {"a letter goes on in upper case", 1, 'q', false, 'Q', Form_Key_Action::kNone},
      {"b typed into a field is the field's text", 1, 'b', true, 'B', Form_Key_Action::kNone},
      {"an accented letter (Windows-1252)", 1, 0xE9, true, 0xC9, Form_Key_Action::kNone},
      {"a digit", 1, '7', false, '7', Form_Key_Action::kNone},
      {"a window being hidden for an arrangement handles no key", 2, 'b', false, 'b', Form_Key_Action::kNone},
  };
  for (const Case& c : cases) {
    g1040esWindowState = c.state;
    Form_Key_Action action = Form_Key_Action::kNone;
    EXPECT_EQ(Form_Key_Press(-2, c.key, c.in_field, action), c.passed) << c.what;
    EXPECT_EQ(action, c.action) << c.what;
  }
}

TEST_F(Form_Frame, AltCSwitchesCalculationsAndEnterMovesOnOnlyWhileTheWindowShows) {
  EXPECT_EQ(Form_Common_Key_Down(-2, 13, 0), Form_Key_Down::kNextField);
  EXPECT_EQ(Form_Common_Key_Down(-2, 67, 4 | 1), Form_Key_Down::kPass) << "Alt+Shift+C is not Alt+C";
  EXPECT_EQ(gCalcsOn, basic::True);
  EXPECT_EQ(Form_Common_Key_Down(-2, 67, 4), Form_Key_Down::kConsumed);
  EXPECT_EQ(gCalcsOn, 0) << "Alt+C switched the calculations off";
  g1040esWindowState = 2;
  EXPECT_EQ(Form_Common_Key_Down(-2, 67, 4), Form_Key_Down::kPass);
  EXPECT_EQ(Form_Common_Key_Down(-2, 13, 0), Form_Key_Down::kPass);
  EXPECT_EQ(gCalcsOn, 0);
}

TEST_F(Form_Frame, EscapeGivesTheMainWorksheetWindowTheFormsStateAndTheFocus) {
  struct Case {
    Int16 close_or_minimize;
    Int16 form_state_before;
    Int16 form_word_after, form_state_after, main_state;
  } cases[] = {
      {0, 2, 1, 2, 2},  // stays open; the main window is maximized as the form was
      {2, 0, 1, 1, 0},  // minimized; the main window normal, as the form was before
      {1, 2, 0, 2, 2},  // closed
  };
  for (const Case& c : cases) {
    if (g1040esWindowState == 0) Open_Window_By_Number(-2);
    gCloseOrMinimize = c.close_or_minimize;
    vouchers().state = c.form_state_before;
    screen.at(1).state = 1;
    const int focuses = screen.at(1).focuses;
    Form_Escape(-2);
    EXPECT_EQ(g1040esWindowState, c.form_word_after) << c.close_or_minimize;
    EXPECT_EQ(vouchers().state, c.form_state_after) << c.close_or_minimize;
    EXPECT_EQ(screen.at(1).state, c.main_state) << c.close_or_minimize;
    EXPECT_EQ(screen.at(1).focuses, focuses + 1) << c.close_or_minimize;
  }
  EXPECT_EQ(gEsWindowJustClosed, basic::True) << "the window was open when Escape closed it";
}

TEST_F(Form_Frame, WhileTheActivitiesOrAnalyzerWindowIsOpenItKeepsTheFocus) {
  int activities = 0, analyzer = 0;
  Form_Frame_Ui().focus_activities = [&] { ++activities; };
  Form_Frame_Ui().focus_analyzer = [&] {
    ++analyzer;
    basic::Raise(5);  // a failed hand-off is passed over
  };
  gActiveWindow = 1;
  basic::Int32 help = 0;
  gActivitiesWindowOpen = basic::True;
  EXPECT_FALSE(Form_Activate(-2, help));
  gActivitiesWindowOpen = 0;
  gAnalyzerWindowOpen = basic::True;
  EXPECT_FALSE(Form_Activate(-2, help));
  EXPECT_FALSE(Form_Viewer_Focus_Redirect());
  EXPECT_EQ(activities, 1);
  EXPECT_EQ(analyzer, 2);
  EXPECT_EQ(gActiveWindow, 1) << "nothing else happened";
  EXPECT_TRUE(reports.empty());
  // Opened from the activities window: the form takes the activation.
  gAnalyzerWindowOpen = 0;
  gActivitiesWindowOpen = gFromActivitiesForm = basic::True;
  EXPECT_TRUE(Form_Activate(-2, help));
  EXPECT_EQ(gActiveWindow, -2);
  EXPECT_EQ(help, Get_Help_Context_Id(-2, 1));
}

TEST_F(Form_Frame, LoadOutOfMemoryUnloadsTheWindowAndOtherErrorsAreReported) {
  for (int error : {7, 480}) {
    Shown_Message_Log().clear();
    if (g1040esWindowState == 0) Open_Window_By_Number(-2);
    EXPECT_FALSE(Run_Form_Load(-2, [error] { basic::Raise(error); })) << error;
    EXPECT_EQ(g1040esWindowState, 0) << error;
    EXPECT_EQ(messages(), std::vector<Int16>{609}) << error;
  }
  Open_Window_By_Number(-2);
  Shown_Message_Log().clear();
  EXPECT_FALSE(Run_Form_Load(-2, [] { basic::Raise(9); }));
  EXPECT_EQ(g1040esWindowState, 1) << "a reported error leaves the window";
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_TRUE(Run_Form_Load(-2, [] {}));
}

TEST_F(Form_Frame, HandlersWithoutLinesReportTheirFixedNumbers) {
  struct Case {
    Int16 window;
    basic::Int32 slider, fit_visible, fit_width, end_edit, labels;
  } cases[] = {{-2, 19900, 19901, 19902, 19904, 19905}, {-8, 21900, 21901, 21902, 21904, 21905},
               {-7, 21900, 21901, 21902, 21904, 21905}};
  for (const Case& c : cases) {
    const Form_Error_Numbers n = Form_Handler_Numbers(c.window);
    EXPECT_EQ((std::vector<basic::Int32>{n.slider, n.fit_visible, n.fit_width, n.field_end_edit, n.zoom_labels}),
              (std::vector<basic::Int32>{c.slider, c.fit_visible, c.fit_width, c.end_edit, c.labels}))
        << c.window;
  }
  EXPECT_FALSE(Run_Numbered(19901, [] { basic::Raise(11); }));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("on line 19901"), std::string::npos) << reports[0];
}

TEST_F(Form_Frame, TheZoomRowShowsTheSlidersWholePercentAndAFitBeyondItsRangeAtTheEnd) {
  struct Case {
    double zoom;
    int slider;
  } cases[] = {{100, 100}, {87.5, 88}, {86.5, 86}, {250, 200}, {4, 10}};
  for (const Case& c : cases) EXPECT_EQ(Zoom_Slider_Value(c.zoom), c.slider) << c.zoom;
  EXPECT_EQ(Zoom_Percent_Text(88), "88%");
  EXPECT_EQ(Zoom_Percent_Text(200), "200%");
}

TEST_F(Form_Frame, ClosingAFormThePlanNoLongerOffersTakesItOutOfUse) {
  Open_Window_By_Number(-8);
  ASSERT_EQ(g4868WindowState, 1);
  gCellValues(1, 1, 1) = 6;  // now an estate: no 4868
  gWorksheetInUse(-8) = -1;
  Unload_Special_Window(k4868Window);
  Form_Unload(-8);
  EXPECT_EQ(gWorksheetInUse(-8), 1);
  EXPECT_EQ(g4868WindowJustClosed, basic::True);
  gWorksheetInUse(-2) = -1;
  Form_Unload(-2);  // the 1040-ES vouchers stay offered to an estate
  EXPECT_EQ(gWorksheetInUse(-2), -1);
}

// The print calculates the married couple's plan first, by the schedules of its years: its 2016
// column by the 2016 Tax Rate Schedule Y-1 (2016 Form 1040 instructions), 10 % to 18,550, 15 % to
// 75,300, 25 % to 151,900, 28 % to 231,450, 33 % to 413,350, 35 % to 466,950 and 39.6 % above.
TEST_F(Form_Plan, FormPrintKeepsTheFormFlagWhileItsDialogIsUpAndClearsTheFlagsOnItsErrors) {
  Plan(2016, 3);
  gDontRepeatPrintStyleMsg = basic::True;
  Int16 flag_in_dialog = 0;
  Form_Print_Click(-7, [&] { flag_in_dialog = gFormPrintFlag; });
  EXPECT_TRUE(errors_.reports.empty()) << errors_.reports.front();
  ASSERT_EQ(gFedSchedCount(1), 8);
  const double tops[] = {18550, 75300, 151900, 231450, 413350, 466950, 0};
  const double rates[] = {.10, .15, .25, .28, .33, .35, .396};
  for (int b = 2; b <= 8; ++b) {
    EXPECT_EQ(gFedSchedules(1, b, 1), tops[b - 2]) << "bracket " << b;
    EXPECT_DOUBLE_EQ(gFedSchedules(1, b, 2), rates[b - 2]) << "bracket " << b;
  }
  EXPECT_EQ(flag_in_dialog, basic::True);
  EXPECT_EQ(gFormPrintFlag, 0) << "the dialog's end clears it";
  EXPECT_EQ(gPrintSingleItem, basic::True);
  EXPECT_EQ(gPrintItem, -7);
  // The Print dialog stays open without a modal loop: the flag lasts until the dialog closes.
  Form_Print_Click(-7, [] { gPrintDialogOpen = basic::True; });
  EXPECT_EQ(gFormPrintFlag, basic::True) << "the open dialog keeps form-print mode";
  gPrintDialogOpen = basic::False;
  gFormPrintFlag = 0;
  struct Case {
    int error;
    std::vector<Int16> shown;
  } cases[] = {{7, {609}}, {364, {}}};
  for (const Case& c : cases) {
    Shown_Message_Log().clear();
    Form_Print_Click(-8, [&] { basic::Raise(c.error); });
    EXPECT_EQ(gFormPrintFlag, 0) << c.error;
    EXPECT_EQ(gPrintSingleItem, 0) << c.error;
    EXPECT_EQ(messages(), c.shown) << c.error;
  }
}

}  // namespace
