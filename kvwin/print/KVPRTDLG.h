#pragma once
// What the Print dialog does with its choices: the target, the items, the copies and the file.

#include <functional>
#include <string>

#include "platform/basic/basic.h"

enum Print_Items_Choice : basic::Int16 {
  kPrintCurrentWorksheet = 0,  // the worksheet of the active window (the federal main worksheet without one)
  kPrintAllActive = 1,         // every worksheet in use
  kPrintMarked = 2             // the worksheets marked in the list
};

struct Print_Request {
  basic::Int16 Target = 0;  // Print To code: 0 printer, 1 text, 2 Excel, 3 Lotus, 4 PDF
  basic::Int16 Items = kPrintCurrentWorksheet;
  basic::Int16 Copies = 1;
  std::string Path;         // the file of targets 1 to 4
};

// The captions of the five targets, in code order.
const char* Print_Target_Caption(basic::Int16 target);
// The file a target writes when the user names none: the plan's path with the target's extension
// (".kvp", ".txt", ".prn", ".pdf"), or the name "KARVEL" in the working folder for an unnamed plan;
// "" for the printer. The Save As dialog of a file target proposes the same name (none without a plan).
std::string Default_Print_Path(basic::Int16 target);
// Whether the automatic selection marks the item: a worksheet in use (no state specification)
// with something to print, the activities and their copies with something to print, or either
// one while empty worksheets print. Never the letter, the forms, the graph or the headings.
basic::Int16 Is_Ws_Active_For_Print(basic::Int16& item);
// Rebuilds the print list as the automatic selection of every active item: worksheets, custom
// subworksheets (when they print at all) and each activity's item and K-1 worksheets; the letter,
// the forms and the graph keep their marks while they can print; the headings lose theirs (their
// groups are marked worksheet by worksheet, never a state specification's). In place of a list the
// preparer marked, a selection that differs marks the plan changed (not during a save); outside a
// save the preview is marked stale. The callers redraw the worksheet list.
void Select_All_Active();
// The item the active window shows, for printing it alone: the analyzer report while the analyzer
// window is open; the client letter or a form from its own window; else the worksheet of the
// active worksheet window (the custom subworksheet the display slot stands for, the federal main
// worksheet when no worksheet window is active).
basic::Int16 Active_Window_Print_Item();
// The single item's place in the print list and its activity, set by Current_Print_Item.
extern basic::Int16 gPrintItemPos;       // list position of the item (its parent's for a subworksheet)
extern basic::Int16 gPrintItemActivity;  // the activity an item or K-1 worksheet window shows, else 0
extern basic::Int16 gOpenItemActivity;   // the current activity while a window shows worksheet 84 or 64
// The item of the active window (Active_Window_Print_Item) with its list position and activity;
// the flags of items that cannot print now (no letter, form or graph; worksheet 12 outside a
// minor-child plan) are cleared and the two headings give their groups their selection again.
// any_selected becomes True when any flag is left set (it is never made False here).
void Current_Print_Item(basic::Int16& any_selected);
// What the Print dialog opens on. The item of the active window is found (Current_Print_Item); the
// dialog prints it alone when nothing is marked and the list is not the automatic selection, or
// while the analyzer window is open; otherwise it keeps its last range. Outside the analyzer the
// list is made the selection of all active items when nothing is marked or the automatic selection
// is in force, else redrawn as it stands. The item the first range option names: the analyzer
// report, the active worksheet window's worksheet, the graph, a form (not while sending a PDF) or
// the client letter from their own windows; kNoPrintDialogItem when no window shows one, and the
// single-item range is then given up.
constexpr basic::Int16 kNoPrintDialogItem = -32768;
basic::Int16 Print_Dialog_Start_Item();
// Sets up the job the request asks for and runs it through run_job, which the dialog gives its
// progress box (without one the job runs at once). Returns True when the job ran to its end; a
// file that could not be written shows the "Print To File Error" box (a PDF its writer's box) and
// clears gFilePath.
basic::Int16 Run_Print_Request(const Print_Request& request,
                               const std::function<void(const std::function<void()>& job)>& run_job = {});

// ---- the Copies box ------------------------------------------------------------------------------
// A key typed in the Copies box: digits and Backspace only, so a count holds two digits at most: a
// digit typed into two digits with nothing selected, or with the caret after the second, first
// cuts the text to its first digit. False when the key is dropped; text and caret may be cut.
bool Copies_Key_Press(std::string& text, int& caret, int selection_length, char key);
// Leaving the Copies box: the count, 1 at least; a count below 1 that was typed shows message 686
// (refused is then True, and the box takes the focus again). The text becomes the count's digits.
basic::Int16 Copies_Lost_Focus(std::string& text, bool& refused);
// What every button of the Print dialog but Cancel checks first: True to go on (an empty box
// becomes 1), False when the box holds a count below 1.
bool Copies_Check(std::string& text);

// ---- OK: the file, its errors and the closing ---------------------------------------------------
// The Save As dialog of a file target (1 to 4): title, help context, default extension, the filter
// of all four file kinds with the target's own chosen, and the name proposed: the client file's
// folder and base name with the target's extension, none when no client file is loaded. attach:
// the Print To frame reads "Attach" (Send mode).
struct File_Dialog_Settings;
void Print_File_Dialog_Settings(basic::Int16 target, bool attach, File_Dialog_Settings& settings);
// OK's file step: the Save As dialog for the target. True with gFilePath the chosen file and
// gClientFolder its folder; False (gFilePath "") when it was cancelled or failed.
bool Choose_Print_File(basic::Int16 target, bool attach);
// After a file job that failed on its device: a beep and the box "Print To File Error" with the
// platform's text of the error; the file is forgotten (gFilePath ""). True when there was an error.
bool Report_Print_File_Error();
// Whether a finished job closes the dialog: not while a form of the job (1040-ES vouchers, W-4,
// 4868, in that order) failed to print for want of room on the page; each OK that follows clears
// one of those flags. A job that did not finish leaves the dialog open.
bool Print_Dialog_Closes();

// ---- the default print list --------------------------------------------------------------------------
// The stored form of the marked list: a blank and the window number of each marked list position
// up to the first heading, then the second heading when it is marked.
std::string Print_Ws_List_Text();
// The Print dialog's Save as Default: section Prints' list keys (an automatic selection stores no
// list), message 610 or 587. False when a write failed.
bool Save_Print_List_Default();
// Restore Default: the marks cleared and read again from the settings, the worksheet list redrawn.
void Restore_Print_List_Default();

// After a sent PDF, in the online installation: message 100 offers the file to the client's online
// documents; on Yes the integration library takes it (a NUL-padded path buffer of 260 characters)
// and message 101 tells how it went ("^1un" when it failed). gFilePath becomes the path the library
// hands back. Nothing happens outside the online installation.
void Offer_Pdf_To_Online_Documents();

// ---- Page Setup -----------------------------------------------------------------------------------
// The ten check boxes of Page Setup, in their order: Filename, Underlines, Notes, Custom
// worksheets, Table of Contents, Index, Empty rows (not printed), Empty worksheets (not printed),
// One worksheet per page, Use default header/footer.
constexpr int kPageSetupBoxes = 10;
struct Page_Setup_Values {
  basic::Int16 Box[kPageSetupBoxes] = {};
};
Page_Setup_Values Page_Setup_From_Settings();
// OK: applies the boxes; a change marks the plan changed, the backup due and the preview stale,
// rebuilds the worksheet list when the custom or empty worksheets box changed, and takes the saved
// header and footer when the default is asked for and the plan has neither. True when changed.
bool Apply_Page_Setup(const Page_Setup_Values& values);
// A table of contents or an index needs page numbers: with page numbers off and either asked for,
// the page number goes to the top right and message 220 says so.
void Page_Numbers_For_Contents(basic::Int16 contents, basic::Int16 index);
// Save as Default: the boxes' keys of section Prints and the printer font. False when a write failed.
bool Save_Page_Setup_Default(const Page_Setup_Values& values);

// ---- Header and footer ------------------------------------------------------------------------------
// What the header and footer dialog's three boxes hold; lines joined by CR LF.
struct Header_Footer_Texts {
  std::string client_name, header, footer;
};
// Load: the plan's client name, and its header and footer, or the saved defaults when the Page
// Setup box asks for the default and the plan has neither.
Header_Footer_Texts Header_Footer_On_Load(bool use_default);
// Restore Default: the header and footer saved in the settings file; the client name stays.
void Header_Footer_Restore(Header_Footer_Texts& texts);
// OK: the trimmed client name and the texts as typed become the plan's, each change marking the
// plan changed, the backup due and the preview stale. With a saved default, the default box on
// and the plan now without header and footer, message 142 asks whether to stop supplying the
// default; Yes clears gSupplyDefaultHdrFtr and the box. True when something changed.
bool Header_Footer_Ok(const Header_Footer_Texts& texts, bool& use_default);
// Cancel: message 666 when a box differs from the plan (the client name untrimmed); nothing applied.
void Header_Footer_Cancel(const Header_Footer_Texts& texts);
// Save as Default: OK without closing, then both texts in their stored form (message 610, or 587
// when a write failed). False when a write failed.
bool Header_Footer_Save(const Header_Footer_Texts& texts, bool& use_default);
// OK on the header and footer alone, the client name kept. True when changed.
bool Apply_Header_Footer(const std::string& header, const std::string& footer);
// Save as Default on the header and footer alone.
bool Save_Header_Footer_Default(const std::string& header, const std::string& footer);

// ---- Plan to PDF ---------------------------------------------------------------------------------
// The PDF of the plan's print list (all items in use when none is marked) for an online save: the
// file is the plan's base name with ".PDF" in the user's data folder, written without the progress
// box and with messages answered automatically, in the plan style unless the user settled on a
// style of their own. The path comes back in path; the file exists only when the job wrote it.
// The print target, path, single-item choice and automatic mode are as they were afterwards.
void Print_Plan_To_Pdf(std::string& path);

// ---- the printer choice ----------------------------------------------------------------------------
// What the Print dialog's printer label shows: the printer's name, " on " and its port (" on "
// also when the port is empty). The label shows it as plain text, so an "&" of the name shows as
// it is.
std::string Printer_Label_Text();
struct Printer_Setup_Choice {
  std::string name;      // a name of printer::Printer_Names()
  int paper = 1;         // a paper code of that printer
  int orientation = 1;   // 1 portrait, 2 landscape
};
// The printer the user chose in the printer setup: the printer object takes it with its paper and
// orientation and keeps its font; the margins are fitted to its printable area; the choice is kept
// in the program's settings (section Windows, key Device: name, driver, port), never as the
// desktop's default. False (message 706) when the printer cannot be opened; nothing changes then.
bool Apply_Printer_Choice(const Printer_Setup_Choice& choice);
// The printer of the program's settings, when it is still installed (the print settings' load).
void Select_Chosen_Printer();
