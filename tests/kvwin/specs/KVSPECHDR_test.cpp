#include <filesystem>

#include "tests/kvwin/specs/spec_fixture.h"

namespace {

class Spec_Headers : public Spec_Fixture {};

TEST_F(Spec_Headers, HeaderLineFillsThePendingHeaderOfItsSlot) {
  std::string line = "SH2017.4 NYSTATE14.3 NYSTATE.ST NYSTATE.ST 1 3 0";
  Int16 slot = 0;
  Parse_State_Spec_Header(line, slot);
  EXPECT_EQ(slot, 1);
  EXPECT_EQ(gPendingSpecHeader.Version, "2017.4");
  EXPECT_EQ(gPendingSpecHeader.Ident, "NYSTATE14.3");
  EXPECT_EQ(gPendingSpecHeader.Name, "NYSTATE.ST");
  EXPECT_EQ(gPendingSpecHeader.File, "NYSTATE.ST");
  EXPECT_EQ(gPendingSpecHeader.Issued, 1);
  EXPECT_EQ(gPendingSpecHeader.Issue_Revision, 3);
  EXPECT_EQ(gPendingSpecHeader.Own_Revision, 0);
  // A nonresident file: slot 2, or the slot of the work under way in a multi-nonresident plan.
  struct Case { Int16 multi, work_slot, slot; } cases[] = {{0, 0, 2}, {0, 5, 2}, {1, 5, 5}};
  for (const auto& c : cases) {
    gMultiNonresident = c.multi;
    gSpecSlot = c.work_slot;
    std::string nr = "  SH2017.4 CA-NR17.3 CA.nr CA.NR 1 2";
    Parse_State_Spec_Header(nr, slot);
    EXPECT_EQ(slot, c.slot);
    EXPECT_EQ(gPendingSpecHeader.Ident, "CA-NR17.3");
    EXPECT_EQ(gPendingSpecHeader.Own_Revision, 0);  // a missing field is 0
  }
}

TEST_F(Spec_Headers, CommaFieldModeDecidesWhatACommaDoes) {
  std::string text = "12, 34", field;
  Next_Comma_Field(text, " ,", field);
  EXPECT_EQ(field, "12");
  Next_Comma_Field(text, " ,", field);
  EXPECT_EQ(field, " 34");  // everything after the comma, blank included
  EXPECT_TRUE(text.empty());
  gCommaFieldMode = basic::True;
  text = "12,34";
  Next_Comma_Field(text, " ,", field);
  EXPECT_EQ(field, "12");
  Next_Comma_Field(text, " ,", field);
  EXPECT_EQ(field, "34");
  text = "   ";
  Next_Comma_Field(text, " ,", field);
  EXPECT_EQ(field, "");
  EXPECT_TRUE(text.empty());
}

TEST_F(Spec_Headers, VersionNumbersCompareTheLastFourCharacters) {
  struct Case { std::string text; double number; } cases[] = {
      {"20", 0}, {"2017.4", 17.4}, {"2017.4S", 7.4}, {"2017.4SP", 0.4}, {"2017.4  ", 17.4}};
  for (auto c : cases) EXPECT_NEAR(Spec_Version_Number(c.text), c.number, 1e-9) << c.text;
  std::string trailing = "2017.4  ";
  Spec_Version_Number(trailing);
  EXPECT_EQ(trailing, "2017.4");
}

TEST_F(Spec_Headers, InstalledFileHeaderIsReadWithoutLoading) {
  write_file("IL.ST", "SH2018.1S IL17.3 IL.ST IL.ST 1 4 0\r\nSD Illinois\r\n");
  Int16 missing = 5;
  Read_Spec_File_Header("IL.ST", missing);
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(gPendingSpecHeader.Issue_Revision, 4);
  EXPECT_EQ(gSpecHeaders(1).Ident, "none");  // nothing loaded
  Read_Spec_File_Header("XX.ST", missing);
  EXPECT_EQ(missing, -1);
  // A name taken from a file never leaves the program folder.
  std::filesystem::create_directories(dir() + "/sub");
  write_file("sub/IL.ST", "SH2018.1S IL17.3 IL.ST IL.ST 1 9 0\r\n");
  for (const char* name : {"sub/IL.ST", "../IL.ST", "/etc/hosts", "C:IL.ST", "..\\IL.ST", ""}) {
    missing = 0;
    Read_Spec_File_Header(name, missing);
    EXPECT_EQ(missing, -1) << name;
    EXPECT_FALSE(Plain_Spec_File_Name(name)) << name;
  }
  EXPECT_TRUE(Plain_Spec_File_Name("IL.ST"));
}

}  // namespace
