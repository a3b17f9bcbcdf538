// The math calculator's rules.

#include "kvwin/worksheet/KVCALCTR.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVWSWIN.h"

using basic::Int16;

basic::Int32 gCalculatorLeft = 0, gCalculatorTop = 0;
KV_PROGRAM_STATE(gCalculatorLeft, gCalculatorTop);

std::function<void()>& Calculator_Window_Hook() {
  static std::function<void()> hook;
  return hook;
}

namespace {

// The largest magnitude the readout's decimal conversion takes.
constexpr double kDecimalLimit = 7.9228162514264337593543950335e28;

double Value_Of(const std::string& text) { return basic::Val(text); }

std::string Text_Form(double v) { return basic::CStr(v); }

bool Is_Digit_Key(const std::string& k) { return k.size() == 1 && std::isdigit(static_cast<unsigned char>(k[0])); }

bool Operand_Entered(const Calculator_State& c) {
  const std::string& k = c.Last_Key;
  return Is_Digit_Key(k) || k == "." || k == "%" || k == "+/&-" || k == "Edit" || (!k.empty() && k[0] == 'M');
}

bool Starts_New_Number(const Calculator_State& c) {
  const std::string& k = c.Last_Key;
  return (!k.empty() && k[0] == 'M') || k == c.Pending_Operator || k == "%" || k == "=";
}

void Caret_Before_Point(Calculator_State& c) {
  const size_t p = c.Readout.find('.');
  c.Caret = p == std::string::npos ? static_cast<int>(c.Readout.size()) : static_cast<int>(p);
}

void Set_Readout(Calculator_State& c, const std::string& text) {
  c.Readout = text;
  c.Caret = static_cast<int>(text.size());
  Calculator_Readout_Change(c);
}

void Clear_All(Calculator_State& c) {
  c.Operand_Count = 1;
  c.Accumulator = 0;
  c.Pending_Operator = "=";
  Set_Readout(c, "0.");
  Caret_Before_Point(c);
}

// Plain decimal digits of a value in exponent form; empty when it does not convert or is 0.
std::string Decimal_Digits(double v) {
  if (!(std::fabs(v) < kDecimalLimit)) return "";
  const int whole = v == 0 ? 1 : std::max(1, static_cast<int>(std::floor(std::log10(std::fabs(v)))) + 1);
  const int decimals = std::clamp(28 - whole, 0, 28);
  char buf[80];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string t = buf;
  if (t.find('.') != std::string::npos) {
    while (!t.empty() && t.back() == '0') t.pop_back();
  }
  if (Value_Of(t) == 0) return "";
  return t;
}

}  // namespace

Calculator_State& Calculator() {
  static Calculator_State state;
  return state;
}

void Calculator_Readout_Change(Calculator_State& c) {
  std::string& t = c.Readout;
  // 1. Exponent form becomes plain digits.
  const size_t e = t.find_first_of("Ee");
  if (e != std::string::npos) {
    const bool negative_exponent = e + 1 < t.size() && t[e + 1] == '-';
    const std::string digits = Decimal_Digits(Value_Of(t));
    if (digits.empty()) {
      Show_Message(negative_exponent ? 643 : 644, "");
      c.Operand_Count = 1;
      c.Accumulator = 0;
      c.Pending_Operator = "=";
      t = "0.";
      c.Caret = 1;
      return;
    }
    t = digits;
    c.Caret = static_cast<int>(t.size());
  }
  // 2. A minus inside moves to the front.
  const size_t minus = t.find('-', 1);
  if (minus != std::string::npos && minus > 0) {
    t = "-" + t.substr(0, minus) + t.substr(minus + 1);
    c.Caret = 2;
  }
  // 3. Always a point.
  if (t.find('.') == std::string::npos) {
    t += '.';
    c.Caret = static_cast<int>(t.size()) - 1;
  }
  const int point = static_cast<int>(t.find('.'));
  // 4. Zero shows as "0." with the caret after the zero.
  if (Value_Of(t) == 0 && c.Caret <= point && t.find_first_of("123456789") == std::string::npos) {
    t = "0.";
    c.Caret = 1;
    return;
  }
  // 5. No zero before the point of a negative number, no leading zero before whole digits.
  if (t.size() >= 2 && t[0] == '-' && t[1] == '0') {
    t = "-" + t.substr(2);
    c.Caret = 2;
  } else if (!t.empty() && t[0] == '0' && point > 1) {
    t.erase(0, 1);
    c.Caret = 1;
  }
}

void Load_Calculator(Calculator_State& c) {
  Busy_Cursor_On();
  c.Operand_Count = 1;
  c.Pending_Operator = "=";
  c.Last_Key = "=";
  c.Closed = false;
  Set_Readout(c, Text_Form(Value_Of(gCalculatorValue)));
  Caret_Before_Point(c);
  c.Accumulator = Value_Of(c.Readout);
  Busy_Cursor_Off();
}

void Calculator_Digit(Calculator_State& c, char digit) {
  if (Starts_New_Number(c)) Set_Readout(c, "");
  if (c.Last_Key == "=") c.Pending_Operator = "=";
  c.Last_Key = std::string(1, digit);
  if (c.Readout.size() >= 32) return;
  c.Readout.insert(static_cast<size_t>(c.Caret), 1, digit);
  ++c.Caret;
  Calculator_Readout_Change(c);
}

void Calculator_Edit_Key(Calculator_State& c, int key) {
  if (c.Last_Key == "=") c.Pending_Operator = "=";
  c.Last_Key = "Edit";
  const int size = static_cast<int>(c.Readout.size());
  switch (key) {
    case 8:
      if (c.Caret > 0) {
        c.Readout.erase(static_cast<size_t>(c.Caret - 1), 1);
        --c.Caret;
        Calculator_Readout_Change(c);
      }
      break;
    case 46:
      if (c.Caret < size) {
        c.Readout.erase(static_cast<size_t>(c.Caret), 1);
        Calculator_Readout_Change(c);
      }
      break;
    case 37: c.Caret = std::max(0, c.Caret - 1); break;
    case 39: c.Caret = std::min(size, c.Caret + 1); break;
    case 36: c.Caret = 0; break;
    case 35: c.Caret = size; break;
    default: break;
  }
}

void Calculator_Operator(Calculator_State& c, const std::string& op) {
  // 1. and 2.
  double x = Value_Of(c.Readout);
  if (Operand_Entered(c)) ++c.Operand_Count;
  // 3.
  const bool repeat = op == "=" && c.Last_Key == "=";
  if (op == "=" || c.Operand_Count == 2) {
    if (repeat) std::swap(c.Accumulator, x);
    const std::string& p = c.Pending_Operator;
    if (p == "+") {
      Set_Readout(c, Text_Form(x + c.Accumulator));
    } else if (p == "-") {
      Set_Readout(c, Text_Form(c.Accumulator - x));
    } else if (p == "X") {
      Set_Readout(c, Text_Form(x * c.Accumulator));
    } else if (p == "/") {
      if (x != 0) {
        Set_Readout(c, Text_Form(c.Accumulator / x));
      } else {
        Show_Message(642, "");
        Clear_All(c);
        if (repeat) std::swap(c.Accumulator, x);
        c.Last_Key = "C";
        return;
      }
    }
    if (repeat) std::swap(c.Accumulator, x);
    c.Operand_Count = 1;
  }
  // 4. to 7.
  Caret_Before_Point(c);
  if (!repeat) c.Accumulator = op == "=" ? x : Value_Of(c.Readout);
  if (op != "=") c.Pending_Operator = op;
  c.Last_Key = op;
}

void Calculator_Function(Calculator_State& c, const std::string& f) {
  const double v = Value_Of(c.Readout);
  if (f == "C") {
    Clear_All(c);
  } else if (f == "C&E") {
    Set_Readout(c, "0.");
  } else if (f == "M&C") {
    c.Memory = 0;
  } else if (f == "M&R") {
    Set_Readout(c, Text_Form(c.Memory));
  } else if (f == "M&S") {
    c.Memory = v;
  } else if (f == "M&+") {
    if (std::isfinite(c.Memory + v)) c.Memory += v;
    else Show_Message(644, "");
  } else if (f == "%") {
    Set_Readout(c, Text_Form(v / 100));
  } else if (f == "+/&-") {
    Set_Readout(c, Text_Form(-v));
  } else if (f == ".") {
    if (Starts_New_Number(c)) Set_Readout(c, "");
  }
  // 3. to 5.
  Caret_Before_Point(c);
  if (f == ".") ++c.Caret;
  if (c.Last_Key == "=") c.Pending_Operator = "=";
  c.Last_Key = f;
}

void Calculator_Enter(Calculator_State& c) {
  // 1. and 2.
  if (Operand_Entered(c)) Calculator_Operator(c, "=");
  gCalculatorValue = Text_Form(Value_Of(c.Readout));
  c.Readout = gCalculatorValue;
  // 3. A value that needs an exponent is not handed over.
  if (gCalculatorValue.find('E') != std::string::npos) return;
  // 4. to 6. The digits before the point against the dollar digits.
  const size_t point = c.Readout.find('.');
  const int digits_end = point == std::string::npos ? static_cast<int>(c.Readout.size()) : static_cast<int>(point);
  const int n = digits_end - (c.Readout[0] == '-' ? 1 : 0);
  if (n > gDollarDigits) {
    Show_Message(641, "^1" + std::to_string(n) + "^2" + std::to_string(gDollarDigits));
    return;
  }
  gCalculatorEntered = -1;
  c.Closed = true;
}

void Calculator_Key_Press(Calculator_State& c, char ch) {
  const char k = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (std::isdigit(static_cast<unsigned char>(k))) return Calculator_Digit(c, k);
  switch (k) {
    case '=': case '+': case '-': return Calculator_Operator(c, std::string(1, k));
    case 'X': case '*': return Calculator_Operator(c, "X");
    case '/': case '\\': return Calculator_Operator(c, "/");
    case 'C': return Calculator_Function(c, "C");
    case 'E': return Calculator_Function(c, "C&E");
    case 'R': return Calculator_Function(c, "M&R");
    case 'S': return Calculator_Function(c, "M&S");
    case '%': return Calculator_Function(c, "%");
    case '.': return Calculator_Function(c, ".");
    case 27: c.Closed = true; return;
    case 13: return Calculator_Enter(c);
    case 8: return Calculator_Edit_Key(c, 8);
    default: return;
  }
}
