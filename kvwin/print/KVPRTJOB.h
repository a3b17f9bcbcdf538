#pragma once
// The road of a print job: the print settings of the settings file, the page frame (page break,
// header, footer and the page stamps), the column layout across pages, the item dispatcher, the
// job loop and the two job runners (printer and PDF; text files).

#include <functional>
#include <string>

#include "platform/basic/basic.h"

// ---- print settings (sections Prints, Printer_Fonts, Margins, Headers, Footers) ----------------
// The settings are held in the plan's print globals (KVPRTSET.h), which the plan file carries too:
// gSeparatePage(1) leaves out input rows that hold 0 in every printed column, gPrintEmptyWs(1)
// prints the client file's name, gPrintIndex(1) the cell notes, gPageStyleFlags(9) bold headings.
extern basic::Int16 gLoadingPrintSettings;  // True only while the print settings load
// Reads the print settings of the settings file in use into the print globals.
void Load_Print_Settings_From_Ini();
// Section Printer_Fonts onto the printer: a name it refuses leaves its font as it was, and one
// holding stray characters also puts the stored font back to Arial 10; size, bold and italic only
// once the name was taken. gPrintFontName and the rest follow the printer.
void Load_Printer_Font_Setting();
// The print list of the settings: all marks cleared, then Auto_Select_Active, Print_Ws_List and
// the marks of the letter, the forms and the graph (each only when it can print).
void Load_Default_Print_List();
// Installs Load_Print_Settings_From_Ini as what Load_Print_Settings runs (program start-up).
void Install_Print_Settings_Hook();
// Moves the stored margins by a quarter inch when the printer's printable area relates to the
// paper otherwise than on the printer they were saved for (the flags: the saved printer printed
// to the paper's edges across, and down).
void Fit_Print_Offsets(basic::Int16& width_flag, basic::Int16& height_flag);
// The stored form of a header or footer text in the settings file: each CR LF as "||".
std::string Header_Text_Stored(const std::string& text);
std::string Header_Text_From_Stored(const std::string& stored);

// ---- page frame ---------------------------------------------------------------------------------
extern std::string gStampText;  // the job's date/time text
extern basic::Int16 gHeaderBlockLines, gFooterBlockLines, gHeaderTextLines, gFooterTextLines;
extern basic::Int16 gTitleBlockLines, gFrameLines;
extern float gHeaderBlockHeight, gFooterBlockHeight, gHeaderTextHeight, gFooterTextHeight;
extern float gTitleBlockHeight, gFrameHeight;
extern basic::Int16 gTopMarginLines, gBottomMarginLines;
extern float gBottomMarginPx;
// Set by a schedule printer when a block did not fit on its page; every page break clears it.
extern basic::Int16 gBlockOverflow;

void Measure_Header_Footer();
// The worksheet title block of the current item: its title line in the title font (two lines in
// the double size), an activity's type line likewise, and the blank line under them.
void Print_Ws_Title();
void Page_Break(basic::Int16 flag);
void Print_Stamp_Line(std::string& page_text, std::string& stamp_text);
void Print_Footer_Stamp_Line(std::string& page_text, std::string& stamp_text);
void Print_Date_Stamp(std::string& stamp_text);
void Print_Page_Number(std::string& page_text);
void Print_File_Name_Line();
basic::Int16 Has_Header_Footer();
// "Page: n", the text of the page-number stamp; on the contents pages their own number alone
// (i, ii, iii ...), on the index pages ...
std::string Page_Number_Text();
// Writes text at place 1 (left from x), 2 (centred on x) or 3 (right-aligned to end at x), on any
// device, without a line end.
void Print_Text_At(const std::string& text, basic::Int32 x, basic::Int16 place);

// ---- column layout ------------------------------------------------------------------------------
extern basic::Int16 gColumnsFit;       // the caption and at least one amount column fit across
extern basic::Int16 gColumnsPerPage;   // amount columns on a page
extern basic::Int16 gFirstColumn, gLastColumn;  // display columns of the range being printed
extern basic::Int32 gCaptionWidth;     // the row-title column, device units; 0 = measure again
extern basic::Int16 gPrintColumnCount;  // display columns that print
extern basic::Int16 gColumnsSkipped;   // the plan's columns left out of the print
extern basic::Int16 gAnalyzerLayout;   // the analyzer report lays out its own columns
extern basic::Int32 gPrinterCaptionWidth, gPreviewCaptionWidth;  // measured once per device and job
extern basic::Int32 gSpaceWidth;       // one blank on the device, at least 1
// The table: where the row titles start, the distance of its right edge from the right end of
// the used width, the left edge of the first amount field and the distance between two fields.
extern basic::Int32 gTableLeftOffset, gTableRightOffset;
extern basic::Int32 gFirstFieldX, gColumnPitch;
extern basic::Int32 gPreviewPageWidth;
extern float gFrameAllowanceX, gFrameAllowanceY;  // room for frame lines beside and above the table
// Lays out the item's columns on the current device and checks that every group across leaves
// four body lines; message 699 and gColumnsFit False when not.
void Fit_Columns_Across(basic::Int16 column_count, basic::Int16 item);
void Layout_Columns(basic::Int32 width, basic::Int16 printed_columns);
void Set_Frame_Allowance();
// The widest amount a field holds: "-" and the digits setting's nines in the number format.
std::string Build_Number_Mask();
// Raises width to the widest row title the job can print, measured on the current device.
void Row_Titles_For_Width(basic::Int32& width);
// Moves gFirstColumn past columns left out of the print and sets gLastColumn to the last of at
// most gColumnsPerPage printed columns (mode 0: the worksheet's print-column test; else flags).
void Next_Column_Range(basic::Int16 last, basic::Int16 skipped, const basic::Array1<basic::Int16>& flags,
                       basic::Int16 mode, basic::Int16 item);
void Next_Column_Range();
// True when a data column is left out of the print.
basic::Int16 Is_Column_Left_Out(basic::Int16 data_column, basic::Int16 item);
// The right edge of the amount field of display column c of the current range, device units.
basic::Int32 Column_Right_Edge(basic::Int16 c);

// ---- print list, dispatcher, job loop, runners --------------------------------------------------
extern basic::Int16 gPrintItem;      // the one item of a single-item job
extern basic::Int16 gPrintCopies;
extern basic::Int16 gPrintJobDone;
extern basic::Int16 gEmptyWsSkipped;
extern basic::Int16 gPrintFromPreview;

// (0) True while the state-specification column layout is in force for printing.
extern basic::Array1<basic::Int16> gPrintItemState;

// The printers of the items that are no worksheet, filled by their owners at start-up. An item
// whose printer is empty prints nothing, and the end of the job names it (message 745).
struct Print_Item_Printers {
  std::function<void()> client_letter;    // -4
  std::function<void()> analyzer_report;  // 89
  std::function<void()> form_4868;        // -8
  std::function<void()> vouchers;         // -2
  std::function<void()> w4_form;          // -7
};
Print_Item_Printers& Print_Item_Hooks();

// True when a list position of the print list is marked.
basic::Int16 Any_Print_Item_Marked();
void Print_Items();
void Print_Job_Loop();
void Run_Printer_Job();
void Print_Job_To_File();

// Clears the job state of this file (tests).
void Reset_Print_Job_State();
