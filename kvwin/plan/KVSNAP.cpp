// The copy of the plan an assumption change can put back.

#include "kvwin/plan/KVSNAP.h"

#include <string>
#include <vector>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1POST.h"
#include "kvwin/analyzer/KVLOTS.h"
#include "kvwin/engine/nonresident_states/KVNRFLAGS.h"
#include "kvwin/letter/KVLETCOLS.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVGRIDAPP.h"

struct Plan_Snapshot_Data {
  basic::Array3<double> cells = gCellValues;
  basic::Array2<basic::Int16> row_types = gRowTypes;
  basic::Array1<basic::Int16> in_use = gWorksheetInUse;
  basic::Array1<basic::Int16> row_counts = gWorksheetRowCount;
  basic::Array2<basic::Int16> case_ws = gCaseWsInUse;
  basic::Array1<Custom_Ws_Record> custom = gCustomWsRecords;
  basic::Array1<std::string> dynamic_titles = gDynamicRowTitles;
  basic::Array3<double> activity = gActivityValues;
  basic::Array3<double> k1 = gK1Blocks;
  basic::Array3<double> store187 = gItemStore187;
  basic::Array3<double> store188 = gItemStore188;
  basic::Array2<double> under10 = gUnder10OwnerTotals;
  basic::Array2<basic::Int16> item_states = gItemColumnStates;
  basic::Array1<Note_Record> notes = gNotes;
  std::vector<Letter_Link> letter_links = gLetterLinks;
  std::vector<Remote_Link> remote_links = gRemoteLinks;
  std::vector<SecurityLot> lots = gSecurityLots;
  basic::Array1<basic::Int16> protected_ = gColumnProtected, hidden = gColumnHidden, no_print = gColumnNoPrint;
  basic::Array1<basic::Int16> case_no_print = gCaseNoPrint;
  basic::Array1<std::string> titles = gCaseTitles;
  basic::Array1<basic::Int16> nr_filing = gNrFilingStatusSet, nr_exemptions = gNrExemptionsSet;
  // The structure and the old set.
  basic::Int16 cases = gNumCases, years = gNumYears, count = gColumnCount, first = gFirstYear;
  basic::Int16 layout = gDataLayout, kind = gAnalysisType, multi_year = gMultiYearPlan, multi_case = gMultiCasePlan;
  basic::Int16 multi = gMultiNonresident, minor = gMinorChildAnalysis, annual = gAnnualizationAnalysis;
  basic::Int16 extra = gExtraNonresCount, ny = gNyNonresident, status = gFilingStatus;
  basic::Array1<std::string> names = gMultiNonresSpecNames;
  basic::Array1<basic::Int16> map = gColumnMap, pos = gColumnDisplayPos, column_years = gColumnYears;
  basic::Int16 old_kind = gOldAnalysisType, old_count = gOldColumnCount, old_first = gOldFirstYear;
  basic::Int16 old_cases = gOldNumCases, old_layout = gOldDataLayout, old_annual = gOldAnnualizationFlag;
  basic::Int16 old_extra = gOldExtraNonresCount;
  basic::Array1<basic::Int16> old_cases_years = gOldCasesYears, old_flags = gOldAnalysisFlags;
  basic::Array1<std::string> old_names = gOldNonresSpecNames;
};

Plan_Snapshot::Plan_Snapshot() = default;
Plan_Snapshot::~Plan_Snapshot() = default;

void Plan_Snapshot::Take() { data_ = std::make_unique<Plan_Snapshot_Data>(); }

bool Plan_Snapshot::Taken() const { return data_ != nullptr; }

void Plan_Snapshot::Put_Back() {
  if (!data_) return;
  Plan_Snapshot_Data& d = *data_;
  gCellValues = d.cells;
  gRowTypes = d.row_types;
  gWorksheetInUse = d.in_use;
  gWorksheetRowCount = d.row_counts;
  gCaseWsInUse = d.case_ws;
  gCustomWsRecords = d.custom;
  gDynamicRowTitles = d.dynamic_titles;
  gActivityValues = d.activity;
  gK1Blocks = d.k1;
  gItemStore187 = d.store187;
  gItemStore188 = d.store188;
  gUnder10OwnerTotals = d.under10;
  gItemColumnStates = d.item_states;
  gNotes = d.notes;
  gLetterLinks = d.letter_links;
  gRemoteLinks = d.remote_links;
  gSecurityLots = d.lots;
  gColumnProtected = d.protected_;
  gColumnHidden = d.hidden;
  gColumnNoPrint = d.no_print;
  gCaseNoPrint = d.case_no_print;
  gCaseTitles = d.titles;
  gNrFilingStatusSet = d.nr_filing;
  gNrExemptionsSet = d.nr_exemptions;
  gNumCases = d.cases;
  gNumYears = d.years;
  gColumnCount = d.count;
  gFirstYear = d.first;
  gDataLayout = d.layout;
  gAnalysisType = d.kind;
  gMultiYearPlan = d.multi_year;
  gMultiCasePlan = d.multi_case;
  gMultiNonresident = d.multi;
  gMinorChildAnalysis = d.minor;
  gAnnualizationAnalysis = d.annual;
  gExtraNonresCount = d.extra;
  gNyNonresident = d.ny;
  gFilingStatus = d.status;
  gMultiNonresSpecNames = d.names;
  gColumnMap = d.map;
  gColumnDisplayPos = d.pos;
  gColumnYears = d.column_years;
  gOldAnalysisType = d.old_kind;
  gOldColumnCount = d.old_count;
  gOldFirstYear = d.old_first;
  gOldNumCases = d.old_cases;
  gOldDataLayout = d.old_layout;
  gOldAnnualizationFlag = d.old_annual;
  gOldExtraNonresCount = d.old_extra;
  gOldCasesYears = d.old_cases_years;
  gOldAnalysisFlags = d.old_flags;
  gOldNonresSpecNames = d.old_names;
  data_.reset();
}
