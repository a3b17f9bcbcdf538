// The settings-file layer: reads with the profile calls' rules (letter case, blanks, quotes, the
// buffer limit, the caller's default), whole numbers, writes that make, replace and delete keys,
// and a damaged file that still gives what it holds.
#include "platform/profile/profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/common/temp_dir.h"

namespace {

class Profile_File : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = kvtest::Temp_Dir() + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    ini_ = dir_ + "KV.INI";
  }
  void write(const std::string& text) {
    std::ofstream out(ini_, std::ios::binary);
    out << text;
  }
  std::string read() const {
    std::ifstream in(ini_, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string dir_, ini_;
};

TEST_F(Profile_File, ReadsAsTheProfileCallsDo) {
  write("; comment\r\n[Setup]\r\nVersion = 2017.4S \r\nFile_1=\"&1 /plans/smith.kv\"\r\nEmpty=\r\n"
        "Blank= \r\nUrl=http://x/?a=b\r\n[Screen_Fonts]\r\nname=Arial\r\n");
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"Setup", "Version", "2017.4S"},               // blanks around the value go
      {"SETUP", "version", "2017.4S"},               // sections and keys in any letter case
      {"Setup", "File_1", "&1 /plans/smith.kv"},     // quotes around a value go
      {"Setup", "Empty", ""},                        // present and empty is not missing
      {"Setup", "Blank", ""},
      {"Setup", "Url", "http://x/?a=b"},             // an "=" inside the value stays
      {"Screen_Fonts", "Name", "Arial"},
      {"Setup", "Name", "(none)"},                   // a key of another section
      {"Setup", "Missing", "(none)"},
      {"Colors", "Underlines", "(none)"},            // a missing section
  };
  for (const auto& c : cases)
    EXPECT_EQ(profile::Get_String(c.section, c.key, "(none)", ini_), c.expected) << c.section << "." << c.key;
  EXPECT_EQ(profile::Get_String("Setup", "Version", "dflt", dir_ + "none.ini"), "dflt");
  EXPECT_TRUE(profile::Has_Key("setup", "EMPTY", ini_));
  EXPECT_FALSE(profile::Has_Key("Setup", "Missing", ini_));
}

TEST_F(Profile_File, ValuesAreCutToTheCallersBuffer) {
  write("[Headers]\nHeader_Text=" + std::string(5000, 'h') + "\n");
  EXPECT_EQ(profile::Get_String("Headers", "Header_Text", "", ini_).size(), 259u);
  EXPECT_EQ(profile::Get_String("Headers", "Header_Text", "", ini_, 4096).size(), 4095u);
  EXPECT_EQ(profile::Get_String("Headers", "Nothing", std::string(300, 'd'), ini_).size(), 259u);
}

TEST_F(Profile_File, WholeNumbersReadAsFarAsTheirDigitsGo) {
  write("[S]\na=12\nb=-3\nc=abc\nd= 7x\ne=\nf=--1\n");
  const struct {
    const char* key;
    long expected;
  } cases[] = {{"a", 12}, {"b", -3}, {"c", 0}, {"d", 7}, {"e", 0}, {"f", 0}, {"missing", 99}};
  for (const auto& c : cases) EXPECT_EQ(profile::Get_Int("S", c.key, 99, ini_), c.expected) << c.key;
}

TEST_F(Profile_File, WritesMakeReplaceAndDeleteKeys) {
  ASSERT_TRUE(profile::Write_String("Setup", "Version", "2017.4S", ini_));  // makes the file
  ASSERT_TRUE(profile::Write_String("Setup", "Tabbar_Visible", "2", ini_));
  ASSERT_TRUE(profile::Write_String("Colors", "Underlines", "-1", ini_));
  ASSERT_TRUE(profile::Write_String("setup", "VERSION", "2018.1S", ini_));  // replaces in place
  ASSERT_TRUE(profile::Write_String("Setup", "Watch_List", "", ini_));      // empty value
  EXPECT_EQ(read(), "[Setup]\nVersion=2018.1S\nTabbar_Visible=2\nWatch_List=\n\n[Colors]\nUnderlines=-1\n");
  ASSERT_TRUE(profile::Write_String("Setup", "Watch_List", std::nullopt, ini_));  // no value deletes
  ASSERT_TRUE(profile::Write_String("Setup", "Never_There", std::nullopt, ini_));
  EXPECT_FALSE(profile::Has_Key("Setup", "Watch_List", ini_));
  EXPECT_EQ(profile::Get_String("Setup", "Tabbar_Visible", "", ini_), "2");
  // A line break in a value cannot start a key of its own.
  ASSERT_TRUE(profile::Write_String("Setup", "Comment", "one\nEvil=1", ini_));
  EXPECT_FALSE(profile::Has_Key("Setup", "Evil", ini_));
}

TEST_F(Profile_File, AWriteReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  write("[Setup]\nVersion=1\n");
  const auto before = std::filesystem::status(ini_).permissions();
  ASSERT_TRUE(profile::Write_String("Setup", "Version", "2", ini_));
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 1u);
  EXPECT_EQ(std::filesystem::status(ini_).permissions(), before);
  // A folder that does not exist is not made, and the write says it failed.
  EXPECT_FALSE(profile::Write_String("Setup", "Version", "2", dir_ + "no/such/KV.INI"));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "no"));
}

TEST_F(Profile_File, ADamagedFileStillGivesTheKeysItHolds) {
  std::string junk = "[Setup]\nVersion=2017.4S\n";
  const char damaged[] = "\x00\xff\xfe[[=]\n=novalue\n[Setup\nBroken line without equals\n";
  junk += std::string(damaged, sizeof damaged - 1);
  junk += "[Colors]\nUnderlines=0\nRow_Height_Fac";  // cut off in the middle of a key
  write(junk);
  EXPECT_EQ(profile::Get_String("Setup", "Version", "", ini_), "2017.4S");
  EXPECT_EQ(profile::Get_Int("Colors", "Underlines", -1, ini_), 0);
  EXPECT_EQ(profile::Get_String("Colors", "Row_Height_Factor", "1.25", ini_), "1.25");
  ASSERT_TRUE(profile::Write_String("Colors", "Row_Height_Factor", "1.5", ini_));
  EXPECT_EQ(profile::Get_String("Colors", "Row_Height_Factor", "", ini_), "1.5");
  EXPECT_EQ(profile::Get_String("Setup", "Version", "", ini_), "2017.4S");
}

}  // namespace
