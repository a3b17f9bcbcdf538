// The security transaction analyzer report: set-up (years, cases, the columns dropped, the columns
// fitted across the page, the room a heading and a totals block need), the listing of the lots year
// by year, the totals of each year by case, and the underline rows.
#include "kvwin/analyzer/KVANARPT.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <utility>
#include <vector>

#include "kvwin/analyzer/KVANALYZ.h"
#include "kvwin/analyzer/KVANATOT.h"
#include "kvwin/analyzer/KVSECLOT.h"
#include "kvwin/analyzer/KVTRANSOPT.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/plan/KVANNUAL.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/print/KVPRTJOB.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/print/KVRPTWS.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "kvwin/worksheet/KVWS.h"
#include "platform/printer/printer.h"

using basic::Int16;
using basic::Int32;

namespace {

constexpr Int16 kItem = 89;
constexpr int kColumns = 14;

printer::Printer_Object& Prn() { return printer::Printer(); }

struct Column_Caption {
  const char* line[3];
  const char* short1;  // short forms of line 1 and line 3 (null: none)
  const char* short3;
};
const Column_Caption kCaptions[kColumns + 1] = {
    {{"", "", ""}, nullptr, nullptr},
    {{"Include", "in", "Case"}, nullptr, nullptr},
    {{"", "", "Owner"}, nullptr, nullptr},
    {{"", "Date", "Acquired"}, nullptr, nullptr},
    {{"", "Date", "Sold"}, nullptr, nullptr},
    {{"Property", "Sales", "Price"}, nullptr, nullptr},
    {{"Cost or", "Other", "Basis"}, nullptr, nullptr},
    {{"Total", "Short", "Term"}, nullptr, nullptr},
    {{"2003", "Post 5/5", "Short Term"}, nullptr, "Short Trm."},
    {{"Other", "Short", "Term"}, nullptr, nullptr},
    {{"Total", "Long", "Term"}, nullptr, nullptr},
    {{"2003", "Post 5/5", "Long Term"}, nullptr, "Long Trm."},
    {{"28% Rate", "Long", "Term"}, nullptr, nullptr},
    {{"5 Year Gain", "Purchased", "Before 2001"}, "5 Yr. Gn.", "Bef. 2001"},
    {{"Other", "Long", "Term"}, nullptr, nullptr},
};

// The classes a gain column totals (a lot row of column 10 shows every long-term class).
bool Column_Totals_Class(int col, int cls) {
  switch (col) {
    case 7: return cls == 1 || cls == 2;
    case 8: return cls == 1;
    case 9: return cls == 2;
    case 10: return cls == 3 || cls == 4 || cls == 5 || cls == 7;
    case 11: return cls == 7;
    case 12: return cls == 3;
    case 13: return cls == 5;
    case 14: return cls == 4;
    default: return false;
  }
}
bool Column_Lists_Class(int col, int cls) { return col == 10 ? cls > 2 : Column_Totals_Class(col, cls); }

bool Spreadsheet_File() { return gFileFormat == 1 || gFileFormat == 2; }

using page_style::Bold_Headings;
using page_style::Bold_Rows;
using page_style::Bold_Title;
using page_style::Current_Y;
using page_style::Double_Size_Title;
using page_style::Frame_Headings;
using page_style::Frame_Rows;
using page_style::Line_Height;
using page_style::Shade_Headings;
using page_style::Shade_Rows;

// A rule drawn under a field on the printer (pen 4) or the preview page (pen 1), at the current line.
void Rule_Under(Int32 x, Int32 width, const std::string& rule) {
  page_style::Line_At(x, width, Current_Y(), Line_Height(), 0, rule, 0);
}

// A box behind headings or a total row: framed and shaded as the settings say.
void Style_Box(Int32 x1, Int32 y1, Int32 x2, Int32 y2, bool framed, bool shaded, Int16 pen_width) {
  page_style::Box(x1, y1, x2, y2, framed, pen_width, shaded, 0xFFFFFF);
}

// Bold print on the printer and the preview page (never on a spreadsheet file), switched back at
// the end of its scope.
struct Bold_Print {
  page_style::Bold_Switch bold;
  explicit Bold_Print(bool on) {
    if (on && !Spreadsheet_File()) bold.Set(true);
  }
};

class Analyzer_Report {
 public:
  void Run();

 private:
  bool Set_Up();
  bool Qualifies(const SecurityLot& l) const;
  void Suppress_Columns();
  void Show_Section(int section);
  bool Lot_In_Section(const SecurityLot& l, bool& short_seen, bool& long_seen) const;
  bool Fit_Columns();
  bool Room_For_Heading();
  void Place_Range(Int16 from);
  void First_Range() { Place_Range(1); }
  bool Next_Range();
  int Last_Shown_In_Range() const;
  Int32 Field_X(int k) const { return gFirstFieldX + k * gColumnPitch; }
  int Shown_In_Range() const;
  Int32 Range_Right_Edge() const {
    return (Shown_In_Range() - 1) * gColumnPitch + gFirstFieldX + gFieldWidth + static_cast<Int32>(gFrameAllowanceX);
  }
  void Total_Row_Box(const std::string& caption);
  bool Ranges_Go_On();
  void Field_Tab(int k);
  void After_Field(int col);
  void Caption_Text(const std::string& text);
  void Page_Heading();
  void Caption_Block(Int16 year);
  void Lot_Row(const SecurityLot& l);
  void Totals_Block(Int16 year, bool first_year_mark);
  void Totals_Amounts(Int16 slot, Int16 c, double factor);
  void Factor_Texts(double factor);
  void Underline_Row(const std::string& rule, bool first_of_block = true);
  void Underline_Field(int col, int k, const std::string& rule);
  std::string Case_Caption(Int16 c) const;
  Int16 Next_Printed_Case(Int16 c) const;
  void Listing();
  void Finish();
  static bool Classified_Lot_Sold_In(Int16 year);
  void Stop() { gPrintAbort = basic::True; }
  // The frame and shading of the listing, drawn line by line: the segment of a lot row, and the
  // closing segment below the last row of a page or section.
  void Frame_Row();
  void Close_Frame();
  static void Clear_Frame_Flags() { gFrameOpen = gFrameClose = basic::False; }

  Int16 first_year_ = 0, last_year_ = 0;
  Int32 case_mask_ = -1;
  Int16 unprinted_ = 0, last_printed_ = 1;
  std::array<bool, kColumns + 1> suppressed_{}, all_zero_{};
  Int16 suppressed_count_ = 0;
  float line_ = 0, bold_line_ = 0, row_line_ = 0, title_line_ = 0, heading_block_ = 0, totals_estimate_ = 0, available_ = 0;
  // The report follows an earlier item on its page: its heading comes before its first row.
  bool heading_pending_ = false;
  bool more_columns_ = false, captions_pending_ = false;
  int section_ = 0;  // 0 short term, 1 long term (separate sections only)
  // Annualization plans: the current period (1 up), its title and factor by period.
  Int16 period_ = 0;
  std::vector<std::string> period_titles_;
  std::vector<double> period_factors_;
  static bool Annual() { return gAnnualizationAnalysis != 0; }
  // The month a period ends: the number after "-" in its title ("1/1-3/31" ends in March); the
  // last period ends in December.
  int Period_End_Month(Int16 p) const {
    if (p >= gNumCases) return 12;
    const std::string& t = period_titles_.at(static_cast<size_t>(p));
    const size_t dash = t.find('-');
    return dash == std::string::npos ? 12 : static_cast<int>(basic::Val(t.substr(dash + 1)));
  }
  std::string Period_Title() const { return period_titles_.at(static_cast<size_t>(period_)); }
  Int32 saved_printer_width_ = 0, saved_preview_width_ = 0;
  Int16 saved_cases_ = 0;
  bool own_case_count_ = false;
  // The not-printed marks of the cases as the plan holds them: the set-up marks its own choice
  // and the finish puts the plan's back, so printing leaves the plan as it was.
  std::vector<std::pair<Int16, Int16>> kept_case_marks_;
  void Set_Case_Mark(Int16 c, Int16 mark) {
    kept_case_marks_.emplace_back(c, gCaseNoPrint(c));
    gCaseNoPrint(c) = mark;
  }
};

bool Analyzer_Report::Classified_Lot_Sold_In(Int16 year) {
  for (int k = 1; k <= Security_Lot_Count(); ++k) {
    const SecurityLot& l = gSecurityLots[static_cast<size_t>(k)];
    if (l.HoldingClass != hpNone && l.YearSold == year) return true;
  }
  return false;
}

bool Analyzer_Report::Qualifies(const SecurityLot& l) const {
  if (l.HoldingClass == hpNone) return false;
  if (gAnnualizationAnalysis != 0) return true;
  if (l.IncludeInCase != 0) return case_mask_ == -1 || l.IncludeInCase == -1 || (l.IncludeInCase & case_mask_) != 0;
  return unprinted_ <= (gDataLayout > 1 ? 1 : 0);
}

bool Analyzer_Report::Set_Up() {
  // 2. Years and cases; an annualization plan lists its one year period by period.
  first_year_ = Analyzer_Print_Year(0);
  last_year_ = Analyzer_Print_Year(1);
  case_mask_ = -1;
  if (Annual()) {
    first_year_ = last_year_ = gFirstYear;
    period_titles_.assign(1, std::string());
    period_factors_.assign(1, 0.0);
    for (Int16 p = 1; p <= gNumCases; ++p) {
      std::string title;
      Annualization_Period_Title(p, title);
      period_titles_.push_back(title);
      period_factors_.push_back(Annualization_Factor(static_cast<double>(gFilingStatus), p));
    }
  } else if (gNumCases < 2) {
    Set_Case_Mark(1, 0);
  } else {
    if (gDataLayout > 1) Set_Case_Mark(gNumCases, -1);
    case_mask_ = 0;
    for (Int16 c = 1; c <= gNumCases; ++c) {
      if (gCaseNoPrint(c) != 0) {
        ++unprinted_;
      } else {
        case_mask_ |= Int32{1} << (c - 1);
        last_printed_ = c;
      }
    }
    if (unprinted_ == (gDataLayout > 1 ? 1 : 0)) case_mask_ = -1;
  }
  // 4.
  Suppress_Columns();
  // 5.
  if (!Fit_Columns()) return false;
  // 6.
  return Room_For_Heading();
}

void Analyzer_Report::Suppress_Columns() {
  auto flag = [this](int col) { suppressed_[static_cast<size_t>(col)] = true; };
  auto drop = [this, &flag](int col) {
    if (suppressed_[static_cast<size_t>(col)]) return;
    flag(col);
    ++suppressed_count_;
  };
  const bool separate = gSecSeparateShortLong != 0;
  if (gDataLayout != 3) drop(2);
  // Separate sections: the short-term section first; the long-term one shows five columns, the
  // short-term one three, so the wider lacks three.
  if (separate) {
    for (int c = 10; c <= kColumns; ++c) flag(c);
    suppressed_count_ = static_cast<Int16>(suppressed_count_ + 3);
  }
  if (last_year_ < 2001) {
    flag(13);
    ++suppressed_count_;
  }
  if (gSecSuppressOtherCols != 0) {
    flag(14);
    ++suppressed_count_;
  }
  if (gSecSuppressZeroCols != 0) {
    for (int c = 7; c <= kColumns; ++c) all_zero_[static_cast<size_t>(c)] = true;
    for (int k = 1; k <= Security_Lot_Count(); ++k) {
      const SecurityLot& l = gSecurityLots[static_cast<size_t>(k)];
      if (!Qualifies(l) || l.YearSold < first_year_ || l.YearSold > last_year_ || l.SalesPrice - l.CostBasis == 0) continue;
      for (int c = 7; c <= kColumns; ++c)
        if (c == 10 ? l.HoldingClass >= 3 : Column_Totals_Class(c, l.HoldingClass)) all_zero_[static_cast<size_t>(c)] = false;
    }
    for (int c = 7; c <= kColumns; ++c)
      if (all_zero_[static_cast<size_t>(c)] && !(separate && c <= 9)) drop(c);
  }
}

// The columns of a section: short term 7 to 9, or long term 10 to 14 less those left out.
void Analyzer_Report::Show_Section(int section) {
  for (int c = 7; c <= kColumns; ++c) suppressed_[static_cast<size_t>(c)] = section == 0 ? c >= 10 : c <= 9;
  if (section == 1) {
    if (last_year_ <= 2000) suppressed_[13] = true;
    if (gSecSuppressOtherCols != 0) suppressed_[14] = true;
    if (gSecSuppressZeroCols != 0)
      for (int c = 10; c <= kColumns; ++c)
        if (all_zero_[static_cast<size_t>(c)]) suppressed_[static_cast<size_t>(c)] = true;
  }
  First_Range();
  captions_pending_ = true;
}

bool Analyzer_Report::Fit_Columns() {
  // The caption column is measured on the analyzer's own titles alone (the lot descriptions).
  const Int16 saved_single = gPrintSingleItem, saved_item = gPrintItem;
  gPrintSingleItem = -1;
  gPrintItem = kItem;
  saved_printer_width_ = gPrinterCaptionWidth;
  saved_preview_width_ = gPreviewCaptionWidth;
  gPrinterCaptionWidth = gPreviewCaptionWidth = 0;
  gPrintingAnalyzer = -1;
  gAnalyzerLayout = -1;
  own_case_count_ = gMultiNonresident != 0 && gAnalyzerWindowOpen == 0;
  saved_cases_ = gNumCases;
  if (own_case_count_) gNumCases = 1;
  Fit_Columns_Across(static_cast<Int16>(kColumns - suppressed_count_), kItem);
  gPrintingAnalyzer = 0;
  gAnalyzerLayout = 0;
  gPrintSingleItem = saved_single;
  gPrintItem = saved_item;
  if (gColumnsFit != basic::True) {
    Stop();
    return false;
  }
  return true;
}

bool Analyzer_Report::Room_For_Heading() {
  printer::Printer_Object& p = Prn();
  auto height = [] { return std::max(Line_Height(), 1.0f); };
  line_ = height();
  const bool font_bold = p.FontBold;
  bold_line_ = line_;
  if (Bold_Title() || Bold_Headings() || Bold_Rows() || font_bold) {
    p.FontBold = true;
    bold_line_ = height();
    p.FontBold = font_bold;
  }
  float& title = title_line_;
  title = Bold_Title() ? bold_line_ : line_;
  if (Double_Size_Title()) {
    const double size = p.FontSize;
    try {
      p.FontSize = size * 2;
      p.FontBold = Bold_Title() || font_bold;
      title = height();
      p.FontBold = font_bold;
      p.FontSize = size;
    } catch (const basic::RuntimeError&) {
      p.FontBold = font_bold;
    }
  }
  const float l = line_;
  row_line_ = Bold_Rows() ? bold_line_ : l;
  const float h = Bold_Headings() ? bold_line_ : l;
  const int printed_cases = gNumCases >= 2 && !Annual() ? gNumCases - unprinted_ : 0;
  heading_block_ = 3 * l + 3 * h + row_line_;
  const int annual = Annual() ? 1 : 0;
  const float sections = gSecSeparateShortLong != 0 ? (Bold_Headings() ? bold_line_ + l : 2 * l) : 0;
  totals_estimate_ = sections + l * (gPrintUnderlines != 0 ? 1 : 0) * static_cast<float>(annual + 2) +
                     row_line_ * static_cast<float>(2 * annual + printed_cases);
  available_ = gUsableHeight - gFooterBlockHeight;
  if (gHeaderBlockHeight + title + heading_block_ + totals_estimate_ > available_) {
    gColumnsFit = basic::False;
    Stop();
    Show_Message(699, "");
    return false;
  }
  return true;
}

void Analyzer_Report::Place_Range(Int16 from) {
  Int16 c = from;
  while (c <= kColumns && suppressed_[static_cast<size_t>(c)]) ++c;
  gFirstColumn = c;
  Int16 placed = 0;
  gLastColumn = static_cast<Int16>(c - 1);
  for (; c <= kColumns && placed < gColumnsPerPage; ++c) {
    gLastColumn = c;
    if (!suppressed_[static_cast<size_t>(c)]) ++placed;
  }
  while (gLastColumn < kColumns && suppressed_[static_cast<size_t>(gLastColumn + 1)]) ++gLastColumn;
}

bool Analyzer_Report::Next_Range() {
  if (gLastColumn >= kColumns) return false;
  Place_Range(static_cast<Int16>(gLastColumn + 1));
  return gFirstColumn <= kColumns;
}

int Analyzer_Report::Last_Shown_In_Range() const {
  for (int c = gLastColumn; c >= gFirstColumn; --c)
    if (!suppressed_[static_cast<size_t>(c)]) return c;
  return 0;
}

int Analyzer_Report::Shown_In_Range() const {
  int n = 0;
  for (int c = gFirstColumn; c <= gLastColumn; ++c)
    if (!suppressed_[static_cast<size_t>(c)]) ++n;
  return n;
}

// Further column ranges of a report wider than the page: true when one is left (its captions are
// then pending); else the first range comes back.
bool Analyzer_Report::Ranges_Go_On() {
  if (!more_columns_) return false;
  if (Next_Range()) {
    captions_pending_ = true;
    return true;
  }
  First_Range();
  return false;
}

void Analyzer_Report::Field_Tab(int k) {
  if (Spreadsheet_File()) return;
  Dev_Set_Align(kAlignRight);
  Dev_Tab(1, basic::I16(gOutToFile ? Field_X(k) : Field_X(k) + gFieldWidth));
}

void Analyzer_Report::After_Field(int col) {
  Dev_Set_Align(kAlignLeft);
  if (Spreadsheet_File() && col != Last_Shown_In_Range()) Dev_Print_Text(1, "\t");
}

// A caption-column text at the left offset, cut to the caption column.
void Analyzer_Report::Caption_Text(const std::string& text) {
  std::string t = text;
  while (!t.empty() && Output_Text_Width(t) > gCaptionWidth) t.pop_back();
  if (!Spreadsheet_File()) {
    Dev_Set_Align(kAlignLeft);
    Dev_Tab(1, basic::I16(gTableLeftOffset));
  }
  Dev_Print_Text(1, gTextQuote + t + gTextQuote);
  if (Spreadsheet_File()) Dev_Print_Text(1, "\t");
}

void Analyzer_Report::Page_Heading() {
  // The plan's heading with the report's title; the analyzer's own captions follow it.
  const Int16 first = gFirstColumn, last = gLastColumn;
  gFirstColumn = 1;
  gLastColumn = 0;
  gPrintingAnalyzer = -1;
  Print_Ws_Heading(kItem);
  gPrintingAnalyzer = 0;
  gFirstColumn = first;
  gLastColumn = last;
}

void Analyzer_Report::Caption_Block(Int16 year) {
  if (!Job_Running()) return;
  if (captions_pending_) {
    Advance_Lines(1);
    captions_pending_ = false;
  }
  if (gSecSeparateShortLong != 0) {
    // The section's heading, underlined.
    std::string heading = std::string(section_ == 0 ? "Short" : "Long") + " Term Gains and Losses " +
                          (Annual() ? Period_Title() + " " : std::string()) + std::to_string(year);
    {
      Bold_Print bold(Bold_Headings());
      Caption_Text(heading);
    }
    Advance_Lines(1);
    while (!heading.empty() && Output_Text_Width(heading) > gCaptionWidth) heading.pop_back();
    if (gOutToFile) Caption_Text(Repeat_To_Width("-", static_cast<float>(Output_Text_Width(heading))));
    else Rule_Under(gTableLeftOffset, Output_Text_Width(heading), "-");
    Advance_Lines(1);
  }
  Bold_Print bold(Bold_Headings());
  const bool boxed = !gOutToFile && (Shade_Headings() || Frame_Headings());
  if (boxed && Job_Running()) {
    const Int32 y = Current_Y();
    const Int32 inset_x = static_cast<Int32>(gFrameAllowanceX), inset_y = static_cast<Int32>(gFrameAllowanceY);
    Style_Box(gTableLeftOffset - inset_x, y - inset_y, Range_Right_Edge(),
              y + inset_y + static_cast<Int32>(std::lround(3 * Line_Height())), Frame_Headings(), Shade_Headings(), 1);
  }
  static const char* kLeft[3] = {"", "Description", "of Property"};
  for (int line = 0; line < 4 && Job_Running(); ++line) {
    if (line < 3) {
      Caption_Text(kLeft[line]);
    } else if (!gOutToFile) {
      Rule_Under(gTableLeftOffset, Output_Text_Width("Description"), "-");
    } else {
      Caption_Text(Repeat_To_Width("-", static_cast<float>(Output_Text_Width("Description"))));
    }
    int k = 0;
    for (int c = gFirstColumn; c <= gLastColumn && Job_Running(); ++c) {
      if (suppressed_[static_cast<size_t>(c)]) continue;
      if (line == 3) {
        if (gOutToFile || !boxed) Underline_Field(c, k, "-");
        else After_Field(c);
      } else {
        const Column_Caption& cap = kCaptions[c];
        std::string text = Center_In_Field(cap.line[line]);
        const char* shorter = line == 0 ? cap.short1 : line == 2 ? cap.short3 : nullptr;
        if (shorter && Output_Text_Width(text) > gFieldWidth) text = Center_In_Field(shorter);
        while (!text.empty() && Output_Text_Width(text) > gFieldWidth) text.pop_back();
        Field_Tab(k);
        Dev_Print_Text(1, gTextQuote + text + gTextQuote);
        After_Field(c);
      }
      ++k;
    }
    Advance_Lines(1);
  }
}

void Analyzer_Report::Underline_Field(int col, int k, const std::string& rule) {
  if (!gOutToFile) {
    Rule_Under(Field_X(k), gFieldWidth, rule);
  } else {
    Field_Tab(k);
    Dev_Print_Text(1, gTextQuote + Repeat_To_Width(rule, static_cast<float>(gFieldWidth)) + gTextQuote);
  }
  After_Field(col);
}

void Analyzer_Report::Frame_Row() {
  if (gOutToFile) return;
  gFrameClose = basic::False;
  page_style::Draw_Frame_Line(static_cast<Int16>(Shown_In_Range()));
  gFrameOpen = basic::True;
}

void Analyzer_Report::Close_Frame() {
  gFrameClose = basic::True;
  if (!gOutToFile && gFrameOpen) page_style::Draw_Frame_Line(static_cast<Int16>(Shown_In_Range()));
  Clear_Frame_Flags();
}

void Analyzer_Report::Lot_Row(const SecurityLot& l) {
  std::string description = basic::RTrim(l.Description);
  Frame_Row();
  Caption_Text(description);
  const double gain = l.SalesPrice - l.CostBasis;
  auto short_date = [](const std::string& d) {
    const std::string t = d.size() >= 10 ? d.substr(0, 6) + d.substr(8, 2) : d;
    return Center_In_Field(t.find('\0') == std::string::npos ? t : std::string());
  };
  static const char* kOwners[3] = {"Joint", "Taxpayer", "Spouse"};
  int k = 0;
  for (int c = gFirstColumn; c <= gLastColumn && Job_Running(); ++c) {
    if (suppressed_[static_cast<size_t>(c)]) continue;
    Field_Tab(k);
    if (c <= 4) {
      std::string text;
      if (c == 1) text = Center_In_Field(Include_In_Case_Text(l.IncludeInCase, false));
      else if (c == 2) text = Center_In_Field(l.Owner >= 0 && l.Owner <= 2 ? kOwners[l.Owner] : "");
      else text = short_date(c == 3 ? l.DateAcquired : l.DateSold);
      Dev_Print_Text(1, gTextQuote + text + gTextQuote);
    } else {
      const double v = c == 5 ? l.SalesPrice : c == 6 ? l.CostBasis : Column_Lists_Class(c, l.HoldingClass) ? gain : 0;
      Dev_Print_Number(1, gNumberFormat, v);
    }
    After_Field(c);
    ++k;
  }
  Advance_Lines(1);
}

std::string Analyzer_Report::Case_Caption(Int16 c) const {
  std::string caption;
  if (gDataLayout >= 2) {
    caption = gCaseTitles(c);
  } else {
    if (gMinorChildAnalysis != 0) caption = c == 1 ? "Parent" : "Child " + std::to_string(c - 1);
    else caption = "Case " + std::to_string(c);
    if (!basic::Trim(gCaseTitles(c)).empty()) caption += ":  " + basic::Trim(gCaseTitles(c));
  }
  return "  " + caption;
}

Int16 Analyzer_Report::Next_Printed_Case(Int16 c) const {
  for (Int16 k = static_cast<Int16>(c + 1); k <= gNumCases; ++k)
    if (gCaseNoPrint(k) == 0) return k;
  return static_cast<Int16>(gNumCases + 1);
}

void Analyzer_Report::Totals_Amounts(Int16 slot, Int16 c, double factor) {
  int k = 0;
  for (int col = gFirstColumn; col <= gLastColumn && Job_Running(); ++col) {
    if (suppressed_[static_cast<size_t>(col)]) continue;
    if (col >= 7) {
      Field_Tab(k);
      if (slot != 0) {
        double sum = 0;
        if (c >= 1 && c <= gAnalyzerTotals.groups && slot <= gAnalyzerTotals.slot_count)
          for (int cls = 1; cls <= 7; ++cls)
            if (Column_Totals_Class(col, cls)) sum += gAnalyzerTotals.At(cls, slot, c);
        Dev_Print_Number(1, gNumberFormat, Round_Amount(sum * factor));
      }
    }
    After_Field(col);
    ++k;
  }
}

void Analyzer_Report::Underline_Row(const std::string& rule, bool first_of_block) {
  if (!Job_Running() || gPrintUnderlines == 0 || gLastColumn < 7) return;
  // Boxed total rows carry their own lines.
  if (!gOutToFile && (Shade_Rows() || Frame_Rows()) && !first_of_block) {
    Advance_Lines(1);
    return;
  }
  // The caption column holds no text on an underline row, only its tab.
  if (Spreadsheet_File()) Dev_Print_Text(1, "\t");
  int k = 0;
  for (int c = gFirstColumn; c <= gLastColumn; ++c) {
    if (suppressed_[static_cast<size_t>(c)]) continue;
    if (c >= 7) Underline_Field(c, k, rule);
    else After_Field(c);
    ++k;
  }
  Advance_Lines(1);
}

void Analyzer_Report::Totals_Block(Int16 year, bool first_year_mark) {
  if (!Job_Running() || gLastColumn < 7) return;
  const bool separate = gSecSeparateShortLong != 0;
  const bool annual = Annual();
  // Totals of a year of their own (a page or a section each) start with a blank line.
  const bool grouped = gSecYearPerPage != 0 || separate;
  const bool cases = gNumCases >= 2 && !annual;
  const Int16 slot = annual ? period_ : Analyzer_Year_Slot(year);
  int first_row = first_year_mark || grouped || (annual && period_ == 1) ? 0 : 1;
  // The room the block takes: its bold total rows at the bold height, each case row at a row's.
  int last_row = annual ? 6 : (grouped ? 1 : 0) + 2;
  float height = 0;
  if (annual) height = Bold_Rows() ? 3 * (bold_line_ + line_) : 6 * line_;
  else height = Bold_Rows() ? line_ * static_cast<float>(last_row - 1) + bold_line_ : line_ * static_cast<float>(last_row);
  if (cases) {
    last_row += gNumCases - unprinted_;
    height += row_line_ * static_cast<float>(gNumCases - unprinted_);
  }
  float spare = gPrintUnderlines != 0 ? 0 : line_ * ((annual ? 2 : 1) + (first_row == 0 ? 1 : 0));
  if (gPageY + height - spare + line_ * static_cast<float>((first_row == 0) + first_year_mark) > available_) {
    // The underline under the last lot row stays with it when one more line fits.
    if (first_row == 0 && gPrintUnderlines != 0 && gPageY + line_ <= available_) Underline_Row("-");
    Page_Break(basic::True);
    if (!Job_Running()) return;
    Page_Heading();
    Caption_Block(year);
    first_row = (annual || grouped ? 1 : 0) + 1;
  }
  Int16 c = cases ? Next_Printed_Case(0) : 1;
  const int caption_only = cases ? (grouped ? 1 : 0) + 1 : -1;
  const std::string year_text = std::to_string(year);
  std::string year_caption = separate ? std::string("Total ") + (section_ == 0 ? "Short" : "Long") + " Term "
                                      : "Totals:  " + year_text + (annual ? " " : "");
  if (annual) year_caption += Period_Title();
  else if (separate) year_caption += year_text;
  const double factor = annual ? period_factors_.at(static_cast<size_t>(period_)) : 1;
  for (int row = first_row; row <= last_row && c <= gNumCases && Job_Running(); ++row) {
    std::string caption;
    if (annual) {
      static const char* kRows[7] = {"-", "", nullptr, "Annualization Factor", "-", "Annualized Amounts", "="};
      caption = row == 2 ? year_caption : kRows[row];
    } else {
      switch (row) {
        case 0: caption = "-"; break;
        case 1: caption = grouped ? "" : year_caption; break;
        case 2: caption = grouped ? year_caption : cases ? Case_Caption(c) : "-"; break;
        case 3: caption = cases ? Case_Caption(c) : grouped ? "=" : "-"; break;
        default: caption = Case_Caption(c); break;
      }
    }
    if (caption.empty()) {
      Advance_Lines(1);
      continue;
    }
    if (caption == "-" || caption == "=") {
      Underline_Row(caption, row == first_row);
      if (row == 0 && !grouped && !annual) Advance_Lines(1);
      continue;
    }
    Bold_Print bold(Bold_Rows());
    Total_Row_Box(caption);
    Caption_Text(caption);
    if (row == caption_only) {
      Advance_Lines(1);
      continue;
    }
    if (annual && row == 3) Factor_Texts(factor);
    else Totals_Amounts(slot, c, annual && row == 5 ? factor : 1);
    Advance_Lines(1);
    if (cases) c = Next_Printed_Case(c);
  }
  if (separate && gPageY + line_ <= available_) Advance_Lines(1);
}

// The box of a total row ("Total..." rows, or "Annualized..." in an annualization plan).
void Analyzer_Report::Total_Row_Box(const std::string& caption) {
  if (gOutToFile || !(Shade_Rows() || Frame_Rows())) return;
  const std::string start = Annual() ? "Annualized" : "Total";
  if (caption.compare(0, start.size(), start) != 0) return;
  const Int32 inset_x = static_cast<Int32>(gFrameAllowanceX), half_y = static_cast<Int32>(gFrameAllowanceY / 2);
  const Int32 y = Current_Y();
  const Int32 top = y - half_y, bottom = y + static_cast<Int32>(std::lround(Line_Height())) + half_y;
  const Int16 pen = gOutToPreview ? Int16{2} : Int16{12};
  Int32 left = gTableLeftOffset - inset_x;
  if (page_style::Any_Column_Box()) {
    Style_Box(left, top, gTableLeftOffset + gCaptionWidth + inset_x, bottom, Frame_Rows(), Shade_Rows(), pen);
    left = gFirstFieldX - inset_x;
  }
  Style_Box(left, top, Range_Right_Edge(), bottom, Frame_Rows(), Shade_Rows(), pen);
}

// The period's annualization factor in its general number form under each gain column.
void Analyzer_Report::Factor_Texts(double factor) {
  std::ostringstream s;
  s << factor;
  const std::string text = s.str();
  int k = 0;
  for (int col = gFirstColumn; col <= gLastColumn && Job_Running(); ++col) {
    if (suppressed_[static_cast<size_t>(col)]) continue;
    if (col >= 7) {
      if (!Spreadsheet_File()) {
        Dev_Set_Align(kAlignRight);
        Dev_Tab(1, basic::I16(gOutToFile ? Field_X(k) + gFieldWidth - Output_Text_Width(text) : Field_X(k) + gFieldWidth));
      }
      Dev_Print_Text(1, gTextQuote + text + gTextQuote);
    }
    After_Field(col);
    ++k;
  }
}

// Separate sections: whether a lot is listed in the current one; the lot marks the sections it
// has gains for either way.
bool Analyzer_Report::Lot_In_Section(const SecurityLot& l, bool& short_seen, bool& long_seen) const {
  const int cls = l.HoldingClass;
  auto zero = [this](int col) { return all_zero_[static_cast<size_t>(col)]; };
  const int long_col = cls == 3 ? 12 : cls == 4 ? 14 : cls == 5 ? 13 : cls == 7 ? 11 : 0;
  if ((cls == 1 || cls == 2) && !zero(cls + 7)) short_seen = true;
  if (long_col != 0 && !zero(long_col)) long_seen = true;
  if (section_ == 0) return cls <= 2 && !zero(7) && !zero(cls + 7);
  return !zero(10) && cls >= 3 && long_col != 0 && !zero(long_col);
}

void Analyzer_Report::Listing() {
  const bool per_page = gSecYearPerPage != 0;
  const bool separate = gSecSeparateShortLong != 0;
  for (;;) {
    bool anything = false;
    // Year by year, or in an annualization plan period by period of its one year.
    const int slices = Annual() ? gNumCases : last_year_ - first_year_ + 1;
    for (int n = 1; n <= slices && Job_Running(); ++n) {
      const Int16 year = static_cast<Int16>(Annual() ? gFirstYear : first_year_ + n - 1);
      period_ = static_cast<Int16>(Annual() ? n : 0);
      const int end_month = Annual() ? Period_End_Month(period_) : 12;
      const int previous_end = Annual() && n > 1 ? Period_End_Month(static_cast<Int16>(n - 1)) : 0;
      section_ = 0;
      for (;;) {
        // 2. A pass over the lots of the year (and section).
        bool rows = false, short_seen = false, long_seen = false;
        for (int k = 1; k <= Security_Lot_Count() && Job_Running(); ++k) {
          const SecurityLot& l = gSecurityLots[static_cast<size_t>(k)];
          if (!Qualifies(l) || l.YearSold != year) continue;
          // A period lists its own months, or with pages or sections everything from January on.
          if (Annual() && (l.MonthSold > end_month || (!separate && !per_page && l.MonthSold <= previous_end))) continue;
          if (separate && !Lot_In_Section(l, short_seen, long_seen)) continue;
          // 3. The page is prepared until the row can go.
          for (;;) {
            const float y = gPageY;
            if (heading_pending_ && gLinesUsed != 0) {
              // Below what the page holds already: the title, the captions and a totals block fit
              // under it, or the report starts on a new page.
              if (y + 2 * line_ + title_line_ + heading_block_ + totals_estimate_ > available_) {
                Clear_Frame_Flags();
                Page_Break(basic::True);
                if (!Job_Running()) return;
                continue;
              }
              heading_pending_ = false;
              Page_Heading();
              captions_pending_ = false;
              Caption_Block(year);
              break;
            }
            heading_pending_ = false;
            if (gLinesUsed == 0) {
              Page_Heading();
              captions_pending_ = false;
              Caption_Block(year);
              break;
            }
            if (captions_pending_) {
              if (y + heading_block_ + totals_estimate_ <= available_) {
                Caption_Block(year);
                break;
              }
            } else if (y + line_ * (gPrintUnderlines != 0 ? 2 : 1) <= available_) {
              break;
            } else {
              Close_Frame();
            }
            Clear_Frame_Flags();
            Page_Break(basic::True);
            if (!Job_Running()) return;
          }
          rows = anything = true;
          Lot_Row(l);
        }
        // 5. The end of the pass: a section's or a year page's totals, then the same pass for each
        // further column range.
        if (separate && section_ == 0) {
          if (rows && short_seen) {
            Close_Frame();
            Totals_Block(year, false);
            if (Ranges_Go_On()) continue;
          }
          if (!long_seen) break;
          section_ = 1;
          Show_Section(1);
          continue;
        }
        if (separate ? rows && long_seen : per_page && rows) {
          Close_Frame();
          Totals_Block(year, false);
          if (Ranges_Go_On()) continue;
        }
        break;
      }
      if (separate) {
        section_ = 0;
        Show_Section(0);
      }
      if (n < slices && per_page && gLinesUsed > 0) {
        Clear_Frame_Flags();
        Page_Break(basic::True);
      }
    }
    if (!Job_Running()) return;
    if (!per_page && !separate && anything) Close_Frame();
    if (!per_page && !separate && anything && Annual()) {
      for (Int16 p = 1; p <= gNumCases && Job_Running(); ++p) {
        period_ = p;
        Totals_Block(gFirstYear, false);
      }
    } else if (!per_page && !separate && anything) {
      bool first = true;
      for (Int16 year = first_year_; year <= last_year_ && Job_Running(); ++year) {
        // A year in which no classified lot was sold has no totals.
        if (Analyzer_Year_Slot(year) == 0 || !Classified_Lot_Sold_In(year)) continue;
        Totals_Block(year, first);
        first = false;
      }
    }
    // A plain listing is repeated whole for each further column range.
    if (per_page || separate || !more_columns_ || !Next_Range()) break;
    captions_pending_ = true;
  }
  if (gLinesUsed > 0) Page_Break(basic::True);
  if (gPreviewRendering) gCurrentPageItems.clear();
}

void Analyzer_Report::Finish() {
  for (auto it = kept_case_marks_.rbegin(); it != kept_case_marks_.rend(); ++it) gCaseNoPrint(it->first) = it->second;
  kept_case_marks_.clear();
  gPrinterCaptionWidth = saved_printer_width_;
  gPreviewCaptionWidth = saved_preview_width_;
  gCaptionWidth = gOutToPrinter && !gOutToPreview && !gOutToFile ? gPrinterCaptionWidth : gPreviewCaptionWidth;
  if (own_case_count_) gNumCases = static_cast<Int16>(gExtraNonresCount + 2);
  Fit_Columns_Across(gColumnCount, 1);
}

void Analyzer_Report::Run() {
  // 1.
  if (!Job_Running()) return;
  if (gOutToPreview && gPreviewTarget == kItem) {
    gPreviewPageWanted = gPageNo;
    gPreviewTarget = -6;
  }
  if (Security_Lot_Count() == 0) return;
  Clear_Frame_Flags();
  // The class totals, also with calculations off (they are then not kept up by the analyzer).
  Total_Analyzer_Lots();
  // The report lists the sale years chosen; a plan with no lot sold in them prints nothing.
  if (!Set_Up()) {
    Finish();
    return;
  }
  bool any = false;
  for (int k = 1; k <= Security_Lot_Count(); ++k) {
    const SecurityLot& l = gSecurityLots[static_cast<size_t>(k)];
    if (Qualifies(l) && l.YearSold >= first_year_ && l.YearSold <= last_year_) any = true;
  }
  if (any) {
    // 7.
    First_Range();
    // The report's preview pages carry its item, also those that follow its first.
    if (gPreviewRendering) gCurrentPageItems = Page_Item_Entry(kItem);
    Int16 w = kItem;
    gWsTitle = Ws_Title(w);
    more_columns_ = gColumnsPerPage < kColumns - suppressed_count_;
    heading_pending_ = gLinesUsed != 0;
    Listing();
  }
  Finish();
}

}  // namespace

void Print_Analyzer_Report() {
  Analyzer_Report report;
  report.Run();
}

std::string Center_In_Field(const std::string& text) {
  std::string t = text;
  if (Output_Text_Width(" ") <= 0) return t;
  for (;;) {
    if (Output_Text_Width(" " + t + " ") > gFieldWidth) {
      if (Output_Text_Width(" " + t) <= gFieldWidth) t = " " + t;
      return t;
    }
    t = " " + t + " ";
  }
}

std::string Repeat_To_Width(const std::string& ch, float width) {
  if (ch.empty() || Output_Text_Width(ch) <= 0) return ch;
  std::string r = ch;
  while (static_cast<float>(Output_Text_Width(r)) < width) r += ch;
  if (gFileFormat == 1) r += r;
  else if (gFileFormat == 2) r += std::string(r.size() * 2 / 3, ch[0]);
  return r;
}
