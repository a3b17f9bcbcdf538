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
  bool owner_shown = false;
  int owner = 0;
  std::string acquired, sold, price, basis;
  bool override_on = false;
  basic::Int16 holding_class = 0;  // the stored class
  basic::Int16 chosen_class = 0;   // the override option chosen (2 to 5), 0 none
  std::array<bool, 4> option_enabled{};  // classes 2 to 5
};

enum class Lot_Dialog_Result { Stays, Unchanged, Stored, Deleted };

Lot_Dialog Load_Lot_Dialog(basic::Int16 lot);
// The override options the dates and amounts allow (all off while the override box is clear).
void Lot_Dialog_Override_Options(Lot_Dialog& d);
// OK: the checks in order, each with its message (Stays); a lot sold before it was bought and not
// overridden may be deleted (Deleted, gDeleteLotRequest -1); else the lot takes the fields.
Lot_Dialog_Result Lot_Dialog_OK(Lot_Dialog& d);
