#include "kvwin/print/KVPRTWS.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/analyzer/KVSECLOT.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/forms/KVFORMAVAIL.h"
#include "kvwin/letter/KVLETDOC.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/print/KVPRTJOB.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/plan/KVPLAN.h"

basic::Array1<basic::Int16> gPrintingSubws{{0, 1}};
KV_WORKING_STATE(gPrintingSubws);
basic::Int16 gPathWs = 0;
KV_PLAN_STATE(gPathWs);
std::string gWsTitle;
KV_PLAN_STATE(gWsTitle);
basic::Array1<basic::Int16> gWsPrintFlags{{0, 814}};
KV_PLAN_STATE(gWsPrintFlags);

using basic::Int16;

namespace {
// The number of columns a worksheet prints while it is looked at for data (step 5.1).
Int16 Columns_To_Scan(Int16 c, bool spec_layout) {
  if (Is_Nonres_Spec_Ws(c)) return gMultiNonresident != 0 ? gColumnCount : gSpecYears(2);
  if (Is_Res_Spec_Ws(c)) return gSpecYears(1);
  if (spec_layout) return basic::I16(gSavedCases * gSavedYears);
  return gColumnCount;
}

// The default answer of a choice row, 0 for any other row.
double Row_Default(Int16 c, Int16 r) {
  if (Row_Type_Of(c, r) != 5) return 0;
  Int16 base = 0;
  Choice_List_Of_Row(c, r, base);
  return base > 0 ? Choice_Default(base) : 0;
}

bool Last_Activity_Passive() { return gActivityCount > 0 && gActivityFlags(gActivityCount, 4) == 2; }
}  // namespace

Int16 Is_Ws_Empty(Int16 worksheet, Int16& all_columns) {
  const Int16 c = worksheet;
  // 1. The letter, the forms, the graph and the batch input window.
  switch (c) {
    case -4: return basic::Bool(!Letter_Exists());
    case -8: return basic::Bool(!Form4868_Available());
    case -2: return basic::Bool(!Vouchers_Available());
    case -7: return basic::Bool(!W4_Available());
    case 0: {
      Int16 printed_only = basic::True;
      return basic::Bool(!Graph_Available(printed_only));
    }
    case 30: return basic::False;
    default: break;
  }
  // 2. The activities and their item and K-1 copies.
  if (c == 28) return basic::Bool(Subws_Has_Data(0) == 0);
  if (c >= 214 && c <= gLastItemWindow) return basic::Bool(Subws_Has_Data(basic::I16(c - 213)) == 0);
  if (c <= -214 && c >= -gLastItemWindow) return basic::Bool(Subws_Has_Data(basic::I16(c + 213)) == 0);
  // 3. The analyzer report.
  if (c == 89) return basic::Bool(Security_Lot_Count() == 0);
  // 4. The headings: empty while no worksheet of their group is in use.
  if (c == 66 || c == 123) {
    const Int16 from = basic::I16((c == 66 ? gListHeadPos1 : gListHeadPos2) + 1);
    const Int16 to = basic::I16(c == 66 ? gListHeadPos2 - 1 : 183);
    for (Int16 pos = from; pos <= to; ++pos) {
      const Int16 w = List_Pos_To_Ws(pos);
      if (w >= 1 && gWorksheetInUse(w) < 0) return basic::False;
    }
    return basic::True;
  }
  if (c < gWorksheetRowCount.LBound() || c > gWorksheetRowCount.UBound()) return basic::True;
  // 5. Any other worksheet, cell by cell.
  const bool spec_layout = gSpecMode != 0 || gPrintItemState(0) != 0 || gSpecPrintYears != 0;
  const bool spec_ws = Is_Nonres_Spec_Ws(c) || Is_Res_Spec_Ws(c);
  const Int16 columns = Columns_To_Scan(c, spec_layout);
  const Int16 rows = c == 85 ? std::min<Int16>(gWorksheetRowCount(c), 1) : gWorksheetRowCount(c);
  for (Int16 r = 1; r <= rows; ++r) {
    if (c == 21 && gWorksheetInUse(21) < 0) return basic::False;
    const double d = Row_Default(c, r);
    for (Int16 k = 1; k <= columns; ++k) {
      const Int16 data_column = gColumnMap(k);
      if (!all_columns && !spec_ws && !spec_layout && Is_Column_Left_Out(data_column, c)) continue;
      const double v = Cell_Value(c, r, data_column);
      if (v == 0 || basic::Is_NA(v) || basic::Is_Blank_Mark(v) || v == d) continue;
      if (c == 22 || c == 45) return basic::Bool(!Last_Activity_Passive());
      return basic::False;
    }
  }
  return basic::True;
}

void Reset_Print_State() {
  gPrintingSubws.Erase();
  gPathWs = 0;
  gWsTitle.clear();
  gWsPrintFlags.Erase();
}
