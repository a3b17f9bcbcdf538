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
// (".txt", ".xls", ".prn", ".pdf"), or the name "KARVEL" in the working folder for an unnamed plan.
std::string Default_Print_Path(basic::Int16 target);
// Marks every worksheet in use for printing; the plan is not marked changed.
void Select_All_Active();
// The item the active window shows, for printing it alone: the analyzer report while the analyzer
// window is open; the client letter or a form from its own window; else the worksheet of the
// active worksheet window (the custom subworksheet the display slot stands for, the federal main
// worksheet when no worksheet window is active).
basic::Int16 Active_Window_Print_Item();
// Sets up the job the request asks for and runs it through run_job, which the dialog gives its
// progress box (without one the job runs at once). Returns True when the job ran to its end; a
// file that could not be written shows message 734.
basic::Int16 Run_Print_Request(const Print_Request& request,
                               const std::function<void(const std::function<void()>& job)>& run_job = {});

// ---- Page Setup -----------------------------------------------------------------------------------
// The ten check boxes of Page Setup, in their order: Filename, Underlines, Notes, Custom
// worksheets, Table of Contents, Index, Empty rows (not printed), Empty worksheets (not printed),
// One worksheet per page, Use default header/footer.
constexpr int kPageSetupBoxes = 10;
struct Page_Setup_Values {
  basic::Int16 Box[kPageSetupBoxes] = {};
};
Page_Setup_Values Page_Setup_From_Settings();
// OK: applies the boxes; a change marks the plan changed and the preview stale. True when changed.
bool Apply_Page_Setup(const Page_Setup_Values& values);
// Save as Default: the boxes' keys of section Prints and the printer font. False when a write failed.
bool Save_Page_Setup_Default(const Page_Setup_Values& values);

// ---- Header and footer ------------------------------------------------------------------------------
// OK: the texts (lines joined by CR LF) become the plan's; a change marks it changed. True when changed.
bool Apply_Header_Footer(const std::string& header, const std::string& footer);
// Save as Default: both texts in their stored form. False when a write failed.
bool Save_Header_Footer_Default(const std::string& header, const std::string& footer);
