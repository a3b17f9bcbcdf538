// The analyzer report's sale years (the page setup's First and Last) as the client file carries
// them: a plan whose years were never chosen is saved with the plan's own first and last year, a
// choice is saved and opened again as it was, and a change of the plan's years brings the page
// setup back to the plan's years.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "kvwin/analyzer/KVSECLOT.h"
#include "kvwin/analyzer/KVTRANSOPT.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVWS.h"
#include "tests/kvwin/files_roundtrip/new_program.h"

namespace {

using new_program::In_New_Program;

// The records of a saved plan that start with the tag, one to a line.
std::string Records_Of(const std::string& path, const std::string& tag) {
  std::ifstream in(path, std::ios::binary);
  std::string line, found;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.compare(0, tag.size(), tag) == 0) found += line + "\n";
  }
  return found;
}

std::string Shown_Years() {
  const Trans_Opts d = Load_Trans_Opts();
  return d.year_text[0] + "-" + d.year_text[1];
}

TEST(Analyzer_Print_Years, TheyAreSavedAsShownAndFollowAChangeOfThePlansYears) {
  const std::string out = In_New_Program([] {
    const std::string folder = new_program::Folder();
    const int first = gFirstYear, last = gFirstYear + gNumYears - 1;
    std::string text = "#plan\n" + std::to_string(first) + "-" + std::to_string(last) + "\n";
    // Never chosen: the plan's years.
    new_program::Save_As(folder + "/YEARS1.KV");
    text += "#never chosen\n" + Records_Of(folder + "/YEARS1.KV", "AF") + Records_Of(folder + "/YEARS1.KV", "AL");
    // The last year alone chosen in the page setup, saved and opened again after another plan.
    Trans_Opts d = Load_Trans_Opts();
    d.year_text[0] = d.year_text[1] = std::to_string(last);
    Trans_Opts_OK(d);
    new_program::Save_As(folder + "/YEARS2.KV");
    text += "#chosen\n" + Records_Of(folder + "/YEARS2.KV", "AF") + Records_Of(folder + "/YEARS2.KV", "AL");
    new_program::Open(folder + "/YEARS1.KV");
    text += "#other plan\n" + Shown_Years() + "\n";
    new_program::Open(folder + "/YEARS2.KV");
    text += "#opened\n" + Shown_Years() + "\n";
    // The plan's years move on by one, as the assumptions give a new first year: its windows are
    // laid out again.
    gFirstYear = static_cast<basic::Int16>(gFirstYear + 1);
    Apply_Cases_Years_Layout();
    text += "#plan moved\n" + Shown_Years() + "\n";
    return text;
  });
  ASSERT_EQ(new_program::Failure_Of(out), "");
  const size_t at = out.find("#plan\n") + 6;
  const std::string plan = out.substr(at, out.find('\n', at) - at);
  const int first = std::stoi(plan.substr(0, 4)), last = std::stoi(plan.substr(5, 4));
  const std::string f = std::to_string(first), l = std::to_string(last), l1 = std::to_string(last + 1);
  EXPECT_NE(out.find("#never chosen\nAF " + f + "\nAL " + l + "\n"), std::string::npos) << out;
  EXPECT_NE(out.find("#chosen\nAF " + l + "\nAL " + l + "\n"), std::string::npos) << out;
  EXPECT_NE(out.find("#other plan\n" + f + "-" + l + "\n"), std::string::npos) << out;
  EXPECT_NE(out.find("#opened\n" + l + "-" + l + "\n"), std::string::npos) << out;
  EXPECT_NE(out.find("#plan moved\n" + std::to_string(first + 1) + "-" + l1 + "\n"), std::string::npos) << out;
}

}  // namespace
