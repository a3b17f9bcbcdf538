#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/basic/basic.h"

namespace plan_state {

namespace {

std::vector<Slot*>& Slot_List() {
  static std::vector<Slot*> list;
  return list;
}
// The plan's own slots, in registration order: what the resets and the kept plan walk.
std::vector<Slot*>& Plan_List() {
  static std::vector<Slot*> list;
  return list;
}
std::vector<std::unique_ptr<Slot>>& Owned() {
  static std::vector<std::unique_ptr<Slot>> owned;
  return owned;
}
bool& Captured() {
  static bool captured = false;
  return captured;
}
std::vector<Kept_Plan*>& Open_Plans() {
  static std::vector<Kept_Plan*> open;
  return open;
}

// A value that holds more than this is taken whole at the start of a plan read rather than copied
// before it: the cell store, the item stores, the custom subworksheets.
constexpr std::size_t kLarge = 64 * 1024;

void Ensure_Captured() {
  if (!Captured()) Capture_New_Plan();
}

}  // namespace

const std::vector<Slot*>& Slots() { return Slot_List(); }

void Fill_Flat(void* data, const void* fresh, std::size_t bytes) {
  if (bytes == 0) return;
  if (fresh)
    std::memcpy(data, fresh, bytes);
  else
    std::memset(data, 0, bytes);
}

void Add(std::unique_ptr<Slot> slot) {
  Slot_List().push_back(slot.get());
  if (slot->kind == Kind::Plan) Plan_List().push_back(slot.get());
  Owned().push_back(std::move(slot));
}

void Capture_New_Plan() {
  for (Slot* s : Plan_List()) s->Capture();
  Captured() = true;
}

void Forget_New_Plan() { Captured() = false; }

bool New_Plan_Captured() { return Captured(); }

void Reset_To_New_Plan() {
  Ensure_Captured();
  for (Slot* s : Plan_List()) s->Reset();
}

const Slot* Slot_At(const void* address) {
  const auto* a = static_cast<const unsigned char*>(address);
  for (const Slot* s : Slot_List()) {
    const auto* b = static_cast<const unsigned char*>(s->address);
    if (a >= b && a < b + std::max<std::size_t>(s->size, 1)) return s;
  }
  return nullptr;
}

std::shared_ptr<Kept_Plan> Keep_Plan(bool defer_large) {
  auto kept = std::make_shared<Kept_Plan>();
  kept->kept_.reserve(Plan_List().size());
  for (Slot* s : Plan_List()) {
    if (defer_large && (s->Takes_Whole() || s->Footprint() > kLarge))
      kept->deferred_.push_back(s);
    else
      kept->kept_.push_back(s->Keep());
  }
  Open_Plans().push_back(kept.get());
  return kept;
}

Kept_Plan* Open_Kept_Plan() { return Open_Plans().empty() ? nullptr : Open_Plans().back(); }

void Kept_Plan::Start_New_Plan() {
  Ensure_Captured();
  // What was left for now is taken whole (and gets its new value); what was copied gets its new
  // value.
  std::vector<Slot*> taken;
  taken.swap(deferred_);
  for (Slot* s : taken) kept_.push_back(s->Take());
  started_ = true;
  // Both lists follow the registration order: one walk passes over the slots taken.
  auto next_taken = taken.begin();
  for (Slot* s : Plan_List()) {
    if (next_taken != taken.end() && *next_taken == s) {
      ++next_taken;
      continue;
    }
    s->Reset();
  }
}

void Kept_Plan::Put_Back() {
  for (auto it = kept_.rbegin(); it != kept_.rend(); ++it)
    if (*it) (*it)->Put_Back();
  kept_.clear();
  deferred_.clear();
}

Kept_Plan::~Kept_Plan() {
  auto& open = Open_Plans();
  open.erase(std::remove(open.begin(), open.end(), this), open.end());
}

std::vector<std::string> Registrar::Split_Names(const char* names) {
  std::vector<std::string> out;
  std::string cur;
  int depth = 0;
  for (const char* p = names; *p; ++p) {
    const char c = *p;
    if (c == '(' || c == '<' || c == '[') ++depth;
    if (c == ')' || c == '>' || c == ']') --depth;
    if (c == ',' && depth == 0) {
      out.push_back(cur);
      cur.clear();
    } else if (c != ' ') {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

}  // namespace plan_state

// The error reporter's stack of routine names, one for the whole program.
namespace basic::detail {
KV_PROGRAM_STATE(routine_contexts);
}  // namespace basic::detail
