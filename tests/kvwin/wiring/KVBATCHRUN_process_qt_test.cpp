// The automatic runs as a process: kvwin started with /PROMOTE, with /PRELIM /AUTOMSG /SPECS and
// with /PRELIM /AUTOMSG /EXPAND on copies of the sample plan, in a program folder of its own (a
// copy of the built program folder), ends by itself, and the files it was to write are there: the
// promoted plan in the current version, the batch output with a block for the plan and one for
// each specification of the list, the plans saved again in place; a plan that does not load gets
// its log beside it and is not saved.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kvversion.h"
#include "tests/common/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::string Read_All(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write_All(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// The output file's extension: characters 3, 4 and 6 of the program version ("2026.1" gives 261).
std::string Output_Extension() {
  const std::string v = KV_PROGRAM_VERSION;
  return std::string() + v.at(2) + v.at(3) + v.at(5);
}

class Automatic_Runs : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = kvtest::Temp_Dir() + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    program_ = root_ + "program/";
    fs::create_directories(program_);
    fs::create_directories(root_ + "data");
    fs::create_directories(root_ + "run");
    fs::permissions(root_ + "run", fs::perms::owner_all);
    // The program folder: a copy of the program (its folder is where it runs from), its data
    // files and utility library linked in; its own list of specifications is written by a test.
    const fs::path built(KV_TEST_BIN_DIR);
    fs::copy_file(built / "kvwin", program_ + "kvwin");
    for (const auto& e : fs::directory_iterator(built)) {
      const std::string name = e.path().filename().string();
      const std::string ext = e.path().extension().string();
      if (name == "help" || name == "libkvutil32.so" || ext == ".RND" || ext == ".NDX" || ext == ".ST" || ext == ".NR")
        fs::create_symlink(e.path(), program_ + name);
    }
    sample_ = Read_All(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV");
  }
  // Runs the program copy with these arguments; its exit code, -1 when it did not end by itself.
  int Run(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(root_ + "run"));
    env.insert("KVAPPDATADIR", QString::fromStdString(root_ + "data"));
    env.remove("KV_UNATTENDED");
    env.remove("KV_QUIT_AFTER_START");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QString::fromStdString(root_));
    p.start(QString::fromStdString(program_ + "kvwin"), args);
    if (!p.waitForStarted(30000)) return -1;
    // A guard against a run that waits for a user; the runs end in seconds.
    if (!p.waitForFinished(300000)) {
      p.kill();
      p.waitForFinished();
      return -1;
    }
    errors_ = p.readAllStandardError().toStdString();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }
  std::string root_, program_, sample_, errors_;
};

TEST_F(Automatic_Runs, PromoteSavesTheOlderPlanInTheCurrentVersionAndCloses) {
  // A one-case plan of release 2000.1 (the promote run takes plans of one case only).
  const std::string plan = root_ + "OLD.KV";
  const std::string old = Read_All(std::string(KV_TEST_SOURCE_DIR) + "/tests/data/files_read/conversions/wages_2000_1.KV");
  ASSERT_EQ(old.rfind("2000.1", 0), 0u);
  Write_All(plan, old);
  EXPECT_EQ(Run({"/PROMOTE", QString::fromStdString(plan)}), 0) << errors_;
  EXPECT_FALSE(fs::exists(root_ + "OLD.LOG")) << Read_All(root_ + "OLD.LOG");
  const std::string saved = Read_All(plan);
  EXPECT_EQ(saved.rfind(KV_PROGRAM_VERSION, 0), 0u) << saved.substr(0, 40);
}

TEST_F(Automatic_Runs, PromoteOfAPlanThatDoesNotLoadWritesItsLogAndSavesNothing) {
  // The sample plan has two cases, which the promote run refuses.
  const std::string plan = root_ + "TWOCASES.KV";
  Write_All(plan, sample_);
  EXPECT_EQ(Run({"/PROMOTE", QString::fromStdString(plan)}), 0) << errors_;
  ASSERT_TRUE(fs::exists(root_ + "TWOCASES.LOG")) << "the load's messages go into the plan's log";
  EXPECT_NE(Read_All(root_ + "TWOCASES.LOG").find("The number of cases must be 1."), std::string::npos)
      << Read_All(root_ + "TWOCASES.LOG");
  EXPECT_EQ(Read_All(plan), sample_);
}

// A plan of older files gives its cases and years in its CY record; a file without one has them
// from its columns (one case of that many years for a plan of years). The three adjustment cases
// hold a plan of up to 6 years within the plan's 20 columns: a plan of 9 years, however the file
// gives them, is refused with its log and not saved. Turned into 27 columns, the saved plan could
// not be opened again.
TEST_F(Automatic_Runs, PromoteOfAPlanOfMoreYearsThanThreeCasesHoldIsRefused) {
  const std::string values = "RW 103 5000 5100 5200 5300 5400 5500 5600 5700 5800\r\n 308 0 0 0 0 0 0 0 0 0\r\n\r\n";
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"CYREC", "2000.1-32 bit\r\nCN Older Plan\r\nCY 1 9\r\nDY 0\r\nSV 1\r\nNC 9\r\nYR 1999\r\n" + values + "EF\r\n"},
      {"NOCYREC", "2000.1-32 bit\r\nCN Older Plan\r\nDY 0\r\nSV 1\r\nNC 9\r\nYR 1999\r\n" + values + "EF\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string plan = root_ + c.name + ".KV";
    Write_All(plan, c.text);
    EXPECT_EQ(Run({"/PROMOTE", QString::fromStdString(plan)}), 0) << errors_;
    const std::string log = root_ + c.name + ".LOG";
    ASSERT_TRUE(fs::exists(log)) << "the plan is refused with its log; saved: " << Read_All(plan).substr(0, 120);
    EXPECT_NE(Read_All(log).find("The number of years must be at most 6."), std::string::npos) << Read_All(log);
    EXPECT_EQ(Read_All(plan), c.text);
  }
}

TEST_F(Automatic_Runs, BatchRunWritesEachPlansValuesUnderEverySpecificationOfTheList) {
  Write_All(program_ + "A.KV", sample_);
  Write_All(program_ + "B.KV", sample_);
  // A blank line ends the list: the third name is not read.
  Write_All(program_ + "STATES.LST", "CA.ST\r\nNY.NR\r\n\r\nTX.ST\r\n");
  EXPECT_EQ(Run({"/PRELIM", "/AUTOMSG", "/SPECS"}), 0) << errors_;
  for (const char* plan : {"A", "B"}) {
    const std::string out = program_ + plan + "." + Output_Extension();
    ASSERT_TRUE(fs::exists(out)) << out;
    const std::vector<std::string> lines = Lines(Read_All(out));
    // Three blocks (the plan as loaded, CA.ST, NY.NR): the specification's name, worksheet 48
    // rows 11-17 and 19-25, worksheet 1 rows 10-28.
    ASSERT_EQ(lines.size(), 3u * (1 + 14 + 19)) << out;
    EXPECT_EQ(lines[34], "CA.ST");
    EXPECT_EQ(lines[68], "NY.NR");
    // Every value line has one value and a blank per column of the plan.
    EXPECT_FALSE(lines[1].empty());
    EXPECT_EQ(lines[1].back(), ' ');
    // The plan itself is not saved by the batch run.
    EXPECT_EQ(Read_All(program_ + plan + ".KV"), sample_);
  }
}

TEST_F(Automatic_Runs, ExpandSavesEveryPlanAgainAndWritesNoOutput) {
  Write_All(program_ + "A.KV", sample_);
  Write_All(program_ + "NOTAPLAN.KV", "not a plan");
  EXPECT_EQ(Run({"/PRELIM", "/AUTOMSG", "/EXPAND", "/SPECS"}), 0) << errors_;
  EXPECT_EQ(Read_All(program_ + "A.KV").rfind(KV_PROGRAM_VERSION, 0), 0u) << "saved in the current version";
  EXPECT_EQ(Read_All(program_ + "NOTAPLAN.KV"), "not a plan");
  for (const char* plan : {"A", "NOTAPLAN"})
    EXPECT_FALSE(fs::exists(program_ + plan + "." + Output_Extension())) << plan;
}

}  // namespace
