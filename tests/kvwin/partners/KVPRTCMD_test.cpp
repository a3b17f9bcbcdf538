// The partner commands of a Save As: each partner's topic and command strings with the paths
// written in its string syntax or refused, and the steps' conversations with a small partner made
// here on the link layer's in-process transport, which records every command it takes.
#include "kvwin/partners/KVPRTCMD.h"

#include <gtest/gtest.h>

#include "kvwin/common/KVMSG.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "platform/dde/dde.h"

namespace {

const Partner_Program& P(const char* service) { return *Find_Partner(service); }

TEST(Partner_Rename_Commands, TopicsAndChangeStepsOfEachPartner) {
  struct Case {
    const char* service;
    bool planner_links;
    const char* topic;
    std::vector<std::string> commands;
  } cases[] = {
      {"WINWORD", true, "WINWORD|/HOME/PAT/LETTER.DOC",
       {"[ScreenUpdating(0)][Activate \"LETTER.DOC\"]",
        "[StartOfDocument][ViewFieldCodes 1][EditReplace .Find = \"\"\"/plans/my smith.kv\"\"\", .Replace = "
        "\"/plans/jones.kv\", .MatchCase = 0, .ReplaceAll][EditFind .Find = \"/plans/jones.kv\"][While EditFindFound()]"
        "[Dim Dlg As EditLinks][GetCurValues Dlg][EditLinks .UpdateMode = 0, .Locked = 0, .SavePictureInDoc = 1, "
        ".UpdateNow, .Link = \"\\Sel\", .Application = Dlg.Application, .Item = Dlg.Item, .FileName = "
        "Dlg.FileName][CharRight][RepeatFind][Wend][ViewFieldCodes 0][StartOfDocument][ScreenUpdating(1)]"}},
      // Excel's planner links change between its two commands, by the links themselves.
      {"EXCEL", true, "EXCEL|/HOME/PAT/BOOK1.ODS",
       {"[Echo(False)][Error(False)][Activate(\"BOOK1.ODS\")]", "[Error(True)][Echo(True)]"}},
      {"QPW", true, "Qpw|/HOME/PAT/LETTER.DOC",
       {"{WindowsOff}{Activate \"LETTER.DOC\"}{Group.Define Kvwin, A, IV}{NoteBook.Group_Mode On}{SelectBlock A1..A1}",
        "{Search.Reset}{Search.Block Kvwin:}{Search.Look_In Formula}{Search.Match Part}{Search.Find \"/plans/my "
        "smith.kv\"}",
        "{Search.ReplaceBy \"/plans/jones.kv\"}{Search.ReplaceAll}",
        "{NoteBook.Group_Mode Off}{Group.Delete Kvwin}{WindowsOn}"}},
      // Only remote links: activate and restore.
      {"QPW", false, "Qpw|/HOME/PAT/LETTER.DOC",
       {"{WindowsOff}{Activate \"LETTER.DOC\"}{Group.Define Kvwin, A, IV}{NoteBook.Group_Mode On}{SelectBlock A1..A1}",
        "{NoteBook.Group_Mode Off}{Group.Delete Kvwin}{WindowsOn}"}},
      {"123W", true, "123w|/HOME/PAT/LETTER.DOC",
       {"[Run({WindowsOff})][Run({Window-Activate \"LETTER.DOC\"})]",
        "[Run({Select-All})][Run({Edit-Replace-All \"/plans/my smith.kv\";\"Both\";\"/plans/jones.kv\";A1})]",
        "[Run({WindowsOn})]"}},
      {"123W", false, "123w|/HOME/PAT/LETTER.DOC",
       {"[Run({WindowsOff})][Run({Window-Activate \"LETTER.DOC\"})]", "[Run({WindowsOn})]"}},
  };
  for (const Case& k : cases) {
    const std::string doc = std::string(k.service) == "EXCEL" ? "/HOME/PAT/BOOK1.ODS" : "/HOME/PAT/LETTER.DOC";
    EXPECT_EQ(Rename_Step_Topic(P(k.service), doc), k.topic) << k.service;
    std::vector<std::string> commands;
    ASSERT_TRUE(Change_Step_Commands(P(k.service), doc, "/plans/my smith.kv", "/plans/jones.kv", k.planner_links,
                                     commands))
        << k.service;
    EXPECT_EQ(commands, k.commands) << k.service;
  }
  EXPECT_EQ(Rename_Step_Topic(P("WPWIN"), "/HOME/PAT/LETTER.WPD"), "WPWin60_Macros|Commands");
  
}

TEST(Partner_Rename_Commands, SaveStepsKeepPasswordsAndPathsAreWrittenOrRefused) {
  struct Case {
    const char* service;
    const char* target;
    const char* command;  // nullptr: refused
  } cases[] = {
      // The word processor names no password, so the document keeps the ones it has.
      {"WINWORD", "/HOME/PAT/JONES.DOC",
       "[ScreenUpdating(0)][FileSaveAs .Name = \"/HOME/PAT/JONES.DOC\", .Format = 0, .LockAnnot = 0, .AddToMru = 1, "
       ".RecommendReadOnly = 0, .EmbedFonts = 0, .NativePictureFormat = 0, .FormsData = 0][ScreenUpdating(1)]"},
      {"EXCEL", "/HOME/PAT/JONES.ODS", "[Echo(False)][Error(False)][Save.As(\"/HOME/PAT/JONES.ODS\")][Error(True)][Echo(True)]"},
      // A quote inside an Excel string is doubled; the others cannot carry one.
      {"EXCEL", "/HOME/PAT/A\")][QUIT(\".ODS",
       "[Echo(False)][Error(False)][Save.As(\"/HOME/PAT/A\"\")][QUIT(\"\".ODS\")][Error(True)][Echo(True)]"},
      {"WINWORD", "/HOME/PAT/A\"][FILEEXIT][\".DOC", nullptr},
      {"QPW", "/HOME/PAT/JONES.WB3", "{WindowsOff}{FileSaveAs \"/HOME/PAT/JONES.WB3\", Replace}{WindowsOn}"},
      {"QPW", "/HOME/PAT/A}{QUIT.WB3", nullptr},
      {"123W", "/HOME/PAT/JONES.WK4",
       "[Run({WindowsOff})][Run({File-Save \"/HOME/PAT/JONES.WK4\";\"1-2-3\";\"\";\"Replace\"})][Run({WindowsOn})]"},
      {"123W", "/HOME/PAT/{QUIT}.WK4", nullptr},
      {"WPWIN", "/HOME/PAT/JONES.WPD", "FileSave(\"/HOME/PAT/JONES.WPD\"; WordPerfect_60!; Yes!)"},
      {"EXCEL", "/HOME/PAT/A\r\nB.ODS", nullptr},
  };
  for (const Case& k : cases) {
    std::string command = "unchanged";
    EXPECT_EQ(Save_Step_Command(P(k.service), k.target, command), k.command != nullptr) << k.target;
    EXPECT_EQ(command, k.command ? k.command : "unchanged") << k.target;
  }
  std::vector<std::string> commands;
  EXPECT_FALSE(Change_Step_Commands(P("WINWORD"), "/HOME/PAT/L.DOC", "/plans/a\".kv", "/plans/b.kv", true, commands));
  EXPECT_FALSE(Change_Step_Commands(P("123W"), "/HOME/PAT/L.WK4", "/plans/a.kv", "/plans/{b}.kv", true, commands));
  EXPECT_EQ(WordPerfect_Probe_Command(12), "DDEUpdateLink(\"Link(12)\")");
  std::string edit;
  ASSERT_TRUE(WordPerfect_Edit_Command(3, "/plans/jones.kv", edit));
  EXPECT_EQ(edit, "DDEEditLink( \"Link(3)\";\"\";\"KVWIN|/plans/jones.kv|Link(3)\")");
}

// A partner on the in-process transport: every command it takes is recorded; a command holding
// "FAIL" is refused, one holding "BUSY" answers busy; the item LinkSources lists its planner links.
class Partner_Steps : public ::testing::Test {
 protected:
  void SetUp() override {
    dde::Reset_Links();
    dde::Set_Link_Log([](const std::string&) {});
    dde::Use_Transport(dde::Loopback_Transport());
    Record_Shown_Messages(true);
    Shown_Message_Log().clear();
    gViruruzLinks.clear();
    partner_ = dde::Initialize([this](const dde::Transaction& t) {
      dde::Reply r;
      if (t.type == dde::XTYP_CONNECT) r.result = 1;
      if (t.type == dde::XTYP_REQUEST && dde::Same_Name(t.hsz2, "LinkSources")) r.data = sources_;
      if (t.type == dde::XTYP_EXECUTE) {
        taken_.push_back(t.hsz1 + " " + t.data);
        r.result = t.data.find("BUSY") != std::string::npos   ? dde::DDE_FBUSY
                   : t.data.find(fail_on_) != std::string::npos ? 0
                                                              : dde::DDE_FACK;
      }
      return r;
    });
    for (const char* s : {"EXCEL", "WPWin60_Macros", "Qpw"}) ASSERT_TRUE(dde::Name_Service_Register(partner_, s));
  }
  void TearDown() override {
    dde::Reset_Links();
    gViruruzLinks.clear();
    Record_Shown_Messages(false);
  }
  void planner_link(basic::Int16 n, const char* destination, basic::Int16 active) {
    if (gViruruzLinks.empty()) gViruruzLinks.resize(1);
    Viruruz_Link l;
    l.Link_Number = n;
    l.Destination = destination;
    l.Active = active;
    gViruruzLinks.push_back(l);
  }
  long partner_ = 0;
  std::string sources_;
  std::string fail_on_ = "FAIL";
  std::vector<std::string> taken_;
};

TEST_F(Partner_Steps, ExcelChangesOnlyLinksToExactlyTheOldPlanPath) {
  sources_ = "KVWIN|/plans/smith.kv!LINK(1)\tKVWIN|/plans/smith.kv.old!LINK(2)\tKVWIN|/old/plans/smith.kv!LINK(3)";
  EXPECT_EQ(Partner_Change_Step(P("EXCEL"), "/HOME/PAT/BOOK1.ODS", "/plans/smith.kv", "/plans/jones.kv", true), 0);
  EXPECT_EQ(taken_, (std::vector<std::string>{
                        "/HOME/PAT/BOOK1.ODS [Echo(False)][Error(False)][Activate(\"BOOK1.ODS\")]",
                        "/HOME/PAT/BOOK1.ODS [Change.Link(\"KVWIN|/plans/smith.kv!LINK(1)\",\"KVWIN|/plans/jones.kv!LINK(1)\",2)]",
                        "/HOME/PAT/BOOK1.ODS [Error(True)][Echo(True)]",
                    }));
  // Only remote links: the activate and the restore.
  taken_.clear();
  EXPECT_EQ(Partner_Change_Step(P("EXCEL"), "/HOME/PAT/BOOK1.ODS", "/plans/smith.kv", "/plans/jones.kv", false), 0);
  EXPECT_EQ(taken_.size(), 2u);
}

TEST_F(Partner_Steps, ResultsOfStepsAndWordPerfectStopsAtTheFirstFailedLink) {
  struct Case {
    const char* name;
    std::vector<const char*> links;  // destinations of active planner links, "FAIL" in one makes its edit fail
    basic::Int16 result;
    size_t edits_sent;
  } cases[] = {
      {"three links, all edited", {"WPWIN|/A.WPD", "WPWIN|/A.WPD", "WPWIN|/A.WPD"}, 0, 3},
      {"no WordPerfect link: nothing edited is a failure", {"WINWORD|/A.DOC"}, dde::errWontPerform, 0},
  };
  for (const Case& k : cases) {
    taken_.clear();
    gViruruzLinks.clear();
    basic::Int16 n = 0;
    for (const char* d : k.links) planner_link(++n, d, -1);
    planner_link(++n, "WPWIN|/A.WPD", 0);  // an inactive link is not edited
    EXPECT_EQ(Partner_Change_Step(P("WPWIN"), "/A.WPD", "/plans/smith.kv", "/plans/jones.kv", true), k.result) << k.name;
    EXPECT_EQ(taken_.size(), k.edits_sent) << k.name;
  }
  // The second of three edits fails: the third is not sent.
  taken_.clear();
  gViruruzLinks.clear();
  planner_link(1, "WPWIN|/A.WPD", -1);
  planner_link(2, "WPWIN|/A.WPD", -1);
  planner_link(3, "WPWIN|/A.WPD", -1);
  fail_on_ = "\"Link(2)\";";
  EXPECT_EQ(Partner_Change_Step(P("WPWIN"), "/A.WPD", "/plans/smith.kv", "/plans/jones.kv", true), dde::errWontPerform);
  EXPECT_EQ(taken_.size(), 2u);
  fail_on_ = "FAIL";
  // A refused command does not stop the rest of a step; a busy partner gives the step the busy
  // error, which the rename tells (message 757) after the step.
  taken_.clear();
  EXPECT_EQ(Partner_Change_Step(P("QPW"), "/A.WB3", "/plans/smith.kv", "/plans/FAIL.kv", true), dde::errWontPerform);
  EXPECT_EQ(taken_.size(), 4u);
  Shown_Message_Log().clear();
  EXPECT_EQ(Partner_Save_Step(P("QPW"), "/A.WB3", "/BUSY.WB3"), dde::errBusy);
  EXPECT_TRUE(Shown_Message_Log().empty());
  // A partner that does not run: its command then finds no conversation, and the step fails
  // without a message.
  Shown_Message_Log().clear();
  EXPECT_EQ(Partner_Save_Step(P("WINWORD"), "/A.DOC", "/B.DOC"), dde::errNoChannel);
  EXPECT_TRUE(Shown_Message_Log().empty());
  // A path the partner cannot carry: nothing is sent.
  taken_.clear();
  EXPECT_EQ(Partner_Save_Step(P("QPW"), "/A.WB3", "/{B}.WB3"), kPartnerPathRefused);
  EXPECT_TRUE(taken_.empty());
}

}  // namespace
