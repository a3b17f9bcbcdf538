// The desktop of a client file of an older layout, opened with File Open, saved with Save As and
// opened again in a new program: the windows it had open, the window it had active and the rows
// their cursors stood on are those of the current layout.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/frmWsTemplate.h"
#include "tests/kvwin/files_roundtrip/new_program.h"

namespace {

std::string Older_Desktop_Text(const std::string& version, const std::vector<std::string>& records) {
  std::vector<std::string> lines = {version + "-32 bit", "CN Older Desktop", "CY 1 2", "DY 0", "SV 1", "NC 2",
                                    "YR " + std::to_string(std::stoi(version.substr(0, 4)) - 1)};
  lines.insert(lines.end(), records.begin(), records.end());
  lines.push_back("EF");
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

// The worksheet windows open, in slot order: number, the grid row of the cell it stands on and the
// window's width; the active one marked. The Federal Main Worksheet of these plans without a
// nonresident state hides its nonresident lines and so fits its window to its grid when it is shown:
// its width is the grid's, not the file's, and is left out.
std::string Desktop() {
  std::string text;
  frmWsTemplate* active = Active_Ws_Form();
  for (basic::Int16 slot = 1; slot <= 40; ++slot) {
    if (!Slot_In_Use(slot)) continue;
    frmWsTemplate* f = Ws_Form(slot);
    if (!f) continue;
    text += std::to_string(f->Worksheet()) + " row " + std::to_string(f->Grid().ActiveRow()) +
            (f->Worksheet() == 1 ? std::string() : " width " + std::to_string(static_cast<long>(f->Width))) +
            (f == active ? " active" : "") + "\n";
  }
  return text;
}

// The moves are those of the program's layout changes: in 1997.4 rows 1 to 18 of worksheet 18 became
// rows 1 to 18 of worksheet 100; in 2017.4 rows 10 to 29 of the itemized deductions worksheet (6)
// moved down two (its row 14, grid row 15, is row 16 now).
// Grid row 1 holds the headings, so the grid row of a window's cell is the worksheet row + 1. A file before
// 1999.2 gets its windows two pixels (30 twips) wider for each of the plan's columns (2 here), and
// the worksheet 100 of a file before 1997.2 (which is no worksheet of today) is not opened.
TEST(Older_Desktop, WindowsOfAnOlderFileOpenOnTheirWorksheetsOfTheCurrentLayout) {
  new_program::Start();
  struct Case {
    const char* name;
    std::string version;
    std::vector<std::string> records;
    std::string desktop;
  };
  const Case cases[] = {
      {"a worksheet that became another",
       "1997.3",
       {"DT 1 0 0 0 120 450 9000 6000 2 2 0 0", "DT 18 0 0 0 300 600 7000 5000 2 2 0 0", "WN 18"},
       "1 row 2\n100 row 2 width 7060 active\n"},
      {"a cursor's row that moved",
       "2017.3",
       {"DT 1 0 0 0 120 450 9000 6000 2 2 0 0", "DT 6 0 0 0 300 600 9000 1500 15 2 0 0", "WN 1"},
       "1 row 2 active\n6 row 17 width 9000\n"},
      {"worksheet 100 of 1996.2",
       "1996.2",
       {"DT 1 0 0 0 120 450 9000 6000 2 2 0 0", "DT 100 0 0 0 300 600 7000 5000 2 2 0 0", "WN 100"},
       "1 row 2 active\n"},
  };
  const std::string plans = new_program::Folder() + "/plans/";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string older = plans + "OLDDESK.KV", saved = plans + "OLDDESKNOW.KV";
    std::ofstream(older, std::ios::binary) << Older_Desktop_Text(c.version, c.records);
    const std::string opened = new_program::In_New_Program([&]() -> std::string {
      new_program::Open(older);
      if (gClientFile != older) return std::string("#failed\nthe older plan did not open\n");
      const std::string text = Desktop();
      new_program::Save_As(saved);
      return text;
    });
    ASSERT_EQ(new_program::Failure_Of(opened), "") << opened;
    EXPECT_EQ(opened, c.desktop);
    const std::string reopened = new_program::In_New_Program([&]() -> std::string {
      new_program::Open(saved);
      if (gClientFile != saved) return std::string("#failed\nthe saved plan did not open\n");
      return Desktop();
    });
    EXPECT_EQ(reopened, c.desktop);
  }
}

}  // namespace
