// Merging a client file into the open plan.
#include "kvwin/files/KVFILMRG.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <cstdio>

#include "kvwin/activities/KVACTREC.h"
#include "kvwin/activities/KVACTSTB.h"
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
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/plan/KVREMAP.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVGRIDAPP.h"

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

namespace {
basic::Array1<Int16> g_in_plan{{1, 100}}, g_reserved{{1, 100}}, g_map{{1, 100}};
Int16 g_new_cases = 0, g_new_years = 0, g_merge_cases = 0, g_merge_years = 0;
Int16 g_old_notes = 0;
size_t g_old_lots = 0;
bool g_placed = false;
bool g_overwrite = false;
bool g_activities_merged = false;
Activity_Merge_Maps g_activity_maps;
KV_WORKING_STATE(g_in_plan, g_reserved, g_map, g_new_cases, g_new_years, g_merge_cases, g_merge_years, g_old_notes,
                 g_old_lots, g_placed, g_overwrite, g_activities_merged, g_activity_maps);
}  // namespace

Int16 Merged_Activity_Number(Int16 file_activity) {
  if (!g_activities_merged || file_activity < 1 || file_activity > g_activity_maps.activity.UBound()) return file_activity;
  return g_activity_maps.activity(file_activity);
}

Int16 Merged_Item_Window(Int16 file_window) {
  const Int16 i = static_cast<Int16>(file_window - kFirstItemWindow);
  if (!g_activities_merged || i < g_activity_maps.item.LBound() || i > g_activity_maps.item.UBound()) return file_window;
  return g_activity_maps.item(i);
}

void Reset_Merge_State() {
  gMergeConflicts.clear();
  gMergeConflictCount = 0;
  gMergeAddedCases = 0;
  g_in_plan.Erase();
  g_reserved.Erase();
  g_map.Erase();
  g_placed = false;
  g_overwrite = false;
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
  line(std::string(kProductName) + " " + gProgramVersion + " Merge Conflict Log");
  line("Open file: " + gClientFile);
  line("Merge file: " + gFilePath);
  line(stamp);
  line(gMergeAddedCases ? "Merge Type: Added cases from merge file adjacent to existing cases in loaded file."
                        : "Merge Type: Blended years within each case from merge file into the existing cases in the loaded file.");
  line("Unable to merge some data because either the following worksheet row(s) in the loaded file are active,");
  line("or the loaded data would be overwritten by activating the following worksheet(s):");
  line("");
  // 10. Each entry: the worksheet's title and the row's caption, left-aligned in the width of the
  // longest of them, then its values in the order the columns are shown, each right-aligned.
  const size_t w = static_cast<size_t>(gDollarDigits + 2 + (gCentsOption >= 1 ? 3 : 0));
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
  for (size_t i = 0; i < gMergeConflicts.size(); ++i) {
    std::string out = labels[i] + std::string(label_width - labels[i].size(), ' ');
    // The file's values by the plan's data column they were bound for.
    std::vector<std::string> by_column(41);
    std::string rest = gMergeConflicts[i].Values;
    for (Int16 k = 1; k <= 40; ++k) {
      std::string field = reader::Next_Field(rest);
      if (field.empty()) break;
      const Int16 d = gLoadColumnMap(k);
      if (gLoadSkipColumn(k) == 0 && d >= 1 && d <= 40) by_column[d] = field;
    }
    for (Int16 j = 1; j <= gColumnCount; ++j) {
      const Int16 d = gColumnMap(j);
      const std::string field = d >= 1 && d <= 40 ? by_column[d] : std::string();
      out += std::string(field.size() < w ? w - field.size() : 0, ' ') + field;  // a longer value stands unpadded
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

Int16 Merge_Custom_Number(Read& r, Int16 worksheet) {
  Int16 w = worksheet;
  Int16 n = Map_Merged_Custom_Ws(w, g_in_plan, g_reserved, g_map);
  if (gLoadFailed) r.exit = Exit::CommonEnd;
  return n;
}

namespace {

// Moves the open plan's values from its own layout (cases x years from its first year) to the
// merged layout; a column outside the new layout is dropped, new columns start empty.
void Move_Open_Columns(Int16 new_first_year, Int16 new_years, Int16 case_offset_added) {
  (void)case_offset_added;
  const Int16 old_years = gOldNumYears, old_cases = gOldNumCases;
  const Int16 shift = static_cast<Int16>(gOldFirstYear - new_first_year);
  basic::Array1<Int16> to{{0, 40}};
  for (Int16 k = 1; k <= old_cases; ++k)
    for (Int16 y = 1; y <= old_years; ++y)
      to(static_cast<Int16>((k - 1) * old_years + y)) = static_cast<Int16>((k - 1) * new_years + shift + y);
  const Int16 old_count = static_cast<Int16>(old_cases * old_years);
  // Where each of the open plan's own columns now is (the end of a merged subworksheet's block
  // looks at its parent's amounts there).
  gOldToNewColumn.Erase();
  for (Int16 c = 1; c <= old_count; ++c) gOldToNewColumn(c) = to(c) >= 1 && to(c) <= 40 ? to(c) : Int16(0);
  auto move_row = [&](auto get, auto set) {
    double v[41] = {};
    for (Int16 c = 1; c <= 40; ++c) v[c] = get(c);
    for (Int16 c = 1; c <= 40; ++c) set(c, 0.0);
    for (Int16 c = 1; c <= old_count; ++c)
      if (to(c) >= 1 && to(c) <= 40) set(to(c), v[c]);
  };
  for (Int16 w = 1; w <= 190; ++w)
    for (Int16 row = 1; row <= 127; ++row)
      move_row([&](Int16 c) { return gCellValues(w, row, c); }, [&](Int16 c, double v) { gCellValues(w, row, c) = v; });
  for (Int16 i = 1; i <= 100; ++i) {
    auto& rec = gCustomWsRecords(i);
    for (Int16 row = 1; row <= 52; ++row)
      move_row([&](Int16 c) { return c <= 20 ? rec.Value(row, c) : 0.0; },
               [&](Int16 c, double v) {
                 if (c <= 20) rec.Value(row, c) = v;
               });
  }
  // The activities' amounts by column: their K-1 lines (whose posted amounts moved with the rows
  // above), their items, their copies of worksheets 187 and 188 and their codes.
  for (Int16 b = 1; b <= gK1Blocks.UBound(1); ++b)
    for (Int16 line = 1; line <= kK1Lines; ++line)
      move_row([&](Int16 c) { return gK1Blocks(b, c, line); }, [&](Int16 c, double v) { gK1Blocks(b, c, line) = v; });
  for (Int16 line = 1; line <= kK1Lines; ++line)
    move_row([&](Int16 c) { return gUnder10OwnerTotals(line, c); },
             [&](Int16 c, double v) { gUnder10OwnerTotals(line, c) = v; });
  for (Int16 a = 1; a <= kActivityTableTop; ++a) {
    for (Int16 part = 1; part <= 4; ++part)
      move_row([&](Int16 c) { return gActivityValues(a, part, c); },
               [&](Int16 c, double v) { gActivityValues(a, part, c) = v; });
    for (Int16 row = 1; row <= 20; ++row) {
      move_row([&](Int16 c) { return gItemStore187(a, row, c); }, [&](Int16 c, double v) { gItemStore187(a, row, c) = v; });
      move_row([&](Int16 c) { return gItemStore188(a, row, c); }, [&](Int16 c, double v) { gItemStore188(a, row, c) = v; });
    }
    move_row([&](Int16 c) { return static_cast<double>(gItemColumnCodes(a, c)); },
             [&](Int16 c, double v) { gItemColumnCodes(a, c) = static_cast<Int16>(v); });
  }
  for (long n = 1; n <= Notes_Upper(); ++n) {
    Note_Record& note = gNotes(n);
    if (note.Column >= 1 && note.Column <= old_count) note.Column = to(note.Column);
  }
  auto flags = [&](basic::Array1<Int16>& table) {
    basic::Array1<Int16> copy = table;
    table.Erase();
    for (Int16 c = 1; c <= old_count; ++c)
      if (to(c) >= 1 && to(c) <= 40) table(to(c)) = copy(c);
  };
  flags(gColumnProtected);
  flags(gColumnHidden);
  flags(gColumnNoPrint);
}

void Refuse(Read& r, Int16 message, const std::string& parameter) {
  if (message) Show_Message(message, parameter);
  gLoadFailed = basic::True;
  r.exit = Exit::CommonEnd;
}

std::string Years_Text(Int16 first, Int16 years) {
  return years >= 2 ? " years" + basic::Str(first) + " -" + basic::Str(first + years - 1) : " the year" + basic::Str(first);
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
  r.placement_done = true;
  g_placed = true;
  // The merged file's own structure, from its records.
  const Int16 m_cases = gFileCases > 0 ? gFileCases : 1;
  const Int16 m_years = gFileYears > 0 ? gFileYears : 1;
  const Int16 m_first = gFileFirstYear > 0 ? gFileFirstYear : gOldFirstYear;
  const Int16 m_kind = gFileAnalysisType > 0 ? gFileAnalysisType : 1;
  const Int16 m_layout = gDataLayout;  // a merge keeps the open plan's layout kind
  const Int16 o_cases = gOldNumCases, o_years = gOldNumYears, o_first = gOldFirstYear;
  const Int16 o_last = static_cast<Int16>(o_first + o_years - 1), m_last = static_cast<Int16>(m_first + m_years - 1);
  // 2. Refusals by analysis kind.
  if (gOldAnalysisType == 4 || m_kind == 4) {
    if (o_years >= 2 || m_years >= 2 || o_first != m_first) return Refuse(r, 791, "^1n Annualization");
    if (gOldAnalysisType == 4 && o_cases < m_cases) return Refuse(r, 794, "^1" + basic::Str(o_cases));
  } else if (gOldAnalysisType == 3 || m_kind == 3) {
    if (o_years >= 2 || m_years >= 2 || o_first != m_first) return Refuse(r, 791, "^1 Minor Child");
  }
  // 4. Year range.
  const Int16 new_first = std::min(o_first, m_first), new_last = std::max(o_last, m_last);
  const Int16 new_years = static_cast<Int16>(new_last + 1 - new_first);
  const bool overlap = !(m_first > o_last || m_last < o_first);
  bool added = false;
  g_overwrite = false;
  // 5. Choice of placement.
  if (m_cases == o_cases && !overlap) {
    added = false;
  } else if (m_layout <= 1 && m_cases >= o_cases && o_first == m_first && o_years == m_years && m_kind < 3 &&
             gOldAnalysisType < 3) {
    added = true;
  } else if (overlap) {
    // 6. The overlap question: Yes overwrites, No adds the merged cases, Cancel leaves the plan.
    std::string question = "There is overlapping data.  ";
    const std::string word = m_cases >= 2 ? "new cases" : "a new case";
    if (gOldAnalysisType == 4 || m_layout >= 2)
      question += "  Proceed to overwrite the data.";
    else if ((o_cases + m_cases) * new_years > 20)
      question += "Insufficient room to create " + word + " for the merged file.  Proceed to overwrite the data?";
    else
      question += "You may either overwrite the data or create " + word + " for the merged file.  Overwrite?";
    const std::string param = "^1" + Cases_Text(o_cases, gOldDataLayout, gOldAnalysisType) + "^2" +
                              Years_Text(o_first, o_years) + "^3" + Cases_Text(m_cases, m_layout, m_kind) + "^4" +
                              Years_Text(m_first, m_years) + "^5" + question;
    const Int16 answer = Show_Message(790, param);
    if (answer == ansCancel) return Refuse(r, 0, "");
    if (answer == ansNo) {
      if (gOldAnalysisType == 4 || m_layout >= 2) return Refuse(r, 0, "");
      added = true;
    } else {
      g_overwrite = true;
    }
  }
  // 8. New cases.
  Int16 new_cases = added ? static_cast<Int16>(o_cases + m_cases) : std::max(o_cases, m_cases);
  // 9. The merged layout must fit the plan's columns.
  if (new_cases * new_years > 20) {
    Show_Message(795, "");
    gLoadFailed = basic::True;
    r.exit = Exit::CommonEnd;
    return;
  }
  gMergeAddedCases = basic::Bool(added);
  g_new_cases = new_cases;
  g_new_years = new_years;
  g_merge_cases = m_cases;
  g_merge_years = m_years;
  // 11. The open plan's data move to their places in the merged layout.
  Move_Open_Columns(new_first, new_years, added ? o_cases : 0);
  gFirstYear = new_first;
  // 12. The merged file's lines are read in its own layout.
  gNumYears = m_years;
  gNumCases = m_cases;
  gColumnCount = static_cast<Int16>(m_cases * m_years);
  // 14. Column map.
  for (Int16 i = 0; i <= 40; ++i) gLoadColumnMap(i) = 0;
  Int16 running = added ? static_cast<Int16>((new_cases - m_cases) * new_years) : 0;
  const Int16 gap_before = static_cast<Int16>(m_first - new_first);
  for (Int16 i = 1; i <= m_cases; ++i) {
    running = static_cast<Int16>(running + gap_before);
    for (Int16 j = 1; j <= m_years; ++j) {
      ++running;
      gLoadColumnMap(static_cast<Int16>((i - 1) * m_years + j)) = running;
    }
    running = static_cast<Int16>(running + (new_last - m_last));
  }
  // 17. The receiving columns are emptied when the merged file overwrites them.
  if (g_overwrite) {
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      const Int16 to = gLoadColumnMap(c);
      if (to < 1 || to > 40) continue;
      for (Int16 w = 1; w <= 190; ++w) {
        if (gWorksheetInUse(w) == 0 || Is_Res_Spec_Ws(w) || Is_Nonres_Spec_Ws(w) || w == 2 || w == 28 || w == 29 ||
            w == 30 || w == 44 || w == 46 || w == 64 || w == 84)
          continue;
        for (Int16 row = 1; row <= gWorksheetRowCount(w); ++row) gCellValues(w, row, to) = 0;
      }
      // The activities' K-1 lines and items there, whose posted amounts were just cleared.
      for (Int16 a = 1; a <= std::min<Int16>(gActivityCount, kMaxActivities); ++a) {
        Int16 block = 0;
        Get_K1_Block(a, block);
        if (block != 0)
          for (Int16 line = 1; line <= kK1Lines; ++line) gK1Blocks(block, to, line) = 0;
      }
      for (Int16 slot = 1; slot <= std::min<Int16>(gActivityItemCount, kMaxActivities); ++slot)
        for (Int16 part = 1; part <= 4; ++part) gActivityValues(slot, part, to) = 0;
    }
  }
}

void Complete_Merge(Read& r) {
  (void)r;
  const bool placed = g_placed;
  if (placed) {
    // Lots and notes of the merged file take the merged layout.
    if (gMergeAddedCases && !gMinorChildAnalysis) {
      for (size_t i = std::max<size_t>(g_old_lots, 1); i < gSecurityLots.size(); ++i) {
        Int32 mask = gSecurityLots[i].IncludeInCase;
        if (mask == -1) continue;
        long long moved = 0;
        for (int k = 0; k < 31; ++k)
          if ((mask >> k) & 1) {
            const int to = k + gOldNumCases;
            if (to < 31) moved |= 1LL << to;
          }
        gSecurityLots[i].IncludeInCase = static_cast<Int32>(moved);
      }
    }
    for (long n = g_old_notes + 1; n <= Notes_Upper(); ++n) {
      Note_Record& merged = gNotes(n);
      // The merged note goes to the plan column that took its file column.
      const Int16 to = merged.Column >= 1 && merged.Column <= 40 ? gLoadColumnMap(merged.Column) : 0;
      if (to < 1) {
        merged.In_Use = 0;
        continue;
      }
      merged.Column = to;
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
  // The merged activities' K-1 lines that the plan's subworksheets feed take those subworksheets'
  // totals (their "Merged Amount" rows among them) in every column, as the plan opened from its
  // file would.
  if (placed && g_activities_merged) {
    Int16 w = 0, row = 0, filter = 0;
    Enforce_Row_Sign_Rules(w, row, filter);
    Feed_Custom_Subworksheet_Rows();
  }
  // The conflict log.
  if (gMergeConflicts.empty()) {
    Show_Message(789, "");
  } else if (Write_Merge_Log()) {
    Show_Message(788, "");
  } else {
    Show_Message(844, "^1" + Merge_Log_Path());
  }
}

}  // namespace reader
