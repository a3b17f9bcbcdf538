// The program's wiring: the real program (the routine main runs) starts offscreen in this test's
// process, and once its main window is up every hook and service the core reaches the windows
// through must be installed by the program itself. Then the features that used to pass only with a
// hook a test installed are driven through that wiring: the screen font, the freeze around window
// work, the automatic runs' plan services.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>
#include <QAction>
#include <QMdiArea>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "kvwin/activities/KVACTARR.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVRECENT.h"
#include "kvwin/mainwindow/KVFORM1.h"
#include "kvwin/mainwindow/clsToolTip.h"
#include "kvwin/worksheet/KVCALCTR.h"
#include "kvwin/worksheet/KVELIMCASES.h"
#include "kvwin/engine/driver/XKVSTEPS.h"
#include "kvwin/files/KVBACKUP.h"
#include "kvwin/files/KVDESKTOP.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/files/KVLIMITS.h"
#include "kvwin/files/KVNEWCLI.h"
#include "kvwin/files/KVNRWH.h"
#include "kvwin/files/KVOPEN.h"
#include "kvwin/files/KVPASSWD.h"
#include "kvwin/files/KVSAVE.h"
#include "kvwin/files/KVSAVEIO.h"
#include "kvwin/files/KVSECRET.h"
#include "kvwin/files/KVWRITE.h"
#include "kvwin/forms/KVFORMFRAME.h"
#include "kvwin/forms/KVFORMPAGES.h"
#include "platform/pdfform/pdfform.h"
#include "kvwin/mainwindow/KVLISTCMD.h"
#include "kvwin/mainwindow/KVMDI.h"
#include "kvwin/mainwindow/KVMDICMD.h"
#include "kvwin/mainwindow/KVMENUSTATE.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVMONITOR.h"
#include "kvwin/mainwindow/KVPREVBAR.h"
#include "kvwin/mainwindow/KVPRINTLIST.h"
#include "kvwin/mainwindow/KVRUN_qt.h"
#include "kvwin/mainwindow/KVSHELL_qt.h"
#include "kvwin/mainwindow/KVSPECMODE.h"
#include "kvwin/mainwindow/KVSTARTACT.h"
#include "kvwin/mainwindow/KVSTDBAR.h"
#include "kvwin/mainwindow/KVVIEWS.h"
#include "kvwin/mainwindow/KVWATCHLIST.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/mainwindow/MDI_Frm.h"
#include "kvwin/model/KVBATCH.h"
#include "kvwin/model/KVCUSTOM.h"
#include "kvwin/plan/KVAPPLY.h"
#include "kvwin/plan/KVCALOPS.h"
#include "kvwin/plan/KVSTSPECS.h"
#include "kvwin/links/KVDDESRV.h"
#include "kvwin/links/KVPLCOMP.h"
#include "platform/dde/dde.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/letter/KVLETDLG.h"
#include "kvwin/letter/KVLETRUL.h"
#include "kvwin/print/KVPRTJOB.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/graph/KVGRAPH.h"
#include "platform/printer/printer.h"
#include "kvwin/specs/KVCHOOSEST.h"
#include "kvwin/startup/KVBATCHRUN.h"
#include "kvwin/startup/KVFONTDLG.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/startup/KVSTART.h"
#include "kvwin/startup/KVWEBUPD.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVCHOOSE.h"
#include "kvwin/worksheet/KVCLOSEWIN.h"
#include "kvwin/worksheet/KVFREEZE.h"
#include "kvwin/worksheet/KVLETPASTE.h"
#include "kvwin/worksheet/KVTILE.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/worksheet/Worksheet_Frm.h"
#include "kvwin/worksheet/frmWsTemplate.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/worksheet/KVREFRESH.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/plan/KVPLAN.h"
#include "tests/common/program_script.h"
#include "tests/common/temp_dir.h"

namespace fs = std::filesystem;

namespace {

struct Hook {
  const char* name;
  bool set;
};
#define KV_HOOK(expr) Hook{#expr, static_cast<bool>(expr)}

// Every hook and service member that the core calls and the program must fill.
std::vector<Hook> Program_Hooks() {
  return {
      // messages, errors, start-up and settings
      KV_HOOK(Message_Ui_Hooks().standard_box), KV_HOOK(Message_Ui_Hooks().message_window),
      KV_HOOK(Message_Ui_Hooks().refocus_active_control), KV_HOOK(Message_Ui_Hooks().do_events),
      KV_HOOK(Message_Ui_Hooks().show_help), KV_HOOK(Message_Ui_Hooks().request_open_window),
      KV_HOOK(Message_Ui_Hooks().write_setting), KV_HOOK(Message_Ui_Hooks().input_box),
      KV_HOOK(Error_Reporter_Hooks().emergency_save), KV_HOOK(Error_Reporter_Hooks().shut_down),
      KV_HOOK(Error_Reporter_Hooks().show_box), KV_HOOK(Error_Reporter_Hooks().default_pointer),
      KV_HOOK(Error_Reporter_Hooks().main_caption), KV_HOOK(Error_Reporter_Hooks().end_program),
      KV_HOOK(Mouse_Pointer_Interface().get), KV_HOOK(Mouse_Pointer_Interface().set), KV_HOOK(Beep_Hook()),
      KV_HOOK(Startup_Ui_Hooks().ask_working_folder), KV_HOOK(Startup_Ui_Hooks().redraw_splash),
      KV_HOOK(Startup_Ui_Hooks().do_events),
      KV_HOOK(Startup_Ui_Hooks().stop_listening), KV_HOOK(Help_Opener()),
      KV_HOOK(Settings_Hooks().backup_timer), KV_HOOK(Settings_Hooks().window_rect),
      KV_HOOK(Settings_Hooks().window_state), KV_HOOK(Settings_Hooks().apply_layout),
      KV_HOOK(Settings_Hooks().remote_session),
      KV_HOOK(Web_Update_Hooks().tip), KV_HOOK(Screen_Font_Changed_Hook()),
      KV_HOOK(Assumption_Settings_Writer()), KV_HOOK(Calculation_Settings_Writer()),
      KV_HOOK(Calculation_Settings_Reader()), KV_HOOK(Password_Settings_Writer()),
      KV_HOOK(Load_Print_Settings_Hook()),
      // the automatic runs
      KV_HOOK(Batch_Run_Hooks().save_plan), KV_HOOK(Batch_Run_Hooks().close_main_window),
      KV_HOOK(Batch_Run_Hooks().do_events), KV_HOOK(Batch_Run_Hooks().load_spec),
      KV_HOOK(Batch_Run_Hooks().spec_file), KV_HOOK(Batch_Service_Hooks().ws_title),
      KV_HOOK(Batch_Service_Hooks().open_index_file),
      // files
      KV_HOOK(Client_Reader_Hooks().ask_password), KV_HOOK(Client_Reader_Hooks().open_protected),
      KV_HOOK(Save_File_Hooks().open), KV_HOOK(Save_File_Hooks().write),
      KV_HOOK(Save_File_Hooks().fsync), KV_HOOK(Save_File_Hooks().close), KV_HOOK(Save_File_Hooks().rename),
      KV_HOOK(Save_File_Hooks().unlink), KV_HOOK(Secret_Store_Hooks().available), KV_HOOK(Secret_Store_Hooks().store),
      KV_HOOK(Secret_Store_Hooks().load), KV_HOOK(Start_Up_Request_Hooks().read), KV_HOOK(Start_Up_Request_Hooks().clear),
      KV_HOOK(Start_Up_Request_Hooks().busy), KV_HOOK(Show_Merge_Log_Hook()), KV_HOOK(Password_Dialog_Hook()),
      KV_HOOK(File_Error_Box_Hook()), KV_HOOK(Header_Key_Source()), KV_HOOK(Desktop_Windows_Hook()),
      KV_HOOK(Backup_Writer()), KV_HOOK(Item_Window_Reselect_Hook()),
      KV_HOOK(Desktop_Hooks().special_available), KV_HOOK(Desktop_Hooks().load_special),
      KV_HOOK(Desktop_Hooks().commit_first_entry), KV_HOOK(Desktop_Hooks().place_first_window),
      KV_HOOK(Desktop_Hooks().put_grid_on_cell),
      KV_HOOK(Desktop_Hooks().hide_row_numbers), KV_HOOK(Desktop_Hooks().activate_saved_window),
      KV_HOOK(Desktop_Hooks().show_watch_window), KV_HOOK(Desktop_Hooks().close_watch_window),
      KV_HOOK(Withholding_Window_Hooks().choose_nonresident_spec), KV_HOOK(Withholding_Window_Hooks().show_row_caption),
      KV_HOOK(Withholding_Window_Hooks().apply_cases_years_layout),
      KV_HOOK(New_Client_Window_Hooks().freeze_screen), KV_HOOK(New_Client_Window_Hooks().unfreeze_screen),
      KV_HOOK(New_Client_Window_Hooks().reset_first_window),
      KV_HOOK(New_Client_Window_Hooks().refresh_row_bullets), KV_HOOK(New_Client_Window_Hooks().apply_cases_years_layout),
      KV_HOOK(New_Client_Window_Hooks().rebuild_worksheet_list), KV_HOOK(New_Client_Window_Hooks().go_home),
      // the model's and the plan's services
      KV_HOOK(Custom_Ws_Service_Hooks().add_merged_amount_row), KV_HOOK(Custom_Ws_Service_Hooks().rebuild_window_of),
      KV_HOOK(State_Spec_Chooser_Hooks().single),
      // child windows
      KV_HOOK(Open_Window_Services_In_Use().check_activation), KV_HOOK(Open_Window_Services_In_Use().activate),
      KV_HOOK(Open_Window_Services_In_Use().take_out_of_use), KV_HOOK(Open_Window_Services_In_Use().clear_cells),
      KV_HOOK(Open_Window_Services_In_Use().load_watch_list), KV_HOOK(Open_Window_Services_In_Use().rebuild_worksheet_list),
      KV_HOOK(Open_Window_Services_In_Use().complete_form_names), KV_HOOK(Open_Window_Services_In_Use().warn_refund_adjustments),
      KV_HOOK(Open_Window_Services_In_Use().discard_empty_subworksheets),
      KV_HOOK(Open_Window_Services_In_Use().allowed_target_position),
      KV_HOOK(Open_Window_Services_In_Use().show_activities_form), KV_HOOK(Open_Window_Services_In_Use().show_analyzer_form),
      KV_HOOK(Open_Window_Services_In_Use().enter_spec_mode), KV_HOOK(Open_Window_Services_In_Use().export_check),
      KV_HOOK(Open_Window_Services_In_Use().go_to_cell), KV_HOOK(Open_Window_Services_In_Use().prepare_active_cell),
      KV_HOOK(Open_Window_Services_In_Use().find_parent_slot), KV_HOOK(Child_Screen_In_Use()),
      KV_HOOK(Last_Column_In_View_Test()), KV_HOOK(Left_Heading_In_View_Test()),
      KV_HOOK(Open_Ws_Window_Hook()), KV_HOOK(Working_Window_Focus_Hook()), KV_HOOK(Tab_Strip_Hook()),
      KV_HOOK(Watch_Toolbar_Key_Hook()), KV_HOOK(Paste_Link_Completion_Hook()),
      KV_HOOK(Monitor_Width_Hook()), KV_HOOK(Case_Chooser_Hooks().show),
      KV_HOOK(Column_Chooser_Show_Hook()), KV_HOOK(Calculator_Window_Hook()),
      KV_HOOK(Close_Services_In_Use().is_custom_empty), KV_HOOK(Close_Services_In_Use().row_count),
      KV_HOOK(Close_Services_In_Use().clear_custom), KV_HOOK(Close_Services_In_Use().remove_from_list),
      KV_HOOK(Close_Services_In_Use().mark_not_in_use), KV_HOOK(Close_Services_In_Use().reset_from_activities),
      KV_HOOK(Close_Services_In_Use().parent_slot), KV_HOOK(Close_Services_In_Use().commit_caption),
      KV_HOOK(Close_Services_In_Use().hide_panels),
      KV_HOOK(Freeze_Services_In_Use().busy_on), KV_HOOK(Freeze_Services_In_Use().busy_off),
      KV_HOOK(Freeze_Services_In_Use().menu_file_visible), KV_HOOK(Freeze_Services_In_Use().analyzer_window),
      KV_HOOK(Freeze_Services_In_Use().cover_panel), KV_HOOK(Freeze_Services_In_Use().uncover_panel),
      KV_HOOK(Freeze_Services_In_Use().grid_fix_ups),
      KV_HOOK(Tile_Services_In_Use().fit_window), KV_HOOK(Tile_Services_In_Use().end_grid_edit),
      KV_HOOK(Tile_Services_In_Use().go_to_active_cell), KV_HOOK(Tile_Services_In_Use().needs_case_line),
      // the main window and its shell
      KV_HOOK(Active_Child_Hook()), KV_HOOK(Clipboard_Has_Format_Hook()), KV_HOOK(Focus_First_Worksheet_Hook()),
      KV_HOOK(Form1_Post_Hook()), KV_HOOK(Main_Caption_Sink()), KV_HOOK(Caption_Text_Measure()),
      KV_HOOK(Hover_Timer_Hook()), KV_HOOK(End_Grid_Edit_Hook()), KV_HOOK(Toggle_Calculations_Hook()),
      KV_HOOK(Worksheet_List_Menu_Handler()), KV_HOOK(Worksheet_List_Align_Hook()), KV_HOOK(Focus_Slot_Window_Hook()),
      KV_HOOK(Watch_Add_Focus_Hook()), KV_HOOK(States_Dialog_Hook()), KV_HOOK(Tooltip_Window_Maker()),
      KV_HOOK(Main_Window_Hooks().preview_shown), KV_HOOK(Main_Window_Hooks().close_preview),
      KV_HOOK(Main_Window_Hooks().unload_activities), KV_HOOK(Main_Window_Hooks().focus_print_dialog),
      KV_HOOK(Arranging_Display_Hooks().on), KV_HOOK(Arranging_Display_Hooks().advance),
      KV_HOOK(Arranging_Display_Hooks().off),
      KV_HOOK(Main_Window_Hooks().unload_analyzer), KV_HOOK(Main_Window_Hooks().exit_spec_mode),
      KV_HOOK(Main_Window_Hooks().commit_active), KV_HOOK(Main_Window_Hooks().start_tip_timer),
      KV_HOOK(List_Command_Hooks().preview_shown), KV_HOOK(List_Command_Hooks().focus_slot),
      KV_HOOK(List_Command_Hooks().commit_slot), KV_HOOK(List_Command_Hooks().print_command),
      KV_HOOK(List_Command_Hooks().show_sort_dialog),
      KV_HOOK(Spec_Mode_Hooks().show_mode_controls), KV_HOOK(Spec_Mode_Hooks().list_caption),
      KV_HOOK(Spec_Mode_Hooks().list_panel_visible), KV_HOOK(Spec_Mode_Hooks().hide_tab_strip),
      KV_HOOK(Spec_Mode_Hooks().panels_follow_settings), KV_HOOK(Spec_Mode_Hooks().fit_watch_panel),
      KV_HOOK(Spec_Mode_Hooks().focus_spec_list), KV_HOOK(Spec_Mode_Hooks().focus_active_child),
      KV_HOOK(Spec_Mode_Hooks().commit_active), KV_HOOK(Spec_Mode_Hooks().update_window_menu_list),
      KV_HOOK(Spec_Mode_Hooks().menus_changed), KV_HOOK(Spec_Mode_Hooks().show_choose_state),
      KV_HOOK(Spec_Mode_Hooks().show_schedules), KV_HOOK(Spec_Mode_Hooks().show_state_assumptions),
      KV_HOOK(Choose_State_Ui().rebuild_worksheet_list), KV_HOOK(Choose_State_Ui().load_watch_list),
      KV_HOOK(Choose_State_Ui().menu_choose_state_caption), KV_HOOK(Choose_State_Ui().assumptions_cancel_to_close),
      KV_HOOK(Preview_Window_Host().show_print_dialog), KV_HOOK(Preview_Window_Host().show_analyzer_setup),
      KV_HOOK(Preview_Window_Host().show_page_setup), KV_HOOK(Preview_Window_Host().choose_font),
      KV_HOOK(Preview_Window_Host().preview_width), KV_HOOK(Preview_Window_Host().button_enabled),
      KV_HOOK(Preview_Window_Host().focus_button), KV_HOOK(Preview_Window_Host().focus_preview),
      KV_HOOK(Preview_Window_Host().list_panel_visible), KV_HOOK(Preview_Window_Host().leave_preview_window),
      KV_HOOK(Preview_Window_Host().restore_list_captions), KV_HOOK(Preview_Window_Host().fit_watch_panel),
      KV_HOOK(Preview_Window_Host().menus_changed), KV_HOOK(Preview_Window_Host().focus_active_child),
      KV_HOOK(Preview_Window_Host().print_style_dialog),
      KV_HOOK(Std_Toolbar().enabled), KV_HOOK(Std_Toolbar().visible), KV_HOOK(Std_Toolbar().click),
      KV_HOOK(Std_Toolbar().set_edit_menu), KV_HOOK(Std_Toolbar().set_worksheets_menu),
      KV_HOOK(Std_Toolbar().prepare_active_cell), KV_HOOK(Std_Toolbar().new_plan), KV_HOOK(Std_Toolbar().show_view),
      KV_HOOK(Std_Toolbar().focus_active_child), KV_HOOK(Std_Toolbar().active_minimized),
      KV_HOOK(Std_Toolbar().active_tag), KV_HOOK(Std_Toolbar().selected_columns),
      KV_HOOK(Tip_Desktop_In_Use().program_active), KV_HOOK(Tip_Desktop_In_Use().pointer),
      KV_HOOK(Tip_Desktop_In_Use().label_size), KV_HOOK(Tip_Desktop_In_Use().beep), KV_HOOK(Tip_Desktop_In_Use().shown),
      KV_HOOK(printer::Desktop_Printer_Hooks().names), KV_HOOK(printer::Desktop_Printer_Hooks().default_name),
      KV_HOOK(printer::Desktop_Printer_Hooks().open),
      KV_HOOK(State_Spec_Chooser_Hooks().multi),
      KV_HOOK(Letter_Paste_Hook().editor), KV_HOOK(Letter_Paste_Hook().check_edit),
      KV_HOOK(Letter_Paste_Hook().insert_link_paragraph),
      KV_HOOK(Letter_Editor_Shown_Hook()), KV_HOOK(Letter_Hover_Timer_Hooks().run),
      KV_HOOK(Letter_Hover_Timer_Hooks().short_tip_gone),
      KV_HOOK(dde::Descriptor_Watcher()), KV_HOOK(dde::Write_Watcher()), KV_HOOK(Startup_Ui_Hooks().close_links),
      KV_HOOK(Form_Picture_Clipboard()), KV_HOOK(Form_Frame_Ui().focus_activities),
      KV_HOOK(Form_Frame_Ui().focus_analyzer), KV_HOOK(Print_Item_Hooks().form_4868), KV_HOOK(Print_Item_Hooks().vouchers),
      KV_HOOK(Print_Item_Hooks().w4_form), KV_HOOK(Print_Item_Hooks().analyzer_report),
      KV_HOOK(pdfform::Form_File_Reader()),
      KV_HOOK(Letter_Link_Columns_Hook()), KV_HOOK(Letter_Links_Dialog_Opener()), KV_HOOK(Print_Item_Hooks().client_letter),
      KV_HOOK(Completion_Module_Version()),
      // the preview window and the graph window
      KV_HOOK(Preview_Window_Hooks().loaded), KV_HOOK(Preview_Window_Hooks().load),
      KV_HOOK(Preview_Window_Hooks().unload), KV_HOOK(Preview_Window_Hooks().move),
      KV_HOOK(Preview_Window_Hooks().rect), KV_HOOK(Preview_Window_Hooks().client_size),
      KV_HOOK(Preview_Window_Hooks().monitor_size), KV_HOOK(Preview_Window_Hooks().bar_heights),
      KV_HOOK(Preview_Window_Hooks().paint), KV_HOOK(Preview_Window_Hooks().clear),
      KV_HOOK(Preview_Window_Hooks().place_margins), KV_HOOK(Preview_Window_Hooks().show_margins),
      KV_HOOK(Preview_Window_Hooks().enable_button), KV_HOOK(Preview_Window_Hooks().button_enabled),
      KV_HOOK(Preview_Window_Hooks().button_caption), KV_HOOK(Preview_Window_Hooks().page_label),
      KV_HOOK(Preview_Window_Hooks().focus_button), KV_HOOK(Preview_Window_Hooks().focus_preview),
      KV_HOOK(Preview_Window_Hooks().active_control), KV_HOOK(Preview_Window_Hooks().show_preview_panels),
      KV_HOOK(Graph_Window_Hooks().caption), KV_HOOK(Graph_Window_Hooks().set_caption),
      KV_HOOK(Graph_Window_Hooks().redraw),
  };
}

// The hooks of windows and links that are not part of the program yet: the core goes on without
// them. Each must still be empty; once the program installs one it belongs in the list above.
std::vector<Hook> Not_Yet_In_The_Program() {
  return {};
}

// The slots through which tests put stand-ins in place of the program's own steps: an empty slot
// runs the real step (the engine's steps, the case choice, the web check and its connection, the
// reset before a read, a desktop window's opening, an activity's window number, the test that the
// program is free), so in the running program each must stay empty.
std::vector<Hook> Test_Stand_In_Slots() {
  const Engine_Steps& e = Engine_Step_Hooks();
  return {
      KV_HOOK(Case_Chooser_Hooks().choose), KV_HOOK(Web_Update_Check_Hook()), KV_HOOK(Web_Update_Hooks().reachable),
      KV_HOOK(Web_Update_Hooks().get), KV_HOOK(Client_Reader_Hooks().reset_plan_data), KV_HOOK(Desktop_Hooks().open_window),
      KV_HOOK(Activity_Window_Number_Rule()), KV_HOOK(Program_Free_Test()),
      KV_HOOK(e.AGI_AND_TAXABLE_INCOME), KV_HOOK(e.CALC_TAXABLE_INCOME), KV_HOOK(e.SCHED_BUILD), KV_HOOK(e.TAXES_CALCS),
      KV_HOOK(e.TOT_REF_CR), KV_HOOK(e.SEC_1231_CO_AM), KV_HOOK(e.PERSONAL_CREDITS_ALLOWED), KV_HOOK(e.ADOPTION_CREDIT_CO),
      KV_HOOK(e.DC_CREDIT_CO), KV_HOOK(e.RESIDENTIAL_ENERGY_CO), KV_HOOK(e.MORTGAGE_INT_USED), KV_HOOK(e.STATE_REFUND),
      KV_HOOK(e.STATE_ESTIMATED), KV_HOOK(e.UNDERPAYMENT), KV_HOOK(e.LUMP_CALC), KV_HOOK(e.PARENT_CHILD), KV_HOOK(e.Calc_W4),
      KV_HOOK(e.SEC_1231_CO), KV_HOOK(e.CHARITABLE_CO), KV_HOOK(e.RECALC_CG_L), KV_HOOK(e.PA_ERROR_CHECK),
      KV_HOOK(e.CHECK_93_INPUTS), KV_HOOK(e.QUALIFIED_DEDUCTION), KV_HOOK(e.CHARITABLE_CHECK), KV_HOOK(e.STATE_CALCS),
      KV_HOOK(e.PUT_IN_STATE_NOT_APP), KV_HOOK(e.FIND_ST_COL_),
  };
}

// The program run on the sample plan with a script (the questions of the start declined).
class Program_Wiring : public kvtest::Program_Script_Test {};

TEST_F(Program_Wiring, EveryHookAndServiceOfTheCoreIsInstalledByTheProgram) {
  std::vector<std::string> unset, stand_ins, now_installed;
  Run([&](frmMDI&) {
    for (const Hook& h : Program_Hooks())
      if (!h.set) unset.push_back(h.name);
    for (const Hook& h : Test_Stand_In_Slots())
      if (h.set) stand_ins.push_back(h.name);
    for (const Hook& h : Not_Yet_In_The_Program())
      if (h.set) now_installed.push_back(h.name);
  });
  EXPECT_EQ(unset, std::vector<std::string>{}) << "hooks the running program leaves empty";
  EXPECT_EQ(stand_ins, std::vector<std::string>{}) << "stand-in slots filled in the running program";
  EXPECT_EQ(now_installed, std::vector<std::string>{}) << "installed now: move them to the program's hooks";
}

// The screen font dialog's choice takes effect at once in the open windows of the running
// program, bold as it was, and the plan counts as changed.
TEST_F(Program_Wiring, TheScreenFontTakesEffectAtOnceInTheOpenWindows) {
  std::string name;
  double size = 0;
  bool bold = false;
  basic::Int16 changed = 0;
  Run([&](frmMDI&) {
    Worksheet_Frm* first = Worksheet_Frm_Of(1);
    ASSERT_NE(first, nullptr);
    gScreenFontBold = -1;
    gPlanChanged = 0;
    ASSERT_TRUE(Apply_Screen_Font(Font_Choice{"DejaVu Sans", 12, -1, 0}));
    grid::Spread& g = first->Form().Spread();
    g.set_Row(2);
    g.set_Col(1);
    name = g.FontName();
    size = g.FontSize();
    bold = g.FontBold();
    changed = gPlanChanged;
  });
  EXPECT_EQ(name, "DejaVu Sans");
  EXPECT_DOUBLE_EQ(size, 12);
  EXPECT_TRUE(bold);
  EXPECT_EQ(changed, -1);
}

// A fixed dialog of the running program is neither minimized nor maximized: the Link Options
// dialog chosen from the Options menu, minimized and then maximized as a window manager does from
// its title bar buttons, is back as it was each time, and its owner with it; Escape then closes it.
TEST_F(Program_Wiring, AFixedDialogComesBackWhenTheWindowManagerMinimizesOrMaximizesIt) {
  struct Seen {
    bool fixed = false, shown = false, minimized = true, maximized = true, owner_minimized = true;
    QSize size_before, size_after;
  } seen;
  Run([&](frmMDI& w) {
    QAction* item = w.findChild<QAction*>("Menu_Link_Timeout");
    if (!item) throw std::runtime_error("no Link Options menu item");
    bool done = false;
    QTimer::singleShot(100, [&] {
      QWidget* d = QApplication::activeModalWidget();
      if (!d) {
        done = true;
        return;
      }
      seen.fixed = d->minimumSize() == d->maximumSize();
      seen.size_before = d->size();
      d->showMinimized();
      QTest::qWait(100);
      seen.minimized = d->isMinimized();
      seen.owner_minimized = w.isMinimized();
      d->showMaximized();
      QTest::qWait(100);
      seen.maximized = d->isMaximized();
      seen.shown = d->isVisible();
      seen.size_after = d->size();
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, Qt::Key_Escape);
      done = true;
    });
    item->trigger();
    if (!done) QTest::qWait(300);
  });
  EXPECT_TRUE(seen.fixed);
  EXPECT_TRUE(seen.shown);
  EXPECT_FALSE(seen.minimized);
  EXPECT_FALSE(seen.owner_minimized);
  EXPECT_FALSE(seen.maximized);
  EXPECT_EQ(seen.size_after, seen.size_before);
}

// The freeze around work on many windows in the running program: the busy cursor and a cover over
// the client area while the active window, maximized before, is normal under it; afterwards the
// cover is gone, the window maximized again and the cursor back.
TEST_F(Program_Wiring, TheFreezeCoversTheClientAreaWithTheBusyCursorAndPutsTheWindowBack) {
  bool covered = false, uncovered = false;
  basic::Int16 busy_during = 0, busy_after = -1, state_during = -1, state_after = -1;
  Run([&](frmMDI& w) {
    Child_Window* first = Slot_Window(1);
    ASSERT_NE(first, nullptr);
    first->Set_Window_State(2);
    QApplication::processEvents();
    const basic::Int16 busy_before = gBusyCount;
    Freeze_Screen(0);
    QWidget* cover = w.findChild<QWidget*>("Cover_Pnl");
    covered = cover && cover->isVisible() && cover->geometry().contains(w.Mdi_Area->geometry());
    busy_during = static_cast<basic::Int16>(gBusyCount - busy_before);
    state_during = first->Window_State();
    Unfreeze_Screen(0);
    uncovered = cover && !cover->isVisible();
    busy_after = static_cast<basic::Int16>(gBusyCount - busy_before);
    state_after = first->Window_State();
  });
  EXPECT_TRUE(covered);
  EXPECT_EQ(busy_during, 1);
  EXPECT_EQ(state_during, 0);
  EXPECT_TRUE(uncovered);
  EXPECT_EQ(busy_after, 0);
  EXPECT_EQ(state_after, 2);
}

// The row types of the shipped captions in the running program: the underpayment penalty's due
// dates show as dates (not as "2,016"), and its and the W-4 projection's results are calculated
// rows while their entries stay entries.
TEST_F(Program_Wiring, DueDatesShowAsDatesAndResultsAsCalculatedRows) {
  std::string due_date;
  std::vector<std::string> wrong;
  Run([&](frmMDI&) {
    Activate_Worksheet(" 32");
    const basic::Int16 slot = Open_Window_By_Number(32);
    ASSERT_GT(slot, 0);
    Put_Cell_Value(32, 4, gColumnMap(1), 2016.0415);
    basic::Int16 all = 0;
    Refresh_All_Windows(all);
    frmWsTemplate* f = Ws_Form(slot);
    ASSERT_NE(f, nullptr);
    f->Grid().GetText(2, 5, due_date);
    const struct {
      basic::Int16 worksheet, row, type;
    } rows[] = {{32, 1, rtChoice},  {32, 4, rtDate},      {32, 8, rtDate},       {32, 9, rtFirstYearOnly},
                {32, 11, rtCalculated}, {32, 50, rtCalculated}, {185, 1, rtDate},  {185, 4, rtInput},
                {185, 6, rtCalculated}, {185, 31, rtInput}, {185, 52, rtCalculated}};
    for (const auto& r : rows)
      if (Row_Type_Of(r.worksheet, r.row) != r.type)
        wrong.push_back(std::to_string(r.worksheet) + "/" + std::to_string(r.row) + ": " +
                        std::to_string(Row_Type_Of(r.worksheet, r.row)));
  });
  // The entered date, or the due date the calculation puts there: a date either way.
  EXPECT_TRUE(std::regex_match(due_date, std::regex(R"(\d\d/\d\d/\d{4} *)"))) << due_date;
  EXPECT_EQ(wrong, std::vector<std::string>{});
}

// Rows the calculation writes are calculated rows in the running program, and the window refuses
// an entry there as it does in every calculated row: the lump-sum worksheet's capital gain kept,
// ordinary income total, its taxes and their total, the AMT passive activity results and the
// resident additions' total. The amounts the preparer enters on those worksheets stay entry rows.
TEST_F(Program_Wiring, RowsTheCalculationWritesRefuseEntriesAndEntryRowsTakeThem) {
  std::vector<std::string> wrong;
  Run([&](frmMDI&) {
    Activate_Worksheet(" 8");
    const basic::Int16 slot = Open_Window_By_Number(8);
    ASSERT_GT(slot, 0);
    frmWsTemplate* f = Ws_Form(slot);
    ASSERT_NE(f, nullptr);
    const struct {
      basic::Int16 row;
      bool locked;
    } cells[] = {{2, false}, {3, true}, {4, false}, {5, true}, {12, true}, {13, true}, {14, true},
                 {16, false}, {19, true}, {29, true}};
    for (const auto& c : cells) {
      grid::Spread& g = f->Spread();
      g.set_Row(c.row + 1);
      g.set_Col(2);
      g.set_Action(grid::ActionActiveCell);
      if ((Is_Active_Cell_Locked(*f) != 0) != c.locked)
        wrong.push_back("8/" + std::to_string(c.row) + (c.locked ? " takes an entry" : " refuses an entry"));
    }
    const struct {
      basic::Int16 worksheet, row, type;
    } rows[] = {{8, 2, rtInput},       {8, 3, rtCalculated},  {8, 29, rtCalculated}, {22, 2, rtCalculated},
                {22, 24, rtCalculated}, {50, 9, rtInput},      {50, 11, rtCalculated}, {184, 4, rtInput},
                {184, 5, rtCalculated}, {57, 5, rtInput},      {57, 12, rtCalculated}};
    for (const auto& r : rows)
      if (Row_Type_Of(r.worksheet, r.row) != r.type)
        wrong.push_back(std::to_string(r.worksheet) + "/" + std::to_string(r.row) + ": " +
                        std::to_string(Row_Type_Of(r.worksheet, r.row)));
  });
  EXPECT_EQ(wrong, std::vector<std::string>{});
}

}  // namespace
