// The form windows' rules over the forms the build compiles: the figures each form shows for the
// plan's worksheet rows, what typing into a field keeps, and the choices of the toolbars.

#include "tests/kvwin/forms/forms_fixture.h"

#include <filesystem>
#include <fstream>

#include "kvwin/forms/KVFORMRULES.h"
#include "kvwin/startup/KVTRACE.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "platform/grid/FakeSpread.h"
#include "platform/pdfform/pdfform_poppler_qt.h"

namespace {

using Int16 = basic::Int16;

// The forms are read through the PDF library, as the program's start-up installs it.
class Form_Reader_Environment : public ::testing::Environment {
 public:
  void SetUp() override { pdfform::Install_Form_File_Reader(); }
};
const auto* const kReader = ::testing::AddGlobalTestEnvironment(new Form_Reader_Environment);

// 1040-ES, 2017. The Estimated Tax Worksheet of the 2017 Form 1040-ES, worked by hand for a joint
// return: line 11c 2017 estimated tax 34,000; line 12a 90% of it 30,600; line 12b the 2016 tax
// 28,000 (2016 AGI not above $150,000, so 100%); line 12c the smaller, 28,000; line 13 expected
// withholding 12,000; line 14a 16,000; line 15 each of the four payments 16,000 / 4 = 4,000.
// The plan's underpayment worksheet holds the same per quarter: the required installment 7,000
// (row 22; 28, 34 and 40 for the later quarters) less the withholding share 3,000 (rows 23, 29,
// 35, 41) is the balance due of the quarter (rows 25, 31, 37, 43).
void Estimate_Worksheet_2017(Int16 column, double overpayment_applied) {
  for (Int16 q = 0; q < 4; ++q) {
    gCellValues(32, 22 + 6 * q, column) = 7000;
    gCellValues(32, 23 + 6 * q, column) = -3000;
  }
  // The 2016 overpayment credited to 2017 goes against the first installment (row 24), and what
  // it leaves over against the next ones.
  gCellValues(32, 24, column) = -overpayment_applied;
  gCellValues(32, 25, column) = 7000 - 3000 - overpayment_applied;
  gCellValues(32, 28, column) = 7000;
  gCellValues(32, 29, column) = -3000;
  for (Int16 q = 1; q < 4; ++q) gCellValues(32, 25 + 6 * q, column) = 4000;
}

class Voucher_Window : public Form_Plan {
 protected:
  void SetUp() override {
    Form_Plan::SetUp();
    Plan(2017, 2);
    gWorksheetInUse(32) = -1;
    g1040esWindowState = 1;
  }
  pdfform::Viewer pdf;
  ES1040_Form form{pdf};
  std::vector<std::string> amounts(const char* prefix = "1040ES") {
    std::vector<std::string> out;
    for (int n = 1; n <= 4; ++n)
      out.push_back(pdf.Field_Value(std::string(prefix) + "Dollars_V" + std::to_string(n)) + " " +
                    pdf.Field_Value(std::string(prefix) + "Cents_V" + std::to_string(n)));
    return out;
  }
};

TEST_F(Voucher_Window, TheVouchersShowThePaymentsOfThe2017EstimatedTaxWorksheet) {
  struct Case {
    const char* what;
    double overpayment;
    Int16 apply_option, payment_option;
    std::vector<std::string> vouchers;
  } cases[] = {
      {"four payments of 4,000", 0, 0, 0, {"$ 4,000 00", "$ 4,000 00", "$ 4,000 00", "$ 4,000 00"}},
      // 5,000 applied: the first payment of 4,000 is covered and 1,000 is left for the second.
      {"an overpayment larger than the first payment", 5000, 0, 0, {"$ 0 00", "$ 3,000 00", "$ 4,000 00", "$ 4,000 00"}},
      {"the previous period's under(over)payment applied", 5000, 1, 0, {"$ 0 00", "$ 4,000 00", "$ 4,000 00", "$ 4,000 00"}},
  };
  for (const Case& c : cases) {
    Estimate_Worksheet_2017(1, c.overpayment);
    gEsApplyPrevious = c.apply_option ? -1 : 0;
    ASSERT_TRUE(form.Load()) << pdf.Last_Error();
    EXPECT_EQ(amounts(), c.vouchers) << c.what;
  }
}

TEST_F(Voucher_Window, WithoutFiguresTheAmountFieldsAreEmptied) {
  Estimate_Worksheet_2017(1, 0);
  ASSERT_TRUE(form.Load());
  const std::vector<std::string> empty(4, " ");
  gCalcsOn = 0;
  form.Create_1040_Calc_Values();
  EXPECT_EQ(amounts(), empty) << "calculations off";
  gCalcsOn = -1;
  gAdminMode = -1;
  form.Create_1040_Calc_Values();
  EXPECT_EQ(amounts(), empty) << "administrator mode";
  gAdminMode = 0;
  Plan(2018, 2);
  form.Create_1040_Calc_Values();
  EXPECT_EQ(amounts(), empty) << "2017 outside the plan";
}

TEST_F(Voucher_Window, ATrustGetsThe1041FormWithItsYearEndAndNoSpouseFields) {
  Plan(2017, 2, 1, 6);
  Estimate_Worksheet_2017(1, 0);
  gEsFirstName = "Whitlock Family Trust";
  ASSERT_TRUE(form.Load());
  EXPECT_EQ(pdf.Form_Type(), 1);
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(pdf.Field_Value("1041ESTrustName_" + std::to_string(n)), "Whitlock Family Trust");
    EXPECT_EQ(pdf.Field_Value("1041ESYear_" + std::to_string(n)), "12/17");
  }
  EXPECT_EQ(amounts("1041ES")[3], "$ 4,000 00");
}

TEST_F(Voucher_Window, SpouseFieldsAreOutOfUseForASingleFiler) {
  struct Case { double status; int state; } cases[] = {{1, 2}, {2, 0}, {4, 0}};
  for (const Case& c : cases) {
    Plan(2017, 2, 1, c.status);
    ASSERT_TRUE(form.Load());
    for (int n = 1; n <= 4; ++n)
      for (const char* stem : {"1040ESSpouseFirstName_", "1040ESSpouseLastName_", "1040ESSpouseSSN_"})
        EXPECT_EQ(pdf.Find(stem + std::to_string(n))->state, c.state) << c.status << " " << stem << n;
  }
}

TEST_F(Voucher_Window, ATypedFieldGoesToEveryVoucherAndIntoThePlanOnce) {
  ASSERT_TRUE(form.Load());
  pdf.OnFormFieldEndEdit = [this](const std::string& key, const std::string& text) { form.Field_End_Edit(key, text); };
  form.visible = true;
  pdf.User_End_Edit("1040ESCity_3", "Maple Falls, OR 97000");
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(pdf.Field_Value("1040ESCity_" + std::to_string(n)), "Maple Falls, OR 97000");
  EXPECT_EQ(gEsCity, "Maple Falls, OR 97000");
  EXPECT_EQ(gPlanChanged, -1);
  // A number that is no social security number is refused and kept out of the plan.
  pdf.User_End_Edit("1040ESClientSSN_1", "12-345");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].first, "Form Field Validation Error");
  EXPECT_EQ(gEsSsn, "");
  EXPECT_EQ(pdf.Field_Value("1040ESClientSSN_2"), "");
  // The amounts are the calculation's: nothing typed there is kept.
  pdf.User_End_Edit("1040ESDollars_V2", "$ 1");
  EXPECT_EQ(gEsFirstName + gEsLastName + gEsAddress, "");
}

TEST_F(Voucher_Window, TheCaseListFollowsTheLayoutAndChoosesTheCase) {
  struct Case {
    Int16 layout;
    bool annualization, minor_child;
    int choose;
    std::vector<std::string> items;
    Int16 chosen;
  } cases[] = {
      {2, false, false, 1, {"Original", "Adjusted"}, 3},
      {4, false, false, 1, {"Original", "Adjusted"}, 2},
      {3, false, false, 2, {"Taxpayer", "Spouse", "Combined"}, 3},
      {1, true, false, 0, {"Quarterly", "Full Year"}, 1},
      {1, false, true, 2, {"Parent", "Child 1", "Child 2"}, 3},
  };
  for (const Case& c : cases) {
    Plan(2017, 1, 3);
    gDataLayout = c.layout;
    gAnnualizationAnalysis = c.annualization ? -1 : 0;
    gMinorChildAnalysis = c.minor_child ? -1 : 0;
    gEsCase = 0;
    ASSERT_TRUE(form.Load());
    EXPECT_EQ(form.case_items, c.items) << c.layout;
    form.Case_Click(c.choose);
    EXPECT_EQ(gEsCase, c.chosen) << c.layout;
  }
}

// A multi-nonresident analysis lists its one case by the heading of the main worksheet grid.
class Main_Grid_Window : public Ws_Window {
 public:
  grid::Spread& Spread() override { return spread; }
  grid::Spread& CASELINE() override { return caseline; }
  double Text_Width(const std::string& text) override { return static_cast<double>(text.size()); }
  grid::FakeSpread spread{41, 128}, caseline{41, 2};
};

TEST_F(Voucher_Window, AMultiNonresidentPlanNamesItsCaseByTheMainGridsHeading) {
  const std::pair<std::string, std::string> headings[] = {
      {"Nonresident\r\nStates   ", "Nonresident States"},
      {std::string("NY && NJ\0left over", 19), "NY & NJ"},
      {"Plain", "Plain"},
  };
  for (const auto& [cell, item] : headings) EXPECT_EQ(Grid_Heading_Case_Title(cell), item) << item;
  Reset_Ws_Windows();
  Main_Grid_Window main;
  ASSERT_EQ(Open_Ws_Window_Form(&main, 1), 1);
  main.spread.SetText(2, 1, "Multi-State\r\nR && D Project ");
  main.spread.set_Row(9);
  main.spread.set_Col(5);
  Plan(2017, 1, 3);
  gMultiNonresident = -1;
  gEsCase = 0;
  ASSERT_TRUE(form.Load());
  EXPECT_EQ(form.case_items, std::vector<std::string>{"Multi-State R & D Project"});
  EXPECT_EQ(main.spread.Row(), 9) << "the grid's cell is kept";
  EXPECT_EQ(main.spread.Col(), 5);
  gCaseTitles(1) = "Working abroad";
  ASSERT_TRUE(form.Load());
  EXPECT_EQ(form.case_items, std::vector<std::string>{"Working abroad"}) << "a case title comes first";
  gMultiNonresident = 0;
  gCaseTitles(1).clear();
  Reset_Ws_Windows();
}

TEST_F(Voucher_Window, PageKeysNeedAModifierAndStopAtTheLastPage) {
  ASSERT_TRUE(form.Load());
  EXPECT_FALSE(form.Page_Key(kKeyEnd, 0)) << "a plain End is the viewer's";
  EXPECT_TRUE(form.Page_Key(kKeyEnd, 2));
  EXPECT_EQ(gEsPage, 2);
  EXPECT_EQ(pdf.Page_Shown(), 2);
  EXPECT_FALSE(form.next_page.enabled);
  EXPECT_TRUE(form.Page_Key(kKeyPageDown, 1)) << "consumed on the last page too";
  EXPECT_EQ(pdf.Page_Shown(), 2);
  EXPECT_TRUE(form.Page_Key(kKeyHome, 4));
  EXPECT_EQ(gEsPage, 1);
}

// The extension and the vouchers windows open the program's edition of their form's year (each
// edition's own wording, its year's line 4 and due dates, is checked with the installed forms), for
// each of 2016 to 2018; the edition of the year the program gives the form is its own file.
TEST_F(Form_Plan, TheExtensionAndVouchersOpenTheEditionOfTheirYear) {
  auto file_shown = [](const pdfform::Viewer& v) {
    return v.Page_Count() == 0 ? std::string() : std::filesystem::path(v.document().pages[0].file).filename().string();
  };
  const struct {
    basic::Int16 year;
    const char* extension;
    const char* vouchers;
  } editions[] = {{2016, "IRS4868X.PDF", "1040ES_2016.PDF"},
                  {2017, "IRS4868X_2017.PDF", "1040ES.PDF"},
                  {2018, "IRS4868X_2018.PDF", "1040ES_2018.PDF"}};
  const basic::Int16 kept_4868 = gX4868Year, kept_es = gEsYear;
  for (const auto& e : editions) {
    Plan(2016, 3);
    gWorksheetInUse(32) = -1;
    gX4868Year = gEsYear = e.year;
    pdfform::Viewer extension, vouchers;
    X4868_Form x(extension);
    ES1040_Form es(vouchers);
    ASSERT_TRUE(x.Load()) << e.year << " " << extension.Last_Error();
    ASSERT_TRUE(es.Load()) << e.year << " " << vouchers.Last_Error();
    EXPECT_EQ(file_shown(extension), e.extension) << e.year;
    EXPECT_EQ(file_shown(vouchers), e.vouchers) << e.year;
  }
  gX4868Year = kept_4868;
  gEsYear = kept_es;
}

TEST_F(Form_Plan, AMissingFormFileLeavesTheWindowUnloadedWithAReason) {
  Plan(2017, 2);
  gProgramDir = "/nonexistent/";
  pdfform::Viewer pdf;
  ES1040_Form form(pdf);
  EXPECT_FALSE(form.Load());
  EXPECT_NE(pdf.Last_Error().find("1040ES.PDF"), std::string::npos);
}

// A form file that the PDF library cannot read (empty, another kind of file, a PDF without pages)
// leaves each window unloaded with the file named, as a missing one does.
TEST_F(Form_Plan, ADamagedFormFileLeavesEachWindowUnloadedWithAReason) {
  Plan(2016, 3);
  gWorksheetInUse(32) = gWorksheetInUse(185) = -1;
  const std::string dir = (std::filesystem::temp_directory_path() / "kv_damaged_forms").string();
  std::filesystem::create_directories(dir);
  gProgramDir = dir + "/";
  const std::string contents[] = {"", "GIF89a not a form",
                                  "%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n"};
  for (const std::string& bytes : contents) {
    for (const char* file : {"1040ES.PDF", "IRS4868X.PDF", "W4_CURRENTYEAR.PDF", "W4_FUTUREYEAR.PDF"})
      std::ofstream(dir + "/" + file, std::ios::binary) << bytes;
    pdfform::Viewer vouchers, extension, w4;
    ES1040_Form es(vouchers);
    X4868_Form x(extension);
    W4_Form w(w4);
    EXPECT_FALSE(es.Load()) << bytes;
    EXPECT_NE(vouchers.Last_Error().find("1040ES.PDF"), std::string::npos) << vouchers.Last_Error();
    EXPECT_FALSE(x.Load()) << bytes;
    EXPECT_NE(extension.Last_Error().find("IRS4868X.PDF"), std::string::npos) << extension.Last_Error();
    EXPECT_FALSE(w.Load()) << bytes;
    EXPECT_NE(w4.Last_Error().find("W4_CURRENTYEAR.PDF"), std::string::npos) << w4.Last_Error();
    EXPECT_EQ(vouchers.Page_Count() + extension.Page_Count() + w4.Page_Count(), 0);
  }
  std::filesystem::remove_all(dir);
}

// 4868, 2016. Form 4868 (2016), Part II, worked by hand: line 4 the estimate of total tax
// liability, line 5 total 2016 payments, line 6 balance due = line 4 less line 5, and 0 when
// line 5 is more than line 4. The plan's total tax is its federal balance due (worksheet 1 row
// 21) less its payments row (row 20, negative); the payments are worksheet 10 row 43 less row 29.
class Extension_Window : public Form_Plan {
 protected:
  void SetUp() override {
    Form_Plan::SetUp();
    Plan(2016, 3);
    gWorksheetInUse(32) = -1;
    g4868WindowState = 1;
  }
  pdfform::Viewer pdf;
  X4868_Form form{pdf};
  std::vector<std::string> lines() {
    return {pdf.Field_Value("EstimateOfTotalTaxLiability"), pdf.Field_Value("TotalPayments"),
            pdf.Field_Value("BalanceDue")};
  }
};

TEST_F(Extension_Window, TheExtensionShowsLinesFourToSixOfThe2016Form) {
  struct Case {
    const char* what;
    double balance_row, payments_row, withheld, first_quarter_next;
    Int16 first_quarter, override_on;
    double override_amount;
    std::vector<std::string> shown;
  } cases[] = {
      // Tax 9,591 + 21,600 = 31,191; payments 21,600; balance due 9,591.
      {"a balance due", 9591, -21600, 21600, 0, 0, 0, 0, {"31,191", "21,600", "9,591"}},
      // Tax 20,000, payments 21,600: line 6 is 0, not -1,600.
      {"payments above the tax", -1600, -21600, 21600, 0, 0, 0, 0, {"20,000", "21,600", "0"}},
      // Override 2,500: line 4 becomes the payments plus 2,500, line 6 the 2,500.
      {"the balance due overridden", 9591, -21600, 21600, 0, 0, -1, 2500, {"24,100", "21,600", "2,500"}},
      // The first 2017 installment of 1,953 added to the tax of 31,191.
      {"next year's first installment added", 9591, -21600, 21600, 1953, -1, 0, 0, {"33,144", "21,600", "11,544"}},
  };
  for (const Case& c : cases) {
    Cell(1, 21, 1, c.balance_row);
    Cell(1, 20, 1, c.payments_row);
    Cell(10, 43, 1, c.withheld);
    Cell(32, 25, 2, c.first_quarter_next);
    gX4868FirstQuarter = c.first_quarter;
    gX4868Override = c.override_on;
    gX4868OverrideAmount = c.override_amount;
    ASSERT_TRUE(form.Load()) << pdf.Last_Error();
    EXPECT_EQ(lines(), c.shown) << c.what;
  }
}

TEST_F(Extension_Window, ATrustOrEstateShowsNotApplicableAndNoCalculationShowsNothing) {
  Plan(2016, 3, 1, 5);
  Cell(1, 21, 1, 9591);
  ASSERT_TRUE(form.Load());
  EXPECT_EQ(lines(), std::vector<std::string>(3, "N/A"));
  EXPECT_EQ(pdf.Field_Value("AmountPaying"), "N/A");
  Plan(2016, 3, 1, 2);
  gCalcsOn = 0;
  form.Create_X4868_Calc_Values();
  EXPECT_EQ(lines(), std::vector<std::string>(3, ""));
}

TEST_F(Extension_Window, TheOverrideTakesOverTheFirstQuarterChoiceAndGivesItBack) {
  gX4868FirstQuarter = -1;
  gX4868PaymentOption = 1;
  ASSERT_TRUE(form.Load());
  EXPECT_TRUE(form.first_quarter.enabled);
  EXPECT_TRUE(form.payment[1].value);
  form.Override_Click(true);
  EXPECT_FALSE(form.first_quarter.enabled);
  EXPECT_FALSE(form.first_quarter.value);
  EXPECT_FALSE(form.payment[0].enabled || form.payment[1].enabled);
  EXPECT_EQ(gX4868FirstQuarter, -1) << "the choice is kept while the override holds";
  form.Override_Click(false);
  EXPECT_TRUE(form.first_quarter.value);
  EXPECT_TRUE(form.payment[1].value);
  Plan(2016, 1);
  ASSERT_TRUE(form.Load());
  EXPECT_FALSE(form.first_quarter.enabled) << "one year: no next year";
}

TEST_F(Extension_Window, AnOverrideTooLongForTheDollarDigitsIsRefusedAndTheAmountKept) {
  gDollarDigits = 7;
  gCentsOption = 0;
  gX4868Override = -1;
  gX4868OverrideAmount = 2500;
  ASSERT_TRUE(form.Load());
  form.Override_Change("123456789");
  form.Override_Lost_Focus();
  EXPECT_EQ(messages(), std::vector<Int16>{664});
  EXPECT_EQ(gX4868OverrideAmount, 2500);
  EXPECT_EQ(form.override_box, "2,500");
  form.Override_Change("3,000");
  form.Override_Lost_Focus();
  EXPECT_EQ(gX4868OverrideAmount, 3000);
  EXPECT_EQ(pdf.Field_Value("BalanceDue"), "3,000");
}

TEST_F(Extension_Window, TheOverrideBoxTakesDigitsAndOnePoint) {
  ASSERT_TRUE(form.Load());
  struct Case {
    std::string text;
    int start, length, key;
    bool passed;
    std::string after;
    int caret;
  } cases[] = {
      {"12", 2, 0, '5', true, "12", 2},
      {"12", 2, 0, 'a', false, "12", 2},
      {"1.5", 3, 0, '.', false, "1.5", 2},   // the point is there: the caret goes behind it
      {"1.5", 0, 3, '.', true, "1.5", 0},    // a selection over the point: it is replaced
      {"12345", 5, 0, '6', true, "1234", 4}, // full: the last place is taken
  };
  for (Case c : cases) {
    const int pass = form.Override_Key_Press(c.key, c.text, c.start, c.length, 5);
    EXPECT_EQ(pass != 0, c.passed) << c.text << " " << char(c.key);
    EXPECT_EQ(c.text, c.after) << c.text << " " << char(c.key);
    EXPECT_EQ(c.start, c.caret) << c.text << " " << char(c.key);
  }
}

TEST_F(Extension_Window, TypedFieldsAreKeptAndTheAmountPayingReformatted) {
  gCentsOption = 1;
  ASSERT_TRUE(form.Load());
  pdf.OnFormFieldEndEdit = [this](const std::string& key, const std::string& text) { form.Field_Changed(key, text); };
  form.visible = true;
  pdf.User_End_Edit("IdentificationName", "Jordan and Casey Whitlock");
  pdf.User_End_Edit("AmountPaying", "1500");
  pdf.User_End_Edit("OutOfCountryCheckbox", "True");
  pdf.User_End_Edit("IdentificationZip", "9700");
  EXPECT_EQ(gX4868Name, "Jordan and Casey Whitlock");
  EXPECT_EQ(pdf.Field_Value("AmountPaying"), "1,500.00");
  EXPECT_EQ(gX4868AmountPaying, 1500);
  EXPECT_EQ(gX4868OutOfCountry, -1);
  EXPECT_EQ(gX4868Zip, "") << "a ZIP code of four digits is refused";
  EXPECT_EQ(boxes.size(), 1u);
}

// W-4, 2017. The Personal Allowances Worksheet of the 2017 Form W-4, worked by hand for a single
// filer with one job and no dependants: A 1 for yourself, B 1 (single with only one job), C to G
// 0, H = 2 allowances on line 5. The plan's W-4 worksheet holds the allowances in row 32 and the
// additional amount per pay period in rows 33 and 34 (25 + 15 = 40), the spouse's in rows 45 to
// 47; rows 8 and 9 (16 and 17 for the spouse) are the pay periods left and the wages per period.
class W4_Window : public Form_Plan {
 protected:
  void SetUp() override {
    Form_Plan::SetUp();
    gWorksheetInUse(185) = -1;
    gW4WindowState = 1;
  }
  void Allowances(Int16 column, double allowances, double extra1, double extra2) {
    Cell(185, 8, column, 13);
    Cell(185, 9, column, 4000);
    Cell(185, 32, column, allowances);
    Cell(185, 33, column, extra1);
    Cell(185, 34, column, extra2);
  }
  pdfform::Viewer pdf;
  W4_Form form{pdf};
};

TEST_F(W4_Window, TheCertificateShowsTheAllowancesOfThe2017Worksheet) {
  Plan(2017, 2, 1, 1);
  Allowances(1, 2, 25, 15);
  Allowances(2, 1, 0, 0);
  ASSERT_TRUE(form.Load()) << pdf.Last_Error();
  EXPECT_EQ(gW4YearMode, 2);
  EXPECT_EQ(pdf.Page_Count(), 2);
  EXPECT_EQ(pdf.Field_Value("taxpayerTotalAllowances_CurrentYear"), "2");
  EXPECT_EQ(pdf.Field_Value("taxpayerAdditionalAmount_CurrentYear"), "40");
  EXPECT_EQ(pdf.Field_Value("taxpayerTotalAllowances_FutureYear"), "1");
  // The spouse has no wages: not applicable.
  EXPECT_EQ(pdf.Field_Value("spouseTotalAllowances_CurrentYear"), "N/A");
  EXPECT_EQ(pdf.Field_Value("taxpayerSingle_CurrentYear"), "True");
  EXPECT_EQ(pdf.Field_Value("taxpayerMarried_CurrentYear"), "False");
  EXPECT_EQ(gW4YearModeUsed, 2);
}

TEST_F(W4_Window, AYearWithoutW4FiguresIsLeftOutOfThePrintButStillShown) {
  Plan(2017, 2, 1, 2);
  Allowances(2, 3, 0, 0);  // only 2018 has wages
  ASSERT_TRUE(form.Load());
  EXPECT_EQ(gW4YearModeUsed, 1);
  EXPECT_EQ(pdf.Field_Value("taxpayerTotalAllowances_CurrentYear"), "N/A");
  EXPECT_EQ(pdf.Field_Value("taxpayerTotalAllowances_FutureYear"), "3");
  EXPECT_EQ(pdf.Field_Value("taxpayerMarried_FutureYear"), "True");
}

TEST_F(W4_Window, TheYearModeDecidesTheFormsAndButtons) {
  struct Case { Int16 first, years, mode; int pages; bool paging; const char* field; } cases[] = {
      {2017, 2, 2, 2, true, "taxpayerSSN_FutureYear"},
      {2018, 3, 1, 1, false, "taxpayerSSN_FutureYear"},
      {2015, 3, 0, 1, false, "taxpayerSSN_CurrentYear"},
  };
  for (const Case& c : cases) {
    Plan(c.first, c.years);
    gW4FirstNames(c.mode == 1 ? 3 : 1) = "Jordan";
    W4_Form fresh(pdf);
    ASSERT_TRUE(fresh.Load());
    EXPECT_EQ(gW4YearMode, c.mode) << c.first;
    EXPECT_EQ(pdf.Page_Count(), c.pages) << c.first;
    EXPECT_TRUE(pdf.Has_Field(c.field)) << c.first;
    EXPECT_EQ(fresh.buttons[0].enabled, c.paging) << c.first;
    EXPECT_EQ(fresh.buttons[5].enabled, c.paging) << c.first;
    EXPECT_EQ(pdf.Field_Value(c.mode == 1 ? "taxpayerFirstNameMiddle_FutureYear" : "taxpayerFirstNameMiddle_CurrentYear"),
              "Jordan");
    gW4FirstNames.Erase();
  }
}

TEST_F(W4_Window, TypedEntriesAreKeptExemptInAnyCaseAndNumbersNeverTraced) {
  Plan(2017, 2);
  ASSERT_TRUE(form.Load());
  pdf.OnFormFieldEndEdit = [this](const std::string& key, const std::string& text) { form.Field_End_Edit(key, text); };
  form.visible = true;
  std::vector<std::string> trace;
  gTraceOn = -1;
  Trace_Sink() = [&](const std::string& line) { trace.push_back(line); };
  pdf.User_End_Edit("spouseSSN_FutureYear", "987-65-4321");
  pdf.User_End_Edit("taxpayerEIN_CurrentYear", "12-3456789");
  pdf.User_End_Edit("taxpayerExempt_CurrentYear", "exempt");
  pdf.User_End_Edit("spouseExempt_CurrentYear", "Exempt ");
  pdf.User_End_Edit("taxpayerLastNameDiffers_CurrentYear", "True");
  pdf.User_End_Edit("taxpayerTotalAllowances_CurrentYear", "9");
  gTraceOn = 0;
  Trace_Sink() = nullptr;
  EXPECT_EQ(gW4Ssns(4), "987-65-4321");
  EXPECT_EQ(gW4Eins(1), "12-3456789");
  EXPECT_EQ(gW4Exempt(1), -1);
  EXPECT_EQ(gW4Exempt(2), 0) << "a trailing blank is no Exempt";
  EXPECT_EQ(gW4LastNameDiffers(1), -1);
  EXPECT_EQ(gPlanChanged, -1);
  ASSERT_FALSE(trace.empty());
  for (const std::string& line : trace) {
    EXPECT_EQ(line.find("987-65-4321"), std::string::npos) << line;
    EXPECT_EQ(line.find("12-3456789"), std::string::npos) << line;
  }
}

TEST_F(W4_Window, CopyingTaxpayerToSpouseAndYearToYearKeepsTheCopies) {
  Plan(2017, 2);
  gW4LastNames(1) = "Whitlock";
  gW4Address(1) = "41 Larkspur Lane";
  ASSERT_TRUE(form.Load());
  pdf.OnFormFieldEndEdit = [this](const std::string& key, const std::string& text) { form.Field_End_Edit(key, text); };
  form.visible = true;
  form.Button_Click(4);
  EXPECT_EQ(gW4LastNames(2), "Whitlock");
  EXPECT_EQ(gW4Address(2), "41 Larkspur Lane");
  form.Button_Click(5);
  EXPECT_EQ(gW4LastNames(3), "Whitlock");
  EXPECT_EQ(gW4Address(4), "41 Larkspur Lane");
  EXPECT_EQ(messages(), (std::vector<Int16>{662, 662}));
  EXPECT_EQ(Shown_Message_Log()[1].second, "^12017^22018");
}

}  // namespace
