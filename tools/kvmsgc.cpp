// Message compiler: turns the message sources (data/messages/*.txt) into the message file
// KVWINMSG.RND.
//
//   kvmsgc --version <program version> --out <file> <source>...
//
// Source format: a line that starts with "#" is a comment, before the first entry and between or
// inside entries alike (it never becomes part of a text). An entry starts with
// a line "=== <number>"; the next line is the box-type line ("48", "4+32", "-5"), the next the title
// (empty: the product name; no marker "^", since a title is shown as it stands), then the body lines
// up to the next "===" line, joined with CR LF, with trailing blank lines dropped. "{SEC}" stands for
// character 21 (the section abbreviation).
// An entry line "=== <number> data" starts a data entry: its lines are the whole text, with no
// box-type or title line (the K-1 line descriptions, five comma-separated fields and a caption).
//
// File layout: 1000 index entries of six bytes (1-based byte position of the text, signed 32-bit
// little-endian; its length, signed 16-bit little-endian), then the texts. A text is the box-type
// line, LF, the title, LF, the body. Message 1 is the program version; the build writes it. A number
// without an entry gets position 0 and length 0, which the program shows as "Unable to generate
// message #".

#include <algorithm>
#include <iostream>
#include <map>

#include "kvsrctext.h"

namespace {

constexpr int kMessageCount = 1000;
constexpr size_t kIndexBytes = 6 * kMessageCount;
constexpr size_t kMaxText = 32767;

struct Entry {
  std::string file;
  int line = 0;
  std::string text;
};

bool Is_Entry_Line(const std::string& s) { return s.rfind("===", 0) == 0; }
bool Is_Comment_Line(const std::string& s) { return !s.empty() && s[0] == '#'; }

// "48", "4+32+256", "-5": numbers joined by "+".
bool Valid_Type_Line(const std::string& s) {
  std::string rest = s;
  size_t start = 0;
  while (true) {
    size_t plus = rest.find('+', start);
    std::string part = rest.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
    long v;
    if (!kvsrc::Parse_Int(part, v)) return false;
    if (plus == std::string::npos) return true;
    start = plus + 1;
  }
}

void Read_Source(const std::string& path, std::map<int, Entry>& entries) {
  std::vector<std::string> lines = kvsrc::Read_Lines(path);
  size_t i = 0;
  // Comments and blank lines before the first entry.
  for (; i < lines.size() && !Is_Entry_Line(lines[i]); ++i) {
    std::string t = kvsrc::Trim(lines[i]);
    if (!t.empty() && t[0] != '#')
      kvsrc::Fail(path, static_cast<int>(i) + 1, "text before the first \"=== <number>\" line");
  }
  while (i < lines.size()) {
    int head_line = static_cast<int>(i) + 1;
    long number;
    std::string head = kvsrc::Trim(lines[i].substr(3));
    bool data_entry = head.size() > 5 && head.substr(head.size() - 5) == " data";
    if (data_entry) head = kvsrc::Trim(head.substr(0, head.size() - 5));
    if (!kvsrc::Parse_Int(head, number))
      kvsrc::Fail(path, head_line, "an entry line must read \"=== <number>\"");
    if (number == 1)
      kvsrc::Fail(path, head_line, "message 1 is the program version and is written by the build");
    if (number < 1 || number > kMessageCount)
      kvsrc::Fail(path, head_line, "message number " + std::to_string(number) + " is outside 1 to 1000");
    auto dup = entries.find(static_cast<int>(number));
    if (dup != entries.end())
      kvsrc::Fail(path, head_line,
                  "message " + std::to_string(number) + " is already defined at " + dup->second.file +
                      ":" + std::to_string(dup->second.line));
    ++i;
    if (data_entry) {
      std::vector<std::string> body;
      for (; i < lines.size() && !Is_Entry_Line(lines[i]); ++i)
        if (!Is_Comment_Line(lines[i]))
          body.push_back(kvsrc::To_Cp1252(kvsrc::Trim_Right(lines[i]), path, static_cast<int>(i) + 1));
      while (!body.empty() && body.back().empty()) body.pop_back();
      std::string text;
      for (size_t k = 0; k < body.size(); ++k) text += (k > 0 ? "\r\n" : "") + body[k];
      text = kvsrc::Replace_All(text, "{SEC}", std::string(1, '\x15'));
      if (text.size() > kMaxText)
        kvsrc::Fail(path, head_line, "message " + std::to_string(number) + " is too long; at most 32767 bytes fit");
      entries[static_cast<int>(number)] = Entry{path, head_line, text};
      continue;
    }
    while (i < lines.size() && Is_Comment_Line(lines[i])) ++i;
    if (i >= lines.size() || Is_Entry_Line(lines[i]))
      kvsrc::Fail(path, head_line, "message " + std::to_string(number) + " has no box-type line");
    std::string type = kvsrc::Trim(lines[i]);
    if (!Valid_Type_Line(type))
      kvsrc::Fail(path, static_cast<int>(i) + 1, "box-type line \"" + type + "\" is not numbers joined by \"+\"");
    ++i;
    while (i < lines.size() && Is_Comment_Line(lines[i])) ++i;
    std::string title;
    if (i < lines.size() && !Is_Entry_Line(lines[i])) {
      title = kvsrc::To_Cp1252(kvsrc::Trim_Right(lines[i]), path, static_cast<int>(i) + 1);
      // The program fills a message's markers in its body only and shows the title as it stands.
      if (title.find('^') != std::string::npos)
        kvsrc::Fail(path, static_cast<int>(i) + 1,
                    "the title of message " + std::to_string(number) +
                        " holds a marker \"^\"; titles are shown as they stand, markers belong in the text");
      ++i;
    }
    std::vector<std::string> body;
    for (; i < lines.size() && !Is_Entry_Line(lines[i]); ++i)
      if (!Is_Comment_Line(lines[i]))
        body.push_back(kvsrc::To_Cp1252(kvsrc::Trim_Right(lines[i]), path, static_cast<int>(i) + 1));
    while (!body.empty() && body.back().empty()) body.pop_back();
    std::string text = type + "\n" + title + "\n";
    for (size_t k = 0; k < body.size(); ++k) {
      if (k > 0) text += "\r\n";
      text += body[k];
    }
    text = kvsrc::Replace_All(text, "{SEC}", std::string(1, '\x15'));
    if (text.size() > kMaxText)
      kvsrc::Fail(path, head_line,
                  "message " + std::to_string(number) + " is " + std::to_string(text.size()) +
                      " bytes long; at most 32767 fit");
    entries[static_cast<int>(number)] = Entry{path, head_line, text};
  }
}

std::string Build_File(const std::string& version, const std::map<int, Entry>& entries) {
  std::string out(kIndexBytes, '\0');
  auto place = [&](int n, const std::string& text) {
    size_t pos = out.size() + 1;  // 1-based
    if (pos + text.size() > 0x7FFFFFFFu) throw kvsrc::SourceError("the message file grows past 2 GB");
    kvsrc::Put_Le32(out, 6 * static_cast<size_t>(n - 1), static_cast<long>(pos));
    kvsrc::Put_Le16(out, 6 * static_cast<size_t>(n - 1) + 4, static_cast<long>(text.size()));
    out += text;
  };
  place(1, version);
  for (const auto& [n, e] : entries) place(n, e.text);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::string version, out_path;
  std::vector<std::string> sources;
  for (int a = 1; a < argc; ++a) {
    std::string arg = argv[a];
    if (arg == "--version" && a + 1 < argc) version = argv[++a];
    else if (arg == "--out" && a + 1 < argc) out_path = argv[++a];
    else sources.push_back(arg);
  }
  if (version.empty() || out_path.empty()) {
    std::cerr << "usage: kvmsgc --version <program version> --out <file> <source>...\n";
    return 2;
  }
  if (version.size() > kMaxText) {
    std::cerr << "kvmsgc: the version text is too long\n";
    return 1;
  }
  std::sort(sources.begin(), sources.end());
  try {
    std::map<int, Entry> entries;
    for (const auto& s : sources) Read_Source(s, entries);
    kvsrc::Write_File(out_path, Build_File(version, entries));
  } catch (const std::exception& e) {
    std::cerr << "kvmsgc: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
