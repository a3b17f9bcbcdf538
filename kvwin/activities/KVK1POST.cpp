// Stand-in for the K-1 posting and activity item services.

#include "kvwin/activities/KVK1POST.h"


using basic::Int16;

basic::Array2<double> gUnder10OwnerTotals{{1, 62}, {1, 20}};
Int16 gActivityEntryChanged = 0;

void Get_K1_Block(Int16, Int16& block) { block = 0; }
void Post_K1_Lines(Int16, Int16, Int16) {}
void Refresh_Item_Header_Rows(Int16, Int16) {}
void Fill_Item_Header_Rows_With_States(Int16, Int16) {}
void Set_Activity_Text(Int16 number, Int16 kind, const std::string& text) {
  auto& pool = kind == 1 ? gActivityDescriptions : gItemDescriptions;
  if (number >= pool.LBound() && number <= pool.UBound()) pool(number) = basic::Left(text, 36);
}
