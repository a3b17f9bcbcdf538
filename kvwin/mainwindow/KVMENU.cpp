#include "kvwin/mainwindow/KVMENU.h"

basic::Array1<Menu_Item> Menu_File{{1, 4}};
Menu_Item hyphen2;

void Reset_Recent_Menu() {
  Menu_File.Erase();
  hyphen2 = Menu_Item{};
}
