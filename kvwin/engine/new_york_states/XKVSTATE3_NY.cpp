// The New York schedules of every column: the State and City brackets and the standard deduction
// of the column's tax year and New York filing status, built from the schedule lists.

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVPLANSTATE.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVCALCS5.h"
#include "kvwin/engine/new_york_states/KVNYRULES.h"
#include "kvwin/engine/resident_states/KVSTATESTEPS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"

basic::Array1<Int16> gNyStateBracketCount{{0, 41}}, gNyCityBracketCount{{0, 41}};
KV_WORKING_STATE(gNyCityBracketCount, gNyStateBracketCount);
basic::Array3<double> gNyStateBrackets{{0, 41}, {1, 20}, {1, 3}}, gNyCityBrackets{{0, 41}, {1, 20}, {1, 3}};
KV_WORKING_STATE(gNyCityBrackets, gNyStateBrackets);
basic::Array1<double> gNyStdDeduction{{0, 41}};
KV_WORKING_STATE(gNyStdDeduction);
double gNyFilingStatus = 0;
KV_WORKING_STATE(gNyFilingStatus);
Int16 gRebuildNySchedules = 0;
KV_WORKING_STATE(gRebuildNySchedules);

namespace {

constexpr Int16 kMsgNyStatusAligned = 8;
constexpr Int16 kMsgNyStatusNotTaxed = 9;

double Next_Item() {
  std::string item;
  Get_NySched_Data(item);
  return basic::Val(item);
}

}  // namespace

void CLEAR_NY() {
  basic::RoutineScope scope("kvstate3.CLEAR_NY");
  Trap_Void([&] {
    const Int16 c = gSchedColumn;
    gNyStateBracketCount(c) = 0;
    gNyCityBracketCount(c) = 0;
    gNyStdDeduction(c) = 0;
    for (Int16 j = 1; j <= 11; ++j)
      for (Int16 f = 1; f <= 3; ++f) {
        gNyCityBrackets(c, j, f) = 0;
        if (j <= 9) gNyStateBrackets(c, j, f) = 0;
      }
  });
}

void NY_BUILD() {
  basic::RoutineScope scope("kvstate3.NY_BUILD");
  Trap_Void([&] {
    if (gNySchedLists(0).empty()) Initialize_Ny_Brackets();
    bool failed = false;
    for (gSchedColumn = 1; gSchedColumn <= gColumnCount; ++gSchedColumn) {
      const Int16 c = gSchedColumn;
      Int16 find = c;
      FIND_ST_COL_(find);
      // 2. The nonresident filing status follows the resident one.
      if (gRowTypes(48, 23) == rtFed && Spec_Switch(34, 2) && Cell(48, 1, c) != Cell(35, 1, c)) {
        Cell(35, 1, c) = Cell(48, 1, c);
        STACK_MESG(kMsgNyStatusAligned);
      }
      // 3-4. The New York filing status.
      gNyFilingStatus = Spec_Switch(34, 1) || Spec_Switch(34, 2) ? Cell(48, 1, c) : Cell(35, 1, c);
      if (gNyFilingStatus < 1 || gNyFilingStatus > 4) {
        CLEAR_NY();
        if (gNyFilingStatus > 4) STACK_MESG(kMsgNyStatusNotTaxed);
        failed = true;
        continue;
      }
      // 5-6. The schedule set of the year and status.
      const Int16 year = Column_Year(c);
      Int16 d = Ny_Rate_Set(year);
      if (d == 0) {
        CLEAR_NY();
        return;
      }
      if (gNyFilingStatus == 2)
        d = static_cast<Int16>(d + 1);
      else if (gNyFilingStatus == 4)
        d = static_cast<Int16>(d + 2);
      // 7. State brackets; each base is the tax at the bracket's start, to the cent and then to
      // whole dollars.
      Set_NySched_Data_Index(d);
      const Int16 n = static_cast<Int16>(Next_Item());
      if (n < 1 || n > 20) basic::Raise(basic::errSubscript);
      gNyStateBracketCount(c) = n;
      for (Int16 h = 1; h <= n; ++h) {
        gNyStateBrackets(c, h, 1) = Next_Item();
        gNyStateBrackets(c, h, 2) = Next_Item();
        if (h == n) break;
        double base;
        if (h == 1)
          base = gNyStateBrackets(c, 1, 2) / 100 * gNyStateBrackets(c, 1, 1) + gNyStateBrackets(c, 1, 3);
        else
          base = (gNyStateBrackets(c, h, 1) - gNyStateBrackets(c, h - 1, 1)) * gNyStateBrackets(c, h, 2) / 100 +
                 gNyStateBrackets(c, h, 3);
        gNyStateBrackets(c, h + 1, 3) = basic::Int(base * 100 + 0.5) / 100;
      }
      for (Int16 i = 1; i <= n; ++i) gNyStateBrackets(c, i, 3) = basic::Int(gNyStateBrackets(c, i, 3) + 0.5);
      // 8. City brackets, read on from the same set.
      const Int16 m = static_cast<Int16>(Next_Item());
      if (m < 1 || m > 20) basic::Raise(basic::errSubscript);
      gNyCityBracketCount(c) = m;
      for (Int16 k = 1; k <= m; ++k) {
        gNyCityBrackets(c, k, 1) = Next_Item();
        gNyCityBrackets(c, k, 3) = Next_Item();
        gNyCityBrackets(c, k, 2) = Next_Item();
      }
      // 9. The standard deduction of the status.
      Int16 s = Ny_Std_Deduction_Set(year);
      Set_NySched_Data_Index(s);
      double amount = 0;
      for (Int16 i = 1; i <= static_cast<Int16>(gNyFilingStatus); ++i) amount = Next_Item();
      gNyStdDeduction(c) = amount;
      if (c == gColumnCount && !failed) gRebuildNySchedules = 0;
    }
  });
}
