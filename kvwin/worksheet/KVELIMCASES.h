#pragma once
// The column chooser's rules: one check box per column or per case of the plan, in the mode the
// caller sets before the show, at most one flag: none for Print Columns (the print options), Hide
// Columns, Protect Columns, the columns of a client letter link, Print Cases (the analyzer's page
// setup), the cases a security lot is included in, Delete Cases (the assumptions dialog, through
// gFromAssumptionsDialog) and Overwrite (a merge). Its window (Eliminate_Cases_Frm) shows the boxes
// where these rules place them (twips).

#include <array>
#include <functional>
#include <string>

#include "platform/basic/basic.h"

struct Letter_Link;

extern basic::Int16 gHideColumnsMode;          // the caller asks for Hide Columns
extern basic::Int16 gProtectColumnsMode;       // the caller asks for Protect Columns
extern basic::Int16 gLetterLinkColumnChooser;  // the caller asks for the columns of a letter link
extern basic::Int16 gPrintCasesMode;           // the caller asks for the cases to print
extern basic::Int16 gIncludeSecurityMode;      // the caller asks for the cases of a security lot
extern basic::Int16 gOverwriteCasesMode;       // the caller asks for the cases a merge overwrites
extern basic::Int16 gHiddenColumnsChanged;     // Hide Columns' OK changed a flag
extern basic::Int16 gProtectedColumnsChanged;  // Protect Columns' OK changed a flag
extern basic::Int16 gSelectedLinkIndex;        // the letter link chosen in the links dialog (1-based)
// The include-in choice of a security lot as its caller holds it: the position of the analyzer's
// include-in list (0 every case, 1..n one case, n + 1 several, the last none) and the case mask
// (bit c - 1 for case c, -1 every case, 0 none); the chooser reads and writes both.
extern basic::Int16 gIncludeInPosition;
extern basic::Int32 gIncludeInMask;
extern basic::Int16 gLastIncludeInIndex;   // the lot dialog's position before "Multiple" was picked
extern basic::Int16 gAnalyzerGridChooser;  // the choice comes from an include-in cell of the analyzer grid
extern basic::Int16 gSecurityLotChanged;   // grid form: the lot's mask changed

struct Eliminate_Cases_Form {
  enum Mode {
    Print_Columns,
    Hide_Columns,
    Protect_Columns,
    Letter_Link_Columns,
    Print_Cases,
    Include_Security,
    Delete_Cases,
    Overwrite
  } mode = Print_Columns;
  std::string caption = "Print Columns";
  basic::Int32 help_context = 12917;
  basic::Int16 count = 0;     // boxes used, 1 to count (letter link mode: box 0 too)
  basic::Int16 required = 0;  // Delete Cases: how many cases go
  std::string noun = "Case", plural;
  std::array<std::string, 21> box_caption{};
  std::array<bool, 21> checked{}, enabled{}, visible{}, started{};
  basic::Int16 last_clicked = 0;  // letter link mode: the box clicked last
  // Where the window shows the controls (twips).
  std::array<double, 21> box_left{}, box_top{}, box_width{};
  double width = 3375, height = 3975;
  double ok_left = 2400, cancel_left = 2400, help_left = 2400;
  double ok_top = 240, cancel_top = 1800, help_top = 3360;
  bool hidden_label = false;  // "* Hidden Column" under the boxes
  double hidden_label_left = 0, hidden_label_top = 3840;
  bool closed = false;
  bool accepted = false;  // its OK stored the choice
};

// Load per the mode flags; a click of a box; OK (false while the dialog stays open); Cancel
// (message 666 when boxes differ from what Load showed, nothing stored).
void Load_Eliminate_Cases(Eliminate_Cases_Form& form);
void Eliminate_Cases_Click(Eliminate_Cases_Form& form, basic::Int16 box);
bool Eliminate_Cases_OK(Eliminate_Cases_Form& form);
void Eliminate_Cases_Cancel(Eliminate_Cases_Form& form);
// Shows the chooser in the mode the caller set (the window installs the show; tests script it).
// The chooser is one modal dialog in gModalCount: counted here, unless its caller counts it
// already around its own show (the analyzer's grid, the page setup dialogs).
enum class Chooser_Count { Here, By_Caller };
// True when its OK stored the choice, false when it was cancelled.
bool Show_Column_Chooser(Chooser_Count count = Chooser_Count::Here);
// The include-in list's position of a case mask: 0 every case, the case of a mask of one, n + 1
// ("Multiple") for several but not all, the last position ("None") for none.
basic::Int16 Include_In_Position(basic::Int32 mask);
std::function<void(Eliminate_Cases_Form&)>& Column_Chooser_Show_Hook();
// The main window's Hide Columns and Protect Columns commands: the chooser in that mode, then, when
// a flag changed, the windows laid out or recoloured and the cursor moved off a hidden column.
void Hide_Columns_Command();
void Protect_Columns_Command();
// The client letter's part of a link's new columns: the link's text selected, its tab stops set
// for the display columns first..last (none for one cell), the editor's state kept. The letter
// window installs it; it is not part of this version, so until then only the link's columns change.
// The security analyzer needs no hook: it sets gIncludeSecurityMode and reads gIncludeInPosition
// and gIncludeInMask around its show.
std::function<void(const Letter_Link& link, basic::Int16 first, basic::Int16 last)>& Letter_Link_Columns_Hook();
