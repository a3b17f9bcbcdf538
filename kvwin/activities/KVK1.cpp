#include "kvwin/activities/KVK1.h"

#include "kvwin/model/KVCELLS.h"

Int16 gItemListingMode = 0;
basic::Array2<Int16> gActivityFlags{{1, 501}, {1, 7}};
basic::Array1<Int32> gActivityPtpId{{1, 501}};
basic::Array2<Int16> gItemColumnCodes{{1, 501}, {1, 20}};
basic::Array1<Pair_List> gItemPaths{{1, 501}};
basic::Array1<Int16> gItemActivity{{1, 501}};
basic::Array2<Int16> gItemFlags{{1, 501}, {1, 2}};
basic::Array2<Int16> gItemColumnStates{{1, 501}, {1, 4}};
basic::Array3<double> gActivityValues{{1, 501}, {1, 4}, {1, 20}};
basic::Array3<double> gActivityItemAmounts{{1, 501}, {0, 1}, {1, 20}};
basic::Array3<double> gActivityResults{{0, 500}, {0, 1}, {1, 20}};
basic::Array1<Int16> gK1LineTargets{{1, 62}};
std::string gK1RowCodes;

void Clear_K1_Posting_Tables() { gItemStore188.Erase(); }

void Clear_Activity_Texts() {}
