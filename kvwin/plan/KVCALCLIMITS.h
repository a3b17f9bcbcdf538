#pragma once
// The yearly limits and rates a plan carries for the year after the program's tax year
// (Calculation_Limits): CPI adjustment, OASDI base, first-quarter penalty rate, retirement plan
// compensation and deduction limits, 401(k) and catch-up limits. A new plan starts with the
// published figures of that year (data/limits, compiled into the program); the settings file of
// the working folder and the client file's CO record replace them; 0 stands for a value not given.

#include <functional>
#include <string>
#include <vector>

#include "platform/basic/basic.h"

extern double gCpiAdjustPercent;   // percent, for the years after the engine's price index list
extern double gOasdiBase;          // maximum OASDI contribution base
extern double gFqRate;             // first-quarter underpayment penalty rate, whole percent
extern double gCompensationLimit;  // retirement plan compensation limit
extern double gDeductionLimit;     // retirement plan deduction (dollar) limit
extern double g401kLimit;          // 401(k) elective deferral limit
extern double g401kCatchUpLimit;   // 401(k) catch-up limit

// One published figure: its year, its settings key, the value and where it comes from.
struct Published_Figure {
  int year = 0;
  std::string key;
  double value = 0;
  std::string source;
};

// Reads the limit table's text: one figure a line ("year key value source"), "#" comments and
// blank lines skipped. False with the 1-based number of the first bad line.
bool Parse_Yearly_Limits(const std::string& text, std::vector<Published_Figure>& limits, int& bad_line);
// The table built into the program.
const std::vector<Published_Figure>& Yearly_Limits();
// The published figure of a year and key, 0 when the table has none.
double Published_Limit(int year, const std::string& key);

// The settings keys in the order of the CO record, and the limit each one names.
const std::vector<std::string>& Calculation_Limit_Keys();
double& Calculation_Limit(const std::string& key);

// A new plan's limits: the published figures of the year after the program year.
void Reset_Calculation_Limits();
// Takes the limits of the working folder's settings file through a lookup (key -> text,
// "__NOT_FOUND__" when missing): a missing key or 0 keeps the plan's value; Fqrate is read as a
// whole number.
void Take_Settings_Limits(const std::function<std::string(const std::string& key)>& lookup);
// Writes the seven limits through a writer (key, text) and tells whether every write succeeded.
bool Write_Settings_Limits(const std::function<bool(const std::string& key, const std::string& value)>& write);
// A number as the settings file holds it: plain decimal, up to 15 significant digits.
std::string Settings_Number(double value);
