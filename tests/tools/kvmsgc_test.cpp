// The message compiler: the file layout it writes and the source faults it refuses.
#include "tests/tools/tool_runner.h"

namespace {

class Message_Compiler : public Tool_Fixture {
 protected:
  Tool_Result compile(const std::vector<std::string>& sources, const std::string& version = "2026.1") {
    std::vector<std::string> args = {"--version", version, "--out", path("KVWINMSG.RND")};
    for (const auto& s : sources) args.push_back(path(s));
    return run("kvmsgc", args);
  }
  // The text of message n as the index gives it; "" with found false for an entry without text.
  std::string text_of(const std::string& file, int n, bool* found = nullptr) {
    long pos = le32(file, 6 * (n - 1));
    long len = le16(file, 6 * (n - 1) + 4);
    if (found) *found = pos > 0;
    if (pos <= 0) return "";
    return file.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(len));
  }
};

TEST_F(Message_Compiler, WritesTheIndexAndTextsOfEveryEntry) {
  write("a.txt",
        "# comment lines before the first entry\r\n"
        "#\r\n"
        "=== 12\r\n"
        "4+32\r\n"
        "Save Changes\r\n"
        "Save the changes to ^1?\r\n"
        "\r\n"
        "Choose No to close without saving.\r\n"
        "\r\n"
        "\r\n"
        "=== 7\r\n"
        "48\r\n"
        "\r\n"
        "See {SEC}179 \xE2\x80\x94 caf\xC3\xA9\r\n");
  write("b.txt", "=== 999\n-5\n\n");
  Tool_Result r = compile({"a.txt", "b.txt"});
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  std::string f = read("KVWINMSG.RND");
  ASSERT_GE(f.size(), 6000u);
  EXPECT_EQ(le32(f, 0), 6001);  // message 1 first, right after the index
  EXPECT_EQ(text_of(f, 1), "2026.1");
  EXPECT_EQ(text_of(f, 12), "4+32\nSave Changes\nSave the changes to ^1?\r\n\r\nChoose No to close without saving.");
  EXPECT_EQ(text_of(f, 7), std::string("48\n\nSee \x15") + "179 \x97 caf\xE9");
  EXPECT_EQ(text_of(f, 999), "-5\n\n");
  bool found = true;
  EXPECT_EQ(text_of(f, 500, &found), "");
  EXPECT_FALSE(found);
  EXPECT_EQ(le16(f, 6 * 499 + 4), 0);
  // Every text lies inside the file.
  for (int n = 1; n <= 1000; ++n) {
    long pos = le32(f, 6 * (n - 1)), len = le16(f, 6 * (n - 1) + 4);
    if (pos > 0) {
      EXPECT_LE(pos + len - 1, static_cast<long>(f.size())) << n;
    }
  }
}

// A comment line between entries (a heading over a group of messages) or inside one belongs to
// the source, never to a text: the message before it ends with its own last line.
TEST_F(Message_Compiler, CommentLinesAfterTheFirstEntryStayOutOfTheTexts) {
  write("a.txt",
        "=== 757\n48\nLinks\n^1 is busy and did not answer.\n"
        "# Messages of the links dialogs.\n"
        "=== 846\n846\n# the title follows\nDelete Link\nDelete link^1\n# end of the group\n\n"
        "=== 409 data\n522, ,64,0,0,Ordinary Business Income (Loss)\n# the next line\n");
  Tool_Result r = compile({"a.txt"});
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  std::string f = read("KVWINMSG.RND");
  EXPECT_EQ(text_of(f, 757), "48\nLinks\n^1 is busy and did not answer.");
  EXPECT_EQ(text_of(f, 846), "846\nDelete Link\nDelete link^1");
  EXPECT_EQ(text_of(f, 409), "522, ,64,0,0,Ordinary Business Income (Loss)");
}

TEST_F(Message_Compiler, RefusesFaultySourcesNamingFileAndLine) {
  struct Case {
    const char* name;
    std::string a, b;     // two source files (b may be empty)
    std::string where;    // file and line named in the error
    std::string what;     // part of the error text
  };
  const std::string big(33000, 'x');
  const std::vector<Case> cases = {
      {"duplicate across files", "=== 5\n48\n\nOne.\n", "# other\n=== 5\n48\n\nTwo.\n", "b.txt:2:", "a.txt:1"},
      {"message 1 is the build's", "=== 1\n0\n\n2020.1\n", "", "a.txt:1:", "program version"},
      {"number out of range", "=== 1001\n48\n\nx\n", "", "a.txt:1:", "outside 1 to 1000"},
      {"not a number", "=== five\n48\n\nx\n", "", "a.txt:1:", "=== <number>"},
      {"no box-type line", "=== 5\n=== 6\n48\n\nx\n", "", "a.txt:1:", "no box-type line"},
      {"bad box-type line", "=== 5\n4 + x\n\nx\n", "", "a.txt:2:", "box-type line"},
      {"too long", "=== 5\n48\n\n" + big + "\n", "", "a.txt:1:", "at most 32767"},
      {"text before the first entry", "stray text\n=== 5\n48\n\nx\n", "", "a.txt:1:", "before the first"},
      {"marker in the title", "=== 5\n4+32\nPrint ^1 Worksheets\nPrint ^1 worksheets?\n", "", "a.txt:3:", "title of message 5"},
      {"character without a code", "=== 5\n48\n\n\xE2\x82\xB9\n", "", "a.txt:4:", "Windows-1252"},
  };
  for (const auto& c : cases) {
    write("a.txt", c.a);
    std::vector<std::string> sources = {"a.txt"};
    if (!c.b.empty()) {
      write("b.txt", c.b);
      sources.push_back("b.txt");
    }
    std::filesystem::remove(path("KVWINMSG.RND"));
    Tool_Result r = compile(sources);
    EXPECT_EQ(r.exit_code, 1) << c.name;
    EXPECT_NE(r.errors.find(c.where), std::string::npos) << c.name << ": " << r.errors;
    EXPECT_NE(r.errors.find(c.what), std::string::npos) << c.name << ": " << r.errors;
    EXPECT_FALSE(std::filesystem::exists(path("KVWINMSG.RND"))) << c.name << ": no file after a failed build";
    std::filesystem::remove(path("b.txt"));
  }
}

}  // namespace
