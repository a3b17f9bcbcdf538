// Letter fields put in at the caret, and the letter's search.
#include "kvwin/letter/KVLETFLD.h"

#include <gtest/gtest.h>

#include "kvwin/files/KVFILEST.h"
#include "kvwin/letter/KVLETPAR.h"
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

// Today's date put in as plain text right after a field stays plain text: it does not join the
// field's run, so the field's next refresh leaves it in place.
TEST_F(Letter_Fields, ADateTypedInAsTextAfterAFieldStaysWhenTheFieldIsRefreshed) {
  Read_Sample();
  gClientName = "Whitlock";
  Type("To  today.");
  Store();
  richtext::Editor& e = Letter_Atx(0);
  e.SelStart(3);
  Shown_Message_Answer() = 6;
  Int16 name = 4;
  Insert_Letter_Field(name);
  ASSERT_EQ(Plain(0), "To Whitlock today.");
  ASSERT_EQ(e.SelStart(), 11) << "the caret right after the field";
  Shown_Message_Answer() = 7;  // the date as plain text
  Int16 date = 1;
  Insert_Letter_Field(date);
  const std::string today = Letter_Date_Text();
  ASSERT_EQ(Plain(0), "To Whitlock" + today + " today.");
  for (int i = 11; i < 11 + static_cast<int>(today.size()); ++i) EXPECT_EQ(e.Format_At(i).htag, 0) << i;
  gClientName = "Moreno";
  Run_Calculation();
  EXPECT_EQ(Plain(0), "To Moreno" + today + " today.");
  gClientName.clear();
}

// With the letter window showing the paragraph marks, every line of an address put in takes its
// mark, as the lines the user typed have theirs.
TEST_F(Letter_Fields, AnAddressPutInWithTheMarksShownHasAMarkOnEveryLine) {
  Read_Sample();
  gClientAddress = "12 Elm Street\r\nSpringfield, IL 62701\r\nUSA";
  gLetterWindowState = 1;
  gShowParagraphMarks = -1;
  richtext::Editor& e = Letter_Atx(0);
  e.FText("To:\\par\r\n\\par\r\nDear client");
  Show_Paragraph_Marks(e, -1);
  ASSERT_EQ(e.Text(), "To:\xb6\r\n\xb6\r\nDear client\xb6");
  e.SelStart(6);  // the empty line
  Int16 kind = 6;
  Insert_Letter_Field(kind);
  EXPECT_EQ(e.Text(), "To:\xb6\r\n12 Elm Street\xb6\r\nSpringfield, IL 62701\xb6\r\nUSA\xb6\r\nDear client\xb6");
  EXPECT_EQ(e.SelStart(), 6 + 13 + 3 + 21 + 3 + 3) << "the caret after the address";
  // Stored, the letter holds no marks.
  Letter_Editors_To_Texts();
  EXPECT_EQ(Plain(0), "To:\r\n12 Elm Street\r\nSpringfield, IL 62701\r\nUSA\r\nDear client");
  gShowParagraphMarks = 0;
  gClientAddress.clear();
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
