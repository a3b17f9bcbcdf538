// The page-setup rules: the Page Style dialog's controls, presets and defaults; the sample page it
// draws; the Margins dialog's inch texts and checks; the printer choice with its margin fitting; the
// printer font. Expected values are the dialogs' own worked cases, computed by hand.
#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <sstream>

#include "print_fixture.h"

#include "kvwin/letter/KVLETMRG.h"
#include "kvwin/print/KVPRTDLG.h"
#include "kvwin/print/KVPRTFONT.h"
#include "kvwin/print/KVPRTJOB.h"
#include "kvwin/print/KVPRTSTYLE.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"

namespace {

using basic::Int16;

class Page_Setup_Rules : public Print_Fixture {
 protected:
  void SetUp() override {
    Print_Fixture::SetUp();
    saved_ini_ = gIniPath;
    gIniPath = path("KV.INI");
    // The built-in style: every flag off, date and time top left, page number top right.
    gStampStyle(0) = 13;
    gStampStyle(1) = 3;
    gPlanChanged = gPreviewStale = gChangedSinceBackup = 0;
  }
  void TearDown() override {
    gIniPath = saved_ini_;
    Print_Fixture::TearDown();
  }
  // The dialog loaded and shown.
  static Print_Style_Form Shown_Style_Form() {
    Print_Style_Form f;
    Print_Style_Load(f);
    f.visible = true;
    return f;
  }
  static bool shown(Int16 number) {
    const std::vector<Int16> m = messages();
    return std::find(m.begin(), m.end(), number) != m.end();
  }
  std::string saved_ini_;
};

TEST_F(Page_Setup_Rules, FirstUseShowsPresetOneAndOkWithoutAChangeRaisesNothing) {
  Print_Style_Form f = Shown_Style_Form();
  EXPECT_EQ(f.list_index, 0) << "preset 1 is tested before Current Defaults";
  EXPECT_TRUE(f.check[14] && f.check[15] && f.check[16]);
  EXPECT_TRUE(f.option[1] && f.option[4] && f.option[8] && f.option[9]);
  Print_Style_OK(f);
  EXPECT_TRUE(f.closed);
  EXPECT_EQ(gPlanChanged, 0);
  EXPECT_EQ(gPreviewStale, 0);
  Print_Style_Form g = Shown_Style_Form();
  Print_Style_Cancel(g);
  EXPECT_TRUE(messages().empty()) << "Cancel without a change says nothing";
}

// Each step is a control change and the codes it leaves.
TEST_F(Page_Setup_Rules, StampCodesFollowTheBoxesAndPositions) {
  struct Step {
    bool is_check;
    int index;
    bool on;
    Int16 date_time, page_no;
  };
  const Step steps[] = {
      {true, 14, false, 9, 3},    // Time alone, left, top
      {true, 15, false, 0, 3},    // neither date nor time: 0 whatever the options show
      {false, 5, true, 0, 3},     // Bottom keeps 0
      {true, 14, true, -5, 3},    // Date, left, bottom: -(4 + 1)
      {false, 2, true, -6, 3},    // centre
      {true, 16, false, -6, 0},   // no page number
      {false, 7, true, -6, 0},    // Center while unchecked keeps 0
      {true, 16, true, -6, 2},    // checked: centre, top
      {false, 10, true, -6, -2},  // bottom
      {false, 4, true, 6, -2},    // the date back to the top
  };
  Print_Style_Form f = Shown_Style_Form();
  for (const Step& s : steps) {
    if (s.is_check) Print_Style_Check(f, s.index, s.on);
    else Print_Style_Option(f, s.index);
    EXPECT_EQ(f.working.date_time, s.date_time) << s.index;
    EXPECT_EQ(f.working.page_no, s.page_no) << s.index;
  }
  EXPECT_EQ(f.list_index, -1) << "a style that matches no entry leaves the list without a selection";
}

TEST_F(Page_Setup_Rules, PresetsApplyFromTheListAndOkTakesThem) {
  Print_Style_Form f = Shown_Style_Form();
  // Preset 3 differs from preset 5 only in Shade Cases.
  Print_Style_List_Click(f, 4);
  EXPECT_EQ(f.list_index, 4);
  Print_Style_Check(f, 7, false);
  EXPECT_EQ(f.list_index, 2) << "unchecking Shade Cases makes it preset 3";
  // A preset from a style at the bottom centre puts both stamps back top left and top right.
  Print_Style_Option(f, 2);
  Print_Style_Option(f, 5);
  Print_Style_List_Double_Click(f, 1);
  EXPECT_EQ(f.working.date_time, 13);
  EXPECT_EQ(f.working.page_no, 3);
  EXPECT_TRUE(f.closed);
  EXPECT_EQ(gPageStyleFlags(1), -1);  // Frame Headings
  EXPECT_EQ(gPageStyleFlags(2), 0);   // Frame Captions
  EXPECT_EQ(gPageStyleFlags(13), -1); // Line Under Titles
  EXPECT_EQ(gPlanChanged, -1);
  EXPECT_EQ(gChangedSinceBackup, -1);
  EXPECT_EQ(gPreviewStale, -1);
}

TEST_F(Page_Setup_Rules, SavedDefaultsAreReadBackAndOfferedAsCurrentDefaults) {
  Print_Style_Form f = Shown_Style_Form();
  Print_Style_Check(f, 2, true);   // Frame Captions
  Print_Style_Check(f, 15, false); // date alone
  Print_Style_Option(f, 3);        // right
  Print_Style_Save(f);
  EXPECT_TRUE(shown(610));
  EXPECT_EQ(gPageStyleFlags(2), -1) << "Save as Default applies the style first";
  EXPECT_EQ(gStampStyle(0), 7);
  const std::string ini = read_all(gIniPath);
  EXPECT_NE(ini.find("Frame_Captions=-1"), std::string::npos) << ini;
  EXPECT_NE(ini.find("New_Print_DateTime=7"), std::string::npos) << ini;
  // The plan's style back to plain: the list offers the saved style as Current Defaults.
  Set_Plan_Page_Style(Page_Style{});
  Print_Style_Form g = Shown_Style_Form();
  EXPECT_EQ(g.list_index, 0);
  Print_Style_List_Click(g, 5);
  EXPECT_EQ(g.working.date_time, 7);
  EXPECT_EQ(g.working.flag[kFrameCaptions], -1);
  EXPECT_EQ(Preset_Style(g), 5);
}

TEST_F(Page_Setup_Rules, SaveAsDefaultToASettingsFileThatCannotBeWrittenStillAppliesTheStyle) {
  // The settings file's folder is a file: no write can succeed, whoever runs the test.
  { std::ofstream(path("not_a_folder")) << "x"; }
  gIniPath = path("not_a_folder/KV.INI");
  Print_Style_Form f = Shown_Style_Form();
  Print_Style_List_Click(f, 4);
  Print_Style_Save(f);
  EXPECT_TRUE(shown(587));
  EXPECT_FALSE(shown(610));
  EXPECT_TRUE(f.closed);
  EXPECT_EQ(gPageStyleFlags(7), -1);
}

// The sample's row count, from the dialog's worked cases.
TEST_F(Page_Setup_Rules, SampleRowsLeaveRoomForTitleAndStamps) {
  struct Case {
    Int16 date_time, page_no;
    bool double_title;
    int rows;
  } cases[] = {
      {13, 3, false, 9},   // both at the top, in different places
      {15, 3, false, 8},   // both right top: the date/time on the next line
      {14, 3, false, 8},   // date/time centre top: one more empty line
      {-14, 3, false, 8},  // centre bottom: one side each
      {13, -3, false, 8},  // date/time top, page number bottom
      {13, 3, true, 8},    // double-size title
      {0, 0, false, 10},   // no stamps
  };
  for (const Case& c : cases) {
    Page_Style s;
    s.date_time = c.date_time;
    s.page_no = c.page_no;
    s.flag[kDoubleSizeTitle] = c.double_title ? -1 : 0;
    EXPECT_EQ(Style_Sample_Rows(s), c.rows) << c.date_time << " " << c.page_no;
  }
}

// Rows 1 to 10 of the federal main worksheet as the caption file gives them.
const char* const kMainWsCaptions[11] = {"",
                                         "Filing Status",
                                         "Number of Exemptions",
                                         "Income Less Adjustments",
                                         "Short-Term Capital Gain (Loss)",
                                         "Long-Term Capital Gain (Loss)",
                                         "Adjusted Gross Income",
                                         "Itemized Deductions",
                                         "Standard Deduction",
                                         "Qualified Business Income Deduction",
                                         "Taxable Income"};
// The same, 36 characters each, blank padded, as the sample gets them.
std::array<std::string, 11> Main_Ws_Captions() {
  std::array<std::string, 11> captions;
  for (int r = 1; r <= 10; ++r) {
    captions[r] = kMainWsCaptions[r];
    captions[r].resize(36, ' ');
  }
  return captions;
}

// The sample drawn into a recording measured with the printer faces: its boxes and texts.
class Style_Sample : public Page_Setup_Rules {
 protected:
  std::string Trace(const Page_Style& s, const std::array<std::string, 11>* captions = nullptr) {
    draw::HDC ref = draw::CreateSurfaceDC(&metrics_, 96, 96);
    draw::HDC dc = draw::CreateMetaFile(ref);
    Style_Sample_Texts t;
    for (int r = 1; r <= 10; ++r) t.captions[r] = captions ? (*captions)[r] : "Row " + std::to_string(r);
    t.date = "3-5-17";
    t.time = "2:15 PM";
    Draw_Style_Sample(dc, 377, 96, s, t);
    draw::HMETAFILE mf = draw::CloseMetaFile(dc);
    std::string trace = draw::Trace_Meta_File(mf);
    draw::DeleteMetaFile(mf);
    draw::DeleteDC(ref);
    return trace;
  }
  static int Count(const std::string& trace, const std::string& what) {
    int n = 0;
    for (std::size_t at = 0; (at = trace.find(what, at)) != std::string::npos; at += what.size()) ++n;
    return n;
  }
  printer::Metrics_Surface metrics_;
};

TEST_F(Style_Sample, PlainStyleHasBracketsAndNoBoxes) {
  const std::string t = Trace(Page_Style{});
  EXPECT_EQ(Count(t, "RECTANGLE"), 0) << t;
  EXPECT_EQ(Count(t, "LINETO"), 6) << "a bracket of three lines over each case\n" << t;
  for (const char* s : {"Page: 1", "3-5-17 : 2:15 PM", "Main Worksheet", "Case 1", "Case 2", "Row 9", "7,600"})
    EXPECT_NE(t.find(s), std::string::npos) << s;
  EXPECT_EQ(t.find("Row 10"), std::string::npos) << "nine rows with both stamps at the top";
}

TEST_F(Style_Sample, EverythingOnBoxesEachPartAndTheKeyRowInThree) {
  const std::string t = Trace(Preset_Page_Style(4));
  // Two heading boxes, the caption band, two case bands, the key row in three pieces and the bar
  // under the title; no brackets.
  EXPECT_EQ(Count(t, "RECTANGLE"), 9) << t;
  EXPECT_EQ(Count(t, "LINETO"), 0) << t;
  EXPECT_NE(t.find("7,350"), std::string::npos);
  EXPECT_EQ(t.find("Row 9"), std::string::npos) << "eight rows under a double-size title";
}

TEST_F(Style_Sample, OnlyFrameKeyRowsGivesOneBandAcrossTheRow) {
  Page_Style s;
  s.flag[kFrameRows] = -1;
  const std::string t = Trace(s);
  EXPECT_EQ(Count(t, "RECTANGLE"), 1) << t;
}

// The federal main worksheet's captions as the caption file gives them (36 characters, blank
// padded): the longest, "Qualified Business Income Deduction", stands clear of the amounts beside
// it, as every caption does, plain or bold.
TEST_F(Style_Sample, NoCaptionRunsIntoTheAmountsBesideIt) {
  const char* const* texts = kMainWsCaptions;
  const std::array<std::string, 11> captions = Main_Ws_Captions();
  for (const Page_Style& style : {Page_Style{}, Preset_Page_Style(4)}) {
    const std::string t = Trace(style, &captions);
    // Each text line: TEXTOUT "text" y x, and the font in force when it is drawn.
    std::istringstream lines(t);
    std::string line;
    int weight = 400, height = 0, checked = 0;
    std::map<int, int> caption_end, first_amount;  // by y
    while (std::getline(lines, line)) {
      std::istringstream in(line);
      std::string op;
      in >> op;
      if (op == "CREATEFONTINDIRECT") {
        int width = 0, escapement = 0, orientation = 0;
        in >> height >> width >> escapement >> orientation >> weight;
        continue;
      }
      if (op != "TEXTOUT") continue;
      const size_t open = line.find('"'), close = line.rfind('"');
      const std::string text = line.substr(open + 1, close - open - 1);
      int y = 0, x = 0;
      std::istringstream(line.substr(close + 1)) >> y >> x;
      const std::string trimmed = basic::RTrim(text);
      bool is_caption = false;
      for (int r = 1; r <= 10; ++r) is_caption = is_caption || trimmed == texts[r];
      if (is_caption) {
        draw::LOGFONT lf;
        lf.lfHeight = height;
        lf.lfWeight = weight;
        std::strncpy(lf.lfFaceName, "Arial", sizeof lf.lfFaceName - 1);
        draw::HDC ref = draw::CreateSurfaceDC(&metrics_, 96, 96);
        draw::HGDIOBJ f = draw::CreateFontIndirect(lf);
        draw::HGDIOBJ old = draw::SelectObject(ref, f);
        draw::SIZE z{};
        draw::GetTextExtentPoint32(ref, trimmed, &z);
        draw::SelectObject(ref, old);
        draw::DeleteObject(f);
        draw::DeleteDC(ref);
        caption_end[y] = x + z.cx;
      } else if (caption_end.count(y) && !first_amount.count(y)) {
        first_amount[y] = x;
      }
    }
    for (const auto& [y, end] : caption_end) {
      ASSERT_TRUE(first_amount.count(y)) << y << "\n" << t;
      EXPECT_LT(end, first_amount[y]) << "row at " << y << "\n" << t;
      ++checked;
    }
    EXPECT_GE(checked, 8) << t;
  }
}

// The sample's figures are a return that adds up under the captions it shows: with no stamps all
// ten rows show, and for each year heading the taxable income is the adjusted gross income less
// the larger of the itemized and the standard deduction, the qualified business income deduction
// and the exemptions. Reference figures, married filing jointly, from the Form 1040 instructions:
// 2000 standard deduction 7,350 and exemption 2,800 (line 36 and line 38); 2001 standard deduction
// 7,600 and exemption 2,900 (line 36 and line 38). 100,000 - 7,350 - 2 x 2,800 = 87,050;
// 100,000 - 7,600 - 2 x 2,900 = 86,600.
TEST_F(Style_Sample, TheSampleRowsAddUpToTheTaxableIncomeOfEachYear) {
  Page_Style s;
  s.date_time = 0;
  s.page_no = 0;
  ASSERT_EQ(Style_Sample_Rows(s), 10);
  const std::array<std::string, 11> captions = Main_Ws_Captions();
  const std::string t = Trace(s, &captions);
  // The texts of each line, by y, left to right.
  std::map<int, std::vector<std::pair<int, std::string>>> lines;
  std::istringstream in(t);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("TEXTOUT", 0) != 0) continue;
    const size_t open = line.find('"'), close = line.rfind('"');
    int y = 0, x = 0;
    std::istringstream(line.substr(close + 1)) >> y >> x;
    lines[y].push_back({x, basic::RTrim(line.substr(open + 1, close - open - 1))});
  }
  // Caption -> the four amounts beside it.
  std::map<std::string, std::vector<double>> row;
  for (auto& [y, texts] : lines) {
    std::sort(texts.begin(), texts.end());
    if (texts.size() != 5) continue;
    for (int r = 1; r <= 10; ++r)
      if (texts[0].second == kMainWsCaptions[r])
        for (int k = 1; k <= 4; ++k) {
          std::string figure = texts[k].second;
          figure.erase(std::remove(figure.begin(), figure.end(), ','), figure.end());
          row[kMainWsCaptions[r]].push_back(basic::Val(figure));
        }
  }
  ASSERT_EQ(row.size(), 10u) << "each of the ten rows with its four columns\n" << t;
  struct Year {
    int column;
    double standard, exemption, taxable;
  };
  const Year years[] = {{0, 7350, 2800, 87050}, {1, 7600, 2900, 86600}, {2, 7350, 2800, 87050}, {3, 7600, 2900, 86600}};
  for (const Year& y : years) {
    SCOPED_TRACE("column " + std::to_string(y.column + 1));
    const auto at = [&](const char* caption) { return row[caption][y.column]; };
    EXPECT_EQ(at("Income Less Adjustments") + at("Short-Term Capital Gain (Loss)") + at("Long-Term Capital Gain (Loss)"),
              at("Adjusted Gross Income"));
    EXPECT_EQ(at("Standard Deduction"), y.standard);
    EXPECT_EQ(at("Adjusted Gross Income") - std::max(at("Itemized Deductions"), at("Standard Deduction")) -
                  at("Qualified Business Income Deduction") - at("Number of Exemptions") * y.exemption,
              at("Taxable Income"));
    EXPECT_EQ(at("Taxable Income"), y.taxable);
  }
}

// ---- Margins ----------------------------------------------------------------------------------

TEST_F(Page_Setup_Rules, MarginsShowInInchesToFourDecimals) {
  const struct {
    float twips;
    const char* text;
  } cases[] = {{1080, "0.75\""}, {1000, "0.6944\""}, {0, "0\""}, {1440, "1\""}, {2160, "1.5\""}};
  for (const auto& c : cases) EXPECT_EQ(Unit_Text(c.twips, 1440) + kInchSign, c.text) << c.twips;
}

TEST_F(Page_Setup_Rules, MarginsAreCheckedAgainstThePrintableAreaAndOkKeepsThemInTwips) {
  // The virtual printer prints 8 x 10.5 inches of a Letter page.
  gTopMargin = gLetterTopMargin = 720;
  Margins_Form f;
  Margins_Load(f);
  EXPECT_EQ(f.text[2], "0.5\"");
  EXPECT_EQ(f.list_index[2], 2);
  // 1. A left margin that leaves no width is refused and put back.
  f.text[1] = "1";
  Margins_Check(f, 1);
  ASSERT_FALSE(f.invalid);
  f.text[0] = "7.5";
  Margins_Check(f, 0);
  EXPECT_TRUE(f.invalid);
  EXPECT_TRUE(shown(640));
  EXPECT_EQ(f.text[0], "0\"");
  // 2. The top moves the letter's first-page top by as much.
  f.text[2] = "1";
  Margins_Check(f, 2);
  ASSERT_FALSE(f.invalid);
  EXPECT_EQ(f.text[4], "1\"");
  // 3. A first-page top above the top margin: message 573 and the top margin's text.
  f.text[4] = "0.25";
  Margins_Check(f, 4);
  EXPECT_TRUE(shown(573));
  EXPECT_EQ(f.text[4], "1\"");
  // 4. OK keeps them in twips and marks the plan changed.
  f.current = 2;
  Margins_OK(f);
  EXPECT_TRUE(f.closed);
  EXPECT_FLOAT_EQ(gRightMargin, 1440);
  EXPECT_FLOAT_EQ(gTopMargin, 1440);
  EXPECT_FLOAT_EQ(gLetterTopMargin, 1440);
  EXPECT_EQ(gPlanChanged, -1);
  EXPECT_EQ(gPreviewStale, -1);
  // 5. Save as Default writes the section; the settings load reads it back.
  Margins_Form g;
  Margins_Load(g);
  g.text[3] = "0.75";
  g.current = 3;
  Margins_Save_Default(g);
  EXPECT_TRUE(shown(610));
  const std::string ini = read_all(gIniPath);
  for (const char* k : {"Right_Margin=1440", "Bottom_Margin=1080", "Width_Was_ScaleWidth=0", "Height_Was_ScaleHeight=0"})
    EXPECT_NE(ini.find(k), std::string::npos) << k << "\n" << ini;
  gRightMargin = gBottomMargin = 0;
  Load_Print_Settings_From_Ini();
  EXPECT_FLOAT_EQ(gRightMargin, 1440);
  EXPECT_FLOAT_EQ(gBottomMargin, 1080);
}

TEST_F(Page_Setup_Rules, MarginKeysKeepTheTextShort) {
  std::string text = "1.2345";
  int caret = 6, selection = 0;
  Number_Entry_Key(text, caret, selection, '6', false);
  EXPECT_EQ(text, "1.2346") << "never more than six characters";
  caret = 1;
  selection = 0;
  Number_Entry_Key(text, caret, selection, '.', false);
  EXPECT_EQ(text, "1.2346") << "a second point is refused";
  Number_Entry_Key(text, caret, selection, 'x', false);
  EXPECT_EQ(text, "1.2346");
}

// ---- Printer choice -----------------------------------------------------------------------------

// A desktop printer that prints to the paper's edges, beside the virtual printer.
class Edge_Printer : public printer::Device {
 public:
  std::string Device_Name() const override { return "Office & Home Laser"; }
  std::string Port() const override { return "usb"; }
  std::vector<printer::Paper_Info> Papers() const override {
    std::vector<printer::Paper_Info> p = printer::Device::Papers();
    for (auto& paper : p) paper.margin_left = paper.margin_top = paper.margin_right = paper.margin_bottom = 0;
    return p;
  }
  bool Start_Doc(const std::string&) override { return true; }
  bool Print_Page(printer::Page page) override {
    draw::DeleteMetaFile(page.metafile);
    return true;
  }
  bool End_Doc() override { return true; }
  void Abort_Doc() override {}
};

class Printer_Choice : public Page_Setup_Rules {
 protected:
  void SetUp() override {
    Page_Setup_Rules::SetUp();
    printer::Desktop_Printers d;
    d.names = [] { return std::vector<std::string>{"Office & Home Laser"}; };
    d.default_name = [this] {
      ++default_asked_;
      return std::string("Office & Home Laser");
    };
    d.open = [](const std::string& name) -> std::unique_ptr<printer::Device> {
      if (name != "Office & Home Laser") return nullptr;
      return std::make_unique<Edge_Printer>();
    };
    printer::Set_Desktop_Printers(std::move(d));
  }
  void TearDown() override {
    printer::Set_Desktop_Printers({});
    printer::Printer().Reset();
    Page_Setup_Rules::TearDown();
  }
  int default_asked_ = 0;
};

TEST_F(Printer_Choice, TheChosenPrinterIsTheProgramsOwnAndItsMarginsFit) {
  printer::Printer_Object& p = printer::Printer();
  p.FontName = "Times New Roman";
  p.FontSize = 12;
  gLeftMargin = gRightMargin = 720;
  gTopMargin = gBottomMargin = gLetterTopMargin = 720;
  EXPECT_EQ(Printer_Label_Text(), "Karvel Virtual Printer") << "a printer without a port is named alone";
  Printer_Setup_Choice c;
  c.name = "Office & Home Laser";
  c.paper = printer::kPaperLegal;
  c.orientation = printer::kLandscape;
  ASSERT_TRUE(Apply_Printer_Choice(c));
  EXPECT_EQ(p.DeviceName(), "Office & Home Laser");
  EXPECT_EQ(p.PaperSize(), printer::kPaperLegal);
  EXPECT_EQ(p.Orientation(), printer::kLandscape);
  EXPECT_EQ(p.FontName, "Times New Roman") << "the printer font stays";
  EXPECT_DOUBLE_EQ(p.FontSize, 12);
  EXPECT_EQ(Printer_Label_Text(), "Office & Home Laser on usb");
  // A printer that prints to the edges: each margin a quarter inch wider.
  EXPECT_FLOAT_EQ(gLeftMargin, 1080);
  EXPECT_FLOAT_EQ(gRightMargin, 1080);
  EXPECT_FLOAT_EQ(gTopMargin, 1080);
  EXPECT_FLOAT_EQ(gBottomMargin, 1080);
  EXPECT_FLOAT_EQ(gLetterTopMargin, 1080);
  // The choice is in the program's settings; the next load takes it again.
  EXPECT_NE(read_all(gIniPath).find("Device=Office & Home Laser,karvel,usb"), std::string::npos);
  p.Reset();
  Load_Print_Settings_From_Ini();
  EXPECT_EQ(p.DeviceName(), "Office & Home Laser");
  EXPECT_EQ(default_asked_, 0) << "the desktop's default printer is neither read nor set";
}

TEST_F(Printer_Choice, APrinterThatCannotBeOpenedChangesNothing) {
  Printer_Setup_Choice c;
  c.name = "Gone Printer";
  EXPECT_FALSE(Apply_Printer_Choice(c));
  EXPECT_TRUE(shown(706));
  EXPECT_EQ(printer::Printer().DeviceName(), "Karvel Virtual Printer");
  EXPECT_EQ(read_all(gIniPath).find("Device="), std::string::npos);
}

// Margins saved on one printer and read on another.
TEST_F(Printer_Choice, PrintOffsetsFollowThePrintableArea) {
  struct Case {
    bool edge_printer;
    Int16 width_flag, height_flag;
    float before, after;
  } cases[] = {
      {true, 0, 0, 0, 360},     // saved with hardware margins, read on an edge printer: a quarter inch more
      {true, -1, -1, 720, 720}, // saved on an edge printer, read on one: as they were
      {false, -1, -1, 720, 360},// saved on an edge printer, read with hardware margins: a quarter inch less
      {false, -1, -1, 200, 200},// below a quarter inch: not changed
      {false, 0, 0, 720, 720},
  };
  for (const Case& c : cases) {
    if (c.edge_printer) printer::Printer().Select("Office & Home Laser");
    else printer::Printer().Select("Karvel Virtual Printer");
    gLeftMargin = gRightMargin = gTopMargin = gBottomMargin = gLetterTopMargin = c.before;
    Int16 w = c.width_flag, h = c.height_flag;
    Fit_Print_Offsets(w, h);
    for (float m : {gLeftMargin, gRightMargin, gTopMargin, gBottomMargin, gLetterTopMargin})
      EXPECT_FLOAT_EQ(m, c.after) << c.edge_printer << " " << c.width_flag << " " << c.before;
  }
}

// ---- Printer font -----------------------------------------------------------------------------

TEST_F(Page_Setup_Rules, APrinterFontThatDiffersGoesOnThePrinterAndMarksThePlan) {
  printer::Printer_Object& p = printer::Printer();
  gPrintFontName = "Arial";
  gPrintFontSize = 10;
  Check_Printer_Font("Arial", 10, 0, 0);
  EXPECT_EQ(gPlanChanged, 0) << "the same font changes nothing";
  Check_Printer_Font("Courier New", 9, -1, 0);
  EXPECT_EQ(p.FontName, "Courier New");
  EXPECT_DOUBLE_EQ(p.FontSize, 9);
  EXPECT_TRUE(p.FontBold);
  EXPECT_EQ(gPrintFontName, "Courier New");
  EXPECT_EQ(gPlanChanged, -1);
  EXPECT_EQ(gPreviewStale, -1);
  EXPECT_EQ(gChangedSinceBackup, -1);
}

// A name no printer face can carry is refused as the printer's font name refuses it: the printer
// keeps its face, the size and style chosen with it are still taken, and the plan keeps the face
// the printer has (so a later Save as Default writes no such name into the settings file).
TEST_F(Page_Setup_Rules, APrinterFontNameNoFaceCanCarryLeavesThePrintersFace) {
  printer::Printer_Object& p = printer::Printer();
  struct Case {
    std::string name;
    const char* face;  // the printer's face afterwards
  } cases[] = {
      {std::string(32, 'W'), "Arial"},                      // longer than 31 characters
      {"Caf\xE9 Sans", "Arial"},                            // a character beyond printable ASCII
      {"Tab\tFace", "Arial"},                               // a control character
      {std::string(31, 'W'), "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"},  // 31 characters are a name
      {"Courier New", "Courier New"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p.FontName = "Arial";
    p.FontSize = 10;
    p.FontBold = false;
    gPrintFontName = "Arial";
    gPrintFontSize = 10;
    gPrintFontBold = 0;
    gPlanChanged = 0;
    Check_Printer_Font(c.name, 12, -1, 0);
    EXPECT_EQ(p.FontName, c.face);
    EXPECT_EQ(gPrintFontName, c.face);
    EXPECT_DOUBLE_EQ(p.FontSize, 12);
    EXPECT_TRUE(p.FontBold);
    EXPECT_EQ(gPlanChanged, -1);
  }
}

}  // namespace
