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
};

enum class Lot_Dialog_Result { Stays, Unchanged, Stored, Deleted };

// Set by the grid when a date of an overridden lot changed: the dialog then says so when it opens.
extern basic::Int16 gOverrideDatesChanged;

Lot_Dialog Load_Lot_Dialog(basic::Int16 lot);
// The grid row's include-in-case and owner cells: an empty one leaves its list without a choice.
Lot_Dialog Load_Lot_Dialog(basic::Int16 lot, const std::string& include_cell, const std::string& owner_cell);
// The checks of the stored lot when the dialog first shows: a five-year gain that is now a loss
// (message 504), a lot sold before it was bought (592), a date changed on an overridden lot (499).
// True when Cancel is to be disabled (only OK then leaves the dialog).
bool Lot_Dialog_Activate(const Lot_Dialog& d);
// The check of a date or amount box as it is left (field 1 date acquired, 2 basis, 3 date sold,
// 4 price): a refused text shows message 595 and gives false; the caller restores the last good
// text. An accepted amount comes back in the plan's number format.
bool Lot_Dialog_Field_Check(int field, std::string& text);
// The override options the dates and amounts allow (all off while the override box is clear).
void Lot_Dialog_Override_Options(Lot_Dialog& d);
// OK: the checks in order, each with its message (Stays); a lot sold before it was bought and not
// overridden may be deleted (Deleted, gDeleteLotRequest -1); else the lot takes the fields.
Lot_Dialog_Result Lot_Dialog_OK(Lot_Dialog& d);
