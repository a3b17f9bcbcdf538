#pragma once
// The Choose state specification dialog's rules (Choose_State_Frm) and what its choice does to the
// open plan: the specification files of one kind (resident ".st", nonresident ".nr") listed from the
// program folder, a name typed or picked and checked, then loaded into its slot, removed ("none"),
// or, in "File Altered" mode, the edited specification saved under the name. The same dialog
// assigns the default resident specification (KVDEFAUL.ST in the data folder).

#include <functional>
#include <string>
#include <vector>

#include "platform/basic/basic.h"

extern basic::Int16 gSpecSaveAsMode;         // the dialog saves the edited specification ("File Altered")
extern basic::Int16 gLeaveSpecModeMessage;   // shown when state-specifications mode is left (0 none)

// What the dialog needs of the windows around it; each may be left empty (tests, no main window).
struct Choose_State_Hooks {
  std::function<void()> rebuild_worksheet_list;
  std::function<void()> load_watch_list;
  // The main window's "Choose ... State Spec" menu item takes this caption.
  std::function<void(const std::string& caption)> menu_choose_state_caption;
  // The plan assumptions dialog's Cancel button reads "&Close" after a load (it is open).
  std::function<void()> assumptions_cancel_to_close;
};
Choose_State_Hooks& Choose_State_Ui();

// A resident state chosen in place of another: the state worksheets the state before took into use
// go out of use, all but the resident main worksheet (48); the set-up that follows takes back what
// the new state needs, from its defaults.
void Release_Resident_State_Worksheets();

struct Choose_State_Rules {
  using Int16 = basic::Int16;
  // Controls.
  std::string caption = "Choose Resident State Spec";
  std::string label1 = "State Spec &Files:";
  std::string file_text;       // FileText
  std::vector<std::string> list;  // File1, sorted
  int list_selected = -1;
  std::string loaded_spec = "none";  // Loaded_Spec
  bool ny_box = false;          // NY_Nonres_Chk
  bool ny_box_visible = false;
  bool save_but_visible = false;
  int help_topic = 13104;
  bool closed = false;
  // The dialog's own values.
  std::string Spec_Extension = "st";
  Int16 Loaded_Index = 0;
  bool Save_As_Default = false;

  // Opening: lays the dialog out for gSpecSlot and the mode, fills the list, selects the loaded
  // specification. An opener's caption (File Altered, Assign Default) is set after it.
  void Load();
  void Fill_List();
  void Set_Caption(const std::string& opener_caption) { caption = opener_caption; }
  // The list: a click copies the entry into the text box; a double click runs OK.
  void List_Click(int index);
  // A character typed into the file-name box: false when it is dropped (the letter jump picked an
  // entry). whole_selected: the box's text is wholly selected; keys_waiting: more keys are queued.
  bool File_Text_Char(char& ch, bool whole_selected, bool keys_waiting);
  // Up, Down, Page Up, Page Down in the box move the list; always swallowed.
  void File_Text_Arrow(Int16 vk);
  // A key released with its shift state: the maintainer keys.
  void File_Text_Key_Up(Int16 vk, Int16 shift);
  void NY_Click(bool value);
  void OK();
  void Cancel();
  void Save_As_Default_Click();

 private:
  Int16 Slot() const;
  bool File_Altered() const { return gSpecSaveAsMode != 0; }
  std::string Kind() const;  // "Resident" / "Nonresident"
  void Refuse(Int16 message, const std::string& parameter, bool beep);
  bool Removal_Confirmed(const std::string& text);
  void Apply(const std::string& text);
  void Outcome_None();
  bool Outcome_Save_As(const std::string& text);
  bool Outcome_Load(const std::string& text);
  bool Write_Spec_File(const std::string& path, const char* title);
  void Closing_Steps(bool loaded);
  void Apply_NY_Nonres_Change();
};

// Reads the specification file gFilePath into the slot its header names and brings the plan's
// worksheets in line (the cases-by-years set-up of a multi-nonresident plan calls it too).
void Load_State_Spec_File();
// The worksheets of the New York and other nonresident states go when their switch is off.
void Deactivate_Nonres_Worksheets();
// The batch-input window's titles carry state names: they are written again.
void Refresh_Batch_Titles();
