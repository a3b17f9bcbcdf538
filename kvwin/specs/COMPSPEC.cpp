// The specification maintenance tools.
#include "kvwin/specs/COMPSPEC.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "kvwin/common/KVFILEIO.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVPATHS.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/files/KVFILCTX.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/files/KVNEWCLI.h"
#include "kvwin/files/KVSAVEIO.h"
#include "kvwin/letter/KVLETDEF.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/plan/KVRELAY.h"
#include "kvwin/plan/KVREMAP.h"
#include "kvwin/specs/KVSPECCLR.h"
#include "kvwin/specs/KVSPECDLG.h"
#include "kvwin/specs/KVSPECLOAD.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/specs/KVSPECTAB.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVMSGFILE.h"
#include "kvwin/startup/KVSTART.h"
#include "kvwin/startup/KVTRACE.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVERASE.h"

using basic::Int16;

namespace {

constexpr Int16 kWorksheets = 190, kRows = 127, kColumns = 40;

struct Slot_Copy {
  std::string ident, description;
  Int16 years = 0, first_year = 0;
  std::vector<Int16> year, tax_type, status, count;
  std::vector<std::string> sched_description;
  std::vector<double> brackets;  // (schedule, bracket, value)
  std::vector<Int16> in_use;     // gWorksheetInUse over its whole range
  std::vector<double> values;    // (worksheet, row, column)
  double &Bracket(int s, int b, int k) { return brackets[static_cast<size_t>(((s - 1) * 20 + (b - 1)) * 3 + (k - 1))]; }
  double Value(int w, int r, int c) const {
    return values.empty() ? 0 : values[static_cast<size_t>(((w - 1) * kRows + (r - 1)) * kColumns + (c - 1))];
  }
};

struct Spec_Compare_Copy {
  Slot_Copy slots[2];
};
Spec_Compare_Copy &Copy_Of(Int16 which) {
  static Spec_Compare_Copy new_copy, old_copy;
  return which ? new_copy : old_copy;
}
Slot_Copy &Slot_Of(Int16 which, Int16 slot) { return Copy_Of(which).slots[slot >= 2 ? 1 : 0]; }

bool Spec_Ws_Of(Int16 slot, Int16 w) { return slot == 1 ? Is_Res_Spec_Ws(w) != 0 : Is_Nonres_Spec_Ws(w) != 0; }

std::string Num(double v) { return basic::CStr(v); }

std::string Title(long worksheet) {
  Int16 w = static_cast<Int16>(worksheet);
  return Ws_Title(w);
}

std::string Row_Caption(Int16 w, Int16 r) {
  const long index = gRowStart(w) + r - 1;
  if (index < 1 || index > gRowCaptions.UBound(1)) return "";
  return Trim_Nul(basic::RTrim(gRowCaptions(index)));
}

// The files of the folder whose extension is the given one (compared without
// regard to case), in name order.
std::vector<std::string> Files_With_Extension(const std::string &folder, const std::string &extension) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto &e : std::filesystem::directory_iterator(folder, ec)) {
    if (!e.is_regular_file(ec)) continue;
    const std::string name = e.path().filename().string();
    if (basic::UCase(e.path().extension().string()) == basic::UCase(extension)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Reads every specification file of the program folder in turn, resident ones
// first (KVDEFAUL.ST is never one of them), each into empty slots, and hands it
// on with its slot and name.
void For_Each_Spec_File(const std::function<void(Int16 slot, const std::string &name)> &take) {
  for (Int16 slot = 1; slot <= 2; ++slot) {
    gSpecSlot = slot;
    for (const std::string &name : Files_With_Extension(gProgramDir, slot == 1 ? ".ST" : ".NR")) {
      if (basic::UCase(name) == "KVDEFAUL.ST") continue;
      gFilePath = gProgramDir + name;
      Reset_Compare_Slots();
      Read_Client_File();
      take(slot, name);
    }
  }
}

}  // namespace

std::function<void(bool)> &Spec_Chooser_Enable_Hook() {
  static std::function<void(bool)> hook;
  return hook;
}

std::function<void()> &Spec_Print_Job_Hook() {
  static std::function<void()> hook;
  return hook;
}

void Reset_Compare_Slots() {
  Clear_State_Spec(1, 0);
  Clear_State_Spec(2, 0);
  gColumnCount = static_cast<Int16>(gSavedYears * gSavedCases);
  Int16 mode = 0, w = 48;
  Kill_Worksheet_Tree(w, mode);
  w = 148;
  mode = 0;
  Kill_Worksheet_Tree(w, mode);
}

void Copy_Spec_For_Compare(Int16 which, Int16 slot) {
  Slot_Copy &c = Slot_Of(which, slot);
  // 1. Schedules and brackets.
  c.year.assign(101, 0);
  c.tax_type.assign(101, 0);
  c.status.assign(101, 0);
  c.count.assign(101, 0);
  c.sched_description.assign(101, "");
  c.brackets.assign(100 * 20 * 3, 0);
  for (Int16 s = 1; s <= kSpecSchedules; ++s) {
    for (Int16 b = 1; b <= kSpecBrackets; ++b)
      for (Int16 k = 1; k <= 3; ++k) c.Bracket(s, b, k) = gSchedBrackets(slot)(s, b, k);
    c.count[static_cast<size_t>(s)] = gSchedBracketCounts(slot, s);
    c.tax_type[static_cast<size_t>(s)] = gSchedTaxType(slot, s);
    c.status[static_cast<size_t>(s)] = gSchedFilingStatus(slot, s);
    c.year[static_cast<size_t>(s)] = gSchedYear(slot, s);
    c.sched_description[static_cast<size_t>(s)] = gSchedDescription(slot, s);
  }
  // 2.
  c.description = gSpecDescription(slot);
  c.years = gSpecYears(slot);
  c.first_year = gSpecFirstYear(slot);
  c.ident = gSpecHeaders(slot).Ident;
  // 3.
  c.in_use.clear();
  for (long w = gWorksheetInUse.LBound(1); w <= gWorksheetInUse.UBound(1); ++w) c.in_use.push_back(gWorksheetInUse(w));
  // 4.
  c.values.assign(static_cast<size_t>(kWorksheets) * kRows * kColumns, 0);
  for (Int16 w = 1; w <= kWorksheets; ++w) {
    if (!Spec_Ws_Of(slot, w)) continue;
    for (Int16 r = 1; r <= gWorksheetRowCount(w) && r <= kRows; ++r)
      for (Int16 col = 1; col <= kColumns; ++col)
        c.values[static_cast<size_t>(((w - 1) * kRows + (r - 1)) * kColumns + (col - 1))] = gCellValues(w, r, col);
  }
}

std::string Spec_Cell_Text(Int16 which, Int16 slot, Int16 worksheet, Int16 row, Int16 column) {
  const Slot_Copy &c = Slot_Of(which, slot);
  double v = c.Value(worksheet, row, column);
  std::string text;
  Int16 type = 0;
  Get_Row_Type(worksheet, row, type);
  if (type == 5 || type == 11) {
    if (v > 0) {
      Choice_Text(worksheet, row, v, text);
    } else {
      text = "N/A";
    }
  }
  if (column > c.years) text = "N/A";
  return text.empty() ? Num(v) : text;
}

std::string Write_Spec_Differences(Int16 slot) {
  Slot_Copy &n = Slot_Of(-1, slot);
  Slot_Copy &o = Slot_Of(0, slot);
  std::string out;
  bool file_heading = false;
  auto line = [&](const std::string &text) { out += text + "\r\n"; };
  auto need_file = [&] {
    if (file_heading) return;
    file_heading = true;
    line(gSpecFile(slot));
  };
  auto pair = [&](const std::string &what, const std::string &new_text, const std::string &old_text) {
    need_file();
    line(what);
    line("\tNew: " + new_text);
    line("\tOld: " + old_text);
  };
  // 1. - 4. The header.
  if (n.ident != o.ident) pair("Version difference:", n.ident, o.ident);
  if (n.years != o.years) pair("Number of years difference:", std::to_string(n.years), std::to_string(o.years));
  if (n.first_year != o.first_year)
    pair("First year difference:", std::to_string(n.first_year), std::to_string(o.first_year));
  if (n.description != o.description) pair("Description difference:", n.description, o.description);
  // 5. - 10. The schedules.
  for (int s = 1; s <= kSpecSchedules; ++s) {
    const size_t i = static_cast<size_t>(s);
    bool schedule_heading = false, bracket_heading = false;
    auto need_schedule = [&] {
      need_file();
      if (schedule_heading) return;
      schedule_heading = true;
      line("Schedule #" + std::to_string(s) + " difference:");
    };
    auto block = [&](const std::string &what, bool new_given, const std::string &new_text, bool old_given,
                     const std::string &old_text) {
      need_schedule();
      line("\t" + what);
      if (new_given) line("\t\tNew: " + new_text);
      if (old_given) line("\t\tOld: " + old_text);
    };
    if (n.year[i] != o.year[i])
      block("Year difference:", n.year[i] != 0, std::to_string(n.year[i]), o.year[i] != 0, std::to_string(o.year[i]));
    if (n.tax_type[i] != o.tax_type[i])
      block("Tax Type difference:", n.tax_type[i] != 0, Spec_Tax_Type_Text(n.tax_type[i]), o.tax_type[i] != 0,
            Spec_Tax_Type_Text(o.tax_type[i]));
    if (n.status[i] != o.status[i])
      block("Filing Status difference:", n.status[i] != 0, Spec_Filing_Status_Text(n.status[i]), o.status[i] != 0,
            Spec_Filing_Status_Text(o.status[i]));
    if (n.sched_description[i] != o.sched_description[i])
      block("Description difference:", !n.sched_description[i].empty(), n.sched_description[i],
            !o.sched_description[i].empty(), o.sched_description[i]);
    if (n.count[i] != o.count[i])
      block("Number of tax brackets difference:", n.count[i] != 0, std::to_string(n.count[i]), o.count[i] != 0,
            std::to_string(o.count[i]));
    for (int b = 1; b <= kSpecBrackets; ++b) {
      const double nl = n.Bracket(s, b, 1), np = n.Bracket(s, b, 2), ol = o.Bracket(s, b, 1), op = o.Bracket(s, b, 2);
      if (nl == ol && np == op) continue;
      need_schedule();
      if (!bracket_heading) {
        bracket_heading = true;
        line("\tTax brackets difference:");
      }
      if (nl != 0 || np != 0) line("\t\tNew: " + Num(nl) + "\t" + Num(np));
      if (ol != 0 || op != 0) line("\t\tOld: " + Num(ol) + "\t" + Num(op));
    }
  }
  // 11. - 12. The specification worksheets.
  const Int16 shown_years = std::max(n.years, o.years);
  const long in_use_base = gWorksheetInUse.LBound(1);
  for (Int16 w = 1; w <= kWorksheets; ++w) {
    if (!Spec_Ws_Of(slot, w)) continue;
    bool ws_heading = false, year_heading = false;
    auto need_ws = [&] {
      need_file();
      if (ws_heading) return;
      ws_heading = true;
      line(Title(w) + " difference:");
    };
    const size_t at = static_cast<size_t>(w - in_use_base);
    const Int16 nf = at < n.in_use.size() ? n.in_use[at] : 0, of = at < o.in_use.size() ? o.in_use[at] : 0;
    if (nf != of) {
      need_ws();
      line("\tSpec worksheet active status difference:");
      line("\t\tNew: " + Title(w) + (nf == basic::True ? ": Active" : ": Inactive"));
      line("\t\tOld: " + Title(w) + (of == basic::True ? ": Active" : ": Inactive"));
    }
    for (Int16 r = 1; r <= gWorksheetRowCount(w) && r <= kRows; ++r) {
      bool same = true;
      for (Int16 c = 1; c <= kColumns && same; ++c) same = n.Value(w, r, c) == o.Value(w, r, c);
      if (same) continue;
      need_ws();
      if (!year_heading) {
        year_heading = true;
        std::string years = "\t\t";
        for (Int16 c = 1; c <= shown_years; ++c) years += "\t" + std::to_string(n.first_year + c - 1);
        line(years);
      }
      line("\t" + Row_Caption(w, r));
      std::string new_line = "\t\tNew: ", old_line = "\t\tOld: ";
      for (Int16 c = 1; c <= shown_years; ++c) {
        new_line += "\t" + Spec_Cell_Text(-1, slot, w, r, c);
        old_line += "\t" + Spec_Cell_Text(0, slot, w, r, c);
      }
      line(new_line);
      line(old_line);
    }
  }
  if (file_heading) line("");
  return out;
}

void Compare_Spec_Files() {
  // 1. - 2.
  std::string folder = Input_Box("Enter path of old state specifications.");
  if (folder.empty()) return;
  if (!Directory_Exists(folder)) {
    Show_Message(585, "^1" + folder);
    return;
  }
  // 3. - 4.
  Busy_Cursor_On();
  if (Spec_Chooser_Enable_Hook()) Spec_Chooser_Enable_Hook()(false);
  if (folder.back() != '/') folder += "/";
  const std::string report_path = folder + "CompSpec.Txt";
  std::string report;
  // 5. - 6.
  gPlainFileMode = basic::True;
  const Int16 saved_slot = gSpecSlot;
  For_Each_Spec_File([&](Int16 slot, const std::string &name) {
    Copy_Spec_For_Compare(-1, slot);
    const std::string old_path = Spec_File_In_Folder(folder, name);
    Reset_Compare_Slots();
    bool readable = !old_path.empty();
    if (readable) {
      gFilePath = old_path;
      gLastDevError = 0;
      Read_Client_File();
      readable = gLastDevError == 0;
    }
    if (!readable) {
      gLastDevError = 0;
      report += name + "\r\nNo corresponding old spec file\r\n\r\n";
      return;
    }
    Copy_Spec_For_Compare(0, slot);
    report += Write_Spec_Differences(slot);
  });
  // 7.
  Reset_Compare_Slots();
  gSpecSlot = saved_slot;
  gPlainFileMode = 0;
  gLastDevError = static_cast<Int16>(Replace_File_Atomically(report_path, report));
  if (Spec_Chooser_Enable_Hook()) Spec_Chooser_Enable_Hook()(true);
  Busy_Cursor_Off();
  Show_Message(726, "^1" + folder);
  Open_Default_State_Spec();
}

// ---- documentation and printing
// ----------------------------------------------------------------------

namespace {

// The main worksheet window takes no input while a tool works on the plan; it is opened when
// the plan has none.
void Enable_Main_Worksheet_Window(bool on) {
  if (!on && !Slot_In_Use(1)) Open_Window_By_Number(1);
  if (!Slot_In_Use(1)) return;
  if (Child_Window* w = Slot_Window(1)) w->Set_Enabled(on);
}

// The plan cleared as New Client clears it, without asking; the main worksheet window is disabled
// until the tool ends.
void Clear_Plan_For_Tool() {
  Int16 done = 0, cancelled = 0;
  Erase_Plan(2, done, cancelled, 0);
  Int16 freeze = basic::True, full = basic::True;
  Erase_Client(freeze, full);
  Enable_Main_Worksheet_Window(false);
}

// A tool that ends by an error leaves the main worksheet window taking input as well.
struct Main_Worksheet_Enabled_At_End {
  ~Main_Worksheet_Enabled_At_End() { Enable_Main_Worksheet_Window(true); }
};

// The plan the tool leaves is a new one: the default specification and the default letter; the
// main worksheet window takes input again.
void Reload_Defaults_After_Tool() {
  Enable_Main_Worksheet_Window(true);
  Open_Default_State_Spec();
  Load_Default_Letter(0);
}

// The number at the front of a documentation line: the text before its first
// tab, rounded to an integer; 0 for a line without a tab.
long Doc_Line_Number(const std::string &line) {
  const size_t tab = line.find('\t');
  if (tab == std::string::npos) return 0;
  return basic::CLng(basic::Val(line.substr(0, tab)));
}

// The amount or date mark after the expected text: "$" or "MMDD" at the front
// of what follows.
bool Has_Format_Mark(const std::string &line, const std::string &expected) {
  const size_t at = expected.empty() ? std::string::npos : line.find(expected);
  if (at == std::string::npos) return false;
  std::string rest = basic::Trim(line.substr(at + expected.size()));
  while (!rest.empty() && rest[0] == '\t') rest.erase(0, 1);
  rest = basic::Trim(rest);
  return rest.rfind("$", 0) == 0 || rest.rfind("MMDD", 0) == 0;
}

bool Opens_Subworksheet(Int16 worksheet, long row) {
  return gWsFeedPairs(worksheet).Text().find(" " + std::to_string(row) + ".") != std::string::npos;
}

}  // namespace

namespace {

// The print job without the printing layer: the specification worksheets in
// use, with their row captions and the values of each year, as text.
std::string Spec_Worksheets_Text(Int16 slot, const std::string &file) {
  std::string out = file + "\r\n";
  std::string years = "\t";
  for (Int16 c = 1; c <= gSpecYears(slot); ++c) years += "\t" + std::to_string(gSpecFirstYear(slot) + c - 1);
  for (Int16 w = 1; w <= kWorksheets; ++w) {
    if (!Spec_Ws_Of(slot, w) || gWorksheetInUse(w) != basic::True) continue;
    out += Title(w) + "\r\n" + years + "\r\n";
    for (Int16 r = 1; r <= gWorksheetRowCount(w) && r <= kRows; ++r) {
      std::string line = "\t" + Row_Caption(w, r);
      Int16 type = 0;
      Get_Row_Type(w, r, type);
      for (Int16 c = 1; c <= gSpecYears(slot); ++c) {
        double v = gCellValues(w, r, c);
        std::string text;
        if ((type == 5 || type == 11) && v > 0) Choice_Text(w, r, v, text);
        line += "\t" + (text.empty() ? Num(v) : text);
      }
      out += line + "\r\n";
    }
  }
  return out + "\r\n";
}

}  // namespace

void Print_All_Spec_Worksheets() {
  // 1. - 2.
  Busy_Cursor_On();
  Clear_Plan_For_Tool();
  Main_Worksheet_Enabled_At_End enabled_at_end;
  // 3. Each specification file, resident ones first.
  gPlainFileMode = basic::True;
  std::string printed;
  For_Each_Spec_File([&](Int16 slot, const std::string &name) {
    gWorksheetInUse(66) = slot == 1 ? basic::True : basic::False;
    gWorksheetInUse(123) = slot > 1 ? basic::True : basic::False;
    gClientFile = gFilePath;
    if (gSpecPrintYears < gSpecYears(slot)) {
      gOldSpecYears = gSpecYears(slot);
      gOldSpecFirstYear = gSpecFirstYear(slot);
      gSpecYears(slot) = gSpecPrintYears;
      gSpecFirstYear(slot) = static_cast<Int16>(gOldSpecFirstYear + gOldSpecYears - gSpecPrintYears);
      Relayout_Spec_Worksheets();
    }
    const Int16 kept = gSpecSlot;
    if (Spec_Print_Job_Hook())
      Spec_Print_Job_Hook()();
    else
      printed += Spec_Worksheets_Text(slot, name);
    gSpecSlot = kept;
  });
  // 4. Without a print job the worksheets go to a text file in the data folder, and the user is
  // told where it is (or that it could not be written).
  if (!Spec_Print_Job_Hook()) {
    const std::string path = gDataDir + "SpecPrint.Txt";
    gLastDevError = static_cast<Int16>(Replace_File_Atomically(path, printed));
    Show_Message(gLastDevError == 0 ? 979 : 978, "^1" + path);
  }
  Reset_Compare_Slots();
  gSpecPrintYears = 0;
  gSpecSlot = 0;
  gPlainFileMode = 0;
  gClientFile.clear();
  Reload_Defaults_After_Tool();
  Busy_Cursor_Off();
}

void Check_Spec_Documentation() {
  // 1. - 2.
  const std::string name = Input_Box("Enter full path and file name of (*.txt) documentation file.");
  if (name.empty()) return;
  if (!File_Exists(name)) {
    Show_Message(768, "^1" + name);
    return;
  }
  // 3.
  Busy_Cursor_On();
  Clear_Plan_For_Tool();
  Main_Worksheet_Enabled_At_End enabled_at_end;
  File_Open_Input(2, name);
  bool stopped = false;
  if (gLastDevError != 0) {
    // A file that exists but cannot be read: nothing is checked.
    Show_Message(954, "^1" + name);
    stopped = true;
  }
  // 4.
  int p = 0;
  long k = 1, dw = 0, dr = 0, cw = 1;
  // 5.
  while (!stopped && !File_At_End(2) && gLastDevError == 0) {
    std::string l;
    File_Line_Input(2, l);
    if (gLastDevError != 0) break;
    // 5.1 Sections.
    if (l.find("101\tFiling Status") != std::string::npos) ++p;
    if (l.find("Part IV.") != std::string::npos && p > 0) ++p;
    if (l.find("Cross Reference Table") != std::string::npos && p > 3) break;
    // 5.2
    if (!(p == 1 || p > 2) || l.empty() || l.rfind("\t\t", 0) == 0) continue;
    const bool tab_first = l[0] == '\t';
    // 5.3 - 5.4
    const long n = tab_first ? 0 : Doc_Line_Number(l);
    if (n > 0) {
      if (p >= 3 && n / 100 != dw) k = 0;
      dw = n / 100;
      dr = n % 100;
    } else if (!tab_first && p >= 3) {
      k = -1;
      dw = 0;
      dr = 0;
    }
    ++k;
    std::string expected;
    Int16 type = 0;
    bool passes = false;
    if (p == 1) {
      // 5.5 Part III: the rows of the batch-input worksheet in order.
      long bw = 0, br = 0;
      while (k >= gBatchIndex.LBound(1) && k <= gBatchIndex.UBound(1)) {
        const long entry = gBatchIndex(k);
        bw = entry % 256;
        br = entry / 256;
        const bool passed_over =
            (bw >= 1 && bw <= 190 && br > 0 && Opens_Subworksheet(static_cast<Int16>(bw), br)) || (bw == 28 && br == 1);
        if (!passed_over) break;
        ++k;
      }
      if (n == 0 && !tab_first) {
        dw = bw;
        dr = br;
      }
      if (br > 0) {
        expected = Row_Caption(static_cast<Int16>(bw), static_cast<Int16>(br));
        Get_Row_Type(static_cast<Int16>(bw), static_cast<Int16>(br), type);
      } else {
        expected = Title(bw);
        type = 3;
      }
      const bool wants_mark = type == 0 || type == 6;
      passes = !expected.empty() && l.find(expected) != std::string::npos && ((dw == bw && dr == br) || type == 3) &&
               Has_Format_Mark(l, expected) == wants_mark;
    } else {
      // 5.6 Part IV: the rows of each worksheet.
      if (n > 0) {
        expected = Row_Caption(static_cast<Int16>(dw), static_cast<Int16>(dr));
        Get_Row_Type(static_cast<Int16>(dw), static_cast<Int16>(dr), type);
      } else if (tab_first) {
        // A continuation line documents the next row of the current worksheet.
        dw = cw;
        dr = k;
        expected = Row_Caption(static_cast<Int16>(cw), static_cast<Int16>(k));
        Get_Row_Type(static_cast<Int16>(cw), static_cast<Int16>(k), type);
      } else {
        const std::string title = basic::Trim(l);
        for (Int16 w = 3; w <= 190; ++w) {
          if (Ws_List_Position(w) > 0 && Title(w) == title) {
            cw = dw = w;
            break;
          }
        }
        expected = title;
        type = 3;
      }
      // 5.7 An input amount carries a mark (a row that opens a subworksheet
      // need not); others none.
      const bool mark = Has_Format_Mark(l, expected);
      const bool input = type == 0 || type == 6;
      const bool mark_ok = input ? (mark || Opens_Subworksheet(static_cast<Int16>(cw), k)) : !mark;
      passes = !expected.empty() && l.find(expected) != std::string::npos &&
               ((dw == cw && dr == k) || type == 1 || type == 3 || type == 4 || type == 12) && mark_ok;
    }
    // 5.8
    if (!passes && Show_Message(549, "^1" + std::string(p == 1 ? "III" : "IV") + "^2" + l + "^3" + name) == 7)
      stopped = true;
  }
  // 6.
  File_Close(2);
  Reload_Defaults_After_Tool();
  Busy_Cursor_Off();
  if (!stopped) Show_Message(548, "^1" + name);
}

void Show_Spec_Help() {
  std::vector<Int16> failed;
  auto test = [&](Int16 topic) {
    if (topic != 0 && Help_Page(topic).empty()) failed.push_back(topic);
  };
  // 1. Every row topic but the rows that carry none of their own.
  const long skip64_first = gRowStart(64), skip64_last = gRowStart(64) + 10;
  const long skip84_first = gRowStart(84) + 65, skip84_last = gRowStart(84) + gWorksheetRowCount(84) - 1;
  for (long i = 1; i <= kCaptionRows && i <= gRowHelpIds.UBound(1); ++i) {
    if (i >= skip64_first && i <= skip64_last) continue;
    if (i >= skip84_first && i <= skip84_last) continue;
    if (i == gRowStart(46) || i == gRowStart(89)) continue;
    test(gRowHelpIds(i));
  }
  // 2. The K-1 line topics.
  for (long e = 0; e <= 62; ++e)
    if (e >= gMessageNumbers.LBound(1) && e <= gMessageNumbers.UBound(1)) test(gMessageNumbers(e));
  // 6.
  if (failed.empty()) {
    Show_Message(211, "");
    return;
  }
  std::string list = "^1\r";
  for (Int16 t : failed) list += std::to_string(t) + "\r";
  Show_Message(209, list);
}
