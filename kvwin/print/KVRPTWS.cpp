// The printed worksheet: the driver over ranges across and blocks down, the row block fitting,
// the page heading with its caption block and its measurement, the body rows, the cells, the rule
// rows and the column frames.
#include "kvwin/print/KVRPTWS.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVACTLIST.h"
#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/activities/KVALLOWED.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1ROWS.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVLABELS.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/common/KVWINDOW.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/model/KVBATCH.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVANNUAL.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/print/KVPRTACT.h"
#include "kvwin/print/KVPRTJOB.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/print/KVRPTNOTE.h"
#include "kvwin/print/KVRPTSEL.h"
#include "kvwin/print/KVTITLEIX.h"
#include "kvwin/print/KVWRAP.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "kvwin/worksheet/KVREFRESH.h"
#include "kvwin/worksheet/KVWS.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"
#include "platform/printer/printer.h"

using basic::Int16;
using basic::Int32;

Int16 gFirstRowOnPage = 0, gLastRowOnPage = 0;
KV_WORKING_STATE(gFirstRowOnPage, gLastRowOnPage);
Int16 gPageFull = 0;
KV_WORKING_STATE(gPageFull);
float gRowBlockHeight = 0;
KV_WORKING_STATE(gRowBlockHeight);
Int16 gRowBlockLines = 0;
KV_WORKING_STATE(gRowBlockLines);
Int16 gEmptyItemSkipped = 0;
KV_WORKING_STATE(gEmptyItemSkipped);
Int16 gHeadingLines = 0;
KV_WORKING_STATE(gHeadingLines);
float gHeadingHeight = 0;
KV_WORKING_STATE(gHeadingHeight);
basic::Array1<std::string> gPrintRowCaptions{{1, 127}};
KV_WORKING_STATE(gPrintRowCaptions);
Int16 gPrintingPathWs = 0;
KV_WORKING_STATE(gPrintingPathWs);
Int16 gCumulativePeriods = 0;
KV_WORKING_STATE(gCumulativePeriods);
Int16 gBatchPage = 1;
KV_WORKING_STATE(gBatchPage);
Int16 gChoiceDefaultsSet = 0;
KV_WORKING_STATE(gChoiceDefaultsSet);
Int16 gK1TargetPrinted = 0;
KV_WORKING_STATE(gK1TargetPrinted);
Int16 gK1ListingContinued = 0;
KV_WORKING_STATE(gK1ListingContinued);
Int16 gListingPage = 1, gListingFirstPage = 1;
KV_WORKING_STATE(gListingFirstPage, gListingPage);
Int16 gLastHeadingActivity = 0;
KV_WORKING_STATE(gLastHeadingActivity);
Int16 gActivityHeadingPage = 0;
KV_WORKING_STATE(gActivityHeadingPage);

Int16 gContentsMode = 0, gIndexMode = 0, gContentsPageCount = 0;
KV_WORKING_STATE(gContentsMode, gContentsPageCount, gIndexMode);
Int16 gNoteIndex = 0, gNoteContinued = 0;
KV_WORKING_STATE(gNoteContinued, gNoteIndex);
Int16 gPrintingGraph = 0, gPrintingAnalyzer = 0;
KV_WORKING_STATE(gPrintingAnalyzer, gPrintingGraph);

Int16 gRowIndex = 0, gRowKind = 0;
KV_WORKING_STATE(gRowIndex, gRowKind);
Int16 gLastLineSpacer = 0, gRuleSuppressed = 0;
KV_WORKING_STATE(gLastLineSpacer, gRuleSuppressed);
Int16 gPageColumnCounter = 0, gPrintColumn = 0;
KV_WORKING_STATE(gPageColumnCounter, gPrintColumn);
std::string gRuleChar = "-";
KV_WORKING_STATE(gRuleChar);
Int16 gFrameOpen = 0, gFrameClose = 0;
KV_WORKING_STATE(gFrameClose, gFrameOpen);
Int32 gShadeTopOffset = 0;
KV_WORKING_STATE(gShadeTopOffset);

namespace {
printer::Printer_Object& Prn() { return printer::Printer(); }
Int32 Nearest(double v) { return static_cast<Int32>(std::nearbyint(v)); }
constexpr Int32 kBlack = 0;
constexpr Int32 kLightGrey = 0xC0C0C0;
constexpr Int32 kWhite = 0xFFFFFF;
}  // namespace

namespace page_style {

bool Frame_Headings() { return gPageStyleFlags(1) != 0; }
bool Frame_Captions() { return gPageStyleFlags(2) != 0; }
bool Frame_Cases() { return gPageStyleFlags(3) != 0; }
bool Frame_Rows() { return gPageStyleFlags(4) != 0; }
bool Shade_Headings() { return gPageStyleFlags(5) != 0; }
bool Shade_Captions() { return gPageStyleFlags(6) != 0; }
bool Shade_Cases() { return gPageStyleFlags(7) != 0; }
bool Shade_Rows() { return gPageStyleFlags(8) != 0; }
bool Bold_Headings() { return gPageStyleFlags(9) != 0; }
bool Bold_Rows() { return gPageStyleFlags(10) != 0; }
bool Bold_Title() { return gPageStyleFlags(11) != 0; }
bool Double_Size_Title() { return gPageStyleFlags(12) != 0; }
bool Ruler_Under_Title() { return gPageStyleFlags(13) != 0; }
bool Any_Column_Box() { return Shade_Captions() || Frame_Captions() || Shade_Cases() || Frame_Cases(); }

float Line_Height() { return Twips_To_Printer_Pixels(static_cast<float>(Prn().TextHeight("9"))); }

Int32 Current_Y() { return gOutToPreview ? gPreviewY : Nearest(Prn().CurrentY); }
draw::HDC Current_DC() { return gOutToPreview ? gPreviewDC : Prn().hDC(); }

void Line_At(Int32 x, Int32 width, Int32 y, float height, float divisor, const std::string& rule, Int16 pen_style) {
  draw::HDC dc = Current_DC();
  std::string r = rule;
  Int16 style = pen_style;
  Int16 pen = gOutToPreview ? Int16{1} : Int16{4};
  Dev_Horizontal_Line(dc, x, width, y, height, divisor, r, style, pen);
}

void Box(Int32 x1, Int32 y1, Int32 x2, Int32 y2, bool pen_on, Int16 pen_width, bool fill_grey, Int32 hollow_colour) {
  draw::HDC dc = Current_DC();
  Int16 pen_style = pen_on ? Int16{0} : Int16{5};
  Int16 width = pen_width;
  Int32 pen_colour = kBlack;
  Int16 brush = fill_grey ? Int16{0} : Int16{1};
  Int32 fill = fill_grey ? kLightGrey : hollow_colour;
  Dev_Box(dc, x1, y1, x2, y2, pen_style, width, pen_colour, brush, fill);
}

void Bold_Switch::Set(bool bold) {
  if (on) return;
  was = Prn().FontBold;
  Prn().FontBold = bold || was;
  if (gOutToPreview) gPreviewFont.bold = bold || was;
  on = true;
}
void Bold_Switch::Undo() {
  if (!on) return;
  Prn().FontBold = was;
  if (gOutToPreview) gPreviewFont.bold = was;
  on = false;
}

void Draw_Frame_Area(Int32 left, Int32 right, bool shade, bool frame) {
  if (gOutToFile) return;
  const float h = Line_Height();
  const Int32 y = Current_Y();
  const Int32 bottom = Nearest(y + h);
  const Int32 w = right - left;
  if (shade) {
    if (!gFrameClose && !gFrameOpen) Box(left, Nearest(y - gFrameAllowanceY), right + 1, Nearest(bottom + 2 - h), false, 1, true, 0);
    if (!gFrameClose) Box(left, y + gShadeTopOffset, right + 1, bottom + 2, false, 1, true, 0);
    else Box(left, y + gShadeTopOffset, right + 1, Nearest(bottom + 2 - h + gFrameAllowanceY), false, 1, true, 0);
  }
  if (frame || (shade && (Frame_Captions() || Frame_Cases()))) {
    draw::HDC dc = Current_DC();
    Int16 style = 0;
    Int16 pen = 1;
    if (!gFrameClose && !gFrameOpen) {
      Dev_Vertical_Line(dc, left, Nearest(y - gFrameAllowanceY), gFrameAllowanceY, style, pen);
      Dev_Vertical_Line(dc, right, Nearest(y - gFrameAllowanceY), gFrameAllowanceY, style, pen);
      Line_At(left, w, Nearest(y - gFrameAllowanceY), 0, 0, "-", 0);
    }
    if (!gFrameClose) {
      Dev_Vertical_Line(dc, left, y, h, style, pen);
      Dev_Vertical_Line(dc, right, y, h, style, pen);
    } else {
      Dev_Vertical_Line(dc, left, y, gFrameAllowanceY, style, pen);
      Dev_Vertical_Line(dc, right, y, gFrameAllowanceY, style, pen);
      Line_At(left, w, Nearest(y + gFrameAllowanceY), 0, 0, "-", 0);
    }
  }
}

Int32 Caption_Area_Left() { return Nearest(gTableLeftOffset - gFrameAllowanceX); }
Int32 Caption_Area_Right() { return Nearest(gTableLeftOffset + gCaptionWidth + gFrameAllowanceX); }

void Draw_Frame_Line(Int16 shown_columns) {
  if (gOutToFile || shown_columns < 1) return;
  Draw_Frame_Area(Caption_Area_Left(), Caption_Area_Right(), Shade_Captions(), Frame_Captions());
  Draw_Frame_Area(Nearest(gFirstFieldX - gFrameAllowanceX),
                  Nearest((shown_columns - 1) * gColumnPitch + gFirstFieldX + gFieldWidth + gFrameAllowanceX),
                  Shade_Cases(), Frame_Cases());
}

}  // namespace page_style

using namespace page_style;

namespace {

bool Same_Bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
constexpr double kNotApplicable = 0.001;
constexpr double kBlank = 0.0001;

bool Stopped() { return !Job_Running(); }
bool Sheet_File() { return gOutToFile && gFileFormat != 0; }

// A display column is left out of this page when some columns are left out and its test says so.
bool Left_Out(Int16 display_column, Int16 item) {
  return gColumnsSkipped != 0 && Is_Column_Left_Out(gColumnMap(display_column), item);
}

// The field of the n-th printed column of the page.
Int32 Field_Left(Int16 n) { return gFirstFieldX + (n - 1) * gColumnPitch; }
Int32 Field_Right(Int16 n) { return Field_Left(n) + gFieldWidth; }

void Place_Text(const std::string& text, Int32 x, Int16 align) {
  if (gFileFormat == 0) {
    Dev_Set_Align(align);
    Int32 at = x;
    if (gOutToFile && align == kAlignRight) at = x - Output_Text_Width(text);
    if (gOutToFile && align == kAlignCentre) at = Nearest(x - Output_Text_Width(text) / 2.0);
    Dev_Tab(1, basic::I16(std::max<Int32>(at, 0)));
  }
  Dev_Print_Text(1, gTextQuote + text + gTextQuote);
}

// The title font: bold as the settings say, twice the size with Double_Size_Title.
struct Title_Font {
  bool bold = false;
  double size = 0;
  bool sized = false;
  void Set() {
    bold = Prn().FontBold;
    Prn().FontBold = Bold_Title() || bold;
    if (gOutToPreview) gPreviewFont.bold = Prn().FontBold;
    if (Double_Size_Title()) {
      size = Prn().FontSize;
      try {
        Prn().FontSize = size * 2;
        if (gOutToPreview) gPreviewFont.size *= 2;
        sized = true;
      } catch (const basic::RuntimeError&) {
      }
    }
  }
  void Undo() {
    Prn().FontBold = bold;
    if (gOutToPreview) gPreviewFont.bold = bold;
    if (sized) {
      try {
        Prn().FontSize = size;
        if (gOutToPreview) gPreviewFont.size /= 2;
      } catch (const basic::RuntimeError&) {
      }
      sized = false;
    }
  }
};

// ---- case groups ----------------------------------------------------------------------------------

Int16 Group_Size() {
  if ((gDataLayout > 0 || gAnnualizationAnalysis) && !gPrintItemState(0)) return std::max<Int16>(gNumCases, 1);
  return std::max<Int16>(gNumYears, 1);
}
Int16 Group_Of(Int16 c) { return static_cast<Int16>((c - 1) / Group_Size() + 1); }

// The printed columns of each case group of the page, the groups from first to last.
struct Page_Groups {
  Int16 first = 1, last = 0;
  std::vector<Int16> count;  // by group number
  explicit Page_Groups(Int16 item) {
    const Int16 groups = gDataLayout > 0 ? std::max<Int16>(gNumYears, 1) : std::max<Int16>(gNumCases, 1);
    count.assign(static_cast<std::size_t>(std::max<Int16>(groups, Group_Of(std::max<Int16>(gLastColumn, 1)))) + 1, 0);
    first = Group_Of(gFirstColumn);
    last = gAnnualizationAnalysis ? first : Group_Of(gLastColumn);
    for (Int16 c = gFirstColumn; c <= gLastColumn; ++c)
      if (!Left_Out(c, item)) ++count[static_cast<std::size_t>(Group_Of(c))];
  }
  Int16 n(Int16 g) const { return count[static_cast<std::size_t>(g)]; }
  bool shown(Int16 g) const { return n(g) > 0 || gColumnsSkipped == 0; }
  Int32 span(Int16 g) const { return (n(g) - 1) * gColumnPitch + gFieldWidth; }
};

// ---- row kinds ------------------------------------------------------------------------------------

// The boxes over the caption column and over each case group of the page (below).
void Caption_Box(Int32 top, Int32 bottom, Int32 e, bool pen_on, Int16 pen_width, bool grey);
void Case_Boxes(Int32 top, Int32 bottom, Int32 e, bool pen_on, Int16 pen_width, bool grey, Int16 item);

bool Batch_Ws_Printing() { return gBatchLines.UBound() >= 0 && gBatchLines(0) != 0; }

bool Is_Boxed(Int16 row) { return gRowBlankWhenZero(row) != 0 && (Shade_Rows() || Frame_Rows()); }

Int16 Kind_Lines(Int16 v) {
  switch (v) {
    case 1: case 7: return 1;
    case 2: case 3: case 6: case 8: return 2;
    case 4: case 5: case 10: return 3;
    default: return 0;
  }
}

}  // namespace

// ---- heading measurement and caption helpers ---------------------------------------------------------

Int16 Caption_Worksheet(Int16 worksheet) {
  if (worksheet != kDisplaySlotWs) return worksheet;
  if (gPrintingPathWs) return gPathWs;
  if (gK1TargetPrinted) return kActivityItemListWs;
  if (gK1ListingPrint) return kActivityListWs;
  return 0;
}

void Measure_Ws_Heading() {
  // 1.-3. The title line in the title font.
  Title_Font font;
  font.Set();
  gHeadingLines = static_cast<Int16>(1 + (Double_Size_Title() ? 1 : 0));
  gHeadingHeight = Line_Height();
  // The activities carry a second title line, their type.
  if (gPrintingActivities) {
    gHeadingLines = static_cast<Int16>(gHeadingLines + 1 + (Double_Size_Title() ? 1 : 0));
    gHeadingHeight += Line_Height();
  }
  font.Undo();
  // 4. The empty line under the title and the one that ends the heading.
  gHeadingLines = static_cast<Int16>(gHeadingLines + 2);
  gHeadingHeight += 2 * Line_Height();
  // 5. The case line and the column captions, in the heading font.
  Bold_Switch bold;
  if (Bold_Headings()) bold.Set(true);
  const Int16 cw = Caption_Worksheet(gCurrentWorksheet);
  if (Needs_Case_Line(gPrintItemState(0), cw)) {
    const Int16 k = Case_Line_Count(cw);
    gHeadingLines = static_cast<Int16>(gHeadingLines + k);
    gHeadingHeight += k * Line_Height();
  }
  const Int16 k = Column_Caption_Line_Count(cw);
  gHeadingLines = static_cast<Int16>(gHeadingLines + k);
  gHeadingHeight += k * Line_Height();
}

void Continued_Caption(std::string& text, Int16 display_column) {
  // The column's caption as the worksheet window shows it, computed from the plan; in a plan of
  // several cases over several years the case's caption comes first ("As Planned: 2017").
  std::string prefix;
  Int16 offset = 0;
  Column_Label_Base(prefix, offset, gPrintItemState(0));
  std::string line = basic::Trim(
      Double_Occurrences(Case_Heading(display_column, prefix, offset, gPrintItemState(0), false, gFieldWidth), '&', 0));
  if (gNumYears > 1 && gNumCases > 1) {
    // The case-line text without a window ends in ": " where the window's column caption follows.
    std::string case_part = basic::Trim(Case_Line_Heading(display_column, basic::True, nullptr, {}, 0));
    while (!case_part.empty() && case_part.back() == ':') case_part = basic::Trim(case_part.substr(0, case_part.size() - 1));
    if (!case_part.empty()) line = line.empty() ? case_part : case_part + ": " + line;
  }
  text += ": " + line;
  if (gNoteContinued) text += " (continued)";
  text += ":";
}

void Print_Row_Label(std::string& label, Int16 worksheet, Int16 item, Int16 row) {
  std::string item_part, name_part;
  label = Row_Label(worksheet, item, row, item_part, name_part);
  // On the batch-input worksheet the label starts with the number of the cell's line.
  if (!Batch_Ws_Printing()) return;
  const Int16 line = Batch_Line_Of(worksheet, row);
  if (line >= 1 && line <= gBatchLineNumbers.UBound() && gBatchLineNumbers(line) != 0)
    label = basic::CStr(gBatchLineNumbers(line)) + " " + label;
}

// ---- column caption block ---------------------------------------------------------------------------

namespace {
std::string Column_Caption_Of(Int16 display_column, const std::string& prefix, Int16 offset) {
  std::string caption = Case_Heading(display_column, prefix, offset, gPrintItemState(0), false, gFieldWidth);
  if (display_column == 1 && gMultiNonresident) caption = Double_Occurrences(caption, '&', 0);
  return caption;
}

Int16 Wrapped(const std::string& text, std::vector<std::string>& lines, Int32 width, bool fill) {
  return Word_Wrap(text, lines, std::max<Int32>(width, 1), nullptr, fill ? basic::True : basic::False);
}

std::string Piece(const std::vector<std::string>& lines, Int16 n, Int16 j) {
  return j <= n && static_cast<std::size_t>(j) < lines.size() ? lines[static_cast<std::size_t>(j)] : std::string();
}
}  // namespace

Int16 Case_Line_Count(Int16 worksheet) {
  (void)worksheet;
  const Page_Groups groups(worksheet);
  const Int32 reserve = gOutToFile && gFileFormat == 0 ? Output_Text_Width("--") : 0;
  Int16 most = 0;
  std::vector<std::string> lines;
  for (Int16 g = groups.first; g <= groups.last; ++g) {
    if (!groups.shown(g)) continue;
    const Int32 width = (Sheet_File() ? gFieldWidth : groups.span(g)) - reserve;
    most = std::max(most, Wrapped(Column_Heading(g, gCumulativePeriods), lines, width, false));
  }
  return most;
}

Int16 Column_Caption_Line_Count(Int16 worksheet) {
  std::string prefix;
  Int16 offset = 0;
  Column_Label_Base(prefix, offset, gPrintItemState(0));
  Int16 most = 0;
  std::vector<std::string> lines;
  for (Int16 c = gFirstColumn; c <= gLastColumn; ++c) {
    if (Left_Out(c, worksheet)) continue;
    most = std::max(most, Wrapped(Column_Caption_Of(c, prefix, offset), lines, gFieldWidth, false));
  }
  return most;
}

namespace {

bool Any_Printed_Beyond(Int16 start, Int16 step, Int16 group, Int16 worksheet) {
  for (Int16 c = static_cast<Int16>(start + step); c >= 1 && c <= gColumnCount && Group_Of(c) == group;
       c = static_cast<Int16>(c + step))
    if (!Is_Column_Left_Out(gColumnMap(c), worksheet)) return false;
  return true;
}

bool Bracket_Wanted(const Page_Groups& groups) {
  return (gNumCases > 1 || groups.n(1) < gNumYears) && !Shade_Headings() && !Frame_Headings();
}

void Print_Case_Line_Device(Int16 worksheet) {
  const Page_Groups groups(worksheet);
  const Int16 lines_needed = Case_Line_Count(worksheet);
  const bool bracket = Bracket_Wanted(groups);
  const Int16 s = Group_Size();
  std::vector<std::string> lines;
  for (Int16 j = 1; j <= lines_needed; ++j) {
    Int32 sum = 0;
    for (Int16 g = groups.first; g <= groups.last; ++g) {
      if (!groups.shown(g)) continue;
      const Int32 m = groups.span(g);
      const Int16 n = Wrapped(Column_Heading(g, gCumulativePeriods), lines, m, true);
      Dev_Set_Align(kAlignCentre);
      Dev_Tab(1, basic::I16(gFirstFieldX + sum + Nearest(m / 2.0)));
      Dev_Print_Text(1, Piece(lines, n, j));
      if (j == 1 && bracket) {
        const Int32 x = gFirstFieldX + sum;
        const Int32 y = Current_Y();
        const float h = static_cast<float>(gOutToPreview ? Nearest(Line_Height()) : Prn().TextHeight("9"));
        draw::HDC dc = Current_DC();
        Int16 style = 0;
        Int16 pen = gOutToPreview ? Int16{1} : Int16{4};
        if (gFirstColumn % s == 1 || s == 1 || Any_Printed_Beyond(gFirstColumn, -1, groups.first, worksheet) ||
            g != groups.first)
          Dev_Vertical_Line(dc, x, y, h, style, pen);
        Line_At(x, m, y, h, 0, "-", 0);
        if (gLastColumn % s == 0 || Any_Printed_Beyond(gLastColumn, 1, groups.last, worksheet) || g != groups.last)
          Dev_Vertical_Line(dc, x + m, y, h, style, pen);
      }
      sum += groups.n(g) * gColumnPitch;
    }
    if (j < lines_needed) Advance_Lines(1);
  }
}

void Print_Case_Line_Text(Int16 worksheet) {
  const Page_Groups groups(worksheet);
  // 1. The pad between two groups, the run of blanks nearest the gap.
  const Int32 gap = gColumnPitch - gFieldWidth;
  std::string pad;
  while (Output_Text_Width(pad) < gap && !Stopped()) {
    const Int32 over = Output_Text_Width(pad + " ") - gap;
    const Int32 under = gap - Output_Text_Width(pad);
    if (over >= under) break;
    pad += " ";
  }
  // 2.
  const bool bracket = gNumCases > 1 || groups.n(1) < gNumYears;
  const std::string fill = bracket ? "-" : " ";
  const Int16 s = Group_Size();
  const Int16 lines_needed = Case_Line_Count(worksheet);
  std::vector<std::string> lines;
  // 3.
  for (Int16 j = 1; j <= lines_needed && !Stopped(); ++j) {
    std::string buffer;
    Int32 x = 0;
    Dev_Tab(1, basic::I16(gFirstFieldX));
    for (Int16 g = groups.first; g <= groups.last; ++g) {
      if (!groups.shown(g)) continue;
      const Int32 m = groups.span(g);
      const Int16 n = Wrapped(Column_Heading(g, gCumulativePeriods), lines, m - Output_Text_Width(fill + fill), true);
      std::string text = j <= n ? Piece(lines, n, j) : std::string(static_cast<std::size_t>(std::max<Int32>(m, 0)), ' ');
      if (j == 1) {
        std::string left, right;
        bool right_first = false;
        if (bracket) {
          const bool open_right = !Any_Printed_Beyond(gLastColumn, 1, groups.last, worksheet) && gLastColumn % s != 0 &&
                                  g == groups.last;
          const bool open_left = !Any_Printed_Beyond(gFirstColumn, -1, groups.first, worksheet) &&
                                 gFirstColumn % s != 1 && s != 1 && g == groups.first;
          right = open_right ? "-" : "-|";
          left = open_left ? "-" : "|-";
          right_first = open_right && !open_left;
        }
        bool grew_left = false;
        bool first_pass = true;
        while (Output_Text_Width(left + text + right) < m && !Stopped()) {
          if (!(first_pass && right_first)) {
            if (Output_Text_Width(left + fill + text + right) > m) break;
            left += fill;
            grew_left = true;
          }
          first_pass = false;
          if (Output_Text_Width(left + text + fill + right) > m) break;
          right = fill + right;
          grew_left = false;
        }
        x += groups.n(g) * gColumnPitch;
        const Int32 w = Output_Text_Width(buffer + left + text + right + pad);
        if (w < x && w + Output_Text_Width(fill) - x < x - w) {
          if (grew_left) right = fill + right;
          else left += fill;
        }
        buffer += left + text + right + pad;
      } else {
        const Int32 room = m - static_cast<Int32>(text.size());
        const Int32 before = std::max<Int32>(Nearest(room / 2.0), 0);
        const Int32 after = std::max<Int32>(room / 2, 0);
        buffer += std::string(static_cast<std::size_t>(before), ' ') + text +
                  std::string(static_cast<std::size_t>(after), ' ') + pad;
      }
    }
    Dev_Print_Text(1, basic::RTrim(buffer));
    if (j < lines_needed) Advance_Lines(1);
  }
}

void Print_Case_Line_Sheet(Int16 worksheet) {
  const Page_Groups groups(worksheet);
  const Int16 lines_needed = Case_Line_Count(worksheet);
  std::vector<std::string> lines;
  for (Int16 j = 1; j <= lines_needed; ++j) {
    std::string buffer = "\t";
    for (Int16 g = groups.first; g <= groups.last; ++g) {
      if (!groups.shown(g)) continue;
      const Int16 n = Wrapped(Column_Heading(g, gCumulativePeriods), lines, gFieldWidth, true);
      const std::string piece = Piece(lines, n, j);
      for (Int16 k = 1; k <= groups.n(g); ++k) {
        buffer += gTextQuote + piece + gTextQuote;
        if (!(g == groups.last && k == groups.n(g))) buffer += "\t";
      }
    }
    Dev_Print_Text(1, buffer);
    if (j < lines_needed) Advance_Lines(1);
  }
}

void Print_Caption_Block(Int16 worksheet) {
  const Int16 cw = Caption_Worksheet(gCurrentWorksheet);
  const bool case_line = Needs_Case_Line(gPrintItemState(0), cw) != 0;
  // 1. Frames and shading behind the groups.
  if (!gOutToFile && (Shade_Headings() || Frame_Headings())) {
    const float h = Line_Height();
    const Int32 y = Current_Y();
    const Int32 y1 = Nearest(y - gFrameAllowanceY);
    const Int32 y2 =
        Nearest(y + gFrameAllowanceY + h * (Column_Caption_Line_Count(cw) + (case_line ? Case_Line_Count(cw) : 0)));
    Case_Boxes(y1, y2, 0, Frame_Headings(), 1, Shade_Headings(), worksheet);
  }
  // 2. The case line.
  if (case_line) {
    if (gOutToFile) {
      if (gFileFormat != 0) Print_Case_Line_Sheet(cw);
      else Print_Case_Line_Text(cw);
    } else {
      Print_Case_Line_Device(cw);
    }
    Advance_Lines(1);
  }
  // 3.-5. The column captions, wrapped in their fields.
  if (gFileFormat == 1) Dev_Print_Text(1, gTextQuote + gTextQuote);
  std::string prefix;
  Int16 offset = 0;
  Column_Label_Base(prefix, offset, gPrintItemState(0));
  const Int16 count = Column_Caption_Line_Count(cw);
  std::vector<std::string> lines;
  for (Int16 j = 1; j <= count && !Stopped(); ++j) {
    gPageColumnCounter = 0;
    if (gFileFormat != 0) Dev_Print_Text(1, "\t");
    for (Int16 c = gFirstColumn; c <= gLastColumn; ++c) {
      if (Left_Out(c, worksheet)) continue;
      const Int16 n = Wrapped(Column_Caption_Of(c, prefix, offset), lines, gFieldWidth, true);
      const std::string piece = Piece(lines, n, j);
      const bool centred = n > 1 && (gDataLayout == 1 || gMultiCasePlan) && !gAnnualizationAnalysis &&
                           !gMinorChildAnalysis && !gPrintItemState(0);
      const Int32 h = centred ? Nearest((gFieldWidth - Output_Text_Width(piece)) / 2.0) : 0;
      const Int32 x0 = gColumnPitch * gPageColumnCounter + gFirstFieldX;
      if (gFileFormat == 0) {
        if (gOutToFile) {
          Dev_Tab(1, basic::I16(std::max<Int32>(x0 + gFieldWidth - Output_Text_Width(piece) - h, 0)));
        } else if (h != 0) {
          Dev_Set_Align(kAlignCentre);
          Dev_Tab(1, basic::I16(x0 + Nearest(gFieldWidth / 2.0)));
        } else {
          Dev_Set_Align(kAlignRight);
          Dev_Tab(1, basic::I16(x0 + gFieldWidth));
        }
      }
      Dev_Print_Text(1, gTextQuote + piece + gTextQuote);
      if (gFileFormat != 0 && c < gLastColumn) Dev_Print_Text(1, "\t");
      ++gPageColumnCounter;
    }
    Advance_Lines(1);
  }
  Dev_Set_Align(kAlignLeft);
}

// An underline under a text at x over its width, on the line just ended.
void Underline_Text(Int32 x, const std::string& word, bool leftwards) {
  if (gOutToFile) {
    std::string run;
    while (Output_Text_Width(run) < Output_Text_Width(word)) run += "-";
    Place_Text(run, x, leftwards ? Int16{kAlignRight} : Int16{kAlignLeft});
    return;
  }
  const Int32 w = Output_Text_Width(word);
  Line_At(x, leftwards ? -w : w, Current_Y(), static_cast<float>(Line_Height()), 0, "-", 0);
}

}  // namespace

// ---- page heading ------------------------------------------------------------------------------------------

void Print_Ws_Heading(Int16 worksheet) {
  // 1. The later tables of a listing continue under the heading of its first.
  if (gLinesUsed > 0) {
    if (Batch_Ws_Printing() && gBatchPage != 1 && !gPrintingNotes) return;
    if (gK1ListingPrint && gListingPage != gListingFirstPage) return;
    if (gK1TargetPrinted && gK1ListingContinued) return;
  }
  if (gK1TargetPrinted) Allowed_Target_Caption(gWsTitle, gK1TargetPrinted);
  // 2. A passive activity's item worksheet right under its K-1 worksheet shares its heading.
  if (gColumnsPerPage >= gColumnCount && gPrintingActivities) {
    const Int16 a = gCurrentActivity;
    Int16 block = 0;
    if (a >= 1 && a <= gActivityCount) Get_K1_Block(a, block);
    if (a >= 1 && a <= gActivityCount && gActivityFlags(a, 4) == 2 && gLinesUsed > 0 && !gActivityViewFlags(0) &&
        block != 0 && a != gLastHeadingActivity && gPageNo <= gActivityHeadingPage) {
      Advance_Lines(1);
      return;
    }
    if (gActivityViewFlags(0)) gActivityHeadingPage = gPageNo;
  }
  if (Stopped()) return;
  // 3.
  gLastLineSpacer = basic::False;
  gRuleSuppressed = basic::False;
  // 4. The title, entered in the title index.
  gWsTitle = basic::Trim(gWsTitle);
  if (!gContentsMode) Add_Title_Index_Entry(gWsTitle, gPageNo, worksheet);
  // 5.
  const bool year_flag = gMultiCasePlan && !gContentsMode && !gPrintItemState(0) && !gPrintingAnalyzer;
  const Int32 text_left = gPageLeftOffset;
  const Int32 text_right = gPageUsedWidth - gPageRightOffset;
  // 6. The page top: margin, stamp, header text, client name and year.
  if (gLinesUsed > 0) {
    Advance_Lines(2);
  } else {
    if (gOutToPreview) {
      gPreviewY = 0;
    } else if (gOutToPrinter) {
      Prn().CurrentY = gTopMarginPx;
      gPageY += static_cast<float>(Prn().CurrentY) - gTopMarginPx;
    } else if (gFileFormat != 0) {
      gLinesUsed = static_cast<Int16>(gLinesUsed + gTopMarginLines);
      gPageY += gTopMarginPx;
    } else {
      const float lh = Line_Height();
      if (lh > 0) Advance_Lines(basic::I16(static_cast<long long>(std::floor(gTopMarginPx / lh))));
    }
    std::string page_text = Page_Number_Text();
    Print_Stamp_Line(page_text, gStampText);
    if (gHeaderTextHeight > 0) {
      const float y0 = gPageY;
      Bold_Switch bold;
      if (Bold_Headings() && gFileFormat == 0) bold.Set(true);
      std::vector<std::string> lines;
      const Int16 n = Word_Wrap(basic::Trim(gHeaderText), lines, text_right - text_left, nullptr, 1);
      for (Int16 k = 1; k <= n && k < static_cast<Int16>(lines.size()); ++k) {
        const std::string line = basic::Trim(lines[static_cast<std::size_t>(k)]);
        if (line.empty()) Advance_Lines(1);
        else Print_Centered_Line(line);
      }
      bold.Undo();
      if (gPageY - y0 + static_cast<float>(Prn().TwipsPerPixelY()) < gHeaderTextHeight || gContentsMode ||
          gPrintingAnalyzer)
        Advance_Lines(1);
    }
    const std::string name = basic::Trim(gClientName);
    Bold_Switch bold;
    if (Bold_Headings() && gFileFormat == 0) bold.Set(true);
    if (year_flag) {
      const std::string year = basic::CStr(gFirstYear);
      const bool collides = !name.empty() && gPageCentreX - Output_Text_Width(name) / 2 <
                                                 text_left + Output_Text_Width(year) + gSpaceWidth;
      if (!collides) {
        Place_Text(year, text_left, kAlignLeft);
        if (name.empty()) Advance_Lines(1);
      }
      if (!name.empty()) {
        Print_Centered_Line(name);
        if (collides) Place_Text(year, text_left, kAlignLeft);
      }
    } else if (!name.empty()) {
      Print_Centered_Line(name);
    }
    bold.Undo();
    if (!name.empty()) Advance_Lines(1);
  }
  if (Stopped()) return;
  // 7. The table of contents stands in the middle of its page.
  if (gContentsMode && !gIndexMode) {
    const float lh = Line_Height();
    Int32 free_lines = gUsableLines - gLinesUsed - gFooterBlockLines - (gOutlineCount + 3);
    float free_height = gUsableHeight - gPageY - gFooterBlockHeight - lh * (gOutlineCount + 3);
    free_lines -= Double_Size_Title() ? 2 : 1;
    Title_Font font;
    if (!Sheet_File()) font.Set();
    free_height -= Line_Height();
    if (!Sheet_File()) font.Undo();
    if (free_lines < 0) free_lines = 0;
    if (free_height < lh) free_height = 0;
    if (Sheet_File()) {
      gLinesUsed = basic::I16(gLinesUsed + Nearest(free_lines / 2.0));
      gPageY += free_height / 2;
    } else if (lh > 0) {
      Advance_Lines(basic::I16(Nearest(free_height / lh / 2)));
    }
  }
  // 8. The title, with the ruler under it.
  if (!gPrintingGraph) {
    Title_Font font;
    if (!Sheet_File()) font.Set();
    Int16 before = gLinesUsed;
    Print_Centered_Line(gWsTitle);
    if (Double_Size_Title() && gLinesUsed > before) gLinesUsed = static_cast<Int16>(gLinesUsed + 1);
    // The activity's type under its title.
    if (gPrintingActivities) {
      before = gLinesUsed;
      Print_Centered_Line(basic::Trim(gActivityTitleSuffix));
      if (Double_Size_Title() && gLinesUsed > before) gLinesUsed = static_cast<Int16>(gLinesUsed + 1);
    }
    if (!Sheet_File()) font.Undo();
    Advance_Lines(1);
    if (!gOutToFile && Ruler_Under_Title()) {
      const float lh = Line_Height();
      const Int32 y = Current_Y();
      // A solid black bar over the upper part of the empty line under the title.
      draw::HDC dc = Current_DC();
      Int16 pen_style = 0, pen_width = 1, brush = 0;
      Int32 pen_colour = kBlack, fill = kBlack;
      Dev_Box(dc, text_left, Nearest(y - lh * 7 / 8), text_right, Nearest(y - lh * 5 / 8), pen_style, pen_width,
              pen_colour, brush, fill);
    }
  }
  if (Stopped()) return;
  // 9. The captions of the contents and index pages.
  if (gContentsMode) {
    Place_Text("Worksheet", text_left, kAlignLeft);
    if (gFileFormat != 0) Dev_Print_Text(1, "\t");
    if (gFileFormat != 0) {
      Dev_Print_Text(1, gTextQuote + "Page" + gTextQuote);
    } else {
      Place_Text("Page", text_right, kAlignRight);
    }
    Advance_Lines(1);
    Underline_Text(text_left, "Worksheet", false);
    if (gOutToFile && gFileFormat != 0) Dev_Print_Text(1, "\t");
    Underline_Text(text_right, "Page", true);
    Advance_Lines(1);
    Dev_Set_Align(kAlignLeft);
    if (gLastDevError) gPrintAbort = basic::True;
    return;
  }
  // 10. The caption of a note.
  if (gPrintingNotes) {
    std::string caption = Note_Caption(gNoteIndex);
    if (Output_Text_Width(caption) != 0) {
      Place_Text(caption, gTableLeftOffset, kAlignLeft);
      Advance_Lines(1);
      Underline_Text(gTableLeftOffset, caption, false);
      Advance_Lines(1);
    }
    if (gLastDevError) gPrintAbort = basic::True;
    return;
  }
  // 11.
  if (gPrintingGraph || gPrintingAnalyzer) {
    if (gLastDevError) gPrintAbort = basic::True;
    return;
  }
  // 12. The column captions.
  Bold_Switch bold;
  if (Bold_Headings() && gFileFormat == 0) bold.Set(true);
  Print_Caption_Block(worksheet);
  bold.Undo();
  Advance_Lines(1);
  if (gLastDevError) gPrintAbort = basic::True;
}

// ---- row block fitting ----------------------------------------------------------------------------------

void Fit_Row_Block(Int16 item) {
  // 1.
  gRowBlockLines = 0;
  gRowBlockHeight = 0;
  gPageFull = basic::False;
  gRowPrintStates.Erase();
  const float lh = Line_Height();
  // 2. What lies above the block: on a page with lines, the first block of an item comes under
  // two empty lines and the item's heading.
  const bool batch = Batch_Ws_Printing();
  float start_height;
  if (gLinesUsed == 0) {
    start_height = gHeaderBlockHeight + gHeadingHeight;
  } else if (gFirstRowOnPage == 1 && (!batch || gBatchPage == 1) &&
             (!gK1ListingPrint || gListingPage == gListingFirstPage)) {
    start_height = 2 * lh + gPageY + gHeadingHeight;
  } else {
    start_height = gPageY;
  }
  // 4. The activities listing's title takes a second line.
  if (gK1ListingPrint) {
    Title_Font font;
    font.Set();
    start_height += Line_Height();
    font.Undo();
  }
  // The item worksheet of an activity keeps an item's rows together on a page.
  const bool item_ws = gPrintingActivities && !gActivityViewFlags(0);
  // 5. Each row of the block.
  Int16 previous_v = 0;
  bool measured_any = false;
  for (Int16 r = gFirstRowOnPage; r <= gLastRowOnPage; ++r) {
    const Int16 lines_before = gRowBlockLines;
    const float height_before = gRowBlockHeight;
    const Int16 t = Row_Type_Of(gCurrentWorksheet, r);
    if (!Row_Print_Decision(r, item)) gRowPrintStates(r) = -1;
    // c. A row left out right above a K-1 target row that prints becomes the caption of that
    // row's K-1 line.
    if (gRowPrintStates(r) == -1 && gSeparatePage(1) && !batch && !gK1ListingPrint &&
        gCurrentWorksheet != kDisplaySlotWs && r < 127 && Find_K1_Line_For_Row(gCurrentWorksheet, static_cast<Int16>(r + 1)) != 0 &&
        Print_Row_Test(rtInput, static_cast<Int16>(r + 1), item)) {
      gRowPrintStates(r) = 0;
      gListRowKinds(r) = 6;
      std::string title;
      Get_K1_Line_Title_For_Row(gCurrentWorksheet, static_cast<Int16>(r + 1), title);
      Printed_Row_Title(r) = title;
    }
    if (gRowPrintStates(r) != 0) continue;
    Int16 v = static_cast<Int16>(gListRowKinds(r) + 1);
    if (v > 100) v = static_cast<Int16>(v - 100);
    if (Is_Boxed(r) && Print_Row_Test(t, r, item))
      v = (previous_v >= 2 && previous_v <= 8 && previous_v != 7) ? Int16{3} : Int16{5};
    // f. The row's lines, the last in the row's font.
    const Int16 n = Kind_Lines(v);
    Bold_Switch bold;
    for (Int16 k = 1; k <= n; ++k) {
      if (k == n && Bold_Rows() && (t == rtCalculated || v == 7 || v == 8)) bold.Set(true);
      ++gRowBlockLines;
      gRowBlockHeight += Line_Height();
    }
    bold.Undo();
    // g. A row whose values do not print takes back its own text line.
    if (n > 0 && !batch && !gK1ListingPrint && v != 7 && t != rtHeading && t != rtHeadingNoValue &&
        !Print_Row_Test(t, r, item)) {
      if (gLinesUsed == 0 && !measured_any) {
        gRowBlockLines = 0;
        gRowBlockHeight = 0;
        gRowPrintStates(r) = 1;
      } else {
        --gRowBlockLines;
        gRowBlockHeight -= lh;
      }
    }
    if (n > 0 && gRowPrintStates(r) == 0) measured_any = true;
    previous_v = v;
    // h. The row does not fit.
    if (start_height + gRowBlockHeight + gFooterBlockHeight > gUsableHeight) {
      gPageFull = basic::True;
      gLastRowOnPage = static_cast<Int16>(r - 1);
      gRowBlockLines = lines_before;
      gRowBlockHeight = height_before;
      if (gLastRowOnPage == 0) break;
      // The break moves up before the leading rows of the item it would cut (row type 99), when
      // more than three rows stay on the page.
      if (item_ws) {
        auto type_at = [](Int16 row) { return Row_Type_Of(kActivityItemsWs, row); };
        while (gLastRowOnPage > gFirstRowOnPage && type_at(gLastRowOnPage) != rtCalculated99) --gLastRowOnPage;
        while (gLastRowOnPage > gFirstRowOnPage && type_at(gLastRowOnPage) == rtCalculated99) --gLastRowOnPage;
        if (gLastRowOnPage - gFirstRowOnPage <= 3) gLastRowOnPage = static_cast<Int16>(r - 1);
      }
      break;
    }
  }
}

Int16 Lines_That_Fit(Int16 heading, Int16 wanted, Int16 continued, Int16 item) {
  while (true) {
    // 1.
    if (Stopped()) return 0;
    const float lh = Line_Height();
    // 2.-3. The used part of the page.
    Int32 lines;
    float height;
    if (gLinesUsed == 0) {
      lines = gHeadingLines + gHeaderBlockLines;
      height = gHeadingHeight + gHeaderBlockHeight;
    } else if (heading) {
      lines = gLinesUsed + 2 + gHeadingLines;
      height = 2 * lh + gPageY + gHeadingHeight;
    } else {
      lines = gLinesUsed;
      height = gPageY;
    }
    if (gPrintingNotes) {
      lines += 3;
      height += 3 * lh;
    }
    // 4. Not one more line: the next page.
    if (gLinesUsed > 0 && gFooterBlockHeight + height + lh > gUsableHeight) {
      // The allowed-amount listing closes its column frames at the bottom of the page.
      if (gK1TargetPrinted) {
        if (continued) {
          gFrameClose = basic::True;
          if (!gOutToFile) Draw_Column_Frame_Lines(item);
        }
        gFrameOpen = basic::False;
        gFrameClose = basic::False;
      }
      Page_Break(0);
      continue;
    }
    // 5.
    const Int32 free_lines = gUsableLines - gFooterBlockLines - lines;
    const float room = gUsableHeight - gFooterBlockHeight - height;
    if (wanted * lh <= room) return wanted;
    return basic::I16(std::clamp<Int32>(free_lines, -32768, 32767));
  }
}

// ---- cells ------------------------------------------------------------------------------------------

double Printed_Cell_Value(Int16 worksheet, Int16 row, Int16 display_column) {
  // A batch line shows its cell as its window does (a column its worksheet does not use is blank
  // in a multi-nonresident analysis).
  const bool batch_line = worksheet == kDisplaySlotWs && Batch_Ws_Printing();
  auto value = [&](Int16 c) {
    const double v = Cell_Value(worksheet, row, gColumnMap(c));
    return batch_line ? Batch_Line_Shown_Value(v, static_cast<Int16>(gBatchPage + row - 1), c) : v;
  };
  const double v = value(display_column);
  const Int16 t = Row_Type_Of(worksheet, row);
  if ((gDataLayout != 4 && gDataLayout != 2) || t == rtHeading || t == rtHeadingNoValue || t > rtPlainCalculated)
    return v;
  const Int16 size = std::max<Int16>(gNumCases, 1);
  const Int16 p = static_cast<Int16>((display_column - 1) % size + 1);
  const Int16 c = static_cast<Int16>(display_column - p + 1);  // the group's first column
  if (c + 2 > gColumnCount) return v;
  const bool text_row = t == rtChoice || t == rtDate || t == rtChoiceFed;
  const double a = value(c);
  const double b = value(static_cast<Int16>(c + 1));
  const double z = value(static_cast<Int16>(c + 2));
  if (gDataLayout == 4 && p == 3) {
    // Difference: the adjusted amount less the original; the other's value where one is not applicable.
    if (text_row || Same_Bits(a, kNotApplicable)) return b;
    if (Same_Bits(b, kNotApplicable)) return a;
    return b - a;
  }
  if (gDataLayout == 2 && p == 2) {
    // Adjustment: the adjusted amount less the original.
    if (text_row) return z;
    if (Same_Bits(a, kNotApplicable)) return z;
    if (Same_Bits(z, kNotApplicable)) return a;
    return z - a;
  }
  return v;
}

namespace {
// The answer an empty choice cell of the worksheet takes when the worksheet is put in use: its
// list's default; on worksheet 21 the filing status of the federal main worksheet when it has one.
// Row 1 of the resident worksheet takes none and prints its first answer.
double Starting_Choice(Int16 worksheet, Int16 row, Int16 display_column) {
  if (worksheet == kResidentWs && row == 1) return 1;
  const Int16 d = gColumnMap(display_column);
  if (worksheet == 21 && row == 1 && d >= 1 && d <= 20 && Cell_Value(1, 1, d) != 0) return Cell_Value(1, 1, d);
  Int16 base = 0;
  Choice_List_Of_Row(worksheet, row, base);
  return Choice_Default(base);
}
}  // namespace

std::string Printed_Text_Cell(Int16 worksheet, Int16 row, Int16 display_column) {
  const Int16 t = Row_Type_Of(worksheet, row);
  double v = Printed_Cell_Value(worksheet, row, display_column);
  if (t == rtChoice || t == rtChoiceFed) {
    if (Same_Bits(v, kNotApplicable)) return "N/A";
    if (Same_Bits(v, kBlank)) return "";
    // The Difference column of two equal answers stays empty.
    if (gDataLayout == 4 && display_column % std::max<Int16>(gNumCases, 1) == 0 &&
        Printed_Cell_Value(worksheet, row, static_cast<Int16>(display_column - 2)) ==
            Printed_Cell_Value(worksheet, row, static_cast<Int16>(display_column - 1)))
      return "";
    // An empty choice prints its first answer, or on an empty worksheet printed whole the answer
    // the worksheet starts with; the plan keeps its 0.
    double answer = v;
    if (v == 0) answer = gChoiceDefaultsSet ? Starting_Choice(worksheet, row, display_column) : 1;
    return Choice_Text(worksheet == kDisplaySlotWs && gPathWs ? worksheet : worksheet, row, answer);
  }
  if (t == rtDate) {
    if (Same_Bits(v, kNotApplicable)) return "N/A";
    if (Same_Bits(v, kBlank)) return "";
    return Date_Value_To_Text(v);
  }
  // Plain numbers.
  if (Same_Bits(v, kBlank) && gMultiNonresident) return "";
  std::string text = basic::Trim(basic::Str(v));
  if (text.find('E') != std::string::npos) {
    const double fixed = std::nearbyint(v * 10000) / 10000;
    if (std::fabs(fixed) < 9e14) {
      text = basic::Trim(basic::Str(fixed));
      if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    }
  }
  const std::size_t limit = gNumberFormat.size() > 1 ? gNumberFormat.size() - 1 : 1;
  if (text.size() > limit) {
    text.resize(limit);
    text = basic::Trim(basic::Str(basic::Val(text)));
  }
  if (text.find('E') != std::string::npos || text.size() > limit)
    text.assign(static_cast<std::size_t>(std::max<Int16>(gFieldWidth, 1)), '*');
  return text;
}

void Print_Ws_Cell(Int16 worksheet) {
  (void)worksheet;
  // 1.-2.
  if (Stopped()) return;
  const double v = Printed_Cell_Value(gCurrentWorksheet, gRowIndex, gPrintColumn);
  if (Same_Bits(v, kBlank)) return;
  std::string text;
  // 3. The factors of the annualization worksheet.
  if (gCurrentWorksheet == kDisplaySlotWs && gCumulativePeriods && gRowIndex == gGridRowCount - 1) {
    text = Annualization_Factor_Text(gPrintColumn);
  } else if (!Same_Bits(v, kNotApplicable)) {
    // 4. An amount, right-aligned in its field.
    if (gFileFormat == 0) {
      Dev_Set_Align(kAlignRight);
      Dev_Tab(1, basic::I16(gOutToFile ? Field_Left(gPageColumnCounter) : Field_Right(gPageColumnCounter)));
    }
    std::string format = gNumberFormat.empty() ? std::string("#,##0") : gNumberFormat;
    if (gCentsOption > 0 && format.find('.') != std::string::npos && gPrintItemState(0))
      format.resize(format.size() - 3);
    Dev_Print_Number(1, format, v);
    return;
  } else {
    text = "N/A";
  }
  // 6.
  Place_Text(text, Field_Right(gPageColumnCounter), kAlignRight);
}

// ---- rule rows --------------------------------------------------------------------------------------------

void Print_Rule_Row(Int16 worksheet) {
  // 1.-2.
  if (Stopped() || gRuleSuppressed) return;
  gPageColumnCounter = 1;
  // 3. The caption cell of spreadsheet files.
  if (gFileFormat == 1) Dev_Print_Text(1, gTextQuote + gTextQuote);
  if (gFileFormat != 0) Dev_Print_Text(1, "\t");
  // 4. The rule text on text files.
  std::string rule(static_cast<std::size_t>(std::max<Int16>(gFieldWidth, 1)), gRuleChar[0]);
  if (gRuleChar == "-" && gFileFormat == 1) rule.assign(static_cast<std::size_t>(2 * gFieldWidth), '-');
  if (gRuleChar == "-" && gFileFormat == 2) rule.assign(static_cast<std::size_t>(gFieldWidth + (2 * gFieldWidth) / 3), '-');
  // 5. The pages whose rows come a page table at a time draw their frames line by line: the rule
  // line has its segment too, so the frames run on unbroken past it.
  if ((Batch_Ws_Printing() || gK1TargetPrinted || gK1ListingPrint) && !gOutToFile) {
    Draw_Column_Frame_Lines(worksheet);
    gFrameOpen = basic::True;
  }
  // 6. Each printed column.
  for (gPrintColumn = gFirstColumn; gPrintColumn <= gLastColumn; ++gPrintColumn) {
    if (Left_Out(gPrintColumn, worksheet)) continue;
    const Int32 x = Field_Left(gPageColumnCounter);
    if (gOutToFile) {
      if (gFileFormat == 0) Dev_Tab(1, basic::I16(x));
      Dev_Print_Text(1, gTextQuote + rule + gTextQuote);
      if (gFileFormat != 0 && gPrintColumn < gLastColumn) Dev_Print_Text(1, "\t");
    } else {
      const float h = gOutToPreview ? Line_Height() : static_cast<float>(Prn().TextHeight("9"));
      Line_At(x, gFieldWidth, Current_Y(), h, 0, gRuleChar, 0);
    }
    ++gPageColumnCounter;
  }
  // 7.
  Advance_Lines(1);
  gRuleSuppressed = basic::True;
  gLastLineSpacer = basic::True;
}

// ---- column frames by line ----------------------------------------------------------------------------------

void Draw_Column_Frame_Lines(Int16 worksheet) {
  if (gOutToFile) return;
  // 1. The caption column.
  Draw_Frame_Area(Caption_Area_Left(), Caption_Area_Right(), Shade_Captions(), Frame_Captions());
  // 2.-3. The case groups.
  const Page_Groups groups(worksheet);
  Int32 s = 0;
  for (Int16 g = groups.first; g <= groups.last; ++g) {
    if (!groups.shown(g)) continue;
    const Int16 k = groups.n(g);
    Draw_Frame_Area(Nearest(s + gFirstFieldX - gFrameAllowanceX),
                    Nearest(gFrameAllowanceX + (k - 1) * gColumnPitch + s + gFirstFieldX + gFieldWidth), Shade_Cases(),
                    Frame_Cases());
    s += k * gColumnPitch;
  }
}

// ---- body rows ----------------------------------------------------------------------------------------

namespace {

// The box over the caption column and those over each case group of the page, from top to
// bottom; e moves every left edge (1 when the boxes have no pen).
void Caption_Box(Int32 top, Int32 bottom, Int32 e, bool pen_on, Int16 pen_width, bool grey) {
  Box(Nearest(gTableLeftOffset + e - gFrameAllowanceX), top, Nearest(gTableLeftOffset + gCaptionWidth + gFrameAllowanceX),
      bottom, pen_on, pen_width, grey, kWhite);
}
void Case_Boxes(Int32 top, Int32 bottom, Int32 e, bool pen_on, Int16 pen_width, bool grey, Int16 item) {
  const Page_Groups groups(item);
  Int32 s = 0;
  for (Int16 g = groups.first; g <= groups.last; ++g) {
    if (!groups.shown(g)) continue;
    const Int16 k = groups.n(g);
    Box(Nearest(gFirstFieldX + s + e - gFrameAllowanceX), top,
        Nearest(gFirstFieldX + s + (k - 1) * gColumnPitch + gFieldWidth + gFrameAllowanceX), bottom, pen_on, pen_width,
        grey, kWhite);
    s += k * gColumnPitch;
  }
}

// 3. The caption and case boxes of the whole page, drawn before its rows.
void Page_Boxes(Int16 item) {
  Int16 n = 0, b = 0;
  gLastLineSpacer = basic::False;
  gRuleSuppressed = basic::False;
  for (Int16 r = gFirstRowOnPage; r <= gLastRowOnPage; ++r) {
    // A device error ends the job; a stopped job draws no boxes.
    if (gLastDevError) gPrintAbort = basic::True;
    if (Stopped()) return;
    if (gRowPrintStates(r) != 0) continue;
    Int16 k = Row_Print_Kind(r);
    if (k == 6 || k == 7) {
      ++b;
      ++n;
      if (k == 7) ++n;
      gLastLineSpacer = basic::Bool(k == 7);
    }
    if (k >= 6) {
      gRuleSuppressed = basic::True;
      continue;
    }
    const Int16 t = Row_Type_Of(gCurrentWorksheet, r);
    if (Print_Row_Test(t, r, item)) {
      if (Is_Boxed(r)) {
        if (!gLastLineSpacer) ++n;
        gRuleSuppressed = basic::True;
        k = 5;
      } else {
        gRuleSuppressed = basic::False;
      }
      if (t == rtCalculated) ++b;
      ++n;
      if (k == 0) gLastLineSpacer = basic::False;
    }
    if (k >= 1 && k <= 4 && !gRuleSuppressed) {
      ++n;
      gLastLineSpacer = basic::True;
      gRuleSuppressed = basic::True;
    }
    if (k > 2) {
      ++n;
      gLastLineSpacer = basic::True;
    }
  }
  gLastLineSpacer = basic::False;
  gRuleSuppressed = basic::False;
  const float hn = Line_Height();
  float hb = hn;
  {
    Bold_Switch bold;
    if (Bold_Rows()) bold.Set(true);
    hb = Line_Height();
  }
  Int32 top = Current_Y();
  const Int32 bottom = Bold_Rows() ? Nearest(top + gFrameAllowanceY + (n - b) * hn + b * hb)
                                   : Nearest(top + gFrameAllowanceY + n * hn);
  auto bang = [&](Int16 r) { return r <= gLastRowOnPage && Printed_Row_Title(r).rfind("!", 0) == 0; };
  top = bang(gFirstRowOnPage) || bang(static_cast<Int16>(gFirstRowOnPage + 1)) ? Nearest(top + hb - gFrameAllowanceY / 2)
                                                                                   : Nearest(top - gFrameAllowanceY);
  if (Shade_Captions() || Frame_Captions()) Caption_Box(top, bottom, 0, Frame_Captions(), 1, Shade_Captions());
  if (Shade_Cases() || Frame_Cases()) Case_Boxes(top, bottom, 0, Frame_Cases(), 1, Shade_Cases(), item);
}

// The frame segment of a line of a listing page (a listing or a batch page).
void Frame_Segment(bool listing) {
  if (!listing || gOutToFile) return;
  Draw_Column_Frame_Lines(gCurrentWorksheet);
  gFrameOpen = basic::True;
}

void Print_Row_Title(Int16 row) {
  std::string& caption = Printed_Row_Title(row);
  while (!caption.empty() && Output_Text_Width(caption) > gCaptionWidth) caption.pop_back();
  if (gFileFormat == 0) {
    Dev_Set_Align(kAlignLeft);
    Dev_Tab(1, basic::I16(gTableLeftOffset));
  }
  Dev_Print_Text(1, gTextQuote + caption + gTextQuote);
}

}  // namespace

void Print_Ws_Body(Int16 item) {
  const Int16 ws = gCurrentWorksheet;
  const bool batch = Batch_Ws_Printing();
  // The pages whose rows come a page table at a time draw their frames line by line.
  const bool listing = batch || gK1TargetPrinted || gK1ListingPrint;
  // 1. A page of which no row prints gets nothing, not even the heading; a batch page was chosen
  // line by line when it was fitted, an allowed-amount listing page holds only rows that print.
  bool any = batch || gK1TargetPrinted;
  for (Int16 r = gFirstRowOnPage; r <= gLastRowOnPage && !any; ++r)
    if (gRowPrintStates(r) == 0 && Print_Row_Test(Row_Type_Of(ws, r), r, item)) any = true;
  if (!any) return;
  // 2.
  Print_Ws_Heading(item);
  if (Stopped()) return;
  // 3. The boxes of the page.
  if (!gOutToFile && !listing && Any_Column_Box()) Page_Boxes(item);
  // 4. The rows.
  for (Int16 r = gFirstRowOnPage; r <= gLastRowOnPage; ++r) {
    if (gLastDevError) gPrintAbort = basic::True;
    if (Stopped()) return;
    if (gRowPrintStates(r) != 0) continue;
    gRowIndex = r;
    gRowKind = Row_Print_Kind(r);
    // 5. Heading rows.
    if (gRowKind == 6 || gRowKind == 7) {
      Bold_Switch bold;
      if (Bold_Rows() && gFileFormat == 0) bold.Set(true);
      std::string& caption = Printed_Row_Title(r);
      if (Output_Text_Width(caption) > gPageUsedWidth - gTableLeftOffset - gTableRightOffset) {
        Frame_Segment(listing);
        Print_Centered_Line(caption);
      } else if (caption.rfind("!", 0) == 0) {
        Print_Centered_Line(caption.substr(1));
      } else {
        Frame_Segment(listing);
        if (!caption.empty()) Print_Row_Title(r);
        Advance_Lines(1);
      }
      bold.Undo();
      if (gRowKind == 7) {
        Advance_Lines(1);
        gLastLineSpacer = basic::True;
      } else {
        gLastLineSpacer = basic::False;
      }
      gRuleSuppressed = basic::True;
      continue;
    }
    if (gRowKind >= 8) {
      gRuleSuppressed = basic::True;
      continue;
    }
    // 6. Value rows. 1. The total of the activities listing has a rule above it too.
    if (gK1ListingPrint && gListRowKinds(r) == 2) {
      gRuleChar = "-";
      Print_Rule_Row(item);
    }
    const Int16 t = Row_Type_Of(ws, r);
    if (batch || Print_Row_Test(t, r, item)) {
      Bold_Switch bold;
      if (Bold_Rows() && t == rtCalculated && gFileFormat == 0) bold.Set(true);
      Frame_Segment(listing);
      const bool boxed = Is_Boxed(r);
      if (boxed && !gOutToFile) {
        if (!gLastLineSpacer) Advance_Lines(1);
        gRuleSuppressed = basic::True;
        const float h = Line_Height();
        const Int32 y = Current_Y();
        const Int32 top = Nearest(y - gFrameAllowanceY / 2);
        const Int32 bottom = Nearest(y + h + gFrameAllowanceY / 2);
        const Int16 pen = gOutToPreview ? Int16{2} : Int16{12};
        const Int32 e = Frame_Rows() ? 0 : 1;
        if (Any_Column_Box()) {
          Caption_Box(top, bottom, e, Frame_Rows(), pen, Shade_Rows());
          Case_Boxes(top, bottom, e, Frame_Rows(), pen, Shade_Rows(), item);
        } else {
          Int16 m = 0;
          for (Int16 c = gFirstColumn; c <= gLastColumn; ++c)
            if (!Left_Out(c, item)) ++m;
          Box(Nearest(gTableLeftOffset + e - gFrameAllowanceX), top,
              Nearest(gFirstFieldX + (m - 1) * gColumnPitch + gFieldWidth + gFrameAllowanceX), bottom, Frame_Rows(), pen,
              Shade_Rows(), kWhite);
        }
      }
      // 7. The caption.
      Print_Row_Title(r);
      if (gFileFormat != 0) Dev_Print_Text(1, "\t");
      // 8. The cells.
      gPageColumnCounter = 1;
      for (gPrintColumn = gFirstColumn; gPrintColumn <= gLastColumn; ++gPrintColumn) {
        if (gLastDevError) gPrintAbort = basic::True;
        if (Stopped()) return;
        if (Left_Out(gPrintColumn, item)) continue;
        const bool text_cell = t == rtChoice || t == rtChoiceFed || t == rtDate || t == rtPlainInput ||
                               t == rtPlainFed || t == rtPlainCalculated || (t == rtCalculated && gPlainNumberRows);
        if (t == rtHeading || t == rtHeadingNoValue) {
          // A heading row of values prints its caption alone.
        } else if (text_cell) {
          std::string text = Printed_Text_Cell(ws, r, gPrintColumn);
          while (!text.empty() && Output_Text_Width(text) > gFieldWidth) text.erase(0, 1);
          Place_Text(text, Field_Right(gPageColumnCounter), kAlignRight);
        } else {
          Print_Ws_Cell(item);
        }
        ++gPageColumnCounter;
        if (gFileFormat != 0 && gPrintColumn < gLastColumn) Dev_Print_Text(1, "\t");
      }
      Dev_Set_Align(kAlignLeft);
      // 9.
      Advance_Lines(1);
      if (boxed) {
        gRuleSuppressed = basic::True;
        gRowKind = 5;
      } else {
        gRuleSuppressed = basic::False;
      }
      if (gRowKind == 0) gLastLineSpacer = basic::False;
      bold.Undo();
      if (Stopped()) return;
    }
    // 7. Rules and blank lines after a value row, printed or not.
    if (gRowKind >= 1 && gRowKind <= 4) {
      gRuleChar = (gRowKind == 1 || gRowKind == 3) ? "-" : "=";
      Print_Rule_Row(item);
    }
    if (gRowKind > 2) {
      // The blank line after a boxed row of a listing page keeps its frame segment, the shading
      // starting under the box's pen.
      if (gRowKind == 5 && listing && (Shade_Rows() || Frame_Rows()) && !gOutToFile) {
        if (Frame_Rows()) gShadeTopOffset = gOutToPreview ? 2 : 12;
        Draw_Column_Frame_Lines(item);
        gShadeTopOffset = 0;
      }
      Advance_Lines(1);
      gLastLineSpacer = basic::True;
    }
  }
}

// ---- the driver ------------------------------------------------------------------------------------------

namespace {
// 19. Closes the column frames at the end of a listing page or batch page.
void Close_Listing_Frames() {
  gFrameClose = basic::True;
  if (!gOutToFile) Draw_Column_Frame_Lines(gCurrentWorksheet);
  gFrameOpen = basic::False;
  gFrameClose = basic::False;
}

Int16 Batch_Line_Total() { return gBatchLines.UBound() >= 1 ? gBatchLines(1) : Int16{0}; }

// The rows of the batch page table starting at gBatchPage that hold lines: 52, or fewer at the end.
Int16 Batch_Table_Rows() {
  const long left = static_cast<long>(Batch_Line_Total()) - gBatchPage + 1;
  return static_cast<Int16>(std::clamp<long>(left, 0, gBatchPageLines));
}

// The preview has reached the page it waits for.
void Preview_Target_Found() {
  gPreviewPageWanted = gPageNo;
  gPreviewTarget = -6;
  gPreviewSubTarget = 0;
}

// 21. The preview's record of the page: the item it shows, and the page the preview waits for.
void Record_Page_Item(Int16 worksheet, Int16 item, bool batch) {
  // The page names the item as the worksheet list has it: a state specification's worksheets by
  // its heading, a subworksheet by its own number, a listing of a target row by the row's worksheet.
  Int16 code = item;
  if (Is_Res_Spec_Ws(item)) code = 66;
  else if (Is_Nonres_Spec_Ws(item)) code = 123;
  else if (gPrintingPathWs) code = gPathWs;
  else if (item == kActivityItemListWs || item == kActivityListWs) code = gAnalysisTarget(0);
  bool found = false;
  if (gPreviewRendering) {
    // A heading chosen in the list stands for its specification's worksheets, a subworksheet for the
    // display slot that prints it, the batch input for the slot of its lines.
    if ((Is_Nonres_Spec_Ws(worksheet) && gPreviewTarget == 123) || (Is_Res_Spec_Ws(worksheet) && gPreviewTarget == 66) ||
        (gPrintingPathWs && gPathWs == gPreviewTarget) || (batch && gPreviewTarget == kBatchWs))
      gPreviewTarget = worksheet;
    // An activity's copy: the one of the activity chosen, or of any.
    const bool activity_copy = worksheet == kK1ItemsWs || worksheet == kActivityItemsWs;
    if (gPreviewTarget == worksheet &&
        (!activity_copy || gPreviewSubTarget == -1 || gPreviewSubTarget == gCurrentActivity + 213))
      found = true;
  }
  // The open page's own list; the stored pages keep theirs.
  Note_Page_Item(code);
  // The page shows with the worksheet list on the item found, not on the page's first item.
  if (found) {
    Preview_Target_Found();
    Keep_Page_Item_Position(code);
  }
}

// C.-F. The allowed-amount listing of the target gK1TargetPrinted, as many rows as fit on each
// page, until its total row has printed. False when the item ends without its notes.
bool Print_Allowed_Listing(Int16 worksheet, Int16 item) {
  Int16 done = basic::False;
  // 8.-9. The first page; a page with lines that takes no row makes way for a new one.
  while (true) {
    if (Stopped()) return false;
    gK1ListingContinued = basic::False;
    const Int16 n = Lines_That_Fit(basic::True, 52, gK1ListingContinued, item);
    Build_Allowed_Listing_Page(gK1TargetPrinted, true, done, n);
    gFrameOpen = basic::False;
    gFrameClose = basic::False;
    gFirstRowOnPage = 1;
    gLastRowOnPage = gGridRowCount;
    if (gGridRowCount >= 1) break;
    if (gLinesUsed == 0) return false;
    Page_Break(0);
  }
  while (true) {
    // 20.-22. Every row of the page table prints.
    if (Stopped()) return false;
    gRowPrintStates.Erase();
    Record_Page_Item(worksheet, item, false);
    Print_Ws_Body(item);
    // 23.-24. The next rows, on this page while they fit.
    gK1ListingContinued = basic::True;
    while (true) {
      if (Stopped()) return false;
      if (done) {
        Close_Listing_Frames();
        return true;
      }
      const Int16 n = Lines_That_Fit(basic::False, 52, gK1ListingContinued, item);
      if (Stopped()) return false;
      Build_Allowed_Listing_Page(gK1TargetPrinted, false, done, n);
      gFirstRowOnPage = 1;
      gLastRowOnPage = gGridRowCount;
      if (gGridRowCount >= 1) break;
      // An empty page that takes no row cannot take one later either.
      if (gLinesUsed == 0) {
        Show_Message(699, "");
        return false;
      }
      Close_Listing_Frames();
      Page_Break(0);
    }
  }
}
}  // namespace

void Prepare_Batch_Ws_Print() {
  gWorksheetRowCount(kBatchWs) = Batch_Line_Total();
  gGridRowCount = Batch_Line_Total();
  gBatchLines(0) = basic::True;
  gBatchPageLines = 52;
  Int16 w = kBatchWs;
  gWsTitle = Ws_Title(w);
  gBatchLoadedFirstLine = 0;
}

void Print_Worksheet(Int16& worksheet, Int16 item) {
  const bool batch = Batch_Ws_Printing();
  const bool allowed_listing = gK1TargetPrinted != 0;
  const bool activities_listing = gK1ListingPrint != 0;
  // A. 1. Start of the item.
  if (Stopped()) return;
  if (gLinesUsed > 0 && gSeparatePage(0)) Page_Break(0);
  if (Stopped()) return;
  // 2. In a multi-nonresident plan the printed columns differ by worksheet.
  if (gMultiNonresident) {
    Fit_Columns_Across(gColumnCount, item);
    if (!gColumnsFit) return;
  }
  // 3. The first range across.
  gFirstColumn = 1;
  gLastColumn = std::min<Int16>(gColumnsPerPage, gColumnCount);
  Next_Column_Range(gColumnCount, gColumnsSkipped, gColumnNoPrint, 0, item);
  // 4. Row captions and the title. The listings, the batch lines and the activity copies bring
  // their own, with their rows.
  Int16 w = worksheet;
  gCumulativePeriods = basic::False;
  gPlainNumberRows = basic::False;
  gChoiceDefaultsSet = basic::False;
  if (batch || allowed_listing || activities_listing || gPrintingActivities) {
    // Set by whoever built the rows.
  } else if (worksheet == kDisplaySlotWs) {
    Load_Row_Captions(w, gPrintRowCaptions);
    Int16 path = gPathWs, top_level = 0, cumulative = 0;
    Is_Annualized_Worksheet(path, top_level, cumulative);
    gCumulativePeriods = basic::Bool(cumulative != 0);
    for (Int16 r = 1; r <= 52; ++r) {
      const Int16 t = Row_Type_Of(kDisplaySlotWs, r);
      if (t == rtPlainInput || t == rtPlainFed) gPlainNumberRows = basic::True;
    }
    const Int16 total_row = static_cast<Int16>(gCumulativePeriods ? gGridRowCount - 2 : gGridRowCount);
    if (total_row >= 1 && total_row <= 127) gDynamicRowTitles(total_row) = "Total";
    Int16 path_ws = gPathWs;
    Clear_Row_Kind_Marks(nullptr, path_ws);
  } else {
    Load_Row_Captions(w, gPrintRowCaptions);
    gWsTitle = Ws_Title(w);
    // An empty worksheet printed whole shows the answers it starts with: only its first choice row
    // is looked at, in the first column.
    if (gPrintEmptyWs(0) && worksheet >= 1 && worksheet <= 190) {
      for (Int16 r = 1; r <= gWorksheetRowCount(worksheet); ++r) {
        if (Row_Type_Of(worksheet, r) != rtChoice) continue;
        if (Cell_Value(worksheet, r, gColumnMap(1)) == 0) gChoiceDefaultsSet = basic::True;
        break;
      }
    }
  }
  Measure_Ws_Heading();
  Int16 rows = std::min<Int16>(gGridRowCount, 127);
  // B. Each range of columns across.
  while (true) {
    // 5.-6. An empty worksheet is left out, a custom subworksheet in the display slot as well; the
    // empty K-1 worksheet of a passive activity without a word, its item worksheet then taking its
    // own heading.
    if (Stopped()) return;
    Int16 all_columns = basic::False;
    if (!batch && !allowed_listing && !activities_listing && !gPrintEmptyWs(0) &&
        (worksheet != kDisplaySlotWs || gPrintingPathWs) && Is_Ws_Empty(worksheet, all_columns)) {
      if (gPrintingActivities && gActivityViewFlags(0)) {
        gLastHeadingActivity = gCurrentActivity;
        if (gCurrentActivity >= 1 && gCurrentActivity <= gActivityCount && gActivityFlags(gCurrentActivity, 4) == 2)
          return;
      }
      gEmptyItemSkipped = basic::Bool(!gOutToPreview);
      return;
    }
    // 7. Without rules, the rule kinds print as plain rows.
    if (!gPrintUnderlines && !batch && !allowed_listing) {
      for (Int16 r = 1; r <= rows; ++r) {
        const Int16 k = Row_Print_Kind(r);
        if ((k >= 1 && k <= 4) || k == 9) gListRowKinds(r) = gListRowKinds(r) >= 100 ? Int16{100} : Int16{0};
      }
    }
    // C. 9. The allowed-amount listing fills its pages by the lines left on them.
    if (allowed_listing) {
      if (!Print_Allowed_Listing(worksheet, item)) return;
    } else {
      // 10. The activities listing comes a page table at a time, from its first table with an
      // amount.
      if (activities_listing) {
        gFrameOpen = basic::False;
        gFrameClose = basic::False;
        gListingPage = 1;
        Build_K1_Listing_Page(gListingPage);
        gListingFirstPage = gListingPage;
        gGridRowCount = gBatchPageLines;
        rows = gGridRowCount;
      }
      // 11. The batch lines come 52 at a time into the display slot; the table stops at the last line.
      if (batch) {
        if (Batch_Line_Total() < 1) return;
        gBatchPage = 1;
        gBatchFirstLine = gBatchPage;
        Batch_Page_Lines(gBatchPage);
        worksheet = kDisplaySlotWs;
        gCurrentWorksheet = kDisplaySlotWs;
        gGridRowCount = Batch_Table_Rows();
        rows = gGridRowCount;
        gFrameOpen = basic::False;
        gFrameClose = basic::False;
      }
      // 12.-13. The first block, below earlier output when it fits there whole.
      gFirstRowOnPage = 1;
      gLastRowOnPage = rows;
      if (gLinesUsed > 0) {
        Fit_Row_Block(item);
        if (gPageFull) {
          if (batch) Close_Listing_Frames();
          Page_Break(0);
          gLastRowOnPage = rows;
        }
      }
      // D.-F. Blocks down the range; a block that fits nowhere twice running ends the item.
      Int16 stalled = 0;
      while (true) {
        // 14.-15.
        if (Stopped()) return;
        Fit_Row_Block(item);
        // 16.-17. No row of the block takes room: the item ends; on an empty page that cannot hold
        // even the block's first row, with message 699. The listing and the batch pages go on with
        // their next rows.
        if (gRowBlockHeight == 0 && !batch && !activities_listing) {
          if (gPreviewRendering && gLinesUsed == 0 && !gPreviewPageShown && gPreviewTarget == worksheet)
            Preview_Target_Found();
          if (gPageFull && gLinesUsed == 0 && gLastRowOnPage < gFirstRowOnPage) Show_Message(699, "");
          return;
        }
        if (activities_listing && gPageFull && gLastRowOnPage < gFirstRowOnPage && gLinesUsed == 0) {
          Show_Message(699, "");
          return;
        }
        if (batch && gPageFull && gLastRowOnPage < gFirstRowOnPage && (gLinesUsed == 0 || ++stalled > 1)) {
          Show_Message(699, "");
          return;
        }
        if (!gPageFull || gLastRowOnPage >= gFirstRowOnPage) stalled = 0;
        // 20.-22.
        if (Stopped()) return;
        Record_Page_Item(worksheet, item, batch);
        if (gLastRowOnPage >= gFirstRowOnPage && (gRowBlockHeight > 0 || activities_listing)) Print_Ws_Body(item);
        if (Stopped()) return;
        // 25. The activities listing: the next table starts with the activity after the last
        // row printed.
        if (activities_listing) {
          if (gListingPage + gLastRowOnPage - 1 < gActivityCount + 1) {
            if (gPageFull) {
              Close_Listing_Frames();
              Page_Break(0);
              if (Stopped()) return;
            }
            gListingPage = static_cast<Int16>(gListingPage + gLastRowOnPage);
            Build_K1_Listing_Page(gListingPage);
            gGridRowCount = gBatchPageLines;
            gLastRowOnPage = gBatchPageLines;
            rows = gGridRowCount;
            continue;
          }
          Close_Listing_Frames();
          break;
        }
        // 26. The next block.
        if (batch) {
          const Int16 n = Batch_Line_Total();
          if (gBatchPage + gLastRowOnPage - 1 >= n) {
            Close_Listing_Frames();
            break;
          }
          if (gPageFull) {
            // A full page that took no line cannot take the next one either.
            if (gLinesUsed == 0) {
              Show_Message(699, "");
              return;
            }
            Close_Listing_Frames();
            Page_Break(0);
            if (Stopped()) return;
          }
          if (gLastRowOnPage < gGridRowCount) {
            // The rest of this table.
            gFirstRowOnPage = static_cast<Int16>(gLastRowOnPage + 1);
            gLastRowOnPage = gGridRowCount;
          } else {
            // The next table starts right after the last line printed.
            gBatchPage = static_cast<Int16>(gBatchPage + gLastRowOnPage);
            gBatchFirstLine = gBatchPage;
            Batch_Page_Lines(gBatchPage);
            gCurrentWorksheet = kDisplaySlotWs;
            gGridRowCount = Batch_Table_Rows();
            gFirstRowOnPage = 1;
            gLastRowOnPage = gGridRowCount;
          }
          continue;
        }
        if (gLastRowOnPage >= rows) break;
        if (gPageFull) Page_Break(0);
        gFirstRowOnPage = static_cast<Int16>(gLastRowOnPage + 1);
        gLastRowOnPage = rows;
      }
    }
    // G. 27.-28. The notes after the last range.
    if (Stopped()) return;
    auto notes = [&] {
      if (!gPrintIndex(1)) return;
      gPrintingNotes = basic::True;
      Print_Ws_Notes(worksheet, item);
      gPrintingNotes = basic::False;
    };
    if (gLastColumn >= gColumnCount) {
      notes();
      return;
    }
    // 29.-31. The next range across. Ranges whose columns are all left out print nothing; when
    // the last ranges are such, the notes still follow the worksheet.
    do {
      gFirstColumn = static_cast<Int16>(gLastColumn + 1);
      gLastColumn = std::min<Int16>(static_cast<Int16>(gFirstColumn + gColumnsPerPage - 1), gColumnCount);
      Next_Column_Range(gColumnCount, gColumnsSkipped, gColumnNoPrint, 0, item);
    } while (gColumnsSkipped > 0 && Is_Column_Left_Out(gColumnMap(gFirstColumn), item) && gLastColumn < gColumnCount);
    if (gColumnsSkipped > 0 && Is_Column_Left_Out(gColumnMap(gFirstColumn), item)) {
      if (Stopped()) return;
      notes();
      return;
    }
    Measure_Ws_Heading();
  }
}

std::string Contents_Page_Label(Int16 count, Int16 index) {
  if (index) return "X-" + basic::CStr(count);
  // The letter i once per contents page: i, ii, iii, iiii, ...
  return std::string(static_cast<std::size_t>(std::max<Int16>(count, 0)), 'i');
}
