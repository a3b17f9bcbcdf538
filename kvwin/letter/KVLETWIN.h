#pragma once
// The client letter window's rules in plain C++: what its opening and closing do with the letter's
// texts, what its five editors' events do (the link-protected keys, the change notification, the
// click and double click), the toolbar commands, the paragraph marks and the link paragraphs. The
// Qt window (Letter_Frm) installs Letter_Window_Hooks() and hands its editors' events here; tests
// drive the same routines.

#include <functional>
#include <string>
#include <vector>

#include "platform/basic/basic.h"
#include "platform/richtext/richtext.h"

// What the rules need of the window on screen. A hook left empty is a step skipped.
struct Letter_Window_Ui {
  std::function<void(basic::Int16 editor)> focus_editor;         // errors ignored
  std::function<void(const std::string& keys)> send_keys;        // posted, played after the handler
  std::function<void()> do_events;                               // with the window disabled
  std::function<void(basic::Int16 editor)> fit_scroll_bars;      // Fit_Editor_Scroll_Bar four times
  std::function<void()> refresh_bars;                            // format bar and ruler
  std::function<void()> refresh_editors;                         // the program changed the texts
  std::function<void(bool down)> set_head_foot;                  // the Headers & Footers button
  std::function<void(bool down)> set_paragraph_button;           // the Show marks button, no Click
  std::function<void(bool down)> set_links_button;               // the Show Links button, no Click
  std::function<void()> insert_popup;                            // the Insert menu at the pointer
  std::function<void()> layout;                                  // Layout_Letter_Window
};
Letter_Window_Ui& Letter_Window_Hooks();

// The window's own state (members of the one letter window; cleared when it loads).
struct Letter_Window_State {
  basic::Int32 last_text_length[5] = {0, 0, 0, 0, 0};
  basic::Int32 last_ftext_length[5] = {0, 0, 0, 0, 0};
  bool skip_marks_fixup = false;
  bool tabs_saved = false;
  std::vector<basic::Int32> saved_tab_locations;
  std::vector<basic::Int16> saved_tab_alignments;
  basic::Int16 default_tab_alignment = 0;
  bool loaded = false;  // the texts went into the editors: closing takes them back
  basic::Int32 help_topic = 0;  // the topic F1 opens, set when the window becomes active
};
Letter_Window_State& Letter_Window();

extern basic::Int16 gHeadFootDown;          // the header and footer pane is shown
extern basic::Int16 gQuietParagraphMarks;   // the marks button's switch shows no busy cursor
extern basic::Int16 gLetterWindowClosed;    // the window closed was the one shown to the user
extern basic::Int16 gSyncingParagraphButton;  // the Show marks button is being set: its Click does nothing

// The Show marks button follows the plan's setting (gLetterPanelFlags(0)); it stays down during a
// default-template load that asked for marks. gShowParagraphMarks is the button's state, set here
// with it; the marks in the editors are not touched.
void Sync_Paragraph_Marks_Button();

// Opening (window state 0 for the user, -3 for printing) and closing: the stored texts into the
// five editors, and back. Closing with gDiscardLetterOnUnload set, or after a failed opening,
// leaves gLetterTexts as they were.
void Letter_Window_Load_Texts();
void Letter_Window_Unload_Texts();
// A letter read or cleared while the window is loaded: each editor emptied, set on the page of the
// present printer and margins and given its stored text, with the paragraph marks when the plan
// asks for them (or the button is down while the default template keeps them); the window on the
// screen has its Show marks button follow.
void Letter_Window_Take_Texts();
// The window became the active child window: the back and forward history, the menus when another
// window was active, the active window number -4 and the worksheet list's highlight. The individual
// activities window and the security analyzer keep the work while they are open.
void Letter_Window_Activate();

// After the program changed the tab stops of a paragraph (a link's row laid again or deleted), the
// ruler of the window on the screen shows the stops of the caret's paragraph again, when it is shown.
void Redraw_Letter_Ruler_Tabs();

// The editors' events (editor index i).
void Letter_Text_Changed(basic::Int16 i, int kind);
void Letter_Editor_Click(basic::Int16 i);
void Edit_Link_At_Cursor(basic::Int16 i);
void Letter_Key_Down(basic::Int16 i, int& key, int shift);
void Letter_Key_Press(basic::Int16 i, int& ch);
void Letter_Key_Up(basic::Int16 i, int& key, int shift);
void Letter_Editor_Got_Focus(basic::Int16 i);
void Fix_Caret_At_Paragraph_Mark(int key);

// Show_Paragraph_Marks (KVLETPAR.h) puts the visible paragraph marks into an editor or takes them out.
// The editor's document without the visible paragraph marks the window shows, as it prints and is saved.
richtext::Document Letter_Doc_Without_Marks(basic::Int16 editor);
// While the window is loaded its editors are the letter: the stored texts are taken from them, an
// empty editor giving an empty text, without the visible marks. The window's editors stay as they are.
void Letter_Window_Texts_To_Store();
// The smallest tab count of the active editor's selected paragraphs.
basic::Int16 Max_Selection_Tab_Count();
// The selected pasted block's paragraphs get the tab stops of display columns first..last, and a
// new paragraph after it the saved tab stops (positions and their alignments), the editor's
// default alignment kept; the caret stands at the new paragraph's start.
void Insert_Link_Paragraph(basic::Int16 first, basic::Int16 last, const std::vector<basic::Int32>& positions,
                           const std::vector<basic::Int16>& alignments);
// Puts each block of the selection into paragraphs of its own with common indents and column tabs.
void Align_Letter_Data();

// The toolbar commands (each works on the active editor and gives it the focus back).
void Letter_Cut_Command();
void Letter_Paste_Link_Command();
void Letter_Edit_Links_Command();
void Letter_Paragraph_Marks_Click(bool down);
void Letter_Links_Click(bool down);
void Letter_Head_Foot_Click(bool down);
void Letter_Page_Break();
void Letter_Focus_Back();
// The tooltips the two-state buttons and the Insert button show in the present state.
std::string Paragraph_Tooltip();
std::string Links_Tooltip();
std::string Head_Foot_Tooltip();
std::string Insert_Tooltip();

// The paste of the worksheet's copy into the letter: the editors as the paste sees them.
void Install_Letter_Paste_Target();
