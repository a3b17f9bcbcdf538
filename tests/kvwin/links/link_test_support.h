#pragma once
// What the link tests share: the in-process link layer with no link left from an earlier test, a
// saved workbook for the partner to name, and the link messages shown.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "kvwin/common/KVMSG.h"
#include "kvwin/links/KVLNKSTB.h"
#include "kvwin/links/KVRELINK.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "platform/dde/dde.h"

// Links over the in-process transport, both link tables empty, messages recorded.
inline void Start_Link_Test() {
  dde::Reset_Links();
  dde::Set_Link_Log([](const std::string&) {});
  dde::Use_Transport(dde::Loopback_Transport());
  Reset_Remote_Links();
  gExcelLinkFile.clear();
  Record_Shown_Messages(true);
  Shown_Message_Log().clear();
}

// A folder of this test run holding the saved workbook Book1.xls; removed with it.
struct Saved_Workbook {
  std::filesystem::path dir;
  std::string book;
  explicit Saved_Workbook(const std::string& prefix)
      : dir(std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()))),
        book((dir / "Book1.xls").string()) {
    std::filesystem::create_directories(dir);
    std::ofstream(book) << "x";
  }
  ~Saved_Workbook() { std::filesystem::remove_all(dir); }
};

// The link messages shown since the log was cleared, in order; the calculation's own notices about
// the plan are left out.

inline std::vector<basic::Int16> Shown_Link_Messages() {
  static const std::set<int> link_messages{138, 139, 141, 167, 179, 289, 351, 378, 523, 647, 668, 687, 689,
                                           577, 690, 692, 693, 694, 722, 723, 724, 727, 734, 737, 765, 801};
  std::vector<basic::Int16> n;
  for (const auto& m : Shown_Message_Log())
    if (link_messages.count(std::abs(m.first))) n.push_back(m.first);
  return n;
}

// Lets link messages run until the cell holds the value, ten seconds at most.
inline bool Wait_For_Cell_Value(basic::Int16 ws, basic::Int16 row, basic::Int16 column, double value) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (Cell_Value(ws, row, column) != value && std::chrono::steady_clock::now() < deadline)
    dde::Process_Pending(100);
  return Cell_Value(ws, row, column) == value;
}

// The cases-within-years layout set up, and its first display position that stands for another
// data column; 0 when the plan's columns give none.
inline basic::Int16 Moved_Display_Column() {
  gDataLayout = 1;
  Build_Column_Maps();
  basic::Int16 display = 1;
  while (display < gColumnCount && gColumnMap(display) == display) ++display;
  return gColumnMap(display) != display ? display : 0;
}
