// The worksheet window form: life cycle, focus, pointer events, popups, opening subworksheets and
// owner-drawn cells. The key handlers are in frmWsTemplate_keys.cpp.
#include "kvwin/worksheet/frmWsTemplate.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/mainwindow/KVWSLIST.h"

#include <algorithm>
#include <cmath>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1POST.h"
#include "kvwin/activities/KVPASSIO.h"  // gCurrentItemWindow
#include "kvwin/activities/KVSIGNALL.h"  // gSignRulesRunning
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/common/KVWINDOW.h"
#include "kvwin/engine/driver/XKVCALCS5.h"
#include "kvwin/analyzer/KVANALYZ.h"
#include "kvwin/mainwindow/KVMDICMD.h"
#include "kvwin/mainwindow/KVMENU.h"
#include "kvwin/mainwindow/KVMENUSTATE.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVWATCH.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCUSTOM.h"
#include "kvwin/model/KVROWTST.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVUNDO.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/activities/KVITEMWS.h"  // gActivityViewFlags
#include "kvwin/activities/KVK1.h"      // gActivityFlags
#include "kvwin/worksheet/KVACTWIN.h"   // Discard_Empty_Subworksheets
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVTILE.h"     // gTilingOptimally
#include "kvwin/worksheet/KVCLIP.h"
#include "kvwin/worksheet/KVCOLS.h"
#include "kvwin/worksheet/KVCUSROW.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVWS.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/mainwindow/KVFORM1.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/worksheet/KVGRIDFIT.h"
#include "kvwin/worksheet/KVCHOOSE.h"
#include "kvwin/plan/KVASSUMP.h"
#include "kvwin/plan/KVANNUAL.h"
#include "kvwin/mainwindow/KVSTDBAR.h"
#include "kvwin/mainwindow/KVPRINTLIST.h"  // gPrintDialogOpen
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/model/KVAVAIL.h"
#include "kvwin/activities/KVK1ROWS.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/links/KVVIRLNK.h"
#include "kvwin/partners/KVXLAUTO.h"
#include "kvwin/partners/KVRECONN.h"

using basic::Int16;
using basic::Int32;

namespace {

constexpr double kTppX = forms::kTwipsPerPixelX;
// The title picture of a worksheet that hides columns (a picture of the grid control), 16 pixels square.
constexpr int kTitlePicture = 101, kTitlePictureSize = 16;

bool Is_Custom(Int16 w) { return w >= gFirstCustomWs && w <= gLastCustomWs; }

Int16 Grid_Row_Type(Int16 w, Int16 r) { return r >= 1 ? Row_Type_Of(w, r) : 1; }

}  // namespace

void Guard_Handler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const basic::RuntimeError& e) {
    Report_Runtime_Error(e);
  } catch (const std::bad_alloc&) {
    Report_Out_Of_Memory();
  }
}

Int16 gOpenedFromBatch = 0;
KV_WORKING_STATE(gOpenedFromBatch);
Int16 gDroppingRowUndo = 0;
KV_WORKING_STATE(gDroppingRowUndo);

std::function<void()>& Batch_Line_Dialog_Hook() {
  static std::function<void()> hook;
  return hook;
}

std::function<void(bool)>& Working_Window_Focus_Hook() {
  static std::function<void(bool)> hook;
  return hook;
}

std::function<void(bool)>& Tab_Strip_Hook() {
  static std::function<void(bool)> hook;
  return hook;
}

std::function<void(char)>& Watch_Toolbar_Key_Hook() {
  static std::function<void(char)> hook;
  return hook;
}

std::function<void(Int16)>& Open_Ws_Window_Hook() {
  static std::function<void(Int16)> hook;
  return hook;
}

namespace {
Int16 Load_Form_Into(frmWsTemplate& form, Int16 slot, Int16 worksheet) {
  gLoadingSlot = slot;
  gOpenWorksheet = worksheet;
  gSuspendGridLayout = -1;
  bool ok = form.Load_Worksheet_Window();
  gSuspendGridLayout = 0;
  gLoadingSlot = 0;
  if (!ok) return 0;
  form.WindowState = 0;
  form.Resize_Worksheet_Window();
  form.Activate_Worksheet_Window();
  form.Grid_Got_Focus();
  return slot;
}
}  // namespace

Int16 Load_Ws_Form(frmWsTemplate& form, Int16 worksheet) {
  Window_Record record;
  Int16 slot = Open_Ws_Window_Form(&form, worksheet, record);
  return Load_Form_Into(form, slot, worksheet);
}

Int16 Load_Ws_Form_In_Slot(frmWsTemplate& form, Int16 slot, Int16 worksheet) {
  gWsWindows(slot).Tag = slot;
  gWsWindows(slot).GridTag = worksheet;
  Attach_Ws_Window_Form(slot, &form);
  return Load_Form_Into(form, slot, worksheet);
}

void Deliver_Sent_Key(const forms::Key_Stroke& key) {
  frmWsTemplate* f = Active_Ws_Form();
  if (!f) return;
  if (key.shift == 0 && f->Grid().Editor_Key(key.vk)) return;
  f->Grid().Key_Input(key.vk, key.shift, key.ch);
}

void Type_Into_Active_Window(const std::string& keys) {
  for (const forms::Key_Stroke& k : forms::Parse_Keys(keys)) {
    forms::Input_Scope scope;
    if (frmWsTemplate* f = Active_Ws_Form()) f->Grid().Key_Input(k.vk, k.shift, k.ch);
  }
}

frmWsTemplate* Ws_Form(Int16 slot) { return dynamic_cast<frmWsTemplate*>(Ws_Window_Form(slot)); }
frmWsTemplate* Active_Ws_Form() { return gActiveWindow >= 1 ? Ws_Form(gActiveWindow) : nullptr; }

frmWsTemplate::frmWsTemplate() {
  spread_.Set_Events(&grid_events_);
  caseline_.Set_Events(&case_line_events_);
  spread_.set_Left(0);
  spread_.set_Top(240);
  spread_.set_Width(5835);
  spread_.set_Height(465);
  caseline_.set_Width(5595);
  caseline_.set_Height(240);
  caseline_.set_Visible(false);
  caseline_.set_RowHeight(0, 240);
  caseline_.set_ColsFrozen(1);
  caseline_.set_ScrollBars(0);  // the case line scrolls with the grid below it  // the corner over the row numbers and captions stays
}

frmWsTemplate::~frmWsTemplate() {
  spread_.Set_Events(nullptr);
  caseline_.Set_Events(nullptr);
  Int16 slot = Slot();
  if (slot >= 1 && Ws_Window_Form(slot) == this) Unload_Ws_Window(slot);
}

double frmWsTemplate::Text_Width(const std::string& text) { return forms::Text_Width(Font, text); }
double frmWsTemplate::Text_Height(const std::string& text) { return forms::Text_Height(Font, text); }
Int16 frmWsTemplate::Slot() const { return static_cast<Int16>(basic::Val(FormTag)); }
Int16 frmWsTemplate::Worksheet() const { return static_cast<Int16>(basic::Val(spread_.Tag())); }
void frmWsTemplate::Layout_Changed() const {
  if (host.layout_changed) host.layout_changed();
}
void frmWsTemplate::Set_Focus_To_Grid() {
  if (host.focus_grid) host.focus_grid();
}

void frmWsTemplate::Move(double left, double top, double width, double height) {
  Left = left;
  Top = top;
  Width = width;
  Height = height;
  Layout_Changed();
}

Int16 frmWsTemplate::Caption_Prefix_Length() const { return gCustomCaptionEdit ? 2 : 8; }

std::string frmWsTemplate::Caption_Cell_Text(Int16 row) {
  std::string text;
  spread_.GetText(1, row + 1, text);
  return text;
}

void frmWsTemplate::Reload_Grid() {
  Int16 w = Worksheet();
  Load_Grid_Values(*this, w);
}

Int16 frmWsTemplate::Window_Kind() const {
  Int16 slot = Slot();
  return slot >= 1 && slot <= gWindowRecords.UBound() ? gWindowRecords(slot).Kind : 0;
}

Int16 frmWsTemplate::Window_Item_Flag() const { return Window_Kind() == 1 ? Int16{1} : Int16{0}; }

Int16 frmWsTemplate::Window_Activity() const {
  Int16 slot = Slot();
  return slot >= 1 && slot <= gWindowRecords.UBound() ? gWindowRecords(slot).K1_Item : 0;
}

// ---- life cycle ------------------------------------------------------------------------------------

// The Worksheets menu's arrangement commands and Close All Subworksheets.
// The individual activities window (unless it opened this window) and the security analyzer are
// worked in while they are open: a worksheet window's pointer handlers leave the focus to them.
static bool Working_Window_Open() { return (gActivitiesWindowOpen && !gFromActivitiesForm) || gAnalyzerWindowOpen; }

// The individual activities window (unless it opened this window) or the security analyzer takes
// the focus back; true when one of them is open.
static void Give_Focus_Back(bool analyzer) {
  if (auto& focus = Working_Window_Focus_Hook()) {
    try {
      focus(analyzer);
    } catch (const basic::RuntimeError&) {
      // The focus is given with errors ignored.
    }
  }
}

static bool Focus_Back_To_Working_Window() {
  if (!Working_Window_Open()) return false;
  Give_Focus_Back(!(gActivitiesWindowOpen && !gFromActivitiesForm));
  return true;
}

static void Enable_Arrangement_Commands(bool enabled) {
  for (const char* name : {"Menu_Cascade", "Menu_Tile_Horiz", "Menu_Tile_Vert", "Menu_Tile_Opt", "Menu_Arrange",
                           "Menu_Close_All_Subworksheets"})
    Menu(name).Enabled = enabled;
}

Int16 Activity_Flag(Int16 activity, Int16 flag) {
  if (gActivityFlags.size() == 0 || activity < gActivityFlags.LBound(1) || activity > gActivityFlags.UBound(1)) return 0;
  return gActivityFlags(activity, flag);
}

bool frmWsTemplate::Load_Worksheet_Window() {
  try {
    basic::RoutineScope scope("frmWsTemplate.Load");
    // 1-2. Identity.
    Busy_Cursor_On();
    FormTag = std::to_string(gLoadingSlot);
    spread_.set_Tag(std::to_string(gOpenWorksheet));
    gActiveWindow = gLoadingSlot;
    gWindowRecords(gLoadingSlot).Free = 0;
    gWsWindows(gLoadingSlot).GridTag = gOpenWorksheet;
    Loaded = true;
    // 4. A new window ends the last tiling.
    if (!gHidingWindows) gLastTileMode = 0;
    // 7a-b. The first window of the run reads the layout and activates the standard worksheets.
    mFirstFocus = -1;
    if (!gInitialized) {
      Apply_Cases_Years_Layout();
      Activate_Standard_Worksheets();
    }
    // 7c. The grid.
    Int16 w = gOpenWorksheet;
    Build_Worksheet_Grid(*this, w);
    WindowState = 0;
    // 7e. Smallest useful size.
    grid::Spread& g = spread_;
    g.set_Col(0);
    double numbers = g.ColHidden() ? 0 : g.ColWidth(0) + kTppX;
    double caption = g.ColWidth(1) + kTppX;
    double data = Text_Width("-" + gEditMask + gNumberSuffix) * gDpiFactor + 3 * kTppX;
    g.set_Col(1);
    double width = Border_Width + numbers + caption + data + gVScrollWidth;
    double height = Border_Height + 2 * gGridRowHeight + gHScrollHeight;
    if (Needs_Case_Line(gSpecMode, w)) height += caseline_.Height();
    Move(Left, Top, std::round(width), std::round(height));
    Int16 out = 0;
    Fit_Worksheet_Window(*this, basic::True, out);
    // 8-10. The worksheet list shows the window open; the first window makes the arrangement
    // commands available and brings the tab strip, except while the state specifications are
    // edited: entering that mode put the strip away until it ends.
    Select_Worksheet_In_List(w);
    if (!Menu("Menu_Cascade").Enabled) {
      Enable_Arrangement_Commands(true);
      if (gTabBarPos != 0 && gSpecMode == 0 && Tab_Strip_Hook()) Tab_Strip_Hook()(true);
    }
    Busy_Cursor_Off();
    if (host.caption_changed) host.caption_changed();
    return true;
  } catch (const basic::RuntimeError& e) {
    if (e.number() != basic::errOutOfMemory && e.number() != 480) {
      Report_Runtime_Error(e);
      return false;
    }
    Int16 cancel = 0;
    Unload_Worksheet_Window(cancel);
    Busy_Cursor_Off();
    Show_Message(551, "");
    return false;
  }
}

// The window's place and size in its record: in the normal state, while no arrangement command
// moves the windows.
void frmWsTemplate::Keep_Geometry(Window_Record& rec) const {
  if (WindowState != 0 || gArrangingIcons || gCascading || gTiling || gTilingOptimally) return;
  rec.Left = std::round(Left);
  rec.Top = std::round(Top);
  rec.Width = std::round(Width);
  rec.Height = std::round(Height);
}

Int16 gPendingK1Line = 0, gPendingActivityItem = 0;
KV_WORKING_STATE(gPendingActivityItem, gPendingK1Line);
Int16 gActivitiesFromList = 0, gPendingActivity = 0;
KV_WORKING_STATE(gActivitiesFromList, gPendingActivity);
basic::Array1<Int16> gAllowedListItems;
KV_WORKING_STATE(gAllowedListItems);

void frmWsTemplate::Activate_Worksheet_Window() {
  Guard_Handler([&] {
    // 1. The individual activities window and the security analyzer keep the focus while open.
    if (Focus_Back_To_Working_Window()) return;
    Int16 slot = Slot();
    if (slot < 1 || slot > gWindowRecords.UBound()) return;
    Window_Record& rec = gWindowRecords(slot);
    if (rec.Hidden != 0 || gSavedWindowCount != 0) return;
    // 4. Coming from a special window that is still shown, or was closed while shown: the menus
    // are the worksheets' again.
    for (int k = 0; k < kSpecialCount; ++k) {
      if (gActiveWindow != Special_Window_Number(k)) continue;
      if (Special_Closed_Shown(k) != 0 || Special_Window_State(k) == 1) {
        Update_Menus_For_Active_Window();
        for (int j = 0; j < kSpecialCount; ++j) Special_Closed_Shown(j) = 0;
      }
      break;
    }
    // 5.
    gActiveWindow = slot;
    // With other item windows open, an item window whose activity is not the one worksheet 84
    // holds now (another item window was refreshed or built last) takes its own again, and shows
    // it.
    bool other_item_window = false;
    for (Int16 i = 1; i <= gWindowRecords.UBound() && !other_item_window; ++i)
      other_item_window = i != slot && gWindowRecords(i).Free == 0 && gWindowRecords(i).Kind == 1;
    if (rec.Kind == 1 && other_item_window &&
        (gCurrentItemWindow != rec.Activity_Item || gCurrentActivity != rec.K1_Item)) {
      Select_Window_Activity(*this);
      Int16 shown = Worksheet();
      Load_Grid_Values(*this, shown);
    }
    // 6. An item window sets the view of the activities: its items, or the K-1 worksheet (with
    // the K-1 view of an activity that is not passive).
    if (rec.Kind == 1) {
      gActivityViewFlags(0) = gActivityViewFlags(1) = 0;
    } else if (rec.Kind == 2) {
      gActivityViewFlags(0) = basic::True;
      gActivityViewFlags(1) = basic::Bool(Activity_Flag(rec.K1_Item, 4) != 2);
    }
    // 7. No geometry is kept while an arrangement command moves the windows.
    Keep_Geometry(rec);
    Set_Focus_To_Grid();
    Highlight_Worksheet_In_List(Worksheet());
  });
}

void frmWsTemplate::Deactivate_Worksheet_Window() {
  Guard_Handler([&] {
    Int16 slot = Slot();
    if (slot < 1 || slot > gWindowRecords.UBound()) return;
    Window_Record& rec = gWindowRecords(slot);
    // 1.
    Keep_Geometry(rec);
    Int16 w = Worksheet();
    // 2. Lists and empty custom subworksheets are kept only while they have the focus; not while
    // the Print dialog or the print preview, opened over them, takes it, nor in the
    // specification mode.
    if ((Is_Custom_Worksheet_Empty(w) || w == kActivityListWs || w == kActivityItemListWs) && gSpecMode == 0 &&
        gPrintDialogOpen == 0 && gPreviewToolbarVisible == 0) {
      // The individual activities window, when it closes, goes back to the window still there.
      if (w == gActivitiesReturnWs) {
        Int16 ws = gActivitiesReturnWs, parent = 0, parent_slot = 0;
        Find_Parent_Window(ws, parent, parent_slot);
        gActivitiesReturnWs = parent;
      }
      forms::Do_Events();
      Int16 cancel = 0;
      Query_Close_Worksheet_Window(cancel, 1);
      Unload_Worksheet_Window(cancel);
      if (host.unload) host.unload();
    }
  });
}

void frmWsTemplate::Query_Close_Worksheet_Window(Int16& cancel, Int16 unload_mode) {
  Guard_Handler([&] {
    if (unload_mode != 0 && unload_mode != 1) return;
    Int16 w = Worksheet();
    if (unload_mode == 0) {
      Int32 back = spread_.BackColor(), fore = spread_.ForeColor();
      if (!Is_Custom_Worksheet_Empty(w)) Commit_Cell_Entry(*this);
      if (w == 1) {
        spread_.set_BackColor(back);
        spread_.set_ForeColor(fore);
        WindowState = 1;
        if (host.window_state) host.window_state(1);
        cancel = basic::True;
        return;
      }
    }
    // 3. The items and the K-1 worksheet of a passive activity are two windows of one item: the
    // one closed by the user hands its state and the focus to the other, which stays.
    const Int16 slot = Slot();
    if (slot < 1 || slot > gWindowRecords.UBound()) return;
    const Window_Record& rec = gWindowRecords(slot);
    if ((rec.Kind == 1 || rec.Kind == 2) && Activity_Flag(rec.K1_Item, 4) == 2) {
      const Int16 other_kind = rec.Kind == 1 ? 2 : 1;
      for (Int16 s = 1; s <= gWindowRecords.UBound(); ++s) {
        if (s == slot || gWindowRecords(s).Free != 0 || gWindowRecords(s).Kind != other_kind) continue;
        if (unload_mode == 0) {
          if (frmWsTemplate* other = Ws_Form(s)) {
            other->WindowState = WindowState;
            if (other->host.window_state) other->host.window_state(WindowState);
            other->Set_Focus_To_Grid();
          }
        }
        return;
      }
    }
    // 4. An ordinary window closes without more.
    if (rec.Kind == 0) return;
    // 5.-7. The last window of an item: the K-1 view ends; closed by the user, the window hands
    // back to the Individual Activities window it was opened from; the activities' empty
    // subworksheets go.
    if (rec.Kind == 2) gActivityViewFlags(0) = gActivityViewFlags(1) = 0;
    if (unload_mode == 0 && !gOpenFromList) {
      gReturnToActivities = basic::True;
      Open_Window_By_Number(kActivitiesFormWs);
    }
    if (gReturnToActivities == 0) {
      Discard_Empty_Subworksheets(basic::True);
      mClearActivity = basic::True;
    }
  });
}

void frmWsTemplate::Resize_Worksheet_Window() {
  Guard_Handler([&] {
    Int16 slot = Slot();
    if (slot < 1 || slot > gWindowRecords.UBound()) return;
    Window_Record& rec = gWindowRecords(slot);
    // 1.
    if (!gTilingOptimally) gLastTileMode = 0;
    // 2. The watch list is never minimized or maximized. It stands in the watch panel under the
    // watch toolbar at the panel's left edge: the worksheet list, on either side, reaches down
    // beside the panel, never over it. So placed, its fit takes the room under the toolbar.
    if (Worksheet() == kWatchListWs) {
      WindowState = 0;
      Left = 0;
      Top = gWatchToolbarHeight;
      if (!gArranging) {
        Int16 out = 0;
        Fit_Worksheet_Window(*this, basic::True, out);
      }
    }
    const bool arranging = gArranging && !gReshowingWindows && !gTilingOptimally;
    // 3. A minimized window only keeps its state.
    if (WindowState != 1) {
      bool shown_as_it_was = false;
      // 4. The grid takes the new client area.
      if (Worksheet() != kWatchListWs && !arranging && !gSuspendGridLayout) {
        // 4a. The grid is not drawn while its size changes (windows shown again switch it off
        // only once their size is set).
        if (!gReshowingWindows) Grid_ReDraw_Off(*this);
        if (WindowState == 0 && rec.Fitted) {
          // 4b. A window fitted while it was away is fitted again.
          Int16 out = 0;
          Fit_Worksheet_Window(*this, basic::True, out);
          rec.Fitted = 0;
          if (!gReshowingWindows) Grid_ReDraw_On(*this);
        } else if (WindowState == 0 && rec.Window_State == 1 && !gReshowingWindows) {
          // One coming back from minimized is shown as it was.
          Grid_ReDraw_On(*this);
          shown_as_it_was = true;
        } else {
          // 4c-4e. The grid takes the client area; the preview's or the freeze's panels never
          // take a window's client area here, so the window's own is the one to fill.
          double w = ScaleWidth(), h = ScaleHeight();
          spread_.set_ScrollBars(0);
          if (gReshowingWindows) Grid_ReDraw_Off(*this);
          spread_.set_Width(w);
          if (Needs_Case_Line(gSpecMode, Worksheet())) {
            spread_.set_Height(std::max(0.0, h - caseline_.Height()));
            Grid_ReDraw_On(*this);
            spread_.set_ScrollBars(3);
            caseline_.set_Width(spread_.Width());
            Layout_Grid_To_Window(*this);
          } else {
            spread_.set_Height(h);
            Grid_ReDraw_On(*this);
            spread_.set_ScrollBars(3);
          }
        }
      }
      if (!shown_as_it_was) {
        // 5.
        Keep_Geometry(rec);
        // 6. A window scrolled away from its first columns or rows shows as many as now fit.
        if (!gArranging) {
          Scroll_To_Active_Cell(*this);
          if (spread_.LeftCol() > 2) Fit_Columns_To_Client(*this);
          if (spread_.TopRow() > 2) Fit_Rows_To_Client(*this);
        }
      }
    }
    // 7.
    rec.Window_State = WindowState;
    Layout_Changed();
  });
}

void frmWsTemplate::Unload_Worksheet_Window(Int16& cancel) {
  (void)cancel;
  Guard_Handler([&] {
    // 1. So does a window closed.
    if (!gHidingWindows) gLastTileMode = 0;
    Int16 slot = Slot();
    if (slot >= 1 && slot <= gWindowRecords.UBound()) gWindowRecords(slot).Free = -1;
    if (slot >= 1) Unload_Ws_Window(slot);
    Select_Worksheet_In_List(Worksheet());
    if (mClearActivity) {
      mClearActivity = 0;
      gCurrentActivity = 0;
    }
    if (gActiveWindow == slot) gActiveWindow = 0;
    // 7. The specification mode's last window takes the arrangement commands with it.
    if (gSpecMode != 0 && !gHidingWindows && Count_Visible_Child_Windows(basic::True) == 0) {
      gActiveWindow = 0;
      Enable_Arrangement_Commands(false);
      if (Tab_Strip_Hook()) Tab_Strip_Hook()(false);
    }
    Loaded = false;
  });
}

// ---- focus and leaving a cell ------------------------------------------------------------------------

void frmWsTemplate::Grid_Got_Focus() {
  Guard_Handler([&] {
    if (Active_Ws_Form() != this) return;
    if (gSkipGridFocus) {
      gSkipGridFocus = 0;
      return;
    }
    if (gMessageFocus) {
      gMessageFocus = 0;
      return;
    }
    // 3. The individual activities window that opened this window goes; any other keeps the
    // focus while it is open. 4. So does the security analyzer.
    if (gActivitiesWindowOpen) {
      if (!gFromActivitiesForm) {
        Focus_Back_To_Working_Window();
        return;
      }
      if (auto& unload = Main_Window_Hooks().unload_activities) unload();
      gFromActivitiesForm = 0;
      Update_Menus_For_Active_Window();
    }
    if (gAnalyzerWindowOpen) {
      Give_Focus_Back(true);
      return;
    }
    // 5.
    gIncrementText.clear();
    spread_.set_RetainSelBlock(true);
    if (gGridMouseDown == -1) {
      Prepare_Active_Cell(*this);
    } else if (gPendingColumn != 0 && spread_.Col() != gPendingColumn + 1 && spread_.Col() != 1 && gSavedWindowCount == 0) {
      if (gRefreshOnActivate) {
        Prepare_Active_Cell(*this);
        gRefreshOnActivate = 0;
      } else {
        // The move starts from this grid's own cell: the cell the last window left is not this
        // grid's, and the cell this grid leaves takes its ordinary colours back.
        Take_Shown_Cell();
        Int16 r = static_cast<Int16>(spread_.Row() - 1), c = gPendingColumn;
        Go_To_Cell(r, c);
      }
      gPendingColumn = 0;
    } else {
      Scroll_To_Active_Cell(*this);
      if (spread_.LeftCol() > 2) Fit_Columns_To_Client(*this);
      if (spread_.TopRow() > 2) Fit_Rows_To_Client(*this);
      Prepare_Active_Cell(*this);
    }
    // 7. The row the activities window or a double click asked for: a K-1 line, the last row of
    // an item's ten-row block, a worksheet row.
    const Int16 kind = Window_Kind();
    if (kind == 2 && gPendingK1Line != 0) {
      Int16 r = static_cast<Int16>(gPendingK1Line + 1), c = gCurrentColumn;
      Go_To_Cell(r, c);
      gPendingK1Line = 0;
    } else if (kind == 1 && gPendingActivityItem != 0) {
      Int16 r = static_cast<Int16>(gPendingActivityItem * 10 - 1), c = gCurrentColumn;
      Go_To_Cell(r, c);
      gPendingActivityItem = 0;
    }
    if (gPendingRow) {
      Int16 r = gPendingRow, c = gCurrentColumn;
      Go_To_Cell(r, c);
      gPendingRow = 0;
    }
    // 8. A plan another program asked for opens now that the program is free.
    Highlight_Worksheet_In_List(Worksheet());
    Open_Pending_File();
    if (mFirstFocus) {
      Show_Calc_Messages(this);
      mFirstFocus = 0;
    }
  });
}

void frmWsTemplate::Take_Shown_Cell() {
  if (!Loaded || spread_.Tag().empty()) return;
  if (gCurrentCellSlot == Slot() && gCurrentCell.Worksheet == Worksheet()) return;
  Prepare_Active_Cell(*this);
}

void frmWsTemplate::Grid_Lost_Focus() {
  Guard_Handler([&] {
    if (!gStartupDone || gMessageFocus || gSkipGridFocus) return;
    if (spread_.IsBlockSelected()) {
      spread_.set_Row2(spread_.SelBlockRow() < spread_.ActiveRow() ? spread_.SelBlockRow() : spread_.SelBlockRow2());
      spread_.set_Col2(spread_.SelBlockCol() < spread_.ActiveCol() ? spread_.SelBlockCol() : spread_.SelBlockCol2());
      spread_.set_Action(grid::ActionDeselectBlock);
      gCopyText.clear();
    } else {
      spread_.set_Row2(spread_.ActiveRow());
      spread_.set_Col2(spread_.ActiveCol());
    }
    spread_.set_RetainSelBlock(false);
    Int16 w = Worksheet();
    const bool busy = gFillMessageActive || gSignRulesRunning || gLoadingClientFile ||
                      (gEventGuards.size() != 0 && gEventGuards(1) != 0);
    if (w != kActivityListWs && w != kActivityItemListWs && gSavedWindowCount == 0 && !Is_Custom_Worksheet_Empty(w) &&
        !busy) {
      Int16 keep = gNumCases;
      if (gDataLayout > 1 && gNumCases == 2) gNumCases = 3;
      Commit_Cell_Entry(*this);
      gNumCases = keep;
    }
    // 5. The next focus returns to this column. A specification window that loses the focus
    // after the mode has ended (it is being closed) hands on nothing: the plan's grid goes back
    // to the column it had when the mode began.
    if (gSavedWindowCount != 0) return;
    if (gSpecMode == 0 && (Is_Res_Spec_Ws(w) != 0 || Is_Nonres_Spec_Ws(w) != 0)) return;
    if (gRefreshOnActivate && !gMainLoading) {
      gRefreshOnActivate = 0;
    } else if (Child_Screen_In_Use() && Count_Visible_Child_Windows(-1) > 0) {
      gPendingColumn = gCurrentColumn;
    }
  });
}

void frmWsTemplate::Leave_Grid_Cell(Int32, Int32 row, Int32 new_col, Int32 new_row, bool& cancel) {
  Guard_Handler([&] {
    if (Worksheet() != kWatchListWs) return;
    if (new_row <= gWatchCount + 1 && new_col == 1 && new_row > 1) {
      spread_.set_Col(1);
      spread_.set_Row(new_row);
    } else {
      cancel = true;
      Int32 target = (new_row > 1 && new_row <= gWatchCount + 1) ? new_row : (row > 1 && row <= gWatchCount + 1) ? row : 2;
      spread_.set_Col(1);
      spread_.set_Row(target);
    }
    spread_.set_Action(grid::ActionActiveCell);
    // 4. The help follows the watched row: the worksheet window the watch list serves takes the
    // row's topic, and the watch list takes it from there (its F1 hands it back).
    const Int32 topic = Get_Help_Context_Id(kWatchListWs, static_cast<Int16>(spread_.Row() - 1));
    if (frmWsTemplate* active = Active_Ws_Form(); active && active != this) {
      active->HelpContextID = topic;
      HelpContextID = active->HelpContextID;
    } else {
      HelpContextID = topic;
    }
  });
}

// ---- pointer events -----------------------------------------------------------------------------------

bool frmWsTemplate::Shift_Click_Extends() const {
  return mShiftPress && spread_.SelectBlockOptions() != 0 && spread_.IsBlockSelected();
}

void frmWsTemplate::Click_Grid_Cell(Int32 col, Int32 row) {
  Guard_Handler([&] {
    if (Focus_Back_To_Working_Window()) return;
    if (Is_Watch_Window(*this)) {
      bool cancel = false;
      Leave_Grid_Cell(spread_.Col(), spread_.Row(), col, row, cancel);
      return;
    }
    // Shift+click extends the selected block: the active cell stays where the block began.
    if (Shift_Click_Extends()) return;
    Int16 c = static_cast<Int16>(col - 1), r = static_cast<Int16>(row - 1);
    if (Is_Custom(gCurrentCell.Worksheet) && gNewCustomWs && col > 1) gNewCustomWs = 0;
    mClickInProgress = -1;
    gGoToExactCell = -1;
    Go_To_Cell(r, c);
    mClickInProgress = 0;
    if (mPendingDoubleClick) {
      mPendingDoubleClick = 0;
      Double_Click_Grid_Cell(col, row);
    }
  });
}

void frmWsTemplate::Grid_Mouse_Down(float x, float y) {
  Guard_Handler([&] {
    if (Focus_Back_To_Working_Window()) return;
    gGridMouseDown = -1;
    mMouseDownX = x;
    mMouseDownY = y;
    Int32 c, r;
    if (!spread_.Cell_At_Point(x, y, c, r) || c != 1) return;
    std::string text;
    spread_.GetText(c, r, text);
    bool on_mark = text.find(gRowBulletDot) != std::string::npos ||
                   (gGradientBackground && text.find(gRowBulletStar) != std::string::npos);
    if (!on_mark) return;
    double edge = spread_.ColWidth(0) + Text_Width(Worksheet() == kBatchWs ? "999 99" : "99");
    if (x <= edge) mPendingDoubleClick = -1;
  });
}

void frmWsTemplate::Grid_Mouse_Move(float x, float y) {
  Guard_Handler([&] {
    if (Mouse_Pointer() == kPointerHourglass) return;
    Int32 c, r;
    if (!spread_.Cell_At_Point(x, y, c, r)) return;
    if (c >= 2) {
      Set_Mouse_Pointer(kPointerDefault);
      return;
    }
    if (r < 2) return;
    Set_Mouse_Pointer(kPointerDefault);
    std::string text;
    spread_.GetText(c, r, text);
    double edge = spread_.ColWidth(0) + Text_Width(Worksheet() == kBatchWs ? "999 99" : "99");
    if (x <= edge && gGradientBackground &&
        (text.find(gRowBulletDot) != std::string::npos || text.find(gRowBulletStar) != std::string::npos))
      Set_Mouse_Pointer(1);
  });
}

void frmWsTemplate::Grid_Mouse_Up(float x, float y) {
  Guard_Handler([&] {
    if (Focus_Back_To_Working_Window()) return;
    gGridMouseDown = 0;
    bool click = (std::fabs(mMouseDownX - x) < gVScrollWidth && std::fabs(mMouseDownY - y) < gHScrollHeight) || gSpecMode;
    if (click) {
      if (spread_.IsBlockSelected() && !Shift_Click_Extends()) {
        spread_.set_Action(grid::ActionDeselectBlock);
        if (!mClickInProgress) {
          Int16 r = gCurrentCell.Row, c = gCurrentColumn;
          Go_To_Cell(r, c);
        }
      }
      return;
    }
    Int16 t = Grid_Row_Type(gCurrentCell.Worksheet, gCurrentCell.Row);
    if (spread_.EditMode() && (t == 1 || t == 12)) {
      spread_.set_EditMode(false);
      spread_.set_Lock(true);
    }
  });
}

namespace {

forms::Menu_Item Popup_Item(const char* name, const std::string& caption, bool enabled) {
  forms::Menu_Item m;
  m.name = name;
  m.caption = caption;
  m.enabled = enabled;
  return m;
}

// The grid's popup menu: the main window's hidden Right_Click menu with its items set up.
struct Popup_States {
  bool copy = false, paste = false, paste_link = false, dde_link = false, note = false, case_titles = false,
       move_case = false;
  std::string link_description;
};

forms::Menu_Item Right_Click_Menu(const Popup_States& st) {
  forms::Menu_Item menu = Popup_Item("Menu_Popup_Right_Click", "Right_Click", true);
  menu.visible = false;
  menu.items.push_back(Popup_Item("Menu_Popup_Copy", "&Copy", st.copy));
  menu.items.push_back(Popup_Item("Menu_Popup_Paste", "&Paste", st.paste));
  menu.items.push_back(Popup_Item("Menu_Popup_Paste_Link", "Paste &Link", st.paste_link));
  forms::Menu_Item link = Popup_Item("Menu_Popup_DDE_Link", "&DDE Link", st.dde_link);
  link.items.push_back(Popup_Item("Menu_Popup_Link_Ref", st.link_description.empty() ? "Link &Ref" : st.link_description, true));
  link.items.push_back(Popup_Item("Menu_Popup_Delete_DDE_Link", "&Delete DDE Link", true));
  menu.items.push_back(link);
  menu.items.push_back(Popup_Item("Menu_Popup_Case_Titles", "Case &Titles...", st.case_titles));
  menu.items.push_back(
      Popup_Item("Menu_Popup_Move_Case", gMultiNonresident ? "Mo&ve Column..." : "Mo&ve Case...", st.move_case));
  menu.items.push_back(Popup_Item("Menu_Popup_Note", "&Note...", st.note));
  return menu;
}

// Runs the main window's command of the popup item chosen ("" when none was).
void Run_Popup_Choice(const std::string& chosen) {
  static const std::pair<const char*, const char*> kCommands[] = {
      {"Menu_Popup_Copy", "Menu_Copy_to_Clipboard"},     {"Menu_Popup_Paste", "Menu_Paste_from_Clipboard"},
      {"Menu_Popup_Paste_Link", "Menu_Paste_Link"},      {"Menu_Popup_Case_Titles", "Menu_Case_Titles"},
      {"Menu_Popup_Move_Case", "Menu_Move_Case"},        {"Menu_Popup_Note", "Menu_Note"},
  };
  for (const auto& c : kCommands)
    if (chosen == c.first) {
      if (Std_Toolbar().click) Std_Toolbar().click(c.second);
      return;
    }
}

}  // namespace

void frmWsTemplate::Grid_Right_Click(Int32 col, Int32 row) {
  Guard_Handler([&] {
    // 1.
    if (Worksheet() != gCurrentCell.Worksheet || gSpecMode) return;
    // 2.
    Int16 c = static_cast<Int16>(col - 1), r = static_cast<Int16>(row - 1);
    if (r != gCurrentCell.Row || c != gCurrentColumn) {
      if (spread_.EditMode()) {
        gSuppressScrollSync = -1;
        spread_.set_Action(grid::ActionActiveCell);
        gSuppressScrollSync = 0;
      }
      gGoToExactCell = -1;
      Go_To_Cell(r, c);
    }
    // 3.-4.
    const Window_Record& rec = gWindowRecords(Slot());
    Popup_States st;
    Int16 link = 0;
    Cell_Link_Info(rec.Kind == 1 ? rec.Activity_Item : rec.K1_Item, gCurrentCell.Worksheet, r, c, -1, -1,
                   st.link_description, link);
    const Int16 t = Grid_Row_Type(gCurrentCell.Worksheet, r);
    const Int16 w = gCurrentCell.Worksheet;
    // 5.
    st.copy = WindowState != 1;
    st.paste = !forms::Clipboard_Text().empty();
    st.paste_link = !forms::Clipboard_Link().empty() && w != 187 && w != 188;
    st.dde_link = !st.link_description.empty();
    st.note = w != 187 && w != 188 && w != 44 && w != -6 && w != -5 && w != -3 && t != 99 && t != 3 && t != 4 && r > 0 &&
              c > 0;
    st.case_titles = Can_Edit_Case_Titles() != 0;
    st.move_case = col > 1 + std::abs(gMinorChildAnalysis) + std::abs(gMultiNonresident) && Can_Move_Case() != 0 &&
                   (c < gNumCases || !gMultiNonresident);
    if (st.move_case && c >= 1) {
      gClickedCase = gDataLayout == 1 ? static_cast<Int16>((c - 1) % gNumCases + 1)
                                      : static_cast<Int16>((c - 1) / std::max<Int16>(gNumYears, 1) + 1);
    }
    // 6.
    const std::string chosen = forms::Popup_Menu(Right_Click_Menu(st));
    if (chosen == "Menu_Popup_Delete_DDE_Link") {
      // The link of the clicked cell goes after a question: one that brings another program's
      // range into the cells ("To ..."), or one that serves the cells to another program, whose
      // partner is told that it keeps what it last received. The plan has changed either way.
      std::string description;
      Int16 index = 0;
      Cell_Link_Info(rec.Kind == 1 ? rec.Activity_Item : rec.K1_Item, gCurrentCell.Worksheet, gCurrentCell.Row,
                     gCurrentColumn, -1, -1, description, index);
      if (index == 0) return;
      const bool remote = description.rfind("To", 0) == 0;
      if (Show_Message(725, std::string("^1 ") + (remote ? "to" : "from") + " Viruruz?") != 1) return;
      if (remote) {
        Delete_Remote_Link(index);
      } else {
        Show_Message(740, "");
        Delete_Viruruz_Link(index);
      }
      Apply_Grid_Colors(Slot());
      gPlanChanged = basic::True;
      gChangedSinceBackup = basic::True;
      return;
    }
    Run_Popup_Choice(chosen);
  });
}

void frmWsTemplate::Case_Line_Right_Click(Int32 col) {
  Guard_Handler([&] {
    if (gDataLayout != 0 || col < 2 || gSpecMode) return;
    Popup_States st;
    st.case_titles = Can_Edit_Case_Titles() != 0;
    st.move_case = Can_Move_Case() != 0;
    if (!st.case_titles && !st.move_case) return;
    if (st.move_case) gClickedCase = static_cast<Int16>(col - 1);
    Run_Popup_Choice(forms::Popup_Menu(Right_Click_Menu(st)));
  });
}

void frmWsTemplate::Grid_Selection_Change() {
  Guard_Handler([&] {
    Int16 w = Worksheet(), r = static_cast<Int16>(spread_.Row() - 1), c = static_cast<Int16>(spread_.Col() - 1);
    if (r < 1) return;
    Int16 d = c >= 1 && c <= 40 ? gColumnMap(c) : 0;
    Int16 t = Row_Type_Of(w, r);
    if (d >= 1 && (Is_First_Year_Only_Cell(w, r, d) || (gSpecMode != -1 && Is_Protected_Cell(w, r, d)))) t = 1;
    spread_.set_BackColor(Active_Cell_Back_Color(w, r, c));
    if (spread_.Col() > 1 && (t == 1 || t == 12) && !gCalcsOn) {
      spread_.set_ForeColor(Active_Cell_Back_Color(w, r, c));
    } else {
      spread_.set_ForeColor(Active_Cell_Text_Color(w, r, c));
    }
  });
}

void frmWsTemplate::Grid_Text_Tip(Int32 col, Int32 row, std::string& tip, bool& show) {
  Guard_Handler([&] {
    if (Worksheet() == kWatchListWs) {
      extern basic::Array1<Int16> gWatchList;
        if (row < 2 || row - 1 > gWatchCount) return;
      show = true;
      Int16 entry = gWatchList(static_cast<Int16>(row - 1));
      Int16 code = static_cast<Int16>(entry % 256), r = static_cast<Int16>(entry / 256);
      Int16 w = code == 84 ? -1 : code;
      std::string caption = gRowCaptions(static_cast<Int16>(gRowStart(code) + r - 1));
      tip = Ws_Title(w) + (w != 1 ? " Worksheet" : "") + ", " + basic::Trim(caption);
      return;
    }
    const Window_Record& rec = gWindowRecords(Slot());
    Int16 item = rec.Kind == 1 ? rec.Activity_Item : rec.K1_Item, link = 0;
    Cell_Link_Info(item, Worksheet(), static_cast<Int16>(row - 1), static_cast<Int16>(col - 1), spread_.ForeColor(),
                   spread_.BackColor(), tip, link);
    show = !tip.empty();
  });
}

void frmWsTemplate::Grid_Scrolled(Int32 old_left, Int32, Int32 new_left, Int32) {
  Guard_Handler([&] {
    if (old_left == new_left) return;
    if (gActiveWindow < 1 || Active_Ws_Form() != this) {
      // A window that is not the active one scrolls by its own resize or fit (an arrangement, the
      // main window's size): its case line follows its own grid's columns all the same. Only the
      // active window takes the others along.
      const Int16 slot = Slot();
      if (slot >= 1 && slot <= gWindowRecords.UBound() && gWindowRecords(slot).Free == 0 &&
          Needs_Case_Line(gSpecMode, Worksheet()))
        Layout_Grid_To_Window(*this);
      return;
    }
    const Window_Record& rec = gWindowRecords(gActiveWindow);
    if (rec.Hidden != 0 || rec.Free != 0) return;
    // a. Nothing but hidden columns left of the new left column: the grid shows from column 2.
    if (new_left < old_left && gSpecMode == 0) {
      Int16 hidden = 0;
      for (Int16 c = 1; c <= new_left - 1 && c <= gColumnCount; ++c) {
        Int16 d = gColumnMap(c), through = 0;
        if (Is_Column_Hidden(d, Worksheet(), through)) ++hidden;
      }
      if (hidden == new_left - 2) {
        Grid_ReDraw_Off(*this);
        spread_.set_LeftCol(2);
        Grid_ReDraw_On(*this);
        spread_.set_LeftCol(new_left);
      }
    }
    // c. The case line follows.
    if (Needs_Case_Line(gSpecMode, Worksheet())) Layout_Grid_To_Window(*this);
    // d-e. The other windows follow.
    Int32 right = 0;
    if (new_left > old_left && !gSuppressScrollSync) {
      Int32 c, r;
      spread_.GetBottomRightCell(c, r);
      if (c < spread_.LeftCol()) {
        c = spread_.LeftCol();
      } else {
        while (c > spread_.LeftCol() && !spread_.IsVisible(c, 1, false)) --c;
      }
      right = c;
    }
    Int32 ol = old_left, nl = new_left;
    Sync_Left_Column(*this, right, ol, nl);
  });
}

// ---- opening subworksheets -------------------------------------------------------------------------------

void frmWsTemplate::Double_Click_Grid_Cell(Int32 col, Int32 row) {
  Guard_Handler([&] {
    // 1.
    if (Focus_Back_To_Working_Window()) return;
    // 2.
    if (spread_.IsBlockSelected()) {
      spread_.set_Action(grid::ActionDeselectBlock);
      gSuppressScrollSync = -1;
      spread_.set_Action(grid::ActionActiveCell);
      gSuppressScrollSync = 0;
    }
    // 3. The undo list restores the chosen entry.
    if (gCurrentCell.Worksheet == kUndoListWs) {
      forms::Send_Keys("^{BS}", 0);
      return;
    }
    Int16 w = Worksheet(), c = static_cast<Int16>(col - 1), r = static_cast<Int16>(row - 1);
    const Int16 kind = Window_Kind();
    const Int16 slot = Slot();
    // 4.-5.
    Int16 t = Grid_Row_Type(gCurrentCell.Worksheet, r);
    if (kind == 1 && c == 0 && spread_.CellType() == grid::CellTypeComboBox && t == rtCalculated99) return;
    // 6.
    if (Is_No_Entry_Ws(gCurrentCell.Worksheet) && t != 3) t = 1;
    auto target_of = [](Int16 ws, Int16 rr) -> Int16 {
      if (ws < gWsFeedPairs.LBound() || ws > gWsFeedPairs.UBound() || rr < 1) return 0;
      return gWsFeedPairs(ws).Find_Second(rr);
    };
    Int16 target = target_of(w, r);
    // 7.
    if (target == 0 && (t == 5 || t == 8 || t == 11)) {
      gGoToExactCell = -1;
      Go_To_Cell(r, c);
      Beep();
      return;
    }
    // 8.
    if (gCurrentCell.Worksheet == -1 && target != 0) t = 0;
    // 9. Protected cells.
    if (t == 1 || t == 3 || t == 4 || t == 12 || t == 99) {
      if (mClickInProgress) return;
      gGoToExactCell = -1;
      Go_To_Cell(r, c);
      std::string param = spread_.Row() == 1
                              ? (gDataLayout > 0 || gAnnualizationAnalysis || gMinorChildAnalysis ? "^1protected case row"
                                                                                                  : "^1protected year row")
                          : spread_.Col() == 1      ? "^1protected caption column"
                          : (t == 1 || t == 12)     ? "^1calculated cell"
                          : (t == 3 || t == 4 || t == 99) ? "^1blank cell"
                                                          : "^1protected cell";
      // A calculated row that a worksheet of the list works out names that worksheet.
      if ((t == 1 || t == 12) && spread_.Row() != 1 && spread_.Col() != 1 && target >= 1 && target <= kLastBuiltInWs) {
        Int16 from = target;
        param += "^2  It is worked out on the " + Ws_Title(from) + " worksheet of the worksheet list.";
      }
      Show_Message(267, param);
      return;
    }
    // 10.
    if (c < 1) c = 1;
    Go_To_Cell(r, c);
    if (gSavedWindowCount == 0) gPendingColumn = c;
    auto back_to_active_cell = [] {
      Int16 ar = gCurrentCell.Row, ac = gCurrentColumn;
      Go_To_Cell(ar, ac);
    };
    auto outline = [this] {
      if (spread_.ActiveCol() == spread_.LeftCol() && spread_.LeftCol() > 2)
        Redraw_Cell_Borders(spread_, static_cast<Int16>(spread_.Row()), 1);
    };
    bool go_open = false;
    // 11. A batch line of a worksheet that does not apply says why.
    Int16 line_ws = 0, line_row = 0;
    if (w == kBatchWs && r >= gBatchIndex.LBound() && r <= gBatchIndex.UBound()) {
      const Int16 e = gBatchIndex(r);
      line_ws = static_cast<Int16>(e % 256);
      line_row = static_cast<Int16>(e / 256);
      if (Is_Row_Unavailable(line_ws, line_row)) {
        Int16 m = 0;
        Get_Cell_Block_Message(kBatchWs, r, m);
        if (m != 0) {
          Int16 title_ws = line_ws;
          Show_Message(m, m == 910 ? "^1" + Ws_Title(title_ws) : std::string("^1"));
        }
        return;
      }
    }
    // 12. The special rows of the item windows.
    if (kind == 1 && r == 1) {
      target = gWindowRecords(slot).Activity_Item;
      gActivityViewFlags(0) = -1;
      gActivityViewFlags(1) = 0;
      Put_Row_Type(kActivityItemsWs, 1, 2);
      Show_Row_Caption(kActivityItemsWs, 1, gRowBulletStar);
      outline();
      go_open = true;
    } else if (kind == 1 && r == 4) {
      target = 187;
      outline();
      go_open = true;
    } else if (kind == 2 && r == kK1Section199AItems + 1) {
      // The K-1's section 199A line leads to the activity's qualified business income worksheet
      // (its W-2 wages, qualified property and specified service answer).
      target = 188;
      outline();
      go_open = true;
    }
    // 13. A batch line leads on from the cell it shows.
    if (!go_open && w == kBatchWs && line_ws != 0) {
      w = line_ws;
      r = line_row;
      gOpenedFromBatch = -1;
      target = target_of(w, r);
      if (w == 28) {
        target = 28;
        go_open = true;
      }
    }
    // 14. A line of an activity list opens the Individual Activities window on its activity.
    if (!go_open && (w == kActivityListWs || w == kActivityItemListWs)) {
      if (w == kActivityListWs) {
        gCurrentActivity = r;
        gActivitiesReturnMode = 2;
      } else {
        spread_.set_Col(1);
        const std::string caption = basic::Trim(spread_.Text());
        const std::string rest = caption.size() > 1 ? basic::Trim(caption.substr(1)) : std::string();
        const Int16 activity = static_cast<Int16>(basic::Val(rest.substr(0, rest.find(' '))));
        gCurrentActivity = gPendingActivity = activity;
        gPendingActivityItem =
            r >= 1 && gAllowedListItems.size() != 0 && r <= gAllowedListItems.UBound() ? gAllowedListItems(r) : Int16(0);
        spread_.set_Col(spread_.ActiveCol());
        gActivitiesReturnMode = 1;
      }
      gActivitiesFromList = -1;
      target = kActivitiesFormWs;
      go_open = true;
    }
    Int16 item = 0, link = 0;
    if (!go_open) {
      // 15. The row's item; worksheets 187 and 188 lead nowhere.
      item = w == 64 ? gCurrentActivity : w == kActivityItemsWs ? gWindowRecords(slot).Activity_Item : Int16(0);
      if (w == 187 || w == 188) {
        Int16 title_ws = w;
        Show_Message(910, "^1" + Ws_Title(title_ws));
        back_to_active_cell();
        return;
      }
      // 16. A remote link on the row.
      for (Int16 k = 1; k <= gColumnCount && link == 0; ++k) {
        Int16 lw = w, li = item, lr = r, lc = k;
        link = Find_Remote_Link_At(lw, li, lr, lc);
      }
      // A row that does not apply to the plan (not applicable in every column) opens no custom
      // subworksheet, as it takes no keys: the subworksheet's total would have nowhere to go and
      // the amounts typed there would be lost to the calculation. The preparer is told that it
      // does not apply; plain-number rows take entries over the mark and are left alone.
      if ((target == 0 || (target >= gFirstCustomWs && target <= gLastCustomWs && gWorksheetInUse(target) >= 0)) &&
          Row_Type_Of(w, r) != 9 && Row_Type_Of(w, r) != 10 && gColumnCount >= 1) {
        bool marked = true;
        for (Int16 k = 1; k <= gColumnCount && marked; ++k) marked = basic::Is_NA(Cell_Value(w, r, k));
        if (marked) {
          Show_Message(216, "");
          return;
        }
      }
      // 17.-18. and 24. A row without a target gets a custom subworksheet of its own.
      if (target == 0) {
        if (gSpecMode == -1 || Row_Type_Of(w, r) == rtChoice || Row_Type_Of(w, r) == rtDate) {
          back_to_active_cell();
          return;
        }
        if (link != 0) {
          if (!Ask_About_Row_Links(r)) return;
          link = 0;
        }
        target = Create_Custom_Subworksheet(*this, w, r, row);
        if (target == 0) return;
      }
      // 19. The summary opens the nearest active worksheet above the one asked for.
      if (gCurrentCell.Worksheet == -1) {
        for (int guard = 0; guard < 1000 && target != 0 && target <= gWorksheetInUse.UBound() &&
                            gWorksheetInUse(target) >= 0;
             ++guard) {
          Int16 sub = target, parent = 0, prow = 0;
          Find_Parent_Row(sub, parent, prow);
          if (parent == 0 || parent == target) break;
          w = parent;
          r = prow;
          target = parent;
          gPendingRow = prow;
        }
      }
      // 20. A custom subworksheet that takes the row over asks first.
      if (Is_Custom(target)) {
        if (link != 0 && !Ask_About_Row_Links(r)) return;
        if (gWorksheetInUse(target) >= 0) {
          for (Int16 k = 1; k <= gColumnCount; ++k) {
            const double v = Cell_Value(w, r, gColumnMap(k));
            if (v == 0 || basic::Is_NA(v) || basic::Is_Blank_Mark(v)) continue;
            Int16 title_ws = target;
            if (Show_Message(163, "^1" + Ws_Title(title_ws) + "^2") == 2) return;
            break;
          }
        }
      }
      // 21. The row shows the mark of an open subworksheet.
      if (target != -3) {
        if (Find_K1_Line_For_Row(w, r) == 0) {
          if (target != w) Show_Row_Caption(w, r, gRowBulletStar);
          outline();
        }
      }
      // 22. A custom subworksheet takes the row over.
      if (Is_Custom(target)) {
        const bool newly_active = gWorksheetInUse(target) >= 0;
        if (newly_active) {
          gWorksheetInUse(target) = -1;
          gPlanChanged = basic::True;
          gChangedSinceBackup = basic::True;
        }
        gDroppingRowUndo = -1;
        Fix_Undo_Records(w, item, item, r, -1);
        gDroppingRowUndo = 0;
        bool links_gone = false;
        for (Int16 k = 1; k <= gColumnCount; ++k) {
          Int16 lw = w, li = item, lr = r, lc = k;
          for (Int16 found = Find_Remote_Link_At(lw, li, lr, lc); found != 0; found = Find_Remote_Link_At(lw, li, lr, lc)) {
            Int16 off = basic::True, on = 0;
            if (gColorRemoteLinks) Color_Excel_Links(off);
            Delete_Remote_Link(found);
            if (gColorRemoteLinks) Color_Excel_Links(on);
            links_gone = true;
          }
        }
        if (links_gone) Apply_Grid_Colors(slot);
        Int16 t2 = Row_Type_Of(w, r);
        Int16 fed = (t2 == 0 || t2 == 2) ? 2 : (t2 == 6 || t2 == 7) ? 7 : (t2 == 9 || t2 == 10) ? 10 : t2;
        if (fed != t2) Put_Row_Type(w, r, fed);
        // A value row of an item window keeps its type in the item's own store: the item takes the
        // fed type now, as a new subworksheet without a caption brings no calculation of the item
        // window, and the next activity shown would rebuild the row from the store as an entry row.
        if (kind == 1 && w == kActivityItemsWs) Refresh_Item_Header_Rows(gCurrentItemWindow, r);
        if (!(gNewCustomWs && basic::Trim(gNewCustomWsCaption).empty())) {
          gCurrentWorksheet = target;
          if (newly_active && !gNewCustomWs) Reopen_Worksheet_Link_Sources(target);
          Refresh_After_Change(this);
        }
      } else {
        gOpenedFromBatch = 0;
      }
    }
    // 23. Opening.
    if (target == kActivityListWs || target == kActivityItemListWs) {
      gAnalysisTarget(0) = gOpenedFromBatch == -1 ? w : gCurrentCell.Worksheet;
      gAnalysisTarget(1) = r;
    }
    gOpenWorksheet = target;
    if (Open_Ws_Window_Hook()) Open_Ws_Window_Hook()(target);
    if (!gActivitiesFromList) outline();
    Int16 loaded = Find_Open_Window(target);
    if (loaded == 0) loaded = gLoadingSlot;
    if (loaded >= gWindowRecords.LBound() && loaded <= gWindowRecords.UBound() && loaded != slot &&
        gWindowRecords(loaded).Worksheet != w && gOpenWorksheet != 0)
      gWindowRecords(loaded).Return_Worksheet = w;
    if (gOpenWorksheet != 0) return;
    // The open was refused or cancelled: the row shows its closed mark and the cell is entered again.
    Show_Row_Caption(gCurrentCell.Worksheet, r, gRowBulletDot);
    outline();
    if (host.focus_grid) host.focus_grid();
    forms::Send_Keys("{UP}{DOWN}", 0);
  });
}

// The remote-link question of a row that a subworksheet takes over: the row shown selected from
// its caption across every column while message 750 asks; false when the answer is Cancel.
bool frmWsTemplate::Ask_About_Row_Links(Int16 r) {
  const Int16 noted = gCurrentColumn;
  spread_.set_EditMode(false);
  gShowingRowSelection = -1;
  gGoToExactCell = -1;
  Int16 rr = r, zero = 0;
  Go_To_Cell(rr, zero);
  forms::Send_Keys("+({RIGHT" + basic::Str(gColumnCount) + "})", -1);
  const Int16 answer = Show_Message(750, "^1This row^2remote");
  gShowingRowSelection = 0;
  Int16 back = noted;
  Go_To_Cell(rr, back);
  return answer != 2;
}

// ---- creating a custom subworksheet from a row --------------------------------------------------------

namespace {
// The item of a custom subworksheet n just made on worksheet w: in the structure view a child of
// the parent's item among its siblings in row order, else a plain item; its print mark follows the
// parent's.
void Add_New_Custom_List_Item(Int16 w, Int16 n) {
  tlist::Tree_List& list = Current_Ws_List();
  const bool redraw = list.Redraw();
  list.Set_Redraw(false);
  Int16 p = w;
  if (w == 64) p = static_cast<Int16>(-(213 + gCurrentActivity));
  if (w == 84) p = static_cast<Int16>(213 + gCurrentActivity);
  Int16 number = n;
  Int32 index = -1;
  if (gShowWsStructure) {
    Int16 parent = p;
    const Int16 parent_index = Find_Worksheet_In_List(parent);
    index = list.Add(Ws_Title(number), parent_index);
    list.At(index).Data = n;
    if (parent_index >= 0) {
      list.At(index).Level = static_cast<Int16>(list.At(parent_index).Level + 1);
      Insert_List_Child_Sorted(n, p, index);
      index = list.Find_Data(n);
    }
    list.At(index).Expanded = true;
  } else {
    index = list.Add(Ws_Title(number), -1);
  }
  Int16 own = n;
  const Int16 own_pos = Ws_List_Position(own);
  if (w == 64 || w == 84) {
    Int16 item = static_cast<Int16>(213 + gCurrentActivity);
    const Int16 flag = gWsPrintFlags(Ws_List_Position(item));
    gWsPrintFlags(own_pos) = (flag & (w == 64 ? 2 : 1)) ? basic::True : basic::False;
  } else {
    Int16 parent_ws = w;
    gWsPrintFlags(own_pos) = gWsPrintFlags(Ws_List_Position(parent_ws));
  }
  list.At(index).Data = n;
  Refresh_Worksheet_List_Item(number, index);
  Expand_Worksheet_List();
  list.Set_Redraw(redraw);
}
}  // namespace

Int16 Create_Custom_Subworksheet(frmWsTemplate& form, Int16 w, Int16 r, Int32 grid_row) {
  // 1. The first free record.
  Int16 i = 1;
  while (i <= gCustomWsRecords.UBound() && gCustomWsRecords(i).InUse == -1) ++i;
  if (i > gCustomWsRecords.UBound()) {
    Show_Message(52, "");
    return 0;
  }
  Custom_Ws_Record& rec = gCustomWsRecords(i);
  Erase_Custom_Ws_Record(rec);
  rec.InUse = -1;
  const Int16 n = static_cast<Int16>(gFirstCustomWs + i - 1);
  // 2. The row's pair.
  gWsFeedPairs(w).Append(r, n);
  // 3. On a K-1 window the row's pair, with the others of its worksheet, is kept as the pairs of
  // the window's activity: its K-1 worksheet opens the subworksheet again when it is shown, and the
  // plan's file saves it under that activity.
  // On an item window the pair goes to the item whose block holds the row: worksheet 84's pairs
  // are handed back to the item worksheets of the shown activity, which keep them while another
  // activity or item window is shown and which the plan's file saves, and worksheet 84 keeps them
  // for the window.
  const Int16 slot = form.Slot();
  const Int16 kind = slot >= gWindowRecords.LBound() && slot <= gWindowRecords.UBound() ? gWindowRecords(slot).Kind : Int16{0};
  if (w == kK1ItemsWs && kind == 2) Save_Item_Path(gWindowRecords(slot).K1_Item);
  if (w == kActivityItemsWs && kind == 1) {
    const Pair_List shown = gWsFeedPairs(kActivityItemsWs);
    Find_Current_Item();
    gWsFeedPairs(kActivityItemsWs) = shown;
  }
  // 4. Three rows, in use.
  gWorksheetRowCount(n) = 3;
  gWorksheetInUse(n) = -1;
  // 5. The new subworksheet's item in the worksheet list, under its parent's item.
  if (Worksheet_List_Shown()) Add_New_Custom_List_Item(w, n);
  // 6. The parent row becomes fed.
  Int16 t = Row_Type_Of(w, r);
  t = t == 0 ? 2 : t == 6 ? 7 : t;
  Put_Row_Type(w, r, t);
  // 7. Annualized subworksheets have two more rows.
  Int16 ws = n, parent = 0, spread = 0;
  Is_Annualized_Worksheet(ws, parent, spread);
  if (spread) gWorksheetRowCount(n) = 5;
  // 8. The row's values move into the first row (the record holds 20 columns).
  bool has_values = false;
  for (Int16 c = 1; c <= gColumnCount; ++c) {
    Int16 d = gColumnMap(c);
    double v = Cell_Value(w, r, d);
    if (v != 0 && !basic::Is_NA(v) && !basic::Is_Blank_Mark(v)) has_values = true;
    if (v != 0 && Is_First_Year_Only_Cell(w, r, d)) v = 0;
    if (parent) {
      // The row holds annualized amounts; the subworksheet holds each period's own amounts and
      // annualizes its total again, so the row keeps what it showed.
      if (c > 20) continue;
      const double f = Annualization_Factor(std::trunc(gCellValues(1, 1, c)), c);
      rec.Value(1, c) = t == rtPlainInput ? v / f : Round_Amount(v / f);
    } else if (d >= 1 && d <= 20) {
      rec.Value(1, d) = v;
    }
  }
  // The total row sums the rows above it, which now hold only the first row's amounts: it shows at
  // once what the parent row receives.
  if (has_values)
    for (Int16 d = 1; d <= 20; ++d) rec.Value(3, d) = rec.Value(1, d);
  // 9. The caption of the first row: the clicked row's, without its mark. A batch input line
  // begins with its line number, then a blank and the mark.
  gNewCustomWsCaption.clear();
  if (has_values) {
    std::string caption;
    form.Grid().GetText(1, grid_row > 0 ? grid_row : r + 1, caption);
    size_t from = 2;
    if (form.Worksheet() == kBatchWs) {
      const size_t number = caption.find_first_not_of(' ');
      const size_t blank = number == std::string::npos ? std::string::npos : caption.find(' ', number);
      from = blank == std::string::npos ? caption.size() : blank + 3;
    }
    caption = caption.size() > from ? caption.substr(from) : std::string();
    caption.resize(36, ' ');
    gNewCustomWsCaption = caption;
  }
  // 10. Two blank rows and the total row; the first row takes the values under the caption.
  auto caption36 = [](std::string c) {
    c.resize(36, ' ');
    return c;
  };
  rec.RowType(1) = rtHeading;
  rec.RowType(2) = rtHeading;
  rec.RowType(3) = rtCalculated;
  rec.Caption(1) = caption36("");
  rec.Caption(2) = caption36("");
  rec.Caption(3) = caption36("Total");
  if (has_values) {
    rec.RowType(1) = t == rtFirstYearFed ? rtFirstYearOnly : rtInput;
    rec.Caption(1) = gNewCustomWsCaption;
  }
  // 11.
  gNewCustomWs = -1;
  gPlanChanged = basic::True;
  gChangedSinceBackup = basic::True;
  return n;
}

// ---- owner-drawn cells ---------------------------------------------------------------------------------------

Int32 ColorRef(Int32 component) { return component * 256 <= 32767 ? component * 256 : component * 256 - 65536; }
Int32 GetRed(Int32 color) { return color % 256; }
Int32 GetGreen(Int32 color) { return (color / 256) % 256; }
Int32 GetBlue(Int32 color) { return (color / 65536) % 256; }

void frmWsTemplate::Draw_Grid_Cell(Int32 col, Int32 row, grid::Cell_Painter& p, Int32 l_twips, Int32 t_twips,
                                   Int32 r_twips, Int32 b_twips, Int32 style) {
  Guard_Handler([&] {
    const int tpp = static_cast<int>(kTppX);
    // 1. Geometry in pixels, as the grid draws the cell: from its top left pixel over its width and
    // height in whole pixels, its last pixel row and column being the grid lines. The bottom is the
    // grid line's row, so that the row-kind underlines above it show.
    int left = l_twips / tpp, top = t_twips / tpp;
    int right = left + (r_twips - l_twips) / tpp - 2, bottom = top + (b_twips - t_twips) / tpp - 1;
    int h = bottom - top;
    const grid::SpreadModel::Cell& cell = spread_.CellAt(col, row);
    Int16 w = Worksheet(), dr = static_cast<Int16>(row - 1), dc = static_cast<Int16>(col - 1);
    // 2. Note colour.
    Int32 active_back = Active_Cell_Back_Color(w, dr, dc);
    bool active = cell.back_color == active_back;
    Int32 note_color = active ? Active_Cell_Text_Color(w, dr, dc) : gColorCalcCellText;
    // 3. Text metrics.
    int cap = p.Cap_Height(), w9 = p.Text_Width("9");
    int dot_left = right - w9 + 1;
    int cap_top = static_cast<int>(std::lround((h - cap) / 2.0)) + top;
    // 4. Gradient of the title cells.
    if (w != kUndoListWs && (col <= 1 || row == 1) && gGradientBackground) {
      Int32 base = gInputTitleBackground;
      int m = std::max({GetRed(base), GetGreen(base), GetBlue(base)});
      int grey = std::min(m + 4, 255);
      p.Fill_Vertical_Gradient(left, top, right + 2, bottom + 2, base, Rgb(grey, grey, grey));
    } else {
      p.Fill_Rect(left, top, right + 2, bottom, cell.back_color);
    }
    // 5. An item's Type and Disp G/L captions are drawn whole, with the arrow of the list they
    // offer at the cell's right.
    if (w == kActivityItemsWs && col == 1 && row > 1 && cell.text.find("Item") == std::string::npos &&
        Row_Type_Of(w, dr) == rtCalculated99) {
      p.Text(gGradientBackground ? left + h : left, top, right, bottom, cell.text, 4);
      const int half = std::max(2, h / 4), centre = right - half - 2, apex = top + h / 2 + half / 2;
      for (int i = 0; i <= half; ++i)
        p.Line(centre - half + i, apex - half + i, centre + half - i + 1, apex - half + i, p.Text_Color(), 1);
      return;
    }
    // 6. The title cell.
    if (row == 1 && col == 1) {
      // A worksheet that hides columns says so with the title picture, within a heading row of one
      // line.
      if (style == 1)
        p.Picture(kTitlePicture, left + p.Text_Width("* "), top + 1, std::min(kTitlePictureSize, h - 1));
      p.Text(left, top, right, bottom, cell.text + std::string(static_cast<size_t>(style) * 23, ' '), 2 | 4);
      return;
    }
    // 7. Note mark.
    if (!(w == 84 && (col <= 1 || row == 1)) && (style & 1)) {
      int hh = static_cast<int>(w9 * 0.6);
      p.Ellipse(dot_left, cap_top + cap - hh, dot_left + hh, cap_top + cap, note_color);
      p.Line(dot_left + hh, cap_top + cap - hh / 2, dot_left + hh, cap_top, note_color, 2);
      p.Line(dot_left + hh, cap_top, dot_left + w9 - 1, cap_top, note_color, 2);
    }
    // 8. Row-kind underlines.
    if (style > 1) {
      Int32 color = gColorCellUnderline;
      if (active) color = gColorCellUnderline == gColorInputCellBack ? active_back : Active_Cell_Text_Color(w, dr, dc);
      int end = right - p.Text_Width(gNumberSuffix);
      int kind = style / 2;
      if (kind == 2 || kind == 4) {
        p.Line(left, bottom - 1, end, bottom - 1, color, 1);
        p.Line(left, bottom - 3, end, bottom - 3, color, 1);
      } else {
        p.Line(left, bottom - 2, end, bottom - 2, color, 1);
      }
    }
    // 9. Caption column. The painter draws the text as it stands (an "&" marks no access key
    // there), so the caption's ampersands are drawn as they are, not doubled.
    if (col == 1) {
      const std::string& s = cell.text;
      if (!gGradientBackground) {
        p.Text(left, top, right, bottom, s, 4);
        return;
      }
      int picture = s.find(gRowBulletStar) != std::string::npos ? 105 : s.find(gRowBulletDot) != std::string::npos ? 107 : 0;
      int size = static_cast<int>(std::lround(0.6 * h));
      if (picture) p.Picture(picture, w == kBatchWs ? left + p.Text_Width("9999") : left + static_cast<int>(0.2 * h),
                             top + static_cast<int>(0.2 * h), size);
      if (w == kBatchWs) {
        // The batch line: its number, the bullet picture, then the caption without the mark.
        const bool listed = gBatchIndex.size() != 0 && dr >= gBatchIndex.LBound() && dr <= gBatchIndex.UBound();
        const Int16 type = listed ? Row_Type_Of(kBatchWs, dr) : Int16{0};
        // A line without a batch number (a calculated row's line) is drawn whole like a title.
        const size_t first = s.find_first_not_of(' ');
        size_t at = first == std::string::npos ? s.size() : s.find(' ', first);
        const bool numbered = first != std::string::npos && at != first &&
                              s.find_first_not_of("0123456789", first) >= std::min(at, s.size());
        if (type == 3 || type == 4 || !numbered) {
          p.Text(left + h, top, right, bottom, s, 4);
          return;
        }
        const std::string number = at == std::string::npos ? s : s.substr(0, at + 1);
        std::string rest = at == std::string::npos ? std::string() : s.substr(at + 1);
        p.Text(left, top, right, bottom, number, 4);
        if (!rest.empty() && (rest[0] == gRowBulletStar[0] || rest[0] == gRowBulletDot[0])) rest.erase(0, 1);
        p.Text(left + p.Text_Width(number) + h, top, right, bottom, rest, 4);
      } else if (w == kActivityItemsWs) {
        const bool whole = row >= 2 && Row_Type_Of(w, dr) == rtCalculated99 && s.find("Item") != std::string::npos;
        p.Text(left + h, top, right, bottom, whole ? s : s.size() > 2 ? s.substr(2) : std::string(), 4);
      } else if (w == 93 || w == 95 || w == kUndoListWs || w == kWatchListWs) {
        p.Text(left, top, right, bottom, s, 4);
      } else {
        p.Text(left + h, top, right, bottom, s.size() > 2 ? s.substr(2) : std::string(), 4);
      }
      return;
    }
    // 10. Other columns.
    if (row == 1 && cell.text.find("\r\n") != std::string::npos) {
      p.Text(left, top, right, bottom, cell.text, 2 | 8);
    } else {
      p.Text(left, top, right, bottom, cell.text, 1 | 4);
    }
  });
}

// ---- the grid's events to the handlers ---------------------------------------------------------------------

void frmWsTemplate::Grid_Events::Key_Down(Int16& key, Int16 shift) { form.Edit_Worksheet_Grid(key, shift); }
void frmWsTemplate::Grid_Events::Key_Press(Int16& key) { form.Type_In_Worksheet_Grid(key); }
void frmWsTemplate::Grid_Events::Key_Up(Int16& key, Int16 shift) { form.End_Grid_Key(key, shift); }
void frmWsTemplate::Grid_Events::Edit_Mode(Int32 col, Int32 row, Int16 mode, bool change) { form.Finish_Grid_Edit(col, row, mode, change); }
void frmWsTemplate::Grid_Events::Leave_Cell(Int32 col, Int32 row, Int32 nc, Int32 nr, bool& cancel) {
  form.Leave_Grid_Cell(col, row, nc, nr, cancel);
}
void frmWsTemplate::Grid_Events::Draw_Item(Int32 col, Int32 row, grid::Cell_Painter& p, Int32 l, Int32 t, Int32 r, Int32 b,
                                           Int32 style) {
  form.Draw_Grid_Cell(col, row, p, l, t, r, b, style);
}
void frmWsTemplate::Grid_Events::Click(Int32 col, Int32 row) { form.Click_Grid_Cell(col, row); }
void frmWsTemplate::Grid_Events::Dbl_Click(Int32 col, Int32 row) { form.Double_Click_Grid_Cell(col, row); }
void frmWsTemplate::Grid_Events::Right_Click(Int32 col, Int32 row) { form.Grid_Right_Click(col, row); }
void frmWsTemplate::Grid_Events::Selection_Change() { form.Grid_Selection_Change(); }
void frmWsTemplate::Grid_Events::Text_Tip_Fetch(Int32 col, Int32 row, std::string& tip, bool& show) {
  form.Grid_Text_Tip(col, row, tip, show);
}
void frmWsTemplate::Grid_Events::Top_Left_Change(Int32 ol, Int32 ot, Int32 nl, Int32 nt) { form.Grid_Scrolled(ol, ot, nl, nt); }
void frmWsTemplate::Grid_Events::Mouse_Down(Int16, Int16 shift, float x, float y) {
  form.mShiftPress = (shift & grid::ssShift) != 0;
  form.Grid_Mouse_Down(x, y);
}
void frmWsTemplate::Grid_Events::Mouse_Move(Int16, Int16, float x, float y) { form.Grid_Mouse_Move(x, y); }
void frmWsTemplate::Grid_Events::Mouse_Up(Int16, Int16, float x, float y) { form.Grid_Mouse_Up(x, y); }
void frmWsTemplate::Grid_Events::Got_Focus() { form.Grid_Got_Focus(); }
void frmWsTemplate::Grid_Events::Lost_Focus() { form.Grid_Lost_Focus(); }
void frmWsTemplate::Case_Line_Events::Got_Focus() { form.Set_Focus_To_Grid(); }
void frmWsTemplate::Case_Line_Events::Right_Click(Int32 col, Int32) { form.Case_Line_Right_Click(col); }
