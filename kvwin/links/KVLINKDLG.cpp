// The Dynamic Data Exchange Links dialog's rules.
#include "kvwin/links/KVLINKDLG.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVLABELS.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVPATHS.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/partners/KVXLAUTO.h"
#include "kvwin/links/KVVIRLNK.h"
#include "kvwin/mainwindow/KVMDI.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/worksheet/KVELIMCASES.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "platform/forms/forms.h"

using basic::Int16;

namespace {

Links_Half& Half(Links_Form& f, bool remote) { return remote ? f.to : f.from; }

double Pane_Text_Width(const std::string& text) { return forms::Text_Width(forms::Font_Spec{}, text); }

std::string Row_Text(Int16 worksheet, Int16 item, Int16 row) {
  std::string item_part, name_part;
  return Row_Label(worksheet, item, row, item_part, name_part);
}

// The worksheet, row and column labels of a link's cell block, from `first` on.
template <class Link>
void Show_Block(std::vector<std::string>& values, int first, const Link& r) {
  values[first] = Worksheet_Title_With_Item(r.Worksheet, r.Item);
  values[first + 1] = Row_Text(r.Worksheet, r.Item, r.Top_Row);
  values[first + 2] = Row_Text(r.Worksheet, r.Item, r.Bottom_Row);
  values[first + 3] = Link_Column_Label(r.Left_Col);
  values[first + 4] = Link_Column_Label(r.Right_Col);
}

// B. One list filled from its table.
void Fill_Half(Links_Half& h, bool remote) {
  if (!remote) Sort_Viruruz_Links();
  h.map.clear();
  h.lines.clear();
  h.selected.clear();
  h.list_index = -1;
  const Int16 n = remote ? Remote_Link_Count() : Viruruz_Link_Count();
  for (Int16 i = 1; i <= n; ++i) {
    if (remote ? gRemoteLinks[i].Deleted == -1 : gViruruzLinks[i].Active == 0) continue;
    h.map.push_back(i);
    h.lines.push_back(std::to_string(remote ? i : gViruruzLinks[i].Link_Number));
    h.selected.push_back(false);
  }
}

// G. A half made current (button-text colour, enabled) or not (grey, disabled).
void Set_Pane_State(Links_Half& h, bool current) {
  h.frames_current = current;
  h.list_text_current = current;
  h.labels_enabled = current;
}

bool Line_In_Set(const std::string& set, const std::string& line) {
  return set.find("," + line + ",") != std::string::npos;
}

void Clear_Values(Links_Half& h) { std::fill(h.values.begin(), h.values.end(), std::string()); }

// M. One line and its link removed; the line at its place (or the last) becomes current.
void Delete_Link_Line(Links_Form& f, bool remote, int k) {
  Links_Half& h = Half(f, remote);
  Int16 index = h.map[k];
  h.lines.erase(h.lines.begin() + k);
  h.selected.erase(h.selected.begin() + k);
  h.map.erase(h.map.begin() + k);
  if (h.list_index >= static_cast<int>(h.lines.size())) h.list_index = static_cast<int>(h.lines.size()) - 1;
  if (remote) {
    Delete_Remote_Link(index);
  } else {
    Delete_Viruruz_Link(index);
  }
  if (h.lines.empty()) return;
  Set_Link_List_Index(f, remote, std::min(k, static_cast<int>(h.lines.size()) - 1));
}

bool Any_Selected(const Links_Half& h) { return std::find(h.selected.begin(), h.selected.end(), true) != h.selected.end(); }

}  // namespace

std::string Fit_Link_File(const std::string& file) {
  std::string text = file;
  // 4. Whole folder levels go until the label ends inside its frame; a name that cannot be cut
  // further stays as it is.
  while (kLinkPaneWidth <= kSourceValueLeft + Pane_Text_Width(text)) {
    std::string shorter = Shorten_Path(text);
    if (shorter == text) break;
    text = std::move(shorter);
  }
  return text;
}

std::string Link_Column_Label(Int16 column) {
  // 1 - 4. The heading is cut to what the pane has left beside its caption and scroll bar.
  return Main_Column_Label(column, Pane_Text_Width, [](const std::string& heading_text) {
    return static_cast<basic::Int32>(
        std::round(kLinkPaneWidth - Pane_Text_Width("Right Column: : " + heading_text) - 2.0 * gVScrollWidth));
  });
}

bool Show_Link_Modal(const std::function<void()>& show) {
  ++gModalCount;
  bool shown = true;
  try {
    show();
  } catch (const std::bad_alloc&) {
    Busy_Cursor_Off();
    Show_Message(609, "");
    shown = false;
  } catch (const basic::RuntimeError& e) {
    if (e.number() != 7 && e.number() != 364) {
      --gModalCount;
      throw;
    }
    if (e.number() == 7) {
      Busy_Cursor_Off();
      Show_Message(609, "");
    }
    shown = false;
  } catch (...) {
    --gModalCount;
    throw;
  }
  --gModalCount;
  return shown;
}

void Fill_Link_List(Links_Form& f, bool remote) { Fill_Half(Half(f, remote), remote); }

void Sort_Viruruz_Links() {
  const Int16 n = Viruruz_Link_Count();
  for (Int16 i = 1; i < n; ++i) {
    if (gViruruzLinks[i].Active == 0) continue;
    for (Int16 j = static_cast<Int16>(i + 1); j <= n; ++j)
      if (gViruruzLinks[j].Active != 0 && gViruruzLinks[j].Link_Number < gViruruzLinks[i].Link_Number)
        std::swap(gViruruzLinks[i], gViruruzLinks[j]);
  }
}

void Load_Links_Dialog(Links_Form& f) {
  // 1.
  Busy_Cursor_On();
  f.to = Links_Half{};
  f.from = Links_Half{};
  f.to.caption = "&To Karvel";
  f.from.caption = "&From Karvel";
  f.to.values.assign(kRemoteValueCount, std::string());
  f.from.values.assign(kViruruzValueCount, std::string());
  // 2.
  Fill_Link_List(f, true);
  Fill_Link_List(f, false);
  // 3.-5.
  f.commands_enabled = false;
  for (bool remote : {true, false}) {
    Links_Half& h = Half(f, remote);
    h.current_line = 0;
    if (!h.lines.empty()) {
      h.list_enabled = true;
      Set_Link_List_Index(f, remote, 0);
      f.commands_enabled = true;
    } else {
      h.current_line = -1;
    }
  }
  // 6.
  f.color_viruruz = gColorViruruzLinks != 0;
  f.color_remote = gColorRemoteLinks != 0;
  // The first enabled list in tab order gets the focus.
  f.focus = f.to.list_enabled ? Links_Focus::to : f.from.list_enabled ? Links_Focus::from : Links_Focus::none;
  // 7.
  Busy_Cursor_Off();
}

void Set_Link_List_Index(Links_Form& f, bool remote, int line) {
  Links_Half& h = Half(f, remote);
  h.list_index = line >= 0 && line < static_cast<int>(h.lines.size()) ? line : -1;
  Select_Link_Line(f, remote);
}

void Select_Link_Line(Links_Form& f, bool remote) {
  Links_Half& h = Half(f, remote);
  // 1.
  if (h.list_index < 0) {
    if (h.list_text_current && h.current_line >= 0 && h.current_line < static_cast<int>(h.lines.size()))
      Set_Link_List_Index(f, remote, h.current_line);
    return;
  }
  // 2.
  h.current_line = static_cast<Int16>(h.list_index);
  if (remote) {
    Show_Remote_Link_Details(f);
  } else {
    Show_Viruruz_Link_Details(f);
  }
}

void Activate_Link_List(Links_Form& f, bool remote, bool mouse) {
  Links_Half& h = Half(f, remote);
  Links_Half& other = Half(f, !remote);
  if (h.lines.empty()) return;
  // 1.
  Set_Pane_State(h, true);
  Set_Pane_State(other, false);
  // 2.
  if (mouse || h.mouse_down) {
    h.mouse_down = false;
    Select_Link_Line(f, remote);
  } else {
    if (h.current_line > static_cast<int>(h.lines.size()) - 1) h.current_line = static_cast<Int16>(h.lines.size() - 1);
    Set_Link_List_Index(f, remote, h.current_line);
  }
  // 3.
  if (h.list_index >= 0) h.selected[h.list_index] = true;
  // 4.
  std::fill(other.selected.begin(), other.selected.end(), false);
  Set_Link_List_Index(f, !remote, -1);
}

bool Remote_Half_Current(const Links_Form& f) { return f.to.frames_current; }

void Show_Remote_Link_Details(Links_Form& f) {
  Links_Half& h = f.to;
  if (h.current_line < 0 || h.current_line >= static_cast<int>(h.map.size())) return;
  const Remote_Link& r = gRemoteLinks[h.map[h.current_line]];
  // 1.-4. The values are shown as plain text: an ampersand of a name is itself, no access key.
  const auto p = r.Source.find('|');
  h.values[rvApp] = r.Source.substr(0, p);
  h.values[rvFile] = Fit_Link_File(p == std::string::npos ? std::string() : r.Source.substr(p + 1));
  // 5.-6.
  h.values[rvRange] = r.Remote_Item;
  h.values[rvStatus] = r.Live != 0 ? "Active" : "Inactive";
  // 7.
  Show_Block(h.values, rvWs, r);
}

void Show_Viruruz_Link_Details(Links_Form& f) {
  Links_Half& h = f.from;
  if (h.current_line < 0 || h.current_line >= static_cast<int>(h.map.size())) return;
  const Viruruz_Link& r = gViruruzLinks[h.map[h.current_line]];
  // 1.
  Show_Block(h.values, vvWs, r);
  // 2.
  const auto p = r.Destination.find('|');
  if (p != std::string::npos) {
    h.values[vvApp] = r.Destination.substr(0, p);
    h.values[vvFile] = Fit_Link_File(r.Destination.substr(p + 1));
  } else {
    h.values[vvApp] = "Unknown";
    h.values[vvFile] = "Unknown";
  }
  // 3.
  h.values[vvItem] = "Link(" + std::to_string(r.Link_Number) + ")";
}

void Collect_Selected_Links(Links_Form& f, bool remote, std::string& set, std::string& wording) {
  Links_Half& h = Half(f, remote);
  // 1.
  set = ",";
  wording.clear();
  // 2.
  bool first = true;
  for (int i = 0; i < static_cast<int>(h.lines.size()); ++i) {
    if (!h.selected[i]) continue;
    if (first && h.list_index != i) Set_Link_List_Index(f, remote, i);
    first = false;
    set += h.lines[i] + ",";
    if (!wording.empty()) wording += ", ";
    wording += h.lines[i];
  }
  // 3.
  const auto comma = wording.rfind(',');
  if (comma != std::string::npos) wording = wording.substr(0, comma) + " and" + wording.substr(comma + 1);
}

void Delete_Selected_Links(Links_Form& f) {
  // 1.
  const bool remote = Remote_Half_Current(f);
  Links_Half& h = Half(f, remote);
  if (h.lines.empty()) return;
  // 2.
  std::string set, wording;
  Collect_Selected_Links(f, remote, set, wording);
  // 3.
  const std::string to_or_from = remote ? " to Karvel?" : " from Karvel?";
  const std::string list_text = h.list_index >= 0 ? h.lines[h.list_index] : h.lines[h.current_line < 0 ? 0 : h.current_line];
  const auto selected = std::count(h.selected.begin(), h.selected.end(), true);
  Int16 answer;
  if (h.lines.size() <= 1) {
    answer = Show_Message(725, "^1 #" + list_text + to_or_from);
  } else if (selected > 1) {
    answer = Show_Message(725, std::string(remote ? "^1s " : "^1's ") + wording + to_or_from);
  } else {
    answer = Show_Message(846, "^1 #" + list_text + to_or_from);
  }
  // 4.
  if (answer == ansCancel) {
    f.focus = remote ? Links_Focus::to : Links_Focus::from;
    return;
  }
  // 5.
  Int16 flag = basic::True;
  if (gColorRemoteLinks != 0) Color_Excel_Links(flag);
  // 6.
  while (!h.lines.empty() && (Any_Selected(h) || answer == ansDeleteAll)) {
    int k = -1;
    if (answer == ansDeleteAll) {
      k = 0;
    } else {
      for (int i = 0; i < static_cast<int>(h.lines.size()) && k < 0; ++i)
        if (Line_In_Set(set, h.lines[i])) k = i;
    }
    if (k < 0) break;
    Delete_Link_Line(f, remote, k);
  }
  // 7.
  flag = basic::False;
  if (gColorRemoteLinks != 0) Color_Excel_Links(flag);
  if (!remote) Show_Message(740, "");
  // 8.
  if (!h.lines.empty()) {
    f.focus = remote ? Links_Focus::to : Links_Focus::from;
  } else {
    h.map.clear();
    h.list_enabled = false;
    h.list_index = -1;
    h.current_line = -1;
    if (!h.caption.empty() && h.caption[0] == '&') h.caption.erase(0, 1);
    Clear_Values(h);
    Links_Half& other = Half(f, !remote);
    if (!other.list_enabled) {
      Set_Pane_State(h, false);
      f.commands_enabled = false;
      f.focus = Links_Focus::none;
    } else {
      f.focus = remote ? Links_Focus::from : Links_Focus::to;
    }
  }
  // 9.
  Apply_Grid_Colors(0);
  gPlanChanged = basic::True;
  gChangedSinceBackup = basic::True;
}

void Edit_Selected_Links(Links_Form& f) {
  // 1.
  const bool remote = Remote_Half_Current(f);
  Links_Half& h = Half(f, remote);
  // 2.
  std::string set, wording;
  Collect_Selected_Links(f, remote, set, wording);
  // 3. The chosen lines in list order; Cancel ends the series.
  const std::vector<std::string> lines = h.lines;
  const std::vector<Int16> map = h.map;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!Line_In_Set(set, lines[i])) continue;
    gSelectedLinkIndex = map[i];
    // A lack of memory, or the dialog unloaded meanwhile, ends the series.
    if (!Show_Link_Modal([&] {
          if (f.show_source) f.show_source(!remote);
        }))
      return;
    if (gSelectedLinkIndex == -1) break;
    if (!f.to.lines.empty()) Show_Remote_Link_Details(f);
    if (!f.from.lines.empty()) Show_Viruruz_Link_Details(f);
    f.focus = remote ? Links_Focus::to : Links_Focus::from;
  }
}

void Close_Links_Dialog(Links_Form& f) {
  // 1.
  const Int16 viruruz = f.color_viruruz ? basic::True : basic::False;
  if (viruruz != (gColorViruruzLinks != 0 ? basic::True : basic::False)) {
    gColorViruruzLinks = viruruz;
    Apply_Grid_Colors(0);
  }
  // 2.
  const Int16 remote = f.color_remote ? basic::True : basic::False;
  if (remote != (gColorRemoteLinks != 0 ? basic::True : basic::False)) {
    gColorRemoteLinks = remote;
    Int16 flag = basic::False;
    Color_Excel_Links(flag);
  }
}
