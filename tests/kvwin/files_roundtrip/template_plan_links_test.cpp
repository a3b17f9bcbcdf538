// A letter template whose links lead to a custom subworksheet or to an activity's item, which
// belong to the plan the template was made from: Open Letter Template in a new program leaves them
// out of the letter and tells the preparer once for each kind, however many links there are.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "kvwin/common/KVMSG.h"
#include "kvwin/letter/KVLETCMD.h"
#include "kvwin/letter/KVLETDOC.h"
#include "tests/kvwin/files_roundtrip/new_program.h"

namespace {

TEST(Template_Plan_Links, LinksToACustomSubworksheetOrAnItemAreLeftOutAndTold) {
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/PLANLINKS.kvl";
  // The program's own template (New Client Letter's headers and footers), given two links of each
  // kind in the header editor: custom subworksheet 715 and item 1 of the K-1 worksheet.
  const std::string made = new_program::In_New_Program([&]() -> std::string {
    New_Letter();
    plan_program::Dialog_Answer() = path;
    Save_Letter_Template_As();
    plan_program::Dialog_Answer().clear();
    std::string text = new_program::File_Text(path);
    const size_t end = text.find("\r\nEF\r\n");
    if (end == std::string::npos) return "#failed\nno template was saved\n";
    text.insert(end + 2, "LL 715 0 1 1 1 1 1 21\r\nLL 715 0 2 1 2 1 1 22\r\nLL 64 1 2 1 2 1 1 23\r\nLL 64 1 3 1 3 1 1 24\r\n");
    std::ofstream(path, std::ios::binary) << text;
    return "";
  });
  ASSERT_EQ(new_program::Failure_Of(made), "") << made;

  const std::string opened = new_program::In_New_Program([&] {
    Shown_Message_Log().clear();
    plan_program::Dialog_Answer() = path;
    Open_Letter_Template();
    plan_program::Dialog_Answer().clear();
    std::string text = plan_program::Messages_Told();
    for (size_t i = 1; i < gLetterLinks.size(); ++i)
      if (gLetterLinks[i].Deleted != -1 && gLetterLinks[i].Worksheet != 0)
        text += "a live link to worksheet " + std::to_string(gLetterLinks[i].Worksheet) + "\n";
    return text;
  });
  EXPECT_EQ(opened, "200 ^1custom worksheets\n200 ^1individual activities\n");
}

}  // namespace
