// The forms as printed pages: where the values land on the page, and what the printer makes of
// the three forms on the virtual printer, a PDF job and a page too small.

#include "tests/kvwin/forms/forms_fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "kvwin/forms/KVFORMPAGES.h"
#include "kvwin/forms/KVFORMPRT.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "platform/draw/draw.h"
#include "platform/printer/printer.h"
#include "tests/common/temp_dir.h"

namespace {

using Int16 = basic::Int16;

// The text drawings of a values page in page units: "left,bottom text" lines.
std::vector<std::string> Texts(draw::HMETAFILE mf) {
  draw::TraceSurface surface;
  draw::HDC dc = draw::CreateSurfaceDC(&surface);
  draw::PlayMetaFile(dc, mf);
  draw::DeleteDC(dc);
  draw::DeleteMetaFile(mf);
  std::vector<std::string> out;
  std::istringstream in(surface.trace);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("text ", 0) != 0) continue;
    const std::string at = line.substr(5, line.find(' ', 5) - 5);
    const size_t q = line.rfind(" \"");
    out.push_back(at + " " + line.substr(q + 2, line.size() - q - 3));
  }
  return out;
}

bool Has(const std::vector<std::string>& texts, const std::string& t) {
  return std::find(texts.begin(), texts.end(), t) != texts.end();
}

class Form_Pages : public Form_Plan {
 protected:
  void SetUp() override {
    Form_Plan::SetUp();
    Reset_Output_Device();
    Reset_Page_State();
    printer::Printer().Reset();
  }
  void TearDown() override {
    Reset_Output_Device();
    Reset_Page_State();
    printer::Printer().Reset();
    Form_Plan::TearDown();
  }
  // A plan whose three forms are all offered, with their identifying fields filled.
  void Full_Plan() {
    Plan(2016, 3, 1, 1);
    gWorksheetInUse(32) = gWorksheetInUse(185) = -1;
    Identify(false);
    Cell(32, 25, 2, 1953);
  }
};

TEST_F(Form_Pages, VoucherAmountsAreRightAlignedWithCentsAndTheSpouseLineOnlyForJointFilers) {
  Plan(2017, 2, 1, 2);
  gEsCase = 1;
  gEsSpouseFirstName = "Casey";
  Cell(32, 25, 1, 123456);  // "123,456.00": ten characters
  Cell(32, 28, 1, 950);
  Int16 page = 1;
  std::vector<std::string> t = Texts(Render_Vouchers_Metafile(page));
  // 2170 less 10 x 25.75 = 257.5, which rounds to the even 258: 1912.
  EXPECT_TRUE(Has(t, "1912,741 123,456.00"));
  // The second voucher 1358 units lower; 950 gets its cents: 2170 less 154.5, rounded to 154.
  EXPECT_TRUE(Has(t, "2016,2099 950.00"));
  EXPECT_TRUE(Has(t, "289,981 Casey"));
  Cell(1, 1, 1, 1);
  t = Texts(Render_Vouchers_Metafile(page));
  EXPECT_FALSE(Has(t, "289,981 Casey")) << "a single filer's page shows the form's own spouse line";
  page = 3;
  t = Texts(Render_Vouchers_Metafile(page));
  for (const std::string& s : t) EXPECT_EQ(s.find(".00"), std::string::npos) << "no amounts on page 3: " << s;
}

TEST_F(Form_Pages, ATrustsVouchersShowTheYearEndInBothVouchers) {
  Plan(2017, 1, 1, 5);
  gEsCase = 1;
  Int16 page = 2;
  const std::vector<std::string> t = Texts(Render_Vouchers_Metafile(page));
  EXPECT_TRUE(Has(t, "400,1097 12/17"));
  EXPECT_TRUE(Has(t, "400,2495 12/17"));
  EXPECT_EQ(Vouchers_Wmf_Name(page), gProgramDir + "1041ES_2.WMF");
}

TEST_F(Form_Pages, TheW4MarkFollowsTheFilingStatusAndTheExtensionPlacesItsState) {
  // One mark on each certificate, the spouse's 1487 units lower.
  struct Case { double status; const char* mark; const char* spouse_mark; } cases[] = {
      {3, "1287,580 x", "1287,2067 x"}, {7, "1458,580 x", "1458,2067 x"}, {5, "", ""}};
  for (const Case& c : cases) {
    Plan(2017, 1, 1, c.status);
    gW4Case = 1;
    gW4YearMode = 0;
    Int16 page = 1;
    const std::vector<std::string> t = Texts(Render_W4_Metafile(page));
    int marks = 0;
    for (const std::string& s : t) marks += s.size() > 2 && s.substr(s.size() - 2) == " x";
    EXPECT_EQ(marks, *c.mark ? 2 : 0) << c.status;
    if (*c.mark) {
      EXPECT_TRUE(Has(t, c.mark) && Has(t, c.spouse_mark)) << c.status;
    }
  }
  Plan(2016, 1);
  gX4868State = "OR";
  const std::vector<std::string> t = Texts(Render_4868_Metafile());
  EXPECT_TRUE(Has(t, "834,842 OR"));
}

TEST_F(Form_Pages, TheFormsPrintOnTheVirtualPrinterOnePageEachAndTwoForTheVouchers) {
  Full_Plan();
  printer::Printer_Object& p = Print_Three_Forms();
  ASSERT_NE(p.Virtual(), nullptr);
  EXPECT_EQ(p.Virtual()->Pages().size(), 4u);
  EXPECT_EQ(messages(), std::vector<Int16>{}) << "every identifying field is filled";
  // The voucher page carries the first installment among its texts.
  const std::string page2 = draw::Trace_Meta_File(p.Virtual()->Pages()[1].metafile);
  EXPECT_NE(page2.find("1,953.00"), std::string::npos);
  EXPECT_NE(page2.find("Form 1040-ES"), std::string::npos) << "the blank form under the values";
}

TEST_F(Form_Pages, AnIncompleteFormWarnsAndPrintsAndAPdfJobLeavesTheFormsOut) {
  Full_Plan();
  gX4868Zip.clear();
  printer::Printer_Object& p = printer::Printer();
  p.ScaleMode = printer::kScalePixels;
  gOutToPrinter = -1;
  gPageNo = 1;
  Print_4868_Form();
  EXPECT_EQ(messages(), std::vector<Int16>{661});
  EXPECT_EQ(Shown_Message_Log()[0].second, "^14868 Extension");
  EXPECT_EQ(gPageNo, 2);
  Shown_Message_Log().clear();
  gPdfMode = -1;
  Print_Vouchers();
  Print_W4_Form();
  EXPECT_EQ(messages(), (std::vector<Int16>{773, 773}));
  EXPECT_EQ(gPageNo, 2);
}

TEST_F(Form_Pages, APrinterSetToLandscapeRefusesTheFormsAndAMissingPageFileIsNamed) {
  Full_Plan();
  printer::Printer_Object& p = printer::Printer();
  p.SetOrientation(printer::kLandscape);
  p.ScaleMode = printer::kScalePixels;
  gOutToPrinter = -1;
  gPageNo = 1;
  Print_Vouchers();
  EXPECT_EQ(messages(), std::vector<Int16>{564});
  EXPECT_EQ(gVouchersPageTooSmall, -1);
  gVouchersPageTooSmall = 0;
  p.SetOrientation(printer::kPortrait);
  Shown_Message_Log().clear();
  gProgramDir = "/nonexistent/";
  Print_4868_Form();
  EXPECT_EQ(messages(), std::vector<Int16>{660});
  EXPECT_NE(Shown_Message_Log()[0].second.find("IRS4868X.WMF"), std::string::npos);
  EXPECT_EQ(gPrintAbort, 0) << "the job goes on with its next item";
}

// A background file of the right size whose records the platform refuses (the first record
// claims 1000 words where 6 bytes follow): the print shows message 609 and the job stops; a copy
// shows it and puts the values alone on the clipboard.
TEST_F(Form_Pages, ABackgroundWithRefusedRecordsStopsThePrintAndLeavesTheCopyItsValues) {
  Full_Plan();
  const std::string dir = kvtest::Temp_Dir() + "refused/";
  std::filesystem::create_directories(dir);
  {
    std::vector<std::uint8_t> bytes(22, 0);
    const std::uint8_t header[18] = {1, 0, 9, 0, 0, 3, 15, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0};
    const std::uint8_t record[12] = {0xE8, 3, 0, 0, 0x2E, 1, 0, 0, 0, 0, 0, 0};
    bytes.insert(bytes.end(), std::begin(header), std::end(header));
    bytes.insert(bytes.end(), std::begin(record), std::end(record));
    std::ofstream(dir + "IRS4868X.WMF", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                 static_cast<std::streamsize>(bytes.size()));
  }
  gProgramDir = dir;
  // The printer.
  gOutToPrinter = -1;
  gPageNo = 1;
  Print_4868_Form();
  EXPECT_EQ(messages(), std::vector<Int16>{609});
  EXPECT_NE(gPrintAbort, 0) << "the job stops";
  EXPECT_EQ(gPageNo, 0);
  // The copy.
  Shown_Message_Log().clear();
  gPrintAbort = 0;
  std::string copied = "none";
  Form_Picture_Clipboard() = [&](draw::HMETAFILE picture) { copied = draw::Trace_Meta_File(picture); };
  Copy_4868_To_Clipboard();
  Form_Picture_Clipboard() = nullptr;
  EXPECT_EQ(messages(), std::vector<Int16>{609});
  EXPECT_NE(copied.find("Jordan Whitlock"), std::string::npos) << copied.substr(0, 300);
  EXPECT_EQ(copied.find("Form 4868"), std::string::npos) << "no background";
}

// Only the printable area decides: a printer set to landscape on 11 by 17 inch paper has a
// printable area of 16.5 by 10.5 inches, which holds the 8 by 10.25 inches a form needs.
TEST_F(Form_Pages, AFormPrintsInLandscapeWhenThePrintableAreaHoldsIt) {
  struct Ledger_Printer : printer::Virtual_Printer {
    std::vector<printer::Paper_Info> Papers() const override {
      printer::Paper_Info ledger;
      ledger.code = 3;
      ledger.name = "Ledger";
      ledger.width_twips = 11 * 1440;
      ledger.height_twips = 17 * 1440;
      return {printer::Paper_Info{}, ledger};
    }
  };
  Full_Plan();
  printer::Printer_Object& p = printer::Printer();
  p.Use_Device(std::make_unique<Ledger_Printer>());
  ASSERT_TRUE(p.SetPaperSize(3));
  p.SetOrientation(printer::kLandscape);
  p.ScaleMode = printer::kScalePixels;
  gOutToPrinter = -1;
  gPageNo = 1;
  Print_4868_Form();
  p.EndDoc();
  EXPECT_EQ(messages(), std::vector<Int16>{});
  EXPECT_EQ(gPageNo, 2);
  EXPECT_EQ(g4868PageTooSmall, 0);
  ASSERT_NE(p.Virtual(), nullptr);
  ASSERT_EQ(p.Virtual()->Pages().size(), 1u);
  EXPECT_EQ(p.Virtual()->Pages()[0].orientation, printer::kLandscape);
  EXPECT_NE(draw::Trace_Meta_File(p.Virtual()->Pages()[0].metafile).find("4868"), std::string::npos);
  p.Use_Device(std::make_unique<printer::Virtual_Printer>());
}

TEST_F(Form_Pages, ACopyPutsTheBackgroundAndTheValuesOnTheClipboard) {
  Full_Plan();
  std::string copied;
  Form_Picture_Clipboard() = [&](draw::HMETAFILE picture) { copied = draw::Trace_Meta_File(picture); };
  Copy_4868_To_Clipboard();
  Form_Picture_Clipboard() = nullptr;
  EXPECT_NE(copied.find("Form 4868"), std::string::npos);
  EXPECT_NE(copied.find("Jordan Whitlock"), std::string::npos);
}

// The copied page is 8 by 10.5 inches at three quarters of the screen's pixels per inch, for the
// screen's own scale: 15 twips to the pixel at 100 percent, 12 at 125, 10 at 150, 7.5 at 200, 6
// at 250 (1440 twips to the inch).
TEST_F(Form_Pages, TheCopyFollowsTheScreensScale) {
  struct Case {
    double twips_per_pixel;
    int x, y;
  } cases[] = {{15, 576, 756}, {12, 720, 945}, {10, 864, 1134}, {7.5, 1152, 1512}, {6, 1440, 1890}};
  for (const Case& c : cases) {
    int x = 0, y = 0;
    Form_Copy_Viewport(c.twips_per_pixel, c.twips_per_pixel, x, y);
    EXPECT_EQ(x, c.x) << c.twips_per_pixel;
    EXPECT_EQ(y, c.y) << c.twips_per_pixel;
  }
  // The copy itself takes the scale of the screen in use.
  struct Screen_125 : Child_Screen {
    double ScaleWidth() const override { return 12000; }
    double ScaleHeight() const override { return 8000; }
    double TwipsPerPixelX() const override { return 12; }
    double TwipsPerPixelY() const override { return 12; }
    std::unique_ptr<Child_Window> Create_Ws_Window(basic::Int16) override { return nullptr; }
  } screen;
  Full_Plan();
  Child_Screen_In_Use() = &screen;
  std::string copied;
  Form_Picture_Clipboard() = [&](draw::HMETAFILE picture) { copied = draw::Trace_Meta_File(picture); };
  Copy_4868_To_Clipboard();
  Form_Picture_Clipboard() = nullptr;
  Child_Screen_In_Use() = nullptr;
  EXPECT_NE(copied.find("SETVIEWPORTEXT 945 720"), std::string::npos) << copied.substr(0, 300);
}

}  // namespace
