#include "platform/basic/header_code.h"

#include <gtest/gtest.h>

using namespace header_code;

TEST(HeaderCode, EveryValueComesBackWithItsKey) {
  for (std::int32_t key : {kKeyMin, 1001, 123457, 2345679, kKeyMax - 1}) {
    ASSERT_TRUE(Is_Valid_Key(key)) << key;
    for (int v = 0; v <= kMaxValue; ++v) {
      std::string code = Encode_Header_Number(v, key);
      ASSERT_EQ(code.size(), 6u);
      EXPECT_EQ(Decode_Header_Code(code, key), v) << key << " " << v;
      for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      EXPECT_EQ(Decode_Header_Code(code, key), v) << "lower case " << code;
    }
  }
}

TEST(HeaderCode, BadCodesAreToldApartFromValues) {
  std::int32_t key = 12347;
  std::string code = Encode_Header_Number(1, key);
  EXPECT_EQ(Decode_Header_Code(code, key), 1);
  EXPECT_EQ(Decode_Header_Code(code, key + 1), std::nullopt);        // another key
  EXPECT_EQ(Decode_Header_Code(code.substr(0, 5), key), std::nullopt);
  EXPECT_EQ(Decode_Header_Code(code + "Q", key), std::nullopt);
  std::string edited = code;
  edited[2] = edited[2] == 'Q' ? '7' : 'Q';
  EXPECT_EQ(Decode_Header_Code(edited, key), std::nullopt);
  EXPECT_EQ(Decode_Header_Code("00000!", key), std::nullopt);       // outside the alphabet
  EXPECT_EQ(Decode_Header_Number("00000!", key), 1);                // the reader's form
  EXPECT_EQ(Encode_Header_Number(5, 31 * 1000), "");                 // a multiple of the base is no key
  EXPECT_EQ(Encode_Header_Number(kMaxValue + 1, key), "");
}

TEST(HeaderCode, ScramblingTwiceGivesTheLineBack) {
  const std::string key = "Secret7";
  const std::string text = std::string("CN Smith & Jones\r\nAD 12 Main St\x1b") + "\xe9t\xe9";
  std::string once = Scramble_Line(text, key);
  EXPECT_NE(once, text);
  EXPECT_EQ(once.size(), text.size());
  EXPECT_EQ(Scramble_Line(once, key), text);
  for (size_t i = 0; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) < 32) {
      EXPECT_EQ(once[i], text[i]) << i;
    }
  }
  for (unsigned char c : once) EXPECT_TRUE(c >= 32 || c == '\r' || c == '\n' || c == 27);
  EXPECT_EQ(Scramble_Line(text, ""), text);
  // 'a' ^ 'A' = 32 is changed, 'a' ^ 'a' = 0 is not
  EXPECT_EQ(Scramble_Line("aa", "aA"), std::string("a "));
}
