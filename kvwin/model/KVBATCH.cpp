#include "kvwin/model/KVBATCH.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <sys/stat.h>

#include <algorithm>

#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVFILEIO.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/model/KVAVAIL.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/model/KVMODEL.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVGLOBAL.h"

basic::Array1<Int16> gBatchLineNumbers;
KV_FIXED_TABLE(gBatchLineNumbers);
basic::Array1<Int16> gBatchFillSkip;
KV_FIXED_TABLE(gBatchFillSkip);
basic::Array1<Int16> gBatchHelpIds;
KV_FIXED_TABLE(gBatchHelpIds);
basic::Array1<Int16> gBatchSlotLineNumbers{{1, 52}};
KV_FIXED_TABLE(gBatchSlotLineNumbers);
Int16 gBatchFirstLine = 1;
KV_PLAN_STATE(gBatchFirstLine);
Int16 gBatchLoadedFirstLine = 0;
KV_PLAN_STATE(gBatchLoadedFirstLine);
Int16 gBatchPageLines = 52;
KV_PLAN_STATE(gBatchPageLines);

namespace {

Int16 Line_Count() { return gWorksheetRowCount(kBatchWs); }

// The default way in: open the file, and when it cannot be opened ask to retry (message 137);
// Cancel runs the shutdown routine and ends the program.
basic::Int32 Default_Open_Index_File(const std::string& path) {
  for (;;) {
    File_Handle h = File_Open_Read_Handle(path);
    if (h >= 0) return h;
    std::string parameter = "^1" + path;
    const Int16 answer = Show_Message(137, parameter);
    if (answer == ansRetry) continue;
    if (answer == ansCancel) {
      Shut_Down();
      End_Program(1);
      return -1;
    }
    // Any other answer goes on without the index: one more try, and the handle (or -1) it gives.
    return File_Open_Read_Handle(path);
  }
}

bool Any_Passive_Activity() {
  for (Int16 a = 1; a <= gActivityCount; ++a)
    if (gActivityFlags(a, 4) == 2) return true;
  return false;
}

bool Blank_When_Zero_Kind(Int16 k) { return k < 0 || k == 2 || k == 4 || k == 102 || k == 104; }

// Moves slot row `from` into slot row `to`.
void Move_Slot_Row(Int16 from, Int16 to) {
  gBatchSlotCells(to) = gBatchSlotCells(from);
  gBatchSlotLineNumbers(to) = gBatchSlotLineNumbers(from);
  gDynamicRowTitles(to) = gDynamicRowTitles(from);
  gListRowKinds(to) = gListRowKinds(from);
  gRowBlankWhenZero(to) = gRowBlankWhenZero(from);
  gRowTypes(kDisplaySlotWs, to) = gRowTypes(kDisplaySlotWs, from);
  for (Int16 c = 1; c <= gColumnCount; ++c) gCellValues(kDisplaySlotWs, to, c) = gCellValues(kDisplaySlotWs, from, c);
}

}  // namespace

namespace {
Batch_Services Default_Services() {
  Batch_Services h;
  h.ws_title = [](Int16 w) { return Ws_Title(w); };
  h.open_index_file = Default_Open_Index_File;
  return h;
}
}  // namespace

Batch_Services& Batch_Service_Hooks() {
  static Batch_Services hooks = Default_Services();
  return hooks;
}

void Reset_Batch_Services() { Batch_Service_Hooks() = Default_Services(); }

std::string Encode_Batch_Index(const basic::Array1<Batch_Record>& records) {
  std::string bytes;
  for (long i = records.LBound(); i <= records.UBound(); ++i) {
    for (Int16 v : {records(i).packed_cell, records(i).line_number}) {
      auto u = static_cast<std::uint16_t>(v);
      bytes += static_cast<char>(u & 0xFF);
      bytes += static_cast<char>(u >> 8);
    }
  }
  return bytes;
}

void Size_Batch_Line_Tables() {
  Model_Trap_Void([] {
    gBatchFillSkip.ReDim({{1, Line_Count()}});
    gBatchHelpIds.ReDim({{1, Line_Count()}});
  });
}

void Load_Batch_Lines() {
  Model_Trap_Void([] {
    const File_Handle h = Batch_Service_Hooks().open_index_file(gBatchIndexPath);
    if (h < 0) return;
    struct stat st {};
    const long long length = ::fstat(h, &st) == 0 ? static_cast<long long>(st.st_size) : 0;
    const Int16 count = basic::CInt(static_cast<double>(length) / 4.0);
    gWorksheetRowCount(kBatchWs) = count;
    gBatchLines(1) = count;
    gBatchIndex.ReDim({{1, count}});
    gBatchLineNumbers.ReDim({{1, count}});
    for (Int16 i = 1; i <= count; ++i) {
      File_Seek(h, 4 * (i - 1));
      Read_Int16_Entry(h, 0, gBatchIndex(i));
      Read_Int16_Entry(h, 0, gBatchLineNumbers(i));
    }
    File_Close_Handle(h);
    Size_Batch_Line_Tables();
  });
}

void Batch_Line_Title(Int16& line, std::string& title) {
  Model_Trap_Void([&] {
    if (gBatchFillSkip.UBound() < Line_Count()) Size_Batch_Line_Tables();
    const Int16 packed = gBatchIndex(line);
    Int16 ws = static_cast<Int16>(packed % 256);
    Int16 row = static_cast<Int16>(packed / 256);
    gCurrentWorksheet = ws;
    if (row == 0) {
      title = std::string(9, ' ') + Batch_Service_Hooks().ws_title(ws);
      gBatchFillSkip(line) = 1;
      return;
    }
    const Int16 g = Global_Row(ws, row);
    const std::string caption = basic::RTrim(gRowCaptions(g));
    gBatchHelpIds(line) = gRowHelpIds(g);
    const Int16 d = gRowTypeDefaults(g);
    if (d != 0 && Row_Type_Of(ws, row) == 0) Put_Row_Type(ws, row, d);
    const Int16 number = gBatchLineNumbers(line);
    if (number == 0) {
      gBatchFillSkip(line) = 1;
      title = std::string(8, ' ') + caption;
      return;
    }
    gBatchFillSkip(line) = (d == rtChoice || d == rtDate || d == rtPlainInput || d == rtPlainFed) ? 1 : 0;
    std::string mark;
    Row_Bullet(ws, row, mark);
    title = mark + caption;
    Int16 unavailable = 0, handled = 0;
    Row_Columns_In_Use(ws, row, unavailable, handled);
    title = basic::CStr(number) + " " + title;
    if (number < 100) title = "  " + title;
    if (number < 10) title = "  " + title;
  });
}

void Batch_Line_To_Slot(Int16& line) {
  Model_Trap_Void([&] {
    const Int16 r = basic::I16(static_cast<long long>(line) - gBatchFirstLine + 1);
    const Int16 packed = gBatchIndex(line);
    gBatchSlotCells(r) = packed;
    gBatchSlotLineNumbers(r) = gBatchLineNumbers(line);
    const Int16 ws = static_cast<Int16>(packed % 256);
    const Int16 row = static_cast<Int16>(packed / 256);
    gCurrentWorksheet = ws;
    if (row == 0) {
      gRowTypes(kDisplaySlotWs, r) = rtHeadingNoValue;
      for (Int16 c = 1; c <= gColumnCount; ++c) gCellValues(kDisplaySlotWs, r, c) = 0;
      gBatchSlotCells(r) = 0;
      gDynamicRowTitles(r) = Batch_Service_Hooks().ws_title(ws);
      gListRowKinds(r) = 6;
      return;
    }
    if (ws == 21 && row == 1) Copy_Row_Values(1, 1, 21, 1);
    const Int16 g = Global_Row(ws, row);
    const std::string caption = basic::RTrim(gRowCaptions(g));
    gRowBlankWhenZero(r) = basic::Bool(Blank_When_Zero_Kind(gRowKinds(g)));
    gDynamicRowTitles(r) = caption;
    if (gItemListingMode) {
      const Int16 number = gBatchLineNumbers(line);
      std::string digits = number == 0 ? std::string() : basic::CStr(number);
      gDynamicRowTitles(r) = std::string(4 - std::min<size_t>(4, digits.size()), ' ') + digits + " " + caption;
    }
    Int16 t = Row_Type_Of(ws, row);
    if (ws == 28 && row == 1) t = Any_Passive_Activity() ? rtFed : 0;
    if (t != 0) {
      gRowTypes(kDisplaySlotWs, r) = t;
    } else {
      const Int16 d = gRowTypeDefaults(g);
      gRowTypes(kDisplaySlotWs, r) = d;
      Put_Row_Type(ws, row, d);
    }
    const Int16 own = Row_Type_Of(ws, row);
    const Int16 slot_type = gRowTypes(kDisplaySlotWs, r);
    for (Int16 i = 1; i <= gNumCases; ++i) {
      const Int16 first = static_cast<Int16>((i - 1) * gNumYears + 1);
      for (Int16 k = first; k <= i * gNumYears; ++k) {
        const bool blank = slot_type == rtHeading ||
                           ((own == rtFirstYearOnly || own == rtFirstYearFed) && k != first && gMultiYearPlan);
        gCellValues(kDisplaySlotWs, r, k) = blank ? 0.0 : Cell_Value(ws, row, k);
      }
    }
    if (gBatchLineNumbers(line) == 0)
      gListRowKinds(r) = 6;
    else
      gListRowKinds(r) = ws == 21 && row == 1 ? 100 : 0;
  });
}

void Batch_Page_Lines(Int16& first_line) {
  Model_Trap_Void([&] {
    const Int16 p = first_line;
    const Int16 last = std::min<Int16>(basic::I16(static_cast<long long>(p) + gBatchPageLines - 1), Line_Count());
    if (gBatchLoadedFirstLine != 0 && gBatchLoadedFirstLine == p) {
      // The page is in the slot already.
    } else if (gBatchLoadedFirstLine != 0 && gBatchLoadedFirstLine == p + 1) {
      for (Int16 r = gBatchPageLines; r >= 2; --r) Move_Slot_Row(static_cast<Int16>(r - 1), r);
      Int16 n = p;
      Batch_Line_To_Slot(n);
    } else if (gBatchLoadedFirstLine != 0 && gBatchLoadedFirstLine == p - 1) {
      for (Int16 r = 1; r <= gBatchPageLines - 1; ++r) Move_Slot_Row(static_cast<Int16>(r + 1), r);
      Int16 n = last;
      Batch_Line_To_Slot(n);
    } else {
      for (Int16 n = p; n <= last; ++n) Batch_Line_To_Slot(n);
    }
    gCurrentWorksheet = kDisplaySlotWs;
    gBatchLoadedFirstLine = p;
    gWorksheetRowCount(kDisplaySlotWs) = 52;
    Set_Choice_Defaults();
    // Defaults chosen on the slot reach the worksheet rows the lines show.
    for (Int16 r = 1; r <= 52; ++r) {
      if (gRowTypes(kDisplaySlotWs, r) != rtChoice) continue;
      const Int16 packed = gBatchSlotCells(r);
      const Int16 ws = static_cast<Int16>(packed % 256);
      const Int16 row = static_cast<Int16>(packed / 256);
      if (ws == 0 || row == 0) continue;
      for (Int16 c = 1; c <= gColumnCount; ++c) Put_Cell_Value(ws, row, c, gCellValues(kDisplaySlotWs, r, c));
    }
  });
}

Int16 Batch_Line_Of(const Int16& worksheet, const Int16& row) {
  return Model_Trap(Int16{0}, [&]() -> Int16 {
    if (worksheet > 190) return 0;
    const Int16 packed = basic::I16(static_cast<long long>(row) * 256 + worksheet);
    for (Int16 i = 1; i <= Line_Count(); ++i)
      if (gBatchIndex(i) == packed) return i;
    return 0;
  });
}
