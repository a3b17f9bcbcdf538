// Window lookup and dialog helpers.
#include "kvwin/common/KVWINDOW.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <cmath>
#include <vector>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVWINREG.h"

using basic::Int16;

basic::Array1<Int16> gAnalysisTarget{{0, 1}};
KV_PROGRAM_STATE(gAnalysisTarget);

namespace {
// The worksheets on the built-in access path of a worksheet (its pairs whose row is 0), in path
// order. Only worksheets 1 to 190 have a built-in path.
std::vector<Int16> worksheets_on_path(Int16 worksheet) {
  std::vector<Int16> on_path;
  if (worksheet < 1 || worksheet > kLastBuiltInWs) return on_path;
  Select_Path_Line(worksheet);
  Int16 count = 0;
  Read_Data_Int(count);
  for (Int16 k = 1; k <= count / 2; ++k) {
    Int16 w = 0, r = 0;
    Read_Data_Int(w);
    Read_Data_Int(r);
    if (w != worksheet && r == 0) on_path.push_back(w);
  }
  return on_path;
}
}  // namespace

void Find_Ws_Window(Int16 worksheet, Int16& slot) {
  slot = 0;
  try {
    long top = gWsWindows.UBound();
    for (long i = 1; i <= top; ++i) {
      const Window_Record& rec = gWindowRecords(i);
      if (rec.Free || (rec.Hidden && !gPreviewToolbarVisible)) continue;
      if (gWsWindows(i).GridTag == worksheet) {
        slot = static_cast<Int16>(i);
        return;
      }
      const Window_Record& own = gWindowRecords(gWsWindows(i).Tag);
      if (own.Activity_Item == worksheet && own.Kind == 2) {
        slot = static_cast<Int16>(i);
        return;
      }
    }
  } catch (const basic::RuntimeError& e) {
    if (e.number() == basic::errOutOfMemory) {
      Show_Message(609, "");
      if (gMainLoading) {
        Shut_Down();
        Error_Reporter_Hooks().end_program(1);
      }
    } else if (e.number() == 364) {
      slot = 0;
    } else {
      Report_Runtime_Error(e);
    }
  }
}

void Find_Parent_Window(Int16& worksheet, Int16& parent, Int16& slot) {
  Trap_Void([&] {
    slot = 0;
    for (int guard = 0; guard < 1000; ++guard) {
      if (worksheet >= gFirstCustomWs && worksheet <= gLastCustomWs) {
        Int16 sub = worksheet, pw = 0, pr = 0;
        Find_Parent_Row(sub, pw, pr);
        if (pw >= kFirstItemWindow && pw <= gLastItemWindow) pw = kActivityItemsWs;
        if (pw == 0) {  // an orphan: its rows show in the main worksheet window
          Find_Ws_Window(1, slot);
          break;
        }
        Find_Ws_Window(pw, slot);
        if (slot) break;
        worksheet = pw;
        continue;
      }
      if (worksheet == kActivityListWs || worksheet == kActivityItemListWs) {
        if (gActivityCount != 0) {
          parent = gAnalysisTarget(0);
          Find_Ws_Window(parent, slot);
          if (slot) return;
        }
        Find_Ws_Window(1, slot);
        break;
      }
      if (worksheet >= 0) {
        for (Int16 w : worksheets_on_path(worksheet)) {
          Find_Ws_Window(w, slot);
          if (slot) break;
        }
        if (slot) break;
        if (!gSpecMode) {
          Find_Ws_Window(1, slot);
          if (slot) break;
          Show_Message(680, "");
          return;
        }
        Find_Ws_Window(worksheet, slot);
        return;
      }
      Find_Ws_Window(1, slot);
      break;
    }
    if (slot < 1) slot = 1;
    parent = slot <= gWsWindows.UBound() ? gWsWindows(slot).GridTag : 1;
  });
}

void Center_Form(const Dialog_Form& parent, Dialog_Form& form) {
  try {
    double left = (parent.Inner_Width() - form.Width()) / 2;
    double top = (parent.Inner_Height() - form.Height()) / 2;
    if (form.Width() > parent.Inner_Width() || !std::isfinite(left)) left = 0;
    if (form.Height() > parent.Inner_Height() || !std::isfinite(top)) top = 0;
    form.Move(left, top);
  } catch (const basic::RuntimeError& e) {
    if (e.number() != basic::errIllegalCall && e.number() != basic::errOutOfMemory && e.number() != 364)
      Report_Runtime_Error(e);
  }
}

void Trim_System_Menu(Dialog_Form& form) {
  Trap_Void([&] {
    for (int position : {8, 7, 5})
      if (position < form.System_Menu_Count()) form.Remove_System_Menu_Entry(position);
    std::string tag = form.Tag();
    if ((tag == "Assets" || tag == "Activities") && 1 < form.System_Menu_Count()) form.Remove_System_Menu_Entry(1);
  });
}
