// Which old data column each new data column takes its values and notes from.

#include "kvwin/plan/KVREMAP.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/engine/nonresident_states/KVNRFLAGS.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"

basic::Array1<Int16> gNewToOldColumn{{0, 40}};
KV_WORKING_STATE(gNewToOldColumn);
basic::Array1<Int16> gOldToNewColumn{{0, 40}};
KV_WORKING_STATE(gOldToNewColumn);
basic::Array1<Int16> gNewToOldMatch{{0, 40}};
KV_WORKING_STATE(gNewToOldMatch);
basic::Array1<Int16> gNoteSourceColumn{{0, 40}};
KV_WORKING_STATE(gNoteSourceColumn);
basic::Array1<Int16> gNewToOldCase{{1, 20}};
KV_WORKING_STATE(gNewToOldCase);
basic::Array1<Int16> gEliminatedColumns{{0, 40}};
KV_WORKING_STATE(gEliminatedColumns);
Int16 gCarryFirstYear = 0, gCarryFirstYearNotes = 0;
KV_WORKING_STATE(gCarryFirstYear, gCarryFirstYearNotes);
Int16 gCarryLastYear = 0, gCarryLastYearNotes = 0;
KV_WORKING_STATE(gCarryLastYear, gCarryLastYearNotes);
Int16 gCarryLastSpecYear = 0;
KV_WORKING_STATE(gCarryLastSpecYear);
Int16 gCopyFromCase = 0, gCopyNotesFromCase = 0;
KV_WORKING_STATE(gCopyFromCase, gCopyNotesFromCase);
Int16 gMoveSpouseData = 0;
KV_WORKING_STATE(gMoveSpouseData);
Int16 gOldSpecYears = 0, gOldSpecFirstYear = 0;
KV_WORKING_STATE(gOldSpecFirstYear, gOldSpecYears);

void Erase_Column_Remap() {
  gNewToOldColumn.Erase();
  gOldToNewColumn.Erase();
  gNewToOldMatch.Erase();
  gNoteSourceColumn.Erase();
}

void Reset_Column_Remap() {
  Erase_Column_Remap();
  gNewToOldCase.Erase();
  gEliminatedColumns.Erase();
  gCarryFirstYear = gCarryFirstYearNotes = gCarryLastYear = gCarryLastYearNotes = 0;
  gCarryLastSpecYear = 0;
  gCopyFromCase = gCopyNotesFromCase = 0;
  gMoveSpouseData = 0;
  gOldSpecYears = gOldSpecFirstYear = 0;
}

void Remap_State_Columns(const basic::Array1<Int16>& old_years, Int16 merge_first_year, Int16 merge_years,
                         Int16 merge_cases) {
  Trap_Void([&] {
    const Int16 old_cases = gOldCasesYears(0);
    const Int16 oy = gOldCasesYears(1) > 0 ? gOldCasesYears(1) : Int16(1);
    // 1. A multi-nonresident plan matches its state columns by specification name.
    if (gMultiNonresident != 0) {
      gNewToOldColumn(1) = 1;
      // The per-column tables are still those of the old columns: they move once, with their
      // states. The filing flags are carried below by name; the in-use rows go back to the old
      // columns after the reverse-credit order (which moves them with the names), so that the
      // re-layout of each worksheet carries them with its values by the map built here.
      basic::Array1<Int16> filing = gNrFilingStatusSet, exemptions = gNrExemptionsSet;
      basic::Array2<Int16> in_use = gCaseWsInUse;
      Reverse_Credit_States();
      gCaseWsInUse = in_use;
      gNrFilingStatusSet.Erase();
      gNrExemptionsSet.Erase();
      for (Int16 i = 2; i <= gColumnCount - 1; ++i) {
        bool found = false;
        for (Int16 k = 2; k <= gOldColumnCount - 1; ++k) {
          if (gOldNonresSpecNames(k - 1) != gMultiNonresSpecNames(i - 1)) continue;
          gNewToOldColumn(i) = k;
          gOldToNewColumn(k) = i;
          gNewToOldMatch(i) = k;
          gNrFilingStatusSet(i) = filing(k);
          gNrExemptionsSet(i) = exemptions(k);
          found = true;
          break;
        }
        if (!found) {
          gNewToOldColumn(i) = kNoSourceColumn;
          gEliminatedColumns(i) = 1;
        }
      }
      gNewToOldColumn(gColumnCount) = gOldColumnCount;
    }
    // 2. Every plan: the same case and year, or a carried first or last year, or a copied case.
    const Int16 old_last_year = basic::I16(gOldFirstYear + (gOldColumnCount - 1) % oy);
    for (Int16 i = 1; i <= gColumnCount; ++i) {
      const Int16 new_case = basic::I16((i - 1) / gNumYears + 1);
      const Int16 y = gColumnYears(i);
      Int16 j = 0;
      for (Int16 k = 1; k <= gOldColumnCount; ++k) {
        if (gMultiNonresident == 0 && gEliminatedColumns(k) != 0) {
          ++j;
          continue;
        }
        const Int16 old_case = basic::I16((k - j - 1) / oy + 1);
        const Int16 old_index = basic::I16((k - j - 1) % oy + 1);
        if (old_years(k) == y && old_case == new_case) {
          // 2.1 Exact match.
          if (gMultiNonresident != 0) break;
          gNewToOldColumn(i) = k;
          gOldToNewColumn(k) = i;
          gNewToOldMatch(i) = k;
          break;
        }
        // 2.2 No exact match (yet).
        if (gNewToOldColumn(i) == 0) gNewToOldColumn(i) = kNoSourceColumn;
        const bool same = old_case == new_case;
        const bool other = old_case > new_case || old_case == gCopyFromCase;
        if (y < gOldFirstYear) {
          if (gMergeMode != 0 && y <= merge_first_year + merge_years - 1 &&
              !(merge_cases != 0 && new_case <= old_cases))
            continue;
          if (old_index != 1) continue;
          if (gCarryFirstYearNotes != 0 && (same || other)) gNoteSourceColumn(i) = k;
          if (gCarryFirstYear != 0) {
            if (same) {
              gNewToOldColumn(i) = k;
              break;
            }
            if (other) gNewToOldColumn(i) = k;
          }
        } else if (y > old_last_year) {
          if (gMergeMode != 0 && y >= merge_first_year && !(merge_cases != 0 && new_case <= old_cases)) continue;
          if (old_index != oy) continue;
          if (gCarryLastYearNotes != 0 && (same || other)) gNoteSourceColumn(i) = k;
          if (gCarryLastYear != 0) {
            if (same) {
              gNewToOldColumn(i) = k;
              break;
            }
            if (other) gNewToOldColumn(i) = k;
          }
        } else if (old_case == gCopyFromCase && old_cases < new_case) {
          // A case added beyond the old cases takes the copied case's column of its year.
          const Int16 source = basic::I16((gCopyFromCase - 1) * oy + (y - gOldFirstYear + 1));
          if (gCopyFromCase != 0) gNewToOldColumn(i) = source;
          if (gCopyNotesFromCase != 0) gNoteSourceColumn(i) = source;
        }
      }
    }
  });
}

namespace {
struct Reverse_List {
  const char* resident;
  int before_2017;  // 1 before 2017 only, 2 from 2017 only, 0 always
  const char* states[4];
};
const Reverse_List kReverseLists[] = {
    {"ARIZONA", 0, {"CALIF", "INDIANA", "OREGON", "VIRGINIA"}},
    {"CALIF", 1, {"ARIZONA", "INDIANA", "OREGON", "VIRGINIA"}},
    {"CALIF", 2, {"ARIZONA", "OREGON", "VIRGINIA", nullptr}},
    {"DC", 0, {"INDIANA", "VIRGINIA", nullptr, nullptr}},
    {"INDIANA", 1, {"ARIZONA", "CALIF", "OREGON", nullptr}},
    {"INDIANA", 2, {"ARIZONA", "OREGON", nullptr, nullptr}},
    {"OREGON", 0, {"ARIZONA", "CALIF", "INDIANA", "VIRGINIA"}},
    {"VIRGINIA", 0, {"ARIZONA", "CALIF", "OREGON", nullptr}},
};
// The names as the state specifications spell them ("Calif", "Dc").
std::string Spec_Spelling(const std::string& upper) {
  std::string s = basic::LCase(upper);
  if (!s.empty()) s[0] = basic::UCase(s.substr(0, 1))[0];
  return s;
}
}  // namespace

void Reverse_Credit_States() {
  Trap_Void([&] {
    // 1. The list of the resident state.
    const std::string resident = basic::UCase(gMultiNonresSpecNames(0));
    std::vector<std::string> list;
    for (const auto& r : kReverseLists) {
      if (resident != r.resident) continue;
      if (r.before_2017 == 1 && gFirstYear >= 2017) continue;
      if (r.before_2017 == 2 && gFirstYear < 2017) continue;
      for (const char* st : r.states)
        if (st) list.push_back(st);
    }
    if (list.empty()) return;
    // 2. The names before, and how many columns are on the list.
    const Int16 last = basic::I16(gExtraNonresCount + 1);
    std::vector<std::string> before;
    int n = 0;
    for (Int16 j = 2; j <= last; ++j) {
      before.push_back(gMultiNonresSpecNames(j - 1));
      for (const auto& e : list)
        if (basic::UCase(gMultiNonresSpecNames(j - 1)) == e) {
          ++n;
          break;
        }
    }
    // 3. Each listed state moves to the end with its flags and in-use row.
    int moved = 0;
    for (Int16 j = 2; j <= last && moved < n;) {
      const std::string name = basic::UCase(gMultiNonresSpecNames(j - 1));
      const std::string* hit = nullptr;
      for (const auto& e : list)
        if (name == e) hit = &e;
      if (!hit) {
        ++j;
        continue;
      }
      const Int16 filing = gNrFilingStatusSet(j), exemptions = gNrExemptionsSet(j);
      std::vector<Int16> in_use(191);
      for (Int16 w = 0; w <= 190; ++w) in_use[w] = gCaseWsInUse(j, w);
      for (Int16 k = j; k < last; ++k) {
        gMultiNonresSpecNames(k - 1) = gMultiNonresSpecNames(k);
        gNrFilingStatusSet(k) = gNrFilingStatusSet(k + 1);
        gNrExemptionsSet(k) = gNrExemptionsSet(k + 1);
        for (Int16 w = 0; w <= 190; ++w) gCaseWsInUse(k, w) = gCaseWsInUse(k + 1, w);
      }
      gMultiNonresSpecNames(last - 1) = Spec_Spelling(*hit);
      gNrFilingStatusSet(last) = filing;
      gNrExemptionsSet(last) = exemptions;
      for (Int16 w = 0; w <= 190; ++w) gCaseWsInUse(last, w) = in_use[w];
      ++moved;
      // A state has moved into column j: look at it again.
    }
    // 4. Tell the user when the order changed.
    for (Int16 j = 2; j <= last; ++j)
      if (gMultiNonresSpecNames(j - 1) != before[j - 2]) {
        Show_Message(906, "");
        break;
      }
  });
}

void Build_Spec_Year_Map(Int16 none, Int16 old_years, Int16 old_first, Int16 new_years, Int16 new_first) {
  Trap_Void([&] {
    gNewToOldColumn.Erase();
    for (Int16 i = 1; i <= new_years; ++i) {
      const Int16 y = basic::I16(new_first + i - 1);
      Int16 map = 0;
      for (Int16 k = 1; k <= old_years; ++k)
        if (old_first + k - 1 == y) map = k;
      if (map == 0) {
        map = basic::I16(none + 1);
        if (y < old_first && gCarryFirstYear != 0) map = 1;
        if (y > old_first && gCarryLastSpecYear != 0) map = old_years;
      }
      gNewToOldColumn(i) = map;
    }
  });
}
