// The state taxes where a preparer looks for them, in the running program: a 2018 plan laid out
// in the Assumptions dialog, its states chosen there, figures typed into the worksheets opened
// from the worksheet list, and the tax read from the rows that name it.
//
// Every household is a single filer of 2018 without dependents (the 2018 column of a plan of
// 2017 to 2019).
//   New York City (2018 Form IT-201 instructions): wages 98,000; New York adjusted gross income
//     98,000 (at most 107,650: no tax computation worksheet), standard deduction 8,000, taxable
//     income 90,000. New York State tax rate schedule, single, over 80,650 but not over 215,400:
//     4,793 plus 6.57 % of the excess: 4,793 + 614.30 = 5,407. New York City tax rate schedule,
//     single, over 50,000: 1,813 plus 3.876 % of the excess: 1,813 + 1,550.40 = 3,363. The City
//     school tax credit: the fixed amount 62.50 (Tax Law section 1310(e), income 250,000 or less)
//     and the rate reduction amount, over 12,000 of City taxable income 21 plus 0.228 % of the
//     excess, 198.84: 261.34, rounded once (the form's lines 69 and 69a round each part, 63 and
//     199). No household credits above 28,000 of federal adjusted gross income.
//   New York State resident working in Connecticut: wages 48,000 earned in Connecticut and
//     interest 32,000; federal and New York adjusted gross income 80,000.
//     Connecticut, 2018 Form CT-1040NR/PY: no personal exemption above 45,000 (Table A); tax on
//     80,000 by the tax calculation schedule 3 % of 10,000 + 5 % of 40,000 + 5.5 % of 30,000 =
//     3,950, plus the 3 % phase-out of Table C, 20 for each 5,000 or part above 56,500: 5 steps,
//     100; no personal tax credit above 64,500 (Table E); Connecticut-source income over
//     Connecticut adjusted gross income 48,000 / 80,000 = .6000 (Schedule CT-SI): 4,050 x .6 =
//     2,430.
//     New York: taxable income 80,000 - 8,000 = 72,000; rate schedule over 21,400 but not over
//     80,650: 1,042 plus 6.33 % of the excess, 1,042 + 3,202.98 = 4,245. Form IT-112-R: line 24
//     the Connecticut tax 2,430; line 25 the New York State tax 4,245; line 26 48,000 / 80,000 =
//     .6000; line 27 2,547; line 28 the lesser, 2,430, the resident credit (IT-201 line 41). Tax
//     Law section 620(b)(1) leaves at least the tax on the income without Connecticut's, 72,000 -
//     48,000 = 24,000: 1,042 + 6.33 % of 2,600 = 1,207; 4,245 - 1,207 = 3,038 is no limit here.
//     New York State tax after the credit: 4,245 - 2,430 = 1,815.
#include <QDockWidget>
#include <QListWidget>
#include <QMessageBox>

#include <iterator>
#include <map>
#include <tuple>
#include <vector>

#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/Assumptions_Frm.h"
#include "kvwin/specs/Choose_State_Frm.h"
#include "tests/kvwin/trial/preparer.h"

namespace {

using preparer::Hands;
using preparer::Press;

// The 2018 column of the plans.
constexpr int kColumn = 2;
// Federal Main Worksheet rows.
constexpr int kFederalResidentTax = 22, kFederalOtherNonresidentTax = 26;
// Resident State Main Worksheet rows.
constexpr int kResidentRegularTax = 13, kResidentCityTax = 15, kResidentOtherStateCredit = 20, kNetResidentTax = 22;

// A cell's text without the blanks around it.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

class StateTaxLines : public preparer::Program_Test {
 protected:
  // File > New Client File > Cases & Years; in the Assumptions dialog two cases of three years
  // from 2017. The households are those of the 2018 column, the second (kColumn).
  void New_2018_Plan(Hands& u) { New_Plan_From(u, 2017); }
  // The same with the three years from `first_year`: the second column is the year after it.
  void New_Plan_From(Hands& u, int first_year) {
    u.New_Client_File();
    u.On_Modal([&, first_year](QWidget* modal) {
      auto* dialog = qobject_cast<Assumptions_Frm*>(modal);
      ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
      for (auto [combo, wanted] : {std::pair{dialog->Assump_Cmb[1], 2}, std::pair{dialog->Assump_Cmb[2], 3},
                                   std::pair{dialog->Assump_Cmb[3], first_year}})
        for (int i = 0; i < 40 && combo->currentText().toInt() != wanted; ++i)
          QTest::keyClick(combo, combo->currentText().toInt() < wanted ? Qt::Key_Down : Qt::Key_Up);
      EXPECT_EQ(dialog->Assump_Cmb[3]->currentText().toInt(), first_year);
      QTest::mouseClick(dialog->OK_But, Qt::LeftButton);
    });
    u.Menu_Command('A');
    u.Pause(200);
  }
  // The filing status typed as S on the Federal Main Worksheet, then the amounts typed into
  // their worksheets: wages on Wages and Withholding, interest on Interest and Dividends.
  void Single_With(Hands& u, long wages, long interest) {
    u.Open_From_List("Federal Main Worksheet");
    u.Go_To(1, kColumn);
    u.Type("S");
    u.Open_From_List("Wages and Withholding");
    u.Go_To(1, kColumn);
    u.Type(std::to_string(wages));
    if (interest != 0) {
      u.Open_From_List("Interest and Dividends");
      u.Go_To(2, kColumn);
      u.Type(std::to_string(interest));
    }
  }
  // Assumptions > Resident State... or Nonresident State...: the file picked in the chooser's
  // list, its notice answered, then the Assumptions dialog's OK.
  void Choose_State(Hands& u, bool resident, const QString& file) {
    u.On_Modal([&, resident, file](QWidget* modal) {
      auto* dialog = qobject_cast<Assumptions_Frm*>(modal);
      ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
      u.On_Modal(
          [&, file](QWidget* chooser_window) {
            auto* chooser = qobject_cast<Choose_State_Frm*>(chooser_window);
            ASSERT_NE(chooser, nullptr) << chooser_window->windowTitle().toStdString();
            auto items = chooser->File1->findItems(file, Qt::MatchExactly);
            ASSERT_FALSE(items.isEmpty()) << file.toStdString();
            chooser->File1->scrollToItem(items.first());
            QTest::mouseClick(chooser->File1->viewport(), Qt::LeftButton, {},
                              chooser->File1->visualItemRect(items.first()).center());
            u.On_Modal([&](QWidget* box) { Press(box, "OK"); }, chooser);
            QTest::mouseClick(chooser->OK_But, Qt::LeftButton);
          },
          dialog);
      QTest::mouseClick(resident ? dialog->Res_State_Spec_But : dialog->Nonres_State_Spec_But, Qt::LeftButton);
      u.Pause(200);
      QTest::mouseClick(dialog->OK_But, Qt::LeftButton);
    });
    u.Menu_Command('A');
    u.Pause(300);
  }
  // A state worksheet's list entry carries the specification's description after its title:
  // the entry that begins with `title`, clicked and opened with Enter.
  void Open_Titled(Hands& u, const QString& title) {
    u.Open_From_List(title, Qt::MatchStartsWith);
    ASSERT_EQ(u.Title().rfind(title.toStdString(), 0), 0u) << u.Title();
  }
  // The New York resident who works in Connecticut: the wages marked as earned there (Y on the
  // taxpayer's wages row of Nonresident Source Income).
  void New_York_Resident_Working_In_Connecticut(Hands& u) {
    New_2018_Plan(u);
    Single_With(u, 48000, 32000);
    Choose_State(u, true, "ny.st");
    Choose_State(u, false, "ct.nr");
    Open_Titled(u, "Nonresident Source Income");
    u.Go_To(2, kColumn);
    u.Type("Y");
  }
};

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The City tax of a New York City resident is named on the rows that hold it: the resident
// worksheet's City, County or Supplemental Tax (the supplemental tax worksheet's total, where
// the City tax schedule puts it) and, with the State tax, the Federal Main Worksheet's resident
// line. The Federal Main Worksheet's other-state lines are those of the nonresident states, named
// so, and a plan without a nonresident state does not show them.
TEST_F(StateTaxLines, ANewYorkCityResidentFindsTheCityTaxOnTheRowsThatNameIt) {
  std::string federal_resident, federal_other, resident_city, supplemental_tax;
  double federal_tax = 0, state_tax = 0, city_tax = 0, supplemental = 0;
  std::vector<double> nonresident_heights;
  const int code = Run("", [&](Hands& u) {
    New_2018_Plan(u);
    Single_With(u, 98000, 0);
    Choose_State(u, true, "nyc.st");
    u.Open_From_List("Federal Main Worksheet");
    federal_resident = u.Shown(kFederalResidentTax, 0);
    federal_other = u.Shown(kFederalOtherNonresidentTax, 0);
    federal_tax = u.Figure(kFederalResidentTax, kColumn);
    for (int r = 24; r <= 27; ++r) nonresident_heights.push_back(u.Active()->Form().Grid().RowHeight(r + 1));
    u.Picture("nyc-federal-main.png");
    Open_Titled(u, "Resident State Main Worksheet");
    resident_city = u.Shown(kResidentCityTax, 0);
    state_tax = u.Figure(kResidentRegularTax, kColumn);
    city_tax = u.Figure(kResidentCityTax, kColumn);
    u.Picture("nyc-resident-main.png");
    Open_Titled(u, "Resident City, County and Supplemental Tax");
    supplemental_tax = u.Shown(16, 0);
    supplemental = u.Figure(16, kColumn);
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(Has(federal_resident, "Resident State and Local Tax")) << federal_resident;
  EXPECT_FALSE(Has(federal_other, "City")) << federal_other;
  EXPECT_TRUE(Has(federal_other, "Nonresident")) << federal_other;
  EXPECT_EQ(nonresident_heights, std::vector<double>(4, 0.0)) << "the nonresident lines are hidden";
  EXPECT_TRUE(Has(resident_city, "City")) << resident_city;
  EXPECT_TRUE(Has(supplemental_tax, "City")) << supplemental_tax;
  EXPECT_EQ(state_tax, 5407);
  EXPECT_EQ(city_tax, 3363);
  EXPECT_EQ(supplemental, 3363);
  EXPECT_EQ(federal_tax, 5407 + 3363 - 261);
}

// The four switches of Nonresident Source Income are No or Yes: they show No in a new plan, an
// amount typed there is refused and sources nothing, and Y sources the wages (Connecticut's tax
// is then on the Federal Main Worksheet's other nonresident line).
TEST_F(StateTaxLines, TheNonresidentSourceSwitchesAreAnsweredNoOrYes) {
  std::string captions[4], shown[4], after_amount, after_yes, other_line;
  double tax_after_amount = -1, sourced = 0, tax = 0, other_line_height = 0;
  const int code = Run("", [&](Hands& u) {
    New_2018_Plan(u);
    Single_With(u, 48000, 32000);
    Choose_State(u, true, "ny.st");
    Choose_State(u, false, "ct.nr");
    Open_Titled(u, "Nonresident Source Income");
    for (int r = 2; r <= 5; ++r) {
      captions[r - 2] = u.Shown(r, 0);
      shown[r - 2] = u.Shown(r, kColumn);
    }
    u.Go_To(2, kColumn);
    auto refusal = u.On_Box([](QMessageBox* box) { box->accept(); });
    QTest::keyClicks(u.Keyboard(), "50000");
    QTest::keyClick(u.Keyboard(), Qt::Key_Return);
    u.Pause(200);
    u.Forget(refusal);
    after_amount = u.Shown(2, kColumn);
    u.Open_From_List("Federal Main Worksheet");
    tax_after_amount = u.Figure(kFederalOtherNonresidentTax, kColumn);
    Open_Titled(u, "Nonresident Source Income");
    u.Go_To(2, kColumn);
    u.Type("Y");
    after_yes = u.Shown(2, kColumn);
    sourced = u.Figure(7, kColumn);
    u.Picture("nonresident-source-income.png");
    u.Open_From_List("Federal Main Worksheet");
    other_line = u.Shown(kFederalOtherNonresidentTax, 0);
    other_line_height = u.Active()->Form().Grid().RowHeight(kFederalOtherNonresidentTax + 1);
    tax = u.Figure(kFederalOtherNonresidentTax, kColumn);
  });
  EXPECT_EQ(code, 0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(Has(captions[i], "(No, Yes)")) << "row " << i + 2 << ": " << captions[i];
    EXPECT_TRUE(Has(shown[i], "No")) << "row " << i + 2 << ": " << shown[i];
  }
  EXPECT_TRUE(Has(after_amount, "No")) << after_amount;
  EXPECT_EQ(tax_after_amount, 0);
  EXPECT_TRUE(Has(after_yes, "Yes")) << after_yes;
  EXPECT_EQ(sourced, 48000);
  EXPECT_TRUE(Has(other_line, "Other Nonresident State Tax")) << other_line;
  EXPECT_GT(other_line_height, 0) << "a plan with a nonresident state shows its line";
  EXPECT_EQ(tax, 2430);
}

// A New York State resident taxed by Connecticut as a nonresident takes the resident credit for
// the tax paid to Connecticut (Form IT-112-R): the resident worksheet's credit row and the net
// tax on the Federal Main Worksheet.
TEST_F(StateTaxLines, ANewYorkResidentTakesTheCreditForTheTaxPaidToConnecticut) {
  std::string credit_caption;
  double connecticut = 0, state_tax = 0, credit = 0, net = 0, federal_resident = 0;
  const int code = Run("", [&](Hands& u) {
    New_York_Resident_Working_In_Connecticut(u);
    Open_Titled(u, "Resident State Main Worksheet");
    credit_caption = u.Shown(kResidentOtherStateCredit, 0);
    state_tax = u.Figure(kResidentRegularTax, kColumn);
    credit = u.Figure(kResidentOtherStateCredit, kColumn);
    net = u.Figure(kNetResidentTax, kColumn);
    u.Picture("ny-credit-for-connecticut.png");
    u.Open_From_List("Federal Main Worksheet");
    connecticut = u.Figure(kFederalOtherNonresidentTax, kColumn);
    federal_resident = u.Figure(kFederalResidentTax, kColumn);
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(Has(credit_caption, "Credit for Tax Paid to Other State")) << credit_caption;
  EXPECT_EQ(connecticut, 2430);
  EXPECT_EQ(state_tax, 4245);
  EXPECT_EQ(credit, -2430);
  EXPECT_EQ(net, 1815);
  EXPECT_EQ(federal_resident, 1815);
}

// The offer rows of the health coverage worksheet are named for what they ask: whether each
// spouse is offered coverage by an employer, and whom the offer covers besides.
TEST_F(StateTaxLines, TheHealthCoverageOfferRowsNameTheOfferAndWhomItCovers) {
  struct Row {
    int row;
    const char* words[2];
  };
  const Row rows[] = {{19, {"Taxpayer", "Offered"}},  {21, {"Taxpayer Offer", "Dependents"}},
                      {22, {"Taxpayer Offer", "Spouse"}}, {24, {"Spouse", "Offered"}},
                      {26, {"Spouse Offer", "Dependents"}}, {27, {"Spouse Offer", "Taxpayer"}}};
  std::map<int, std::string> captions;
  const int code = Run("", [&](Hands& u) {
    New_2018_Plan(u);
    // A plan without income: the notice that the household may qualify for Medicaid is taken.
    bool noticed = false;
    auto notice = u.On_Modal([&](QWidget* box) {
      noticed = true;
      Press(box, "OK");
    });
    u.Open_From_List("Health Coverage");
    for (int i = 0; i < 20 && !noticed; ++i) u.Pause(50);
    u.Forget(notice);
    for (const Row& r : rows) captions[r.row] = u.Shown(r.row, 0);
    u.Picture("health-coverage-offers.png");
  });
  EXPECT_EQ(code, 0);
  for (const Row& r : rows) {
    for (const char* w : r.words) EXPECT_TRUE(Has(captions[r.row], w)) << r.row << ": " << captions[r.row];
    EXPECT_FALSE(Has(captions[r.row], "Exemption") || Has(captions[r.row], "All Year")) << captions[r.row];
  }
}

// The blank rows between the groups of Wages and Withholding and of Self-Employment Tax show
// nothing and the cursor passes over them, as over the calculated rows beside them.
TEST_F(StateTaxLines, TheBlankRowsOfTheWageAndSelfEmploymentWorksheetsTakeNoEntry) {
  struct Step {
    const char* worksheet;
    int from, to;  // Down from data row `from` lands on data row `to`
  };
  const Step steps[] = {{"Wages and Withholding", 12, 16}, {"Wages and Withholding", 25, 27},
                        {"Self-Employment Tax", 8, 11},    {"Self-Employment Tax", 17, 21}};
  const std::pair<const char*, std::vector<int>> blank[] = {{"Wages and Withholding", {14, 15, 26, 37}},
                                                            {"Self-Employment Tax", {1, 10, 20}}};
  std::vector<std::string> landed, shown;
  int first_se_row = 0;
  const int code = Run("", [&](Hands& u) {
    New_2018_Plan(u);
    u.Open_From_List("Self-Employment Tax");
    first_se_row = u.Row();
    for (const Step& s : steps) {
      u.Open_From_List(s.worksheet);
      u.Go_To(s.from, kColumn);
      u.Key(Qt::Key_Down);
      landed.push_back(std::string(s.worksheet) + " " + std::to_string(s.from) + " -> " + std::to_string(u.Row()));
    }
    for (const auto& [worksheet, rows] : blank) {
      u.Open_From_List(worksheet);
      for (int r : rows) shown.push_back(std::string(worksheet) + " row " + std::to_string(r) + ": [" + u.Shown(r, kColumn) + "]");
    }
    u.Picture("wages-blank-rows.png");
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(first_se_row, 2) << "the cursor starts on the first row that takes an entry";
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    const std::string want = std::string(s.worksheet) + " " + std::to_string(s.from) + " -> " + std::to_string(s.to);
    ASSERT_LT(i, landed.size());
    EXPECT_EQ(landed[i], want);
  }
  for (const std::string& s : shown) EXPECT_NE(s.find("[]"), std::string::npos) << s;
}

// Ctrl+W is Show Worksheet List: with the list shown it hides it, and with the list hidden it
// shows it and gives it the keyboard, so that a digit typed next does not reach the grid.
TEST_F(StateTaxLines, CtrlWShowsTheWorksheetListAndTheKeysTypedNextGoThere) {
  bool shown_at_start = false, shown_after_first = true, shown_after_second = false, list_has_keys = false;
  std::string exemptions;
  const int code = Run("", [&](Hands& u) {
    New_2018_Plan(u);
    u.Open_From_List("Federal Main Worksheet");
    u.Go_To(2, kColumn);  // Number of Exemptions
    QDockWidget* panel = u.Main().findChild<QDockWidget*>("Select_Ws_Pnl");
    ASSERT_NE(panel, nullptr);
    shown_at_start = panel->isVisible();
    u.Shortcut(Qt::Key_W, Qt::ControlModifier);
    shown_after_first = panel->isVisible();
    u.Shortcut(Qt::Key_W, Qt::ControlModifier);
    shown_after_second = panel->isVisible();
    QWidget* keys = QApplication::focusWidget();
    list_has_keys = keys && panel->isAncestorOf(keys);
    QTest::keyClicks(u.Keyboard(), "3");
    u.Pause(200);
    exemptions = u.Shown(2, kColumn);
    u.Picture("ctrl-w-list.png");
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(shown_at_start);
  EXPECT_FALSE(shown_after_first);
  EXPECT_TRUE(shown_after_second);
  EXPECT_TRUE(list_has_keys);
  EXPECT_EQ(exemptions.find('3'), std::string::npos) << exemptions;
}

// Itemized Deductions' Qualified Residence Interest is the total of its own worksheet, which
// always feeds it: the arrow keys reach the row, a figure typed there is refused with the reason,
// and W opens the worksheet where its amounts are entered.
TEST_F(StateTaxLines, TheArrowKeysReachTheQualifiedResidenceInterestRowWhoseWorksheetWOpens) {
  int down = 0, up = 0;
  double after_figure = -1;
  std::string refusal, opened;
  const int code = Run("", [&](Hands& u) {
    New_2018_Plan(u);
    u.Open_From_List("Itemized Deductions");
    u.Go_To(22, kColumn);
    u.Key(Qt::Key_Down);
    down = u.Row();
    u.Key(Qt::Key_Down);
    u.Key(Qt::Key_Up);
    up = u.Row();
    u.Picture("itemized-row-23.png");
    auto box = u.On_Box([&](QMessageBox* b) {
      refusal = b->text().toStdString();
      b->accept();
    });
    QTest::keyClicks(u.Keyboard(), "5");
    u.Pause(200);
    u.Forget(box);
    after_figure = gCellValues(7, 23, kColumn);
    u.Front();
    QTest::keyClicks(u.Keyboard(), "w");
    u.Pause(300);
    opened = u.Title();
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(down, 23);
  EXPECT_EQ(up, 23);
  EXPECT_FALSE(refusal.empty()) << "the figure is refused with a word why";
  EXPECT_EQ(after_figure, 0);
  EXPECT_EQ(opened, "Qualified Residence Interest");
}

// The blank lines between the groups of the federal worksheets a preparer fills take no entry:
// Down from the row above a blank line goes on to the row below it, a figure typed there lands
// on that row, and the blank line shows nothing.
TEST_F(StateTaxLines, TheBlankLinesOfTheFederalWorksheetsTakeNoEntry) {
  struct Step {
    const char* worksheet;
    int from, to;            // Down from data row `from` lands on data row `to`
    bool to_takes_entry;     // a figure typed after the Down lands on `to`
    std::vector<int> blank;  // the blank lines between them
  };
  const Step steps[] = {
      {"Interest and Dividends", 11, 16, true, {15}},    {"Interest and Dividends", 25, 28, false, {26, 27}},
      {"Other Ordinary Income", 18, 20, true, {19}},     {"Other Ordinary Income", 31, 33, false, {32}},
      {"Charitable Contributions", 2, 4, false, {3}},    {"Charitable Contributions", 29, 33, false, {32}},
      {"IRA Contributions", 12, 18, false, {15}},
      {"Dependent Care Benefits", 4, 6, true, {5}},      {"Dependent Care Benefits", 8, 11, true, {10}},
      {"Child Tax Credit", 8, 15, true, {10}},
      // Lines the calculation never fills: Interest and Dividends 8 and 9, Capital Gains and
      // Losses 66 and 68, the zero lines of the two capital gain tax worksheets (the calculated
      // lines of Capital Gain Tax take the cursor, as nothing there takes an entry; on AMT Capital
      // Gain Tax the cursor starts on its one choice, row 0 standing for the window's opening)
      // and the line between the spouse's exclusions.
      {"Interest and Dividends", 7, 10, true, {8, 9}},
      {"Capital Gains and Losses", 64, 67, true, {66}}, {"Capital Gains and Losses", 67, 67, false, {68}},
      {"Capital Gain Tax", 29, 31, false, {30}},         {"Capital Gain Tax", 35, 37, false, {36}},
      {"Capital Gain Tax", 52, 54, false, {53}},
      {"AMT Capital Gain Tax", 0, 44, false, {26, 32, 41}},
      {"Foreign Earned Income - Spouse", 15, 25, true, {23}},
  };
  // Lines the calculation reads carry their names.
  const std::tuple<const char*, int, const char*> named[] = {
      {"Other Ordinary Income", 8, "Other Ordinary Income - State Exempt"},
  };


  std::vector<std::string> landed, shown, captions;
  const int code = Run("", [&](Hands& u) {
    New_2018_Plan(u);
    for (const Step& s : steps) {
      u.Open_From_List(s.worksheet);
      if (s.from > 0) {
        u.Go_To(s.from, kColumn);
        u.Key(Qt::Key_Down);
      }
      const int row = u.Row();
      landed.push_back(std::string(s.worksheet) + " " + std::to_string(s.from) + " -> " + std::to_string(row));
      if (s.to_takes_entry) u.Type("7");
      for (int r : s.blank)
        shown.push_back(std::string(s.worksheet) + " row " + std::to_string(r) + ": [" + u.Shown(r, kColumn) + "]");
      if (s.to_takes_entry)
        shown.push_back(std::string(s.worksheet) + " row " + std::to_string(s.to) + " takes the 7: [" +
                        (u.Shown(s.to, kColumn).find('7') != std::string::npos ? "" : u.Shown(s.to, kColumn)) + "]");
    }
    for (const auto& [worksheet, row, caption] : named) {
      u.Open_From_List(worksheet);
      captions.push_back(Trimmed(u.Shown(row, 0)));
    }
    u.Open_From_List("Interest and Dividends");
    u.Picture("interest-blank-lines.png");
  });
  EXPECT_EQ(code, 0);
  for (size_t i = 0; i < std::size(named); ++i) {
    ASSERT_LT(i, captions.size());
    EXPECT_NE(captions[i].find(std::get<2>(named[i])), std::string::npos) << captions[i];
  }
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    ASSERT_LT(i, landed.size());
    EXPECT_EQ(landed[i], std::string(s.worksheet) + " " + std::to_string(s.from) + " -> " + std::to_string(s.to));
  }
  for (const std::string& s : shown) EXPECT_NE(s.find("[]"), std::string::npos) << s;
}

// The blank lines of the state worksheets of a New York resident with a California nonresident
// return take no entry: Down from the row above a blank line goes on to the next row that takes
// one (or stays where it is when none follows), and the blank lines show nothing.
TEST_F(StateTaxLines, TheBlankLinesOfTheStateWorksheetsTakeNoEntry) {
  struct Step {
    const char* worksheet;
    int from, to;
    std::vector<int> blank;
  };
  const Step steps[] = {
      {"Resident Exemptions", 5, 8, {6}},
      {"Other-State Tax Credit", 13, 20, {15, 18}},   {"Other-State Tax Credit", 20, 25, {22}},
      {"Other-State Tax Credit", 25, 30, {28}},
      {"Nonresident Exemptions", 5, 8, {6}},          {"Nonresident Exemptions", 8, 14, {10}},
      {"Nonresident Standard Deduction", 7, 7, {9}},
      {"Nonresident California Minimum Tax Credit", 4, 13, {10}},
      {"Nonresident California Minimum Tax Credit", 17, 28, {23, 25}},
  };
  std::vector<std::string> landed, shown;
  const int code = Run("", [&](Hands& u) {
    New_2018_Plan(u);
    Single_With(u, 48000, 32000);
    Choose_State(u, true, "ny.st");
    Choose_State(u, false, "ca.nr");
    for (const Step& s : steps) {
      Open_Titled(u, s.worksheet);
      u.Go_To(s.from, kColumn);
      u.Key(Qt::Key_Down);
      landed.push_back(std::string(s.worksheet) + " " + std::to_string(s.from) + " -> " + std::to_string(u.Row()));
      for (int r : s.blank)
        shown.push_back(std::string(s.worksheet) + " row " + std::to_string(r) + ": [" + Trimmed(u.Shown(r, kColumn)) + "]");
    }
    Open_Titled(u, "Other-State Tax Credit");
    u.Picture("other-state-credit-blank-lines.png");
  });
  EXPECT_EQ(code, 0);
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    ASSERT_LT(i, landed.size());
    EXPECT_EQ(landed[i], std::string(s.worksheet) + " " + std::to_string(s.from) + " -> " + std::to_string(s.to));
  }
  for (const std::string& s : shown) EXPECT_NE(s.find("[]"), std::string::npos) << s;
}

// The additional child tax credit is worked from the earned income taken into account in
// figuring taxable income (Internal Revenue Code section 24(d)(1)(B)(i)): each spouse's foreign
// earned income and housing exclusions (Form 2555, Part VIII, line 43: the housing exclusion of
// line 36 and the foreign earned income exclusion of line 42 added) are left out of it. A 2014
// joint return with two children: wages of 8,000 and the spouse's foreign wages of 20,000, all
// excluded (the 2014 maximum exclusion is 99,200, Form 2555-EZ line 13).
// Adjusted gross income 8,000; standard deduction 12,400 and four exemptions of 3,950: no
// taxable income and no tax, so the whole credit of 2 x 1,000 is above the tax. 2014 Schedule
// 8812, Part II: line 4a earned income 8,000, line 5 less 3,000, 5,000; line 6 15 % of it, 750;
// the smaller of that and 2,000: an additional child tax credit of 750. Counting the excluded wages as earned income
// gives 15 % of 25,000, 3,750, and so the whole 2,000.
TEST_F(StateTaxLines, TheSpousesForeignEarnedIncomeExclusionIsNoEarnedIncomeForTheAdditionalChildTaxCredit) {
  std::string earned, additional;
  const int code = Run("", [&](Hands& u) {
    New_Plan_From(u, 2013);  // the second column is 2014
    u.Open_From_List("Federal Main Worksheet");
    u.Go_To(1, kColumn);
    u.Type("J");
    u.Go_To(2, kColumn);
    u.Type("4");
    u.Open_From_List("Wages and Withholding");
    u.Go_To(1, kColumn);
    u.Type("8000");
    u.Go_To(7, kColumn);  // Wages - Spouse
    u.Type("20000");
    u.Open_From_List("Foreign Earned Income - Spouse");
    u.Go_To(1, kColumn);
    u.Type("20000");
    u.Open_From_List("Child Tax Credit");
    u.Go_To(1, kColumn);
    u.Type("2");
    u.Pause(300);
    earned = Trimmed(u.Shown(14, kColumn));
    additional = Trimmed(u.Shown(18, kColumn));
    u.Picture("child-credit-spouse-exclusion.png");
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(earned, "8,000");
  EXPECT_EQ(additional, "750");
}

// The local general sales tax rate is a percent typed with its decimals even in a plan of whole
// dollars. A household of four in Texas in 2018 with 65,000 of wages: the state table amount is
// 951 at a state rate of 6.25% (IRS Instructions for Schedule A (Form 1040) 2018, Optional State
// Sales Tax Tables: Texas, $60,000 to $70,000, family size 4). With no local table, the same
// instructions (the State and Local General Sales Tax Deduction Worksheet, lines 3a to 3c) take
// the local tax as the state amount times the local rate over the state rate:
// 951 x 1.25 / 6.25 = 190.20, 190; by the tables 951 + 190 = 1,141.
TEST_F(StateTaxLines, ALocalSalesTaxRateKeepsItsDecimalsAndTheLocalTaxIsWorkedFromIt) {
  std::string rate, local, state_choice, deduction;
  std::vector<std::string> picked;
  const int code = Run("", [&](Hands& u) {
    New_2018_Plan(u);
    u.Open_From_List("Federal Main Worksheet");
    u.Go_To(1, kColumn);
    u.Type("J");
    u.Go_To(2, kColumn);  // Number of Exemptions: the tables' family size
    u.Type("4");
    u.Open_From_List("Wages and Withholding");
    u.Go_To(1, kColumn);
    u.Type("65000");
    u.Open_From_List("Itemized Deductions");
    u.Go_To(16, kColumn);
    u.Front();
    QTest::keyClicks(u.Keyboard(), "w");
    u.Pause(300);
    ASSERT_EQ(u.Title(), "Sales Tax Deduction");
    u.Go_To(7, kColumn);
    // T picks the first state that begins with it, Tennessee, and T again the next, Texas.
    for (int i = 0; i < 2; ++i) {
      u.Key(Qt::Key_T);
      picked.push_back(Trimmed(u.Shown(7, kColumn)));
    }
    u.Key(Qt::Key_Return);
    state_choice = Trimmed(u.Shown(7, kColumn));
    u.Go_To(15, kColumn);
    u.Type("1.25");
    u.Pause(300);
    rate = Trimmed(u.Shown(15, kColumn));
    local = Trimmed(u.Shown(16, kColumn));
    deduction = Trimmed(u.Shown(35, kColumn));
    u.Picture("sales-tax-local-rate.png");
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(picked, (std::vector<std::string>{"TN", "TX"}));
  EXPECT_EQ(state_choice, "TX");
  EXPECT_EQ(rate, "1.25");
  EXPECT_EQ(local, "190");
  EXPECT_EQ(deduction, "1,141");
}

}  // namespace
