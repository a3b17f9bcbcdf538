// One keystroke's worth of work, end to end, as a preparer gives it: a wages amount typed into the
// focused grid of the wages worksheet's window and Enter pressed, the keys sent to the focused
// widget through Qt's event delivery, then the recalculation of the plan of bench_recalc (4 cases
// of 5 years, 20 columns) and the refresh of the ten open worksheet windows of 20 columns that
// follow the entry. The windows are the program's own, opened by its window layer off screen. The
// drawing of the changed cells, which the program's own event pass after the commit does, is in
// the time; the cursor's way back to the first year and what the event loop has left to do after
// the key are not. The goal is 1 ms, median of repeated runs.
#include <QApplication>
#include <QTest>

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
#include "kvwin/worksheet/Worksheet_Frm.h"
#include "kvwin/worksheet/frmWsTemplate.h"
#include "platform/forms/forms.h"

namespace {

// The worksheets of the ten open windows; the wages worksheet (9) takes the typed amounts.
constexpr Int16 kOpenWs[] = {1, 3, 6, 7, 9, 10, 12, 14, 21, 23};
constexpr Int16 kWagesWs = 9;

QApplication& Application() {
  static int argc = 1;
  static char name[] = "bench_keystroke";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Kept to the end of the process, with the windows: the program's windows are not torn down
  // after the core's tables at exit.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

struct Open_Plan {
  std::vector<Worksheet_Frm*> windows;
  Worksheet_Frm* wages = nullptr;
  std::string failure;
  Open_Plan() {
    Application();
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
    Install_Worksheet_Window_Layer();
    for (Int16 w : kOpenWs) {
      Worksheet_Frm* frm = Open_Worksheet_Frm(w);
      if (!frm) {
        failure = "worksheet " + std::to_string(w) + " did not open";
        return;
      }
      frm->resize(1400, 700);
      windows.push_back(frm);
      if (w == kWagesWs) wages = frm;
    }
    // The calculation and refresh that follow a plan's open, where the plan's one notice (its
    // capital gains are figured by the rules after 2002) is shown; the typed amounts show none.
    Refresh_After_Change(nullptr, true);
    Shown_Message_Log().clear();
    wages->raise();
    wages->activateWindow();
    wages->Spread->setFocus();
    if (!QTest::qWaitForWindowActive(wages) || QApplication::focusWidget() != wages->Spread) {
      failure = "the wages worksheet's grid did not take the focus";
      return;
    }
    // The cursor on the wages row of the first year.
    Int16 row = 1, column = 1;
    gGoToExactCell = -1;
    Go_To_Cell(row, column);
    QApplication::processEvents();
  }
};

void BM_Keystroke_Typed_Recalculated_Ten_Windows_Refreshed(benchmark::State& state) {
  static Open_Plan plan;
  if (!plan.failure.empty()) {
    state.SkipWithError(plan.failure.c_str());
    return;
  }
  long amount = 61000;
  for (auto _ : state) {
    amount = amount == 61000 ? 62000 : 61000;
    QWidget* grid = QApplication::focusWidget();
    QTest::keyClicks(grid, QString::number(amount));
    QTest::keyClick(grid, Qt::Key_Return);
    // Enter moved the cursor on to the next year; it goes back to the first for the next amount,
    // and the windows repaint, outside the time.
    state.PauseTiming();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  // The amount is stored, the plan recalculated to its end, and the refresh shows the results:
  // the federal main worksheet's window shows the income less adjustments (row 3) it fed.
  std::string shown;
  plan.windows.front()->Form().Grid().GetText(2, 4, shown);
  if (Cell_Value(kWagesWs, 1, gColumnMap(1)) != amount || Cell(1, 21, gColumnCount) <= 0 || shown.empty())
    state.SkipWithError("the typed amount was not stored, recalculated and shown");
  // A plain wages amount shows no message: a commit that does is not the keystroke this times.
  if (!Shown_Message_Log().empty()) {
    const std::string told = "a typed wages amount showed message " + std::to_string(Shown_Message_Log().front().first);
    state.SkipWithError(told.c_str());
  }
}
BENCHMARK(BM_Keystroke_Typed_Recalculated_Ten_Windows_Refreshed)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->DisplayAggregatesOnly(true);

}  // namespace
