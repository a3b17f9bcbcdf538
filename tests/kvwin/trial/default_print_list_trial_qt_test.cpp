// A default print list chosen by hand that marks the Resident State Specification heading (saved
// with the Print dialog's Save Default) is the list of every new plan: the heading keeps its mark
// through the reset of a new client, although the new plan's state specification comes in only
// after the list was rebuilt, and the heading then marks the specification's worksheets in use.
#include <QApplication>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "kvwin/common/KVTITLES.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/print/KVPRTWS.h"
#include "tests/kvwin/trial/preparer.h"

namespace {

namespace fs = std::filesystem;
using basic::Int16;
using preparer::Hands;

Int16 Mark_Of(Int16 item) {
  const Int16 pos = Ws_List_Position(item);
  return pos >= 1 && pos <= gWsPrintFlags.UBound() ? gWsPrintFlags(pos) : Int16{0};
}

struct Road {
  const char* name;
  bool with_sample;                  // the program started on the sample plan, else on nothing
  std::function<void(Hands&)> then;  // what the preparer does before the list is looked at
};

void PrintTo(const Road& road, std::ostream* os) { *os << road.name; }

class DefaultPrintListTrial : public preparer::Program_Test, public ::testing::WithParamInterface<Road> {};

}  // namespace

TEST_P(DefaultPrintListTrial, TheDefaultListsStateSpecificationHeadingStaysMarked) {
  const Road& road = GetParam();
  // What Save Default in the Print dialog writes for the federal main worksheet and the heading
  // marked by hand.
  std::ofstream(dir_ + "data/KV.INI", std::ios::binary)
      << "[Setup]\r\nDont_Repeat_Webupdate_Msg=-1\r\n[Prints]\r\nAuto_Select_Active=0\r\nPrint_Ws_List= 1 66\r\n";
  std::string plan;
  if (road.with_sample) {
    plan = dir_ + "SAMPLE.KV";
    fs::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", plan,
                  fs::copy_options::overwrite_existing);
  }
  Int16 heading = 0, federal = 0, heading_in_use = 0, automatic = -1;
  const int code = Run(plan, [&](Hands& u) {
    if (road.then) road.then(u);
    u.Pause(300);
    u.Picture(QString("default-print-list-%1.png").arg(road.name));
    heading = Mark_Of(66);
    federal = Mark_Of(1);
    heading_in_use = gWorksheetInUse(66);
    automatic = gAutoSelectActive;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(automatic, 0) << "the default list is one chosen by hand";
  EXPECT_EQ(heading_in_use, -1) << "the new plan has the default resident specification";
  EXPECT_NE(federal, 0);
  EXPECT_NE(heading, 0) << "the heading lost the default's mark";
}

INSTANTIATE_TEST_SUITE_P(
    Roads, DefaultPrintListTrial,
    ::testing::Values(Road{"StartedWithoutAPlan", false, nullptr},
                      Road{"NewClientFileAfterTheSample", true, [](Hands& u) { u.New_Client_File(); }}),
    [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });
