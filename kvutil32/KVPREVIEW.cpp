// The client-file preview of the file name dialog's peek frame: the header records of a client
// file, read without opening the plan, described in a few lines.
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QString>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kvutil32/KVU_INTERNAL.h"
#include "platform/basic/ordinary_files.h"
#include "platform/basic/header_code.h"

namespace {

constexpr size_t kMaxLine = 259;  // a header line longer than this is cut

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

bool Read_Line(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > kMaxLine) line.resize(kMaxLine);
  return true;
}

std::vector<std::string> Fields(const std::string& value) {
  std::istringstream ss(value);
  std::vector<std::string> out;
  std::string f;
  while (ss >> f) out.push_back(f);
  return out;
}

// A header number: plain decimal without a key number, a code with one (1 for a code that does
// not decode, as the program's reader takes it).
int Header_Number(const std::string& field, long divisor) {
  if (divisor == 0) return std::atoi(field.c_str());
  return header_code::Decode_Header_Number(field.substr(0, header_code::kCodeLength),
                                           static_cast<std::int32_t>(divisor));
}

std::string To_Ansi(const QString& s) { return s.toLatin1().toStdString(); }

}  // namespace

namespace kvu {

std::string Preview_Text(const std::string& path, bool client_label_off) {
  // Only an ordinary file is read: a device, a pipe or a file of /proc could hold the dialog for
  // ever or never end.
  if (!basic::Is_Ordinary_File(path)) return "";
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::string first;
  if (!Read_Line(in, first)) return "File is not a valid kv file.";
  std::string version = Trim(first);
  if (version.size() < 5 || !(version.rfind("19", 0) == 0 || version.rfind("20", 0) == 0) ||
      version[4] != '.')
    return "File is not a valid kv file.";

  std::string client_label = client_label_off ? "" : "Client Name: ";
  std::string client_name = client_label_off ? "" : "None";
  std::string analysis = "Multiple Years", layout;
  std::string first_year = version.substr(0, 4);
  int first_year_value = 0;
  int columns = 1, cases = 0, years = 0, s = 0, d = 0;
  long divisor = 0;
  std::string key;

  std::string line;
  bool sealed = false;  // protected with a password: every line after the key record is sealed
  while (Read_Line(in, line)) {
    if (key.empty() && line.rfind("KE$1$", 0) == 0) {
      sealed = true;
      break;
    }
    std::string plain = header_code::Scramble_Line(line, key);
    size_t lead = plain.find_first_not_of(' ');
    if (lead == std::string::npos) continue;
    plain = plain.substr(lead);
    if (plain.size() < 2) continue;
    std::string code = plain.substr(0, 2);
    for (char& ch : code)
      if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    std::string value = plain.substr(2);
    if (code == "RW") break;
    if (code == "KE") {
      key = header_code::Scramble_Line(value, first);
    } else if (code == "EK") {
      divisor = std::strtol(Trim(value).c_str(), nullptr, 10);
    } else if (code == "CN") {
      if (!client_label_off) {
        client_name = Trim(value);
        if (client_name.empty()) client_name = "None";
      }
    } else if (code == "CY") {
      auto f = Fields(value);
      if (f.size() >= 1) cases = Header_Number(f[0], divisor);
      if (f.size() >= 2) years = Header_Number(f[1], divisor);
    } else if (code == "DY") {
      auto f = Fields(value);
      if (!f.empty()) {
        d = Header_Number(f[0], divisor);
        static const char* kLayouts[] = {": Years Within Cases", ": Cases Within Years", ": Adjustment",
                                         ": Taxpayer & Spouse", ": Difference"};
        layout = d >= 0 && d <= 4 ? kLayouts[d] : "";
      }
    } else if (code == "SV") {
      auto f = Fields(value);
      if (!f.empty()) {
        s = Header_Number(f[0], divisor);
        static const char* kAnalyses[] = {"Multiple Years", "Multiple Cases", "Minor Child", "Annualization"};
        if (s >= 1 && s <= 4) analysis = kAnalyses[s - 1];
      }
    } else if (code == "YR") {
      auto f = Fields(value);
      if (!f.empty() && first_year_value == 0) {
        first_year_value = Header_Number(f[0], divisor) + (divisor != 0 ? 1900 : 0);
        first_year = std::to_string(first_year_value);
      }
    } else if (code == "NC") {
      auto f = Fields(value);
      if (!f.empty()) columns = Header_Number(f[0], divisor);
    }
  }
  in.close();

  QDateTime modified = QFileInfo(QString::fromLocal8Bit(path.c_str())).lastModified().toLocalTime();
  QLocale locale = QLocale::system();
  std::string date = To_Ansi(locale.toString(modified.date(), QLocale::LongFormat));
  std::string time = To_Ansi(locale.toString(modified.time(), QLocale::ShortFormat));

  // A sealed plan tells nothing of itself before its password is given: no name, layout or years
  // (what the preview would otherwise make up from defaults).
  if (sealed)
    return "Filename: " + Trim(path) + "\r\nModified: " + date + " " + time +
           "\r\nPassword protected: the client name and analysis show once the plan is opened.\r\nVersion: " +
           version;

  std::string number = "Number of ";
  if (d >= 2) number += "Years: " + std::to_string(years);
  else if (s < 2) number += "Years: " + std::to_string(columns);
  else if (s == 2 || s == 4) number += "Cases: " + std::to_string(columns);
  else if (s == 3) number += "Children: " + std::to_string(columns - 1);
  if (columns == 1) {
    analysis = "One Year";
    number.clear();
  } else if (cases > 1 && d < 2 && years >= 2) {
    analysis = "Multiple Cases/Multiple Years";
    number = "Number of Cases/Years: " + std::to_string(cases) + " Cases/" + std::to_string(years) + " Years";
  }
  if (s < 3) {
    if (d > 1) analysis = years > 1 ? "Multiple Years" : "";
    else if (cases == 1 && years == 1) layout.clear();
    else if (cases != 1 && years == 1) layout = ": Cases Within Years";
    if (analysis.empty() && layout.size() >= 2) layout = layout.substr(2);
  } else {
    layout.clear();
  }

  std::string out;
  out += "Filename: " + Trim(path) + "\r\n";
  out += "Modified: " + date + " " + time + "\r\n";
  out += client_label + Trim(client_name) + "\r\n";
  out += "Version: " + version + "\r\n";
  out += "Analysis: " + Trim(analysis) + Trim(layout) + "\r\n";
  out += "Beginning Year: " + Trim(first_year) + "\r\n";
  out += number;
  return out;
}

}  // namespace kvu

KVU_EXPORT KVU_Text KVU_PreviewText(const char* path, std::int16_t clientLabelOff) {
  return kvu::Make_Text(kvu::Preview_Text(path ? path : "", clientLabelOff != 0));
}
