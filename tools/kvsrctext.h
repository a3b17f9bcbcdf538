#pragma once
// Shared helpers of the data compilers: reading a text source line by line, converting its UTF-8
// text to the Windows-1252 bytes the program's data files hold, and writing a file in one piece.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kvsrc {

// A build error that names the source file and line.
struct SourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline std::string Where(const std::string& file, int line) {
  return file + ":" + std::to_string(line) + ": ";
}

[[noreturn]] inline void Fail(const std::string& file, int line, const std::string& what) {
  throw SourceError(Where(file, line) + what);
}

// The lines of a source file without their line ends (LF or CR LF).
inline std::vector<std::string> Read_Lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SourceError(path + ": cannot be read");
  std::ostringstream ss;
  ss << in.rdbuf();
  std::string all = ss.str();
  if (all.size() >= 3 && static_cast<unsigned char>(all[0]) == 0xEF &&
      static_cast<unsigned char>(all[1]) == 0xBB && static_cast<unsigned char>(all[2]) == 0xBF)
    all.erase(0, 3);
  std::vector<std::string> lines;
  std::string cur;
  for (char c : all) {
    if (c == '\n') {
      if (!cur.empty() && cur.back() == '\r') cur.pop_back();
      lines.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) {
    if (cur.back() == '\r') cur.pop_back();
    lines.push_back(cur);
  }
  return lines;
}

// Windows-1252 byte of a code point, or -1 when the code page has none.
inline int Cp1252_Byte(std::uint32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  static const std::uint32_t high[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  for (int i = 0; i < 32; ++i)
    if (high[i] != 0 && high[i] == cp) return 0x80 + i;
  return -1;
}

// Converts one UTF-8 source line to Windows-1252; a malformed sequence or a character the code
// page lacks is a build error at that line.
inline std::string To_Cp1252(const std::string& utf8, const std::string& file, int line) {
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    std::uint32_t cp;
    int extra;
    if (c < 0x80) { cp = c; extra = 0; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
    else Fail(file, line, "malformed UTF-8 text");
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= utf8.size()) Fail(file, line, "malformed UTF-8 text");
      unsigned char d = static_cast<unsigned char>(utf8[i + k]);
      if ((d & 0xC0) != 0x80) Fail(file, line, "malformed UTF-8 text");
      cp = (cp << 6) | (d & 0x3F);
    }
    int b = Cp1252_Byte(cp);
    if (b < 0) Fail(file, line, "character U+" + [&] {
      char buf[16];
      std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(cp));
      return std::string(buf);
    }() + " has no Windows-1252 code");
    out.push_back(static_cast<char>(b));
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

inline std::string Replace_All(std::string s, const std::string& find, const std::string& with) {
  size_t pos = 0;
  while ((pos = s.find(find, pos)) != std::string::npos) {
    s.replace(pos, find.size(), with);
    pos += with.size();
  }
  return s;
}

inline std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

inline std::string Trim_Right(const std::string& s) {
  size_t b = s.find_last_not_of(" \t");
  return b == std::string::npos ? "" : s.substr(0, b + 1);
}

// A whole decimal number (optional sign); false for anything else.
inline bool Parse_Int(const std::string& text, long& value) {
  std::string t = Trim(text);
  if (t.empty()) return false;
  size_t i = 0;
  bool neg = false;
  if (t[0] == '-' || t[0] == '+') { neg = t[0] == '-'; i = 1; }
  if (i >= t.size()) return false;
  long v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    v = v * 10 + (t[i] - '0');
    if (v > 1000000000L) return false;
  }
  value = neg ? -v : v;
  return true;
}

inline void Put_Le16(std::string& buf, size_t at, long v) {
  auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
  buf[at] = static_cast<char>(u & 0xFF);
  buf[at + 1] = static_cast<char>(u >> 8);
}

inline void Put_Le32(std::string& buf, size_t at, long v) {
  auto u = static_cast<std::uint32_t>(static_cast<std::int32_t>(v));
  for (int k = 0; k < 4; ++k) buf[at + k] = static_cast<char>((u >> (8 * k)) & 0xFF);
}

// Writes the file through a temporary beside it, so that a failed build leaves no half file.
inline void Write_File(const std::string& path, const std::string& bytes) {
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) throw SourceError(path + ": cannot be written");
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw SourceError(path + ": cannot be written");
  }
  std::filesystem::rename(tmp, path);
}

}  // namespace kvsrc
