// Path, printer and text helpers: long names, the printer name of a printer-selection block,
// paragraph marks in letter text and the pixel size of a JPEG file.
#include <dirent.h>
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "kvutil32/KVU_INTERNAL.h"

namespace {

// The name of the entry of `dir` that is `name`: the same name when it exists, else one that
// differs only in letter case (a name typed in another case, as older files hold them); "" when
// there is none.
std::string Find_Entry(const std::string& dir, const std::string& name) {
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return "";
  std::string found;
  while (dirent* e = readdir(d)) {
    if (std::strcmp(e->d_name, name.c_str()) == 0) {
      found = e->d_name;
      break;
    }
    if (found.empty() && strcasecmp(e->d_name, name.c_str()) == 0) found = e->d_name;
  }
  closedir(d);
  return found;
}

}  // namespace

// The path with every component in the form the file system stores. "\" separates components as
// "/" does (paths of older files), and the result uses "/". A path of a server ("//server/...") keeps
// its server part; a first component that is a drive ("C:") stays as typed; a component that is not
// found stays as typed, and so do the components after it.
KVU_EXPORT KVU_Text GETLONGNAME(const char* path_arg) {
  std::string path = path_arg ? path_arg : "";
  std::string in = path;
  for (char& ch : in)
    if (ch == '\\') ch = '/';
  std::string result;
  size_t pos = 0;
  bool first_as_typed = false;
  if (in.rfind("//", 0) == 0) {
    size_t third = in.find('/', 2);
    if (third == std::string::npos) return kvu::Make_Text(path);
    result = in.substr(0, third + 1);
    pos = third + 1;
    first_as_typed = true;  // the share
  } else if (!in.empty() && in[0] == '/') {
    result = "/";
    pos = 1;
  } else {
    size_t slash = in.find('/');
    std::string first = in.substr(0, slash);
    first_as_typed = first.size() == 2 && first[1] == ':';
  }
  bool lost = false;  // a component was not found: the rest stays as typed
  while (pos < in.size()) {
    size_t slash = in.find('/', pos);
    std::string comp = in.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    pos = slash == std::string::npos ? in.size() : slash + 1;
    if (comp.empty()) continue;
    if (first_as_typed) {
      result += comp;
      first_as_typed = false;
      continue;
    }
    std::string found = lost ? "" : Find_Entry(result, comp);
    if (!found.empty()) {
      if (!result.empty() && result.back() != '/') result += '/';
      result += found;
    } else {
      lost = true;
      if (!result.empty() && result.back() != '/') result += '/';
      result += comp;
    }
  }
  if (!in.empty() && in.back() == '/' && (result.empty() || result.back() != '/')) result += '/';
  return kvu::Make_Text(result);
}

// The device name of a printer-selection block: four 16-bit fields (driver, device and port
// offsets, default flag) and the names, offsets counted in bytes from the start of the block.
KVU_EXPORT KVU_Text GetPrinterName(const void* devNames) {
  if (!devNames) return kvu::Make_Text("");
  const auto* block = static_cast<const unsigned char*>(devNames);
  std::uint16_t offset = static_cast<std::uint16_t>(block[2] | (block[3] << 8));
  const char* name = reinterpret_cast<const char*>(block + offset);
  return kvu::Make_Text(std::string(name, strnlen(name, 65535u - offset)));
}

// Shows (show != 0) or removes visible paragraph marks in a letter's rich text: a mark is the
// escape \'b6 standing directly before a paragraph end \par CR LF, and one more at the very end.
// Marks already present are removed as they are read, so none is ever doubled.
KVU_EXPORT KVU_Text Paragraph_Marks(const char* richText, std::int16_t show) {
  static constexpr char kMark[] = "\\'b6";
  const char* in = richText ? richText : "";
  std::string out;
  try {
    out.reserve(std::strlen(in) + 64);
  } catch (const std::bad_alloc&) {
    return kvu::Make_Text(in);  // no working storage: the text as it came
  }
  int state = 0;
  for (const char* p = in; *p; ++p) {
    char ch = *p;
    out += ch;
    int next = 0;
    switch (state) {
      case 0: next = ch == '\\' ? 1 : 0; break;
      case 1: next = ch == '\'' ? 2 : ch == 'p' ? 5 : 0; break;
      case 2: next = ch == 'b' ? 3 : 0; break;
      case 3: next = ch == '6' ? 4 : 0; break;
      case 5: next = ch == 'a' ? 6 : 0; break;
      case 6: next = ch == 'r' ? 7 : 0; break;
      case 7: next = ch == '\r' ? 8 : 0; break;
      case 8: next = ch == '\n' ? 9 : 0; break;
      default: next = 0; break;
    }
    if (next == 4) {
      out.resize(out.size() - 4);
      next = 0;
    } else if (next == 9) {
      if (show != 0) out.insert(out.size() - 6, kMark);
      next = 0;
    }
    state = next;
  }
  if (show != 0) out += kMark;
  if (out.size() > 32000) out.resize(32000);
  return kvu::Make_Text(out);
}

// The pixel size of a JPEG file from its first frame header: 1 when a frame of precision 8 with
// 1, 3 or 4 components was read.
KVU_EXPORT std::int32_t AnalyzeJPEG(const char* path, std::int32_t* width, std::int32_t* height) {
  if (!path) return 0;
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return 0;
  auto next = [&]() { return std::fgetc(f); };
  int result = 0;
  int prev = next(), c;
  bool soi = false;
  while (prev != EOF && (c = next()) != EOF) {
    if (prev == 0xFF && c == 0xD8) {
      soi = true;
      break;
    }
    prev = c;
  }
  while (soi) {
    int b = next();
    if (b == EOF) break;
    if (b != 0xFF) continue;
    int code;
    do code = next(); while (code == 0xFF);
    if (code == EOF) break;
    if (code == 0) continue;  // stuffing
    if (code == 0xD9) break;
    if ((code >= 0xD0 && code <= 0xD8) || code == 0x01) continue;
    int hi = next(), lo = next();
    if (hi == EOF || lo == EOF) break;
    long length = (hi << 8) | lo;
    bool frame = (code >= 0xC0 && code <= 0xCF) && code != 0xC4 && code != 0xC8 && code != 0xCC;
    if (frame) {
      int precision = next();
      int h1 = next(), h2 = next(), w1 = next(), w2 = next(), comps = next();
      if (comps == EOF) break;
      if (height) *height = (h1 << 8) | h2;
      if (width) *width = (w1 << 8) | w2;
      result = precision == 8 && (comps == 1 || comps == 3 || comps == 4) ? 1 : 0;
      break;
    }
    if (length < 2 || std::fseek(f, length - 2, SEEK_CUR) != 0) break;
  }
  std::fclose(f);
  return result;
}
