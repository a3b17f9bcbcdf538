// The calculation message queue, the column checks and the conflict pass.

#include "kvwin/engine/driver/XKVCALCS5.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVCNFLCT.h"
#include "kvwin/engine/federal_special/XKVCALCS5.h"

basic::Array1<Int16> gCalcMessages{{1, 20}};
KV_WORKING_STATE(gCalcMessages);
Int16 gCalcMessageCount = 0;
KV_WORKING_STATE(gCalcMessageCount);
Int16 gConflictRowCount = 10;
KV_WORKING_STATE(gConflictRowCount);
basic::Array1<Int16> gKeptCalcMessages{{1, 20}};
KV_WORKING_STATE(gKeptCalcMessages);
Int16 gPlanTouched = 0;
KV_WORKING_STATE(gPlanTouched);

namespace {
// The user message base plus 11: the hidden form shows the message number it carries.
constexpr basic::Int32 kShowMessageLater = 1035;

// Whether a text reads as a number as a whole (a worksheet window's tag is its worksheet number).
bool Is_Number_Text(const std::string& text) {
  std::string t = basic::Trim(text);
  size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  bool digits = false, point = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') {
      digits = true;
    } else if (t[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}
}  // namespace

void STACK_MESG(const Int16& code) {
  basic::RoutineScope scope("xkvcalcs5.STACK_MESG");
  for (Int16 i = 1;; ++i) {
    if (i > gCalcMessageCount) {
      gCalcMessageCount = basic::I16(gCalcMessageCount + 1);
      if (gCalcMessageCount > 10)
        gCalcMessages(10) = -1;
      else
        gCalcMessages(gCalcMessageCount) = code;
      return;
    }
    if (i > 10) {
      gCalcMessages(10) = -1;
      return;
    }
    if (gCalcMessages(i) == code) return;
  }
}

void Clear_Calc_Messages() {
  for (Int16 i = 1; i <= 20; ++i) gCalcMessages(i) = 0;
  // The sales tax entries not carried that the queue would have told are told by a later one.
  Drop_Sales_Table_Gaps();
}

void VERIFY_COLUMNS(Int16& from, Int16& to) {
  basic::RoutineScope scope("xkvcalcs5.VERIFY_COLUMNS");
  for (gLoopIndex = from; gLoopIndex <= to; ++gLoopIndex) {
    if (gAnnualizationAnalysis || gMinorChildAnalysis || gColumnChanged(gLoopIndex) != 0) return;
  }
  from = basic::I16(to + 1);
}

void CONFLICT() {
  basic::RoutineScope scope("xkvcalcs5.CONFLICT");
  static const Int16 kListed[] = {8,   21,  32,  34,  41,  43,  47,  67,  68,  69,  70,  74,  75,  77,  78, 80,
                                  85,  106, 108, 112, 113, 125, 126, 127, 128, 129, 130, 135, 137, 138, 140};
  bool listed = false;
  for (Int16 ws : kListed) listed = listed || ws == gCurrentWorksheet;
  if (!listed) return;
  Int16 ws = gCurrentWorksheet;
  if (Is_Res_Spec_Ws(ws)) {
    gFromColumn = 1;
    gToColumn = gSpecYears(1);
    FIX_CONFLICTS();
    return;
  }
  if (Is_Nonres_Spec_Ws(ws)) {
    gFromColumn = 1;
    gToColumn = gSpecYears(2);
    FIX_CONFLICTS();
    return;
  }
  for (gCaseLoop = 1; gCaseLoop <= gNumCases; ++gCaseLoop) {
    gFromColumn = basic::I16((gCaseLoop - 1) * gNumYears + 1);
    gToColumn = basic::I16(gCaseLoop * gNumYears);
    VERIFY_COLUMNS(gFromColumn, gToColumn);
    if (gToColumn >= gFromColumn) FIX_CONFLICTS();
  }
}

void Show_Calc_Messages(Calc_Message_Window* window) {
  basic::RoutineScope scope("xkvcalcs5.Show_Calc_Messages");
  bool worksheet_window = false;
  if (window) {
    worksheet_window = Is_Number_Text(window->Tag());
  }
  // Merge the numbers kept by the retrieve driver.
  for (Int16 i = 1; i <= 10; ++i) {
    Int16 code = gKeptCalcMessages(i);
    if (code == 0) break;
    bool present = false;
    for (Int16 s = 1; s <= 10; ++s) present = present || gCalcMessages(s) == code;
    if (present) continue;
    for (Int16 s = 1; s <= 10; ++s) {
      if (gCalcMessages(s) == 0) {
        gCalcMessages(s) = code;
        break;
      }
    }
  }
  for (Int16 i = 1; i <= 20; ++i) gKeptCalcMessages(i) = 0;

  for (Int16 i = 1; i <= 10; ++i) {
    Int16 code = gCalcMessages(i);
    if (code == 0) break;
    gCalcMessages(i) = 0;
    if (!gPlanTouched) continue;
    if (code == 338) {
      if (!gDontRepeatMsg338) {
        if (Show_Message(338, basic::Str(6)) == 6) gDontRepeatMsg338 = basic::True;
      }
    } else if (code == 865) {
      if (!gDontRepeatMsg865) Post_Form1_Message(kShowMessageLater, 0, 865);
    } else if (code == kMsgSalesTableNotCarried) {
      // Names each state or locality of a year whose table amount stands at 0; counted told.
      const std::string list = Take_Sales_Table_Gaps();
      if (!list.empty()) Show_Message(code, "^1\r\n" + list);
    } else if (code == kMsgNoFilingStatus && gMissingStatusColumn >= 1) {
      // Names the column without a filing status and its year.
      Show_Message(code, "^1" + basic::CStr(gMissingStatusColumn) + "^2" +
                             basic::CStr(gColumnYears(gMissingStatusColumn)));
    } else {
      Show_Message(code, "");
    }
  }
  if (!worksheet_window) return;

  std::string list;
  bool any = false;
  for (Int16 i = 11; i <= 20; ++i) {
    Int16 row = gCalcMessages(i);
    if (row == 0) break;
    std::string text = window->Caption_Cell_Text(row);
    list += "\r\n" + basic::Mid(text, 3);
    gCalcMessages(i) = 0;
    any = true;
  }
  if (any) {
    Show_Message(282, "^1" + list);
    window->Reload_Grid();
  }
}
