// Header lines of state specification files: the field splitter, the header parser, the header of
// an installed file, the version number.
#include <fstream>
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/specs/KVSPECTAB.h"
#include "kvwin/startup/KVGLOBAL.h"

using basic::Int16;

Int16 gCommaFieldMode = 0;
KV_WORKING_STATE(gCommaFieldMode);

void Next_Comma_Field(std::string& text, const std::string& delimiters, std::string& field) {
  field.clear();
  size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos) {
    text.clear();
    return;
  }
  size_t end = text.find_first_of(delimiters, start + 1);
  if (end == std::string::npos) end = text.size();
  if (text[start] == ',' && !gCommaFieldMode) {
    field = text.substr(start + 1);
    text.clear();
    return;
  }
  field = text.substr(start, end - start);
  if (end >= text.size())
    text.clear();
  else if (text[end] == ',' && !gCommaFieldMode)
    text.erase(0, end);
  else
    text.erase(0, end + 1);
}

namespace {

Int16 Header_Number(std::string& text) {
  std::string f;
  Next_Comma_Field(text, " ,", f);
  const double v = basic::Val(f);
  // No program writes a larger number; one that does not fit is taken as 0.
  if (!(v > -32768.5 && v < 32767.5)) return 0;
  return static_cast<Int16>(v < 0 ? v - 0.5 : v + 0.5);
}

}  // namespace

void Parse_State_Spec_Header(std::string& line, Int16& slot) {
  if (basic::UCase(line).find(".NR") != std::string::npos)
    slot = (gMultiNonresident && gSpecSlot >= 2) ? gSpecSlot : 2;
  else
    slot = 1;
  size_t lead = line.find_first_not_of(' ');
  line.erase(0, lead == std::string::npos ? line.size() : lead);
  if (line.rfind("SH", 0) == 0) line.erase(0, 2);
  State_Spec_Header& h = gPendingSpecHeader;
  h = State_Spec_Header{};
  Next_Comma_Field(line, " ,", h.Version);
  Next_Comma_Field(line, " ,", h.Ident);
  Next_Comma_Field(line, " ,", h.Name);
  Next_Comma_Field(line, " ,", h.File);
  h.Issued = Header_Number(line);
  h.Issue_Revision = Header_Number(line);
  h.Own_Revision = Header_Number(line);
}

bool Plain_Spec_File_Name(const std::string& name) {
  if (name.empty() || name[0] == '.') return false;
  return name.find_first_of("/\\:") == std::string::npos;
}

void Read_Spec_File_Header(const std::string& name, Int16& missing) {
  missing = 0;
  if (!Plain_Spec_File_Name(name)) {
    missing = -1;
    return;
  }
  const std::string path =
      (basic::UCase(name).find("KVDEFAUL.ST") != std::string::npos ? gDataDir : gProgramDir) + name;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line)) {
    missing = -1;
    return;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  Int16 slot = 0;
  Parse_State_Spec_Header(line, slot);
}

double Spec_Version_Number(std::string& version) {
  size_t end = version.find_last_not_of(' ');
  version.erase(end == std::string::npos ? 0 : end + 1);
  if (version.size() < 3) return 0;
  return basic::Val(version.size() > 4 ? version.substr(version.size() - 4) : version);
}
