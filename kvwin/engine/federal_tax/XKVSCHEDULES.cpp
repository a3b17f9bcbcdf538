// Federal rate schedule lists and their reader.

#include "kvwin/engine/federal_tax/XKVSCHEDULES.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVERROR.h"

basic::Array1<std::string> gFedSchedLists{{0, 50}};
KV_WORKING_STATE(gFedSchedLists);
Int16 gFedSchedIndex = 0;
KV_WORKING_STATE(gFedSchedIndex);
Int16 gFedSchedPos = 1;
KV_WORKING_STATE(gFedSchedPos);

namespace {

// The year group and filing-status group of each entry is given beside it.
const char* const kLists[40] = {
    // 0: 1986 (lump-sum averaging), Single
    "16,2300,0,3400,11,4400,12,6500,14,8500,15,10800,16,12900,18,15000,20,18200,23,23500,26,28800,30,"
    "34100,34,41500,38,55300,42,81800,48,0,50,",
    // 1-4: 1987 Single; Joint, Separate, Qual-Wid; Head; Trust, Estate
    "6,0,0,1800,11,16800,15,27000,28,54000,35,0,38.5,",
    "6,0,0,3000,11,28000,15,45000,28,90000,35,0,38.5,",
    "6,0,0,2500,11,23000,15,38000,28,80000,35,0,38.5,",
    "6,0,0,500,11,4700,15,7550,28,15150,35,0,38.5,",
    // 5-8: 1988-1990
    "3,0,0,17850,15,0,28,",
    "3,0,0,29750,15,0,28,",
    "3,0,0,23900,15,0,28,",
    "3,0,0,5000,15,0,28,",
    // 9-12: 1991-1992
    "4,0,0,19450,15,47050,28,0,31,",
    "4,0,0,32450,15,78400,28,0,31,",
    "4,0,0,26050,15,67200,28,0,31,",
    "4,0,0,3300,15,9900,28,0,31,",
    // 13-16: 1993-2000
    "6,0,0,22100,15,53500,28,115000,31,250000,36,0,39.6,",
    "6,0,0,36900,15,89150,28,140000,31,250000,36,0,39.6,",
    "6,0,0,29600,15,76400,28,127500,31,250000,36,0,39.6,",
    "6,0,0,1500,15,3500,28,5500,31,7500,36,0,39.6,",
    // 17: threshold pairs 1988-1990
    "43150,17850,71900,29750,71900,29750,61650,23900,13000,5000,13000,5000,71900,29750,",
    // 18: threshold pairs 1991-2012
    "100000,100000,150000,100000,150000,100000,125000,100000,0,0,0,0,150000,100000,",
    // 19-22: 2001
    "6,0,0,22100,15,53500,27.5,115000,30.5,250000,35.5,0,39.1,",
    "6,0,0,36900,15,89150,27.5,140000,30.5,250000,35.5,0,39.1,",
    "6,0,0,29600,15,76400,27.5,127500,30.5,250000,35.5,0,39.1,",
    "6,0,0,1500,15,3500,27.5,5500,30.5,7500,35.5,0,39.1,",
    // 23-26: 2002
    "7,0,0,12000,10,22100,15,53500,27,115000,30,250000,35,0,38.6,",
    "7,0,0,12000,10,36900,15,89150,27,140000,30,250000,35,0,38.6,",
    "7,0,0,10000,10,29600,15,76400,27,127500,30,250000,35,0,38.6,",
    "6,0,0,1500,15,3500,27,5500,30,7500,35,0,38.6,",
    // 27-30: 2003-2012
    "7,0,0,14000,10,22100,15,53500,25,115000,28,250000,33,0,35,",
    "7,0,0,14000,10,22100,15,89150,25,140000,28,250000,33,0,35,",
    "7,0,0,10000,10,29600,15,76400,25,127500,28,250000,33,0,35,",
    "6,0,0,1500,15,3500,25,5500,28,7500,33,0,35,",
    // 31-34: 2013-2017 and 2026 on
    "8,0,0,14000,10,22100,15,53500,25,115000,28,250000,33,400000,35,0,39.6,",
    "8,0,0,14000,10,22100,15,89150,25,140000,28,250000,33,450000,35,0,39.6,",
    "8,0,0,10000,10,29600,15,76400,25,127500,28,250000,33,425000,35,0,39.6,",
    "6,0,0,1500,15,3500,25,5500,28,7500,33,0,39.6,",
    // 35: threshold pairs 2013 on
    "250000,250000,300000,300000,300000,300000,275000,275000,0,0,0,0,300000,300000,",
    // 36-39: 2018-2025
    "8,0,0,9525,10,38700,12,82500,22,157500,24,200000,32,500000,35,0,37,",
    "8,0,0,19050,10,77400,12,165000,22,315000,24,400000,32,600000,35,0,37,",
    "8,0,0,13600,10,51800,12,82500,22,157500,24,200000,32,500000,35,0,37,",
    "5,0,0,2550,10,9150,24,12500,35,0,37,",
};

}  // namespace

const char* Fed_Sched_Literal(int entry) {
  if (entry < 0 || entry > 39) basic::Raise(basic::errSubscript);
  return kLists[entry];
}

void Initialize_Fed_Brackets() {
  basic::RoutineScope scope("XKVSCHEDULES.Initialize_Fed_Brackets");
  Trap_Void([&] {
    for (int i = 0; i <= 39; ++i) gFedSchedLists(i) = kLists[i];
  });
}

void Set_Sched_Data_Index(Int16& selector) {
  basic::RoutineScope scope("XKVSCHEDULES.Set_Sched_Data_Index");
  Trap_Void([&] {
    gFedSchedIndex = static_cast<Int16>(selector - 1);
    gFedSchedPos = 1;
  });
}

void Get_Sched_Data(std::string& field) {
  basic::RoutineScope scope("XKVSCHEDULES.Get_Sched_Data");
  Trap_Void([&] {
    const std::string& list = gFedSchedLists(gFedSchedIndex);
    // The field runs up to the next comma at or after the read position; a read with no comma
    // left (past the last field, or an empty entry) is a bound error.
    long comma = basic::InStr(gFedSchedPos, list, ",");
    if (comma == 0) basic::Raise(basic::errSubscript);
    field = basic::Mid(list, gFedSchedPos, comma - gFedSchedPos);
    long next = basic::InStr(gFedSchedPos + 1, list, ",");
    // An empty last field leaves no comma to step past: the next read then fails.
    gFedSchedPos = static_cast<Int16>(next == 0 ? static_cast<long>(list.size()) + 1 : next + 1);
  });
}
