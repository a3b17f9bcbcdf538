#pragma once
// Whose each global is. Every variable of the program says so next to its definition, with one of
// the macros below:
//
//   KV_PLAN_STATE(a, b, ...)     it belongs to the open plan. New Client File gives it its new-plan
//                                value, a plan read starts from that value, and a refused read puts
//                                the open plan's value back.
//   KV_PLAN_STATE_NEW(a, fn)     the same, with the new-plan value set by fn(a) instead of the value
//                                the variable has when the program's empty plan is built.
//   KV_PROGRAM_STATE(a, ...)     the program's own: settings, windows, the message and caption files,
//                                caches, hooks. No plan command touches it through the registry.
//   KV_WORKING_STATE(a, ...)     lives for one command, read, calculation or dialog (its scratch and
//                                flags), and is set afresh by the code that uses it.
//   KV_FIXED_TABLE(a, ...)       a table the program fills once (or never) and only reads.
//
// The new-plan value of a plan variable is the value it has when the program has built its empty
// plan (`Capture_New_Plan`, called by the start-up once the tables are laid out and before the first
// plan is opened or made). A harness that never calls it gets the state before the first reset.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/basic/basic.h"

namespace plan_state {

enum class Kind : unsigned char { Plan, Program, Working, Fixed };

// One registered variable, as the check of the library's globals and the plan commands see it.
class Slot {
 public:
  virtual ~Slot() = default;
  // Plan variables only.
  virtual void Capture() {}                 // the current value becomes the new-plan value
  virtual void Reset() {}                   // the new-plan value is given to the variable
  virtual std::size_t Footprint() const { return size; }  // bytes the value holds
  class Kept {
   public:
    virtual ~Kept() = default;
    virtual void Put_Back() = 0;
  };
  virtual std::unique_ptr<Kept> Keep() { return nullptr; }  // a copy of the value
  virtual std::unique_ptr<Kept> Take() { return nullptr; }  // the value itself; the variable gets the new-plan value
  // Whether `Take` gives the variable its whole new-plan value (a copy of the captured one), so that
  // a plan read may take the value rather than copy it.
  virtual bool Takes_Whole() const { return false; }

  std::string name;
  const char* file = "";
  Kind kind = Kind::Program;
  const void* address = nullptr;
  std::size_t size = 0;
};

const std::vector<Slot*>& Slots();
// A flat table's new-plan value put over its buffer: `fresh` (bytes of the same size), or zero
// when `fresh` is null, at a cost that follows what the plan wrote to a large table.
void Fill_Flat(void* data, const void* fresh, std::size_t bytes);
void Add(std::unique_ptr<Slot> slot);

// The program's empty plan: every plan variable's current value becomes its new-plan value.
void Capture_New_Plan();
// Forget the captured values (a test's fixture builds another empty plan).
void Forget_New_Plan();
bool New_Plan_Captured();
// Every plan variable gets its new-plan value (New Client File, a plan read).
void Reset_To_New_Plan();
// The registered slot that holds the address, or nullptr.
const Slot* Slot_At(const void* address);

// The open plan kept while something may fail: `Keep_Plan` copies the plan's variables; with
// `defer_large`, the large ones (the cell store, the item stores, the custom subworksheets) and
// every one whose new-plan value is a whole captured copy are not copied but taken whole by
// `Start_New_Plan`, which gives every plan variable its new-plan value (the start of a plan read). `Put_Back` returns the kept plan; dropping it keeps the new.
class Kept_Plan {
 public:
  Kept_Plan() = default;
  ~Kept_Plan();
  Kept_Plan(const Kept_Plan&) = delete;
  Kept_Plan& operator=(const Kept_Plan&) = delete;
  void Start_New_Plan();
  void Put_Back();
  bool Started_New() const { return started_; }

 private:
  friend std::shared_ptr<Kept_Plan> Keep_Plan(bool defer_large);
  std::vector<std::unique_ptr<Slot::Kept>> kept_;
  std::vector<Slot*> deferred_;
  bool started_ = false;
};
std::shared_ptr<Kept_Plan> Keep_Plan(bool defer_large);
// The innermost kept plan not yet put back or dropped, or nullptr.
Kept_Plan* Open_Kept_Plan();

// ---- registration ----------------------------------------------------------------------------

// Bytes a value holds, its own and those it points to (a guess for types that do not say).
template <int N>
struct Rank : Rank<N - 1> {};
template <>
struct Rank<0> {};
template <class T>
std::size_t Bytes_Held(const T& v);
template <class T>
std::size_t Held(const T&, Rank<0>) {
  return sizeof(T) + 4096;
}
template <class T, std::enable_if_t<std::is_trivially_copyable_v<T>, int> = 0>
std::size_t Held(const T&, Rank<1>) {
  return sizeof(T);
}
inline std::size_t Held(const std::string& s, Rank<2>) { return sizeof(s) + s.capacity(); }
template <class T, class A>
std::size_t Held(const std::vector<T, A>& v, Rank<2>) {
  std::size_t n = sizeof(v) + v.capacity() * sizeof(T);
  if constexpr (!std::is_trivially_copyable_v<T>)
    for (const T& x : v) n += Bytes_Held(x) - sizeof(T);
  return n;
}
template <class T>
auto Held(const T& v, Rank<2>) -> decltype(v.storage(), std::size_t()) {
  return sizeof(T) + Bytes_Held(v.storage());
}
template <class T>
std::size_t Bytes_Held(const T& v) {
  if constexpr (std::is_trivially_copyable_v<T>) return sizeof(T);
  else return Held(v, Rank<2>{});
}

// A value held in one flat buffer of plain elements (a basic::Array of numbers), which a reset can
// overwrite in place instead of building anew.
template <class T>
struct Flat_Array : std::false_type {};
template <class E, int N>
struct Flat_Array<basic::Array<E, N>> : std::bool_constant<std::is_trivially_copyable_v<E>> {};
// A large table of numbers, whose writes the table follows by chunks: a reset, a copy kept for a
// read and the new plan's value put back touch only the chunks the plans wrote (the cell store,
// the K-1 blocks, the item stores hold a plan's few values in tables of millions of cells).
template <class T>
struct Followed_Array : std::false_type {};
template <class E, int N>
struct Followed_Array<basic::Array<E, N>> : std::bool_constant<std::is_arithmetic_v<E>> {};
constexpr std::size_t kFollowedBytes = 64 * 1024;
// A table of such tables (a state specification's brackets): each inner table of some size follows
// its own writes, and a copy of the whole copies each inner table's written chunks.
template <class T>
struct Followed_Inner : std::false_type {};
template <class E, int M, int N>
struct Followed_Inner<basic::Array<basic::Array<E, M>, N>> : std::bool_constant<std::is_arithmetic_v<E>> {};
constexpr std::size_t kFollowedInnerBytes = 4 * 1024;
// A value whose copy over another of its shape allocates nothing: plain data, a flat table, a table
// of flat tables. A table of records of a fixed shape whose copy stays cheap only over a spare of
// its own may say so where the record is declared (a specialization of Keeps_Spare).
template <class T>
struct Keeps_Spare : std::false_type {};
template <class T>
struct Plain_Spare : std::bool_constant<std::is_trivially_copyable_v<T> || Flat_Array<T>::value ||
                                        Followed_Inner<T>::value || Keeps_Spare<T>::value> {};

template <class T>
class Plan_Slot : public Slot {
 public:
  using Set_New = void (*)(T&);
  Plan_Slot(T& var, Set_New set_new) : var_(var), set_new_(set_new) {}
  void Capture() override {
    if (set_new_) return;
    if constexpr (Followed_Array<T>::value) {
      if (var_.size() * sizeof(*std::as_const(var_).data()) >= kFollowedBytes) var_.Track_Writes();
    }
    if constexpr (Followed_Inner<T>::value) {
      for (auto& inner : var_.storage())
        if (!inner.Tracked() && inner.size() * sizeof(*std::as_const(inner).data()) >= kFollowedInnerBytes)
          inner.Track_Writes();
    }
    fresh_ = std::make_unique<T>(var_);
    spare_.reset();
    if constexpr (Flat_Array<T>::value) {
      const auto& f = std::as_const(*fresh_).storage();
      fresh_is_zero_ = std::all_of(f.begin(), f.end(), [](const auto& x) {
        using E = std::decay_t<decltype(x)>;
        static const E zero{};
        return std::memcmp(&x, &zero, sizeof(E)) == 0;
      });
    }
  }
  void Reset() override {
    if (set_new_) {
      set_new_(var_);
      return;
    }
    if (!fresh_) Capture();
    if constexpr (Followed_Array<T>::value) {
      if (var_.Tracked() && fresh_->Tracked()) {
        var_.Assign_Written(*fresh_);
        return;
      }
    }
    if constexpr (Flat_Array<T>::value) {
      if (Same_Shape(var_, *fresh_) && !var_.Tracked()) {
        auto& d = var_.storage();
        Fill_Flat(d.data(), fresh_is_zero_ ? nullptr : std::as_const(*fresh_).storage().data(), d.size() * sizeof(d[0]));
        return;
      }
    }
    var_ = *fresh_;
  }
  std::size_t Footprint() const override { return Bytes_Held(var_); }
  bool Takes_Whole() const override { return set_new_ == nullptr; }
  class Copy : public Kept {
   public:
    Copy(Plan_Slot& slot, T value) : slot_(slot), value_(std::move(value)) {}
    // Put back, the value the variable held goes to the slot's spare buffer; dropped, the kept one.
    void Put_Back() override {
      slot_.Recycle(std::move(slot_.var_));
      slot_.var_ = std::move(value_);
      put_back_ = true;
    }
    ~Copy() override {
      if (!put_back_) slot_.Recycle(std::move(value_));
    }

   private:
    Plan_Slot& slot_;
    T value_;
    bool put_back_ = false;
  };
  std::unique_ptr<Kept> Keep() override {
    // A followed table is copied into the spare buffer, chunk by written chunk.
    if constexpr (Followed_Array<T>::value) {
      if (spare_ && var_.Tracked() && spare_->Tracked() && Same_Shape(*spare_, var_)) {
        T copy = std::move(*spare_);
        spare_.reset();
        copy.Assign_Written(var_);
        return std::make_unique<Copy>(*this, std::move(copy));
      }
    }
    // Any other value is copied over the spare one, whose buffers it reuses.
    if (spare_) {
      T copy = std::move(*spare_);
      spare_.reset();
      copy = var_;
      return std::make_unique<Copy>(*this, std::move(copy));
    }
    return std::make_unique<Copy>(*this, var_);
  }
  std::unique_ptr<Kept> Take() override {
    auto kept = std::make_unique<Copy>(*this, std::move(var_));
    // The variable takes the spare buffer left by an earlier read, overwritten with the new value,
    // rather than a buffer allocated afresh.
    if (spare_) {
      var_ = std::move(*spare_);
      spare_.reset();
    }
    Reset();
    return kept;
  }

 private:
  // A value the plan no longer holds is kept as the slot's spare, whose buffers the next copy or
  // reset reuses rather than allocating them afresh: a value of plain elements only. A value that
  // holds texts or lists of its own is released: kept, its texts would stay allocated as the plan
  // before last had them, and the next copy over it would allocate or keep what that plan had,
  // not what the open plan has (each read would leave the heap as no plan of its own left it).
  void Recycle(T&& value) {
    if (!fresh_) return;
    if constexpr (!Plain_Spare<T>::value) return;
    if constexpr (Flat_Array<T>::value) {
      if (!Same_Shape(value, *fresh_)) return;
    }
    spare_.emplace(std::move(value));
  }
  template <class A>
  static bool Same_Shape(const A& a, const A& b) {
    if constexpr (Flat_Array<A>::value) {
      if (a.storage().size() != b.storage().size()) return false;
      for (int d = 1; d <= Rank_Of(a); ++d)
        if (a.LBound(d) != b.LBound(d) || a.UBound(d) != b.UBound(d)) return false;
      return true;
    } else {
      return false;
    }
  }
  template <class E, int N>
  static constexpr int Rank_Of(const basic::Array<E, N>&) {
    return N;
  }
  T& var_;
  Set_New set_new_;
  std::unique_ptr<T> fresh_;
  // Held in place, so that giving a value to the spare and taking it back allocates nothing.
  std::optional<T> spare_;
  bool fresh_is_zero_ = false;
};

class Registrar {
 public:
  // `names` is the macro's argument text: the names, separated by commas.
  template <Kind K, class... T>
  Registrar(std::integral_constant<Kind, K>, const char* names, const char* file, T&... vars) {
    std::vector<std::string> split = Split_Names(names);
    std::size_t i = 0;
    (Add_One<K>(split, i++, file, vars), ...);
  }
  template <class T>
  Registrar(const char* name, const char* file, T& var, void (*set_new)(T&)) {
    Add_Plan(name, file, var, set_new);
  }

 private:
  static std::vector<std::string> Split_Names(const char* names);
  template <Kind K, class T>
  static void Add_One(const std::vector<std::string>& names, std::size_t i, const char* file, T& var) {
    const std::string name = i < names.size() ? names[i] : std::string();
    if constexpr (K == Kind::Plan) {
      static_assert(std::is_copy_assignable_v<T> && std::is_copy_constructible_v<T> && !std::is_array_v<T>,
                    "plan state must be copyable (a basic::Array rather than a C array)");
      Add_Plan(name, file, var, nullptr);
    } else {
      auto s = std::make_unique<Slot>();
      Fill(*s, name, file, K, var);
      Add(std::move(s));
    }
  }
  template <class T>
  static void Add_Plan(const std::string& name, const char* file, T& var, std::type_identity_t<void (*)(T&)> set_new) {
    auto s = std::make_unique<Plan_Slot<T>>(var, set_new);
    Fill(*s, name, file, Kind::Plan, var);
    Add(std::move(s));
  }
  template <class T>
  static void Fill(Slot& s, const std::string& name, const char* file, Kind kind, T& var) {
    s.name = name;
    s.file = file;
    s.kind = kind;
    s.address = static_cast<const void*>(std::addressof(var));
    s.size = sizeof(T);
  }
};

}  // namespace plan_state

#define KV_STATE_CAT2_(a, b) a##b
#define KV_STATE_CAT_(a, b) KV_STATE_CAT2_(a, b)
#define KV_STATE_REGISTER_(kind, ...)                                                           \
  [[maybe_unused]] static const ::plan_state::Registrar KV_STATE_CAT_(kv_state_registrar_, __LINE__) { \
    std::integral_constant<::plan_state::Kind, kind>{}, #__VA_ARGS__, __FILE__, __VA_ARGS__     \
  }
#define KV_PLAN_STATE(...) KV_STATE_REGISTER_(::plan_state::Kind::Plan, __VA_ARGS__)
#define KV_PROGRAM_STATE(...) KV_STATE_REGISTER_(::plan_state::Kind::Program, __VA_ARGS__)
#define KV_WORKING_STATE(...) KV_STATE_REGISTER_(::plan_state::Kind::Working, __VA_ARGS__)
#define KV_FIXED_TABLE(...) KV_STATE_REGISTER_(::plan_state::Kind::Fixed, __VA_ARGS__)
#define KV_PLAN_STATE_NEW(var, set_new)                                                          \
  [[maybe_unused]] static const ::plan_state::Registrar KV_STATE_CAT_(kv_state_registrar_, __LINE__) { \
    #var, __FILE__, var, set_new                                                                \
  }
