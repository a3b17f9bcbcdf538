// The letter's page set-up and the Margins dialog's rules.
#include "kvwin/letter/KVLETMRG.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/letter/KVLETDOC.h"
#include "kvwin/letter/KVLETLNK.h"
#include "kvwin/letter/KVLETTER.h"
#include "kvwin/letter/KVLETWIN.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "platform/printer/printer.h"
#include "platform/richtext/richtext.h"

using basic::Int16;

namespace {

printer::Printer_Object& Prn() { return printer::Printer(); }

// The page of an editor within the margins, twips.
void Set_Page_Size(richtext::Editor& e) {
  auto& p = Prn();
  const int scale = p.ScaleMode;
  p.ScaleMode = printer::kScaleTwips;
  e.PrinterDC = true;
  e.DocWidth = static_cast<int>(std::lround(p.ScaleWidth() - gLeftMargin - gRightMargin));
  e.PageHeight = static_cast<int>(std::lround(p.ScaleHeight() - gTopMargin - gBottomMargin));
  e.PrinterDC = false;
  p.ScaleMode = scale;
}

float Margin(int i) {
  switch (i) {
    case 0: return gLeftMargin;
    case 1: return gRightMargin;
    case 2: return gTopMargin;
    case 3: return gBottomMargin;
    default: return gLetterTopMargin;
  }
}

float Value(const std::string& text) { return static_cast<float>(basic::Val(text)); }

bool Any_Margin_Changed(const Margins_Form& f) {
  for (int i = 0; i < kMarginCount; ++i)
    if (static_cast<float>(Value(f.text[i]) * 1440.0f) != Margin(i)) return true;
  return false;
}

// The list item whose value equals the text's, -1 none.
int List_Index_Of(const std::string& text) {
  const float v = Value(text);
  for (int k = 0; k <= 8; ++k)
    if (v == static_cast<float>(k * 0.25)) return k;
  return -1;
}

}  // namespace

int Editor_Doc_Width(const richtext::Editor& e) {
  if (e.DocWidth > 0) return e.DocWidth;
  richtext::Editor page;
  Set_Page_Size(page);
  return page.DocWidth;
}

int Editor_Page_Height(const richtext::Editor& e) {
  if (e.PageHeight > 0) return e.PageHeight;
  richtext::Editor page;
  Set_Page_Size(page);
  return page.PageHeight;
}

void Set_Letter_Page_Size(richtext::Editor& e) {
  Editor_Bracket bracket(e);
  Set_Page_Size(e);
}

void Set_Letter_Page(richtext::Editor& e) {
  Editor_Bracket bracket(e);
  // 2. Text typed where nothing gives it a format takes the printer's current font.
  const auto& p = Prn();
  e.FontTablePut(0, p.FontName, static_cast<int>(std::lround(p.FontSize)), p.FontBold, p.FontItalic, p.FontUnderline,
                 p.FontStrikethru);
  Set_Page_Size(e);
  // One inch on each side at the caret.
  e.LeftIndent(1440);
  e.RightIndent(1440);
}

void Layout_Letter_Pages() {
  if (!gOutToPreview) Busy_Cursor_On();
  // 2. The letter is in use; with no text it leaves the print list.
  gWorksheetInUse(-4) = -1;
  Int16 letter = -4;
  if (!Letter_Exists()) gWsPrintFlags(Ws_List_Position(letter)) = 0;
  if (const Int16 index = Find_Worksheet_In_List(letter); index >= 0) Refresh_Worksheet_List_Item(letter, index);
  // 3-5.
  for (Int16 i = 0; i <= 4; ++i) Set_Letter_Page_Size(Letter_Atx(i));
  // 6. A refresh after a change brings the links up to date itself, once its calculation is done.
  if (gRefreshInProgress != -1) Refresh_Letter_Links();
  // 7. The window on the screen breaks its lines on the new pages; its bars and ruler follow.
  if (gLetterWindowState == 1) {
    Sync_Paragraph_Marks_Button();
    Letter_Window_Ui& ui = Letter_Window_Hooks();
    if (ui.refresh_editors) ui.refresh_editors();
    if (ui.refresh_bars) ui.refresh_bars();
  }
  if (!gOutToPreview) Busy_Cursor_Off();
}

std::string Single_Text(float value) {
  char buf[32];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
    if (static_cast<float>(std::strtod(buf, nullptr)) == value) break;
  }
  return basic::CStr(std::strtod(buf, nullptr));
}

std::string Unit_Text(double value, double unit) {
  // Four decimals as a currency conversion rounds them (halves to even).
  const double rounded = std::nearbyint(value / unit * 10000.0) / 10000.0;
  const std::string cut = basic::Left(basic::CStr(rounded), 6);
  return basic::CStr(basic::Val(cut));
}

bool Number_Entry_Key(std::string& text, int& caret, int& selection, char key, bool strip_units) {
  if (key == 8) return false;
  const size_t point = text.find('.');
  bool accepted = key >= '0' && key <= '9';
  if (key == '.') {
    accepted = point == std::string::npos ||
               (selection > 0 && caret <= static_cast<int>(point) && static_cast<int>(point) < caret + selection);
    if (!accepted) {
      // A second point: the caret just behind the first.
      caret = static_cast<int>(point) + 1;
      selection = 0;
      return true;
    }
  }
  if (!accepted) return true;  // swallowed
  if (caret >= 6 || (static_cast<int>(text.size()) >= 6 && selection == 0)) {
    if (strip_units)
      while (!text.empty() && (text.back() == ' ' || text.back() == 'p' || text.back() == 't')) text.pop_back();
    text = text.substr(0, std::min<size_t>(text.size(), 5));
    caret = 5;
    selection = 0;
  }
  caret = std::min(caret, static_cast<int>(text.size()));
  selection = std::min(selection, static_cast<int>(text.size()) - caret);
  text.replace(static_cast<size_t>(caret), static_cast<size_t>(selection), 1, key);
  caret += 1;
  selection = 0;
  return true;
}

std::string Margin_List_Item(int index) { return Single_Text(static_cast<float>(index * 0.25)) + kInchSign; }

void Margins_Load(Margins_Form& f) {
  Busy_Cursor_On();
  f = Margins_Form{};
  // 2. The printable area in inches.
  auto& p = Prn();
  const int scale = p.ScaleMode;
  p.ScaleMode = printer::kScaleTwips;
  f.width = p.ScaleWidth() / 1440.0;
  f.height = p.ScaleHeight() / 1440.0;
  p.ScaleMode = scale;
  // 3-4.
  for (int i = 0; i < kMarginCount; ++i) {
    f.text[i] = Unit_Text(Margin(i), 1440) + kInchSign;
    f.accepted[i] = f.text[i];
    f.list_index[i] = List_Index_Of(f.text[i]);
  }
  Busy_Cursor_Off();
}

void Margins_Check(Margins_Form& f, int index) {
  // 1.
  if (f.guard || index < 0 || index >= kMarginCount) return;
  f.guard = true;
  f.focus_to = -1;
  // 2.
  const float v = Value(f.text[index]);
  f.text[index] = Single_Text(v) + kInchSign;
  // 3. Against the printable area; a sum equal to it fits.
  const float left = Value(f.text[0]), right = Value(f.text[1]), top = Value(f.text[2]), bottom = Value(f.text[3]);
  const float width = static_cast<float>(f.width), height = static_cast<float>(f.height);
  switch (index) {
    case 0: f.invalid = static_cast<float>(v + right) > width; break;
    case 1: f.invalid = static_cast<float>(v + left) > width; break;
    case 2: f.invalid = static_cast<float>(v + bottom) > height; break;
    case 3: f.invalid = static_cast<float>(v + top) > height; break;
    default:
      f.invalid = static_cast<float>(v + bottom) > height;
      // The first page's top is never above the other pages' top.
      if (top > v) {
        Show_Message(573, "");
        f.text[4] = f.text[2];
        f.focus_to = 4;
      }
  }
  if (f.invalid) {
    // 4.
    Show_Message(640, "^1Margin");
    f.text[index] = f.accepted[index];
    f.focus_to = index;
  } else {
    // 5.
    const float top_before = Value(f.accepted[2]);
    f.accepted[index] = f.text[index];
    if (index == 2) {
      // The letter's first-page top moves with the top.
      float first = static_cast<float>(Value(f.text[4]) + (v - top_before));
      if (static_cast<float>(first + bottom) > height) first = v;
      f.text[4] = Single_Text(first) + kInchSign;
      f.accepted[4] = f.text[4];
    } else if (index == 3 && static_cast<float>(v + Value(f.text[4])) > height) {
      f.text[4] = f.text[2];
      f.accepted[4] = f.text[4];
    }
  }
  // 6.
  f.list_index[index] = List_Index_Of(f.accepted[index]);
  if (index == 2 || index == 3) f.list_index[4] = List_Index_Of(f.accepted[4]);
  // 7.
  f.guard = false;
}

void Margins_OK(Margins_Form& f) {
  // 1.
  Margins_Check(f, f.current);
  if (f.invalid) {
    f.focus_to = f.current;
    return;
  }
  // 2.
  if (Any_Margin_Changed(f)) {
    gPreviewStale = basic::True;
    gPlanChanged = basic::True;
    gChangedSinceBackup = basic::True;
    float* margins[kMarginCount] = {&gLeftMargin, &gRightMargin, &gTopMargin, &gBottomMargin, &gLetterTopMargin};
    for (int i = 0; i < kMarginCount; ++i) *margins[i] = static_cast<float>(Value(f.text[i]) * 1440.0f);
    if (gLetterWindowState == 1) Layout_Letter_Pages();
  }
  // 4.
  if (!f.saving) f.closed = true;
}

void Margins_Save_Default(Margins_Form& f) {
  // 1.
  Margins_Check(f, f.current);
  if (f.invalid) {
    f.focus_to = f.current;
    return;
  }
  // 2.
  f.saving = true;
  Margins_OK(f);
  // 3. Twips, whatever the dialog shows.
  const char* keys[kMarginCount] = {"Left_Margin", "Right_Margin", "Top_Margin", "Bottom_Margin",
                                    "Letter_1st_Page_Top_Margin"};
  bool written = true;
  for (int i = 0; i < kMarginCount; ++i) written = Ini_Write("Margins", keys[i], Single_Text(Margin(i))) && written;
  auto& p = Prn();
  const int scale = p.ScaleMode;
  p.ScaleMode = printer::kScaleTwips;
  const bool full_width = p.ScaleWidth() == p.Width(), full_height = p.ScaleHeight() == p.Height();
  p.ScaleMode = scale;
  written = Ini_Write("Margins", "Width_Was_ScaleWidth", full_width ? "-1" : "0") && written;
  written = Ini_Write("Margins", "Height_Was_ScaleHeight", full_height ? "-1" : "0") && written;
  // 4.
  if (written) {
    Show_Message(610, "^1margins");
  } else {
    Show_Message(587, "");
  }
  // 5.
  f.closed = true;
  f.saving = false;
}

void Margins_Cancel(Margins_Form& f) {
  if (Any_Margin_Changed(f)) Show_Message(666, "^1margin");
  f.closed = true;
}
