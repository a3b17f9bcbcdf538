// The state specifications of a plan just opened.
#include "kvwin/files/KVOPENSPEC.h"

#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVFILCTX.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/files/KVOLDNOTE.h"
#include "kvwin/letter/KVLETDEF.h"
#include "kvwin/letter/KVLETDOC.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVDEFLT.h"
#include "kvwin/model/KVSTATES.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/KVSPECCLR.h"
#include "kvwin/specs/KVSPECLOAD.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/specs/KVSPECTAB.h"
#include "kvwin/startup/KVGLOBAL.h"

using basic::Int16;

namespace {

// True when some column's filing status cell holds 3 where the slot's specification option cell
// (worksheet, row, at the column's specification year) holds 2.
bool Separate_Status_Meets_Option(Int16 slot, Int16 option_ws, Int16 option_row, Int16 status_ws) {
  for (Int16 c = 1; c <= gColumnCount; ++c) {
    const Int16 year = Spec_Year_Index(c, slot);
    if (year < 1 || year > 40) continue;
    if (gCellValues(option_ws, option_row, year) == 2 && gCellValues(status_ws, 1, c) == 3) return true;
  }
  return false;
}

// Loads the newer installed issue of a slot's specification when there is one. notice carries a
// replaced nonresident specification over to the resident slot's notice.
void Take_Slot(Int16 slot, bool& separate_status, std::string& notice) {
  const Plan_Version_Kept plan_version;
  Int16 change = 0;
  Load_State_Specs(change, slot, notice);
  if (change == 0) return;
  Int16 replaced = 0;
  Notify_New_State_Specs(change, slot, notice, replaced);
  // The notices for older files look at whether an installed issue replaced the file's.
  gSpecReplacedAtOpen = replaced;
  if (gLoadFailed) return;
  separate_status = separate_status || (slot == 2 ? Separate_Status_Meets_Option(2, 125, 22, 148)
                                                  : Separate_Status_Meets_Option(1, 34, 28, 48));
}

}  // namespace

void Take_State_Specs_At_Open(Int16 slots_before) {
  Int16& loaded = reader::gSpecSlotsRead;
  bool separate_status = false;
  gSpecReplacedAtOpen = 0;
  std::string notice;
  // 1. The nonresident section.
  if (loaded & 2) {
    if (!gMultiNonresident) Take_Slot(2, separate_status, notice);
    if (gLoadFailed) Clear_State_Spec(2, 0);
  }
  // 2. The resident section.
  if (loaded & 1) {
    if (!gMultiNonresident) {
      Take_Slot(1, separate_status, notice);
      if (separate_status) Show_Message(845, "");
    }
    if (gLoadFailed) {
      Clear_State_Spec(2, 0);
      Clear_State_Spec(1, 0);
    }
  }
  // 3. State-specifications mode keeps the slots it had.
  if (gSpecMode) {
    loaded = static_cast<Int16>(loaded | slots_before);
    return;
  }
  const bool nonres_rows = reader::gFileHasNonresRows != 0;
  // A multi-nonresident plan's file holds no specification sections: the layout that follows the
  // open takes each of its specifications into its column, and its state worksheets stay.
  const bool multi = gMultiNonresident != 0;
  // 4. No nonresident section: its slot is empty, and without nonresident rows its worksheets go.
  if (!multi && !(loaded & 2)) {
    // The row that opens the nonresident worksheet keeps the type the state worksheets' set-up
    // gave it for a plan without a nonresident specification, as in a plan made in the program.
    const Int16 type_48_24 = Row_Type_Of(48, 24);
    Clear_State_Spec(2, 0);
    if (!nonres_rows) {
      const Int16 in_use_48 = gWorksheetInUse(48), type_1_22 = Row_Type_Of(1, 22);
      Int16 root = 148, mode = 0;
      Kill_Worksheet_Tree(root, mode);
      gWorksheetInUse(48) = in_use_48;
      Put_Row_Type(1, 22, type_1_22);
    }
    Put_Row_Type(48, 24, type_48_24);
  }
  // 5. No resident section.
  if (!multi && !(loaded & 1)) {
    Clear_State_Spec(1, 0);
    if (!nonres_rows) {
      Int16 root = 48, mode = 0;
      Kill_Worksheet_Tree(root, mode);
    }
    const std::string& first = gFileFirstLine;
    if (first.find("32 bit") == std::string::npos || first.find('S') == std::string::npos) {
      // A plan of a program without state specifications takes the default one.
      gRetrieveDefaultSpec = -1;
      const std::string path = gFilePath;
      {
        const Plan_Version_Kept plan_version;
        Open_Default_State_Spec();
      }
      gFilePath = path;
      // With the state worksheets it sets up, as a new plan takes it and as this plan's file,
      // saved, brings it back: the read set them up for a plan of no specification.
      Setup_State_Worksheets();
      if (!nonres_rows)
        for (Int16 c = 1; c <= gColumnCount; ++c) gCellValues(48, 1, c) = gCellValues(35, 1, c) = 0;
      gRetrieveDefaultSpec = 0;
    } else {
      // A plan of this program without a resident specification: no state tax is figured, and
      // the notice says how to choose a state (with the usage notice of the online client at
      // start-up).
      std::string notice;
      if (gOnlineMode && gMainLoading)
        notice = "\r\n\r\nUse of the program is subject to the terms and conditions of its user agreement,\r\n"
                 "which you accepted when you installed it.";
      Show_Message(108, "^1" + notice);
    }
  }
  // 6. A plan that brought no client letter gets the default letter template.
  if (!gLetterFromFile) Load_Default_Letter(0);
}

void Check_Resident_Selection_At_Open() {
  if (gSpecMode || gWorksheetInUse(48) >= 0) return;
  for (Int16 c = 1; c <= gColumnCount; ++c) {
    if (gCellValues(48, 1, c) != 0) continue;
    gWorksheetInUse(48) = 1;
    Int16 row = 1;
    Check_State_Selection(row);
    gWorksheetInUse(48) = -1;
    return;
  }
}
