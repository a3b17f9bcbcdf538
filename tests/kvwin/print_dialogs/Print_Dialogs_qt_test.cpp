// The page-setup dialogs on screen, as a preparer uses them: Page Setup with its Style, Margins and
// Columns buttons, the Page Style dialog's preset list, and the Print dialog's printer button with
// its printer setup. What each dialog leaves in the print settings is checked, and a picture of the
// Page Style dialog with its sample is saved for a person to look at.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeySequence>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <vector>
#include <unistd.h>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVSAVE.h"
#include "kvwin/forms/KVFORMPRT.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/startup/KVCAPFILE.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/print/KVPRTJOB.h"
#include "kvwin/print/KVPRTDLG.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/print/KVPRTSTYLE.h"
#include "kvwin/letter/Margins_Frm.h"
#include "kvwin/print/Print_Frm.h"
#include "kvwin/print/Print_Options_Frm.h"
#include "kvwin/print/Print_Style_Frm.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/startup/KVSTART.h"
#include "kvwin/worksheet/Eliminate_Cases_Frm.h"
#include "kvwin/worksheet/KVELIMCASES.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "platform/forms/forms_qt.h"
#include "platform/printer/printer.h"
#include "tests/common/qt_app.h"
#include "tests/kvwin/files_read/sample_plan_fixture.h"
#include "kvwin/analyzer/KVANALYZ.h"
#include "kvwin/letter/KVLETTER.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVWINREG.h"
#include "kvwin/common/KVWINDOW.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "platform/richtext/richtext.h"

namespace {

using basic::Int16;

class Print_Dialogs_Qt : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Ensure_Qt_Application(); }
  void SetUp() override {
    Record_Shown_Messages(true);
    Shown_Message_Log().clear();
    Reset_Plan_Print_Settings();
    printer::Printer().Reset();
    saved_ini_ = gIniPath;
    dir_ = (std::filesystem::temp_directory_path() / ("kvprtdlg_" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    gIniPath = dir_ + "/KV.INI";
    gStampStyle(0) = 13;
    gStampStyle(1) = 3;
    gPlanChanged = gPreviewStale = gChangedSinceBackup = 0;
    gMultiNonresident = 0;
  }
  void TearDown() override {
    gIniPath = saved_ini_;
    std::filesystem::remove_all(dir_);
    Reset_Plan_Print_Settings();
    printer::Printer().Reset();
    Record_Shown_Messages(false);
  }
  static int times_shown(Int16 number) {
    int n = 0;
    for (const auto& m : Shown_Message_Log()) n += m.first == number;
    return n;
  }
  // Runs what a modal dialog of type T should do once it is on the screen; true when one came.
  template <class T>
  static void When_Shown(bool& seen, std::function<void(T&)> act) {
    QTimer::singleShot(50, [&seen, act] {
      auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
      if (!d) return;
      seen = true;
      act(*d);
    });
  }
  static void save(QWidget& w, const char* name) {
    QDir().mkpath(KV_TEST_BIN_DIR "/../test-output/kvwin_print_dialogs");
    EXPECT_TRUE(w.grab().save(QString(KV_TEST_BIN_DIR "/../test-output/kvwin_print_dialogs/") + name));
  }
  std::string saved_ini_, dir_;
};

TEST_F(Print_Dialogs_Qt, ContentsWithoutPageNumbersGetThemWhenPageSetupCloses) {
  gStampStyle(1) = 0;
  {
    Print_Options_Frm setup;
    setup.show();
    EXPECT_EQ(gPageSetupOpen, -1);
    setup.Box[4]->click();  // Table of Contents
    QTest::mouseClick(setup.OK_But, Qt::LeftButton);
    EXPECT_EQ(gPageSetupOpen, 0);
  }
  EXPECT_EQ(gPrintContents(0), -1);
  EXPECT_EQ(gStampStyle(1), 3) << "the page number goes to the top right";
  EXPECT_EQ(times_shown(220), 1);
  EXPECT_EQ(gPlanChanged, -1);
  // Cancel applies nothing; the settings themselves no longer ask for page numbers.
  Shown_Message_Log().clear();
  gPrintContents(0) = 0;
  gPrintIndex(0) = 0;
  gStampStyle(1) = 0;
  {
    Print_Options_Frm setup;
    setup.show();
    setup.Box[5]->click();  // Index
    QTest::mouseClick(setup.Cancel_But, Qt::LeftButton);
  }
  EXPECT_EQ(gPrintIndex(0), 0);
  EXPECT_EQ(gStampStyle(1), 0);
  EXPECT_EQ(times_shown(666), 1);
  EXPECT_EQ(times_shown(220), 0);
}

// Page Setup's header and footer button opens "Header & Footer Lines" on the saved default when
// the plan has neither text and the default is asked for; OK stores the client name trimmed and
// the texts as typed; the preparer who empties both boxes is asked whether to stop supplying the
// default (message 142), and Yes clears Page Setup's box; Cancel compares the untrimmed name.
TEST_F(Print_Dialogs_Qt, TheHeaderAndFooterDialogOpensOnTheDefaultAndAsksBeforeDroppingIt) {
  Ini_Write("Headers", "Header_Text", "Whitlock Plan||Prepared 2017");
  Ini_Write("Footers", "Footer_Text", "Confidential");
  gClientName = "Whitlock";
  gHeaderText.clear();
  gFooterText.clear();
  {
    Print_Options_Frm setup;
    setup.show();
    setup.Box[9]->setChecked(true);  // use the default header/footer
    bool seen = false;
    When_Shown<Header_Footer_Frm>(seen, [](Header_Footer_Frm& d) {
      EXPECT_EQ(d.windowTitle(), "Header & Footer Lines");
      EXPECT_EQ(d.hdrText->toPlainText(), "Whitlock Plan\nPrepared 2017");
      EXPECT_EQ(d.ftrText->toPlainText(), "Confidential");
      // Keys go to the focused box of the active window: under load the dialog may not be
      // active yet when it is first shown.
      EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
      d.Client_Name_Txt->setFocus();
      d.Client_Name_Txt->setText("  Jordan Whitlock  ");
      QTest::keyClick(d.Client_Name_Txt, Qt::Key_Down);
      EXPECT_TRUE(d.hdrText->hasFocus()) << "Down in the client name goes on to the header";
      QTest::mouseClick(d.OK_But, Qt::LeftButton);
    });
    QTest::mouseClick(setup.Head_Foot_But, Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_EQ(gClientName, "Jordan Whitlock");
    EXPECT_EQ(gHeaderText, "Whitlock Plan\r\nPrepared 2017");
    EXPECT_EQ(gFooterText, "Confidential");
    EXPECT_EQ(gPlanChanged, -1);
    EXPECT_EQ(gPreviewStale, -1);
    EXPECT_EQ(times_shown(142), 0);
    QTest::mouseClick(setup.Cancel_But, Qt::LeftButton);
  }
  // Both boxes emptied with the default asked for: message 142, whose answer decides the box.
  const struct {
    Int16 answer;
    bool box_after;
    Int16 supply_after;
  } kAnswers[] = {{6, false, 0}, {7, true, -1}};
  for (const auto& c : kAnswers) {
    Shown_Message_Log().clear();
    Shown_Message_Answer() = c.answer;
    gHeaderText = "Whitlock Plan";
    gFooterText.clear();
    gSupplyDefaultHdrFtr = -1;
    QCheckBox use_default;
    use_default.setChecked(true);
    Header_Footer_Frm d(nullptr, &use_default);
    d.show();
    EXPECT_EQ(d.hdrText->toPlainText(), "Whitlock Plan") << "the plan's own header, not the default";
    d.hdrText->clear();
    QTest::mouseClick(d.OK_But, Qt::LeftButton);
    EXPECT_EQ(times_shown(142), 1) << c.answer;
    EXPECT_EQ(use_default.isChecked(), c.box_after) << c.answer;
    EXPECT_EQ(gSupplyDefaultHdrFtr, c.supply_after) << c.answer;
    EXPECT_EQ(gHeaderText, "");
  }
  Shown_Message_Answer() = 1;
  // Cancel after only a trailing blank in the client name: the notice, nothing applied.
  Shown_Message_Log().clear();
  {
    Header_Footer_Frm d;
    d.show();
    d.Client_Name_Txt->setText("Jordan Whitlock ");
    QTest::mouseClick(d.Cancel, Qt::LeftButton);
  }
  ASSERT_EQ(times_shown(666), 1);
  EXPECT_EQ(Shown_Message_Log()[0].second, "^1header & footer");
  EXPECT_EQ(gClientName, "Jordan Whitlock");
}

// A PDF handed to the mail program, in the online installation, is offered to the client's online
// documents (message 100); on Yes the integration library takes it and message 101 tells how it
// went: without a connection it fails, so the message carries "un". Outside the online
// installation, or on No, nothing more is asked.
TEST_F(Print_Dialogs_Qt, ASentPdfIsOfferedToTheOnlineDocumentsOnlyOnline) {
  struct Case { Int16 online; Int16 answer; std::vector<Int16> shown; };
  const Case cases[] = {
      {0, ansYes, {}},
      {-1, ansNo, {100}},
      {-1, ansYes, {100, 101}},
  };
  const Int16 saved_online = gOnlineMode;
  for (const Case& c : cases) {
    gOnlineMode = c.online;
    gWebHandle = 0;
    gFilePath = "/plans/Whitlock.pdf";
    Shown_Message_Log().clear();
    Shown_Message_Answer() = c.answer;
    Offer_Pdf_To_Online_Documents();
    std::vector<Int16> shown;
    for (const auto& m : Shown_Message_Log()) shown.push_back(m.first);
    EXPECT_EQ(shown, c.shown) << c.online << " " << c.answer;
    if (c.shown.size() == 2) {
      EXPECT_EQ(Shown_Message_Log()[1].second, "^1un") << "no connection: the upload failed";
    }
    EXPECT_EQ(gFilePath, "/plans/Whitlock.pdf") << "the path comes back without its padding";
  }
  Shown_Message_Answer() = ansOK;
  gOnlineMode = saved_online;
}

// Save as Default keeps a two-line header as one line with "||" between, says so (message 610),
// and Restore Default brings the two lines back into the boxes.
TEST_F(Print_Dialogs_Qt, TheHeaderAndFooterSavedAsDefaultComeBackOnRestore) {
  gClientName = "Whitlock";
  gHeaderText.clear();
  gFooterText.clear();
  {
    Header_Footer_Frm d;
    d.show();
    d.hdrText->setPlainText("Whitlock Plan\nPrepared 2017");
    d.ftrText->setPlainText("Confidential");
    QTest::mouseClick(d.Save_But, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible()) << "Save as Default closes the dialog";
  }
  EXPECT_EQ(gHeaderText, "Whitlock Plan\r\nPrepared 2017");
  EXPECT_EQ(Ini_String("Headers", "Header_Text", ""), "Whitlock Plan||Prepared 2017");
  EXPECT_EQ(Ini_String("Footers", "Footer_Text", ""), "Confidential");
  ASSERT_EQ(times_shown(610), 1);
  EXPECT_EQ(Shown_Message_Log().back().second, "^1headers and footers");
  gHeaderText = "Other";
  gFooterText.clear();
  Header_Footer_Frm d;
  d.show();
  QTest::mouseClick(d.Restore_But, Qt::LeftButton);
  EXPECT_EQ(d.hdrText->toPlainText(), "Whitlock Plan\nPrepared 2017");
  EXPECT_EQ(d.ftrText->toPlainText(), "Confidential");
  EXPECT_EQ(gHeaderText, "Other") << "nothing changes before OK";
  QTest::mouseClick(d.OK_But, Qt::LeftButton);
  EXPECT_EQ(gHeaderText, "Whitlock Plan\r\nPrepared 2017");
}

TEST_F(Print_Dialogs_Qt, TheStyleButtonOpensPageStyleWhosePresetTheNextJobTakes) {
  // The sample's captions are those of the federal main worksheet's first rows.
  const char* captions[] = {"Filing Status", "Number of Exemptions", "Income Less Adjustments",
                            "Short-Term Capital Gain (Loss)", "Long-Term Capital Gain (Loss)", "Adjusted Gross Income",
                            "Itemized Deductions", "Standard Deduction", "Qualified Business Income Deduction",
                            "Taxable Income"};
  for (Int16 r = 1; r <= 10; ++r) {
    std::string c = captions[r - 1];
    c.resize(36, ' ');
    gRowCaptions(r) = c;
  }
  Print_Options_Frm setup;
  setup.show();
  bool seen = false;
  When_Shown<Print_Style_Frm>(seen, [this](Print_Style_Frm& style) {
    EXPECT_EQ(style.Style_Lst->currentRow(), 0);
    QListWidgetItem* five = style.Style_Lst->item(4);
    QTest::mouseClick(style.Style_Lst->viewport(), Qt::LeftButton, {},
                      style.Style_Lst->visualItemRect(five).center());
    EXPECT_TRUE(style.Style_Chk[7]->isChecked()) << "preset 5 shades the cases";
    EXPECT_FALSE(style.Sample().isNull());
    save(style, "page_style_preset5.png");
    QTest::mouseClick(style.OK_But, Qt::LeftButton);
  });
  QTest::mouseClick(setup.Style_But, Qt::LeftButton);
  EXPECT_TRUE(seen);
  for (Int16 k = 1; k <= 13; ++k) EXPECT_EQ(gPageStyleFlags(k), -1) << k;
  EXPECT_EQ(gPreviewStale, -1);
  QTest::mouseClick(setup.Cancel_But, Qt::LeftButton);
}

// The preset list answers the arrow keys as it answers the mouse: the entry the preparer moves to
// puts its style on the boxes, and Enter (OK) applies the style the list shows. Preset 3 differs
// from preset 5 only in the shaded cases.
TEST_F(Print_Dialogs_Qt, APresetReachedWithTheArrowKeysIsTheStyleOkApplies) {
  for (Int16 k = 1; k <= 13; ++k) gPageStyleFlags(k) = 0;
  gStampStyle(0) = 13;
  gStampStyle(1) = 3;
  const struct {
    int downs;          // Down presses from preset 1
    bool shade_cases;   // box 7 after the keys
    Int16 flags_on;     // flags 1-13 set by OK
  } kCases[] = {{2, false, 12}, {4, true, 13}, {0, false, 0}};
  for (const auto& c : kCases) {
    for (Int16 k = 1; k <= 13; ++k) gPageStyleFlags(k) = 0;
    gPreviewStale = 0;
    Print_Style_Frm style;
    style.show();
    style.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&style));
    style.Style_Lst->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), style.Style_Lst);
    EXPECT_EQ(style.Style_Lst->currentRow(), 0);
    for (int n = 0; n < c.downs; ++n) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(style.Style_Lst->currentRow(), c.downs);
    EXPECT_EQ(style.Style_Chk[1]->isChecked(), c.downs > 0) << c.downs << " downs: the preset frames the headings";
    EXPECT_EQ(style.Style_Chk[7]->isChecked(), c.shade_cases) << c.downs << " downs";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(style.isVisible());
    Int16 on = 0;
    for (Int16 k = 1; k <= 13; ++k) on += gPageStyleFlags(k) != 0;
    EXPECT_EQ(on, c.flags_on) << c.downs << " downs";
    EXPECT_EQ(gPageStyleFlags(7) != 0, c.shade_cases);
    EXPECT_EQ(gPreviewStale, c.flags_on ? -1 : 0);
  }
  for (Int16 k = 1; k <= 13; ++k) gPageStyleFlags(k) = 0;
}

// Each dialog's Help opens that dialog's own help page (the Print dialog's Send mode its own), not
// the help of whatever worksheet row is behind it; F1 in the Print dialog does the same.
TEST_F(Print_Dialogs_Qt, EachHelpButtonOpensItsDialogsOwnPage) {
  const std::string saved_program = gProgramDir;
  gProgramDir = dir_ + "/";
  std::filesystem::create_directories(dir_ + "/help");
  {
    std::ofstream topics(dir_ + "/help/topics.ini");
    topics << "[Topics]\n12142=print.html\n12144=send.html\n12136=setup.html\n12137=headers.html\n12138=style.html\n";
  }
  for (const char* page : {"index.html", "print.html", "send.html", "setup.html", "headers.html", "style.html"})
    std::ofstream(dir_ + "/help/" + page) << "<html></html>";
  std::vector<std::string> opened;
  auto kept_opener = Help_Opener();
  Help_Opener() = [&opened](const std::string& url) {
    opened.push_back(url.substr(url.rfind('/') + 1));
    return true;
  };
  {
    Print_Frm print;
    print.show();
    QTest::mouseClick(print.Help_But, Qt::LeftButton);
    QTest::keyClick(&print, Qt::Key_F1);
  }
  gSendingPdf = basic::True;
  {
    Print_Frm send;
    QTest::mouseClick(send.Help_But, Qt::LeftButton);
  }
  gSendingPdf = basic::False;
  {
    Print_Options_Frm setup;
    QTest::mouseClick(setup.Help_But, Qt::LeftButton);
    Header_Footer_Frm lines(&setup, setup.Box[9]);
    QTest::mouseClick(lines.Help_But, Qt::LeftButton);
    QTest::mouseClick(setup.Cancel_But, Qt::LeftButton);
  }
  {
    Print_Style_Frm style;
    QTest::mouseClick(style.Help_But, Qt::LeftButton);
  }
  Help_Opener() = kept_opener;
  gProgramDir = saved_program;
  EXPECT_EQ(opened, (std::vector<std::string>{"print.html", "print.html", "send.html", "setup.html", "headers.html",
                                              "style.html"}));
}

TEST_F(Print_Dialogs_Qt, TheMarginsButtonTakesTypedInches) {
  Print_Options_Frm setup;
  setup.show();
  bool seen = false;
  When_Shown<Margins_Frm>(seen, [](Margins_Frm& m) {
    EXPECT_EQ(m.Margin_Cmb[0]->currentText(), "0\"");
    m.Margin_Cmb[0]->setFocus();
    m.Margin_Cmb[0]->lineEdit()->selectAll();
    QTest::keyClicks(m.Margin_Cmb[0]->lineEdit(), "1.25");
    QTest::mouseClick(m.OK_But, Qt::LeftButton);
  });
  QTest::mouseClick(setup.Margins_But, Qt::LeftButton);
  EXPECT_TRUE(seen);
  EXPECT_FLOAT_EQ(gLeftMargin, 1800);
  EXPECT_EQ(gPlanChanged, -1);
  QTest::mouseClick(setup.Cancel_But, Qt::LeftButton);
}

TEST_F(Print_Dialogs_Qt, TheColumnsButtonOpensTheChooserInItsPrintMode) {
  Install_Column_Chooser_Window();
  {
    Print_Options_Frm setup;
    setup.show();
    bool seen = false;
    When_Shown<Eliminate_Cases_Frm>(seen, [](Eliminate_Cases_Frm& chooser) {
      EXPECT_EQ(chooser.windowTitle(), "Print Columns");
      QTest::mouseClick(chooser.Cancel_But, Qt::LeftButton);
    });
    QTest::mouseClick(setup.Choose_Columns_But, Qt::LeftButton);
    EXPECT_TRUE(seen);
    QTest::mouseClick(setup.Cancel_But, Qt::LeftButton);
  }
  gMultiNonresident = -1;
  Print_Options_Frm setup;
  EXPECT_FALSE(setup.Choose_Columns_But->isEnabled()) << "a multi-nonresident analysis prints its own columns";
  gMultiNonresident = 0;
}

// A column chooser that fails as it is shown: the failure goes to the error report from the
// button's own handler instead of running out through the event loop, no modal window stays
// counted, and the dialog goes on (the chooser opens on the next click).
TEST_F(Print_Dialogs_Qt, AColumnChooserThatFailsToShowIsReportedAndThePageSetupGoesOn) {
  std::vector<std::string> boxes;
  const std::string saved_data_dir = gDataDir;
  gDataDir = dir_ + "/";
  auto& h = Error_Reporter_Hooks();
  h.show_box = [&](const std::string&, const std::string& text) { boxes.push_back(text); };
  h.emergency_save = [] {};
  h.shut_down = [] {};
  h.end_program = [](int) {};
  bool fail = true;
  int shown = 0;
  Column_Chooser_Show_Hook() = [&](Eliminate_Cases_Form&) {
    ++shown;
    if (fail) basic::Raise(9);
  };
  const Int16 modal_before = gModalCount;
  {
    Print_Options_Frm setup;
    setup.show();
    setup.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&setup));
    setup.Choose_Columns_But->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), setup.Choose_Columns_But);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(boxes.size(), 1u) << "the failure is reported once";
    EXPECT_NE(boxes[0].find("Code 9"), std::string::npos) << boxes[0];
    EXPECT_EQ(gModalCount, modal_before);
    EXPECT_TRUE(setup.isVisible());
    Reset_Error_Reporter();
    fail = false;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(boxes.size(), 1u);
    QTest::mouseClick(setup.Cancel_But, Qt::LeftButton);
  }
  Reset_Error_Reporter();
  Install_Column_Chooser_Window();
  gDataDir = saved_data_dir;
}

// A dialog that Page Setup opens and that runs out of memory as it loads is told with message 609
// and no error report; one that unloaded itself while loading (error 364) is no error at all. Page
// Setup stays open with no modal window counted, and its OK still applies the boxes.
TEST_F(Print_Dialogs_Qt, ADialogOfPageSetupThatRunsOutOfMemoryIsToldAndPageSetupGoesOn) {
  const std::string saved_data_dir = gDataDir;
  gDataDir = dir_ + "/";
  std::vector<std::string> boxes;
  const struct {
    const char* what;
    std::function<void()> fail;
    int told_609;
  } kCases[] = {{"error 7", [] { basic::Raise(7); }, 1},
                {"a failed allocation", [] { throw std::bad_alloc(); }, 1},
                {"error 364", [] { basic::Raise(364); }, 0}};
  for (const auto& c : kCases) {
    Shown_Message_Log().clear();
    boxes.clear();
    Reset_Error_Reporter();
    auto& h = Error_Reporter_Hooks();
    h.show_box = [&](const std::string&, const std::string& text) { boxes.push_back(text); };
    h.emergency_save = [] {};
    h.shut_down = [] {};
    h.end_program = [](int) {};
    Column_Chooser_Show_Hook() = [&](Eliminate_Cases_Form&) { c.fail(); };
    gPrintIndex(1) = 0;  // Notes
    const Int16 modal_before = gModalCount;
    Print_Options_Frm setup;
    setup.show();
    setup.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&setup));
    setup.Choose_Columns_But->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(times_shown(609), c.told_609) << c.what;
    EXPECT_TRUE(boxes.empty()) << c.what << ": " << (boxes.empty() ? "" : boxes[0]);
    EXPECT_EQ(gModalCount, modal_before) << c.what;
    ASSERT_TRUE(setup.isVisible()) << c.what;
    setup.Box[2]->setFocus();  // Notes
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    setup.OK_But->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(setup.isVisible()) << c.what;
    EXPECT_EQ(gPrintIndex(1), -1) << c.what << ": the Notes box was applied";
  }
  Reset_Error_Reporter();
  Install_Column_Chooser_Window();
  gDataDir = saved_data_dir;
}

TEST_F(Print_Dialogs_Qt, ThePrinterButtonSetsThePrintersPaperAndOrientation) {
  Print_Frm print;
  print.show();
  EXPECT_EQ(print.Printer_Lbl->text(), "Karvel Virtual Printer") << "a printer without a port is named alone";
  // Cancel leaves everything as it was.
  bool seen = false;
  When_Shown<Print_Setup_Frm>(seen, [](Print_Setup_Frm& s) { QTest::mouseClick(s.Cancel_But, Qt::LeftButton); });
  QTest::mouseClick(print.Printer_But, Qt::LeftButton);
  EXPECT_TRUE(seen);
  EXPECT_EQ(print.Cancel_But->text(), "&Cancel");
  EXPECT_EQ(printer::Printer().Orientation(), printer::kPortrait);
  seen = false;
  When_Shown<Print_Setup_Frm>(seen, [](Print_Setup_Frm& s) {
    s.Paper_Cmb->setCurrentIndex(s.Paper_Cmb->findText("Legal"));
    s.Landscape_Opt->click();
    QTest::mouseClick(s.OK_But, Qt::LeftButton);
  });
  QTest::mouseClick(print.Printer_But, Qt::LeftButton);
  EXPECT_TRUE(seen);
  EXPECT_EQ(printer::Printer().Orientation(), printer::kLandscape);
  EXPECT_EQ(printer::Printer().PaperSize(), printer::kPaperLegal);
  EXPECT_EQ(print.Cancel_But->text(), "&Close");
  QTest::mouseClick(print.Cancel_But, Qt::LeftButton);
}

// The printer setup's Help button opens the printer setup's help page.
TEST_F(Print_Dialogs_Qt, ThePrinterSetupsHelpButtonOpensItsPage) {
  const std::string program_dir = gProgramDir;
  gProgramDir = std::string(KV_TEST_BIN_DIR) + "/";
  std::vector<std::string> opened;
  const auto desktop = Help_Opener();
  Help_Opener() = [&](const std::string& url) {
    opened.push_back(url);
    return true;
  };
  Print_Frm print;
  print.show();
  bool seen = false;
  When_Shown<Print_Setup_Frm>(seen, [](Print_Setup_Frm& s) {
    QTest::mouseClick(s.Help_But, Qt::LeftButton);
    QTest::mouseClick(s.Cancel_But, Qt::LeftButton);
  });
  QTest::mouseClick(print.Printer_But, Qt::LeftButton);
  Help_Opener() = desktop;
  gProgramDir = program_dir;
  EXPECT_TRUE(seen);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "file://" + std::string(KV_TEST_BIN_DIR) + "/help/printsetup.html");
  QTest::mouseClick(print.Cancel_But, Qt::LeftButton);
}

// With calculated rows in bold the caption column is as wide as the widest title in bold, on the
// preview as on the printer: the preview measures in its own font, on the screen's faces.
TEST_F(Print_Dialogs_Qt, BoldRowsWidenTheCaptionColumnOnThePreviewToo) {
  forms::Install_Qt_Forms_Runtime();
  const Int16 rows = gWorksheetRowCount(kFederalWs), start = gRowStart(kFederalWs);
  const std::string caption = gRowCaptions(1);
  gWorksheetRowCount(kFederalWs) = 1;
  gRowStart(kFederalWs) = 1;
  gRowCaptions(1) = "Adjusted Gross Income";
  gPrintEmptyWs(0) = -1;
  gPrintSingleItem = basic::True;
  gPrintItem = kFederalWs;
  const auto caption_width = [](bool preview, bool bold_rows) {
    gOutToPreview = preview ? basic::True : basic::False;
    gOutToPrinter = preview ? basic::False : basic::True;
    printer::Printer().ScaleMode = printer::kScalePixels;
    gPageStyleFlags(10) = bold_rows ? Int16{-1} : Int16{0};
    gCaptionWidth = 0;
    Layout_Columns(4800, 6);
    return gCaptionWidth;
  };
  const basic::Int32 printer_plain = caption_width(false, false), printer_bold = caption_width(false, true);
  const basic::Int32 preview_plain = caption_width(true, false), preview_bold = caption_width(true, true);
  EXPECT_GT(printer_bold, printer_plain);
  EXPECT_GT(preview_bold, preview_plain) << "the preview's titles are measured in bold too";
  EXPECT_FALSE(gPreviewFont.bold) << "the preview font is put back";
  EXPECT_FALSE(printer::Printer().FontBold);
  gOutToPreview = gOutToPrinter = 0;
  gPrintSingleItem = 0;
  gWorksheetRowCount(kFederalWs) = rows;
  gRowStart(kFederalWs) = start;
  gRowCaptions(1) = caption;
  forms::Reset_Forms_Runtime();
}

}  // namespace

namespace {

// The Print dialog opened from a window: its first range option names that window's item and is
// chosen when nothing is marked; a letter alone takes no text-file target; the analyzer prints only
// its report; without a window that shows an item the first option is off.
class Print_Dialog_Range : public Sample_Plan_Fixture {
 protected:
  static void SetUpTestSuite() { Ensure_Qt_Application(); }
  void SetUp() override {
    Sample_Plan_Fixture::SetUp();
    Record_Shown_Messages(true);
    Reset_Print_Job_State();
    read_sample();
    ASSERT_EQ(gLoadFailed, 0);
    gAutoSelectActive = basic::False;
    gPrintSingleItem = basic::False;
    for (Int16 p = 1; p <= gWsPrintFlags.UBound(); ++p) gWsPrintFlags(p) = 0;
  }
  void TearDown() override {
    gActiveWindow = 0;
    gAnalyzerWindowOpen = 0;
    gLetterWindowState = 0;
    Set_Letter_FText(Letter_Atx(0), "");
    Reset_Window_Registry();
    Reset_Window_Titles();
    Reset_Print_Job_State();
    Record_Shown_Messages(false);
    Sample_Plan_Fixture::TearDown();
  }
};

TEST_F(Print_Dialog_Range, TheFirstOptionNamesTheItemOfTheActiveWindow) {
  struct Case {
    const char* what;
    Int16 active_window;
    bool analyzer, letter;
    const char* caption;  // "" when the option is off
    bool list_ranges;     // "All Active" and "Marked" offered
    bool text_target;     // the text-file target offered
  } cases[] = {
      {"the client letter window", -4, false, true, "C&urrent Worksheet: Client Letter", true, false},
      {"the analyzer window", 1, true, false, "C&urrent Worksheet: Security Transaction Analyzer", false, true},
      {"a letter window holding no text", -4, false, false, "", true, true},
      {"no window that shows an item", -1, false, false, "", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (Int16 p = 1; p <= gWsPrintFlags.UBound(); ++p) gWsPrintFlags(p) = 0;
    gAutoSelectActive = basic::False;
    gPrintSingleItem = basic::False;
    gPrintTo = kPrintToText;
    gActiveWindow = c.active_window;
    gAnalyzerWindowOpen = c.analyzer ? Int16{-1} : Int16{0};
    gLetterWindowState = 1;
    Set_Letter_FText(Letter_Atx(0), c.letter ? "Dear client," : "");
    Print_Frm print;
    QRadioButton* current = print.Worksheet_Opt[kPrintCurrentWorksheet];
    EXPECT_EQ(current->isEnabled(), *c.caption != 0);
    if (*c.caption) {
      EXPECT_EQ(current->text().toStdString(), c.caption);
      EXPECT_TRUE(current->isChecked()) << "nothing marked: the item alone";
      EXPECT_EQ(print.Request().Items, kPrintCurrentWorksheet);
    } else {
      EXPECT_TRUE(print.Worksheet_Opt[kPrintAllActive]->isChecked()) << "nothing marked: every active item";
      EXPECT_EQ(print.Request().Items, kPrintAllActive);
    }
    EXPECT_EQ(print.Worksheet_Opt[kPrintAllActive]->isEnabled(), c.list_ranges);
    EXPECT_EQ(print.Worksheet_Opt[kPrintMarked]->isEnabled(), c.list_ranges);
    EXPECT_EQ(print.Print_To_Opt[kPrintToText]->isEnabled(), c.text_target);
    if (!c.text_target) EXPECT_TRUE(print.Print_To_Opt[kPrintToPrinter]->isChecked()) << "the letter falls back to the printer";
    // Another range gives every target back.
    if (c.list_ranges) {
      print.Worksheet_Opt[kPrintMarked]->setChecked(true);
      EXPECT_TRUE(print.Print_To_Opt[kPrintToText]->isEnabled());
    }
  }
}

// A worksheet window in front: its worksheet is the first option's, and the marks the user made
// are kept and offered when there are some.
TEST_F(Print_Dialog_Range, AWorksheetWindowIsTheCurrentItemAndMarksAreKept) {
  Register_Ws_Window(2, kFederalWs);
  gActiveWindow = 2;
  Int16 federal = kFederalWs;
  const std::string title = basic::Trim(Ws_Title(federal));
  ASSERT_FALSE(title.empty());
  {
    Print_Frm print;
    EXPECT_EQ(print.Worksheet_Opt[kPrintCurrentWorksheet]->text().toStdString(), "C&urrent Worksheet: " + title);
    EXPECT_TRUE(print.Worksheet_Opt[kPrintCurrentWorksheet]->isChecked());
  }
  // A mark of the user's own: the dialog opens on the marked list and does not rebuild it.
  for (Int16 p = 1; p <= gWsPrintFlags.UBound(); ++p) gWsPrintFlags(p) = 0;
  gAutoSelectActive = basic::False;
  gPrintSingleItem = basic::False;
  Int16 letter = -4;
  // The worksheet list as the start-up reads it; an item above the two headings' groups, which
  // the headings do not re-mark.
  Load_Window_Titles();
  Int16 marked_pos = 0;
  for (Int16 p = 1; p < gListHeadPos1 && marked_pos == 0; ++p)
    if (const Int16 ws = gTitleSlotWs(p); ws >= 1 && gWorksheetInUse(ws) < 0) marked_pos = p;
  ASSERT_NE(marked_pos, 0);
  gWsPrintFlags(marked_pos) = basic::True;
  Print_Frm print;
  EXPECT_TRUE(print.Worksheet_Opt[kPrintMarked]->isChecked());
  EXPECT_NE(gWsPrintFlags(marked_pos), 0);
  EXPECT_EQ(gWsPrintFlags(Ws_List_Position(letter)), 0);
}

// The list's own buttons work only on the selected worksheets: Deselect All clears every mark,
// Select All Active marks the active items and leaves the marks to edit; the first change turns
// Cancel into Close. Send mode offers only the PDF and says Send.
TEST_F(Print_Dialog_Range, TheListButtonsMarkAndClearAndSendModeOffersOnlyThePdf) {
  Load_Window_Titles();  // the worksheet list as the start-up reads it
  {
    Print_Frm print;
    print.show();
    EXPECT_EQ(print.OK_But->text(), "&Print");
    EXPECT_EQ(print.Cancel_But->text(), "&Cancel");
    print.Worksheet_Opt[kPrintAllActive]->setChecked(true);
    EXPECT_FALSE(print.Select_But->isEnabled());
    EXPECT_FALSE(print.Deselect_But->isEnabled());
    print.Worksheet_Opt[kPrintMarked]->setChecked(true);
    ASSERT_TRUE(print.Deselect_But->isEnabled());
    QTest::mouseClick(print.Select_But, Qt::LeftButton);
    EXPECT_EQ(Any_Print_Item_Marked(), basic::True);
    EXPECT_EQ(gAutoSelectActive, basic::False) << "the marks stay the user's to change";
    EXPECT_EQ(print.Cancel_But->text(), "&Close");
    QTest::mouseClick(print.Deselect_But, Qt::LeftButton);
    EXPECT_EQ(Any_Print_Item_Marked(), basic::False);
    EXPECT_EQ(print.Request().Items, kPrintMarked);
  }
  gSendingPdf = basic::True;
  {
    Print_Frm send;
    EXPECT_EQ(send.windowTitle(), "Send");
    EXPECT_EQ(send.OK_But->text(), "Se&nd");
    EXPECT_EQ(send.Print_Lbl->text(), "Emailer:");
    EXPECT_TRUE(send.Print_To_Opt[kPrintToPdf]->isChecked());
    for (Int16 k = 0; k < 5; ++k) EXPECT_EQ(send.Print_To_Opt[k]->isEnabled(), k == kPrintToPdf) << k;
  }
  gSendingPdf = basic::False;
}

// The target the preparer picks lasts to the next opening of the dialog, also when this one is
// cancelled; a Send leaves the PDF chosen for the next normal opening.
TEST_F(Print_Dialog_Range, TheChosenTargetLastsToTheNextOpening) {
  Load_Window_Titles();
  gPrintTo = kPrintToPrinter;
  {
    Print_Frm print;
    print.show();
    ASSERT_TRUE(print.Print_To_Opt[kPrintToExcel]->isEnabled());
    print.Print_To_Opt[kPrintToExcel]->click();
    EXPECT_EQ(gPrintTo, kPrintToExcel);
    QTest::mouseClick(print.Cancel_But, Qt::LeftButton);
  }
  {
    Print_Frm again;
    EXPECT_TRUE(again.Print_To_Opt[kPrintToExcel]->isChecked());
  }
  gSendingPdf = basic::True;
  { Print_Frm send; }
  gSendingPdf = basic::False;
  Print_Frm after;
  EXPECT_TRUE(after.Print_To_Opt[kPrintToPdf]->isChecked());
  EXPECT_TRUE(after.Print_To_Opt[kPrintToText]->isEnabled()) << "a normal opening offers every target";
}

// Every access key of a dialog (buttons, options, check boxes, labels of a field, frames) belongs to
// one control only: two controls with the same key make Alt and the letter go to the first of them.
void Expect_Access_Keys_Of_Their_Own(QWidget& dialog) {
  std::map<QChar, QStringList> keys;
  for (QWidget* w : dialog.findChildren<QWidget*>()) {
    QString text;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
    else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) text = l->text();
    else if (auto* g = qobject_cast<QGroupBox*>(w)) text = g->title();
    const int amp = text.indexOf(QRegularExpression("&[^&]"));
    if (amp >= 0) keys[text.at(amp + 1).toLower()] << text;
  }
  for (const auto& [key, owners] : keys)
    EXPECT_EQ(owners.size(), 1) << dialog.objectName().toStdString() << ": " << owners.join(", ").toStdString();
}

// Each target of Print To is chosen by its own access key, typed to the widget that has the focus:
// no other control of the dialog shares the key, so Alt and the letter choose the target at once.
TEST_F(Print_Dialog_Range, EachTargetHasAnAccessKeyOfItsOwn) {
  Load_Window_Titles();
  gPrintTo = kPrintToPrinter;
  Print_Frm print;
  print.show();
  print.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&print));
  print.OK_But->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == print.OK_But; }, 2000));
  Expect_Access_Keys_Of_Their_Own(print);
  const struct {
    Qt::Key key;
    Int16 target;
  } presses[] = {{Qt::Key_X, kPrintToExcel}, {Qt::Key_F, kPrintToText}, {Qt::Key_1, kPrintToLotus},
                 {Qt::Key_M, kPrintToPdf},   {Qt::Key_I, kPrintToPrinter}};
  for (const auto& p : presses) {
    QTest::keyClick(QApplication::focusWidget(), p.key, Qt::AltModifier);
    // The access key presses the option as a click does, shown pressed for a moment first.
    EXPECT_TRUE(QTest::qWaitFor([&] { return print.Print_To_Opt[p.target]->isChecked(); }, 2000)) << "Alt+" << QKeySequence(p.key).toString().toStdString();
    EXPECT_EQ(gPrintTo, p.target);
  }
  QTest::mouseClick(print.Cancel_But, Qt::LeftButton);
}

// Page Setup and Page Style give each access key to one control.
TEST_F(Print_Dialog_Range, PageSetupAndPageStyleGiveEachAccessKeyToOneControl) {
  Print_Options_Frm setup;
  Expect_Access_Keys_Of_Their_Own(setup);
  Print_Style_Frm style;
  Expect_Access_Keys_Of_Their_Own(style);
}

// Print with nothing marked prints nothing and says so (message 61); the dialog stays open for the
// preparer to mark something, its Cancel now a Close. A job that runs closes it.
TEST_F(Print_Dialog_Range, ADialogWhoseJobDidNotRunStaysOpen) {
  Load_Window_Titles();
  Print_Frm print;
  print.show();
  print.Worksheet_Opt[kPrintMarked]->setChecked(true);
  QTest::mouseClick(print.Deselect_But, Qt::LeftButton);
  print.Print_To_Opt[kPrintToText]->setChecked(true);
  const std::string path = (std::filesystem::temp_directory_path() / ("kvprtdlg_open_" + std::to_string(::getpid()) + ".txt")).string();
  // The Save As dialog of the text file names the file.
  const File_Name_Dialog kept_dialog = File_Name_Dialog_Hook();
  File_Name_Dialog_Hook() = [&path](Int16, File_Dialog_Settings& settings, Int16, std::string&, Int16& cancelled) {
    settings.file_name = path;
    cancelled = 0;
    return basic::Int32{0};
  };
  Shown_Message_Log().clear();
  QTest::mouseClick(print.OK_But, Qt::LeftButton);
  EXPECT_EQ(Shown_Message_Log().size(), 1u);
  EXPECT_EQ(Shown_Message_Log().empty() ? 0 : Shown_Message_Log()[0].first, 61);
  EXPECT_TRUE(print.isVisible()) << "nothing printed: the dialog stays";
  EXPECT_EQ(print.Cancel_But->text(), "&Close");
  EXPECT_EQ(gAutoSelectActive, basic::False);
  // Marked items print, and the dialog closes.
  QTest::mouseClick(print.Select_But, Qt::LeftButton);
  QTest::mouseClick(print.OK_But, Qt::LeftButton);
  EXPECT_FALSE(print.isVisible());
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(gPreviewStale, -1) << "a file job leaves the preview to be drawn again";
  File_Name_Dialog_Hook() = kept_dialog;
  std::filesystem::remove(path);
}

// A printer chosen while the letter window is open lays the letter out again for the new pages
// (the letter counts as in use); with the window closed the letter is left as it was.
TEST_F(Print_Dialog_Range, AChosenPrinterLaysAnOpenLetterOutAgain) {
  const struct {
    Int16 window_state;
    Int16 in_use_after;
  } kCases[] = {{1, -1}, {0, 0}};
  for (const auto& c : kCases) {
    gLetterWindowState = c.window_state;
    gWorksheetInUse(-4) = 0;
    Printer_Setup_Choice choice;
    choice.name = printer::Printer().DeviceName();
    choice.paper = printer::kPaperLegal;
    ASSERT_TRUE(Apply_Printer_Choice(choice));
    EXPECT_EQ(gWorksheetInUse(-4), c.in_use_after) << "letter window " << c.window_state;
  }
  printer::Printer().Reset();
}

// The Copies box as a preparer types in it: digits only, two at most, and a count below 1 refused
// with message 686 when the box is left; an empty box becomes 1 without a word.
TEST(Print_Dialog_Copies, TypedCountsKeepTwoDigitsAndAtLeastOne) {
  Record_Shown_Messages(true);
  struct Typing {
    const char* typed;
    const char* text_after;
  } typing[] = {{"123", "13"}, {"7a", "7"}, {"05", "05"}, {"99", "99"}};
  for (const Typing& t : typing) {
    std::string text;
    int caret = 0;
    for (const char* k = t.typed; *k; ++k) {
      if (!Copies_Key_Press(text, caret, 0, *k)) continue;
      text.insert(static_cast<std::size_t>(caret), 1, *k);
      ++caret;
    }
    EXPECT_EQ(text, t.text_after) << t.typed;
  }
  struct Leaving {
    const char* text;
    Int16 count;
    bool message;
  } leaving[] = {{"0", 1, true}, {"", 1, false}, {"05", 5, false}, {"12", 12, false}};
  for (const Leaving& l : leaving) {
    Shown_Message_Log().clear();
    std::string text = l.text;
    bool refused = false;
    EXPECT_EQ(Copies_Lost_Focus(text, refused), l.count) << l.text;
    EXPECT_EQ(text, std::to_string(l.count)) << l.text;
    EXPECT_EQ(refused, l.message) << l.text;
    EXPECT_EQ(!Shown_Message_Log().empty() && Shown_Message_Log()[0].first == 686, l.message) << l.text;
  }
  std::string zero = "0", empty;
  EXPECT_FALSE(Copies_Check(zero)) << "a button does nothing over a count below 1";
  EXPECT_TRUE(Copies_Check(empty));
  EXPECT_EQ(empty, "1");
  Record_Shown_Messages(false);
}

// OK on a file target asks for the file in the Save As dialog, proposing the plan's own folder and
// name with the target's extension; Cancel there runs no job and leaves the dialog open. A file
// that cannot be written shows "Print To File Error" with the platform's text for the error.
TEST_F(Print_Dialog_Range, AFileTargetAsksForItsFileAndReportsAFileError) {
  Load_Window_Titles();
  const std::string saved_client = gClientFile;
  gClientFile = "/home/preparer/plans/WHITLOCK.KV";
  File_Dialog_Settings settings;
  Print_File_Dialog_Settings(kPrintToExcel, false, settings);
  EXPECT_EQ(settings.file_name, "/home/preparer/plans/WHITLOCK.txt");
  EXPECT_EQ(settings.title, "Print To Excel File As");
  EXPECT_EQ(settings.filter_index, kPrintToExcel);
  Print_File_Dialog_Settings(kPrintToPdf, true, settings);
  EXPECT_EQ(settings.title, "Attach PDF File As");
  EXPECT_EQ(settings.file_name, "/home/preparer/plans/WHITLOCK.pdf");
  gClientFile.clear();
  Print_File_Dialog_Settings(kPrintToText, false, settings);
  EXPECT_EQ(settings.file_name, "") << "no plan: no name proposed";

  const File_Name_Dialog kept_dialog = File_Name_Dialog_Hook();
  std::string answer;  // "" cancels
  int asked = 0;
  File_Name_Dialog_Hook() = [&](Int16, File_Dialog_Settings& s, Int16, std::string&, Int16& cancelled) {
    ++asked;
    s.file_name = answer;
    cancelled = answer.empty() ? Int16{-1} : Int16{0};
    return basic::Int32{0};
  };
  std::string box_title, box_text;
  const auto kept_box = Message_Ui_Hooks().standard_box;
  Message_Ui_Hooks().standard_box = [&](const std::string& text, const std::string& title, basic::Int32) {
    box_title = title;
    box_text = text;
    return Int16{ansOK};
  };
  {
    Print_Frm print;
    print.show();
    print.Print_To_Opt[kPrintToText]->setChecked(true);
    print.Worksheet_Opt[kPrintAllActive]->setChecked(true);
    gFileFormat = 2;
    QTest::mouseClick(print.OK_But, Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(print.isVisible()) << "Cancel in Save As: no job, the dialog stays";
    EXPECT_EQ(gFileFormat, 0);
    EXPECT_EQ(gPrintJobDone, 0);
    // A folder that does not exist.
    answer = (std::filesystem::temp_directory_path() / "kvprtdlg-no-such-folder" / "OUT.kvp").string();
    QTest::mouseClick(print.OK_But, Qt::LeftButton);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(box_title, "Print To File Error");
    EXPECT_EQ(box_text, basic::Error_Description(76)) << box_text;
    EXPECT_EQ(gFilePath, "");
    EXPECT_FALSE(std::filesystem::exists(answer));
  }
  Message_Ui_Hooks().standard_box = kept_box;
  File_Name_Dialog_Hook() = kept_dialog;
  gClientFile = saved_client;
}

// Print on a file target proposes the plan's folder and name with the target's own extension:
// ".kvp" for the plain report text, ".txt" for the Excel text, ".prn" for Lotus 1-2-3, ".pdf" for
// the PDF; taking the proposed name writes that file. A job given no name writes the same file.
TEST_F(Print_Dialog_Range, EachFileTargetProposesThePlanNameWithItsOwnExtension) {
  Load_Window_Titles();
  const std::string saved_client = gClientFile;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kvprtdlg_names_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  gClientFile = (dir / "WHITLOCK.KV").string();
  const struct {
    Int16 target;
    const char* ext;
    bool take;  // take the proposed name (the job writes it) or cancel
  } kCases[] = {{kPrintToText, "kvp", true}, {kPrintToExcel, "txt", true}, {kPrintToLotus, "prn", true},
                {kPrintToPdf, "pdf", false}};
  const File_Name_Dialog kept_dialog = File_Name_Dialog_Hook();
  for (const auto& c : kCases) {
    const std::string expected = (dir / (std::string("WHITLOCK.") + c.ext)).string();
    std::string proposed, default_ext;
    File_Name_Dialog_Hook() = [&](Int16, File_Dialog_Settings& s, Int16, std::string&, Int16& cancelled) {
      proposed = s.file_name;
      default_ext = s.default_ext;
      cancelled = c.take ? Int16{0} : Int16{-1};
      return basic::Int32{0};
    };
    Print_Frm print;
    print.show();
    print.Print_To_Opt[c.target]->setChecked(true);
    print.Worksheet_Opt[kPrintAllActive]->setChecked(true);
    QTest::mouseClick(print.OK_But, Qt::LeftButton);
    EXPECT_EQ(proposed, expected) << c.ext;
    EXPECT_EQ(default_ext, c.ext);
    EXPECT_EQ(std::filesystem::exists(expected), c.take) << expected;
  }
  File_Name_Dialog_Hook() = kept_dialog;
  for (const auto& c : kCases) std::filesystem::remove(dir / (std::string("WHITLOCK.") + c.ext));
  Print_Request unnamed;
  unnamed.Target = kPrintToText;
  unnamed.Items = kPrintAllActive;
  EXPECT_EQ(Run_Print_Request(unnamed), basic::True);
  EXPECT_EQ(gFilePath, (dir / "WHITLOCK.kvp").string());
  EXPECT_TRUE(std::filesystem::exists(dir / "WHITLOCK.kvp"));
  Print_Request printer;
  EXPECT_EQ(Run_Print_Request(printer), basic::True);
  EXPECT_EQ(gFilePath, "") << "the printer writes no file";
  gClientFile = saved_client;
  std::filesystem::remove_all(dir);
}

// Print on a file target opens the real Save As dialog: its file-type list names each type with its
// pattern once ("Text Files (*.kvp)"), and the type of the chosen target is the one selected.
TEST_F(Print_Dialog_Range, TheSaveAsDialogListsEachFileTypeOnceWithTheTargetsTypeSelected) {
  Load_Window_Titles();
  const struct {
    Int16 target;
    const char* selected;
  } kCases[] = {{kPrintToText, "Text Files (*.kvp)"},
                {kPrintToExcel, "Excel Files (*.txt)"},
                {kPrintToLotus, "Lotus 1-2-3 Files (*.prn)"},
                {kPrintToPdf, "PDF Files (*.pdf)"}};
  const QStringList kTypes = {"Text Files (*.kvp)", "Excel Files (*.txt)", "Lotus 1-2-3 Files (*.prn)",
                              "PDF Files (*.pdf)"};
  for (const auto& c : kCases) {
    Print_Frm print;
    print.show();
    print.Print_To_Opt[c.target]->setChecked(true);
    print.Worksheet_Opt[kPrintAllActive]->setChecked(true);
    bool seen = false;
    QStringList types;
    QString selected, shown_in_combo;
    QTimer::singleShot(100, [&] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!d) return;
      seen = true;
      types = d->nameFilters();
      selected = d->selectedNameFilter();
      if (auto* combo = d->findChild<QComboBox*>("fileTypeCombo")) shown_in_combo = combo->currentText();
      d->activateWindow();
      if (!QTest::qWaitForWindowActive(d) || !QApplication::focusWidget()) {
        ADD_FAILURE() << "the Save As dialog has no focus";
        d->reject();
        return;
      }
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    print.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&print));
    print.OK_But->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), print.OK_But);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(seen) << "the Save As dialog came for target " << c.target;
    EXPECT_EQ(types.join(" | ").toStdString(), kTypes.join(" | ").toStdString());
    EXPECT_EQ(selected.toStdString(), c.selected);
    EXPECT_EQ(shown_in_combo.toStdString(), c.selected);
    EXPECT_TRUE(print.isVisible()) << "Cancel in Save As: the Print dialog stays";
    print.reject();
  }
}

// A finished job in which a form did not print for want of room keeps the dialog open; each OK
// that follows clears one of the forms' flags, the vouchers' first, until the dialog may close.
TEST(Print_Dialog_Closing, AFormThatDidNotPrintKeepsTheDialogOpen) {
  gPrintJobDone = -1;
  gVouchersPageTooSmall = -1;
  gW4PageTooSmall = -1;
  g4868PageTooSmall = 0;
  EXPECT_FALSE(Print_Dialog_Closes());
  EXPECT_EQ(gVouchersPageTooSmall, 0);
  EXPECT_EQ(gW4PageTooSmall, -1) << "one flag an OK";
  EXPECT_FALSE(Print_Dialog_Closes());
  EXPECT_EQ(gW4PageTooSmall, 0);
  EXPECT_TRUE(Print_Dialog_Closes());
  gPrintJobDone = 0;
  EXPECT_FALSE(Print_Dialog_Closes()) << "a job that did not finish";
}

// The Print dialog opened over an empty custom subworksheet: that window closes and the window of
// the worksheet above it gives the current item. A subworksheet with an entry keeps its window.
TEST_F(Print_Dialog_Range, AnEmptySubworksheetInFrontGivesWayToItsWorksheet) {
  Load_Window_Titles();
  const std::string pairs = gWsFeedPairs(kFederalWs).Text();
  for (const bool empty : {true, false}) {
    SCOPED_TRACE(empty ? "empty" : "with an entry");
    Reset_Window_Registry();
    gWsFeedPairs(kFederalWs).Append(3, 715);
    Custom_Ws_Record& rec = gCustomWsRecords(1);
    gWorksheetRowCount(715) = 2;
    rec.RowType(1) = rtInput;
    rec.Caption(1) = empty ? std::string() : std::string("Employer");
    Register_Ws_Window(2, kFederalWs);
    Register_Ws_Window(3, 715);
    gActiveWindow = 3;
    Print_Dialog_Start_Item();
    EXPECT_EQ(gActiveWindow, empty ? 2 : 3);
    EXPECT_EQ(Slot_In_Use(3), !empty);
    if (empty) EXPECT_EQ(gPrintItem, kFederalWs);
    gWsFeedPairs(kFederalWs).Assign(pairs);
  }
}

}  // namespace
