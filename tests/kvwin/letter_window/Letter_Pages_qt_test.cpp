// The client letter's pages and the program's own changes, as a preparer sees them in the letter
// window: the editors on the screen break their lines on the page the letter prints on (the
// printer's printable width less the left and right margins) and follow a change of the margins;
// the ruler measures the same width; the ruler's tab marks follow stops the program laid or took
// away; New Client Letter with the paragraph marks shown starts with the mark; a template opened
// into the window brings its marks setting, and the Show marks button follows it.
// The letter's figures are the sample couple's taxable income (worksheet 1, row 10), by hand from
// the 2016 and 2017 Form 1040 instructions: 2016 AGI 186,078 less itemized deductions of 20,600
// and four exemptions of 4,050 is 149,278 (line 43); 2017 AGI 193,876 less 21,250 and four
// exemptions of 4,050 is 156,426.
#include <gtest/gtest.h>

#include <QApplication>
#include <QToolButton>
#include <functional>
#include <memory>
#include <string>

#include "kvwin/files/KVSAVE.h"
#include "kvwin/letter/KVLETBAR_qt.h"
#include "kvwin/letter/KVLETCMD.h"
#include "kvwin/letter/KVLETCOLS.h"
#include "kvwin/letter/KVLETMNT.h"
#include "kvwin/letter/KVLETMRG.h"
#include "kvwin/letter/KVLETRUL.h"
#include "kvwin/letter/KVLETRUL_qt.h"
#include "kvwin/letter/KVLETTPL.h"
#include "kvwin/letter/KVLETTXT.h"
#include "kvwin/letter/KVLETWIN.h"
#include "kvwin/letter/Letter_Frm.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "platform/printer/printer.h"
#include "platform/richtext/editor_view_qt.h"
#include "tests/kvwin/letter_window/letter_window_fixture.h"

namespace {

using basic::Int16;

class Letter_Page_Window_Test : public Letter_Window_Fixture {
 protected:
  void SetUp() override {
    Letter_Window_Fixture::SetUp();
    ruler_ = gRulerVisible;
    for (int i = 0; i < kMarginCount; ++i) margins_[i] = *Margin(i);
  }
  void TearDown() override {
    frm_.reset();
    gShowParagraphMarks = 0;
    gLetterPanelFlags(0) = 0;
    gRulerVisible = ruler_;
    for (int i = 0; i < kMarginCount; ++i) *Margin(i) = margins_[i];
    Letter_Window_Fixture::TearDown();
  }
  static float* Margin(int i) {
    float* m[kMarginCount] = {&gLeftMargin, &gRightMargin, &gTopMargin, &gBottomMargin, &gLetterTopMargin};
    return m[i];
  }
  void Close() {
    frm_.reset();
    QApplication::processEvents();
  }
  // The printer's printable width less the left and right margins, twips.
  static int Page_Width() {
    auto& p = printer::Printer();
    const int mode = p.ScaleMode;
    p.ScaleMode = printer::kScaleTwips;
    const int w = static_cast<int>(p.ScaleWidth());
    p.ScaleMode = mode;
    return w - static_cast<int>(gLeftMargin + gRightMargin);
  }
  // The Margins dialog's OK with the left and right margins typed in inches.
  static void Margins_Dialog_OK(const std::string& left, const std::string& right) {
    Margins_Form f;
    Margins_Load(f);
    f.text[0] = left;
    f.text[1] = right;
    Margins_OK(f);
  }
  // The visible tab marks of the ruler (element 0 is the drag ghost).
  static int Visible_Tab_Marks() {
    int n = 0;
    const auto& tabs = Letter_Ruler_State().tabs;
    for (size_t k = 1; k < tabs.size(); ++k) n += tabs[k].visible ? 1 : 0;
    return n;
  }
  Int16 ruler_ = 0;
  float margins_[kMarginCount] = {};
};

// A long paragraph in the body, the window opened on it, then the margins changed: with the
// window closed before it opens again, or through the Margins dialog while it is open. The
// editors on the screen, the editors' pages (which the ruler measures) and the printed page
// agree, and the wider margins give the paragraph more lines.
TEST_F(Letter_Page_Window_Test, EditorsBreakTheirLinesOnThePageTheLetterPrintsOn) {
  const struct {
    const char* name;
    bool closed_while_changed;
  } cases[] = {{"margins changed while the window was closed", true},
               {"margins changed in the open window", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Read_Sample();
    std::string text;
    for (int k = 0; k < 30; ++k) text += "The figures below are those of your plan as it stands today. ";
    Type(text);
    gLeftMargin = gRightMargin = 0;
    Open();
    const int lines_before = static_cast<int>(View(0).Layout().laid.lines.size());
    if (c.closed_while_changed) {
      Close();
      gLeftMargin = gRightMargin = 1440 * 1.5f;
      Open();
    } else {
      Margins_Dialog_OK("1.5\"", "1.5\"");
      EXPECT_EQ(gLeftMargin, 2160.0f);
      QApplication::processEvents();
    }
    const int width = Page_Width();
    for (int i = 0; i <= 4; ++i) {
      EXPECT_EQ(Letter_Atx(static_cast<Int16>(i)).DocWidth, width) << "editor " << i;
      EXPECT_EQ(View(i).DocWidth(), width) << "editor " << i;
    }
    EXPECT_EQ(View(0).Layout().width, width);
    EXPECT_GT(static_cast<int>(View(0).Layout().laid.lines.size()), lines_before);
    Close();
    Reset_Letter_Document();
  }
}

// The ruler shows the stops of the caret's paragraph after the program changed them: a block
// link deleted takes its stops and their marks away; a block whose run lost a tab gets its
// stops laid again by the refresh, and their marks.
TEST_F(Letter_Page_Window_Test, RulerTabMarksFollowStopsTheProgramChanges) {
  gRulerVisible = basic::True;
  const struct {
    const char* name;
    std::function<void()> change;
    bool marks_after;
  } cases[] = {
      {"the block's link deleted", [] { Delete_Letter_Link(1); }, false},
      {"the refresh lays the block's stops again",
       [] {
         richtext::Editor& e = Letter_Atx(0);
         // The user's edit left the run with one tab between its cells, and the paragraph
         // without stops.
         std::string f = Get_Letter_FText(e);
         const size_t run = f.find("\\ATXht");
         const size_t second = f.find("\\tab", f.find("\\tab", run) + 1);
         ASSERT_NE(second, std::string::npos) << f;
         f.erase(second, 4);
         Set_Letter_FText(e, f);
         e.SelStart(3);
         e.TabCount(0);
         Refresh_Letter_Bars();
         ASSERT_EQ(Visible_Tab_Marks(), 0);
         Refresh_Letter_Links();
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Block_Link_Letter();
    Open();
    richtext::Editor& e = Letter_Atx(0);
    ASSERT_NE(e.Text().find("149,278\t156,426"), std::string::npos) << e.Text();
    e.SelStart(3);
    Refresh_Letter_Bars();
    ASSERT_GT(Visible_Tab_Marks(), 0);
    c.change();
    EXPECT_EQ(e.SelStart(), 3);
    EXPECT_EQ(Visible_Tab_Marks() > 0, c.marks_after) << e.Text();
    Close();
    Reset_Letter_Document();
  }
}

// New Client Letter while the paragraph marks are shown: the emptied editors show the mark, as
// the Show-marks button says, and it never reaches the stored texts.
TEST_F(Letter_Page_Window_Test, NewLetterWithTheMarksShownStartsWithTheMark) {
  Read_Sample();
  Type("Dear client,\r\nyour plan.");
  Open();
  Letter_Paragraph_Marks_Click(true);
  ASSERT_NE(Letter_Atx(0).Text().find('\xb6'), std::string::npos);
  Store();
  gLetterChanged = 0;
  New_Letter();
  EXPECT_EQ(Letter_Atx(0).Text(), "\xb6");
  EXPECT_EQ(gLetterTexts(0), "");
  Close();
  EXPECT_EQ(gLetterTexts(0), "");
}

// A template opened into the open window brings its own paragraph-marks setting: the editors show
// the marks exactly while the Show marks button is down, whichever setting the letter had before.
TEST_F(Letter_Page_Window_Test, ATemplateOpenedInTheWindowBringsItsMarksAndTheButtonFollows) {
  const File_Name_Dialog saved_dialog = File_Name_Dialog_Hook();
  std::string chosen;
  File_Name_Dialog_Hook() = [&chosen](Int16, File_Dialog_Settings& s, Int16, std::string&, Int16& cancelled) {
    s.file_name = chosen;
    cancelled = 0;
    return 0;
  };
  Read_Sample();
  Type("One\r\nTwo");
  Store();
  // The letter saved as a template with the marks on, and again with them off.
  for (const auto& [name, marks] : {std::pair<const char*, Int16>{"MARKS.KVL", basic::True}, {"PLAIN.KVL", 0}}) {
    chosen = path(name);
    gLetterPanelFlags(0) = marks;
    Save_Letter_Template_As();
  }
  gLetterPanelFlags(0) = 0;
  Letter_Frm& f = Open();
  ASSERT_FALSE(f.Paragraph_Rib->isChecked());
  const struct {
    const char* name;
    bool marks;
  } cases[] = {{"MARKS.KVL", true}, {"PLAIN.KVL", false}, {"MARKS.KVL", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    chosen = path(c.name);
    gLetterChanged = 0;
    Open_Letter_Template();
    QApplication::processEvents();
    ASSERT_EQ(gLoadFailed, 0);
    EXPECT_EQ(Letter_Atx(0).Text(), c.marks ? "One\xb6\r\nTwo\xb6" : "One\r\nTwo");
    EXPECT_EQ(f.Paragraph_Rib->isChecked(), c.marks);
    EXPECT_EQ(gShowParagraphMarks != 0, c.marks);
    EXPECT_EQ(f.Paragraph_Rib->toolTip().toStdString(), c.marks ? "Hide \xc2\xb6" : "Show \xc2\xb6");
  }
  // The button set by the program ran no Click: pressed now it takes the marks out.
  f.Press(f.Paragraph_Rib);
  EXPECT_EQ(Letter_Atx(0).Text(), "One\r\nTwo");
  EXPECT_EQ(gLetterPanelFlags(0), 0);
  Close();
  EXPECT_EQ(gLetterTexts(0).find('\xb6'), std::string::npos);
  File_Name_Dialog_Hook() = saved_dialog;
}

}  // namespace
