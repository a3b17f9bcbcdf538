// Security lots read from a client file are checked against their dates before they are classed,
// in a plan file but not in an automatic backup.
#include "kvwin/analyzer/KVSECLOT.h"
#include "kvwin/common/KVMSG.h"
#include "tests/kvwin/files_read/full_plan.h"
#include "tests/kvwin/files_read/reader_fixture.h"

namespace {

class Lot_Check : public Reader_Fixture {
 protected:
  void SetUp() override {
    Reader_Fixture::SetUp();
    gProgramVersion = "2017.4S";
  }
  // The full plan with one lot stored as other long term but sold before it was bought.
  static std::vector<std::string> Plan_With_Inconsistent_Lot() {
    std::vector<std::string> out;
    for (const std::string& line : Full_Plan())
      out.push_back(line.rfind("AT ", 0) == 0 ? "AT 06/01/2016 01/01/2016 2000 1000 " + std::to_string(hpOtherLong) +
                                                     " 0 1 -1 Sold before bought"
                                               : line);
    return out;
  }
};

TEST_F(Lot_Check, APlanFilesLotIsCheckedAndABackupsIsNot) {
  struct Case {
    const char* name;
    bool told;
    basic::Int16 cls;
  } cases[] = {{"PLAN.KV", true, hpOtherLong}, {"PLAN.KVB", false, hpShortTerm}};
  for (const Case& c : cases) {
    read(lines(Plan_With_Inconsistent_Lot()), c.name);
    ASSERT_EQ(gLoadFailed, 0) << c.name << " " << parameter_of(600);
    ASSERT_GE(Security_Lot_Count(), 1) << c.name;
    EXPECT_EQ(shown(497), c.told) << c.name;
    EXPECT_EQ(gSecurityLots[1].HoldingClass, c.cls) << c.name;
  }
}

}  // namespace
