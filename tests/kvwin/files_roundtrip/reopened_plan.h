#pragma once
// A plan built and saved in a new program, opened with File Open in another new program: where
// the tables named differ between the plan saved and the plan reopened.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "tests/kvwin/files_roundtrip/new_program.h"

namespace reopened_plan {

// The tables of a plan's text that bear the names given.
inline plan_tables::Tables Picked(const std::string& text, std::initializer_list<const char*> names) {
  plan_tables::Tables picked;
  for (const plan_tables::Table& t : plan_tables::From_Text(text))
    for (const char* name : names)
      if (t.name == name) picked.push_back(t);
  return picked;
}

// `built`: the tables text of the plan saved to `path` (new_program::Tables_Text). "" when the
// plan opened from `path` in a new program has the same tables of those names.
inline std::string Differences(const std::string& built, const std::string& path, std::initializer_list<const char*> names) {
  const std::string reopened = new_program::In_New_Program([&] {
    new_program::Open(path);
    return new_program::Tables_Text();
  });
  const std::string failure = new_program::Failure_Of(reopened);
  if (!failure.empty()) return "opening the saved plan failed: " + failure;
  return plan_tables::Differences(Picked(built, names), Picked(reopened, names), "the plan saved", "the plan reopened", true);
}

}  // namespace reopened_plan
