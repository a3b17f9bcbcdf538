// Busy cursor, rounding and text helpers.
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <cmath>
#include <new>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/plan/KVPLAN.h"

using basic::Int16;
using basic::Int32;

Int16 gBusyCount = 0;
KV_PROGRAM_STATE(gBusyCount);
Int16 gSavedPointer = kPointerDefault;
KV_PROGRAM_STATE(gSavedPointer);

namespace {
Int16 g_pointer = kPointerDefault;
KV_PROGRAM_STATE(g_pointer);

Pointer_Interface variable_pointer() {
  return Pointer_Interface{[] { return g_pointer; }, [](Int16 c) { g_pointer = c; }};
}

// Positions are 16-bit: a longer text is an overflow.
void check_length(const std::string& text) {
  if (text.size() > 32767) basic::Raise(basic::errOverflow);
}
}  // namespace

Pointer_Interface& Mouse_Pointer_Interface() {
  static Pointer_Interface p = variable_pointer();
  return p;
}

Int16 Mouse_Pointer() { return Mouse_Pointer_Interface().get ? Mouse_Pointer_Interface().get() : kPointerDefault; }

void Set_Mouse_Pointer(Int16 code) {
  if (Mouse_Pointer_Interface().set) Mouse_Pointer_Interface().set(code);
}

void Reset_Busy_Cursor() {
  gBusyCount = 0;
  gSavedPointer = kPointerDefault;
  g_pointer = kPointerDefault;
  Mouse_Pointer_Interface() = variable_pointer();
}

void Busy_Cursor_On() {
  Trap_Void([] {
    gBusyCount = basic::I16(gBusyCount + 1LL);
    if (Mouse_Pointer() == kPointerHourglass) return;
    gSavedPointer = Mouse_Pointer();
    Set_Mouse_Pointer(kPointerHourglass);
  });
}

void Busy_Cursor_Off() {
  Trap_Void([] {
    if (gBusyCount > 0) --gBusyCount;
    if (gBusyCount != 0) return;
    Set_Mouse_Pointer(gSavedPointer);
  });
}

void Out_Of_Memory_Told(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::bad_alloc&) {
    Busy_Cursor_Off();
    Show_Message(609, "");
  } catch (const basic::RuntimeError& e) {
    if (e.number() == basic::errOutOfMemory) {
      Busy_Cursor_Off();
      Show_Message(609, "");
      return;
    }
    if (e.number() == 364) return;
    throw;
  }
}

double Round_Amount_Overflow() {
  return Trap(0.0, []() -> double { basic::Raise(basic::errOverflow); });
}

Int32 Min_Long(Int32 a, Int32 b) { return b < a ? b : a; }

std::string Remove_Commas(const std::string& text) { return basic::Replace(text, ",", ""); }

std::string Normalize_Number_Text(const std::string& text) {
  return Trap(std::string(), [&] {
    std::string t = basic::Trim(text);
    bool negative = false;
    if (!t.empty() && t[0] == '\t') t.erase(0, 1);
    if (!t.empty() && t[0] == '$') t.erase(0, 1);
    if (t.size() >= 2 && t.front() == '(' && t.back() == ')') {
      t = t.substr(1, t.size() - 2);
      negative = true;
    } else if (!t.empty() && t[0] == '-') {
      t.erase(0, 1);
      negative = true;
    }
    if (!t.empty() && t[0] == '$') t.erase(0, 1);
    return negative ? "-" + t : t;
  });
}

Int16 Number_Before_Pos(const std::string& text, Int16 position) {
  return Trap(Int16(0), [&]() -> Int16 {
    check_length(text);
    if (position < 2) {
      Show_Message(539, "");
      return 0;
    }
    long i = position - 1;
    while (i > 1 && i <= basic::Len(text) && text[static_cast<size_t>(i - 1)] != ' ') --i;
    if (i >= 1 && i <= basic::Len(text) && text[static_cast<size_t>(i - 1)] == ' ') ++i;
    std::string piece = basic::Mid(text, i, position - i);
    return basic::CInt(basic::Val(piece));
  });
}

std::string Trim_Nul(const std::string& text) {
  size_t p = text.find('\0');
  return p == std::string::npos ? text : text.substr(0, p);
}

void Find_Token(const std::string& text, const std::string& delimiters, Int16& start, Int16& end) {
  start = 0;
  end = 0;
  Trap_Void([&] {
    check_length(text);
    size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos) return;
    start = end = static_cast<Int16>(i + 1);
    size_t d = text.find_first_of(delimiters, i + 1);
    end = static_cast<Int16>(d == std::string::npos ? text.size() + 1 : d + 1);
  });
}

std::string Replace_All(const std::string& text, const std::string& find, const std::string& replacement) {
  // A search that starts over never ends for an empty find or a replacement holding find; those
  // get one pass from left to right instead.
  if (find.empty() || replacement.find(find) != std::string::npos) return basic::Replace(text, find, replacement);
  std::string t = text;
  size_t p = t.find(find);
  while (p != std::string::npos) {
    t = t.substr(0, p) + replacement + t.substr(p + find.size());
    p = t.find(find);
  }
  return t;
}

std::string Double_Occurrences(const std::string& text, char character, Int16 double_flag) {
  std::string t = text;
  size_t pos = 0;
  while (true) {
    size_t p = t.find(character, pos);
    if (p == std::string::npos) return t;
    bool pair = p + 1 < t.size() && t[p + 1] == character;
    if (double_flag) {
      if (!pair) t.insert(p + 1, 1, character);
    } else if (pair) {
      t.erase(p + 1, 1);
    }
    pos = p + 2;
  }
}

std::string Put_After_First_Word(const std::string& text, const std::string& insert) {
  size_t first = text.find_first_not_of(' ');
  size_t blank = first == std::string::npos ? std::string::npos : text.find(' ', first);
  if (blank == std::string::npos) return insert + (text.size() > 2 ? text.substr(2) : std::string());
  std::string rest = blank + 3 < text.size() ? text.substr(blank + 3) : std::string();
  return text.substr(0, blank + 1) + insert + rest;
}

std::string Quote_If_Spaces(const std::string& text) {
  if (text.find(' ') != std::string::npos && (text.empty() || text[0] != '"')) return "\"" + text + "\"";
  return text;
}
