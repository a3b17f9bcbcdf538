// Cell texts, the edit type of an activity item's caption cell and the worksheet Copy command.

#include "kvwin/worksheet/KVCLIP.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/links/KVRELINK.h"

#include <cmath>
#include <cstring>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVFILEIO.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVMSGBOX.h"
#include "kvwin/common/KVRECENT.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVWRITE.h"
#include "kvwin/links/KVCOPYLINK.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/model/KVROWTST.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/worksheet/KVCOLS.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVWINREG.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/worksheet/frmWsTemplate.h"
#include "platform/forms/forms.h"

using basic::Int16;
using basic::Int32;

std::string gCopyText;
KV_WORKING_STATE(gCopyText);
Int16 gNoLinkFileWarned = 0;
KV_WORKING_STATE(gNoLinkFileWarned);

// ---- cell texts ----------------------------------------------------------------------------------

namespace {

bool Same_Bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool Plain_Number_Row(Int16 t) { return t == rtPlainInput || t == rtPlainFed || t == rtPlainCalculated; }

}  // namespace

std::string Format_Cell_Text(Int16 row_type, double value, std::string& number_format) {
  if (!Plain_Number_Row(row_type)) {
    if (Same_Bits(value, 0.001)) return "N/A";
    if (Same_Bits(value, 0.0001)) return " ";
  }
  return Format_Number_Text(row_type, value, number_format);
}

void Set_Cell_Edit_Type(grid::Spread& grid, Int16 kind) {
  // A fault here (a damaged choice list) is reported and the cell is entered as it stands.
  Trap_Void([&] {
    // 1. Every kind unlocks the cell.
    grid.set_Lock(false);
    if (kind == 1) {
      grid.set_CellType(1);
    } else if (kind == 2) {
      // 3.1 to 3.5: the activity types (without the self-employment ones for a traded partnership).
      grid.set_EditMode(false);
      grid.set_CellType(8);
      const Int16 choices = gActivityFlags(gCurrentActivity, 5) == 2 ? 11 : 15;
      const std::string now = grid.Text();
      std::string list;
      Int16 current = 0;
      for (Int16 i = 1; i <= choices; ++i) {
        const std::string& entry = gChoiceLists(gActivityTypeChoiceBase + i);
        const size_t bar = entry.find('|');
        if (bar == std::string::npos) basic::Raise(5);
        const std::string text = entry.substr(0, bar);
        if (i > 1) list += '\t';
        list += "Type: " + text;
        if (!basic::Trim(text).empty() && now.find(text) != std::string::npos) current = static_cast<Int16>(i - 1);
      }
      grid.set_TypeComboBoxList(list);
      grid.set_Value(basic::CStr(current));
    } else if (kind == 3) {
      const Int16 choice = grid.Text().find("Yes") != std::string::npos ? 1 : 0;
      grid.set_EditMode(false);
      grid.set_CellType(8);
      grid.set_TypeComboBoxList("Disp G/L: No\tDisp G/L: Yes");
      grid.set_Value(basic::CStr(choice));
    }
  });
}

// ---- copy -----------------------------------------------------------------------------------------

namespace {

// Worksheets whose cells get no planner link.
bool No_Link_Ws(Int16 ws) { return ws == 44 || ws == -3 || ws == 187 || ws == 188; }

std::string Cut_Text(const std::string& text) { return basic::RTrim(Trim_Nul(text)); }

// 4.3 Saves an unnamed plan as Client<n>.kv in the client-files folder; false when no name is free
// or the write failed.
bool Save_Under_Made_Up_Name() {
  std::string folder = gDefaultClientDir.empty() ? gDataDir : gDefaultClientDir;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  for (Int32 n = 1; n <= 32767; ++n) {
    const std::string path = folder + "Client" + std::to_string(n) + ".kv";
    gLastDevError = 0;
    const Int16 probe = Free_File();
    File_Open_Input(probe, path);
    if (gLastDevError == 0) {
      File_Close(probe);
      continue;
    }
    gFilePath = path;
    gSavingUserFile = basic::True;
    Write_Client_File();
    gSavingUserFile = 0;
    if (gLastDevError != 0) return false;
    gClientFile = path;
    gClientFileName = path.substr(folder.size());
    Add_Recent_File(path);
    Register_DDE_Topic(path);  // the DDE server serves the plan under its new path
    // The plan still counts as unnamed: Save asks for a name, and a Save As under another name
    // deletes this file.
    gTempClientFile = basic::True;
    return true;
  }
  return false;
}

}  // namespace

void Copy_To_Clipboard(frmWsTemplate& form) {
  grid::Spread& g = form.Spread();
  const Int16 ws = form.Worksheet();
  // 1. Every width is measured in Times New Roman 10.
  Busy_Cursor_On();
  const forms::Font_Spec saved_font = form.Font;
  form.Font = forms::Font_Spec{"Times New Roman", 10, false, false};
  Int32 save_row = g.Row(), save_col = g.Col();
  try {
    // 2. The entry being typed is stored and recalculated first.
    if (g.Row() > 1 && g.Col() > 1) {
      Int16 column = gColumnMap(static_cast<Int16>(g.Col() - 1));
      const Int16 row = static_cast<Int16>(g.Row() - 1);
      Int16 t = Row_Type_Of(ws, row);
      if ((gSpecMode == 0 && Is_Protected_Cell(ws, row, column)) || Is_First_Year_Only_Cell(ws, row, column)) t = 1;
      if (gCalcsOn != 0 && !Is_No_Entry_Ws(ws) && t != 1 && t != 3 && t != 4 && t != 12 && t != 99) {
        Commit_Cell_Entry(form);
        Prepare_Active_Cell(form);
      }
    }
    // 3. The block.
    forms::Clipboard_Clear();
    gCopyText.clear();
    save_row = g.Row();
    save_col = g.Col();
    const Int32 first_row = g.IsBlockSelected() ? g.SelBlockRow() : save_row;
    const Int32 first_col = g.IsBlockSelected() ? g.SelBlockCol() : save_col;
    Int32 last_row = g.IsBlockSelected() ? g.SelBlockRow2() : save_row;
    Int32 last_col = g.IsBlockSelected() ? g.SelBlockCol2() : save_col;
    if (last_row == -1) last_row = save_row;
    if (last_col == -1) last_col = save_col;
    bool hidden_copied = false;
    bool failed = false;
    // 4. The link reference.
    if (!No_Link_Ws(gCurrentCell.Worksheet)) {
      Int16 item = 0;
      const Int16 slot = form.Slot();
      if (slot >= gWindowRecords.LBound() && slot <= gWindowRecords.UBound()) {
        if (ws == 64) item = gWindowRecords(slot).K1_Item;
        if (ws == 84) item = gWindowRecords(slot).Activity_Item;
      }
      Int16 link = 0;
      Int16 link_failed = 0;
      Add_Viruruz_Link(gCurrentCell.Worksheet, item, static_cast<Int16>(std::max<Int32>(first_row - 1, 0)),
                       gColumnMap(static_cast<Int16>(std::max<Int32>(first_col - 1, 0))),
                       static_cast<Int16>(last_row - 1),
                       gColumnMap(static_cast<Int16>(std::max<Int32>(last_col - 1, 0))), link, link_failed);
      if (link_failed != 0) {
        failed = true;
      } else {
        if (gClientFile.empty()) Save_Under_Made_Up_Name();
        if (!gClientFile.empty()) {
          forms::Clipboard_Set_Link("KVWIN|" + gClientFile + "!Link(" + std::to_string(link) + ")");
        } else if (gNoLinkFileWarned == 0) {
          Show_Message(728, "");
          gNoLinkFileWarned = basic::True;
        }
      }
    }
    // 5. The text, one line per grid row.
    if (!failed) {
      const double pad = forms::kTwipsPerPixelX * 2;
      const double amount_width = std::round(form.Text_Width("-" + gEditMask + gNumberSuffix) * gDpiFactor + pad);
      const bool whole_grid = last_row == g.MaxRows() && last_col == g.MaxCols();
      for (Int32 a = first_row; a <= last_row; ++a) {
        for (Int32 v = first_col; v <= last_col; ++v) {
          g.set_Row(a);
          g.set_Col(v);
          Int16 column = v > 1 ? gColumnMap(static_cast<Int16>(v - 1)) : 0;
          Int16 through = 0;
          if (v > 1 && Is_Column_Hidden(column, ws, through)) hidden_copied = true;
          std::string t = Cut_Text(g.Text());
          if (a == 1) {
            for (size_t p; (p = t.find("\r\n")) != std::string::npos;) t.replace(p, 2, " ");
            if (gMultiNonresident != 0 && v >= 3 && v <= gColumnCount && t.size() >= 6) {
              std::string tail = t.substr(t.size() - 6);
              std::erase(tail, ' ');
              t = t.substr(0, t.size() - 6) + tail;
            } else if (gMultiNonresident != 0 && v == 2) {
              for (size_t p = 0; (p = t.find("&&", p)) != std::string::npos; ++p) t.erase(p, 1);
            }
          }
          // 5.4 Stale results are left out while calculation is off.
          if (gCalcsOn == 0 && v > 1 && a > 1) {
            const Int16 row = static_cast<Int16>(a - 1);
            const Int16 rt = Row_Type_Of(ws, row);
            if (rt == 1 || rt == 12 || Is_First_Year_Only_Cell(ws, row, column)) t.clear();
          }
          if (v == 1) {
            const std::string caption = Cut_Text(form.Caption);
            if (whole_grid && a == 1) {
              if (!caption.empty()) t = t.empty() ? caption : caption + ": " + t;
            } else if (ws == kBatchWs) {
              size_t p = t.find(gRowBulletDot);
              if (p == std::string::npos) p = t.find(gRowBulletStar);
              if (p != std::string::npos) t.replace(p, 2, "  ");
            } else if (t.rfind("  ", 0) == 0 || t.rfind(gRowBulletDot, 0) == 0 || t.rfind(gRowBulletStar, 0) == 0) {
              t.erase(0, 2);
            }
          }
          // 5.6 Filled to width: captions on the right, amounts on the left.
          const double target = v == 1 ? g.ColWidth(1) : amount_width;
          std::string filler;
          while (form.Text_Width(t + filler) * gDpiFactor < target) filler += ' ';
          t = v == 1 ? t + filler : filler + t;
          gCopyText += t;
          if (v != last_col) gCopyText += '\t';
        }
        if (a != last_row) gCopyText += gCrLf;
      }
      // 6.
      forms::Clipboard_Set_Text(gCopyText);
      gCopyText.clear();
    }
    // 7. End.
    g.set_Row(save_row);
    g.set_Col(save_col);
    form.Font = saved_font;
    Busy_Cursor_Off();
    if (hidden_copied) Show_Message(522, "");
  } catch (const std::bad_alloc&) {
    // The text outgrew the memory: nothing of it is copied; the link reference stays.
    gCopyText.clear();
    g.set_Row(save_row);
    g.set_Col(save_col);
    form.Font = saved_font;
    Beep();
    Busy_Cursor_Off();
    Show_Message_Form("Out of string space", "Copy Error", 0, 48, basic::True);
    form.Set_Focus_To_Grid();
  } catch (const basic::RuntimeError& e) {
    gCopyText.clear();
    form.Font = saved_font;
    Busy_Cursor_Off();
    Report_Runtime_Error(e);
  }
}
