#pragma once
// Input fixing before the calculation: entries are put into the form the calculation steps expect
// (deductions negative, some amounts positive, caps and carries from the year before, choices the
// tax year forces), with a calculation message for each correction the user must be told about.

// Fixes the entries of every column of every case that VERIFY_COLUMNS keeps.
void EXPORT_FIX_INPUTS();
