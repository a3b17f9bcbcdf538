// Merging a client file into the open plan.
#include "kvwin/files/KVFILMRG.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <cstdio>

#include "kvwin/activities/KVACTREC.h"
#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/analyzer/KVSECLOT.h"
#include "kvwin/common/KVFILEIO.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/files/KVFILCTX.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/files/KVOLDROWS.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/mainwindow/KVMDI.h"
#include "kvwin/plan/KVASSUMP.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/plan/KVREMAP.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVLABELS.h"
#include "kvwin/worksheet/KVCHOOSE.h"
#include "kvwin/worksheet/KVELIMCASES.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "kvwin/worksheet/frmWsTemplate.h"

using basic::Int16;
using basic::Int32;

extern Int16 gPlanChanged;

std::vector<Merge_Conflict> gMergeConflicts;
KV_WORKING_STATE(gMergeConflicts);
Int16 gMergeConflictCount = 0;
KV_WORKING_STATE(gMergeConflictCount);
Int16 gOldNumYears = 0;  // the other old-plan values are the plan's (KVPLAN)
KV_WORKING_STATE(gOldNumYears);
Int16 gOldMinorChild = 0, gOldAnnualization = 0;
KV_WORKING_STATE(gOldAnnualization, gOldMinorChild);
Int16 gMergeAddedCases = 0;
KV_WORKING_STATE(gMergeAddedCases);
Int16 gMergeFileLayout = 0;
KV_WORKING_STATE(gMergeFileLayout);

namespace {
basic::Array1<Int16> g_in_plan{{1, 100}}, g_reserved{{1, 100}}, g_map{{1, 100}};
Int16 g_new_cases = 0, g_new_years = 0, g_merge_cases = 0, g_merge_years = 0;
// The merged file's own first year and analysis type, and its case titles (1 to 20), for the log.
Int16 g_merge_first = 0, g_merge_kind = 0;
std::vector<std::string> g_merge_titles(21);
Int16 g_old_notes = 0;
size_t g_old_lots = 0;
bool g_placed = false;
bool g_overwrite = false;
bool g_repeat_last = false;
bool g_activities_merged = false;
Activity_Merge_Maps g_activity_maps;
KV_WORKING_STATE(g_merge_first, g_merge_kind, g_merge_titles);
KV_WORKING_STATE(g_in_plan, g_reserved, g_map, g_new_cases, g_new_years, g_merge_cases, g_merge_years, g_old_notes,
                 g_old_lots, g_placed, g_overwrite, g_repeat_last, g_activities_merged, g_activity_maps);
}  // namespace

Int16 Merge_Plan_Notes() { return g_old_notes; }

bool Merge_Overwrote_Cases() { return g_overwrite; }

Int16 Merged_Activity_Number(Int16 file_activity) {
  if (!g_activities_merged || file_activity < 1 || file_activity > g_activity_maps.activity.UBound()) return file_activity;
  return g_activity_maps.activity(file_activity);
}

Int16 Merged_Item_Window(Int16 file_window) {
  const Int16 i = static_cast<Int16>(file_window - kFirstItemWindow);
  if (!g_activities_merged || i < g_activity_maps.item.LBound() || i > g_activity_maps.item.UBound()) return file_window;
  return g_activity_maps.item(i);
}

Int16 Merged_Plan_Column_Count() {
  if (!g_placed) return gColumnCount;
  return static_cast<Int16>(std::min(g_new_cases * g_new_years, 40));
}

void Keep_Merged_Case_Title(Int16 number, const std::string& title) {
  if (number >= 1 && number <= 20) g_merge_titles[static_cast<size_t>(number)] = title;
}

void Reset_Merge_State() {
  g_merge_first = g_merge_kind = 0;
  g_merge_titles.assign(21, std::string());
  gMergeConflicts.clear();
  gMergeConflictCount = 0;
  gMergeAddedCases = 0;
  g_in_plan.Erase();
  g_reserved.Erase();
  g_map.Erase();
  g_placed = false;
  g_overwrite = false;
  g_repeat_last = false;
  g_activities_merged = false;
  g_activity_maps = Activity_Merge_Maps{};
}

void Begin_Merge_State() {
  Reset_Merge_State();
  gOldFirstYear = gFirstYear;
  gOldNumCases = gNumCases;
  gOldNumYears = gNumYears;
  gOldDataLayout = gDataLayout;
  gOldAnalysisType = gAnalysisType;
  gOldMinorChild = gMinorChildAnalysis;
  gOldAnnualization = gAnnualizationAnalysis;
  gOldCasesYears(0) = gNumCases;
  gOldCasesYears(1) = gNumYears;
  gOldColumnCount = gColumnCount;
  gOldAnalysisFlags(0) = gMinorChildAnalysis;
  gOldAnnualizationFlag = gAnnualizationAnalysis;
  gMergeFileLayout = 0;
  for (Int16 w = gFirstCustomWs; w <= gLastCustomWs; ++w)
    if (gWorksheetRowCount(w) > 0) g_in_plan(static_cast<Int16>(w - gFirstCustomWs + 1)) = 1;
  g_old_notes = Notes_Upper();
  g_old_lots = gSecurityLots.size();
  // The merged file's structure records start from the open plan's.
  gFileCases = gFileYears = gFileColumnCount = gFileAnalysisType = gFileFirstYear = 0;
}

Int16 Map_Merged_Custom_Ws(Int16& w, basic::Array1<Int16>& in_plan, basic::Array1<Int16>& reserved,
                           basic::Array1<Int16>& map) {
  if (w < gFirstCustomWs || w > gLastCustomWs) return w;
  const Int16 i = static_cast<Int16>(w - gFirstCustomWs + 1);
  if (map(i)) return map(i);
  if (!in_plan(i) && !reserved(i)) {
    map(i) = w;
    reserved(i) = 1;
    return w;
  }
  for (Int16 n = gFirstCustomWs; n <= gLastCustomWs; ++n) {
    const Int16 k = static_cast<Int16>(n - gFirstCustomWs + 1);
    if (!in_plan(k) && !reserved(k)) {
      map(i) = n;
      reserved(k) = 1;
      return n;
    }
  }
  Show_Message(785, "");
  gLoadFailed = basic::True;
  return w;
}

std::string Merge_Log_Path() {
  return gDataDir + (gDataDir.empty() || gDataDir.back() == '/' ? "" : "/") + File_Safe_User_Id(gUserId) + "-MERGE-LOG.TXT";
}

namespace {

// A path as the log names it: in online mode only the file's name.
std::string Log_Path_Text(const std::string& path) {
  if (!gOnlineMode) return path;
  const size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// A text cut into lines of at most `width` characters at its blanks (a longer word is cut).
std::vector<std::string> Wrap_Text(const std::string& text, size_t width) {
  std::vector<std::string> out;
  std::string line;
  std::string rest = basic::Trim(text);
  while (!rest.empty()) {
    size_t blank = rest.find(' ');
    std::string word = rest.substr(0, blank);
    rest = blank == std::string::npos ? std::string() : basic::Trim(rest.substr(blank));
    while (word.size() > width && width > 0) {
      if (!line.empty()) out.push_back(line);
      line.clear();
      out.push_back(word.substr(0, width));
      word = word.substr(width);
    }
    if (line.empty()) line = word;
    else if (line.size() + 1 + word.size() <= width) line += " " + word;
    else {
      out.push_back(line);
      line = word;
    }
  }
  if (!line.empty() || out.empty()) out.push_back(line);
  return out;
}

std::string Right(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// The merged file's title of case k, or "Case k" when it has none.
std::string Merged_Case_Text(Int16 k) {
  const std::string title = k >= 1 && k <= 20 ? basic::Trim(g_merge_titles[static_cast<size_t>(k)]) : std::string();
  return title.empty() ? "Case" + basic::Str(k) : title;
}

}  // namespace

bool Write_Merge_Log() {
  std::FILE* f = std::fopen(Merge_Log_Path().c_str(), "ab");
  if (!f) return false;
  auto line = [&](const std::string& s) {
    std::fputs(s.c_str(), f);
    std::fputs("\r\n", f);
  };
  basic::Date_Time now = basic::Now();
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "Date: %02d-%02d-%04d Time: %02d:%02d:%02d", now.month, now.day, now.year,
                now.hour, now.minute, now.second);
  line(std::string(40, '*'));
  // The main window's caption names the program and the open plan.
  line((gMainCaption.empty() ? std::string(kProductName) : gMainCaption) + " " + gProgramVersion + " Merge Conflict Log");
  line("Open file: " + Log_Path_Text(gClientFile));
  line("Merge file: " + Log_Path_Text(gFilePath));
  line(stamp);
  line(gMergeAddedCases ? "Merge Type: Added cases from merge file adjacent to existing cases in loaded file."
                        : "Merge Type: Blended years within each case from merge file into the existing cases in the loaded file.");
  line("Unable to merge some data because either the following worksheet row(s) in the loaded file are active,");
  line("or the loaded data would be overwritten by activating the following worksheet(s):");
  line("");
  // The widths: a column of values w (and a blank), the row labels L.
  const size_t w = static_cast<size_t>(gDollarDigits + 1 + (gCentsOption >= 1 ? 3 : 0));
  std::vector<std::string> labels;
  size_t label_width = 0;
  for (const auto& c : gMergeConflicts) {
    std::string caption;
    if (c.Worksheet >= 1 && c.Worksheet <= 190 && c.Row >= 1) {
      const long at = static_cast<long>(gRowStart(c.Worksheet)) + c.Row - 1;
      if (at >= gRowCaptions.LBound() && at <= gRowCaptions.UBound()) caption = gRowCaptions(at);
    }
    const size_t nul = caption.find('\0');
    if (nul != std::string::npos) caption.resize(nul);
    std::string label = reader::Worksheet_Title_Or_Number(c.Worksheet) + ":" + basic::RTrim(caption);
    label_width = std::max(label_width, label.size());
    labels.push_back(label);
  }
  // The headings are those of the merged file's own columns: its cases and years, in its layout.
  const Int16 cases = std::max<Int16>(g_merge_cases, 1), years = std::max<Int16>(g_merge_years, 1);
  const Int16 columns = static_cast<Int16>(std::min(cases * years, 40));
  const bool multi_year = years >= 2, multi_case = cases >= 2 && !multi_year;
  const Int16 layout = gDataLayout;
  // The group headings: the cases (each over its years) or the years (each over the cases).
  if (!(cases == 1 && basic::Trim(g_merge_titles[1]).empty())) {
    const bool by_case = layout == 0 && !multi_case;
    const Int16 groups = by_case ? cases : years;
    const Int16 per_group = static_cast<Int16>(columns / groups);
    const size_t g = w * static_cast<size_t>(per_group) + static_cast<size_t>(per_group - 1);
    std::vector<std::vector<std::string>> texts;
    size_t count = 1;
    for (Int16 k = 1; k <= groups; ++k) {
      const std::string text = by_case ? Merged_Case_Text(k) : basic::LTrim(basic::Str(g_merge_first + k - 1));
      texts.push_back(Wrap_Text(text, g > 2 ? g - 2 : 1));
      count = std::max(count, texts.back().size());
    }
    for (size_t k = 0; k < count; ++k) {
      std::string out(label_width, ' ');
      for (const auto& t : texts) {
        std::string frame = k == 0 ? "|" + std::string(g > 2 ? g - 2 : 0, '-') + "|" : std::string(g, ' ');
        const std::string piece = k < t.size() ? t[k] : std::string();
        const long at = basic::CLng(static_cast<double>(frame.size()) / 2 + 0.5 - static_cast<double>(piece.size()) / 2 + 0.5);
        const size_t start = at >= 1 ? static_cast<size_t>(at - 1) : 0;
        if (start < frame.size()) frame.replace(start, std::min(piece.size(), frame.size() - start), piece.substr(0, frame.size() - start));
        out += frame + " ";
      }
      line(out);
    }
  }
  // The column headings.
  {
    std::vector<std::vector<std::string>> texts;
    size_t count = 1;
    for (Int16 c = 1; c <= columns; ++c) {
      const Int16 k = static_cast<Int16>((c - 1) % cases + 1);
      std::string text;
      if (g_merge_kind != 3 && (layout == 1 || multi_case)) {
        text = Merged_Case_Text(k);
      } else if (g_merge_kind == 3) {
        text = c == 1 ? "Parent" : "Child" + basic::Str(c - 1);
      } else if (layout == 2) {
        text = k == 1 ? "Original" : k == 2 ? "Adjustment" : k == 3 ? "Adjusted" : "";
      } else if (layout == 3) {
        text = k == 1 ? "Taxpayer" : k == 2 ? "Spouse" : k == 3 ? "Combined" : "";
      } else if (layout == 4) {
        text = k == 1 ? "Original" : k == 2 ? "Adjusted" : k == 3 ? "Difference" : "";
      } else {
        text = basic::LTrim(basic::Str(g_merge_first + (c - 1) % years));
      }
      texts.push_back(Wrap_Text(text, w));
      count = std::max(count, texts.back().size());
    }
    for (size_t k = 0; k < count; ++k) {
      std::string out(label_width, ' ');
      for (const auto& t : texts) out += Right(k < t.size() ? t[k] : std::string(), w) + " ";
      line(out);
    }
  }
  line("");
  // Each entry: its label right-aligned, then its values in the merged file's columns, in the
  // order of the headings: a line holds them case by case, and the layouts other than Years within
  // Cases show them year by year.
  for (size_t i = 0; i < gMergeConflicts.size(); ++i) {
    std::string out = Right(labels[i], label_width);
    std::string rest = gMergeConflicts[i].Values;
    for (auto& ch : rest)
      if (ch == ',') ch = ' ';
    std::vector<std::string> fields;
    for (Int16 c = 1; c <= columns; ++c) fields.push_back(reader::Next_Field(rest));
    for (Int16 c = 1; c <= columns; ++c) {
      const Int16 data = layout == 0 ? c : static_cast<Int16>(((c - 1) % cases) * years + (c - 1) / cases + 1);
      out += Right(data >= 1 && data <= columns ? fields[static_cast<size_t>(data - 1)] : std::string(), w + 1);
    }
    line(out);
  }
  line("");
  const bool ok = std::ferror(f) == 0;
  return std::fclose(f) == 0 && ok;
}

namespace reader {

void Merge_Conflict_Line(Int16 worksheet, Int16 row, const std::string& line) {
  std::string rest = line;
  Next_Field(rest);  // the row reference
  gMergeConflicts.push_back({worksheet, row, basic::Trim(rest)});
  gMergeConflictCount = static_cast<Int16>(gMergeConflicts.size());
}

void Widen_Merged_Line(std::string& line) {
  if (!gMergeMode || !g_repeat_last || g_merge_cases < 1 || g_new_cases <= g_merge_cases) return;
  // The leading field (row reference or row type) and the file's own value fields. A comma opens
  // the caption of a subworksheet row: the values end there, and the caption stays as it is.
  size_t at = 0;
  auto next = [&](size_t& from) -> std::string {
    while (from < line.size() && line[from] == ' ') ++from;
    const size_t begin = from;
    while (from < line.size() && line[from] != ' ' && line[from] != ',') ++from;
    return line.substr(begin, from - begin);
  };
  const std::string head = next(at);
  std::vector<std::string> fields;
  const size_t own = static_cast<size_t>(g_merge_cases) * static_cast<size_t>(g_merge_years);
  while (fields.size() < own) {
    std::string f = next(at);
    if (f.empty()) break;
    fields.push_back(f);
  }
  const size_t last_case = static_cast<size_t>(g_merge_cases - 1) * static_cast<size_t>(g_merge_years);
  if (fields.size() <= last_case) return;
  const std::vector<std::string> last(fields.begin() + static_cast<long>(last_case), fields.end());
  for (Int16 k = g_merge_cases; k < g_new_cases; ++k) fields.insert(fields.end(), last.begin(), last.end());
  std::string out = head;
  for (const auto& f : fields) out += " " + f;
  line = out + line.substr(at);
}

Int16 Merge_Custom_Number(Read& r, Int16 worksheet) {
  Int16 w = worksheet;
  Int16 n = Map_Merged_Custom_Ws(w, g_in_plan, g_reserved, g_map);
  if (gLoadFailed) r.exit = Exit::CommonEnd;
  return n;
}

namespace {

void Refuse(Read& r, Int16 message, const std::string& parameter) {
  if (message) Show_Message(message, parameter);
  gLoadFailed = basic::True;
  r.exit = Exit::CommonEnd;
}

std::string Years_Text(Int16 first, Int16 years) {
  return years >= 2 ? " years" + basic::Str(first) + " -" + basic::Str(first + years - 1) : " the year" + basic::Str(first);
}

// The years of a plan without the word: " 2016" or " 2015 - 2017".
std::string Years_Digits(Int16 first, Int16 years) {
  return years >= 2 ? basic::Str(first) + " -" + basic::Str(first + years - 1) : basic::Str(first);
}

// The text up to the next comma, taken off the list.
std::string Next_Comma_Piece(std::string& list) {
  const size_t comma = list.find(',');
  std::string piece = list.substr(0, comma);
  list = comma == std::string::npos ? std::string() : list.substr(comma + 1);
  return piece;
}

// Every plan column that a taken merge-file column goes to starts empty: the activities' K-1
// lines (and the totals of the owners under 10 %), the item windows' amounts and every worksheet in
// use but those the merge never writes.
void Clear_Receiving_Columns() {
  for (Int16 c = 1; c <= gColumnCount && c <= 40; ++c) {
    if (gLoadSkipColumn(c)) continue;
    const Int16 to = gLoadColumnMap(c);
    if (to < 1 || to > 40) continue;
    for (Int16 a = 1; a <= kMaxActivities; ++a) {
      Int16 block = 0;
      Get_K1_Block(a, block);
      if (block >= 1 && block <= gK1Blocks.UBound(1))
        for (Int16 line = 1; line <= kK1Lines; ++line) gK1Blocks(block, to, line) = 0;
    }
    for (Int16 line = 1; line <= kK1Lines; ++line) gUnder10OwnerTotals(line, to) = 0;
    for (Int16 w = 1; w <= gLastCustomWs; ++w) {
      if (Is_Res_Spec_Ws(w) || Is_Nonres_Spec_Ws(w) || w == 2 || w == 28 || w == 29 || w == 30 || w == 44 ||
          w == 46 || w == kK1ItemsWs || w == kActivityItemsWs)
        continue;
      if (w >= kFirstItemWindow && w <= gLastItemWindow) {
        const Int16 slot = static_cast<Int16>(w - kFirstItemWindow + 1);
        if (slot <= gActivityItemCount && slot <= kMaxActivities)
          for (Int16 part = 1; part <= 4; ++part) gActivityValues(slot, part, to) = 0;
        continue;
      }
      // Every worksheet in use, the attached ones (flag 1) as well as the active ones.
      if (gWorksheetInUse(w) == 0) continue;
      for (Int16 row = 1; row <= gWorksheetRowCount(w); ++row) Put_Cell_Value(w, row, to, 0.0);
    }
  }
}

std::string Cases_Text(Int16 cases, Int16 layout, Int16 kind) {
  if (cases < 2) return "one case";
  if (layout == 2) return "an Adjustment analysis";
  if (layout == 3) return "a Taxpayer Spouse analysis";
  if (layout == 4) return "a Difference analysis";
  if (kind == 3) return "a Minor Child analysis";
  if (kind == 4) return "an Annualization analysis";
  return std::to_string(cases) + " cases";
}

}  // namespace

void Merge_Activity_Section(Read& r, const std::string& first_line) {
  g_activities_merged = true;
  Read_Merged_Activity_Records(first_line, r, r.activity_limit, r.item_limit, r.key,
                               static_cast<Int16>(g_new_cases * g_new_years), g_activity_maps);
}

void Merge_Placement(Read& r) {
  if (r.placement_done || !gMergeMode) return;
  // 1.
  r.placement_done = true;
  g_placed = true;
  // The merged file's own structure, from its records.
  const Int16 m_cases = gFileCases > 0 ? gFileCases : 1;
  const Int16 m_years = gFileYears > 0 ? gFileYears : 1;
  const Int16 m_first = gFileFirstYear > 0 ? gFileFirstYear : gOldFirstYear;
  const Int16 m_kind = gFileAnalysisType > 0 ? gFileAnalysisType : 1;
  const Int16 m_layout = gMergeFileLayout;
  const Int16 o_cases = gOldNumCases, o_years = gOldNumYears, o_first = gOldFirstYear;
  const Int16 o_last = static_cast<Int16>(o_first + o_years - 1), m_last = static_cast<Int16>(m_first + m_years - 1);
  const Int16 o_layout = gOldDataLayout, o_kind = gOldAnalysisType;
  // 2. Refusals by analysis kind.
  if (o_kind == 4 || m_kind == 4) {
    if (o_years >= 2 || m_years >= 2 || o_first != m_first) return Refuse(r, 791, "^1n Annualization");
    if (o_kind == 4 && o_cases < m_cases) return Refuse(r, 794, "^1" + basic::Str(o_cases));
  } else if (o_kind == 3 || m_kind == 3) {
    if (o_years >= 2 || m_years >= 2 || o_first != m_first) return Refuse(r, 791, "^1 Minor Child");
  } else if ((o_layout >= 2 || m_layout >= 2) && o_layout != m_layout) {
    return Refuse(r, 792, "");
  }
  // 3. The merge header.
  g_merge_cases = m_cases;
  g_merge_years = m_years;
  g_merge_first = m_first;
  g_merge_kind = m_kind;
  const Int16 new_first = std::min(o_first, m_first), new_last = std::max(o_last, m_last);
  const Int16 new_years = static_cast<Int16>(new_last + 1 - new_first);
  gFirstYear = new_first;
  // The questions' side texts. The merged plan's description is the merged file's until the plan's
  // own layout is put back (step 9), the open plan's after it.
  Int16 described_layout = m_layout, described_kind = m_kind;
  const std::string word = m_cases >= 2 ? "new cases" : "a new case";
  const std::string plural = m_cases >= 2 ? "s" : "";
  const std::string open_prefix = o_cases >= 2 ? "one of " : "";
  auto describe = [&](const std::string& question) {
    return "^1" + Cases_Text(o_cases, o_layout, o_kind) + "^2" + Years_Text(o_first, o_years) + "^3" +
           Cases_Text(m_cases, described_layout, described_kind) + "^4" + Years_Text(m_first, m_years) + "^5" +
           question;
  };
  const std::string completed = "When the merge is completed there will be";
  bool added = false, overlap = false, all_overwritten = false;
  Int16 new_cases = o_cases;
  for (;;) {
    // 4. Year range (again after a cancelled chooser).
    new_cases = o_cases;
    added = false;
    g_overwrite = false;
    all_overwritten = false;
    gFirstChosenCase = 0;
    overlap = !(m_first > o_last || m_last < o_first);
    bool ask_cases = false;
    // 5. Choice of placement.
    if (m_cases == o_cases && !overlap) {
      added = false;
    } else if (m_layout <= 1 && m_cases >= o_cases && o_first == m_first && o_years == m_years && m_kind < 3 &&
               o_kind < 3) {
      added = true;
    } else if (overlap) {
      // 6. The overlap question.
      std::string question = "There is overlapping data.  ";
      if (o_kind == 4 || m_layout >= 2) {
        question += "  Proceed to overwrite the data.";
      } else if ((o_cases + m_cases) * new_years > 20) {
        question += "Insufficient room to create " + word + " for the merged file.  Proceed to overwrite the data?";
      } else {
        question += "You may either overwrite the data or create " + word + " for the merged file.  Overwrite?";
        if (o_cases >= 2 && m_cases < o_cases)
          question += "  If you answer Yes you will be prompted to specify which cases to overwrite.";
      }
      // A group layout whose years cover the open plan's would replace all of it.
      if (m_last >= o_last && m_first <= o_first && m_layout >= 2) return Refuse(r, 821, describe(question));
      const Int16 answer = Show_Message(790, describe(question));
      if (answer == ansNo) {
        if (o_kind == 4 || m_layout >= 2) return Refuse(r, 0, "");
        added = true;
        overlap = false;
      } else if (answer == ansCancel) {
        // The question has a Cancel button: it cancels the merge rather than overwrite the open
        // plan's data that the user has not agreed to.
        return Refuse(r, 0, "");
      } else if (m_layout >= 2) {
        added = false;
      } else {
        g_overwrite = true;
        ask_cases = true;
      }
    }
    // 7. The cases to overwrite.
    if (ask_cases) {
      if (m_cases >= o_cases) {
        gEliminatedCaseList.clear();
        for (Int16 k = 1; k <= m_cases; ++k) gEliminatedCaseList += (k > 1 ? "," : "") + std::to_string(k);
        all_overwritten = true;
      } else {
        if (frmWsTemplate* form = Active_Ws_Form()) Commit_Cell_Entry(*form);
        // The boxes name the open plan's cases (their titles, or Case, Parent and Child), not the
        // year of their first column as the worksheet's case line does.
        gOverwriteCasesMode = basic::True;
        gCaseDialogFromFileRead = basic::True;
        gPendingAnalysisType = o_kind;
        Show_Column_Chooser();
        gCaseDialogFromFileRead = 0;
        gOverwriteCasesMode = 0;
        if (gEliminatedCaseList.empty()) continue;  // nothing chosen: the questions again
        std::string every;
        for (Int16 k = 1; k <= o_cases; ++k) every += (k > 1 ? ", " : "") + std::to_string(k);
        all_overwritten = gEliminatedCaseList == every;
      }
    }
    // 8. New cases.
    new_cases = added ? static_cast<Int16>(o_cases + m_cases) : m_cases > o_cases ? m_cases : o_cases;
    // 9. The merged layout must fit the plan's columns.
    gNumYears = new_years;
    gNumCases = new_cases;
    gColumnCount = static_cast<Int16>(new_cases * new_years);
    gAnalysisType = o_kind;
    gDataLayout = o_layout;
    described_layout = o_layout;
    described_kind = o_kind;
    if (new_cases * new_years > 20) {
      Show_Message(795, "");
      gLoadFailed = basic::True;
      r.exit = Exit::CommonEnd;
      gNumCases = o_cases;
      gNumYears = o_years;
      gColumnCount = static_cast<Int16>(o_cases * o_years);
      return;
    }
    // 10. Years of the merged plan that the merged file does not cover may take an open case's data.
    if ((m_last < new_last || o_first < m_first) && o_layout <= 1 && (m_cases > o_cases || added)) {
      Int16 answer = 0;
      if (added) {
        answer = Show_Message(793, "^1" + Years_Text(m_first, m_years) + "^2" + plural + "^3" + open_prefix + "^4" +
                                       plural);
      } else {
        std::string q = completed + basic::Str(new_cases) + " cases consisting of years" + basic::Str(new_first) +
                        " -" + basic::Str(new_last) + ".";
        q += "  Do you want the";
        if (m_first > o_first) {
          q += basic::Str(o_first);
          if (m_first - o_first > 1) q += " -" + basic::Str(m_first - 1);
        } else {
          q += basic::Str(m_last + 1);
          if (m_last + 1 < new_last) q += " -" + basic::Str(new_last);
        }
        q += o_cases == 1 ? " data from case" + basic::Str(o_cases) + " to also appear in case"
                          : " data from one of the existing cases to also appear in case";
        q += basic::Str(o_cases + 1);
        if (o_cases + 1 < m_cases) q += " - case" + basic::Str(m_cases);
        q += "?";
        answer = Show_Message(790, describe(q));
      }
      if (answer == ansYes) {
        if (o_cases >= 2) {
          gChooseCaseMessage = 521;
          Busy_Cursor_Off();
          if (frmWsTemplate* form = Active_Ws_Form()) Commit_Cell_Entry(*form);
          Show_Choose_Case();
          Busy_Cursor_On();
          gChooseCaseMessage = 0;
          gFirstChosenCase = gChosenCase;
          if (gFirstChosenCase == 0) continue;  // cancelled: the questions again
        } else {
          gFirstChosenCase = 1;
        }
      }
    }
    break;
  }
  gMergeAddedCases = basic::Bool(added);
  g_new_cases = new_cases;
  g_new_years = new_years;
  // 11. The open plan's data move to their places in the merged layout.
  gLinksChanged = 0;
  gLinkRemapFlags(0) = 0;
  gMoveSpouseData = 0;  // the spouse's entries stay where they are
  Build_Column_Maps();
  // The display slot and the worksheets the column remap works through hold no plan data of their
  // own: they come out of the move as they went in, their columns moved.
  static constexpr Int16 kWorkingSheets[] = {kDisplaySlotWs, kActivityItemsWs, 187, 188};
  std::vector<double> kept;
  for (Int16 w : kWorkingSheets)
    for (Int16 row = 1; row <= 127; ++row)
      for (Int16 c = 1; c <= 40; ++c) kept.push_back(gCellValues(w, row, c));
  Int16 moved = 0;
  Delete_Columns(moved, m_first, m_years, basic::Bool((g_overwrite && !all_overwritten) || added), gFirstChosenCase);
  if (moved) {
    size_t at = 0;
    for (Int16 w : kWorkingSheets)
      for (Int16 row = 1; row <= 127; ++row, at += 40) {
        for (Int16 c = 1; c <= 40; ++c) gCellValues(w, row, c) = 0;
        for (Int16 c = 1; c <= gOldColumnCount && c <= 40; ++c) {
          const Int16 to = gOldToNewColumn(c);
          if (to >= 1 && to <= 40) gCellValues(w, row, to) = kept[at + static_cast<size_t>(c - 1)];
        }
      }
  }
  if (!moved) {
    gNumCases = o_cases;
    gNumYears = o_years;
    gColumnCount = static_cast<Int16>(o_cases * o_years);
    gFirstYear = o_first;
    return Refuse(r, 0, "");
  }
  // 12. The merged file's lines are read in its own layout.
  gNumYears = m_years;
  gNumCases = m_cases;
  gColumnCount = static_cast<Int16>(m_cases * m_years);
  // 13. A merged file of fewer cases may fill the cases after its own with its last one.
  g_repeat_last = false;
  if (!overlap && o_layout <= 1 && m_cases < o_cases && !added) {
    std::string q = completed + basic::Str(new_cases) + " cases consisting of years" + basic::Str(new_first) + " -" +
                    basic::Str(new_last) + ".  " + "Do you want the" + Years_Digits(m_first, m_years) +
                    " data from case" + basic::Str(m_cases) + " to also appear in case" + basic::Str(m_cases + 1);
    if (m_cases + 1 < o_cases) q += " - case" + basic::Str(o_cases);
    q += "?";
    if (Show_Message(790, describe(q)) == ansYes) {
      g_repeat_last = true;
      gColumnCount = gFileColumnCount = static_cast<Int16>(new_cases * m_years);
    }
  }
  // 14. Column map.
  for (Int16 i = 0; i <= 40; ++i) gLoadColumnMap(i) = 0;
  Int16 running = added ? static_cast<Int16>((new_cases - m_cases) * new_years) : 0;
  for (Int16 i = 1; i <= new_cases; ++i) {
    // The years of the merged plan before the merged file's first (the open plan's years and the
    // gap between the two when they do not overlap).
    running = static_cast<Int16>(running + (m_first - new_first));
    for (Int16 j = 1; j <= m_years; ++j) {
      ++running;
      const Int16 c = static_cast<Int16>((i - 1) * m_years + j);
      if (c >= 1 && c <= 40) gLoadColumnMap(c) = running;
    }
    running = static_cast<Int16>(running + (new_last - m_last));
  }
  // 15. A group layout keeps its last group protected.
  if (o_layout >= 2) {
    gColumnProtected.Erase();
    const Int16 base = static_cast<Int16>((gNumCases - 1) * new_years);
    for (Int16 c = static_cast<Int16>(base + 1); c <= base + new_years && c <= 40; ++c) gColumnProtected(c) = -1;
  }
  // 16. Overwriting takes only the chosen cases' columns.
  for (Int16 c = 0; c <= 40; ++c) gLoadSkipColumn(c) = 0;
  if (g_overwrite) {
    const Int16 wanted = static_cast<Int16>((new_cases - m_cases + gNumCases) * gNumYears);
    if (gColumnCount < wanted) {
      g_repeat_last = true;
      gColumnCount = gFileColumnCount = std::min<Int16>(wanted, 40);
    }
    for (Int16 c = 1; c <= gColumnCount; ++c) gLoadSkipColumn(c) = -1;
    std::string list = gEliminatedCaseList;
    while (!basic::Trim(list).empty()) {
      const std::string field = basic::Trim(Next_Comma_Piece(list));
      if (field.empty()) continue;
      const Int16 k = static_cast<Int16>(std::atoi(field.c_str()));
      for (Int16 c = 1; c <= gColumnCount; ++c)
        if ((c - 1) / gNumYears + 1 == k) gLoadSkipColumn(c) = 0;
    }
  }
  // 17. The receiving columns start empty.
  Clear_Receiving_Columns();
}

void Complete_Merge(Read& r) {
  const bool placed = g_placed;
  if (placed) {
    // Lots and notes of the merged file take the merged layout.
    if (gMergeAddedCases && !gMinorChildAnalysis) {
      // A case mask's cases as the added cases that took them (a case beyond the mask has no bit).
      const auto moved_cases = [](Int32 mask) {
        long long moved = 0;
        for (int k = 0; k < 31; ++k)
          if ((mask >> k) & 1) {
            const int to = k + gOldNumCases;
            if (to < 31) moved |= 1LL << to;
          }
        return static_cast<Int32>(moved);
      };
      // A lot of the open plan that the merged file holds as well counts in the new cases too.
      for (size_t i = 1; i < r.lot_matched.size() && i < gSecurityLots.size(); ++i)
        if (r.lot_matched[i] && gSecurityLots[i].IncludeInCase != -1)
          gSecurityLots[i].IncludeInCase |= moved_cases(gSecurityLots[i].IncludeInCase);
      for (size_t i = std::max<size_t>(g_old_lots, 1); i < gSecurityLots.size(); ++i) {
        const Int32 mask = gSecurityLots[i].IncludeInCase;
        if (mask != -1) gSecurityLots[i].IncludeInCase = moved_cases(mask);
      }
    } else if (g_overwrite && g_merge_years >= 1 && g_new_years >= 1) {
      // Overwriting: a merged case's lots count in the open cases that took its amounts (the
      // cases chosen, and those that repeat the merged file's last case), not in the open case of
      // its number, which the merge may have left as it was.
      const Int16 file_cases = static_cast<Int16>(gColumnCount / g_merge_years);
      const auto taking_cases = [&](Int32 mask) {
        long long cases = 0;
        for (Int16 i = 1; i <= file_cases; ++i) {
          const Int16 own = i <= g_merge_cases ? i : (g_repeat_last ? g_merge_cases : Int16{0});
          if (own < 1 || own > 31 || ((mask >> (own - 1)) & 1) == 0) continue;
          for (Int16 j = 1; j <= g_merge_years; ++j) {
            const Int16 c = static_cast<Int16>((i - 1) * g_merge_years + j);
            if (c > 40 || gLoadSkipColumn(c) != 0 || gLoadColumnMap(c) < 1) continue;
            const int to = (gLoadColumnMap(c) - 1) / g_new_years;  // the bit of the plan case
            if (to < 31) cases |= 1LL << to;
          }
        }
        return static_cast<Int32>(cases);
      };
      if (!gMinorChildAnalysis)
        for (size_t i = 1; i < r.lot_matched.size() && i < gSecurityLots.size(); ++i)
          if (r.lot_matched[i] && gSecurityLots[i].IncludeInCase != -1)
            gSecurityLots[i].IncludeInCase |= taking_cases(gSecurityLots[i].IncludeInCase);
      for (size_t i = std::max<size_t>(g_old_lots, 1); i < gSecurityLots.size(); ++i) {
        const Int32 mask = gSecurityLots[i].IncludeInCase;
        if (mask != -1) gSecurityLots[i].IncludeInCase = taking_cases(mask);
      }
    }
    // A merged note goes to the plan columns whose amounts came from its file column: that column
    // when the merge took it (a case not chosen to be overwritten keeps its own amounts and notes),
    // and the columns of the cases that repeat the merged file's last case.
    const long merged_notes_end = Notes_Upper();
    for (long n = g_old_notes + 1; n <= merged_notes_end; ++n) {
      if (!gNotes(n).In_Use) continue;
      const Int16 file_column = gNotes(n).Column;
      std::vector<Int16> takers;
      auto taken = [&](Int16 c) {
        if (c >= 1 && c <= 40 && c <= gColumnCount && gLoadSkipColumn(c) == 0 && gLoadColumnMap(c) >= 1)
          takers.push_back(gLoadColumnMap(c));
      };
      taken(file_column);
      const Int16 last_case_start = static_cast<Int16>((g_merge_cases - 1) * g_merge_years);
      if (g_repeat_last && g_merge_years >= 1 && file_column > last_case_start &&
          file_column <= g_merge_cases * g_merge_years)
        for (Int16 k = g_merge_cases; k < g_new_cases; ++k)
          taken(static_cast<Int16>(k * g_merge_years + file_column - last_case_start));
      if (takers.empty()) {
        gNotes(n).In_Use = 0;
        continue;
      }
      gNotes(n).Column = takers.front();
      for (size_t t = 1; t < takers.size(); ++t) {
        Note_Record copy = gNotes(n);
        copy.Column = takers[t];
        Append_Note_Record(copy);
      }
    }
    for (long n = g_old_notes + 1; n <= Notes_Upper(); ++n) {
      Note_Record& merged = gNotes(n);
      if (!merged.In_Use) continue;
      // A note of a merged custom subworksheet goes to the number the subworksheet took.
      if (merged.Worksheet >= gFirstCustomWs && merged.Worksheet <= gLastCustomWs) {
        const Int16 i = static_cast<Int16>(merged.Worksheet - gFirstCustomWs + 1);
        if (i >= 1 && i <= 100 && g_map(i) != 0) merged.Worksheet = g_map(i);
      }
      // A note of a merged activity's K-1 worksheet or item goes with it.
      if (merged.Item != 0 && (merged.Worksheet == kK1ItemsWs || merged.Worksheet == kActivityItemsWs)) {
        merged.Item = merged.Worksheet == kK1ItemsWs ? Merged_Activity_Number(merged.Item) : Merged_Item_Window(merged.Item);
        if (merged.Item == 0) {  // its activity or item did not come into the plan
          merged.In_Use = 0;
          continue;
        }
      }
      for (long o = 1; o <= g_old_notes; ++o) {
        Note_Record& open = gNotes(o);
        if (!open.In_Use || !merged.In_Use) continue;
        if (open.Item == merged.Item && open.Worksheet == merged.Worksheet && open.Row == merged.Row &&
            open.Column == merged.Column) {
          (g_overwrite ? open : merged).In_Use = 0;
        }
      }
    }
    gNumCases = g_new_cases;
    gNumYears = g_new_years;
  } else {
    gNumCases = gOldNumCases;
    gNumYears = gOldNumYears;
    gFirstYear = gOldFirstYear;
  }
  gDataLayout = gOldDataLayout;
  gAnalysisType = gOldAnalysisType;
  gMinorChildAnalysis = gOldMinorChild;
  gAnnualizationAnalysis = gOldAnnualization;
  Set_Column_Numbering();
  gColumnCount = static_cast<Int16>(gNumCases * gNumYears);
  gPlanChanged = basic::True;
  // The merged activities' K-1 lines that the plan's subworksheets feed, and the rows the merged
  // subworksheets now feed, take those subworksheets' totals (their "Merged Amount" rows among
  // them) in every column, as the plan opened from its file would.
  if (placed && (g_activities_merged || gSignRulesPending)) {
    Int16 w = 0, row = 0, filter = 0;
    Enforce_Row_Sign_Rules(w, row, filter);
    Feed_Custom_Subworksheet_Rows();
  }
  // The conflict log.
  if (gMergeConflicts.empty()) {
    Show_Message(789, "");
  } else {
    // A log that cannot be written says nothing of its own: the merge command then finds no log
    // to show, and says so.
    Write_Merge_Log();
    Show_Message(788, "");
  }
}

}  // namespace reader
