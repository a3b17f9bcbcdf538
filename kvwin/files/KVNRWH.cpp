// The nonresident withholding follow-up at open.
#include "kvwin/files/KVNRWH.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <array>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVSTATES.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/startup/KVGLOBAL.h"

using basic::Int16;

namespace {
constexpr std::array<Int16, 4> kRows = {24, 25, 35, 36};
// Held amounts by row (as kRows) and plan column 1-40; 0 where nothing was held.
double g_held[4][41] = {};
bool g_new_york = false, g_other = false;
KV_WORKING_STATE(g_held, g_new_york, g_other);

bool is_new_york_row(size_t i) { return kRows[i] == 24 || kRows[i] == 35; }
}  // namespace

Withholding_Window_Ops& Withholding_Window_Hooks() {
  static Withholding_Window_Ops ops;
  return ops;
}

void Reset_Nonresident_Withholding() {
  for (auto& row : g_held)
    for (double& v : row) v = 0;
  g_new_york = g_other = false;
  Withholding_Window_Hooks() = Withholding_Window_Ops{};
}

void Hold_Nonresident_Withholding() {
  for (auto& row : g_held)
    for (double& v : row) v = 0;
  g_new_york = g_other = false;
  if (gAutoMode != 0 || gSpecMode != 0) return;
  // 1. Every column's nonzero amounts (not the not-applicable marker).
  for (size_t i = 0; i < kRows.size(); ++i) {
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      double v = 0;
      Get_Cell_Value(9, kRows[i], c, v);
      if (v == 0 || basic::Is_NA(v)) continue;
      g_held[i][c] = v;
      (is_new_york_row(i) ? g_new_york : g_other) = true;
    }
  }
}

void Nonresident_Withholding_Follow_Up() {
  Trap_Void([] {
    if (gAutoMode != 0 || gSpecMode != 0 || (!g_new_york && !g_other)) return;
    const bool no_spec = gSpecYears(2) == 0;
    // 2. The notice.
    if (no_spec && g_new_york && g_other && gNyNonresident == 0) {
      std::string entry, type_line, title, other;
      Message_Text(296, entry);
      Split_Message_Entry(entry, type_line, title, other);
      Show_Message(271, "^1New York nonresident withholding and other ^2" + other + "^3other ");
    } else if (!no_spec || !g_other) {
      if (gNyNonresident == 0 && g_new_york) Show_Message(297, "");
    } else {
      Show_Message(271, "^1^2^3");
    }
    // 3. New York.
    bool new_york_on = false, spec_chosen = false;
    if (gNyNonresident == 0 && g_new_york) {
      gNyNonresident = basic::True;
      Setup_State_Worksheets();
      new_york_on = true;
    }
    // 4. Other states: the choose-specification dialog for slot 2.
    if (no_spec && g_other && Withholding_Window_Hooks().choose_nonresident_spec) {
      gSpecSlot = 2;
      ++gModalCount;
      Withholding_Window_Hooks().choose_nonresident_spec();
      --gModalCount;
      gSpecSlot = 0;
      spec_chosen = gSpecYears(2) >= 1;
    }
    // 5. The held amounts back.
    if (!new_york_on && !spec_chosen) return;
    for (size_t i = 0; i < kRows.size(); ++i)
      for (Int16 c = 1; c <= gColumnCount; ++c) Put_Cell_Value(9, kRows[i], c, g_held[i][c]);
    // 6. The rows that now lead to the nonresident worksheets.
    auto mark_fed = [](Int16 ws) {
      Activate_Worksheet(" " + std::to_string(ws));
      Put_Row_Type(ws, 8, 2);
      if (Withholding_Window_Hooks().show_row_caption) Withholding_Window_Hooks().show_row_caption(ws, 8);
    };
    if (spec_chosen) mark_fed(113);
    if (new_york_on) mark_fed(112);
    if (Withholding_Window_Hooks().apply_cases_years_layout) Withholding_Window_Hooks().apply_cases_years_layout();
  });
}
