// Worksheet places in client files of older layouts, opened with File Open, saved with Save As and
// opened again in a new program: the graph's user series, the watch list and the cell notes are
// moved to the rows they have in the current layout. The moves are those of the program's layout
// changes: in 2017.4 rows 9 to 27 of the federal worksheet (1) and rows 31 to 64 of the summary
// report (-1) each moved down one; in 2013.3 rows 12 to 15 of the capital gains worksheet (4)
// became rows 12 to 15 of the activity items worksheet (84) and its row 16 moved up one; in 1997.2
// rows 15 and 16 of the business income worksheet (25) became rows 21 and 22 of worksheet 84, and
// row 12 of the K-1 worksheet (64, whose item rows count from its second row) became row 15 of
// worksheet 84. A note that went to worksheet 84 is left out with message 37, except in a 1997.2
// file a K-1 note (it stays on the K-1 worksheet) and a note of row 1, 3, 7, 22 or 26.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "kvwin/mainwindow/KVWATCH.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/print/KVPRTSET.h"
#include "tests/kvwin/files_roundtrip/new_program.h"

namespace {

// A plan of one case and one year, the year before the file's version.
std::string Older_Plan_Text(const std::string& version, const std::vector<std::string>& records) {
  std::vector<std::string> lines = {version + "-32 bit", "CN Older Plan", "CY 1 1", "DY 0", "SV 1", "NC 1",
                                    "YR " + std::to_string(std::stoi(version.substr(0, 4)) - 1)};
  lines.insert(lines.end(), records.begin(), records.end());
  lines.push_back("EF");
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

// The places the open plan holds, with the messages of the open.
std::string Places() {
  std::string text = "series";
  for (basic::Int16 i = 1; i <= 4; ++i)
    if (gGraphSeries & (1 << (10 + i)))
      text += " " + std::to_string(gGraphWsNums(i)) + ":" + std::to_string(gGraphRows(i));
  text += "; watch";
  for (basic::Int16 i = 1; i <= gWatchCount; ++i)
    text += " " + std::to_string(gWatchList(i) % 256) + ":" + std::to_string(gWatchList(i) / 256);
  // The place of a K-1 note; of any other note only that it is there (where a 1997.2 file's note
  // of a row that went to the activity items worksheet ends is the later conversions' business).
  text += "; notes";
  for (long i = gNotes.LBound(); i <= gNotes.UBound(); ++i) {
    const Note_Record& n = gNotes(i);
    if (!n.In_Use) continue;
    if (n.Worksheet == 64)
      text += " 64/" + std::to_string(n.Item) + ":" + std::to_string(n.Row);
    text += " " + n.Text + ";";
  }
  return text;
}

TEST(Older_File_Places, SeriesWatchEntriesAndNotesMoveToTheCurrentLayout) {
  new_program::Start();
  struct Case {
    const char* name;
    std::string version;
    std::vector<std::string> records;
    std::string places;
    std::vector<int> messages;  // the numbers of the notices of notes left out (37)
  };
  const Case cases[] = {
      {"graph series of 2017.3", "2017.3", {"GF 6144 4 2 0 0 1 9 -1 31 0 0 0 0"}, "series 1:10 -1:32; watch; notes", {}},
      {"graph series of 2017.3 on a row that did not move", "2017.3", {"GF 2048 4 2 0 0 1 5 0 0 0 0 0 0"},
       "series 1:5; watch; notes", {}},
      {"watch list of 2013.3", "2013.3", {"WL 12,4,16,4,20,4"}, "series; watch 4:15 4:20; notes", {}},
      {"notes of 1997.2", "1997.2",
       {"NT 25 0 16 1 kept on row 22", "NT 25 0 15 1 left out", "NT 64 1 13 1 a K-1 line"},
       "series; watch; notes kept on row 22; 64/1:16 a K-1 line;", {37}},
  };
  const std::string plans = new_program::Folder() + "/plans/";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string older = plans + "OLDER.KV", saved = plans + "OLDERNOW.KV";
    std::ofstream(older, std::ios::binary) << Older_Plan_Text(c.version, c.records);
    const std::string opened = new_program::In_New_Program([&]() -> std::string {
      new_program::Open(older);
      if (gClientFile != older) return std::string("#failed\nthe older plan did not open\n");
      std::string text = Places() + "\nmessages";
      for (const auto& [number, parameter] : Shown_Message_Log())
        if (number == 37) text += " " + std::to_string(number);
      new_program::Save_As(saved);
      return text;
    });
    ASSERT_EQ(new_program::Failure_Of(opened), "") << opened;
    std::string messages = "messages";
    for (int m : c.messages) messages += " " + std::to_string(m);
    EXPECT_EQ(opened, c.places + "\n" + messages);
    const std::string reopened = new_program::In_New_Program([&]() -> std::string {
      new_program::Open(saved);
      if (gClientFile != saved) return std::string("#failed\nthe saved plan did not open\n");
      return Places();
    });
    EXPECT_EQ(reopened, c.places);
  }
}

}  // namespace
