#pragma once
// The output-device flags and the output-line primitive of the printing layer.
//
// With gOutToPrinter and gOutToPreview both clear, a line goes to the text file open on the file
// number, followed by carriage return and line feed. Nothing is written while gLastDevError is set;
// a failure stores its run-time error number there.

#include <functional>
#include <string>

#include "platform/basic/basic.h"

extern basic::Int16 gOutToPrinter;  // output goes to the printer
extern basic::Int16 gOutToPreview;  // output goes to the preview page
extern basic::Int16 gPdfMode;       // output is built as PDF content

void Dev_Print_Line(basic::Int16 file_number, const std::string& text);

// Where lines go while output goes to the printer or the preview; the page engine installs it.
// It returns 0 or the run-time error number of its failure (7 and 482 also stop the print job).
std::function<int(const std::string& text)>& Device_Line_Sink();

extern basic::Int16 gPrintSingleItem;
extern basic::Int16 gFieldWidth;  // print width of a number column

// The width of the text on the current output device: the page engine's measure while printing or
// previewing, the length in characters for a text file.
basic::Int16 Output_Text_Width(const std::string& text);
std::function<basic::Int16(const std::string& text)>& Output_Text_Width_Hook();  // print only one item

// Reads the print and calculation settings again; installed by the print settings code.
std::function<void()>& Load_Print_Settings_Hook();
void Load_Print_Settings();

// Clears the output-device flags and the sink (tests).
void Reset_Output_Device();
