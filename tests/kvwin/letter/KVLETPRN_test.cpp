// The client letter printed through the print job into a PDF and read back word by word with
// its place on the page: where the header, the body and the footer stand, the underlines, the
// file-name footer line, the letter's pages, and which print ranges take the letter.
#include "kvwin/letter/KVLETPRN.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <array>
#include <regex>
#include <stdlib.h>

#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/files/KVBACKUP.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/letter/KVLETTER.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/print/KVPDFWRT.h"
#include "kvwin/print/KVPRTDLG.h"
#include "kvwin/print/KVPRTJOB.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "platform/draw/draw.h"
#include "platform/forms/forms.h"
#include "platform/printer/printer.h"
#include "tests/common/run_command.h"
#include "tests/kvwin/letter/letter_fixture.h"
#include "tests/kvwin/print/print_fixture.h"

namespace {

using basic::Int16;

// One word of a PDF page as the reader places it, in points from the paper's top left.
struct Word {
  int page = 0;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::string text;
};

// The virtual printer's paper (US Letter) and its printable area, a quarter inch in from each
// edge: 612 x 792 points, 18 points of offset.
constexpr double kPaperHeight = 792, kOffset = 18;

class Letter_Print : public Letter_Fixture {
 protected:
  void SetUp() override {
    Letter_Fixture::SetUp();
    Record_Shown_Messages(true);
    Shown_Message_Log().clear();
    Clean_Print_Device();
    Reset_Print_Job_State();
    Reset_Plan_Print_Settings();
    kept_hook_ = Print_Item_Hooks().client_letter;
    // As the program's start-up installs it.
    Print_Item_Hooks().client_letter = Print_Client_Letter;
    // A folder of this run's own: other runs of the suite on the machine print the same tests
    // at the same time, and a shared folder lets one remove the other's PDF under its reader.
    std::string pattern = (std::filesystem::path(testing::TempDir()) /
                           ("kvletprn_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
                            "_XXXXXX"))
                              .string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    Print_Item_Hooks().client_letter = kept_hook_;
    Clean_Print_Device();
    Reset_Print_Job_State();
    Reset_Plan_Print_Settings();
    Record_Shown_Messages(false);
    std::filesystem::remove_all(dir_);
    Letter_Fixture::TearDown();
  }
  void Margins(float top, float letter_top, float bottom) {
    gTopMargin = top;
    gLetterTopMargin = letter_top;
    gBottomMargin = bottom;
    gLeftMargin = gRightMargin = 1440;
  }
  // Prints the range into a PDF through the job as the Print dialog's OK runs it; the file must
  // pass a strict reader.
  std::vector<Word> Print(Int16 items = kPrintCurrentWorksheet) {
    gActiveWindow = -4;
    Print_Request r;
    r.Target = kPrintToPdf;
    r.Items = items;
    r.Path = (std::filesystem::path(dir_) / "letter.pdf").string();
    Run_Print_Request(r);
    gActiveWindow = 0;
    std::string out;
    EXPECT_EQ(kvtest::Run_Command("qpdf --check '" + r.Path + "'", &out), 0) << out;
    pdf_ = r.Path;
    return Words(r.Path);
  }
  static std::vector<Word> Words(const std::string& path) {
    std::string out;
    EXPECT_EQ(kvtest::Run_Command("pdftotext -bbox '" + path + "' -", &out), 0) << out;
    std::vector<Word> words;
    int page = 0;
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::size_t at = 0;
    for (std::size_t next; (next = out.find('\n', at)) != std::string::npos; at = next + 1) {
      const std::string line = out.substr(at, next - at);
      if (line.find("<page ") != std::string::npos) ++page;
      std::smatch m;
      if (std::regex_search(line, m, word))
        words.push_back({page, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
    }
    return words;
  }
  static const Word* Find(const std::vector<Word>& words, const std::string& text, int page = 1) {
    for (const Word& w : words)
      if (w.text == text && w.page == page) return &w;
    return nullptr;
  }
  // The page's content streams, uncompressed.
  std::string Content() const {
    std::string out;
    EXPECT_EQ(kvtest::Run_Command("qpdf --qdf --object-streams=disable '" + pdf_ + "' -", &out), 0);
    return out;
  }
  // The letter, the active window, printed on the virtual printer: its pages.
  static const auto& Printed_On_The_Printer() {
    gActiveWindow = -4;
    Print_Request r;
    r.Target = kPrintToPrinter;
    EXPECT_EQ(Run_Print_Request(r), basic::True);
    gActiveWindow = 0;
    return printer::Printer().Virtual()->Pages();
  }
  void Write(Int16 editor, const std::string& text) {
    gActiveLetterEditor = editor;
    Type(text);
    gActiveLetterEditor = 0;
  }
  static int Count(Int16 number) {
    int n = 0;
    for (const auto& m : Shown_Message_Log()) n += m.first == number;
    return n;
  }
  std::string dir_, pdf_;
  std::function<void()> kept_hook_;
};

// The header stands at the top margin, the body starts under the header (on the first page at
// the letter's first-page top margin plus the header's height), later pages start their body
// under their own header, and the footer's last line ends on the bottom margin.
TEST_F(Letter_Print, TheBodyStartsUnderTheHeaderAndEndsAboveTheFooter) {
  struct Case {
    const char* what;
    float top, letter_top, bottom;  // twips
  } cases[] = {
      {"one top margin", 720, 720, 720},
      {"a first-page top margin an inch below the top margin", 720, 2160, 720},
      {"no margins at all", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Read_Sample();
    Margins(c.top, c.letter_top, c.bottom);
    Write(1, "ACME Tax Advisors\r\n12 Main Street");
    Write(2, "First footer");
    Write(3, "Later header");
    Write(4, "Later footer");
    Type("Dear client,");
    for (int i = 1; i <= 60; ++i) Type("\r\nLine" + std::to_string(i) + " of the letter.");
    Store();
    const auto words = Print();
    const Word* acme = Find(words, "ACME");
    const Word* street = Find(words, "Street");
    const Word* dear = Find(words, "Dear");
    const Word* foot = Find(words, "First");
    ASSERT_TRUE(acme && street && dear && foot);
    // 12-point Times: a line is 13.8 points (1.15 x the size); the reader's word box starts a
    // little under the line's top. The header's first line starts at the top margin.
    const double top = kOffset + c.top / 20;
    EXPECT_GE(acme->y0, top);
    EXPECT_LT(acme->y0, top + 4);
    EXPECT_LT(street->y1, dear->y0) << "the body's first line lies under the header";
    // The body's first line: the first-page top margin plus two header lines.
    EXPECT_NEAR(dear->y0 - acme->y0, (c.letter_top - c.top) / 20 + 2 * 13.8, 0.6);
    // The footer's last line ends on the bottom margin, above the printable area's end.
    const double bottom = kPaperHeight - kOffset - c.bottom / 20;
    EXPECT_LE(foot->y1, bottom + 0.5);
    EXPECT_GT(foot->y1, bottom - 6);
    // Every body line of the first page ends above the footer.
    for (const Word& w : words)
      if (w.page == 1 && w.text.rfind("Line", 0) == 0) EXPECT_LT(w.y1, foot->y0) << w.text;
    // The second page: its own header at the top margin, its body under it.
    const Word* later = Find(words, "Later", 2);
    ASSERT_TRUE(later);
    EXPECT_NEAR(later->y0, acme->y0, 0.6);
    double first_body = 1e9;
    for (const Word& w : words)
      if (w.page == 2 && w.text.rfind("Line", 0) == 0) first_body = std::min(first_body, w.y0);
    EXPECT_NEAR(first_body - later->y0, 13.8, 0.6);
    Clean_Print_Device();
    Reset_Print_Job_State();
    Reset_Letter_Document();
  }
}

// On the virtual printer the letter's regions stand where they stand in the PDF: the header at
// the top margin, the body at the first-page top margin plus the header, the footer ending on the
// bottom margin; an underlined word gets a line under it.
TEST_F(Letter_Print, TheVirtualPrinterPrintsTheSamePlaces) {
  Read_Sample();
  Margins(720, 2160, 720);
  Write(1, "ACME Tax Advisors\r\n12 Main Street");
  Write(2, "First footer");
  Letter_Atx(0).FText("{\\rtf1 Dear \\ul client\\ul0 ,}");
  Store();
  const auto& printed = Printed_On_The_Printer();
  ASSERT_EQ(printed.size(), 1u);
  const std::string trace = draw::Trace_Meta_File(printed[0].metafile);
  // "TEXTOUT "text" y x" in printer pixels, 600 to the inch (2.4 twips each).
  const auto y_of = [&](const std::string& text) {
    const std::size_t at = trace.find("TEXTOUT \"" + text + "\" ");
    return at == std::string::npos ? -1 : std::stoi(trace.substr(at + 11 + text.size()));
  };
  // A 12-point line is 276 twips (1.15 x 240). The header at 720 twips: 300 pixels; the body at
  // 2160 + 2 x 276 = 2712 twips: 1130 pixels; the footer at the top margin plus the usable
  // height (15120 - 720 - 720 = 13680) less its line, 14124 twips: 5885 pixels.
  EXPECT_EQ(y_of("ACME Tax Advisors"), 300) << trace;
  EXPECT_EQ(y_of("Dear"), 1130) << trace;
  EXPECT_EQ(y_of("First footer"), 5885) << trace;
  // The underline: a line under "client", below its baseline (2712 + 216 = 2928 twips, 1220
  // pixels) and above the line's end (2988 twips, 1245 pixels).
  const std::regex line(R"re(MOVETO (-?\d+) (-?\d+)\nLINETO (-?\d+) (-?\d+))re");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(trace, m, line)) << trace;
  EXPECT_GT(std::stoi(m[1]), 1220);
  EXPECT_LT(std::stoi(m[1]), 1245);
  EXPECT_EQ(m[1], m[3]) << "a level line";
  EXPECT_LT(std::stoi(m[2]), std::stoi(m[4]));
}

// Underlined words get a line under them from their first letter to their last; an underlined
// tab between two underlined words underlines the gap; plain words get none.
TEST_F(Letter_Print, UnderlinedTextIsUnderlinedInThePdf) {
  Read_Sample();
  Margins(720, 720, 720);
  Letter_Atx(0).FText("{\\rtf1 Plain \\ul Signed\\tab here\\ul0  plain}");
  Store();
  const auto words = Print();
  const Word* signed_word = Find(words, "Signed");
  const Word* here = Find(words, "here");
  ASSERT_TRUE(signed_word && here);
  // The letter's lines: x1 y m x2 y l S, in points.
  std::vector<std::array<double, 3>> rules;
  static const std::regex rule(R"re(([0-9.]+) ([0-9.]+) m ([0-9.]+) ([0-9.]+) l S)re");
  const std::string content = Content();
  for (auto it = std::sregex_iterator(content.begin(), content.end(), rule); it != std::sregex_iterator(); ++it)
    rules.push_back({std::stod((*it)[1]), std::stod((*it)[3]), kPaperHeight - std::stod((*it)[2])});
  ASSERT_FALSE(rules.empty()) << content;
  double from = 1e9, to = 0;
  for (const auto& r : rules) {
    // Just under the words' baseline, within their descent.
    EXPECT_GT(r[2], signed_word->y1 - 3.5);
    EXPECT_LT(r[2], signed_word->y1 + 1.5);
    from = std::min(from, r[0]);
    to = std::max(to, r[1]);
  }
  EXPECT_NEAR(from, signed_word->x0, 1);
  EXPECT_NEAR(to, here->x1, 1);
  // The gap of the tab is covered: the lines join from "Signed" to "here".
  double reach = from;
  std::sort(rules.begin(), rules.end());
  for (const auto& r : rules)
    if (r[0] <= reach + 1) reach = std::max(reach, r[1]);
  EXPECT_NEAR(reach, here->x1, 1) << "no break in the underline";
}

// With the file name to print, each footer ends with the plan's path in a smaller face, an empty
// footer holds the path alone; after the print the footers hold their own text again and a
// bottom margin below 0.05 inch is back as it was.
TEST_F(Letter_Print, TheFileNameEndsEveryFooter) {
  struct Case {
    const char* what;
    Int16 print_file_name;
    const char* first_footer;
    float bottom;
    bool shown;
  } cases[] = {
      {"a footer with text", -1, "Thank you", 720, true},
      {"an empty first footer", -1, "", 57.6f, true},
      {"the file name not asked for", 0, "Thank you", 720, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Read_Sample();
    Margins(720, 720, c.bottom);
    gClientFile = "/home/preparer/plans/SMITH (2017).KV";
    gPrintEmptyWs(1) = c.print_file_name;
    if (*c.first_footer) Write(2, c.first_footer);
    Write(4, "Page two");
    Type("Dear client,");
    for (int i = 1; i <= 60; ++i) Type("\r\nLine " + std::to_string(i) + ".");
    Store();
    const std::string footer2 = gLetterTexts(2), footer4 = gLetterTexts(4);
    const auto words = Print();
    for (int page : {1, 2}) {
      const Word* path = Find(words, "/home/preparer/plans/SMITH", page);
      EXPECT_EQ(path != nullptr, c.shown) << "page " << page;
      if (!path) continue;
      // The last line of the footer, left at the margin, in 7.5 points (three quarters of the
      // printer font's 10), ending on the bottom margin or 0.05 inch above the paper's area.
      EXPECT_NEAR(path->x0, kOffset + 72, 1);
      EXPECT_LT(path->y1 - path->y0, 9);
      EXPECT_LE(path->y1, kPaperHeight - kOffset - std::max(c.bottom, 72.0f) / 20 + 0.5);
      const Word* other = Find(words, page == 1 ? "Thank" : "two", page);
      if (page == 2 || *c.first_footer) {
        ASSERT_TRUE(other);
        EXPECT_LT(other->y1, path->y0) << "the path comes after the footer's text";
      }
    }
    EXPECT_EQ(Count(493), 0);
    Letter_Editors_To_Texts();
    EXPECT_EQ(gLetterTexts(2), footer2);
    EXPECT_EQ(gLetterTexts(4), footer4);
    EXPECT_FLOAT_EQ(gBottomMargin, c.bottom);
    gPrintEmptyWs(1) = 0;
    gClientFile.clear();
    Clean_Print_Device();
    Reset_Print_Job_State();
    Reset_Letter_Document();
  }
}

// The letter's pages are counted: the PDF's first pages are the letter's, the worksheets follow
// on their own pages; a line taller than the room a page leaves stops the job with a message.
TEST_F(Letter_Print, TheLettersPagesAreCounted) {
  Read_Sample();
  Margins(720, 720, 720);
  Type("Dear client,");
  for (int i = 1; i <= 60; ++i) Type("\r\nLine " + std::to_string(i) + ".");
  Store();
  Print();
  EXPECT_EQ(gLetterPages, 2);
  std::string out;
  ASSERT_EQ(kvtest::Run_Command("pdfinfo '" + pdf_ + "'", &out), 0);
  EXPECT_NE(out.find("Pages:           2"), std::string::npos) << out;
  // A header that leaves less room than one line of the body.
  Clean_Print_Device();
  Reset_Print_Job_State();
  std::string tall;
  for (int i = 0; i < 55; ++i) tall += "Header line\r\n";
  Write(1, tall);
  Store();
  Shown_Message_Log().clear();
  Print();
  EXPECT_EQ(Count(486), 1);
  EXPECT_NE(gPrintAbort, 0);
  EXPECT_EQ(gLetterPages, 0);
}

// A line taller than the body region of its page stops the job with the message of its cause:
// 699 when no header or footer takes room and the paper itself is too small, 486 when a footer,
// a following-pages header or a taller first-page header takes it. Two-inch top and bottom
// margins leave 468 points of body on the letter-size paper (792 points less the printable
// area's 18-point offsets and the margins), enough for the job's own page measure; a 500-point
// line (575 points high, 1.15 times its size) is taller than that, a 300-point one (345) is not.
TEST_F(Letter_Print, ALineTallerThanThePageStopsTheJobWithTheMessageOfItsCause) {
  Read_Sample();
  struct Case {
    const char* what;
    double points;
    Int16 editor;  // the header or footer editor that holds a line, 0 none
    Int16 message;  // 0: the letter prints
  } cases[] = {
      {"no header or footer: the paper is too small", 500, 0, 699},
      {"a footer takes room", 500, 2, 486},
      {"a following pages' footer takes room", 500, 4, 486},
      {"a first-page header taller than the following pages'", 500, 1, 486},
      {"a following pages' header takes room", 500, 3, 486},
      {"the line fits the paper", 300, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clean_Print_Device();
    Reset_Print_Job_State();
    Reset_Letter_Document();
    Margins(2880, 2880, 2880);
    Type("Big");
    richtext::Editor& e = Letter_Atx(0);
    e.SelStart(0);
    e.SelLength(e.TextLength());
    e.FontSize(c.points);
    if (c.editor != 0) Write(c.editor, "Note");
    Store();
    Shown_Message_Log().clear();
    gActiveWindow = -4;
    Print_Request r;
    r.Target = kPrintToPdf;
    r.Path = (std::filesystem::path(dir_) / "tall.pdf").string();
    Run_Print_Request(r);
    gActiveWindow = 0;
    EXPECT_EQ(Count(486), c.message == 486 ? 1 : 0);
    EXPECT_EQ(Count(699), c.message == 699 ? 1 : 0);
    EXPECT_EQ(gPrintAbort != 0, c.message != 0);
    if (c.message == 0) EXPECT_GE(gLetterPages, 1);
  }
  Clean_Print_Device();
  Reset_Print_Job_State();
  Reset_Letter_Document();
}

// A plan changed since its last automatic backup is backed up as its letter prints; an unchanged
// one is not.
TEST_F(Letter_Print, AChangedPlanIsBackedUpAsItsLetterPrints) {
  struct Case {
    Int16 changed;
    int backups;
  } cases[] = {{basic::True, 1}, {basic::False, 0}};
  const auto kept = Backup_Writer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.changed);
    Read_Sample();
    Type("Dear client,");
    Store();
    int written = 0;
    Backup_Writer() = [&written](Int16) { ++written; };
    gChangedSinceBackup = c.changed;
    Print();
    EXPECT_EQ(written, c.backups);
    Backup_Writer() = kept;
    gChangedSinceBackup = 0;
    Clean_Print_Device();
    Reset_Print_Job_State();
    Reset_Letter_Document();
  }
}

// All Active Worksheets and Worksheets Marked in the List print the letter first when it is
// marked and holds text; an unmarked letter, or an empty one, is left out without a message and
// the worksheets still print.
TEST_F(Letter_Print, TheRangesTakeTheLetterWhenMarkedAndWritten) {
  struct Case {
    const char* what;
    Int16 items;
    bool marked, written, printed;
  } cases[] = {
      {"all active, marked and written", kPrintAllActive, true, true, true},
      {"all active, not marked", kPrintAllActive, false, true, false},
      {"all active, marked but empty", kPrintAllActive, true, false, false},
      {"marked in the list, written", kPrintMarked, true, true, true},
      {"marked in the list, empty", kPrintMarked, true, false, false},
  };
  Int16 letter = -4, federal = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Read_Sample();
    // The worksheet list as the start-up reads it.
    Load_Window_Titles();
    ASSERT_NE(Ws_List_Position(letter), 0);
    Margins(720, 720, 720);
    if (c.written) Type("Dear client,");
    Store();
    for (Int16 p = 1; p <= gWsPrintFlags.UBound(); ++p) gWsPrintFlags(p) = 0;
    gWsPrintFlags(Ws_List_Position(letter)) = c.marked ? basic::True : basic::False;
    gWsPrintFlags(Ws_List_Position(federal)) = basic::True;
    Shown_Message_Log().clear();
    const auto words = Print(c.items);
    const Word* dear = Find(words, "Dear");
    EXPECT_EQ(dear != nullptr, c.printed);
    EXPECT_EQ(gLetterPages, c.printed ? 1 : 0);
    // The first worksheet follows the letter on its own page: the federal main worksheet, or with
    // all active items the summary report that comes before it in the list.
    const char* first_word = c.items == kPrintAllActive ? "Summary" : "Filing";
    const Word* filing = nullptr;
    for (const Word& w : words)
      if (w.text == first_word && !filing) filing = &w;
    ASSERT_TRUE(filing);
    EXPECT_EQ(filing->page, c.printed ? 2 : 1);
    EXPECT_EQ(Count(493), 0);
    if (!c.written) EXPECT_EQ(gWsPrintFlags(Ws_List_Position(letter)), 0) << "an empty letter leaves the list";
    Clean_Print_Device();
    Reset_Print_Job_State();
    Reset_Letter_Document();
  }
}

// In a PDF every word is a text run of its own at the place the layout gave it (the blanks make
// no text), a backslash and the parentheses of the letter's text are escaped, and a face the
// printer does not have keeps its own name in the runs' face list while the PDF declares the
// printer font that measured it; a face named again in other letter case is the same face.
TEST_F(Letter_Print, EachWordIsARunOfADeclaredFaceWithItsTextEscaped) {
  Read_Sample();
  Margins(720, 720, 720);
  Letter_Atx(0).FText(
      "{\\rtf1{\\fonttbl{\\f0 Times New Roman;}{\\f1 DejaVu Sans;}{\\f2 times new roman;}}\\f0 Hello   world\\par "
      "\\f1 C:\\\\Plans\\\\SMITH (2017)\\par\\f2 Regards}");
  Store();
  const auto words = Print();
  const std::string content = Content();
  EXPECT_NE(content.find("(Hello) Tj"), std::string::npos) << content;
  EXPECT_NE(content.find("(world) Tj"), std::string::npos) << content;
  EXPECT_EQ(content.find("(Hello "), std::string::npos) << "the blanks are no text";
  // The three blanks: a quarter of an em each in Times New Roman (512 of 2048 units), 9 points
  // at 12 points.
  const Word* hello = Find(words, "Hello");
  const Word* world = Find(words, "world");
  ASSERT_TRUE(hello && world);
  EXPECT_NEAR(world->x0 - hello->x1, 9, 0.6);
  // The backslashes doubled, the parentheses escaped; the reader gets the text as typed.
  EXPECT_NE(content.find("(C:\\\\Plans\\\\SMITH) Tj"), std::string::npos) << content;
  EXPECT_NE(content.find("(\\(2017\\)) Tj"), std::string::npos) << content;
  EXPECT_TRUE(Find(words, "C:\\Plans\\SMITH"));
  EXPECT_TRUE(Find(words, "(2017)"));
  // The faces: Times New Roman the first (/L1 to /L4), DejaVu Sans the second (/L5 to /L8),
  // declared as Arial, the printer font of its family; every font a run names is declared.
  std::string raw;
  {
    std::ifstream in(pdf_, std::ios::binary);
    raw.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  EXPECT_NE(raw.find("/Name /L1 /BaseFont /TimesNewRoman /Encoding"), std::string::npos);
  EXPECT_NE(raw.find("/Name /L5 /BaseFont /Arial /Encoding"), std::string::npos);
  EXPECT_NE(raw.find("/Name /L8 /BaseFont /Arial,BoldItalic /Encoding"), std::string::npos);
  EXPECT_EQ(raw.find("/BaseFont /DejaVu"), std::string::npos);
  EXPECT_EQ(raw.find("/Name /L9 "), std::string::npos) << "a face named in other letter case is the same face";
  EXPECT_TRUE(Find(words, "Regards"));
  static const std::regex named(R"re(/L(\d+) \d+ Tf)re");
  for (auto it = std::sregex_iterator(raw.begin(), raw.end(), named); it != std::sregex_iterator(); ++it)
    EXPECT_NE(raw.find("/Name /L" + (*it)[1].str() + " /BaseFont"), std::string::npos) << (*it)[0];
}

// Cancel in the progress box, which the page end lets act between the pages, stops the letter
// after the page it ends, on the printer and in a PDF (which is then not written).
TEST_F(Letter_Print, CancelBetweenPagesStopsTheLetter) {
  for (Int16 target : {kPrintToPdf, kPrintToPrinter}) {
    SCOPED_TRACE(target == kPrintToPdf ? "PDF" : "printer");
    Read_Sample();
    Margins(720, 720, 720);
    Type("Dear client,");
    for (int i = 1; i <= 150; ++i) Type("\r\nLine " + std::to_string(i) + ".");
    Store();
    gLetterPages = 0;
    // The user presses Cancel while the first page ends.
    forms::Set_Pending_Events_Hook([] {
      if (gLetterPages >= 1) gPrintAbort = basic::True;
    });
    gActiveWindow = -4;
    Print_Request r;
    r.Target = target;
    r.Path = (std::filesystem::path(dir_) / "cancelled.pdf").string();
    Run_Print_Request(r);
    gActiveWindow = 0;
    forms::Set_Pending_Events_Hook(nullptr);
    EXPECT_EQ(gLetterPages, 1);
    EXPECT_NE(gPrintAbort, 0);
    if (target == kPrintToPdf) EXPECT_FALSE(std::filesystem::exists(r.Path));
    Clean_Print_Device();
    Reset_Print_Job_State();
    Reset_Letter_Document();
  }
}

// A page break in the letter starts the next page in the PDF where it does on the printer, and
// the PDF and the printer make as many pages; a page break in a header ends the header's text.
TEST_F(Letter_Print, APageBreakStartsTheNextPageInThePdfAsOnThePrinter) {
  Read_Sample();
  Margins(720, 1440, 720);
  Letter_Atx(1).FText("{\\rtf1 ACME Tax Advisors\\par\\pagebb Hidden line}");
  Letter_Atx(0).FText("{\\rtf1 Dear client,\\par Until the break.\\par\\pagebb After the break.\\par\\pard The end.}");
  Store();
  const auto words = Print();
  for (const Word& w : words) EXPECT_NE(w.text, "Hidden") << "page " << w.page;
  const Word* acme = Find(words, "ACME");
  const Word* dear = Find(words, "Dear");
  ASSERT_TRUE(acme && dear);
  // The body under the header's one line: the first-page top margin (72 points) and 13.8 points.
  EXPECT_NEAR(dear->y0 - acme->y0, (1440 - 720) / 20 + 13.8, 0.6);
  const Word* until = Find(words, "Until");
  const Word* after = Find(words, "After", 2);
  ASSERT_TRUE(until && after);
  EXPECT_TRUE(Find(words, "end.", 2));
  // The second page's body starts at the top margin, under no header.
  EXPECT_NEAR(after->y0, kOffset + 720 / 20, 4);
  Clean_Print_Device();
  Reset_Print_Job_State();
  const auto& printed = Printed_On_The_Printer();
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_NE(draw::Trace_Meta_File(printed[0].metafile).find("\"Until the break.\""), std::string::npos);
  EXPECT_NE(draw::Trace_Meta_File(printed[1].metafile).find("\"After the break.\""), std::string::npos);
}

}  // namespace
