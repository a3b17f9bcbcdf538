// Batch index compiler: turns the batch-input list (data/batch/*.txt) into the batch index file
// KVBATCH.NDX.
//
//   kvbatchc --out <file> <source>...
//
// A source holds one batch-input line a line: "<worksheet> | <row> | <line number>", row 0 for
// the title line of a worksheet and line number 0 for a line without a number. Lines starting
// with "#" and empty lines are skipped. The file is the lines in order, four bytes each: the
// packed cell row x 256 + worksheet and the line number, both 16-bit little-endian.

#include <iostream>
#include <string>
#include <vector>

#include "tools/kvsrctext.h"

namespace {

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

long Number_Field(const std::string& file, int line, const std::string& text, long lo, long hi,
                  const char* what) {
  std::string t = Trim(text);
  if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos)
    kvsrc::Fail(file, line, std::string("the ") + what + " is not a number: \"" + t + "\"");
  long v = std::stol(t);
  if (v < lo || v > hi)
    kvsrc::Fail(file, line, std::string("the ") + what + " " + t + " is outside " + std::to_string(lo) + " to " +
                                std::to_string(hi));
  return v;
}

void Read_Source(const std::string& path, std::string& out) {
  auto lines = kvsrc::Read_Lines(path);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int n = static_cast<int>(i + 1);
    std::string l = Trim(lines[i]);
    if (l.empty() || l[0] == '#') continue;
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t bar; (bar = l.find('|', start)) != std::string::npos; start = bar + 1)
      fields.push_back(l.substr(start, bar - start));
    fields.push_back(l.substr(start));
    if (fields.size() != 3) kvsrc::Fail(path, n, "expected \"<worksheet> | <row> | <line number>\"");
    long ws = Number_Field(path, n, fields[0], 1, 190, "worksheet");
    long row = Number_Field(path, n, fields[1], 0, 127, "row");
    long number = Number_Field(path, n, fields[2], 0, 32767, "line number");
    for (long v : {row * 256 + ws, number}) {
      out += static_cast<char>(v & 0xFF);
      out += static_cast<char>((v >> 8) & 0xFF);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string out_path;
  std::vector<std::string> sources;
  for (int a = 1; a < argc; ++a) {
    std::string arg = argv[a];
    if (arg == "--out" && a + 1 < argc)
      out_path = argv[++a];
    else
      sources.push_back(arg);
  }
  if (out_path.empty() || sources.empty()) {
    std::cerr << "usage: kvbatchc --out <file> <source>...\n";
    return 2;
  }
  try {
    std::string bytes;
    for (const auto& s : sources) Read_Source(s, bytes);
    if (bytes.size() / 4 > 32767) throw kvsrc::SourceError("more than 32767 batch-input lines");
    kvsrc::Write_File(out_path, bytes);
  } catch (const std::exception& e) {
    std::cerr << "kvbatchc: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
