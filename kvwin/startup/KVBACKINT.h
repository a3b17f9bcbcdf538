#pragma once
// The backup interval dialog's rules: the list of intervals (Off, 1' to 15'), what OK, Save as
// Default and Cancel do with gBackupInterval, the backup timer and the settings file.

#include <string>
#include <vector>

#include "platform/basic/basic.h"

struct Backup_Interval_Rules {
  basic::Int16 selected = 0;    // the list index, which is the interval in minutes
  bool saving_default = false;  // Save as Default is running OK
  bool ok_refused = false;      // OK kept the dialog open or could not start the timer
  bool closed = false;          // the dialog unloads

  // "Off", then "1'" to "15'".
  static std::vector<std::string> Items();
  // Selects the interval in force (a stored value above 15 shows as 15', below 0 as Off).
  void Load();
  void OK();
  void Save_As_Default();
  void Cancel();
};
