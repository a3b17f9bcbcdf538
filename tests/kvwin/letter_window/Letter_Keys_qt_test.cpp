// The letter window's keys as a preparer types them: every key goes to the widget that has the
// focus and through the event loop, as on the desktop. The font and size boxes of the format
// toolbar take the focus by a click, as the user gives it to them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <vector>

#include "kvwin/files/KVOPEN.h"
#include "kvwin/letter/KVLETTXT.h"
#include "kvwin/letter/KVLETWIN.h"
#include "kvwin/letter/Letter_Frm.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "platform/printer/printer.h"
#include "platform/richtext/editor_view_qt.h"
#include "kvwin/mainwindow/MDI_Frm.h"
#include "kvwin/analyzer/Assets_Frm.h"
#include "kvwin/analyzer/KVANALYZ.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/worksheet/Worksheet_Frm.h"
#include "tests/common/program_script.h"
#include "tests/kvwin/letter_window/letter_window_fixture.h"
#include "tests/kvwin/letter_window/copy_taxable_income.h"

namespace {

using basic::Int16;

class Letter_Keys_Test : public Letter_Window_Fixture {
 protected:
  void TearDown() override {
    frm_.reset();
    gLetterPanelFlags(0) = 0;
    Letter_Window_Fixture::TearDown();
  }
  Letter_Frm& Open_Text(const std::string& body) {
    Read_Sample();
    Type(body);
    return Open();
  }
  QComboBox& Box(const char* name) {
    auto* box = frm_->findChild<QComboBox*>(name);
    EXPECT_TRUE(box) << name;
    return *box;
  }
  // A click into a box's text, as the user moves there from the letter.
  void Click_Into(QComboBox& box) {
    QTest::mouseClick(box.lineEdit(), Qt::LeftButton, Qt::NoModifier, QPoint(4, box.lineEdit()->height() / 2));
    QApplication::processEvents();
    ASSERT_TRUE(QApplication::focusWidget()) << "nothing has the focus";
  }
  static void Keys(const QString& text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
    QApplication::processEvents();
  }
  static void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, mods);
    QApplication::processEvents();
  }
  // The window brought to the front with the focus in the letter's body, as a click there gives it.
  void Focus_Body(Letter_Frm& f) {
    f.activateWindow();
    frm_->Letter_Atx[0]->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(Editor_Has_Focus(0));
  }
  bool Editor_Has_Focus(int i) {
    QWidget* f = QApplication::focusWidget();
    return f && (f == frm_->Letter_Atx[i] || frm_->Letter_Atx[i]->isAncestorOf(f));
  }
};

// The size box holds two digits at most, ignores letters, and Enter takes the typed size to the
// selection and the typing back to the letter.
TEST_F(Letter_Keys_Test, TheSizeBoxTakesDigitsOnlyAndEnterGoesBackToTheLetter) {
  struct Case {
    const char* typed;
    const char* shown;  // the box's text before Enter
    int size;           // the selection's size after Enter (0: unchanged)
  } cases[] = {
      {"a1b4", "14", 14},
      {"125", "15", 15},  // the third digit replaces the second
      {"xyz", "", 0},
  };
  for (const Case& c : cases) {
    frm_.reset();
    Letter_Frm& f = Open_Text("Dear client,");
    f.activateWindow();
    richtext::Editor& e = Letter_Atx(0);
    e.SelStart(0);
    e.SelLength(4);  // "Dear"
    const double before = e.FontSize();
    QComboBox& size = Box("Size_Cmb");
    Click_Into(size);
    size.lineEdit()->selectAll();
    Key(Qt::Key_Backspace);
    Keys(c.typed);
    EXPECT_EQ(size.currentText().toStdString(), c.shown) << c.typed;
    Key(Qt::Key_Return);
    EXPECT_TRUE(Editor_Has_Focus(0)) << c.typed << ": Enter leaves the typing in the box";
    e.SelStart(0);
    e.SelLength(4);
    EXPECT_DOUBLE_EQ(e.FontSize(), c.size > 0 ? c.size : before) << c.typed;
  }
}

// With nothing selected, a size or a font typed into its box and taken with Enter, or a style
// button pressed, is the format of the text typed next; the text before the caret keeps its own.
TEST_F(Letter_Keys_Test, AFormatChosenWithNothingSelectedGoesOnTheTextTypedNext) {
  struct Case {
    const char* what;
    const char* box;    // the box typed into, or nullptr for the Bold button
    const char* typed;
    std::function<bool(const richtext::Char_Format&)> has;
  } cases[] = {
      {"a size", "Size_Cmb", "20", [](const richtext::Char_Format& f) { return f.size_half_points == 40; }},
      {"a font", "Font_Cmb", "courier new", [](const richtext::Char_Format& f) { return f.font == "Courier New"; }},
      {"bold", nullptr, "", [](const richtext::Char_Format& f) { return f.bold; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frm_.reset();
    Letter_Frm& f = Open_Text("");
    Focus_Body(f);
    Keys("Dear");
    richtext::Editor& e = Letter_Atx(0);
    ASSERT_EQ(e.SelLength(), 0);
    ASSERT_FALSE(c.has(e.Format_At(0)));
    if (c.box) {
      QComboBox& box = Box(c.box);
      Click_Into(box);
      box.lineEdit()->selectAll();
      Key(Qt::Key_Backspace);
      Keys(c.typed);
      Key(Qt::Key_Return);
    } else {
      auto* bold = frm_->findChild<QToolButton*>("Font_Rib(0)");
      ASSERT_TRUE(bold);
      QTest::mouseClick(bold, Qt::LeftButton);
      QApplication::processEvents();
    }
    ASSERT_TRUE(Editor_Has_Focus(0));
    Keys(" client");
    ASSERT_EQ(e.Text(), "Dear client");
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(c.has(e.Format_At(i))) << "character " << i << " changed";
    for (int i = 4; i < 11; ++i) EXPECT_TRUE(c.has(e.Format_At(i))) << "character " << i << " typed without it";
  }
}

// A font name typed in lower case into the font box and Enter: the listed font, on the selection.
TEST_F(Letter_Keys_Test, EnterInTheFontBoxAppliesTheTypedFontAndGoesBackToTheLetter) {
  Letter_Frm& f = Open_Text("Dear client,");
  f.activateWindow();
  richtext::Editor& e = Letter_Atx(0);
  e.SelStart(0);
  e.SelLength(4);
  QComboBox& font = Box("Font_Cmb");
  Click_Into(font);
  font.lineEdit()->selectAll();
  Keys("courier new");
  Key(Qt::Key_Return);
  EXPECT_TRUE(Editor_Has_Focus(0));
  EXPECT_EQ(font.currentText().toStdString(), "Courier New");
  e.SelStart(0);
  e.SelLength(4);
  EXPECT_EQ(e.FontName(), "Courier New");
}

// The window sees the keys of its boxes first: Alt+C turns the calculations over and types
// nothing; Esc types nothing either and hands the focus on.
TEST_F(Letter_Keys_Test, AltCAndEscInTheBoxesAreTheWindowsKeys) {
  for (const char* name : {"Size_Cmb", "Font_Cmb"}) {
    frm_.reset();
    Letter_Frm& f = Open_Text("Dear client,");
    f.activateWindow();
    QComboBox& box = Box(name);
    Click_Into(box);
    box.lineEdit()->selectAll();
    Key(Qt::Key_Backspace);
    const Int16 calcs = gCalcsOn;
    Key(Qt::Key_C, Qt::AltModifier);
    EXPECT_NE(gCalcsOn, calcs) << name << ": Alt+C did not turn the calculations over";
    EXPECT_EQ(box.currentText().toStdString(), "") << name << ": Alt+C typed into the box";
    Key(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(gCalcsOn, calcs) << name;
    Key(Qt::Key_Escape);
    EXPECT_EQ(box.currentText().toStdString(), "") << name;
  }
}

// With the paragraph marks shown, Enter at the end of a paragraph opens the next one, and what is
// typed goes there; Ctrl+Z takes the typing back.
TEST_F(Letter_Keys_Test, EnterWithTheMarksShownStartsTheNextParagraph) {
  Letter_Frm& f = Open_Text("");
  f.Press(f.Paragraph_Rib);
  ASSERT_EQ(gLetterPanelFlags(0), -1);
  Focus_Body(f);
  Keys("abc");
  Key(Qt::Key_End);
  Key(Qt::Key_Return);
  Keys("def");
  richtext::Editor& e = Letter_Atx(0);
  EXPECT_EQ(e.Text(), "abc\xb6\r\ndef\xb6");
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NE(e.Text(), "abc\xb6\r\ndef\xb6") << "Ctrl+Z changed nothing";
}

// The tab step pictures change the step of the paragraphs selected, and those alone: a tab in a
// paragraph outside the selection stays where it was; over paragraphs of different steps each
// one's step grows by the pixel.
TEST_F(Letter_Keys_Test, TheTabStepPicturesChangeTheSelectedParagraphsOnly) {
  Letter_Frm& f = Open_Text("");
  Focus_Body(f);
  Keys("a");
  Key(Qt::Key_Tab);
  Keys("b");
  Key(Qt::Key_Return);
  Keys("c");
  Key(Qt::Key_Tab);
  Keys("d");
  richtext::Editor& e = Letter_Atx(0);
  ASSERT_EQ(e.Text(), "a\tb\r\nc\td");
  // Where the text after each paragraph's tab starts.
  auto after_tab = [&](int par) {
    int x = 0, y = 0;
    e.ATX_CURTOXY(par, 2, x, y);
    return x;
  };
  const int first_before = after_tab(0), second_before = after_tab(1);
  auto* incr = frm_->findChild<QWidget*>("Tab_Step_Incr_Pic");
  ASSERT_TRUE(incr);
  ASSERT_TRUE(incr->isVisible()) << "the ruler is not shown";
  auto click_incr = [&] {
    QTest::mouseClick(incr, Qt::LeftButton, Qt::NoModifier, QPoint(3, 2));
    QApplication::processEvents();
    frm_->Letter_Atx[0]->setFocus();
    QApplication::processEvents();
  };
  // The first paragraph alone, two clicks.
  Key(Qt::Key_Home, Qt::ControlModifier);
  Key(Qt::Key_End, Qt::ShiftModifier);
  click_incr();
  click_incr();
  const int first_after = after_tab(0), second_after = after_tab(1);
  EXPECT_GT(first_after, first_before);
  EXPECT_EQ(second_after, second_before) << "the paragraph outside the selection changed its step";
  // Both paragraphs, of different steps now: each grows by one click.
  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(e.TabStep(), richtext::kMixed);
  click_incr();
  EXPECT_EQ(e.Para_Format_Of(0).tab_step, 720 + 3 * 15);
  EXPECT_EQ(e.Para_Format_Of(1).tab_step, 720 + 15);
  EXPECT_GT(after_tab(1), second_after);
}

// A tab-step picture and the tab-type box act on a click, the button let go over them: a press
// let go beside them changes nothing, and a double click on a tab-step picture is one step (the
// box takes it as two: its click and its double click).
TEST_F(Letter_Keys_Test, TheRulersSmallBoxesActOnAClickOverThem) {
  Letter_Frm& f = Open_Text("a\tb");
  Focus_Body(f);
  richtext::Editor& e = Letter_Atx(0);
  auto* incr = frm_->findChild<QWidget*>("Tab_Step_Incr_Pic");
  auto* type = frm_->findChild<QWidget*>("Tab_Type_Fra");
  ASSERT_TRUE(incr && type);
  ASSERT_TRUE(incr->isVisible()) << "the ruler is not shown";
  const int step = e.TabStep(), tab_type = e.TabAlignment(-1);
  // A double click as the window system gives it: press, release, double click, release.
  auto double_click = [](QWidget* w, QPoint at) {
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
  };
  double_click(incr, QPoint(3, 2));
  EXPECT_EQ(e.TabStep(), step + 15) << "a double click is one step";
  QTest::mousePress(incr, Qt::LeftButton, Qt::NoModifier, QPoint(3, 2));
  QTest::mouseRelease(incr, Qt::LeftButton, Qt::NoModifier, QPoint(3, 40));
  QApplication::processEvents();
  EXPECT_EQ(e.TabStep(), step + 15) << "let go beside the picture";
  QTest::mousePress(type, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
  QTest::mouseRelease(type, Qt::LeftButton, Qt::NoModifier, QPoint(3, 60));
  QApplication::processEvents();
  EXPECT_EQ(e.TabAlignment(-1), tab_type) << "let go beside the box";
  double_click(type, QPoint(3, 3));
  EXPECT_EQ(e.TabAlignment(-1), (tab_type + 2) % 3);
}

// A part of the letter with no text yet is set up on the printer's page and font: what the
// preparer types into it takes the printer's current font, as the format toolbar then shows.
TEST_F(Letter_Keys_Test, TextTypedIntoAnEmptyLetterTakesThePrintersFont) {
  printer::Printer_Object& p = printer::Printer();
  const std::string kept_name = p.FontName;
  const double kept_size = p.FontSize;
  const bool kept_bold = p.FontBold;
  p.FontName = "Courier New";
  p.FontSize = 11;
  p.FontBold = true;
  Letter_Frm& f = Open_Text("");
  p.FontName = kept_name;
  p.FontSize = kept_size;
  p.FontBold = kept_bold;
  Focus_Body(f);
  Keys("Dear");
  richtext::Editor& e = Letter_Atx(0);
  e.SelStart(0);
  e.SelLength(4);
  EXPECT_EQ(e.FontName(), "Courier New");
  EXPECT_DOUBLE_EQ(e.FontSize(), 11);
  EXPECT_EQ(e.FontBold(), -1);
}

}  // namespace

namespace {

class Letter_Keys_Program_Run : public kvtest::Program_Script_Test {};

// In the running program on the sample plan: the letter opened from the main window, its marks
// shown by the toolbar button, a paragraph typed and Enter at its end; the next typing goes into
// the new paragraph, and Ctrl+Z takes it back.
TEST_F(Letter_Keys_Program_Run, EnterWithTheMarksShownStartsTheNextParagraph) {
  std::string after_typing, after_undo;
  Run([&](frmMDI& w) {
    Open_Window_By_Number(-4);
    QTest::qWait(150);
    w.activateWindow();
    Letter_Frm* f = Letter_Window_Form();
    if (!f) throw std::runtime_error("no letter window");
    QTest::mouseClick(f->Paragraph_Rib, Qt::LeftButton);
    QTest::qWait(50);
    f->Letter_Atx[0]->setFocus();
    QTest::qWait(50);
    richtext::Editor& e = Letter_Atx(0);
    e.SelStart(e.TextLength());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "abc");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "def");
    QTest::qWait(50);
    after_typing = e.Text();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QTest::qWait(50);
    after_undo = e.Text();
  });
  const std::string tail = "abc\xb6\r\ndef\xb6";
  ASSERT_GE(after_typing.size(), tail.size()) << after_typing;
  EXPECT_EQ(after_typing.substr(after_typing.size() - tail.size()), tail) << after_typing;
  EXPECT_NE(after_undo, after_typing) << "Ctrl+Z changed nothing";
}

// In the running program: Esc in the letter's text, with Shift as without it, hands the focus to
// the main worksheet window (the letter stays open as the settings leave it).
TEST_F(Letter_Keys_Program_Run, EscWithOrWithoutShiftGivesTheFocusToTheMainWorksheet) {
  struct Seen {
    const char* name;
    Qt::KeyboardModifiers mods;
    bool in_letter_before = false, in_letter_after = true, letter_open = false;
  };
  std::vector<Seen> seen = {{"Esc", Qt::NoModifier}, {"Shift+Esc", Qt::ShiftModifier}};
  Run([&](frmMDI& w) {
    Open_Window_By_Number(-4);
    QTest::qWait(150);
    w.activateWindow();
    for (Seen& s : seen) {
      Letter_Frm* f = Letter_Window_Form();
      if (!f) throw std::runtime_error("no letter window");
      f->Letter_Atx[0]->setFocus();
      QTest::qWait(50);
      s.in_letter_before = f->isAncestorOf(QApplication::focusWidget());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape, s.mods);
      QTest::qWait(100);
      s.in_letter_after = f->isAncestorOf(QApplication::focusWidget());
      s.letter_open = Letter_Window_Form() != nullptr;
    }
  });
  for (const Seen& s : seen) {
    EXPECT_TRUE(s.in_letter_before) << s.name;
    EXPECT_FALSE(s.in_letter_after) << s.name << ": the focus stayed in the letter";
    EXPECT_TRUE(s.letter_open) << s.name;
  }
}

// The sample's 2016 taxable income copied and pasted into the letter as a link: the sample's
// resident specification has no 2016 year, so each of its calculations queues that notice. The
// recalculation that fills the pasted link changes no figure, and shows no box over the letter
// that would take the keys typed next; they follow the figure.
TEST_F(Letter_Keys_Program_Run, APastedLinkBringsNoNoticeOverTheTyping) {
  std::string body;
  std::vector<std::pair<Int16, std::string>> shown;
  Run([&](frmMDI&) {
    kvtest::Copy_Sample_Taxable_Income_2016();
    Open_Window_By_Number(-4);
    QTest::qWait(150);
    if (!Letter_Window_Form()) throw std::runtime_error("no letter window");
    Letter_Window_Form()->Letter_Atx[0]->setFocus();
    QTest::qWait(50);
    QTest::keyClicks(QApplication::focusWidget(), "Tax ");
    Record_Shown_Messages(true);
    Shown_Message_Log().clear();
    Letter_Paste_Link_Command();
    QTest::qWait(100);
    shown = Shown_Message_Log();
    Record_Shown_Messages(false);
    QTest::keyClicks(QApplication::focusWidget(), " due");
    QTest::qWait(50);
    body = Letter_Atx(0).Text();
  });
  EXPECT_TRUE(shown.empty()) << "message " << (shown.empty() ? 0 : shown.front().first) << " shown over the letter";
  EXPECT_EQ(body, "Tax 149,278 due");
}

// With the security analyzer open, the letter behind it does not take the focus: a click into the
// letter's body hands it back to the analyzer's grid, where the preparer is working.
TEST_F(Letter_Keys_Program_Run, TheLetterGivesTheFocusBackToTheOpenAnalyzer) {
  bool analyzer_open = false, grid_has_focus = false;
  Run([&](frmMDI& w) {
    Open_Window_By_Number(-4);
    QTest::qWait(150);
    Letter_Frm* letter = Letter_Window_Form();
    if (!letter) throw std::runtime_error("no letter window");
    // The sample's typed long-term gains give way to the analyzer's totals: that question is OK.
    Record_Shown_Messages(true);
    w.Run_Command("Menu_Trans_Analyzer");
    QTest::qWait(500);
    Record_Shown_Messages(false);
    Assets_Frm* analyzer = Open_Assets_Frm();
    analyzer_open = analyzer != nullptr;
    if (!analyzer) return;
    QTest::mouseClick(letter->Letter_Atx[0]->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::qWait(200);
    grid_has_focus = QApplication::focusWidget() == analyzer->Assets_Spr;
    analyzer->close();
    QTest::qWait(100);
  });
  ASSERT_TRUE(analyzer_open);
  EXPECT_TRUE(grid_has_focus);
}

}  // namespace

namespace {

class Letter_Boxes_Program_Run : public kvtest::Program_Script_Test {};

// In the running program the letter's font and size boxes keep every key but Alt+C and Esc for
// themselves: Ctrl+A selects what is typed in the box (so the next typing replaces it), and no
// command of the main menu runs meanwhile.
TEST_F(Letter_Boxes_Program_Run, CtrlAInTheFontAndSizeBoxesSelectsTheirText) {
  struct Box {
    const char* name;
    const char* typed_first;
    const char* typed_over;
  };
  const Box boxes[] = {{"Font_Cmb", "Couri", "Arial"}, {"Size_Cmb", "1", "14"}};
  std::vector<std::string> texts;
  Run([&](frmMDI& w) {
    Open_Window_By_Number(-4);
    QTest::qWait(150);
    w.activateWindow();
    Letter_Frm* f = Letter_Window_Form();
    if (!f) throw std::runtime_error("no letter window");
    for (const Box& b : boxes) {
      auto* box = f->findChild<QComboBox*>(b.name);
      if (!box || !box->lineEdit()) throw std::runtime_error(std::string("no editable ") + b.name);
      box->setFocus();
      QTest::qWait(50);
      QTest::keyClicks(QApplication::focusWidget(), b.typed_first);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
      QTest::qWait(100);
      QTest::keyClicks(QApplication::focusWidget(), b.typed_over);
      QTest::qWait(50);
      texts.push_back(box->lineEdit()->text().toStdString());
      f->Letter_Atx[0]->setFocus();
      QTest::qWait(50);
    }
  });
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "Arial");
  EXPECT_EQ(texts[1], "14");
}

}  // namespace

namespace {

class Letter_Focus_Program_Run : public kvtest::Program_Script_Test {};

// A client file handed over while the program was busy waits; when the preparer then clicks from
// the font box into the letter's body, that plan opens, as it does when a worksheet takes the focus.
TEST_F(Letter_Focus_Program_Run, APlanWaitingToOpenOpensWhenTheLetterTakesTheFocus) {
  const std::string other = dir_ + "OTHER.KV";
  std::filesystem::copy_file(plan_, other, std::filesystem::copy_options::overwrite_existing);
  std::string before, after;
  Run([&](frmMDI&) {
    Open_Window_By_Number(-4);
    QTest::qWait(150);
    Letter_Frm* f = Letter_Window_Form();
    if (!f) throw std::runtime_error("no letter window");
    before = gClientFile;
    gPlanChanged = gChangedSinceBackup = 0;
    // The preparer is in the font box when the file comes, and then clicks into the body.
    auto* font = f->findChild<QComboBox*>("Font_Cmb");
    if (!font || !font->lineEdit()) throw std::runtime_error("no font box");
    QTest::mouseClick(font->lineEdit(), Qt::LeftButton);
    QTest::qWait(100);
    gPendingFile = other;
    QTest::mouseClick(f->Letter_Atx[0]->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::qWait(500);
    after = gClientFile;
  });
  EXPECT_NE(before, other);
  EXPECT_EQ(after, other);
  EXPECT_TRUE(gPendingFile.empty());
}

}  // namespace
