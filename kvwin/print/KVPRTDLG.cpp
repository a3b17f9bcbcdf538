// The Print dialog's job set-up.
#include "kvwin/print/KVPRTDLG.h"

#include <filesystem>

#include "kvwin/analyzer/KVANALYZ.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/print/KVPRTJOB.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/worksheet/KVWINREG.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "platform/printer/printer.h"

using basic::Int16;

const char* Print_Target_Caption(Int16 target) {
  switch (target) {
    case kPrintToText: return "Print to &Text File";
    case kPrintToExcel: return "Print to &Excel File";
    case kPrintToLotus: return "Print to &Lotus 1-2-3 File";
    case kPrintToPdf: return "Print to &PDF File";
    default: return "Print to P&rinter";
  }
}

std::string Default_Print_Path(Int16 target) {
  static const char* const kExt[5] = {"", ".txt", ".xls", ".prn", ".pdf"};
  const char* ext = target >= 1 && target <= 4 ? kExt[target] : "";
  if (!gClientFile.empty()) {
    std::filesystem::path p(gClientFile);
    p.replace_extension(ext);
    return p.string();
  }
  return (std::filesystem::current_path() / (std::string("KARVEL") + ext)).string();
}

void Select_All_Active() {
  for (Int16 p = 1; p <= gWsPrintFlags.UBound(); ++p) gWsPrintFlags(p) = 0;
  for (Int16 ws = 1; ws <= kLastBuiltInWs; ++ws) {
    if (gWorksheetInUse(ws) >= 0 && ws != kFederalWs) continue;
    // The state specifications print from their own window, never with the plan's worksheets.
    if (Is_Res_Spec_Ws(ws) || Is_Nonres_Spec_Ws(ws)) continue;
    Int16 w = ws;
    const Int16 pos = Ws_List_Position(w);
    if (pos >= 1 && pos <= gWsPrintFlags.UBound()) gWsPrintFlags(pos) = basic::True;
  }
  // Custom subworksheets in use, by their own numbers, when they print at all.
  if (gPrintContents(1))
    for (Int16 s = gFirstCustomWs; s <= gLastCustomWs && s <= gWsPrintFlags.UBound(); ++s)
      if (gWorksheetInUse(s) < 0) gWsPrintFlags(s) = basic::True;
  gAutoSelectActive = basic::True;
}

Int16 Active_Window_Print_Item() {
  // The analyzer window prints its report whatever else is open.
  if (gAnalyzerWindowOpen) return 89;
  // The client letter and the form windows print themselves.
  if (gActiveWindow == -4 || gActiveWindow == -8 || gActiveWindow == -2 || gActiveWindow == -7) return gActiveWindow;
  // A worksheet window prints the worksheet its grid shows: a built-in one, the summary report, the
  // batch-input worksheet, or the custom subworksheet that the display slot stands for.
  Int16 ws = gCurrentWorksheet;
  if (gActiveWindow >= 1 && gActiveWindow <= gWsWindows.UBound() && gActiveWindow <= gWindowRecords.UBound() &&
      gWindowRecords(gActiveWindow).Free == 0 && gWsWindows(gActiveWindow).GridTag != 0)
    ws = gWsWindows(gActiveWindow).GridTag;
  if (ws == kDisplaySlotWs && gPathWs >= gFirstCustomWs && gPathWs <= gLastCustomWs) return gPathWs;
  if ((ws >= 1 && ws <= kLastBuiltInWs && ws != kDisplaySlotWs) || ws == kSummaryWs) return ws;
  return kFederalWs;
}

Int16 Run_Print_Request(const Print_Request& request, const std::function<void(const std::function<void()>&)>& run_job) {
  // 1. The items.
  gPrintSingleItem = basic::Bool(request.Items == kPrintCurrentWorksheet);
  if (gPrintSingleItem) {
    gPrintItem = Active_Window_Print_Item();
  } else if (request.Items == kPrintAllActive) {
    Select_All_Active();
  }
  // The letter window, when it is the active window, prints its letter.
  if (gPrintSingleItem && gActiveWindow == -4 && gLetterWindowState >= 1) gPrintItem = -4;
  // 2. The target and the file.
  gPrintTo = request.Target >= 0 && request.Target <= 4 ? request.Target : Int16{0};
  gFileFormat = gPrintTo == kPrintToExcel ? Int16{2} : gPrintTo == kPrintToLotus ? Int16{1} : Int16{0};
  gPrintCopies = request.Copies >= 1 && request.Copies <= 99 ? request.Copies : Int16{1};
  gFilePath = request.Path.empty() ? Default_Print_Path(gPrintTo) : request.Path;
  gPrintJobDone = basic::False;
  gLastDevError = 0;
  const Int16 target = gPrintTo;
  // 3. The job, in the progress box when there is one.
  const std::function<void()> job = [] {
    if (gPrintTo >= kPrintToText && gPrintTo <= kPrintToLotus) {
      Print_Job_To_File();
    } else {
      Run_Printer_Job();
    }
  };
  if (run_job) run_job(job);
  else job();
  // 4. A file that was not written says so.
  // (The PDF writer reports its own failure.)
  if (target >= kPrintToText && target <= kPrintToLotus && !gPrintAbort && gLastDevError != 0)
    Show_Message(734, "^1" + gFilePath);
  gPrintTo = target;
  return basic::Bool(gPrintJobDone && !gPrintAbort);
}

// ---- Page Setup -----------------------------------------------------------------------------------

namespace {
// The settings behind the boxes, in box order; the empty-worksheets box shows the inverse.
Int16* Page_Setup_Setting(int box) {
  switch (box) {
    case 0: return &gPrintEmptyWs(1);   // Filename
    case 1: return &gPrintUnderlines;
    case 2: return &gPrintIndex(1);     // Notes
    case 3: return &gPrintContents(1);  // Custom worksheets
    case 4: return &gPrintContents(0);
    case 5: return &gPrintIndex(0);
    case 6: return &gSeparatePage(1);   // Empty rows: Skip_Zero_Inputs
    case 7: return &gPrintEmptyWs(0);   // Empty worksheets: shown inverted
    case 8: return &gSeparatePage(0);
    default: return &gSupplyDefaultHdrFtr;
  }
}
const char* const kPageSetupKeys[kPageSetupBoxes] = {
    "Print_Filename", "Underline",        "Print_Notes",    "Print_Custom_Ws", "Print_Contents",
    "Print_Index",    "Skip_Zero_Inputs", "Print_Empty_Ws", "Separate_Page",   "Supply_Default_HdrFtr"};

Int16 Box_Setting(int box, Int16 value) {
  return box == 7 ? basic::Bool(value == 0) : basic::Bool(value != 0);
}

void Mark_Plan_Changed() {
  gPlanChanged = basic::True;
  gPreviewStale = basic::True;
}
}  // namespace

Page_Setup_Values Page_Setup_From_Settings() {
  Page_Setup_Values v;
  for (int k = 0; k < kPageSetupBoxes; ++k) v.Box[k] = Box_Setting(k, *Page_Setup_Setting(k));
  return v;
}

bool Apply_Page_Setup(const Page_Setup_Values& values) {
  bool changed = false;
  for (int k = 0; k < kPageSetupBoxes; ++k) {
    const Int16 want = Box_Setting(k, values.Box[k]);
    if (basic::Bool(*Page_Setup_Setting(k) != 0) != want) {
      *Page_Setup_Setting(k) = want;
      changed = true;
    }
  }
  // A contents or index page needs page numbers.
  if (changed && gStampStyle(1) == 0 && (gPrintContents(0) || gPrintIndex(0))) gStampStyle(1) = 3;
  if (changed) Mark_Plan_Changed();
  return changed;
}

bool Save_Page_Setup_Default(const Page_Setup_Values& values) {
  Apply_Page_Setup(values);
  bool ok = true;
  for (int k = 0; k < kPageSetupBoxes; ++k)
    ok = Ini_Write("Prints", kPageSetupKeys[k], Number_Text(*Page_Setup_Setting(k))) && ok;
  const printer::Printer_Object& p = printer::Printer();
  ok = Ini_Write("Printer_Fonts", "Name", p.FontName) && ok;
  ok = Ini_Write("Printer_Fonts", "Size", Number_Text(p.FontSize)) && ok;
  ok = Ini_Write("Printer_Fonts", "Bold", p.FontBold ? "-1" : "0") && ok;
  ok = Ini_Write("Printer_Fonts", "Italic", p.FontItalic ? "-1" : "0") && ok;
  Show_Message(ok ? 610 : 587, "^1Page Setup");
  return ok;
}

// ---- Header and footer ------------------------------------------------------------------------------

bool Apply_Header_Footer(const std::string& header, const std::string& footer) {
  if (header == gHeaderText && footer == gFooterText) return false;
  gHeaderText = header;
  gFooterText = footer;
  Mark_Plan_Changed();
  return true;
}

bool Save_Header_Footer_Default(const std::string& header, const std::string& footer) {
  Apply_Header_Footer(header, footer);
  const bool ok = Ini_Write("Headers", "Header_Text", Header_Text_Stored(header)) &&
                  Ini_Write("Footers", "Footer_Text", Header_Text_Stored(footer));
  Show_Message(ok ? 610 : 587, "^1the header and footer");
  return ok;
}
