// Loading the message file: sources through the compiler into gMessages, damaged index entries,
// the section marker, the K-1 help topics, the version check and a missing file.
#include "tests/kvwin/startup/startup_fixture.h"

namespace {

class Message_File : public Startup_Fixture {
 protected:
  // A message file written byte by byte: the index entries given (position, length) and a tail of
  // text bytes after the index.
  std::string write_raw(const std::vector<std::tuple<int, int32_t, int16_t>>& entries, const std::string& tail) {
    std::string f(6000, '\0');
    for (auto [n, pos, len] : entries) {
      for (int k = 0; k < 4; ++k) f[6 * (n - 1) + k] = static_cast<char>((static_cast<uint32_t>(pos) >> (8 * k)) & 0xFF);
      f[6 * (n - 1) + 4] = static_cast<char>(static_cast<uint16_t>(len) & 0xFF);
      f[6 * (n - 1) + 5] = static_cast<char>(static_cast<uint16_t>(len) >> 8);
    }
    f += tail;
    write_all(path("KVWINMSG.RND"), f);
    return path("KVWINMSG.RND");
  }
  std::string placeholder(int n) const {
    return "48\nNo Message Generated\nUnable to generate message #" + std::to_string(n) + " from " + gMessageFile + " file.";
  }
};

TEST_F(Message_File, SourcesRoundTripIntoTheMessageTable) {
  gMessageFile = compile_messages({{"a.txt",
                                    "=== 5\n4+32\nSave Changes\nSave ^1?\n\nNo closes without saving.\n"
                                    "=== 7\n48\n\nSee {SEC}179 and {SEC}1231.\n"},
                                   {"k1.txt",
                                    "=== 410 data\n2,0,7.5,1,0,Ordinary business income\n"
                                    "=== 411 data\n3,0,6.5,1,0,Net rental real estate income\n"
                                    "=== 420 data\n1,1,12,0,0,Section {SEC}1231 gain (loss) from the activity\n"
                                    "=== 421 data\n1,1,13,0,0,{SEC}179 deduction\n"}});
  Load_Message_File();
  EXPECT_FALSE(gProgramEnded);
  EXPECT_TRUE(plain_boxes_.empty());
  EXPECT_EQ(gMessages(1), KV_PROGRAM_VERSION);
  EXPECT_EQ(gMessages(5), "4+32\nSave Changes\nSave ^1?\r\n\r\nNo closes without saving.");
  EXPECT_EQ(gMessages(7), "48\n\nSee Sec 179 and Sec 1231.");
  EXPECT_EQ(gMessages(6), placeholder(6));  // a number without an entry
  EXPECT_EQ(gMessageNumbers(3), 8);         // 7.5: nearest whole number, halves to even
  EXPECT_EQ(gMessageNumbers(4), 6);         // 6.5
  EXPECT_EQ(gMessageNumbers(13), 12);
  EXPECT_EQ(gMessageNumbers(1), 0);
  // A K-1 line caption too long for its row loses the marker; a short one gets "Sec ".
  EXPECT_EQ(gMessages(420), "1,1,12,0,0,Section 1231 gain (loss) from the activity");
  EXPECT_EQ(gMessages(421), "1,1,13,0,0,Sec 179 deduction");
  // The file is closed again: it can be removed.
  EXPECT_TRUE(std::filesystem::remove(gMessageFile));
}

TEST_F(Message_File, DamagedIndexEntriesGiveThePlaceholder) {
  const std::string v = KV_PROGRAM_VERSION;
  const int32_t text_at = 6001;
  const std::string tail = v + "Hello";
  const int32_t end = 6000 + static_cast<int32_t>(tail.size());
  gMessageFile = write_raw({{1, text_at, static_cast<int16_t>(v.size())},
                            {2, 1, 0},                                         // valid, empty
                            {3, 0, 0},                                         // not valid
                            {4, end - 4, 6},                                   // one byte past the end
                            {5, end - 4, 5},                                   // ends at the last byte
                            {6, -3, 2}},                                       // before the start
                           tail);
  Load_Message_File();
  ASSERT_FALSE(gProgramEnded);
  EXPECT_EQ(gMessages(2), "");
  EXPECT_EQ(gMessages(3), placeholder(3));
  EXPECT_EQ(gMessages(4), placeholder(4));
  EXPECT_EQ(gMessages(5), "Hello");
  EXPECT_EQ(gMessages(6), placeholder(6));
  EXPECT_EQ(gMessages(1000), placeholder(1000));
}

TEST_F(Message_File, AnotherVersionEndsTheProgramUnlessDebugging) {
  gMessageFile = compile_messages({{"a.txt", "=== 5\n48\n\nx\n"}}, "1999.1");
  Load_Message_File();
  ASSERT_EQ(plain_boxes_.size(), 1u);
  EXPECT_EQ(plain_boxes_[0], "Orv Karvel|Incorrect version 1999.1 of " + gMessageFile +
                                 " in program directory.  Current version " + KV_PROGRAM_VERSION + " of " +
                                 gMessageFile + " needed.  Please reinstall the Orv Karvel from original program download.|48");
  EXPECT_EQ(gShutDownCalls, 1);
  EXPECT_TRUE(ended());
  EXPECT_TRUE(std::filesystem::remove(gMessageFile)) << "closed before the end";

  // An empty message 1 is another version too.
  Reset_Message_State();
  plain_boxes_.clear();
  gMessageFile = write_raw({{1, 1, 0}}, "");
  Load_Message_File();
  EXPECT_EQ(plain_boxes_.size(), 1u);
  EXPECT_TRUE(gProgramEnded);

  // With the debug switch the file of another version is taken.
  Reset_Message_State();
  plain_boxes_.clear();
  gDebugMode = basic::True;
  gMessageFile = compile_messages({{"a.txt", "=== 5\n48\n\nx\n"}}, "1999.1");
  Load_Message_File();
  EXPECT_TRUE(plain_boxes_.empty());
  EXPECT_FALSE(gProgramEnded);
  EXPECT_EQ(gMessages(1), "1999.1");
  EXPECT_EQ(gMessages(5), "48\n\nx");
}

TEST_F(Message_File, MissingFileOffersRetryAndCancel) {
  gMessageFile = path("KVWINMSG.RND");
  // Retry after the file has come back: it loads.
  Message_Ui_Hooks().standard_box = [this](const std::string& text, const std::string& title, basic::Int32 style) {
    plain_boxes_.push_back(title + "|" + text + "|" + std::to_string(style));
    if (plain_boxes_.size() == 1) compile_messages({{"a.txt", "=== 5\n48\n\nBack.\n"}});
    return plain_boxes_.size() == 1 ? static_cast<basic::Int16>(ansRetry) : static_cast<basic::Int16>(ansCancel);
  };
  Load_Message_File();
  ASSERT_EQ(plain_boxes_.size(), 1u);
  EXPECT_EQ(plain_boxes_[0], "File Access Error|Unable to access " + gMessageFile +
                                 " file required for program execution.|53");
  EXPECT_FALSE(gProgramEnded);
  EXPECT_EQ(gMessages(5), "48\n\nBack.");

  // Cancel ends the program after the shutdown routine.
  std::filesystem::remove(gMessageFile);
  Reset_Message_File();
  gMessageFile = path("KVWINMSG.RND");
  plain_boxes_.clear();
  Message_Ui_Hooks().standard_box = [this](const std::string& text, const std::string&, basic::Int32) {
    plain_boxes_.push_back(text);
    return static_cast<basic::Int16>(ansCancel);
  };
  Load_Message_File();
  EXPECT_EQ(plain_boxes_.size(), 1u);
  EXPECT_EQ(gShutDownCalls, 1);
  EXPECT_TRUE(ended());
  EXPECT_EQ(gMessages(5), "");
}

TEST_F(Message_File, NegativeLengthInsideTheFileIsReported) {
  const std::string v = KV_PROGRAM_VERSION;
  gMessageFile = write_raw({{1, 6001, static_cast<int16_t>(v.size())}, {2, 6004, -2}}, v);
  Load_Message_File();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].rfind("Unrecoverable Error|", 0), 0u) << boxes_[0];
  EXPECT_TRUE(ended());
  EXPECT_TRUE(std::filesystem::remove(gMessageFile)) << "closed before the report";
}

}  // namespace
