#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/common/temp_dir.h"
#include "kvutil32_fixture.h"

namespace {

std::vector<std::string> gLaunched;
std::vector<std::string> gMessages;
bool gHaveLauncher = true, gLaunchWorks = true;

std::int32_t Launch(const char* const* argv) {
  gLaunched.clear();
  for (; *argv; ++argv) gLaunched.push_back(*argv);
  return gLaunchWorks ? 0 : -1;
}
std::int32_t Find(const char*) { return gHaveLauncher ? 1 : 0; }
std::int32_t Box(void*, const char* title, const char* text, std::int32_t) {
  gMessages.push_back(std::string(title) + ": " + text);
  return 1;
}

class EmailTest : public KvUtil32Test {
 protected:
  void SetUp() override {
    gLaunched.clear();
    gMessages.clear();
    gHaveLauncher = gLaunchWorks = true;
    KVU_Hooks hooks{Launch, Find, Box};
    kvutil32::Set_Hooks(&hooks);
    path_ = kvtest::Temp_Dir() + "/Smith; rm -rf $HOME.kv";
    std::ofstream(path_) << "2017.3\n";
  }
  void TearDown() override {
    std::remove(path_.c_str());
    KvUtil32Test::TearDown();
  }
  std::string path_;
};

const std::string kNote =
    "This e-mail may contain personal information that is privileged and confidential.  If you are not the "
    "intended recipient of this e-mail, please delete the e-mail and any attachment and notify us immediately.";
const std::string kNoClient =
    "Orv Karvel: Either there is no default mail client set or the current mail client cannot fulfill the "
    "messaging request.";

}  // namespace

TEST_F(EmailTest, ComposeWindowCarriesTheFileAsSeparateArguments) {
  EXPECT_EQ(kvutil32::EmailAttachment(nullptr, path_, 1), 0);
  EXPECT_EQ(gLaunched, (std::vector<std::string>{"xdg-email", "--subject", "Emailing: Smith; rm -rf $HOME.kv",
                                                 "--body", kNote, "--attach", path_}));
  EXPECT_TRUE(gMessages.empty());
  EXPECT_EQ(kvutil32::EmailAttachment(nullptr, path_, 0), 0);
  EXPECT_EQ(gLaunched[2], "Emailing: " + path_);
}

TEST_F(EmailTest, MissingFileStillOffersAnEmptyMessage) {
  EXPECT_EQ(kvutil32::EmailAttachment(nullptr, path_ + ".gone", 1), 0);
  EXPECT_EQ(gMessages, std::vector<std::string>{"Orv Karvel: File not found"});
  EXPECT_EQ(gLaunched, (std::vector<std::string>{"xdg-email", "mailto:"}));
}

TEST_F(EmailTest, WithoutAUsableMailClient) {
  gHaveLauncher = false;
  EXPECT_EQ(kvutil32::EmailAttachment(nullptr, path_, 1), 1);
  EXPECT_TRUE(gLaunched.empty());
  EXPECT_EQ(gMessages, std::vector<std::string>{kNoClient});
  gMessages.clear();
  gHaveLauncher = true;
  gLaunchWorks = false;
  EXPECT_EQ(kvutil32::EmailAttachment(nullptr, path_, 1), 1);
  EXPECT_EQ(gMessages, std::vector<std::string>{kNoClient});
}
