// Worksheet windows as the data model sees them (stand-in; see the header).

#include "kvwin/worksheet/KVWSVIEW.h"

#include <cmath>
#include <cstdio>

#include "kvwin/activities/KVK1.h"
#include "kvwin/model/KVTABLES.h"

using basic::Int16;
using basic::Int32;

std::vector<Ws_Window*> gWsWindows(1, nullptr);
std::vector<Window_Record> gWindowRecords(1);
Int16 gActiveWindow = 0;
double gDpiFactor = 1.0;
std::map<std::pair<Int16, Int16>, std::string> gShownRowMarks;
Int32 gGridColorRequests = 0;
Int16 gCellTextWidth = 10;
std::string gCellTextSuffix = "  ";
std::string gNumberFormat = "#,##0";
Int16 gRowsShifting = 0;
Int16 gCurrentColumn = 1;
basic::Array1<Int16> gPasteInProgress{{0, 1}};

void Unmark_Cell_Reference(Int16 worksheet_or_index, Int16 row, Int16 subworksheet, Int16 index_flag) {
  if (worksheet_or_index == 0 || row == 0 || subworksheet == 0) return;
  if (index_flag != 0)
    gItemPaths(worksheet_or_index).Remove(row, subworksheet);
  else
    gWsFeedPairs(worksheet_or_index).Remove(row, subworksheet);
}

Int16 Register_Ws_Window(Ws_Window* window, const Window_Record& record) {
  if (gWsWindows.empty()) {
    gWsWindows.assign(1, nullptr);
    gWindowRecords.assign(1, {});
  }
  for (size_t i = 1; i < gWsWindows.size(); ++i) {
    if (gWsWindows[i] == nullptr) {
      gWsWindows[i] = window;
      gWindowRecords[i] = record;
      gWindowRecords[i].Free = 0;
      return static_cast<Int16>(i);
    }
  }
  gWsWindows.push_back(window);
  gWindowRecords.push_back(record);
  gWindowRecords.back().Free = 0;
  return static_cast<Int16>(gWsWindows.size() - 1);
}

void Unload_Ws_Window(Int16 slot) {
  if (slot < 1 || static_cast<size_t>(slot) >= gWsWindows.size()) return;
  gWsWindows[slot] = nullptr;
  gWindowRecords[slot] = {};
  gWindowRecords[slot].Free = -1;
}

void Reset_Ws_Windows() {
  gWsWindows.assign(1, nullptr);
  gWindowRecords.assign(1, {});
  gActiveWindow = 0;
  gShownRowMarks.clear();
  gGridColorRequests = 0;
  gRowsShifting = 0;
}

Int16 Find_Ws_Window(Int16 worksheet) {
  for (size_t i = 1; i < gWsWindows.size(); ++i) {
    Ws_Window* w = gWsWindows[i];
    if (w == nullptr || gWindowRecords[i].Free != 0 || gWindowRecords[i].Hidden != 0) continue;
    if (basic::Val(w->Spread().Tag()) == worksheet) return static_cast<Int16>(i);
    if (gWindowRecords[i].Activity_Item == worksheet && gWindowRecords[i].Kind == 2)
      return static_cast<Int16>(i);
  }
  return 0;
}

Int16 Ws_Window_Slot(const Ws_Window* window) {
  for (size_t i = 1; i < gWsWindows.size(); ++i)
    if (gWsWindows[i] == window) return static_cast<Int16>(i);
  return 0;
}

void Show_Row_Caption(Int16 worksheet, Int16 row, const std::string& mark) {
  gShownRowMarks[{worksheet, row}] = mark;
}

void Apply_Grid_Colors(Int16 /*slot*/) { ++gGridColorRequests; }

void Fit_Worksheet_Window(Ws_Window& /*window*/, Int16 /*resize*/, Int16& result) { result = 0; }

void Check_Open_State_Windows(Int16& /*flag*/) {}

std::string Format_Number_Text(Int16 /*row_type*/, double value, std::string& number_format) {
  if (number_format.empty()) number_format = "#,##0";
  gNumberFormat = number_format;
  return basic::Format(value, number_format);
}

Int16 Row_To_Sub_Item(Int16 /*item_window*/, Int16 row) {
  if (row < 0) return 0;
  return static_cast<Int16>((row + 2) / 10);
}

std::string Date_Value_To_Text(double& date_value) {
  long year = static_cast<long>(std::floor(date_value));
  long rest = std::lround((date_value - static_cast<double>(year)) * 10000.0);
  long month = rest / 100, day = rest % 100;
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1) return "__/__/____";
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02ld/%02ld/%04ld", month, day, year);
  return buf;
}
