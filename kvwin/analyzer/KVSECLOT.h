#pragma once
// The security transaction analyzer's lots and the page setup of its printout, as a plan file
// carries them (records "AT", "AF", "AL", "AY", "AR", "AP", "AZ"), with the operations every part of
// the analyzer, the file reader and writer, the report and the calculator share: the holding-period
// classing, the date arithmetic, the include-in-case texts both ways and the amount format.

#include <functional>
#include <string>
#include <vector>

#include "platform/basic/basic.h"

struct SecurityLot {
  double SalesPrice = 0;
  double CostBasis = 0;
  basic::Int32 IncludeInCase = -1;   // Include_In_Case_Mask: bit i = case group i + 1; -1 every case; 0 none
  std::string DateAcquired;          // "mm/dd/yyyy", ten NUL characters when none
  std::string DateSold;
  basic::Int16 HoldingClass = 0;     // Holding_Period_Class
  basic::Int16 HoldingOverride = 0;  // -1: the class was chosen by hand and classing keeps it
  basic::Int16 Owner = 0;            // 0 joint, 1 taxpayer, 2 spouse
  std::string Description;           // 36 characters, blank-padded
  basic::Int16 YearSold = 0;         // of the effective sale date (derived)
  basic::Int16 MonthSold = 0;
  bool operator==(const SecurityLot&) const = default;
};

// Holding_Period_Class codes.
enum Holding_Period_Class : basic::Int16 {
  hpNone = 0,             // a date is missing or not valid
  hpShortPostMay2003 = 1, // short term sold 05/06/2003 to 12/31/2003
  hpShortTerm = 2,
  hpRate28 = 3,           // 28% rate long term
  hpOtherLong = 4,
  hpFiveYear = 5,         // five-year gain, purchased before 2001
  hpReserved = 6,
  hpLongPostMay2003 = 7,  // long term sold 05/06/2003 to 12/31/2003
};

// Lots 1..n; element 0 is unused so that lot numbers index the table directly.
extern std::vector<SecurityLot> gSecurityLots;
inline int Security_Lot_Count() {
  return gSecurityLots.empty() ? 0 : static_cast<int>(gSecurityLots.size() - 1);
}

extern basic::Int16 gSecFirstYear, gSecLastYear;  // sale years of the analyzer printout
extern basic::Int16 gSecYearPerPage, gSecSeparateShortLong, gSecSuppressOtherCols, gSecSuppressZeroCols;

// Negative when a is earlier than b, 0 when equal, positive when later; both "mm/dd/yyyy" and valid.
basic::Int16 Compare_Dates(const std::string& a, const std::string& b);
// Whole months held, a month counting once the sale day passes the acquisition day (an acquisition
// on a month's last day counts whole months only).
basic::Int16 Months_Held(const std::string& acquired, const std::string& sold);
// Sets YearSold and MonthSold and, unless the class is overridden, HoldingClass of lot `lot`.
void Classify_Holding_Period(basic::Int16 lot);
// Load-time check of an overridden lot's class against its sale date (message 497 for a lot sold
// before it was bought).
void Check_Lot_Classes(basic::Int16 lot);
// A lot just read from a client file: a lot of a plan file is checked first (Check_Lot_Classes),
// then every lot is classed. The file reader calls it for each lot it keeps.
void Classify_Loaded_Lot(basic::Int16 lot, bool plan_file);

// A lot with nothing entered: no description, no dates and no amounts (its case and owner choices
// count as defaults).
bool Is_Lot_Empty(const SecurityLot& lot);
// Some lot of the plan has something entered: only then does the analyzer feed its target rows.
bool Plan_Has_Lots();

// The mask an empty lot starts with: the first case alone in a minor child analysis and the
// Adjustment layout, else every case.
basic::Int32 New_Lot_Include_Mask();
// The text shown for a mask ("All", "Case 2", "Multiple" or the list "1, 3").
std::string Include_In_Case_Text(basic::Int32 mask, bool show_multiple);
// The choices of the Include in Case list, separated by tab characters.
std::string Include_In_Case_Choices();
basic::Int32 Parse_Include_In_Case(const std::string& text, basic::Int32 current_mask);
// The amount in the plan's number format; a run of "*" and overflow -1 when it does not fit.
std::string Format_Lot_Amount(double amount, basic::Int16& overflow);

// The width test of the include-in-case list on screen: the analyzer window installs it while it is
// open (the text is wider than its column). Printing measures on the output device instead.
std::function<bool(const std::string&)>& Include_Text_Too_Wide_On_Screen();

void Reset_Security_Lots();
