// Caption compiler: turns the caption sources (data/captions/) into the caption file KVCAP.RND.
//
//   kvcapc --version <program version> --out <file> <captions folder>
//
// Sources in the folder:
//   rowcounts.txt   "<worksheet> | <rows>" for every built-in worksheet 1 to 190: the number of
//                   caption rows the program reads for it (it reads none for 2 and 30).
//   titles.txt      "<list position> | <window number> | <level> [| <title>]" for the positions 5 to
//                   9 and 11 to 183 of the worksheet list; a title left out here is taken from the
//                   worksheet's own source ("title | ..."). "{VERSION}" stands for the program
//                   version; the federal main worksheet's title carries it after "Main Worksheet ".
//   ws<NNN>.txt     "<row> | <help topic> | <row kind> | <default row type> | <caption>" one row a
//                   line, an optional first line "title | <worksheet title>"; rows left out are
//                   blank with zeros. "{SEC}" stands for character 21 (the section abbreviation).
//   Lines starting with "#" are comments everywhere.
//
// File layout: 32-byte records numbered from 1. Records 1 to 14 are the directory: entry e (1 to
// 214) is the signed 16-bit little-endian number at byte 2 * (e - 1), the record where the data of
// worksheet e (1 to 190) or of the title table (214) begins; 0 where there is none. Each row takes
// two records: help topic, row kind and default row type as 16-bit numbers and caption characters
// 1 to 26, then characters 27 to 36 blank-padded. Each list position of the title table takes two
// records: the window number as a byte, the level digit and title characters 1 to 30, then the
// rest of the title blank-padded.

#include <array>
#include <iostream>
#include <map>
#include <optional>

#include "kvsrctext.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWorksheets = 190;
constexpr int kTitleEntry = 214;
constexpr int kDirectoryRecords = (2 * kTitleEntry + 31) / 32;  // 14
constexpr int kCaptionRows = 3737;
constexpr size_t kCaptionChars = 36;
constexpr size_t kTitleChars = 58;
constexpr int kListPositions = 183;
const std::array<int, 5> kBuiltInPositions = {1, 2, 3, 4, 10};

struct Row {
  long help = 0, kind = 0, type = 0;
  std::string caption;
  int line = 0;
};

struct Worksheet {
  std::map<int, Row> rows;
  std::optional<std::string> title;
  std::string file;
  int title_line = 0;
};

struct Title {
  long window = 0, level = 0;
  std::optional<std::string> text;
  std::string file;
  int line = 0;
};

bool Is_Comment(const std::string& line) {
  std::string t = kvsrc::Trim(line);
  return t.empty() || t[0] == '#';
}

// Splits "a | b | c" into at most `fields` parts; the last part keeps any further "|".
std::vector<std::string> Split(const std::string& line, size_t fields) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (parts.size() + 1 < fields) {
    size_t bar = line.find('|', start);
    if (bar == std::string::npos) break;
    parts.push_back(kvsrc::Trim(line.substr(start, bar - start)));
    start = bar + 1;
  }
  std::string last = line.substr(start);
  // One blank after the separator belongs to it; blanks after that stay (indented captions).
  if (!parts.empty() && !last.empty() && last[0] == ' ') last.erase(0, 1);
  parts.push_back(parts.empty() ? kvsrc::Trim(last) : kvsrc::Trim_Right(last));
  return parts;
}

long Int_Field(const std::string& text, long lo, long hi, const std::string& what,
               const std::string& file, int line) {
  long v;
  if (!kvsrc::Parse_Int(text, v) || v < lo || v > hi)
    kvsrc::Fail(file, line, what + " \"" + text + "\" is not a whole number from " + std::to_string(lo) +
                                " to " + std::to_string(hi));
  return v;
}

std::map<int, long> Read_Row_Counts(const std::string& path) {
  std::map<int, long> counts;
  std::vector<std::string> lines = kvsrc::Read_Lines(path);
  for (size_t i = 0; i < lines.size(); ++i) {
    int ln = static_cast<int>(i) + 1;
    if (Is_Comment(lines[i])) continue;
    auto f = Split(lines[i], 3);
    if (f.size() != 2) kvsrc::Fail(path, ln, "expected \"<worksheet> | <rows>\"");
    int ws = static_cast<int>(Int_Field(f[0], 1, kWorksheets, "worksheet", path, ln));
    if (counts.count(ws)) kvsrc::Fail(path, ln, "worksheet " + std::to_string(ws) + " is listed twice");
    counts[ws] = Int_Field(f[1], 0, 127, "row count", path, ln);
  }
  for (int ws = 1; ws <= kWorksheets; ++ws)
    if (!counts.count(ws)) throw kvsrc::SourceError(path + ": worksheet " + std::to_string(ws) + " has no row count");
  long total = 0;
  for (auto [ws, n] : counts)
    if (ws != 2 && ws != 30) total += n;
  if (total > kCaptionRows)
    throw kvsrc::SourceError(path + ": the row counts add up to " + std::to_string(total) +
                             " caption rows; the program holds " + std::to_string(kCaptionRows));
  return counts;
}

Worksheet Read_Worksheet(const std::string& path, long row_count, int ws) {
  Worksheet w;
  w.file = path;
  std::vector<std::string> lines = kvsrc::Read_Lines(path);
  bool first = true;
  for (size_t i = 0; i < lines.size(); ++i) {
    int ln = static_cast<int>(i) + 1;
    if (Is_Comment(lines[i])) continue;
    std::string text = kvsrc::To_Cp1252(lines[i], path, ln);
    if (kvsrc::Trim(text).rfind("title", 0) == 0 && text.find('|') != std::string::npos &&
        kvsrc::Trim(text.substr(0, text.find('|'))) == "title") {
      if (!first) kvsrc::Fail(path, ln, "the title line must come first");
      w.title = kvsrc::Trim(text.substr(text.find('|') + 1));
      w.title_line = ln;
      first = false;
      continue;
    }
    first = false;
    auto f = Split(text, 5);
    if (f.size() != 5)
      kvsrc::Fail(path, ln, "expected \"<row> | <help topic> | <row kind> | <default row type> | <caption>\"");
    if (ws == 2 || ws == 30 || row_count == 0)
      kvsrc::Fail(path, ln, "worksheet " + std::to_string(ws) + " has no caption rows");
    Row r;
    int row = static_cast<int>(Int_Field(f[0], 1, row_count, "row", path, ln));
    r.help = Int_Field(f[1], -32768, 32767, "help topic", path, ln);
    r.kind = Int_Field(f[2], -32768, 32767, "row kind", path, ln);
    r.type = Int_Field(f[3], -32768, 32767, "default row type", path, ln);
    r.caption = kvsrc::Replace_All(f[4], "{SEC}", std::string(1, '\x15'));
    r.line = ln;
    if (r.caption.size() > kCaptionChars)
      kvsrc::Fail(path, ln, "caption has " + std::to_string(r.caption.size()) + " characters; at most 36 fit");
    if (w.rows.count(row)) kvsrc::Fail(path, ln, "row " + std::to_string(row) + " is already given at line " +
                                                     std::to_string(w.rows[row].line));
    w.rows[row] = r;
  }
  return w;
}

std::map<int, Title> Read_Titles(const std::string& path) {
  std::map<int, Title> titles;
  std::vector<std::string> lines = kvsrc::Read_Lines(path);
  for (size_t i = 0; i < lines.size(); ++i) {
    int ln = static_cast<int>(i) + 1;
    if (Is_Comment(lines[i])) continue;
    std::string text = kvsrc::To_Cp1252(lines[i], path, ln);
    auto f = Split(text, 4);
    if (f.size() < 3) kvsrc::Fail(path, ln, "expected \"<list position> | <window number> | <level> [| <title>]\"");
    int pos = static_cast<int>(Int_Field(f[0], 1, kListPositions, "list position", path, ln));
    for (int b : kBuiltInPositions)
      if (pos == b) kvsrc::Fail(path, ln, "list position " + std::to_string(pos) + " is built into the program");
    if (titles.count(pos))
      kvsrc::Fail(path, ln, "list position " + std::to_string(pos) + " is already given at line " +
                                std::to_string(titles[pos].line));
    Title t;
    t.window = Int_Field(f[1], 1, kWorksheets, "window number", path, ln);
    t.level = Int_Field(f[2], 0, 9, "level", path, ln);
    if (f.size() == 4 && !f[3].empty()) t.text = f[3];
    t.file = path;
    t.line = ln;
    titles[pos] = t;
  }
  for (int pos = 1; pos <= kListPositions; ++pos) {
    bool built_in = false;
    for (int b : kBuiltInPositions) built_in |= pos == b;
    if (!built_in && !titles.count(pos))
      throw kvsrc::SourceError(path + ": list position " + std::to_string(pos) + " has no title");
  }
  return titles;
}

std::string Padded(const std::string& s, size_t n) {
  std::string out = s.substr(0, std::min(s.size(), n));
  out.resize(n, ' ');
  return out;
}

std::string Build(const std::string& version, const std::string& folder) {
  auto counts = Read_Row_Counts((fs::path(folder) / "rowcounts.txt").string());
  std::map<int, Worksheet> sheets;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    if (name.size() != 9 || name.rfind("ws", 0) != 0 || name.substr(5) != ".txt") continue;
    long ws;
    if (!kvsrc::Parse_Int(name.substr(2, 3), ws) || ws < 1 || ws > kWorksheets)
      throw kvsrc::SourceError(entry.path().string() + ": not a built-in worksheet number");
    sheets[static_cast<int>(ws)] = Read_Worksheet(entry.path().string(), counts[static_cast<int>(ws)],
                                                  static_cast<int>(ws));
  }
  auto titles = Read_Titles((fs::path(folder) / "titles.txt").string());

  std::string out(32 * kDirectoryRecords, '\0');
  auto record_count = [&] { return static_cast<long>(out.size() / 32); };
  auto set_entry = [&](int e, long record) {
    if (record > 32767) throw kvsrc::SourceError("the caption file passes 32767 records");
    kvsrc::Put_Le16(out, 2 * static_cast<size_t>(e - 1), record);
  };

  for (int ws = 1; ws <= kWorksheets; ++ws) {
    long n = counts[ws];
    if (ws == 2 || ws == 30 || n == 0) continue;
    set_entry(ws, record_count() + 1);
    const Worksheet* sheet = sheets.count(ws) ? &sheets[ws] : nullptr;
    for (int r = 1; r <= n; ++r) {
      Row row;
      if (sheet && sheet->rows.count(r)) row = sheet->rows.at(r);
      std::string main(32, ' ');
      kvsrc::Put_Le16(main, 0, row.help);
      kvsrc::Put_Le16(main, 2, row.kind);
      kvsrc::Put_Le16(main, 4, row.type);
      std::string cap = Padded(row.caption, kCaptionChars);
      main.replace(6, 26, cap.substr(0, 26));
      out += main;
      out += Padded(cap.substr(26), 32);
    }
  }

  set_entry(kTitleEntry, record_count() + 1);
  for (auto& [pos, t] : titles) {
    std::string text;
    if (t.text) {
      text = *t.text;
      if (sheets.count(static_cast<int>(t.window)) && sheets[static_cast<int>(t.window)].title &&
          *sheets[static_cast<int>(t.window)].title != text)
        kvsrc::Fail(t.file, t.line, "the title differs from the one in " + sheets[static_cast<int>(t.window)].file);
    } else if (sheets.count(static_cast<int>(t.window)) && sheets[static_cast<int>(t.window)].title) {
      text = *sheets[static_cast<int>(t.window)].title;
    } else {
      kvsrc::Fail(t.file, t.line, "no title for window " + std::to_string(t.window) +
                                      " here or in its worksheet's source");
    }
    bool has_version = text.find("{VERSION}") != std::string::npos;
    text = kvsrc::Replace_All(text, "{VERSION}", version);
    if (t.window == 1) {
      if (!has_version || text.find("Main Worksheet " + version) == std::string::npos)
        kvsrc::Fail(t.file, t.line, "the federal main worksheet's title must carry \"Main Worksheet {VERSION}\"");
      if (text.size() > 30) kvsrc::Fail(t.file, t.line, "the federal main worksheet's title must fit in 30 characters");
    }
    if (text.size() > kTitleChars)
      kvsrc::Fail(t.file, t.line, "title has " + std::to_string(text.size()) + " characters; at most 58 fit");
    std::string first(32, ' ');
    first[0] = static_cast<char>(static_cast<unsigned char>(t.window));
    first[1] = static_cast<char>('0' + t.level);
    std::string padded = Padded(text, 62);
    first.replace(2, 30, padded.substr(0, 30));
    out += first;
    out += padded.substr(30, 32);
  }
  if (record_count() > 32767) throw kvsrc::SourceError("the caption file passes 32767 records");
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::string version, out_path, folder;
  for (int a = 1; a < argc; ++a) {
    std::string arg = argv[a];
    if (arg == "--version" && a + 1 < argc) version = argv[++a];
    else if (arg == "--out" && a + 1 < argc) out_path = argv[++a];
    else folder = arg;
  }
  if (version.empty() || out_path.empty() || folder.empty()) {
    std::cerr << "usage: kvcapc --version <program version> --out <file> <captions folder>\n";
    return 2;
  }
  try {
    kvsrc::Write_File(out_path, Build(version, folder));
  } catch (const std::exception& e) {
    std::cerr << "kvcapc: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
