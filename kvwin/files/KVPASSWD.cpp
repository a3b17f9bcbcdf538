// The rules of the Password Protect dialog.
#include "kvwin/files/KVPASSWD.h"

#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVSECRET.h"
#include "kvwin/mainwindow/KVMODES.h"

const char* const kMemoryOnlyNote =
    "No secret service is running on this desktop, so the default password is kept only until you close the program.";

namespace {
bool no_writer(const std::string&, const std::string&, const std::string&) { return false; }
}  // namespace

std::function<bool(const std::string&, const std::string&, const std::string&)>& Password_Settings_Writer() {
  static std::function<bool(const std::string&, const std::string&, const std::string&)> writer = no_writer;
  return writer;
}
void Reset_Password_Settings_Writer() { Password_Settings_Writer() = no_writer; }

std::function<void()>& Password_Dialog_Hook() {
  static std::function<void()> hook;
  return hook;
}

void Menu_Password_Click() {
  ++gModalCount;
  if (Password_Dialog_Hook()) Password_Dialog_Hook()();
  --gModalCount;
}

void Password_Rules::Load(bool visible) {
  Busy_Cursor_On();
  visible_ = false;
  s = Password_Form_State{};
  s.memory_only = !Secret_Store_Available();
  // 2-4. Setting a check box runs its click handling.
  Password_Chk_Click(!Trim_Nul(gFilePassword).empty() || gEnableFilePassword != 0);
  Default_Chk_Click(!gDefaultFilePassword.empty());
  s.password_txt = gDefaultFilePassword;
  s.confirm_txt.clear();
  visible_ = visible;
  Busy_Cursor_Off();
}

void Password_Rules::Password_Chk_Click(bool ticked) {
  s.password_chk = ticked;
  s.default_chk_enabled = ticked;
  if (!ticked && s.default_chk) Default_Chk_Click(false);
}

void Password_Rules::Default_Chk_Click(bool ticked) {
  s.default_chk = ticked;
  s.texts_enabled = ticked;
  s.password_txt.clear();
  s.confirm_txt.clear();
  if (ticked) {
    s.password_lbl = "&Password:";
    s.confirm_lbl = "Confir&m:";
    if (visible_) s.focus = Password_Form_State::Focus::Password;
  } else {
    s.password_lbl = "Password:";
    s.confirm_lbl = "Confirm:";
  }
}

bool Password_Rules::accept(bool closing) {
  if (s.default_chk && s.confirm_txt != s.password_txt) {
    if (!s.confirm_txt.empty()) {
      Show_Message(546, "^1Mistyped");
      s.confirm_txt.clear();
    } else {
      Show_Message(546, "^1Missing");
    }
    s.focus = Password_Form_State::Focus::Confirm;
    return false;
  }
  gEnableFilePassword = s.password_chk ? basic::True : basic::False;
  if (!s.password_chk) gFilePassword.clear();
  gDefaultFilePassword = s.default_chk ? s.password_txt : std::string();
  if (closing) s.closed = true;
  return true;
}

bool Password_Rules::OK() { return accept(true); }

void Password_Rules::Save_As_Default() {
  if (!accept(false)) return;
  bool ok = Password_Settings_Writer()("Setup", "Enable_File_Password", gEnableFilePassword != 0 ? "-1" : "0");
  // The password itself goes to the secret service, never to the settings file.
  if (ok) ok = Store_Default_Password(gDefaultFilePassword);
  Show_Message(ok ? 610 : 587, ok ? "^1password protection" : "");
  s.closed = true;
}

void Password_Rules::Cancel() {
  bool changed = s.default_chk != !gDefaultFilePassword.empty() || s.password_chk != (gEnableFilePassword != 0) ||
                 s.password_txt != gDefaultFilePassword;
  if (changed) Show_Message(666, "^1password protection");
  s.closed = true;
}
