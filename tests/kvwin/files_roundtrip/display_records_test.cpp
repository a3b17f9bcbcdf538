// The calculation display and case title records of a client file changed outside the program,
// opened with File Open (Yes to going on after a bad line) and then saved with Save As and opened
// again in a new program: dollar digits or a cents choice out of range take the preparer's own
// calculation options of the settings file; case titles lose the blanks at both ends; an
// annualization or several-nonresident-states plan takes no case titles, whatever kind the file
// named before.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVOPEN.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "tests/kvwin/files_roundtrip/new_program.h"

namespace {

// A plan of two cases of 2017 of the analysis kind given, with the records given after its
// structure.
std::string Display_Plan_Text(int kind, const std::vector<std::string>& records) {
  std::vector<std::string> lines = {"2017.4S-32 bit", "TP 214 0 0 715 0", "CN Display Records", "CY 2 1", "DY 0",
                                    "SV " + std::to_string(kind), "NC 2", "YR 2017"};
  lines.insert(lines.end(), records.begin(), records.end());
  lines.push_back("EF");
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

// What the open plan shows of the records.
std::string Display() {
  return "digits " + std::to_string(gDollarDigits) + ", cents " + std::to_string(gCentsOption) + " scale " +
         std::to_string(gRoundScale) + ", titles [" + gCaseTitles(1) + "] [" + gCaseTitles(2) + "]";
}

TEST(Display_Records, OutOfRangeDigitsAndCentsTakeTheSettingsAndTitlesAreTrimmedOrLeftOut) {
  new_program::Start();
  struct Case {
    const char* name;
    int kind;
    std::vector<std::string> records;
    std::string shown;  // the plan opened from the file, then the plan saved and opened again
    const char* line_message;  // the bad line's text the preparer was told of ("" none)
  };
  // The preparer's calculation options in the settings file: 9 digits, cents.
  const Case cases[] = {
      {"digits out of range", 1, {"ND 12", "DC 0"}, "digits 9, cents 0 scale 1, titles [] []",
       "The number of dollar digits must be in the range 7 to 10."},
      {"a cents choice out of range", 1, {"ND 7", "DC 5"}, "digits 7, cents 2 scale 100, titles [] []",
       "The cents setting must be 0, 1, -1 or 2."},
      {"titles with blanks", 1, {"ND 8", "DC 0", "CT 1   Retire at 62  ", "CT 2 Sell the house "},
       "digits 8, cents 0 scale 1, titles [Retire at 62] [Sell the house]", ""},
      {"an annualization plan", 4, {"ND 8", "DC 0", "CT 1 First quarter"}, "digits 8, cents 0 scale 1, titles [] []",
       ""},
      {"a plan of several nonresident states", 5, {"ND 8", "DC 0", "CT 2 Ohio"},
       "digits 8, cents 0 scale 1, titles [] []", ""},
      // The kind the file ends with counts: a title read before a later record makes the plan an
      // annualization is no title of it (saved, it would be written and then dropped).
      {"a title before the kind becomes annualization", 2, {"ND 8", "DC 0", "CT 1 First quarter", "SV 4"},
       "digits 8, cents 0 scale 1, titles [] []", ""},
  };
  const std::string plans = new_program::Folder() + "/plans/";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string edited = plans + "DISPLAY0.KV", saved = plans + "DISPLAY.KV";
    std::ofstream(edited, std::ios::binary) << Display_Plan_Text(c.kind, c.records);
    const std::string opened = new_program::In_New_Program([&]() -> std::string {
      Ini_Write("Calculations", "Digits", "9");
      Ini_Write("Calculations", "Decimals", "2");
      Shown_Message_Log().clear();
      // File > Open; the line prompt answered Yes (go on with the next line).
      Shown_Message_Answer() = 6;
      plan_program::Dialog_Answer() = edited;
      Open_Client_File_Command();
      plan_program::Dialog_Answer().clear();
      Shown_Message_Answer() = 1;
      Ini_Write("Calculations", "Digits", std::nullopt);
      Ini_Write("Calculations", "Decimals", std::nullopt);
      if (gClientFile != edited) return std::string("#failed\nthe plan did not open\n");
      std::string told;
      for (const auto& [number, parameter] : Shown_Message_Log())
        if (number == 528) told += parameter;
      const std::string shown = Display();
      new_program::Save_As(saved);
      return shown + "\n" + told;
    });
    ASSERT_EQ(new_program::Failure_Of(opened), "") << opened;
    EXPECT_EQ(opened.substr(0, opened.find('\n')), c.shown);
    if (*c.line_message) EXPECT_NE(opened.find(c.line_message), std::string::npos) << opened;
    else EXPECT_EQ(opened.substr(opened.find('\n')), "\n");
    const std::string reopened = new_program::In_New_Program([&]() -> std::string {
      new_program::Open(saved);
      if (gClientFile != saved) return std::string("#failed\nthe saved plan did not open\n");
      return Display();
    });
    EXPECT_EQ(reopened, c.shown);
  }
}

}  // namespace
