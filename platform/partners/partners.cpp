#include "platform/partners/partners.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>
#include <thread>

#include "platform/basic/basic.h"
#include "platform/dde/dde.h"

extern char** environ;

namespace partners {
namespace {

using Clock = std::chrono::steady_clock;

struct Session {
  std::string program;
  std::vector<std::string> services;
  pid_t office = -1;  // leads its own process group: the LibreOffice launcher and its children
  pid_t bridge = -1;
  std::filesystem::path folder;  // the LibreOffice user profile, removed when the session ends
  std::string pipe;              // the UNO pipe its LibreOffice accepts connections on
  bool starting = false;         // its office is still coming up
};

std::map<std::string, std::unique_ptr<Session>>& sessions() {
  static std::map<std::string, std::unique_ptr<Session>> s;
  return s;
}

std::string& bridge_override() {
  static std::string s;
  return s;
}

std::string Program_Folder() {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  buf[n] = '\0';
  return std::filesystem::path(buf).parent_path().string();
}

bool Executable(const std::string& path) {
  struct stat st {};
  return !path.empty() && path[0] == '/' && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         (st.st_mode & 0111) != 0 && ::access(path.c_str(), X_OK) == 0;
}

// Starts a program with its arguments in a process group of its own; -1 when it cannot start.
pid_t Spawn(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);
  pid_t pid = -1;
  const int rc = ::posix_spawn(&pid, argv[0].c_str(), nullptr, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  return rc == 0 ? pid : -1;
}

// Waits at most `ms` for a child to end; true when it has.
bool Reap(pid_t pid, int ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    int status = 0;
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid || (r < 0 && errno == ECHILD)) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// Ends a child's process group: asked first, then forced.
void End_Group(pid_t pid, int grace_ms) {
  if (pid <= 0) return;
  ::kill(-pid, SIGTERM);
  if (!Reap(pid, grace_ms)) {
    ::kill(-pid, SIGKILL);
    Reap(pid, 2000);
  }
  ::kill(-pid, SIGKILL);  // children the launcher left behind in its group
}

void Stop(Session& s) {
  // The bridge closes its LibreOffice itself when it ends; what remains of either is forced.
  End_Group(s.bridge, 3000);
  End_Group(s.office, 5000);
  std::error_code ec;
  if (!s.folder.empty()) std::filesystem::remove_all(s.folder, ec);
}

// The service answers a connect on its command topic.
bool Answers(const std::string& service) { return Link_Answers(service + "|System"); }

bool Alive(pid_t pid) {
  int status = 0;
  return pid > 0 && ::waitpid(pid, &status, WNOHANG) == 0;
}

void Stop_At_Exit() { Stop_All_Sessions(); }

}  // namespace

const std::string& Python_Program() {
  static const std::string python = "/usr/bin/python3";
  return python;
}

std::string Bridge_Script() {
  return bridge_override().empty() ? Program_Folder() + "/kvbridge.py" : bridge_override();
}
void Set_Bridge_Script(const std::string& path) { bridge_override() = path; }

bool Can_Start(const std::string& program, std::string& why) {
  std::error_code ec;
  if (!Executable(program)) {
    why = "the partner program " + program + " is not installed";
    return false;
  }
  if (!Executable(Python_Program())) {
    why = "the partner bridge needs " + Python_Program();
    return false;
  }
  if (!std::filesystem::is_regular_file(Bridge_Script(), ec)) {
    why = "the partner bridge " + Bridge_Script() + " is missing";
    return false;
  }
  return true;
}

bool Partners_Show_Windows() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!((x11 && *x11) || (wayland && *wayland))) return false;
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  return !(platform && std::string(platform) == "offscreen");
}

bool Start_Session(const std::string& program, const std::vector<std::string>& services, std::string& why,
                   int timeout_ms) {
  if (services.empty()) {
    why = "no partner service to offer";
    return false;
  }
  auto found = sessions().find(program);
  if (found != sessions().end()) {
    if (found->second->starting) {
      why = "the partner program " + program + " is still starting";
      return false;
    }
    if (Alive(found->second->bridge) && Answers(services.front())) return true;
    Stop(*found->second);  // a session that no longer answers is started afresh
    sessions().erase(found);
  }
  if (!Can_Start(program, why)) return false;

  auto s = std::make_unique<Session>();
  s->program = program;
  s->services = services;
  static int count = 0;
  std::string tmpl = (std::filesystem::temp_directory_path() / "karvel-partner-XXXXXX").string();
  if (::mkdtemp(tmpl.data()) == nullptr) {
    why = "no temporary folder for the partner program";
    return false;
  }
  s->folder = tmpl;
  const std::string pipe = "karvel_partner_" + std::to_string(::getpid()) + "_" + std::to_string(++count);
  s->pipe = pipe;
  const std::string profile_url = "file://" + (s->folder / "profile").string();
  // On a desktop the partner is a program the user sees: its documents open in windows, where a
  // range can be copied to paste as a link and the figures the plan sends can be looked at.
  const bool visible = Partners_Show_Windows();
  std::vector<std::string> office{program, "-env:UserInstallation=" + profile_url};
  if (!visible) {
    office.push_back("--headless");
    office.push_back("--invisible");
  }
  for (const char* a : {"--norestore", "--nologo", "--nodefault", "--nolockcheck"}) office.push_back(a);
  office.push_back("--accept=pipe,name=" + pipe + ";urp;");
  s->office = Spawn(office);
  if (s->office < 0) {
    why = "the partner program " + program + " did not start";
    Stop(*s);
    return false;
  }
  const int seconds = std::max(1, timeout_ms / 1000);
  std::vector<std::string> bridge{Python_Program(), Bridge_Script(), "--pipe", pipe, "--socket-folder",
                                  dde::Socket_Folder(), "--owner-pid", std::to_string(::getpid()),
                                  "--timeout", std::to_string(seconds)};
  if (visible) bridge.push_back("--visible");
  for (const auto& service : services) {
    bridge.push_back("--service");
    bridge.push_back(service);
  }
  s->bridge = Spawn(bridge);
  if (s->bridge < 0) {
    why = "the partner bridge did not start";
    Stop(*s);
    return false;
  }
  static bool registered = false;
  if (!registered) {
    registered = true;
    std::atexit(Stop_At_Exit);
  }
  // The session counts from now, so that a command given while the office comes up (the window
  // and the links go on meanwhile) finds it starting rather than starting a second one.
  Session* const starting = s.get();
  starting->starting = true;
  sessions()[program] = std::move(s);
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    if (Answers(services.front())) break;
    if (!Alive(starting->bridge) || Clock::now() >= deadline) {
      why = "the partner program " + program + " did not answer in time";
      auto it = sessions().find(program);
      if (it != sessions().end() && it->second.get() == starting) {
        Stop(*starting);
        sessions().erase(it);
      }
      return false;
    }
    dde::Wait_Like_A_Link(200);
    if (sessions().find(program) == sessions().end() || sessions()[program].get() != starting) {
      why = "the partner program " + program + " was stopped while it started";
      return false;
    }
  }
  starting->starting = false;
  return true;
}

bool Link_Answers(const std::string& link_topic) {
  dde::Link probe;
  probe.LinkTopic = link_topic;
  probe.LinkTimeout = 20;
  try {
    probe.set_LinkMode(2);
    probe.set_LinkMode(0);
    return true;
  } catch (const basic::RuntimeError&) {
    return false;
  }
}

bool Session_Serves(const std::string& service) {
  for (const auto& [program, s] : sessions())
    for (const auto& name : s->services)
      if (dde::Same_Name(name, service) && !s->starting && Alive(s->bridge)) return true;
  return false;
}

bool Session_Starting(const std::string& service) {
  for (const auto& [program, s] : sessions())
    for (const auto& name : s->services)
      if (dde::Same_Name(name, service) && s->starting && Alive(s->bridge)) return true;
  return false;
}

std::string Session_Pipe(const std::string& service) {
  for (const auto& [program, s] : sessions())
    for (const auto& name : s->services)
      if (dde::Same_Name(name, service) && Alive(s->bridge)) return s->pipe;
  return "";
}

void Stop_All_Sessions() {
  for (auto& [program, s] : sessions()) Stop(*s);
  sessions().clear();
}

bool Quoted_Argument(const std::string& text, std::string& out) {
  std::string q = "\"";
  for (char c : text) {
    if (c == '\r' || c == '\n' || c == '\t' || c == '\0') return false;
    if (c == '"') q += '"';
    q += c;
  }
  out = q + "\"";
  return true;
}

}  // namespace partners
