// The Margins dialog's rules.
#include "kvwin/print/KVMARGINS.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "kvwin/common/KVMSG.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "platform/printer/printer.h"

const float kMarginChoices[9] = {0, 0.25f, 0.5f, 0.75f, 1, 1.25f, 1.5f, 1.75f, 2};

namespace {
float* Margin(int index) {
  switch (index) {
    case 0: return &gLeftMargin;
    case 1: return &gRightMargin;
    case 2: return &gTopMargin;
    case 3: return &gBottomMargin;
    default: return &gLetterTopMargin;
  }
}
float Value(const std::string& text) { return static_cast<float>(basic::Val(text)); }
// The printable area in inches.
float Area_Width() { return static_cast<float>(printer::Printer().ScaleWidthTwips() / 1440); }
float Area_Height() { return static_cast<float>(printer::Printer().ScaleHeightTwips() / 1440); }
bool Fits(float a, float b, float area) { return static_cast<float>(a + b) <= area; }
std::string Inch(float v) { return Single_Text(v) + "\""; }
void Select_List(Margins_Form& f, int index) {
  f.list_index[index] = -1;
  for (int k = 0; k < 9; ++k)
    if (Value(f.accepted[index]) == kMarginChoices[k]) f.list_index[index] = k;
}
bool Differs(const Margins_Form& f) {
  for (int k = 0; k < 5; ++k)
    if (static_cast<float>(Value(f.text[k]) * 1440) != *Margin(k)) return true;
  return false;
}
}  // namespace

std::string Single_Text(float value) {
  char buf[32];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) break;
  }
  return basic::CStr(std::strtod(buf, nullptr));
}

std::string Margin_Inch_Text(float twips) {
  // To 4 decimals as a currency amount, cut to 6 characters, read back.
  const double inches = std::nearbyint(static_cast<double>(twips) / 1440 * 10000) / 10000;
  std::string t = basic::CStr(inches);
  if (t.size() > 6) t.resize(6);
  return Inch(static_cast<float>(basic::Val(t)));
}

void Margins_Load(Margins_Form& form) {
  form = Margins_Form{};
  for (int k = 0; k < 5; ++k) {
    form.text[k] = form.accepted[k] = Margin_Inch_Text(*Margin(k));
    Select_List(form, k);
  }
}

bool Margins_Key(Margins_Form& form, int index, char key, int& sel_start, int& sel_length) {
  std::string& t = form.text[index];
  if (key == '\r') {
    form.focus = (index + 1) % 5;
    return false;
  }
  if (key == '\b') return true;
  const std::size_t dot = t.find('.');
  bool accept = key >= '0' && key <= '9';
  if (key == '.') {
    accept = dot == std::string::npos ||
             (sel_length > 0 && sel_start <= static_cast<int>(dot) && sel_start + sel_length > static_cast<int>(dot));
    if (!accept) {
      sel_start = static_cast<int>(dot) + 1;
      sel_length = 0;
    }
  }
  if (!accept) return false;
  if (sel_start >= 6 || (t.size() >= 6 && sel_length == 0)) {
    t.resize(std::min<std::size_t>(t.size(), 5));
    sel_start = 5;
    sel_length = 0;
  }
  // The key replaces the selection.
  sel_start = std::min<int>(sel_start, static_cast<int>(t.size()));
  sel_length = std::min<int>(sel_length, static_cast<int>(t.size()) - sel_start);
  t.replace(static_cast<std::size_t>(sel_start), static_cast<std::size_t>(sel_length), 1, key);
  sel_start += 1;
  sel_length = 0;
  return false;  // the rules have inserted it
}

bool Margins_Validate(Margins_Form& f, int index) {
  if (f.guard) return !f.invalid;
  f.guard = true;
  // 2. The value, written anew.
  const float v = Value(f.text[index]);
  f.text[index] = Inch(v);
  const float left = Value(f.text[0]), right = Value(f.text[1]), top = Value(f.text[2]), bottom = Value(f.text[3]);
  // 3. Against the printable area.
  bool ok = true;
  switch (index) {
    case 0: ok = Fits(v, right, Area_Width()); break;
    case 1: ok = Fits(v, left, Area_Width()); break;
    case 2: ok = Fits(v, bottom, Area_Height()); break;
    case 3: ok = Fits(v, top, Area_Height()); break;
    default:
      ok = Fits(v, bottom, Area_Height());
      if (top > v) {
        Show_Message(573, "");
        f.text[4] = f.text[2];
        f.focus = 4;
      }
      break;
  }
  f.invalid = !ok;
  if (!ok) {
    // 4.
    Show_Message(640, "^1Margin");
    f.text[index] = f.accepted[index];
    f.focus = index;
  } else {
    // 5.
    const float before = Value(f.accepted[index]);
    f.accepted[index] = f.text[index];
    if (index == 2) {
      float first = static_cast<float>(Value(f.accepted[4]) + (v - before));
      if (!Fits(first, bottom, Area_Height())) first = v;
      f.text[4] = f.accepted[4] = Inch(first);
    } else if (index == 3 && !Fits(v, Value(f.accepted[4]), Area_Height())) {
      f.text[4] = f.accepted[4] = f.text[2];
    } else if (index == 4) {
      f.accepted[4] = f.text[4];
    }
  }
  // 6.
  Select_List(f, index);
  if (index == 2 || index == 3) Select_List(f, 4);
  f.guard = false;
  return ok;
}

void Margins_OK(Margins_Form& f) {
  if (!Margins_Validate(f, f.current)) {
    f.focus = f.current;
    return;
  }
  if (Differs(f)) {
    gPreviewStale = basic::True;
    gPlanChanged = basic::True;
    gChangedSinceBackup = basic::True;
    for (int k = 0; k < 5; ++k) *Margin(k) = static_cast<float>(Value(f.text[k]) * 1440);
  }
  if (!f.saving) f.closed = true;
}

void Margins_Save(Margins_Form& f) {
  if (!Margins_Validate(f, f.current)) {
    f.focus = f.current;
    return;
  }
  f.saving = true;
  Margins_OK(f);
  static const char* const kKeys[5] = {"Left_Margin", "Right_Margin", "Top_Margin", "Bottom_Margin",
                                       "Letter_1st_Page_Top_Margin"};
  bool ok = true;
  for (int k = 0; k < 5; ++k) ok = Ini_Write("Margins", kKeys[k], Single_Text(*Margin(k))) && ok;
  const printer::Printer_Object& p = printer::Printer();
  const bool full_width = p.ScaleWidthTwips() == p.Width();
  const bool full_height = p.ScaleHeightTwips() == p.Height();
  ok = Ini_Write("Margins", "Width_Was_ScaleWidth", full_width ? "-1" : "0") && ok;
  ok = Ini_Write("Margins", "Height_Was_ScaleHeight", full_height ? "-1" : "0") && ok;
  if (ok) Show_Message(610, "^1margins");
  else Show_Message(587, "");
  f.closed = true;
  f.saving = false;
}

void Margins_Cancel(Margins_Form& f) {
  if (Differs(f)) Show_Message(666, "^1margin");
  f.closed = true;
}
