// The Calculation Options dialog's rules and the re-rounding of stored amounts.

#include "kvwin/plan/KVCALOPS.h"

#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1POST.h"
#include "kvwin/analyzer/KVLOTS.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVWINDOW.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVCALCOPT.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVINSTALL.h"
#include "kvwin/startup/KVSTARTVARS.h"
#include "kvwin/worksheet/KVCLOSESLOT.h"
#include "kvwin/worksheet/KVWSVIEW.h"

Int16 gCalcOptionsChanged = 0;
KV_WORKING_STATE(gCalcOptionsChanged);

namespace {

std::string Plain_Number(double v) { return Settings_Number(v); }

double Box_Limit(int box) {
  switch (box) {
    case 3: return gCpiAdjustPercent;
    case 4: return gOasdiBase;
    case 5: return gCompensationLimit;
    case 6: return gDeductionLimit;
    case 7: return g401kLimit;
    default: return g401kCatchUpLimit;
  }
}

double& Box_Target(int box) {
  switch (box) {
    case 3: return gCpiAdjustPercent;
    case 4: return gOasdiBase;
    case 5: return gCompensationLimit;
    case 6: return gDeductionLimit;
    case 7: return g401kLimit;
    default: return g401kCatchUpLimit;
  }
}

// The program year's figure below which a limit is refused, its name and its word.
struct Box_Minimum {
  const char* key;
  const char* name;
  const char* word;
};
const Box_Minimum kMinimums[9] = {{}, {}, {}, {},
                                  {"Oasdi", " Maximum OASDI Contribution Base", " Base"},
                                  {"E_Limit", " Retirement Plan Compensation Limit", " Limit"},
                                  {"Keogh_Limit", " Retirement Plan Deduction Limit", " Limit"},
                                  {"S401K_Limit", " 401(k) Limit", " Limit"},
                                  {"S401K_Catch_Up_Limit", " 401(k) Catch-Up Limit", " Limit"}};

const size_t kMaxLength[9] = {0, 0, 0, 12, 6, 6, 5, 5, 5};

std::string Year_Text(long y) { return std::to_string(y); }

}  // namespace

std::array<std::string, 13> Calops_Form_Captions() {
  return {"",
          "Number of Dollar Digits (7-10) . . . . . . . . . . . . . . . . . . . . .",
          "Inflation Percent (2000 and after) . . . . . . . . . . . . . . . . . . .",
          "2000 Consumer Price Index Adjustment . . .",
          "2000 Maximum OASDI Contribution Base . . . . . . . . .",
          "2000 Retirement Plan Compensation Limit . . . . . . . .",
          "2000 Retirement Plan Deduction Limit . . . . . . . . . . . . .",
          "2000 401(k) Limit . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . .",
          "2000 401(k) Catch-Up Limit . . . . . . . . . . . . . . . . . . . . . . . .",
          "1999 Second Quarter Underpayment Penalty Rate .",
          "1999 Third Quarter Underpayment Penalty Rate . . .",
          "1999 Fourth Quarter Underpayment Penalty Rate . .",
          "2000 First Quarter Underpayment Penalty Rate . . . ."};
}

bool Limits_Editable() { return gOnlineMode == 0 && (gNetworkInstall == 0 || gAdminMode != 0); }

void Calops_Load(Calops_State& s) {
  Busy_Cursor_On();
  s.label = Calops_Form_Captions();
  // 3. Cents; 4. dollar digits.
  s.cents = gCentsOption == 2;
  s.digits_index = basic::I16(gDollarDigits - 7);
  if (s.digits_index < 0 || s.digits_index > 3) s.digits_index = 1;
  // 5. The years of the captions.
  const long next = gProgramYear + 1;
  s.label[2] = s.label[2].substr(0, 19) + Year_Text(next) + s.label[2].substr(23);
  for (int i : {3, 4, 5, 6, 7, 8, 12}) s.label[i] = Year_Text(next) + s.label[i].substr(4);
  for (int i : {9, 10, 11}) s.label[i] = Year_Text(gProgramYear) + s.label[i].substr(4);
  // 6. Inflation as a whole percent.
  s.inflation = Plain_Number(gInflationRate * 100);
  // 7. The limits.
  s.limits_editable = Limits_Editable();
  for (int b = 3; b <= 8; ++b) s.box[b] = Plain_Number(Box_Limit(b));
  s.fq_rate = Plain_Number(gFqRate);
  Calops_Inflation_Caption(s);
  // 8.
  s.accepted = s.box;
  // 10.
  gCalcOptionsChanged = 0;
  Busy_Cursor_Off();
}

void Calops_Inflation_Caption(Calops_State& s) {
  const long year = gProgramYear + (basic::Val(s.box[3]) != 0 ? 2 : 1);
  s.label[2] = s.label[2].substr(0, 19) + Year_Text(year) + s.label[2].substr(23);
}

bool Calops_Validate_Box(Calops_State& s, int box) {
  static bool guard = false;
  if (guard || box < 3 || box > 8) return true;
  guard = true;
  bool accepted = true;
  const double value = basic::Val(s.box[box]);
  s.box[box] = Plain_Number(value);
  const std::string label_year = s.label[box].substr(0, 4);
  if (box == 3) {
    if (basic::Abs(value) >= 100) {
      Show_Message(242, "^1" + label_year);
      accepted = false;
    }
  } else if (value != 0) {
    const double minimum = Published_Limit(gProgramYear, kMinimums[box].key);
    if (value < minimum) {
      const long year = static_cast<long>(basic::Val(label_year));
      Show_Message(243, "^1" + label_year + kMinimums[box].name + "^2" + Year_Text(year - 1) + kMinimums[box].word +
                            "^3" + basic::Format(minimum, "$#,##0"));
      accepted = false;
    }
  }
  if (accepted) s.accepted[box] = s.box[box];
  else s.box[box] = s.accepted[box];
  guard = false;
  return accepted;
}

int Calops_Validate_Combo(std::string& text, int combo) {
  // A whole number, half to even; a text beyond the list's numbers keeps its own number.
  const double value = basic::Val(text);
  if (!(std::abs(value) < 32767.5)) return -1;
  const Int16 n = basic::CInt(value);
  text = std::to_string(n);
  if (combo == 2) return n >= 0 && n <= 9 ? n : -1;
  if (n == 0) return 0;
  return n >= 3 && n <= 14 ? n - 2 : -1;
}

void Calops_Box_Key(int box, std::string& text, int& start, int length, char key) {
  const bool digit = key >= '0' && key <= '9';
  const bool sign_or_point = box == 3 && (key == '-' || key == '.');
  if (!digit && !sign_or_point) return;
  if (sign_or_point) {
    const size_t at = text.find(key);
    const bool inside = at != std::string::npos && static_cast<int>(at) >= start &&
                        static_cast<int>(at) < start + length;
    if (at != std::string::npos && !inside) {
      // A second point moves the caret behind the first; a second minus removes the sign.
      if (key == '.') {
        start = static_cast<int>(at) + 1;
      } else {
        text.erase(0, 1);
        start = start > 0 ? start - 1 : 0;
      }
      return;
    }
  }
  if (length > 0) {
    text.erase(start, length);
  } else if (key == '-') {
    text.insert(0, 1, '-');
    start = start + 1;
    return;
  } else if (text.size() >= kMaxLength[box]) {
    text.pop_back();
    if (digit) start = static_cast<int>(text.size());
  }
  if (digit && start == 0 && !text.empty() && text[0] == '-') start = 1;
  if (start > static_cast<int>(text.size())) start = static_cast<int>(text.size());
  text.insert(start, 1, key);
  start = start + 1;
}

bool Calops_Entries_Differ(const Calops_State& s) {
  if (basic::Val(s.inflation) / 100 != gInflationRate) return true;
  if (s.digits_index + 7 != gDollarDigits) return true;
  for (int b = 3; b <= 8; ++b)
    if (basic::Val(s.box[b]) != Box_Limit(b)) return true;
  return basic::Val(s.fq_rate) != gFqRate;
}

void Calops_OK(Calops_State& s) {
  // 2. The options and, where they may change, the limits.
  if (Calops_Entries_Differ(s)) {
    gCalcOptionsChanged = basic::True;
    gDollarDigits = basic::I16(s.digits_index + 7);
    gInflationRate = basic::Val(s.inflation) / 100;
    if (s.limits_editable && Limits_Editable()) {
      for (int b = 3; b <= 8; ++b) Box_Target(b) = basic::Val(s.box[b]);
      gFqRate = basic::Val(s.fq_rate);
    }
  }
  // 3. Cents on or off re-rounds every stored amount.
  if (s.cents && gCentsOption == 0) {
    gCalcOptionsChanged = basic::True;
    gCentsOption = 2;
    gRoundScale = 100;
    Round_All_Amounts();
  } else if (!s.cents && gCentsOption > 0) {
    gCalcOptionsChanged = basic::True;
    gCentsOption = 0;
    gRoundScale = 1;
    Round_All_Amounts();
  }
  // 4.
  if (!s.saving) s.unloaded = true;
}

void Calops_Cancel(Calops_State& s) {
  if (Calops_Entries_Differ(s) || s.cents != (gCentsOption == 2)) Show_Message(666, "^1calculation option");
  s.unloaded = true;
}

void Calops_Save(Calops_State& s, const std::function<bool(int, const std::string&, const std::string&)>& write) {
  s.saving = true;
  Calops_OK(s);
  bool ok = write(0, "Decimals", Plain_Number(gCentsOption));
  ok = write(0, "Digits", Plain_Number(gDollarDigits)) && ok;
  ok = write(0, "Inflation", Plain_Number(gInflationRate)) && ok;
  if (s.limits_editable && Limits_Editable())
    ok = Write_Settings_Limits([&](const std::string& k, const std::string& v) { return write(1, k, v); }) && ok;
  if (ok) Show_Message(610, "^1calculation options");
  else Show_Message(587, "");
  s.unloaded = true;
  s.saving = false;
}

std::function<bool(int, const std::string&, const std::string&)>& Calculation_Settings_Writer() {
  static std::function<bool(int, const std::string&, const std::string&)> writer;
  return writer;
}

void Round_All_Amounts() {
  Trap_Void([&] {
    Busy_Cursor_On();
    auto round = [](double& v) {
      if (basic::Is_NA(v) || basic::Is_Blank_Mark(v)) return;
      v = Round_Amount(v);
    };
    // 2. The worksheets in use; dates and plain numbers keep their digits.
    for (Int16 w = 1; w <= 190; ++w) {
      if (gWorksheetInUse(w) != -1) continue;
      if (Is_Res_Spec_Ws(w) != 0 || Is_Nonres_Spec_Ws(w) != 0) continue;
      for (Int16 r = 1; r <= gWorksheetRowCount(w); ++r) {
        const Int16 t = Row_Type_Of(w, r);
        if (t == rtDate || t == rtPlainInput || t == rtPlainFed || t == rtPlainCalculated) continue;
        for (Int16 c = 1; c <= 20; ++c) {
          double v;
          Get_Cell_Value(w, r, c, v);
          const double before = v;
          round(v);
          if (!basic::Same_Bits(v, before)) Put_Cell_Value(w, r, c, v);
        }
      }
    }
    // 3.
    gPostToTargets = 0;
    // 4. The K-1 values of every activity with a K-1 block.
    for (Int16 a = 1; a <= gActivityCount; ++a) {
      Int16 block = 0;
      Get_K1_Block(a, block);
      if (block == 0) continue;
      for (Int16 c = 1; c <= 20; ++c)
        for (Int16 line = 1; line <= 62; ++line) round(gK1Blocks(block, c, line));
    }
    // 5. Activity items whose window worksheet is active.
    const Int16 blocks = basic::I16(gWorksheetRowCount(46) - 3);
    for (Int16 item = 1; item <= 500; ++item) {
      if (gWorksheetInUse(213 + item) != -1) continue;
      for (Int16 b = 1; b <= blocks && b <= 4; ++b)
        for (Int16 c = 1; c <= 20; ++c) round(gActivityValues(item, b, c));
    }
    // 6. Custom subworksheets: values other than 0 outside plain-number and date rows.
    for (Int16 n = 1; n <= 100; ++n) {
      const Int16 w = basic::I16(gFirstCustomWs + n - 1);
      if (gWorksheetInUse(w) == 0) continue;
      Custom_Ws_Record& rec = gCustomWsRecords(n);
      for (Int16 r = 1; r <= gWorksheetRowCount(w) && r <= 52; ++r) {
        const Int16 t = rec.RowType(r);
        if (t == rtPlainInput || t == rtPlainFed || t == rtDate) continue;
        for (Int16 c = 1; c <= 20; ++c)
          if (rec.Value(r, c) != 0) round(rec.Value(r, c));
      }
    }
    // 7. Security lots.
    for (auto& lot : gSecurityLots) {
      round(lot.SalesPrice);
      round(lot.CostBasis);
    }
    // 8. The activity list windows show amounts of the old precision.
    for (Int16 window : {kActivityListWs, kActivityItemListWs}) {
      Int16 slot = 0;
      Find_Ws_Window(window, slot);
      if (slot != 0) Close_Slot_Window(slot);
    }
    Busy_Cursor_Off();
  });
}
