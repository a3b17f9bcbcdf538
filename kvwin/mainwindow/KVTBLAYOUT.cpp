// Toolbar layout.
#include "kvwin/mainwindow/KVTBLAYOUT.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>

using basic::Int16;
using basic::Int32;

Int16 gTwoPixelsX = 30, gTwoPixelsY = 30, gFourPixelsX = 60, gFourPixelsY = 60;
KV_PROGRAM_STATE(gFourPixelsX, gFourPixelsY, gTwoPixelsX, gTwoPixelsY);

namespace {

std::string Indexed(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }

bool Is_Kind(const std::string& kind) {
  static const char* kKinds[] = {"Standard", "Preview", "Graph", "1040-ES", "W-4", "X4868:Case", "X4868:1st_Qtr",
                                 "X4868:Override", "Letter:Standard", "Letter:Format"};
  for (const char* k : kKinds)
    if (kind == k) return true;
  return false;
}

// The control of slot idx (k counts past the gaps); "" for a slot that holds nothing.
std::string Slot_Control(const std::string& kind, Int16 idx, Int16 k, Int16 count, const Toolbar_State& s) {
  if (kind == "Standard") return Indexed("Std_Tool_Bar_But", k);
  if (kind == "Preview") return Indexed("Prev_Tool_Bar_But", idx);
  if (kind == "Graph") return Indexed("Tool_Bar_But", idx);
  if (kind == "1040-ES") {
    if (idx <= 3) return Indexed("Tool_Bar_But", idx);
    const char* kRest[] = {"Case_Lst", "Payment_Opt(0)", "Apply_Chk", "Payment_Opt(1)"};
    return idx <= 7 ? kRest[idx - 4] : "";
  }
  if (kind == "W-4") return idx >= count - 1 ? "Case_Lst" : Indexed("Tool_Bar_But", idx);
  if (kind == "X4868:Case") return idx == 1 ? "Tool_Bar_But(1)" : idx == 2 ? "Case_Lst" : "";
  if (kind == "X4868:1st_Qtr") return idx == 1 ? "Payment_Opt(0)" : idx == 2 ? "Payment_Opt(1)" : "";
  if (kind == "X4868:Override") return idx == 1 ? "Override_Txt" : "";
  if (kind == "Letter:Standard") {
    const bool hf = s.headers_footers;
    switch (k) {
      case 1: return "Open_But";
      case 2: return "Save_But";
      case 3: return "Cut_But";
      case 4: return "Insert_But";
      case 5: return "Head_Foot_Rib";
      case 6: return "Margins_But";
      case 7: return "Paragraph_Rib";
      case 8: return "Find_But";
      case 9: return "Replace_But";
      case 10: return hf ? "Links_Rib" : "Paste_But";
      case 11: return hf ? "Help_But" : "Links_Rib";
      case 12: return "Edit_But";
      case 13: return "Help_But";
      default: return "";
    }
  }
  if (kind == "Letter:Format") {
    if (k == 4) return "Size_Cmb";
    if (k >= 6 && k <= 8) return Indexed("Font_Rib", k - 6);
    if (k >= 9 && k <= 12) return Indexed("Align_Rib", k - 9);
    if (k >= 13 && k <= 16) return Indexed("Indent_But", k - 13);
    if (k == 17) return "Align_But";
    if (k == 18) return "Align_Data_But";
    return "";
  }
  return "";
}

bool Is_Gap(const std::string& kind, Int16 gaps, Int16 idx, const Toolbar_State& s) {
  if (gaps == 0) return false;
  if (kind == "Standard") return idx == 2 || idx == 8 || idx == 12 || idx == 17 || idx == 23 || idx == 25 || idx == 27;
  if (kind == "Letter:Standard") return idx == 3 || idx == 9 || idx == 12 || idx == (s.headers_footers ? 14 : 16);
  if (kind == "Letter:Format") return idx == 9 || idx == 14 || idx == 19;
  return false;
}

}  // namespace

Int16 Standard_Toolbar_Gaps(Int32 width, Int16 pitch_x) {
  return static_cast<Int16>(static_cast<Int32>(pitch_x) * 33 + 2 * gFourPixelsX - gTwoPixelsX <= width ? 7 : 0);
}

Toolbar_Rows Balanced_Toolbar_Rows(Int32 width, Int32 margin, Int16 count, Int32 pitch) {
  Toolbar_Rows r;
  r.per_row = count;
  while (width < margin + pitch * r.per_row) {
    ++r.rows;
    r.per_row = static_cast<Int16>((count + r.rows - 1) / r.rows);
    if (r.per_row <= 1) break;
  }
  return r;
}

Toolbar_Layout Layout_Toolbar_For_Window(const std::string& kind, Int32 width, Int32 current_height, bool force,
                                         Int16 gaps, Int16 count, Int16 pitch_x, Int16 pitch_y,
                                         const Toolbar_State& s) {
  Toolbar_Layout out;
  const Int32 margin = 2 * gFourPixelsX - gTwoPixelsX;
  // Rows and slots per row, balanced.
  const Toolbar_Rows balanced = Balanced_Toolbar_Rows(width, margin, count, pitch_x);
  Int16 rows = balanced.rows;
  const Int16 per_row = balanced.per_row;
  if (kind == "Preview" && per_row == 1 && s.analyzer_open) --rows;
  if (kind == "Letter:Format" && per_row <= 3) --rows;
  out.rows = rows;
  out.per_row = per_row;
  out.height = 2 * gFourPixelsY - gTwoPixelsY + static_cast<Int32>(pitch_y) * rows;
  if (!Is_Kind(kind)) return out;
  if (current_height == out.height && !force) return out;
  out.placed = true;
  Int16 idx = 0, hidden = 0;
  for (Int16 row = 0; row < rows; ++row) {
    const Int32 y = static_cast<Int32>(pitch_y) * row + gFourPixelsY;
    for (Int16 col = 0; col < per_row; ++col) {
      const Int32 x = static_cast<Int32>(pitch_x) * col + gFourPixelsX;
      if (kind == "Letter:Format" && per_row == 5 && row == 0 && col == 4) break;
      if (kind == "Letter:Format" && per_row < 4 && row == 1 && col == 0 && idx < 4) idx = 4;
      bool uses_index = true;
      if (kind == "Preview" && (idx == 12 || (s.analyzer_open && row == 0 && col == 1 && per_row > 1))) uses_index = false;
      if (idx > 0 && uses_index) {
        if (Is_Gap(kind, gaps, idx, s)) {
          ++hidden;
        } else {
          const std::string control = Slot_Control(kind, idx, static_cast<Int16>(idx - hidden), count, s);
          if (!control.empty()) out.places.push_back({control, x, y});
        }
      }
      if (uses_index) ++idx;
      if (idx >= count) return out;
    }
  }
  return out;
}

Preview_Button0 Update_Preview_Toolbar_Captions(Int32 width, const std::string& caption, Int32 button1_width,
                                                bool analyzer_open, bool list_shown) {
  Preview_Button0 b;
  b.force = (caption.find("Analyzer") == std::string::npos) == analyzer_open;
  b.caption = caption;
  if (analyzer_open) {
    if ((button1_width + gFourPixelsX) * 2 + gTwoPixelsX > width) {
      b.width = width - 2 * gFourPixelsX;
      b.caption = "&Analyzer Setup";
    } else {
      b.width = 2 * button1_width + gTwoPixelsX;
      b.caption = "&Analyzer Setup...";
    }
  } else {
    b.width = button1_width;
    if (b.force) b.caption = list_shown ? "Hide &List" : "Show &List";
  }
  return b;
}

List_Caption_Row Layout_List_Caption_Row(Int32 client_width, Int32 list_width, Int32 row_width, Int16 align) {
  List_Caption_Row r;
  if (client_width < 4 * gFourPixelsX) return r;
  if (list_width > client_width - 2 * gFourPixelsX) list_width = client_width - 2 * gFourPixelsX;
  else if (list_width < 2 * gFourPixelsX) list_width = 2 * gFourPixelsX;
  r.list_width = list_width;
  const Int32 list_w = std::max<Int32>(list_width - gFourPixelsX, 0);
  const Int32 rest = std::max<Int32>(row_width - list_width, 0);
  switch (align) {
    case 0:
      r.caption_left = 0;
      r.caption_width = 0;
      r.tabs_left = 0;
      r.tabs_width = row_width;
      break;
    case 3:
      r.caption_left = 0;
      r.caption_width = list_w;
      r.tabs_left = list_width;
      r.tabs_width = rest;
      break;
    case 4:
      r.caption_left = rest + gFourPixelsX;
      r.caption_width = list_w;
      r.tabs_left = 0;
      r.tabs_width = rest;
      break;
    default:
      return r;
  }
  r.moved = true;
  r.caption_visible = align != 0;
  return r;
}

List_Panel_Layout Layout_Worksheet_List(Int32 toolbar_width, Int32 panel_width, Int32 panel_height, Int16 align,
                                        Int16 t, Int32 caption_height, Int32 legend_height) {
  List_Panel_Layout l;
  // 1, 2. Nothing in a main window narrower than 16 pixels; the panel within its bounds.
  if (toolbar_width < 4 * gFourPixelsX) return l;
  if (panel_width > toolbar_width - 2 * gFourPixelsX) panel_width = toolbar_width - 2 * gFourPixelsX;
  else if (panel_width < 2 * gFourPixelsX) panel_width = 2 * gFourPixelsX;
  l.panel_width = panel_width;
  // 3. The splitter takes the panel's four pixels on the inner side.
  l.left = align == 4 ? gFourPixelsX : 0;
  l.inner_width = std::max<Int32>(panel_width - gFourPixelsX, 0);
  // 4.
  if (t == 0 || t == 1) {
    l.caption_top = t == 0 ? 0 : -caption_height;
    l.legend_top = l.caption_top + caption_height;
    l.list_top = l.legend_top + legend_height;
    l.list_height = std::max<Int32>(panel_height - l.legend_top - legend_height, 0);
  } else if (t == 2) {
    l.caption_top = panel_height;
    l.legend_top = l.caption_top - legend_height;
    l.list_top = 0;
    l.list_height = std::max<Int32>(panel_height - legend_height, 0);
  } else {
    return l;
  }
  l.moved = true;
  return l;
}

Int16 List_Splitter_Pointer(Int32 x, Int32 panel_width, Int16 align, double tpp) {
  const double zone = 4 * tpp;
  if (align == 3) return static_cast<Int16>(x >= panel_width - zone ? 9 : 0);
  if (align == 4) return static_cast<Int16>(x <= zone ? 9 : 0);
  return 0;
}

Int32 List_Splitter_Width(Int32 x, Int32 panel_width, Int16 align, double tpp) {
  const Int32 p = static_cast<Int32>(tpp);
  return align == 4 ? panel_width - x + p : x + p;
}
