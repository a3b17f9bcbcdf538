// The client file writer.
#include "kvwin/files/KVWRITE.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <sodium.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVACTREC.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/analyzer/KVSECLOT.h"
#include "kvwin/analyzer/KVTRANSOPT.h"
#include "kvwin/common/KVDATES.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVFILEIO.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/engine/nonresident_states/KVNRFLAGS.h"
#include "kvwin/files/KVCRYPT.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVFILENAME.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVLOCK.h"
#include "kvwin/files/KVRECORD.h"
#include "kvwin/files/KVSAVE.h"
#include "kvwin/files/KVSAVEIO.h"
#include "kvwin/forms/KVFORMDAT.h"
#include "kvwin/letter/KVLETDOC.h"
#include "kvwin/letter/KVLETWIN.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVLNKCNV.h"
#include "kvwin/links/KVRELINK.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVWATCH.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVCALCLIMITS.h"
#include "kvwin/plan/KVCALCOPT.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPRTDLG.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/specs/KVSPECFILE.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/specs/KVSPECTAB.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "platform/basic/header_code.h"
#include "platform/integration/integration.h"
#include "platform/printer/printer.h"

using basic::Int16;
using basic::Int32;

Int16 gRowSaveFlag = 0;
KV_WORKING_STATE(gRowSaveFlag);
Int16 gLastInputRow = 0;
KV_WORKING_STATE(gLastInputRow);
Int16 gFirstRowWritten = 0;
KV_WORKING_STATE(gFirstRowWritten);
Int16 gBlockHasRows = 0;
KV_WORKING_STATE(gBlockHasRows);


namespace {

// The rows the calculation posts, a long list that the writer asks about for every row of the
// plan: while one file is written the answer comes from a table made from the list once.
class Posted_Rows_Table {
 public:
  // The table of the list's text, made again only when the list has changed since the last file.
  Posted_Rows_Table() {
    Kept& kept = Kept_Table();
    if (!kept.made || kept.text != gPostedRows.Text()) {
      kept.text = gPostedRows.Text();
      kept.posted.assign(static_cast<size_t>(kWorksheets) * kRows, false);
      Mark_Pairs(kept);
      kept.made = true;
    }
    kept.in_use = true;
  }
  ~Posted_Rows_Table() { Kept_Table().in_use = false; }
  Posted_Rows_Table(const Posted_Rows_Table&) = delete;
  Posted_Rows_Table& operator=(const Posted_Rows_Table&) = delete;
  static bool Posted(Int16 w, Int16 r) {
    const Kept& kept = Kept_Table();
    if (kept.in_use && w >= 0 && w < kWorksheets && r >= 0 && r < kRows)
      return kept.posted[static_cast<size_t>(w) * kRows + static_cast<size_t>(r)];
    return gPostedRows.Contains(w, r);
  }

 private:
  static constexpr int kWorksheets = 1024, kRows = 128;
  struct Kept {
    bool made = false, in_use = false;
    std::string text;
    std::vector<bool> posted;
  };
  // Every pair the list's Contains finds, read from its text as Number_Text writes the numbers:
  // " first. second " (a negative number with its "-" in place of the blank).
  static void Mark_Pairs(Kept& kept) {
    const std::string& t = kept.text;
    const size_t n = t.size();
    auto digit = [&](size_t i) { return i < n && t[i] >= '0' && t[i] <= '9'; };
    for (size_t dot = t.find('.'); dot != std::string::npos; dot = t.find('.', dot + 1)) {
      // The first number: digits up to the ".", after a blank or a "-".
      size_t b = dot;
      while (b > 0 && digit(b - 1)) --b;
      if (b == dot || b == 0 || dot - b > 5 || (t[b - 1] != ' ' && t[b - 1] != '-')) continue;
      long first = std::stol(t.substr(b, dot - b));
      if (t[b - 1] == '-') first = -first;
      // The second: a blank or a "-", its digits, and the blank after them.
      size_t a = dot + 1;
      if (a >= n || (t[a] != ' ' && t[a] != '-')) continue;
      const bool negative = t[a] == '-';
      size_t e = a + 1;
      while (digit(e)) ++e;
      if (e == a + 1 || e >= n || t[e] != ' ' || e - a > 6) continue;
      long second = std::stol(t.substr(a + 1, e - a - 1));
      if (negative) second = -second;
      if (first >= 0 && first < kWorksheets && second >= 0 && second < kRows)
        kept.posted[static_cast<size_t>(first) * kRows + static_cast<size_t>(second)] = true;
    }
  }
  static Kept& Kept_Table() {
    static Kept kept;
    return kept;
  }
};

}  // namespace

namespace {

// The lines of one file, each ended by CR LF.
struct Out {
  std::string text;
  void line(std::string_view s) {
    text.append(s);
    text.append("\r\n");
  }
};

std::string n(double v) { return Field_Number(v); }

bool upper_ends_with(const std::string& path, std::string_view tail) {
  std::string u = basic::UCase(path);
  return u.size() >= tail.size() && u.compare(u.size() - tail.size(), tail.size(), tail) == 0;
}

bool is_plan_values_ws(Int16 w) {
  switch (w) {
    case 2: case 28: case 29: case 30: case 46: case 64: case 66: case 84: case 123: case 187: case 188:
      return false;
    default:
      return !Is_Res_Spec_Ws(w) && !Is_Nonres_Spec_Ws(w);
  }
}

// Zero header values take their defaults before the header is written.
void replace_zero_header_values() {
  if (gFirstYear == 0) gFirstYear = static_cast<Int16>(basic::Fix(basic::Val(gBaseVersion)));
  if (gColumnCount == 0) gColumnCount = 1;
  if (gAnalysisType == 0) gAnalysisType = 1;
  if (gNumYears == 0) gNumYears = gColumnCount;
  if (gNumCases == 0) gNumCases = 1;
}

Int16 custom_blocks_in_use() {
  Int16 count = 0;
  for (Int16 s = gFirstCustomWs; s <= gLastCustomWs; ++s)
    if (gWorksheetInUse(s) != 0 && gWorksheetRowCount(s) > 0) ++count;
  return count;
}

void header(Out& out, Int32 key, bool plan) {
  out.line("EK" + n(key));
  out.line("TP" + n(kFirstItemWindow) + n(gActivityCount) + n(gActivityItemCount) + n(gFirstCustomWs) + n(custom_blocks_in_use()));
  if (plan) {
    out.line("CO" + n(gCpiAdjustPercent) + n(gOasdiBase) + n(gFqRate) + n(gCompensationLimit) + n(gDeductionLimit) +
             n(g401kLimit) + n(g401kCatchUpLimit));
    out.line("CN" + gClientName);
    out.line("SA" + gClientSalutation);
    if (!gClientAddress.empty()) {
      out.line("AD" + n(static_cast<double>(gClientAddress.size())));
      out.line(gClientAddress);
    }
  }
  auto code = [&](Int16 v) { return Encode_Header_Number(v, key); };
  out.line("CY " + code(gNumCases) + " " + code(gNumYears));
  out.line("DY " + code(gDataLayout));
  out.line("SV " + code(gAnalysisType));
  if (plan) out.line("NC " + code(gColumnCount));
  out.line("YR " + code(static_cast<Int16>(gFirstYear - 1900)));
}

std::string p(long long v) { return Field_Plain(v); }
std::string flag01(Int16 v) { return n(std::abs(static_cast<int>(v))); }

// A margin in the plain form of a single-precision value: "720", "0.5".
std::string s_form(float v) {
  if (std::fabs(v) < 1e15f && v == static_cast<float>(static_cast<long long>(v))) return p(static_cast<long long>(v));
  std::string t = basic::Trim(Field_Single(v));
  if (t.rfind("-.", 0) == 0) return "-0" + t.substr(1);
  if (!t.empty() && t[0] == '.') return "0" + t;
  return t;
}

Int16 print_mark(Int16 window) {
  Int16 w = window;
  Int16 pos = Ws_List_Position(w);
  if (pos < 1 || pos > gWsPrintFlags.UBound()) return 0;  // not in the worksheet list
  return gWsPrintFlags(pos);
}

void plan_settings(Out& out) {
  out.line("IN" + n(gInflationRate * 100));
  out.line("ND" + n(gDollarDigits));
  out.line(gCentsOption != 0 ? "DC 1" : "DC 0");
  out.line("UL" + flag01(gPrintUnderlines));
  out.line("ST" + flag01(gSeparatePage(0)));
  out.line("PE" + flag01(gPrintEmptyWs(0)));
  out.line("PM" + flag01(gPrintEmptyWs(1)));
  out.line("SZ" + flag01(gSeparatePage(1)));
  out.line("PX" + flag01(gPrintIndex(0)));
  out.line("PC" + flag01(gPrintContents(0)));
  out.line("PN" + flag01(gPrintIndex(1)));
  out.line("PK" + flag01(gPrintContents(1)));
  out.line("PB " + p(gStampStyle(0)));
  out.line("PP " + p(gStampStyle(1)));
  std::string so = "SO";
  for (Int16 i = 1; i <= 13; ++i) so += flag01(gPageStyleFlags(i));
  out.line(so);
  // The report's sale years as the page setup shows them (the plan's own when none were chosen).
  out.line("AF" + n(Analyzer_Print_Year(0)));
  out.line("AL" + n(Analyzer_Print_Year(1)));
  out.line("AY" + flag01(gSecYearPerPage));
  out.line("AR" + flag01(gSecSeparateShortLong));
  out.line("AP" + flag01(gSecSuppressOtherCols));
  out.line("AZ" + flag01(gSecSuppressZeroCols));
  if (!gPrintFontName.empty()) {
    // The margins are saved with whether this printer prints to the paper's edges, so that a
    // reader on another printer can fit them to its own.
    const printer::Printer_Object& prn = printer::Printer();
    const Int16 full_width = basic::Bool(prn.ScaleWidthTwips() == prn.Width());
    const Int16 full_height = basic::Bool(prn.ScaleHeightTwips() == prn.Height());
    out.line("PF" + gPrintFontName + "\\" + Field_Single(gPrintFontSize) + " " + p(gPrintFontBold) + " " +
             p(gPrintFontItalic) + " " + s_form(gLeftMargin) + " " + s_form(gRightMargin) + " " + s_form(gTopMargin) +
             " " + s_form(gBottomMargin) + " " + p(full_width) + " " + p(full_height) + " " +
             s_form(gLetterTopMargin));
  }
  if (gLastLinkNumber != 0) out.line("CS" + n(gLastLinkNumber));
}

// The desktop block: row numbers, the active window, the window placements, the expanded
// entries of the worksheet list.
void desktop(Out& out) {
  out.line("RN" + n(gRowNumbersShown));
  Desktop_Windows d;
  if (Desktop_Windows_Hook()) d = Desktop_Windows_Hook()();
  if (d.has_active) out.line("WN" + n(d.active_window));
  for (const Window_Placement& w : d.placements) {
    out.line("DT " + p(w.Window) + " " + p(w.Item) + " " + p(w.Record_Value) + " " + p(w.State) + " " + p(w.Left) + " " +
             p(w.Top) + " " + p(w.Width) + " " + p(w.Height) + " " + p(w.Grid_Top_Row) + " " + p(w.Grid_Left_Col) + " " +
             p(w.Grid_Value_1) + " " + p(w.Grid_Value_2));
  }
  std::string ce, cv, cu;
  for (Int16 w = -8; w <= kLastBuiltInWs; ++w)
    if (gWsListFlags(w) != 0) ce += " " + p(w);
  for (Int16 a = 1; a <= 500 && a + 213 <= gWsListFlags.UBound(); ++a)
    if (gWsListFlags(a + 213) != 0) cv += " " + p(a) + " " + p(gWsListFlags(a + 213));
  for (Int16 s = gFirstCustomWs; s <= gLastCustomWs; ++s)
    if (gWorksheetInUse(s) != 0 && gWsListFlags(s) != 0) cu += " " + p(s - gFirstCustomWs + 1);
  if (!ce.empty()) out.line("CE" + ce);
  if (!cv.empty()) out.line("CV" + cv);
  if (!cu.empty()) out.line("CU" + cu);
}

// The print list chosen by hand: the marked list positions up to heading worksheet 66 as window
// numbers, then heading 123 when it is marked; the marked activity items; the marked custom
// subworksheets.
void print_list(Out& out) {
  if (gAutoSelectActive == -1) return;
  std::string pl, pv, pu;
  for (Int16 w = -8; w <= kLastBuiltInWs; ++w) {
    Int16 window = w;
    const Int16 pos = Ws_List_Position(window);
    if (pos < 1 || pos > gListHeadPos1 || pos > gWsPrintFlags.UBound()) continue;
    if (gWsPrintFlags(pos) != 0) pl += " " + p(w);
  }
  if (gListHeadPos2 >= 1 && gListHeadPos2 <= gWsPrintFlags.UBound() && gWsPrintFlags(gListHeadPos2) != 0) pl += " 123";
  for (Int16 a = 1; a <= gActivityCount && a + 213 <= gWsPrintFlags.UBound(); ++a)
    if (gWsPrintFlags(a + 213) != 0) pv += " " + p(a) + " " + p(gWsPrintFlags(a + 213));
  for (Int16 c = 1; c <= 100; ++c) {
    const Int16 s = static_cast<Int16>(gFirstCustomWs + c - 1);
    if (s <= gWsPrintFlags.UBound() && gWorksheetInUse(s) != 0 && gWsPrintFlags(s) != 0) pu += " " + p(c);
  }
  if (pl.empty() && pv.empty() && pu.empty()) return;
  out.line("PL" + pl);
  if (!pv.empty()) out.line("PV" + pv);
  if (!pu.empty()) out.line("PU" + pu);
}

void lists_and_graph(Out& out) {
  if (gWatchCount > 0) {
    std::string wl = "WL";
    for (Int16 i = 1; i <= gWatchCount && i <= 10; ++i) {
      Int16 code = gWatchList(i);
      wl += (i == 1 ? "" : ",") + p(code / 256) + "," + p(code % 256);
    }
    out.line(wl);
  }
  std::string lc = "LC", hc = "HC", sc = "SC", sp = "SP";
  for (Int16 c = 1; c <= gColumnCount; ++c) {
    lc += flag01(gColumnProtected(c));
    hc += flag01(gColumnHidden(c));
    sc += " " + p(gColumnNoPrint(c));
  }
  for (Int16 c = 1; c <= gNumCases; ++c) sp += " " + p(gCaseNoPrint(c));
  out.line(lc);
  out.line(hc);
  out.line(sc);
  out.line(sp);
  print_list(out);
  out.line("AA" + n(gAutoSelectActive));
  std::string gf = "GF" + n(gGraphSeries) + n(gGraphType) + n(gGraphStyle(0)) + " " + p(gGraphStyle(1)) + " " +
                   p(gGraphPatterns);
  for (Int16 i = 1; i <= 4; ++i) gf += " " + p(gGraphWsNums(i)) + " " + p(gGraphRows(i));
  out.line(gf);
  out.line("GT" + gGraphTitle);
  out.line("LT" + gGraphLeftTitle);
  out.line("RT" + gGraphRightTitle);
  out.line("BT" + gGraphBottomTitle);
  out.line("AG" + n(gWorksheetInUse(0)));
  out.line("PG" + n(print_mark(0)));
}

void form_records(Out& out) {
  const bool online = gOnlineMode != 0;
  const std::pair<const char*, const std::string*> es[] = {
      {"E1", &gEsFirstName}, {"E2", &gEsLastName}, {"E3", &gEsSsn}, {"E4", &gEsSpouseFirstName},
      {"E5", &gEsSpouseLastName}, {"E6", &gEsSpouseSsn}, {"E7", &gEsAddress}, {"E8", &gEsCity},
      {"E9", &gEsForeignCountry}, {"E0", &gEsForeignProvince}, {"EE", &gEsForeignPostalCode}};
  for (const auto& [tag, text] : es) {
    if (online && (std::string_view(tag) == "E3" || std::string_view(tag) == "E6")) continue;
    out.line(tag + *text);
  }
  out.line("ET" + n(gEsPaymentOption));
  out.line("EA" + n(gEsApplyPrevious));
  out.line("EC" + n(gEsCase));
  out.line("AE" + n(gWorksheetInUse(-2)));
  out.line("EP" + n(print_mark(-2)));
  for (Int16 i = 1; i <= 4; ++i) {
    out.line("W1" + gW4FirstNames(i));
    out.line("W2" + gW4LastNames(i));
    if (!online) out.line("W3" + gW4Ssns(i));
    out.line("W4" + gW4Address(i));
    out.line("W5" + gW4CityStateZip(i));
    out.line("W6" + n(gW4LastNameDiffers(i)));
    out.line("W7" + n(gW4Exempt(i)));
    out.line("W8" + gW4Employers(i));
    out.line("W9" + gW4OfficeCodes(i));
    if (!online) out.line("W0" + gW4Eins(i));
  }
  out.line("WC" + n(gW4Case));
  out.line("WW" + n(gWorksheetInUse(-7)));
  out.line("WP" + n(print_mark(-7)));
  const std::pair<const char*, const std::string*> x[] = {
      {"X1", &gX4868Name}, {"X2", &gX4868Address}, {"X3", &gX4868Address2}, {"X4", &gX4868City},
      {"X5", &gX4868State}, {"X6", &gX4868Zip}, {"X7", &gX4868Ssn}, {"X8", &gX4868SpouseSsn}};
  for (const auto& [tag, text] : x) {
    if (online && (std::string_view(tag) == "X7" || std::string_view(tag) == "X8")) continue;
    out.line(tag + *text);
  }
  out.line("XA" + n(gX4868AmountPaying));
  out.line("X9" + n(gX4868OutOfCountry));
  out.line("X0" + n(gX4868Form1040NR));
  out.line("XQ" + n(gX4868FirstQuarter));
  out.line("XT" + n(gX4868PaymentOption));
  out.line("XV" + n(gX4868Override));
  out.line("XR" + n(gX4868OverrideAmount));
  out.line("XC" + n(gX4868Case));
  out.line("XX" + n(gWorksheetInUse(-8)));
  out.line("XP" + n(print_mark(-8)));
  out.line("AC" + n(gWorksheetInUse(-4)));
  out.line("PR" + n(print_mark(-4)));
  // The reader takes one blank after the tag as the separator: a text that begins with a blank
  // is written after one.
  auto print_text = [](const std::string& t) { return (t[0] == ' ' ? " " : "") + Encode_Print_Text(t); };
  if (!gHeaderText.empty()) out.line("H1" + print_text(gHeaderText));
  if (!gFooterText.empty()) out.line("F1" + print_text(gFooterText));
}

std::string lot_date(const std::string& d) { return Is_Valid_Date(d) != 0 ? d : std::string("0"); }

void texts_and_notes(Out& out, bool backup) {
  for (Int16 c = 1; c <= 20; ++c)
    if (!gCaseTitles(c).empty()) out.line("CT" + Field_Plain(c) + " " + gCaseTitles(c));
  for (int i = 1; i <= Notes_Upper(); ++i) {
    const Note_Record& note = gNotes(i);
    if (note.In_Use == 0) continue;
    out.line("NT" + n(note.Worksheet) + n(note.Item) + n(note.Row) + n(note.Column) + " " + Encode_Note_Text(note.Text));
  }
  for (int k = 1; k <= Security_Lot_Count(); ++k) {
    const SecurityLot& lot = gSecurityLots[static_cast<size_t>(k)];
    if (!backup && (Is_Valid_Date(lot.DateAcquired) == 0 || Is_Valid_Date(lot.DateSold) == 0)) continue;
    std::string description = basic::RTrim(lot.Description);
    if (description.empty()) description = "Description" + n(k);
    out.line("AT " + lot_date(lot.DateAcquired) + " " + lot_date(lot.DateSold) + n(lot.SalesPrice) + n(lot.CostBasis) +
             n(lot.HoldingClass) + " " + p(lot.HoldingOverride) + " " + p(lot.Owner) + " " + p(lot.IncludeInCase) +
             " " + description);
  }
}

void letter_links(Out& out) {
  for (size_t i = 1; i < gLetterLinks.size(); ++i) {
    const Letter_Link& l = gLetterLinks[i];
    if (l.Deleted == -1) continue;
    out.line("LL " + p(l.Worksheet) + n(l.Item) + n(l.Top_Row) + n(l.Left_Col) + n(l.Bottom_Row) + n(l.Right_Col) +
             n(l.Editor) + n(l.Tag));
  }
  out.line("MP" + n(gLetterPanelFlags(0)));
}

void link_records(Out& out) {
  for (size_t i = 1; i < gViruruzLinks.size(); ++i) {
    const Viruruz_Link& l = gViruruzLinks[i];
    if (l.Active == 0) continue;  // provisional (never pasted) or deleted
    out.line("SL " + p(l.Worksheet) + n(l.Item) + n(l.Top_Row) + n(l.Left_Col) + n(l.Bottom_Row) + n(l.Right_Col) +
             n(l.Link_Number) + " " + l.Destination);
  }
  for (size_t i = 1; i < gRemoteLinks.size(); ++i) {
    const Remote_Link& l = gRemoteLinks[i];
    if (l.Deleted == -1) continue;
    out.line("DL " + p(l.Worksheet) + n(l.Item) + n(l.Top_Row) + n(l.Left_Col) + n(l.Bottom_Row) + n(l.Right_Col) +
             " " + Remote_Source_Field(l.Source) + " " + l.Remote_Item);
  }
}

void letter_parts(Out& out) {
  // An open letter window holds the letter in its editors.
  Letter_Window_Texts_To_Store();
  for (Int16 part = 4; part >= 0; --part) {
    const std::string& text = gLetterTexts(part);
    if (text.empty()) continue;
    out.line("L" + p(part) + n(static_cast<double>(text.size())));
    out.line(text);
  }
}

void activities_block(Out& out) {
  for (const std::string& l : Activity_Section_Lines()) out.line(l);
}

std::vector<double> row_values(Int16 w, Int16 r, Int16 columns) {
  std::vector<double> v(static_cast<size_t>(columns));
  for (Int16 c = 1; c <= columns; ++c) Get_Cell_Value(w, r, c, v[static_cast<size_t>(c - 1)]);
  return v;
}

void plan_values(Out& out) {
  bool first = true;
  for (Int16 w = 1; w <= kLastBuiltInWs; ++w) {
    if (!is_plan_values_ws(w) || gWorksheetInUse(w) >= 0) continue;
    gLastInputRow = 0;
    gFirstRowWritten = 0;
    for (Int16 r = 1; r <= gWorksheetRowCount(w); ++r) {
      Int16 ws = w, row = r;
      Row_Needs_Saving(ws, row);
      if (gRowSaveFlag == 0) continue;
      std::string line = Value_Line(Value_Key(w, r), row_values(w, r, gColumnCount));
      out.line(first ? "RW" + line : line);
      first = false;
    }
  }
  // The empty line ends the block; a plan without value lines has no block (a lone empty line
  // would stand where the reader takes a record).
  if (!first) out.line("");
}

// The rows of a custom subworksheet that carry a caption after their values.
bool custom_row_has_caption(Int16 type) {
  switch (type) {
    case 0: case 1: case 2: case 4: case 6: case 7: case 9: case 10: return true;
    default: return false;
  }
}

void custom_blocks(Out& out) {
  for (Int16 s = gFirstCustomWs; s <= gLastCustomWs; ++s) {
    if (gWorksheetInUse(s) == 0 || gWorksheetRowCount(s) <= 0) continue;
    std::vector<std::string> parents;
    for (Int16 w = 1; w <= gWsNumberLimit; ++w) {
      if (w == 2 || w == 46 || w == 64 || w == 84) continue;
      Int16 row = gWsFeedPairs(w).Find_First(s);
      if (row > 0) parents.push_back("CW" + n(s) + n(static_cast<double>(Value_Key(w, row))));
    }
    // A subworksheet no worksheet names hangs under an activity's K-1 line: the activity's path
    // holds the line's row (line + 1), and its key, activity x 100 + line, ends in "NP".
    if (parents.empty()) {
      for (Int16 a = 1; a <= 500; ++a) {
        const Int16 row = gItemPaths(a).Find_First(s);
        if (row >= 2) parents.push_back("CW" + n(s) + n(static_cast<double>(Int32{a} * 100 + row - 1)) + "NP");
      }
    }
    // A block without a parent record would be read as rows of the block before it.
    if (parents.empty()) continue;
    for (const std::string& p : parents) out.line(p);
    const Custom_Ws_Record& rec = gCustomWsRecords(s - gFirstCustomWs + 1);
    Int16 columns = std::min<Int16>(gColumnCount, 20);
    for (Int16 r = 1; r <= gWorksheetRowCount(s) && r <= 52; ++r) {
      Int16 type = rec.RowType(r);
      std::vector<double> values;
      if (type == 0 || type == 6 || type == 9)
        for (Int16 c = 1; c <= columns; ++c) values.push_back(rec.Value(r, c));
      std::string line = Value_Line(type, values);
      if (custom_row_has_caption(type)) {
        std::string caption = basic::RTrim(rec.Caption(r));
        line += "," + (caption.empty() ? std::string(" ") : caption);
      }
      out.line(line);
    }
  }
}

// The file name (name and extension) of a path.
std::string file_name_of(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// 14a-b. The slot's names and revisions as the file written takes them.
void keep_spec_names(Int16 slot) {
  State_Spec_Header& h = gSpecHeaders(slot);
  if (gSpecEditResident == 0) {
    const std::string name = file_name_of(gFilePath);
    if (h.Name == "none" || h.Name.empty()) {
      h.Name = name;
      // The reader knows a nonresident specification by the ".NR" of its header: a file name that
      // carries it stays, or the plan saved would read back with it in the resident's place.
      if (slot == 1 || basic::UCase(h.File).find(".NR") == std::string::npos) h.File = name;
      gSpecFile(slot) = h.File;
    } else if (gSpecEditNonresident != 0) {
      if (basic::UCase(name) != basic::UCase(h.File)) {
        // Saved under another name: the slot now stands for that file, for whatever reads or
        // names the loaded specification after the save.
        h.File = name;
        gSpecFile(slot) = name;
        if (h.Issued != 0) {
          h.Issued = 0;
        } else {
          ++h.Own_Revision;
        }
      } else if (h.Issued != 0) {
        ++h.Issue_Revision;
      } else {
        ++h.Own_Revision;
      }
    } else if (gSpecAltered(slot) != 0 && h.Issued != 0 && gAutoBackupWriting == 0) {
      ++h.Issue_Revision;
    }
  }
  h.Version = gProgramVersion;
}

// 14c. "SH", "SD" and the slot's schedules.
void spec_section(Out& out, Int16 slot) {
  keep_spec_names(slot);
  const State_Spec_Header& h = gSpecHeaders(slot);
  // A field the slot lacks is written as the empty slot's "none", as the reader names one it
  // does not find: an empty field would vanish between its blanks, and the next read would take
  // the name for the identifier and a number for the file.
  auto field = [](const std::string& f) { return f.empty() ? std::string("none") : f; };
  // A blank before each number, so that an issued flag of -1 never runs into the file name.
  out.line("SH" + h.Version + " " + field(h.Ident) + " " + field(h.Name) + " " + field(h.File) + " " + p(h.Issued) +
           " " + p(h.Issue_Revision) + " " + p(h.Own_Revision));
  out.line("SD " + gSpecDescription(slot));
  for (Int16 k = 1; k <= kSpecSchedules; ++k) {
    const Int16 count = gSchedBracketCounts(slot, k);
    if (gSchedYear(slot, k) == 0 || gSchedTaxType(slot, k) == 0 || gSchedFilingStatus(slot, k) == 0 || count == 0)
      continue;
    out.line("SN" + n(k));
    out.line("YR" + n(gSchedYear(slot, k)));
    out.line("TY" + n(gSchedTaxType(slot, k)));
    out.line("FS" + n(gSchedFilingStatus(slot, k)));
    if (!gSchedDescription(slot, k).empty()) out.line("DS " + gSchedDescription(slot, k));
    const auto& br = gSchedBrackets(slot);
    // The limit, then the percent, with a blank of its own before a negative percent, as the value
    // lines have: the two would run together into one field that the reader refuses.
    for (Int16 b = 1; b <= count && b <= kSpecBrackets; ++b)
      out.line(n(br(k, b, 1)) + (br(k, b, 2) < 0 ? " " : "") + n(br(k, b, 2)));
    out.line("");
  }
}

// The "SW" block of a slot: its specification worksheets in use, one value per specification year.
void spec_values(Out& out, Int16 slot) {
  if (gSpecYears(slot) == 0) return;
  const Int16 columns = gColumnCount;
  gColumnCount = gSpecYears(slot);
  out.line("SW" + n(gSpecFirstYear(slot)) + n(gSpecYears(slot)));
  for (Int16 w = 1; w <= kLastBuiltInWs; ++w) {
    const bool mine = slot == 1 ? Is_Res_Spec_Ws(w) != 0 : Is_Nonres_Spec_Ws(w) != 0;
    if (!mine || gWorksheetInUse(w) >= 0) continue;
    gLastInputRow = 0;
    gFirstRowWritten = 0;
    for (Int16 r = 1; r <= gWorksheetRowCount(w); ++r) {
      Int16 ws = w, row = r;
      Row_Needs_Saving(ws, row);
      if (gRowSaveFlag != 0) out.line(Value_Line(Value_Key(w, r), row_values(w, r, gColumnCount)));
    }
  }
  out.line("");
  gColumnCount = columns;
}

}  // namespace

std::function<Desktop_Windows()>& Desktop_Windows_Hook() {
  static std::function<Desktop_Windows()> hook;
  return hook;
}

std::function<bool()>& Main_Window_Active_Hook() {
  static std::function<bool()> hook;
  return hook;
}

std::function<Int32()>& Header_Key_Source() {
  static std::function<Int32()> source = Draw_Header_Key;
  return source;
}

Int32 Draw_Header_Key() {
  if (sodium_init() < 0) return header_code::kKeyMin + 1;
  const uint32_t span = static_cast<uint32_t>(header_code::kKeyMax - header_code::kKeyMin + 1);
  for (;;) {
    Int32 key = header_code::kKeyMin + static_cast<Int32>(randombytes_uniform(span));
    if (Is_Valid_Header_Key(key)) return key;
  }
}

// While a file is written: whether it holds the custom subworksheet blocks (a specification file
// and a plan saved as its nonresident specification do not), and the column count they are
// written with (a specification's value block counts its own years meanwhile; 0, the column count
// in force). Outside a write, the plan's blocks and its column count.
Int16 gFileHoldsCustomBlocks = basic::True;
KV_WORKING_STATE(gFileHoldsCustomBlocks);
Int16 gCustomBlockColumns = 0;
KV_WORKING_STATE(gCustomBlockColumns);

bool Custom_Ws_Opens_In_Use(Int16 subworksheet) {
  const Int16 s = subworksheet;
  if (gFileHoldsCustomBlocks == 0) return false;
  if (s < gFirstCustomWs || s > gLastCustomWs || gWorksheetInUse(s) == 0 || gWorksheetRowCount(s) <= 0) return false;
  // The rows the save writes, read as the reader reads them: an entry row's amount other than 0
  // (a not-applicable or blank mark among them), or a row a deeper subworksheet feeds, puts the
  // subworksheet in use.
  const Custom_Ws_Record& rec = gCustomWsRecords(s - gFirstCustomWs + 1);
  const Int16 columns =
      std::min<Int16>(gCustomBlockColumns > 0 ? gCustomBlockColumns : gColumnCount, 20);
  for (Int16 r = 1; r <= gWorksheetRowCount(s) && r <= 52; ++r) {
    const Int16 type = rec.RowType(r);
    if (type == 2 || type == 7 || type == 10) return true;
    if (type == 0 || type == 6 || type == 9)
      for (Int16 c = 1; c <= columns; ++c)
        if (rec.Value(r, c) != 0) return true;
  }
  return false;
}

void Row_Needs_Saving(Int16& worksheet, Int16& row) {
  const Int16 opens = worksheet >= gWsFeedPairs.LBound() && worksheet <= gWsFeedPairs.UBound()
                          ? gWsFeedPairs(worksheet).Find_Second(row)
                          : Int16{0};
  Row_Needs_Saving(worksheet, row, opens);
}

void Row_Needs_Saving(Int16& worksheet, Int16& row, Int16 opens) {
  gRowSaveFlag = 0;
  Int16 w = worksheet, r = row;
  Int16 kind = 0;
  bool analyzer_total = (w == 92 && r == 8) || (w == 4 && (r == 3 || r == 31));
  if (!analyzer_total) {
    if (Posted_Rows_Table::Posted(w, r)) return;
    Get_Row_Type(w, r, kind);
  }
  auto count_columns = [&](auto&& pick) {
    Int16 count = 0;
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      double v = 0;
      Get_Cell_Value(w, r, c, v);
      if (pick(v)) ++count;
    }
    return count;
  };
  // A row that opens a custom subworksheet is saved as an entry row, fed or not, when the
  // subworksheet will not be in use once the file is read (it holds no amount, or the file holds
  // no subworksheets): the row is an entry row again then, holding what it holds now. So is such a
  // row that holds no amount, which may then be the worksheet's first line either way. Otherwise
  // each save of the plan could differ from the one before, or lose the row's amounts: a fed row
  // left out, read back as an entry row without them.
  if (opens >= gFirstCustomWs && opens <= gLastCustomWs &&
      (!Custom_Ws_Opens_In_Use(opens) || count_columns([](double v) { return v != 0; }) == 0))
    kind = rtInput;
  switch (kind) {
    case 0: case 6: case 8: case 9:
      gLastInputRow = r;
      gRowSaveFlag = static_cast<Int16>(-count_columns([](double v) { return v != 0; }));
      break;
    case 5: {
      gLastInputRow = r;
      Int16 base = 0;
      Choice_List_Of_Row(w, r, base);
      if (base != 0)
        gRowSaveFlag = static_cast<Int16>(-count_columns([](double v) { return v != 0; }));
      else
        gRowSaveFlag = static_cast<Int16>(-count_columns([](double v) { return v == 2; }));
      break;
    }
    default: break;
  }
  if (gFirstRowWritten == 0 && gLastInputRow != 0) {
    gFirstRowWritten = 1;
    gRowSaveFlag = 1;
    gBlockHasRows = 1;
  }
}

void Save_Item_Row_Values(Int16 worksheet, Int16 activity, Int16 row, basic::Array1<double>& values,
                          Int16& any_nonzero) {
  for (Int16 c = 1; c <= 20; ++c) values(c) = 0;
  any_nonzero = 0;
  if (activity == 0 || row == 0) return;
  const basic::Array3<double>& store = worksheet == 187 ? gItemStore187 : gItemStore188;
  for (Int16 c = 1; c <= gColumnCount && c <= 20; ++c) {
    values(c) = store(activity, row, c);
    if (values(c) != 0) any_nonzero = basic::True;
  }
}

std::string Client_File_Text() {
  const Posted_Rows_Table posted_rows;
  Out out;
  const bool templ = gWritingTemplate != 0;
  const bool spec_file = gSpecEditResident != 0 || gSpecEditNonresident != 0;
  replace_zero_header_values();
  const Int16 columns = gColumnCount;
  // A plan saved under a name ending in ".NR" is the file of its nonresident specification: its
  // section and value block, then the end and the letter.
  const bool single = gMultiNonresident != -1;
  const bool nonresident_file =
      !spec_file && !templ && single && gSpecYears(2) > 0 && !upper_ends_with(gFilePath, ".ST") && upper_ends_with(gFilePath, ".NR");
  struct Blocks_Of_This_File {
    Blocks_Of_This_File(bool written, Int16 columns) {
      gFileHoldsCustomBlocks = written ? basic::True : Int16{0};
      gCustomBlockColumns = columns;
    }
    ~Blocks_Of_This_File() {
      gFileHoldsCustomBlocks = basic::True;
      gCustomBlockColumns = 0;
    }
  } blocks_of_this_file(!spec_file && !templ && !nonresident_file, columns);
  // A specification file: its section, its value block and "EF", nothing else.
  if (spec_file) {
    // The specification being worked on: the resident one too when the mode's save writes it
    // under a name of the user's own.
    const Int16 slot = gSpecEditResident != 0 ? 1 : (gSpecSlot >= 1 ? gSpecSlot : 2);
    Int16 mode = 0;
    Reset_Spec_Row_Types(mode);
    spec_section(out, slot);
    spec_values(out, slot);
    out.line("EF");
    return out.text;
  }
  std::string first = gProgramVersion + "-32 bit" + (templ ? " KVL" : "");
  out.line(first);
  Int32 key = Header_Key_Source()();
  header(out, key, !templ);
  if (!templ) {
    plan_settings(out);
    if (gSaveDesktop != 0 && gAutoBackupWriting == 0 && gPromoteMode == 0 && !upper_ends_with(gFilePath, ".KVB"))
      desktop(out);
    lists_and_graph(out);
    form_records(out);
    texts_and_notes(out, gAutoBackupWriting != 0 || upper_ends_with(gFilePath, ".KVB"));
  }
  letter_links(out);
  if (!templ) {
    out.line("NN" + n(gNyNonresident));
    // The further nonresident specifications of a multi-nonresident plan, each with the two flags
    // of its column (specification k is column k + 1): its filing status and its exemption counts
    // have had their one-time defaults, so that a reopened plan does not default them again over
    // what the preparer entered since.
    if (gMultiNonresident == -1) {
      out.line("RS " + gMultiNonresSpecNames(0) + " " + gPendingSpecIdent(0));
      for (Int16 k = 1; k <= gExtraNonresCount && k <= 19; ++k)
        out.line("NS " + gMultiNonresSpecNames(k) + " " + gPendingSpecIdent(k) + " " +
                 p(gNrFilingStatusSet(k + 1) != 0 ? -1 : 0) + " " + p(gNrExemptionsSet(k + 1) != 0 ? -1 : 0));
    }
    Int16 mode = 0;
    Reset_Spec_Row_Types(mode);
    // 14. The first nonresident and the resident specification of a plan.
    const bool resident = single && gSpecYears(1) > 0 && !upper_ends_with(gFilePath, ".NR");
    if (single && gSpecYears(2) > 0 && !upper_ends_with(gFilePath, ".ST")) {
      spec_section(out, 2);
      spec_values(out, 2);
    }
    if (!nonresident_file) {
      if (resident) spec_section(out, 1);
      activities_block(out);
      if (resident) spec_values(out, 1);
      plan_values(out);
      custom_blocks(out);
      link_records(out);
    }
  }
  out.line("EF");
  letter_parts(out);
  gColumnCount = columns;
  return out.text;
}

namespace {

// A path as the integration library takes it: a text buffer of 260 characters, NUL-padded.
std::string Path_Buffer(const std::string& path) {
  std::string b = path;
  if (b.size() < 260) b.resize(260, '\0');
  return b;
}

basic::Int32 Hand_To_Online_Service() {
  std::string plan = Path_Buffer(gFilePath);
  std::error_code ec;
  std::string workbook =
      Path_Buffer(gWritingTemplate == 0 && !gExcelLinkFile.empty() && std::filesystem::exists(gExcelLinkFile, ec)
                      ? gExcelLinkFile
                      : std::string());
  if (gAutoBackupWriting != 0) return integration::CreatePlanAutoBackup(gWebHandle, 0, plan, workbook);
  basic::Int32 result = 0;
  if (gWritingTemplate != 0) {
    result = integration::UploadTemplate(gWebHandle, plan, 260);
  } else {
    // The whole plan goes with it as a PDF, which is deleted once the library has had it.
    std::string pdf_path;
    Print_Plan_To_Pdf(pdf_path);
    const bool pdf_written = !pdf_path.empty() && std::filesystem::exists(pdf_path, ec);
    std::string pdf = Path_Buffer(pdf_written ? pdf_path : std::string());
    result = integration::UploadPlan(gWebHandle, plan, 260, workbook, pdf);
    if (pdf_written) std::filesystem::remove(pdf_path, ec);
    if (result == -2) {
      const std::string kept = gFilePath;
      Save_Client_File_As();
      gFilePath = kept;
    }
  }
  if (result == 0) {
    gFilePath = Trim_Nul(plan);
    Int16 n = Free_File();
    File_Kill(n, gFilePath);
    gLastDevError = 0;
  }
  return result;
}

}  // namespace

void Write_Client_File() {
  // 1. No automatic backup while the file is written.
  gBackupTimerEnabled = basic::False;
  std::vector<Renamed_Partner_Document> renamed;
  Trap_Void([&] {
    // 2. An unattended run writes nothing.
    if (gAutoMode != 0 && gPromoteMode == 0) {
      gPlanChanged = gChangedSinceBackup = 0;
      Clear_Spec_Altered();
      return;
    }
    // 3. The busy cursor, except for a backup while the main window is not the active window.
    const bool quiet_cursor =
        gAutoBackupWriting != 0 && Main_Window_Active_Hook() && !Main_Window_Active_Hook()();
    gLastDevError = 0;
    const std::string topic_before = gDdeTopic;
    // 4. The links that other documents hold to the plan take the new name first; when they cannot,
    // nothing is written. The DDE topic moves to the written file. Besides Save As, a save and the
    // backup do this in online mode and for a plan whose link sources were moved to its folder when
    // it was opened.
    if (((gOnlineMode != 0 || gLinksInClientFolder != 0) && (gSavingUserFile != 0 || gAutoBackupWriting != 0)) ||
        gSavingAs != 0) {
      gLinkRenameFailed = 0;
      // The partners' documents are renamed only for a plan that can be written where it goes: a
      // folder that takes no file leaves them, and the plan's links to them, as they are.
      if (Any_DDE_Links() && gAutoBackupWriting == 0 && gOnlineMode == 0) {
        gLastDevError = static_cast<Int16>(Check_File_Can_Be_Replaced(gFilePath));
        if (gLastDevError != 0) return;
      }
      if (Any_DDE_Links()) {
        const std::string target = gFilePath;
        if (gAutoBackupWriting != 0) gFilePath = gClientFile;
        Rename_Links_After_Save_As(renamed);
        gFilePath = target;
      }
      if (gLinkRenameFailed != 0) {
        std::string name = gFilePath.substr(gFilePath.find_last_of("/\\") == std::string::npos
                                                ? 0
                                                : gFilePath.find_last_of("/\\") + 1);
        name = basic::LCase(Strip_Extension(name));
        Show_Message(758, "^1" + name);
        return;
      }
      // The backup file is not the plan's: the topic keeps naming the plan.
      if (gAutoBackupWriting == 0 && basic::UCase(gFilePath) != basic::UCase(gDdeTopic)) Register_DDE_Topic(gFilePath);
    }
    if (!quiet_cursor) Busy_Cursor_On();
    std::string text = Client_File_Text();
    const std::string password = Trim_Nul(gFilePassword);
    std::string bytes;
    if (!password.empty() && gWritingTemplate == 0 && gSpecEditResident == 0 && gSpecEditNonresident == 0) {
      size_t end = text.find("\r\n");
      std::string first = text.substr(0, end);
      std::vector<std::string> lines;
      if (!Protect_Plan_Lines(first, password, std::string_view(text).substr(end + 2), lines)) {
        gLastDevError = basic::errOutOfMemory;
      } else {
        bytes = first + "\r\n";
        for (const std::string& l : lines) bytes += l + "\r\n";
      }
      sodium_memzero(text.data(), text.size());
    } else {
      bytes = std::move(text);
    }
    if (gLastDevError == 0) {
      bool in_place = false;
      const int rc = Replace_File_Atomically(gFilePath, bytes, &in_place);
      gLastDevError = static_cast<Int16>(rc);
      // The new file replaced the old one, but the folder's flush failed: the file is saved, and
      // the preparer is told that the disk did not confirm it.
      if (rc != 0 && in_place) {
        gLastDevError = 0;
        if (gAutoBackupWriting == 0) Show_Message(993, "^1" + gFilePath + "^2" + basic::Error_Description(rc));
      }
    }

    // A plan that could not be written after its partners' documents took its new name: they go
    // back, and the plan keeps its links as they were.
    if (gLastDevError != 0 && !renamed.empty()) {
      const Int16 failed = gLastDevError;
      Put_Back_Renamed_Links(renamed);
      gLastDevError = failed;
    }
    // The server keeps serving the plan that is on disk.
    if (gLastDevError != 0 && gDdeTopic != topic_before) Register_DDE_Topic(topic_before);

    // 21. The lock of a saved plan moves to the written file.
    if (gLastDevError == 0 && gNetworkInstall != 0 && gSavingUserFile != 0 && gWritingTemplate == 0) {
      std::string holder;
      Int16 locked = 0;
      if (!gLockFilePath.empty()) {
        Read_Lock_File(gLockFilePath, holder, locked);
        if (locked != 0 && holder == basic::UCase(File_Safe_User_Id(gUserId))) Release_Lock_File();
      }
      Read_Lock_File(gFilePath, holder, locked);
      if (locked == 0) {
        Int16 failed = 0;
        Write_Lock_File(gFilePath, gUserId, failed);
        if (failed != 0) Show_Message(208, "");
      }
    }
    // The plan's file as this copy wrote it: a later save asks before it replaces what another
    // copy of the program wrote over it meanwhile.
    if (gLastDevError == 0 && gSavingUserFile != 0 && gWritingTemplate == 0 && gSpecEditResident == 0 &&
        gSpecEditNonresident == 0)
      Note_Plan_File(gFilePath);
    if (!quiet_cursor) Busy_Cursor_Off();

    // 23. Online: the written file goes to the online service. The local copy is deleted only
    // once the service took the file, so a failed upload never loses the plan.
    basic::Int32 library_result = 0;
    if (gLastDevError == 0 && gOnlineMode != 0 && (gSavingUserFile != 0 || gWritingTemplate != 0 || gAutoBackupWriting != 0))
      library_result = Hand_To_Online_Service();

    // 24. A saved plan is copied to the backup file; the change flags clear.
    if (gLastDevError == 0 && gAutoBackupWriting == 0 && library_result == 0) {
      if (upper_ends_with(gFilePath, ".KV")) {
        if (gOnlineMode == 0 && gBackupInterval != 0) {
          std::string backup = Backup_File_Path();
          if (Replace_File_Atomically(backup, bytes) != 0)
            Show_Message(604, "^2" + backup + "^1" + gFilePath);
        }
        gPlanChanged = gChangedSinceBackup = 0;
        Clear_Spec_Altered();
      } else if (upper_ends_with(gFilePath, ".ST")) {
        gSpecAltered(1) = 0;
      } else if (upper_ends_with(gFilePath, ".NR")) {
        // The nonresident slot written: the one worked on (a multi-nonresident plan's own slots
        // are 3 and up).
        gSpecAltered(gSpecSlot >= 2 && gSpecSlot <= gSpecAltered.UBound() ? gSpecSlot : 2) = 0;
      } else if (upper_ends_with(gFilePath, ".KVL")) {
        gLetterChanged = 0;
      }
    }
    sodium_memzero(bytes.data(), bytes.size());
  });
  // 25. The backup timer runs exactly when an interval is set.
  gBackupTimerEnabled = gBackupInterval != 0 ? basic::True : basic::False;
}
