#pragma once
// The File menu's recent-files entries and their separator.
#include <string>

#include "platform/basic/basic.h"

struct Menu_Item {
  std::string Caption;
  bool Visible = false;
};
extern basic::Array1<Menu_Item> Menu_File;  // entries 1-4
extern Menu_Item hyphen2;                   // separator above them

void Reset_Recent_Menu();
