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

// Clears the output-device flags and the sink (tests).
void Reset_Output_Device();
