// Starting a partner program: what must be there first, and a program that never answers on the
// link transport given up within its time with every process it started ended.
#include "platform/partners/partners.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/dde/dde.h"

namespace {

TEST(Partner_Sessions, WhatMustBeThereBeforeAPartnerStarts) {
  const auto plain = std::filesystem::temp_directory_path() / ("kvpartners_plain_" + std::to_string(::getpid()));
  std::ofstream(plain) << "not a program";
  std::filesystem::permissions(plain, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const std::string plain_why = "the partner program " + plain.string() + " is not installed";
  struct Case {
    const char* program;
    const char* bridge;
    const char* why;  // "" when it can start
  } cases[] = {
      {"/bin/true", "", ""},
      {"soffice", "", "the partner program soffice is not installed"},  // not a full path
      {"/nonexistent/soffice", "", "the partner program /nonexistent/soffice is not installed"},
      {plain.c_str(), "", plain_why.c_str()},  // not executable
      {"/bin/true", "/nonexistent/kvbridge.py", "the partner bridge /nonexistent/kvbridge.py is missing"},
  };
  for (const Case& k : cases) {
    partners::Set_Bridge_Script(*k.bridge ? k.bridge : std::string(KV_TEST_BIN_DIR) + "/kvbridge.py");
    std::string why;
    EXPECT_EQ(partners::Can_Start(k.program, why), std::string(k.why).empty()) << k.program;
    EXPECT_EQ(why, k.why) << k.program;
  }
  partners::Set_Bridge_Script("");
  std::filesystem::remove(plain);
}

TEST(Partner_Sessions, AProgramThatNeverAnswersIsGivenUpAndEnded) {
  if (::access(partners::Python_Program().c_str(), X_OK) != 0) GTEST_SKIP() << "no " << partners::Python_Program();
  dde::Reset_Links();
  dde::Set_Link_Log([](const std::string&) {});
  const auto folder = std::filesystem::temp_directory_path() / ("kvpartners_" + std::to_string(::getpid()));
  dde::Set_Socket_Folder(folder.string());
  partners::Set_Bridge_Script(std::string(KV_TEST_BIN_DIR) + "/kvbridge.py");
  std::string why;
  // /bin/true ends at once and opens no pipe: the bridge finds no office and the wait ends.
  EXPECT_FALSE(partners::Start_Session("/bin/true", {"EXCEL"}, why, 2000));
  EXPECT_EQ(why, "the partner program /bin/true did not answer in time");
  EXPECT_FALSE(partners::Session_Serves("EXCEL"));
  EXPECT_FALSE(partners::Link_Answers("EXCEL|System"));
  // Every child was ended and reaped.
  int status = 0;
  EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
  partners::Set_Bridge_Script("");
  dde::Reset_Links();
  std::filesystem::remove_all(folder);
}

// While a partner's office comes up its session is starting and serves nothing: what asks the
// partner meanwhile (a save of its documents, a look whether it runs) finds no session to wait on,
// and a second start is told that it is still starting.
TEST(Partner_Sessions, ASessionStillStartingServesNothing) {
  if (::access(partners::Python_Program().c_str(), X_OK) != 0) GTEST_SKIP() << "no " << partners::Python_Program();
  dde::Reset_Links();
  dde::Set_Link_Log([](const std::string&) {});
  const auto folder = std::filesystem::temp_directory_path() / ("kvpartners_start_" + std::to_string(::getpid()));
  dde::Set_Socket_Folder(folder.string());
  partners::Set_Bridge_Script(std::string(KV_TEST_BIN_DIR) + "/kvbridge.py");
  // The start waits as a link waits; what the window would do meanwhile is looked at here.
  int looks = 0, served = 0, starting = 0;
  std::string second_why;
  bool second = true;
  dde::Set_Wait_Hook([&](int ms) {
    if (looks++ == 0) {
      second = partners::Start_Session("/bin/true", {"EXCEL"}, second_why, 2000);
    }
    if (partners::Session_Serves("EXCEL")) ++served;
    if (partners::Session_Starting("EXCEL")) ++starting;
    dde::Process_Pending(ms);
  });
  std::string why;
  // /bin/true opens no pipe: the bridge waits for an office that never comes, and the start with it.
  EXPECT_FALSE(partners::Start_Session("/bin/true", {"EXCEL"}, why, 2000));
  dde::Set_Wait_Hook(nullptr);
  EXPECT_GT(looks, 0);
  EXPECT_EQ(served, 0) << "a session still starting counted as serving";
  EXPECT_GT(starting, 0);
  EXPECT_FALSE(second);
  EXPECT_EQ(second_why, "the partner program /bin/true is still starting");
  EXPECT_FALSE(partners::Session_Starting("EXCEL")) << "a start given up leaves no session";
  partners::Set_Bridge_Script("");
  dde::Reset_Links();
  std::filesystem::remove_all(folder);
}

}  // namespace
