// The watch list against the plan, the toolbar commands and the panel's height rules.
#include "kvwin/mainwindow/KVWATCHLIST.h"

#include <functional>

#include <cmath>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVUTIL32.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/mainwindow/KVWATCH.h"
#include "kvwin/model/KVAVAIL.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/specs/KVSPECLOAD.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVWS.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/frmWsTemplate.h"
#include "platform/forms/forms.h"

using basic::Int16;
using basic::Int32;

namespace {

constexpr Int16 kSummaryCode = 84;

// The row type as the watch list counts it (a summary-report row of type 0 counts as fed).
Int16 Watch_Row_Type(Int16 w, Int16 r) {
  Int16 t = 0;
  Get_Row_Type(w, r, t);
  if (w == -1 && t == 0) t = 2;
  return t;
}

bool Watchable_Type(Int16 t) { return t == 1 || t == 2 || t == 6 || t == 7 || t == 10 || t == 12; }

void Drop_Entry(Int16 i) {
  for (Int16 k = i; k < gWatchCount; ++k) gWatchList(k) = gWatchList(static_cast<Int16>(k + 1));
  gWatchList(gWatchCount) = 0;
  --gWatchCount;
}

bool Is_Number(const std::string& s) {
  std::string t = basic::Trim(s);
  if (t.empty()) return false;
  size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
  if (i >= t.size()) return false;
  for (; i < t.size(); ++i)
    if ((t[i] < '0' || t[i] > '9') && t[i] != '.') return false;
  return true;
}

}  // namespace

void Load_Watch_List(Int16& worksheet, Int16& load, Int16& feed) {
  basic::RoutineScope scope("Load_Watch_List");
  Trap_Void([&] {
    bool changed = false, extended = false;
    // 1. Validation, from the top again after each drop.
    for (Int16 i = 1; i <= gWatchCount;) {
      const Int16 entry = gWatchList(i);
      Int16 w = static_cast<Int16>(entry % 256);
      const Int16 r = static_cast<Int16>(entry / 256);
      if (w == kSummaryCode) w = -1;
      const Int16 type = Watch_Row_Type(w, r);
      const Pair_List& pairs = gWsFeedPairs(w);
      bool drop = false;
      if (feed != 0 && type == 2 && pairs.Contains(r, worksheet)) drop = true;
      if (type == 0 && pairs.Text().find(" " + std::to_string(r) + ".") != std::string::npos) drop = true;
      if (gWorksheetInUse(w) >= 0) drop = true;
      if (Is_Row_Unavailable(w, r)) drop = true;
      if (drop) {
        Drop_Entry(i);
        changed = true;
        i = 1;
      } else {
        ++i;
      }
    }
    // 2. The stored default.
    if (load != 0) {
      const std::string version = Trim_Nul(Ini_String("Setup", "Watch_List_Version", ""));
      const std::string text = Trim_Nul(Ini_String("Setup", "Watch_List", ""));
      if (!text.empty()) {
        std::vector<std::string> items;
        size_t from = 0;
        for (;;) {
          const size_t comma = text.find(',', from);
          items.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
          if (comma == std::string::npos) break;
          from = comma + 1;
        }
        Int16 revision = 0;
        File_Revision_Of_Version(version, revision);
        for (size_t k = 0; k + 1 < items.size(); k += 2) {
          // A row that cannot be packed, or an item that is no number, is left out.
          if (!Is_Number(items[k]) || !Is_Number(items[k + 1])) continue;
          const double row_value = std::round(basic::Val(items[k]));
          const double ws_value = std::round(basic::Val(items[k + 1]));
          if (row_value < 1 || row_value > 127 || ws_value < 1 || ws_value > 190) continue;
          Int16 row = static_cast<Int16>(row_value), ws = static_cast<Int16>(ws_value);
          if (ws == kSummaryCode) ws = -1;
          std::int16_t new_ws = ws, new_row = row;
          kvutil32::GETNEWNR(revision, ws, row, new_ws, new_row);
          ws = new_ws;
          row = new_row;
          Map_NY_Old_Row(ws, row);
          if (ws == kSummaryCode || ws > 190 || row < 1 || row > 127) continue;
          const bool unavailable = ws < -8 || Is_Row_Unavailable(ws, row) != 0;
          if (unavailable) continue;
          const Int16 type = Watch_Row_Type(ws, row);
          const Int16 code = ws == -1 ? kSummaryCode : ws;
          const Int16 packed = static_cast<Int16>(row * 256 + code);
          bool known = false;
          for (Int16 i = 1; i <= gWatchCount; ++i) known = known || gWatchList(i) == packed;
          if (known) continue;
          if (worksheet != -5 && worksheet != ws && ws != -1) continue;
          if (ws != -1 && gWorksheetInUse(ws) >= 0) continue;
          if (!Watchable_Type(type)) continue;
          if (gWatchCount >= 10) break;
          ++gWatchCount;
          gWatchList(gWatchCount) = packed;
          extended = true;
        }
      }
    }
    // 3. The watch window shows the list again.
    if ((load == 1 || changed || extended) && gWatchShown) Rebuild_Watch_Grid();
  });
}

std::string Watch_List_Text() {
  std::string text;
  for (Int16 i = 1; i <= gWatchCount; ++i) {
    if (!text.empty()) text += ",";
    text += std::to_string(gWatchList(i) / 256) + "," + std::to_string(gWatchList(i) % 256);
  }
  return text;
}

frmWsTemplate* Watch_Window_Form() { return gWatchShown && gWatchSlot >= 1 ? Ws_Form(gWatchSlot) : nullptr; }

void Rebuild_Watch_Grid() {
  if (frmWsTemplate* form = Watch_Window_Form()) {
    Int16 ws = kWatchListWs;
    Build_Worksheet_Grid(*form, ws);
  }
}

std::function<void()>& Watch_Add_Focus_Hook() {
  static std::function<void()> hook;
  return hook;
}

void Refresh_Watch_Window() {
  frmWsTemplate* form = Watch_Window_Form();
  if (!form) return;
  // 1. With no row watched, the toolbar's Watch button takes the focus.
  if (gWatchCount < 1) {
    if (Watch_Add_Focus_Hook()) Watch_Add_Focus_Hook()();
    return;
  }
  // 2. The watched rows take it.
  form->Set_Focus_To_Grid();
  forms::Do_Events();
  // 3. Help follows the watched row under the cursor: the worksheet window the preparer works in
  // takes its topic, and the watch window takes it from there.
  const Int32 topic = Get_Help_Context_Id(kWatchListWs, static_cast<Int16>(form->Spread().ActiveRow() - 1));
  frmWsTemplate* active = Active_Ws_Form();
  if (active && active != form) {
    active->HelpContextID = topic;
    form->HelpContextID = active->HelpContextID;
    // 4. An entry left pending in the active window is committed, so that the watch shows it.
    Commit_Cell_Entry(*active);
    // 5. Its block is not kept on show while the keys are in the watch window.
    active->Spread().set_RetainSelBlock(false);
  } else {
    form->HelpContextID = topic;
  }
}

namespace {
void Watch_Move(bool down) {
  Refresh_Watch_Window();
  frmWsTemplate* form = Watch_Window_Form();
  if (!form) return;
  grid::SpreadModel& g = form->Grid();
  const Int32 row = g.ActiveRow();
  const Int32 col = g.ActiveCol();
  g.set_Row(row);
  g.set_Col(1);
  g.set_Action(grid::ActionActiveCell);
  if (gWatchCount < 2) return;
  std::string text;
  g.GetText(1, row, text);
  if (basic::Trim(text).empty() || row == 1 || col != 1) {
    Show_Message(818, down ? "^1down" : "^1up");
    Refresh_Watch_Window();
    return;
  }
  const Int16 n = static_cast<Int16>(row - 1);
  if (down ? n >= gWatchCount : (n == 1 || n > gWatchCount)) return;
  const Int16 other = static_cast<Int16>(down ? n + 1 : n - 1);
  const Int16 kept = gWatchList(n);
  gWatchList(n) = gWatchList(other);
  gWatchList(other) = kept;
  Rebuild_Watch_Grid();
  g.set_Row(other + 1);
  g.set_Col(1);
  g.set_Action(grid::ActionActiveCell);
  gPlanChanged = basic::True;
  gChangedSinceBackup = basic::True;
  Refresh_Watch_Window();
}
}  // namespace

void Watch_Move_Up() { Trap_Void([] { Watch_Move(false); }); }
void Watch_Move_Down() { Trap_Void([] { Watch_Move(true); }); }

void Watch_Save() {
  Trap_Void([] {
    bool ok = false;
    if (gWatchCount <= 0) {
      ok = Ini_Write("Setup", "Watch_List", std::nullopt);
    } else {
      Ini_Write("Setup", "Watch_List_Version", gProgramVersion);
      ok = Ini_Write("Setup", "Watch_List", Watch_List_Text());
    }
    if (ok) Show_Message(610, "^1watch list");
    else Show_Message(587, "");
    Refresh_Watch_Window();
  });
}

Int32 Fit_Watch_Panel_Height(Int32 client_height, Int32 toolbar_height, Int32 height, bool& refit,
                             Int32 (*fitted_height)(Int32 panel_height)) {
  refit = false;
  if (client_height <= toolbar_height) return toolbar_height;
  if (height > client_height) {
    refit = true;
    return client_height;
  }
  const float quarter = static_cast<float>(client_height) / 4 + static_cast<float>(toolbar_height);
  if (quarter > static_cast<float>(height)) {
    refit = true;
    const Int32 h = static_cast<Int32>(quarter);
    return fitted_height ? toolbar_height + fitted_height(h) : h;
  }
  return height;
}

Int32 Watch_Drag_Height(Int32 height, float start_y, float y, Int32 client_height, Int32 toolbar_height) {
  const float candidate = static_cast<float>(height) + start_y - y;
  if (start_y > y) return candidate < static_cast<float>(client_height) ? static_cast<Int32>(candidate) : height;
  return static_cast<float>(client_height) / 4 + static_cast<float>(toolbar_height) < candidate
             ? static_cast<Int32>(candidate)
             : height;
}
