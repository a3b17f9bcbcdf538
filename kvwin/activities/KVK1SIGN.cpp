// The sign rules of the K-1 lines.
#include "kvwin/activities/KVK1SIGN.h"

#include <algorithm>
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/activities/KVACTTXT.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVFILEIO.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVWSVIEW.h"

using basic::Int16;

namespace {

char Row_Code(Int16 row) {
  return row >= 1 && row <= static_cast<Int16>(gK1RowCodes.size()) ? gK1RowCodes[static_cast<size_t>(row - 1)] : ' ';
}

}  // namespace

Int16 Row_Sign_Of(Int16 row) {
  const char code = Row_Code(row);
  if (code == 'C' || code == '+') return 1;
  if (code == '-') return -1;
  return 0;
}

void Apply_Row_Sign_Rule(std::string& text, Int16 row, Int16 column, Int16 notify) {
  // 1-3.
  if (row == 0) return;
  if (gDataLayout == 2 && gNumCases > 0 && column % gNumCases == 2) return;
  const Int16 sign = Row_Sign_Of(row);
  if (sign == 0) return;
  const double amount = basic::Val(text);
  if (sign > 0) {
    // 4. The minus in front of a negative amount goes (blanks before it with it).
    if (amount >= 0) return;
    text = basic::LTrim(text).substr(1);
  } else {
    // 5.
    if (amount <= 0) return;
    text = "-" + basic::Trim(text);
  }
  // 6.
  if (notify == 0) return;
  Int16 line = static_cast<Int16>(row - 1);
  std::string title;
  Get_K1_Line_Title(line, title);
  Show_Message(289, "^1" + title + "^2" + (sign > 0 ? "positive" : "negative"));
}

void Clear_Wrong_Sign_Values(Int16 row, Int16& cleared, Int16& sign) {
  cleared = 0;
  sign = 0;
  if (row < 1) return;
  sign = Row_Sign_Of(row);
  if (sign == 0) return;
  for (Int16 c = static_cast<Int16>(2 * gNumYears + 1); c <= gColumnCount; ++c) {
    const double v = Cell_Value(kK1ItemsWs, row, c);
    if ((sign < 0 && v > 0) || (sign > 0 && v < 0)) {
      Put_Cell_Value(kK1ItemsWs, row, c, 0.0);
      cleared = basic::True;
    }
  }
}

// ---- K-1 lines read from a file ------------------------------------------------------------------

std::string gK1LinesMadePositive, gK1LinesMadeNegative;
KV_WORKING_STATE(gK1LinesMadeNegative, gK1LinesMadePositive);
Int16 gLogK1Line = 0;
KV_WORKING_STATE(gLogK1Line);
Int16 gCapGainCheckNeeded = 0;
KV_WORKING_STATE(gCapGainCheckNeeded);

namespace {

void Note_Line(std::string& list, Int16 line) {
  const char mark = static_cast<char>(line);
  if (list.find(mark) == std::string::npos) list += mark;
}

bool Capital_Gain_Target(Int16 ws, Int16 row) {
  return ws == 4 || ws == 18 || ws == 92 || ws == 100 || (ws == 6 && (row == 17 || row == 19 || row == 25));
}

}  // namespace

std::string K1_Line_Log_Path() {
  const bool ends = gDataDir.empty() || gDataDir.back() == '/' || gDataDir.back() == '\\';
  return gDataDir + (ends ? "" : "/") + File_Safe_User_Id(gUserId) + ".NPT";
}

void Log_Row_Sign_Fixes(Int16 activity, Int16 line, Int16 count, Int16 block) {
  try {
    // 1.
    if (block == 0) {
      Show_Message(272, "");
      return;
    }
    // 2. The activity's K-1 worksheet is in use.
    const Int16 item_ws = static_cast<Int16>(213 + activity);
    if (item_ws >= gWorksheetInUse.LBound() && item_ws <= gWorksheetInUse.UBound()) gWorksheetInUse(item_ws) = -1;
    // 3-5.
    const char code = Row_Code(static_cast<Int16>(line + 1));
    const Int16 target = line >= 1 && line <= gK1LineTargets.UBound() ? gK1LineTargets(line) : 0;
    // Every column the line posts into: while a merged file is read that is more than the file's
    // own columns.
    const Int16 signed_columns = std::max(gColumnCount, count);
    for (Int16 c = 1; c <= signed_columns && c <= gK1LineBuffer.UBound(); ++c) {
      // The adjustment case (data columns of case 2) of the Adjustment layout may carry either
      // sign, as in typing.
      if (gDataLayout == 2 && gNumYears > 0 && c > gNumYears && c <= 2 * gNumYears) continue;
      double& v = gK1LineBuffer(c);
      if (code == '-' && v > 0) {
        v = -v;
        Note_Line(gK1LinesMadeNegative, line);
      } else if ((code == 'C' || code == '+') && v < 0) {
        v = -v;
        // A 1992.1 file reports only the lines whose rules that release's lines did not have.
        const bool old_file = gFileFirstLine.find("1992.1") != std::string::npos;
        if (!old_file || target == 510 || target == 515 || target == 720 || target == 722 || target == 1603 || target == 1605)
          Note_Line(gK1LinesMadePositive, line);
      }
    }
    // 6. The line is held back in the log. A log that cannot be written loses no line: the user is
    // told and the line is stored and posted as read.
    if (gLogK1Line) {
      gLogK1Line = 0;
      std::string text = basic::Str(activity) + basic::Str(line + 1);
      for (Int16 c = 1; c <= count && c <= gK1LineBuffer.UBound(); ++c) text += " " + basic::Str(gK1LineBuffer(c));
      const Int16 before = gLastDevError;
      gLastDevError = 0;
      const Int16 f = Free_File();
      File_Open_Append(f, K1_Line_Log_Path());
      Dev_Print_Line(f, text);
      const Int16 failed = gLastDevError;
      gLastDevError = 0;
      File_Close(f);
      gLastDevError = before;
      if (failed == 0) return;
      Show_Message(475, "^1" + K1_Line_Log_Path());
    }
    // 7. Stored, and the change posted into the line's target row.
    basic::Array1<double> old{{1, 40}};
    Int16 held = 0;
    Get_K1_Line_Values(block, line, old, held);
    Store_K1_Line_Values(block, line, gK1LineBuffer);
    const Int16 tw = static_cast<Int16>(target / 100), tr = static_cast<Int16>(target % 100);
    // A line without a target row posts nothing; the totals of the < 10% owners take it all the same.
    const bool posts = tw >= 1 && tr >= 1;
    // The change is that of the amounts: a not-applicable or blank mark of the line posts nothing,
    // and only an amount the line posts makes the target a fed row (a line of 0 under a row of
    // entered amounts leaves it an input row with them), as a line typed on the K-1 worksheet.
    auto amount = [](double x) { return x != 0 && !basic::Is_NA(x) && !basic::Is_Blank_Mark(x) ? x : 0.0; };
    for (Int16 c = 1; posts && c <= count && c <= 40; ++c) {
      const double posted = amount(gK1LineBuffer(c)), change = posted - amount(old(c));
      if (change == 0) continue;
      // A target cell that holds a mark takes the amount in its place.
      const double v = amount(Cell_Value(tw, tr, c)) + change;
      Put_Cell_Value(tw, tr, c, v);
      if (posted != 0 && amount(v) != 0) {
        Put_Row_Type(tw, tr, rtFed);
        if (gWorksheetInUse(tw) != -1) {
          gWorksheetInUse(tw) = -1;
          Activate_Worksheet(Number_Text(tw));
          // The walk leaves a worksheet already in use alone: the target's choices take their
          // defaults here, as those of any worksheet put in use do (and as the plan read from its
          // file has them).
          const Int16 keep = gCurrentWorksheet;
          gCurrentWorksheet = tw;
          Set_Choice_Defaults();
          gCurrentWorksheet = keep;
        }
      }
    }
    if (posts && Capital_Gain_Target(tw, tr)) gCapGainCheckNeeded = -1;
    if (posts && Row_Type_Of(tw, tr) == rtFed) Show_Row_Caption(tw, tr, gRowBulletStar);
    if (activity >= gActivityFlags.LBound(1) && activity <= gActivityFlags.UBound(1) && gActivityFlags(activity, 3) == 2)
      for (Int16 c = 1; c <= count && c <= 40; ++c) gUnder10OwnerTotals(line, c) += gK1LineBuffer(c) - old(c);
  } catch (const basic::RuntimeError& e) {
    std::string context;
    Report_Error(static_cast<Int16>(e.number()), e.line(), context);
  }
}
