// The Choose state specification dialog's rules and the apply step of its choice.
#include "kvwin/specs/KVCHOOSEST.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kvwin/common/KVFILEIO.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVPATHS.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/files/KVFILCTX.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/files/KVRECORD.h"
#include "kvwin/files/KVRETRIEVE.h"
#include "kvwin/files/KVSAVE.h"
#include "kvwin/files/KVSAVEIO.h"
#include "kvwin/files/KVWRITE.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVAVAIL.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVRESET.h"
#include "kvwin/model/KVSTATES.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVUNDO.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/COMPSPEC.h"
#include "kvwin/specs/KVSPECCLR.h"
#include "kvwin/specs/KVSPECDLG.h"
#include "kvwin/specs/KVSPECLOAD.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/specs/KVSPECTAB.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/startup/KVSTARTVARS.h"
#include "kvwin/worksheet/KVCLOSEWIN.h"
#include "kvwin/worksheet/KVREFRESH.h"
#include "kvwin/worksheet/KVWINREG.h"
#include "kvwin/worksheet/KVWS.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/worksheet/frmWsTemplate.h"
#include "kvwin/mainwindow/KVMDICMD.h"
#include "platform/forms/forms.h"

using basic::Int16;

Int16 gSpecSaveAsMode = 0;
KV_WORKING_STATE(gSpecSaveAsMode);
Int16 gLeaveSpecModeMessage = 0;
KV_WORKING_STATE(gLeaveSpecModeMessage);

namespace {

constexpr const char* kDefaultSpec = "KVDEFAUL.ST";
bool g_recalc_due = false;
KV_WORKING_STATE(g_recalc_due);

std::string Lower(const std::string& s) { return basic::LCase(s); }
std::string Upper(const std::string& s) { return basic::UCase(s); }
bool Has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// The message box of the system's error text, with an exclamation icon and a title.
void Error_Box(int error, const std::string& text_after, const std::string& title) {
  if (Message_Ui_Hooks().standard_box)
    Message_Ui_Hooks().standard_box(basic::Error_Description(error) + text_after, title, mbOKOnly + mbExclamation);
  else
    Show_Message(956, "^1" + basic::Error_Description(error) + text_after + "^2" + title);
}

// The main worksheet window refreshed with worksheet 1 as the current one, which recalculates.
void Refresh_Main_Window() {
  const Int16 saved = gCurrentWorksheet;
  gCurrentWorksheet = 1;
  if (frmWsTemplate* main = Ws_Form(1))
    Refresh_After_Change(main);
  else
    Run_Calculation();
  gCurrentWorksheet = saved;
}

// The undo records of the worksheets of a specification kind (1 resident, else nonresident) go.
void Drop_Spec_Undo_Records(Int16 slot) {
  for (Int16 w = 1; w <= 190; ++w) {
    const bool of_kind = slot < 2 ? Is_Res_Spec_Ws(w) != 0 : Is_Nonres_Spec_Ws(w) != 0;
    if (of_kind) Fix_Undo_Records(w, 0, 0, -1, -1);
  }
}

bool Multi_Nonresident_Now_Or_Before() { return gMultiNonresident != 0 || gOldAnalysisFlags(1) != 0; }

// Where a chosen specification is read from: the user's own copy in the data folder, else the
// issued file beside the program.
std::string Spec_Path(const std::string& name) {
  const std::string own = Spec_File_In_Folder(gDataDir, name);
  if (!own.empty() && Upper(name) != kDefaultSpec) return own;
  const std::string issued = Spec_File_In_Folder(gProgramDir, name);
  return issued.empty() ? gProgramDir + Upper(name) : issued;
}

}  // namespace

Choose_State_Hooks& Choose_State_Ui() {
  static Choose_State_Hooks hooks;
  return hooks;
}

Int16 Choose_State_Rules::Slot() const { return gSpecSlot < 1 ? 1 : gSpecSlot; }
std::string Choose_State_Rules::Kind() const { return Slot() < 2 ? "Resident" : "Nonresident"; }

// ---- opening -------------------------------------------------------------------------------------------

void Choose_State_Rules::Load() {
  // 1.
  Busy_Cursor_On();
  closed = false;
  const Int16 slot = Slot();
  // 2. - 3.
  if (slot < 2) {
    caption = "Choose Resident State Spec";
    help_topic = 13104;
    save_but_visible = gSpecMode == 0;
    Spec_Extension = "st";
    if (gSpecYears(1) != 0) caption = "Choose New Resident State Spec";
  } else {
    help_topic = 14104;
    ny_box_visible = !File_Altered();
    label1 = File_Altered() ? "Nonres Spec &Files:" : "Other Spec &Files:";
    Spec_Extension = "nr";
    caption = gSpecYears(2) != 0 ? "Choose New Nonresident State Spec" : "Choose Nonresident State Spec";
  }
  // 4. A multi-nonresident plan that is turning into an ordinary one.
  if (gOldAnalysisFlags(1) != 0) {
    for (Int16 i = 1; i <= gOldExtraNonresCount; ++i) {
      // Element 0 names the resident state; the nonresident ones follow it.
      if (Upper(gOldNonresSpecNames(i)) != "NY") continue;
      ny_box = true;
      if (i == 1 && gOldExtraNonresCount > 1) gSpecFile(2) = gSpecFile(3);
      break;
    }
  }
  // 5. - 6.
  if (gNyNonresident) ny_box = true;
  Fill_List();
  // 7. The loaded specification.
  loaded_spec = Lower(basic::Trim(gSpecFile(slot < 2 ? 1 : slot)));
  Loaded_Index = -1;
  if (!loaded_spec.empty()) {
    for (size_t i = 0; i < list.size(); ++i) {
      if (Lower(list[i]) != loaded_spec) continue;
      list_selected = static_cast<int>(i);
      file_text = list[i];
      Loaded_Index = static_cast<Int16>(i);
      break;
    }
  }
  if (Loaded_Index < 0) {
    loaded_spec = file_text = "none";
    Loaded_Index = 0;
  }
  // 8.
  Busy_Cursor_Off();
}

void Choose_State_Rules::Fill_List() {
  Busy_Cursor_On();
  list.clear();
  // The issued specifications beside the program and the user's own copies in the data folder.
  for (const std::string& folder : {gProgramDir, gDataDir}) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
      if (!e.is_regular_file(ec)) continue;
      const std::string name = Lower(e.path().filename().string());
      if (Lower(e.path().extension().string()) != "." + Spec_Extension) continue;
      if (Upper(name) == "NY.NR" || Upper(name) == kDefaultSpec) continue;  // New York by its box; the default apart
      if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
    }
  }
  std::sort(list.begin(), list.end());
  if (!File_Altered()) list.insert(list.begin(), "none");
  Busy_Cursor_Off();
}

// ---- the controls -----------------------------------------------------------------------------------------

void Choose_State_Rules::List_Click(int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  list_selected = index;
  file_text = list[static_cast<size_t>(index)];
}

bool Choose_State_Rules::File_Text_Char(char& ch, bool whole_selected, bool keys_waiting) {
  ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  const bool letter = ch >= 'a' && ch <= 'z';
  if (!letter || !whole_selected || keys_waiting || File_Altered() || list.empty()) return true;
  // The letter jump: the next entry starting with the letter, after the selected one, wrapping.
  const int n = static_cast<int>(list.size());
  const int from = list_selected < 0 ? -1 : list_selected;
  for (int k = 1; k <= n; ++k) {
    const int i = (from + k + n) % n;
    const std::string& entry = list[static_cast<size_t>(i)];
    if (!entry.empty() && std::toupper(static_cast<unsigned char>(entry[0])) == std::toupper(static_cast<unsigned char>(ch))) {
      List_Click(i);
      break;
    }
  }
  return false;
}

void Choose_State_Rules::File_Text_Arrow(Int16 vk) {
  const int last = static_cast<int>(list.size()) - 1;
  if (vk == 38 && list_selected > 0) List_Click(list_selected - 1);                     // Up
  if (vk == 33 && list_selected > 0) List_Click(std::max(0, list_selected - 10));       // Page Up
  if (vk == 40 && list_selected < last) List_Click(list_selected + 1);                  // Down
  if (vk == 34 && list_selected < last) List_Click(std::min(last, list_selected + 10));  // Page Down
}

void Choose_State_Rules::File_Text_Key_Up(Int16 vk, Int16 shift) {
  if (shift != 7 || gVersionSuffix.empty() || gSpecMode == 0) return;
  if (vk == 118) {  // F7
    gSpecMaintainerMode = basic::True;
    Show_Message(652, "");
  } else if (vk == 120) {  // F9
    const std::string typed = Input_Box(
        "Enter maximum number of latest state specification years to write all resident and nonresident "
        "state specification worksheets of every resident and nonresident state specification file into "
        "SpecPrint.Txt in the data folder.  Exit state specifications to start writing.");
    const double v = std::abs(basic::Val(typed));
    gSpecPrintYears = v > 32767 ? Int16(32767) : static_cast<Int16>(basic::CInt(v));
  } else if (vk == 123) {  // F12
    Compare_Spec_Files();
  }
}

void Choose_State_Rules::NY_Click(bool value) {
  ny_box = value;
  const std::string resident = Upper(gSpecHeaders(1).Name);
  if (value && (resident == "NYCITY.ST" || resident == "NYSTATE.ST")) {
    Show_Message(258, "");
    ny_box = false;
  }
}

void Choose_State_Rules::Cancel() {
  if (gOldAnalysisFlags(1) == basic::True) {
    OK();
    return;
  }
  if (Slot() >= 2 && ny_box != (gNyNonresident != 0)) Show_Message(666, "^1New York Nonresident");
  closed = true;
}

void Choose_State_Rules::Save_As_Default_Click() {
  Save_As_Default = true;
  OK();
  closed = true;
  Save_As_Default = false;
}

// ---- OK ------------------------------------------------------------------------------------------------

void Choose_State_Rules::Refuse(Int16 message, const std::string& parameter, bool beep) {
  if (beep) Beep();
  Show_Message(message, parameter);
}

bool Choose_State_Rules::Removal_Confirmed(const std::string& text) {
  const Int16 slot = Slot();
  const bool multi = Multi_Nonresident_Now_Or_Before();
  const bool ny_unticked = gNyNonresident && !ny_box;
  const std::string kind = Lower(Kind());
  Int16 answer = ansOK;
  if (text == "none" && gSpecYears(slot < 2 ? 1 : slot) != 0) {
    std::string subject = ny_unticked && !multi ? "New York and " : "";
    subject += !gSpecDescription(slot).empty() && !multi ? gSpecDescription(slot) : "current";
    std::string detail;
    if (slot >= 2 && !multi) {
      detail = reader::Message_Body(605);
      const size_t at = detail.find("^1");
      if (at != std::string::npos) detail.replace(at, 2, subject);
    } else {
      detail = reader::Message_Body(363);
    }
    answer = Show_Message(217, "^1" + subject + " " + kind + "^2" + detail);
  } else if (ny_unticked) {
    std::string detail = reader::Message_Body(605);
    const size_t at = detail.find("^1");
    if (at != std::string::npos) detail.replace(at, 2, "New York");
    answer = Show_Message(217, "^1New York " + kind + "^2" + detail);
  }
  if (answer == ansCancel) {
    List_Click(Loaded_Index);
    ny_box = gNyNonresident != 0;
    return false;
  }
  return true;
}

void Choose_State_Rules::OK() {
  const std::string kind_lower = Lower(Kind());
  // 1.
  std::string text = basic::Trim(file_text);
  // 2.
  if (text.empty() || (text == "none" && File_Altered())) {
    if (Slot() < 2 || File_Altered() || ny_box == (gNyNonresident != 0)) {
      Refuse(653, "^1" + kind_lower, false);
      return;
    }
    text = Loaded_Index >= 0 && Loaded_Index < static_cast<Int16>(list.size()) ? list[static_cast<size_t>(Loaded_Index)] : "none";
  }
  // 3. - 4. A bare file name of the program folder.
  if (Has(text, ":") || Has(text, "\\") || Has(text, "/")) {
    Refuse(670, "^1" + Lower(gProgramDir) + "^2" + kind_lower + "^3" + Kind(), true);
    return;
  }
  if (Is_Bad_File_Name(text, Path_Root(gProgramDir))) {
    Beep();
    Error_Box(gLastDevError ? gLastDevError : 52, "", "Spec File Name");
    return;
  }
  // 5. - 6.
  const bool ny_unticked = gNyNonresident && !ny_box;
  if (text == "none" || ny_unticked) {
    if (!Removal_Confirmed(text)) return;
  } else {
    const size_t dot = text.find('.');
    if (dot != std::string::npos) {
      if (Lower(text.substr(dot + 1)) != Spec_Extension) {
        Refuse(284, "^1" + Kind() + "^2'" + Upper(Spec_Extension) + "'", true);
        return;
      }
    } else {
      text += "." + Spec_Extension;
    }
  }
  // 7.
  if (Has(caption, "Choose") || Has(caption, "Default")) {
    const bool listed = std::any_of(list.begin(), list.end(), [&](const std::string& e) { return Lower(e) == Lower(text); });
    if (!listed) {
      Refuse(654, "^1" + text, true);
      return;
    }
  }
  // 8. A nonresident specification of the resident state is refused.
  gFilePath = Spec_Path(text);
  if (Slot() >= 2 && text != "none" && Has(caption, "Choose")) {
    std::ifstream in(gFilePath, std::ios::binary);
    std::string first;
    const bool read = static_cast<bool>(in) && static_cast<bool>(std::getline(in, first));
    if (!first.empty() && first.back() == '\r') first.pop_back();
    Int16 peeked_slot = 2;
    if (read) Parse_State_Spec_Header(first, peeked_slot);
    const State_Spec_Header& peeked = gPendingSpecHeader;
    if (read && !peeked.Name.empty() && Upper(peeked.Ident.substr(0, 2)) == Upper(gSpecHeaders(1).Ident.substr(0, 2))) {
      Show_Message(258, "");
      return;
    }
  }
  file_text = text;
  Apply(text);
}

// ---- the apply step ------------------------------------------------------------------------------------------

void Choose_State_Rules::Apply(const std::string& text) {
  if (text == "none") {
    // The plan's file carries its specifications: a removed one is a change of the plan.
    Mark_Plan_Changed();
    Outcome_None();
  } else if (File_Altered()) {
    if (!Outcome_Save_As(text)) return;
    Closing_Steps(false);
  } else {
    if (!Outcome_Load(text)) return;
    // So is one loaded in place of another: leaving the plan asks to save it.
    Mark_Plan_Changed();
    Closing_Steps(true);
  }
}

void Choose_State_Rules::Outcome_None() {
  // 1. - 2.
  if (Slot() < 2) ny_box = false;
  Apply_NY_Nonres_Change();
  // 3. The default is removed too.
  if (Has(caption, "Default") || Save_As_Default) {
    for (const std::string& folder : {gDataDir, gAdminMode ? gWorkingDir : std::string()}) {
      if (folder.empty()) continue;
      File_Kill(1, folder + kDefaultSpec);
      if (gLastDevError) {
        Beep();
        Error_Box(gLastDevError, " in " + folder, "Delete Default Spec File Error");
        return;
      }
    }
  }
  Closing_Steps(false);
}

bool Choose_State_Rules::Write_Spec_File(const std::string& path, const char* title) {
  gFilePath = path;
  Write_Client_File();
  if (gLastDevError == 0) return true;
  Beep();
  // The box names the file and what to do about it.
  const std::string text = Save_Failure_Text(path, gLastDevError);
  if (Message_Ui_Hooks().standard_box)
    Message_Ui_Hooks().standard_box(text, title, mbOKOnly + mbExclamation);
  else
    Show_Message(956, "^1" + text + "^2" + title);
  // The writer replaces files atomically: a failed write leaves the earlier file and no partial one.
  Fill_List();
  return false;
}

bool Choose_State_Rules::Outcome_Save_As(const std::string& text) {
  // 1. - 2. A user's own copy goes to the data folder; the issued files beside the program stay
  // as they came.
  gFilePath = gDataDir + Upper(text);
  gSpecEditNonresident = basic::True;
  Int16 allowed = 0;
  Check_Spec_File_Header(allowed);
  if (!allowed) {
    gSpecEditNonresident = 0;
    return false;
  }
  // 3. - 4.
  const bool written = Write_Spec_File(gDataDir + Upper(text), "Save Spec File Error");
  gSpecEditNonresident = 0;
  // 5. It is in the data folder already, where the online client keeps its copy too.
  return written;
}

bool Choose_State_Rules::Outcome_Load(const std::string& text) {
  const Int16 slot = Slot();
  // 1.
  bool ny_before = false;
  std::string file_before;
  if (slot >= 2) {
    ny_before = gNyNonresident != 0;
    if (gOldAnalysisFlags(1) != 0)
      for (Int16 i = 1; i <= gOldExtraNonresCount; ++i) ny_before |= Upper(gOldNonresSpecNames(i)) == "NY";
    gNyNonresident = ny_box ? basic::True : basic::False;
    file_before = gSpecFile(2);
  }
  // 2.
  gFilePath = Spec_Path(text);
  gPlainFileMode = basic::True;
  if (gSpecMode)
    Retrieve_Client_File();
  else
    Load_State_Spec_File();
  gPlainFileMode = 0;
  // 3. The kind's second state worksheet starts empty for a new state.
  const Int16 second = slot < 2 ? 49 : 149;
  if (gOldAnalysisFlags(1) == 0 && (slot < 2 || gSpecFile(2) != file_before)) {
    for (Int16 r = 1; r <= gWorksheetRowCount(second); ++r)
      for (Int16 c = 1; c <= 20; ++c) Put_Cell_Value(second, r, c, 0.0);
    if (!gFileRefused) Fix_Undo_Records(second, 0, 0, -1, -1);
    Int16 w = second, row = 1, unavailable = 0, handled = 0;
    Row_Columns_In_Use(w, row, unavailable, handled);
  }
  // 4.
  if (gFileRefused) {
    gFileRefused = 0;
    if (slot >= 2) gNyNonresident = ny_before ? basic::True : basic::False;
    return false;
  }
  // The undo records of the specification replaced speak of its rows: put back into the one
  // read, they would give it the old specification's entries.
  Drop_Spec_Undo_Records(slot);
  // 5. - 7.
  if (slot >= 2 && !gNyNonresident && ny_before) Deactivate_Nonres_Worksheets();
  if (!gSpecMode && !Multi_Nonresident_Now_Or_Before()) Refresh_Main_Window();
  Refresh_Batch_Titles();
  if (gSpecMode) Set_Spec_Mode_Caption();
  // 8.
  if (Choose_State_Ui().menu_choose_state_caption)
    Choose_State_Ui().menu_choose_state_caption("&Choose New " + Kind() + " State Spec...");
  const std::string loaded = gSpecFile(slot < 2 ? 1 : slot);
  const std::string state = loaded.substr(0, loaded.find('.'));
  if (Has(caption, "Default") || Save_As_Default) {
    // 9. Assigning the default.
    gSpecEditResident = basic::True;
    const bool written = Write_Spec_File(gDataDir + kDefaultSpec, "Save Spec File Error");
    gSpecEditResident = 0;
    if (!written) return false;
    if (gAdminMode) Copy_Spec_File(gDataDir + kDefaultSpec, gWorkingDir + kDefaultSpec);  // a failing copy is ignored
    if (gSpecMode)
      gLeaveSpecModeMessage = 655;
    else if (Has(loaded, "."))
      Show_Message(626, "^1" + state);
  } else if (gSpecMode) {
    // 10.
    gLeaveSpecModeMessage = 106;
  } else if (Has(loaded, ".")) {
    // The text of message 306 goes into the box, not its type and title lines.
    const std::string ny = gNyNonresident ? reader::Message_Body(306) : std::string();
    Show_Message(106, "^1" + state + "^2" + Kind() + "^3" + ny);
  }
  // 11. Follow-ups of a resident load.
  if (slot < 2) {
    if (gSpecYears(2) != 0 && Upper(gSpecHeaders(1).Ident.substr(0, 2)) == Upper(gSpecHeaders(2).Ident.substr(0, 2))) {
      Show_Message(276, "");
      file_text = "none";
      gSpecSlot = 2;
      Apply_NY_Nonres_Change();
      gSpecSlot = 1;
      if (gSpecMode) {
        Set_Spec_Column_Layout();
        Set_Spec_Mode_Caption();
      }
    }
    const std::string resident = Upper(gSpecHeaders(1).Name);
    if ((resident == "NYSTATE.ST" || resident == "NYCITY.ST") && gNyNonresident) {
      Show_Message(276, "");
      ny_box = false;
      gSpecSlot = 2;
      Apply_NY_Nonres_Change();
      gSpecSlot = 1;
      if (gSpecMode) Set_Spec_Column_Layout();
    }
  }
  return true;
}

void Choose_State_Rules::Closing_Steps(bool /*loaded*/) {
  // The state worksheets' titles in the list carry the specification's description: a newly loaded
  // state renames them, as a removed one does.
  if (Choose_State_Ui().rebuild_worksheet_list) Choose_State_Ui().rebuild_worksheet_list();
  if (Choose_State_Ui().load_watch_list) Choose_State_Ui().load_watch_list();
  if (!Save_As_Default) closed = true;
}

void Choose_State_Rules::Apply_NY_Nonres_Change() {
  g_recalc_due = false;
  // 1. - 2.
  if (ny_box != (gNyNonresident != 0)) {
    gNyNonresident = ny_box ? basic::True : basic::False;
    if (gSpecMode) Restore_Column_Layout();
    Setup_State_Worksheets();
    if (gSpecMode)
      Set_Spec_Column_Layout();
    else
      g_recalc_due = true;
  }
  if (gNyNonresident) Show_Message(281, "");
  // 3. A loaded specification is removed.
  const Int16 slot = Slot();
  if (gSpecYears(slot < 2 ? 1 : slot) != 0 && file_text == "none") {
    if (gSpecMode) {
      Unload_Special_Windows(0);
      Restore_Column_Layout();
    }
    Clear_State_Spec(2, 0);
    if (!Multi_Nonresident_Now_Or_Before()) {
      Int16 w = 148, mode = 0;
      Kill_Worksheet_Tree(w, mode);
    }
    if (slot < 2) {
      Clear_State_Spec(1, 0);
      Int16 w = 48, mode = 0;
      Kill_Worksheet_Tree(w, mode);
    }
    Setup_State_Worksheets();
    if (gSpecMode) {
      Set_Spec_Column_Layout();
      Set_Spec_Mode_Caption();
    } else {
      g_recalc_due = true;
    }
    Refresh_Batch_Titles();
  }
  // 4.
  if (!g_recalc_due) return;
  Int16 all = 0;
  Check_Open_State_Windows(all);
  Deactivate_Nonres_Worksheets();
  Reset_Schedule_Flags();
  Run_Calculation();
  Rebuild_State_Worksheet_Windows();
  Refresh_All_Windows(all);
}

// ---- the subroutines of the apply step -------------------------------------------------------------------------

void Deactivate_Nonres_Worksheets() {
  if (Multi_Nonresident_Now_Or_Before()) return;
  struct Part { Int16 row, main, first, second; bool applies; };
  const Part parts[2] = {{23, 35, 104, 112, gNyNonresident == 0}, {24, 148, 105, 113, gSpecYears(2) == 0}};
  for (const Part& p : parts) {
    if (!p.applies || gRowTypes(48, p.row) != 1) continue;
    if (gSpecMode) Restore_Column_Layout();
    Int16 w = p.main, mode = 0;
    Kill_Worksheet_Tree(w, mode);
    gRowTypes(48, p.row) = 1;
    Clear_Worksheet(p.first);
    Clear_Worksheet(p.second);
    if (gSpecMode) Set_Spec_Column_Layout();
  }
}

void Refresh_Batch_Titles() {
  Int16 slot = 0;
  for (long s = 1; s <= gWsWindows.UBound(1); ++s) {
    if (gWindowRecords(s).Free == -1 || gWsWindows(s).GridTag != 30) continue;
    slot = static_cast<Int16>(s);
    break;
  }
  frmWsTemplate* form = slot ? Ws_Form(slot) : nullptr;
  if (!form) return;
  // 1. - 2.
  const Int16 mode = gSpecMode;
  if (mode) {
    Restore_Column_Layout();
    gSpecMode = 0;
  }
  Grid_ReDraw_Off(*form);
  grid::SpreadModel& g = form->Grid();
  const Int32 saved_row = g.Row(), saved_col = g.Col();
  // 3. The titles again, and the widest text of the column.
  double widest = 0;
  for (Int16 i = 1; i <= gWorksheetRowCount(30); ++i) {
    const Int16 entry = gBatchIndex.UBound(1) >= i ? gBatchIndex(i) : 0;
    std::string text;
    if ((entry & 0xFF00) == 0 && entry != 0) {
      Int16 w = static_cast<Int16>(entry & 0xFF);
      text = Ws_Title(w) + std::string(9, ' ');
      g.SetText(1, i + 1, text);
    } else {
      g.GetText(1, i + 1, text);
    }
    widest = std::max(widest, form->Text_Width(" " + text) * gDpiFactor);
  }
  // 4. - 5.
  if (gGradientBackground) widest += gGridRowHeight;
  g.set_ColWidth(1, widest);
  form->Case_Line().set_ColWidth(1, widest);
  Int16 fitted = 0;
  Fit_Worksheet_Window(*form, basic::True, fitted);
  g.set_Row(saved_row);
  g.set_Col(saved_col);
  Grid_ReDraw_On(*form);
  if (mode) {
    gSpecMode = mode;
    Set_Spec_Column_Layout();
  }
}

// ---- loading a specification file ----------------------------------------------------------------------------

// A resident state chosen in place of another takes only its own state worksheets: the ones the
// state before took into use (its subworksheets, its credit and tax worksheets) go out of use,
// except the resident main worksheet with the plan's state entries; the set-up that follows takes
// back into use what the new state needs. Otherwise the plan would go on printing and
// saving the worksheets of a state it no longer has.
void Release_Resident_State_Worksheets() {
  for (long i = 1; i <= gResStateWsList.Count(); ++i) {
    const Int16 w = gResStateWsList.At(i);
    if (w != 48 && gWorksheetInUse(w) == basic::True) gWorksheetInUse(w) = 1;
  }
}

namespace {

// The same for a nonresident state chosen in place of another: the worksheets of the state before
// (its subworksheets, its credit worksheet) go out of use, except the nonresident main worksheet
// with the plan's entries. A worksheet taken back into use by the set-up that follows starts from
// its defaults, as it does for the first nonresident state chosen.
void Release_Nonresident_State_Worksheets() {
  for (long i = 1; i <= gOtherNonresWsList.Count(); ++i) {
    const Int16 w = gOtherNonresWsList.At(i);
    if (w != 148 && gWorksheetInUse(w) == basic::True) gWorksheetInUse(w) = 1;
  }
}

}  // namespace

void Load_State_Spec_File() {
  // 1. - 2.
  Busy_Cursor_On();
  const Int16 slots_before = reader::gSpecSlotsRead;
  const Int16 columns = gColumnCount;
  Read_Client_File();
  gColumnCount = columns;
  const Int16 slot = gSpecSlot < 1 ? 1 : gSpecSlot;
  // 3.
  if (!gLoadFailed && !gFileRefused) {
    if (!gMultiNonresident) {
      for (Int16 kind : {Int16(2), Int16(1)}) {
        if (!(reader::gSpecSlotsRead & kind)) continue;
        Int16 change = 0, previous = 0;
        std::string notice;
        Load_State_Specs(change, kind, notice);
        if (change) Notify_New_State_Specs(change, kind, notice, previous);
      }
    }
    reader::gSpecSlotsRead = static_cast<Int16>(reader::gSpecSlotsRead | slots_before);
  }
  // 4.
  if (gFileRefused) {
    Busy_Cursor_Off();
    return;
  }
  // 5.
  if (gLoadFailed) {
    Clear_State_Spec(slot, 0);
    if (slot < 2) {
      Clear_State_Spec(2, 0);
      Open_Default_State_Spec();
    }
  }
  // 6. A specification with no schedule and no worksheet in use is no specification.
  const Int16 kind_slot = slot < 2 ? 1 : slot;
  const Ws_Class_List& list = slot < 2 ? gResSpecWsList : gNonresSpecWsList;
  bool in_use = gSchedBracketCounts(kind_slot, 1) != 0;
  for (long i = 1; i <= list.Count() && !in_use; ++i) in_use = gWorksheetInUse(list.At(i)) == basic::True;
  if (in_use) {
    if (slot < 2 && !gMultiNonresident && !gOldAnalysisFlags(1) && !gSpecMode) Release_Resident_State_Worksheets();
    if (slot == 2 && !gMultiNonresident && !gOldAnalysisFlags(1) && !gSpecMode)
      Release_Nonresident_State_Worksheets();
    Setup_State_Worksheets();
  } else {
    Int16 w = slot < 2 ? 48 : 148, mode = 0;
    Kill_Worksheet_Tree(w, mode);
    gSpecYears(kind_slot) = gSpecFirstYear(kind_slot) = 0;
    gSpecDescription(kind_slot).clear();
    Reset_State_Spec_Header(kind_slot);
  }
  Reset_Schedule_Flags();
  // 7.
  if (!gOldAnalysisFlags(1) && !gMultiNonresident) {
    Refresh_Main_Window();
    Int16 flag = gSpecYears(1) == 0 ? basic::True : basic::False;
    Check_Open_State_Windows(flag);
    if (gSpecYears(1) != 0) Rebuild_State_Worksheet_Windows();
  }
  // 8. - 9.
  if (gModalCount != 0 && Choose_State_Ui().assumptions_cancel_to_close) Choose_State_Ui().assumptions_cancel_to_close();
  Busy_Cursor_Off();
}
