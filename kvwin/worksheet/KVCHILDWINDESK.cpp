// The windows of the saved desktop: what the writer saves of the open child windows, and the
// window work of the desktop restore when a plan saved with its desktop opens.
#include <cmath>

#include "kvwin/engine/driver/KVRECALC.h"  // Refresh_After_Change
#include "kvwin/files/KVDESKTOP.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/mainwindow/KVMDICMD.h"    // Reconnect_Worksheets_In_Use
#include "kvwin/files/KVWRITE.h"
#include "kvwin/forms/KVFORMAVAIL.h"
#include "kvwin/mainwindow/KVMODES.h"     // gSpecMode
#include "kvwin/mainwindow/KVWATCH.h"     // gWatchCount
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVCUSROW.h"     // Is_Custom_Worksheet_Empty
#include "kvwin/worksheet/KVENTRY.h"      // Commit_Cell_Entry, Go_To_Cell
#include "kvwin/worksheet/KVWS.h"         // Show_Row_Numbers_Column, Needs_Case_Line, Layout_Grid_To_Window
#include "kvwin/worksheet/KVWSVIEW.h"     // gActiveWindow
#include "kvwin/worksheet/KVWSWIN.h"      // gSuppressScrollSync
#include "kvwin/worksheet/frmWsTemplate.h"

using basic::Int16;
using basic::Int32;

namespace {

Int32 Twips(double v) { return static_cast<Int32>(std::lround(v)); }

// The window's rectangle in its normal state: the window's own while it is normal, else the one
// its record kept when it was last normal.
void Normal_Rect(const Child_Window& w, const Window_Record* rec, Window_Placement& p) {
  if (w.Window_State() != 0 && rec && rec->Width > 0 && rec->Height > 0) {
    p.Left = Twips(rec->Left), p.Top = Twips(rec->Top), p.Width = Twips(rec->Width), p.Height = Twips(rec->Height);
    return;
  }
  p.Left = Twips(w.Left()), p.Top = Twips(w.Top()), p.Width = Twips(w.Width()), p.Height = Twips(w.Height());
}

bool Left_Out_Of_Desktop(Int16 w) {
  if (w == kUndoListWs || w == kWatchListWs || w == -3 || w == kActivityListWs) return true;
  // The desktop restore takes the summary report for a worksheet that no longer applies (and
  // would mark the reopened plan changed), so it is not saved.
  if (w == kSummaryWs) return true;
  if (w >= gFirstCustomWs && w <= gLastCustomWs && Is_Custom_Worksheet_Empty(w)) return true;
  return Is_Res_Spec_Ws(w) || Is_Nonres_Spec_Ws(w);
}

}  // namespace

Desktop_Windows Current_Desktop_Windows() {
  Desktop_Windows d;
  Child_Screen* screen = Child_Screen_In_Use();
  const long top = gWsWindows.size() == 0 ? 0 : gWsWindows.UBound();
  // The active window: a worksheet window by the worksheet it shows, a special window by its number.
  if (gActiveWindow >= 1) {
    if (Slot_In_Use(gActiveWindow)) d.has_active = true, d.active_window = gWsWindows(gActiveWindow).GridTag;
  } else {
    for (int k = 0; k < kSpecialCount; ++k)
      if (gActiveWindow == Special_Window_Number(k) && Special_Window_State(k) == 1)
        d.has_active = true, d.active_window = gActiveWindow;
  }
  // The special windows, letter first.
  static const int kOrder[] = {kLetterWindow, k4868Window, k1040esWindow, kW4Window, kGraphWindow};
  for (int k : kOrder) {
    if (Special_Window_State(k) != 1 || !screen) continue;
    Child_Window* w = screen->Special_Window(k);
    if (!w) continue;
    Window_Placement p;
    p.Window = Special_Window_Number(k);
    p.State = w->Window_State();
    Normal_Rect(*w, nullptr, p);
    d.placements.push_back(p);
  }
  // The watch window, docked: only its kind matters.
  for (long i = 1; i <= top; ++i) {
    Child_Window* w = Slot_In_Use(static_cast<Int16>(i)) ? Slot_Window(static_cast<Int16>(i)) : nullptr;
    if (w && w->Is_Watch() && w->Visible() && gWatchCount > 0) {
      Window_Placement p;
      p.Window = kWatchListWs;
      d.placements.push_back(p);
      break;
    }
  }
  // The worksheet windows in slot order.
  for (long i = 1; i <= top; ++i) {
    const Int16 slot = static_cast<Int16>(i);
    if (!Slot_In_Use(slot)) continue;
    const Int16 ws = gWsWindows(slot).GridTag;
    if (Left_Out_Of_Desktop(ws)) continue;
    Child_Window* w = Slot_Window(slot);
    if (!w || w->Is_Watch()) continue;
    const Window_Record& rec = gWindowRecords(slot);
    Window_Placement p;
    p.Window = ws;
    p.Item = rec.Activity_Item;
    p.Record_Value = rec.K1_Item;
    p.State = w->Window_State();
    Normal_Rect(*w, &rec, p);
    if (frmWsTemplate* f = Ws_Form(slot)) {
      grid::SpreadModel& g = f->Grid();
      p.Grid_Top_Row = static_cast<Int16>(g.ActiveRow());
      p.Grid_Left_Col = static_cast<Int16>(g.ActiveCol());
      p.Grid_Value_1 = static_cast<Int16>(g.TopRow());
      p.Grid_Value_2 = static_cast<Int16>(g.LeftCol());
    }
    d.placements.push_back(p);
  }
  return d;
}

void Install_Desktop_Window_Hooks() {
  Desktop_Windows_Hook() = [] { return Current_Desktop_Windows(); };
  Desktop_Ops& ops = Desktop_Hooks();
  ops.special_available = [](Int16 w) {
    Int16 flag = 0;
    switch (w) {
      case -8: return Form4868_Available() != 0;
      case -2: return Vouchers_Available() != 0;
      case -7: return W4_Available() != 0;
      case 0: return Graph_Available(flag) != 0;
      default: return true;
    }
  };
  // A special window loads at the place of the record being restored (Open_Worksheet_Window).
  ops.load_special = [](Int16 w) { Open_Worksheet_Window(w); };
  // The restore comes first of all that follows a read: the first window's pending entry is
  // committed, and the plan just read is connected and calculated before any saved window opens,
  // so that every window shows its figures from the start. The plan stays as read (not changed).
  // The calculation after the windows are back tells what it finds; this one keeps silent, or each
  // notice would be told twice.
  ops.commit_first_entry = [] {
    // The first window is the main worksheet's, made when missing (a plan opened at start-up is
    // read before it opens): otherwise the first saved window would take its slot, the main
    // worksheet would never open, and Escape in a federal worksheet would find no window to go to.
    if (!Slot_In_Use(1)) {
      const Int16 open = gOpenWorksheet;
      gOpenWorksheet = 1;
      Open_Window_By_Number(1);
      gOpenWorksheet = open;
    }
    frmWsTemplate* f = Ws_Form(1);
    if (f) Commit_Cell_Entry(*f);
    const Int16 changed = gPlanChanged, since_backup = gChangedSinceBackup;
    Reconnect_Worksheets_In_Use();
    Refresh_After_Change(f, false);
    gPlanChanged = changed;
    gChangedSinceBackup = since_backup;
  };
  ops.place_first_window = [](const Window_Placement& rec, bool grow, bool with_state) {
    if (!Slot_In_Use(1)) return;
    Child_Window* w = Slot_Window(1);
    if (!w) return;
    w->Set_Window_State(0);
    w->Set_Window_State(0);
    double height = rec.Height;
    if (grow) {
      if (frmWsTemplate* f = Ws_Form(1)) height += f->Grid().RowHeight(2);
    }
    w->Set_Left(rec.Left);
    w->Set_Top(rec.Top);
    w->Set_Width(rec.Width);
    w->Set_Height(height);
    if (with_state) w->Set_Window_State(rec.State);
  };
  ops.put_grid_on_cell = [](Int16 slot, const Window_Placement& rec) {
    frmWsTemplate* f = Ws_Form(slot);
    if (!f) return;
    grid::SpreadModel& g = f->Grid();
    const Int32 row = rec.Grid_Top_Row, col = rec.Grid_Left_Col;
    // A record that names no cell inside the grid leaves the grid where it opened.
    if (row < 2 || col < 2 || row > g.MaxRows() || col > g.MaxCols()) return;
    gSuppressScrollSync = -1;
    g.set_Row(row);
    g.set_Col(col);
    g.set_Action(grid::ActionActiveCell);
    gSuppressScrollSync = 0;
    if (rec.Grid_Value_1 >= 1 && rec.Grid_Value_1 <= g.MaxRows()) g.set_TopRow(rec.Grid_Value_1);
    if (rec.Grid_Value_2 >= 1 && rec.Grid_Value_2 <= g.MaxCols()) g.set_LeftCol(rec.Grid_Value_2);
    if (Needs_Case_Line(gSpecMode, f->Worksheet())) Layout_Grid_To_Window(*f);
    if (Child_Window* w = Slot_Window(slot)) w->Focus();
    // The active cell moves there with the cell's own value as its pending entry, so nothing
    // is stored by the move. It lands on the saved cell itself, as the grid stood when the plan
    // was saved: a cell that takes no entry there (a column an item does not use since a change
    // of the plan's columns) does not send the cursor on into the empty block after an activity's
    // last item, which would give the activity a new item the plan saved did not have.
    const Int16 saved = gActiveWindow;
    gActiveWindow = slot;
    Int16 r = static_cast<Int16>(row - 1), c = static_cast<Int16>(col - 1);
    gGoToExactCell = -1;
    Go_To_Cell(r, c);
    gActiveWindow = saved;
  };
  ops.hide_row_numbers = [] { Show_Row_Numbers_Column(1); };
  ops.activate_saved_window = [](Int16 active_index) {
    Child_Screen* screen = Child_Screen_In_Use();
    if (gSavedActiveWindow > 0 || gSavedActiveWindow == -1) {
      const long top = gWsWindows.size() == 0 ? 0 : gWsWindows.UBound();
      for (long i = 1; i <= top; ++i) {
        const Int16 slot = static_cast<Int16>(i);
        if (!Slot_In_Use(slot) || gWsWindows(slot).GridTag != gSavedActiveWindow) continue;
        if (Child_Window* w = Slot_Window(slot)) w->Focus();
        gActiveWindow = slot;
        if (screen) screen->Do_Events();
        frmWsTemplate* f = Ws_Form(slot);
        if (!f) continue;
        // The grid stands on its saved cell already (put there without storing anything); it is
        // only brought into view.
        (void)active_index;
        Scroll_To_Active_Cell(*f);
        if (Needs_Case_Line(gSpecMode, gSavedActiveWindow)) Layout_Grid_To_Window(*f);
        f->Set_Focus_To_Grid();
      }
      return;
    }
    for (int k = 0; k < kSpecialCount; ++k)
      if (gSavedActiveWindow == Special_Window_Number(k) && Special_Window_State(k) == 1 && screen)
        if (Child_Window* w = screen->Special_Window(k)) w->Focus();
  };
}
