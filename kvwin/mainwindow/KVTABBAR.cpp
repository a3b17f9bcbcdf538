// The tab bar.
#include "kvwin/mainwindow/KVTABBAR.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/mainwindow/KVMENU.h"

#include <cmath>
#include <cstdlib>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/frmWsTemplate.h"
#include "kvwin/worksheet/KVWS.h"
#include "platform/forms/forms.h"

using basic::Int16;
using basic::Int32;

namespace {
Tab_Bar_Model gTabBars[2];
KV_PROGRAM_STATE(gTabBars);

void Changed(Tab_Bar_Model& bar) {
  if (bar.Changed) bar.Changed();
}

Int16 Find_Tab(const Tab_Bar_Model& bar, const std::string& tag) {
  for (size_t i = 0; i < bar.Tabs.size(); ++i)
    if (bar.Tabs[i].Tag == tag) return static_cast<Int16>(i);
  return -1;
}

int Special_Kind_Of_Tag(const std::string& tag) {
  for (int k = 0; k < kSpecialCount; ++k)
    if (tag == Special_Window_Tag(k)) return k;
  return -1;
}
}  // namespace

Tab_Bar_Model& Tab_Bar(Int16 index) {
  if (index < 0 || index > 1) basic::Raise(basic::errSubscript);
  return gTabBars[index];
}

Tab_Bar_Model& Current_Tab_Bar() { return gTabBars[std::abs(gSpecMode) & 1]; }

bool Tab_Tag_Listed(const std::string& tag) {
  return tag != "MDIPARENT" && tag != "Activities" && tag != "Assets" && tag != "PREVIEW" && tag != "Print";
}

Int16 Tab_Tag_Slot(const std::string& tag) {
  if (tag.empty()) return 0;
  for (char c : tag)
    if (c < '0' || c > '9') return 0;
  return static_cast<Int16>(std::atoi(tag.c_str()));
}

void Update_Tab_Bar(const Tab_Window& form, Int16 action) {
  basic::RoutineScope scope("Update_Tab_Bar");
  Trap_Void([&] {
    if (form.Watch || !Tab_Tag_Listed(form.Tag)) return;
    Tab_Bar_Model& bar = Current_Tab_Bar();
    const std::string caption = Double_Occurrences(form.Caption, '&', basic::True);
    if (action == 1) {
      if (!form.Counts) return;
      bar.Tabs.push_back({caption, form.Tag});
      bar.Current = static_cast<Int16>(bar.Tabs.size() - 1);
    } else {
      const Int16 i = Find_Tab(bar, form.Tag);
      if (i < 0) return;
      bar.Current = i;
      if (action == 0) {
        bar.Tabs[static_cast<size_t>(i)].Caption = caption;
      } else if (action == 2) {
        bar.Tabs.erase(bar.Tabs.begin() + i);
        if (bar.Active == i) bar.Active = -1;
        else if (bar.Active > i) --bar.Active;
        bar.Current = bar.Active;
      }
    }
    Changed(bar);
  });
}

void Activate_Tab_For_Window(const Tab_Window& form) {
  if (form.Watch) return;
  Tab_Bar_Model& bar = Current_Tab_Bar();
  const Int16 i = Find_Tab(bar, form.Tag);
  if (i < 0) return;
  bar.Active = bar.Current = i;
  Changed(bar);
}

void Tab_Bar_Activate_Tab(Int16 index, Int16 tab) {
  basic::RoutineScope scope("Tab_Bar_Activate_Tab");
  Trap_Void([&] {
    Tab_Bar_Model& bar = Tab_Bar(index);
    if (tab < 0 || tab >= static_cast<Int16>(bar.Tabs.size())) return;
    bar.Current = tab;
    const std::string tag = bar.Tabs[static_cast<size_t>(tab)].Tag;
    Child_Window* w = nullptr;
    if (const Int16 slot = Tab_Tag_Slot(tag); slot > 0) {
      if (Slot_In_Use(slot)) w = Slot_Window(slot);
    } else if (const int kind = Special_Kind_Of_Tag(tag); kind >= 0 && Child_Screen_In_Use()) {
      w = Child_Screen_In_Use()->Special_Window(kind);
    }
    if (!w) return;
    // 3, 4.
    if (!gPreviewToolbarVisible && w->Window_State() == 1) w->Set_Window_State(0);
    w->Focus();
    // 5. A maximized worksheet window that shows its case line lays its grid out again.
    if (const Int16 slot = Tab_Tag_Slot(tag); slot > 0 && w->Window_State() == 2) {
      frmWsTemplate* form = Ws_Form(slot);
      if (form && Needs_Case_Line(gSpecMode, form->Worksheet()) != 0) Layout_Grid_To_Window(*form);
    }
  });
}

void Tab_Bar_Right_Click(Int16 index, Int16 tab, Int16 button) {
  if (tab < 0 || button != 2) return;
  Trap_Void([&] {
    Tab_Bar_Activate_Tab(index, tab);
    forms::Do_Events();
    // 3. What the menu is given back afterwards.
    const Int16 align = gWorksheetListAlign;
    Menu_Item& sort = Menu("Menu_Sort_List");
    Menu_Item& list_menu = Menu("Menu_Worksheet_List");
    const bool sort_visible = sort.Visible, list_enabled = list_menu.Enabled;
    // 4. A disabled menu or a hidden list: the menu for this window, the hidden list filled for
    // it and left hidden; no Sort for a list nobody sees.
    if (!list_menu.Enabled || align == 0) {
      sort.Visible = align != 0;
      list_menu.Enabled = true;
      if (align == 0) gWorksheetListAlign = 3;
      Rebuild_Worksheet_List();
      Update_List_Toolbar_State();
    }
    tlist::Tree_List& list = Current_Ws_List();
    if (list.Current() < 0) Update_List_Toolbar_State();
    // 6. The window is open already: no Open.
    if (list.Current() >= 0) {
      Menu_Item& open = Menu("Menu_Open_Worksheet");
      const bool open_visible = open.Visible;
      open.Visible = false;
      Worksheet_List_Context_Menu(static_cast<Int16>(std::abs(gSpecMode)), list.Current(), button);
      Menu("Menu_Open_Worksheet").Visible = open_visible;
    }
    // 7.
    gWorksheetListAlign = align;
    Menu("Menu_Worksheet_List").Enabled = list_enabled;
    Menu("Menu_Sort_List").Visible = sort_visible;
  });
}

Int16 Tab_Bar_Rows(Int32 panel_width, const std::function<Int32(const std::string&)>& measure, double tpp) {
  const Tab_Bar_Model& bar = Current_Tab_Bar();
  Int16 rows = 1;
  Int32 row_width = 0;
  for (const Tab_Bar_Tab& tab : bar.Tabs) {
    const Int32 w = static_cast<Int32>(16 * tpp) + measure(Double_Occurrences(tab.Caption, '&', basic::False));
    row_width += w;
    if (row_width > panel_width) {
      ++rows;
      row_width = w;
    }
  }
  return rows;
}

Int32 Tab_Strip_Height(Int16 rows, Int32 tab_height, double tpp) {
  // Each wrap adds one tab height less three pixels to the one-row height of 360 twips.
  const Int32 pixels = static_cast<Int32>(std::lround(static_cast<double>(tab_height / static_cast<Int32>(tpp))));
  return static_cast<Int32>(tpp * ((rows - 1) * (pixels - 3))) + 360;
}

void Reset_Tab_Bars() {
  for (Tab_Bar_Model& bar : gTabBars) {
    bar.Tabs.clear();
    bar.Active = bar.Current = -1;
  }
}
