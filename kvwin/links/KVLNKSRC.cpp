// The link source dialog's rules.
#include "kvwin/links/KVLNKSRC.h"

#include <filesystem>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVLNKCNV.h"
#include "kvwin/links/KVLNKOPT.h"
#include "kvwin/partners/KVLNKUPD.h"
#include "kvwin/partners/KVPARTNR.h"
#include "kvwin/partners/KVRECONN.h"
#include "kvwin/links/KVRELINK.h"
#include "kvwin/links/KVRMTLNK.h"
#include "kvwin/worksheet/KVELIMCASES.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "platform/dde/dde.h"

using basic::Int16;
using basic::UCase;

namespace {

// "?" one character, "*" any run (none too); the whole text must match, letter case counts.
bool Matches(const std::string& text, const std::string& pattern, size_t t = 0, size_t p = 0) {
  while (p < pattern.size()) {
    if (pattern[p] == '*') {
      for (size_t k = t; k <= text.size(); ++k)
        if (Matches(text, pattern, k, p + 1)) return true;
      return false;
    }
    if (t >= text.size() || (pattern[p] != '?' && pattern[p] != text[t])) return false;
    ++t;
    ++p;
  }
  return t == text.size();
}

// A row or column number: digits only (no sign, point or exponent), within 16 bits.
bool Read_Number(const std::string& text, Int16& value) {
  if (text.empty() || text.size() > 5) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  const int n = std::stoi(text);
  if (n > 32767) return false;
  value = static_cast<Int16>(n);
  return true;
}

bool Read_Letters(const std::string& letters, Int16& value) {
  // More than three letters is beyond any sheet's columns (and beyond 16 bits soon after).
  if (letters.empty() || letters.size() > 3) return false;
  for (char c : letters)
    if (c < 'A' || c > 'Z') return false;
  value = Column_Letters_To_Number(letters);
  return true;
}

// One R1C1 corner.
bool Read_Excel_Corner(const std::string& corner, Int16& row, Int16& col) {
  const auto c = corner.find('C');
  if (c == std::string::npos) return false;
  return Read_Number(corner.substr(1, c - 1), row) && Read_Number(corner.substr(c + 1), col);
}

// One spreadsheet corner given as column letters and a row.
bool Read_Lettered_Corner(const std::string& letters, const std::string& row_text, Int16& row, Int16& col) {
  return Read_Letters(letters, col) && Read_Number(row_text, row);
}

// A Lotus corner "sheet:AB12": the row is the longest number that ends it, from the second
// character after the ":" on.
bool Read_Lotus_Corner(const std::string& corner, std::string& sheet, Int16& row, Int16& col) {
  const auto colon = corner.find(':');
  if (colon == std::string::npos) return false;
  sheet = corner.substr(0, colon);
  for (size_t p = colon + 2; p < corner.size(); ++p) {
    Int16 n = 0;
    if (Read_Number(corner.substr(p), n))
      return Read_Lettered_Corner(corner.substr(colon + 1, p - colon - 1), corner.substr(p), row, col);
  }
  return false;
}

std::string Before(const std::string& text, char c) { return text.substr(0, text.find(c)); }
std::string After(const std::string& text, char c) {
  const auto p = text.find(c);
  return p == std::string::npos ? std::string() : text.substr(p + 1);
}

bool File_Exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Bracket form of an Excel file name: the workbook after the last folder separator in brackets.
void Bracket(std::string& file) {
  auto slash = file.find_last_of("\\/");
  const size_t start = slash == std::string::npos ? 0 : slash + 1;
  if (file.find('[', start) == std::string::npos) file.insert(start, "[");
  if (file.empty() || file.back() != ']') file += "]";
}

std::string Quattro_Page(const std::string& range) {
  const std::string upper = UCase(range);
  if (upper.size() < 2) return std::string();
  return Before(upper.substr(1), ':');
}

struct Apply_State {
  std::string new_app, new_file, new_range;
  std::string old_app, old_file, old_range, old_sheet, old_page;
  bool range_changed = false;
  bool reported = false;
  bool bracketed = false;
};

void Report_Unreachable(Apply_State& s, const std::string& side, bool conversation_failed_only) {
  if (s.reported) return;
  s.reported = true;
  const std::string path = Link_Topic_File(s.new_app + "|" + s.new_file);
  const std::string where = "^1" + side + "^2" + path + "^3" + Partner_Shown_Name(s.new_app);
  if (!File_Exists(path)) {
    Show_Message(735, where);
  } else if (conversation_failed_only || Is_Application_Running(s.new_app)) {
    Show_Message(741, where);
  } else {
    Show_Message(739, "^1" + side + "^2" + Partner_Shown_Name(s.new_app));
  }
}

// 8. Every remote link of the old document follows it; the conversations start again.
void Repoint_Remote_Links(Link_Source_Form& f, Apply_State& s) {
  const Int16 n = Remote_Link_Count();
  const std::string new_upper = UCase(s.new_app);
  for (Int16 i = 1; i <= n; ++i) {
    Remote_Link& r = gRemoteLinks[i];
    if (r.Deleted != 0) continue;
    // 8.1
    if (f.destination && !s.bracketed && new_upper == "EXCEL" && r.Source.find(']') != std::string::npos) {
      Bracket(s.new_file);
      Bracket(s.old_file);
      s.bracketed = true;
    }
    // 8.2
    if (UCase(s.old_app) + "|" + UCase(Before(s.old_file, ']')) != UCase(Before(r.Source, ']'))) continue;
    // 8.4
    std::string keep;
    if (UCase(s.old_app) == "EXCEL" && r.Source.find(']') != std::string::npos) {
      const std::string sheet = After(r.Source, ']');
      keep = UCase(sheet) != s.old_sheet ? sheet : After(s.new_file, ']');
    }
    // 8.5
    r.Source = s.new_app + "|" + s.new_file;
    if (new_upper == "EXCEL" && !keep.empty() && r.Source.find(']') != std::string::npos)
      r.Source = r.Source.substr(0, r.Source.find(']') + 1) + keep;
    // 8.6
    if (s.range_changed) {
      if (i == gSelectedLinkIndex) {
        r.Remote_Item = s.new_range;
      } else if (UCase(s.old_app) == "QPW" && new_upper == "QPW" && Quattro_Page(r.Remote_Item) == s.old_page &&
                 r.Remote_Item.find(':') != std::string::npos) {
        r.Remote_Item = "$" + Quattro_Page(s.new_range) + r.Remote_Item.substr(r.Remote_Item.find(':'));
      }
    }
    // 8.3, 8.7 The conversation starts again on the new source, with the link inactive: what it
    // delivers is not stored until the user updates the link.
    const bool started = Open_Remote_Link_Conversation(i, false);
    // 8.8
    if (!started || Probe_DDE_Server(s.new_app, s.new_file)) Report_Unreachable(s, "Source", false);
  }
}

// 11. The partner document and program of the new destination can be reached.
void Test_Partner(Apply_State& s) {
  if (s.reported) return;
  const std::string path = Link_Topic_File(s.new_app + "|" + s.new_file);
  if (!File_Exists(path) || !Is_Application_Running(s.new_app)) {
    Report_Unreachable(s, "Destination", false);
    return;
  }
  dde::Link test;
  test.LinkTimeout = Own_Link_Timeout();
  test.LinkTopic = Link_Topic_Without_Folder(s.new_app + "|" + s.new_file);
  bool failed = false;
  try {
    test.set_LinkMode(2);
  } catch (const basic::RuntimeError&) {
    failed = true;
  }
  dde::Process_Pending(0);
  if (failed || Probe_DDE_Server(s.new_app, s.new_file)) Report_Unreachable(s, "Destination", true);
  try {
    test.set_LinkMode(0);
  } catch (const basic::RuntimeError&) {
  }
}

// 12. The partner's document record follows the link.
void Record_Partner_File(const Apply_State& s) {
  const std::string old_upper = UCase(s.old_app), new_upper = UCase(s.new_app);
  if (old_upper != new_upper) Clear_Partner_File(old_upper);
  if (old_upper == new_upper && UCase(s.old_file) == UCase(s.new_file)) return;
  // The document's path as the user gave it: a path keeps its letters' case.
  const std::string file = new_upper == "EXCEL" ? Link_Topic_File(s.new_app + "|" + s.new_file) : s.new_file;
  if (new_upper == "EXCEL") gExcelLinkFile = file;
  if (new_upper == "123W") gLotusLinkFile = file;
  if (new_upper == "QPW") gQuattroLinkFile = file;
  if (new_upper == "WINWORD") gWordLinkFile = file;
  if (new_upper == "WPWIN") gWordPerfectLinkFile = file;
}

}  // namespace

bool Read_Link_Range(const std::string& application, const std::string& range, Link_Range_Block& b) {
  const std::string app = UCase(application);
  const std::string upper = UCase(range);
  if (app == "EXCEL") {
    std::string first, second;
    if (Matches(upper, "R?*C?*:R?*C?*")) {
      first = Before(upper, ':');
      second = After(upper, ':');
    } else if (Matches(upper, "R?*C?*")) {
      first = second = upper;
    } else {
      return false;
    }
    if (!Read_Excel_Corner(first, b.row1, b.col1) || !Read_Excel_Corner(second, b.row2, b.col2)) return false;
    return b.row1 >= 1 && b.row1 <= 16384 && b.row2 >= 1 && b.row2 <= 16384 && b.col1 >= 1 && b.col1 <= 256 &&
           b.col2 >= 1 && b.col2 <= 256;
  }
  if (app == "123W" || app == "QPW") {
    if (!Matches(range, app == "123W" ? "?*:??*..?*:??*" : "$?*:$?*$?*..$?*$?*")) return false;
    const auto dots = upper.find("..");
    const std::string first = upper.substr(0, dots), second = upper.substr(dots + 2);
    if (app == "123W") {
      std::string sheet1, sheet2;
      if (!Read_Lotus_Corner(first, sheet1, b.row1, b.col1) || !Read_Lotus_Corner(second, sheet2, b.row2, b.col2) ||
          sheet1 != sheet2)
        return false;
    } else {
      // "$page:$AB$12" and "$CD$34".
      const auto c = upper.find(':');
      const auto dollar1 = first.find('$', c + 2);
      const auto dollar2 = second.find('$', 1);
      if (dollar1 == std::string::npos || dollar2 == std::string::npos) return false;
      if (!Read_Lettered_Corner(first.substr(c + 2, dollar1 - c - 2), first.substr(dollar1 + 1), b.row1, b.col1) ||
          !Read_Lettered_Corner(second.substr(1, dollar2 - 1), second.substr(dollar2 + 1), b.row2, b.col2))
        return false;
    }
    return b.row1 >= 1 && b.row1 <= 8192 && b.row2 >= 1 && b.row2 <= 8192 && b.col1 >= 1 && b.col1 <= 256 &&
           b.col2 >= 1 && b.col2 <= 256;
  }
  return false;
}

void Load_Link_Source(Link_Source_Form& f, bool destination) {
  // 1.
  Busy_Cursor_On();
  f = Link_Source_Form{};
  f.destination = destination;
  // 2.
  if (destination) {
    f.caption = "Destination";
    f.label = "&Destination: Application|File";
    f.help_topic = kLinkDestinationHelpTopic;
    if (gSelectedLinkIndex >= 1 && gSelectedLinkIndex <= Viruruz_Link_Count())
      f.text = gViruruzLinks[gSelectedLinkIndex].Destination;
  } else if (gSelectedLinkIndex >= 1 && gSelectedLinkIndex <= Remote_Link_Count()) {
    const Remote_Link& r = gRemoteLinks[gSelectedLinkIndex];
    f.text = r.Source + "!" + r.Remote_Item;
  }
  // 3.
  Busy_Cursor_Off();
}

void Cancel_Link_Source(Link_Source_Form& f) {
  gSelectedLinkIndex = -1;
  f.unload = true;
}

void Apply_Link_Source(Link_Source_Form& f) {
  std::string error_word = "Specification";
  auto invalid = [&] {
    Show_Message(731, "^1" + error_word);
    f.focus_text = true;
  };
  // 1.
  if (f.text.empty()) {
    Show_Message(730, "");
    f.focus_text = true;
    return;
  }
  // 2.
  const bool source_mode = !f.destination;
  if (source_mode ? gSelectedLinkIndex < 1 || gSelectedLinkIndex > Remote_Link_Count()
                  : gSelectedLinkIndex < 1 || gSelectedLinkIndex > Viruruz_Link_Count()) {
    f.unload = true;
    return;
  }
  // 3.
  Apply_State s;
  const auto bar = f.text.find('|');
  const auto bang = f.text.find('!');
  if (bar == std::string::npos || (source_mode && (bang == std::string::npos || bang < bar))) return invalid();
  s.new_app = f.text.substr(0, bar);
  if (source_mode) {
    s.new_file = f.text.substr(bar + 1, bang - bar - 1);
    s.new_range = f.text.substr(bang + 1);
  } else {
    s.new_file = f.text.substr(bar + 1);
  }
  if (s.new_app.empty() || s.new_file.empty() || (source_mode && s.new_range.empty())) return invalid();
  // 4.
  if (source_mode) {
    const Remote_Link& r = gRemoteLinks[gSelectedLinkIndex];
    s.old_app = Before(r.Source, '|');
    s.old_file = After(r.Source, '|');
    s.old_range = r.Remote_Item;
    const std::string old_upper = UCase(s.old_app);
    if (old_upper == "EXCEL" && s.old_file.find(']') != std::string::npos) s.old_sheet = UCase(After(s.old_file, ']'));
    if (old_upper == "QPW") s.old_page = Quattro_Page(s.old_range);
    error_word = "Range";
    const std::string app = UCase(s.new_app);
    if (app != "EXCEL" && app != "123W" && app != "QPW") {
      error_word = "Application";
      return invalid();
    }
    s.range_changed = UCase(s.new_range) != UCase(s.old_range);
    if (s.range_changed) {
      Link_Range_Block b;
      if (!Read_Link_Range(app, s.new_range, b)) return invalid();
      // 5. The same size; the place may differ.
      if (r.Bottom_Row - r.Top_Row != b.row2 - b.row1 || r.Right_Col - r.Left_Col != b.col2 - b.col1)
        return invalid();
    }
  } else {
    const std::string& d = gViruruzLinks[gSelectedLinkIndex].Destination;
    if (d.find('|') != std::string::npos) {
      s.old_app = Before(d, '|');
      s.old_file = After(d, '|');
    }
  }
  // 6.
  if (UCase(s.old_app) == UCase(s.new_app) && UCase(s.old_file) == UCase(s.new_file) && !s.range_changed) {
    f.unload = true;
    return;
  }
  // 7.
  Busy_Cursor_On();
  gPlanChanged = basic::True;
  gChangedSinceBackup = basic::True;
  try {
    // 8.
    Repoint_Remote_Links(f, s);
    // 9.
    if (UCase(s.new_app) == "EXCEL" && (source_mode || s.bracketed)) {
      s.new_file = Link_Topic_File(s.new_app + "|" + s.new_file);
      s.old_file = Link_Topic_File(s.old_app + "|" + s.old_file);
    }
    // 10.
    const std::string old_destination = s.old_app + "|" + s.old_file;
    const Int16 m = Viruruz_Link_Count();
    for (Int16 i = 1; i <= m; ++i) {
      Viruruz_Link& v = gViruruzLinks[i];
      if (v.Active == 0) continue;
      if (UCase(v.Destination) == UCase(old_destination) ||
          (s.old_app.empty() && s.old_file.empty() && v.Destination.empty()))
        v.Destination = s.new_app + "|" + s.new_file;
    }
    // 11.
    Test_Partner(s);
    // 12.
    Record_Partner_File(s);
  } catch (...) {
    Busy_Cursor_Off();
    throw;
  }
  // 13.
  f.unload = true;
  Busy_Cursor_Off();
}
