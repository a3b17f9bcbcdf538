#pragma once
// Cell texts for the clipboard and the links, the edit type of an activity item's caption cell,
// the worksheet Copy command and the one paste routine of the program with its store of one
// pasted cell.
//
// A copy puts the selected block on the clipboard as text in columns (tab between cells, CR LF
// between rows) and, where the worksheet allows, a link reference "KVWIN|<plan path>!Link(<n>)" in
// a format of its own. A paste reads the plain text only; it stores each accepted value at once,
// records one undo record and leaves the recalculation to the commit that follows.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/basic/basic.h"

class frmWsTemplate;
namespace grid {
class Spread;
}

// The display text of a value with the two cell markers shown as words ("N/A", one blank) on
// amount rows; plain-number rows as Format_Number_Text.
std::string Format_Cell_Text(basic::Int16 row_type, double value, std::string& number_format);
// Sets up the grid's current cell of an activity item's caption row for editing: 1 a text entry,
// 2 the activity-type combo box, 3 the "Disp G/L" combo box; any other kind only unlocks it.
void Set_Cell_Edit_Type(grid::Spread& grid, basic::Int16 kind);

// ---- copy -----------------------------------------------------------------------------------------
extern std::string gCopyText;        // the clipboard text being built, empty between copies
extern basic::Int16 gNoLinkFileWarned; // message 728 has been shown for this plan
// The worksheet Copy command for a worksheet window.
void Copy_To_Clipboard(frmWsTemplate& form);
// The main window's Copy and Paste commands: Copy for the active worksheet window; Paste into the
// client letter when its window is active, else at the active worksheet window's cell.
void Copy_Command();
void Paste_Command();

// ---- paste ----------------------------------------------------------------------------------------
// The working state of one grid paste.
struct Paste_Context {
  std::string Clip_Text;
  basic::Int32 Clip_Length = 0;
  basic::Int32 Pos = 1, Line_End = 0;
  std::string Line;
  basic::Int32 Cell_Pos = 1;
  std::string Piece;
  basic::Int32 Save_Row = 0, Save_Col = 0, Start_Col = 0, Last_Row = 0, Last_Col = 0;
  basic::Int16 State = 0, Source_Ws = 0, Source_Row = 0;
  basic::Int32 Last_Sign_Row = 0;
  bool First_Sign_Unchanged = false;
  // Refusal flags in the order their messages are shown after the paste.
  bool Too_Wide = false, Fed_By_Sub = false, Choice_Row = false, Other_Row = false, Protected = false,
       Hidden = false, Not_Number = false, First_Row_28 = false, Block_179 = false, Block_351 = false,
       Block_141 = false, Block_139 = false;
  // Pieces the cell refuses as it refuses a typed entry: each message once, with the parameter
  // of the first piece that gave it.
  std::vector<std::pair<basic::Int16, std::string>> Entry_Refusals;
};
// Clipboard text with its lines ended by CR LF, whether it came with CR LF, LF or CR alone.
std::string Crlf_Lines(const std::string& text);
// The largest clipboard text a paste takes (longer texts are refused whole with message 697).
constexpr basic::Int32 kMaxPasteLength = 32767;
// Pastes the clipboard's text into the active child window (the form's grid for a worksheet
// window, the focused editor of the client letter).
void Paste_From_Clipboard(frmWsTemplate* form);
// The paste of the grid's Ctrl+V and of the paste commands: settles the active cell, pastes,
// enters it again and recalculates when the paste stored into the caption column's rows.
void Paste_At_Active_Cell(frmWsTemplate& form);
// Puts the context's piece into the grid's current cell (rows in paste states 0, 6, 8 and 9).
void Store_Pasted_Cell(frmWsTemplate& form, Paste_Context& p);
// The letter half of the paste: the clipboard's text into the letter editor that has the focus
// (KVLETPASTE.h). A block of cells copied here goes in laid out for the letter, as one new named
// run without a link tag, with tab stops for its columns; the editor's write protection and tab
// stops are as before afterwards and the pasted text is selected.
void Paste_Into_Letter(const std::string& clip_text, basic::Int32 clip_length);
// A copied block laid out for the letter: a paragraph per line, each beginning with a tab, the
// cells trimmed with a tab between them.
std::string Letter_Block_Text(const std::string& clip_text);

