#include "kvwin/forms/KVFORMS.h"

#include "kvwin/model/KVCELLS.h"

namespace {
void erase_window(Int16 number) {
  gWorksheetInUse(number) = 1;
  gWorksheetRowCount(number) = 0;
}
}  // namespace

void Erase_4868_Data() { erase_window(-8); }
void Erase_Vouchers_Data() { erase_window(-2); }
void Erase_W4_Data() { erase_window(-7); }
