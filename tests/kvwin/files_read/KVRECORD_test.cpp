// The record code that the client file reader and writer share.
#include "kvwin/files/KVRECORD.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct ModeReset {
  ~ModeReset() {
    gPlainFileMode = gReadingTemplate = gWritingTemplate = gSpecEditResident = gSpecEditNonresident = 0;
  }
};

TEST(ClientFileTags, DispatchNumbersAreWholeTags) {
  struct Case {
    const char* tag;
    int index;
  } cases[] = {
      {"SH", 1},  {"CN", 4},  {"RW", 24}, {"EF", 27}, {"TP", 41}, {"EK", 87},  {"KE", 112},
      {"XP", 145}, {"NS", 147},
      // Not tags: two letters that straddle two tags of the list, one letter, lower case, empty.
      {"HS", 0},  {"DS", 0},  {"S", 0},   {"sh", 0},  {"", 0},    {"SHX", 0},  {"  ", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Client_File_Tag_Index(c.tag), c.index) << "tag '" << c.tag << "'";
}

TEST(ClientFileTags, MergeAndIgnoredSets) {
  int merge = 0, ignored = 0;
  for (int i = 1; i <= kClientFileTagCount; ++i) {
    merge += Is_Merge_Tag(kClientFileTags[static_cast<size_t>(i)]);
    ignored += Is_Ignored_Tag(kClientFileTags[static_cast<size_t>(i)]);
  }
  EXPECT_EQ(merge, 17);
  EXPECT_EQ(ignored, 12);
  EXPECT_TRUE(Is_Merge_Tag("AT"));
  EXPECT_FALSE(Is_Merge_Tag("CO"));
  EXPECT_FALSE(Is_Merge_Tag("TA"));  // inside " AT AD" as text, not a tag
}

TEST(RecordNumbers, SignedBlankAndPlainForms) {
  // The forms the file format fixes: a blank before a value that is not negative, no zero before
  // the point, 15 significant digits for a Double, 7 for a single-precision value.
  EXPECT_EQ(Field_Number(0.5), " .5");
  EXPECT_EQ(Field_Number(-2), "-2");
  EXPECT_EQ(Field_Number(0), " 0");
  EXPECT_EQ(Field_Number(-0.25), "-.25");
  EXPECT_EQ(Field_Number(1234567.89), " 1234567.89");
  EXPECT_EQ(Field_Number(0.1234567890123456789), " .123456789012346");
  EXPECT_EQ(Field_Single(10.5f), " 10.5");
  EXPECT_EQ(Field_Single(0.1f), " .1");  // not .100000001490116
  EXPECT_EQ(Field_Plain(-7), "-7");
  EXPECT_EQ(Field_Plain(715), "715");
}

TEST(RecordNumbers, StrictFieldReading) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {" .5", true, 0.5},   {"-2", true, -2},      {"  12  ", true, 12},   {"1E+20", true, 1e20},
      {"-1.5D-3", true, -0.0015}, {"+4", true, 4},
      {"", false, 0},       {" ", false, 0},       {"12a", false, 0},      {"1..2", false, 0},
      {"-", false, 0},      {"1E", false, 0},      {"1E999", false, 0},    {"&H10", false, 0},
      {"1 2", false, 0},
  };
  for (const auto& c : cases) {
    auto v = Parse_Field_Number(c.text);
    EXPECT_EQ(v.has_value(), c.ok) << "'" << c.text << "'";
    if (v && c.ok) {
      EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
    }
  }
  EXPECT_EQ(Parse_Field_Int16("2.5"), 2);   // halves to even
  EXPECT_EQ(Parse_Field_Int16("3.5"), 4);
  EXPECT_EQ(Parse_Field_Int16("32768"), std::nullopt);
  EXPECT_EQ(Parse_Field_Int32("-2147483648"), INT32_MIN);
  EXPECT_EQ(Parse_Field_Int32("2147483648"), std::nullopt);
}

TEST(ValueLines, WrittenAndReadBack) {
  // Worksheet 3 row 7 with the values 1/2, -2, 0 and 1500: every value follows exactly one blank.
  EXPECT_EQ(Value_Line(Value_Key(3, 7), {0.5, -2, 0, 1500}), " 307 .5 -2 0 1500");
  auto back = Parse_Value_Line(" 307 .5 -2 0 1500");
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, (std::vector<double>{307, 0.5, -2, 0, 1500}));
  // Older writers ran a negative value into the one before it.
  EXPECT_FALSE(Parse_Value_Line(" 307 5-2"));
  EXPECT_FALSE(Parse_Value_Line(" 307 x"));
  EXPECT_EQ(Key_Worksheet(18999), 189);
  EXPECT_EQ(Key_Row(18999), 99);
}

TEST(CompactNumbers, CodesOfTheActivitiesGrid) {
  // Each character is a base-100 digit written as the character of code digit + 31, lowest first.
  struct Case {
    std::int32_t value;
    std::string code;
  } cases[] = {
      {0, ""},
      {1, " "},
      {34, "A"},
      {150, std::string("Q ")},                       // 50 -> 'Q', 1 -> ' '
      {36 * 10000 + 35 * 100 + 34, "ABC"},
      {100, std::string("\x1f ")},                   // a zero digit below a higher one
      {10001, std::string(" \x1f ")},
      {999999, std::string("\x82\x82\x82")},          // 99 -> code 130
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Encode_Compact_Number(c.value), c.code) << c.value;
    EXPECT_EQ(Decode_Compact_Number(c.code), c.value) << c.value;
  }
  // Every identifier the grid can hold reads back as it was written.
  for (std::int32_t v = 0; v <= 999999; v += 37) ASSERT_EQ(Decode_Compact_Number(Encode_Compact_Number(v)), v);
  // A typed character below the code range gives a negative digit; a long text past a Long gives 0.
  EXPECT_EQ(Decode_Compact_Number("\x1e"), -1);
  EXPECT_EQ(Decode_Compact_Number(std::string(12, '\xff')), 0);
}

TEST(PrintTexts, LineBreaksAsBars) {
  EXPECT_EQ(Encode_Print_Text("Smith Family\r\nPlan 2017"), "Smith Family||Plan 2017");
  EXPECT_EQ(Decode_Print_Text("Smith Family||Plan 2017"), "Smith Family\r\nPlan 2017");
}

TEST(LineScrambler, RoundTripKeepsControlCharacters) {
  ModeReset reset;
  const std::string text = "CN Jane Q. Public\r\nline two\x1bnote";
  const std::string key = "s3cret!";
  std::string scrambled = Scramble_Line(text, key);
  EXPECT_NE(scrambled, text);
  EXPECT_EQ(scrambled.size(), text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) < 32) EXPECT_EQ(scrambled[i], text[i]) << i;
    else EXPECT_GE(static_cast<unsigned char>(scrambled[i]), 32) << i;
  }
  EXPECT_EQ(Scramble_Line(scrambled, key), text);
  // 'A' xor 'A' would be 0: the character stays.
  EXPECT_EQ(Scramble_Line("A", "A"), "A");
}

TEST(LineScrambler, PassesUnchangedInPlainModes) {
  ModeReset reset;
  const std::string text = "RW 101 5";
  EXPECT_EQ(Scramble_Line(text, ""), text);
  basic::Int16* modes[] = {&gPlainFileMode, &gReadingTemplate, &gWritingTemplate, &gSpecEditResident,
                           &gSpecEditNonresident};
  for (auto* m : modes) {
    *m = -1;
    EXPECT_EQ(Scramble_Line(text, "key"), text);
    *m = 0;
  }
  EXPECT_NE(Scramble_Line(text, "key"), text);
}

TEST(HeaderNumbers, CodesReadBackOnlyWithTheirKey) {
  const basic::Int32 key = 123457;
  ASSERT_TRUE(Is_Valid_Header_Key(key));
  EXPECT_FALSE(Is_Valid_Header_Key(31 * 4000));
  for (basic::Int16 v : {0, 1, 4, 20, 40, 117, 130}) {
    std::string code = Encode_Header_Number(v, key);
    ASSERT_EQ(code.size(), 6u);
    std::string lower = basic::LCase(code);
    EXPECT_EQ(Decode_Header_Number(lower, key), v);
    EXPECT_EQ(lower, code);  // upper-cased in place
    EXPECT_EQ(Decode_Header_Code(code, key + 1), std::nullopt);
  }
  std::string five = "ABCDE";
  EXPECT_EQ(Decode_Header_Number(five, key), 1);
}

}  // namespace
