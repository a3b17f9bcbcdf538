// The main window's menu bar: its design and the states the program gives its items.
#include "kvwin/mainwindow/KVMENU.h"
#include "kvwin/common/KVPLANSTATE.h"

basic::Array1<Menu_Item> Menu_File{{1, 4}};
KV_PROGRAM_STATE(Menu_File);
Menu_Item hyphen2;
KV_PROGRAM_STATE(hyphen2);
basic::Int32 gMenuStateSerial = 0;
KV_PROGRAM_STATE(gMenuStateSerial);

void Reset_Recent_Menu() {
  Menu_File.Erase();
  hyphen2 = Menu_Item{};
}

namespace {
constexpr bool S = true;   // shown at design
constexpr bool H = false;  // hidden at design
}  // namespace

const std::vector<Menu_Design>& Menu_Bar_Design() {
  // Parent, control, caption, shortcut, visible, enabled, checked.
  static const std::vector<Menu_Design> design = {
      // File
      {"", "Menu_File", "&File", "", S, S, H},
      {"Menu_File", "Menu_New_File", "&New Client File", "", S, S, H},
      {"Menu_New_File", "Menu_New_File_Cases_Years", "&Cases && Years", "Ctrl+F1", S, S, H},
      {"Menu_New_File", "Menu_New_File_Multi_Nonresident", "Multi &Nonresident...", "Ctrl+F2", S, S, H},
      {"Menu_New_File", "Menu_New_File_Annualization", "&Annualization...", "Ctrl+F3", S, S, H},
      {"Menu_New_File", "Menu_New_File_Minor_Child", "Minor &Child...", "Ctrl+F4", S, S, H},
      {"Menu_File", "Menu_Retrieve_File", "&Open Client File...", "", S, S, H},
      {"Menu_File", "Menu_File_Merge", "&Merge Client File...", "", S, S, H},
      {"Menu_File", "Menu_Save_File", "&Save Client File", "", S, S, H},
      {"Menu_File", "Menu_Save_File_As", "Save Client File &As...", "", S, S, H},
      {"Menu_File", "hyphen1", "-", "", S, S, H},
      {"Menu_File", "Menu_New_Letter", "Ne&w Client Letter", "", S, S, H},
      {"Menu_File", "Menu_Open_Letter", "Open &Letter Template...", "", S, S, H},
      {"Menu_File", "Menu_Save_Letter_As", "Save Lette&r Template As...", "", S, S, H},
      // State-specifications mode (Spec File)
      {"Menu_File", "Menu_Choose_State", "&Choose Resident State Spec...", "", H, S, H},
      {"Menu_File", "Menu_File_Altered_State", "&File Altered State Spec...", "", H, S, H},
      {"Menu_File", "Menu_Assign_Default_State", "&Assign Default Resident State Spec...", "", H, S, H},
      {"Menu_File", "hyphen3", "-", "", S, S, H},
      {"Menu_File", "Menu_Page_Setup", "Page Se&tup...", "", S, S, H},
      {"Menu_File", "Menu_Print_Preview", "Print Pre&view", "", S, S, H},
      {"Menu_File", "Menu_Printout", "&Print...", "", S, S, H},
      {"Menu_File", "Menu_Send", "Sen&d To", "", S, S, H},
      {"Menu_Send", "Menu_Send_PDF", "Send As &PDF Attachment...", "", S, S, H},
      {"Menu_Send", "Menu_Send_KV", "Send As &KV Attachment", "", S, S, H},
      {"Menu_File", "hyphen4", "-", "", S, S, H},
      {"Menu_File", "Menu_Erase", "&Erase Worksheets...", "", S, S, H},
      {"Menu_File", "hyphen2", "-", "", H, S, H},
      {"Menu_File", "Menu_File1", "", "", H, S, H},
      {"Menu_File", "Menu_File2", "", "", H, S, H},
      {"Menu_File", "Menu_File3", "", "", H, S, H},
      {"Menu_File", "Menu_File4", "", "", H, S, H},
      {"Menu_File", "hyphen12", "-", "", S, S, H},
      {"Menu_File", "Menu_Quit", "E&xit", "", S, S, H},
      {"Menu_File", "Menu_Exit_States", "E&xit State Specifications", "", H, S, H},
      // Edit
      {"", "Menu_Edit", "&Edit", "", S, S, H},
      {"Menu_Edit", "Menu_Undo", "&Undo Last Entry", "Ctrl+Z", S, S, H},
      {"Menu_Edit", "Menu_Undo_List", "U&ndo List", "", S, S, H},
      {"Menu_Edit", "hyphen13", "-", "", S, S, H},
      {"Menu_Edit", "Menu_Cut", "Cu&t", "Ctrl+X", H, S, H},
      {"Menu_Edit", "Menu_Copy_to_Clipboard", "&Copy", "Ctrl+C", S, S, H},
      {"Menu_Edit", "Menu_Paste_from_Clipboard", "&Paste", "Ctrl+V", S, S, H},
      {"Menu_Edit", "Menu_Paste_Link", "Paste &Link", "", S, S, H},
      {"Menu_Edit", "Menu_Select_All", "&Select All", "", S, S, H},
      {"Menu_Edit", "Menu_Letter_Clear", "Cle&ar", "", H, S, H},
      {"Menu_Edit", "hyphen14", "-", "", S, S, H},
      {"Menu_Edit", "Menu_Cell_Edit", "&Edit Cell", "", S, S, H},
      {"Menu_Edit", "Menu_Hidden_Edit", "&Edit Cell", "F2", H, S, H},
      {"Menu_Edit", "Menu_Auto_Copy", "Auto Copy &Within A Case", "", S, S, H},
      {"Menu_Edit", "Menu_Auto_Same_Year", "Auto Copy Same &Year", "", S, S, H},
      {"Menu_Edit", "Menu_Auto_Copy_Columns", "&Auto Copy All Columns", "", S, S, H},
      {"Menu_Edit", "Menu_Clear", "Clear Or Restore Prior &Value", "", S, S, H},
      {"Menu_Edit", "Menu_Increase", "Increase By Constant Or &%", "", S, S, H},
      {"Menu_Edit", "Menu_Worksheet_Kill", "Kill Su&bworksheet", "", S, S, H},
      {"Menu_Edit", "Menu_Worksheet_Zap", "Zap Cus&tom Subworksheet", "", S, S, H},
      {"Menu_Edit", "Menu_Math", "Mat&h Calculator...", "", S, S, H},
      {"Menu_Edit", "Menu_Repeat", "&Repeat Previous Cell", "", S, S, H},
      {"Menu_Edit", "Menu_Spread_Annualization", "Spread Annuali&zation", "", S, S, H},
      {"Menu_Edit", "hyphen15", "-", "", S, S, H},
      {"Menu_Edit", "Menu_Case_Titles", "Case &Titles...", "Ctrl+E", S, S, H},
      {"Menu_Edit", "Menu_Move_Case", "Mo&ve Case...", "Ctrl+M", S, S, H},
      {"Menu_Edit", "Menu_Hide_Columns", "Hi&de Columns...", "Ctrl+H", S, S, H},
      {"Menu_Edit", "Menu_Protect_Columns", "Protect Colu&mns...", "Ctrl+L", S, S, H},
      {"Menu_Edit", "Menu_Links", "Dynamic Data E&xchange Links...", "", S, S, H},
      {"Menu_Edit", "Menu_Note", "N&ote...", "Ctrl+N", S, S, H},
      {"Menu_Edit", "Menu_Cus_Delete_row", "&Delete Row", "Ctrl+D", H, S, H},
      {"Menu_Edit", "Menu_Cus_Insert_row", "&Insert Row", "", H, S, H},
      {"Menu_Edit", "Menu_Cus_Title", "&Title Row On ", "Ctrl+T", H, S, H},
      {"Menu_Edit", "Menu_Cus_Subtotal", "Subtotal &Row On ", "Ctrl+S", H, S, H},
      {"Menu_Edit", "Menu_Alt_Worksheet", "&Open Custom Subworksheet", "", H, S, H},
      {"Menu_Edit", "Menu_Alt_Kill", "&Kill Subworksheet", "Ctrl+K", H, S, H},
      {"Menu_Edit", "Menu_Alt_Zap", "&Zap Custom Subworksheet", "", H, S, H},
      {"Menu_Edit", "hyphen5", "-", "", H, S, H},
      {"Menu_Edit", "Menu_Insert_Item", "&Insert Item", "", H, S, H},
      {"Menu_Edit", "Menu_Kill_Item", "&Kill Item", "", H, S, H},
      {"Menu_Edit", "Menu_Goto_Batch_Input_Line", "&Go To Batch Input Line Number...", "", H, S, H},
      {"Menu_Edit", "Menu_Data", "&Data...", "", H, S, H},
      {"Menu_Edit", "Menu_Type", "T&ype...", "", H, S, H},
      {"Menu_Edit", "Menu_Titles", "&Titles...", "", H, S, H},
      {"Menu_Edit", "Menu_Next", "&Next", "", H, S, H},
      {"Menu_Edit", "Menu_Previous", "&Previous", "", H, S, H},
      {"Menu_Edit", "Menu_Find", "&Find...", "Ctrl+F", H, S, H},
      {"Menu_Edit", "Menu_Find_Next", "Find Ne&xt", "F3", H, S, H},
      {"Menu_Edit", "Menu_Find_Previous", "Find Pre&vious", "Shift+F3", H, S, H},
      {"Menu_Edit", "Menu_Replace", "Find && &Replace...", "Ctrl+R", H, S, H},
      {"Menu_Edit", "hyphen6", "-", "", H, S, H},
      {"Menu_Edit", "Menu_Letter_Toolbars", "Tool&bars", "", H, S, H},
      {"Menu_Letter_Toolbars", "Menu_Letter_Std_Toolbar", "&Standard", "", S, S, S},
      {"Menu_Letter_Toolbars", "Menu_Letter_Format_Toolbar", "&Formatting", "", S, S, S},
      {"Menu_Edit", "Menu_Ruler", "Rul&er", "", H, S, S},
      {"Menu_Edit", "Menu_Font", "F&ont", "", H, S, H},
      {"Menu_Font", "Menu_FontName", "&Name...", "", S, S, H},
      {"Menu_Font", "Menu_FontBold", "&Bold", "Ctrl+B", S, S, H},
      {"Menu_Font", "Menu_FontItalic", "&Italic", "Ctrl+I", S, S, H},
      {"Menu_Font", "Menu_FontUnderline", "&Underline", "Ctrl+U", S, S, H},
      {"Menu_Edit", "Menu_Alignment", "Alignment&...", "", H, S, H},
      {"Menu_Edit", "Menu_Align_Data", "Ali&gn Data", "", H, S, H},
      {"Menu_Edit", "Menu_Insert", "&Insert", "", H, S, H},
      {"Menu_Insert", "Menu_Page", "&Page Number", "", S, H, H},
      {"Menu_Insert", "Menu_Date", "&Date", "", S, S, H},
      {"Menu_Insert", "Menu_Time", "&Time", "", S, S, H},
      {"Menu_Insert", "Menu_Client", "Client &Name", "", S, S, H},
      {"Menu_Insert", "Menu_Salutation", "&Salutation Name", "", S, S, H},
      {"Menu_Insert", "Menu_Address", "Client &Address", "", S, S, H},
      {"Menu_Insert", "Menu_Break", "Page &Break", "", S, S, H},
      {"Menu_Edit", "Menu_Head_Foot", "&Headers && Footers", "", H, S, H},
      {"Menu_Edit", "Menu_Margins", "&Margins...", "", H, S, H},
      {"Menu_Edit", "Menu_Paragraph", "Sho&w \xB6", "", H, S, H},
      {"Menu_Edit", "Menu_Show_Hide_Links", "Show Lin&ks", "", H, S, H},
      {"Menu_Edit", "Menu_Letter_Links", "Client Letter Li&nks...", "", H, S, H},
      // Assumptions (a command)
      {"", "Menu_Assumptions", "&Assumptions", "", S, S, H},
      // Schedules and Spec Assumptions (state-specifications mode; commands)
      {"", "Menu_Schedules", "&Schedules", "", H, S, H},
      {"", "Menu_State_Assumptions", "Spec &Assumptions", "", H, S, H},
      // Worksheets
      {"", "Menu_Window", "&Worksheets", "", S, S, H},
      {"Menu_Window", "Menu_Select_Worksheet", "Show Wo&rksheet List", "Ctrl+W", S, S, H},
      {"Menu_Window", "Menu_Worksheet_List", "Wor&ksheet List", "", S, S, H},
      {"Menu_Worksheet_List", "Menu_Open_Worksheet", "&Open Worksheet", "", S, S, H},
      {"Menu_Worksheet_List", "Menu_Close_Worksheet", "&Close Worksheet", "", S, S, H},
      {"Menu_Worksheet_List", "Menu_Kill_Worksheet", "&Kill Worksheet", "", S, S, H},
      {"Menu_Worksheet_List", "Menu_Zap_Worksheet", "&Zap Custom Worksheet", "", S, S, H},
      {"Menu_Worksheet_List", "Menu_Print_Worksheet", "&Print Worksheet...", "", S, S, H},
      {"Menu_Worksheet_List", "Menu_Sort_List", "&Sort Worksheet List...", "", S, S, H},
      {"Menu_Worksheet_List", "Menu_Help_List", "&Help For Worksheet List", "", S, S, H},
      {"Menu_Window", "Menu_Goto_Subworksheet", "&Go to Subworksheet", "", S, S, H},
      {"Menu_Window", "hyphen7", "-", "", S, S, H},
      {"Menu_Window", "Menu_Cascade", "Casca&de", "", S, S, H},
      {"Menu_Window", "Menu_Tile_Horiz", "Tile &Horizontally", "", S, S, H},
      {"Menu_Window", "Menu_Tile_Vert", "Tile &Vertically", "", S, S, H},
      {"Menu_Window", "Menu_Tile_Opt", "Tile &Optimally", "", S, S, H},
      {"Menu_Window", "Menu_Arrange", "Arrange Ico&ns", "", S, S, H},
      {"Menu_Window", "hyphen8", "-", "", S, S, H},
      {"Menu_Window", "Menu_Close", "C&lose On Escape", "", S, S, H},
      {"Menu_Window", "Menu_Minimize", "Minimi&ze On Escape", "", S, S, H},
      {"Menu_Window", "Menu_Use_Same", "&Use Same Window", "", S, S, H},
      {"Menu_Window", "hyphen9", "-", "", S, S, H},
      {"Menu_Window", "Menu_Batch_Input", "&Batch Input", "", S, S, H},
      {"Menu_Window", "Menu_Individual_Activities", "&Individual Activities", "", S, S, H},
      {"Menu_Window", "Menu_Present_Value", "&Present Value", "", S, S, H},
      {"Menu_Window", "Menu_Trans_Analyzer", "Security &Transaction Analyzer", "", S, S, H},
      {"Menu_Window", "Menu_Expanded", "&Summary Report", "", S, S, H},
      {"Menu_Window", "Menu_AltCapGain", "&Alternative Capital Gains Tax", "", S, S, H},
      {"Menu_Window", "Menu_Watch_Window", "&Watch Window", "", S, S, H},
      {"Menu_Window", "Menu_W4", "W-&4", "", S, S, H},
      {"Menu_W4", "Menu_W4_Worksheet", "&Worksheet", "", S, S, H},
      {"Menu_W4", "Menu_W4_Form", "&Form", "", S, S, H},
      {"Menu_Window", "Menu_X4868", "48&68 Extension", "", S, S, H},
      {"Menu_Window", "Menu_1040ES", "1040-ES Pay&ment Vouchers", "", S, S, H},
      {"Menu_Window", "hyphen10", "-", "", S, S, H},
      {"Menu_Window", "Menu_Close_All_Subworksheets", "&Close All Subworksheets", "", S, S, H},
      {"Menu_Window", "Menu_View_Ws", "Vi&ew Worksheets", "", S, S, H},
      {"Menu_View_Ws", "Menu_View_Federal_Ws", "&Federal Worksheets", "", S, S, S},
      {"Menu_View_Ws", "Menu_View_Res_State_Ws", "&Resident State Worksheets", "", S, S, H},
      {"Menu_View_Ws", "Menu_View_NY_Nonres_Ws", "&NY Nonresident State Worksheets", "", S, S, H},
      {"Menu_View_Ws", "Menu_View_Other_Nonres_Ws", "&Other Nonresident State Worksheets", "", S, S, H},
      {"Menu_Window", "hyphen11", "-", "", H, S, H},
      // Graph and Client Letter (commands)
      {"", "Menu_Graph", "&Graph", "", S, S, H},
      {"", "Menu_Letter", "Client &Letter", "", S, S, H},
      {"", "Menu_Close_States", "&Close", "", H, S, H},
      // Options
      {"", "Menu_Options", "&Options", "", S, S, H},
      {"Menu_Options", "Menu_Auto_Save_Interval", "&Auto Backup...", "", S, S, H},
      {"Menu_Options", "Menu_Calc_Options", "&Calculations...", "", S, S, H},
      {"Menu_Options", "Menu_Colors", "Co&lors...", "", S, S, H},
      {"Menu_Options", "Menu_Default_Directory", "&Default Directory...", "", S, S, H},
      {"Menu_Options", "Menu_Link_Timeout", "Lin&k Options...", "", S, S, H},
      {"Menu_Options", "Menu_Screen_Fonts", "Screen &Font...", "", S, S, H},
      {"Menu_Options", "Menu_Password", "&Password Protect...", "", S, S, H},
      {"Menu_Options", "Menu_State_Specifications", "&Resident State Specifications", "", S, S, H},
      {"Menu_Options", "Menu_Nonresident_Specifications", "&Nonresident State Specifications", "", S, S, H},
      {"Menu_Options", "Menu_Calcs_On", "Calculations &On", "", S, S, S},
      {"Menu_Options", "hyphen16", "-", "", S, S, H},
      {"Menu_Options", "Menu_Save_Desktop", "&Save Desktop", "", S, S, S},
      {"Menu_Options", "Menu_View_Filename", "View Filena&me", "", S, S, H},
      {"Menu_Options", "Menu_View_Std_Tool_Bar", "&View Toolbar", "", S, S, S},
      {"Menu_Options", "Menu_View_Tab_Bar_Top", "View Tabs &Top", "", S, S, S},
      {"Menu_Options", "Menu_View_Tab_Bar_Bottom", "View Tabs &Bottom", "", S, S, H},
      {"Menu_Options", "Menu_View_Select_Ws_Left", "View Worksheet List L&eft", "", S, S, S},
      {"Menu_Options", "Menu_View_Select_Ws_Right", "View Worksheet List R&ight", "", S, S, H},
      {"Menu_Options", "Menu_View_Ws_Row_Numbers", "View Worksheet Row N&umbers", "", S, S, H},
      // Help
      {"", "Menu_Help", "&Help", "", S, S, H},
      {"Menu_Help", "Menu_Help_Contents", "&Contents", "", S, S, H},
      {"Menu_Help", "Menu_Help_Search", "&Search For Help On...", "", S, S, H},
      {"Menu_Help", "Menu_Help_Current_Row", "&Help For Current Row", "", S, S, H},
      {"Menu_Help", "hyphen17", "-", "", S, S, H},
      {"Menu_Help", "Menu_View_Manual", "Tax &Reference Guide", "", S, S, H},
      {"Menu_Help", "Menu_View_Guide", "&Operations Guide", "", S, S, H},
      {"Menu_Help", "Menu_View_Tutorial", "&Tutorial", "", S, S, H},
      {"Menu_Help", "hyphen18", "-", "", S, S, H},
      {"Menu_Help", "Menu_Web_Update", "&Web Update...", "", S, S, H},
      {"Menu_Help", "Menu_Goto_Web", "&Go To Updates Web Site", "", S, S, H},
      {"Menu_Help", "Menu_View_Merge", "&Merge Conflict Log", "", S, H, H},
      {"Menu_Help", "hyphen19", "-", "", S, S, H},
      {"Menu_Help", "Menu_About_Help", "&About Karvel...", "", S, S, H},
  };
  return design;
}

namespace {
std::map<std::string, Menu_Item>& Items() {
  static std::map<std::string, Menu_Item> items;
  return items;
}
}  // namespace

Menu_Item& Menu(const std::string& name) {
  auto& items = Items();
  if (items.empty()) Reset_Menu_Items();
  auto it = items.find(name);
  if (it == items.end()) basic::Raise(basic::errSubscript);
  ++gMenuStateSerial;
  return it->second;
}

bool Menu_Exists(const std::string& name) {
  if (Items().empty()) Reset_Menu_Items();
  return Items().count(name) != 0;
}

void Reset_Menu_Items() {
  auto& items = Items();
  items.clear();
  for (const Menu_Design& d : Menu_Bar_Design()) {
    Menu_Item m;
    m.Caption = d.Caption;
    m.Visible = d.Visible;
    m.Enabled = d.Enabled;
    m.Checked = d.Checked;
    items[d.Name] = m;
  }
  ++gMenuStateSerial;
}

void Set_Menu_Key_Captions() {
  // The worksheet key that does the same as the item, after a tab.
  static const std::pair<const char*, const char*> keys[] = {
      {"Menu_Letter_Clear", "Delete"},       {"Menu_Cell_Edit", "F2"},
      {"Menu_Auto_Copy", "A"},               {"Menu_Auto_Same_Year", "Shift+A"},
      {"Menu_Auto_Copy_Columns", "Ctrl+A"},  {"Menu_Clear", "C"},
      {"Menu_Increase", "I"},                {"Menu_Worksheet_Kill", "K"},
      {"Menu_Worksheet_Zap", "Z"},           {"Menu_Math", "M"},
      {"Menu_Repeat", "R"},                  {"Menu_Spread_Annualization", "S"},
      {"Menu_Cus_Insert_row", "Ctrl+I"},     {"Menu_Alt_Worksheet", "Ctrl+Alt+W"},
      {"Menu_Alt_Zap", "Ctrl+Z"},            {"Menu_Insert_Item", "Ctrl+I"},
      {"Menu_Kill_Item", "Ctrl+K"},          {"Menu_Goto_Batch_Input_Line", "G"},
      {"Menu_Break", "Ctrl+Enter"},          {"Menu_Goto_Subworksheet", "W"},
      {"Menu_Batch_Input", "B"},             {"Menu_Expanded", "X"},
      {"Menu_Calcs_On", "Alt+C"},            {"Menu_Help_Current_Row", "F1"},
  };
  for (const auto& [name, key] : keys) {
    Menu_Item& m = Menu(name);
    if (m.Caption.find('\t') == std::string::npos) m.Caption += std::string("\t") + key;
  }
}
