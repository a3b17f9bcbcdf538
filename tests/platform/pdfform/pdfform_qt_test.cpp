// The form viewer: the PDF forms the form compiler writes, read back and rendered through the PDF
// library the program installs as the form reader, the field formats and checks, the copies
// between fields, and the forms the build compiles.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <poppler/qt6/poppler-qt6.h>

#include <QImage>

#include "platform/pdfform/pdfform.h"
#include "platform/pdfform/pdfform_poppler_qt.h"
#include "tests/common/run_command.h"

namespace {

// The reader the program's start-up installs.
class Form_Reader_Environment : public ::testing::Environment {
 public:
  void SetUp() override { pdfform::Install_Form_File_Reader(); }
};
const auto* const kReader = ::testing::AddGlobalTestEnvironment(new Form_Reader_Environment);

pdfform::Document Small_Form() {
  pdfform::Document d;
  d.pages.resize(2);
  pdfform::Draw_Op line;
  line.kind = pdfform::Draw_Op::kLine;
  line.x1 = 100;
  line.y1 = 200;
  line.x2 = 2300;
  line.y2 = 200;
  d.pages[0].ops.push_back(line);
  pdfform::Draw_Op text;
  text.kind = pdfform::Draw_Op::kText;
  text.x1 = 120;
  text.y1 = 260;
  text.size = 40;
  text.bold = true;
  text.text = "Form (Test) 1\\2";
  d.pages[0].ops.push_back(text);
  pdfform::Draw_Op box;
  box.kind = pdfform::Draw_Op::kBox;
  box.x1 = 100, box.y1 = 300, box.x2 = 900, box.y2 = 400;
  d.pages[1].ops.push_back(box);
  auto field = [&](const std::string& key, int page, pdfform::Field_Kind kind, bool calc = false) {
    pdfform::Field f;
    f.key = key;
    f.page = page;
    f.left = 300;
    f.top = 500;
    f.right = 900;
    f.bottom = 540;
    f.kind = kind;
    f.calculated = calc;
    d.fields.push_back(f);
  };
  field("taxpayerSSN_CurrentYear", 1, pdfform::Field_Kind::kSsn);
  field("spouseSSN_CurrentYear", 1, pdfform::Field_Kind::kSsn);
  field("taxpayerTotalAllowances_CurrentYear", 1, pdfform::Field_Kind::kText, true);
  field("spouseTotalAllowances_CurrentYear", 1, pdfform::Field_Kind::kText, true);
  field("taxpayerSSN_FutureYear", 2, pdfform::Field_Kind::kSsn);
  field("Paying", 2, pdfform::Field_Kind::kAmount);
  field("Mark", 2, pdfform::Field_Kind::kCheck);
  return d;
}

std::string Temp_File(const std::string& name, const std::string& bytes) {
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

TEST(FormViewer, AWrittenFormReadsBackWithItsDrawingsAndFields) {
  const pdfform::Document d = Small_Form();
  const std::string path = Temp_File("kv_pdfform_roundtrip.pdf", pdfform::Write_Form_Pdf(d, "Test (form)"));
  pdfform::Document back;
  std::string error;
  ASSERT_TRUE(pdfform::Read_Form_File(path, back, error)) << error;
  ASSERT_EQ(back.pages.size(), 2u);
  EXPECT_NEAR(back.pages[0].width, 2400, 0.1);
  EXPECT_NEAR(back.pages[0].height, 3150, 0.1);
  EXPECT_EQ(back.pages[1].file, path);
  EXPECT_EQ(back.pages[1].file_page, 1);
  ASSERT_EQ(back.fields.size(), d.fields.size());
  for (size_t i = 0; i < d.fields.size(); ++i) {
    EXPECT_EQ(back.fields[i].key, d.fields[i].key);
    EXPECT_EQ(back.fields[i].page, d.fields[i].page);
    EXPECT_EQ(back.fields[i].kind, d.fields[i].kind) << d.fields[i].key;
    EXPECT_EQ(back.fields[i].calculated, d.fields[i].calculated) << d.fields[i].key;
    EXPECT_NEAR(back.fields[i].left, 300, 0.1);
    EXPECT_NEAR(back.fields[i].top, 500, 0.1);
    EXPECT_NEAR(back.fields[i].right, 900, 0.1);
    EXPECT_NEAR(back.fields[i].bottom, 540, 0.1);
  }
  // The drawings: the library finds the page's text, and the rendering (a tenth of a pixel per
  // unit) has the line across the page at y 200 and nothing of the fields.
  const std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(QString::fromStdString(path));
  ASSERT_TRUE(pdf);
  EXPECT_EQ(pdf->page(0)->text(QRectF()).trimmed(), QString("Form (Test) 1\\2"));
  const QImage image = pdfform::Render_Form_Page(back.pages[0], 0.1);
  ASSERT_EQ(image.size(), QSize(240, 315));
  EXPECT_LT(qGray(image.pixel(120, 20)), 128);
  EXPECT_EQ(qGray(image.pixel(120, 40)), 255);
  EXPECT_EQ(qGray(image.pixel(60, 52)), 255) << "the fields are left to the editors";
}

TEST(FormViewer, FilesThatAreNoFormOfOursAreRefusedWithAReason) {
  const std::string cases[] = {
      "",                                    // empty
      "GIF89a",                              // another kind of file
      "%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n",  // no pages
  };
  for (const std::string& bytes : cases) {
    pdfform::Document d;
    std::string error;
    EXPECT_FALSE(pdfform::Read_Form_File(Temp_File("kv_pdfform_case.pdf", bytes), d, error)) << bytes.substr(0, 20);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(d.pages.empty() && d.fields.empty());
  }
  // The viewer says which file it could not open and shows nothing.
  pdfform::Viewer v;
  EXPECT_FALSE(v.Open_Form(Temp_File("kv_pdfform_bad.pdf", "GIF89a"), 0));
  EXPECT_NE(v.Last_Error().find("kv_pdfform_bad.pdf"), std::string::npos);
  EXPECT_EQ(v.Page_Count(), 0);
  EXPECT_FALSE(v.Open_Form("/nonexistent/form.pdf", 0));
}

TEST(FormViewer, AmountFormatsAndFieldChecks) {
  pdfform::Viewer v;
  ASSERT_TRUE(v.Open_Form(Temp_File("kv_pdfform_small.pdf", pdfform::Write_Form_Pdf(Small_Form(), "t")), 2));
  struct Format_Case { const char* text; const char* format; const char* shown; } formats[] = {
      {"1234567", "AMOUNT", "1,234,567"},   {"1,234.5", "AMOUNT", "1,235"},
      {"1234.5", "AMOUNTWITHCENTS", "1,234.50"}, {"0", "AMOUNTWITHCENTS", "0.00"},
      {"-950", "AMOUNT", "-950"},          {"N/A", "AMOUNT", "N/A"}, {"", "AMOUNT", ""},
  };
  for (const auto& c : formats) EXPECT_EQ(v.Format_Value("Paying", c.text, c.format), c.shown) << c.text;
  struct Check_Case { const char* key; const char* text; bool valid; } checks[] = {
      {"taxpayerSSN_CurrentYear", "123-45-6789", true}, {"taxpayerSSN_CurrentYear", "123456789", true},
      {"taxpayerSSN_CurrentYear", "", true},            {"taxpayerSSN_CurrentYear", "12345", false},
      {"taxpayerSSN_CurrentYear", "123-456-789", false}, {"Paying", "1,250.00", true},
      {"Paying", "N/A", true},                          {"Paying", "12a", false},
      {"Paying", "1.2.3", false},                       {"Mark", "True", true},
      {"Mark", "maybe", false},                         {"Unknown", "x", false},
  };
  for (const auto& c : checks) {
    EXPECT_EQ(v.Validate(c.key, c.text), c.valid) << c.key << " " << c.text;
    EXPECT_EQ(v.Validation_Message(c.key).empty(), c.valid) << c.key << " " << c.text;
  }
}

TEST(FormViewer, CopiesReportEachCopiedEntryAndLeaveCalculatedFields) {
  // The second form: the first page's fields with the next year's keys.
  pdfform::Document next = Small_Form();
  for (pdfform::Field& f : next.fields)
    if (f.page == 1) f.key = f.key.substr(0, f.key.find('_') + 1) + "FutureYear";
  next.fields.erase(std::remove_if(next.fields.begin(), next.fields.end(), [](const pdfform::Field& f) { return f.page != 1; }),
                    next.fields.end());
  pdfform::Viewer v;
  ASSERT_TRUE(v.Open_Form(Temp_File("kv_pdfform_a.pdf", pdfform::Write_Form_Pdf(Small_Form(), "t")) + ";" +
                              Temp_File("kv_pdfform_b.pdf", pdfform::Write_Form_Pdf(next, "t")),
                          2));
  EXPECT_EQ(v.Page_Count(), 4);
  std::vector<std::string> reported;
  v.OnFormFieldEndEdit = [&](const std::string& key, const std::string& text) { reported.push_back(key + "=" + text); };
  v.Set_Field("taxpayerSSN_CurrentYear", "123-45-6789");
  v.Set_Field("taxpayerTotalAllowances_CurrentYear", "2");
  EXPECT_TRUE(reported.empty()) << "writes of the program raise no event";
  v.Copy_Taxpayer_To_Spouse("", 1);
  EXPECT_EQ(reported, std::vector<std::string>{"spouseSSN_CurrentYear=123-45-6789"});
  EXPECT_EQ(v.Field_Value("spouseTotalAllowances_CurrentYear"), "");
  reported.clear();
  // The copy between the forms goes by the field's name without its year; calculated fields stay.
  v.Copy_Form_Fields(0, 1);
  EXPECT_EQ(reported, (std::vector<std::string>{"taxpayerSSN_FutureYear=123-45-6789", "spouseSSN_FutureYear=123-45-6789"}));
  EXPECT_EQ(v.Field_Value("taxpayerTotalAllowances_FutureYear"), "");
  // A field not used by this filer takes no typing.
  v.Set_Attribute("taxpayerSSN_CurrentYear", "", 2, 2);
  v.User_End_Edit("taxpayerSSN_CurrentYear", "999-99-9999");
  EXPECT_EQ(v.Field_Value("taxpayerSSN_CurrentYear"), "123-45-6789");
}

// The forms the build puts beside the program pass a strict PDF reader, carry the fields the form
// windows fill, and render through the PDF library with the title and year of the published form
// they follow.
TEST(FormViewer, TheInstalledFormsAreSoundPdfWithTheirFields) {
  const std::string dir = KV_TEST_BIN_DIR;
  // phrase: a line of the first page that only that year's edition words so (its due date, its
  // year's tax liability or exemption).
  struct Form { const char* file; const char* fields[3]; const char* title; const char* year; const char* phrase = ""; } forms[] = {
      {"1040ES.PDF", {"1040ESDollars_V4", "1040ESClientSSN_3", "1040ESFPostalCode_2"}, "Form 1040-ES", "2017", "April 18, 2017"},
      {"1041ES.PDF", {"1041ESCents_V1", "1041ES_EID_4", "1041ESYear_2"}, "Form 1041-ES", "2017"},
      {"IRS4868X.PDF", {"BalanceDue", "1040NRCheckbox", "IdentificationSpouseSSN"}, "Form 4868", "2016",
       "total tax liability for 2016"},
      {"W4_CURRENTYEAR.PDF", {"spouseEIN_CurrentYear", "taxpayerMarried_CurrentYear", "taxpayerExempt_CurrentYear"},
       "Form W-4", "2017", "withholding for 2017"},
      {"W4_FUTUREYEAR.PDF", {"spouseAdditionalAmount_FutureYear", "taxpayerSSN_FutureYear", "spouseSingle_FutureYear"},
       "Form W-4", "2018", "withholding for 2018"},
      // The editions of the other years of 2016 to 2018.
      {"IRS4868X_2017.PDF", {"BalanceDue", "1040NRCheckbox", "IdentificationSpouseSSN"}, "Form 4868", "2017",
       "total tax liability for 2017"},
      {"IRS4868X_2018.PDF", {"EstimateOfTotalTaxLiability", "AmountPaying", "IdentificationSSN"}, "Form 4868", "2018",
       "total tax liability for 2018"},
      {"1040ES_2016.PDF", {"1040ESDollars_V4", "1040ESClientSSN_3", "1040ESFPostalCode_2"}, "Form 1040-ES", "2016",
       "April 18, 2016"},
      {"1040ES_2018.PDF", {"1040ESCents_V1", "1040ESSpouseSSN_4", "1040ESCity_2"}, "Form 1040-ES", "2018",
       "April 17, 2018"},
      {"W4_2016.PDF", {"spouseEIN_CurrentYear", "taxpayerSingle_CurrentYear", "taxpayerExempt_CurrentYear"},
       "Form W-4", "2016", "withholding for 2016"},
  };
  for (const Form& f : forms) {
    const std::string path = dir + "/" + f.file;
    pdfform::Viewer v;
    ASSERT_TRUE(v.Open_Form(path, 0)) << v.Last_Error();
    for (const char* key : f.fields) EXPECT_TRUE(v.Has_Field(key)) << f.file << " " << key;
    std::string out;
    EXPECT_EQ(kvtest::Run_Command("qpdf --check '" + path + "'", &out), 0) << f.file << ": " << out;
    const std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(QString::fromStdString(path));
    ASSERT_TRUE(pdf) << f.file;
    const QString text = pdf->page(0)->text(QRectF());
    EXPECT_TRUE(text.contains(f.title)) << f.file;
    EXPECT_TRUE(text.contains(f.year)) << f.file;
    EXPECT_TRUE(text.simplified().contains(f.phrase)) << f.file << ": " << f.phrase;
    const QImage page = pdfform::Render_Form_Page(v.document().pages[0], 0.1);
    EXPECT_EQ(page.size(), QSize(240, 315)) << f.file << ": 8 by 10.5 inches";
  }
}


// The editions word their lines as the published form of their year does: the W-4 of 2016 and 2017
// refers line 5 to line H and page 2 and has box 9 for an office code, the 2018 W-4 refers to the
// worksheets on the following pages and has box 9 for the first date of employment with its note
// for married people filing separately (Form W-4, 2016, 2017 and 2018, Department of the Treasury);
// each 1040-ES voucher asks for the number and the year's form on the check (Form 1040-ES, 2016 to
// 2018, the payment vouchers). Each certificate and voucher ends with the form's catalog number and
// its name and year: Form W-4 "Cat. No. 10220Q", its notice on page 2 of the two-page 2016 and 2017
// forms (pdffiller.com, "IRS W-4 2016 free printable template") and on page 4 of the four-page 2018
// form; Form 4868 "Cat. No. 13141W", and the 2017 form is the revision of November 2017, its pages
// headed "Form 4868 (2017) (Rev. 11-2017)" (fill.io, "F4868-2017-Form-4868"; formsbank.com, Form
// 4868 2017 page 2); the 2018 heading reads "Go to www.irs.gov/Form4868 for the latest information."
// (forms.justia.com, Form 4868 2018).
TEST(FormViewer, EachEditionWordsItsLinesAsThePublishedFormOfItsYear) {
  const std::string dir = KV_TEST_BIN_DIR;
  struct Edition {
    const char* file;
    std::vector<const char*> says, never;
  } editions[] = {
      {"W4_2016.PDF",
       {"Whether you are entitled", "from line H above or from the applicable worksheet on page 2",
        "9 Office code (optional)", "Complete lines 8 and 10 only if sending to the IRS", "1-800-772-1213",
        "spouse is a nonresident alien, check the \"Single\" box",
        "For Privacy Act and Paperwork Reduction Act Notice, see page 2.", "Cat. No. 10220Q", "Form W-4 (2016)"},
       {"First date of employment", "following pages"}},
      {"W4_CURRENTYEAR.PDF",
       {"from line H above or from the applicable worksheet on page 2", "9 Office code (optional)",
        "withholding for 2017", "Notice, see page 2.", "Cat. No. 10220Q", "Form W-4 (2017)"},
       {"First date of employment", "following pages"}},
      {"W4_FUTUREYEAR.PDF",
       {"from the applicable worksheet on the following pages", "9 First date of employment",
        "Complete boxes 8 and 10 if sending to IRS", "boxes 8, 9, and 10 if sending to State Directory of New Hires",
        "If married filing separately, check \"Married, but withhold at higher Single rate.\"",
        "You must call 800-772-1213 for a replacement card.", "Notice, see page 4.", "Cat. No. 10220Q",
        "Form W-4 (2018)"},
       {"Office code", "line H", "1-800-772-1213", "see page 2."}},
      {"IRS4868X.PDF",
       {"4 Estimate of total tax liability for 2016", "5 Total 2016 payments", "Cat. No. 13141W",
        "Form 4868 (2016)"},
       {"Rev."}},
      {"IRS4868X_2017.PDF",
       {"4 Estimate of total tax liability for 2017", "5 Total 2017 payments", "Cat. No. 13141W",
        "Form 4868 (2017) (Rev. 11-2017)", "Go to www.irs.gov/Form4868 for the latest information."},
       {}},
      {"IRS4868X_2018.PDF",
       {"4 Estimate of total tax liability for 2018", "5 Total 2018 payments", "OMB No. 1545-0074",
        "Internal Revenue Service (99)", "Go to www.irs.gov/Form4868 for the latest information.",
        "Cat. No. 13141W", "Form 4868 (2018)"},
       {"Rev."}},
      {"1040ES_2016.PDF", {"\"2016 Form 1040-ES\" on your check or money order", "Do not send cash"}, {}},
      {"1040ES.PDF", {"\"2017 Form 1040-ES\" on your check or money order"}, {}},
      {"1040ES_2018.PDF", {"\"2018 Form 1040-ES\" on your check or money order"}, {}},
  };
  for (const Edition& e : editions) {
    const std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(QString::fromStdString(dir + "/" + e.file));
    ASSERT_TRUE(pdf) << e.file;
    const QString text = pdf->page(0)->text(QRectF()).simplified();
    for (const char* line : e.says) EXPECT_TRUE(text.contains(line)) << e.file << ": " << line;
    for (const char* line : e.never) EXPECT_FALSE(text.contains(line)) << e.file << ": " << line;
  }
}

// Each voucher of an edition carries the due date the published form of its year gives it, two
// vouchers a page: Form 1040-ES (2016): April 18, 2016, June 15, 2016, September 15, 2016 and
// January 17, 2017; (2017): April 18, 2017, June 15, 2017, September 15, 2017 and January 16, 2018;
// (2018): April 17, 2018, June 15, 2018, September 17, 2018 and January 15, 2019 (April 16, 2018 was
// Emancipation Day and September 15, 2018 a Saturday; yrtaxcompliance.com, "2018 Quarterly
// Estimated Tax Due Dates").
TEST(FormViewer, EachVoucherEditionIsDueOnThePublishedDatesOfItsYear) {
  const std::string dir = KV_TEST_BIN_DIR;
  const struct {
    const char* file;
    std::vector<std::vector<const char*>> pages;  // the due dates of each page's vouchers
    std::vector<const char*> never;
  } kEditions[] = {
      {"1040ES_2016.PDF", {{"April 18, 2016", "June 15, 2016"}, {"September 15, 2016", "January 17, 2017"}}, {"2017 Form"}},
      {"1040ES.PDF", {{"April 18, 2017", "June 15, 2017"}, {"September 15, 2017", "January 16, 2018"}}, {"2016 Form"}},
      {"1040ES_2018.PDF",
       {{"April 17, 2018", "June 15, 2018"}, {"September 17, 2018", "January 15, 2019"}},
       {"April 18, 2018", "September 15, 2018", "January 17, 2019"}},
  };
  for (const auto& e : kEditions) {
    const std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(QString::fromStdString(dir + "/" + e.file));
    ASSERT_TRUE(pdf) << e.file;
    ASSERT_EQ(pdf->numPages(), static_cast<int>(e.pages.size())) << e.file;
    for (int i = 0; i < pdf->numPages(); ++i) {
      const QString text = pdf->page(i)->text(QRectF()).simplified();
      for (const char* date : e.pages[i])
        EXPECT_TRUE(text.contains(QString("Calendar year - Due ") + date)) << e.file << " page " << i + 1 << ": " << date;
      for (const char* word : e.never) EXPECT_FALSE(text.contains(word)) << e.file << " page " << i + 1 << ": " << word;
    }
  }
}

// Each W-4 certificate names whose it is ("Taxpayer" above, "Spouse (or Second Job)" below) in its
// heading: the label stands clear of every other text of the page and of the name row's top border
// (the certificates' boxes begin 470 and 1957 form units down, 300 units to the inch).
TEST(FormViewer, TheW4CertificatesLabelsStandClearInTheirHeadings) {
  const std::string dir = KV_TEST_BIN_DIR;
  constexpr double kPointsPerUnit = 72.0 / 300.0;
  const struct {
    const char* first_word;
    double box_top;  // form units
  } kLabels[] = {{"Taxpayer", 470}, {"Spouse", 1957}};
  for (const char* file : {"W4_2016.PDF", "W4_CURRENTYEAR.PDF", "W4_FUTUREYEAR.PDF"}) {
    const std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(QString::fromStdString(dir + "/" + file));
    ASSERT_TRUE(pdf) << file;
    const std::unique_ptr<Poppler::Page> page(pdf->page(0));
    std::vector<std::unique_ptr<Poppler::TextBox>> words = page->textList();
    for (const auto& label : kLabels) {
      // The label: its first word and the words that follow it on its line.
      const auto first = std::find_if(words.begin(), words.end(), [&](const auto& w) {
        return w->text() == label.first_word && w->boundingBox().bottom() < label.box_top * kPointsPerUnit + 20;
      });
      ASSERT_NE(first, words.end()) << file << ": " << label.first_word;
      QRectF box = (*first)->boundingBox();
      std::vector<const Poppler::TextBox*> parts{first->get()};
      for (const Poppler::TextBox* w = (*first)->nextWord(); w; w = w->nextWord()) {
        parts.push_back(w);
        box = box.united(w->boundingBox());
      }
      EXPECT_LE(box.bottom(), label.box_top * kPointsPerUnit) << file << ": " << label.first_word << " on the border";
      for (const auto& w : words) {
        if (std::find(parts.begin(), parts.end(), w.get()) != parts.end()) continue;
        EXPECT_FALSE(box.intersects(w->boundingBox()))
            << file << ": " << label.first_word << " over " << w->text().toStdString();
      }
    }
  }
}

}  // namespace
