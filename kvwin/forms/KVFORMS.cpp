#include "kvwin/forms/KVFORMS.h"

#include "kvwin/model/KVCELLS.h"

basic::Int16 gVoucherColumn = 1;

std::string Form_1040_Or_1041(const std::string& text) {
  double status = Cell_Value(1, 1, gVoucherColumn < 1 ? 1 : gVoucherColumn);
  if (status != 5 && status != 6) return text;
  std::string t = text;
  size_t at = t.find("1040");
  if (at != std::string::npos) t.replace(at, 4, "1041");
  return t;
}

namespace {
void erase_window(Int16 number) {
  gWorksheetInUse(number) = 1;
  gWorksheetRowCount(number) = 0;
}
}  // namespace

void Erase_4868_Data() { erase_window(-8); }
void Erase_Vouchers_Data() { erase_window(-2); }
void Erase_W4_Data() { erase_window(-7); }
