// Password protection: the right password opens, a wrong one or any changed byte is refused.
#include "kvwin/files/KVCRYPT.h"

#include <gtest/gtest.h>

#include <sodium.h>

namespace {

const std::string kFirst = "2017.4S-32 bit";

class CryptTest : public ::testing::Test {
 protected:
  void SetUp() override { Plan_Key_Limits_In_Use() = {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }
  void TearDown() override { Reset_Plan_Key_Limits(); }
  static std::vector<std::string> chunks(const std::vector<std::string>& lines) {
    return {lines.begin() + 1, lines.end()};
  }
};

std::string body_of_size(size_t n) {
  std::string s;
  for (size_t i = 0; s.size() < n; ++i) s += "RW 101 " + std::to_string(i * 7919 % 100000) + "\r\n";
  s.resize(n);
  return s;
}

}  // namespace

TEST_F(CryptTest, RightPasswordGivesTheTextBackForEverySizeAroundAChunk) {
  for (size_t n : {size_t{0}, size_t{1}, size_t{3071}, size_t{3072}, size_t{3073}, size_t{10000}}) {
    std::string body = body_of_size(n);
    std::vector<std::string> lines;
    ASSERT_TRUE(Protect_Plan_Lines(kFirst, "s3cret", body, lines));
    ASSERT_TRUE(Is_Protected_Key_Line(lines[0]));
    std::string back;
    EXPECT_EQ(Unprotect_Plan_Lines(kFirst, lines[0], chunks(lines), "s3cret", back), Unprotect_Result::Opened) << n;
    EXPECT_EQ(back, body) << n;
  }
}

TEST_F(CryptTest, TwoSavesOfOneTextShareNoLineBecauseTheSaltIsNew) {
  std::vector<std::string> a, b;
  ASSERT_TRUE(Protect_Plan_Lines(kFirst, "pw", "CN Jordan\r\n", a));
  ASSERT_TRUE(Protect_Plan_Lines(kFirst, "pw", "CN Jordan\r\n", b));
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_NE(a[i], b[i]);
}

TEST_F(CryptTest, WrongPasswordChangedByteCutFileAndSwappedVersionAreRefused) {
  std::string body = body_of_size(8000);
  std::vector<std::string> lines;
  ASSERT_TRUE(Protect_Plan_Lines(kFirst, "right", body, lines));
  ASSERT_EQ(lines.size(), 4u);  // key record and three chunks
  std::string out = "x";
  EXPECT_EQ(Unprotect_Plan_Lines(kFirst, lines[0], chunks(lines), "wrong", out), Unprotect_Result::Refused);
  EXPECT_EQ(Unprotect_Plan_Lines(kFirst, lines[0], chunks(lines), "", out), Unprotect_Result::Refused);
  EXPECT_TRUE(out.empty());

  // One byte changed anywhere in a chunk line (a base64 letter swapped for another).
  for (size_t line = 1; line < lines.size(); ++line)
    for (size_t pos : {size_t{0}, lines[line].size() / 2, lines[line].size() - 3}) {
      auto changed = lines;
      changed[line][pos] = changed[line][pos] == 'A' ? 'B' : 'A';
      EXPECT_EQ(Unprotect_Plan_Lines(kFirst, changed[0], chunks(changed), "right", out), Unprotect_Result::Refused)
          << line << ":" << pos;
    }
  // The last chunk dropped, chunks swapped, a chunk repeated after the end.
  auto cut = chunks(lines);
  cut.pop_back();
  EXPECT_EQ(Unprotect_Plan_Lines(kFirst, lines[0], cut, "right", out), Unprotect_Result::Refused);
  auto swapped = chunks(lines);
  std::swap(swapped[0], swapped[1]);
  EXPECT_EQ(Unprotect_Plan_Lines(kFirst, lines[0], swapped, "right", out), Unprotect_Result::Refused);
  auto blank = chunks(lines);
  blank.insert(blank.begin() + 1, "");  // an empty line between two chunks
  EXPECT_EQ(Unprotect_Plan_Lines(kFirst, lines[0], blank, "right", out), Unprotect_Result::Refused);
  auto extra = chunks(lines);
  extra.push_back(extra.back());
  EXPECT_EQ(Unprotect_Plan_Lines(kFirst, lines[0], extra, "right", out), Unprotect_Result::Refused);
  // The version line and the key record are authenticated too.
  EXPECT_EQ(Unprotect_Plan_Lines("2016.4S-32 bit", lines[0], chunks(lines), "right", out), Unprotect_Result::Refused);
  std::string salt_changed = lines[0];
  size_t salt_at = salt_changed.rfind('$') - 1;
  salt_changed[salt_at] = salt_changed[salt_at] == '0' ? '1' : '0';
  EXPECT_EQ(Unprotect_Plan_Lines(kFirst, salt_changed, chunks(lines), "right", out), Unprotect_Result::Refused);
}

TEST_F(CryptTest, KeyRecordsOfOtherFormsOrOutOfRangeLimitsAreBadForm) {
  std::string out;
  const std::string salt(32, 'a'), header(48, 'b');
  struct Case {
    std::string line;
    bool protected_form;
    const char* why;
  } cases[] = {
      {"KE" + std::string("q~3x"), false, "old scrambled password"},
      {"KE$1$2$67108864$" + salt + "$" + header, true, "the protected form"},
      {"KE$1$2$67108864$" + salt.substr(1) + "$" + header, false, "short salt"},
      {"KE$1$2$67108864$" + salt + "$" + header + "$", false, "a fifth field"},
      {"KE$1$x$67108864$" + salt + "$" + header, false, "operations not a number"},
      {"KE$2$2$67108864$" + salt + "$" + header, false, "unknown form"},
  };
  for (const Case& c : cases) EXPECT_EQ(Is_Protected_Key_Line(c.line), c.protected_form) << c.why;
  // Limits a file may not ask for: a file cannot make the program spend unbounded memory or time.
  for (const std::string& line : {"KE$1$2$99999999999$" + salt + "$" + header, "KE$1$0$67108864$" + salt + "$" + header,
                                  "KE$1$99$67108864$" + salt + "$" + header})
    EXPECT_EQ(Unprotect_Plan_Lines(kFirst, line, {}, "pw", out), Unprotect_Result::Bad_Form) << line;
}
