#include "kvwin/plan/KVANNUAL.h"

#include "kvwin/model/KVCAPTIONS.h"

void Setup_Annualization_Rows(basic::Int16& worksheet, basic::Int16& row) {
  (void)worksheet;
  const char* titles[3] = {"Total", "Annualization Factor", "Annualized Amounts"};
  for (int i = 0; i < 3; ++i) {
    basic::Int16 r = static_cast<basic::Int16>(row - 2 + i);
    if (r < 1 || r > 127) continue;
    gDynamicRowTitles(r) = titles[i];
    gListRowKinds(r) = i == 1 ? 9 : 0;
  }
}
