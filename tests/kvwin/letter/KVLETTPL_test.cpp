// The letter saved with its plan and as a template, opened again and linked to the plan it is
// opened into; the letter printed.
#include "kvwin/letter/KVLETTPL.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/files/KVSAVE.h"
#include "kvwin/files/KVWRITE.h"
#include "kvwin/letter/KVLETCMD.h"
#include "kvwin/letter/KVLETCOLS.h"
#include "kvwin/letter/KVLETDEF.h"
#include "kvwin/letter/KVLETPRN.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/mainwindow/KVMDICMD.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/print/KVPDFWRT.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "platform/printer/printer.h"
#include "tests/common/run_command.h"
#include "tests/kvwin/letter/letter_fixture.h"

namespace {

using basic::Int16;

const char* const kBody = "Dear Jane and John,\r\nYour taxable income is 149,278 for 2016 and 156,426 for 2017.";

class Letter_Templates : public Letter_Fixture {
 protected:
  void SetUp() override {
    Letter_Fixture::SetUp();
    saved_dialog_ = File_Name_Dialog_Hook();
  }
  void TearDown() override {
    File_Name_Dialog_Hook() = saved_dialog_;
    Letter_Fixture::TearDown();
  }
  // The file dialogs answer with the path (empty: cancelled).
  void Answer_Dialogs(const std::string& path) {
    File_Name_Dialog_Hook() = [path](Int16, File_Dialog_Settings& s, Int16, std::string&, Int16& cancelled) {
      offered_ = s.file_name;
      s.file_name = path;
      cancelled = path.empty() ? -1 : 0;
      return 0;
    };
  }
  // The sample couple's letter: taxable income of 2016 and 2017 (149,278 and 156,426, worked by
  // hand from the 2016 and 2017 Form 1040 instructions; see KVLETLNK_test) and the client's name.
  void Write_Letter() {
    Type("Dear ");
    Link(0, 5, 1, 1, 1, 1);
    Type(",\r\nYour taxable income is ");
    Link(1, 0, 10, 1, 10, 1);
    Type(" for 2016 and ");
    Link(1, 0, 10, 2, 10, 2);
    Type(" for 2017.");
    gActiveLetterEditor = 4;
    Type("Page ");
    Link(0, 3, 1, 1, 1, 1);
    gActiveLetterEditor = 0;
    Store();
    Run_Calculation();
  }
  // After a recalculation the letter shows the couple's figures, and 2016's again once they claim
  // three exemptions in place of four: 149,278 + 4,050 = 153,328.
  void Expect_The_Letter_Follows_The_Plan() {
    Run_Calculation();
    EXPECT_EQ(Plain(0), kBody);
    gCellValues(1, 2, 1) = 3;
    Run_Calculation();
    EXPECT_EQ(Plain(0), "Dear Jane and John,\r\nYour taxable income is 153,328 for 2016 and 156,426 for 2017.");
  }
  // The sample read, its couple's letter written and saved as the template at the path.
  void Save_Sample_Letter_As(const std::string& template_path) {
    Read_Sample();
    gClientSalutation = "Jane and John";
    Write_Letter();
    Answer_Dialogs(template_path);
    Save_Letter_Template_As();
  }
  // Rewrites the file line by line: each line as the edit gives it back, none when it gives none.
  static void Replace_Lines(const std::string& file, const std::function<std::optional<std::string>(const std::string&)>& edit) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    in.close();
    const std::string text = all.str();
    std::string out;
    for (size_t at = 0; at < text.size();) {
      size_t end = text.find("\r\n", at);
      const bool last = end == std::string::npos;
      if (last) end = text.size();
      const std::optional<std::string> line = edit(text.substr(at, end - at));
      if (line) out += *line + (last ? "" : "\r\n");
      at = end + 2;
    }
    std::ofstream(file, std::ios::binary) << out;
  }
  File_Name_Dialog saved_dialog_;
  static inline std::string offered_;
};

TEST_F(Letter_Templates, ALetterSavedWithThePlanComesBackLinked) {
  Read_Sample();
  gClientSalutation = "Jane and John";
  Write_Letter();
  ASSERT_EQ(Plain(0), kBody);
  gFilePath = path("LETTER.KV");
  Write_Client_File();
  ASSERT_EQ(gLastDevError, 0);
  Reset_Letter_Document();
  gFilePath = path("LETTER.KV");
  Read_Client_File();
  ASSERT_EQ(gLoadFailed, 0);
  ASSERT_EQ(Letter_Link_Count(), 4);
  Expect_The_Letter_Follows_The_Plan();
}

// A plan's letter links name the plan's own columns. One that names a column the plan does not
// have (the sample has six: two cases of three years) is no link to any figure: reading the plan
// says so (message 255 with 222's text on a lost column) and, the loss accepted, takes the link and
// its run out of the letter; the links that fit stay and follow the plan.
TEST_F(Letter_Templates, APlansLinkToAColumnItHasNotLeavesTheLetterWhenRead) {
  Read_Sample();
  Type("Tax ");
  Link(1, 0, 10, 1, 10, 1);
  Type(" and ");
  Link(1, 0, 10, 9, 10, 9);  // column 9
  Type(".");
  Store();
  gFilePath = path("NINE.KV");
  Write_Client_File();
  ASSERT_EQ(gLastDevError, 0);
  Reset_Letter_Document();
  Shown_Message_Log().clear();
  Shown_Message_Answer() = 7;  // No: the links keep their case and year; the loss accepted
  gFilePath = path("NINE.KV");
  Read_Client_File();
  ASSERT_EQ(gLoadFailed, 0);
  const auto shown = messages();
  EXPECT_NE(std::find(shown.begin(), shown.end(), 255), shown.end());
  EXPECT_NE(parameter_of(255).find(Remap_Loss_Notice()), std::string::npos) << parameter_of(255);
  ASSERT_EQ(Letter_Link_Count(), 2);
  EXPECT_EQ(gLetterLinks[1].Deleted, 0);
  EXPECT_EQ(gLetterLinks[2].Deleted, -1);
  Run_Calculation();
  EXPECT_EQ(Plain(0), "Tax 149,278 and .");
  // A plan whose links all fit is read without a question.
  Shown_Message_Log().clear();
  gFilePath = path("FITS.KV");
  Write_Client_File();
  Reset_Letter_Document();
  gFilePath = path("FITS.KV");
  Read_Client_File();
  const auto again = messages();
  EXPECT_EQ(std::find(again.begin(), again.end(), 255), again.end());
  Run_Calculation();
  EXPECT_EQ(Plain(0), "Tax 149,278 and .");
}

// The sample's two cases in 2017 (data columns 2 and 5): "As Planned" and "Sell Fund Shares in
// 2017", whose long-term gain is 38,000 in place of 5,000. Worked by hand from the 2017 Form 1040
// instructions and the 2017 Schedule Y-1 (married filing jointly, 153,100 to 233,350: 29,752.50
// plus 28 % of the excess):
// - As Planned: AGI 193,876 less itemized deductions of 21,250 and four exemptions of 4,050 is a
//   taxable income of 156,426; tax 29,752.50 + 28 % x 3,326 = 30,683.78, 30,684.
// - Sell Fund Shares: AGI 193,876 + 33,000 = 226,876 (below the 313,800 where exemptions and
//   itemized deductions start to phase out), taxable income 189,426; tax 29,752.50 + 28 % x
//   36,326 = 39,923.78, 39,924.
// - Three exemptions typed into the second case: taxable income 189,426 + 4,050 = 193,476; tax
//   29,752.50 + 28 % x 40,376 = 41,057.78, 41,058.
// - Three exemptions in the first case: 160,476; tax 29,752.50 + 28 % x 7,376 = 31,817.78, 31,818.
TEST_F(Letter_Templates, TwoCasesTaxableIncomeAndTaxFollowThePlanSavedAndAsATemplate) {
  Read_Sample();
  auto both_cases = [this] {
    Type("As planned: ");
    Link(1, 0, 10, 2, 10, 2);
    Type(" taxed ");
    Link(1, 0, 13, 2, 13, 2);
    Type(". Selling the fund: ");
    Link(1, 0, 10, 5, 10, 5);
    Type(" taxed ");
    Link(1, 0, 13, 5, 13, 5);
    Type(".");
    Store();
  };
  both_cases();
  Run_Calculation();
  EXPECT_EQ(Plain(0), "As planned: 156,426 taxed 30,684. Selling the fund: 189,426 taxed 39,924.");
  // Typed into the plan: the letter follows at the next recalculation.
  const double exemptions = 3;
  Put_Cell_Value(1, 2, 5, exemptions);
  Run_Calculation();
  EXPECT_EQ(Plain(0), "As planned: 156,426 taxed 30,684. Selling the fund: 193,476 taxed 41,058.");
  // Saved with the plan and opened again: still linked.
  gFilePath = path("TWO.KV");
  Write_Client_File();
  ASSERT_EQ(gLastDevError, 0);
  Reset_Letter_Document();
  gFilePath = path("TWO.KV");
  Read_Client_File();
  ASSERT_EQ(gLoadFailed, 0);
  Run_Calculation();
  EXPECT_EQ(Plain(0), "As planned: 156,426 taxed 30,684. Selling the fund: 193,476 taxed 41,058.");
  // Saved as a template and opened into another plan (the sample as shipped, with three exemptions
  // typed into the first case): the letter shows that plan's figures.
  Answer_Dialogs(path("TWO.KVL"));
  Save_Letter_Template_As();
  ASSERT_TRUE(std::filesystem::exists(path("TWO.KVL")));
  Read_Sample();
  Put_Cell_Value(1, 2, 2, exemptions);
  Run_Calculation();
  Answer_Dialogs(path("TWO.KVL"));
  Open_Letter_Template();
  ASSERT_EQ(gLoadFailed, 0);
  Run_Calculation();
  EXPECT_EQ(Plain(0), "As planned: 160,476 taxed 31,818. Selling the fund: 189,426 taxed 39,924.");
}

TEST_F(Letter_Templates, ATemplateOpenedIntoAnotherPlanLinksToItsFigures) {
  Read_Sample();
  gClientSalutation = "Jane and John";
  Write_Letter();
  // Save Letter Template As offers the template's name with its extension.
  gLetterTemplateName = path("CLIENTS");
  gLetterChanged = -1;
  Answer_Dialogs(path("CLIENTS.KVL"));
  Save_Letter_Template_As();
  EXPECT_EQ(offered_, path("CLIENTS") + ".kvl");
  ASSERT_TRUE(std::filesystem::exists(path("CLIENTS.KVL")));
  EXPECT_EQ(gLetterTemplateName, path("CLIENTS.KVL"));
  EXPECT_EQ(gLetterChanged, 0);
  // Another plan: the same couple with other figures (the letter shows what that plan holds).
  Clear_Letter();
  EXPECT_EQ(Letter_Exists(), 0);
  EXPECT_EQ(Letter_Link_Count(), 0);
  gCellValues(1, 2, 1) = 3;
  Answer_Dialogs(path("CLIENTS.KVL"));
  Open_Letter_Template();
  ASSERT_EQ(gLoadFailed, 0);
  EXPECT_EQ(Letter_Link_Count(), 4);
  Run_Calculation();
  EXPECT_EQ(Plain(0), "Dear Jane and John,\r\nYour taxable income is 153,328 for 2016 and 156,426 for 2017.");
  EXPECT_EQ(Plain(4), "Page 2");
  // A plan file is no template: the letter stays.
  gFilePath = path("PLAN.KV");
  Write_Client_File();
  Answer_Dialogs(path("PLAN.KV"));
  Open_Letter_Template();
  EXPECT_EQ(Letter_Link_Count(), 4);
  EXPECT_NE(std::find(messages().begin(), messages().end(), 278), messages().end());
}

// A template made for the other group of analysis kinds, whose links the preparer keeps (No to
// removing them): the letter shows the plan's figures and goes on following them, and its links
// still give way when their columns go.
TEST_F(Letter_Templates, KeptLinksOfATemplateForAnotherAnalysisKindFollowThePlan) {
  Save_Sample_Letter_As(path("OTHER.KVL"));
  ASSERT_EQ(gLastDevError, 0);
  Clear_Letter();
  const Int16 kind = gAnalysisType;
  gAnalysisType = kind < 3 ? Int16(3) : Int16(1);
  Shown_Message_Answer() = ansNo;
  Answer_Dialogs(path("OTHER.KVL"));
  Open_Letter_Template();
  gAnalysisType = kind;
  Shown_Message_Answer() = ansOK;
  ASSERT_EQ(gLoadFailed, 0);
  ASSERT_EQ(count_of(279), 1);
  ASSERT_EQ(Letter_Link_Count(), 4);
  Expect_The_Letter_Follows_The_Plan();
  Delete_Letter_Links_In_Column(1);
  EXPECT_NE(gLetterLinks[2].Deleted, 0) << "the 2016 link goes with its column";
}

// A template's "TP" record names the numbering of the worksheets its links stand on (the first item
// window and the first custom subworksheet), by which the links of a template of an older layout
// are mapped. Numbers that fit no layout (every layout keeps its worksheets below 90 and its
// custom subworksheets from 189 on, after the item windows) are not taken: the links keep the
// worksheets they name, the letter follows the plan, and saved and opened again it is the same.
TEST_F(Letter_Templates, ATemplatesLinksKeepTheirWorksheetsWhenItsNumberingFitsNoLayout) {
  for (const char* numbering : {"TP 1", "TP 214 0 0 1 0"}) {
    SCOPED_TRACE(numbering);
    Save_Sample_Letter_As(path("NUMBERED.KVL"));
    ASSERT_EQ(gLastDevError, 0);
    Replace_Lines(path("NUMBERED.KVL"), [&](const std::string& line) {
      return line.rfind("TP ", 0) == 0 ? std::string(numbering) : line;
    });
    Clear_Letter();
    Answer_Dialogs(path("NUMBERED.KVL"));
    Open_Letter_Template();
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    ASSERT_EQ(Letter_Link_Count(), 4);
    for (Int16 i = 1; i <= 4; ++i) {
      EXPECT_EQ(gLetterLinks[i].Deleted, 0) << i;
      EXPECT_EQ(gLetterLinks[i].Worksheet, i == 1 || i == 4 ? 0 : 1) << i;
    }
    Expect_The_Letter_Follows_The_Plan();
    gCellValues(1, 2, 1) = 4;
    Answer_Dialogs(path("AGAIN.KVL"));
    Save_Letter_Template_As();
    Clear_Letter();
    Answer_Dialogs(path("AGAIN.KVL"));
    Open_Letter_Template();
    ASSERT_EQ(Letter_Link_Count(), 4);
    Run_Calculation();
    EXPECT_EQ(Plain(0), kBody);
  }
}

// A template that names no cases or years made its links for the plan's own columns: they stay on
// them, and one on a column the plan has not (the sample has six) is no link to any figure. The
// read says so as a plan's own file does (message 255 with 222's text) and, the loss accepted,
// takes that link out of the letter; saved, the template names the plan's cases and years and
// opens again without a question.
TEST_F(Letter_Templates, ATemplateWithoutCasesOrYearsLinksToThePlansOwnColumns) {
  Save_Sample_Letter_As(path("NOLAYOUT.KVL"));
  ASSERT_EQ(gLastDevError, 0);
  Replace_Lines(path("NOLAYOUT.KVL"), [](const std::string& line) -> std::optional<std::string> {
    for (const char* tag : {"CY ", "DY ", "SV ", "YR "})
      if (line.rfind(tag, 0) == 0) return std::nullopt;
    // The 2017 link moves to column 9.
    if (line.rfind("LL 1 0 10 2 10 2 ", 0) == 0) return "LL 1 0 10 9 10 9 " + line.substr(17);
    return line;
  });
  Clear_Letter();
  Shown_Message_Log().clear();
  Shown_Message_Answer() = ansNo;  // the links keep their case and year, the loss accepted
  Answer_Dialogs(path("NOLAYOUT.KVL"));
  Open_Letter_Template();
  Shown_Message_Answer() = ansOK;
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  EXPECT_EQ(count_of(255), 1);
  EXPECT_NE(parameter_of(255).find(Remap_Loss_Notice()), std::string::npos) << parameter_of(255);
  ASSERT_EQ(Letter_Link_Count(), 4);
  EXPECT_EQ(gLetterLinks[3].Deleted, -1);
  Run_Calculation();
  const std::string without_2017 = "Dear Jane and John,\r\nYour taxable income is 149,278 for 2016 and  for 2017.";
  EXPECT_EQ(Plain(0), without_2017);
  Answer_Dialogs(path("AGAIN.KVL"));
  Save_Letter_Template_As();
  Clear_Letter();
  Shown_Message_Log().clear();
  Answer_Dialogs(path("AGAIN.KVL"));
  Open_Letter_Template();
  EXPECT_EQ(count_of(255), 0);
  Run_Calculation();
  EXPECT_EQ(Plain(0), without_2017);
}

// A template opened over a letter with links of its own takes the letter's place: the letter's links
// whose runs went with its texts leave the table, and a template's link that has the tag one of
// them had is the one its run shows.
TEST_F(Letter_Templates, ATemplateOpenedOverALinkedLetterBringsOnlyItsOwnLinks) {
  Save_Sample_Letter_As(path("CLIENTS.KVL"));
  ASSERT_TRUE(std::filesystem::exists(path("CLIENTS.KVL")));
  // Another letter whose first body link is 2017's taxable income.
  Clear_Letter();
  Type("For 2017: ");
  Link(1, 0, 10, 2, 10, 2);
  Type(".");
  Store();
  Run_Calculation();
  ASSERT_EQ(Plain(0), "For 2017: 156,426.");
  gLetterChanged = 0;
  Answer_Dialogs(path("CLIENTS.KVL"));
  Open_Letter_Template();
  ASSERT_EQ(gLoadFailed, 0);
  int live = 0;
  for (Int16 i = 1; i <= Letter_Link_Count(); ++i) live += gLetterLinks[i].Deleted == 0;
  EXPECT_EQ(live, 4);
  Run_Calculation();
  EXPECT_EQ(Plain(0), kBody);
  EXPECT_EQ(Plain(4), "Page 2");
  // Saved with the plan, the letter holds the template's four links.
  gWritingTemplate = 0;
  const std::string text = Client_File_Text();
  size_t links = 0;
  for (size_t at = text.find("\nLL "); at != std::string::npos; at = text.find("\nLL ", at + 1)) ++links;
  EXPECT_EQ(links, 4u);
}

TEST_F(Letter_Templates, TheDefaultTemplateIsRefusedOutsideTheDataFolder) {
  Read_Sample();
  Write_Letter();
  std::filesystem::create_directories(path("other"));
  std::filesystem::create_directories(path("data"));
  gDataDir = path("data") + "/";
  int asked = 0;
  File_Name_Dialog_Hook() = [&](Int16, File_Dialog_Settings& s, Int16, std::string&, Int16& cancelled) {
    // First the default template's name elsewhere, then the data folder.
    s.file_name = ++asked == 1 ? path("other/kvdefaul.kvl") : gDataDir + "KVDEFAUL.KVL";
    cancelled = 0;
    return 0;
  };
  Save_Letter_Template_As();
  EXPECT_EQ(asked, 2);
  EXPECT_NE(std::find(messages().begin(), messages().end(), 230), messages().end());
  EXPECT_FALSE(std::filesystem::exists(path("other/kvdefaul.kvl")));
  EXPECT_TRUE(std::filesystem::exists(gDataDir + "KVDEFAUL.KVL"));
  // New Client Letter: the default template's headers and footers with their links, no body.
  New_Letter();
  EXPECT_EQ(Plain(0), "");
  EXPECT_EQ(Plain(4), "Page 2");
  EXPECT_EQ(gLetterTemplateName, "");
}

// The shipped default letter comes into a data folder that has none (New Client Letter puts it
// there). It holds fields only, so
// that a plan that starts from it is asked nothing about letter links when its columns change.
TEST_F(Letter_Templates, TheShippedDefaultLetterFillsInTheClientsData) {
  Read_Sample();
  gClientSalutation = "Jane and John";
  gClientAddress = "12 Elm St.\r\nSalem, OR 97301";
  std::filesystem::create_directories(path("fresh"));
  gDataDir = path("fresh") + "/";
  gProgramDir = std::string(KV_TEST_BIN_DIR) + "/";
  Load_Default_Letter(0);
  EXPECT_EQ(Letter_Link_Count(), 0) << "a data folder without the template keeps the letter as it is";
  ASSERT_TRUE(Install_Default_Letter());
  Load_Default_Letter(0);
  EXPECT_TRUE(std::filesystem::exists(gDataDir + "KVDEFAUL.KVL"));
  EXPECT_EQ(Letter_Link_Count(), 5);
  EXPECT_EQ(Any_Letter_Links(), 0);
  Run_Calculation();
  EXPECT_NE(Plain(0).find("\r\n\r\n12 Elm St.\r\nSalem, OR 97301\r\n\r\nDear Jane and John,"), std::string::npos) << Plain(0);
  EXPECT_EQ(Plain(4), "Page 2");
}

// A new plan, made by New Client File or by a start without a plan to open, starts with the
// default letter template of the data folder, as a plan opened without a letter of its own does.
TEST_F(Letter_Templates, ANewPlanStartsFromTheDefaultLetter) {
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"New Client File", [] { EXPECT_TRUE(New_Plan()); }},
      {"the start without a plan", [] { Start_With_New_Plan(); }},
  };
  for (const auto& [what, make_new] : ways) {
    Read_Sample();
    Write_Letter();
    std::filesystem::create_directories(path("fresh"));
    gDataDir = path("fresh") + "/";
    gProgramDir = std::string(KV_TEST_BIN_DIR) + "/";
    ASSERT_TRUE(Install_Default_Letter());
    gPlanChanged = gChangedSinceBackup = 0;
    make_new();
    int live = 0;
    for (Int16 i = 1; i <= Letter_Link_Count(); ++i) live += gLetterLinks[i].Deleted == 0 ? 1 : 0;
    EXPECT_EQ(live, 5) << what << ": the default letter's fields";
    EXPECT_EQ(Any_Letter_Links(), 0) << what << ": no link of the plan before";
    gClientSalutation = "Jane and John";
    Run_Calculation();
    EXPECT_NE(Plain(0).find("Dear Jane and John,"), std::string::npos) << what << ": " << Plain(0);
    EXPECT_EQ(Plain(4), "Page 2") << what;
    EXPECT_EQ(gLetterChanged, 0) << what;
    EXPECT_EQ(gPlanChanged, 0) << what << ": the new plan has nothing to save yet";
  }
}

TEST_F(Letter_Templates, ACancelledPromptLeavesTheLetter) {
  Read_Sample();
  Write_Letter();
  gLetterChanged = -1;
  Shown_Message_Answer() = 2;
  New_Letter();
  EXPECT_EQ(Plain(0).substr(0, 5), "Dear ");
  EXPECT_EQ(gLetterChanged, -1);
  // No, then the open dialog cancelled: the changes still count.
  Shown_Message_Answer() = 7;
  Answer_Dialogs("");
  Open_Letter_Template();
  EXPECT_EQ(gLetterChanged, -1);
  EXPECT_EQ(Letter_Link_Count(), 4);
}

// The letter's pages: a letter longer than a page goes on to a second page whose header and
// footer are the later pages' ones, and the page-number field shows each page's number.
TEST_F(Letter_Templates, ALongLetterBreaksIntoPagesWithTheirOwnHeaders) {
  Read_Sample();
  gTopMargin = gLetterTopMargin = gBottomMargin = 720;
  gLeftMargin = gRightMargin = 1080;
  gActiveLetterEditor = 1;
  Type("First page header");
  gActiveLetterEditor = 3;
  Type("Later pages header");
  gActiveLetterEditor = 4;
  Type("Page ");
  Link(0, 3, 1, 1, 1, 1);
  gActiveLetterEditor = 0;
  for (int i = 1; i <= 80; ++i) Type("Paragraph " + std::to_string(i) + " of the letter.\r\n");
  Store();
  // US Letter less the virtual printer's quarter inch on each side: 8 x 10.5 inches.
  const auto pages = Letter_Pages(8 * 1440, 21 * 720, 1);
  ASSERT_GE(pages.size(), 2u);
  EXPECT_EQ(pages[0].header.front().runs.front().text, "First page header");
  EXPECT_EQ(pages[1].header.front().runs.front().text, "Later pages header");
  EXPECT_EQ(pages[1].footer.front().runs.back().text, "2");
  EXPECT_TRUE(pages[0].footer.empty()) << "the first page's footer is empty";
  // The body's lines continue on the next page without a gap or a repeat.
  const auto& last = pages[0].body.back().runs.front().text;
  const auto& next = pages[1].body.front().runs.front().text;
  EXPECT_EQ(std::stoi(next.substr(10)), std::stoi(last.substr(10)) + 1);
  // Every body line lies between the header and the footer.
  for (const auto& page : pages)
    for (const auto& line : page.body) EXPECT_LE(page.body_top + line.top + line.height, 21 * 720 - 720);
  // The stored letter shows page 1 again afterwards... the field of the later pages shows 2.
  EXPECT_EQ(Plain(4), "Page 2");
}

// The letter printed into a PDF: a strict reader accepts the file, and its text is the letter's,
// with the figures of the plan and each page's number.
TEST_F(Letter_Templates, TheLetterPrintsIntoAPdfAReaderAccepts) {
  Read_Sample();
  gClientSalutation = "Jane and John";
  Write_Letter();
  for (int i = 0; i < 70; ++i) Type("\r\nA line of the letter's closing part.");
  Store();
  // A PDF job's first page, as the job loop opens it.
  auto& p = printer::Printer();
  p.ScaleMode = printer::kScalePixels;
  gOutToPrinter = -1;
  gPdfMode = -1;
  gPageNo = 1;
  gPdfPages.assign(2, std::string());
  gPdfScaleX = static_cast<float>(p.TwipsPerPixelX() / 20);
  gPdfScaleY = static_cast<float>(p.TwipsPerPixelY() / 20);
  gTopMargin = gLetterTopMargin = gBottomMargin = gLeftMargin = gRightMargin = 720;
  Print_Client_Letter();
  EXPECT_EQ(gLetterPages, 2);
  EXPECT_EQ(gPageNo, 3) << "each letter page is ended and counted";
  EXPECT_EQ(p.ScaleMode, printer::kScalePixels) << "the printer's scale as it was";
  gFilePath = path("LETTER.pdf");
  Write_Pdf_File();
  gOutToPrinter = 0;
  ASSERT_EQ(gLastDevError, 0);
  std::string out;
  ASSERT_EQ(kvtest::Run_Command("qpdf --check '" + gFilePath + "'", &out), 0) << out;
  ASSERT_EQ(kvtest::Run_Command("pdftotext '" + gFilePath + "' -", &out), 0) << out;
  EXPECT_NE(out.find("Dear Jane and John,"), std::string::npos) << out;
  EXPECT_NE(out.find("149,278"), std::string::npos) << out;
  EXPECT_NE(out.find("Page 2"), std::string::npos) << out;
  // The letter on screen shows its fields as before the print.
  EXPECT_EQ(Plain(4), "Page 2");
  gPageNo = 0;
}

}  // namespace
