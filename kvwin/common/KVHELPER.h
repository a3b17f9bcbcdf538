#pragma once
// Shared small services: the nesting busy cursor, the rounding of money amounts and the text
// helpers. Positions are 1-based.

#include <cmath>
#include <functional>
#include <string>

#include "platform/basic/basic.h"

// Mouse pointer codes of the application-wide pointer.
constexpr basic::Int16 kPointerDefault = 0;
constexpr basic::Int16 kPointerHourglass = 11;

extern basic::Int16 gBusyCount;     // Busy_Cursor_On calls not yet matched
extern basic::Int16 gSavedPointer;  // the pointer before the outermost Busy_Cursor_On

// The application-wide pointer. The window layer installs the real one at start-up; the default
// keeps the code in a variable only.
struct Pointer_Interface {
  std::function<basic::Int16()> get;
  std::function<void(basic::Int16)> set;
};
Pointer_Interface& Mouse_Pointer_Interface();
basic::Int16 Mouse_Pointer();
void Set_Mouse_Pointer(basic::Int16 code);
// Count 0, default pointer, the variable-backed interface (tests).
void Reset_Busy_Cursor();

void Busy_Cursor_On();
void Busy_Cursor_Off();

// Runs `f`. A lack of memory (a failed allocation or run-time error 7) turns the busy cursor off and
// is told with message 609; a form that unloaded itself while it loaded (error 364) is no error; any
// other failure goes on to the error report.
void Out_Of_Memory_Told(const std::function<void()>& f);

extern basic::Int16 gRoundScale;  // 1 whole dollars, 100 cents (the plan's)

// Reports the overflow of a rounding that gives no finite amount (error 6) and gives 0.
double Round_Amount_Overflow();

// Rounds half away from zero to whole dollars (gRoundScale 1) or cents (100); the threshold lies
// 0.000001 of the unit below the half. The engine rounds nearly every amount it works: the rounding
// is inline, and a scale of 1 spares the product and the quotient, which change nothing then.
inline double Round_Amount(double x) {
  const double scale = gRoundScale;
  const double half = x > 0 ? 0.500001 : (x < 0 ? -0.500001 : 0.0);  // Sgn(x) * 0.500001
  const double r = scale == 1 ? std::trunc(x + half) : std::trunc(x * scale + half) / scale;
  if (std::isfinite(r)) [[likely]]
    return r;
  return Round_Amount_Overflow();
}
basic::Int32 Min_Long(basic::Int32 a, basic::Int32 b);

std::string Remove_Commas(const std::string& text);
// A typed amount reduced for parsing: blanks, a leading tab and "$" go, "(...)" or a leading "-"
// become one leading "-".
std::string Normalize_Number_Text(const std::string& text);
// The number written just before position (the row number before the "." of a pair list); a
// position below 2 shows message 539 and gives 0.
basic::Int16 Number_Before_Pos(const std::string& text, basic::Int16 position);
std::string Trim_Nul(const std::string& text);
// The first token: start at the first character that is not a blank or tab, end at the next
// delimiter character after it (length + 1 when none); both 0 for a text of blanks and tabs.
void Find_Token(const std::string& text, const std::string& delimiters, basic::Int16& start, basic::Int16& end);
// Every occurrence of find replaced, searching again from the start after each replacement; an
// empty find, or a replacement that holds find, returns the text with one pass of replacements.
std::string Replace_All(const std::string& text, const std::string& find, const std::string& replacement);
// Doubles (flag set) or undoubles (flag clear) every occurrence of the character.
std::string Double_Occurrences(const std::string& text, char character, basic::Int16 double_flag);
// Puts the insert in place of the two characters after the first word and its blank.
std::string Put_After_First_Word(const std::string& text, const std::string& insert);
std::string Quote_If_Spaces(const std::string& text);
