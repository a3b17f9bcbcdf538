#pragma once
// The lot dialog's rules ("Security #n"): what it shows of a lot, which holding-period overrides
// its dates allow, and what OK checks and stores. The Qt dialog lays the fields out.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/basic/basic.h"

struct Lot_Dialog {
  basic::Int16 lot = 0;
  std::string caption;
  std::string description;
  std::vector<std::string> include_items;
  int include_index = -1;  // -1 no choice
  basic::Int32 multiple_mask = -1;  // the cases of the "Multiple" choice
  bool owner_shown = false;
  int owner = 0;  // -1 none chosen (Taxpayer & Spouse plans whose grid cell is empty)
  bool cases_enabled = false;  // the Cases button: plans of several cases
  std::string acquired, sold, price, basis;
  bool override_on = false;
  basic::Int16 holding_class = 0;  // the stored class
  basic::Int16 chosen_class = 0;   // the override option chosen (2 to 5), 0 none
  std::array<bool, 4> option_enabled{};  // classes 2 to 5
  // The grid row's include-in-case and owner cells held text when the dialog opened; OK stores the
  // lot whenever one of them was empty, so that the row gets its cells back.
  bool include_cell_filled = true, owner_cell_filled = true;
  // The box an OK refused, which then takes the focus (none for a question or the override options).
  enum class Box { None, Description, Include, Owner, Acquired, Sold, Basis, Price };
  Box refused = Box::None;
};

enum class Lot_Dialog_Result { Stays, Unchanged, Stored, Deleted };

// Set by the grid when a date of an overridden lot changed: the dialog then says so when it opens.
extern basic::Int16 gOverrideDatesChanged;
// The include list's position before its last click (-1 when the lot's row had no include text), so
// that a case chooser cancelled after "Multiple" puts the list back.
extern basic::Int16 gPrevIncludeChoice;

Lot_Dialog Load_Lot_Dialog(basic::Int16 lot);
// The grid row's include-in-case and owner cells: an empty one leaves its list without a choice.
Lot_Dialog Load_Lot_Dialog(basic::Int16 lot, const std::string& include_cell, const std::string& owner_cell);
// The checks of the stored lot when the dialog first shows: an overridden class its later date no
// longer allows (message 590 with the class), a five-year gain that is now a loss (message 504), a lot sold before it was bought (592), a date changed on an overridden lot (499).
// True when Cancel is to be disabled (only OK then leaves the dialog).
bool Lot_Dialog_Activate(const Lot_Dialog& d);
// The check of a date or amount box as it is left (field 1 date acquired, 2 basis, 3 date sold,
// 4 price): a refused text shows message 595 and gives false; the caller restores the last good
// text. An accepted amount comes back in the plan's number format.
bool Lot_Dialog_Field_Check(int field, std::string& text);
// The override options the dates and amounts allow (all off while the override box is clear).
// Without a valid date only the five-year option is decided; the others keep their state.
void Lot_Dialog_Override_Options(Lot_Dialog& d);
// A click on the override box: every option offered while it is checked, none while it is clear,
// then narrowed to what the dates and amounts allow.
void Lot_Dialog_Override_Click(Lot_Dialog& d);
// A key typed into an amount box (text, caret before that many characters, selection length, the
// box's maximum length): digits, and "." with cents on. A digit typed into a full box, or a third
// decimal digit, replaces the last character; a "." typed inside the whole dollars goes to the end.
// False when the key is refused (the caret may still move after the "." already there).
bool Amount_Box_Key(std::string& text, int& caret, int selection, int max_length, char key);
// The longest text an amount box takes while it is edited: the dollar digits, the cents and the ".".
int Amount_Box_Edit_Length();

// OK: the checks in order, each with its message (Stays); a lot sold before it was bought and not
// overridden may be deleted (Deleted, gDeleteLotRequest -1); else the lot takes the fields.
Lot_Dialog_Result Lot_Dialog_OK(Lot_Dialog& d);
