// The Password Protect dialog's rules.
#include "kvwin/files/KVPASSWD.h"

#include <gtest/gtest.h>

#include <map>

#include "kvwin/files/KVSECRET.h"
#include "tests/kvwin/files_write/writer_fixture.h"

namespace {

class PasswordTest : public Writer_Fixture {
 protected:
  void SetUp() override {
    Writer_Fixture::SetUp();
    Secret_Store_Hooks() = {[this] { return service_; },
                            [this](const std::string& p) {
                              stored_ = p;
                              return true;
                            },
                            [this](std::string& p) {
                              p = stored_;
                              return !stored_.empty();
                            }};
    Password_Settings_Writer() = [this](const std::string& section, const std::string& key, const std::string& value) {
      settings_[section + "." + key] = value;
      return settings_ok_;
    };
  }
  void TearDown() override {
    Reset_Secret_Store();
    Reset_Password_Settings_Writer();
    Writer_Fixture::TearDown();
  }
  bool service_ = true;
  bool settings_ok_ = true;
  std::string stored_;
  std::map<std::string, std::string> settings_;
};

}  // namespace

TEST_F(PasswordTest, LoadTakesTheChecksFromThePlanAndTheSettings) {
  const struct {
    const char* plan_password;
    basic::Int16 enabled;
    const char* default_password;
    bool password_chk, default_chk, texts_enabled;
  } cases[] = {
      {"", 0, "", false, false, false},
      {"x", 0, "", true, false, false},  // the plan has a password
      {"", -1, "", true, false, false},
      {"", -1, "dflt", true, true, true},
  };
  for (const auto& c : cases) {
    gFilePassword = c.plan_password;
    gEnableFilePassword = c.enabled;
    gDefaultFilePassword = c.default_password;
    Password_Rules r;
    r.Load();
    EXPECT_EQ(r.s.password_chk, c.password_chk) << c.plan_password << c.enabled << c.default_password;
    EXPECT_EQ(r.s.default_chk, c.default_chk);
    EXPECT_EQ(r.s.texts_enabled, c.texts_enabled);
    EXPECT_EQ(r.s.password_txt, c.default_password);
    EXPECT_EQ(r.s.confirm_txt, "");
  }
}

TEST_F(PasswordTest, OkAsksForTheConfirmationFirst) {
  gEnableFilePassword = -1;
  gDefaultFilePassword = "dflt";
  Password_Rules r;
  r.Load();
  EXPECT_FALSE(r.OK());  // shown with an empty confirmation
  r.s.confirm_txt = "dlft";
  EXPECT_FALSE(r.OK());
  EXPECT_EQ(r.s.confirm_txt, "");
  EXPECT_EQ(r.s.focus, Password_Form_State::Focus::Confirm);
  r.s.password_txt = "new one";
  r.s.confirm_txt = "new one";
  EXPECT_TRUE(r.OK());
  EXPECT_TRUE(r.s.closed);
  EXPECT_EQ(gDefaultFilePassword, "new one");
  EXPECT_EQ(Shown_Message_Log(), (std::vector<std::pair<basic::Int16, std::string>>{{546, "^1Missing"},
                                                                                    {546, "^1Mistyped"}}));
  EXPECT_TRUE(settings_.empty());  // OK keeps the change for this run only
}

TEST_F(PasswordTest, ClearingProtectionDropsThePlansPasswordAndTheDefault) {
  gFilePassword = "plan pw";
  gEnableFilePassword = -1;
  gDefaultFilePassword = "dflt";
  Password_Rules r;
  r.Load();
  r.Password_Chk_Click(false);
  EXPECT_FALSE(r.s.default_chk);
  EXPECT_FALSE(r.s.default_chk_enabled);
  EXPECT_TRUE(r.OK());  // no confirmation needed without a default
  EXPECT_EQ(gFilePassword, "");
  EXPECT_EQ(gEnableFilePassword, 0);
  EXPECT_EQ(gDefaultFilePassword, "");
}

TEST_F(PasswordTest, SaveAsDefaultKeepsThePasswordInTheSecretServiceNeverInTheSettings) {
  Password_Rules r;
  r.Load();
  r.Password_Chk_Click(true);
  r.Default_Chk_Click(true);
  r.s.password_txt = r.s.confirm_txt = "Seasonal#2017";
  r.Save_As_Default();
  EXPECT_EQ(settings_, (std::map<std::string, std::string>{{"Setup.Enable_File_Password", "-1"}}));
  EXPECT_EQ(stored_, "Seasonal#2017");
  EXPECT_EQ(Shown_Message_Log().back(), (std::pair<basic::Int16, std::string>{610, "^1password protection"}));
  EXPECT_EQ(Load_Default_Password(), "Seasonal#2017");

  // Without a secret service the dialog says so and the password lasts for the run only.
  service_ = false;
  stored_.clear();
  Password_Rules m;
  m.Load();
  EXPECT_TRUE(m.s.memory_only);
  m.s.confirm_txt = m.s.password_txt;
  m.Save_As_Default();
  EXPECT_EQ(stored_, "");
  EXPECT_EQ(gDefaultFilePassword, "Seasonal#2017");
  EXPECT_EQ(Shown_Message_Log().back().first, 587);
}

TEST_F(PasswordTest, CancelWarnsOnlyAfterAChange) {
  gDefaultFilePassword = "dflt";
  gEnableFilePassword = -1;
  Password_Rules look;
  look.Load();
  look.Cancel();
  EXPECT_TRUE(Shown_Message_Log().empty());
  Password_Rules change;
  change.Load();
  change.Default_Chk_Click(false);
  change.Cancel();
  EXPECT_EQ(Shown_Message_Log(), (std::vector<std::pair<basic::Int16, std::string>>{{666, "^1password protection"}}));
  EXPECT_EQ(gDefaultFilePassword, "dflt");
}
