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

Int16 gPrintSingleItem = 0;
Int16 gFieldWidth = 0;

std::function<Int16(const std::string& text)>& Output_Text_Width_Hook() {
  static std::function<Int16(const std::string&)> hook;
  return hook;
}

Int16 Output_Text_Width(const std::string& text) {
  if ((gOutToPrinter || gOutToPreview) && Output_Text_Width_Hook()) return Output_Text_Width_Hook()(text);
  return basic::I16(static_cast<long long>(text.size()));
}

std::function<void()>& Load_Print_Settings_Hook() {
  static std::function<void()> hook;
  return hook;
}

void Load_Print_Settings() {
  if (Load_Print_Settings_Hook()) Load_Print_Settings_Hook()();
}

void Reset_Output_Device() {
  gOutToPrinter = 0;
  gOutToPreview = 0;
  gPdfMode = 0;
  Device_Line_Sink() = nullptr;
}
