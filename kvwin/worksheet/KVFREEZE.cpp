#include "kvwin/worksheet/KVFREEZE.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/mainwindow/KVMDI.h"      // gHScrollHeight
#include "kvwin/worksheet/KVWSNEIGHB.h"  // gArranging
#include "kvwin/worksheet/KVWSVIEW.h"    // gActiveWindow

using basic::Int16;

Int16 gMainWindowState = 0;
KV_PROGRAM_STATE(gMainWindowState);

namespace {
// The window the active window number names: a worksheet slot, or a special window that is shown.
Child_Window* Active_Child() {
  if (gActiveWindow >= 1) return Slot_In_Use(gActiveWindow) ? Slot_Window(gActiveWindow) : nullptr;
  for (int k = 0; k < kSpecialCount; ++k) {
    if (gActiveWindow == Special_Window_Number(k) && Special_Window_State(k) == 1) {
      Child_Screen* s = Child_Screen_In_Use();
      return s ? s->Special_Window(k) : nullptr;
    }
  }
  return nullptr;
}

Child_Window* Analyzer() {
  auto& f = Freeze_Services_In_Use().analyzer_window;
  return f ? f() : nullptr;
}

bool Menu_File_Visible() {
  auto& f = Freeze_Services_In_Use().menu_file_visible;
  return f ? f() : true;
}

void Fix_Ups(Int16 slot) {
  if (auto& f = Freeze_Services_In_Use().grid_fix_ups) f(slot);
}
}  // namespace

Freeze_Services& Freeze_Services_In_Use() {
  static Freeze_Services services;
  return services;
}

void Freeze_Screen(Int16 cover) {
  Freeze_Services& s = Freeze_Services_In_Use();
  Child_Screen* screen = Child_Screen_In_Use();
  if (s.busy_on) s.busy_on();
  if (cover) {
    if (screen) screen->Freeze(cover);
    return;
  }
  if (screen) {
    const double sw = screen->ScaleWidth(), sh = screen->ScaleHeight();
    const Int16 outside = Any_Window_Outside(-1, basic::CLng(sw), 0);
    const basic::Int32 height = basic::CLng(4 * screen->TwipsPerPixelY() + sh + gHScrollHeight * (outside ? 1 : 0));
    if (s.cover_panel) s.cover_panel(height);
    screen->Freeze(cover);
  }
  gArranging = -1;
  if (Menu_File_Visible()) {
    Child_Window* w = Analyzer();
    if (!w) w = Active_Child();
    if (w) {
      gMainWindowState = w->Window_State();
      w->Set_Window_State(0);
    }
  }
  gArranging = 0;
}

void Unfreeze_Screen(Int16 cover) {
  Freeze_Services& s = Freeze_Services_In_Use();
  Child_Screen* screen = Child_Screen_In_Use();
  if (cover) {
    if (Child_Window* w = Active_Child()) {
      w->Focus();
      if (gActiveWindow >= 1 && w->Window_State() != 1) Fix_Ups(gActiveWindow);
    }
    if (screen) screen->Unfreeze(cover);
    if (s.busy_off) s.busy_off();
    return;
  }
  Child_Window* analyzer = Analyzer();
  if (Menu_File_Visible()) {
    if (analyzer) {
      analyzer->Focus();
      analyzer->Set_Window_State(gMainWindowState);
    } else if (Child_Window* w = Active_Child()) {
      w->Focus();
      if (gActiveWindow >= 1) {
        gArranging = -1;
        w->Set_Window_State(gMainWindowState);
        gArranging = 0;
        if (gMainWindowState != 1) Fix_Ups(gActiveWindow);
      } else {
        w->Set_Window_State(gMainWindowState);
      }
    }
  }
  if (s.uncover_panel) s.uncover_panel();
  if (screen) {
    if (!analyzer) screen->Arrange_Icons();
    screen->Unfreeze(cover);
  }
  if (s.busy_off) s.busy_off();
}
