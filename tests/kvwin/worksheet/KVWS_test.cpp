#include "tests/kvwin/worksheet/ws_fixture.h"

TEST_F(Ws_Fixture, Smoke) {
  frmWsTemplate& w3 = open(3);
  EXPECT_EQ(w3.Grid().MaxRows(), 5);
  EXPECT_EQ(w3.Grid().MaxCols(), 4);
  for (int r = 1; r <= 5; ++r) {
    std::string line;
    for (int c = 0; c <= 4; ++c) line += "[" + text(w3, c, r) + "]";
    std::printf("%s\n", line.c_str());
  }
  std::printf("active %d,%d entry %s\n", w3.Grid().ActiveCol(), w3.Grid().ActiveRow(), gEntryText.c_str());
  keys("1234{ENTER}");
  std::printf("value %g; ws1 r3 %g refreshes %d\n", Cell_Value(3, 1, 1), Cell_Value(1, 3, 1), gWindowRefreshes);
  for (int r = 1; r <= 5; ++r) {
    std::string line;
    for (int c = 0; c <= 4; ++c) line += "[" + text(w3, c, r) + "]";
    std::printf("%s\n", line.c_str());
  }
  for (auto& m : Shown_Message_Log()) std::printf("msg %d %s\n", m.first, m.second.c_str());
}
TEST_F(Ws_Fixture, DebugDate) {
  frmWsTemplate& w3 = open(3);
  (void)w3;
  go(5, 1);
  std::printf("type %d lock %d pairs %s\n", Row_Type_Of(3, 5), w3.Grid().Lock(), gWsFeedPairs(3).Text().c_str());
  keys("0");
  std::printf("text [%s] edit %d\n", text(w3, 2, 6).c_str(), w3.Grid().EditMode());
  for (auto& m : Shown_Message_Log()) std::printf("msg %d %s\n", m.first, m.second.c_str());
}
