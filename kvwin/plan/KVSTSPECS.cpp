// State specification helpers of the Assumptions dialog.

#include "kvwin/plan/KVSTSPECS.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVDEFLT.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/plan/KVREMAP.h"
#include "kvwin/specs/KVCHOOSEST.h"
#include "kvwin/specs/KVSPECFILE.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVINIT.h"

Int16 gNyNonresTransfer = 0;
KV_WORKING_STATE(gNyNonresTransfer);

namespace {

std::string Name_Of_File(const std::string& file) {
  std::string name = file;
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name = name.substr(0, dot);
  name = basic::LCase(name);
  if (!name.empty()) name[0] = basic::UCase(name.substr(0, 1))[0];
  return name;
}

bool Both_Slots_Have_Years() { return gSpecYears(1) > 0 && gSpecYears(2) > 0; }

// Cell (106, 4) of the resident specification year of column 1; false when there is none.
bool Resident_Credit_Switch(double& value) {
  gNoStateColumn = 0;
  const Int16 column = Spec_Year_Index(1, 1);
  if (gNoStateColumn != 0) return false;
  Get_Cell_Value(106, 4, column, value);
  return true;
}

}  // namespace

State_Spec_Choosers& State_Spec_Chooser_Hooks() {
  static State_Spec_Choosers hooks;
  return hooks;
}

void Choose_State_Specs(Assumptions_Form& f, Int16 slot) {
  // 1. A multi-nonresident plan being turned back chooses its state afterwards.
  if (gAssumptionsChanged == 0 && !f.multi && gOldAnalysisFlags(1) != 0) {
    Show_Message(903, "");
    return;
  }
  if (gMultiNonresident != 0) {
    // 2. The states of a multi-nonresident analysis.
    Multi_State_Request request;
    request.data_dir = gDataDir;
    request.program_dir = gProgramDir;
    request.help_file = "KVHELP.CHM";
    request.help_context = "12109";
    request.resident_file = gMultiNonresSpecNames(0).empty() ? std::string("KVDEFAUL.ST")
                                                             : basic::UCase(gMultiNonresSpecNames(0)) + ".ST";
    for (Int16 i = 1; i <= gExtraNonresCount; ++i)
      request.nonres_files.push_back(basic::UCase(gMultiNonresSpecNames(i)) + ".NR");
    if (!State_Spec_Chooser_Hooks().multi) return;
    ++gModalCount;
    const Multi_State_Result r = State_Spec_Chooser_Hooks().multi(request);
    --gModalCount;
    if (r.result != 1) return;
    std::vector<std::string> files;
    for (size_t start = 0; start < r.nonres_files.size();) {
      size_t end = r.nonres_files.find(';', start);
      if (end == std::string::npos) end = r.nonres_files.size();
      if (end > start) files.push_back(r.nonres_files.substr(start, end - start));
      start = end + 1;
    }
    // Nineteen states at the most: the resident column and the totals make the twenty columns.
    if (files.size() > 18) files.resize(18);
    gExtraNonresCount = static_cast<Int16>(files.size());
    gMultiNonresSpecNames.Erase();
    gMultiNonresSpecNames(0) = Name_Of_File(r.resident_file);
    for (size_t i = 0; i < files.size(); ++i) gMultiNonresSpecNames(static_cast<long>(i) + 1) = Name_Of_File(files[i]);
    gMultiNonresSpecNames(gExtraNonresCount + 1) = "Totals";
    gNumCases = basic::I16(gExtraNonresCount + 2);
    gColumnCount = gNumCases;
    f.states_chosen = true;
    return;
  }
  // 3. One specification, chosen against the plan as it was at open.
  // A multi-nonresident plan being turned back holds each state's specification in the column of
  // its state, the plan's year alone: the state it keeps must be loaded into its own years.
  const bool turning_back = slot == 2 && gOldAnalysisFlags(1) != 0;
  const bool resident_missing = slot == 2 && gSpecYears(1) <= 0;
  const bool shown = State_Spec_Chooser_Hooks().single && !resident_missing;
  if (resident_missing) {
    Show_Message(162, "^1^2^3choose a nonresident state");
    if (!turning_back || gSpecYears(2) <= 0) return;
  }
  gSpecSlot = slot;
  const Int16 kind = gAnalysisType, layout = gDataLayout, first = gFirstYear, cases = gNumCases, years = gNumYears,
              minor = gMinorChildAnalysis, annual = gAnnualizationAnalysis;
  gAnalysisType = gOldAnalysisType;
  gDataLayout = gOldDataLayout;
  gFirstYear = gOldFirstYear;
  gMinorChildAnalysis = gOldAnalysisFlags(0);
  gAnnualizationAnalysis = gOldAnnualizationFlag;
  gNumYears = gOldCasesYears(1);
  gNumCases = (gOldDataLayout == 2 || gOldDataLayout == 4) ? Int16(3)
              : gOldAnnualizationFlag != 0                 ? gOldColumnCount
                                                           : gOldCasesYears(0);
  gColumnCount = basic::I16(gNumCases * gNumYears);
  if (shown) {
    ++gModalCount;
    State_Spec_Chooser_Hooks().single(slot == 1 ? 12272 : 12290);
    --gModalCount;
  } else if (turning_back && gSpecYears(2) > 0) {
    // No chooser to ask: the plan keeps the state the chooser offers, as the chooser closed
    // without a choice keeps it (the first state, or the one after New York, with New York).
    // A specification the chooser does not list stays as it is.
    const std::string file = gSpecFile(2);
    Choose_State_Rules offered;
    offered.Load();
    if (offered.Loaded_Index > 0)
      offered.Cancel();
    else
      gSpecFile(2) = file;
  }
  gAnalysisType = kind;
  gDataLayout = layout;
  gFirstYear = first;
  gNumCases = cases;
  gNumYears = years;
  gMinorChildAnalysis = minor;
  gAnnualizationAnalysis = annual;
  gColumnCount = basic::I16(cases * years);
  if (Assumptions_Changed(f) || basic::Trim(f.client_name) != gClientName) f.cancel_caption = "&Cancel";
  gSpecSlot = 0;
}

void Spec_Tooltip_Text(std::string& header, std::string& text) {
  header.clear();
  text.clear();
  // 2. The default resident specification heads the tip until the analysis names its states.
  if (!gDefaultSpecFile.empty()) header = gDefaultSpecFile + "\r\n" + std::string(31, '-');
  // 3. No names chosen yet (the resident name is the first): the header alone.
  if (basic::Trim(gMultiNonresSpecNames(0)).empty()) return;
  // 4.
  for (Int16 i = 1; i <= gExtraNonresCount; ++i) text += basic::UCase(gMultiNonresSpecNames(i)) + ".NR\r\n";
  header = basic::UCase(gMultiNonresSpecNames(0)) + ".ST\r\n" + std::string(21, '-');
}

void Test_Leaving_NY_Transfer() {
  gNyNonresTransfer = 0;
  if (gNyNonresident == 0 || !Both_Slots_Have_Years()) return;
  bool state = false, ny = false;
  for (Int16 i = 2; i <= gOldExtraNonresCount + 1; ++i) {
    const std::string name = basic::UCase(gOldNonresSpecNames(i - 1));
    if (name + ".NR" == basic::UCase(gSpecFile(2))) state = true;
    if (name == "NY") ny = true;
  }
  if (!state || !ny) return;
  double v = 0;
  if (!Resident_Credit_Switch(v)) return;
  if (v != 2) gNyNonresTransfer = basic::True;
}

void Test_Entering_NY_Transfer(bool& copy, double& value) {
  copy = false;
  if (gNyNonresident == 0 || !Both_Slots_Have_Years()) return;
  bool ny = false;
  for (Int16 i = 2; i <= gColumnCount; ++i)
    if (basic::UCase(gMultiNonresSpecNames(i - 1)) == "NY") ny = true;
  if (!ny) return;
  double v = 0;
  if (!Resident_Credit_Switch(v) || v == 2) return;
  Get_Cell_Value(105, 1, gNewToOldColumn(1), value);
  copy = true;
}
