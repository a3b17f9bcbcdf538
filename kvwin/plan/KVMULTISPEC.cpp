// The state specifications of the analysis kind.

#include "kvwin/plan/KVMULTISPEC.h"

#include <filesystem>
#include <string>
#include <utility>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVUTIL32.h"
#include "kvwin/engine/nonresident_states/KVNRFLAGS.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/files/KVRECORD.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVROWTST.h"
#include "kvwin/model/KVSTATES.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/KVCHOOSEST.h"
#include "kvwin/specs/KVSPECCLR.h"
#include "kvwin/specs/KVSPECFILE.h"
#include "kvwin/specs/KVSPECLOAD.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/specs/KVSPECTAB.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVINIT.h"
#include "kvwin/worksheet/KVKILL.h"
#include "kvwin/worksheet/KVWS.h"

using basic::Int16;

namespace {

// "ARIZONA.ST" or "ARIZONA" gives "Arizona".
std::string Proper_Name(std::string name) {
  const size_t dot = name.find('.');
  if (dot != std::string::npos) name.resize(dot);
  name = basic::LCase(name);
  if (!name.empty()) name[0] = basic::UCase(name.substr(0, 1))[0];
  return name;
}

std::string In_Program_Folder(const std::string& file) {
  if (gProgramDir.empty() || gProgramDir.back() == '/') return gProgramDir + file;
  return gProgramDir + "/" + file;
}

// A slot no state column takes holds what the slot of a plan that never had it holds (the plan
// read from its file): no specification, no schedules, the header of an empty slot.
void Empty_Spec_Slot(Int16 slot) {
  gSpecSlot = slot;
  Clear_State_Spec(slot, basic::True);
  gSpecHeaders(slot) = State_Spec_Header{};
  gSpecFile(slot).clear();
  gSpecDescription(slot).clear();
  gSpecSlot = 0;
}

// a) The resident specification into slot 1, each nonresident one into its slot 2 and up.
void Load_Multi_Nonres_Specs() {
  // The plan keeps its own first line and version through the specification files read here.
  const Plan_Version_Kept plan_version;
  // 2. The nonresident specification worksheets start unused in every column.
  for (Int16 w = 1; w <= 190; ++w) {
    if (Is_Nonres_Spec_Ws(w) == 0) continue;
    for (Int16 c = 1; c <= gColumnCount && c <= gCaseWsInUse.UBound(1); ++c) gCaseWsInUse(c, w) = 0;
  }
  // 3. A plan that was not of this analysis and holds a nonresident specification stored under
  // another name than the file it was loaded from: its first nonresident column takes the stored
  // specification (the preparer's own, saved under its name).
  std::string stored, loaded_from;
  if (gOldAnalysisFlags(1) != -1 && gSpecHeaders(2).Name != "none" && !gSpecHeaders(2).Name.empty() &&
      basic::UCase(gSpecHeaders(2).Name) != basic::UCase(gSpecFile(2))) {
    stored = gSpecHeaders(2).Name;
    loaded_from = gSpecFile(2);
    if (basic::UCase(stored).size() < 3 || basic::UCase(stored).substr(stored.size() - 3) != ".NR") stored += ".NR";
  }
  // The resident state the plan had before, as its file names it.
  const std::string resident_before = basic::UCase(gSpecFile(1));
  // 4. The two slots of the plan before are emptied as in a plain plan. A plan just read keeps its
  // resident main worksheet in use: emptied, the state set-up would take it as new and give its
  // filing status and exemption counts their defaults again, over the figures the file holds.
  const bool keep_resident = gKeepResidentEntries != 0 && gWorksheetInUse(48) < 0;
  gKeepResidentEntries = 0;
  gMultiNonresident = 0;
  Clear_State_Spec(2, 0);
  Clear_State_Spec(1, 0);
  if (keep_resident) gWorksheetInUse(48) = -1;
  gMultiNonresident = basic::True;
  gPlainFileMode = basic::True;
  // 5. One slot after the other.
  bool new_york = false;
  for (gSpecSlot = 1; gSpecSlot <= gExtraNonresCount + 1 && gSpecSlot <= 20; ++gSpecSlot) {
    const Int16 slot = gSpecSlot;
    if (slot == 2 && !stored.empty()) {
      gMultiNonresSpecNames(1) = Proper_Name(stored.substr(0, stored.rfind('.')));
      Show_Message(907, "^1" + loaded_from + "^2" + stored);
    }
    const std::string name = basic::UCase(gMultiNonresSpecNames(slot - 1));
    const std::string kept = gPendingSpecIdent(slot - 1);
    std::string kind;
    gLoadFailed = 0;
    bool loaded = true;
    if (slot == 1) {
      // Another resident state takes only its own state worksheets, as in a plain plan: the
      // worksheets of the state before keep no figures its calculation left, which no calculation
      // of the new state writes again.
      const bool other_state = !resident_before.empty() && resident_before != name + ".ST";
      if (other_state) Release_Resident_State_Worksheets();
      if (name + ".ST" == basic::UCase(gDefaultSpecFile)) {
        Open_Default_State_Spec();
        gPlainFileMode = basic::True;
        gMultiNonresSpecNames(0) = Proper_Name(gSpecHeaders(1).Name);
      } else {
        gFilePath = In_Program_Folder(name + ".ST");
        Load_State_Spec_File();
      }
    } else {
      kind = "non";
      if (name == "NY") new_york = true;
      gFilePath = In_Program_Folder(name + ".NR");
      std::error_code ec;
      if (std::filesystem::is_regular_file(gFilePath, ec)) {
        Load_State_Spec_File();
      } else {
        Show_Message(908, "^1" + name + ".NR");
        loaded = false;
      }
    }
    if (!loaded) continue;
    // An issue that is no longer current is told about; the current one stays loaded.
    const std::string now = gSpecHeaders(slot).Ident;
    if (now != kept && !kept.empty() && kvutil32::CHKSPEC(kept) == 0)
      Show_Message(772, "^1" + gMultiNonresSpecNames(slot - 1) + "^2" + kind);
    if (!now.empty() && now != "none") gPendingSpecIdent(slot - 1) = now;
    // A file that the reader refused or could not read to its end.
    if (gLoadFailed != 0 || gFileRefused != 0) Show_Message(764, "^1" + gFilePath);
  }
  gLoadFailed = 0;
  gFileRefused = 0;
  // The states the analysis had before and no longer has (fewer chosen in the dialog): their slots
  // go, and the columns beyond the new totals column have no worksheets in use.
  for (Int16 slot = static_cast<Int16>(gExtraNonresCount + 2); slot <= 20; ++slot)
    if (slot > 2 && (gSpecYears(slot) != 0 || !(gSpecHeaders(slot) == State_Spec_Header{}) || !gSpecFile(slot).empty()))
      Empty_Spec_Slot(slot);
  for (Int16 w = 1; w <= 190; ++w)
    for (Int16 c = static_cast<Int16>(gColumnCount + 1); c <= gCaseWsInUse.UBound(1); ++c)
      if (std::as_const(gCaseWsInUse)(c, w) != 0) gCaseWsInUse(c, w) = 0;
  // 6. Without a New York column the New York nonresident worksheets go.
  if (gWorksheetInUse(35) < 0 && !new_york) {
    Int16 root = 35, mode = 0;
    Kill_Worksheet_Tree(root, mode);
    Put_Row_Type(48, 23, rtCalculated);
    Clear_Worksheet_Cells(104);
    Clear_Worksheet_Cells(112);
  }
  // 7.
  gSpecSlot = 0;
  gPlainFileMode = 0;
}

// b) A plan that was multi-nonresident keeps its resident and nonresident specification.
void Drop_Extra_Nonres_Specs() {
  for (gSpecSlot = 1; gSpecSlot <= gOldExtraNonresCount + 1 && gSpecSlot <= 20; ++gSpecSlot) {
    if (gSpecSlot > 2 || gSpecYears(gSpecSlot) == 0) Clear_State_Spec(gSpecSlot, basic::Bool(gSpecSlot > 2));
    // A plan of one nonresident state has no further slot: it holds what a plan that never had
    // one holds (the plan read from its file), not the header of a cleared specification.
    if (gSpecSlot > 2) {
      gSpecHeaders(gSpecSlot) = State_Spec_Header{};
      gSpecFile(gSpecSlot).clear();
      gSpecDescription(gSpecSlot).clear();
    }
  }
  gSpecSlot = 0;
  // The state columns are gone, and with them the worksheets each of them had in use: a plan of
  // cases and years keeps no column's worksheets (the plan read from its file has none), also in
  // the columns it keeps.
  for (Int16 w = 1; w <= 190; ++w)
    for (Int16 c = gCaseWsInUse.LBound(1); c <= gCaseWsInUse.UBound(1); ++c)
      if (std::as_const(gCaseWsInUse)(c, w) != 0) gCaseWsInUse(c, w) = 0;
  gExtraNonresCount = 0;
  gMultiNonresSpecNames.Erase();
  // The state columns' one-time defaults are due again if the analysis is taken up again.
  gNrFilingStatusSet.Erase();
  gNrExemptionsSet.Erase();
  Clear_Nonres_Cells();
  // The nonresident specification worksheets keep no mark that a state column gave them either:
  // their columns are the specification's years again. Nor do the columns past those years keep
  // the specification of the state that stood in that column: the specification kept fills its
  // years alone, as when it is read from the plan's file.
  const Int16 years = gSpecYears(2);
  for (Int16 w = 1; w <= 190; ++w) {
    if (Is_Nonres_Spec_Ws(w) == 0) continue;
    for (Int16 r = 1; r <= gWorksheetRowCount(w); ++r)
      for (Int16 c = 1; c <= 40; ++c) {
        const double v = gCellValues(w, r, c);
        if (c > years || basic::Is_NA(v) || basic::Is_Blank_Mark(v)) gCellValues(w, r, c) = 0.0;
      }
  }
}

}  // namespace

void Apply_Analysis_State_Specs() {
  Trap_Void([] {
    basic::RoutineScope scope("KVWS.Apply_Cases_Years_Layout");
    if (gMultiNonresident != 0)
      Load_Multi_Nonres_Specs();
    else if (gOldAnalysisFlags(1) != 0)
      Drop_Extra_Nonres_Specs();
  });
}
