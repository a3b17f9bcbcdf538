// Save, Save As, the save question, the automatic backup and lock files as a preparer meets them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "kvwin/files/KVRECORD.h"
#include "kvwin/files/KVSAVE.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/files/KVBACKUP.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/partners/KVXLAUTO.h"
#include "kvwin/worksheet/KVWINREG.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/links/KVRELINK.h"
#include "tests/kvwin/files_write/writer_fixture.h"

namespace fs = std::filesystem;

namespace {

class SaveTest : public Writer_Fixture {
 protected:
  void SetUp() override {
    Writer_Fixture::SetUp();
    for (basic::Int16 w = 1; w <= 190; ++w) gWorksheetInUse(w) = 1;
    small_plan();
    File_Error_Box_Hook() = [this](const std::string& title, const std::string& text) {
      error_boxes_.push_back(title + "|" + text);
    };
    File_Name_Dialog_Hook() = [this](basic::Int16, File_Dialog_Settings& s, basic::Int16 fields, std::string& pw,
                                     basic::Int16& cancelled) -> basic::Int32 {
      ++dialogs_;
      proposed_.push_back(s.file_name);
      offered_passwords_.push_back(fields != 0 ? pw : "(no fields)");
      if (answers_.empty()) {
        cancelled = -1;
        return 0;
      }
      s.file_name = answers_.front();
      answers_.erase(answers_.begin());
      if (fields != 0 && !typed_password_.empty()) pw = typed_password_;
      return 0;
    };
  }
  void TearDown() override {
    File_Error_Box_Hook() = nullptr;
    Writer_Fixture::TearDown();
  }
  int files_in_folder() const {
    return static_cast<int>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  std::vector<std::string> answers_, proposed_, offered_passwords_, error_boxes_;
  std::string typed_password_;
  int dialogs_ = 0;
};

// Fails the nth operating-system call of a save with an errno.
void fail_call(int n, int error, int& counter) {
  Reset_Save_File_Hooks();
  Save_File_Ops real = Save_File_Hooks();
  auto hit = [n, error, &counter] {
    if (++counter != n) return false;
    errno = error;
    return true;
  };
  Save_File_Ops& ops = Save_File_Hooks();
  ops.open = [=](const std::string& p, int f, mode_t m) { return hit() ? -1 : real.open(p, f, m); };
  ops.write = [=](int fd, const char* d, size_t s) -> ssize_t { return hit() ? -1 : real.write(fd, d, std::min<size_t>(s, 64)); };
  ops.fsync = [=](int fd) { return hit() ? -1 : real.fsync(fd); };
  ops.close = [=](int fd) {
    int rc = real.close(fd);
    return hit() ? -1 : rc;
  };
  ops.rename = [=](const std::string& a, const std::string& b) { return hit() ? -1 : real.rename(a, b); };
}

}  // namespace

TEST_F(SaveTest, ANeverSavedPlanGoesThroughSaveAsAndBecomesTheNamedPlan) {
  answers_ = {path("WHITLOCK.KV")};
  gPlanChanged = -1;
  Save_Client_File();
  EXPECT_EQ(dialogs_, 1);
  EXPECT_EQ(proposed_, std::vector<std::string>{""});
  EXPECT_EQ(gClientFile, path("WHITLOCK.KV"));
  EXPECT_EQ(gClientFileName, "WHITLOCK.KV");
  EXPECT_EQ(gPlanChanged, 0);
  EXPECT_EQ(read_all(gClientFile), Client_File_Text());
  // Now Save writes in place, with no dialog.
  Put_Cell_Value(3, 3, 2, 61000.0);
  Save_Client_File();
  EXPECT_EQ(dialogs_, 1);
  EXPECT_NE(read_all(gClientFile).find(" 303 52000 61000"), std::string::npos);
}

// With another program linked to the plan, Save As asks first, and the DDE topic follows the plan
// to its new file (and stays with the plan's own file when the write fails).
TEST_F(SaveTest, SaveAsWithLinksAsksFirstAndMovesTheDdeTopic) {
  auto count_of = [this](basic::Int16 n) {
    auto m = messages();
    return std::count(m.begin(), m.end(), n);
  };
  gRemoteLinks = {Remote_Link{}, Remote_Link{3, 0, 11, 1, 11, 4, "EXCEL|[Plan.xls]Sheet1", "R1C1:R1C4", 0, 0}};
  gDdeTopic.clear();
  Shown_Message_Answer() = 2;  // Cancel
  answers_ = {path("LINKED.KV")};
  Save_Client_File_As();
  EXPECT_EQ(dialogs_, 0);
  EXPECT_EQ(count_of(729), 1);
  EXPECT_TRUE(gDdeTopic.empty());
  Shown_Message_Answer() = 1;  // OK
  answers_ = {path("LINKED.KV")};
  Save_Client_File_As();
  EXPECT_EQ(gClientFile, path("LINKED.KV"));
  EXPECT_EQ(gDdeTopic, path("LINKED.KV"));
  // Without links nothing is asked.
  Reset_Remote_Links();
  Shown_Message_Log().clear();
  answers_ = {path("PLAIN.KV")};
  Save_Client_File_As();
  EXPECT_EQ(count_of(729), 0);
  EXPECT_EQ(gClientFile, path("PLAIN.KV"));
  gDdeTopic.clear();
}

TEST_F(SaveTest, TheNameSaveAsProposes) {
  const struct {
    const char* client_file;
    const char* proposed;
  } cases[] = {{"", ""}, {"/p/SMITH.KVS", "/p/SMITH.KVS.kv"}, {"/d/KV.KVB", ""}, {"/p/SMITH.KV", "/p/SMITH.KV"}};
  for (const auto& c : cases) {
    gClientFile = c.client_file;
    proposed_.clear();
    Save_Client_File();  // none of these is saved in place; the dialog is cancelled
    EXPECT_EQ(proposed_.size(), std::string(c.client_file) == "/p/SMITH.KV" ? 0u : 1u) << c.client_file;
    if (!proposed_.empty()) EXPECT_EQ(proposed_[0], c.proposed) << c.client_file;
  }
  // With passwords enabled and no plan password, even a named plan goes through the dialog,
  // whose password fields hold the default password.
  gClientFile = path("SMITH.KV");
  gEnableFilePassword = -1;
  gDefaultFilePassword = "dflt";
  proposed_.clear();
  Save_Client_File();
  EXPECT_EQ(proposed_, std::vector<std::string>{path("SMITH.KV")});
  EXPECT_EQ(offered_passwords_.back(), "dflt");
}

TEST_F(SaveTest, AFaultAtEveryStepOfASaveKeepsThePreviousFileAndThePlanChanged) {
  gClientFile = path("WHITLOCK.KV");
  gClientFileName = "WHITLOCK.KV";
  Save_Client_File();
  const std::string previous = read_all(gClientFile);
  Put_Cell_Value(3, 3, 3, 48500.0);
  int steps = 0;
  for (int n = 1;; ++n) {
    int counter = 0;
    fail_call(n, n == 2 ? ENOSPC : EIO, counter);
    gPlanChanged = -1;
    error_boxes_.clear();
    Save_Client_File();
    if (counter < n) break;  // no call was left to fail: the save went through
    if (read_all(gClientFile) != previous) break;  // after the rename: the folder flush
    ++steps;
    EXPECT_EQ(gPlanChanged, -1) << "step " << n;
    ASSERT_EQ(error_boxes_.size(), 1u) << "step " << n;
    EXPECT_EQ(error_boxes_[0].substr(0, 16), "Save File Error|");
    EXPECT_EQ(files_in_folder(), 1) << "step " << n;  // no temporary file, no backup, file kept
  }
  EXPECT_GE(steps, 5);  // open, writing, flush, close, rename
  // A full disk (step 2 above) also left the previous file: nothing was deleted in its place.
  Reset_Save_File_Hooks();
  Save_Client_File();
  EXPECT_NE(read_all(gClientFile).find("48500"), std::string::npos);
}

// The new file is in place once it is renamed over the old one. When only the folder's flush after
// that fails, the plan is saved: no failure box, the plan no longer marked changed, and a notice
// that the disk did not confirm the folder entry.
TEST_F(SaveTest, AFolderFlushThatFailsAfterTheRenameStillSavesThePlan) {
  gClientFile = path("WHITLOCK.KV");
  gClientFileName = "WHITLOCK.KV";
  Save_Client_File();
  Put_Cell_Value(3, 3, 3, 48500.0);
  gPlanChanged = -1;
  // The second flush is the folder's (the first is the new file's).
  Save_File_Ops real = Save_File_Hooks();
  int flushes = 0;
  Save_File_Hooks().fsync = [&](int fd) {
    if (++flushes == 2) {
      errno = EIO;
      return -1;
    }
    return real.fsync(fd);
  };
  Save_Client_File();
  Reset_Save_File_Hooks();
  EXPECT_EQ(flushes, 2);
  EXPECT_TRUE(error_boxes_.empty()) << error_boxes_.front();
  EXPECT_EQ(gPlanChanged, 0);
  EXPECT_NE(read_all(gClientFile).find("48500"), std::string::npos);
  const auto shown = messages();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), 993), 1);
  EXPECT_EQ(files_in_folder(), 1);  // no temporary file left
}

TEST_F(SaveTest, SaveAsOntoTheDefaultLetterTemplateOrAnotherUsersFileIsRefused) {
  gNetworkInstall = -1;
  gUserId = "ANN";
  write_all(path("TAKEN.KV"), "2017.4S-32 bit\r\nEF\r\n");
  write_all(path("TAKEN.KLK"), "BOB\r\n");
  answers_ = {path("kvdefaul.kvl"), path("TAKEN.KV"), path("MINE.KV")};
  Save_Client_File_As();
  EXPECT_EQ(dialogs_, 3);
  std::vector<basic::Int16> shown;
  for (auto& m : Shown_Message_Log()) shown.push_back(m.first);
  EXPECT_EQ(shown, (std::vector<basic::Int16>{230, 210}));
  EXPECT_EQ(read_all(path("TAKEN.KV")), "2017.4S-32 bit\r\nEF\r\n");
  EXPECT_EQ(gClientFile, path("MINE.KV"));
  // The saved plan is locked by this user.
  EXPECT_EQ(read_all(path("MINE.KLK")), "ANN\r\n");
  EXPECT_EQ(gLockFilePath, path("MINE.KLK"));
  // Save As under another name moves the lock.
  answers_ = {path("OTHER.KV")};
  Save_Client_File_As();
  EXPECT_FALSE(fs::exists(path("MINE.KLK")));
  EXPECT_EQ(read_all(path("OTHER.KLK")), "ANN\r\n");
}

TEST_F(SaveTest, TheSaveQuestion) {
  basic::Int16 answer = -9;
  Ask_Save_Changes(answer);
  EXPECT_EQ(answer, 0);
  EXPECT_TRUE(Shown_Message_Log().empty());

  gPlanChanged = -1;
  gClientFile = path("WHITLOCK.KV");
  gClientFileName = "WHITLOCK.KV";
  Shown_Message_Answer() = 7;
  Ask_Save_Changes(answer);
  EXPECT_EQ(answer, 7);
  EXPECT_EQ(gPlanChanged, 0);
  EXPECT_EQ(Shown_Message_Log().back(), (std::pair<basic::Int16, std::string>{60, "^1WHITLOCK.KV"}));
  EXPECT_FALSE(fs::exists(gClientFile));

  gPlanChanged = -1;
  Shown_Message_Answer() = 6;
  Ask_Save_Changes(answer);
  EXPECT_EQ(answer, 6);
  EXPECT_EQ(gPlanChanged, 0);
  EXPECT_TRUE(fs::exists(gClientFile));

  // An unnamed plan: Yes, then the Save As dialog cancelled, asks again; Cancel ends it.
  gClientFile.clear();
  gClientFileName.clear();
  gPlanChanged = -1;
  int asked = 0;
  Record_Shown_Messages(false);
  Message_Ui_Hooks().standard_box = [&](const std::string& text, const std::string&, basic::Int32) -> basic::Int16 {
    ++asked;
    (void)text;
    return asked == 1 ? 6 : 2;
  };
  Ask_Save_Changes(answer);
  Reset_Message_Ui();
  Record_Shown_Messages(true);
  if (asked > 0) {  // the message file is loaded in this build: the box was really asked twice
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(answer, 2);
  }
  EXPECT_EQ(gPlanChanged, -1);
}

TEST_F(SaveTest, TheBackupIsWrittenAfterTheIntervalOnlyWhenThePlanChanged) {
  Set_Backup_Interval(3);
  EXPECT_EQ(gBackupTimerEnabled, -1);
  gClientFile = path("WHITLOCK.KV");
  gFilePath = "unchanged by the backup";
  gChangedSinceBackup = -1;
  gPlanChanged = -1;
  const std::string backup = Backup_File_Path();
  Auto_Save_Timer_Tick();
  Auto_Save_Timer_Tick();
  EXPECT_FALSE(fs::exists(backup));
  Auto_Save_Timer_Tick();  // the third minute
  ASSERT_TRUE(fs::exists(backup));
  EXPECT_EQ(read_all(backup), Client_File_Text());
  EXPECT_EQ(gFilePath, "unchanged by the backup");
  EXPECT_EQ(gChangedSinceBackup, 0);
  EXPECT_EQ(gPlanChanged, -1);  // a backup is no save
  EXPECT_EQ(gBackupTimerEnabled, -1);

  // No change since: three more minutes write nothing; the forced backup writes all the same.
  fs::remove(backup);
  for (int i = 0; i < 3; ++i) Auto_Save_Timer_Tick();
  EXPECT_FALSE(fs::exists(backup));
  Auto_Backup_Client_File(-1);
  EXPECT_TRUE(fs::exists(backup));

  // The timer off or the interval Off: nothing.
  fs::remove(backup);
  gChangedSinceBackup = -1;
  Set_Backup_Interval(0);
  EXPECT_EQ(gBackupTimerEnabled, 0);
  for (int i = 0; i < 5; ++i) Auto_Save_Timer_Tick();
  EXPECT_FALSE(fs::exists(backup));
}

// No backup while an activity listing or print job is being built; a backup taken while an
// activity item window is active gives that window its activity back.
TEST_F(SaveTest, TheBackupWaitsForAListingAndReselectsTheActiveItemWindow) {
  gClientFile = path("WHITLOCK.KV");
  const std::string backup = Backup_File_Path();
  gChangedSinceBackup = -1;
  gItemListingMode = -1;
  Auto_Backup_Client_File(0);
  EXPECT_FALSE(fs::exists(backup));
  gItemListingMode = 0;
  std::vector<basic::Int16> reselected;
  Item_Window_Reselect_Hook() = [&](basic::Int16 slot) { reselected.push_back(slot); };
  const auto registry = gWindowRecords;
  gWindowRecords.ReDim({{1, 2}});
  gWindowRecords(2).Free = 0;
  gWindowRecords(2).Kind = 1;  // an activity item window
  gActiveWindow = 2;
  Auto_Backup_Client_File(0);
  EXPECT_TRUE(fs::exists(backup));
  EXPECT_EQ(reselected, (std::vector<basic::Int16>{2}));
  // An ordinary worksheet window is left as it is.
  gWindowRecords(2).Kind = 0;
  gChangedSinceBackup = -1;
  Auto_Backup_Client_File(0);
  EXPECT_EQ(reselected.size(), 1u);
  Item_Window_Reselect_Hook() = nullptr;
  gWindowRecords = registry;
  gActiveWindow = 0;
}

TEST_F(SaveTest, TheBackupOfAProtectedPlanIsProtectedToo) {
  gFilePassword = "pw";
  gChangedSinceBackup = -1;
  Auto_Backup_Client_File(0);
  std::string text = read_all(Backup_File_Path());
  EXPECT_EQ(text.find("Whitlock"), std::string::npos);
  EXPECT_NE(text.find("\r\nKE$1$"), std::string::npos);
}

TEST_F(SaveTest, LockFiles) {
  const struct {
    const char* file;
    const char* lock_content;  // nullptr: no lock file
    bool locked;
    const char* holder;
  } cases[] = {
      {"SMITH.KV", "ANN\r\n", true, "ANN"},
      {"SMITH.KVS", "ANN\r\n", true, "ANN"},  // .KV and .KVS share one lock
      {"SMITH.KV", "\r\n", true, ""},         // an empty first line keeps everybody out
      {"SMITH.KV", "", false, ""},            // an empty file keeps nobody out
      {"SMITH.KV", nullptr, false, ""},
      {"SMITH.KVL", "ANN\r\n", false, ""},  // letter templates are never locked
      {"SMITH.ST", "ANN\r\n", false, ""},
  };
  for (const auto& c : cases) {
    fs::remove(path("SMITH.KLK"));
    if (c.lock_content) write_all(path("SMITH.KLK"), c.lock_content);
    std::string holder = "x";
    basic::Int16 locked = 9;
    Read_Lock_File(path(c.file), holder, locked);
    EXPECT_EQ(locked != 0, c.locked) << c.file << " [" << (c.lock_content ? c.lock_content : "none") << "]";
    EXPECT_EQ(holder, c.holder) << c.file;
    EXPECT_EQ(gLastDevError, 0);
  }
  basic::Int16 error = 0;
  Write_Lock_File(path("SMITH.KVL"), "ANN", error);
  EXPECT_EQ(gLockFilePath, "");
  Write_Lock_File(path("nofolder/SMITH.KV"), "ANN", error);
  EXPECT_EQ(error, -1);
  EXPECT_EQ(gLockFilePath, "");
  Write_Lock_File(path("SMITH.kv"), "../ann", error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(read_all(path("SMITH.KLK")), "___ANN\r\n");
  Release_Lock_File();
  EXPECT_FALSE(fs::exists(path("SMITH.KLK")));
}

#include "kvwin/files/KVRETRIEVE.h"

TEST_F(SaveTest, AnUnrecoverableErrorSavesThePlanToTheBackupFileFirst) {
  Install_File_Command_Services();
  gChangedSinceBackup = 0;  // forced: written whatever the change flags say
  std::string context = " XKVCALCS.MAIN_LOOP";
  Report_Error(9, 120, context);
  ASSERT_TRUE(fs::exists(Backup_File_Path()));
  EXPECT_EQ(read_all(Backup_File_Path()), Client_File_Text());
  EXPECT_EQ(gAutoBackupWriting, 0);
  EXPECT_EQ(events_, (std::vector<std::string>{"shutdown", "end"}));
}

TEST_F(SaveTest, OnlyASavedPlanTakesThePasswordOfTheDialog) {
  gEnableFilePassword = -1;
  gDefaultFilePassword = "";  // no default password
  gFilePassword = "plan's own";
  gClientFile = path("P.KV");
  // A cancelled Save As keeps the plan's password (the next Save would otherwise be unprotected).
  Save_Client_File_As();
  EXPECT_EQ(gFilePassword, "plan's own");
  // Another use of the dialog (a letter template, a print file) never touches it.
  File_Dialog_Settings other;
  other.default_ext = "kvl";
  answers_ = {path("LETTER.KVL")};
  basic::Int16 cancelled = 0;
  Choose_Save_File(other, cancelled);
  EXPECT_EQ(offered_passwords_.back(), "(no fields)");
  EXPECT_EQ(gFilePassword, "plan's own");
  // A plan saved under a chosen name takes what the fields hold.
  answers_ = {path("Q.KV")};
  typed_password_ = "new one";
  Save_Client_File_As();
  EXPECT_EQ(gFilePassword, "new one");
  EXPECT_EQ(read_all(path("Q.KV")).find("Whitlock"), std::string::npos);
}

#include "kvwin/files/KVOPEN.h"

namespace {

// The Open dialog cancelled leaves the open plan its password: the backup written afterwards is
// protected as the plan is, and so would be the next Save.
TEST_F(SaveTest, ACancelledOpenKeepsThePlansPassword) {
  gFilePassword = "plan's own";
  File_Dialog_Settings s;
  s.default_ext = "kv";
  basic::Int16 cancelled = 0;
  Choose_Open_File(s, cancelled);
  EXPECT_NE(cancelled, 0);
  EXPECT_EQ(gFilePassword, "plan's own");
  gChangedSinceBackup = -1;
  Auto_Backup_Client_File(0);
  EXPECT_EQ(read_all(Backup_File_Path()).find("Whitlock"), std::string::npos);
}

}  // namespace

#include "kvwin/common/KVHELPER.h"
#include "kvwin/files/KVWRITE.h"

namespace {

// The automatic backup shows the busy pointer while it writes, as a save does, unless the main
// window is not the active window (the preparer works in another program, whose pointer the
// backup leaves alone).
TEST_F(SaveTest, TheBackupShowsTheBusyPointerOnlyWhileTheMainWindowIsActive) {
  gClientFile = path("WHITLOCK.KV");
  Reset_Busy_Cursor();
  const Pointer_Interface pointer = Mouse_Pointer_Interface();
  std::vector<basic::Int16> shown;
  Mouse_Pointer_Interface().set = [&](basic::Int16 code) {
    if (gAutoBackupWriting != 0) shown.push_back(code);
    pointer.set(code);
  };
  for (const bool active : {true, false}) {
    shown.clear();
    Main_Window_Active_Hook() = [active] { return active; };
    gChangedSinceBackup = -1;
    Auto_Backup_Client_File(0);
    EXPECT_TRUE(fs::exists(Backup_File_Path()));
    EXPECT_EQ(shown, active ? (std::vector<basic::Int16>{kPointerHourglass, kPointerDefault})
                            : std::vector<basic::Int16>{})
        << (active ? "main window active" : "another window active");
    EXPECT_EQ(gBusyCount, 0);
  }
  Main_Window_Active_Hook() = nullptr;
  Mouse_Pointer_Interface() = pointer;
}

}  // namespace
