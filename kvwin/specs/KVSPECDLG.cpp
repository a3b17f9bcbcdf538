#include "kvwin/specs/KVSPECDLG.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVSAVEIO.h"

using basic::Int16;

namespace {

const char* const kFilingStatusTexts[10] = {"Single", "Joint", "Separate", "Head", "Trust", "Estate",
                                            "All-Individual", "Joint-Head", "Single-Separate",
                                            "Single-Separate-Head"};
const char* const kTaxTypeTexts[5] = {"Regular", "Minimum", "Credit", "Supplementary", "Alternate"};

template <size_t N>
Int16 Code_Of(const char* const (&texts)[N], const std::string& text) {
  for (size_t i = 0; i < N; ++i)
    if (text == texts[i]) return static_cast<Int16>(i + 1);
  return 0;
}

template <size_t N>
std::string Joined(const char* const (&texts)[N]) {
  std::string out;
  for (size_t i = 0; i < N; ++i) out += (i ? "\t" : "") + std::string(texts[i]);
  return out;
}

}  // namespace

std::string Spec_Filing_Status_Text(Int16 code) { return code >= 1 && code <= 10 ? kFilingStatusTexts[code - 1] : ""; }
std::string Spec_Tax_Type_Text(Int16 code) { return code >= 1 && code <= 5 ? kTaxTypeTexts[code - 1] : ""; }
Int16 Spec_Filing_Status_Code(const std::string& text) { return Code_Of(kFilingStatusTexts, text); }
Int16 Spec_Tax_Type_Code(const std::string& text) { return Code_Of(kTaxTypeTexts, text); }
std::string Spec_Filing_Status_List() { return Joined(kFilingStatusTexts); }
std::string Spec_Tax_Type_List() { return Joined(kTaxTypeTexts); }

double Spec_Number_Of(const std::string& text) {
  std::string digits;
  for (char c : text)
    if (c != ',') digits += c;
  return basic::Val(digits);
}

bool Spec_Number_Entry(const std::string& text, double& value) {
  std::string t = basic::Trim(text), digits;
  size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) digits += t[i++];
  bool point = false, any = false;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits += c;
      any = true;
    } else if (c == '.' && !point) {
      digits += c;
      point = true;
    } else if (c != ',' || point) {
      return false;
    }
  }
  if (!any) return false;
  value = basic::Val(digits);
  return true;
}

void Mark_Spec_Altered(Int16 slot) {
  Mark_Slot_Altered(slot);
  gChangedSinceBackup = basic::True;
}

std::string Spec_File_In_Folder(const std::string& folder, const std::string& name) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(folder + name, ec)) return folder + name;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    if (basic::UCase(e.path().filename().string()) == basic::UCase(name)) return e.path().string();
  return "";
}

int Copy_Spec_File(const std::string& source, const std::string& target) {
  std::ifstream in(source, std::ios::binary);
  if (!in) return 53;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return Replace_File_Atomically(target, bytes.str());
}
