// One keystroke's worth of work, end to end: a typed wages amount committed in the wages
// worksheet's window through the window's commit, the recalculation of the plan of bench_recalc
// (4 cases of 5 years, 20 columns) and the refresh of the ten open worksheet windows of 20 columns
// that follows it. The goal is well under one frame (16 ms).
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_plan.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/common/KVUTIL32.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/startup/KVCAPFILE.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVREFRESH.h"
#include "kvwin/worksheet/KVWS.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/worksheet/frmWsTemplate.h"

namespace {

// The worksheets of the ten open windows; the wages worksheet (9) takes the typed amounts.
constexpr Int16 kOpenWs[] = {1, 3, 6, 7, 9, 10, 12, 14, 21, 23};
constexpr Int16 kWagesWs = 9;

struct Open_Plan {
  std::vector<std::unique_ptr<frmWsTemplate>> forms;
  frmWsTemplate* wages = nullptr;
  Open_Plan() {
    kvutil32::Set_Library_Path(Bench_Program_Folder() + "/libkvutil32.so");
    Record_Shown_Messages(true);
    Init_Model_Tables();
    Init_Caption_Tables();
    Init_Row_Starts();
    Reset_Window_Titles();
    Reset_Ws_Windows();
    Reset_Worksheet_Window_State();
    Reset_Worksheet_Settings();
    Set_Up_Bench_Main_Plan();
    gDollarDigits = 7;
    gCentsOption = 0;
    gCalcsOn = basic::True;
    Apply_Cases_Years_Layout();
    gInitialized = basic::True;
    Int16 position = 1;
    for (Int16 w : kOpenWs) {
      gTitleSlotWs(position) = w;
      gWsPosition(w) = position;
      gWsTitles(position) = "Worksheet " + std::to_string(w);
      ++position;
      gWorksheetInUse(w) = -1;
    }
    for (Int16 r = 1; r <= 60; ++r) {
      gRowCaptions(Global_Row(kWagesWs, r)) = std::string("Amount row ") + std::to_string(r);
      gRowCaptions(Global_Row(kWagesWs, r)).resize(36, ' ');
    }
    for (Int16 w : kOpenWs) {
      forms.push_back(std::make_unique<frmWsTemplate>());
      forms.back()->Move(0, 0, 20000, 9000);
      Load_Ws_Form(*forms.back(), w);
      if (w == kWagesWs) wages = forms.back().get();
    }
    wages->Activate_Worksheet_Window();
    wages->Grid_Got_Focus();
    Int16 row = 1, column = 1;
    gGoToExactCell = -1;
    Go_To_Cell(row, column);
    // The calculation and refresh that follow a plan's open, where the plan's one notice (its
    // capital gains are figured by the rules after 2002) is shown; the typed amounts show none.
    Refresh_After_Change(nullptr, true);
    Shown_Message_Log().clear();
  }
};

void BM_Keystroke_Commit_Recalculate_Refresh_Ten_Windows(benchmark::State& state) {
  static Open_Plan plan;
  double amount = 61000;
  for (auto _ : state) {
    amount = amount == 61000 ? 62000 : 61000;
    gEntryText = std::to_string(static_cast<long>(amount));
    gEntryIsStoredValue = 0;
    Commit_Cell_Entry(*plan.wages);
  }
  // The amount is stored, the plan recalculated to its end, and the refresh shows the results:
  // the federal main worksheet's window shows the income less adjustments (row 3) it fed.
  std::string shown;
  plan.forms.front()->Grid().GetText(2, 4, shown);
  if (Cell_Value(kWagesWs, 1, gColumnMap(1)) != amount || Cell(1, 21, gColumnCount) <= 0 || shown.empty())
    state.SkipWithError("the typed amount was not stored, recalculated and shown");
  // A plain wages amount shows no message: a commit that does is not the keystroke this times.
  if (!Shown_Message_Log().empty()) {
    const std::string told = "a typed wages amount showed message " + std::to_string(Shown_Message_Log().front().first);
    state.SkipWithError(told.c_str());
  }
}
BENCHMARK(BM_Keystroke_Commit_Recalculate_Refresh_Ten_Windows)->Unit(benchmark::kMillisecond);

}  // namespace
