// The client letter window driven as a preparer drives it: real key presses into its editors,
// its toolbar buttons, its opening and closing. The letter's figures are the sample couple's
// taxable income (worksheet 1, row 10), by hand from the 2016 and 2017 Form 1040 instructions:
// 2016 AGI 186,078 less itemized deductions of 20,600 and four exemptions of 4,050 is 149,278
// (line 43); 2017 AGI 193,876 less 21,250 and four exemptions of 4,050 is 156,426.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <unistd.h>
#include <memory>

#include "kvwin/files/KVWRITE.h"
#include "kvwin/analyzer/KVANALYZ.h"
#include "kvwin/letter/Alignment_Frm.h"
#include "kvwin/letter/KVLETCMD.h"
#include "kvwin/letter/KVLETEDT.h"
#include "kvwin/letter/KVLETFLD.h"
#include "kvwin/letter/KVLETPRN.h"
#include "kvwin/letter/KVLETRUL.h"
#include "kvwin/letter/KVLETLNK.h"
#include "kvwin/letter/KVLETTXT.h"
#include "kvwin/letter/KVLETWIN.h"
#include "kvwin/letter/Letter_Frm.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPRTDLG.h"
#include "kvwin/print/KVPRTJOB.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSTART.h"
#include "kvwin/worksheet/KVCLIP.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVCLOSEWIN.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "platform/forms/forms.h"
#include "platform/richtext/editor_view_qt.h"
#include "tests/common/qt_app.h"
#include "tests/common/run_command.h"
#include "tests/kvwin/letter/letter_fixture.h"
#include "tests/kvwin/letter_window/letter_window_fixture.h"
#include "tests/kvwin/print/print_fixture.h"

namespace {

using basic::Int16;

class Letter_Window_Test : public Letter_Window_Fixture {
 protected:
  void SetUp() override {
    Letter_Window_Fixture::SetUp();
    forms::Clipboard_Clear();
  }
  void TearDown() override {
    frm_.reset();
    gDiscardLetterOnUnload = 0;
    gLetterPanelFlags(0) = 0;
    Letter_Window_Fixture::TearDown();
  }
  // The sample's letter of a body text and one more editor's text, opened in its window.
  Letter_Frm& Open_Letter(const std::string& body, Int16 editor, const std::string& text) {
    Read_Sample();
    Type(body);
    gActiveLetterEditor = editor;
    Type(text);
    gActiveLetterEditor = 0;
    return Open();
  }
  // A key as the user presses it into editor i with the caret (and selection) given.
  void Press(int i, int start, int length, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier,
             const QString& text = QString()) {
    richtext::Editor& e = Letter_Atx(static_cast<Int16>(i));
    e.SelStart(start);
    e.SelLength(length);
    View(i).Refresh();
    if (text.isEmpty()) QTest::keyClick(&View(i), key, mods);
    else QTest::keyClicks(&View(i), text, mods);
    QApplication::processEvents();
  }
};

// A double click on an indent marker or in the tab band opens the Paragraph Alignment dialog for
// the body; the band's first press has added its stop. While a modal dialog or message box is
// open the double click opens nothing.
TEST_F(Letter_Window_Test, ADoubleClickOnTheRulerOpensParagraphAlignmentUnlessADialogIsOpen) {
  Open_Letter("Dear client", 1, "Header");
  View(0).setFocus();
  QApplication::processEvents();
  struct Case {
    const char* control;
    QPoint at;  // pixels in the control
  };
  // 67 pixels are 1005 twips on the scale: a stop at 990, in the band between the marker rows.
  const Case cases[] = {{"Left_Ind_Img(1)", {4, 12}}, {"First_Ind_Img(1)", {4, 3}}, {"Ruler_Scroll_Pic", {67, 13}}};
  for (const Case& c : cases) {
    for (const Int16 modal : {Int16{0}, Int16{1}}) {
      SCOPED_TRACE(std::string(c.control) + (modal ? " under a modal box" : ""));
      QWidget* control = frm_->findChild<QWidget*>(c.control);
      ASSERT_TRUE(control);
      gModalCount = modal;
      bool seen = false;
      QTimer::singleShot(50, [&seen] {
        if (auto* d = qobject_cast<Alignment_Frm*>(QApplication::activeModalWidget())) {
          seen = true;
          QTest::mouseClick(d->Cancel_But, Qt::LeftButton);
        }
      });
      // A double click as the window system reports it: press, release, double click, release.
      QTest::mouseClick(control, Qt::LeftButton, {}, c.at);
      QTest::mouseDClick(control, Qt::LeftButton, {}, c.at);
      QTest::mouseRelease(control, Qt::LeftButton, {}, c.at);
      QTest::qWait(100);
      gModalCount = 0;
      EXPECT_EQ(seen, modal == 0);
    }
  }
  richtext::Editor& body = Letter_Atx(0);
  body.SelStart(0);
  ASSERT_GE(body.TabCount(), 1);
  EXPECT_EQ(body.TabLocations(0), 990);
}

// Clicks on the ruler strip, the scale, its visible window, a marker and the small boxes at its
// left end leave the focus in the editor that had it: the ruler never keeps the focus.
TEST_F(Letter_Window_Test, ClicksOnTheRulerLeaveTheFocusInTheActiveEditor) {
  Open_Letter("Dear client", 1, "Header");
  frm_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frm_.get()));
  View(0).setFocus();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), &View(0));
  struct Case {
    const char* control;
    QPoint at;  // pixels in the control
  };
  const Case cases[] = {{"Ruler_Pic", {5, 33}},          {"Ruler_Non_Scroll_Pic", {3, 2}}, {"Ruler_Scroll_Pic", {300, 4}},
                        {"Left_Ind_Img(1)", {4, 12}},    {"Tab_Type_Fra", {4, 4}},         {"Tab_Step_Incr_Pic", {3, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    QWidget* control = frm_->findChild<QWidget*>(c.control);
    ASSERT_TRUE(control);
    QTest::mouseClick(control, Qt::LeftButton, {}, c.at);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &View(0));
  }
}

// The keys that the link protection handles, at each place of the caret, through the window's
// body editor: what the letter reads afterwards and what the user was asked.
TEST_F(Letter_Window_Test, KeysBesideAndInsideALinkAsTheProtectionDecides) {
  struct Case {
    const char* what;
    int start, length;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char* typed;  // characters typed instead of the key
    Int16 reply;
    const char* text_after;
    Int16 asked;  // the message shown, 0 none
  };
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  const Case cases[] = {
      {"Backspace at the very start of the text", 0, 0, Qt::Key_Backspace, none, nullptr, 7, "Tax: 149,278 due.", 0},
      {"Delete at the very end of the text", 17, 0, Qt::Key_Delete, none, nullptr, 7, "Tax: 149,278 due.", 0},
      {"a character typed right after the link", 12, 0, Qt::Key_unknown, none, "X", 7, "Tax: 149,278X due.", 0},
      {"a character typed right before the link", 5, 0, Qt::Key_unknown, none, "X", 7, "Tax: X149,278 due.", 0},
      // Marks whose character numbers are also the numbers of the moving keys and of Delete.
      {"punctuation typed at the end", 17, 0, Qt::Key_unknown, none, "!(.%&'", 7, "Tax: 149,278 due.!(.%&'", 0},
      {"a character typed inside the link, No", 8, 0, Qt::Key_unknown, none, "X", 7, "Tax: 149,278 due.", 576},
      {"a character typed inside the link, Yes", 8, 0, Qt::Key_unknown, none, "X", 6, "Tax: X due.", 576},
      {"Delete at the link's start, No", 5, 0, Qt::Key_Delete, none, nullptr, 7, "Tax: 149,278 due.", 576},
      {"Backspace right after the link, No", 12, 0, Qt::Key_Backspace, none, nullptr, 7, "Tax: 149,278 due.", 576},
      {"Backspace right after the link, Yes", 12, 0, Qt::Key_Backspace, none, nullptr, 6, "Tax:  due.", 576},
      {"Backspace over plain text and the link, No", 2, 12, Qt::Key_Backspace, none, nullptr, 7, "Tax: 149,278 due.", 576},
      {"Enter at the link's start", 5, 0, Qt::Key_Return, none, nullptr, 7, "Tax: \r\n149,278 due.", 0},
      {"Enter at the link's end", 12, 0, Qt::Key_Return, none, nullptr, 7, "Tax: 149,278\r\n due.", 0},
      {"Enter over a selection of plain text", 12, 5, Qt::Key_Return, none, nullptr, 7, "Tax: 149,278\r\n", 0},
      {"Backspace over a selection of plain text", 0, 3, Qt::Key_Backspace, none, nullptr, 7, ": 149,278 due.", 0},
      {"Delete of plain text", 0, 0, Qt::Key_Delete, none, nullptr, 7, "ax: 149,278 due.", 0},
      {"Ctrl+B, which the letter does not use", 0, 0, Qt::Key_B, Qt::ControlModifier, nullptr, 7, "Tax: 149,278 due.", 0},
  };
  for (const Case& c : cases) {
    One_Link_Letter();
    Open();
    Shown_Message_Log().clear();
    Shown_Message_Answer() = c.reply;
    if (c.typed) Press(0, c.start, c.length, Qt::Key_unknown, c.mods, QString(c.typed));
    else Press(0, c.start, c.length, c.key, c.mods);
    EXPECT_EQ(Letter_Atx(0).Text(), c.text_after) << c.what;
    const auto shown = messages();
    EXPECT_EQ(shown.empty() ? Int16(0) : shown.front(), c.asked) << c.what;
    // Whatever was typed beside the link is no part of it: the link's run keeps its figure alone.
    richtext::Editor& e = Letter_Atx(0);
    for (int k = 0; k < e.TextLength(); ++k) {
      if (e.Format_At(k).htag != 0) {
        EXPECT_NE(std::string("149,278").find(e.Text()[k]), std::string::npos) << c.what;
      }
    }
    frm_.reset();
    Reset_Letter_Document();
    gLetterWindowState = 0;
  }
}

// Insert switches the editor to typing over and back: a character typed then takes the place of
// the one after the caret, never of a paragraph end. Typed over, the first character of the link
// asks as an edit inside the link does; the character right after the link is typed over and the
// link keeps its figure alone.
TEST_F(Letter_Window_Test, InsertTypesOverTheTextAndALinkIsAskedAbout) {
  struct Case {
    const char* what;
    int start;
    int inserts;  // presses of Insert before the typing
    const char* typed;
    Int16 reply;
    const char* text_after;
    Int16 asked;
  };
  const Case cases[] = {
      {"typed over plain text", 0, 1, "Max", 7, "Max: 149,278 due.", 0},
      {"typed over up to the end of the text", 13, 1, "ducks", 7, "Tax: 149,278 ducks", 0},
      {"Insert twice inserts again", 0, 2, "My ", 7, "My Tax: 149,278 due.", 0},
      {"typed over the link's first character, No", 5, 1, "X", 7, "Tax: 149,278 due.", 576},
      // Yes takes the link away; the character then types over the blank after it.
      {"typed over the link's first character, Yes", 5, 1, "X", 6, "Tax: Xdue.", 576},
      {"typed over right after the link", 12, 1, "X", 7, "Tax: 149,278Xdue.", 0},
  };
  for (const Case& c : cases) {
    One_Link_Letter();
    Open();
    Shown_Message_Log().clear();
    Shown_Message_Answer() = c.reply;
    for (int k = 0; k < c.inserts; ++k) Press(0, c.start, 0, Qt::Key_Insert);
    Press(0, c.start, 0, Qt::Key_unknown, Qt::NoModifier, QString(c.typed));
    EXPECT_EQ(Letter_Atx(0).Text(), c.text_after) << c.what;
    const auto shown = messages();
    EXPECT_EQ(shown.empty() ? Int16(0) : shown.front(), c.asked) << c.what;
    richtext::Editor& e = Letter_Atx(0);
    for (int k = 0; k < e.TextLength(); ++k) {
      if (e.Format_At(k).htag != 0) {
        EXPECT_NE(std::string("149,278").find(e.Text()[k]), std::string::npos) << c.what;
      }
    }
    frm_.reset();
    Reset_Letter_Document();
    gLetterWindowState = 0;
  }
}

// Ctrl+Enter starts a new page in the body; in the header and footer pane Ctrl+Enter and the other
// break keys change nothing, and Alt with a caption's access key moves to that editor.
// A link that ends the letter: what is typed after it goes after it, every character.
TEST_F(Letter_Window_Test, TypingAfterALinkThatEndsTheLetterKeepsEveryCharacter) {
  Read_Sample();
  Type("Tax: ");
  Link(1, 0, 10, 1, 10, 1);
  Store();
  Refresh_Letter_Links();
  Open();
  ASSERT_EQ(Letter_Atx(0).Text(), "Tax: 149,278");
  Press(0, 12, 0, Qt::Key_unknown, Qt::NoModifier, QString(" due"));
  EXPECT_EQ(Letter_Atx(0).Text(), "Tax: 149,278 due");
}

TEST_F(Letter_Window_Test, BreakKeysAndAccessKeysFollowThePane) {
  Letter_Frm& f = Open_Letter("Dear client,", 1, "Page header");
  Press(0, 4, 0, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(Letter_Atx(0).Text(), "Dear\r\n client,");
  Letter_Atx(0).CurPar(1);
  EXPECT_TRUE(Letter_Atx(0).PageBreakBefore()) << "the new paragraph starts a page";
  Letter_Atx(0).CurPar(0);
  EXPECT_FALSE(Letter_Atx(0).PageBreakBefore());
  // Enter after it starts no further page.
  Press(0, 8, 0, Qt::Key_Return);
  Letter_Atx(0).CurPar(2);
  EXPECT_FALSE(Letter_Atx(0).PageBreakBefore());

  f.Press(f.Head_Foot_Rib);
  QApplication::processEvents();
  ASSERT_EQ(gHeadFootDown, -1);
  EXPECT_EQ(gActiveLetterEditor, 1) << "the pane opens on the first page's header";
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
  };
  for (const Case& c : {Case{Qt::Key_Return, Qt::ControlModifier}, Case{Qt::Key_J, Qt::ControlModifier},
                        Case{Qt::Key_L, Qt::ControlModifier}, Case{Qt::Key_M, Qt::ControlModifier}}) {
    Press(1, 4, 0, c.key, c.mods);
    EXPECT_EQ(Letter_Atx(1).Text(), "Page header") << c.key;
  }
  const std::pair<Qt::Key, Int16> access[] = {{Qt::Key_S, 2}, {Qt::Key_U, 3}, {Qt::Key_B, 4}, {Qt::Key_R, 1}};
  for (const auto& [key, editor] : access) {
    QTest::keyClick(&View(gActiveLetterEditor), key, Qt::AltModifier);
    EXPECT_EQ(gActiveLetterEditor, editor) << key;
  }
  f.Press(f.Head_Foot_Rib);
  EXPECT_EQ(gActiveLetterEditor, 0) << "back to the body";
  EXPECT_EQ(f.Head_Foot_Rib->toolTip().toStdString(), "Show Headers & Footers");
}

// A block of two cells (2016 and 2017) has its paragraph's tab stops: Enter at its end leaves the
// new paragraph without them, Backspace that joins the next paragraph onto it keeps them for the
// joined paragraph, and a Tab typed after the block is plain text beside it.
TEST_F(Letter_Window_Test, TabStopsOfABlockParagraphSurviveTheKeys) {
  Block_Link_Letter();
  Open();
  richtext::Editor& e = Letter_Atx(0);
  const std::string text = e.Text();
  ASSERT_NE(text.find("149,278\t156,426"), std::string::npos) << text;
  const int block_end = static_cast<int>(text.find(" B"));
  const int stops = e.TabCount();
  ASSERT_GT(stops, 0);
  std::vector<int> positions;
  for (int k = 0; k < stops; ++k) positions.push_back(e.TabLocations(k));

  // Tab after the block.
  Press(0, block_end, 0, Qt::Key_Tab);
  EXPECT_EQ(e.Text().substr(static_cast<size_t>(block_end), 3), "\t B");
  EXPECT_EQ(e.Format_At(block_end).htag, 0);
  EXPECT_EQ(e.TabCount(), stops);

  // Enter at the block's end.
  Press(0, block_end, 0, Qt::Key_Return);
  e.CurPar(1);
  EXPECT_EQ(e.TabCount(), 0) << "the split-off paragraph";
  e.CurPar(0);
  EXPECT_EQ(e.TabCount(), stops) << "the block's paragraph";

  // A plain paragraph joined onto the block's by Backspace takes the block's stops.
  e.CurPar(1);
  e.TabCount(0);
  Press(0, e.SelStart(), 0, Qt::Key_Backspace);
  EXPECT_EQ(e.Paragraph_Count(), 1);
  ASSERT_EQ(e.TabCount(), stops);
  for (int k = 0; k < stops; ++k) EXPECT_EQ(e.TabLocations(k), positions[static_cast<size_t>(k)]);
}

// Closing the window gives the texts back to the letter without the visible paragraph marks, and
// counts the letter changed only when a text differs; closing with the edits discarded leaves
// the stored texts as they were.
TEST_F(Letter_Window_Test, ClosingTakesTheTextsBackWithoutTheMarks) {
  Read_Sample();
  Type("Dear client,\r\nYours,");
  gLetterPanelFlags(0) = -1;
  Open();
  EXPECT_EQ(Letter_Atx(0).Text(), "Dear client,\xb6\r\nYours,\xb6") << "shown with marks";
  EXPECT_TRUE(frm_->Paragraph_Rib->isChecked());
  const std::string stored = gLetterTexts(0);
  gLetterChanged = 0;
  frm_.reset();
  EXPECT_EQ(gLetterTexts(0), stored);
  EXPECT_EQ(gLetterChanged, 0) << "nothing was edited";
  EXPECT_EQ(gLetterWindowState, 1) << "the window management sets the state";

  // An edit, then a close that keeps it, then one that discards it.
  gLetterWindowState = 0;
  Open();
  Press(0, 0, 0, Qt::Key_unknown, Qt::NoModifier, "My ");
  frm_.reset();
  EXPECT_EQ(Plain(0), "My Dear client,\r\nYours,");
  EXPECT_EQ(gLetterChanged, -1);
  gLetterWindowState = 0;
  Open();
  Press(0, 0, 0, Qt::Key_unknown, Qt::NoModifier, "Oh ");
  gDiscardLetterOnUnload = -1;
  frm_.reset();
  EXPECT_EQ(Plain(0), "My Dear client,\r\nYours,");
  // A header that holds only its mark is stored empty.
  gDiscardLetterOnUnload = 0;
  gLetterWindowState = 0;
  Open();
  EXPECT_EQ(Letter_Atx(1).Text(), "\xb6");
  frm_.reset();
  EXPECT_EQ(gLetterTexts(1), "");
}

// The toolbar commands that have nothing to work on say so and change nothing.
TEST_F(Letter_Window_Test, ToolbarCommandsWithoutTheirObjectSaySo) {
  Read_Sample();
  Type("Dear ");
  Link(0, 4, 1, 1, 1, 1);  // a Client Name field: no link to a worksheet
  Letter_Frm& f = Open();
  forms::Clipboard_Set_Text("plain text");
  struct Case {
    QToolButton* button;
    Int16 message;
  };
  const Case cases[] = {{f.Cut_But, 572}, {f.Edit_But, 487}, {f.Paste_But, 488}};
  const std::string before = Letter_Atx(0).Text();
  for (const Case& c : cases) {
    Shown_Message_Log().clear();
    Letter_Atx(0).SelStart(0);
    f.Press(c.button);
    EXPECT_EQ(messages(), std::vector<Int16>{c.message}) << c.button->objectName().toStdString();
    EXPECT_EQ(Letter_Atx(0).Text(), before);
  }
  EXPECT_EQ(forms::Clipboard_Text(), "plain text");
  // The links button's tooltip follows the pane.
  f.Press(f.Links_Rib);
  EXPECT_EQ(f.Links_Rib->toolTip().toStdString(), "Hide Links");
  f.Press(f.Head_Foot_Rib);
  EXPECT_EQ(f.Links_Rib->toolTip().toStdString(), "Hide Inserted Text Links");
  f.Press(f.Links_Rib);
  EXPECT_EQ(f.Links_Rib->toolTip().toStdString(), "Show Inserted Text Links");
}

// The letter's frame becoming the client area's active window makes the letter the active window
// and enters it in the back and forward history, unless a window that keeps the work is open or a
// desktop is being restored.
TEST_F(Letter_Window_Test, ActivatingTheFrameMakesTheLetterTheActiveWindow) {
  struct Case {
    const char* what;
    Int16 activities_open, from_activities, analyzer_open, saved_windows;
    Int16 active_after;  // gActiveWindow
    bool in_history;
  };
  const Case cases[] = {
      {"nothing else open", 0, 0, 0, 0, -4, true},
      {"the activities window open", -1, 0, 0, 0, 1, false},
      {"coming from the activities window", -1, -1, 0, 0, -4, true},
      {"the analyzer open", 0, 0, -1, 0, 1, false},
      {"a desktop being restored", 0, 0, 0, 2, 1, true},
  };
  for (const Case& c : cases) {
    Read_Sample();
    Type("Dear client,");
    Store();
    gLetterWindowState = 0;
    QMdiArea area;
    area.resize(900, 600);
    area.show();
    QMdiSubWindow* other = area.addSubWindow(new QWidget);
    other->show();
    QMdiSubWindow* sub = area.addSubWindow(new Letter_Frm);
    sub->show();
    area.setActiveSubWindow(other);
    QApplication::processEvents();
    gActiveWindow = 1;
    gWindowHistory.ReDim({{1, 1}});
    gWindowHistory(1) = "1";
    gWindowHistoryPos = 1;
    gActivitiesWindowOpen = c.activities_open;
    gFromActivitiesForm = c.from_activities;
    gAnalyzerWindowOpen = c.analyzer_open;
    gSavedWindowCount = c.saved_windows;
    area.setActiveSubWindow(sub);
    QApplication::processEvents();
    EXPECT_EQ(gActiveWindow, c.active_after) << c.what;
    EXPECT_EQ(gWindowHistory(gWindowHistoryPos) == "Letter", c.in_history) << c.what;
    gActivitiesWindowOpen = gFromActivitiesForm = gAnalyzerWindowOpen = gSavedWindowCount = 0;
    area.closeAllSubWindows();
    QApplication::processEvents();
    Reset_Letter_Document();
    gLetterWindowState = 0;
  }
}

// With the letter window active, printing the current item to a PDF prints the letter as the
// window holds it: the header and the page-number footer on their pages, the page break the
// window's key made, and none of the paragraph marks the window shows.
TEST_F(Letter_Window_Test, PrintingWithTheLetterActivePrintsTheWindowsLetter) {
  Clean_Print_Device();
  Reset_Print_Job_State();
  Read_Sample();
  Type("Dear client,");
  gActiveLetterEditor = 1;
  Type("Confidential");
  gActiveLetterEditor = 2;
  Type("Page ");
  Store();
  Int16 page_number = 3;
  Insert_Letter_Field(page_number);
  gActiveLetterEditor = 0;
  Letter_Frm& f = Open();
  Press(0, 12, 0, Qt::Key_Return, Qt::ControlModifier);
  Press(0, Letter_Atx(0).TextLength(), 0, Qt::Key_unknown, Qt::NoModifier, "On the second page.");
  f.Press(f.Paragraph_Rib);
  gActiveWindow = -4;
  auto& hooks = Print_Item_Hooks();
  const auto kept = hooks.client_letter;
  hooks.client_letter = Print_Client_Letter;
  Print_Request r;
  r.Target = kPrintToPdf;
  r.Items = kPrintCurrentWorksheet;
  r.Path = (std::filesystem::path(testing::TempDir()) / ("letter_window_" + std::to_string(::getpid()) + ".pdf")).string();
  EXPECT_EQ(Run_Print_Request(r), basic::True);
  hooks.client_letter = kept;
  std::string out;
  ASSERT_EQ(kvtest::Run_Command("qpdf --check '" + r.Path + "'", &out), 0) << out;
  ASSERT_EQ(kvtest::Run_Command("pdftotext -layout '" + r.Path + "' -", &out), 0) << out;
  std::vector<std::string> pages;
  for (std::size_t start = 0, ff; (ff = out.find('\f', start)) != std::string::npos; start = ff + 1)
    pages.push_back(out.substr(start, ff - start));
  ASSERT_EQ(pages.size(), 2u) << out;
  EXPECT_NE(pages[0].find("Confidential"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("Dear client,"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("Page 1"), std::string::npos) << pages[0];
  EXPECT_EQ(pages[0].find("second page"), std::string::npos) << pages[0];
  EXPECT_NE(pages[1].find("On the second page."), std::string::npos) << pages[1];
  EXPECT_EQ(pages[1].find("Confidential"), std::string::npos) << pages[1];
  EXPECT_EQ(out.find("\xc2\xb6"), std::string::npos) << out;
  EXPECT_EQ(Letter_Atx(0).Text().find('\xb6'), 12u) << "the window keeps its marks";
  std::filesystem::remove(r.Path);
  Clean_Print_Device();
  Reset_Print_Job_State();
}

// A save while the window is open writes the letter as its editors hold it, without the marks the
// window shows; an editor emptied in the window leaves no text behind. The window keeps its marks.
// The font box names the font at the cursor from the moment the window opens: the letter's own
// faces (Times New Roman, Arial, Courier New) are the printer's fonts, listed beside the screen's.
TEST_F(Letter_Window_Test, TheFontBoxShowsTheFontAtTheCursorWhenTheWindowOpens) {
  struct Case {
    const char* body;
    const char* font;
  } cases[] = {
      {"Dear client,", "Times New Roman"},
      {"{\\fonttbl{\\f0 Arial;}}\\f0 Dear client,", "Arial"},
      {"{\\fonttbl{\\f0 Courier New;}}\\f0 Dear client,", "Courier New"},
  };
  for (const Case& c : cases) {
    frm_.reset();
    Read_Sample();
    Letter_Atx(0).FText(c.body);
    Letter_Atx(0).SelStart(2);
    Letter_Frm& f = Open();
    auto* box = f.findChild<QComboBox*>("Font_Cmb");
    ASSERT_TRUE(box) << c.font;
    EXPECT_EQ(box->currentText().toStdString(), c.font) << c.body;
    EXPECT_GE(box->currentIndex(), 0) << c.font;
  }
}

TEST_F(Letter_Window_Test, SavingWritesTheLetterOfTheOpenWindow) {
  Letter_Frm& f = Open_Letter("One\r\nTwo", 4, "Foot");
  Press(0, 8, 0, Qt::Key_unknown, Qt::NoModifier, "!");
  richtext::Editor& foot = Letter_Atx(4);
  foot.SelStart(0);
  foot.SelLength(foot.TextLength());
  foot.SelText("");
  f.Press(f.Paragraph_Rib);
  const std::string saved = Client_File_Text();
  EXPECT_EQ(Plain(0), "One\r\nTwo!");
  EXPECT_EQ(gLetterTexts(4), "");
  EXPECT_NE(saved.find("Two!"), std::string::npos);
  EXPECT_EQ(saved.find("Foot"), std::string::npos);
  EXPECT_EQ(saved.find('\xb6'), std::string::npos);
  EXPECT_EQ(Letter_Atx(0).Text(), "One\xb6\r\nTwo!\xb6");
}

// The marks button puts the visible mark into all five editors, the hidden headers and footers too,
// and keeps the selection on the same characters.
TEST_F(Letter_Window_Test, ParagraphMarksGoIntoEveryEditor) {
  Letter_Frm& f = Open_Letter("One\r\nTwo", 4, "Foot");
  richtext::Editor& e = Letter_Atx(0);
  e.SelStart(5);
  e.SelLength(3);  // "Two"
  f.Press(f.Paragraph_Rib);
  EXPECT_EQ(e.Text(), "One\xb6\r\nTwo\xb6");
  EXPECT_EQ(e.SelText(), "Two");
  EXPECT_EQ(Letter_Atx(4).Text(), "Foot\xb6");
  EXPECT_EQ(Letter_Atx(2).Text(), "\xb6");
  EXPECT_EQ(gLetterPanelFlags(0), -1);
  EXPECT_EQ(f.Paragraph_Rib->toolTip().toStdString(), "Hide \xc2\xb6");
  f.Press(f.Paragraph_Rib);
  EXPECT_EQ(e.Text(), "One\r\nTwo");
  EXPECT_EQ(e.SelText(), "Two");
  EXPECT_EQ(Letter_Atx(2).Text(), "");
}

// F1 in an editor opens the letter window's help topic, as its Help button does.
TEST_F(Letter_Window_Test, F1InTheLetterOpensItsHelpTopic) {
  Open_Letter("One", 4, "Foot");
  Letter_Window_Activate();
  const std::string program_dir = gProgramDir;
  gProgramDir = std::string(KV_TEST_BIN_DIR) + "/";
  std::vector<std::string> opened;
  Help_Opener() = [&](const std::string& url) {
    opened.push_back(url);
    return true;
  };
  View(0).setFocus();
  QTest::keyClick(&View(0), Qt::Key_F1);
  QApplication::processEvents();
  Help_Opener() = nullptr;
  const std::string page = Help_Page(static_cast<Int16>(Get_Help_Context_Id(-4, 1)));
  gProgramDir = program_dir;
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(opened, std::vector<std::string>{"file://" + page});
}

// The menu's items for the three two-state buttons leave no marker tip for the hover timer.
TEST_F(Letter_Window_Test, TheMenuItemsOfTheTwoStateButtonsEndTheMarkerTip) {
  Open_Letter("One\r\nTwo", 4, "Foot");
  for (const char* name : {"Menu_Head_Foot", "Menu_Paragraph", "Menu_Show_Hide_Links"}) {
    gHoverTipTarget = 5;
    EXPECT_TRUE(Run_Letter_Menu_Command(name)) << name;
    EXPECT_EQ(gHoverTipTarget, 0) << name;
  }
}

// A pasted block's paragraph: its own tab stops, and a new paragraph after it with exactly the
// stops saved before the paste (720 left, 2880 right), the editor's default alignment unchanged.
TEST_F(Letter_Window_Test, ALinkParagraphEndsInAParagraphWithTheSavedStops) {
  Read_Sample();
  Type("Figures:\r\n");
  richtext::Editor& e = Letter_Atx(0);
  const int start = e.TextLength();
  e.SelText("\t1,000\t2,000");
  e.SelStart(start);
  e.SelLength(e.TextLength() - start);
  e.TabAlignment(-1, 1);
  Insert_Link_Paragraph(1, 2, {720, 2880}, {0, 2});
  EXPECT_EQ(e.CurPar(), 2);
  EXPECT_EQ(e.CurChar(), 0);
  ASSERT_EQ(e.TabCount(), 2);
  EXPECT_EQ(e.TabLocations(0), 720);
  EXPECT_EQ(e.TabAlignment(0), 0);
  EXPECT_EQ(e.TabLocations(1), 2880);
  EXPECT_EQ(e.TabAlignment(1), 2);
  EXPECT_EQ(e.TabAlignment(-1), 1);
  e.CurPar(1);
  EXPECT_GE(e.TabCount(), 2) << "one stop per column of the block";
}

// Align Data on a selection that holds a three-column block in the middle of a sentence breaks the
// paragraph before and after the block, gives its paragraph first-line indent 0 and the block's
// stops, and puts the selection back where the user made it.
TEST_F(Letter_Window_Test, AlignDataPutsABlockIntoAParagraphOfItsOwn) {
  Read_Sample();
  Type("Income ");
  Link(1, 0, 10, 0, 10, 2);  // caption, 2016 and 2017
  Type(" as planned.");
  Store();
  Refresh_Letter_Links();
  Letter_Texts_To_Editors();
  Open();
  richtext::Editor& e = Letter_Atx(0);
  e.FirstLineIndent(360);
  e.TabCount(0);
  e.SelStart(0);
  e.SelLength(e.TextLength());
  const int length = e.SelLength();
  Align_Letter_Data();
  EXPECT_EQ(e.Paragraph_Count(), 3);
  EXPECT_EQ(e.Text(), "Income \r\n\tTaxable Income\t149,278\t156,426\r\n as planned.");
  EXPECT_EQ(e.SelStart(), 0);
  EXPECT_EQ(e.SelLength(), length);
  e.CurPar(1);
  EXPECT_EQ(e.FirstLineIndent(), 0);
  EXPECT_GE(e.TabCount(), 3);
}

// Align Data, clicked on the format toolbar, over a block of two rows whose paragraphs the user
// indented differently: the rows end with one left indent and one right indent, the left one at
// most an inch, so that their columns line up.
TEST_F(Letter_Window_Test, AlignDataGivesTheRowsOfABlockOneIndent) {
  Read_Sample();
  Type("Figures:\r\n");
  Link(1, 0, 9, 0, 10, 2);  // adjusted gross income and taxable income, caption and two years
  Store();
  Refresh_Letter_Links();
  Letter_Texts_To_Editors();
  Letter_Frm& f = Open();
  richtext::Editor& e = Letter_Atx(0);
  ASSERT_GE(e.Paragraph_Count(), 3) << e.Text();
  const int indents[2][2] = {{2880, 0}, {720, 360}};
  for (int r = 0; r < 2; ++r) {
    e.CurPar(1 + r);
    e.LeftIndent(indents[r][0]);
    e.RightIndent(indents[r][1]);
  }
  e.SelStart(0);
  e.SelLength(e.TextLength());
  ASSERT_EQ(e.LeftIndent(), richtext::kMixed) << "the rows' indents read over the selection";
  QTest::mouseClick(f.Align_Data_But, Qt::LeftButton);
  QApplication::processEvents();
  int left[2], right[2];
  for (int r = 0; r < 2; ++r) {
    e.CurPar(1 + r);
    left[r] = e.LeftIndent();
    right[r] = e.RightIndent();
  }
  EXPECT_EQ(left[0], left[1]);
  EXPECT_EQ(right[0], right[1]);
  EXPECT_GE(left[0], 0);
  EXPECT_LE(left[0], 1440);
  EXPECT_GE(right[0], 0);
}

// Text copied from another program and pasted with Ctrl+V goes into the focused editor at the
// caret through the program's paste, and is selected afterwards.
TEST_F(Letter_Window_Test, CtrlVPastesIntoTheActiveEditor) {
  Read_Sample();
  Type("Dear ,");
  Install_Letter_Paste_Target();
  Open();
  gActiveWindow = -4;
  forms::Clipboard_Set_Text("Mr. Whitlock");
  Press(0, 5, 0, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Letter_Atx(0).Text(), "Dear Mr. Whitlock,");
  EXPECT_EQ(Letter_Atx(0).SelText(), "Mr. Whitlock");
  EXPECT_EQ(Letter_Atx(0).Format_At(5).htag, 0);
  gActiveWindow = 0;
}

// Show Links on and off, clicked again and again, puts every linked block back as it stood: a
// block of several rows and columns, with and without its captions, and a column of several
// rows keep one tab before each row, in the window and in the letter that is saved.
TEST_F(Letter_Window_Test, ShowLinksOnAndOffLeavesEveryBlockAsItWas) {
  struct Case {
    Int16 top, left, bottom, right;
    const char* what;
  };
  const Case cases[] = {{8, 0, 10, 2, "three rows with their captions and two years"},
                        {9, 1, 10, 2, "two rows of two years"},
                        {8, 1, 10, 1, "three rows of one year"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frm_.reset();
    Read_Sample();
    Type("Figures:\r\n");
    Link(1, 0, c.top, c.left, c.bottom, c.right);
    Type("\r\nSincerely,");
    Store();
    Refresh_Letter_Links();
    Letter_Texts_To_Editors();
    Letter_Frm& f = Open();
    richtext::Editor& e = Letter_Atx(0);
    const std::string before = e.Text();
    ASSERT_NE(before.find("\t149,278"), std::string::npos) << before;
    for (int k = 0; k < 3; ++k) {
      f.Press(f.Links_Rib);
      EXPECT_NE(e.Text().find('{'), std::string::npos) << "Show Links: " << e.Text();
      f.Press(f.Links_Rib);
      EXPECT_EQ(e.Text(), before) << "after " << k + 1 << " times";
    }
    Store();
    EXPECT_EQ(Plain(0), before);
  }
}

}  // namespace
