// The backup interval dialog's rules.
#include "kvwin/startup/KVBACKINT.h"

#include "kvwin/common/KVMSG.h"
#include "kvwin/startup/KVSETTINGS.h"

using basic::Int16;

std::vector<std::string> Backup_Interval_Rules::Items() {
  std::vector<std::string> items = {"Off"};
  for (int n = 1; n <= 15; ++n) items.push_back(std::to_string(n) + "'");
  return items;
}

void Backup_Interval_Rules::Load() {
  selected = gBackupInterval < 0 ? 0 : (gBackupInterval > 15 ? 15 : gBackupInterval);
  saving_default = ok_refused = closed = false;
}

void Backup_Interval_Rules::OK() {
  // 1. Turning the backup off is confirmed.
  if (selected == 0 && gBackupInterval != 0 && Show_Message(669) == ansCancel) {
    ok_refused = true;
    return;
  }
  // 2. - 4. The interval and the timer.
  gBackupInterval = selected;
  bool running = gBackupInterval != 0;
  if (Settings_Hooks().backup_timer) running = Settings_Hooks().backup_timer(gBackupInterval != 0);
  if (!running && gBackupInterval != 0) {
    gBackupInterval = 0;
    Show_Message(703);
    ok_refused = true;
  }
  // 5.
  if (!saving_default) closed = true;
}

void Backup_Interval_Rules::Save_As_Default() {
  saving_default = true;
  ok_refused = false;
  OK();
  if (!ok_refused) {
    if (Ini_Write("Setup", "Auto_Save_Interval", std::to_string(gBackupInterval)))
      Show_Message(610, "^1auto backup timing interval");
    else
      Show_Message(587);
    closed = true;
  }
  saving_default = false;
}

void Backup_Interval_Rules::Cancel() {
  if (selected != gBackupInterval) Show_Message(666, "^1backup interval");
  closed = true;
}
