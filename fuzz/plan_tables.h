#pragma once
// Every table the open plan holds, written out as text lines ("table(index) = value", only the
// entries that are not empty, each table with its bounds), so that two plans can be compared table
// by table and the first differing entry of each table named: the cell store and the row types,
// the summary (the tax of every column), custom subworksheets, notes, undo, assumptions, the
// specification tables, activities, lots, the letter and its links, the link tables, print and
// graph settings, the form windows and the window records.
//
// Kinds: a plan's saved tables are those a client file gives back; the working tables (undo list,
// the display slot, scratch records) belong to the open plan too but are never written, so a plan
// reopened from its file starts them anew.
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVACTREC.h"
#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/activities/KVACTTXT.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1POST.h"
#include "kvwin/analyzer/KVSECLOT.h"
#include "kvwin/engine/nonresident_states/KVNRFLAGS.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/forms/KVFORMDAT.h"
#include "kvwin/letter/KVLETDOC.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVWATCH.h"
#include "kvwin/model/KVBATCH.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCUSTOM.h"
#include "kvwin/model/KVDEFLT.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/model/KVROWTST.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVUNDO.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/plan/KVCALCLIMITS.h"
#include "kvwin/plan/KVCALCOPT.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/specs/KVSPECTAB.h"
#include "kvwin/startup/KVINIT.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "kvwin/worksheet/KVWINREG.h"

namespace plan_tables {

// One table's lines, under its name.
struct Table {
  std::string name;
  bool saved = true;  // a client file gives it back
  std::vector<std::string> lines;
  bool compared = true;  // false: what the preparer was told on the way, shown with a difference
};
using Tables = std::vector<Table>;

inline std::string Shown(const std::string& s) {
  std::string t = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      t += '\\';
      t += static_cast<char>(c);
    } else if (c < 32 || c >= 127) {
      char b[8];
      std::snprintf(b, sizeof b, "\\x%02x", c);
      t += b;
    } else {
      t += static_cast<char>(c);
    }
  }
  return t + "\"";
}
inline std::string Shown(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.17g", v);
  return b;
}

// ---- fields of the plan's records ------------------------------------------------------------------
// Aggregates are walked field by field (their fields counted by aggregate initialisation).
struct Any_Field {
  template <class T>
  operator T() const;
};
template <class T, class... A>
constexpr int Field_Count() {
  if constexpr (requires { T{A{}..., Any_Field{}}; }) return Field_Count<T, A..., Any_Field>();
  else return static_cast<int>(sizeof...(A));
}

template <class T>
void Put(std::vector<std::string>& out, const std::string& name, const T& v);

template <class T>
void Put_Fields(std::vector<std::string>& out, const std::string& name, const T& v) {
  constexpr int n = Field_Count<T>();
  int i = 0;
  auto each = [&](const auto&... f) { (Put(out, name + "." + std::to_string(++i), f), ...); };
  if constexpr (n == 1) { const auto& [a] = v; each(a); }
  else if constexpr (n == 2) { const auto& [a, b] = v; each(a, b); }
  else if constexpr (n == 3) { const auto& [a, b, c] = v; each(a, b, c); }
  else if constexpr (n == 4) { const auto& [a, b, c, d] = v; each(a, b, c, d); }
  else if constexpr (n == 5) { const auto& [a, b, c, d, e] = v; each(a, b, c, d, e); }
  else if constexpr (n == 6) { const auto& [a, b, c, d, e, f] = v; each(a, b, c, d, e, f); }
  else if constexpr (n == 7) { const auto& [a, b, c, d, e, f, g] = v; each(a, b, c, d, e, f, g); }
  else if constexpr (n == 8) { const auto& [a, b, c, d, e, f, g, h] = v; each(a, b, c, d, e, f, g, h); }
  else if constexpr (n == 9) { const auto& [a, b, c, d, e, f, g, h, j] = v; each(a, b, c, d, e, f, g, h, j); }
  else if constexpr (n == 10) { const auto& [a, b, c, d, e, f, g, h, j, k] = v; each(a, b, c, d, e, f, g, h, j, k); }
  else if constexpr (n == 11) {
    const auto& [a, b, c, d, e, f, g, h, j, k, l] = v;
    each(a, b, c, d, e, f, g, h, j, k, l);
  } else if constexpr (n == 12) {
    const auto& [a, b, c, d, e, f, g, h, j, k, l, m] = v;
    each(a, b, c, d, e, f, g, h, j, k, l, m);
  } else if constexpr (n == 13) {
    const auto& [a, b, c, d, e, f, g, h, j, k, l, m, o] = v;
    each(a, b, c, d, e, f, g, h, j, k, l, m, o);
  } else if constexpr (n == 14) {
    const auto& [a, b, c, d, e, f, g, h, j, k, l, m, o, p] = v;
    each(a, b, c, d, e, f, g, h, j, k, l, m, o, p);
  } else {
    static_assert(n >= 1 && n <= 14, "a record the table writer does not know");
  }
}

// A custom subworksheet record is no aggregate (its copy passes over an erased record given
// another): its fields in their order.
inline void Put_Fields(std::vector<std::string>& out, const std::string& name, const Custom_Ws_Record& v) {
  int i = 0;
  auto each = [&](const auto&... f) { (Put(out, name + "." + std::to_string(++i), f), ...); };
  each(v.InUse, v.RowType, v.Caption, v.Value);
}

template <class T>
struct Is_Array : std::false_type {};
template <class T, int N>
struct Is_Array<basic::Array<T, N>> : std::true_type {};
template <class T>
struct Is_Vector : std::false_type {};
template <class T>
struct Is_Vector<std::vector<T>> : std::true_type {};

template <class T, int N>
void Put_Array(std::vector<std::string>& out, const std::string& name, const basic::Array<T, N>& a) {
  std::string bounds = name + " bounds";
  for (int d = 1; d <= N; ++d) bounds += " " + std::to_string(a.LBound(d)) + ".." + std::to_string(a.UBound(d));
  out.push_back(bounds);
  const auto& s = a.storage();
  for (size_t at = 0; at < s.size(); ++at) {
    if constexpr (std::is_arithmetic_v<T>) {
      if (s[at] == T{}) continue;
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (s[at].find_first_not_of(std::string(" \0", 2)) == std::string::npos) continue;
    }
    std::string index = "(";
    size_t rest = at;
    for (int d = 1; d <= N; ++d) {
      const size_t extent = static_cast<size_t>(a.UBound(d) - a.LBound(d) + 1);
      index += (d > 1 ? "," : "") + std::to_string(a.LBound(d) + static_cast<long>(rest % extent));
      rest /= extent;
    }
    Put(out, name + index + ")", s[at]);
  }
}

template <class T>
void Put(std::vector<std::string>& out, const std::string& name, const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    if (v) out.push_back(name + " = true");
  } else if constexpr (std::is_arithmetic_v<T>) {
    if (v != T{}) out.push_back(name + " = " + Shown(static_cast<double>(v)));
  } else if constexpr (std::is_same_v<T, std::string>) {
    // The blanks or NUL characters that pad a fixed-length text show as nothing.
    const size_t end = v.find_last_not_of(std::string(" \0", 2));
    if (end != std::string::npos) out.push_back(name + " = " + Shown(v.substr(0, end + 1)));
  } else if constexpr (std::is_same_v<T, Pair_List>) {
    if (!v.Is_Empty()) out.push_back(name + " = " + Shown(v.Text()));
  } else if constexpr (Is_Array<T>::value) {
    Put_Array(out, name, v);
  } else if constexpr (Is_Vector<T>::value) {
    out.push_back(name + " size " + std::to_string(v.size()));
    for (size_t i = 0; i < v.size(); ++i) Put(out, name + "[" + std::to_string(i) + "]", v[i]);
  } else {
    Put_Fields(out, name, v);
  }
}

template <class T>
void Add(Tables& t, const char* name, const T& v, bool saved = true) {
  Table table{name, saved, {}};
  Put(table.lines, name, v);
  t.push_back(std::move(table));
}

// The cell store as the plan holds it: the worksheets in use, the plan's columns (what lies beyond
// them, or in a worksheet not in use, is no part of the plan: no window shows it, no file keeps it).
// The cells of worksheets 187 and 188 are the figures of the activity the activity windows show, if
// any (the calculation fills them only for that activity): the figures of every activity are its own
// copies, gItemStore187 and gItemStore188, compared as tables of their own.
inline bool Is_Shown_Activity_Copy(long w) { return w == 187 || w == 188; }
inline void Add_Plan_Cells(Tables& t) {
  const long columns = gColumnCount;
  auto in_use = [](long w) { return w >= gWorksheetInUse.LBound() && w <= gWorksheetInUse.UBound() && gWorksheetInUse(w) == -1; };
  Table values{"gCellValues", true, {}}, types{"gRowTypes", true, {}}, summary{"gSummaryValues", true, {}};
  for (long w = gCellValues.LBound(1); w <= gCellValues.UBound(1); ++w) {
    if (!in_use(w)) continue;
    for (long r = gCellValues.LBound(2); r <= gCellValues.UBound(2); ++r) {
      const std::string at = "(" + std::to_string(w) + "," + std::to_string(r);
      Put(types.lines, "gRowTypes" + at + ")", gRowTypes(w, r));
      if (Is_Shown_Activity_Copy(w)) continue;
      for (long c = 1; c <= columns && c <= gCellValues.UBound(3); ++c)
        Put(values.lines, "gCellValues" + at + "," + std::to_string(c) + ")", gCellValues(w, r, c));
    }
  }
  if (in_use(-1))
    for (long r = gSummaryValues.LBound(1); r <= gSummaryValues.UBound(1); ++r)
      for (long c = 1; c <= columns && c <= gSummaryValues.UBound(2); ++c)
        Put(summary.lines, "gSummaryValues(" + std::to_string(r) + "," + std::to_string(c) + ")", gSummaryValues(r, c));
  Table custom{"gCustomWsRecords", true, {}};
  for (long k = gCustomWsRecords.LBound(); k <= gCustomWsRecords.UBound(); ++k) {
    const Custom_Ws_Record& rec = gCustomWsRecords(k);
    const long w = gFirstCustomWs + k - 1;
    if (!in_use(w) && rec.InUse == 0) continue;
    const std::string at = "gCustomWsRecords(" + std::to_string(k) + ")";
    Put(custom.lines, at + ".InUse", rec.InUse);
    for (long r = rec.RowType.LBound(); r <= rec.RowType.UBound() && r <= gWorksheetRowCount(w); ++r) {
      Put(custom.lines, at + ".RowType(" + std::to_string(r) + ")", rec.RowType(r));
      Put(custom.lines, at + ".Caption(" + std::to_string(r) + ")", rec.Caption(r));
      for (long c = 1; c <= columns && c <= rec.Value.UBound(2); ++c)
        Put(custom.lines, at + ".Value(" + std::to_string(r) + "," + std::to_string(c) + ")", rec.Value(r, c));
    }
  }
  t.push_back(std::move(summary));
  t.push_back(std::move(values));
  t.push_back(std::move(types));
  t.push_back(std::move(custom));
}

// The notes by the cell they are on (a freed record of the table holds no note).
inline void Add_Notes(Tables& t) {
  Table notes{"notes", true, {}};
  std::vector<std::string> lines;
  for (long i = gNotes.LBound(); i <= gNotes.UBound(); ++i) {
    const Note_Record& n = gNotes(i);
    if (n.In_Use == 0) continue;
    lines.push_back("note(" + std::to_string(n.Worksheet) + "," + std::to_string(n.Item) + "," + std::to_string(n.Row) +
                    "," + std::to_string(n.Column) + ") = " + Shown(n.Text));
  }
  std::sort(lines.begin(), lines.end());
  notes.lines = std::move(lines);
  t.push_back(std::move(notes));
}

// The worksheet windows open, by what they show (the slots they took are the window manager's).
inline void Add_Open_Windows(Tables& t) {
  Table windows{"open windows", true, {}};
  std::vector<std::string> lines;
  for (long slot = gWindowRecords.LBound(); slot <= gWindowRecords.UBound(); ++slot) {
    const Window_Record& w = gWindowRecords(slot);
    if (w.Free != 0) continue;
    lines.push_back("window(" + std::to_string(w.Worksheet) + ") kind " + std::to_string(w.Kind) + " item " +
                    std::to_string(w.Activity_Item) + "," + std::to_string(w.K1_Item) +
                    (w.Hidden ? " hidden" : ""));
  }
  std::sort(lines.begin(), lines.end());
  windows.lines = std::move(lines);
  t.push_back(std::move(windows));
}

// The descriptions of the activities and their items, by number.
inline void Add_Activity_Texts(Tables& t) {
  Table texts{"activity descriptions", true, {}};
  for (basic::Int16 a = 1; a <= gActivityCount; ++a) {
    std::string d;
    Get_Activity_Text(a, 1, d);
    Put(texts.lines, "activity(" + std::to_string(a) + ")", d);
  }
  for (basic::Int16 i = 1; i <= gActivityItemCount; ++i) {
    std::string d;
    Get_Activity_Text(i, 2, d);
    Put(texts.lines, "item(" + std::to_string(i) + ")", d);
  }
  t.push_back(std::move(texts));
}

// The open plan, table by table. The summary worksheet comes first: a plan that calculates other
// taxes shows there first.
inline Tables Open_Plan_Tables() {
  Tables t;
#define KV_TABLE(x) Add(t, #x, x)
#define KV_WORKING(x) Add(t, #x, x, false)
  Add_Plan_Cells(t);
  KV_TABLE(gSummaryRowTypes);
  KV_TABLE(gItemStore187);
  KV_TABLE(gItemStore188);
  KV_TABLE(gWorksheetRowCount);
  KV_TABLE(gWorksheetInUse);
  KV_TABLE(gCaseWsInUse);
  KV_TABLE(gNoStateColumn);
  Add_Notes(t);
  KV_TABLE(gAllColumnsProtected);
  KV_TABLE(gWsFeedPairs);
  KV_TABLE(gPostedRows);
  KV_TABLE(gWsFlags);
  // The plan's structure, options and yearly limits.
  KV_TABLE(gCompensationLimit);
  KV_TABLE(gDeductionLimit);
  KV_TABLE(g401kLimit);
  KV_TABLE(g401kCatchUpLimit);
  KV_TABLE(gInflationRate);
  KV_TABLE(gCpiAdjustPercent);
  KV_TABLE(gOasdiBase);
  KV_TABLE(gFqRate);
  KV_TABLE(gNumCases);
  KV_TABLE(gNumYears);
  KV_TABLE(gColumnCount);
  KV_TABLE(gMultiYearPlan);
  KV_TABLE(gMultiCasePlan);
  KV_TABLE(gFirstYear);
  KV_TABLE(gDataLayout);
  KV_TABLE(gAnalysisType);
  KV_TABLE(gColumnMap);
  KV_TABLE(gColumnDisplayPos);
  KV_TABLE(gColumnYears);
  KV_TABLE(gMultiNonresident);
  KV_TABLE(gMinorChildAnalysis);
  KV_TABLE(gAnnualizationAnalysis);
  KV_TABLE(gExtraNonresCount);
  KV_TABLE(gNyNonresident);
  KV_TABLE(gMultiNonresSpecNames);
  KV_TABLE(gRoundScale);
  KV_TABLE(gCentsOption);
  KV_TABLE(gDollarDigits);
  KV_TABLE(gNrFilingStatusSet);
  KV_TABLE(gNrExemptionsSet);
  // Activities and K-1 posting.
  KV_TABLE(gActivityCount);
  KV_TABLE(gActivityItemCount);
  KV_TABLE(gActivityK1Block);
  KV_TABLE(gK1Blocks);
  KV_TABLE(gK1BlockUsed);
  Add_Activity_Texts(t);
  // Where each description is kept: slots handed out as they are typed, in the order read.
  KV_WORKING(gActivityTexts);
  KV_WORKING(gActivityTextSlot);
  KV_WORKING(gActivityTextUsed);
  KV_WORKING(gItemTextSlot);
  KV_WORKING(gItemTextUsed);
  KV_TABLE(gActivityFlags);
  KV_TABLE(gActivityPtpId);
  KV_TABLE(gItemColumnCodes);
  KV_TABLE(gItemPaths);
  KV_TABLE(gItemActivity);
  KV_TABLE(gItemFlags);
  KV_TABLE(gItemColumnStates);
  KV_TABLE(gActivityValues);
  KV_TABLE(gActivityItemAmounts);
  KV_TABLE(gActivityResults);
  KV_TABLE(gK1LineTargets);
  KV_TABLE(gK1RowCodes);
  KV_TABLE(gUnder10OwnerTotals);
  // The client, the columns' marks, printing and graphs.
  KV_TABLE(gClientFileName);
  KV_TABLE(gFilePassword);
  KV_TABLE(gClientAddress);
  KV_TABLE(gClientSalutation);
  KV_TABLE(gClientName);
  KV_TABLE(gWsDesktopFlags);
  KV_TABLE(gColumnProtected);
  KV_TABLE(gColumnHidden);
  KV_TABLE(gColumnNoPrint);
  KV_TABLE(gCaseNoPrint);
  KV_TABLE(gCaseTitles);
  KV_TABLE(gWsPrintFlags);
  KV_TABLE(gPrintUnderlines);
  KV_TABLE(gSeparatePage);
  KV_TABLE(gPrintEmptyWs);
  KV_TABLE(gPrintIndex);
  KV_TABLE(gPrintContents);
  KV_TABLE(gStampStyle);
  KV_TABLE(gPageStyleFlags);
  KV_TABLE(gPrintFontName);
  KV_TABLE(gPrintFontSize);
  KV_TABLE(gPrintFontBold);
  KV_TABLE(gPrintFontItalic);
  KV_TABLE(gLeftMargin);
  KV_TABLE(gRightMargin);
  KV_TABLE(gTopMargin);
  KV_TABLE(gBottomMargin);
  KV_TABLE(gLetterTopMargin);
  KV_TABLE(gPrintFullWidth);
  KV_TABLE(gPrintFullHeight);
  KV_TABLE(gHeaderText);
  KV_TABLE(gFooterText);
  KV_TABLE(gPrintListCustom);
  KV_TABLE(gAutoSelectActive);
  KV_TABLE(gGraphSeries);
  KV_TABLE(gGraphType);
  KV_TABLE(gGraphPatterns);
  KV_TABLE(gGraphStyle);
  KV_TABLE(gGraphWsNums);
  KV_TABLE(gGraphRows);
  KV_TABLE(gGraphTitle);
  KV_TABLE(gGraphLeftTitle);
  KV_TABLE(gGraphRightTitle);
  KV_TABLE(gGraphBottomTitle);
  KV_TABLE(gWatchList);
  KV_TABLE(gWatchCount);
  // The state specifications.
  KV_TABLE(gSpecYears);
  KV_TABLE(gSpecFirstYear);
  KV_TABLE(gSpecDescription);
  KV_TABLE(gSpecPrintYears);
  KV_TABLE(gSpecHeaders);
  KV_TABLE(gSpecFile);
  KV_TABLE(gSchedYear);
  KV_TABLE(gSchedTaxType);
  KV_TABLE(gSchedFilingStatus);
  KV_TABLE(gSchedBracketCounts);
  KV_TABLE(gSchedDescription);
  KV_TABLE(gSchedBrackets);
  // The letter and the links.
  KV_TABLE(gLetterLinks);
  KV_TABLE(gLetterTexts);
  KV_TABLE(gLetterPanelFlags);
  KV_TABLE(gLetterLoadFlags);
  KV_TABLE(gViruruzLinks);
  KV_TABLE(gRemoteLinks);
  KV_TABLE(gLastLinkNumber);
  // The form windows.
  KV_TABLE(gEsFirstName);
  KV_TABLE(gEsLastName);
  KV_TABLE(gEsSsn);
  KV_TABLE(gEsSpouseFirstName);
  KV_TABLE(gEsSpouseLastName);
  KV_TABLE(gEsSpouseSsn);
  KV_TABLE(gEsAddress);
  KV_TABLE(gEsCity);
  KV_TABLE(gEsForeignCountry);
  KV_TABLE(gEsForeignProvince);
  KV_TABLE(gEsForeignPostalCode);
  KV_TABLE(gEsPaymentOption);
  KV_TABLE(gEsApplyPrevious);
  KV_TABLE(gEsCase);
  KV_TABLE(gW4FirstNames);
  KV_TABLE(gW4LastNames);
  KV_TABLE(gW4Ssns);
  KV_TABLE(gW4Address);
  KV_TABLE(gW4CityStateZip);
  KV_TABLE(gW4LastNameDiffers);
  KV_TABLE(gW4Exempt);
  KV_TABLE(gW4Employers);
  KV_TABLE(gW4OfficeCodes);
  KV_TABLE(gW4Eins);
  KV_TABLE(gW4Case);
  KV_TABLE(gX4868Name);
  KV_TABLE(gX4868Address);
  KV_TABLE(gX4868Address2);
  KV_TABLE(gX4868City);
  KV_TABLE(gX4868State);
  KV_TABLE(gX4868Zip);
  KV_TABLE(gX4868Ssn);
  KV_TABLE(gX4868SpouseSsn);
  KV_TABLE(gX4868AmountPaying);
  KV_TABLE(gX4868OverrideAmount);
  KV_TABLE(gX4868OutOfCountry);
  KV_TABLE(gX4868Form1040NR);
  KV_TABLE(gX4868FirstQuarter);
  KV_TABLE(gX4868PaymentOption);
  KV_TABLE(gX4868Override);
  KV_TABLE(gX4868Case);
  // Security lots and the analyzer's report options.
  KV_TABLE(gSecurityLots);
  KV_TABLE(gSecFirstYear);
  KV_TABLE(gSecLastYear);
  KV_TABLE(gSecYearPerPage);
  KV_TABLE(gSecSeparateShortLong);
  KV_TABLE(gSecSuppressOtherCols);
  KV_TABLE(gSecSuppressZeroCols);
  // The window records and the worksheet list.
  Add_Open_Windows(t);
  // What the reader took of a file's window records, to restore the desktop from.
  KV_WORKING(gSavedWindowPlacements);
  KV_WORKING(gSavedActiveWindow);
  KV_TABLE(gWsListFlags);
  KV_TABLE(gRowNumbersShown);
  // What the open plan keeps while it is worked on and never writes.
  KV_WORKING(gUndoRecords);
  KV_WORKING(gUndoNext);
  KV_WORKING(gUndoHead);
  KV_WORKING(gUndoTail);
  KV_WORKING(gUndoFree);
  KV_WORKING(gUndoListRows);
  KV_WORKING(gCustomWsScratch);
  KV_WORKING(gCustomWsState);
  KV_WORKING(gDynamicRowTitles);
  KV_WORKING(gCurrentActivity);
  KV_WORKING(gCurrentItemWindow);
  KV_WORKING(gActivityViewFlags);
  KV_WORKING(gActivityTitleSuffix);
  KV_WORKING(gItemListingMode);
  KV_WORKING(gLetterFromFile);
  KV_WORKING(gLetterChanged);
  KV_WORKING(gSavedCases);
  KV_WORKING(gSavedYears);
  KV_WORKING(gOldCasesYears);
  KV_WORKING(gOldColumnCount);
  KV_WORKING(gColumnRemap);
  KV_WORKING(gPendingSpecIdent);
  KV_WORKING(gPlanChanged);
  KV_WORKING(gChangedSinceBackup);
#undef KV_TABLE
#undef KV_WORKING
  return t;
}

// The tables as one text, for a process to hand to another: each table's name, kind and lines.
inline std::string To_Text(const Tables& tables) {
  std::string s;
  for (const Table& t : tables) {
    s += "#" + t.name + (!t.compared ? " told" : t.saved ? " saved" : " working") + "\n";
    for (const std::string& l : t.lines) s += l + "\n";
  }
  return s;
}
inline Tables From_Text(const std::string& text) {
  Tables tables;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line[0] == '#') {
      const size_t blank = line.find(' ');
      const std::string kind = line.substr(blank + 1);
      tables.push_back(Table{line.substr(1, blank - 1), kind == "saved", {}, kind != "told"});
    } else if (!tables.empty()) {
      tables.back().lines.push_back(line);
    }
  }
  return tables;
}

// "" when the plans hold the same tables; else, for each table that differs (up to `most`), its
// first differing entry in both plans. Only the saved tables when `saved_only`.
inline std::string Differences(const Tables& a, const Tables& b, const std::string& name_a, const std::string& name_b,
                               bool saved_only = false, int most = 6) {
  std::map<std::string, const Table*> in_b;
  for (const Table& t : b) in_b[t.name] = &t;
  std::string report;
  int shown = 0;
  for (const Table& ta : a) {
    if ((saved_only && !ta.saved) || !ta.compared) continue;
    const auto found = in_b.find(ta.name);
    if (found == in_b.end()) {
      report += "table " + ta.name + " is missing in " + name_b + "\n";
      continue;
    }
    const std::vector<std::string>& la = ta.lines;
    const std::vector<std::string>& lb = found->second->lines;
    if (la == lb) continue;
    size_t i = 0;
    while (i < la.size() && i < lb.size() && la[i] == lb[i]) ++i;
    const std::string first_a = i < la.size() ? la[i] : "(nothing more)";
    const std::string first_b = i < lb.size() ? lb[i] : "(nothing more)";
    if (++shown <= most)
      report += "table " + ta.name + ": " + name_a + " has [" + first_a + "], " + name_b + " has [" + first_b + "]\n";
  }
  if (shown > most) report += "... and " + std::to_string(shown - most) + " tables more\n";
  if (report.empty()) return report;
  // What each program was told on the way.
  for (const auto* side : {&a, &b})
    for (const Table& t : *side) {
      if (t.compared || t.lines.empty()) continue;
      report += (side == &a ? name_a : name_b) + ", " + t.name + ":";
      for (const std::string& l : t.lines) report += " [" + l + "]";
      report += "\n";
    }
  return report;
}

}  // namespace plan_tables
