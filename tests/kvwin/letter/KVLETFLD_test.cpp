// Letter fields put in at the caret, and the letter's search.
#include "kvwin/letter/KVLETFLD.h"

#include <gtest/gtest.h>

#include "kvwin/files/KVFILEST.h"
#include "kvwin/letter/KVLETTXT.h"
#include "tests/kvwin/letter/letter_fixture.h"

namespace {

using basic::Int16;

class Letter_Fields : public Letter_Fixture {};

TEST_F(Letter_Fields, FieldsGoInAtTheCaretAndShowTheirValues) {
  struct Case {
    const char* what;
    Int16 kind, reply;
    bool asked, linked;
    const char* shown;  // nullptr: the date
  };
  const Case cases[] = {
      {"a date field", 1, 6, true, true, nullptr},
      {"today's date as plain text", 1, 7, true, false, nullptr},
      {"the client's name", 4, 6, false, true, "Whitlock"},
      {"the salutation", 5, 6, false, true, "Jane and John"},
      {"the page number", 3, 6, false, true, "1"},
  };
  for (const Case& c : cases) {
    Read_Sample();
    gClientName = "Whitlock";
    gClientSalutation = "Jane and John";
    Type("To  today.");
    Store();
    Letter_Atx(0).SelStart(3);
    Shown_Message_Answer() = c.reply;
    Shown_Message_Log().clear();
    Int16 kind = c.kind;
    Insert_Letter_Field(kind);
    EXPECT_EQ(!messages().empty() && messages().back() == 107, c.asked) << c.what;
    EXPECT_EQ(Letter_Link_Count(), c.linked ? 1 : 0) << c.what;
    const std::string value = c.shown ? c.shown : Letter_Date_Text();
    EXPECT_EQ(Plain(0), "To " + value + " today.") << c.what;
    EXPECT_EQ(Letter_Atx(0).SelStart(), 3 + static_cast<int>(value.size())) << c.what << ": the caret after it";
    // A field follows the client's data; plain text does not.
    gClientName = "Moreno";
    Run_Calculation();
    if (c.kind == 4) {
      EXPECT_EQ(Plain(0), "To Moreno today.");
    }
    Reset_Letter_Document();
  }
}

TEST_F(Letter_Fields, FindSelectsTheNextMatchOrSaysThereIsNone) {
  Letter_Atx(0).FText("Tax and tax and TAX");
  Letter_Atx(0).SelStart(0);
  Letter_Atx(0).WriteProtect = -1;
  std::string text = "tax";
  EXPECT_EQ(Find_In_Letter(text, -1, -1, 0, 0), -1);
  EXPECT_EQ(Letter_Atx(0).SelStart(), 8);
  EXPECT_EQ(Letter_Atx(0).SelLength(), 3);
  EXPECT_EQ(Find_In_Letter(text, -1, -1, 0, 0), 0);
  EXPECT_EQ(messages().back(), 491);
  EXPECT_EQ(parameter_of(491), "^1tax");
  EXPECT_EQ(Letter_Atx(0).WriteProtect, -1) << "the write protection as it was";
  // Without case, backward from the end.
  Letter_Atx(0).SelStart(19);
  EXPECT_EQ(Find_In_Letter(text, 0, 0, 0, 0), -1);
  EXPECT_EQ(Letter_Atx(0).SelStart(), 16);
  // The end of a Replace All tells how many were replaced.
  Letter_Atx(0).SelStart(19);
  EXPECT_EQ(Find_In_Letter(text, -1, 0, -1, 3), 0);
  EXPECT_EQ(messages().back(), 490);
  EXPECT_EQ(parameter_of(490), "^13");
}

}  // namespace
