// State-specifications mode: the switch, the saved plan state, leaving, the menus and commands.
#include "kvwin/mainwindow/KVSPECMODE.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <cmath>

#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/files/KVFILCTX.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVSTATES.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/COMPSPEC.h"
#include "kvwin/specs/KVCHOOSEST.h"
#include "kvwin/specs/KVSPECFILE.h"
#include "kvwin/specs/KVSPECLOAD.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/specs/KVSPECTAB.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVINIT.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVCLOSEWIN.h"
#include "kvwin/worksheet/KVCOLS.h"
#include "kvwin/worksheet/KVFREEZE.h"
#include "kvwin/worksheet/KVREFRESH.h"
#include "kvwin/worksheet/KVWS.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/worksheet/KVWSWIN.h"

using basic::Int16;

Normal_Mode_State gNormalModeState;
KV_PROGRAM_STATE(gNormalModeState);
Int16 gSpecAlteredOnEntry = 0;
KV_PROGRAM_STATE(gSpecAlteredOnEntry);
basic::Array1<basic::Int32> gWsListHelpContext{{0, 1}};
KV_PROGRAM_STATE(gWsListHelpContext);

namespace {
constexpr Int16 kSpecDigits = 7;

std::vector<Menu_Item> gNonresList;
KV_WORKING_STATE(gNonresList);

template <class F>
void Call(const F& hook) {
  if (hook) hook();
}

// The mark of the slot worked on (a slot out of range reads as unmarked).
Int16 Altered(Int16 slot) {
  return slot >= gSpecAltered.LBound() && slot <= gSpecAltered.UBound() ? gSpecAltered(slot) : Int16{0};
}

Int16 Help_Offset() { return gSpecSlot > 1 ? 1000 : 0; }

void Set(const char* name, bool visible) { Menu(name).Visible = visible; }
void Caption(const char* name, const std::string& caption, basic::Int32 help) {
  Menu_Item& m = Menu(name);
  m.Caption = caption;
  m.HelpContextID = help;
}


std::string Kind_Text() { return gSpecSlot == 1 ? "Resident" : "Nonresident"; }
}  // namespace

bool Run_Modal_Dialog(const std::function<void()>& show) {
  const Int16 before = gModalCount;
  try {
    show();
  } catch (const basic::RuntimeError& e) {
    gModalCount = before;
    if (e.number() == basic::errOutOfMemory) {
      Busy_Cursor_Off();
      Show_Message(609, "");
      return false;
    }
    if (e.number() == 364) return false;
    throw;
  }
  return true;
}

Spec_Mode_Ops& Spec_Mode_Hooks() {
  static Spec_Mode_Ops ops;
  return ops;
}

std::vector<Menu_Item>& Menu_Nonresident_List() { return gNonresList; }
bool Schedules_Has_List() { return gSpecMode != 0 && gNonresList.size() > 1; }

// ---- entering and leaving -------------------------------------------------------------------------

void Enter_Spec_Mode(Int16 kind) {
  basic::RoutineScope scope("KVSPECMODE.ENTER_SPEC_MODE");
  if (gSpecMode != 0) return;
  // 1. The nonresident mode needs a resident specification with years.
  if (kind != 1 && gSpecYears(1) <= 0) {
    Show_Message(162, "^1^2^3edit the nonresident state specifications");
    return;
  }
  Spec_Mode_Ops& ops = Spec_Mode_Hooks();
  // 2. - 6.
  gSpecSlot = kind;
  Freeze_Screen(basic::False);
  gSpecAlteredOnEntry = basic::Bool(Altered(gSpecSlot) != 0);
  Kill_Worksheet_Windows();
  Toggle_Spec_Mode();
  // 7. - 10.
  Rebuild_Worksheet_List();
  if (ops.list_panel_visible) ops.list_panel_visible(gWorksheetListAlign != 0);
  Unfreeze_Screen(basic::False);
  Refresh_Worksheet_List();
  Call(ops.focus_spec_list);
}

void Toggle_Spec_Mode() {
  basic::RoutineScope scope("KVSPECMODE.TOGGLE_SPEC_MODE");
  Spec_Mode_Ops& ops = Spec_Mode_Hooks();
  // 1. The tab bar and list of the other mode.
  gSpecMode = basic::Bool(gSpecMode == 0);
  if (ops.show_mode_controls) ops.show_mode_controls(gSpecMode != 0);
  Normal_Mode_State& s = gNormalModeState;
  if (gSpecMode != 0) {
    // 2. Entering.
    Set_Spec_Mode_Caption();
    Set_Spec_Menus();
    Hide_All_Windows_For_Print();
    s.Main_Window_State = gMainWindowState;
    s.Active_Window = gActiveWindow;
    s.Close_Or_Minimize = gCloseOrMinimize;
    s.Use_Same_Window = gUseSameWindow;
    s.Dollar_Digits = gDollarDigits;
    s.Cents_Option = gCentsOption;
    s.Cell_Text_Width = gCellTextWidth;
    s.Active_Column = gCurrentColumn;
    s.Number_Format = gNumberFormat;
    s.Edit_Mask = gEditMask;
    s.Amount_Suffix = gAmountSuffix;
    Save_Column_Layout();
    gActiveWindow = 0;
    gCloseOrMinimize = 0;
    gUseSameWindow = 0;
    // The surplus dollar digits with their group separators, then the cents.
    if (gDollarDigits > kSpecDigits) {
      const Int16 d = static_cast<Int16>(gDollarDigits - kSpecDigits);
      const size_t cut = static_cast<size_t>(d + d / 3);
      gNumberFormat.erase(0, std::min(cut, gNumberFormat.size()));
      gEditMask.erase(0, std::min(cut, gEditMask.size()));
    }
    if (gCentsOption > 0) {
      gNumberFormat.resize(gNumberFormat.size() >= 3 ? gNumberFormat.size() - 3 : 0);
      gEditMask.resize(gEditMask.size() >= 3 ? gEditMask.size() - 3 : 0);
    }
    gDollarDigits = kSpecDigits;
    gCentsOption = 0;
    gAmountSuffix.clear();
    gCellTextWidth = static_cast<Int16>(kSpecDigits + (kSpecDigits - 1) / 3);
    gPendingColumn = 0;
    Set_Spec_Column_Layout();
  } else {
    // 3. Leaving: the specification windows unload while the mode still reads as on.
    gSpecMode = basic::True;
    Unload_Special_Windows(basic::False);
    gSpecMode = 0;
    gMainWindowState = s.Main_Window_State;
    gActiveWindow = s.Active_Window;
    gCloseOrMinimize = s.Close_Or_Minimize;
    gUseSameWindow = s.Use_Same_Window;
    gDollarDigits = s.Dollar_Digits;
    gCentsOption = s.Cents_Option;
    gCellTextWidth = s.Cell_Text_Width;
    gPendingColumn = s.Active_Column;
    gNumberFormat = s.Number_Format;
    gEditMask = s.Edit_Mask;
    gAmountSuffix = s.Amount_Suffix;
    Restore_Column_Layout();
    Set_Main_Caption(basic::False);
    Set_Normal_Menus();
    Show_Hidden_Windows(basic::False, 0);
    Call(ops.panels_follow_settings);
  }
  // 4.
  Call(ops.update_window_menu_list);
  Call(ops.menus_changed);
}

void Check_Spec_Altered(Int16& content, std::string& kind) {
  basic::RoutineScope scope("KVSPECMODE.CHECK_SPEC_ALTERED");
  const bool resident = gSpecSlot == 1;
  const Ws_Class_List& list = resident ? gResSpecWsList : gNonresSpecWsList;
  const Int16 slot = resident ? 1 : 2;
  kind = resident ? "Resident" : "Nonresident";
  // 1. - 2. An active specification worksheet or brackets in the first schedule.
  for (long i = 1; i <= list.Count(); ++i) {
    if (gWorksheetInUse(list.At(i)) < 0 || gSchedBracketCounts(slot, 1) > 0) {
      content = basic::True;
      break;
    }
  }
  if (content != 0) {
    // 3. The specification stays: the state worksheets follow it.
    Int16 zero1 = 0, zero2 = 0, zero3 = 0;
    Enforce_Row_Sign_Rules(zero1, zero2, zero3);
    const double rounded = std::nearbyint(Cell_Value(48, 1, 1));
    Put_Cell_Value(48, 1, 1, rounded);
    Setup_State_Worksheets();
    if (gWorksheetInUse(48) < 0 && rounded == 0) {
      Int16 mode = 1;
      Check_State_Selection(mode);
    }
    return;
  }
  // 4. An empty specification is discarded.
  Int16 root = resident ? 48 : 148, mode = 0;
  Kill_Worksheet_Tree(root, mode);
  gWorksheetInUse(resident ? 66 : 123) = 1;
  gSpecFirstYear(gSpecSlot) = 0;
  gSpecYears(gSpecSlot) = 0;
  gSpecDescription(gSpecSlot) = "";
  Reset_State_Spec_Header(gSpecSlot);
}

void Menu_Exit_States_Click() {
  basic::RoutineScope scope("KVSPECMODE.MENU_EXIT_STATES_CLICK");
  if (gSpecMode == 0) return;
  Spec_Mode_Ops& ops = Spec_Mode_Hooks();
  // 1. - 3.
  Call(ops.commit_active);
  Call(ops.hide_tab_strip);
  Freeze_Screen(basic::False);
  Toggle_Spec_Mode();
  // 4. - 5.
  Int16 content = 0;
  std::string kind;
  Check_Spec_Altered(content, kind);
  Reset_Schedule_Flags();
  gCurrentWorksheet = 1;
  Run_Calculation();
  // 6. The plan's state windows follow the specification.
  Int16 flag = 0;
  Check_Open_State_Windows(flag);
  Rebuild_State_Worksheet_Windows();
  Rebuild_Worksheet_List();
  flag = 0;
  Refresh_All_Windows(flag);
  Unfreeze_Screen(basic::False);
  Call(ops.fit_watch_panel);
  Call(ops.fit_watch_panel);
  Refresh_Worksheet_List();
  Call(ops.focus_active_child);
  // 7. Altered for the first time in this session of the mode.
  const std::string lower = basic::LCase(kind);
  if (Altered(gSpecSlot) != 0 && content != 0 && gSpecAlteredOnEntry == 0) {
    Show_Message(105, "^1" + lower + "^2" + kind);
    gSpecAlteredOnEntry = basic::True;
    gLeaveSpecModeMessage = 0;
  }
  // 8. The message the state chooser left for the end of the mode.
  if (gLeaveSpecModeMessage != 0) {
    const std::string& file = gSpecFile(gSpecSlot);
    const size_t dot = file.find('.');
    if (dot != std::string::npos) {
      std::string tail;
      if (gLeaveSpecModeMessage == 106 && gNyNonresident != 0) tail = reader::Message_Body(306);
      // Message 106 takes the fill the state chooser gives it outside the mode (the state and
      // the kind), so that its text reads the same either way.
      const std::string state = file.substr(0, dot);
      const std::string first = gLeaveSpecModeMessage == 106 ? state : state + " " + lower + " state";
      Show_Message(gLeaveSpecModeMessage, "^1" + first + "^2" + kind + "^3" + tail);
    }
    gLeaveSpecModeMessage = 0;
  }
  // 9. - 10.
  gSpecSlot = 0;
  if (gSpecPrintYears != 0) Print_All_Spec_Worksheets();
}

// ---- the menu sets ----------------------------------------------------------------------------------

void Set_Spec_Menus() {
  const basic::Int32 off = Help_Offset();
  const bool resident = gSpecSlot == 1;
  Caption("Menu_File", "Spec &File", 13100 + off);
  for (const char* n : {"Menu_New_File", "Menu_Retrieve_File", "Menu_File_Merge", "Menu_Save_File", "Menu_Save_File_As",
                        "hyphen1", "Menu_New_Letter", "Menu_Open_Letter", "Menu_Save_Letter_As"})
    Set(n, false);
  const std::string kind = resident ? "Resident" : "Nonresident";
  const Int16 years = gSpecYears(std::max<Int16>(gSpecSlot, 1));
  Caption("Menu_Choose_State", (years > 0 ? "&Choose New " : "&Choose ") + kind + " State Spec...", 13102 + off);
  Set("Menu_Choose_State", true);
  Menu("Menu_File_Altered_State").HelpContextID = 13106 + off;
  Set("Menu_File_Altered_State", true);
  Set("Menu_Assign_Default_State", resident);
  for (const char* n : {"Menu_Page_Setup", "Menu_Print_Preview", "Menu_Printout", "Menu_Send", "hyphen4", "Menu_Erase",
                        "hyphen2", "Menu_File1", "Menu_File2", "Menu_File3", "Menu_File4", "hyphen12", "Menu_Quit"})
    Set(n, false);
  Menu("Menu_Exit_States").HelpContextID = 13114 + off;
  Set("Menu_Exit_States", true);
  Set("Menu_Edit", false);
  // Schedules: in the nonresident mode of a multi-nonresident plan, one item per further state.
  Menu("Menu_Schedules").HelpContextID = 13200 + off;
  Set("Menu_Schedules", true);
  gNonresList.assign(1, Menu_Item{});
  if (!resident && gMultiNonresident != 0 && gExtraNonresCount > 0) {
    gNonresList.resize(static_cast<size_t>(gExtraNonresCount));
    for (Int16 i = 0; i < gExtraNonresCount; ++i) {
      Menu_Item& item = gNonresList[static_cast<size_t>(i)];
      item.Caption = "&" + gMultiNonresSpecNames(i + 1) + "...";
      item.Visible = true;
    }
  }
  Set("Menu_Assumptions", false);
  Menu("Menu_State_Assumptions").HelpContextID = 13300 + off;
  Set("Menu_State_Assumptions", true);
  Caption("Menu_Window", "Spec &Worksheets", 13400 + off);
  Caption("Menu_Select_Worksheet", "Show Spec Wo&rksheet List", 13402 + off);
  gWsListHelpContext(1) = 13405 + off;
  gLegend.Custom_Img.Visible = gLegend.Custom_Lbl.Visible = false;
  if (auto& h = Spec_Mode_Hooks().list_caption) h(" Spec Worksheets", false);
  Caption("Menu_Worksheet_List", "Spec Wor&ksheet List", 13400 + off);
  Caption("Menu_Open_Worksheet", "&Open Spec Worksheet", 13442 + off);
  Caption("Menu_Close_Worksheet", "&Close Spec Worksheet", 13444 + off);
  Caption("Menu_Kill_Worksheet", "&Kill Spec Worksheet", 13446 + off);
  Set("Menu_Zap_Worksheet", false);
  Set("Menu_Print_Worksheet", false);
  Caption("Menu_Sort_List", "&Sort Spec Worksheet List...", 13440 + off);
  Caption("Menu_Help_List", "&Help For Spec Worksheet List", 13448 + off);
  Caption("Menu_Goto_Subworksheet", "&Go to Spec Subworksheet\tW", 13406 + off);
  const char* arrange[] = {"Menu_Cascade", "Menu_Tile_Horiz", "Menu_Tile_Vert", "Menu_Tile_Opt", "Menu_Arrange"};
  for (int i = 0; i < 5; ++i) {
    Menu(arrange[i]).Enabled = false;
    Menu(arrange[i]).HelpContextID = 13408 + 2 * i + off;
  }
  for (const char* n : {"hyphen8", "Menu_Close", "Menu_Minimize", "Menu_Use_Same", "hyphen9", "Menu_Batch_Input",
                        "Menu_Individual_Activities", "Menu_Expanded", "Menu_Present_Value", "Menu_W4", "Menu_AltCapGain",
                        "Menu_X4868", "Menu_1040ES", "Menu_Trans_Analyzer", "Menu_Watch_Window"})
    Set(n, false);
  Caption("Menu_Close_All_Subworksheets", "&Close All Spec Worksheets", 13418 + off);
  Menu("Menu_Close_All_Subworksheets").Enabled = false;
  for (const char* n : {"Menu_View_Ws", "Menu_Graph", "Menu_Letter", "Menu_Options"}) Set(n, false);
  Menu("Menu_Close_States").HelpContextID = 13450 + off;
  Set("Menu_Close_States", true);
  Menu("Menu_Help").HelpContextID = 13500 + off;
  Menu("Menu_Help_Contents").HelpContextID = 13502 + off;
  Menu("Menu_Help_Current_Row").HelpContextID = 13506 + off;
  Menu("Menu_Help_Search").HelpContextID = 13504 + off;
  Set("Menu_Web_Update", false);
  Menu("Menu_About_Help").HelpContextID = 13508 + off;
  Call(Spec_Mode_Hooks().menus_changed);
}

void Set_Normal_Menus() {
  Caption("Menu_File", "&File", 12100);
  for (const char* n : {"Menu_New_File", "Menu_Retrieve_File", "Menu_File_Merge", "Menu_Save_File", "Menu_Save_File_As",
                        "hyphen1", "Menu_New_Letter", "Menu_Open_Letter", "Menu_Save_Letter_As"})
    Set(n, true);
  for (const char* n : {"Menu_Choose_State", "Menu_File_Altered_State", "Menu_Assign_Default_State"}) Set(n, false);
  for (const char* n : {"Menu_Page_Setup", "Menu_Print_Preview", "Menu_Printout"}) Set(n, true);
  Set("Menu_Send", gOnlineMode == 0);
  Set("hyphen4", true);
  Set("Menu_Erase", true);
  // The recent files: each entry shown while it and every one before it has a caption; an entry
  // after an empty one stays hidden.
  bool shown = !Menu_File(1).Caption.empty();
  hyphen2.Visible = shown;
  for (Int16 n = 1; n <= 4; ++n) {
    shown = shown && !Menu_File(n).Caption.empty();
    Menu_File(n).Visible = shown;
    Menu("Menu_File" + std::to_string(n)).Visible = shown;
  }
  Set("hyphen2", hyphen2.Visible);
  Set("hyphen12", true);
  Set("Menu_Quit", true);
  Set("Menu_Exit_States", false);
  Set("Menu_Edit", true);
  Set("Menu_Schedules", false);
  gNonresList.assign(1, Menu_Item{});
  Set("Menu_Assumptions", true);
  Set("Menu_State_Assumptions", false);
  Caption("Menu_Window", "&Worksheets", 12300);
  Caption("Menu_Select_Worksheet", "Show Wo&rksheet List", 12302);
  gWsListHelpContext(0) = 12305;
  gLegend.Custom_Img.Visible = gLegend.Custom_Lbl.Visible = true;
  if (auto& h = Spec_Mode_Hooks().list_caption) h(" Worksheets", true);
  Caption("Menu_Worksheet_List", "Wor&ksheet List", 12300);
  Caption("Menu_Open_Worksheet", "&Open Worksheet", 12342);
  Caption("Menu_Close_Worksheet", "&Close Worksheet", 12344);
  Caption("Menu_Kill_Worksheet", "&Kill Worksheet", 12346);
  Set("Menu_Zap_Worksheet", true);
  Set("Menu_Print_Worksheet", true);
  Caption("Menu_Sort_List", "&Sort Worksheet List...", 12340);
  Caption("Menu_Help_List", "&Help For Worksheet List", 12348);
  Caption("Menu_Goto_Subworksheet", "&Go to Subworksheet\tW", 12308);
  const char* arrange[] = {"Menu_Cascade", "Menu_Tile_Horiz", "Menu_Tile_Vert", "Menu_Tile_Opt", "Menu_Arrange"};
  for (int i = 0; i < 5; ++i) {
    Menu(arrange[i]).Enabled = true;
    Menu(arrange[i]).HelpContextID = 12310 + 2 * i;
  }
  for (const char* n : {"hyphen8", "Menu_Close", "Menu_Minimize", "Menu_Use_Same", "hyphen9", "Menu_Batch_Input",
                        "Menu_Individual_Activities", "Menu_Expanded", "Menu_Present_Value", "Menu_W4", "Menu_AltCapGain",
                        "Menu_X4868", "Menu_1040ES", "Menu_Trans_Analyzer", "Menu_Watch_Window"})
    Set(n, true);
  Caption("Menu_Close_All_Subworksheets", "&Close All Subworksheets", 12338);
  Menu("Menu_Close_All_Subworksheets").Enabled = true;
  for (const char* n : {"Menu_View_Ws", "Menu_Graph", "Menu_Letter", "Menu_Options"}) Set(n, true);
  Set("Menu_Close_States", false);
  Menu("Menu_Help").HelpContextID = 12450;
  Menu("Menu_Help_Contents").HelpContextID = 12452;
  Menu("Menu_Help_Current_Row").HelpContextID = 12454;
  Menu("Menu_Help_Search").HelpContextID = 12456;
  Set("Menu_Web_Update", gOnlineMode == 0);
  Menu("Menu_About_Help").HelpContextID = 12458;
  Call(Spec_Mode_Hooks().menus_changed);
}

// ---- the commands -----------------------------------------------------------------------------------

void Menu_Choose_State_Click() {
  if (gMultiNonresident != 0) {
    Show_Message(763, "");
    return;
  }
  Run_Modal_Dialog([] {
    if (auto& h = Spec_Mode_Hooks().show_choose_state) h("", 13104 + Help_Offset());
  });
}

void Menu_File_Altered_State_Click() {
  if (gMultiNonresident != 0) {
    Show_Message(763, "");
    return;
  }
  gSpecSaveAsMode = basic::True;
  struct Back_To_Zero {
    ~Back_To_Zero() { gSpecSaveAsMode = 0; }
  } back;
  if (gSpecYears(std::max<Int16>(gSpecSlot, 1)) <= 0) {
    Show_Message(162, gSpecSlot == 1 ? "^1^2^3save a resident state spec file" : "^1non^2non^3save a nonresident state spec file");
    return;
  }
  Run_Modal_Dialog([] {
    if (auto& h = Spec_Mode_Hooks().show_choose_state)
      h("File Altered " + Kind_Text() + " State Spec", 13108 + Help_Offset());
  });
}

void Menu_Assign_Default_State_Click() {
  if (gMultiNonresident != 0) {
    Show_Message(763, "");
    return;
  }
  Run_Modal_Dialog([] {
    if (auto& h = Spec_Mode_Hooks().show_choose_state) h("Assign Default Resident State Spec", 13112);
  });
  // Whatever closed the dialog, the mode ends (not for the people who maintain the specifications).
  if (gSpecMaintainerMode == 0) Menu_Exit_States_Click();
}

void Menu_Schedules_Click() {
  if (Schedules_Has_List()) return;  // the list of nonresident specifications drops down
  Run_Modal_Dialog([] { Call(Spec_Mode_Hooks().show_schedules); });
}

void Menu_Nonresident_List_Click(Int16 index) {
  gSpecSlot = static_cast<Int16>(index + 2);
  Run_Modal_Dialog([] { Call(Spec_Mode_Hooks().show_schedules); });
}

void Menu_State_Assumptions_Click() {
  Run_Modal_Dialog([] { Call(Spec_Mode_Hooks().show_state_assumptions); });
}

void Menu_State_Specifications_Click() { Open_Window_By_Number(66); }
void Menu_Nonresident_Specifications_Click() { Open_Window_By_Number(123); }

bool Run_Spec_Mode_Command(const std::string& name) {
  if (name == "Menu_Choose_State") Menu_Choose_State_Click();
  else if (name == "Menu_File_Altered_State") Menu_File_Altered_State_Click();
  else if (name == "Menu_Assign_Default_State") Menu_Assign_Default_State_Click();
  else if (name == "Menu_Schedules") Menu_Schedules_Click();
  else if (name == "Menu_State_Assumptions") Menu_State_Assumptions_Click();
  else if (name == "Menu_Exit_States" || name == "Menu_Close_States") Menu_Exit_States_Click();
  else if (name == "Menu_State_Specifications") Menu_State_Specifications_Click();
  else if (name == "Menu_Nonresident_Specifications") Menu_Nonresident_Specifications_Click();
  else return false;
  return true;
}

void Reset_Spec_Mode() {
  gNormalModeState = Normal_Mode_State{};
  gSpecAlteredOnEntry = 0;
  gWsListHelpContext.Erase();
  gNonresList.assign(1, Menu_Item{});
  Spec_Mode_Hooks() = Spec_Mode_Ops{};
}
