// Client files of an annualization or a minor-child analysis that hold one column, opened with File
// Open in a new program: the plan gets the columns of its kind. An annualization plan has four
// periods, five for a trust or an estate (filing status 5 or 6), whatever plan was open before it;
// a minor-child plan gets the child's column as the program makes it for a new child: a single
// filer who can be claimed as a dependent.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/kvwin/files_roundtrip/new_program.h"

namespace {

using basic::Int16;

// A plan of one column of 2017 of the analysis `kind`, its values `rows` (value lines of the RW
// block, the first carried by the record itself).
std::string One_Column_Plan(const std::string& name, int kind, const std::vector<std::string>& rows) {
  std::string text = "2017.4S-32 bit\r\nCN One Column\r\nCY 1 1\r\nDY 0\r\nSV " + std::to_string(kind) +
                     "\r\nNC 1\r\nYR 2017\r\n";
  for (size_t i = 0; i < rows.size(); ++i) text += (i == 0 ? "RW " : " ") + rows[i] + "\r\n";
  if (!rows.empty()) text += "\r\n";
  text += "EF\r\n";
  const std::string path = new_program::Folder() + "/plans/" + name + ".KV";
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::string Periods_Seen() {
  std::string text = "kind " + std::to_string(gAnalysisType) + " periods " + std::to_string(gNumCases) + " columns " +
                     std::to_string(gColumnCount) + " status " + std::to_string(gFilingStatus) + " federal";
  for (Int16 c = 1; c <= gColumnCount; ++c) text += " " + std::to_string(static_cast<int>(gCellValues(1, 1, c)));
  return text;
}

TEST(One_Column_Analysis, AnAnnualizationPlanHasThePeriodsOfItsOwnFilingStatus) {
  new_program::Start();
  const std::string trust = One_Column_Plan("TRUST", 4, {"101 5"});
  const std::string estate = One_Column_Plan("ESTATE", 4, {"2101 6"});
  const std::string joint = One_Column_Plan("JOINT", 4, {"101 2"});
  const std::string single = One_Column_Plan("SINGLE", 4, {"101 1"});
  struct Case {
    const char* name;
    std::vector<std::string> opened;  // the files opened in turn; the last one is looked at
    const char* seen;
  };
  const Case cases[] = {
      {"a trust in a new program", {trust}, "kind 4 periods 5 columns 5 status 5 federal 5 5 5 5 5"},
      {"an estate whose status is on the filing status worksheet", {estate},
       "kind 4 periods 5 columns 5 status 6 federal 6 6 6 6 6"},
      {"a joint return after a trust", {trust, joint}, "kind 4 periods 4 columns 4 status 2 federal 2 2 2 2"},
      {"a single filer after an estate", {estate, single}, "kind 4 periods 4 columns 4 status 1 federal 1 1 1 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string seen = new_program::In_New_Program([&] {
      for (const std::string& path : c.opened) new_program::Open(path);
      if (gClientFile != c.opened.back()) return "#failed\nthe plan did not open\n" + plan_program::Messages_Told();
      return Periods_Seen();
    });
    EXPECT_EQ(seen, c.seen);
  }
}

// The child's column as the open leaves it, and as the plan saved and opened again has it.
std::string Child_Column_Seen() {
  return "columns " + std::to_string(gColumnCount) + " parent " + std::to_string(static_cast<int>(gCellValues(1, 1, 1))) +
         " child " + std::to_string(static_cast<int>(gCellValues(1, 1, 2))) + " copy " +
         std::to_string(static_cast<int>(gCellValues(21, 1, 2))) + " dependent " +
         std::to_string(static_cast<int>(gCellValues(21, 3, 2)));
}

TEST(One_Column_Analysis, AMinorChildPlanGetsTheColumnOfANewChild) {
  new_program::Start();
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    const char* child;  // the child's column
    const char* told;   // the notices of the open (835: check the child's age on worksheet 21)
  };
  // Worksheet 21, when the plan uses it, holds the copy of the status and the dependent answer.
  const Case cases[] = {
      {"the parent's status on the federal worksheet", {"101 2"}, "columns 2 parent 2 child 1 copy 0 dependent 0", ""},
      {"the parent's status on the filing status worksheet too", {"101 2", "2101 2"},
       "columns 2 parent 2 child 1 copy 1 dependent 2", " 835"},
      {"no status at all", {}, "columns 2 parent 2 child 1 copy 0 dependent 0", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = One_Column_Plan("CHILD", 3, c.rows);
    const std::string saved = new_program::Folder() + "/plans/CHILDNOW.KV";
    const std::string seen = new_program::In_New_Program([&] {
      Shown_Message_Log().clear();
      new_program::Open(path);
      if (gClientFile != path) return "#failed\nthe plan did not open\n" + plan_program::Messages_Told();
      std::string text = Child_Column_Seen() + "; told";
      // Notice 108 tells of the state specification that a plan without one is given.
      for (const auto& [number, parameter] : Shown_Message_Log())
        if (number != 108) text += " " + std::to_string(number);
      new_program::Save_As(saved);
      return text;
    });
    EXPECT_EQ(seen, c.child + std::string("; told") + c.told);
    const std::string reopened = new_program::In_New_Program([&] {
      new_program::Open(saved);
      if (gClientFile != saved) return "#failed\nthe saved plan did not open\n" + plan_program::Messages_Told();
      return Child_Column_Seen();
    });
    EXPECT_EQ(reopened, c.child);
  }
}

}  // namespace
