// The end of a client file: the letter parts after "EF", the checks and the plan layout after the
// records, and the fix-ups that every load runs.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVFILCTX.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVFILFRM.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/links/KVACTLINK.h"
#include "kvwin/activities/KVACTTXT.h"
#include "kvwin/activities/KVK1SIGN.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/forms/KVFORMAVAIL.h"
#include "kvwin/forms/KVFORMDAT.h"
#include "kvwin/letter/KVLETDEF.h"
#include "kvwin/letter/KVLETDOC.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/letter/KVLETLOAD.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCUSTOM.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/plan/KVRELAY.h"
#include "kvwin/print/KVPRTJOB.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/startup/KVSETTINGS.h"

using basic::Int16;
using basic::Int32;

namespace reader {

namespace {
Int16 Ws_List_Position_Of(Int16 window) { return Ws_List_Position(window); }

// The damaged letter's message ends with what became of the read: a plan keeps the worksheets it
// read; a letter template's letter is cleared (the letter command then opens the default template
// in its place and says so).
void Tell_Damaged_Letter() {
  Show_Message(606, gReadingTemplate ? "^1The client letter is cleared." : "^1The worksheets were read.");
}
}  // namespace

void Finish_Client_File_Load(Read& r);

void Read_Letter_Parts(Read& r) {
  gEndRecordSeen = basic::True;
  if (gMergeMode) return;
  std::string line;
  while (r.Raw_Line(line)) {
    if (r.line_too_long) break;
    line = r.plain_lines ? line : Scramble_Line(line, gFilePassword);
    if (line.size() < 2 || line[0] != 'L' || line[1] < '0' || line[1] > '9') continue;
    if (r.letter_dropped) continue;
    const int n = line[1] - '0';
    if (n > 4) continue;
    auto length = Parse_Field_Int32(line.substr(2));
    std::string text, rest;
    if (!length || *length < 0 || !r.Read_Chars(*length, text)) {
      // The letter is cut short: the letter parts are dropped with the links that stand in them,
      // the plan is kept; a template that ends early is refused (the caller loads the default).
      gWorksheetInUse(-4) = 1;
      gLetterFromFile = 0;
      for (int i = 0; i <= 4; ++i) gLetterTexts(i).clear();
      gLetterLinks.clear();
      r.letter_link_count = 0;
      // The default template's loader names that file itself (no plan's worksheets go with it).
      if (Default_Letter_Reading()) Default_Letter_Reading() = 2;
      else Tell_Damaged_Letter();
      if (gReadingTemplate) gLoadFailed = 99;
      return;
    }
    r.Raw_Line(rest);
    text = r.plain_lines ? text : Scramble_Line(text, gFilePassword);
    if (!(n == 0 && gLetterLoadFlags(1))) gLetterTexts(n) = text;
    gLetterFromFile = basic::True;
  }
  if (r.line_too_long) {
    for (int i = 0; i <= 4; ++i) gLetterTexts(i).clear();
    gLetterLinks.clear();
    r.letter_link_count = 0;
    gLetterFromFile = 0;
    if (Default_Letter_Reading()) Default_Letter_Reading() = 2;
    else Tell_Damaged_Letter();
    if (gReadingTemplate) gLoadFailed = 99;
  }
  if (gReadingTemplate) {
    gWorksheetInUse(-4) = Letter_Exists() ? -1 : 1;
    // A template read marks the letter for printing as the preparer's default print list does,
    // when it holds a letter.
    const Int16 position = Ws_List_Position_Of(-4);
    if (position >= 1 && position <= gWsPrintFlags.UBound())
      gWsPrintFlags(position) = static_cast<Int16>(Ini_Int("Prints", "Print_Letter", 0) & Letter_Exists());
  }
}

namespace {

// The filing status of an annualization file's first column as the end of the read takes it: that of
// the filing status worksheet when the file gave one (it goes to the federal row), an empty one
// married filing jointly, as is one the file cannot hold (not a whole code of 1 to 7).
Int16 File_Annualization_Status() {
  double status = gCellValues(21, 1, 1) != 0 ? gCellValues(21, 1, 1) : gCellValues(1, 1, 1);
  if (status == 0) status = 2;
  return std::isfinite(status) && status >= 1 && status <= 7 ? basic::CInt(status) : Int16(2);
}

// A new child's column `c`: its filing status and its answers on the worksheets the plan uses, as
// a change of the plan's columns gives them (the federal filing status of every plan).
void Give_Child_Column_Defaults(Int16 c) {
  static constexpr std::pair<Int16, Int16> kRows[] = {{1, 1}, {21, 1}, {21, 3}, {35, 1}, {48, 1}, {148, 1}, {60, 2}};
  for (auto [w, row] : kRows) {
    if (w != 1 && gWorksheetInUse(w) >= 0) continue;
    double v = gCellValues(w, row, c);
    if (New_Child_Column_Value(w, row, c, v)) gCellValues(w, row, c) = v;
  }
}

// The cases and years of a file that gives its columns and not them: the columns are the years of
// a plan of years, else the cases of one year.
void Cases_And_Years_Of_Columns() {
  if (gMultiYearPlan) {
    gNumYears = gColumnCount;
    gNumCases = 1;
  } else {
    gNumYears = 1;
    gNumCases = gColumnCount;
  }
}

// A specification the file gives without its years: its first year and number of years.
constexpr const char* kMissingSpecYears = "Missing beginning year or number of years for state specifications.";

// The plan's columns numbered from its cases and years as the end of the read leaves them, at the
// column count it read: which data column each grid column shows, and the year of each. The links
// and marks the end of the load settles on the columns find them where the plan read next has them.
// The numbering sets the plan-shape flags from the cases and years.
void Number_Columns_As_Read() {
  const Int16 keep_count = gColumnCount;
  Set_Column_Numbering();
  gColumnCount = keep_count;
}

}  // namespace

void End_Of_Records(Read& r) {
  if (gReaderState == 3) End_Custom_Block(r);
  gSpecValueBlock = 0;
  if (r.exit == Exit::Finish) return;
  if (gReadingTemplate) {
    if (!gEndRecordSeen) return Bad_File(r, 93);
    // The template's links follow the open plan's cases and years.
    Rebuild_Letter_After_Load(static_cast<Int16>(r.letter_link_count), r.t_cases, r.t_years, r.t_layout, r.t_kind,
                              r.t_year);
    // The open plan takes the template's print records: without page numbers it has no contents
    // or index, as the read of its next save leaves it.
    Settle_Contents_And_Index();
    return;
  }
  // 3. Column count; 4. cases and years that fit it.
  if (!gMergeMode) {
    if (!gFileColumnCountSeen) gFileColumnCount = gPlanDataReset ? 1 : gColumnCountBeforeLoad;
    gColumnCount = std::min<Int16>(gFileColumnCount, 20);
    if (gColumnCount < 1) gColumnCount = 1;
    if (gFileYears >= 1 && gFileCases >= 1 && gNumYears >= 1) {
      gNumCases = static_cast<Int16>((gColumnCount - 1) / gNumYears + 1);
      gNumYears = static_cast<Int16>((gColumnCount - 1) % gNumYears + 1);
    }
  }
  // 5. The end record must be there.
  if (!gEndRecordSeen) return Bad_File(r, 93);
  // A plan file holds a plan: its cases and years, its column count or values. A file of no more
  // than its version line and its end record is none, and its columns are its cases times years.
  if (!gMergeMode && !gPlainFileMode) {
    if (!gPlanDataReset && !gSignRulesPending && gSpecSlotsRead == 0 && !r.cy_seen && !r.nc_seen && !r.sv_seen && !r.yr_seen)
      return Bad_File_No_Line(r, "The file holds no plan: no cases, years, columns or worksheet values.");
    // A plan whose file holds no worksheet values opens with none: the open plan's amounts never
    // stay behind under the new file's name. A specification read in a plan's place keeps them;
    // one that the end of the read drops is none.
    if (!gPlanDataReset && !gSignRulesPending && (gSpecSlotsRead == 0 || Specs_Read_Are_Dropped())) {
      Reset_Plan_Data_For_Load();
      gPlanDataReset = basic::True;
      // What the lines kept for the conversions of the end of the load went with them: converted,
      // an older withholding row would hang a subworksheet under a row of no worksheet in use.
      Forget_Rows_Kept_For_The_End();
    }
    if (r.cy_seen && r.nc_seen && gFileColumnCount != gFileCases * gFileYears)
      return Bad_File_No_Line(r, "The file's " + basic::Trim(basic::Str(gFileColumnCount)) +
                                     " columns are not its cases times its years (" +
                                     basic::Trim(basic::Str(gFileCases)) + " x " +
                                     basic::Trim(basic::Str(gFileYears)) + ").");
  }
  // 6. A specification needs its years.
  if (gSpecSlotsRead != 0 && gSpecValueSlots == 0 && !gMergeMode)
    return Bad_File_No_Line(r, kMissingSpecYears);
  // Each specification whose schedules the file gives has its years there, and its schedules fit
  // them. The value block checks those before it; a section that gives schedules and no value
  // block would keep the years of the specification open before the read, or have none, and
  // written back its schedules would stand before those years or be refused at the next read.
  if (!gMergeMode && !Specs_Read_Are_Dropped())
    for (Int16 slot = 1; slot <= kSpecSlots; ++slot) {
      if (!(r.schedule_slots & (1u << slot))) continue;
      if (!(r.value_slots & (1u << slot)))
        return Bad_File_No_Line(r, kMissingSpecYears);
      if (const std::string problem = State_Spec_Problem(slot); !problem.empty()) return Bad_File_No_Line(r, problem);
    }
  // 7. Each custom subworksheet hangs below a row that names it.
  for (Int16 i = 1; i <= 100; ++i) {
    const Int32 code = gCustomParentLinks(i);
    if (code == 0) continue;
    const Int16 s = static_cast<Int16>(gFirstCustomWs + i - 1);
    const Int16 parent = static_cast<Int16>(code / 100), row = static_cast<Int16>(code % 100);
    gCustomParentLinks(i) = 0;
    if (row == 19 && Is_Interim_1999_File()) continue;
    const bool item = parent >= kFirstItemWindow && parent <= gLastItemWindow;
    if (gWsFeedPairs(parent).Find_Second(row) != s || (gWorksheetRowCount(parent) < 1 && !item))
      return Bad_File_No_Line(r, Message_Body(94) + basic::Str(s));
    Int16 type = 0;
    if (parent >= gFirstCustomWs && parent <= gLastCustomWs) {
      if (row > gWorksheetRowCount(parent)) return Bad_File_No_Line(r, Message_Body(95) + basic::Str(s));
      type = gCustomWsRecords(static_cast<Int16>(parent - gFirstCustomWs + 1)).RowType(row);
    } else if (!item) {
      if (row > gWorksheetRowCount(parent)) return Bad_File_No_Line(r, Message_Body(95) + basic::Str(s));
      Get_Row_Type(parent, row, type);
    }
    const bool ok = type == 0 || type == 2 || type == 6 || type == 7 || type == 9 || type == 10 ||
                    (type == 8 && gFileVersion <= 2006.2f);
    if (!ok) return Bad_File_No_Line(r, Message_Body(95) + basic::Str(s));
  }
  // 9. Plan layout. A file that gives its layout records and no plan records (a specification read
  // in a plan's place, which keeps the open plan) is laid out as the plan saved from it is read: one
  // that gives its columns without its cases and years has them from its columns, its columns are
  // its cases times its years, and its analysis kind follows them (several cases of more than one
  // year are a plan of years, whatever kind its record named), and a plan of one column has the
  // layout of one column, whatever layout its record named.
  if (!gPlainFileMode && !gMergeMode && !(gPlanDataReset || gSignRulesPending) &&
      (r.cy_seen || r.nc_seen || r.sv_seen || r.dy_seen)) {
    if (!r.cy_seen && r.nc_seen) Cases_And_Years_Of_Columns();
    Normalize_Analysis_Layout();
    Number_Columns_As_Read();
  }
  if (!gPlainFileMode && !gMergeMode && (gPlanDataReset || gSignRulesPending)) {
    // A file without a first year takes the year of the version that wrote it: the whole part of
    // the version its first line gives (a sign or blank before the version, which the version
    // check lets by, would leave a year of three digits in the line's first four characters).
    if (!r.yr_seen) gFirstYear = static_cast<Int16>(basic::Fix(gFileVersion));
    if (!r.cy_seen) Cases_And_Years_Of_Columns();
    // A promote run takes a plan of one case of at most 6 years however the file gives its cases
    // and years: its three adjustment cases must fit the plan's 20 columns.
    if (gPromoteMode && !gReadingTemplate && !r.cy_seen) {
      if (gNumCases != 1) return Bad_File_No_Line(r, "The number of cases must be 1.");
      if (gNumYears >= 7) return Bad_File_No_Line(r, "The number of years must be at most 6.");
    }
    // The analysis kind follows the cases and years the file gave (one year of several cases is a
    // multiple-case plan, whatever its kind record said), the special kinds take the layout of
    // years within cases, and a one-column minor-child or annualization plan gets its columns.
    // An annualization plan has as many periods as its own filing status asks for (five for a trust
    // or an estate), not as many as the plan open before it had; the end of the read takes that
    // status as the plan's again.
    if (gAnnualizationAnalysis) gFilingStatus = File_Annualization_Status();
    const Int16 columns_read = gColumnCount;
    Normalize_Analysis_Layout();
    // The child's column that a one-column minor-child file leaves out is the one the program gives
    // a new child: a single filer who can be claimed as a dependent.
    if (gMinorChildAnalysis && columns_read == 1 && gColumnCount == 2) Give_Child_Column_Defaults(2);
    // The periods a one-column annualization file leaves out file as its one column does.
    if (gAnnualizationAnalysis && columns_read == 1)
      for (Int16 c = 2; c <= gColumnCount; ++c) {
        gCellValues(1, 1, c) = gFilingStatus;
        if (gCellValues(21, 1, 1) != 0) gCellValues(21, 1, c) = gFilingStatus;
      }
    // The header and footer the file does not give: none, unless the preparer asked for the
    // default ones (the print settings' texts, which the plan starts from) whenever a plan has no
    // other; a plan that takes both differs from its file.
    if (!gSupplyDefaultHdrFtr) {
      if (!gHeaderRead) gHeaderText.clear();
      if (!gFooterRead) gFooterText.clear();
    } else if (!gHeaderRead && !gFooterRead && Has_Header_Footer()) {
      gDefaultHdrFtrTaken = basic::True;
      gPlanChanged = gChangedSinceBackup = basic::True;
    }
    // A file without its analysis kind holds a plain plan, whatever kind the plan before it had.
    if (!r.sv_seen) {
      gAnalysisType = 1;
      gNumYears = gColumnCount;
      gNumCases = 1;
      gMinorChildAnalysis = gAnnualizationAnalysis = gMultiNonresident = 0;
    }
    Number_Columns_As_Read();
  }
  // The print settings as their records leave them in any order: the case and column marks follow
  // the plan's cases and columns as they stand now, and a plan without page numbers has no
  // contents or index. A file that keeps the open plan's data (a specification read in a plan's
  // place) may still give the plan's print records: the page-number position it keeps then
  // decides, as the read of its save does.
  if (!gPlainFileMode && !gMergeMode) {
    Settle_Case_Print_Marks();
    Settle_Column_Print_Marks();
    Settle_Contents_And_Index();
  }
  // Fix-ups of every load: a filing status of 0 becomes married filing jointly. Every plan has
  // worksheet 1 (the end of the load puts it in use when the file did not), so the status of a plan
  // whose file held none is fixed too.
  if (!gPlainFileMode && !gReadingTemplate && !gMergeMode) {
    for (Int16 c = 1; c <= gColumnCount; ++c)
      if (gCellValues(1, 1, c) == 0) gCellValues(1, 1, c) = 2;
  }
  // The K-1 amounts of a 1992.1 file go to their activity before the conversions look at them.
  if (!gMergeMode && !gPlainFileMode) Convert_Old_K1_Cells(r.activity_limit);
  Run_Version_Conversions(r);
  if (gMergeMode && r.exit == Exit::EndOfRecords) Complete_Merge(r);
  // A plan's letter links name the plan's own columns: those that name a column it does not have
  // are dealt with as the user answers, and their runs leave the letter.
  if (!gMergeMode && !gPlainFileMode && r.exit == Exit::EndOfRecords)
    Rebuild_Letter_After_Load(static_cast<Int16>(r.letter_link_count), gNumCases, gNumYears, gDataLayout,
                              gAnalysisType, gFirstYear);
  if (r.exit == Exit::EndOfRecords) Finish_Client_File_Load(r);
}

namespace {
// Every name, address and number field of the three tax forms, as one text.
std::string Form_Name_Fields() {
  std::string all;
  for (const std::string* f : {&gX4868Name, &gX4868Address, &gX4868Address2, &gX4868City, &gX4868State, &gX4868Zip,
                               &gX4868Ssn, &gX4868SpouseSsn, &gEsFirstName, &gEsLastName, &gEsSsn, &gEsSpouseFirstName,
                               &gEsSpouseLastName, &gEsSpouseSsn, &gEsAddress, &gEsCity})
    all += *f + '\x1f';
  for (Int16 i = 1; i <= 2; ++i)
    all += gW4FirstNames(i) + '\x1f' + gW4LastNames(i) + '\x1f' + gW4Ssns(i) + '\x1f' + gW4Address(i) + '\x1f' +
           gW4CityStateZip(i) + '\x1f';
  return all;
}
}  // namespace

void Finish_Client_File_Load(Read& r) {
  if (!gPlainFileMode && !gReadingTemplate) {
    // 1.1. The names and numbers one tax form holds fill the empty fields of the other two, so a
    // form printed or saved before its window was opened carries them too. A field filled late in
    // one pass can fill another in the next: the passes go on until none fills anything, so that
    // the plan saved and opened again is the plan that was saved.
    for (std::string before = Form_Name_Fields(), after;; before = after) {
      Complete_Form_Names(1, 1, 1);
      after = Form_Name_Fields();
      if (after == before) break;
    }
    // 1.2-1.3. A form, the graph or the letter the plan cannot produce keeps its window attached
    // but inactive, and is not marked for printing whatever the file said.
    struct Special {
      Int16 window, file_mark;
      Int16 (*available)(Int16 pass);
    } specials[] = {
        {-8, r.print_4868, [](Int16) { return Form4868_Available(); }},
        {-2, r.print_es, [](Int16) { return Vouchers_Available(); }},
        {-7, r.print_w4, [](Int16) { return W4_Available(); }},
        {0, r.print_graph,
         [](Int16 pass) {
           Int16 flag = pass;
           return Graph_Available(flag);
         }},
        {-4, r.print_letter, [](Int16) { return static_cast<Int16>(Letter_Exists() ? basic::True : 0); }},
    };
    for (const Special& sp : specials) {
      if (!sp.available(0)) gWorksheetInUse(sp.window) = static_cast<Int16>(gWorksheetInUse(sp.window) & 1);
      const Int16 position = Ws_List_Position_Of(sp.window);
      if (position < 1 || position > gWsPrintFlags.UBound()) continue;  // not in the worksheet list
      const bool mark = (gWsPrintFlags(position) != 0 || sp.file_mark != 0) && sp.available(-1) != 0;
      gWsPrintFlags(position) = mark ? basic::True : basic::False;
    }
  }
  // 1.4. Older files marked only the worksheets themselves: their subworksheets print with them.
  if (!gPlainFileMode && !gReadingTemplate && gFileVersion < 2002.3f && r.print_list_read) {
    for (Int16 position = 1; position < gListHeadPos1; ++position) {
      if (position < gWsPrintFlags.LBound() || position > gWsPrintFlags.UBound() || !gWsPrintFlags(position)) continue;
      Int16 p = position, flag = -1;
      Refresh_Worksheet_List_After_Load(List_Pos_To_Ws(p), flag);
    }
  }
  // 2. Activity item windows of files before 1997.2: their rows moved with the item blocks.
  if (gFileVersion < 1997.2f) {
    for (size_t i = 1; i < gSavedWindowPlacements.size(); ++i) {
      Window_Placement& p = gSavedWindowPlacements[i];
      if (p.Window != kActivityItemsWs) continue;
      Int16 failed = 0, ws = 0, shift = 0;
      const Int16 row = static_cast<Int16>(p.Grid_Top_Row - 1);
      Convert_Activity_Link(failed, 0, p.Item, row, row, ws, shift);
      if (shift != 0) p.Grid_Top_Row = static_cast<Int16>(p.Grid_Top_Row + shift);
    }
  }
  // 3. The K-1 lines whose amounts took the sign their rule asks for.
  for (auto [list, from, to] : {std::tuple<std::string*, const char*, const char*>{&gK1LinesMadePositive, "negative", "positive"},
                                {&gK1LinesMadeNegative, "positive", "negative"}}) {
    if (list->empty()) continue;
    std::string lines;
    for (const char mark : *list) {
      Int16 line = static_cast<Int16>(static_cast<unsigned char>(mark));
      std::string title;
      Get_K1_Line_Title(line, title);
      title = basic::Trim(title);
      if (title.empty()) title = "K-1 line " + basic::Trim(basic::Str(line));
      lines += "- " + title + "\r\n";
    }
    list->clear();
    Show_Message(298, std::string("^1") + from + "^2" + to + "^3\r\n" + lines);
  }
  // The notes and links of rows that an older file's conversion moved follow them.
  Move_Notes_And_Links_With_Rows();
  // 4-5. The rows whose subworksheets lost their empty rows.
  if (!gConvertedRows.empty() && !gLoadFailed) {
    std::string list;
    for (auto [ws, row] : gConvertedRows) {
      std::string caption;
      if (ws == 0) {
        Int16 index = static_cast<Int16>(row - 1);
        Get_K1_Line_Title(index, caption);
        caption += " (Individual Activities)";
      } else if (ws >= gFirstCustomWs && ws <= gLastCustomWs) {
        caption = gCustomWsRecords(static_cast<Int16>(ws - gFirstCustomWs + 1)).Caption(row);
      } else if (ws >= 1 && ws <= 190 && row >= 1 && row <= gWorksheetRowCount(ws)) {
        caption = gRowCaptions(gRowStart(ws) + row - 1);
      }
      while (!caption.empty() && caption.back() == ' ') caption.pop_back();
      if (!list.empty()) list += "\r\n";
      list += "  - " + caption;
    }
    Show_Message(391, "^1" + list);
  }
  gConvertedRows.clear();
}

void Move_Notes_And_Links_With_Rows() {
  for (const Custom_Row_Moves& m : gCustomRowMoves) {
    auto now = [&](Int16& row) {
      if (row >= 1 && static_cast<size_t>(row) < m.row_now.size()) row = m.row_now[static_cast<size_t>(row)];
    };
    for (long i = gNotes.LBound(); i <= gNotes.UBound(); ++i) {
      Note_Record& n = gNotes(i);
      if (n.In_Use && n.Worksheet == m.worksheet && n.Item == 0) now(n.Row);
    }
    auto block = [&](auto& links) {
      for (size_t i = 1; i < links.size(); ++i) {
        auto& l = links[i];
        if (l.Worksheet != m.worksheet) continue;
        now(l.Top_Row);
        now(l.Bottom_Row);
      }
    };
    block(gViruruzLinks);
    block(gRemoteLinks);
    block(gLetterLinks);
  }
  gCustomRowMoves.clear();
}

}  // namespace reader
