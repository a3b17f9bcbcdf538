// The preview toolbar and leaving the preview.
#include "kvwin/mainwindow/KVPREVBAR.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/analyzer/KVANALYZ.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVLABELS.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVMSGBOX.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/engine/driver/XKVCALCS3.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVSAVE.h"
#include "kvwin/mainwindow/KVMENU.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVSTATES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/startup/KVFONTDLG.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVFREEZE.h"
#include "kvwin/worksheet/KVREFRESH.h"
#include "kvwin/worksheet/frmWsTemplate.h"
#include "platform/forms/forms.h"

using basic::Int16;
using basic::Int32;

std::string gPageCountCaption;
KV_PROGRAM_STATE(gPageCountCaption);


namespace {

Preview_Host gHost;
KV_PROGRAM_STATE(gHost);

template <class F>
void Call(const F& f) {
  if (f) f();
}
template <class F>
void Call_With(const F& f, Int16 v) {
  if (f) f(v);
}

// A stale preview renders again: during a pass by stopping it with a request for another.
void Render_Again() {
  if (gPreviewRendering) {
    gPrintAbort = basic::True;
    gPreviewRequest = true;
  } else {
    Run_Preview();
  }
}

// Out of memory while a dialog opens: message 609; a dialog unloaded meanwhile (364) passes.
template <class F>
bool Dialog_Step(F&& body) {
  try {
    body();
    return true;
  } catch (const std::bad_alloc&) {
    Busy_Cursor_Off();
    Show_Message(609, "");
  } catch (const basic::RuntimeError& e) {
    if (e.number() == 7) {
      Busy_Cursor_Off();
      Show_Message(609, "");
    } else if (e.number() != 364) {
      throw;
    }
  }
  return false;
}

// A step whose run-time errors are passed over.
template <class F>
void Ignore_Errors(F&& body) {
  try {
    body();
  } catch (const basic::RuntimeError&) {
  }
}

void Settings_Dialog(Int16 button) {
  // 1. Not before the preview window is laid out; the page label is blank while the dialog shows.
  std::string kept;
  if (gPreviewRendering) {
    if (gHost.preview_width && gHost.preview_width() == 0) return;
    kept = gPageCountCaption;
    gPageCountCaption.clear();
  }
  // 2-4.
  if (button == 8) gFontDialogKind = 2;
  else ++gModalCount;
  const auto show = [&] {
    if (button == 0) Call(gHost.show_analyzer_setup);
    else if (button == 7) Call(gHost.show_page_setup);
    else Call(gHost.choose_font);
  };
  if (button == 8) {
    show();
  } else {
    Dialog_Step(show);
  }
  if (button == 8) gFontDialogKind = 0;
  else --gModalCount;
  // 5, 6.
  if (gPreviewRendering) gPageCountCaption = kept;
  if (gPreviewStale) Render_Again();
  // 7.
  if (button == 8) Ignore_Errors([] { Call_With(gHost.focus_button, 8); });
}

void Next_Page() {
  if (gPreviewPageWanted > 0 && (gPreviewPageWanted < gPreviewPageCount || gPreviewRendering)) {
    ++gPreviewPageWanted;
    Preview_Refresh();
  }
  if (gHost.button_enabled && !gHost.button_enabled(1) && gHost.button_enabled(2) && gHost.focus_button)
    gHost.focus_button(2);
}

void Previous_Page() {
  if (gPreviewPageWanted > 1 && (gPreviewPageCount > 1 || gPreviewRendering)) {
    --gPreviewPageWanted;
    Preview_Refresh();
  }
  if (gHost.button_enabled && !gHost.button_enabled(2) && gHost.button_enabled(1) && gHost.focus_button)
    gHost.focus_button(1);
}

void Print_Dialog(bool send) {
  if (gPreviewRendering) {
    gPrintAbort = basic::True;
    gPreviewInterrupted = basic::True;
    gPreviewKeys = send ? "%d" : "%r";
    return;
  }
  if (send) gSendingPdf = -1;
  if (!Dialog_Step([] { Call(gHost.show_print_dialog); }) && send) gSendingPdf = 0;
}

void Print_Now() {
  if (!gPreviewPageShown) {
    if (gPreviewRendering) gPreviewKeys = "%t";
    return;
  }
  gPrintFromPreview = true;
  Run_Printer_Job();
  gPrintFromPreview = false;
}

void Margins_All() {
  if (!gMarginLinesShown) {
    Preview_Margins("All");
    Show_Margin_Lines(true);
    return;
  }
  bool rendered = false;
  if (gPreviewStale) {
    Render_Again();
    rendered = true;
  }
  if (gColumnsFit) {
    if (!gPreviewStale) Show_Margin_Lines(false);
    return;
  }
  if (!rendered) Show_Message(699, "");
}

}  // namespace

Preview_Host& Preview_Window_Host() { return gHost; }

void Preview_Toolbar_Click(Int16 index) {
  basic::RoutineScope scope("Preview_Toolbar_Click");
  Trap_Void([&] {
    switch (index) {
      case 0:
        if (gAnalyzerWindowOpen) {
          Settings_Dialog(0);
        } else {
          Int16 align = static_cast<Int16>(gWorksheetListAlign == 0 ? 3 : 0);
          Dialog_Step([&] {
            if (Worksheet_List_Align_Hook()) Worksheet_List_Align_Hook()(align);
            else gWorksheetListAlign = align;
          });
        }
        break;
      case 1: Next_Page(); break;
      case 2: Previous_Page(); break;
      case 3: Preview_Zoom_Toggle(); break;
      case 4: Print_Dialog(false); break;
      case 5: Print_Now(); break;
      case 6: Print_Dialog(true); break;
      case 7:
      case 8: Settings_Dialog(index); break;
      case 9: Margins_All(); break;
      case 10: Close_Preview(); break;
      case 11: forms::Send_Keys("{F1}", basic::False); break;
      default: break;
    }
    const bool list_shown = gHost.list_panel_visible && gHost.list_panel_visible();
    if (gPreviewZoomed && index != 4 && index != 10 && !(index == 0 && list_shown))
      Ignore_Errors([] { Call(gHost.focus_preview); });
  });
}

void Preview_Toolbar_Key_Down(Int16, Int16& key_code, Int16& shift) {
  Trap_Void([&] { Preview_Key(key_code, shift); });
}

namespace {
// A step of leaving the preview: out of memory skips only that step.
template <class F>
void Leave_Step(F&& body) {
  try {
    body();
  } catch (const std::bad_alloc&) {
  } catch (const basic::RuntimeError& e) {
    if (e.number() != 7) throw;
  }
}
}  // namespace

void Close_Preview() {
  basic::RoutineScope scope("Close_Preview");
  Trap_Void([] {
    // 1. Never while a pass runs: the replayed Esc closes the preview afterwards.
    if (gPreviewRendering) {
      gPrintAbort = basic::True;
      gPreviewKeys = "{ESC}";
      return;
    }
    // 2-4. The buttons' Enter and Esc roles, the panels and the preview window.
    Leave_Step([] { Call(gHost.leave_preview_window); });
    gPageCountCaption.clear();
    gPreviewToolbarVisible = 0;
    gWorksheetListVisible = 0;
    // 5-7. The cursor without the cover, and the stored pages released.
    Leave_Step([] { Freeze_Screen(basic::False); });
    Leave_Step([] { Ignore_Errors([] { Release_Page_Store(); }); });
    // 8-10. The normal captions and colours.
    Leave_Step([] { Set_Main_Caption(basic::False); });
    Leave_Step([] { Call(gHost.restore_list_captions); });
    // 11. The menus the preview hid.
    Leave_Step([] {
      for (const char* name : {"Menu_File", "Menu_Edit", "Menu_Assumptions", "Menu_Window", "Menu_Graph", "Menu_Letter",
                               "Menu_Options", "Menu_Help", "Menu_Print_Worksheet"})
        if (Menu_Exists(name)) Menu(name).Visible = true;
      if (gAnalyzerWindowOpen) Show_Analyzer_Menus(true);
      Call(gHost.menus_changed);
    });
    // 12.
    Leave_Step([] { Show_Hidden_Windows(basic::False, basic::False); });
    Leave_Step([] {
      Int16 flag = basic::False;
      Refresh_All_Windows(flag);
    });
    Leave_Step([] { Unfreeze_Screen(basic::False); });
    Leave_Step([] {
      Call(gHost.fit_watch_panel);
      Call(gHost.fit_watch_panel);
    });
    Leave_Step([] { Refresh_Worksheet_List(); });
    // 13.
    Ignore_Errors([] { Call(gHost.focus_active_child); });
  });
}

Int16 State_Worksheet_Print_Check() {
  if (gMultiNonresident && gExtraNonresCount != 1) return 0;
  const bool in47 = gWorksheetInUse(47) < 0, in112 = gWorksheetInUse(112) < 0, in113 = gWorksheetInUse(113) < 0;
  const bool s = gSpecYears(1) > 0;
  const bool ny_missing = gNyNonresident && !in112;
  if (ny_missing && (in113 || !s) && (in113 || in47)) {
    Show_Message(508, "^1New York");
    return 508;
  }
  if (ny_missing && !in113 && s && in47) {
    Show_Message(509, "^1" + gSpecDescription(1));
    return 509;
  }
  if (!ny_missing && (in112 || in47) && !in113 && s) {
    Show_Message(508, "^1" + gSpecDescription(1));
    return 508;
  }
  return 0;
}

void Pre_Print_Mesg() {
  basic::RoutineScope scope("Pre_Print_Mesg");
  Trap_Void([] {
    Reset_Schedule_Flags();
    Run_Calculation();
    Show_Plan_Checks();
    State_Worksheet_Print_Check();
    if (!gSavingUserFile && !gDontRepeatPrintStyleMsg) {
      Show_Message(147, "");
      Call(gHost.print_style_dialog);
    }
  });
}
