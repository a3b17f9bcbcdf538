#pragma once
// The page state of a print job and the routines that measure and move through a page on any
// output device: the page measures before a job, the line advance, a centred line, the end of a
// printer page, the time of the date/time stamp and the stamp's position code.

#include <functional>
#include <string>

#include "platform/basic/basic.h"

// Page state of the current job.
extern basic::Int16 gPageNo;        // current page from 1; 0 = no page open or the job stopped
extern basic::Int16 gPrintAbort;    // the job is to stop
extern basic::Int16 gLinesUsed;     // lines completed on the current page
extern float gPageY;                // position in the page body, printer pixels from gTopMarginPx
extern float gDevLineHeight;        // the printer's TextHeight("9") in printer pixels
extern basic::Int16 gCharsPerLine;  // characters per printed line (and per text-file line)
extern basic::Int16 gLinesPerPage;
extern float gPageHeightPx;         // printable height, printer pixels
extern basic::Int16 gUsableColumns;  // character columns between the left and right margins
extern basic::Int16 gUsableLines;    // lines between the top and bottom margins
extern float gUsableHeight;          // height between the margins, printer pixels
extern float gPageSlackPx;           // what is left of gUsableHeight below the last whole line
extern float gTopMarginPx;           // the top margin's position, printer pixels (the job loop's)
// The caption of the progress box's page label ("Printing Page 3...").
extern std::string gPrintingPageText;

// The laid-out page of the column layout: its used width, the offsets from its left and right
// and its centre, in the units of the current device.
extern basic::Int32 gPageUsedWidth, gPageLeftOffset, gPageRightOffset, gPageCentreX;

void Page_Metrics_Setup();
float Twips_To_Printer_Pixels(float value);
void Advance_Lines(basic::Int16 count);
void Print_Centered_Line(std::string text);
void End_Page();
// The progress box's page label counts the page being finished ("Printing Page 3...").
void Show_Printing_Page();
// Every pass of a job starts the label at its first page ("Printing Page 1..."), whatever the
// last job or copy came to.
void Start_Printing_Page();
// Repaints the progress box at once; the box sets what does it while it is up.
std::function<void()>& Printing_Box_Refresh_Hook();
void Refresh_Printing_Box();
std::string Time_Stamp_Text();
basic::Int16 Stamp_Position(basic::Int16 style);

// True while the job runs: a page open and no stop asked for.
inline bool Job_Running() { return gPageNo >= 1 && !gPrintAbort; }
// Stops the job: no page open, the stop flag set.
void Stop_Print_Job();

// Clears the page state (tests).
void Reset_Page_State();
