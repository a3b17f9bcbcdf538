#pragma once
// What the reader's fuzz targets and the replay of their corpora under CTest do after a file was
// read: the writer writes what the reader took, the reader reads that text again as the same kind
// of file, and the writer writes it once more. The two texts must be the same (but for the header
// line of a specification, which counts its saves): a record the writer puts out that the reader
// takes otherwise (or not at all) shows here.
#include <functional>
#include <string>

#include "kvwin/files/KVFILOAD.h"
#include "kvwin/files/KVRECORD.h"
#include "kvwin/files/KVWRITE.h"
#include "kvwin/specs/KVSPECTAB.h"
#include "kvwin/startup/KVGLOBAL.h"

namespace fuzz {

// The writer's mode flag for the kind of file the reader's flag names: a letter template is
// written as a template, a state specification as a resident or nonresident specification file
// (as its header named it), a plan as a plan.
inline std::string Written_Text(const basic::Int16* mode) {
  basic::Int16* flag = nullptr;
  if (mode == &gReadingTemplate) flag = &gWritingTemplate;
  if (mode == &gPlainFileMode) {
    const State_Spec_Header& h = gPendingSpecHeader;
    const bool nonresident =
        basic::UCase(h.Version + " " + h.Ident + " " + h.Name + " " + h.File).find(".NR") != std::string::npos;
    flag = nonresident ? &gSpecEditNonresident : &gSpecEditResident;
  }
  // A nonresident specification is saved under a nonresident file name, as the program saves it.
  const std::string path = gFilePath;
  if (flag == &gSpecEditNonresident) gFilePath = Path_With_Extension(path, "NR");
  if (flag) *flag = basic::True;
  std::string text = Client_File_Text();
  if (flag) *flag = 0;
  gFilePath = path;
  return text;
}

// After a read that was not refused: "" when the written text reads back to the same text, else
// what went wrong. `read_again` reads a text as the same kind of file as the first read. A file of
// an older layout (gFileRevision not 0) is converted as it is read: its plan is compared from its
// first save on (saved, read, saved again, read, saved once more).
inline std::string Write_Read_Write(const basic::Int16* mode, const std::function<void(const std::string&)>& read_again) {
  const bool converted = gFileRevision != 0;
  std::string first = Written_Text(mode);
  for (int pass = converted ? 2 : 1; pass > 0; --pass) {
    read_again(first);
    if (gLoadFailed != 0 || gFileRefused != 0)
      return "the written file was refused: " + gBadFileText + " " + gBadLineText + "\n" + first;
    if (pass == 2) first = Written_Text(mode);
  }
  std::string second = Written_Text(mode);
  // Each save of a specification file is a new revision of it: its header line counts them.
  if (mode == &gPlainFileMode) {
    first.erase(0, first.find('\n') + 1);
    second.erase(0, second.find('\n') + 1);
  }
  if (second == first) return "";
  size_t line = 1, at = 0;
  while (at < first.size() && at < second.size() && first[at] == second[at]) {
    if (first[at] == '\n') ++line;
    ++at;
  }
  auto line_at = [](const std::string& t, size_t p) {
    size_t b = t.rfind('\n', p == 0 ? 0 : p - 1);
    b = b == std::string::npos ? 0 : b + 1;
    return t.substr(b, t.find('\r', b) - b);
  };
  return "written line " + std::to_string(line) + " reads back as another: [" + line_at(first, at) + "] then [" +
         line_at(second, at) + "]";
}

}  // namespace fuzz
