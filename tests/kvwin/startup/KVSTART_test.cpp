// The start-up sequence over a program folder of the build's own data files: the command line,
// the required files and their boxes, the working folder, the whole global set-up (worksheet 30
// and the K-1 lines among it), the hand-over to a running copy and the shutdown.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>

#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVRECENT.h"
#include "kvwin/common/KVUTIL32.h"
#include "kvwin/startup/KVSTARTVARS.h"
#include "kvwin/files/KVRETRIEVE.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1ROWS.h"
#include "kvwin/mainwindow/KVMENU.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVBATCH.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVINIT.h"
#include "kvwin/startup/KVINSTANCE.h"
#include "kvwin/startup/KVPATHDLG.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/startup/KVSTART.h"
#include "kvwin/startup/KVTRACE.h"
#include "platform/profile/profile.h"
#include "tests/kvwin/startup/startup_fixture.h"

namespace fs = std::filesystem;

namespace {

class Start_Up : public Startup_Fixture {
 protected:
  void SetUp() override {
    Startup_Fixture::SetUp();
    Reset_Startup_Sequence();
    Reset_Trace();
    Reset_Settings();
    Reset_Recent_Menu();
    Reset_Plan_Assumptions();
    Reset_Main_Modes();
    cwd_ = fs::current_path();
    program_ = dir_ + "/program/";
    fs::create_directories(program_);
    const std::string bin = std::string(KV_TEST_BIN_DIR) + "/";
    for (const char* f : {"KVWINMSG.RND", "KVCAP.RND", "KVBATCH.NDX", "libkvutil32.so"})
      fs::copy_file(bin + f, program_ + f);
    fs::copy(bin + "help", program_ + "help");
    gExecutableDir = program_;
    fs::create_directories(dir_ + "/run");
    setenv("XDG_RUNTIME_DIR", (dir_ + "/run").c_str(), 1);
    setenv("KVAPPDATADIR", (dir_ + "/data").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (dir_ + "/Documents").c_str(), 1);
    gDataDir.clear();
  }
  void TearDown() override {
    Reset_Startup_Sequence();
    fs::current_path(cwd_);
    unsetenv("XDG_RUNTIME_DIR");
    unsetenv("KVAPPDATADIR");
    unsetenv("XDG_DOCUMENTS_DIR");
    kvutil32::Set_Library_Path("");
    Reset_Settings();
    Reset_Trace();
    Startup_Fixture::TearDown();
  }
  // The splash Load and Activate, then the main window's start-up.
  Startup_Result start(const std::vector<std::string>& args = {}) {
    if (Splash_Load(args) == Startup_Result::End) return Startup_Result::End;
    if (Splash_Activate() == Startup_Result::End) return Startup_Result::End;
    return Main_Window_Load();
  }
  bool box_says(const std::string& text) const {
    for (const auto& b : plain_boxes_)
      if (b.find(text) != std::string::npos) return true;
    return false;
  }
  std::string data_key(const std::string& key) {
    return profile::Get_String("Setup", key, "(missing)", dir_ + "/data/KV.INI");
  }

  fs::path cwd_;
  std::string program_;
};

// ---- the command line ------------------------------------------------------------------------------

TEST_F(Start_Up, SwitchesAreFoundAnywhereAndCutOut) {
  const struct {
    const char* line;
    const char* left;
    const char* suffix;
    Int16 debug, automatic, promote, expand, specs, last_year;
  } cases[] = {
      {"x.kv /prelim /debug", "x.kv  ", "P", -1, 0, 0, 0, 0, 2016},
      {"/DEBUG x.kv", "/DEBUG x.kv", "", 0, 0, 0, 0, 0, 0},  // only in a preliminary run
      {"/PRELIM /EXPAND", " ", "", 0, 0, 0, -1, 0, 2016},
      {"/PRELIM /EXPAND /SPECS", "  ", "", 0, 0, 0, -1, -1, 2016},  // the gate was passed already
      {"/PRELIM /LASTYR2015 x.kv", " ", "P", 0, 0, 0, 0, 0, 2015},  // the rest of the line goes
      {"/PRELIMINARY", "INARY", "P", 0, 0, 0, 0, 0, 2016},
      {"/PROMOTE a.kv", " a.kv", "", 0, -1, -1, 0, 0, 0},
      {"/prelim /automsg", " ", "P", 0, -1, 0, 0, 0, 2016},
      {"/prelim /prelim", " /prelim", "P", 0, 0, 0, 0, 0, 2016},  // the first occurrence only
  };
  for (const auto& c : cases) {
    Reset_Startup_Globals();
    gProgramYear = 2017;
    gCommandLine = c.line;
    Read_Command_Switches();
    EXPECT_EQ(gCommandLine, c.left) << c.line;
    EXPECT_EQ(gVersionSuffix, c.suffix) << c.line;
    EXPECT_EQ(gDebugMode, c.debug) << c.line;
    EXPECT_EQ(gAutoMode, c.automatic) << c.line;
    EXPECT_EQ(gPromoteMode, c.promote) << c.line;
    EXPECT_EQ(gExpandMode, c.expand) << c.line;
    EXPECT_EQ(gSpecsSwitch, c.specs) << c.line;
    EXPECT_EQ(gBatchLastYear, c.last_year) << c.line;
  }
}

TEST_F(Start_Up, KeyAndValueParametersAreTakenOutOfTheLine) {
  const struct {
    const char* line;
    const char* key;
    const char* value;
    const char* left;
  } cases[] = {
      {"APPDATADIR=\"/home/a b/data\" x.kv", "APPDATADIR=", "/home/a b/data", " x.kv"},
      {"x.kv wd= ,\t/work x", "WD=", "/work", "x.kv x"},  // separators before the value are passed
      {"WD=\"\"x.kv", "WD=", "", "x.kv"},                 // an empty quoted value
      {"WD=/a,b", "WD=", "/a", "b"},                       // a comma ends an unquoted value
      {"WD=\"/a b", "WD=", "/a b", ""},                    // an unclosed quote takes the rest
      {"x WD=/1 WD=/2", "WD=", "/1", "x WD=/2"},          // the first only
      {"x.kv", "WD=", "", "x.kv"},
  };
  for (const auto& c : cases) {
    std::string text = c.line;
    EXPECT_EQ(Take_Command_Parameter(text, c.key), c.value) << c.line;
    EXPECT_EQ(text, c.left) << c.line;
  }
  // An argument with a blank survives the joining as one file name.
  gCommandLine = Join_Command_Line({"/plans/my plan.kv", "APPDATADIR=/d a"});
  EXPECT_EQ(Take_Command_Parameter(gCommandLine, "APPDATADIR="), "/d a");
  EXPECT_EQ(Command_Line_File_Name(), "/plans/my plan.kv");
}

TEST_F(Start_Up, TheDataFolderComesFromTheEnvironmentThenTheArgumentThenTheUsersFolder) {
  gCommandLine = "APPDATADIR=" + dir_ + " x.kv";
  EXPECT_EQ(Choose_Data_Dir(), dir_ + "/data/");
  EXPECT_EQ(gCommandLine, "APPDATADIR=" + dir_ + " x.kv");  // not searched
  unsetenv("KVAPPDATADIR");
  EXPECT_EQ(Choose_Data_Dir(), dir_ + "/");
  EXPECT_EQ(gCommandLine, "x.kv");
  gCommandLine = "APPDATADIR=" + dir_ + "/no/such/folder";  // cannot be written: dropped
  setenv("XDG_DATA_HOME", (dir_ + "/xdg").c_str(), 1);
  EXPECT_EQ(Choose_Data_Dir(), dir_ + "/xdg/karvel/");
  unsetenv("XDG_DATA_HOME");
}

// ---- the whole start-up ------------------------------------------------------------------------------

TEST_F(Start_Up, AFullStartUpSetsUpEveryTableAndOpensThePlanItWasGiven) {
  ASSERT_EQ(start(), Startup_Result::Run);
  EXPECT_TRUE(plain_boxes_.empty()) << plain_boxes_.front();
  EXPECT_TRUE(boxes_.empty()) << boxes_.front();
  EXPECT_EQ(gProgramVersion, std::string(KV_PROGRAM_VERSION) + "S");
  EXPECT_EQ(gProgramDir, program_);
  EXPECT_EQ(gIniPath, dir_ + "/data/KV.INI");
  EXPECT_TRUE(fs::exists(program_ + "KV.INI"));  // the working folder's template copy
  EXPECT_EQ(data_key("Command_Line_File"), "");
  // Worksheet 30 holds the batch lines, and every line can be read.
  const Int16 lines = gWorksheetRowCount(30);
  ASSERT_GT(lines, 0);
  EXPECT_EQ(gBatchLineNumbers.UBound(), lines);
  EXPECT_NO_THROW((void)gBatchLineNumbers(lines));
  // Every batch line shows its title, with no run-time error (the set-up once left the batch
  // tables unsized, so that any use of worksheet 30 raised error 9).
  for (Int16 line = 1; line <= lines; ++line) {
    std::string title;
    Batch_Line_Title(line, title);
    EXPECT_FALSE(basic::Trim(title).empty()) << "batch line " << line;
  }
  EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : boxes_.front());
  // The K-1 worksheet has its 62 lines and each its posting target (first, K-1 box 1: worksheet 5
  // row 22, Other Business Income (Loss)).
  EXPECT_EQ(gWorksheetRowCount(64), 63);
  EXPECT_EQ(gK1LineTargets(1), 522);
  // Fixed row counts, specification worksheets without rows, caption rows in their places.
  EXPECT_EQ(gWorksheetRowCount(84), 109);
  EXPECT_EQ(gWorksheetRowCount(-1), 65);
  EXPECT_EQ(gWorksheetRowCount(-6), 100);
  EXPECT_EQ(gWorksheetRowCount(214), 0);
  EXPECT_EQ(gWorksheetRowCount(31), 0);
  EXPECT_EQ(gWorksheetRowCount(107), 0);
  EXPECT_EQ(gRowStart(2), 29);
  EXPECT_EQ(gRowStart(3), 29);
  EXPECT_EQ(gRowStart(31), gRowStart(30));
  EXPECT_EQ(Color_Palette(7), Rgb(186, 195, 207));
  EXPECT_EQ(gExcelColorIndex(13), 33);
  EXPECT_EQ(gWorksheetInUse(190), 1);
  // The plan of a command line (here handed over) opens.
  const std::string plan = dir_ + "/SMITH.KV";
  write_plan(plan);
  Receive_Hand_Over(plan);
  EXPECT_EQ(gClientFile, plan);
  EXPECT_TRUE(boxes_.empty()) << boxes_.front();
  EXPECT_EQ(data_key("Command_Line_File"), "");
}

TEST_F(Start_Up, AMissingRequiredFileStopsStartUpWithItsBox) {
  for (const char* name : {"KVWINMSG.RND", "KVCAP.RND", "KVBATCH.NDX", "libkvutil32.so"}) {
    Reset_Startup_Sequence();
    plain_boxes_.clear();
    gExecutableDir = program_;
    fs::rename(program_ + name, program_ + "away");
    EXPECT_EQ(start(), Startup_Result::End) << name;
    EXPECT_TRUE(box_says("File Missing.  Program is unable to find the file " + program_ + name)) << name;
    fs::rename(program_ + "away", program_ + name);
  }
}

TEST_F(Start_Up, AFileOfTheWrongFormOrVersionStopsStartUp) {
  const struct {
    const char* name;
    std::string content;  // "" = compile an older version of the file
    const char* box;
  } cases[] = {
      {"KVBATCH.NDX", "12345", "Incorrect version of file "},
      {"libkvutil32.so", "not a library", "Incorrect version of file "},
      {"KVWINMSG.RND", "", "Incorrect version 2000.1 of "},
      {"KVCAP.RND", "", "Incorrect version 2000.1 of "},
  };
  int n = 0;
  for (const auto& c : cases) {
    Reset_Startup_Sequence();
    Reset_Message_State();
    plain_boxes_.clear();
    // A program folder of its own for each case: a library once loaded stays mapped under its path.
    const std::string folder = dir_ + "/program" + std::to_string(++n) + "/";
    fs::copy(program_, folder, fs::copy_options::recursive);
    gExecutableDir = folder;
    const std::string file = folder + c.name;
    if (!c.content.empty()) {
      write_all(file, c.content);
    } else if (std::string(c.name) == "KVWINMSG.RND") {
      fs::copy_file(compile_messages({{"m.txt", "=== 5\n48\n\nOld.\n"}}, "2000.1"), file,
                    fs::copy_options::overwrite_existing);
    } else {
      Tool_Result r = Run_Tool("kvcapc", {"--version", "2000.1", "--out", file, std::string(KV_TEST_SOURCE_DIR) + "/data/captions"},
                               path("errors.txt"));
      ASSERT_EQ(r.exit_code, 0) << r.errors;
    }
    EXPECT_EQ(start(), Startup_Result::End) << c.name;
    EXPECT_TRUE(box_says(c.box)) << c.name << ": " << (plain_boxes_.empty() ? "" : plain_boxes_.front());
  }
}

// A utility library of an older release (2000.1) stops start-up with the box that names both
// versions.
TEST_F(Start_Up, AnOlderUtilityLibraryStopsStartUp) {
  const std::string folder = dir_ + "/program_older/";
  fs::copy(program_, folder, fs::copy_options::recursive);
  fs::copy_file(std::string(KV_TEST_BIN_DIR) + "/older/libkvutil32.so", folder + "libkvutil32.so",
                fs::copy_options::overwrite_existing);
  Reset_Startup_Sequence();
  plain_boxes_.clear();
  gExecutableDir = folder;
  EXPECT_EQ(start(), Startup_Result::End);
  const std::string path = folder + "libkvutil32.so";
  EXPECT_TRUE(box_says("Older version 2000.1 of " + path + " in directory.  Current version " KV_PROGRAM_VERSION))
      << (plain_boxes_.empty() ? "" : plain_boxes_.front());
}

TEST_F(Start_Up, APreliminaryRunMayGoOnWithAFileOfTheWrongLength) {
  write_all(program_ + "KVBATCH.NDX", std::string(4000, '\0') + "x");
  answers_ = {ansOK, ansCancel};  // the incorrect-version box, then Cancel the question
  ASSERT_EQ(Splash_Load({"/PRELIM"}), Startup_Result::Run);
  EXPECT_EQ(Splash_Activate(), Startup_Result::End);
  EXPECT_TRUE(box_says("Preliminary Version|Continue with incorrect version of file"));
  Reset_Startup_Sequence();
  gExecutableDir = program_;
  answers_ = {ansOK, ansOK};
  ASSERT_EQ(Splash_Load({"/PRELIM"}), Startup_Result::Run);
  EXPECT_EQ(Splash_Activate(), Startup_Result::Run);
}

TEST_F(Start_Up, ADamagedSettingsFileDoesNotStopStartUp) {
  fs::create_directories(dir_ + "/data");
  write_all(dir_ + "/data/KV.INI", std::string("[Setup\n\xff\xfe\x00junk=\n[Assumptions]\nCases=-5\nYears=99999\n"
                                               "[Screen_Fonts]\nSize=abc\n[Setup]\nVersion=", 96));
  EXPECT_EQ(start(), Startup_Result::Run);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(gNumCases, 2);
  EXPECT_EQ(gNumYears, 3);
}

TEST_F(Start_Up, ANewUserStartsFromTheTemplateSettings) {
  write_all(program_ + "KV.INI", "[Setup]\nVersion=" + std::string(KV_PROGRAM_VERSION) + "S\n[Assumptions]\nCases=4\n");
  ASSERT_EQ(start(), Startup_Result::Run);
  EXPECT_EQ(gNumCases, 4);
  EXPECT_EQ(profile::Get_Int("Assumptions", "Cases", 0, dir_ + "/data/KV.INI"), 4);
}

// ---- the working folder ------------------------------------------------------------------------------

TEST_F(Start_Up, TheWorkingFolderIsAskedForUntilOneCanBeWritten) {
  int asked = 0;
  std::vector<std::string> answers = {dir_ + "/no/such/folder", dir_ + "/working", ""};
  Startup_Ui_Hooks().ask_working_folder = [&] { return answers[static_cast<size_t>(asked++)]; };
  fs::create_directories(dir_ + "/working");
  write_all(program_ + "KV.INI", "[Setup]\nVersion=1\n");
  ASSERT_EQ(Splash_Load({"WD=" + dir_ + "/missing"}), Startup_Result::Run);
  ASSERT_EQ(Splash_Activate(), Startup_Result::Run);
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(box_says("Directory Error|Unable to write in the specified directory."));
  EXPECT_EQ(gWorkingDir, dir_ + "/working/");
  EXPECT_EQ(gIniPath, dir_ + "/working/KV.INI");
  EXPECT_EQ(read_all(gIniPath), "[Setup]\nVersion=1\n");  // the template was copied in
  EXPECT_FALSE(fs::exists(dir_ + "/working/~WRITET.EST"));
  // Cancel ends the start-up.
  Reset_Startup_Sequence();
  gExecutableDir = program_;
  Startup_Ui_Hooks().ask_working_folder = [] { return std::string(); };
  ASSERT_EQ(Splash_Load({"WD=" + dir_ + "/missing"}), Startup_Result::Run);
  EXPECT_EQ(Splash_Activate(), Startup_Result::End);
}

TEST_F(Start_Up, WorkingFolderDialogRefusesWhatCannotBeAFolder) {
  fs::create_directories(dir_ + "/plans");
  write_all(dir_ + "/file", "x");
  using O = Working_Folder_Check::Outcome;
  const struct {
    std::string text;
    O outcome;
    const char* message;
  } cases[] = {
      {"", O::Refuse, "Missing working directory."},
      {"plans", O::Refuse, "Please specify drive and directory."},
      {dir_ + "//plans", O::Refuse, "Invalid directory specification"},
      {dir_ + "/pl*ns", O::Refuse, "Invalid directory specification"},
      {dir_ + "/file", O::Refuse, "Invalid directory specification."},
      {dir_ + "/new", O::Ask_Create, ""},
      {"  " + dir_ + "/plans  ", O::Accept, ""},
  };
  for (const auto& c : cases) {
    Working_Folder_Check r = Check_Working_Folder_Text(c.text);
    EXPECT_EQ(r.outcome, c.outcome) << c.text;
    EXPECT_EQ(r.message, c.message) << c.text;
  }
  EXPECT_EQ(Check_Working_Folder_Text(dir_ + "/plans").folder, dir_ + "/plans/");
  Working_Folder_Check made = Create_Working_Folder(dir_ + "/new/");
  EXPECT_EQ(made.outcome, O::Accept);
  EXPECT_TRUE(fs::is_directory(dir_ + "/new"));
  EXPECT_EQ(Create_Working_Folder(dir_ + "/a/b/c/").title, "Create Directory Error");  // one level only
}

// ---- installation and tracing ---------------------------------------------------------------------

TEST_F(Start_Up, TheInstallationFileNamesTheClientType) {
  gProgramDir = program_;
  gSystemConfigDir = dir_ + "/etc/";
  EXPECT_EQ(Read_Installation_Setting("WindowsInstaller", "ClientType", profile::kNotFound), "__NOT_FOUND__");
  READ_PROGRAM_VERSION();
  EXPECT_EQ(gOnlineMode, 0);  // no installation file: the desktop client
  fs::create_directories(dir_ + "/etc");
  write_all(dir_ + "/etc/setup.ini", "[WindowsInstaller]\nClientType= online \nUpdateUrl= http://update.example/ \n");
  READ_PROGRAM_VERSION();
  EXPECT_EQ(gOnlineMode, -1);
  EXPECT_EQ(Get_Update_Url(), "http://update.example/");
  EXPECT_EQ(Read_Installation_Setting("WindowsInstaller", "InstallType", profile::kNotFound), "__NOT_FOUND__");
  write_all(program_ + "setup.ini", "[WindowsInstaller]\nClientType=STATES\n");  // beside the program wins
  READ_PROGRAM_VERSION();
  EXPECT_EQ(gOnlineMode, 0);
}

// A network installation: the workstation setup beside the program and a server or workstation
// type in the installation file; anything less is a standalone installation.
TEST_F(Start_Up, ANetworkInstallationIsTheSetupFolderAndItsType) {
  gProgramDir = program_;
  gSystemConfigDir = dir_ + "/etc/";
  const struct {
    bool setup;
    const char* type;
    basic::Int16 network;
  } cases[] = {
      {false, "WORKSTATION", 0}, {true, "", 0}, {true, "standalone", 0},
      {true, " workstation ", -1}, {true, "NetworkServer", -1},
  };
  for (const auto& c : cases) {
    fs::remove_all(program_ + "Net");
    if (c.setup) {
      fs::create_directories(program_ + "Net");
      write_all(program_ + "Net/Setup.exe", "");
    }
    write_all(program_ + "setup.ini", std::string("[WindowsInstaller]\nClientType=DESKTOP\n") +
                                          (*c.type ? std::string("InstallType=") + c.type + "\n" : ""));
    gNetworkInstall = -1;
    READ_PROGRAM_VERSION();
    EXPECT_EQ(gNetworkInstall, c.network) << c.setup << " " << c.type;
  }
}

// On a network workstation each user gets an id of their own at the first start, kept in their
// settings file; it names the backup (and the lock files). A single user is "KV".
TEST_F(Start_Up, ANetworkUserKeepsTheIdMadeAtTheFirstStart) {
  ASSERT_EQ(start(), Startup_Result::Run);
  EXPECT_EQ(gUserId, "KV");
  EXPECT_EQ(gBackupFile, "KV.KVB");
  Reset_Startup_Sequence();
  gExecutableDir = program_;
  fs::create_directories(program_ + "Net");
  write_all(program_ + "Net/Setup.exe", "");
  write_all(program_ + "setup.ini", "[WindowsInstaller]\nClientType=DESKTOP\nInstallType=WORKSTATION\n");
  profile::Write_String("Setup", "User_Id", "not-an-id", dir_ + "/data/KV.INI");
  ASSERT_EQ(start(), Startup_Result::Run);
  ASSERT_EQ(gNetworkInstall, -1);
  const std::string id = gUserId;
  EXPECT_TRUE(Is_Valid_User_Id()) << id;
  EXPECT_EQ(profile::Get_String("Setup", "User_Id", "", dir_ + "/data/KV.INI"), id);
  EXPECT_EQ(gBackupFile, id + ".KVB");
  Reset_Startup_Sequence();
  gExecutableDir = program_;
  ASSERT_EQ(start(), Startup_Result::Run);
  EXPECT_EQ(gUserId, id) << "the next start keeps it";
}

TEST_F(Start_Up, TracingIsOnOnlyForTraceOne) {
  gProgramDir = program_;
  std::vector<std::string> lines;
  Trace_Sink() = [&lines](const std::string& l) { lines.push_back(l); };
  const struct {
    const char* value;
    bool on;
  } cases[] = {{"1", true}, {"2", false}, {"-1", false}, {"", false}, {nullptr, false}};
  for (const auto& c : cases) {
    fs::remove(program_ + "KV.INI");
    if (c.value) write_all(program_ + "KV.INI", std::string("[Setup]\nTrace=") + c.value + "\n");
    Read_Trace_Switch(false);
    EXPECT_EQ(gTraceOn != 0, c.on) << (c.value ? c.value : "no file");
  }
  gTraceId = New_Trace_Id();
  EXPECT_EQ(gTraceId.size(), 32u);
  EXPECT_EQ(gTraceId.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  Read_Trace_Switch(true);
  Trace_Line({"ClientType = ", "STATES"});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "ClientType = STATES [" + gTraceId + "]");
}

TEST_F(Start_Up, HelpTopicsOpenTheirLocalPages) {
  gProgramDir = program_;
  EXPECT_EQ(Help_Page(12404), program_ + "help/backup.html");
  EXPECT_EQ(Help_Page(12708), program_ + "help/folders.html");
  EXPECT_EQ(Help_Page(9999), program_ + "help/index.html");
  fs::remove_all(program_ + "help");
  EXPECT_EQ(Help_Page(12404), "");
}

// A help page opens through the desktop's opener; when nothing opens it, or the pages are gone,
// the user is told where the page is.
TEST_F(Start_Up, AHelpPageThatCannotBeOpenedSaysWhereItIs) {
  gProgramDir = program_;
  auto saved = Help_Opener();
  std::vector<std::string> opened;
  bool opens = true;
  Help_Opener() = [&](const std::string& url) {
    opened.push_back(url);
    return opens;
  };
  Record_Shown_Messages(true);
  Shown_Message_Log().clear();
  EXPECT_TRUE(Show_Help_Topic(12404));
  EXPECT_EQ(opened, (std::vector<std::string>{"file://" + program_ + "help/backup.html"}));
  EXPECT_TRUE(Shown_Message_Log().empty());
  opens = false;
  EXPECT_FALSE(Show_Help_Topic(12404));
  fs::remove_all(program_ + "help");
  EXPECT_FALSE(Show_Help_Topic(12404));
  EXPECT_EQ(opened.size(), 2u);  // a missing page is not handed to the opener
  EXPECT_EQ(Shown_Message_Log(), (std::vector<std::pair<Int16, std::string>>{
                                     {985, "^1" + program_ + "help/backup.html"},
                                     {985, "^1" + program_ + "help/index.html"}}));
  Record_Shown_Messages(false);
  Help_Opener() = saved;
}

// ---- one running copy ---------------------------------------------------------------------------------

TEST_F(Start_Up, ASecondCopyHandsItsPlanToTheFirst) {
  const std::string run = dir_ + "/run/";
  Instance_Lock first, second;
  ASSERT_EQ(first.Acquire(run), Instance_Lock::Result::First);
  EXPECT_EQ(second.Acquire(run), Instance_Lock::Result::Running);
  struct stat st{};
  ASSERT_EQ(::stat((run + "karvel.sock").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat((run + "karvel.lock").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_FALSE(first.Take_Hand_Over(0));  // nothing waits
  ASSERT_TRUE(Instance_Lock::Hand_Over("\"/plans/my plan.kv\"", run));
  auto line = first.Take_Hand_Over(2000);
  ASSERT_TRUE(line);
  EXPECT_EQ(*line, "\"/plans/my plan.kv\"");
  // Anything else that connects is no hand-over.
  {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", (run + "karvel.sock").c_str());
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::write(fd, "OPEN /etc/passwd\n", 17), 17);
    ::close(fd);
  }
  EXPECT_FALSE(first.Take_Hand_Over(2000));
  first.Release();
  EXPECT_FALSE(fs::exists(run + "karvel.sock"));
  EXPECT_FALSE(Instance_Lock::Hand_Over("x", run));  // nobody listens
  EXPECT_EQ(second.Acquire(run), Instance_Lock::Result::First);
}

TEST_F(Start_Up, ALockAndSocketLeftByACrashedCopyAreTakenOver) {
  const std::string run = dir_ + "/run/";
  write_all(run + "karvel.lock", "");
  write_all(run + "karvel.sock", "left behind");
  Instance_Lock lock;
  ASSERT_EQ(lock.Acquire(run), Instance_Lock::Result::First);
  EXPECT_GE(lock.Listen_Fd(), 0);
  ASSERT_TRUE(Instance_Lock::Hand_Over("", run));
  auto line = lock.Take_Hand_Over(2000);
  ASSERT_TRUE(line);
  EXPECT_EQ(*line, "");
}

TEST_F(Start_Up, ASecondStartHandsItsPlanToTheRunningCopyWhichOpensIt) {
  ASSERT_EQ(start(), Startup_Result::Run);  // the running copy's set-up
  Program_Instance().Release();
  Instance_Lock running;  // stands for the running copy's process
  ASSERT_EQ(running.Acquire(), Instance_Lock::Result::First);
  const std::string plan = dir_ + "/JONES.KV";
  write_plan(plan);
  Reset_Startup_Sequence();
  gExecutableDir = program_;
  gClientFile.clear();
  fs::current_path(dir_);  // started from the plan's folder with its bare name
  ASSERT_EQ(Splash_Load({"JONES.KV"}), Startup_Result::End);
  EXPECT_TRUE(gHandedOver);
  EXPECT_EQ(data_key("Command_Line_File"), plan);
  auto line = running.Take_Hand_Over(2000);
  ASSERT_TRUE(line);
  EXPECT_EQ(*line, plan);
  Receive_Hand_Over(*line);
  EXPECT_EQ(gClientFile, plan);
  EXPECT_EQ(data_key("Command_Line_File"), "");
  EXPECT_EQ(Menu_File(1).Caption, "&1 " + plan);
  // In automatic mode any number of copies run.
  Reset_Startup_Sequence();
  Reset_Startup_Globals();
  gExecutableDir = program_;
  EXPECT_EQ(Splash_Load({"/PRELIM", "/AUTOMSG"}), Startup_Result::Run);
  EXPECT_FALSE(gHandedOver);
}

TEST_F(Start_Up, ShutDownLeavesNoMarkerLockOrHandOverBehind) {
  ASSERT_EQ(start(), Startup_Result::Run);
  const std::string ini = gDataDir + "KV.INI";
  write_all(gDataDir + "KVACTIVE.$$$", "");
  profile::Write_String("Setup", "Command_Line_File", "/plans/x.kv", ini);
  int stopped = 0;
  Startup_Ui_Hooks().stop_listening = [&stopped] { ++stopped; };
  Shut_Down();
  EXPECT_EQ(stopped, 1);
  EXPECT_FALSE(fs::exists(gDataDir + "KVACTIVE.$$$"));
  EXPECT_EQ(data_key("Command_Line_File"), "");
  EXPECT_FALSE(Program_Instance().Held());
  EXPECT_FALSE(fs::exists(dir_ + "/run/karvel.sock"));
  // Without a settings file none is made: the template would no longer be copied in.
  fs::remove(ini);
  Shut_Down();
  EXPECT_FALSE(fs::exists(ini));
}

}  // namespace
