// The client file's record code shared by the reader and the writer.
#include "kvwin/files/KVRECORD.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/basic/header_code.h"

using basic::Int16;
using basic::Int32;

Int16 gPlainFileMode = 0;
KV_WORKING_STATE(gPlainFileMode);
Int16 gReadingTemplate = 0;
KV_WORKING_STATE(gReadingTemplate);
Int16 gWritingTemplate = 0;
KV_WORKING_STATE(gWritingTemplate);
Int16 gSpecEditResident = 0;
KV_WORKING_STATE(gSpecEditResident);
Int16 gSpecEditNonresident = 0;
KV_WORKING_STATE(gSpecEditNonresident);

const std::array<std::string_view, kClientFileTagCount + 1> kClientFileTags = {
    "",
    "SH", "SD", "SN", "CN", "CY", "DY", "NC", "SV", "YR", "IN",  //   1 -  10
    "P2", "CP", "UL", "ST", "PE", "PD", "PT", "PP", "SZ", "PA",  //  11 -  20
    "NP", "PS", "PI", "RW", "SW", "CW", "EF", "ND", "DC", "H1",  //  21 -  30
    "H2", "H3", "F1", "F2", "F3", "PL", "CT", "DB", "PX", "PC",  //  31 -  40
    "TP", "CO", "CL", "MC", "MS", "NY", "CA", "PF", "LC", "SC",  //  41 -  50
    "DL", "CD", "SL", "CS", "GF", "GT", "LT", "RT", "BT", "PG",  //  51 -  60
    "DT", "WN", "E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8",  //  61 -  70
    "E9", "E0", "EE", "ET", "EC", "EP", "PN", "NT", "EA", "AT",  //  71 -  80
    "AF", "AL", "AY", "AR", "AP", "AA", "EK", "PR", "LL", "PM",  //  81 -  90
    "NN", "MP", "SA", "AD", "SP", "AZ", "SO", "PB", "TX", "SS",  //  91 - 100
    "O1", "AG", "AE", "AC", "CE", "PK", "CV", "CU", "PV", "PU",  // 101 - 110
    "HC", "KE", "RN", "WL", "W1", "W2", "W3", "W4", "W5", "W6",  // 111 - 120
    "W7", "W8", "W9", "W0", "WC", "WW", "WP", "X1", "X2", "X3",  // 121 - 130
    "X4", "X5", "X6", "X7", "X8", "XA", "X9", "X0", "XV", "XR",  // 131 - 140
    "XQ", "XT", "XC", "XX", "XP", "RS", "NS",                    // 141 - 147
};

int Client_File_Tag_Index(std::string_view tag) {
  if (tag.size() != 2) return 0;
  auto key = [](std::string_view t) {
    return static_cast<size_t>(static_cast<unsigned char>(t[0])) << 8 | static_cast<unsigned char>(t[1]);
  };
  // Each pair of bytes to its dispatch number; a tag listed twice keeps its first number.
  static const auto index = [&] {
    std::array<std::uint8_t, 1 << 16> numbers{};
    for (int i = kClientFileTagCount; i >= 1; --i)
      if (kClientFileTags[static_cast<size_t>(i)].size() == 2)
        numbers[key(kClientFileTags[static_cast<size_t>(i)])] = static_cast<std::uint8_t>(i);
    return numbers;
  }();
  static_assert(kClientFileTagCount < 256);
  return index[key(tag)];
}

namespace {
bool In_List(std::string_view tag, std::initializer_list<std::string_view> list) {
  if (tag.size() != 2) return false;
  for (auto t : list)
    if (t[0] == tag[0] && t[1] == tag[1]) return true;
  return false;
}
}  // namespace

bool Is_Merge_Tag(std::string_view tag) {
  return In_List(tag, {"SN", "SW", "EK", "KE", "TP", "CY", "DY", "NC", "SV", "YR", "RW", "CW", "AT", "AD", "NT",
                       "CT", "EF"});
}

bool Is_Ignored_Tag(std::string_view tag) {
  return In_List(tag, {"P2", "CP", "DB", "CL", "MC", "MS", "NY", "CA", "CD", "TX", "SS", "O1"});
}

// ---- numbers ---------------------------------------------------------------------------------

std::string Field_Number(double value) { return basic::Str(value); }

std::string Field_Single(float value) {
  if (value == 0) return " 0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value));
  // Read the 7-digit text back as a Double and write that in the Double form: the same digits,
  // trailing zeros dropped, the runtime's exponent form.
  return basic::Str(std::strtod(buf, nullptr));
}

std::string Field_Plain(long long value) { return std::to_string(value); }

std::optional<double> Parse_Field_Number(std::string_view f) {
  size_t i = 0;
  while (i < f.size() && f[i] == ' ') ++i;
  std::string num;
  if (i < f.size() && (f[i] == '-' || f[i] == '+')) num.push_back(f[i++]);
  bool digits = false, dot = false;
  for (; i < f.size(); ++i) {
    char c = f[i];
    if (c >= '0' && c <= '9') {
      num.push_back(c);
      digits = true;
    } else if (c == '.' && !dot) {
      num.push_back(c);
      dot = true;
    } else {
      break;
    }
  }
  if (!digits) return std::nullopt;
  if (i < f.size() && (f[i] == 'E' || f[i] == 'e' || f[i] == 'D' || f[i] == 'd')) {
    ++i;
    num.push_back('e');
    if (i < f.size() && (f[i] == '-' || f[i] == '+')) num.push_back(f[i++]);
    bool exp_digits = false;
    for (; i < f.size() && f[i] >= '0' && f[i] <= '9'; ++i) {
      num.push_back(f[i]);
      exp_digits = true;
    }
    if (!exp_digits) return std::nullopt;
  }
  while (i < f.size() && f[i] == ' ') ++i;
  if (i != f.size()) return std::nullopt;
  double v = std::strtod(num.c_str(), nullptr);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

bool Is_Activity_Amount(double value) {
  // The largest magnitude whose 15-digit form is still below 1E+15 lies just under
  // 999999999999999.5, which rounds up to 1E+15.
  return std::fabs(value) < 999999999999999.5;
}

bool Is_Cell_Amount(double value) { return std::fabs(value) < 1e10; }

namespace {
std::optional<long long> Parse_Whole(std::string_view field, long long lo, long long hi) {
  auto v = Parse_Field_Number(field);
  if (!v) return std::nullopt;
  double r = std::nearbyint(*v);  // halves to even in the default rounding mode
  if (r < static_cast<double>(lo) || r > static_cast<double>(hi)) return std::nullopt;
  return static_cast<long long>(r);
}
}  // namespace

std::optional<Int16> Parse_Field_Int16(std::string_view field) {
  auto v = Parse_Whole(field, -32768, 32767);
  if (!v) return std::nullopt;
  return static_cast<Int16>(*v);
}

std::optional<Int32> Parse_Field_Int32(std::string_view field) {
  auto v = Parse_Whole(field, INT32_MIN, INT32_MAX);
  if (!v) return std::nullopt;
  return static_cast<Int32>(*v);
}

// ---- value lines -------------------------------------------------------------------------------

std::string Value_Line(long long key, const std::vector<double>& values) {
  std::string line = Field_Number(static_cast<double>(key));
  for (double v : values) {
    std::string f = Field_Number(v);
    if (f[0] == '-') line += ' ';
    line += f;
  }
  return line;
}

std::optional<std::vector<double>> Parse_Value_Line(std::string_view line) {
  std::vector<double> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) break;
    size_t j = i;
    while (j < line.size() && line[j] != ' ') ++j;
    auto v = Parse_Field_Number(line.substr(i, j - i));
    if (!v) return std::nullopt;
    out.push_back(*v);
    i = j;
  }
  return out;
}

// ---- compact codec ---------------------------------------------------------------------------

std::string Encode_Compact_Number(Int32 value) {
  if (value <= 0 || value > 999999) return "";
  int digits[3] = {value % 100, (value / 100) % 100, value / 10000};
  int top = digits[2] ? 2 : digits[1] ? 1 : 0;
  std::string code;
  for (int i = 0; i <= top; ++i) code += static_cast<char>(digits[i] + 31);
  return code;
}

Int32 Decode_Compact_Number(std::string_view text) {
  long long sum = 0, scale = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    sum += (static_cast<unsigned char>(text[i]) - 31) * scale;
    if (sum > INT32_MAX || sum < INT32_MIN) return 0;
    if (i + 1 < text.size()) {
      if (scale > INT32_MAX / 100) return 0;
      scale *= 100;
    }
  }
  return static_cast<Int32>(sum);
}

// ---- texts -------------------------------------------------------------------------------------

std::string Encode_Print_Text(std::string_view text) { return basic::Replace(text, "\r\n", "||"); }
std::string Decode_Print_Text(std::string_view text) { return basic::Replace(text, "||", "\r\n"); }

// ---- remote link sources -------------------------------------------------------------------------

namespace {
bool Is_Workbook_Source(std::string_view source) {
  const size_t bar = source.find('|');
  return bar != std::string_view::npos && basic::UCase(source.substr(0, bar)) == "EXCEL";
}
}  // namespace

std::string Remote_Source_Field(std::string_view source) {
  if (!Is_Workbook_Source(source) || source.find("[[") == std::string_view::npos) return std::string(source);
  return basic::Replace(source, "[", "[[");
}

std::string Remote_Source_Of_Field(std::string_view field) {
  std::string source(field);
  for (size_t at = source.find("[["); at != std::string::npos; at = source.find("[[", at + 1)) source.erase(at, 1);
  return source;
}

// ---- scrambler and header numbers ----------------------------------------------------------------

std::string Scramble_Line(std::string_view text, std::string_view key) {
  if (key.empty() || gPlainFileMode || gSpecEditResident || gSpecEditNonresident || gReadingTemplate ||
      gWritingTemplate)
    return std::string(text);
  return header_code::Scramble_Line(text, key);
}

std::string Encode_Header_Number(Int16 value, Int32 key) { return header_code::Encode_Header_Number(value, key); }

Int16 Decode_Header_Number(std::string& code, Int32 key) {
  code = basic::UCase(code);
  return static_cast<Int16>(header_code::Decode_Header_Number(code, key));
}

std::optional<Int16> Decode_Header_Code(std::string_view code, Int32 key) {
  auto v = header_code::Decode_Header_Code(code, key);
  if (!v) return std::nullopt;
  return static_cast<Int16>(*v);
}

bool Is_Valid_Header_Key(std::int64_t key) { return header_code::Is_Valid_Key(key); }
