// The letter's dialogs on screen, tried as a preparer would: keys typed into their fields and
// their buttons clicked; the editor and the margins show the result. Pictures of the dialogs are
// saved for a person to look at.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "kvwin/letter/Alignment_Frm.h"
#include "kvwin/letter/Find_Frm.h"
#include "kvwin/letter/KVLETFLD.h"
#include "kvwin/letter/KVLETLNK.h"
#include "kvwin/letter/KVLETTER.h"
#include "kvwin/letter/Letter_Links_Frm.h"
#include "kvwin/letter/Margins_Frm.h"
#include "kvwin/print/KVPRTSET.h"
#include "platform/forms/forms_qt.h"
#include "kvwin/worksheet/KVELIMCASES.h"
#include "platform/richtext/richtext.h"
#include "tests/kvwin/letter/letter_fixture.h"
#include "tests/common/help_button.h"
#include "tests/common/qt_app.h"
#include "tests/kvwin/letter_dialogs/letter_dialogs_fixture.h"

namespace {

using basic::Int16;

class Letter_Dialogs_Qt : public Letter_Dialogs_Fixture {
 protected:
  static void SetUpTestSuite() { Ensure_Qt_Application(); }
  void SetUp() override {
    Letter_Dialogs_Fixture::SetUp();
    forms::Install_Qt_Forms_Runtime();
    gFindBackward = 0;
    gFindMatchCase = 0;
  }
  void TearDown() override {
    forms::Reset_Forms_Runtime();
    Letter_Dialogs_Fixture::TearDown();
  }
  static void save(QWidget& w, const char* name) {
    QDir().mkpath(KV_TEST_BIN_DIR "/../test-output/kvwin_letter_dialogs");
    EXPECT_TRUE(w.grab().save(QString(KV_TEST_BIN_DIR "/../test-output/kvwin_letter_dialogs/") + name));
  }
  static void type(QWidget* w, const QString& keys) {
    w->setFocus();
    QTest::keyClicks(w, keys);
  }
  richtext::Editor e;
};

TEST_F(Letter_Dialogs_Qt, FindAndReplaceTypedAndClickedReplacesEveryOccurrence) {
  Fill(e, "Your tax for 2016 and your tax for 2017.", 3);
  Find_Frm dialog(&e, true, nullptr);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Find & Replace");
  EXPECT_TRUE(dialog.Replace_Txt->isVisible());
  EXPECT_TRUE(dialog.All_But->isVisible());
  EXPECT_EQ(dialog.Find_Txt->text(), "");
  // Nothing selected: the buttons are off until the search text holds something.
  for (QPushButton* b : {dialog.Find_But, dialog.Replace_But, dialog.All_But}) EXPECT_FALSE(b->isEnabled());
  type(dialog.Find_Txt, "t");
  for (QPushButton* b : {dialog.Find_But, dialog.Replace_But, dialog.All_But}) EXPECT_TRUE(b->isEnabled());
  QTest::keyClick(dialog.Find_Txt, Qt::Key_Backspace);
  EXPECT_FALSE(dialog.Find_But->isEnabled());
  type(dialog.Find_Txt, "TAX");
  type(dialog.Replace_Txt, "income tax");
  save(dialog, "find_replace.png");
  QTest::mouseClick(dialog.All_But, Qt::LeftButton);
  EXPECT_EQ(e.Text(), "Your income tax for 2016 and your income tax for 2017.");
  EXPECT_EQ(parameter_of(490), "^12");
  EXPECT_EQ(e.SelLength(), 0);
  // Find Next again from the start with Match case on finds nothing in capitals.
  e.SelStart(0);
  dialog.Case_Chk->setChecked(true);
  QTest::mouseClick(dialog.Find_But, Qt::LeftButton);
  EXPECT_EQ(parameter_of(491), "^1TAX");
  EXPECT_EQ(gFindMatchCase, basic::True);
}

// With the paragraph marks shown, Replace of a selection that takes a mark with it by a text of
// the same length (no change the editor reports) shows the marks again: every paragraph keeps
// its mark. Replace All likewise.
TEST_F(Letter_Dialogs_Qt, AReplacementOfTheSameLengthKeepsTheShownMarks) {
  const Int16 shown = gShowParagraphMarks;
  gShowParagraphMarks = basic::True;
  for (bool all : {false, true}) {
    SCOPED_TRACE(all ? "Replace All" : "Replace");
    Fill(e, "abc\\'b6\\par def\\'b6", 2, 2);  // "c" and its mark selected
    ASSERT_EQ(e.SelText(), "c\xb6");
    Find_Frm dialog(&e, true, nullptr);
    dialog.show();
    ASSERT_EQ(dialog.Find_Txt->text(), QString::fromLatin1("c\xb6"));
    type(dialog.Replace_Txt, "xy");
    QTest::mouseClick(all ? dialog.All_But : dialog.Replace_But, Qt::LeftButton);
    EXPECT_EQ(e.Text(), "abxy\xb6\r\ndef\xb6");
  }
  gShowParagraphMarks = shown;
}

TEST_F(Letter_Dialogs_Qt, FindModeShowsNoReplaceControls) {
  Fill(e, "Capital gain", 0, 7);
  Find_Frm dialog(&e, false, nullptr);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Find");
  EXPECT_FALSE(dialog.Replace_Txt->isVisible());
  EXPECT_FALSE(dialog.Replace_But->isVisible());
  EXPECT_EQ(dialog.Find_Txt->text(), "Capital") << "the selected text";
  EXPECT_TRUE(dialog.Find_But->isEnabled());
  save(dialog, "find.png");
}

TEST_F(Letter_Dialogs_Qt, MarginsTypedInInchesAreCheckedAndOkKeepsThemInTwips) {
  gLeftMargin = gRightMargin = 1440;
  gTopMargin = gBottomMargin = 720;
  gLetterTopMargin = 1440;
  Margins_Frm dialog(nullptr);
  dialog.show();
  EXPECT_EQ(dialog.Margin_Cmb[0]->currentText(), "1\"");
  EXPECT_EQ(dialog.Margin_Cmb[2]->currentText(), "0.5\"");
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QLineEdit* left = dialog.Margin_Cmb[0]->lineEdit();
  dialog.Margin_Cmb[0]->setFocus();
  left->selectAll();
  // Letters are not taken; a left margin of 20 inches does not fit any page, which leaving the
  // field tells.
  QTest::keyClicks(dialog.Margin_Cmb[0], "2x0");
  EXPECT_EQ(left->text(), "20");
  dialog.Margin_Cmb[1]->setFocus();
  EXPECT_EQ(messages(), std::vector<Int16>{640});
  EXPECT_EQ(left->text(), "1\"") << "the previous value is back";
  QApplication::processEvents();
  EXPECT_TRUE(dialog.Margin_Cmb[0]->hasFocus()) << "the focus comes back to the field";
  Shown_Message_Log().clear();
  left->setText("20");
  QTest::mouseClick(dialog.OK_But, Qt::LeftButton);
  EXPECT_EQ(messages(), std::vector<Int16>{640});
  EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
  EXPECT_EQ(left->text(), "1\"") << "the previous value is back";
  // Ctrl+A selects the entry's text, and what is typed replaces it.
  QTest::keyClick(dialog.Margin_Cmb[0], Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(dialog.Margin_Cmb[0], "1.25");
  EXPECT_EQ(left->text(), "1.25");
  save(dialog, "margins.png");
  QTest::mouseClick(dialog.OK_But, Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(gLeftMargin, 1800);
  EXPECT_EQ(gTopMargin, 720);
  // Escape in a field cancels the dialog: a change typed is not kept, and message 666 says so.
  Margins_Frm again(nullptr);
  again.show();
  again.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&again));
  again.Margin_Cmb[1]->setFocus();
  QTest::keyClick(again.Margin_Cmb[1], Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(again.Margin_Cmb[1], "2");
  Shown_Message_Log().clear();
  QTest::keyClick(again.Margin_Cmb[1], Qt::Key_Escape);
  EXPECT_FALSE(again.isVisible());
  EXPECT_EQ(messages(), std::vector<Int16>{666});
  EXPECT_EQ(gRightMargin, 1440);
}

TEST_F(Letter_Dialogs_Qt, ParagraphAlignmentOkWritesTheTypedIndentAndMovesTheTabStops) {
  // Two paragraphs indented half an inch with a tab stop at one inch.
  Fill(e, "\\li720\\tx1440 First\\par\r\n\\li720\\tx1440 Second", 0);
  e.SelLength(e.TextLength());
  Alignment_Frm dialog(&e, nullptr);
  dialog.show();
  EXPECT_EQ(dialog.Align_Cmb[fLeft]->currentText(), "0.5\"");
  EXPECT_EQ(dialog.Align_Cmb[fPosition]->currentText(), "1\"");
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QLineEdit* left = dialog.Align_Cmb[fLeft]->lineEdit();
  dialog.Align_Cmb[fLeft]->setFocus();
  left->selectAll();
  QTest::keyClicks(dialog.Align_Cmb[fLeft], "1");
  // Leaving the field writes it as a number of inches.
  dialog.Align_Cmb[fRight]->setFocus();
  EXPECT_EQ(left->text(), "1\"");
  save(dialog, "alignment.png");
  QTest::mouseClick(dialog.OK_But, Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  for (const auto& p : e.Selected_Para_Formats()) {
    EXPECT_EQ(p.left, 1440);
    ASSERT_EQ(p.tabs.size(), 1u);
    EXPECT_EQ(p.tabs[0].pos, 2160) << "the stop moved with the indent";
  }
  EXPECT_TRUE(messages().empty());
}

class Letter_Links_Qt : public Letter_Fixture {
 protected:
  static void SetUpTestSuite() { Ensure_Qt_Application(); }
};

TEST_F(Letter_Links_Qt, DeleteKeyAndDoubleClickInTheList) {
  // Two links to the sample's taxable income (worksheet 1, row 10), 2016 and 2017.
  Read_Sample();
  Type("Taxable income ");
  Link(1, 0, 10, 1, 10, 1);
  Type(" and ");
  Link(1, 0, 10, 2, 10, 2);
  Store();
  Refresh_Letter_Links();
  Letter_Texts_To_Editors();
  gLetterWindowState = 1;
  gSelectedLinkIndex = 2;
  Letter_Links_Frm dialog(nullptr);
  dialog.show();
  ASSERT_EQ(dialog.Link_Lst->count(), 2);
  EXPECT_EQ(dialog.Link_Lst->currentRow(), 1) << "the link preselected";
  EXPECT_FALSE(dialog.Ws_Lbl[1]->text().isEmpty());
  // A double click opens the column chooser for the line's link.
  Int16 chosen = 0, mode = 0;
  Column_Chooser_Show_Hook() = [&](Eliminate_Cases_Form&) {
    chosen = gSelectedLinkIndex;
    mode = gLetterLinkColumnChooser;
  };
  QListWidgetItem* first = dialog.Link_Lst->item(0);
  QTest::mouseClick(dialog.Link_Lst->viewport(), Qt::LeftButton, {}, dialog.Link_Lst->visualItemRect(first).center());
  QTest::mouseDClick(dialog.Link_Lst->viewport(), Qt::LeftButton, {},
                     dialog.Link_Lst->visualItemRect(first).center());
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(mode, basic::True);
  EXPECT_EQ(gLetterLinkColumnChooser, 0);
  Column_Chooser_Show_Hook() = nullptr;
  // The Delete key asks, and the line and the link's text go.
  dialog.Link_Lst->setFocus();
  dialog.Link_Lst->setCurrentRow(0);
  Shown_Message_Log().clear();
  QTest::keyClick(dialog.Link_Lst, Qt::Key_Delete);
  ASSERT_EQ(messages(), std::vector<Int16>{725});
  EXPECT_EQ(dialog.Link_Lst->count(), 1);
  EXPECT_EQ(dialog.Link_Lst->item(0)->text(), "2");
  EXPECT_EQ(Letter_Atx(0).Text().find("149,278"), std::string::npos);
  QDir().mkpath(KV_TEST_BIN_DIR "/../test-output/kvwin_letter_dialogs");
  dialog.grab().save(KV_TEST_BIN_DIR "/../test-output/kvwin_letter_dialogs/letter_links.png");
}

// The Help buttons of Find, Find & Replace and Client Letter Links open the dialog's own help page.
TEST_F(Letter_Dialogs_Qt, TheFindDialogsHelpButtonOpensItsOwnPage) {
  Fill(e, "Your tax for 2016.", 3);
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace ? "Find & Replace" : "Find");
    Find_Frm dialog(&e, replace, nullptr);
    dialog.show();
    EXPECT_EQ(kvtest::Help_Page_Opened_By(dialog.Help_But), "find.html");
  }
}

TEST_F(Letter_Links_Qt, TheHelpButtonOpensTheDialogsOwnPage) {
  Read_Sample();
  Type("Taxable income ");
  Link(1, 0, 10, 1, 10, 1);
  Store();
  Refresh_Letter_Links();
  Letter_Texts_To_Editors();
  gLetterWindowState = 1;
  gSelectedLinkIndex = 1;
  Letter_Links_Frm dialog(nullptr);
  dialog.show();
  ASSERT_EQ(dialog.Link_Lst->count(), 1);
  EXPECT_EQ(kvtest::Help_Page_Opened_By(dialog.Help_But), "letterlinks.html");
}

}  // namespace
