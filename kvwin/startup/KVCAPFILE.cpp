#include "kvwin/startup/KVCAPFILE.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <filesystem>
#include <system_error>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVFILEIO.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/startup/KVGLOBAL.h"

using basic::Int16;

basic::Array1<Int16> gRowStart{{1, 214}};
KV_FIXED_TABLE(gRowStart);

namespace {

const char kSectionMarker = '\x15';  // character 21 stands for the section abbreviation

Int16 Le16(const std::string& record, size_t at) {
  auto lo = static_cast<unsigned char>(record[at]);
  auto hi = static_cast<unsigned char>(record[at + 1]);
  return static_cast<Int16>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

}  // namespace

void Init_Row_Starts() {
  gRowStart(1) = 1;
  for (Int16 w = 2; w <= 190; ++w) {
    Int16 prev = static_cast<Int16>(w - 1);
    if (prev == 2 || prev == 30 || gWorksheetRowCount(prev) == 0)
      gRowStart(w) = gRowStart(prev);
    else
      gRowStart(w) = basic::I16(static_cast<long long>(gRowStart(prev)) + gWorksheetRowCount(prev));
  }
}

void Load_Row_Caption_File() {
  basic::RoutineScope scope("KVCAPFILE.LOAD_ROW_CAPTION_FILE");
  File_Handle handle = Open_Caption_File();
  if (gProgramEnded) return;
  try {
    // A caption record past the end of the file means a damaged file: its captions would be
    // blanks or the previous row's text.
    std::error_code ec;
    const auto file_length = std::filesystem::file_size(gCaptionFile, ec);
    const long long records = ec ? 0 : static_cast<long long>(file_length / 32);
    Int16 c = 0;
    std::string main(32, ' '), continuation(32, ' ');
    for (Int16 w = 1; w <= 190; ++w) {
      if (w == 2 || w == 30 || gWorksheetRowCount(w) == 0) continue;
      Int16 record = 0;
      Caption_Record_Of(handle, w, record);
      for (Int16 r = 1; r <= gWorksheetRowCount(w); ++r) {
        if (record < 1 || record + 1 > records) basic::Raise(basic::errBadRecordNumber);
        Read_Record(handle, record, main);
        if (c >= kCaptionRows) basic::Raise(basic::errSubscript);
        ++c;
        gRowHelpIds(c) = Le16(main, 0);
        gRowKinds(c) = Le16(main, 2);
        gRowTypeDefaults(c) = Le16(main, 4);
        std::string caption = main.substr(6, 26);
        caption.resize(36, ' ');
        Read_Record(handle, static_cast<Int16>(record + 1), continuation);
        std::string rest = basic::RTrim(continuation);
        if (rest.size() > 10) rest.resize(10);
        caption.replace(26, rest.size(), rest);
        size_t marker;
        while ((marker = caption.find(kSectionMarker)) != std::string::npos) {
          if (basic::Len(basic::RTrim(continuation)) > 7)
            caption.erase(marker, 1);
          else
            caption.replace(marker, 1, "Sec ");
          caption.resize(36, ' ');
        }
        gRowCaptions(c) = caption;
        record = basic::I16(static_cast<long long>(record) + 2);
      }
    }
    File_Close_Handle(handle);
  } catch (const basic::RuntimeError& e) {
    File_Close_Handle(handle);
    Report_Runtime_Error(e);
  }
}
