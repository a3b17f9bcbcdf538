#pragma once
// The security transaction analyzer report: the plan's lots listed year by year with their gains by
// holding-period class, and each year's class totals for every printed case. The print job's item
// dispatcher calls Print_Analyzer_Report for item 89; it prints on the current device (printer,
// PDF, preview page or text file) from the current page.

#include <string>

#include "platform/basic/basic.h"

void Print_Analyzer_Report();

// The text centred in the number field (gFieldWidth) by blanks; a text wider than the field comes
// back unchanged.
std::string Center_In_Field(const std::string& text);
// A rule of the character at least the width wide (doubled on Lotus files, a half again on Excel).
std::string Repeat_To_Width(const std::string& ch, float width);
