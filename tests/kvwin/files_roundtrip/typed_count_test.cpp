// A count the preparer types (the number of exemptions of worksheet 1, the family size the health
// coverage and sales tax worksheets take from it) is figured whatever its size: a count far beyond
// any household is stored, the calculation tells the preparer it cannot use it (message 665 for a
// family of more than 30 on the health coverage worksheet), and the program goes on with no
// run-time error.
#include <gtest/gtest.h>

#include "fuzz/plan_generator.h"
#include "tests/kvwin/files_roundtrip/new_program.h"

#include <string>

namespace {

using new_program::In_New_Program;

struct Typed_Count_Case {
  const char* what;
  const char* typed;          // into worksheet 1 row 2, first column
  basic::Int16 opened_first;  // a worksheet opened (and so put in use) before the entry, 0 for none
  basic::Int16 message;       // a message the calculation shows, 0 for none looked for
};

TEST(Typed_Counts, AHugeNumberOfExemptionsIsFiguredAndTheProgramGoesOn) {
  const Typed_Count_Case cases[] = {
      {"a number of exemptions far above a household, the health coverage worksheet in use", "999999", 182, 665},
      {"a number of exemptions above 32767, the health coverage worksheet in use", "40000", 182, 665},
      {"a negative number of exemptions far below zero, the health coverage worksheet in use", "-999999", 182, 0},
      {"a negative number of exemptions with the sales tax worksheet in use", "-40000", 165, 0},
      {"a number of exemptions far above a household, no worksheet brought in", "999999", 0, 0},
  };
  for (const Typed_Count_Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::string out = In_New_Program([&] {
      using namespace plan_generator;
      if (k.opened_first != 0 && !Open_Window(k.opened_first))
        return std::string("#failed\nworksheet ") + std::to_string(k.opened_first) + " did not open\n";
      frmWsTemplate* form = Open_Window(1);
      if (!form) return std::string("#failed\nworksheet 1 did not open\n");
      Go(2, 1);
      Type(std::string(k.typed) + "{ENTER}");
      Commit_Cell_Entry(*form);
      std::string text = "#stored\n" + std::to_string(gCellValues(1, 2, gColumnMap(1))) + "\n";
      text += "#errors\n";
      for (const std::string& r : plan_program::Reports()) text += r + "\n";
      text += "#messages\n";
      for (const auto& [number, parameter] : Shown_Message_Log()) text += std::to_string(number) + "\n";
      return text;
    });
    ASSERT_EQ(new_program::Failure_Of(out), "");
    const size_t errors = out.find("#errors\n"), messages = out.find("#messages\n");
    ASSERT_NE(messages, std::string::npos);
    EXPECT_EQ(out.substr(errors + 8, messages - errors - 8), "") << "run-time errors reported";
    EXPECT_NE(out.find("#stored\n" + std::to_string(std::stod(k.typed)) + "\n"), std::string::npos) << out;
    if (k.message != 0) {
      EXPECT_NE(out.find("\n" + std::to_string(k.message) + "\n", messages), std::string::npos) << out;
    }
  }
}

}  // namespace
