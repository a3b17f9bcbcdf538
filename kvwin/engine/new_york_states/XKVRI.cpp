// Rhode Island rules: the capital-gain rate worksheet of the regular tax (from 2003) and the
// minimum tax worksheet of 2003 to 2009, which split income into the bands of the federal
// capital-gain rates.

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVPLANSTATE.h"
#include "kvwin/engine/driver/XKVSHORT.h"
#include "kvwin/engine/federal_tax/XKVCALCS2.h"
#include "kvwin/engine/new_york_states/KVNYRULES.h"
#include "kvwin/model/KVCELLS.h"

basic::Array1<double> gRiCapGainLines{{0, 41}};
KV_WORKING_STATE(gRiCapGainLines);
basic::Array1<double> gRiAmtLines{{0, 30}};
KV_WORKING_STATE(gRiAmtLines);

namespace {

using kveng::Max;
using kveng::Min;
using kveng::Rnd;
using kveng::ZIN;

}  // namespace

void RHODE_ISLAND_CAP_GAIN(double income, double status) {
  basic::RoutineScope scope("XKVRI.RHODE_ISLAND_CAP_GAIN");
  Trap_Void([&] {
    const Int16 year = Calc_Year();
    auto& l = gRiCapGainLines;
    for (Int16 i = 1; i <= 40; ++i) l(i) = 0;
    const bool cg = Is_Fed(1, 4);
    // The 15 percent band of 1992 by status, indexed to the year; half the joint band when separate.
    static const double k1992[7] = {22100, 36900, 36900, 29600, 3500, 3500, 36900};
    const int s = static_cast<int>(status);
    double band = s >= 1 && s <= 7 && s == status ? kveng::Inflated(1992, year, k1992[s - 1], 50, 0) : 0;
    if (status == 3) band = band / 2;
    l(1) = income;
    l(2) = Slot(1) - Slot(68);
    l(3) = cg ? Cell(4, 60) : 0;
    l(4) = cg ? Cell(4, 56) : 0;
    l(18) = cg ? (year <= 2003 ? Rnd(Cell(4, 69)) : Rnd(Cell(4, 67)) + Rnd(Cell(4, 64))) : 0;
    l(24) = cg ? (year >= 2007 ? l(18) : Rnd(Cell(4, 67))) : 0;
    l(5) = l(4) + l(3);
    l(6) = ZIN(l(2) - l(5));
    l(7) = ZIN(l(1) - l(6));
    l(8) = Min(ZIN(l(1)), band);
    l(9) = Min(l(7), l(8));
    l(10) = ZIN(l(1) - l(2));
    l(11) = Max(l(9), l(10));
    l(12) = 0;
    l(13) = Min(ZIN(l(1)), l(6));
    l(14) = l(8);
    l(15) = ZIN(l(1) - l(6));
    l(16) = ZIN(l(14) - l(15));
    l(17) = Min(l(13), l(16));
    l(19) = Min(l(17), l(18));
    l(20) = Rnd(0.08 * l(19));
    l(21) = Rnd(0.1 * (l(17) - l(19)));
    l(22) = ZIN(l(13) - l(17));
    l(23) = ZIN(l(18) - l(19));
    l(25) = Min(Min(l(22), l(23)), l(24));
    l(26) = Rnd(0.18 * l(25));
    l(27) = Rnd(0.2 * ZIN(l(22) - l(25)));
    l(28) = Min(l(2), l(3));
    l(29) = l(11) + l(2);
    l(30) = ZIN(l(1));
    l(31) = ZIN(l(29) - l(30));
    l(32) = ZIN(l(28) - l(31));
    l(33) = Rnd(0.25 * l(32));
    l(34) = l(17) + l(11) + l(22) + l(32);
    l(35) = ZIN(l(1) - l(34));
    l(36) = Rnd(0.28 * l(35));
    l(37) = 0;
    l(38) = l(20) + l(12) + l(21) + l(26) + l(27) + l(33) + l(36);
  });
}

void RHODE_ISLAND_AMT_ALT_CG(double base, double split, double cap) {
  basic::RoutineScope scope("XKVRI.RHODE_ISLAND_AMT_ALT_CG");
  Trap_Void([&] {
    const Int16 year = Calc_Year();
    auto& m = gRiAmtLines;
    const auto& l = gRiCapGainLines;
    for (Int16 i = 1; i <= 29; ++i) m(i) = 0;
    const bool late = year >= 2007;
    m(1) = base;
    m(2) = ZIN(Cell(25, 26) - Slot(68));
    m(3) = Cell(25, 32);
    m(4) = Cell(25, 29);
    m(14) = Rnd(Cell(25, 16)) + l(18) + Rnd(Cell(25, 18));
    m(20) = m(14);
    m(5) = m(4) + m(3);
    m(6) = ZIN(m(2) - m(5));
    m(7) = m(6) + m(3);
    m(8) = Min(m(7), m(2));
    m(9) = ZIN(m(1) - m(8));
    if (!late) {
      CALC_TMT(m(9), m(10), m(29));
    } else {
      const double x = Min(Min(cap, Cell(25, 29)), m(9));
      double b = m(9) - x;
      CALC_TMT(b, m(10), m(29));
      m(29) = m(10) > 0 ? Rnd(0.25 * m(29)) : 0;
      m(10) = 0.25 * m(10) + Rnd(0.0233 * x);
    }
    m(11) = Min(m(1), m(6));
    m(12) = l(17);
    m(13) = Min(m(11), m(12));
    m(15) = Min(m(13), m(14));
    m(16) = late ? Rnd(0.0083 * m(15)) : Rnd(0.1 * m(15));
    m(17) = late ? Rnd(0.025 * (m(13) - m(15))) : Rnd(0.1 * (m(13) - m(15)));
    m(18) = ZIN(m(11) - m(13));
    m(19) = m(14) - m(15);
    m(21) = Min(Min(m(18), m(19)), m(20));
    m(22) = late ? Rnd(0.0167 * m(21)) : Rnd(0.2 * m(21));
    m(23) = late ? Rnd(0.05 * (m(18) - m(21))) : Rnd(0.2 * (m(18) - m(21)));
    m(24) = m(13) + m(9) + m(18);
    m(25) = ZIN(m(1) - m(24));
    m(26) = late ? Rnd(0.0208 * Min(m(25), split)) + Rnd(0.0625 * ZIN(m(25) - split)) : Rnd(0.25 * m(25));
    m(27) = 0;
    m(28) = m(16) + m(10) + m(17) + m(22) + m(23) + m(26);
  });
}
