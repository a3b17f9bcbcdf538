// Notices for older client files at open.
#include "kvwin/files/KVOLDNOTE.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <functional>
#include <string>

#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVFILCTX.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVDEFLT.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/KVSPECFILE.h"
#include "kvwin/specs/KVSPECLOAD.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/specs/KVSPECTAB.h"

using basic::Int16;

Int16 gSpecReplacedAtOpen = 0;
KV_WORKING_STATE(gSpecReplacedAtOpen);

namespace {

constexpr double kNotApplicable = 0.001;

// A plan cell of plan column c; a specification cell at specification column k.
double Plan(Int16 ws, Int16 row, Int16 c) { return gCellValues(ws, row, c); }
double Spec(Int16 ws, Int16 row, Int16 k) { return k >= 1 && k <= 40 ? gCellValues(ws, row, k) : 0.0; }
bool Nonzero(double v) { return v != 0; }
bool Used(double v) { return v != 0 && v != kNotApplicable; }
bool Is_Two(double v) { return v == 2.0; }
bool In_Use(Int16 ws) { return gWorksheetInUse(ws) < 0; }
Int16 Year(Int16 c) { return gColumnYears(c); }
Int16 K(Int16 c, Int16 slot) { return Spec_Year_Index(c, slot); }

std::string Spec_Name(Int16 slot) {
  std::string n = gSpecHeaders(slot).Name;
  if (n.empty()) n = gSpecFile(slot);
  return basic::UCase(basic::Trim(n));
}

// The first plan column for which the test holds, 0 when none.
Int16 First_Column(const std::function<bool(Int16)>& test, Int16 from = 1) {
  for (Int16 c = from; c <= gColumnCount; ++c)
    if (test(c)) return c;
  return 0;
}

void Notice_If(bool found, Int16 number, const std::string& parameter = "") {
  if (found) Show_Message(number, parameter);
}

}  // namespace

void Early_Old_File_Notices() {
  const float v = gFileVersion;
  // 1. Resident specification years 1991 to 1996 that an earlier version computed another way.
  if (v < 1997.3f) {
    bool spec_year = false;
    for (Int16 k = 1; k <= gSpecYears(1); ++k) {
      const Int16 y = static_cast<Int16>(gSpecFirstYear(1) + k - 1);
      if (y >= 1991 && y <= 1996 && (Is_Two(Spec(34, 1, k)) || Is_Two(Spec(34, 2, k)) || Is_Two(Spec(34, 3, k))))
        spec_year = true;
    }
    bool plan_year = false;
    for (Int16 y = gFirstYear; y <= gFirstYear + gNumYears - 1; ++y) plan_year = plan_year || (y >= 1991 && y <= 1996);
    Notice_If(spec_year && plan_year, 314);
  }
  // 2.
  if (v < 2002.1f && gSpecYears(1) >= 1) Notice_If(Is_Two(Spec(34, 21, gSpecYears(1))), 519);
}

void Old_File_Notices() {
  const float v = gFileVersion;
  const std::string res = Spec_Name(1), nonres = Spec_Name(2);
  // 3.
  if (v == 1998.3f && !In_Use(100))
    Notice_If(First_Column([](Int16 c) { return Is_Two(Plan(7, 26, c)) && Nonzero(Plan(7, 27, c)); }), 183);
  if (v < 1999.1f) {
    // 4.
    Notice_If(First_Column([](Int16 c) {
                return Year(c) >= 1998 && !Is_Two(Spec(68, 4, K(c, 1))) && !Is_Two(Spec(77, 10, K(c, 1))) &&
                       Nonzero(Plan(5, 31, c)) && Nonzero(Plan(50, 23, c));
              }),
              182);
    // 5.
    if (In_Use(41))
      Notice_If(First_Column([](Int16 c) {
                  if (!Nonzero(Plan(41, 17, c))) return false;
                  for (Int16 r : {19, 20, 34, 37})
                    if (Nonzero(Plan(4, r, c))) return true;
                  return Nonzero(Plan(92, 1, c)) || Nonzero(Plan(92, 10, c));
                }),
                196);
    // 6.
    if (In_Use(10)) Notice_If(First_Column([](Int16 c) { return Nonzero(Plan(10, 11, c)); }), 197);
    // 7.
    if (In_Use(92))
      Notice_If(First_Column([](Int16 c) {
                  return Year(c) >= 1998 && Nonzero(Plan(92, 3, c)) && (Nonzero(Plan(11, 21, c)) || Nonzero(Plan(11, 22, c)));
                }),
                198);
  }
  // 8.
  if (v < 1999.2f && res == "CONN.ST")
    Notice_If(First_Column([](Int16 c) { return Nonzero(Plan(104, 29, c)) && Nonzero(Plan(62, 16, c)); }), 239);
  // 9.
  if (v < 2000.2f) {
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      if (Nonzero(Plan(62, 16, c)) && Is_Two(Spec(34, 5, K(c, 1)))) {
        Show_Message(565, "^1State Nonrefundable Credits");
        break;
      }
      if (Nonzero(Plan(162, 15, c)) && Is_Two(Spec(125, 1, K(c, 2)))) {
        Show_Message(565, "^1Nonresident State Nonrefundable Credits");
        break;
      }
    }
  }
  // 10, 11.
  if (v < 2002.3f && res == "MISS.ST") Notice_If(First_Column([](Int16 c) { return Nonzero(Plan(49, 4, c)); }), 534);
  if (v < 2002.3f && res == "MINN.ST") Show_Message(537, "");
  // 12.
  if (v < 2004.1f && (res == "OREGON.ST" || nonres == "OREGON.NR")) {
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      if (Year(c) < 2003 || Year(c) > 2005) continue;
      if (Nonzero(Plan(48, 18, c)) && res == "OREGON.ST") {
        Show_Message(557, "^1");
        break;
      }
      if (Nonzero(Plan(148, 29, c)) && nonres == "OREGON.NR") {
        Show_Message(557, "^1Nonresident ");
        break;
      }
    }
  }
  // 13, 14.
  if (v < 2004.2f) {
    Notice_If(First_Column([](Int16 c) {
                const Int16 k = K(c, 1);
                return Nonzero(Plan(63, 12, c)) && Is_Two(Spec(80, 6, k)) && Is_Two(Spec(80, 8, k)) &&
                       !Is_Two(Spec(34, 8, k)) && !Is_Two(Spec(34, 20, k)) && !Is_Two(Spec(34, 22, k)) &&
                       !Is_Two(Spec(34, 23, k));
              }),
              808);
    Notice_If(First_Column([](Int16 c) {
                const Int16 k = K(c, 2);
                return Nonzero(Plan(163, 11, c)) && Is_Two(Spec(140, 6, k)) && Is_Two(Spec(140, 8, k)) &&
                       !Is_Two(Spec(125, 4, k)) && !Is_Two(Spec(125, 16, k));
              }),
              809);
  }
  // 15.
  if (v < 2006.5f) Notice_If(First_Column([](Int16 c) { return Year(c) == gFirstYear && Used(Plan(14, 19, c)); }), 832);
  // 16. Any version: a minor child analysis after 2007.
  if (gFirstYear > 2007 && gMinorChildAnalysis)
    Notice_If(First_Column([](Int16 c) { return Is_Two(Plan(21, 3, c)); }, 2), 835);
  // 17.
  if (v < 2009.1f) {
    const Int16 c27 = First_Column([](Int16 c) { return Used(Plan(3, 27, c)); });
    if (c27 != 0 && c27 < gColumnCount)
      Notice_If(First_Column([](Int16 c) { return Used(Plan(105, 10, c)) && Is_Two(Spec(34, 12, K(c, 1))); }), 864);
  }
  // 18. Once for the resident and once for the nonresident specification.
  if (v < 2012.3f) {
    auto year_ok = [](Int16 c) { return (Year(c) == 2011 || Year(c) == 2012) && Nonzero(Plan(3, 19, c)); };
    Notice_If(First_Column([&](Int16 c) {
                return year_ok(c) && Is_Two(Spec(34, 5, K(c, 1))) && !Is_Two(Spec(68, 6, K(c, 1)));
              }),
              872);
    Notice_If(First_Column([&](Int16 c) {
                return year_ok(c) && Is_Two(Spec(125, 1, K(c, 2))) && !Is_Two(Spec(128, 6, K(c, 2)));
              }),
              872);
  }
  // 19.
  if (v < 2013.1f) {
    Notice_If(First_Column([](Int16 c) {
                if (Year(c) < 2013) return false;
                for (Int16 r : {5, 14, 15, 34, 23})
                  if (Nonzero(Plan(178, r, c))) return true;
                return false;
              }),
              876);
    bool material = false;
    for (Int16 a = 1; a <= std::min<Int16>(gActivityCount, kMaxActivities) && !material; ++a)
      material = gActivityFlags(a, 6) == 2;
    Notice_If(material, 877);
  }
  // 20, 21. A newer installed specification replaced one the file names.
  const Int16 loaded = reader::gSpecSlotsRead;  // the specification sections the file carried
  if (v <= 2014.1f && gSpecReplacedAtOpen) {
    bool a = false, b = false;
    if (loaded & 2)
      a = First_Column([](Int16 c) {
            return Nonzero(Plan(23, 4, c)) && Is_Two(Spec(129, 14, K(c, 2))) && Nonzero(Plan(151, 11, c));
          }) != 0;
    if (loaded & 1) {
      a = a || First_Column([](Int16 c) {
                 return Nonzero(Plan(23, 4, c)) && Is_Two(Spec(69, 14, K(c, 1))) && Nonzero(Plan(51, 11, c));
               }) != 0;
      b = First_Column([](Int16 c) {
            const Int16 k = K(c, 1);
            return Is_Two(Spec(34, 22, k)) && Nonzero(Plan(52, 14, c)) && gSpecFirstYear(1) + k > 2011;
          }) != 0;
    }
    Notice_If(a, 855);
    Notice_If(b, 893);
  }
  if (v <= 2014.4f && gSpecReplacedAtOpen && (loaded & 2)) {
    const bool c_flag = First_Column([](Int16 c) {
                          return Plan(1, 6, c) < 100000 && Plan(149, 2, c) > 0 && Is_Two(Spec(125, 8, K(c, 2)));
                        }) != 0;
    const bool d_flag =
        First_Column([](Int16 c) { return Plan(148, 8, c) > 100 && Is_Two(Spec(125, 8, K(c, 2))); }) != 0;
    Notice_If(c_flag, 895);
    Notice_If(d_flag, 896);
  }
}
