// The qualified business income deduction of a 2018 single return in the running program: a new
// plan laid out in the Assumptions dialog (one case, 2018 and 2019), the filing status and the
// wages typed on their worksheets, a business typed as an activity's Schedule K-1 in the
// Individual Activities window and its K-1 worksheet, and the figures read from the worksheets
// opened from the worksheet list, as a preparer reads them.
//
// Reference figures, worked by hand for 2018, filing single, wages 85,000:
//   Standard deduction 12,000 (2018 Form 1040 instructions, line 8).
//   A K-1 with 300 of interest (box 5) and nothing else: the interest is income (2018 Schedule B,
//   AGI 85,300) but not qualified business income (IRC 199A(c)(3)(B)(iii): interest not properly
//   allocable to the trade or business), so the deduction is 0.
//   A K-1 with ordinary business income of 38,000 (box 1) and self-employment earnings of 38,000
//   (box 14A), the business nonpassive:
//     2018 Schedule SE, Section B: line 4a 38,000 x 92.35% = 35,093; line 7 128,400; line 8a wages
//     85,000; line 9 128,400 - 85,000 = 43,400; line 10 12.4% x 35,093 = 4,351.53; line 11 2.9% x
//     35,093 = 1,017.70; line 12 self-employment tax 5,369 (whole dollars); line 13 deduction
//     2,684.62 -> 2,685.
//     Income counted once (Schedule E line 28 to Schedule 1 line 17; box 14A only feeds Schedule
//     SE): total income 85,000 + 38,000 = 123,000; AGI 123,000 - 2,685 = 120,315.
//     Qualified business income 38,000 less the deductible part of the self-employment tax that
//     the business brings, 2,685 (Treas. Reg. 1.199A-3(b)(1)(vi); 2018 Form 1040 instructions,
//     line 9, Qualified Business Income Deduction Simplified Worksheet; Form 8995 instructions,
//     line 1) = 35,315; 20% = 7,063; taxable income before the deduction 120,315 - 12,000 =
//     108,315, below the 157,500 threshold (IRC 199A(e)(2)), and 20% of it, 21,663, does not limit
//     the deduction: 7,063. Taxable income 108,315 - 7,063 = 101,252.
//
// Reference figures, worked by hand for 2018, filing single with one qualifying child and no wages,
// a nonpassive K-1 with ordinary business income of 20,000 (box 1) and self-employment earnings of
// 20,000 (box 14A):
//   2018 Schedule SE, Section A: line 3 20,000; line 4 20,000 x 92.35% = 18,470; line 5 18,470 x
//   15.3% = 2,825.91, 2,826 in whole dollars; line 6 deduction 2,826 x 50% = 1,413.
//   AGI 20,000 - 1,413 = 18,587.
//   Additional child tax credit (2018 Schedule 8812, Part II-A): line 4 1 x 1,400; line 6a earned
//   income (net earnings from self-employment less the deductible part of the self-employment
//   tax, Schedule 8812 instructions, Earned Income Chart) 20,000 - 1,413 = 18,587; line 7 18,587 -
//   2,500 = 16,087; line 8 15% = 2,413, not less than line 5; and line 3 (2,000 less the credit
//   allowed against a tax of some 528 on taxable income 18,587 - 12,000 - the deduction of 1,317)
//   is above 1,400: the additional child tax credit is 1,400.
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

#include "kvwin/common/Message_Frm.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/Assumptions_Frm.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSTART.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "tests/kvwin/trial/preparer.h"

namespace {

using preparer::Hands;
using preparer::Press;

// Federal Main Worksheet rows.
constexpr int kFmStatus = 1, kFmAgi = 6, kFmQbiDeduction = 9, kFmTaxable = 10, kFmOtherTaxes = 19;
// Income Summary rows.
constexpr int kIsSelfEmployment = 3, kIsOtherOrdinary = 11, kIsTotalIncome = 13;
// Qualified Business Income Deduction worksheet rows.
constexpr int kQbiK1Component = 2, kQbiDeduction = 23;
// Child Tax Credit rows.
constexpr int kCtcChildren = 1, kCtcEarnedIncome = 14, kCtcAdditional = 18;
// K-1 lines (the K-1 worksheet shows line n on data row n + 1).
constexpr int kLineOrdinary = 1, kLineInterest = 5, kLineQualifiedDividends = 7, kLineSeEarnings = 33,
              kLineSection199A = 56;

class QbiTrial : public preparer::Program_Test {
 protected:
  // Every message that comes up (a message box, or the program's message window with its boxes
  // for not showing it again) is read and taken with OK, as a preparer who reads it and goes on;
  // the texts are kept.
  void Take_Boxes(Hands& u) {
    auto* timer = new QTimer(&u.Main());
    box_taker_ = timer;
    timer->setInterval(40);
    QObject::connect(timer, &QTimer::timeout, timer, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->isVisible()) {
        boxes_.push_back(box->text().toStdString());
        const auto buttons = box->buttons();
        if (!buttons.isEmpty()) QTest::mouseClick(buttons.first(), Qt::LeftButton);
      } else if (auto* window = qobject_cast<Message_Frm*>(modal); window && window->isVisible()) {
        boxes_.push_back(window->Message_Txt->toPlainText().toStdString());
        QTest::mouseClick(window->OK_But, Qt::LeftButton);
      }
    });
    timer->start();
  }
  // The end of a script: the program's own questions at its end are the harness's to answer.
  void Stop_Taking_Boxes() {
    if (box_taker_) delete box_taker_.data();
  }
  struct Boxes_Taken_Until_Done {
    QbiTrial& trial;
    ~Boxes_Taken_Until_Done() { trial.Stop_Taking_Boxes(); }
  };
  // Whether a message holding `part` was shown (the window wraps its lines: blanks and line
  // breaks count as one blank).
  static std::string Words(const std::string& text) {
    std::string out;
    for (char c : text) {
      const bool blank = c == ' ' || c == '\n' || c == '\r';
      if (blank && (out.empty() || out.back() == ' ')) continue;
      out += blank ? ' ' : c;
    }
    return out;
  }
  bool Box_Shown(const std::string& part) const {
    for (const std::string& b : boxes_)
      if (Words(b).find(Words(part)) != std::string::npos) return true;
    return false;
  }

  // File > New Client File (Ctrl+F1), then Assumptions: one case of two years from 2018; 2018 filed
  // single with wages of 85,000 (none when `wages` is empty).
  void New_Single_2018(Hands& u, const std::string& wages = "85000") {
    u.New_Client_File();
    u.On_Modal([&](QWidget* modal) {
      auto* dialog = qobject_cast<Assumptions_Frm*>(modal);
      ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
      EXPECT_TRUE(u.Wait_Active(dialog));
      for (auto [combo, count] : {std::pair{dialog->Assump_Cmb[1], 1}, std::pair{dialog->Assump_Cmb[2], 2}})
        for (int i = 0; i < 25 && combo->currentText().toInt() != count; ++i)
          QTest::keyClick(combo, combo->currentText().toInt() < count ? Qt::Key_Down : Qt::Key_Up);
      // The first year typed over what the box shows, after a click into it.
      u.Type_Over(dialog->Assump_Cmb[3], "2018");
      EXPECT_EQ(dialog->Assump_Cmb[3]->currentText(), "2018");
      QTest::mouseClick(dialog->OK_But, Qt::LeftButton);
    });
    u.Menu_Command('A');
    u.Pause(200);
    Take_Boxes(u);
    ASSERT_EQ(gNumCases, 1);
    ASSERT_EQ(gNumYears, 2);
    ASSERT_EQ(gFirstYear, 2018);
    u.Open_From_List("Federal Main Worksheet");
    u.Go_To(kFmStatus, 1);
    u.Type("S");
    if (!wages.empty()) {
      u.Open_From_List("Wages and Withholding");
      u.Go_To(1, 1);  // Wages - Taxpayer
      u.Type(wages);
    }
    u.Open_From_List("Federal Main Worksheet");
    ASSERT_EQ(u.Shown(kFmStatus, 1).find("Single") != std::string::npos, true) << u.Shown(kFmStatus, 1);
    ASSERT_EQ(u.Figure(kFmAgi, 1), wages.empty() ? 0 : std::stod(wages));
  }

  // Worksheets > Individual Activities; a nonpassive business typed into the first empty row
  // (Passive or MAPRRA N, < 10% Owner N) and opened with W on its K-1 worksheet.
  void Open_Business_K1(Hands& u) {
    u.Menu('W', 'I');
    u.Pause(300);
    auto keys = [&](const char* text) {
      QTest::keyClicks(u.Keyboard(), text);
      u.Pause(40);
    };
    auto enter = [&] {
      QTest::keyClick(u.Keyboard(), Qt::Key_Return);
      u.Pause(40);
    };
    keys("consulting");
    enter();
    for (const char* a : {"N", "N", "N", "N", "N", "N", "N"}) {
      keys(a);
      enter();
    }
    keys("W");
    u.Pause(400);
    ASSERT_NE(u.Active(), nullptr);
    ASSERT_EQ(u.Active()->Form().Worksheet(), kK1ItemsWs) << u.Title();
  }
  // An amount typed on a K-1 line of the 2018 column.
  void Type_K1_Line(Hands& u, int line, const char* amount) {
    u.Go_To(line + 1, 1);
    u.Type(amount);
  }
  double Figure_Of(Hands& u, const char* worksheet, int row) {
    u.Open_From_List(worksheet);
    return u.Figure(row, 1);
  }
  std::vector<std::string> boxes_;
  QPointer<QTimer> box_taker_;
};

// Interest on a K-1 is income, not qualified business income: the deduction stays 0.
TEST_F(QbiTrial, K1InterestIsNoQualifiedBusinessIncome) {
  double k1_component = -1, deduction = -1, fm_deduction = -1, agi = -1;
  const int code = Run("", [&](Hands& u) {
    const Boxes_Taken_Until_Done taken(*this);
    New_Single_2018(u);
    Open_Business_K1(u);
    Type_K1_Line(u, kLineInterest, "300");
    u.Picture("qbi-01-k1-interest.png");
    k1_component = Figure_Of(u, "Qualified Business Income Deduction", kQbiK1Component);
    deduction = u.Figure(kQbiDeduction, 1);
    u.Picture("qbi-02-worksheet-189-interest.png");
    fm_deduction = Figure_Of(u, "Federal Main Worksheet", kFmQbiDeduction);
    agi = u.Figure(kFmAgi, 1);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(agi, 85300) << "the interest is income";
  EXPECT_EQ(k1_component, 0) << "QBI Component - K-1 Business Lines";
  EXPECT_EQ(deduction, 0);
  EXPECT_EQ(fm_deduction, 0);
}

// A K-1 typed as issued: box 1 is the income, box 14A the self-employment earnings. The income
// is counted once (Other Ordinary Income), the self-employment tax is worked out on the earnings,
// and the qualified business income is the 38,000 less the deductible part of that tax.
TEST_F(QbiTrial, K1OrdinaryIncomeWithSeEarningsCountsOnceAndItsSeTaxDeductionReducesTheIncome) {
  double se_income = -1, other_ordinary = -1, total_income = -1, agi = -1, other_taxes = -1, taxable = -1;
  double worksheet_deduction = -1, fm_deduction = -1;
  const int code = Run("", [&](Hands& u) {
    const Boxes_Taken_Until_Done taken(*this);
    New_Single_2018(u);
    Open_Business_K1(u);
    Type_K1_Line(u, kLineOrdinary, "38000");
    Type_K1_Line(u, kLineSeEarnings, "38000");
    u.Picture("qbi-03-k1-business.png");
    se_income = Figure_Of(u, "Income Summary", kIsSelfEmployment);
    other_ordinary = u.Figure(kIsOtherOrdinary, 1);
    total_income = u.Figure(kIsTotalIncome, 1);
    agi = Figure_Of(u, "Federal Main Worksheet", kFmAgi);
    other_taxes = u.Figure(kFmOtherTaxes, 1);
    fm_deduction = u.Figure(kFmQbiDeduction, 1);
    taxable = u.Figure(kFmTaxable, 1);
    u.Picture("qbi-04-federal-main-business.png");
    worksheet_deduction = Figure_Of(u, "Qualified Business Income Deduction", kQbiDeduction);
    u.Picture("qbi-05-worksheet-189-business.png");
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(se_income, 0) << "Income Summary row 3: the K-1's self-employment earnings are no income";
  EXPECT_EQ(other_ordinary, 38000) << "Income Summary row 11: the ordinary business income";
  EXPECT_EQ(total_income, 123000);
  EXPECT_EQ(other_taxes, 5369) << "the self-employment tax of Schedule SE";
  EXPECT_EQ(agi, 120315);
  EXPECT_EQ(worksheet_deduction, 7063);
  EXPECT_EQ(fm_deduction, 7063);
  EXPECT_EQ(taxable, 101252);
  // The activities window tells where a sole proprietorship goes.
  EXPECT_TRUE(Box_Shown("sole proprietorship")) << (boxes_.empty() ? "" : boxes_.front());
}

// A partner's net earnings from self-employment are earned income: the K-1's self-employment
// earnings, which feed the self-employment tax and are no income beside the ordinary business
// income, count for the additional child tax credit less the deductible part of the
// self-employment tax (they were left out, and the earned income was 0).
TEST_F(QbiTrial, K1SelfEmploymentEarningsAreEarnedIncomeOfTheAdditionalChildTaxCredit) {
  double agi = -1, ctc_earned = -1, additional_ctc = -1;
  const int code = Run("", [&](Hands& u) {
    const Boxes_Taken_Until_Done taken(*this);
    New_Single_2018(u, "");
    Open_Business_K1(u);
    Type_K1_Line(u, kLineOrdinary, "20000");
    Type_K1_Line(u, kLineSeEarnings, "20000");
    u.Open_From_List("Child Tax Credit");
    u.Go_To(kCtcChildren, 1);
    u.Type("1");
    agi = Figure_Of(u, "Federal Main Worksheet", kFmAgi);
    ctc_earned = Figure_Of(u, "Child Tax Credit", kCtcEarnedIncome);
    additional_ctc = u.Figure(kCtcAdditional, 1);
    u.Picture("qbi-08-child-tax-credit-k1.png");
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(agi, 18587);
  EXPECT_EQ(ctc_earned, 18587) << "net earnings from self-employment less the deductible part of the tax";
  EXPECT_EQ(additional_ctc, 1400);
}

// W on the K-1's section 199A line opens the activity's qualified business income worksheet (its
// wages, property and specified service answer); W on line 7, the qualified dividends, gives the
// line a subworksheet of its own as on every other line.
TEST_F(QbiTrial, TheK1Section199ALineLeadsToTheActivitysQbiWorksheetAndTheDividendsLineDoesNot) {
  basic::Int16 from_section_199a = 0, from_dividends = 0;
  const int code = Run("", [&](Hands& u) {
    const Boxes_Taken_Until_Done taken(*this);
    New_Single_2018(u);
    Open_Business_K1(u);
    const std::string k1_title = u.Title();
    u.Go_To(kLineSection199A + 1, 1);
    u.Key(Qt::Key_W);
    u.Pause(300);
    if (u.Active()) from_section_199a = u.Active()->Form().Worksheet();
    u.Picture("qbi-06-section-199a-w.png");
    // Back to the K-1 worksheet from the Window menu's list of windows, by its title.
    for (QMdiSubWindow* s : u.Main().Mdi_Area->subWindowList())
      if (s->windowTitle().toStdString() == k1_title) u.Main().Mdi_Area->setActiveSubWindow(s);
    u.Pause(200);
    ASSERT_NE(u.Active(), nullptr);
    ASSERT_EQ(u.Active()->Form().Worksheet(), kK1ItemsWs);
    u.Go_To(kLineQualifiedDividends + 1, 1);
    u.Key(Qt::Key_W);
    u.Pause(300);
    if (u.Active()) from_dividends = u.Active()->Form().Worksheet();
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(from_section_199a, 188);
  EXPECT_GE(from_dividends, gFirstCustomWs) << "a custom subworksheet of the qualified dividends";
  EXPECT_LE(from_dividends, gLastCustomWs);
}

// A click on Federal Main row 9 (calculated), then the Worksheets menu: its Go to Subworksheet is
// for the row clicked, which takes no entry, and is greyed (it was offered and opened Farm Income
// Averaging, the next row that takes an entry, while the outline stayed on row 9). W there says
// which worksheet works the row out, and F1 opens the help page of the deduction.
TEST_F(QbiTrial, TheClickedDeductionRowKeepsTheCursorAndNamesItsWorksheet) {
  std::vector<std::string> titles;
  std::string opened;
  int row_after_menu = -1;
  bool go_offered = true;
  const int code = Run("", [&](Hands& u) {
    const Boxes_Taken_Until_Done taken(*this);
    New_Single_2018(u);
    u.Open_From_List("Federal Main Worksheet");
    Worksheet_Frm* frm = u.Active();
    ASSERT_NE(frm, nullptr);
    const grid::SpreadModel& g = frm->Form().Grid();
    constexpr double kTpp = grid::SpreadModel::kTwipsPerPixel;
    const int col = 2, row = kFmQbiDeduction + 1;
    const QPoint at(static_cast<int>((g.Col_Left(col) + g.Shown_Col_Width(col) / 2) / kTpp),
                    static_cast<int>((g.Row_Top(row) + g.Shown_Row_Height(row) / 2) / kTpp));
    QTest::mouseClick(frm->Spread, Qt::LeftButton, {}, at);
    u.Pause(150);
    // The Worksheets menu dropped down with Alt+W; G chooses Go to Subworksheet when it is offered.
    u.Front();
    QTest::keyClick(u.Keyboard(), 'W', Qt::AltModifier);
    u.Pause(100);
    go_offered = u.Main().Action("Menu_Goto_Subworksheet")->isEnabled();
    if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      QTest::keyClick(popup, 'G');
      u.Pause(100);
    }
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    u.Pause(300);
    u.Picture("qbi-07-menu-on-row-9.png");
    for (QMdiSubWindow* s : u.Main().Mdi_Area->subWindowList()) titles.push_back(s->windowTitle().toStdString());
    row_after_menu = u.Row();
    // W on the row.
    u.Key(Qt::Key_W);
    u.Pause(300);
    // Help for the current row.
    const std::string program_dir = gProgramDir;
    gProgramDir = std::string(KV_TEST_BIN_DIR) + "/";
    const auto kept = Help_Opener();
    Help_Opener() = [&](const std::string& url) {
      opened = url.substr(url.rfind('/') + 1);
      return true;
    };
    u.Key(Qt::Key_F1);
    u.Pause(150);
    Help_Opener() = kept;
    gProgramDir = program_dir;
  });
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(go_offered) << "Go to Subworksheet on a calculated row";
  for (const std::string& t : titles) EXPECT_EQ(t.find("Farm Income Averaging"), std::string::npos) << t;
  EXPECT_EQ(row_after_menu, kFmQbiDeduction) << "the active cell stays on the row clicked";
  EXPECT_TRUE(Box_Shown("This is a calculated cell.  It takes no entry.  It is worked out on the Qualified Business "
                        "Income Deduction worksheet of the worksheet list."))
      << (boxes_.empty() ? "no message" : boxes_.back());
  EXPECT_EQ(opened, "qbi.html");
}

}  // namespace
