// Every writable global of the core library says whose it is. The check reads the library's own
// symbol table (the library this test runs with, found from one of its functions) and looks each
// object of its writable sections up in the registry by address, so that a global added without
// saying whether it is the open plan's or the program's fails here.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kvwin/activities/KVK1.h"
#include "kvwin/analyzer/KVSECLOT.h"
#include "kvwin/common/KVPLANSTATE.h"
#include "kvwin/letter/KVLETDOC.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/mainwindow/KVWATCH.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/model/KVUNDO.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/specs/KVSPECTAB.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVMSGFILE.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/worksheet/KVGRIDAPP.h"

namespace {

struct Library {
  std::string path;
  const unsigned char* base = nullptr;
};

Library Core_Library() {
  Dl_info info{};
  EXPECT_NE(dladdr(reinterpret_cast<void*>(&plan_state::Capture_New_Plan), &info), 0);
  return {info.dli_fname ? info.dli_fname : "", static_cast<const unsigned char*>(info.dli_fbase)};
}

// The output of a program started with its arguments (no shell).
std::string Output_Of(const std::vector<std::string>& argv) {
  int fd[2];
  if (pipe(fd) != 0) return "";
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fd[1], 1);
    close(fd[0]);
    close(fd[1]);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  close(fd[1]);
  std::string out;
  char buf[65536];
  ssize_t n;
  while ((n = read(fd[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  close(fd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return out;
}

struct Symbol {
  std::size_t value = 0, size = 0;
  std::string flags, section, name;
};

const plan_state::Slot* Slot_Named(const std::string& qualified) {
  const std::string last = qualified.substr(qualified.rfind(':') == std::string::npos ? 0 : qualified.rfind(':') + 1);
  for (const plan_state::Slot* s : plan_state::Slots())
    if (s->name == last) return s;
  return nullptr;
}

// The data objects of the library's writable sections.
std::vector<Symbol> Writable_Objects(const std::string& library) {
  std::vector<Symbol> out;
  std::istringstream in(Output_Of({"objdump", "-tCw", library}));
  static const std::regex line(R"(^([0-9a-f]+) (.{7}) (\S+)\s+([0-9a-f]+)\s+(.*)$)");
  std::string text;
  std::smatch m;
  while (std::getline(in, text)) {
    if (!std::regex_match(text, m, line)) continue;
    if (m[2].str().find('O') == std::string::npos) continue;
    const std::string section = m[3];
    const bool writable = section.rfind(".bss", 0) == 0 || section.rfind(".tbss", 0) == 0 ||
                          section.rfind(".tdata", 0) == 0 ||
                          (section.rfind(".data", 0) == 0 && section.rfind(".data.rel.ro", 0) != 0);
    if (!writable) continue;
    Symbol s;
    s.value = std::stoull(m[1], nullptr, 16);
    s.size = std::stoull(m[4], nullptr, 16);
    s.flags = m[2];
    s.section = section;
    s.name = m[5];
    if (s.name.rfind(".hidden ", 0) == 0) s.name.erase(0, 8);
    out.push_back(s);
  }
  return out;
}

// What the compiler and the runtime make, not the program's own globals.
bool Compiler_Made(const std::string& name) {
  for (const char* p : {"guard variable for ", "vtable for ", "typeinfo for ", "typeinfo name for ", "VTT for ",
                        "construction vtable for ", "DW.ref.", "__"})
    if (name.rfind(p, 0) == 0) return true;
  // The registrations themselves.
  return name.rfind("completed.", 0) == 0 || name.find("kv_state_registrar_") != std::string::npos;
}

// A static inside a function (a hook, a log, a cache behind its accessor): the function is its only
// user and the program's own.
// A name inside an unnamed namespace is a global of its file like any other.
bool Function_Local(std::string name) {
  for (std::size_t at; (at = name.find("(anonymous namespace)::")) != std::string::npos;) name.erase(at, 23);
  return name.find(")::") != std::string::npos || name.find(") const::") != std::string::npos ||
         name.find("::{lambda") != std::string::npos;
}

// A function's static as the kept list names it: without unnamed namespaces, the ABI tag, and
// parameter and template lists.
std::string Function_Static_Key(std::string name) {
  for (std::size_t at; (at = name.find("(anonymous namespace)::")) != std::string::npos;) name.erase(at, 23);
  for (std::size_t at; (at = name.find("[abi:cxx11]")) != std::string::npos;) name.erase(at, 11);
  for (const auto& [open, close] : {std::pair{'(', ')'}, std::pair{'<', '>'}}) {
    std::string out;
    int depth = 0;
    for (char c : name) {
      if (c == open) ++depth;
      else if (c == close && depth > 0) --depth;
      else if (depth == 0) out += c;
    }
    name = out;
  }
  for (std::size_t at; (at = name.find(" const::")) != std::string::npos;) name.erase(at, 6);
  return name;
}

// The kept list of the functions' statics: name -> kind.
std::map<std::string, std::string> Kept_Function_Statics() {
  std::map<std::string, std::string> kept;
  std::ifstream in(std::string(KV_TEST_SOURCE_DIR) + "/tests/data/plan_state/function_statics.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string kind, name;
    fields >> kind >> name;
    kept[name] = kind;
  }
  return kept;
}

// The platform layer beneath the program (windows, events, drawing, transports) is the program's
// own and knows nothing of plans.
bool Platform_Layer(const std::string& name) {
  for (const char* p : {"dde::", "forms::", "draw::", "richtext::", "printer::", "pdfform::", "tlist::", "grid::"})
    if (name.rfind(p, 0) == 0) return true;
  return false;
}

// Constants the language puts in writable memory because they are built at start-up: a table with a
// constructor, and references bound once (what they refer to is registered where it is defined).
const char* const kBuiltConstants[] = {"grid::SpreadModel::kDefaultCell", "gEsWindowJustClosed",
                                       "g4868WindowJustClosed", "gW4WindowJustClosed"};

bool Built_Constant(const std::string& name) {
  for (const char* c : kBuiltConstants)
    if (name == c) return true;
  return false;
}

}  // namespace

TEST(Plan_State, EveryWritableGlobalOfTheCoreIsRegisteredAsPlanOrProgramState) {
  const Library lib = Core_Library();
  ASSERT_FALSE(lib.path.empty());
  const std::vector<Symbol> objects = Writable_Objects(lib.path);
  // The library has well over a thousand: an empty list means the tool did not run.
  ASSERT_GT(objects.size(), 1000u) << "objdump gave no symbols for " << lib.path;
  std::vector<std::string> unregistered;
  int registered = 0;
  for (const Symbol& s : objects) {
    if (s.size == 0 || Compiler_Made(s.name) || Function_Local(s.name) || Built_Constant(s.name) || Platform_Layer(s.name))
      continue;
    // A variable defined in a header (an inline variable) is one object for the whole process: the
    // one the registry holds may be another module's copy of the same name.
    if (s.flags.find('u') != std::string::npos) {
      registered += Slot_Named(s.name) != nullptr;
      if (!Slot_Named(s.name)) unregistered.push_back(s.name + " (" + s.section + ")");
      continue;
    }
    const plan_state::Slot* slot = plan_state::Slot_At(lib.base + s.value);
    if (slot) {
      ++registered;
      // The registration covers the whole variable.
      EXPECT_GE(static_cast<const unsigned char*>(slot->address) + slot->size, lib.base + s.value + s.size) << s.name;
    } else {
      unregistered.push_back(s.name + " (" + s.section + ")");
    }
  }
  EXPECT_GT(registered, 1000);
  std::string list;
  for (const auto& n : unregistered) list += "  " + n + "\n";
  EXPECT_TRUE(unregistered.empty()) << unregistered.size()
                                    << " globals say neither whose they are (add KV_PLAN_STATE, KV_PROGRAM_STATE, "
                                       "KV_WORKING_STATE or KV_FIXED_TABLE after each definition):\n"
                                    << list;
}

// What belongs to the open plan is registered as such; what is the program's is not.
TEST(Plan_State, ThePlansTablesArePlanStateAndTheProgramsAreNot) {
  struct Case {
    const char* name;
    const void* address;
    bool plan;
  };
  const Case cases[] = {
      {"cell store", &gCellValues, true},
      {"row types", &gRowTypes, true},
      {"custom subworksheets", &gCustomWsRecords, true},
      {"notes", &gNotes, true},
      {"undo list", &gUndoRecords, true},
      {"cases", &gNumCases, true},
      {"specification schedules", &gSchedYear, true},
      {"activities", &gActivityFlags, true},
      {"lots", &gSecurityLots, true},
      {"letter links", &gLetterLinks, true},
      {"letter texts", &gLetterTexts, true},
      {"remote links", &gRemoteLinks, true},
      {"print font", &gPrintFontName, true},
      {"window placements", &gSavedWindowPlacements, true},
      {"watch list", &gWatchList, true},
      {"column marks", &gColumnProtected, true},
      {"client name", &gClientName, true},
      {"data folder", &gDataDir, false},
      {"message file", &gMessageFile, false},
      {"reader's per-read state", &gFileCases, false},
      {"screen font setting", &gScreenFontName, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const plan_state::Slot* slot = plan_state::Slot_At(c.address);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->kind == plan_state::Kind::Plan, c.plan) << slot->name;
  }
}

// A static inside a function is the program's own (a hook, a cache of fixed data, a guard against
// re-entry, a window's controls) and never the open plan's: each is in the kept list with its kind,
// so a new one is looked at before it can carry anything from one plan to the next.
TEST(Plan_State, EveryStaticInsideAFunctionOfTheCoreIsListedWithWhoseItIs) {
  const Library lib = Core_Library();
  ASSERT_FALSE(lib.path.empty());
  const std::map<std::string, std::string> kept = Kept_Function_Statics();
  ASSERT_GT(kept.size(), 100u) << "the kept list of the functions' statics was not read";
  for (const auto& [name, kind] : kept)
    EXPECT_TRUE(kind == "program" || kind == "working" || kind == "fixed")
        << name << " is listed as " << kind << ": what belongs to the plan is a registered global";
  std::set<std::string> unlisted;
  int listed = 0;
  for (const Symbol& s : Writable_Objects(lib.path)) {
    if (s.size == 0 || Compiler_Made(s.name) || !Function_Local(s.name) || Platform_Layer(s.name)) continue;
    const std::string key = Function_Static_Key(s.name);
    if (kept.count(key)) ++listed;
    else unlisted.insert(key);
  }
  EXPECT_GT(listed, 100);
  std::string list;
  for (const auto& n : unlisted) list += "  " + n + "\n";
  EXPECT_TRUE(unlisted.empty()) << unlisted.size()
                                << " statics inside functions are not in tests/data/plan_state/function_statics.txt "
                                   "(list each with its kind, or make what belongs to the plan a registered global):\n"
                                << list;
}
