#pragma once
// The printed worksheet: its amount columns cut into ranges that fit across a page, each range's
// rows cut into blocks that fit down a page, every page opened by the page heading (stamp, header
// text, client line, title, case line and column captions), the rows with their titles, amounts,
// rules, blank lines, boxes, frames and shading, and after the last range the worksheet's notes.
// Subworksheets print through the display slot, worksheet 2.

#include <string>

#include "platform/basic/basic.h"
#include "platform/draw/draw.h"

// ---- the driver and the fitting -------------------------------------------------------------------
extern basic::Int16 gFirstRowOnPage, gLastRowOnPage;  // the rows of the block that go on this page
extern basic::Int16 gPageFull;        // a row of the block did not fit
extern float gRowBlockHeight;         // height the block's printed rows take (printer pixels)
extern basic::Int16 gRowBlockLines;   // lines they take
extern basic::Int16 gEmptyItemSkipped;  // an empty worksheet was left out (not while previewing)
extern basic::Int16 gHeadingLines;    // lines of the heading of the current range
extern float gHeadingHeight;          // its height
extern basic::Array1<std::string> gPrintRowCaptions;  // row titles of the worksheet printing (1-127)
extern basic::Int16 gPrintingPathWs;  // a custom subworksheet (gPathWs) prints in the display slot
extern basic::Int16 gCumulativePeriods;  // the subworksheet printing carries cumulative periods
// The listings printed through the display slot a page table at a time. The allowed-amount listing
// of a target (its position 1-57; 0 none) and whether it has printed its first page; the first
// activity of the activities listing's table printing, and of its first table.
extern basic::Int16 gK1TargetPrinted;
extern basic::Int16 gK1ListingContinued;
extern basic::Int16 gListingPage, gListingFirstPage;
// The heading of a passive activity's item worksheet that follows its K-1 worksheet on the same
// page is the K-1 worksheet's: the activity whose K-1 worksheet was empty, and the page on which
// the last K-1 worksheet heading printed.
extern basic::Int16 gLastHeadingActivity;
extern basic::Int16 gActivityHeadingPage;

// ---- the heading ------------------------------------------------------------------------------------
extern basic::Int16 gContentsMode;  // the table of contents or the index prints
extern basic::Int16 gIndexMode;     // with gContentsMode: the index
extern basic::Int16 gContentsPageCount;  // pages of the current list ended so far
extern basic::Int16 gNoteIndex;     // the note printing (gNotes)
extern basic::Int16 gNoteContinued; // a line of that note has printed on an earlier page
// Set by the printers of the graph page and the analyzer report around their headings: the title
// only (graph: not even that), no column captions.
extern basic::Int16 gPrintingGraph, gPrintingAnalyzer;

// ---- the body -----------------------------------------------------------------------------------------
extern basic::Int16 gRowIndex, gRowKind;
extern basic::Int16 gLastLineSpacer;  // the line printed last was a rule line or a blank line
extern basic::Int16 gRuleSuppressed;  // no rule prints until a plain row has printed
extern basic::Int16 gPageColumnCounter;  // the printed column within the page, from 1
extern basic::Int16 gPrintColumn;        // the display column printing
extern std::string gRuleChar;            // "-" or "="
extern basic::Int16 gFrameOpen, gFrameClose;  // line-by-line frames: opened, closing
extern basic::Int32 gShadeTopOffset;

extern basic::Int16 gBatchPage;       // first batch line of the page table printing
// An empty worksheet printed with empty worksheets on, its first choice row holding nothing in
// the first column: its empty choice cells print the answers the worksheet starts with (their
// defaults, the filing status of the federal main worksheet on worksheet 21), the plan keeping 0.
extern basic::Int16 gChoiceDefaultsSet;

void Print_Worksheet(basic::Int16& worksheet, basic::Int16 item);
// Readies the batch-input worksheet 30 for Print_Worksheet: its lines print through the display
// slot, 52 at a time, while the first element of gBatchLines is set.
void Prepare_Batch_Ws_Print();
void Fit_Row_Block(basic::Int16 item);
basic::Int16 Lines_That_Fit(basic::Int16 heading, basic::Int16 wanted, basic::Int16 continued, basic::Int16 item);
void Print_Ws_Heading(basic::Int16 worksheet);
void Print_Ws_Body(basic::Int16 item);
void Print_Ws_Cell(basic::Int16 worksheet);
void Print_Rule_Row(basic::Int16 worksheet);
void Draw_Column_Frame_Lines(basic::Int16 worksheet);
void Measure_Ws_Heading();
basic::Int16 Caption_Worksheet(basic::Int16 worksheet);
basic::Int16 Case_Line_Count(basic::Int16 worksheet);
basic::Int16 Column_Caption_Line_Count(basic::Int16 worksheet);
// The caption of a note: the row's label, ": ", the column's case-line text, " (continued)" when
// the note continues from an earlier page, and ":".
void Continued_Caption(std::string& text, basic::Int16 display_column);
void Print_Row_Label(std::string& label, basic::Int16 worksheet, basic::Int16 item, basic::Int16 row);
// The value a printed cell shows: in the Difference and Adjustment layouts the third column of a
// group (the second in Adjustment) is worked out for the page from the other two and never
// written into the plan.
double Printed_Cell_Value(basic::Int16 worksheet, basic::Int16 row, basic::Int16 display_column);
// The printed text of a text cell (choice, date and plain-number rows), before it is cut to its field.
std::string Printed_Text_Cell(basic::Int16 worksheet, basic::Int16 row, basic::Int16 display_column);
// The label of a page of the contents or the index: i, ii, iii, iv ... for contents pages, X-1,
// X-2 ... for index pages.
std::string Contents_Page_Label(basic::Int16 count, basic::Int16 index);

// ---- the page style, shared by the reports that print their rows one at a time ---------------------
namespace page_style {
// The page style flags of the settings.
bool Frame_Headings();
bool Frame_Captions();
bool Frame_Cases();
bool Frame_Rows();
bool Shade_Headings();
bool Shade_Captions();
bool Shade_Cases();
bool Shade_Rows();
bool Bold_Headings();
bool Bold_Rows();
bool Bold_Title();
bool Double_Size_Title();
bool Ruler_Under_Title();
bool Any_Column_Box();  // a box over the caption column or the case groups

// One printed line's height on the printer, in printer pixels.
float Line_Height();
// The current position on the page in the device's units: the printer's CurrentY or the preview's y.
basic::Int32 Current_Y();
draw::HDC Current_DC();
// A rule from x over width at y (pen 4 on the printer, 1 on the preview page).
void Line_At(basic::Int32 x, basic::Int32 width, basic::Int32 y, float height, float divisor, const std::string& rule,
             basic::Int16 pen_style);
// A box: framed by a solid black pen, filled light grey or with the hollow colour.
void Box(basic::Int32 x1, basic::Int32 y1, basic::Int32 x2, basic::Int32 y2, bool pen_on, basic::Int16 pen_width,
         bool fill_grey, basic::Int32 hollow_colour);

// The bold switch of headings and rows on the printer and the preview page, kept for the switch back.
struct Bold_Switch {
  bool was = false;
  bool on = false;
  void Set(bool bold);
  void Undo();
  ~Bold_Switch() { Undo(); }
};

// The frame and shading of one area (left to right) at the current line: the opening segment with
// the top edge while gFrameOpen is False, the closing one with the bottom edge while gFrameClose is
// True. Nothing on a text file.
void Draw_Frame_Area(basic::Int32 left, basic::Int32 right, bool shade, bool frame);
basic::Int32 Caption_Area_Left();
basic::Int32 Caption_Area_Right();
// The segment of the current line over the caption column and over the amount fields of a page
// that shows that many columns.
void Draw_Frame_Line(basic::Int16 shown_columns);
}  // namespace page_style
