#pragma once
// The forms runtime pieces the windows call: the keystroke queue behind Send_Keys, the "let pending
// events run" pump, popup menus, text measures in twips and the input scope that hands queued keys
// on after the handler that sent them has returned.
//
// Keystrokes go only to the program's own active window: the window layer installs the target
// (the active worksheet window's grid), nothing is ever sent to another program.
//
// Key notation: characters stand for themselves; "+" Shift, "^" Ctrl, "%" Alt apply to the next
// key or to a group in parentheses ("+({RIGHT 3})"); "~" is Enter; braces name keys and may give a
// repeat count: {ENTER} {ESC} {BS} {DEL} {HOME} {END} {LEFT} {RIGHT} {UP} {DOWN} {PGUP} {PGDN}
// {TAB} {F1}..{F16}, {+} {^} {%} {~} {(} {)} {{} {}} for the characters themselves.

#include <functional>
#include <string>
#include <vector>

#include "platform/basic/basic.h"

namespace forms {

using basic::Int16;

// One keystroke: the virtual-key code, the shift state (1 Shift, 2 Ctrl, 4 Alt) and the character
// the key types (0 for keys that type none).
struct Key_Stroke {
  Int16 vk = 0;
  Int16 shift = 0;
  Int16 ch = 0;
  bool operator==(const Key_Stroke& o) const { return vk == o.vk && shift == o.shift && ch == o.ch; }
};

// Parses a key string; an unknown key name or an unclosed brace or group is run-time error 5.
std::vector<Key_Stroke> Parse_Keys(const std::string& keys);
// The keystroke of one character typed without modifiers (what the keyboard gives for it).
Key_Stroke Char_Key(char c);

// ---- the queue ---------------------------------------------------------------------------------
// Where queued keys go (the active window's grid). Without a target queued keys are dropped.
using Key_Target = std::function<void(const Key_Stroke&)>;
void Set_Key_Target(Key_Target target);
// Sends queued keys to another target while it lives (a modal dialog's grid), then gives them back
// to the target beneath it. Scopes stack: the newest live scope takes the keys, and a scope that
// ends, in whatever order, leaves the others as they were (the target Set_Key_Target installs lies
// beneath them all).
class Key_Target_Scope {
 public:
  explicit Key_Target_Scope(Key_Target target);
  ~Key_Target_Scope();
  Key_Target_Scope(const Key_Target_Scope&) = delete;
  Key_Target_Scope& operator=(const Key_Target_Scope&) = delete;
  // Hands a key on to the target beneath this scope (keys the scope's window does not take while
  // another window is the active one).
  void Pass_On(const Key_Stroke& key) const;
  const Key_Target& Scope_Target() const { return target_; }

 private:
  Key_Target target_;
};
// Queues the keys; with wait set (-1) they are delivered, and pending events run, before it returns.
// Without wait they are delivered when the outermost input scope ends, or by the next Do_Events.
void Send_Keys(const std::string& keys, Int16 wait);
// Keys waiting in the queue (tests).
size_t Queued_Key_Count();
// Delivers every queued key in the order sent (keys that their handlers queue meanwhile follow).
void Drain_Keys();
// Lets pending events run: the queued keys, then the toolkit's own events (hook).
void Do_Events();
void Set_Pending_Events_Hook(std::function<void()> hook);
// Lets pending events run with the user's input among them (clicks and keys): the pause of a
// print job or a preview render between its pages, where the user's Cancel is to act. The input
// hook serves when installed, else the pending-events hook.
void Do_Events_With_Input();
void Set_Input_Events_Hook(std::function<void()> hook);
// Asks for a later drain when keys are queued outside any input scope (the toolkit posts one).
void Set_Post_Hook(std::function<void()> hook);

// Marks the handling of one input event: keys sent inside it go on when the outermost scope ends.
class Input_Scope {
 public:
  Input_Scope();
  ~Input_Scope();
  Input_Scope(const Input_Scope&) = delete;
  Input_Scope& operator=(const Input_Scope&) = delete;
};
// Delivers the keys of a key string to the target, each in its own input scope (tests and the
// command keys of menus that type into a window).
void Type_Keys(const std::string& keys);

// ---- popup menus --------------------------------------------------------------------------------
struct Menu_Item {
  std::string name;     // the control name ("Menu_Popup_Copy")
  std::string caption;  // "&Copy"
  bool enabled = true;
  bool visible = true;
  std::vector<Menu_Item> items;  // a submenu
  bool is_default = false;       // the menu's default item (shown bold)
};
// Shows the menu at the pointer and returns the name of the item chosen ("" when none). The window
// layer installs the toolkit's menu; without it the menu is recorded and Popup_Answer() is chosen.
std::string Popup_Menu(const Menu_Item& menu);
void Set_Popup_Hook(std::function<std::string(const Menu_Item&)> hook);
const Menu_Item& Last_Popup_Menu();
std::string& Popup_Answer();
int Popup_Count();

// ---- text measures --------------------------------------------------------------------------------
struct Font_Spec {
  std::string name = "MS Sans Serif";
  double size = 8;
  bool bold = false;
  bool italic = false;
};
// Width and height of a text in twips in the font (a form's TextWidth / TextHeight). The window
// layer installs font metrics; the fallback is a fixed-pitch estimate (tests without a screen).
double Text_Width(const Font_Spec& font, const std::string& text);
double Text_Height(const Font_Spec& font, const std::string& text);
struct Text_Measure {
  std::function<double(const Font_Spec&, const std::string&)> width;
  std::function<double(const Font_Spec&, const std::string&)> height;
};
void Set_Text_Measure(Text_Measure measure);
// The screen's twips per pixel (15 at 96 dots per inch).
constexpr double kTwipsPerPixelX = 15;
constexpr double kTwipsPerPixelY = 15;

// ---- the clipboard ------------------------------------------------------------------------------
// The desktop's clipboard as the program uses it: plain text (Windows-1252 bytes, lines ended by
// CR LF) and the link reference of copied cells ("KVWIN|topic!Link(n)") in a format of our own.
// The window layer installs the toolkit's clipboard; the fallback keeps both in memory (tests).
struct Clipboard_Backend {
  std::function<void()> clear;
  std::function<void(const std::string&)> set_text;
  std::function<std::string()> text;
  std::function<void(const std::string&)> set_link;
  std::function<std::string()> link;
  // The link another program put on the desktop's clipboard, as it wrote it (an office suite's
  // "Link" format: program, document and item separated by NULs); empty when none.
  std::function<std::string()> office_link = nullptr;
};
void Set_Clipboard_Backend(Clipboard_Backend backend);
// Empties the clipboard (both formats).
void Clipboard_Clear();
// Puts a text or a link reference on the clipboard beside what it already holds.
void Clipboard_Set_Text(const std::string& text);
void Clipboard_Set_Link(const std::string& reference);
// What the clipboard holds in either format ("" when none).
std::string Clipboard_Text();
std::string Clipboard_Link();
// The link reference of the spreadsheet partner ("EXCEL|<folder>/[<file>]<sheet>!R1C1:R2C2") for a
// range copied in the office suite's spreadsheet, from its "Link" format ("soffice", the document's
// path or file URL, "<sheet>.A1:B2", each ended by a NUL); empty for anything else, so that a
// malformed or foreign entry is never taken as a link.
std::string Office_Range_Link(const std::string& data);

// Back to the start: queue empty, no target, no hooks but the fallbacks (tests).
void Reset_Forms_Runtime();

}  // namespace forms
