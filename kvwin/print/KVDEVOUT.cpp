// The output-line primitive and the output-device flags.
#include "kvwin/print/KVDEVOUT.h"

#include "kvwin/common/KVFILEIO.h"

using basic::Int16;

Int16 gOutToPrinter = 0;
Int16 gOutToPreview = 0;
Int16 gPdfMode = 0;

std::function<int(const std::string& text)>& Device_Line_Sink() {
  static std::function<int(const std::string&)> sink;
  return sink;
}

void Dev_Print_Line(Int16 file_number, const std::string& text) {
  if (gLastDevError) return;
  int err = 0;
  if (gOutToPrinter || gOutToPreview) {
    if (Device_Line_Sink()) err = Device_Line_Sink()(text);
  } else {
    err = File_Write_Line(file_number, text);
  }
  if (err && gLastDevError == 0) gLastDevError = static_cast<Int16>(err);
}

void Reset_Output_Device() {
  gOutToPrinter = 0;
  gOutToPreview = 0;
  gPdfMode = 0;
  Device_Line_Sink() = nullptr;
}
