// The caption compiler: directory, row records and title table, and the source faults it refuses.
#include "tests/tools/tool_runner.h"

namespace {

class Caption_Compiler : public Tool_Fixture {
 protected:
  // Worksheet 1 has 3 rows, 2 (no caption rows) 5, 3 has 2, 30 has 4 (none), the rest none.
  void write_row_counts() {
    std::string t = "# counts\n";
    for (int w = 1; w <= 190; ++w) {
      int n = w == 1 ? 3 : w == 2 ? 5 : w == 3 ? 2 : w == 30 ? 4 : 0;
      t += std::to_string(w) + " | " + std::to_string(n) + "\n";
    }
    write("cap/rowcounts.txt", t);
  }
  // Every list position; position 5 is the federal main worksheet, position p > 5 window p with
  // the title "Sheet p", except those given.
  void write_titles(const std::string& main_title = "Federal Main Worksheet {VERSION}", const std::string& extra = "") {
    std::string t = "5 | 1 | 1 | " + main_title + "\n";
    for (int p = 6; p <= 183; ++p) {
      if (p == 10) continue;
      if (p == 7) {
        t += "7 | 3 | 2\n";  // title from ws003.txt
        continue;
      }
      t += std::to_string(p) + " | " + std::to_string(p) + " | 2 | Sheet " + std::to_string(p) + "\n";
    }
    write("cap/titles.txt", t + extra);
  }
  Tool_Result compile() {
    return run("kvcapc", {"--version", "2026.1", "--out", path("KVCAP.RND"), path("cap")});
  }
  std::string record(const std::string& f, long k) { return f.substr(static_cast<size_t>(32 * (k - 1)), 32); }
};

TEST_F(Caption_Compiler, WritesDirectoryRowRecordsAndTitles) {
  write_row_counts();
  write_titles();
  write("cap/ws001.txt",
        "# federal\n"
        "1 | 101 | 2 | 5 | Filing Status\n"
        "3 | -7 | 0 | 1 |   Thirty characters exactly!!!\n");
  write("cap/ws003.txt", "title | Interest and Dividends\n2 | 0 | 0 | 0 | Sch. {SEC}179 \xC3\xA9\n");
  Tool_Result r = compile();
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  std::string f = read("KVCAP.RND");
  ASSERT_EQ(f.size() % 32, 0u);
  // Directory: records 1 to 14; worksheet 1's rows start at record 15, worksheet 3's six records on.
  EXPECT_EQ(le16(f, 0), 15);
  EXPECT_EQ(le16(f, 2), 0);       // worksheet 2: no caption rows
  EXPECT_EQ(le16(f, 4), 21);
  EXPECT_EQ(le16(f, 2 * 29), 0);  // worksheet 30
  EXPECT_EQ(le16(f, 426), 25);    // entry 214: the title table after worksheet 3's rows
  // Row records.
  std::string m = record(f, 15);
  EXPECT_EQ(le16(m, 0), 101);
  EXPECT_EQ(le16(m, 2), 2);
  EXPECT_EQ(le16(m, 4), 5);
  EXPECT_EQ(m.substr(6), std::string("Filing Status") + std::string(13, ' '));
  EXPECT_EQ(record(f, 16), std::string(32, ' '));
  EXPECT_EQ(record(f, 17).substr(0, 6), std::string(6, '\0'));  // row 2 left out: blank with zeros
  std::string r3 = record(f, 19);
  EXPECT_EQ(le16(r3, 0), -7);
  EXPECT_EQ(r3.substr(6), "  Thirty characters exactl");  // captions keep their leading blanks
  EXPECT_EQ(record(f, 20), "y!!!" + std::string(28, ' '));
  EXPECT_EQ(record(f, 23).substr(6, 11), std::string("Sch. \x15") + "179 \xE9");
  // Titles: window number byte, level digit, 30 characters, then the rest.
  std::string t1 = record(f, 25);
  EXPECT_EQ(t1[0], '\x01');
  EXPECT_EQ(t1.substr(1), "1Federal Main Worksheet 2026.1 ");
  EXPECT_EQ(record(f, 26), std::string(32, ' '));
  EXPECT_EQ(record(f, 29).substr(0, 24), "\x03" "2Interest and Dividends");
  // 178 list positions of two records each end the file.
  EXPECT_EQ(f.size(), 32u * (24 + 2 * 178));
}

TEST_F(Caption_Compiler, RefusesFaultySources) {
  struct Case {
    const char* name;
    std::string ws001;
    std::string main_title;
    std::string extra_titles;
    std::string what;
  };
  const std::vector<Case> cases = {
      {"caption too long", "1 | 0 | 0 | 0 | " + std::string(37, 'c') + "\n", "Federal Main Worksheet {VERSION}", "", "at most 36"},
      {"row beyond the count", "4 | 0 | 0 | 0 | Four\n", "Federal Main Worksheet {VERSION}", "", "ws001.txt:1:"},
      {"row given twice", "1 | 0 | 0 | 0 | A\n1 | 0 | 0 | 0 | B\n", "Federal Main Worksheet {VERSION}", "", "already given"},
      {"number out of range", "1 | 40000 | 0 | 0 | A\n", "Federal Main Worksheet {VERSION}", "", "help topic"},
      {"too few fields", "1 | 0 | 0 | A\n", "Federal Main Worksheet {VERSION}", "", "ws001.txt:1:"},
      {"main title without the version", "", "Federal Main Worksheet", "", "Main Worksheet {VERSION}"},
      {"position given twice", "", "Federal Main Worksheet {VERSION}", "6 | 6 | 2 | Again\n", "already given"},
      {"built-in position", "", "Federal Main Worksheet {VERSION}", "10 | 9 | 2 | W-4\n", "built into the program"},
      {"title differs from the worksheet's", "title | Federal\n", "Federal Main Worksheet {VERSION}", "", "differs"},
  };
  for (const auto& c : cases) {
    write_row_counts();
    write_titles(c.main_title, c.extra_titles);
    write("cap/ws001.txt", c.ws001);
    write("cap/ws003.txt", "title | Interest and Dividends\n");
    std::filesystem::remove(path("KVCAP.RND"));
    Tool_Result r = compile();
    EXPECT_EQ(r.exit_code, 1) << c.name;
    EXPECT_NE(r.errors.find(c.what), std::string::npos) << c.name << ": " << r.errors;
    EXPECT_FALSE(std::filesystem::exists(path("KVCAP.RND"))) << c.name;
  }
  // A worksheet without caption rows takes none; a missing list position is named.
  write_titles();
  write("cap/ws001.txt", "");
  write("cap/ws002.txt", "1 | 0 | 0 | 0 | Display\n");
  EXPECT_NE(compile().errors.find("has no caption rows"), std::string::npos);
  std::filesystem::remove(path("cap/ws002.txt"));
  std::string titles = read("cap/titles.txt");
  write("cap/titles.txt", titles.substr(0, titles.find("\n183 |") + 1));
  EXPECT_NE(compile().errors.find("list position 183 has no title"), std::string::npos);
}

}  // namespace
