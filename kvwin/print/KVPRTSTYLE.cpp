// The Page Style dialog's rules and its sample page.
#include "kvwin/print/KVPRTSTYLE.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "kvwin/common/KVFILEIO.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/print/KVPRTDLG.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"

using basic::Int16;
using basic::Int32;

const char* const kPageStyleKeys[15] = {
    "Frame_Headings", "Frame_Captions",    "Frame_Cases",       "Frame_Rows",         "Shade_Headings",
    "Shade_Captions", "Shade_Cases",       "Shade_Rows",        "Bold_Headings",      "Bold_Rows",
    "Bold_Title",     "Double_Size_Title", "Ruler_Under_Title", "New_Print_DateTime", "Print_Pageno"};

const char* const kStyleListEntries[6] = {"Preset Style # 1", "Preset Style # 2", "Preset Style # 3",
                                          "Preset Style # 4", "Preset Style # 5", "Current Defaults"};

namespace {
constexpr Int16 T = -1;
// The thirteen flags of presets 1 to 5.
constexpr Int16 kPresets[5][13] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {T, 0, 0, T, T, 0, 0, T, T, T, T, T, T},
    {T, T, T, T, T, T, 0, T, T, T, T, T, T},
    {T, T, T, T, 0, 0, 0, 0, T, T, T, T, T},
    {T, T, T, T, T, T, T, T, T, T, T, T, T},
};

Int16 Sign(Int16 v) { return v > 0 ? Int16{1} : v < 0 ? Int16{-1} : Int16{0}; }
Int16 Date_Bits(const Print_Style_Form& f) { return static_cast<Int16>((f.check[14] ? 4 : 0) + (f.check[15] ? 8 : 0)); }
int Selected_Option(const Print_Style_Form& f, int first, int last) {
  for (int k = first; k <= last; ++k)
    if (f.option[k]) return k;
  return first;
}

// Algorithm 2: a control changed; the working style follows it.
void Control_Changed(Print_Style_Form& f, bool is_check, int index) {
  Page_Style& w = f.working;
  if (is_check && index >= 1 && index <= 13) {
    w.flag[index - 1] = f.check[index] ? T : Int16{0};
  } else if (is_check && (index == 14 || index == 15)) {
    if (f.check[14] || f.check[15]) {
      const Int16 code = static_cast<Int16>(Date_Bits(f) + Selected_Option(f, 1, 3));
      w.date_time = f.option[5] ? static_cast<Int16>(-code) : code;
    } else {
      w.date_time = 0;
    }
  } else if (is_check && index == 16) {
    if (f.check[16]) {
      const Int16 code = static_cast<Int16>(Selected_Option(f, 6, 8) - 5);
      w.page_no = f.option[10] ? static_cast<Int16>(-code) : code;
    } else {
      w.page_no = 0;
    }
  } else if (!is_check && index >= 1 && index <= 3) {
    w.date_time = static_cast<Int16>((Date_Bits(f) + index) * Sign(w.date_time));
  } else if (!is_check && (index == 4 || index == 5)) {
    w.date_time = static_cast<Int16>(std::abs(w.date_time) * (index == 4 ? 1 : -1));
  } else if (!is_check && index >= 6 && index <= 8) {
    w.page_no = static_cast<Int16>(Sign(w.page_no) * (index - 5));
  } else if (!is_check && (index == 9 || index == 10)) {
    w.page_no = static_cast<Int16>(std::abs(w.page_no) * (index == 9 ? 1 : -1));
  }
  if (f.visible && !f.guard) {
    f.guard = true;
    f.list_index = Preset_Style(f);
    if (f.refresh_sample) f.refresh_sample(f.working);
    f.guard = false;
  }
}

// The frame an option belongs to.
void Option_Group(int index, int& first, int& last) {
  if (index <= 3) first = 1, last = 3;
  else if (index <= 5) first = 4, last = 5;
  else if (index <= 8) first = 6, last = 8;
  else first = 9, last = 10;
}

// Shows a stamp code on its controls: the date and time boxes (or the page-number box), then the
// position and the side.
void Show_Date_Time(Print_Style_Form& f, Int16 code) {
  if (Stamp_Position(code) == 0) return;
  const Int16 a = static_cast<Int16>(std::abs(code));
  Print_Style_Check(f, 14, (a & 4) != 0);
  Print_Style_Check(f, 15, (a & 8) != 0);
  Print_Style_Option(f, a & 3);
  Print_Style_Option(f, code > 0 ? 4 : 5);
}
void Show_Page_No(Print_Style_Form& f, Int16 code) {
  if (code == 0) return;
  Print_Style_Check(f, 16, true);
  Print_Style_Option(f, 5 + std::abs(code));
  Print_Style_Option(f, code > 0 ? 9 : 10);
}
}  // namespace

Page_Style Plan_Page_Style() {
  Page_Style s;
  for (int k = 0; k < 13; ++k) s.flag[k] = gPageStyleFlags(static_cast<Int16>(k + 1)) ? T : Int16{0};
  s.date_time = gStampStyle(0);
  s.page_no = gStampStyle(1);
  return s;
}

void Set_Plan_Page_Style(const Page_Style& style) {
  for (int k = 0; k < 13; ++k) gPageStyleFlags(static_cast<Int16>(k + 1)) = style.flag[k];
  gStampStyle(0) = style.date_time;
  gStampStyle(1) = style.page_no;
}

Page_Style Preset_Page_Style(int entry) {
  Page_Style s;
  if (entry < 0 || entry > 4) entry = 0;
  for (int k = 0; k < 13; ++k) s.flag[k] = kPresets[entry][k];
  return s;
}

Page_Style Get_Current_Defaults() {
  Page_Style s;
  for (int k = 0; k < 13; ++k) s.flag[k] = Ini_Int("Prints", kPageStyleKeys[k], 0) != 0 ? T : Int16{0};
  s.date_time = Ini_Int("Prints", kPageStyleKeys[13], 13);
  s.page_no = Ini_Int("Prints", kPageStyleKeys[14], 3);
  return s;
}

void Print_Style_Check(Print_Style_Form& form, int index, bool checked) {
  if (index < 1 || index > 16 || form.check[index] == checked) return;
  form.check[index] = checked;
  Control_Changed(form, true, index);
}

void Print_Style_Option(Print_Style_Form& form, int index) {
  if (index < 1 || index > 10 || form.option[index]) return;
  int first = 0, last = 0;
  Option_Group(index, first, last);
  for (int k = first; k <= last; ++k) form.option[k] = k == index;
  Control_Changed(form, false, index);
}

Int16 Preset_Style(const Print_Style_Form& form) {
  for (int e = 0; e < 5; ++e)
    if (form.working == Preset_Page_Style(e)) return static_cast<Int16>(e);
  if (form.working == form.defaults) return 5;
  return -1;
}

void Print_Style_Load(Print_Style_Form& form) {
  // 2. The saved defaults.
  form.defaults = Get_Current_Defaults();
  // The controls as designed: every box clear; Left and Top for the date/time, Right and Top for
  // the page number.
  form.check.fill(false);
  form.option.fill(false);
  form.option[1] = form.option[4] = form.option[8] = form.option[9] = true;
  form.visible = false;
  form.closed = false;
  // 3. The check-box rule for every box with the value 0: all off, both codes 0.
  for (int k = 1; k <= 16; ++k) Control_Changed(form, true, k);
  // 4. - 6. The plan's style.
  const Page_Style plan = Plan_Page_Style();
  for (int k = 1; k <= 13; ++k) Print_Style_Check(form, k, plan.flag[k - 1] != 0);
  Show_Date_Time(form, plan.date_time);
  Show_Page_No(form, plan.page_no);
  // 7. The list.
  form.list_index = Preset_Style(form);
  // 8.
  if (form.refresh_sample) form.refresh_sample(form.working);
}

void Print_Style_List_Click(Print_Style_Form& form, int index) {
  if (!form.visible || form.guard || index < 0 || index > 5) return;
  form.guard = true;
  form.list_index = index;
  if (index <= 4) {
    const Page_Style p = Preset_Page_Style(index);
    for (int k = 1; k <= 13; ++k) Print_Style_Check(form, k, p.flag[k - 1] != 0);
    for (int k = 14; k <= 16; ++k) Print_Style_Check(form, k, true);
    for (int k : {1, 4, 8, 9}) Print_Style_Option(form, k);
  } else {
    const Page_Style& d = form.defaults;
    for (int k = 1; k <= 13; ++k) Print_Style_Check(form, k, d.flag[k - 1] != 0);
    Print_Style_Check(form, 14, (std::abs(d.date_time) & 4) != 0);
    Print_Style_Check(form, 15, (std::abs(d.date_time) & 8) != 0);
    Print_Style_Check(form, 16, d.page_no != 0);
    if (Stamp_Position(d.date_time) != 0) {
      Print_Style_Option(form, std::abs(d.date_time) & 3);
      Print_Style_Option(form, d.date_time > 0 ? 4 : 5);
    }
    if (d.page_no != 0) {
      Print_Style_Option(form, 5 + std::abs(d.page_no));
      Print_Style_Option(form, d.page_no > 0 ? 9 : 10);
    }
  }
  if (form.refresh_sample) form.refresh_sample(form.working);
  form.guard = false;
}

void Print_Style_List_Double_Click(Print_Style_Form& form, int index) {
  Print_Style_List_Click(form, index);
  Print_Style_OK(form);
}

void Print_Style_OK(Print_Style_Form& form) {
  if (!(form.working == Plan_Page_Style())) {
    gPreviewStale = basic::True;
    gPlanChanged = basic::True;
    gChangedSinceBackup = basic::True;
    Set_Plan_Page_Style(form.working);
  }
  if (!form.saving) form.closed = true;
}

void Print_Style_Cancel(Print_Style_Form& form) {
  if (!(form.working == Plan_Page_Style())) Show_Message(666, "^1page style");
  form.closed = true;
}

void Print_Style_Save(Print_Style_Form& form) {
  form.saving = true;
  Print_Style_OK(form);
  bool ok = true;
  for (int k = 0; k < 13; ++k) ok = Ini_Write("Prints", kPageStyleKeys[k], Number_Text(form.working.flag[k])) && ok;
  ok = Ini_Write("Prints", kPageStyleKeys[13], Number_Text(form.working.date_time)) && ok;
  ok = Ini_Write("Prints", kPageStyleKeys[14], Number_Text(form.working.page_no)) && ok;
  if (ok) Show_Message(610, "^1page setup");
  else Show_Message(587, "");
  form.closed = true;
  form.saving = false;
}

// ---- the sample page ------------------------------------------------------------------------------

int Style_Sample_Rows(const Page_Style& s) {
  const int p = s.page_no;
  const int d = Stamp_Position(s.date_time);
  int rows = 10;
  if (s.flag[kDoubleSizeTitle]) --rows;
  if (d != 0 || p != 0) {
    --rows;
    if (p == d) --rows;
    if (d == 2 || p == 2) --rows;
    if ((d < 0 && p > 0) || (d > 0 && p < 0)) --rows;
  }
  return rows;
}

Style_Sample_Texts Style_Sample_Texts_Now() {
  Style_Sample_Texts t;
  for (Int16 r = 1; r <= 10; ++r) {
    std::string c = r <= gRowCaptions.UBound() && r >= gRowCaptions.LBound() ? gRowCaptions(r) : std::string();
    c.resize(36, ' ');
    t.captions[r] = c;
  }
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  t.date = std::to_string(tm.tm_mon + 1) + "-" + std::to_string(tm.tm_mday) + "-" +
           (tm.tm_year % 100 < 10 ? "0" : "") + std::to_string(tm.tm_year % 100);
  t.time = Time_Stamp_Text();
  return t;
}

namespace {
Int32 Round(double v) { return static_cast<Int32>(std::nearbyint(v)); }

class Sample_Painter {
 public:
  Sample_Painter(draw::HDC dc, int dpi, double points) : dc_(dc), dpi_(dpi), points_(points) { Select(); }
  ~Sample_Painter() {
    if (font_) {
      draw::SelectObject(dc_, old_);
      draw::DeleteObject(font_);
    }
  }
  void Bold(bool on) {
    bold_ = on;
    Select();
  }
  bool Bold() const { return bold_; }
  void Size(double points) {
    points_ = points;
    Select();
  }
  double Size() const { return points_; }
  // The picture's text width of s and text height of "9", not rounded: the places derived from
  // them are rounded where they are computed.
  double TW(const std::string& s) const {
    draw::SIZEF z{};
    draw::GetTextExtentPointF(dc_, s, &z);
    return z.cx;
  }
  double TH() const {
    draw::SIZEF z{};
    draw::GetTextExtentPointF(dc_, "9", &z);
    return z.cy;
  }
  void Text(double x, double y, const std::string& s) const { draw::TextOut(dc_, Round(x), Round(y), s); }

 private:
  void Select() {
    draw::LOGFONT lf;
    lf.lfHeight = -Round(points_ * dpi_ / 72.0);
    lf.lfWeight = bold_ ? 700 : 400;
    std::strncpy(lf.lfFaceName, "Arial", sizeof lf.lfFaceName - 1);
    draw::HGDIOBJ f = draw::CreateFontIndirect(lf);
    if (!f) return;  // the current font stays
    draw::HGDIOBJ prev = draw::SelectObject(dc_, f);
    if (font_) {
      draw::DeleteObject(font_);
    } else {
      old_ = prev;
    }
    font_ = f;
  }
  draw::HDC dc_;
  int dpi_;
  double points_;
  bool bold_ = false;
  draw::HGDIOBJ font_ = nullptr;
  draw::HGDIOBJ old_ = nullptr;
};

constexpr Int32 kBlack = 0, kGrey = 0xC0C0C0, kWhiteFill = 0xFFFFFF;

// A part's box: framed when its frame flag is on, grey when its shade flag is on.
void Part_Box(draw::HDC& dc, double l, double t, double r, double b, bool frame, bool shade, Int16 width = 1) {
  Int16 pen_style = frame ? Int16{draw::PS_SOLID} : Int16{draw::PS_NULL};
  Int16 pen_width = width;
  Int32 pen_colour = kBlack;
  Int16 brush = shade ? Int16{draw::BS_SOLID} : Int16{draw::BS_HOLLOW};
  Int32 fill = shade ? kGrey : kWhiteFill;
  Dev_Box(dc, Round(l), Round(t), Round(r), Round(b), pen_style, pen_width, pen_colour, brush, fill);
}
}  // namespace

void Draw_Style_Sample(draw::HDC dc, int width_px, int dpi, const Page_Style& s, const Style_Sample_Texts& texts,
                       double point_size) {
  // The primitives draw on the picture, never into a job's PDF page.
  const Int16 pdf = gPdfMode;
  gPdfMode = 0;
  const int P = s.page_no;
  const int D = Stamp_Position(s.date_time);
  const bool on[13] = {s.flag[0] != 0, s.flag[1] != 0, s.flag[2] != 0,  s.flag[3] != 0, s.flag[4] != 0,
                       s.flag[5] != 0, s.flag[6] != 0, s.flag[7] != 0,  s.flag[8] != 0, s.flag[9] != 0,
                       s.flag[10] != 0, s.flag[11] != 0, s.flag[12] != 0};
  // 1. Preparation.
  gLastDevError = 0;
  const int rows = Style_Sample_Rows(s);
  Sample_Painter pic(dc, dpi, point_size);
  const double pad = 2;
  const double SW = width_px;
  double capW = 0;
  if (on[kBoldRows]) {
    pic.Bold(true);
    capW = Round(pic.TW("Adjusted Gross Income"));
    pic.Bold(false);
  } else {
    capW = Round(pic.TW("Net Long-term Gain/Loss"));
  }
  // A caption wider than that (the federal main worksheet's longer captions of later years) widens
  // the caption column, so that no caption runs into the amounts beside it.
  for (int r = 1; r <= rows; ++r) {
    const bool calc = on[kBoldRows] && (r == 6 || r == 8);
    pic.Bold(calc);
    capW = std::max<double>(capW, Round(pic.TW(basic::RTrim(texts.captions[r]))));
  }
  pic.Bold(false);
  const double nine = pic.TW("9");
  const double fieldW = Round(pic.TW("123,456"));
  const double colW = Round(2 * nine + fieldW);
  double X0 = Round((SW - (2 * nine + capW + 3 * colW + fieldW)) / 2);
  if (X0 < 1) X0 = Round(nine);
  const double Xc = Round(X0 + capW + 2 * nine);
  auto right_edge = [&](int k) { return Round(Xc + fieldW + (k - 1) * colW); };
  auto case_left = [&](int c) { return Round(Xc + (c - 1) * 2 * colW); };
  const double span = Round(colW + fieldW);
  double Y = 0;
  auto new_line = [&] { Y = Round(Y + pic.TH()); };
  auto at_place = [&](int place, const std::string& text) {
    switch (std::abs(place)) {
      case 1: return X0;
      case 2: return static_cast<double>(Round((SW - pic.TW(text)) / 2));
      default: return static_cast<double>(Round(SW - X0 - pic.TW(text)));
    }
  };
  auto page_number = [&] {
    const std::string t = "Page: 1";
    pic.Text(at_place(P, t), Y, t);
  };
  auto date_time = [&] {
    const Int16 a = static_cast<Int16>(std::abs(s.date_time));
    std::string t;
    if (a & 4) t = texts.date;
    if (a & 8) t += (t.empty() ? "" : " : ") + texts.time;
    pic.Text(at_place(D, t), Y, t);
  };
  auto right_text = [&](int k, const std::string& t) { pic.Text(right_edge(k) - pic.TW(t), Y, t); };
  // 5. The top of the page.
  new_line();
  if (P > 0) page_number();
  if (D > 0) {
    if (P == D) new_line();
    date_time();
  }
  if (D > 0 || P > 0) {
    new_line();
    if (D == 2 || P == 2) new_line();
  }
  // 6. The title.
  {
    const bool kept_bold = pic.Bold();
    const double kept_size = pic.Size();
    pic.Bold(on[kBoldTitle] || kept_bold);
    if (on[kDoubleSizeTitle]) pic.Size(kept_size * 2);
    const std::string title = "Main Worksheet";
    pic.Text(Round((SW - pic.TW(title)) / 2), Y, title);
    new_line();
    pic.Bold(kept_bold);
    pic.Size(kept_size);
    new_line();
  }
  // 7. The rule under the title: a black bar in the blank line.
  if (on[kRulerUnderTitle]) {
    const double th = pic.TH();
    Int16 style = draw::PS_SOLID, width = 1, brush = draw::BS_SOLID;
    Int32 pen = kBlack, fill = kBlack;
    Dev_Box(dc, Round(X0), Round(Y - th * 7 / 8), Round(SW - X0), Round(Y - th * 5 / 8), style, width, pen, brush,
            fill);
  }
  // 8. The headings.
  {
    const bool kept_bold = pic.Bold();
    if (on[kBoldHeadings]) pic.Bold(true);
    const double th = pic.TH();
    const bool boxed = on[kFrameHeadings] || on[kShadeHeadings];
    if (boxed)
      for (int c = 1; c <= 2; ++c)
        Part_Box(dc, case_left(c) - pad, Y - pad, case_left(c) + span + pad, Y + pad + 2 * th, on[kFrameHeadings],
                 on[kShadeHeadings]);
    for (int c = 1; c <= 2; ++c) {
      const std::string t = "Case " + std::to_string(c);
      pic.Text(Round(case_left(c) + (span - pic.TW(t)) / 2), Y, t);
      if (!boxed) {
        Int16 style = draw::PS_SOLID, width = 1;
        float divisor = 0;
        std::string rule = "-";
        Dev_Vertical_Line(dc, Round(case_left(c)), Round(Y), static_cast<float>(th), style, width);
        Dev_Horizontal_Line(dc, Round(case_left(c)), Round(span), Round(Y), static_cast<float>(th), divisor, rule,
                            style, width);
        Dev_Vertical_Line(dc, Round(case_left(c) + span), Round(Y), static_cast<float>(th), style, width);
      }
    }
    new_line();
    for (int k = 1; k <= 4; ++k) right_text(k, k % 2 == 1 ? "2000" : "2001");
    new_line();
    new_line();
    if (on[kBoldHeadings]) pic.Bold(kept_bold);
  }
  // 9. The column boxes.
  const double th = pic.TH();
  double band_bottom = Y + pad + rows * th;
  if (on[kBoldRows]) {
    const bool kept = pic.Bold();
    pic.Bold(true);
    band_bottom = Y + pad + (rows - 2) * th + 2 * pic.TH();
    pic.Bold(kept);
  }
  const double band_top = Round(Y - pad);
  band_bottom = Round(band_bottom);
  const bool captions_boxed = on[kFrameCaptions] || on[kShadeCaptions];
  const bool cases_boxed = on[kFrameCases] || on[kShadeCases];
  if (captions_boxed)
    Part_Box(dc, X0 - pad, band_top, X0 + capW + pad, band_bottom, on[kFrameCaptions], on[kShadeCaptions]);
  if (cases_boxed)
    for (int c = 1; c <= 2; ++c)
      Part_Box(dc, case_left(c) - pad, band_top, case_left(c) + span + pad, band_bottom, on[kFrameCases],
               on[kShadeCases]);
  // 10. The rows.
  // A joint return of two with 100,000 of income in 2000 and 2001, no itemized deductions: the
  // standard deduction of the year (7,350, then 7,600) and two exemptions (2 x 2,800, then
  // 2 x 2,900) leave 87,050 and 86,600 of taxable income, no qualified business income deduction
  // (there was none before 2018). The rows are the federal main worksheet's first ten, among which
  // the exemptions' amount has no row of its own.
  static const char* const kRowTexts[11] = {"",  "Joint",   "2", "100,000", "0", "0",
                                            "100,000", "0", "",  "0",       ""};
  for (int r = 1; r <= rows; ++r) {
    const bool calc = on[kBoldRows] && (r == 6 || r == 8);
    const bool kept = pic.Bold();
    if (calc) pic.Bold(true);
    if (r == 6 && (on[kFrameRows] || on[kShadeRows])) {
      const double y1 = Round(Y - pad / 2), y2 = Round(Y + pic.TH() + pad / 2);
      if (captions_boxed || cases_boxed) {
        Part_Box(dc, X0 - pad, y1, X0 + capW + pad, y2, on[kFrameRows], on[kShadeRows], 2);
        for (int c = 1; c <= 2; ++c)
          Part_Box(dc, case_left(c) - pad, y1, case_left(c) + span + pad, y2, on[kFrameRows], on[kShadeRows], 2);
      } else {
        Part_Box(dc, X0 - pad, y1, Xc + 3 * colW + fieldW + pad, y2, on[kFrameRows], on[kShadeRows], 2);
      }
    }
    pic.Text(X0, Y, texts.captions[r]);
    for (int k = 1; k <= 4; ++k)
      right_text(k, r == 8 ? (k % 2 == 1 ? "7,350" : "7,600")
                    : r == 10 ? (k % 2 == 1 ? "87,050" : "86,600")
                              : kRowTexts[r]);
    new_line();
    if (calc) pic.Bold(kept);
  }
  // 11. The bottom of the page.
  new_line();
  if (D < 0) date_time();
  if (P < 0) {
    if (P == D) new_line();
    page_number();
  }
  gPdfMode = pdf;
}

Int16 gPageSetupOpen = 0;
KV_WORKING_STATE(gPageSetupOpen);

void After_Print_Style_Dialog() {
  if (gPageSetupOpen) return;
  Page_Numbers_For_Contents(gPrintContents(0), gPrintIndex(0));
}
