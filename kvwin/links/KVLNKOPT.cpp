// The Link Options dialog's rules.
#include "kvwin/links/KVLNKOPT.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSETTINGS.h"

using basic::Int16;

basic::Int16 gExpandLinkColumns = 0;
KV_WORKING_STATE(gExpandLinkColumns);

namespace {

constexpr char kInch = '"';
// A timeout whose tenths of a second no longer fit a 16-bit count.
constexpr int kLongestTimeout = 3276;

int First_Entry(const Link_Options_Form& f) { return f.expand ? 1 : 5; }
int Last_Entry(const Link_Options_Form& f) { return f.expand ? gColumnCount : 15; }

std::string Timeout_Text(int seconds) { return std::to_string(seconds) + kInch; }

// The leading number of the text; 0 when it has none, or when it is too large for the mode (a
// pasted number beyond the 16-bit range, or a timeout whose tenths do not fit).
int Option_Value(const Link_Options_Form& f, const std::string& text) {
  const double v = basic::Val(text);
  if (v >= 32767.5 || v <= -32768.5) return 0;
  const int n = basic::CInt(v);
  if (!f.expand && n > kLongestTimeout) return 0;
  return n;
}

void Select_Entry(Link_Options_Form& f, int value) {
  f.entry = -1;
  int position = 0;
  for (int i = First_Entry(f); i <= Last_Entry(f); ++i, ++position)
    if (i == value) f.entry = position;
}

}  // namespace

basic::Int16 Own_Link_Timeout() { return static_cast<Int16>(std::clamp(gLinkTimeout * 10, 1, 32767)); }

void Load_Link_Options(Link_Options_Form& f) {
  // 1.
  Busy_Cursor_On();
  f = Link_Options_Form{};
  f.expand = gExpandLinkColumns != 0;
  if (f.expand) {
    // 2.
    f.help_topic = kExpandLinksHelpTopic;
    f.caption = "Expand Links";
    f.check_visible = false;
    f.save_visible = false;
    f.label = "&Number of Columns to Expand by:";
    for (int i = 1; i <= gColumnCount; ++i) f.entries.push_back(std::to_string(i));
    f.text = "1";
    f.entry = f.entries.empty() ? -1 : 0;
  } else {
    // 3.
    f.text = Timeout_Text(gLinkTimeout);
    for (int i = 5; i <= 15; ++i) f.entries.push_back(Timeout_Text(i));
    Select_Entry(f, static_cast<int>(basic::Val(f.text)));
    f.check_visible = gOnlineMode == 0;
    f.checked = gLinkSaveSame != 0;
  }
  // 4.
  Busy_Cursor_Off();
}

bool Link_Option_Key(const Link_Options_Form& f, std::string& text, int& caret, int& selection, char key) {
  const int limit = f.expand ? 2 : 3;
  // 1.
  if (key == '\b') return true;
  if (key < '0' || key > '9') return false;
  // 2.
  if (caret < limit && (static_cast<int>(text.size()) < limit || selection > 0)) return true;
  // 3. The last place is typed over.
  text = text.substr(0, limit - 1);
  caret = limit - 1;
  selection = 0;
  return true;
}

void Validate_Link_Option(Link_Options_Form& f) {
  // 1.
  if (f.check_running) return;
  f.check_running = true;
  f.value_invalid = false;
  // 2.
  const int v = Option_Value(f, f.text);
  if (v > 0) {
    // 3. Any positive value stands; only the list's own numbers are selected there.
    f.text = std::to_string(v);
    if (!f.expand) f.text += kInch;
    Select_Entry(f, v);
  } else {
    // 4.
    if (!f.text.empty()) {
      Show_Message(771, f.expand ? "^1Expand Link Columns" : "^1Link Timeout");
      f.value_invalid = true;
    }
    if (f.expand) {
      f.text = "1";
      f.entry = f.entries.empty() ? -1 : 0;
    } else {
      f.text = Timeout_Text(gLinkTimeout);
      Select_Entry(f, gLinkTimeout);
    }
    f.focus_box = true;
  }
  // 5.
  f.check_running = false;
}

void Apply_Link_Options(Link_Options_Form& f) {
  // 1.
  Validate_Link_Option(f);
  if (f.value_invalid) {
    f.focus_box = true;
    return;
  }
  const Int16 v = static_cast<Int16>(Option_Value(f, f.text));
  if (f.expand) {
    // 2.
    gExpandLinkColumns = v;
  } else {
    // 3. The program's own conversations take the timeout from it (Own_Link_Timeout).
    gLinkTimeout = v;
    gLinkSaveSame = f.checked ? basic::True : basic::False;
  }
  // 4.
  if (!f.saving_default) f.unload = true;
}

void Save_Link_Options(Link_Options_Form& f) {
  // 1.
  Validate_Link_Option(f);
  if (f.value_invalid) {
    f.focus_box = true;
    return;
  }
  // 2.
  f.saving_default = true;
  Apply_Link_Options(f);
  // 3.
  const bool timeout_written = Ini_Write("Setup", "Link_Timeout", std::to_string(gLinkTimeout));
  const bool save_same_written = Ini_Write("Setup", "Link_Save_Same", std::to_string(gLinkSaveSame));
  // 4.
  if (timeout_written && save_same_written) {
    Show_Message(610, "^1link option");
  } else {
    Show_Message(587, "");
  }
  // 5.
  f.unload = true;
  f.saving_default = false;
}

void Leave_Link_Options(Link_Options_Form& f) {
  // 1.
  if (!f.expand) {
    if (static_cast<int>(basic::Val(f.text)) != gLinkTimeout || f.checked != (gLinkSaveSame != 0))
      Show_Message(666, "^1link option");
  } else {
    // 2.
    gExpandLinkColumns = 0;
  }
  // 3.
  f.unload = true;
}
