// Recent files, sign-out and plan-state helpers.
#include "kvwin/common/KVRECENT.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <filesystem>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVFILEIO.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVMSGBOX.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVFILSNAP.h"
#include "kvwin/forms/KVFORMS.h"
#include "kvwin/mainwindow/KVMENU.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVWATCH.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/partners/KVPARTNR.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "platform/integration/integration.h"

using basic::Int16;

namespace {
std::string prefix(Int16 n) { return "&" + std::to_string(n) + " "; }
std::string entry_path(Int16 n) { return basic::Mid(Menu_File(n).Caption, 4); }
}  // namespace

std::function<void()>& States_Dialog_Hook() {
  static std::function<void()> hook;
  return hook;
}

void Add_Recent_File(const std::string& path) {
  Trap_Void([&] {
    if (gViewFilename) Set_Main_Caption(0);
    if (gOnlineMode) {
      for (Int16 n = 1; n <= 4; ++n) {
        std::string buffer(260, '\0');
        if (!gAutoMode) integration::GetMruEntry(gWebHandle, n, buffer, 260);
        std::string text = Trim_Nul(buffer);
        if (text.empty()) continue;
        Menu_File(n).Caption = text;
        Menu_File(n).Visible = true;
        if (n == 1) hyphen2.Visible = true;
      }
      return;
    }
    std::string lower = basic::LCase(path);
    Int16 found = 0;
    for (Int16 n = 1; n <= 4 && !found; ++n)
      if (!Menu_File(n).Caption.empty() && basic::LCase(entry_path(n)) == lower) found = n;
    if (found == 1) return;
    Int16 last = found ? found : 4;  // the entry that is overwritten
    for (Int16 n = last; n >= 2; --n) {
      if (Menu_File(n - 1).Caption.empty()) continue;
      Menu_File(n).Caption = prefix(n) + entry_path(n - 1);
      Menu_File(n).Visible = true;
    }
    Menu_File(1).Caption = prefix(1) + path;
    Menu_File(1).Visible = true;
    hyphen2.Visible = true;
  });
}

void Remove_Recent_File(Int16 entry) {
  Trap_Void([&] {
    Int16 n = entry >= 2 && entry <= 4 ? entry : 1;
    for (; n <= 3; ++n) {
      if (Menu_File(n + 1).Caption.empty()) break;
      Menu_File(n).Caption = prefix(n) + entry_path(n + 1);
    }
    Menu_File(n).Caption.clear();
    Menu_File(n).Visible = false;
    if (n == 1) hyphen2.Visible = false;
  });
}

void Web_Sign_Out() {
  Trap_Void([] {
    if (gOnlineMode && gWebHandle != 0) integration::SignOut(gWebHandle);
    File_Kill(1, gDataDir + gBackupFile);
    std::string name = basic::LCase(gBackupFile);
    for (Int16 n = 1; n <= 4; ++n) {
      if (basic::InStr(basic::LCase(Menu_File(n).Caption), name) > 0) {
        Remove_Recent_File(n);
        return;
      }
    }
  });
}

void Show_States_Dialog() {
  try {
    if (gOnlineMode) {
      namespace fs = std::filesystem;
      for (const char* ext : {".ST", ".NR"}) {
        std::error_code ec;
        for (const auto& f : fs::directory_iterator(gDataDir, ec)) {
          if (!f.is_regular_file()) continue;
          if (basic::UCase(f.path().extension().string()) != ext) continue;
          fs::copy_file(f.path(), fs::path(gProgramDir) / f.path().filename(), fs::copy_options::overwrite_existing, ec);
        }
      }
    }
    ++gModalCount;
    try {
      if (States_Dialog_Hook()) States_Dialog_Hook()();
    } catch (...) {
      --gModalCount;
      throw;
    }
    --gModalCount;
  } catch (const basic::RuntimeError& e) {
    if (e.number() == basic::errOutOfMemory) {
      Busy_Cursor_Off();
      Show_Message(609, "");
    } else if (e.number() != 364) {
      Report_Runtime_Error(e);
    }
  } catch (const std::bad_alloc&) {
    Busy_Cursor_Off();
    Show_Message(609, "");
  }
}

void Warn_Refund_Adjustments() {
  Trap_Void([] {
    int state_tax = 0, refunds = 0;
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      if (gCellValues(7, 11, c) != 0) ++state_tax;
      if (gCellValues(5, 5, c) != 0) ++refunds;
    }
    if (state_tax && refunds) Show_Message(192, "");
    else if (state_tax) Show_Message(193, "^1Adjustment to State Income Taxes ^2Itemized Deductions");
    else if (refunds) Show_Message(193, "^1Adjustment to Tax Refunds ^2Other Ordinary Income");
  });
}

basic::Array1<Int16> gColumnProtectedSnapshot{{1, 20}};
KV_PROGRAM_STATE(gColumnProtectedSnapshot);

void Reset_Plan_State() {
  Trap_Void([] {
    for (Int16 c = 1; c <= 20; ++c) gColumnProtectedSnapshot(c) = gColumnProtected(c);
    // Every variable of the open plan takes the value a new program's plan has; a plan read keeps
    // the open plan's values with its snapshot until it has read the file.
    if (gLoadingClientFile)
      Start_Plan_Read_From_New_Plan();
    else
      plan_state::Reset_To_New_Plan();
    // The column tables follow from the new plan's cases, years and layout.
    Set_Column_Numbering();
    // The form windows are attached to the new plan, not shown.
    Erase_4868_Data();
    Erase_Vouchers_Data();
    Erase_W4_Data();
    Set_Main_Caption(0);
    gLoadedFileVersionLine = gLoadingClientFile ? gFileFirstLine : std::string();
    Load_Print_Settings();
  });
}
