#pragma once
// The recalculation request: Run_Calculation decides which columns to calculate, runs the engine,
// refills the summary worksheet and refreshes the links and letter fields; Refresh_After_Change is
// what a window calls after its data changed.

#include "kvwin/engine/driver/XKVCALCS5.h"
#include "platform/basic/basic.h"

using basic::Int16;

extern Int16 gRefreshInProgress;             // -1 while Refresh_After_Change runs
extern Int16 gPostToTargets;                 // -1 while posting into target cells may happen
extern basic::Array1<Int16> gYearNoticesShown;  // (1-2) notice 302, notice 545: once per plan
extern Int16 gFilingCheckPending;            // asks for the Qual-Wid check
extern Int16 gPostedWorksheet;               // what Find_Posting_Worksheets last reported (84: activities)

// The window a change came from, as Refresh_After_Change sees it.
class Refresh_Window : public Calc_Message_Window {
 public:
  // The window's record kind: 0 ordinary, 1 an activity item window, 2 a K-1 window.
  virtual Int16 Window_Kind() const = 0;
  // The activity of a K-1 window.
  virtual Int16 Window_Activity() const = 0;
  // The item flag of the window's record.
  virtual Int16 Window_Item_Flag() const = 0;
};

void Run_Calculation();
// With show_notices false the calculation's queued notices are dropped instead of shown: a
// refresh that changes no figure of the plan (a link pasted into the letter) does not bring back
// over the user's typing the notices the last calculation showed.
void Refresh_After_Change(Refresh_Window* window, bool show_notices = true);

// The once-per-plan flags back to their start (new plan, load, tests).
void Reset_Recalc_State();
