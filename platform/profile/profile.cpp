// Private-profile settings files (see the header).
#include "platform/profile/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace profile {
namespace {

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

bool Same_Name(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

bool Read_Lines(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return true;
}

// The section name of a "[name]" line; nullopt for any other line.
std::optional<std::string> Section_Of(const std::string& line) {
  std::string t = Trim(line);
  if (t.size() < 2 || t.front() != '[') return std::nullopt;
  size_t close = t.find(']');
  if (close == std::string::npos) return std::nullopt;
  return Trim(t.substr(1, close - 1));
}

// The key of a "key=value" line and its value; false for a line without "=" or a comment.
bool Key_Of(const std::string& line, std::string& key, std::string& value) {
  std::string t = Trim(line);
  if (t.empty() || t.front() == ';') return false;
  size_t eq = t.find('=');
  if (eq == std::string::npos) return false;
  key = Trim(t.substr(0, eq));
  value = Trim(t.substr(eq + 1));
  return true;
}

// The line index of the key in the section, -1 when absent; `section_end` receives the index
// after the section's last key line (-1 when there is no such section).
long Find_Key(const std::vector<std::string>& lines, const std::string& section, const std::string& key,
              long& section_end, std::string* value) {
  bool inside = false;
  section_end = -1;
  long found = -1;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (auto s = Section_Of(lines[i])) {
      if (inside) inside = false;
      if (Same_Name(*s, section) && section_end < 0) {
        inside = true;
        section_end = static_cast<long>(i) + 1;
      }
      continue;
    }
    if (!inside) continue;
    std::string k, v;
    if (!Key_Of(lines[i], k, v)) continue;
    section_end = static_cast<long>(i) + 1;
    if (found < 0 && Same_Name(k, key)) {
      found = static_cast<long>(i);
      if (value) *value = v;
    }
  }
  return found;
}

bool Write_Atomically(const std::string& path, const std::string& text) {
  std::string folder = ".";
  size_t slash = path.find_last_of('/');
  if (slash != std::string::npos) folder = slash == 0 ? "/" : path.substr(0, slash);
  std::string tmpl = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + ".kvini.XXXXXX";
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return false;
  struct stat st{};
  if (::stat(path.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
  else ::fchmod(fd, 0644);
  const char* p = text.data();
  size_t left = text.size();
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(tmpl.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    ::unlink(tmpl.c_str());
    return false;
  }
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace

std::string Get_String(const std::string& section, const std::string& key, const std::string& fallback,
                       const std::string& path, std::size_t buffer) {
  std::vector<std::string> lines;
  std::string value;
  long end = -1;
  if (!Read_Lines(path, lines) || Find_Key(lines, section, key, end, &value) < 0) value = fallback;
  else if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  if (buffer == 0) return "";
  if (value.size() > buffer - 1) value.resize(buffer - 1);
  return value;
}

long Get_Int(const std::string& section, const std::string& key, long fallback, const std::string& path) {
  std::vector<std::string> lines;
  std::string value;
  long end = -1;
  if (!Read_Lines(path, lines) || Find_Key(lines, section, key, end, &value) < 0) return fallback;
  size_t i = 0;
  bool negative = false;
  if (i < value.size() && value[i] == '-') {
    negative = true;
    ++i;
  }
  long n = 0;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
    if (n > 100000000000L) break;  // far outside any setting; the caller checks its range
    n = n * 10 + (value[i] - '0');
  }
  return negative ? -n : n;
}

bool Has_Key(const std::string& section, const std::string& key, const std::string& path) {
  std::vector<std::string> lines;
  long end = -1;
  return Read_Lines(path, lines) && Find_Key(lines, section, key, end, nullptr) >= 0;
}

namespace {

void Apply(std::vector<std::string>& lines, const Entry& e) {
  long end = -1;
  long at = Find_Key(lines, e.section, e.key, end, nullptr);
  if (!e.value) {
    if (at >= 0) lines.erase(lines.begin() + at);
    return;
  }
  // A line break inside a value would start a new key: it is written as a blank.
  std::string v = *e.value;
  for (char& c : v)
    if (c == '\n' || c == '\r') c = ' ';
  if (at >= 0) {
    // The key keeps the spelling it has in the file.
    std::string& line = lines[static_cast<size_t>(at)];
    size_t eq = line.find('=');
    line = Trim(line.substr(0, eq)) + "=" + v;
  } else if (end >= 0) {
    lines.insert(lines.begin() + end, e.key + "=" + v);
  } else {
    if (!lines.empty() && !Trim(lines.back()).empty()) lines.push_back("");
    lines.push_back("[" + e.section + "]");
    lines.push_back(e.key + "=" + v);
  }
}

}  // namespace

bool Write_Strings(const std::vector<Entry>& entries, const std::string& path) {
  std::vector<std::string> lines;
  Read_Lines(path, lines);
  for (const auto& e : entries) Apply(lines, e);
  std::ostringstream out;
  for (const auto& l : lines) out << l << "\n";
  return Write_Atomically(path, out.str());
}

bool Write_String(const std::string& section, const std::string& key, const std::optional<std::string>& value,
                  const std::string& path) {
  if (!value) {
    std::vector<std::string> lines;
    long end = -1;
    if (!Read_Lines(path, lines) || Find_Key(lines, section, key, end, nullptr) < 0) return true;
  }
  return Write_Strings({Entry{section, key, value}}, path);
}

}  // namespace profile
