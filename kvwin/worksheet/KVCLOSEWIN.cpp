#include "kvwin/worksheet/KVCLOSEWIN.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVMSG.h"
#include "kvwin/mainwindow/KVMENUSTATE.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/worksheet/KVWSVIEW.h"  // gActiveWindow

using basic::Int16;
using basic::Int32;

Int32 gGraphSavedLeft = 0, gGraphSavedTop = 0, g4868SavedLeft = 0, g4868SavedTop = 0;
KV_PROGRAM_STATE(g4868SavedLeft, g4868SavedTop, gGraphSavedLeft, gGraphSavedTop);
Int32 g1040esSavedLeft = 0, g1040esSavedTop = 0, gW4SavedLeft = 0, gW4SavedTop = 0;
KV_PROGRAM_STATE(g1040esSavedLeft, g1040esSavedTop, gW4SavedLeft, gW4SavedTop);
Int16 gLetterSavedLeft = 0, gLetterSavedTop = 0;
KV_PROGRAM_STATE(gLetterSavedLeft, gLetterSavedTop);
Int16 gDiscardLetterOnUnload = 0;
KV_PROGRAM_STATE(gDiscardLetterOnUnload);

namespace {
constexpr Int16 kFirstCustomWs = 715, kLastCustomWs = 814;

long Top_Slot() { return gWsWindows.size() == 0 ? 0 : gWsWindows.UBound(); }

bool Is_Custom(Int16 w) { return w >= kFirstCustomWs && w <= kLastCustomWs; }

void Save_Place(int kind, double left, double top) {
  switch (kind) {
    case kGraphWindow: gGraphSavedLeft = basic::CLng(left), gGraphSavedTop = basic::CLng(top); break;
    case k4868Window: g4868SavedLeft = basic::CLng(left), g4868SavedTop = basic::CLng(top); break;
    case k1040esWindow: g1040esSavedLeft = basic::CLng(left), g1040esSavedTop = basic::CLng(top); break;
    case kW4Window: gW4SavedLeft = basic::CLng(left), gW4SavedTop = basic::CLng(top); break;
    default: gLetterSavedLeft = basic::CInt(left), gLetterSavedTop = basic::CInt(top); break;
  }
}
}  // namespace

Close_Services& Close_Services_In_Use() {
  static Close_Services services;
  return services;
}

Int32 Special_Saved_Left(int kind) {
  const Int32 v[kSpecialCount] = {gGraphSavedLeft, g4868SavedLeft, g1040esSavedLeft, gW4SavedLeft, gLetterSavedLeft};
  if (kind < 0 || kind >= kSpecialCount) basic::Raise(basic::errSubscript);
  return v[kind];
}

Int32 Special_Saved_Top(int kind) {
  const Int32 v[kSpecialCount] = {gGraphSavedTop, g4868SavedTop, g1040esSavedTop, gW4SavedTop, gLetterSavedTop};
  if (kind < 0 || kind >= kSpecialCount) basic::Raise(basic::errSubscript);
  return v[kind];
}

void Close_Worksheet_Window(Int16 slot) {
  Close_Services& s = Close_Services_In_Use();
  const Int16 w = gWindowRecords(slot).Worksheet;
  Child_Window* window = Slot_Window(slot);
  if (Is_Custom(w)) {
    // 1.1 A new subworksheet's caption edit ends with its window; the menus follow.
    gNewCustomWs = 0;
    gCustomCaptionEdit = 0;
    Update_Menus_For_Active_Window();
    const Int16 rows = s.row_count ? s.row_count(w) : 0;
    if (rows > 0 && s.is_custom_empty && s.is_custom_empty(w)) {
      if (s.clear_custom) s.clear_custom(w);
      if (s.remove_from_list) s.remove_from_list(w);
    }
  } else if ((w == 15 || w == 82 || w == 86) && window && window->Enabled()) {
    bool fifteen_open = false;
    for (long i = 1; i <= Top_Slot(); ++i)
      if (i != slot && Slot_In_Use(static_cast<Int16>(i)) && gWindowRecords(i).Worksheet == 15) fifteen_open = true;
    if ((w != 86 || !fifteen_open) && s.reset_from_activities) s.reset_from_activities(w);
  } else if (w == 44 || w == -3) {
    if (s.mark_not_in_use) s.mark_not_in_use(w);
  }
}

void Close_Worksheet_Command() {
  if (!Slot_In_Use(1)) return;
  Child_Window* main = Slot_Window(1);
  if (!main) return;
  if (main->Window_State() == 1) {
    Show_Message(684, "");
    return;
  }
  main->Set_Window_State(1);
}

void Unload_Special_Windows(Int16 discard_letter) {
  for (long i = 1; i <= Top_Slot(); ++i) {
    const Window_Record& rec = gWindowRecords(i);
    if (rec.Hidden || rec.Free || rec.Worksheet == 1 || rec.Worksheet == -5) continue;
    Unload_Child_Slot(static_cast<Int16>(i));
  }
  for (int k = 0; k < kSpecialCount; ++k) {
    if (Special_Window_State(k) != 1) continue;
    if (k == kLetterWindow && discard_letter) gDiscardLetterOnUnload = -1;
    Unload_Special_Window(k);
    gDiscardLetterOnUnload = 0;
  }
}

void Kill_Worksheet_Windows() {
  Close_Services& s = Close_Services_In_Use();
  gKeptWindowSlots = basic::Array1<Int16>();
  long count = 0;
  for (long i = 1; i <= Top_Slot(); ++i) {
    const Int16 slot = static_cast<Int16>(i);
    if (!Slot_In_Use(slot)) continue;
    const Int16 w = gWindowRecords(slot).Worksheet;
    if (Is_Custom(w) && slot == gActiveWindow && s.commit_caption) s.commit_caption(slot);
    if (s.is_custom_empty && Is_Custom(w) && s.is_custom_empty(w)) {
      if (slot == gActiveWindow) gActiveWindow = s.parent_slot ? s.parent_slot(w) : 1;
      const Int16 active = gActiveWindow;
      Unload_Child_Slot(slot);
      gActiveWindow = active;
      continue;
    }
    ++count;
    if (count == 1) gKeptWindowSlots.ReDim({{1, 1}});
    else gKeptWindowSlots.ReDim_Preserve_Last(count);
    gKeptWindowSlots(count) = slot;
    Window_Record& rec = gWindowRecords(slot);
    if (rec.Window_State == 0) {
      if (Child_Window* win = Slot_Window(slot)) {
        rec.Left = basic::CLng(win->Left());
        rec.Top = basic::CLng(win->Top());
        rec.Width = basic::CLng(win->Width());
        rec.Height = basic::CLng(win->Height());
      }
    }
  }
}

void Hide_All_Windows_For_Print() {
  for (long i = 1; i <= Top_Slot(); ++i) {
    const Int16 slot = static_cast<Int16>(i);
    if (!Slot_In_Use(slot)) continue;
    gWindowRecords(slot).Hidden = -1;
    if (Child_Window* w = Slot_Window(slot)) {
      w->Set_Enabled(false);
      w->Hide();
    }
    Close_Worksheet_Window(slot);
  }
  Child_Screen* screen = Child_Screen_In_Use();
  for (int k = 0; k < kSpecialCount; ++k) {
    if (Special_Window_State(k) != 1) continue;
    if (Child_Window* w = screen ? screen->Special_Window(k) : nullptr) {
      if (w->Window_State() == 0) Save_Place(k, w->Left(), w->Top());
      w->Set_Enabled(false);
      w->Hide();
    }
    Special_Window_State(k) = 2;
  }
  if (auto& h = Close_Services_In_Use().hide_panels) h();
  if (screen) screen->Do_Events();
}
