// Entering print preview and opening the graph window.
#include "kvwin/print/KVPRINTCMD.h"

#include "kvwin/analyzer/KVANALYZ.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/graph/KVGRAPH.h"
#include "kvwin/mainwindow/KVMENU.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVPREVBAR.h"
#include "kvwin/mainwindow/KVPRINTLIST.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPRTDLG.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/worksheet/KVCLOSEWIN.h"
#include "kvwin/worksheet/KVFREEZE.h"

using basic::Int16;

void Print_Preview_Command(Int16 keep_single_item) {
  basic::RoutineScope scope("Print_Preview_Command");
  Trap_Void([keep_single_item] {
    Preview_Window_Ui& ui = Preview_Window_Hooks();
    // 1. The worksheet windows go; the main window says it previews.
    Freeze_Screen(basic::False);
    Kill_Worksheet_Windows();
    Set_Main_Caption(basic::True);
    // 3. The menus that do not belong to the preview, the analyzer window's own among them.
    for (const char* name : {"Menu_File", "Menu_Edit", "Menu_Assumptions", "Menu_Window", "Menu_Graph", "Menu_Letter",
                             "Menu_Options", "Menu_Help", "Menu_Print_Worksheet"})
      if (Menu_Exists(name)) Menu(name).Visible = false;
    if (gAnalyzerWindowOpen) Show_Analyzer_Menus(false);
    if (Preview_Window_Host().menus_changed) Preview_Window_Host().menus_changed();
    // 4. The item in front, and the marks that cannot print now go.
    Int16 any_marked = basic::False;
    Current_Print_Item(any_marked);
    const bool marked = any_marked != 0;
    // 5, 6. The print list.
    if (!gAnalyzerWindowOpen && !keep_single_item) gPrintSingleItem = basic::False;
    if (!gAnalyzerWindowOpen) {
      // The list is built again after the selection too, so that its print marks show it (a
      // worksheet the selection left out kept the mark it had on screen).
      if (!marked || gAutoSelectActive) Select_All_Active();
      Rebuild_Worksheet_List();
    }
    // 7, 8.
    Hide_All_Windows_For_Print();
    gPreviewPageWanted = 1;
    gPreviewTarget = -6;
    gPreviewZoomed = false;
    // 9 - 11. The preview toolbar, its buttons and the page count.
    gPreviewToolbarVisible = basic::True;
    if (ui.show_preview_panels) ui.show_preview_panels();
    for (Int16 b : {1, 2, 3})
      if (ui.enable_button) ui.enable_button(b, !gPrintDialogOpen);
    if (ui.button_caption) ui.button_caption(3, "&Zoom In");
    Unfreeze_Screen(basic::False);
    // 12, 13.
    Refresh_Worksheet_List();
    try {
      if (ui.focus_button) ui.focus_button(0);
    } catch (const basic::RuntimeError&) {
    }
    // 14.
    Run_Preview();
  });
}

void Show_Graph_Frm() {
  basic::RoutineScope scope("Show_Graph_Frm");
  Trap_Void([] { Open_Graph_Window(); });
}
