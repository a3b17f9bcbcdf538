#include "kvwin/model/KVDEFLT.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>

#include "kvwin/common/KVMSG.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/model/KVEXCOUNT.h"
#include "kvwin/model/KVMODEL.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/specs/KVSPECTAB.h"
#include "kvwin/worksheet/KVCOLS.h"

Int16 gNoStateColumn = 0;
KV_PLAN_STATE(gNoStateColumn);

namespace {

// The value and row type tables, addressed directly as the defaults read and write them.
double& V(Int16 w, Int16 r, Int16 c) { return gCellValues(w, r, c); }
Int16 T(Int16 w, Int16 r) { return gRowTypes(w, r); }
bool In_Use(Int16 w) { return gWorksheetInUse(w) < 0; }
double Zero_Floor(double x) { return x < 0 ? 0 : x; }

void Show(Int16 number) {
  std::string none;
  Show_Message(number, none);
}

// An empty state filing status takes the federal one, Qual-Wid becoming Joint; with the
// specification's own filing-status worksheet in use a Qual-Wid column takes its answer.
void State_Filing_Status(Int16 state_ws, Int16 spec_ws, Int16 c, Int16 h) {
  if (In_Use(spec_ws) && V(1, 1, c) == 7 && V(state_ws, 1, c) == 0) {
    V(state_ws, 1, c) = V(spec_ws, 1, h);
  } else if (V(state_ws, 1, c) == 0) {
    double v = V(21, 1, c) != 0 ? V(21, 1, c) : V(1, 1, c);
    V(state_ws, 1, c) = v == 7 ? 2 : v;
  }
}

void Resident_Rules(Int16 c) {
  const Int16 h = Spec_Year_Index(c, Int16{1});
  State_Filing_Status(48, 31, c, h);
  if (V(48, 2, c) == 0) State_Exemption_Defaults(1, c, h, true);
  if (T(48, 23) == rtFed && !gMultiNonresident) {
    if (In_Use(31) && V(1, 1, c) == 7 && V(35, 1, c) == 0) {
      V(35, 1, c) = 2;
    } else if (V(35, 1, c) == 0) {
      V(35, 1, c) = V(1, 1, c) == 7 ? 2 : V(1, 1, c);
    }
  }
  if (In_Use(37) && !gMultiNonresident) {
    const Int16 printing = gBatchLines(0);
    gBatchLines(0) = 0;
    gCurrentWorksheet = 37;
    Set_Choice_Defaults();
    gCurrentWorksheet = 48;
    gBatchLines(0) = printing;
  }
}

void Nonresident_Rules(Int16 c) {
  const Int16 h = Spec_Year_Index(c, Int16{2});
  State_Filing_Status(148, 124, c, h);
  if (V(148, 2, c) == 0) State_Exemption_Defaults(2, c, h, true);
}

void Spec_Options(Int16 w, Int16 slot, Int16 c) {
  V(w, 12, c) = 2;
  if (gSpecFirstYear(slot) + c - 1 < 1987) {
    V(w, 1, c) = 2;
    V(w, 2, c) = 2;
    V(w, 3, c) = 60;
  } else {
    V(w, 1, c) = 1;
    V(w, 2, c) = 1;
    V(w, 3, c) = 0;
  }
}

// The combined block of a Taxpayer & Spouse plan is the sum of the taxpayer's and the spouse's.
void Combine_Taxpayer_Spouse(Int16 ws) {
  const Int16 n = gNumYears;
  for (Int16 r = 1; r <= gWorksheetRowCount(ws); ++r)
    for (Int16 c = static_cast<Int16>(2 * n + 1); c <= gColumnCount; ++c)
      V(ws, r, c) = V(ws, r, static_cast<Int16>(c - n)) + V(ws, r, static_cast<Int16>(c - 2 * n));
}

}  // namespace

// The exemption credits of 1998 and later as Form 540 counts them: one personal credit (two on a
// joint return) of kind 1, the federal exemptions beyond them as dependent credits of kind 2, and
// one credit of kind 3 for each federal box checked for age 65 or blindness.
void Exemptions_By_Status(Int16 status_ws, Int16 exempt_ws, Int16 c) {
  const double status = V(status_ws, 1, c);
  const double count = V(1, 2, c);
  double personal = 0;
  if (status == 2)
    personal = 2;
  else if (status == 1 || status == 3 || status == 4)
    personal = 1;
  else
    return;
  V(exempt_ws, 1, c) = personal;
  V(exempt_ws, 2, c) = Zero_Floor(count - personal);
  V(exempt_ws, 3, c) = Zero_Floor(V(21, 6, c));
}

void State_Exemption_Defaults(Int16 slot, Int16 c, Int16 h, bool state_rules) {
  const bool resident = slot == 1;
  const Int16 status_ws = resident ? 48 : 148, exempt_ws = resident ? 49 : 149;
  // The specification's answers: the counts by filing status of 1998 and later, and the federal
  // exemptions taken over.
  const bool by_status = resident ? V(34, 5, h) == 2 : V(125, 1, h) == 2;
  const bool federal_count = resident ? V(67, 16, h) == 2 : V(127, 16, h) == 2;
  // The worksheet rules take the federal exemptions over only while the state exemption row is fed
  // by the exemption worksheet; the availability check of the worksheet takes them whatever that
  // row's type. The state's own kinds are counted in either.
  const bool fed = !state_rules || T(status_ws, 2) == rtFed;
  if (gColumnYears(c) >= 1998 && by_status && V(1, 2, c) > 0) {
    Exemptions_By_Status(status_ws, exempt_ws, c);
  } else if (gNoStateColumn == 0 && State_Form_Exemption_Counts(status_ws, exempt_ws, slot, c)) {
    // Counted by the state's own kinds.
  } else if (federal_count && fed && gNoStateColumn == 0) {
    if (!resident || (V(34, 1, h) != 2 && V(34, 2, h) != 2))
      V(exempt_ws, 1, c) = V(1, 2, c);
    else if (gColumnYears(c) == 1987)
      V(49, 2, c) = V(1, 2, c);
    else
      V(49, 2, c) = Zero_Floor(V(1, 2, c) - 1 - (V(1, 1, c) == 2 ? 1 : 0));
  } else if (state_rules) {
    V(exempt_ws, 1, c) = 0;
  }
}

Int16 Spec_Year_Index(const Int16& column, const Int16& slot) {
  return Model_Trap(Int16{1}, [&]() -> Int16 {
    gNoStateColumn = 0;
    const Int16 years = gSpecYears(slot);
    if (years == 0) {
      gNoStateColumn = 1;
      return 1;
    }
    const Int16 year = gColumnYears(column);
    for (Int16 k = 1; k <= years; ++k)
      if (gSpecFirstYear(slot) + k - 1 == year) return k;
    if (gSpecFirstYear(slot) + years - 1 < year) return years;
    gNoStateColumn = 1;
    return 1;
  });
}

void Set_Worksheet_Defaults() {
  Model_Trap_Void([] {
    const Int16 w = gCurrentWorksheet;
    if (w == kActivityItemsWs || w == kK1ItemsWs) return;
    Int16 n = gColumnCount;
    if (Is_Nonres_Spec_Ws(w)) {
      Set_Choice_Defaults();
      n = gSpecYears(2);
    } else if (Is_Res_Spec_Ws(w)) {
      Set_Choice_Defaults();
      n = gSpecYears(1);
    }
    bool separate_shown = false;
    for (Int16 c = 1; c <= n; ++c) {
      if (w == 15) V(15, 35, c) = gColumnYears(c) == 1987 || gColumnYears(c) == 1988 ? 2 : 1;
      if (w == 32 && V(32, 2, c) == 0) V(32, 2, c) = 3;
      switch (w) {
        case 48: Resident_Rules(c); break;
        case 148:
          if (!gMultiNonresident) Nonresident_Rules(c);
          break;
        case 68: Spec_Options(68, 1, c); break;
        case 128: Spec_Options(128, 2, c); break;
        case 26:
          if (V(1, 1, c) == 3 && T(1, 7) != rtFed && !separate_shown) {
            Show(27);
            separate_shown = true;
          }
          break;
        case 32:
          V(32, 1, c) = 2;
          V(88, 1, c) = 2;
          break;
        case 105:
          if (gMultiNonresident) V(105, 1, c) = 2;
          break;
        default: break;
      }
    }
    if (gDataLayout == 3) {
      if (w == 48) Combine_Taxpayer_Spouse(49);
      if (w == 148) Combine_Taxpayer_Spouse(149);
    }
  });
}

void Align_1987_Option_Cells(Int16& copy_flag, double& value) {
  Model_Trap_Void([&] {
    bool shown194 = false, shown195 = false;
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      const Int16 year = gColumnYears(c);
      if (year == 1987 && gMultiYearPlan && c != gColumnCount && V(15, 35, c) != V(15, 35, c + 1)) {
        if (copy_flag) {
          if (c == gColumnMap(gCurrentColumn))
            V(15, 35, c + 1) = V(15, 35, c);
          else
            V(15, 35, c) = V(15, 35, c + 1);
        } else if (V(15, 35, c) == 1) {
          V(15, 35, c) = 2;
        } else {
          V(15, 35, c + 1) = 2;
        }
        if (!shown194) {
          Show(194);
          shown194 = true;
        }
      }
      if (year > 1988 && V(15, 35, c) == 2) {
        V(15, 35, c) = 1;
        if (!shown195) {
          Show(195);
          shown195 = true;
        }
      }
    }
    if (copy_flag) value = V(15, 35, gColumnMap(gCurrentColumn));
  });
}
