// The option dialogs' rules: the backup interval (OK, Save as Default, Cancel against the interval
// in force and the timer) and the web update (the server's answer against the program's version,
// the outcome kept in the settings file, the dialog's interval options).
#include <filesystem>

#include "kvwin/files/KVFILECMD.h"
#include "kvwin/letter/KVLETFONT.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPRTFONT.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/startup/KVBACKINT.h"
#include "kvwin/startup/KVCOLORS.h"
#include "kvwin/startup/KVINIT.h"
#include "kvwin/startup/KVFONTDLG.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/startup/KVPATHDLG.h"
#include "kvwin/startup/KVSTARTVARS.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/startup/KVWEBUPD.h"
#include "kvwin/startup/KVTRACE.h"
#include "platform/profile/profile.h"
#include "tests/kvwin/startup/startup_fixture.h"

namespace {

class Option_Dialogs : public Startup_Fixture {
 protected:
  void SetUp() override {
    Startup_Fixture::SetUp();
    Reset_Settings();
    Reset_Web_Update();
    Reset_Trace();
    Record_Shown_Messages(true);
    gIniPath = path("KV.INI");
    gWorkingDir = dir_ + "/";
    gProgramDir = dir_ + "/";
    gSystemConfigDir = dir_ + "/etc/";
    Settings_Hooks().backup_timer = [this](bool enable) {
      timer_on_ = enable && timer_can_start_;
      return timer_on_;
    };
  }
  void TearDown() override {
    Reset_Settings();
    Reset_Web_Update();
    Reset_Trace();
    Startup_Fixture::TearDown();
  }
  std::vector<Int16> shown() const {
    std::vector<Int16> n;
    for (const auto& [number, parameter] : Shown_Message_Log()) n.push_back(number);
    return n;
  }
  std::string key(const std::string& k) { return profile::Get_String("Setup", k, "(missing)", gIniPath); }
  bool timer_on_ = false;
  bool timer_can_start_ = true;
};

TEST_F(Option_Dialogs, BackupIntervalListIsOffThenOneToFifteenMinutes) {
  auto items = Backup_Interval_Rules::Items();
  ASSERT_EQ(items.size(), 16u);
  EXPECT_EQ(items[0], "Off");
  EXPECT_EQ(items[1], "1'");
  EXPECT_EQ(items[15], "15'");
  const struct {
    Int16 stored, shown;
  } cases[] = {{5, 5}, {0, 0}, {40, 15}, {-3, 0}};
  for (const auto& c : cases) {
    gBackupInterval = c.stored;
    Backup_Interval_Rules r;
    r.Load();
    EXPECT_EQ(r.selected, c.shown) << c.stored;
  }
}

TEST_F(Option_Dialogs, BackupIntervalOkAgainstTheIntervalInForce) {
  const struct {
    Int16 in_force, chosen, answer;  // the answer to message 669
    bool timer_can_start;
    Int16 interval_after;
    bool closed;
    std::vector<Int16> messages;
  } cases[] = {
      {5, 0, ansCancel, true, 5, false, {669}},  // Cancel keeps the dialog and the interval
      {5, 0, ansOK, true, 0, true, {669}},        // accepted: backup off
      {0, 0, ansOK, true, 0, true, {}},           // already off: no question
      {0, 15, ansOK, true, 15, true, {}},
      {0, 10, ansOK, false, 0, true, {703}},      // the timer does not start: backup off
  };
  for (const auto& c : cases) {
    Shown_Message_Log().clear();
    Shown_Message_Answer() = c.answer;
    timer_can_start_ = c.timer_can_start;
    gBackupInterval = c.in_force;
    Backup_Interval_Rules r;
    r.Load();
    r.selected = c.chosen;
    r.OK();
    EXPECT_EQ(gBackupInterval, c.interval_after) << c.in_force << "->" << c.chosen;
    EXPECT_EQ(r.closed, c.closed) << c.in_force << "->" << c.chosen;
    EXPECT_EQ(shown(), c.messages) << c.in_force << "->" << c.chosen;
    if (c.closed) EXPECT_EQ(timer_on_, c.interval_after != 0);
  }
}

TEST_F(Option_Dialogs, BackupIntervalSaveAsDefaultWritesOnlyWhatOkAccepted) {
  gBackupInterval = 5;
  Backup_Interval_Rules r;
  r.Load();
  r.selected = 0;
  Shown_Message_Answer() = ansOK;
  r.Save_As_Default();
  EXPECT_EQ(key("Auto_Save_Interval"), "0");
  EXPECT_EQ(shown(), (std::vector<Int16>{669, 610}));
  EXPECT_EQ(Shown_Message_Log().back().second, "^1auto backup timing interval");
  EXPECT_TRUE(r.closed);
  // A timer that cannot start: nothing is written and the dialog stays open.
  Shown_Message_Log().clear();
  timer_can_start_ = false;
  Backup_Interval_Rules again;
  again.Load();
  again.selected = 7;
  again.Save_As_Default();
  EXPECT_EQ(key("Auto_Save_Interval"), "0");
  EXPECT_FALSE(again.closed);
  EXPECT_EQ(shown(), (std::vector<Int16>{703}));
  // Cancel names what was not kept, and only after a change.
  Shown_Message_Log().clear();
  Backup_Interval_Rules cancel;
  cancel.Load();
  cancel.Cancel();
  EXPECT_TRUE(shown().empty());
  cancel.selected = 3;
  cancel.Cancel();
  EXPECT_EQ(shown(), (std::vector<Int16>{666}));
  EXPECT_EQ(gBackupInterval, 0);
}

TEST_F(Option_Dialogs, UpdateServerAnswerAgainstTheProgramsVersion) {
  const std::string local = "2017.4.2.0";
  const struct {
    std::string answer;
    Int16 result;
  } cases[] = {
      {"STATES=2017.4.3.0\r\n", 1},                  // same head, later tail
      {"release\nstates=2017.4.2.0\nnext", 2},      // letter case ignored, equal: no update
      {"STATES=2018.1.0.0", 1},                     // later head whatever its tail
      {"STATES=2016.9.9.9", 2},                     // earlier head whatever its tail
      {"STATES=2017.4.2.10", 1},                    // tails compare as numbers: 2.10 is 2.1
      {"STATES=2017.4.3.0\xA0", 1},                 // a trailing non-breaking space goes
      {"x STATES= 2017.4.3.0 =junk", 1},            // the value ends at a second "="
      {"<html>No release here</html>", 0},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse_Update_Response(c.answer, local), c.result) << c.answer;
  EXPECT_EQ(Parse_Update_Response("STATES=2017.4.2.10", "2017.4.2.9"), 2);  // 2.1 ranks below 2.9
  std::string head, tail;
  Split_Version("2017.4.2.0", head, tail);
  EXPECT_EQ(head, "2017.4");
  EXPECT_EQ(tail, "2.0");
}

TEST_F(Option_Dialogs, TheUpdateCheckKeepsItsOutcomeInTheSettings) {
  std::vector<std::string> asked;
  std::vector<std::string> tips;
  auto& hooks = Web_Update_Hooks();
  hooks.tip = [&tips](const std::string& text, int) { tips.push_back(text); };
  bool online = true;
  std::string answer;
  std::vector<std::string> tested;
  hooks.reachable = [&online, &tested](const std::string& address) {
    tested.push_back(address);
    return online;
  };
  hooks.get = [&](const std::string& address, std::string& body) {
    asked.push_back(address);
    body = answer;
    return !answer.empty();
  };
  gAppVersion = "2026.1";
  // No installation file: the connection is tested on the maker's web site; there is no update
  // address to ask, so the check counts as not completed, without a box.
  Run_Web_Update_Check();
  EXPECT_EQ(tested, (std::vector<std::string>{"https://www.karvel.example"}));
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(key("Last_Web_Update_Comment"), kFailedComment);
  EXPECT_EQ(key("Web_Update_Count"), "1");
  EXPECT_TRUE(shown().empty());
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(tips.back(), std::string("Orv Karvel Auto Web Update:\r\n") + kFailedComment);
  Ini_Write("Setup", "Web_Update_Count", "");
  // With an address: the answers in turn. A newer release starts the installation's update
  // program, which is there.
  write_all(dir_ + "/Update.exe", "#!/bin/sh\nexit 0\n");
  std::filesystem::permissions(dir_ + "/Update.exe", std::filesystem::perms::owner_all);
  std::filesystem::create_directories(dir_ + "/etc");
  write_all(dir_ + "/etc/setup.ini", "[WindowsInstaller]\nUpdateUrl=http://update.example/karvel.txt\n");
  const struct {
    std::string answer;
    const char* comment;
    const char* count;
  } cases[] = {{"STATES=2026.1.0.0", kNoUpdateComment, ""},
               {"STATES=2026.2.0.0", kUpdateComment, ""},
               {"not an answer", kFailedComment, "1"},
               {"", kFailedComment, "2"}};
  for (const auto& c : cases) {
    answer = c.answer;
    Run_Web_Update_Check();
    EXPECT_EQ(key("Last_Web_Update_Comment"), c.comment) << c.answer;
    EXPECT_EQ(key("Web_Update_Count"), c.count) << c.answer;
    EXPECT_EQ(tips.back(), std::string("Orv Karvel Auto Web Update:\r\n") + c.comment);
  }
  EXPECT_EQ(asked.back(), "http://update.example/karvel.txt");
  EXPECT_EQ(tested.back(), "http://update.example/karvel.txt");  // with an address, its server is tested
  EXPECT_EQ(key("Last_Web_Update"), "03/07/2024");  // the fixture's clock
  EXPECT_EQ(key("Last_Web_Update_Check"), "03/07/2024 14:05:09");
  // Offline: the address could not be reached.
  online = false;
  Shown_Message_Log().clear();
  Run_Web_Update_Check();
  EXPECT_EQ(shown(), (std::vector<Int16>{327}));
  EXPECT_EQ(key("Last_Web_Update_Comment"), kNoConnectionComment);
}

TEST_F(Option_Dialogs, AnAddressThatIsNotPlainHttpIsNeverAsked) {
  std::filesystem::create_directories(dir_ + "/etc");
  write_all(dir_ + "/etc/setup.ini", "[WindowsInstaller]\nUpdateUrl=file:///etc/passwd\n");
  Run_Web_Update_Check();
  EXPECT_EQ(key("Last_Web_Update_Comment"), kNoConnectionComment);
}

TEST_F(Option_Dialogs, WebUpdateDialogShowsAndKeepsTheInterval) {
  const struct {
    Int16 interval;
    int option;
  } cases[] = {{-1, 0}, {1, 1}, {7, 2}, {30, 3}, {0, 4}, {14, 4}};
  for (const auto& c : cases) {
    gAutoWebUpdate = c.interval;
    Web_Update_Rules r;
    r.Load();
    EXPECT_EQ(r.option, c.option) << c.interval;
  }
  Web_Update_Rules r;
  gAutoWebUpdate = 7;
  r.Load();
  EXPECT_EQ(r.last_check, "Never");
  r.check_now = true;  // ticking only the check box is no change
  r.Cancel();
  EXPECT_TRUE(shown().empty());
  r.option = 3;
  r.Cancel();
  EXPECT_EQ(shown(), (std::vector<Int16>{666}));
  EXPECT_EQ(gAutoWebUpdate, 7);
  r.check_now = false;
  r.passive_ftp = false;
  r.OK();
  EXPECT_EQ(gAutoWebUpdate, 30);
  EXPECT_EQ(gPassiveFtp, 0);
  EXPECT_EQ(key("Auto_Web_Update"), "(missing)");  // kept at exit, not here
}

TEST_F(Option_Dialogs, DefaultFolderDialogTakesAFolderOrTheLastUsedOne) {
  std::filesystem::create_directories(dir_ + "/plans");
  std::filesystem::create_directories(dir_ + "/last");
  gDefaultClientDir = dir_ + "/plans";
  gClientFolder = dir_ + "/last";
  Default_Folder_Rules r;
  r.Load();
  EXPECT_EQ(r.text, dir_ + "/plans");
  EXPECT_FALSE(r.admin_enabled);  // not a network workstation
  r.OK();                         // nothing changed: nothing written, nothing said
  EXPECT_TRUE(r.closed);
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(key("Use_Last_Dir_As_Def_Dir"), "(missing)");

  const struct {
    std::string typed;
    Int16 answer;  // to message 612
    std::vector<Int16> messages;
    bool closed;
    std::string folder_after;
  } cases[] = {
      {"", ansOK, {586}, false, dir_ + "/plans"},
      {"plans", ansOK, {583}, false, dir_ + "/plans"},
      {dir_ + "//x", ansOK, {585}, false, dir_ + "/plans"},
      {dir_ + "/new", ansNo, {612}, false, dir_ + "/plans"},
      {dir_ + "/a/b", ansYes, {612, 584}, false, dir_ + "/plans"},  // one level only
      {dir_ + "/new/", ansYes, {612, 610}, true, dir_ + "/new"},    // made, stored without its "/"
  };
  for (const auto& c : cases) {
    Shown_Message_Log().clear();
    Shown_Message_Answer() = c.answer;
    Default_Folder_Rules d;
    d.Load();
    d.text = c.typed;
    d.OK();
    EXPECT_EQ(shown(), c.messages) << c.typed;
    EXPECT_EQ(d.closed, c.closed) << c.typed;
    EXPECT_EQ(gDefaultClientDir, c.folder_after) << c.typed;
  }
  EXPECT_EQ(key("Default_Data_Directory"), dir_ + "/new");
  EXPECT_EQ(gClientFolder, dir_ + "/new");

  // Last Accessed: the two switches are written, not the folder.
  gClientFolder = dir_ + "/last";
  Shown_Message_Log().clear();
  Default_Folder_Rules last;
  last.Load();
  last.Option_Click(1);
  EXPECT_EQ(last.text, dir_ + "/last");
  EXPECT_FALSE(last.text_enabled);
  last.OK();
  EXPECT_EQ(key("Use_Last_Dir_As_Def_Dir"), "-1");
  EXPECT_EQ(key("Use_Admin_Dir_As_Def_Dir"), "0");
  EXPECT_EQ(key("Default_Data_Directory"), dir_ + "/new");
  EXPECT_EQ(gDefaultClientDir, dir_ + "/last");
  // Cancel after a change names it.
  Shown_Message_Log().clear();
  Default_Folder_Rules cancel;
  cancel.Load();
  EXPECT_EQ(cancel.opt_last, -1);
  cancel.Option_Click(0);
  cancel.Cancel();
  EXPECT_EQ(shown(), (std::vector<Int16>{666}));
}

TEST_F(Option_Dialogs, AFolderThatIsGoneGivesWayToTheBuiltInOne) {
  gDefaultClientDir = dir_ + "/gone";
  gClientFolder = dir_ + "/gone too";
  gBuiltInClientDir = dir_ + "/Documents/Karvel/";
  Default_Folder_Rules r;
  r.Load();
  EXPECT_EQ(gDefaultClientDir, dir_ + "/Documents/Karvel/");
  // On a network workstation the administrator's folder comes first.
  std::filesystem::create_directories(dir_ + "/admin");
  gDefaultClientDir = dir_ + "/gone";
  gAdminClientDir = dir_ + "/admin";
  gNetworkInstall = -1;
  Default_Folder_Rules n;
  n.Load();
  EXPECT_EQ(gDefaultClientDir, dir_ + "/admin");
  EXPECT_TRUE(n.admin_enabled);
  gNetworkInstall = 0;
}

TEST_F(Option_Dialogs, ScreenFontSizeMustLieBetweenZeroAndAHundred) {
  gScreenFontName = "Liberation Sans";
  gScreenFontSize = 8;
  gScreenFontBold = -1;
  gScreenFontItalic = 0;
  const struct {
    const char* name;
    float size;
    Int16 bold;
    bool changed;
    float size_after;
    bool refused;  // message 697
  } cases[] = {
      {"Liberation Sans", 8, -1, false, 8, false},   // OK without a change: nothing happens
      {"Liberation Sans", 100, -1, false, 8, true},  // 100 is too large and nothing else changed
      {"DejaVu Sans", 100, -1, true, 8, true},       // the name still applies with the old size
      {"DejaVu Sans", 10.5f, 0, true, 10.5f, false},
      {"DejaVu Sans", 0, 0, false, 10.5f, true},
  };
  for (const auto& c : cases) {
    Shown_Message_Log().clear();
    gPlanChanged = 0;
    EXPECT_EQ(Apply_Screen_Font(Font_Choice{c.name, c.size, c.bold, 0}), c.changed) << c.name << c.size;
    EXPECT_EQ(gPlanChanged != 0, c.changed);  // a change re-lays the windows and changes the plan
    EXPECT_FLOAT_EQ(gScreenFontSize, c.size_after);
    EXPECT_EQ(!shown().empty(), c.refused) << c.name << c.size;
  }
  EXPECT_EQ(gScreenFontName, "DejaVu Sans");
  EXPECT_EQ(gScreenFontBold, 0);
  gPlanChanged = 0;
}

// The printer font and the client letter font: each dialog opens from its own font under its own
// title and help topic; a size of 100 or more is refused and the font in force keeps its size; a
// changed printer font marks the preview for rendering and the plan changed; a letter font goes
// to the editor that has the focus only.
TEST_F(Option_Dialogs, PrinterAndLetterFontsOpenFromTheirFontsAndTakeTheChoice) {
  gPrintFontName = "Liberation Serif";
  gPrintFontSize = 10;
  gPrintFontBold = 0;
  gPrintFontItalic = 0;
  gPreviewStale = 0;
  gPlanChanged = 0;
  const Font_Dialog_Setup printer = Font_Dialog_For(2);
  EXPECT_EQ(printer.title, "Printer Font");
  EXPECT_EQ(printer.help_context, 12120);
  EXPECT_EQ(printer.font.name, "Liberation Serif");
  EXPECT_FLOAT_EQ(printer.font.size, 10);
  gFontDialogKind = 2;
  Apply_Font_Choice(Font_Choice{"Liberation Serif", 10, 0, 0});  // no change
  EXPECT_EQ(gPreviewStale, 0);
  EXPECT_EQ(gPlanChanged, 0);
  Shown_Message_Log().clear();
  Apply_Font_Choice(Font_Choice{"Liberation Mono", 100, -1, 0});
  EXPECT_EQ(shown(), (std::vector<Int16>{697}));
  EXPECT_EQ(gPrintFontName, "Liberation Mono");
  EXPECT_FLOAT_EQ(gPrintFontSize, 10);
  EXPECT_EQ(gPrintFontBold, -1);
  EXPECT_EQ(gPreviewStale, -1);
  EXPECT_EQ(gPlanChanged, -1);

  gFontDialogKind = 3;
  gActiveLetterEditor = 2;  // a header
  EXPECT_EQ(Font_Dialog_For(3).title, "Client Letter Font");
  EXPECT_EQ(Font_Dialog_For(3).help_context, 15040);
  gActiveLetterEditor = 0;
  const Letter_Editor_Font body_before = Active_Letter_Editor_Font();
  gActiveLetterEditor = 2;
  Apply_Font_Choice(Font_Choice{"Liberation Sans", 14, 0, -1});
  const Letter_Editor_Font header = Active_Letter_Editor_Font();
  EXPECT_EQ(header.name, "Liberation Sans");
  EXPECT_FLOAT_EQ(header.size, 14);
  EXPECT_EQ(header.italic, -1);
  Shown_Message_Log().clear();
  Apply_Font_Choice(Font_Choice{"Liberation Sans", 0, 0, -1});
  EXPECT_EQ(shown(), (std::vector<Int16>{697}));
  EXPECT_FLOAT_EQ(Active_Letter_Editor_Font().size, 14);
  gActiveLetterEditor = 0;
  EXPECT_EQ(Active_Letter_Editor_Font().name, body_before.name);
  EXPECT_FLOAT_EQ(Active_Letter_Editor_Font().size, body_before.size);
  // No dialog kind: nothing opens.
  EXPECT_TRUE(Font_Dialog_For(0).title.empty());
  gFontDialogKind = 0;
  Reset_Plan_Print_Settings();
  gPreviewStale = 0;
  gPlanChanged = 0;
}

// Colour values (red + 256 green + 65536 blue) of the palette entries the presets use.
constexpr Int32 kBlack = Rgb(0, 0, 0), kWhite = Rgb(255, 255, 255), kNavy = Rgb(0, 0, 128),
                kSilver = Rgb(186, 195, 207), kBlue = Rgb(0, 0, 255), kRed = Rgb(255, 0, 0),
                kYellow = Rgb(255, 255, 0), kLightGrey = Rgb(192, 192, 192);

TEST_F(Option_Dialogs, TheFactorySchemeIsBlackOnGrayWithUnderlines) {
  // Without a stored previous scheme, "Prior Default" reads as the factory colours.
  Colors_Rules r;
  r.Load();
  EXPECT_EQ(r.preset, 0);
  EXPECT_FALSE(r.palette_enabled);
  EXPECT_TRUE(r.underlines_box);
  // With another previous scheme stored, the factory scheme is the preset Black/Gray.
  profile::Write_String("Previous Colors", "Title_Grid_Lines", std::to_string(kBlack), gIniPath);
  Colors_Rules again;
  again.Load();
  EXPECT_EQ(again.preset, 1);
  EXPECT_EQ(again.area, -1);
  // A scheme that is no preset opens on the first area.
  gColorCalcCellText = kYellow;
  Colors_Rules custom;
  custom.Load();
  EXPECT_EQ(custom.preset, -1);
  EXPECT_EQ(custom.area, 0);
  EXPECT_EQ(custom.framed, 15);  // white
}

TEST_F(Option_Dialogs, PresetsFollowTheUnderlineChoice) {
  Colors_Rules r;
  r.Load();
  r.Choose_Preset(2);  // White/Navy
  EXPECT_EQ(r.work[0], kNavy);
  EXPECT_EQ(r.work[1], kWhite);
  EXPECT_EQ(r.work[5], kYellow);
  EXPECT_EQ(r.work[8], kWhite);  // underlines in the text colour
  EXPECT_EQ(r.work[7], kBlack);
  r.Underlines_Click(false);
  EXPECT_EQ(r.work[8], kNavy);  // underlines vanish into the background
  EXPECT_EQ(r.underlines_flag, 0);
  EXPECT_EQ(Preset_Colors_Scheme(r.work, 0), 2);
  EXPECT_EQ(Preset_Colors_Scheme(r.work, -1), -1);  // the flag must agree with the colours
  // The remote link colours are no preset's.
  r.work[16] = kYellow;
  r.Choose_Preset(3);
  EXPECT_EQ(r.work[16], kYellow);
}

TEST_F(Option_Dialogs, AnAreaTakesAPaletteColour) {
  Colors_Rules r;
  r.Load();
  r.Choose_Area(5);  // Calculated/Protected Cell Text: blue, palette entry 9
  EXPECT_EQ(r.framed, 9);
  EXPECT_TRUE(r.palette_enabled);
  EXPECT_FALSE(r.underlines_enabled);
  EXPECT_EQ(r.preset, -1);
  r.Pick_Color(12);
  EXPECT_EQ(r.work[5], kRed);
  EXPECT_EQ(gColorCalcCellText, kBlue);  // nothing applied before OK
  const struct {
    int entry, key, to;
  } keys[] = {{0, 37, 15}, {15, 39, 0}, {3, 38, 11}, {11, 40, 3}, {5, 13, 5}};
  for (const auto& k : keys) EXPECT_EQ(Colors_Rules::Palette_Key(k.entry, k.key), k.to);
  r.row_height = 4;
  r.OK();
  EXPECT_EQ(gColorCalcCellText, kRed);
  EXPECT_FLOAT_EQ(gRowHeightFactor, 1.75f);
  EXPECT_EQ(gRecolorPending, 1);  // a new row height: the windows are laid out again
  EXPECT_EQ(gUnderlines, -1);     // the underline colour differs from the cell background
  EXPECT_TRUE(r.closed);
}

TEST_F(Option_Dialogs, SaveAsDefaultKeepsTheFormerDefaultAsThePreviousScheme) {
  profile::Write_String("Colors", "Input_Cell_Background", std::to_string(kLightGrey), gIniPath);
  Colors_Rules r;
  r.Load();
  r.Choose_Preset(4);  // Black/Silver
  r.Save_As_Default();
  EXPECT_EQ(shown(), (std::vector<Int16>{610}));
  EXPECT_EQ(Shown_Message_Log().back().second, "^1colors");
  // The stored scheme went to the previous one, its light grey moved to the program's silver.
  EXPECT_EQ(profile::Get_String("Previous Colors", "Input_Cell_Background", "", gIniPath), std::to_string(kSilver));
  EXPECT_EQ(profile::Get_String("Colors", "Input_Cell_Background", "", gIniPath), std::to_string(kSilver));
  EXPECT_EQ(profile::Get_String("Colors", "Calc_Cell_Text", "", gIniPath), std::to_string(kRed));
  EXPECT_EQ(profile::Get_String("Colors", "Row_Height_Factor", "", gIniPath), "1.25");
  EXPECT_EQ(gRecolorPending, -1);
  Colors_Rules reopened;
  reopened.Load();
  EXPECT_EQ(reopened.preset, 4);
}

TEST_F(Option_Dialogs, ColourCancelNamesAChangeAndAppliesNothing) {
  Colors_Rules r;
  r.Load();
  r.Cancel();
  EXPECT_TRUE(shown().empty());
  r.gradient = false;
  r.Cancel();
  EXPECT_EQ(shown(), (std::vector<Int16>{666}));
  EXPECT_EQ(gGradientBackground, -1);
  // A multi-nonresident plan shows its grid lines light grey and keeps the stored colour.
  gMultiNonresident = -1;
  Shown_Message_Log().clear();
  Colors_Rules multi;
  multi.Load();
  EXPECT_EQ(multi.work[7], kLightGrey);
  multi.Choose_Area(7);
  multi.Pick_Color(0);
  EXPECT_EQ(multi.work[7], kLightGrey);
  multi.OK();
  EXPECT_EQ(gColorCellGrid, kWhite);
  gMultiNonresident = 0;
}

}  // namespace
