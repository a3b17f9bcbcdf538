// Stand-in for the K-1 posting and activity item services (weak definitions).

#include "kvwin/activities/KVK1POST.h"


using basic::Int16;

__attribute__((weak)) basic::Array2<double> gUnder10OwnerTotals{{1, 62}, {1, 20}};
__attribute__((weak)) Int16 gActivityEntryChanged = 0;

__attribute__((weak)) void Get_K1_Block(Int16, Int16& block) { block = 0; }
__attribute__((weak)) void Post_K1_Lines(Int16, Int16, Int16) {}
__attribute__((weak)) void Refresh_Item_Header_Rows(Int16, Int16) {}
__attribute__((weak)) void Fill_Item_Header_Rows_With_States(Int16, Int16) {}
__attribute__((weak)) void Set_Activity_Text(Int16 number, Int16 kind, const std::string& text) {
  auto& pool = kind == 1 ? gActivityDescriptions : gItemDescriptions;
  if (number >= pool.LBound() && number <= pool.UBound()) pool(number) = basic::Left(text, 36);
}
