// Plans as File Open leaves them in a new program: the analysis kind and the columns follow the
// cases and years the file gives, whatever its kind record says; the calculation's year-range
// notices come again for every plan opened; killing the client letter takes its links with it;
// and the K-1 amounts of a 1992.1 file go to an "Other Activity" that comes first among the
// activities, while the file's own K-1 lines stay with the activities they name.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/letter/KVLETCMD.h"
#include "kvwin/letter/KVLETDOC.h"
#include "kvwin/worksheet/KVKILL.h"
#include "tests/kvwin/files_roundtrip/new_program.h"

namespace {

using basic::Int16;

std::string Shape_Plan_Path(const std::string& name, const std::string& text) {
  const std::string path = new_program::Folder() + "/plans/" + name + ".KV";
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

struct Shape_Case {
  const char* name;
  const char* records;  // between the version line and the end record
  // What the open plan shows: kind, cases, years, columns, layout.
  const char* shape;
};

// The analysis kinds (1 plain, 2 several cases of one year, 3 minor child, 4 annualization) and
// the layouts (0 years within cases) as the Assumptions dialog describes them. A minor-child plan
// has two columns, the parent and the child; an annualization plan of a joint return has four,
// its periods.
const Shape_Case kShapeCases[] = {
    {"ThreeCasesOfOneYearMarkedPlain", "CN Shape\r\nCY 3 1\r\nDY 0\r\nSV 1\r\nNC 3\r\nYR 2017\r\n",
     "kind 2 cases 3 years 1 columns 3 layout 0"},
    {"OneCaseOfThreeYearsMarkedMultipleCases", "CN Shape\r\nCY 1 3\r\nDY 0\r\nSV 2\r\nNC 3\r\nYR 2017\r\n",
     "kind 1 cases 1 years 3 columns 3 layout 0"},
    {"MinorChildOfOneColumn", "CN Shape\r\nCY 1 1\r\nDY 0\r\nSV 3\r\nNC 1\r\nYR 2017\r\n",
     "kind 3 cases 2 years 1 columns 2 layout 0"},
    {"AnnualizationOfOneColumn", "CN Shape\r\nCY 1 1\r\nDY 0\r\nSV 4\r\nNC 1\r\nYR 2017\r\nRW 101 2\r\n\r\n",
     "kind 4 cases 4 years 1 columns 4 layout 0"},
    {"MinorChildInCasesWithinYears", "CN Shape\r\nCY 2 2\r\nDY 1\r\nSV 3\r\nNC 4\r\nYR 2017\r\n",
     "kind 3 cases 2 years 2 columns 4 layout 0"},
    // A consistent plan stays as its file gives it.
    {"TwoCasesOfTwoYearsInCasesWithinYears", "CN Shape\r\nCY 2 2\r\nDY 1\r\nSV 1\r\nNC 4\r\nYR 2017\r\n",
     "kind 1 cases 2 years 2 columns 4 layout 1"},
};

TEST(Opened_Plan_Shape, TheKindAndColumnsFollowTheFilesCasesAndYears) {
  new_program::Start();
  for (const Shape_Case& c : kShapeCases) {
    SCOPED_TRACE(c.name);
    const std::string path = Shape_Plan_Path(c.name, std::string("2017.4S-32 bit\r\n") + c.records + "EF\r\n");
    const std::string seen = new_program::In_New_Program([&] {
      new_program::Open(path);
      if (gClientFileName != std::string(c.name) + ".KV") return "#failed\nthe plan did not open\n" + plan_program::Messages_Told();
      return "kind " + std::to_string(gAnalysisType) + " cases " + std::to_string(gNumCases) + " years " +
             std::to_string(gNumYears) + " columns " + std::to_string(gColumnCount) + " layout " +
             std::to_string(gDataLayout);
    });
    EXPECT_EQ(seen, c.shape);
  }
}

// Worksheet 1 rows 4 and 5 hold the capital gains; a plan of a year after 2002 with a gain, and
// worksheet 4 (Capital Gains) not in use, hears of the several rates (message 545) when it is
// calculated. Each plan opened is told once, also the same plan opened again and a plan opened
// after another that was told.
TEST(Opened_Plan_Shape, TheYearRangeNoticeComesForEveryPlanOpened) {
  new_program::Start();
  const std::string first = Shape_Plan_Path(
      "GainsFirst", "2017.4S-32 bit\r\nCN Gains\r\nCY 1 1\r\nDY 0\r\nSV 1\r\nNC 1\r\nYR 2010\r\nRW 101 2\r\n 104 5000\r\n\r\nEF\r\n");
  const std::string second = Shape_Plan_Path(
      "GainsSecond", "2017.4S-32 bit\r\nCN Gains\r\nCY 1 1\r\nDY 0\r\nSV 1\r\nNC 1\r\nYR 2012\r\nRW 101 2\r\n 105 700\r\n\r\nEF\r\n");
  const std::string seen = new_program::In_New_Program([&] {
    std::string text;
    for (const std::string* path : {&first, &first, &second}) {
      Shown_Message_Log().clear();
      new_program::Open(*path);
      int told = 0;
      for (const auto& m : Shown_Message_Log()) told += m.first == 545;
      text += gClientFileName + " told " + std::to_string(told) + "\n";
    }
    return text;
  });
  EXPECT_EQ(seen, "GainsFirst.KV told 1\nGainsFirst.KV told 1\nGainsSecond.KV told 1\n");
}

// A plan with a custom subworksheet and a letter whose link reads from it. Kill Worksheet on the
// client letter (its window not open) takes the letter's links too: zapping the subworksheet
// afterwards warns of no letter link, and the plan saved holds none.
TEST(Opened_Plan_Shape, KillingTheLetterTakesItsLinks) {
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/LetterLinks.KV";
  const std::string made = new_program::In_New_Program([&]() -> std::string {
    new_program::Open(Shape_Plan_Path(
        "LetterLinksBase", "2017.4S-32 bit\r\nTP 214 0 0 715 1\r\nCW 715 2310\r\n 0 100,Bank\r\n 0 200,Broker\r\n 1,Total\r\nEF\r\n"));
    New_Letter();
    new_program::Save_As(path);
    std::string text = new_program::File_Text(path);
    const size_t at = text.find("\r\nMP ");
    if (at == std::string::npos) return "#failed\nno plan was saved with its letter\n";
    text.insert(at + 2, "LL 715 0 1 1 1 1 1 21\r\n");
    std::ofstream(path, std::ios::binary) << text;
    return "";
  });
  ASSERT_EQ(new_program::Failure_Of(made), "") << made;

  const std::string killed = path + ".killed.KV";
  const std::string seen = new_program::In_New_Program([&] {
    new_program::Open(path);
    std::string text;
    for (size_t i = 1; i < gLetterLinks.size(); ++i)
      if (gLetterLinks[i].Deleted != -1 && gLetterLinks[i].Worksheet == 715) text += "opened with a link to 715\n";
    Kill_Worksheet_Command(-4);
    Shown_Message_Log().clear();
    Zap_Worksheet_Command(715, "");
    for (const auto& [number, parameter] : Shown_Message_Log())
      if (number == 48) text += "zap asks: " + parameter + "\n";
    new_program::Save_As(killed);
    return text;
  });
  EXPECT_EQ(seen, "opened with a link to 715\nzap asks: ^1\n");
  EXPECT_EQ(new_program::File_Text(killed).find("\r\nLL "), std::string::npos) << "the saved plan keeps a letter link";
}

// A 1992.1 plan kept the K-1 amounts of worksheet 6 row 7 on that row; its activity Duplex has a
// K-1 line (row 10 of that version's K-1 worksheet). The amounts of the row go to "Other
// Activity", which is activity 1; Duplex follows as activity 2 with its own line.
TEST(Opened_Plan_Shape, AnOtherActivityOfA1992PlanComesFirst) {
  new_program::Start();
  const std::string path = Shape_Plan_Path(
      "Activities1992",
      "1992.1-32 bit\r\nCN Older Plan\r\nCY 1 2\r\nDY 0\r\nSV 1\r\nNC 2\r\nYR 1992\r\nPA 1 2 1 1 _Duplex\r\n\r\n"
      "NP 110 500 600\r\n\r\nRW 101 2 2\r\n 607 -300 450\r\n\r\nEF\r\n");
  const std::string seen = new_program::In_New_Program([&] {
    new_program::Open(path);
    if (gClientFileName != "Activities1992.KV") return "#failed\nthe plan did not open\n" + plan_program::Messages_Told();
    std::string text;
    for (Int16 a = 1; a <= gActivityCount; ++a) {
      std::string name;
      Get_Activity_Text(a, 1, name);
      while (!name.empty() && name.back() == ' ') name.pop_back();
      text += std::to_string(a) + " " + name + ":";
      Int16 block = 0;
      Get_K1_Block(a, block);
      for (Int16 line = 1; block != 0 && line <= 62; ++line)
        if (gK1Blocks(block, 1, line) != 0 || gK1Blocks(block, 2, line) != 0)
          text += " line " + std::to_string(line) + " " + std::to_string(static_cast<long>(gK1Blocks(block, 1, line))) +
                  " " + std::to_string(static_cast<long>(gK1Blocks(block, 2, line)));
      text += "\n";
    }
    return text;
  });
  ASSERT_EQ(new_program::Failure_Of(seen), "") << seen;
  // Which K-1 line feeds worksheet 6 row 7, and which line row 10 of the old K-1 worksheet is now,
  // are the program's own tables; what matters is which activity each amount went to.
  const size_t other = seen.find("1 Other Activity: line "), duplex = seen.find("\n2 Duplex: line ");
  ASSERT_EQ(other, 0u) << seen;
  ASSERT_NE(duplex, std::string::npos) << seen;
  EXPECT_NE(seen.substr(0, duplex).find(" 450"), std::string::npos) << seen;
  EXPECT_EQ(seen.substr(0, duplex).find(" 500 600"), std::string::npos) << seen;
  EXPECT_NE(seen.substr(duplex).find(" 500 600\n"), std::string::npos) << seen;
  EXPECT_EQ(seen.substr(duplex).find(" 450"), std::string::npos) << seen;
}

}  // namespace
