// The names, addresses and city lines that the tax form windows take from each other when a plan
// is opened: a plan opened with File Open, saved with Save As and opened again in a new program
// shows the same fields. A piece cut from another form's field after a run of blanks (the state of
// a city line with two blanks after its comma, the rest of a name, the second line of a long
// address) would begin with a blank, which the file cannot carry: the open after the save read it
// without that blank.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "kvwin/forms/KVFORMDAT.h"
#include "kvwin/files/KVOPEN.h"
#include "tests/kvwin/files_roundtrip/new_program.h"

namespace form_names_reopen {

// A plan of one case of 2017 with the form records given.
std::string Form_Plan_Text(const std::vector<std::string>& records) {
  std::vector<std::string> lines = {"2017.4S-32 bit", "TP 214 0 0 715 0", "CN Form Names", "CY 1 1", "DY 0",
                                    "SV 1",           "NC 1",              "YR 2017"};
  lines.insert(lines.end(), records.begin(), records.end());
  lines.push_back("EF");
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

// The completed fields of the three forms, each between brackets.
std::string Form_Fields() {
  std::string text;
  for (const std::string* f : {&gX4868Name, &gX4868Address, &gX4868Address2, &gX4868City, &gX4868State, &gX4868Zip,
                               &gEsFirstName, &gEsLastName, &gEsAddress, &gEsCity})
    text += "[" + *f + "]";
  text += " W-4 [" + gW4FirstNames(1) + "][" + gW4LastNames(1) + "][" + gW4Address(1) + "][" + gW4CityStateZip(1) + "]";
  return text;
}

TEST(Form_Names_Reopen, FieldsTakenFromAnotherFormOpenAsTheyWereSaved) {
  new_program::Start();
  struct Case {
    const char* name;
    std::vector<std::string> records;
    const char* field;  // the field that came from a piece after blanks, as the open shows it
    std::string (*value)();
  };
  const Case cases[] = {
      // "Springfield,  IL 62701": the state is the two letters after the blanks that follow the
      // comma.
      {"a city line with two blanks after its comma", {"E1 Jane", "E2 Public", "E8 Springfield,  IL 62701"}, "IL",
       [] { return gX4868State; }},
      // The 4868 name "Jane  Public": its first word and, without the blanks, its rest (the W-4
      // takes them too).
      {"a name with two blanks", {"X1 Jane  Public"}, "Public", [] { return gEsLastName; }},
      // An address of 48 characters or more is split at its first blank.
      {"a long address with two blanks after its number",
       {"E7 1200  North Lakeshore Boulevard Apartment 1400 Rear Entrance"},
       "North Lakeshore Boulevard Apartment 1400 Rear Entrance",
       [] { return gX4868Address2; }},
  };
  const std::string plans = new_program::Folder() + "/plans/";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string edited = plans + "FORMS0.KV", saved = plans + "FORMS.KV";
    std::ofstream(edited, std::ios::binary) << Form_Plan_Text(c.records);
    const std::string opened = new_program::In_New_Program([&]() -> std::string {
      new_program::Open(edited);
      if (gClientFile != edited) return std::string("#failed\nthe plan did not open\n");
      const std::string shown = c.value() + "\n" + Form_Fields();
      new_program::Save_As(saved);
      return shown;
    });
    ASSERT_EQ(new_program::Failure_Of(opened), "") << opened;
    EXPECT_EQ(opened.substr(0, opened.find('\n')), c.field);
    const std::string reopened = new_program::In_New_Program([&]() -> std::string {
      new_program::Open(saved);
      if (gClientFile != saved) return std::string("#failed\nthe saved plan did not open\n");
      return c.value() + "\n" + Form_Fields();
    });
    EXPECT_EQ(reopened, opened);
  }
}

}  // namespace form_names_reopen
