#pragma once
// The rules of the Calculation Options dialog (Calops_Frm): what it shows, which entries it
// refuses, what OK stores, Cancel and Save as Default, and the re-rounding of every stored amount
// when the cents option changes. The dialog window only lays these out.

#include <array>
#include <functional>
#include <string>

#include "platform/basic/basic.h"

using basic::Int16;

extern Int16 gCalcOptionsChanged;  // OK changed an option (the main window refreshes)

// The dialog's controls as the rules see them.
struct Calops_State {
  bool cents = false;                   // Cents_Chk
  Int16 digits_index = 1;               // Option_Cmb(1) list position: 7 + index digits
  std::string inflation = "0";          // Option_Cmb(2) text, whole percent
  std::array<std::string, 9> box;       // Option_Txt(3) to (8) texts
  std::array<std::string, 9> accepted;  // the last accepted text of each box
  std::string fq_rate = "4";            // Option_Cmb(12) text
  std::array<std::string, 13> label;    // Option_Lbl(1) to (12) captions
  bool limits_editable = false;         // the limit controls are enabled
  bool saving = false;                  // Save as Default is running
  bool unloaded = false;                // the dialog has closed
};

// The captions as the form holds them before the years are put in.
std::array<std::string, 13> Calops_Form_Captions();
// The installation may change the shared limits: not online; on a network only as administrator.
bool Limits_Editable();
// Opening: the controls from the plan's options and limits.
void Calops_Load(Calops_State& s);
// The inflation caption's year: the program year + 2 when box 3 holds a CPI adjustment, else + 1.
void Calops_Inflation_Caption(Calops_State& s);
// Leaving a text box (3 to 8): false when the entry was refused (its last accepted text is back).
bool Calops_Validate_Box(Calops_State& s, int box);
// Leaving the inflation percent (2) or the first-quarter penalty rate (12): the text becomes its
// number rounded to a whole number; the list position of the item with that number, -1 when the
// list has none (the text then stays as it is).
int Calops_Validate_Combo(std::string& text, int combo);
// A key typed into box 3 to 8 (a digit, "-", ".", or another character), at the caret with the
// selection [start, start + length): the new text and caret.
void Calops_Box_Key(int box, std::string& text, int& start, int length, char key);
// The entries differ from the plan's options and limits.
bool Calops_Entries_Differ(const Calops_State& s);
void Calops_OK(Calops_State& s);
void Calops_Cancel(Calops_State& s);
// Save as Default: OK, then the user's settings (Decimals, Digits, Inflation) and, when the limits
// may be changed, the working folder's (the seven limits). write(file, key, value) -> success;
// file 0 is the user's settings file, 1 the working folder's.
void Calops_Save(Calops_State& s, const std::function<bool(int file, const std::string& key, const std::string& value)>& write);

// The writer of Save as Default that the settings file's owner installs (none: nothing can be saved).
std::function<bool(int file, const std::string& key, const std::string& value)>& Calculation_Settings_Writer();

// Rounds every stored amount at the current gRoundScale (dates, plain numbers, the not-applicable
// and blank marks and the state specification worksheets are left alone).
void Round_All_Amounts();
