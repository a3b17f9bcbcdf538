#pragma once
// The plan's print settings as a plan file carries them ("UL" to "PK", "PB", "PP", "SO", "PF",
// "H1", "F1") and the graph settings ("GF", "GT", "LT", "RT", "BT"). The printing code and the
// graph window read them.

#include <string>

#include "platform/basic/basic.h"

extern basic::Int16 gPrintUnderlines;
extern basic::Array1<basic::Int16> gSeparatePage;   // (0) one worksheet a page, (1) skip empty inputs
extern basic::Array1<basic::Int16> gPrintEmptyWs;   // (0) empty worksheets, (1) the file name
extern basic::Array1<basic::Int16> gPrintIndex;     // (0) the index, (1) the notes
extern basic::Array1<basic::Int16> gPrintContents;  // (0) the contents, (1) custom subworksheets
extern basic::Array1<basic::Int16> gStampStyle;     // (0) date and time stamp, (1) page number position
// The thirteen page style flags of "SO", in the record's order.
extern basic::Array1<basic::Int16> gPageStyleFlags;  // (1-13)
// The printer font and margins of "PF".
extern std::string gPrintFontName;
extern float gPrintFontSize;
extern basic::Int16 gPrintFontBold, gPrintFontItalic;
extern float gLeftMargin, gRightMargin, gTopMargin, gBottomMargin, gLetterTopMargin;
extern basic::Int16 gPrintFullWidth, gPrintFullHeight;
extern std::string gHeaderText, gFooterText;  // lines joined by CR LF
extern basic::Int16 gPrintListCustom;         // the print list was chosen by hand
extern basic::Int16 gAutoSelectActive;        // "AA"

extern basic::Int16 gGraphSeries, gGraphType, gGraphPatterns;
extern basic::Array1<basic::Int16> gGraphStyle;  // (0) style, (1) labels
extern basic::Array1<basic::Int16> gGraphWsNums, gGraphRows;  // (1-4) the user series
extern std::string gGraphTitle, gGraphLeftTitle, gGraphRightTitle, gGraphBottomTitle;

void Reset_Plan_Print_Settings();
