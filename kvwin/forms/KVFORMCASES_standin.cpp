// Stand-in for the form windows' chosen cases: each window shows the first year of its case.

#include "kvwin/forms/KVFORMCASES.h"

#include "kvwin/plan/KVPLAN.h"

#define KV_STANDIN

KV_STANDIN basic::Int16 gX4868Case = 0, gEsCase = 0, gW4Case = 0;
KV_STANDIN basic::Int16 g4868WindowState = 0, g1040esWindowState = 0, gW4WindowState = 0;
KV_STANDIN basic::Int16 gW4YearMode = 0;

namespace {
basic::Int16 Column_Of(basic::Int16 c) {
  if (c < 1 || c > gNumCases) return 0;
  return basic::I16((c - 1) * gNumYears + 1);
}
}  // namespace

KV_STANDIN basic::Int16 Form4868_Column() { return Column_Of(gX4868Case); }
KV_STANDIN basic::Int16 Vouchers_Column() { return Column_Of(gEsCase); }
KV_STANDIN basic::Int16 W4_Column() { return Column_Of(gW4Case); }
KV_STANDIN void W4_Col_Years() {}
