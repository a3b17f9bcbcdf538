// A 1997.2 client file whose short-term gain K-1 line of that layout (row 14, the non-investment
// one, whose line the 1997.3 layout split at May 7) has its amount in the activity section and a
// custom subworksheet of its own, opened with File Open, saved with Save As and opened again in a
// new program: the subworksheet opens the line that takes the amount, is in use, and its 1997 total
// is the line's amount and reaches the row the line posts to; its 1998 amount is gone with the
// 1998 amounts of the old line.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCUSTOM.h"
#include "kvwin/model/KVTABLES.h"
#include "tests/kvwin/files_roundtrip/new_program.h"

namespace {

// The K-1 line that the subworksheet opens, its amounts, its subworksheet's and its target row's.
std::string Line_And_Subworksheet() {
  const basic::Int16 s = gFirstCustomWs;
  basic::Int16 block = 0;
  Get_K1_Block(1, block);
  if (gActivityCount != 1 || block == 0) return "#failed\nno activity with K-1 lines\n";
  basic::Int16 line = 0;
  for (basic::Int16 l = 1; l <= kK1Lines; ++l)
    if (gItemPaths(1).Find_Second(static_cast<basic::Int16>(l + 1)) == s) line = l;
  if (line == 0) return "#failed\nno line opens the subworksheet: " + gItemPaths(1).Text() + "\n";
  const basic::Int16 target = gK1LineTargets(line);
  const basic::Int16 tw = static_cast<basic::Int16>(target / 100), tr = static_cast<basic::Int16>(target % 100);
  const Custom_Ws_Record& rec = gCustomWsRecords(1);
  auto amount = [](double v) { return std::to_string(static_cast<long long>(v)); };
  std::string text = "in use " + std::to_string(gWorksheetInUse(s) < 0) + "; line";
  for (basic::Int16 c = 1; c <= 2; ++c) text += " " + amount(gK1Blocks(block, c, line));
  text += "; " + basic::RTrim(rec.Caption(1));
  for (basic::Int16 c = 1; c <= 2; ++c) text += " " + amount(rec.Value(1, c));
  text += "; total";
  for (basic::Int16 c = 1; c <= 2; ++c) text += " " + amount(rec.Value(gWorksheetRowCount(s), c));
  text += "; target row";
  for (basic::Int16 c = 1; c <= 2; ++c) text += " " + amount(tw >= 1 ? Cell_Value(tw, tr, c) : -1);
  return text;
}

TEST(Older_K1_Subworksheet, TheSubworksheetOfAnOldGainLineSumsTheLineItMovesTo) {
  new_program::Start();
  const std::string plans = new_program::Folder() + "/plans/";
  const std::string older = plans + "OLDK1.KV", saved = plans + "OLDK1NOW.KV";
  {
    std::ofstream out(older, std::ios::binary);
    for (const char* l : {"1997.2-32 bit", "CN Older Plan", "CY 1 2", "DY 0", "SV 1", "NC 2", "YR 1997", "IA", "Fund A",
                          " 2 1 1 1 1 1 -1,", "NP", " 14 500 600", "", "CW 189 114NP", " 0 900 700 ,Fund A lot",
                          " 1 ,Total", "EF"})
      out << l << "\r\n";
  }
  const std::string expected = "in use 1; line 900 0; Fund A lot 900 0; total 900 0; target row 900 0";
  const std::string opened = new_program::In_New_Program([&]() -> std::string {
    new_program::Open(older);
    if (gClientFile != older) {
      std::string told;
      for (const auto& [number, parameter] : Shown_Message_Log()) told += " " + std::to_string(number) + " " + parameter;
      return "#failed\nthe older plan did not open:" + told + "\n";
    }
    const std::string text = Line_And_Subworksheet();
    new_program::Save_As(saved);
    return text;
  });
  ASSERT_EQ(new_program::Failure_Of(opened), "") << opened;
  EXPECT_EQ(opened, expected);
  const std::string reopened = new_program::In_New_Program([&]() -> std::string {
    new_program::Open(saved);
    if (gClientFile != saved) return "#failed\nthe saved plan did not open\n";
    return Line_And_Subworksheet();
  });
  ASSERT_EQ(new_program::Failure_Of(reopened), "") << reopened;
  EXPECT_EQ(reopened, expected);
}

}  // namespace
