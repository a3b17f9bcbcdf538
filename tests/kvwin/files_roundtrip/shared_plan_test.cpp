// One plan in two programs at once, saves that were ended part-way, and what a failed save or a
// refused file tells the preparer. Every program is the program as it starts (new_program.h), the
// plan is opened with File > Open and saved with File > Save and Save As, and what the preparer sees
// (the messages, the boxes, the amounts a program that opens the file shows) is what is checked.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/plan_generator.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVOPEN.h"
#include "kvwin/files/KVSAVE.h"
#include "kvwin/files/KVSAVEIO.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "tests/kvwin/files_roundtrip/new_program.h"
#include "tests/kvwin/files_roundtrip/running_programs.h"

namespace {

namespace fs = std::filesystem;
using running_programs::Running_Program;

// The preparer's hands in one program: steps of tab-separated words.
//   open ANSWER PATH           File > Open of PATH; a question on the way is answered ANSWER
//   type AMOUNT                the number of exemptions (worksheet 1, row 2), first column
//   save ANSWER [NAME...]      File > Save; a question is answered ANSWER, a file dialog NAME by NAME
//   saveas NAME...             File > Save Client File As, the dialog answered NAME by NAME
//   kill-at-flush              the program is ended (killed) when a save next flushes its file
//   exemptions                 the number of exemptions the first column shows
// Each step answers with what the preparer was told: the numbered messages ("#told"), the boxes
// ("#boxes", title|text), the names the file dialog proposed ("#proposed"), then the plan's file.
std::deque<std::string>& Dialog_Answers() {
  static std::deque<std::string> answers;
  return answers;
}
std::vector<std::string>& Boxes() {
  static std::vector<std::string> boxes;
  return boxes;
}
std::vector<std::string>& Proposed() {
  static std::vector<std::string> proposed;
  return proposed;
}

std::vector<std::string> Words(const std::string& step) {
  std::vector<std::string> words;
  std::istringstream in(step);
  for (std::string w; std::getline(in, w, '\t');) words.push_back(w);
  return words;
}

constexpr basic::Int16 kExemptionsRow = 2;

std::string Serve(const std::string& step) {
  static bool hands_on = false;
  if (!hands_on) {
    hands_on = true;
    File_Name_Dialog_Hook() = [](basic::Int16, File_Dialog_Settings& s, basic::Int16, std::string&, basic::Int16& cancelled) {
      Proposed().push_back(s.file_name);
      if (Dialog_Answers().empty()) {
        cancelled = -1;
        return basic::Int32{-1};
      }
      s.file_name = Dialog_Answers().front();
      Dialog_Answers().pop_front();
      cancelled = 0;
      return basic::Int32{0};
    };
    Message_Ui_Hooks().standard_box = [](const std::string& text, const std::string& title, basic::Int32) -> basic::Int16 {
      Boxes().push_back(title + "|" + text);
      return 1;
    };
  }
  const std::vector<std::string> w = Words(step);
  if (w.empty()) return "#failed\nno step\n";
  Shown_Message_Log().clear();
  Boxes().clear();
  Proposed().clear();
  Dialog_Answers().clear();
  const std::string& command = w[0];
  if (command == "open" && w.size() == 3) {
    Shown_Message_Answer() = static_cast<basic::Int16>(std::stoi(w[1]));
    Dialog_Answers().push_back(w[2]);
    Open_Client_File_Command();
  } else if (command == "type" && w.size() == 2) {
    frmWsTemplate* form = plan_generator::Open_Window(1);
    if (!form) return "#failed\nworksheet 1 did not open\n";
    plan_generator::Go(kExemptionsRow, 1);
    plan_generator::Type(w[1] + "{ENTER}");
    Commit_Cell_Entry(*form);
  } else if (command == "save" && w.size() >= 2) {
    Shown_Message_Answer() = static_cast<basic::Int16>(std::stoi(w[1]));
    for (size_t k = 2; k < w.size(); ++k) Dialog_Answers().push_back(w[k]);
    Save_Client_File();
  } else if (command == "saveas" && w.size() >= 2) {
    for (size_t k = 1; k < w.size(); ++k) Dialog_Answers().push_back(w[k]);
    Save_Client_File_As();
  } else if (command == "kill-at-flush") {
    Save_File_Hooks().fsync = [](int) -> int { std::_Exit(9); };
  } else if (command == "exemptions") {
    return std::to_string(gCellValues(1, kExemptionsRow, gColumnMap(1))) + "\n";
  } else {
    return "#failed\nno such step: " + step + "\n";
  }
  Shown_Message_Answer() = 1;
  std::string text = "#told\n";
  for (const auto& [number, parameter] : Shown_Message_Log()) text += std::to_string(number) + " " + parameter + "\n";
  text += "#boxes\n";
  for (const std::string& b : Boxes()) text += b + "\n";
  text += "#proposed\n";
  for (const std::string& p : Proposed()) text += p + "\n";
  return text + "#file " + gClientFile + "\n";
}

std::string Step(std::initializer_list<std::string> words) {
  std::string step;
  for (const std::string& w : words) step += (step.empty() ? "" : "\t") + w;
  return step;
}

// The lines of an answer's section ("#told", "#boxes", "#proposed").
std::vector<std::string> Section(const std::string& answer, const std::string& name) {
  std::vector<std::string> lines;
  std::istringstream in(answer);
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] == '#') {
      inside = line == name;
      continue;
    }
    if (inside) lines.push_back(line);
  }
  return lines;
}
// Whether the preparer was told message `number`.
bool Told(const std::string& answer, int number) {
  for (const std::string& line : Section(answer, "#told"))
    if (line.rfind(std::to_string(number) + " ", 0) == 0) return true;
  return false;
}

// A program that opens the file (all the same, when another program has it open) and reports the
// exemptions its first column shows.
double Exemptions_In(const std::string& path) {
  const std::string out = new_program::In_New_Program([&] {
    Serve(Step({"open", "7", path}));
    return Serve("exemptions");
  });
  return std::atof(out.c_str());
}

class SharedPlan : public ::testing::Test {
 protected:
  void SetUp() override {
    new_program::Start();
    folder_ = plan_program::Folder() + "/plans/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    plan_ = folder_ + "WHITLOCK.KV";
    std::ofstream(plan_, std::ios::binary) << new_program::Sample_Plan_Text();
  }
  std::string folder_, plan_;
};

// Two programs have one plan open: the first saves a change, the second (opened before that save)
// saves another. The second program was told at its open that the plan is open in another copy,
// and its save asks before it replaces what the first saved: answered No, the first program's change
// stays on disk; answered Yes, the second's replaces it. (The second save used to replace the first
// without a word to either preparer.)
TEST_F(SharedPlan, ASecondProgramIsToldAtOpenAndAsksBeforeItsSaveReplacesTheFirstProgramsSave) {
  Running_Program first(Serve), second(Serve);
  const std::string opened = first.Do(Step({"open", "1", plan_}));
  ASSERT_EQ(new_program::Failure_Of(opened), "");
  EXPECT_EQ(Section(opened, "#told"), std::vector<std::string>{}) << "the plan is open nowhere else";
  // The second program opens it all the same (No).
  const std::string also = second.Do(Step({"open", "7", plan_}));
  ASSERT_TRUE(Told(also, 477)) << also;
  EXPECT_NE(also.find("477 ^1" + plan_ + "^2 on this computer"), std::string::npos) << also;
  EXPECT_NE(also.find("#file " + plan_ + "\n"), std::string::npos) << also;

  ASSERT_EQ(new_program::Failure_Of(first.Do(Step({"type", "3"}))), "");
  const std::string first_save = first.Do(Step({"save", "1"}));
  EXPECT_EQ(Section(first_save, "#told"), std::vector<std::string>{}) << "nothing changed on disk meanwhile";
  ASSERT_EQ(Exemptions_In(plan_), 3.0);

  ASSERT_EQ(new_program::Failure_Of(second.Do(Step({"type", "5"}))), "");
  const std::string kept = second.Do(Step({"save", "7"}));
  EXPECT_TRUE(Told(kept, 479)) << kept;
  EXPECT_EQ(Exemptions_In(plan_), 3.0) << "answered No, the first program's save stays";
  const std::string replaced = second.Do(Step({"save", "6"}));
  EXPECT_TRUE(Told(replaced, 479)) << replaced;
  EXPECT_EQ(Exemptions_In(plan_), 5.0) << "answered Yes, the second program's plan replaces it";
  // Its own save noted, the next save of the second program asks nothing.
  ASSERT_EQ(new_program::Failure_Of(second.Do(Step({"type", "6"}))), "");
  EXPECT_FALSE(Told(second.Do(Step({"save", "1"})), 479));
  EXPECT_EQ(Exemptions_In(plan_), 6.0);
}

// A plan open in another program, opened read-only, is saved only under another name: Save offers
// the Save As dialog, which does not replace the file the other program holds and takes another
// name. Cancel at the open leaves the plan closed. Once the other program has ended, nothing holds
// the plan (also when that program ended without closing it).
TEST_F(SharedPlan, APlanOpenElsewhereOpensReadOnlyAndIsSavedOnlyUnderAnotherName) {
  Running_Program holder(Serve);
  ASSERT_EQ(new_program::Failure_Of(holder.Do(Step({"open", "1", plan_}))), "");
  {
    Running_Program other(Serve);
    const std::string cancelled = other.Do(Step({"open", "2", plan_}));
    EXPECT_TRUE(Told(cancelled, 477)) << cancelled;
    EXPECT_NE(cancelled.find("#file \n"), std::string::npos) << "Cancel opens nothing: " << cancelled;

    const std::string read_only = other.Do(Step({"open", "6", plan_}));
    EXPECT_TRUE(Told(read_only, 477)) << read_only;
    EXPECT_NE(read_only.find("#file " + plan_ + "\n"), std::string::npos) << read_only;
    ASSERT_EQ(new_program::Failure_Of(other.Do(Step({"type", "5"}))), "");
    const std::string copy = folder_ + "WHITLOCK-COPY.KV";
    const std::string saved = other.Do(Step({"save", "1", plan_, copy}));
    EXPECT_EQ(Section(saved, "#proposed"), (std::vector<std::string>{plan_, plan_})) << saved;
    EXPECT_TRUE(Told(saved, 478)) << "the other program's file is not replaced: " << saved;
    EXPECT_NE(saved.find("#file " + copy + "\n"), std::string::npos) << saved;
    // Saved under its own name, the plan is no longer read-only: Save writes it in place.
    ASSERT_EQ(new_program::Failure_Of(other.Do(Step({"type", "6"}))), "");
    const std::string again = other.Do(Step({"save", "1"}));
    EXPECT_EQ(Section(again, "#proposed"), std::vector<std::string>{}) << again;
    EXPECT_EQ(Exemptions_In(copy), 6.0);
    EXPECT_EQ(Exemptions_In(plan_), 4.0) << "the sample plan's own count stays";
  }
  holder.End();
  Running_Program after(Serve);
  const std::string opened = after.Do(Step({"open", "2", plan_}));
  EXPECT_EQ(Section(opened, "#told"), std::vector<std::string>{}) << opened;
  EXPECT_NE(opened.find("#file " + plan_ + "\n"), std::string::npos) << opened;
}

// A save ended part-way (the program killed while it flushed the new file) leaves its temporary
// file beside the plan; the next save of the plan, or its next open, removes it, and nothing else:
// not the temporary files of another plan, not one of a program that is still running or of another
// computer, not a file of another name.
TEST_F(SharedPlan, TheNextSaveOrOpenRemovesWhatASaveEndedPartWayLeftAndNothingElse) {
  struct Case {
    const char* what;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {"the next save", {Step({"open", "1", plan_}), Step({"type", "3"}), Step({"save", "1"})}},
      {"the next open", {Step({"open", "1", plan_})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(plan_, std::ios::binary) << new_program::Sample_Plan_Text();
    const std::string killed = new_program::In_New_Program([&] {
      Serve(Step({"open", "1", plan_}));
      Serve(Step({"type", "5"}));
      Serve("kill-at-flush");
      Serve(Step({"save", "1"}));
      return std::string("#failed\nthe save went through\n");
    });
    ASSERT_NE(killed.find("the program ended: status 9"), std::string::npos) << killed;
    const std::string head = ".WHITLOCK.KV.", end = ".kvtmp";
    std::vector<std::string> leftovers;
    for (const auto& e : fs::directory_iterator(folder_)) {
      const std::string name = e.path().filename().string();
      if (name.rfind(head, 0) == 0) leftovers.push_back(name);
    }
    ASSERT_EQ(leftovers.size(), 1u) << "the killed save left its temporary file";
    // Its name: the head, the computer (when it names one), the process and a count, the end.
    const std::string middle = leftovers[0].substr(head.size(), leftovers[0].size() - head.size() - end.size());
    const size_t dot = middle.rfind('.');
    const std::string computer = dot == std::string::npos ? "" : middle.substr(0, dot + 1);
    const std::string process = dot == std::string::npos ? middle : middle.substr(dot + 1);
    // Files that are not the plan's leftovers.
    const std::vector<std::string> others = {
        ".SMITH.KV." + computer + process + end,                                 // another plan's
        head + computer + std::to_string(getpid()) + "-1" + end,                 // a running program's
        head + "elsewhere.1-1" + end,                                            // another computer's
        head + "notes" + end, "WHITLOCK.KV" + end, head + "bak",                 // other names
    };
    for (const std::string& o : others) std::ofstream(folder_ + o) << "keep";
    const std::string next = new_program::In_New_Program([&] {
      std::string text;
      for (const std::string& s : c.steps) text += Serve(s);
      return text;
    });
    ASSERT_EQ(new_program::Failure_Of(next), "");
    EXPECT_FALSE(fs::exists(folder_ + leftovers[0])) << leftovers[0];
    for (const std::string& o : others) EXPECT_TRUE(fs::exists(folder_ + o)) << o;
    for (const std::string& o : others) fs::remove(folder_ + o);
    EXPECT_EQ(Exemptions_In(plan_), std::string(c.what) == "the next save" ? 3.0 : 4.0) << "the plan is whole";
  }
}

// A save that fails names the file and says what the preparer can do: the box of a full disk, of a
// file the preparer may not write and of a folder that is not there (it said "Disk full" or
// "Permission denied" alone).
TEST_F(SharedPlan, AFailedSaveNamesTheFileAndWhatToDo) {
  struct Case {
    const char* what;
    std::string step;       // the save
    std::string setup;      // "full disk", "read-only file" or ""
    std::string title, file, error, advice;
  };
  const std::string gone = folder_ + "gone/WHITLOCK.KV";
  const Case cases[] = {
      {"a full disk", Step({"save", "1"}), "full disk", "Save File Error", plan_, "Disk full", "make room on it"},
      {"a read-only plan file", Step({"save", "1"}), "read-only file", "Save File Error", plan_, "Permission denied",
       "You may not write this file"},
      {"Save As into a folder that is not there", Step({"saveas", gone}), "", "Save File As Error", gone,
       "Path not found", "Its folder is not there"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(plan_, std::ios::binary) << new_program::Sample_Plan_Text();
    fs::permissions(plan_, fs::perms::owner_read | fs::perms::owner_write);
    const std::string out = new_program::In_New_Program([&] {
      Serve(Step({"open", "1", plan_}));
      Serve(Step({"type", "3"}));
      if (c.setup == "full disk")
        Save_File_Hooks().write = [](int, const char*, size_t) -> ssize_t {
          errno = ENOSPC;
          return -1;
        };
      if (c.setup == "read-only file") fs::permissions(plan_, fs::perms::owner_read);
      return Serve(c.step);
    });
    ASSERT_EQ(new_program::Failure_Of(out), "");
    const std::vector<std::string> boxes = Section(out, "#boxes");
    ASSERT_EQ(boxes.size(), 1u) << out;
    EXPECT_EQ(boxes[0].substr(0, c.title.size() + 1), c.title + "|") << boxes[0];
    EXPECT_NE(boxes[0].find(c.file + " was not saved (" + c.error + ")."), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find(c.advice), std::string::npos) << boxes[0];
    fs::permissions(plan_, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Exemptions_In(plan_), 4.0) << "the file on disk is as it was";
  }
}

// A file with a line longer than a client file's lines may be is refused, and the refusal names the
// line and its own record: a client name of 2 MB on line 5 is the CN record of line 5 (it was told as
// a field of the CO record before it), a value line of that length on line 225 is named by its
// number alone.
TEST_F(SharedPlan, ARefusedLongLineIsNamedByItsOwnLineAndRecord) {
  struct Case {
    const char* what;
    int line;                  // the line of the sample plan made too long
    std::string long_line;
    std::string told;          // in the refusal's text
  };
  const Case cases[] = {
      {"a client name of 2 MB", 5, "CN" + std::string(2 << 20, 'W'),
       "Error in line 5\r\nThe CN record on this line is longer than the 1,048,576 characters"},
      {"a value line of 2 MB", 225, " 102" + std::string(1 << 20, '4') + " 4",
       "Error in line 225\r\nThis line is longer than the 1,048,576 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::istringstream sample(new_program::Sample_Plan_Text());
    std::string text;
    int n = 0;
    for (std::string line; std::getline(sample, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      text += (++n == c.line ? c.long_line : line) + "\r\n";
    }
    std::ofstream(plan_, std::ios::binary) << text;
    const std::string out = new_program::In_New_Program([&] { return Serve(Step({"open", "1", plan_})); });
    ASSERT_EQ(new_program::Failure_Of(out), "");
    ASSERT_TRUE(Told(out, 600)) << out.substr(0, 2000);
    EXPECT_NE(out.find(c.told), std::string::npos) << out.substr(0, 2000);
    EXPECT_EQ(out.find("CO record"), std::string::npos) << out.substr(0, 2000);
    EXPECT_NE(out.find("#file \n"), std::string::npos) << "nothing opened";
  }
}

}  // namespace
