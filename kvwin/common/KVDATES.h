#pragma once
// Date entry: typing into the date masks "__/__/____" and "__/__/__" one keystroke at a time, the
// check of a typed date, and the text of a stored date value.

#include <cmath>
#include <string>

#include "platform/basic/basic.h"

constexpr const char* kLongDateMask = "__/__/____";
constexpr const char* kShortDateMask = "__/__/__";

// A text box or an edited grid cell: its text and selection (start 0-based, the caret after
// that many characters).
class Date_Entry_Control {
 public:
  virtual ~Date_Entry_Control() = default;
  virtual std::string Text() const = 0;
  virtual void Set_Text(const std::string& text) = 0;
  virtual basic::Int32 Sel_Start() const = 0;
  virtual basic::Int32 Sel_Length() const = 0;
  // Places the caret after that many characters with nothing selected.
  virtual void Set_Caret(basic::Int32 position) = 0;
};

// The mask in use: the short one for narrow cells (whole dollars, 7 dollar digits) outside the
// security analyzer.
std::string Date_Mask();
// Handles one key (46 Delete, 8 Backspace, "0"-"9", "/"); always returns 0, so the key itself never
// reaches the control.
basic::Int16 Date_Mask_Key(Date_Entry_Control& control, basic::Int16 key_code);
// "mm/dd/yyyy" with month 1-12, year 1900-2100 and a day of that month.
basic::Int16 Is_Valid_Date(const std::string& text);
void Date_Value_Text(const double& date_value, std::string& text);
// A date's value as a cell holds it (yyyy.mmdd): the double nearest to it, which is also the value
// its text in a client file reads back as (year + month / 100 + day / 10000 can miss it by one bit).
inline double Date_Value(int year, int month, int day) { return (year * 10000.0 + month * 100.0 + day) / 10000.0; }
// A stored date moved by whole years, as a date value again (date + years can miss it by a bit, so
// that the plan saved and the plan its file gives back would hold two dates).
inline double Date_Shifted_Years(double date_value, double years) {
  return (std::round(date_value * 10000.0) + years * 10000.0) / 10000.0;
}
