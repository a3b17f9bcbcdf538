// The forms runtime: key notation, the keystroke queue, the pending-events pump, popup menus and
// text measures.
#include "platform/forms/forms.h"
#include "platform/forms/modal_loop.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <vector>

namespace forms {

namespace {

struct Named_Key {
  Int16 vk;
  Int16 ch;
};

const std::map<std::string, Named_Key>& Key_Names() {
  static const std::map<std::string, Named_Key> names = {
      {"ENTER", {13, 13}}, {"ESC", {27, 27}},   {"ESCAPE", {27, 27}}, {"BS", {8, 8}},
      {"BACKSPACE", {8, 8}}, {"BKSP", {8, 8}}, {"DEL", {46, 0}},     {"DELETE", {46, 0}},
      {"HOME", {36, 0}},   {"END", {35, 0}},    {"LEFT", {37, 0}},    {"RIGHT", {39, 0}},
      {"UP", {38, 0}},     {"DOWN", {40, 0}},   {"PGUP", {33, 0}},    {"PGDN", {34, 0}},
      {"TAB", {9, 9}},     {"INSERT", {45, 0}}, {"INS", {45, 0}},
  };
  return names;
}

// The virtual key of a character and whether the keyboard needs Shift for it (US layout).
void Char_Code(char c, Int16& vk, bool& shifted) {
  unsigned char u = static_cast<unsigned char>(c);
  shifted = false;
  if (std::isupper(u)) {
    vk = static_cast<Int16>(u);
    shifted = true;
  } else if (std::islower(u)) {
    vk = static_cast<Int16>(std::toupper(u));
  } else if (std::isdigit(u)) {
    vk = static_cast<Int16>(u);
  } else {
    static const std::map<char, std::pair<Int16, bool>> others = {
        {' ', {32, false}}, {'-', {189, false}}, {'_', {189, true}}, {'=', {187, false}}, {'+', {187, true}},
        {'.', {190, false}}, {'>', {190, true}}, {',', {188, false}}, {'<', {188, true}}, {'/', {191, false}},
        {'?', {191, true}}, {'%', {53, true}},   {'$', {52, true}},   {'*', {56, true}},   {'(', {57, true}},
        {')', {48, true}},  {'&', {55, true}},   {'^', {54, true}},   {'#', {51, true}},   {'@', {50, true}},
        {'!', {49, true}},  {';', {186, false}}, {':', {186, true}},  {'\'', {222, false}}, {'"', {222, true}},
        {'[', {219, false}}, {']', {221, false}}, {'{', {219, true}}, {'}', {221, true}}, {'\\', {220, false}},
        {'|', {220, true}}, {'`', {192, false}}, {'~', {192, true}},
    };
    auto it = others.find(c);
    if (it == others.end()) {
      vk = 0;
      return;
    }
    vk = it->second.first;
    shifted = it->second.second;
  }
}

Key_Stroke Stroke_Of_Char(char c, Int16 shift) {
  Key_Stroke k;
  bool shifted;
  Char_Code(c, k.vk, shifted);
  k.shift = static_cast<Int16>(shift | (shifted ? 1 : 0));
  unsigned char u = static_cast<unsigned char>(c);
  if (shift & 4) {
    k.ch = 0;  // Alt combinations type no character
  } else if (shift & 2) {
    k.ch = std::isalpha(u) ? static_cast<Int16>(std::toupper(u) - 'A' + 1) : 0;
  } else if ((shift & 1) && std::isalpha(u)) {
    k.ch = static_cast<Int16>(std::toupper(u));
  } else {
    k.ch = static_cast<Int16>(u);
  }
  return k;
}

Key_Stroke Stroke_Of_Name(const Named_Key& n, Int16 shift) {
  Key_Stroke k{n.vk, shift, n.ch};
  if ((shift & 2) && n.vk == 8) k.ch = 127;  // Ctrl+Backspace types DEL
  if (shift & 4) k.ch = 0;
  return k;
}

std::deque<Key_Stroke>& Queue() {
  static std::deque<Key_Stroke> q;
  return q;
}
Key_Target& Target() {
  static Key_Target t;
  return t;
}
// The target Set_Key_Target installed, beneath every scope.
Key_Target& Base_Target() {
  static Key_Target t;
  return t;
}
// The live key target scopes, oldest first.
std::vector<Key_Target_Scope*>& Live_Key_Scopes() {
  static std::vector<Key_Target_Scope*> scopes;
  return scopes;
}
std::function<void()>& Pending_Hook() {
  static std::function<void()> h;
  return h;
}
std::function<void()>& Input_Hook() {
  static std::function<void()> h;
  return h;
}
std::function<void()>& Post_Hook() {
  static std::function<void()> h;
  return h;
}
int g_scope_depth = 0;
bool g_draining = false;

Menu_Item& Last_Menu() {
  static Menu_Item m;
  return m;
}
std::function<std::string(const Menu_Item&)>& Popup_Hook() {
  static std::function<std::string(const Menu_Item&)> h;
  return h;
}
int g_popups = 0;

Text_Measure& Measure() {
  static Text_Measure m;
  return m;
}

}  // namespace

std::vector<Key_Stroke> Parse_Keys(const std::string& keys) {
  std::vector<Key_Stroke> out;
  Int16 pending = 0;  // modifiers for the next key or group
  std::vector<Int16> groups;
  auto active = [&] {
    Int16 s = pending;
    for (Int16 g : groups) s = static_cast<Int16>(s | g);
    return s;
  };
  for (size_t i = 0; i < keys.size(); ++i) {
    char c = keys[i];
    if (c == '+' || c == '^' || c == '%') {
      pending = static_cast<Int16>(pending | (c == '+' ? 1 : c == '^' ? 2 : 4));
      continue;
    }
    if (c == '(') {
      groups.push_back(pending);
      pending = 0;
      continue;
    }
    if (c == ')') {
      if (groups.empty()) basic::Raise(basic::errIllegalCall);
      groups.pop_back();
      pending = 0;
      continue;
    }
    if (c == '~') {
      out.push_back(Stroke_Of_Name({13, 13}, active()));
      pending = 0;
      continue;
    }
    if (c == '{') {
      size_t close = keys.find('}', i + 2);
      if (i + 1 < keys.size() && keys[i + 1] == '}') close = keys.find('}', i + 2);
      if (close == std::string::npos) basic::Raise(basic::errIllegalCall);
      std::string inside = keys.substr(i + 1, close - i - 1);
      i = close;
      std::string name = inside;
      long count = 1;
      size_t blank = inside.find(' ');
      if (blank != std::string::npos && blank > 0) {
        name = inside.substr(0, blank);
        count = std::atol(inside.c_str() + blank + 1);
      }
      std::string upper;
      for (char n : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(n)));
      Key_Stroke k;
      auto it = Key_Names().find(upper);
      if (it != Key_Names().end()) {
        k = Stroke_Of_Name(it->second, active());
      } else if (upper.size() >= 2 && upper[0] == 'F' && std::isdigit(static_cast<unsigned char>(upper[1]))) {
        int f = std::atoi(upper.c_str() + 1);
        if (f < 1 || f > 16) basic::Raise(basic::errIllegalCall);
        k = Key_Stroke{static_cast<Int16>(111 + f), active(), 0};
      } else if (name.size() == 1) {
        k = Stroke_Of_Char(name[0], active());
      } else {
        basic::Raise(basic::errIllegalCall);
      }
      for (long n = 0; n < count; ++n) out.push_back(k);
      pending = 0;
      continue;
    }
    out.push_back(Stroke_Of_Char(c, active()));
    pending = 0;
  }
  if (!groups.empty()) basic::Raise(basic::errIllegalCall);
  return out;
}

Key_Stroke Char_Key(char c) { return Stroke_Of_Char(c, 0); }

namespace {
// The keys go to the newest live scope, else to the installed target.
void Choose_Key_Target() {
  const auto& scopes = Live_Key_Scopes();
  Target() = scopes.empty() ? Base_Target() : scopes.back()->Scope_Target();
}
}  // namespace

void Set_Key_Target(Key_Target target) {
  Base_Target() = std::move(target);
  Choose_Key_Target();
}

Key_Target_Scope::Key_Target_Scope(Key_Target target) : target_(std::move(target)) {
  Live_Key_Scopes().push_back(this);
  Choose_Key_Target();
}
Key_Target_Scope::~Key_Target_Scope() {
  auto& scopes = Live_Key_Scopes();
  scopes.erase(std::remove(scopes.begin(), scopes.end(), this), scopes.end());
  Choose_Key_Target();
}
void Key_Target_Scope::Pass_On(const Key_Stroke& key) const {
  const auto& scopes = Live_Key_Scopes();
  const auto at = std::find(scopes.begin(), scopes.end(), this);
  // A copy: the target may end its own scope while it takes the key.
  Key_Target beneath = at != scopes.end() && at != scopes.begin() ? (*(at - 1))->Scope_Target() : Base_Target();
  if (beneath) beneath(key);
}

size_t Queued_Key_Count() { return Queue().size(); }

void Drain_Keys() {
  if (g_draining) return;  // the outer drain goes on with the keys queued meanwhile
  g_draining = true;
  try {
    while (!Queue().empty()) {
      Key_Stroke k = Queue().front();
      Queue().pop_front();
      if (Target()) {
        Input_Scope scope;
        // A copy: the target may end a key target scope (its window closes) while it takes the key.
        const Key_Target target = Target();
        target(k);
      }
    }
  } catch (...) {
    g_draining = false;
    throw;
  }
  g_draining = false;
}

void Send_Keys(const std::string& keys, Int16 wait) {
  std::vector<Key_Stroke> strokes = Parse_Keys(keys);
  if (wait != 0) {
    // Delivered now, ahead of anything queued before: the sender reads the result at once.
    std::deque<Key_Stroke> earlier;
    earlier.swap(Queue());
    bool was_draining = g_draining;
    g_draining = false;
    for (const Key_Stroke& k : strokes) Queue().push_back(k);
    Drain_Keys();
    g_draining = was_draining;
    for (const Key_Stroke& k : earlier) Queue().push_back(k);
    if (Pending_Hook()) Pending_Hook()();
    return;
  }
  for (const Key_Stroke& k : strokes) Queue().push_back(k);
  if (g_scope_depth == 0 && !g_draining && Post_Hook()) Post_Hook()();
}

void Do_Events() {
  Drain_Keys();
  if (Pending_Hook()) Pending_Hook()();
}

void Do_Events_With_Input() {
  Drain_Keys();
  if (Input_Hook()) Input_Hook()();
  else if (Pending_Hook()) Pending_Hook()();
}

void Set_Pending_Events_Hook(std::function<void()> hook) { Pending_Hook() = std::move(hook); }
void Set_Input_Events_Hook(std::function<void()> hook) { Input_Hook() = std::move(hook); }
void Set_Post_Hook(std::function<void()> hook) { Post_Hook() = std::move(hook); }

Input_Scope::Input_Scope() { ++g_scope_depth; }

Input_Scope::~Input_Scope() {
  if (--g_scope_depth == 0 && !g_draining) {
    try {
      Drain_Keys();
    } catch (...) {
      // A handler's error was reported where it happened; the queue stays consistent.
    }
  }
}

Modal_Loop_Scope::Modal_Loop_Scope()
    : depth_(g_scope_depth), draining_(g_draining), earlier_(Queue().begin(), Queue().end()) {
  Queue().clear();
  g_scope_depth = 0;
  g_draining = false;
}

Modal_Loop_Scope::~Modal_Loop_Scope() {
  Queue().assign(earlier_.begin(), earlier_.end());
  g_scope_depth = depth_;
  g_draining = draining_;
}

void Type_Keys(const std::string& keys) {
  for (const Key_Stroke& k : Parse_Keys(keys)) {
    Input_Scope scope;
    if (const Key_Target target = Target()) target(k);
  }
}

std::string Popup_Menu(const Menu_Item& menu) {
  ++g_popups;
  Last_Menu() = menu;
  if (Popup_Hook()) return Popup_Hook()(menu);
  return Popup_Answer();
}

void Set_Popup_Hook(std::function<std::string(const Menu_Item&)> hook) { Popup_Hook() = std::move(hook); }
const Menu_Item& Last_Popup_Menu() { return Last_Menu(); }
std::string& Popup_Answer() {
  static std::string answer;
  return answer;
}
int Popup_Count() { return g_popups; }

// The fallback measure: every character half the font size wide, a line 1.2 times its size high.
double Text_Width(const Font_Spec& font, const std::string& text) {
  if (Measure().width) return Measure().width(font, text);
  return static_cast<double>(text.size()) * font.size * 0.5 * 20;
}

double Text_Height(const Font_Spec& font, const std::string& text) {
  if (Measure().height) return Measure().height(font, text);
  long lines = 1;
  for (char c : text)
    if (c == '\n') ++lines;
  return static_cast<double>(lines) * font.size * 1.2 * 20;
}

void Set_Text_Measure(Text_Measure measure) { Measure() = std::move(measure); }

// ---- the clipboard ------------------------------------------------------------------------------

namespace {
struct Memory_Clipboard {
  std::string text, link;
};
Memory_Clipboard& Memory_Clip() {
  static Memory_Clipboard clip;
  return clip;
}
Clipboard_Backend Memory_Backend() {
  return Clipboard_Backend{
      [] { Memory_Clip() = Memory_Clipboard{}; },
      [](const std::string& t) { Memory_Clip().text = t; },
      [] { return Memory_Clip().text; },
      [](const std::string& l) { Memory_Clip().link = l; },
      [] { return Memory_Clip().link; }};
}
Clipboard_Backend& Clip_Backend() {
  static Clipboard_Backend backend = Memory_Backend();
  return backend;
}
}  // namespace

void Set_Clipboard_Backend(Clipboard_Backend backend) {
  Clip_Backend() = backend.clear ? std::move(backend) : Memory_Backend();
}
void Clipboard_Clear() { Clip_Backend().clear(); }
void Clipboard_Set_Text(const std::string& text) { Clip_Backend().set_text(text); }
void Clipboard_Set_Link(const std::string& reference) { Clip_Backend().set_link(reference); }
std::string Clipboard_Text() { return Clip_Backend().text(); }
std::string Clipboard_Link() {
  std::string link = Clip_Backend().link();
  // A range copied in the partner spreadsheet itself is pasted as a link as well.
  if (link.empty() && Clip_Backend().office_link) link = Office_Range_Link(Clip_Backend().office_link());
  return link;
}

namespace {

// "A1" or "$B$12": its row and column (1 and up); false for anything else.
bool A1_Cell(const std::string& text, long& row, long& col) {
  size_t i = 0;
  if (i < text.size() && text[i] == '$') ++i;
  col = 0;
  const size_t letters = i;
  while (i < text.size() && std::isupper(static_cast<unsigned char>(text[i])) && i - letters < 3)
    col = col * 26 + (text[i++] - 'A' + 1);
  if (i == letters) return false;
  if (i < text.size() && text[i] == '$') ++i;
  const size_t digits = i;
  row = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && i - digits < 7)
    row = row * 10 + (text[i++] - '0');
  return i > digits && i == text.size() && row >= 1 && col >= 1;
}

// A file URL's path with its %XX escapes decoded; false for another kind of URL or a bad escape.
bool File_Url_Path(const std::string& url, std::string& path) {
  const std::string scheme = "file://";
  if (url.compare(0, scheme.size(), scheme) != 0) return false;
  path.clear();
  for (size_t i = scheme.size(); i < url.size(); ++i) {
    if (url[i] != '%') {
      path += url[i];
      continue;
    }
    if (i + 2 >= url.size() || !std::isxdigit(static_cast<unsigned char>(url[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(url[i + 2])))
      return false;
    path += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
    i += 2;
  }
  return !path.empty() && path[0] == '/';
}

}  // namespace

std::string Office_Range_Link(const std::string& data) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t nul; (nul = data.find('\0', start)) != std::string::npos; start = nul + 1)
    fields.push_back(data.substr(start, nul - start));
  if (fields.size() < 3 || fields[0] != "soffice") return "";
  std::string path = fields[1];
  if (path.rfind("file://", 0) == 0 && !File_Url_Path(fields[1], path)) return "";
  const size_t slash = path.rfind('/');
  if (path.empty() || path[0] != '/' || slash == std::string::npos || slash + 1 >= path.size()) return "";
  for (char c : path)
    if (static_cast<unsigned char>(c) < 32 || c == '[' || c == ']' || c == '|' || c == '!') return "";
  // The item: the sheet (quoted when it must be, a quote doubled inside), a dot, the range.
  const std::string& item = fields[2];
  std::string sheet;
  size_t at = 0;
  if (!item.empty() && item[0] == '\'') {
    for (at = 1; at < item.size(); ++at) {
      if (item[at] != '\'') {
        sheet += item[at];
      } else if (at + 1 < item.size() && item[at + 1] == '\'') {
        sheet += '\'';
        ++at;
      } else {
        break;
      }
    }
    if (at >= item.size()) return "";
    ++at;
  } else {
    at = item.find('.');
    if (at == std::string::npos) return "";
    sheet = item.substr(0, at);
  }
  if (sheet.empty() || at >= item.size() || item[at] != '.') return "";
  for (char c : sheet)
    if (static_cast<unsigned char>(c) < 32 || c == '[' || c == ']' || c == '|' || c == '!') return "";
  std::string range = item.substr(at + 1);
  // The second corner may carry the sheet again ("Sheet1.A1:Sheet1.B2").
  const size_t colon = range.find(':');
  std::string first = range.substr(0, colon), second = colon == std::string::npos ? "" : range.substr(colon + 1);
  const size_t dot = second.rfind('.');
  if (dot != std::string::npos) second = second.substr(dot + 1);
  long r1, c1, r2, c2;
  if (!A1_Cell(first, r1, c1)) return "";
  std::string reference = "R" + std::to_string(r1) + "C" + std::to_string(c1);
  if (colon != std::string::npos) {
    if (!A1_Cell(second, r2, c2)) return "";
    if (r2 != r1 || c2 != c1) reference += ":R" + std::to_string(r2) + "C" + std::to_string(c2);
  }
  return "EXCEL|" + path.substr(0, slash) + "/[" + path.substr(slash + 1) + "]" + sheet + "!" + reference;
}

void Reset_Forms_Runtime() {
  Memory_Clip() = Memory_Clipboard{};
  Clip_Backend() = Memory_Backend();
  Queue().clear();
  Target() = nullptr;
  Base_Target() = nullptr;
  Live_Key_Scopes().clear();
  Pending_Hook() = nullptr;
  Input_Hook() = nullptr;
  Post_Hook() = nullptr;
  Popup_Hook() = nullptr;
  Last_Menu() = Menu_Item{};
  Popup_Answer().clear();
  g_popups = 0;
  g_scope_depth = 0;
  g_draining = false;
  Measure() = Text_Measure{};
}

}  // namespace forms
