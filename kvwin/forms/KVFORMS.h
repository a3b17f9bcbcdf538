#pragma once
// Stand-in for the form-window helper that window titles use. The tax form windows replace this
// file.

#include <string>

#include "platform/basic/basic.h"

// The plan column whose filing status the 1040-ES vouchers follow.
extern basic::Int16 gVoucherColumn;

// The text with its first "1040" changed to "1041" when the filing status (worksheet 1 row 1) of
// the voucher column is 5 or 6 (trust or estate).
std::string Form_1040_Or_1041(const std::string& text);
// The data of the 4868, 1040-ES voucher and W-4 windows: each is marked not in use and emptied.
void Erase_4868_Data();
void Erase_Vouchers_Data();
void Erase_W4_Data();
