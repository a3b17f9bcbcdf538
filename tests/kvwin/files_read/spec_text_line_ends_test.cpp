// A state specification file whose texts hold a CR alone (its header's name, its description):
// the file's lines end in CR LF, so the lone CR is a character of its line, not a line end. Read,
// saved as the program saves a specification and read again, the header and the description are
// those of the file, and the saved file is not refused.
#include "fuzz/reader_roundtrip.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/specs/KVSPECTAB.h"
#include "tests/kvwin/files_read/reader_fixture.h"

namespace {

class Spec_Text_Line_Ends : public Reader_Fixture {
 protected:
  void SetUp() override {
    Reader_Fixture::SetUp();
    gProgramVersion = "2017.4S";
  }
  void read_spec(const std::string& text) {
    gPlainFileMode = basic::True;
    read(text, "ZZ.ST");
    gPlainFileMode = 0;
  }
  std::string seen() const {
    return gSpecHeaders(1).Ident + "|" + gSpecHeaders(1).Name + "|" + gSpecHeaders(1).File + "|" + gSpecDescription(1);
  }
};

TEST_F(Spec_Text_Line_Ends, ALoneCrStaysInItsTextThroughTheSave) {
  const struct {
    const char* what;
    std::string text;
    std::string kept;
  } cases[] = {
      {"in the header's name", "SH2017.4S ZZ Zed\rland ZZ.ST 0 0 1\r\nSD Zedland\r\nSW 2017 1\r\n\r\nEF\r\n",
       "ZZ|Zed\rland|ZZ.ST|Zedland"},
      {"in the description", "SH2017.4S ZZ Zedland ZZ.ST 0 0 1\r\nSD Zed\rland resident\r\nSW 2017 1\r\n\r\nEF\r\n",
       "ZZ|Zedland|ZZ.ST|Zed\rland resident"},
      {"in both", "SH2017.4S ZZ Zed\rland ZZ.ST 0 0 1\r\nSD Zed\rland\r\nSW 2017 1\r\n\r\nEF\r\n",
       "ZZ|Zed\rland|ZZ.ST|Zed\rland"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    read_spec(c.text);
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    EXPECT_EQ(seen(), c.kept);
    const std::string saved = fuzz::Written_Text(&gPlainFileMode);
    read_spec(saved);
    ASSERT_EQ(gLoadFailed, 0) << gBadFileText << " " << gBadLineText << "\n" << saved;
    EXPECT_EQ(seen(), c.kept);
  }
}

}  // namespace
