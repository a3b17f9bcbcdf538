#pragma once
// The sample plan read and calculated, and an empty client letter.
#include <gtest/gtest.h>

#include <string>

#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/letter/KVLETDOC.h"
#include "kvwin/letter/KVLETLNK.h"
#include "kvwin/letter/KVLETTER.h"
#include "kvwin/letter/KVLETTXT.h"
#include "kvwin/model/KVCELLS.h"
#include "platform/richtext/rtdialect.h"
#include "tests/kvwin/files_read/sample_plan_fixture.h"

class Letter_Fixture : public Sample_Plan_Fixture {
 protected:
  void SetUp() override {
    Sample_Plan_Fixture::SetUp();
    gLetterWindowState = 0;
  }
  void TearDown() override {
    Expect_Letter_Round_Trips();
    Reset_Letter_Document();
    gLetterWindowState = 0;
    Sample_Plan_Fixture::TearDown();
  }
  // Every letter a test leaves behind, in its editors and as stored, reads back as the document it
  // was and writes the same text again.
  static void Expect_Letter_Round_Trips() {
    for (basic::Int16 i = 0; i <= 4; ++i) {
      for (const std::string& text : {Letter_Atx(i).FText(), gLetterTexts(i)}) {
        const richtext::Document d = richtext::Read_FText(text);
        const std::string once = richtext::Write_FText(d);
        EXPECT_EQ(richtext::Read_FText(once), d) << "letter part " << i << ": " << text;
        EXPECT_EQ(richtext::Write_FText(richtext::Read_FText(once)), once) << "letter part " << i;
      }
    }
  }
  void Read_Sample() {
    read_sample();
    ASSERT_EQ(gLoadFailed, 0);
    Reset_Letter_Document();
    Run_Calculation();
  }
  // Adds a link into the active editor and writes its placeholder runs at the caret's place: one
  // run per row, as Paste Link and Insert Field do.
  basic::Int16 Link(basic::Int16 ws, basic::Int16 item, basic::Int16 top, basic::Int16 left, basic::Int16 bottom,
                    basic::Int16 right) {
    basic::Int16 tag = 0, failed = 0;
    Add_Letter_Link(ws, item, top, left, bottom, right, tag, failed);
    EXPECT_EQ(failed, 0);
    std::string runs;
    for (int r = top; r <= bottom; ++r) {
      runs += "\\ATXht" + std::to_string(tag) + " _\\ATXht0 ";
      if (r < bottom) runs += "\\par\r\n";
    }
    Letter_Atx(gActiveLetterEditor).SelFText(runs);
    return tag;
  }
  // The sample read and a letter of "Tax: " then the sample's 2016 taxable income (149,278 by hand
  // from the 2016 Form 1040 instructions: see KVLETLNK_test), then " due."; the link's run is at
  // positions 5 to 11. The letter is stored and put back into the editors with its link's text.
  void One_Link_Letter() {
    Read_Sample();
    Type("Tax: ");
    Link(1, 0, 10, 1, 10, 1);
    Type(" due.");
    Store();
    Refresh_Letter_Links();
    Letter_Texts_To_Editors();
  }
  // The sample read and a body of "A ", a block link of the 2016 and 2017 taxable income (149,278
  // and 156,426: see One_Link_Letter) and " B", refreshed and stored, the block's paragraph with
  // the tab stops that Paste Link gives it.
  void Block_Link_Letter() {
    Read_Sample();
    Type("A ");
    Link(1, 0, 10, 1, 10, 2);
    Type(" B");
    Store();
    Refresh_Letter_Links();
    Letter_Texts_To_Editors();
    Letter_Atx(0).SelStart(2);
    Set_Link_Tabs(Letter_Atx(0), 1, 2, 0);
  }
  // Types plain text at the end of the active editor.
  void Type(const std::string& text) {
    richtext::Editor& e = Letter_Atx(gActiveLetterEditor);
    e.SelStart(e.TextLength());
    e.HTag(0);
    e.SelText(text);
  }
  // The editors as the letter's stored texts, as the window's unload leaves them.
  static void Store() { Letter_Editors_To_Texts(); }
  static std::string Plain(basic::Int16 editor) {
    richtext::Editor e;
    e.FText(gLetterTexts(editor));
    return e.Text();
  }
};
