// The web update check (see the header).
#include "kvwin/startup/KVWEBUPD.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <vector>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVSAVE.h"
#include "kvwin/mainwindow/KVHELPCMD.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVMSGFILE.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/startup/KVSTARTVARS.h"
#include "kvwin/startup/KVTRACE.h"
#include "platform/desktop/opener.h"
#include "platform/profile/profile.h"

using basic::Int16;

namespace {

constexpr int kTimeoutMs = 2000;

// "http://host[:port]/path" into its parts; false for any other scheme. With `secure_too` an
// "https://" address is split as well (port 443 unless it names one).
bool Split_Url(const std::string& url, std::string& host, std::string& port, std::string& path,
               bool secure_too = false) {
  std::string scheme = "http://", default_port = "80";
  if (secure_too && basic::LCase(url.substr(0, 8)) == "https://") {
    scheme = "https://";
    default_port = "443";
  }
  if (basic::LCase(url.substr(0, scheme.size())) != scheme) return false;
  std::string rest = url.substr(scheme.size());
  size_t slash = rest.find('/');
  std::string authority = rest.substr(0, slash);
  path = slash == std::string::npos ? "/" : rest.substr(slash);
  size_t colon = authority.rfind(':');
  host = authority.substr(0, colon);
  port = colon == std::string::npos ? default_port : authority.substr(colon + 1);
  return !host.empty() && host.find_first_of(" \t\r\n") == std::string::npos;
}

int Connect_With_Timeout(const std::string& host, const std::string& port) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return -1;
  int fd = -1;
  for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
    fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
    if (fd < 0) continue;
    if (::connect(fd, a->ai_addr, a->ai_addrlen) != 0 && errno != EINPROGRESS) {
      ::close(fd);
      fd = -1;
      continue;
    }
    pollfd p{fd, POLLOUT, 0};
    int err = 0;
    socklen_t len = sizeof err;
    if (::poll(&p, 1, kTimeoutMs) != 1 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) {
      ::close(fd);
      fd = -1;
    }
  }
  ::freeaddrinfo(found);
  return fd;
}

bool Default_Reachable(const std::string& address) {
  std::string host, port, path;
  if (!Split_Url(address, host, port, path, true)) return false;
  int fd = Connect_With_Timeout(host, port);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool Default_Get(const std::string& address, std::string& body) {
  std::string host, port, path;
  if (!Split_Url(address, host, port, path)) return false;
  int fd = Connect_With_Timeout(host, port);
  if (fd < 0) return false;
  const std::string request = "GET " + path + " HTTP/1.0\r\nHost: " + host + "\r\nConnection: close\r\n\r\n";
  bool ok = ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size());
  std::string answer;
  char buf[4096];
  while (ok) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, kTimeoutMs) != 1) {
      ok = false;
      break;
    }
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    answer.append(buf, static_cast<size_t>(n));
    if (answer.size() > 1 << 20) break;
  }
  ::close(fd);
  if (!ok) return false;
  size_t end = answer.find("\r\n\r\n");
  body = end == std::string::npos ? answer : answer.substr(end + 4);
  return true;
}

std::string Today() { return basic::Date_Text(basic::Now(), '/'); }

// The update programs started, collected once they end.
std::vector<pid_t>& Update_Programs() {
  static std::vector<pid_t> running;
  return running;
}

}  // namespace

Web_Update_Services& Web_Update_Hooks() {
  static Web_Update_Services hooks;
  return hooks;
}

void Reset_Web_Update() { Web_Update_Hooks() = Web_Update_Services{}; }

void Split_Version(const std::string& version, std::string& head, std::string& tail) {
  size_t first = version.find('.');
  size_t second = first == std::string::npos ? std::string::npos : version.find('.', first + 1);
  if (second == std::string::npos) {
    head = version;
    tail.clear();
    return;
  }
  head = version.substr(0, second);
  tail = version.substr(second + 1);
}

Int16 Parse_Update_Response(const std::string& text, const std::string& local) {
  // 1. The first "STATES=" in any letter case, to the last non-blank character of its line.
  const std::string upper = basic::UCase(text);
  size_t at = upper.find("STATES=");
  if (at == std::string::npos) return 0;
  size_t line_end = text.find('\n', at);
  std::string match = text.substr(at, line_end == std::string::npos ? std::string::npos : line_end - at);
  if (!match.empty() && match.back() == '\r') match.pop_back();
  while (!match.empty() && std::isspace(static_cast<unsigned char>(match.back()))) match.pop_back();
  if (match.size() <= 7) return 0;
  // 2. The value between the first "=" and a second one.
  std::string value = match.substr(7);
  if (size_t eq = value.find('='); eq != std::string::npos) value.resize(eq);
  if (!value.empty() && static_cast<unsigned char>(value.back()) > 127) value.pop_back();
  value = basic::Trim(value);
  // 3. - 4.
  std::string server_head, server_tail, local_head, local_tail;
  Split_Version(value, server_head, server_tail);
  Split_Version(local, local_head, local_tail);
  const double sh = basic::Val(server_head), lh = basic::Val(local_head);
  if (sh > lh || (sh == lh && basic::Val(server_tail) > basic::Val(local_tail))) return 1;
  return 2;
}

bool Check_Internet(bool hint) {
  const basic::Date_Time now = basic::Now();
  Ini_Write("Setup", "Last_Web_Update_Check", basic::Date_Text(now, '/') + " " + basic::Time_Text(now));
  const std::string hint_text =
      hint ? "  Please go to Help/Web Update... if you wish to disable automatic web update." : "";
  // The connection test asks the maker's update server when the installation names one, else the
  // maker's web site; a missing update address is the check's own failure, not the connection's.
  std::string address = Trim_Nul(Get_Update_Url());
  if (address == profile::kNotFound || address.empty()) address = Web_Site_Address();
  auto& hooks = Web_Update_Hooks();
  const bool reachable = !address.empty() && (hooks.reachable ? hooks.reachable(address) : Default_Reachable(address));
  if (!reachable) {
    Show_Message(327, "^1" + hint_text);
    Ini_Write("Setup", "Last_Web_Update_Comment", kNoConnectionComment);
    return false;
  }
  return true;
}

Int16 Ask_Update_Server(const std::string& address, const std::string& local) {
  std::string body;
  auto& hooks = Web_Update_Hooks();
  if (!(hooks.get ? hooks.get(address, body) : Default_Get(address, body))) return 0;
  return Parse_Update_Response(body, local);
}

void Run_Web_Update_Check() {
  // 1. - 3.
  if (!Check_Internet(false)) return;
  Ini_Write("Setup", "Web_Update_Count", std::to_string(Ini_Int("Setup", "Web_Update_Count", 0) + 1));
  Ini_Write("Setup", "IsAdminMode", gAdminMode ? "-1" : "", gWorkingDir + "KV.INI");
  // 4. - 7.
  std::string comment = kFailedComment;
  const std::string address = Trim_Nul(Get_Update_Url());
  if (address != profile::kNotFound) {
    std::string local = gAppVersion;
    if (std::count(local.begin(), local.end(), '.') < 2) local += ".0";
    local += ".0";
    const Int16 result = Ask_Update_Server(address, local);
    // A newer release: the installation's own update program takes it over (it fetches and checks
    // the release itself); nothing downloaded is run from here. One that cannot be started, or
    // that another user could have put in the program folder, leaves the check not completed.
    bool completed = result == 2;
    if (result == 1) {
      std::string refusal;
      completed = desktop::Start_Installed_Program(gProgramDir + kUpdateProgram, gProgramDir, Update_Programs(), refusal);
    }
    if (completed) {
      Ini_Write("Setup", "Web_Update_Count", "");
      Ini_Write("Setup", "Last_Web_Update", Today());
      comment = result == 1 ? kUpdateComment : kNoUpdateComment;
    }
  }
  // 8. - 9.
  Ini_Write("Setup", "Last_Web_Update_Comment", comment);
  if (Web_Update_Hooks().tip) Web_Update_Hooks().tip(std::string("Orv Karvel Auto Web Update:\r\n") + comment, 16000);
}

// ---- the dialog ----------------------------------------------------------------------------------

std::string Last_Check_Text(const std::string& stored) {
  const std::string checked = basic::Trim(Trim_Nul(stored));
  if (checked.empty()) return "Never";
  // The stored "mm/dd/yyyy hh:mm:ss" as the date, " at " and the time; a text that is not a date
  // and time is shown as it stands.
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  const int fields = std::sscanf(checked.c_str(), "%d/%d/%d %d:%d:%d", &month, &day, &year, &hour, &minute, &second);
  if (fields != 3 && fields != 6) return basic::LCase(checked);
  if (fields == 3) hour = minute = second = 0;
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 100 || year > 9999 || hour < 0 || hour > 23 ||
      minute < 0 || minute > 59 || second < 0 || second > 59)
    return basic::LCase(checked);
  const basic::Date_Time t{year, month, day, hour, minute, second};
  return basic::LCase(basic::Date_Text(t, '/') + " at " + basic::Time_Text(t));
}

Int16 Web_Update_Rules::Interval_Of(int option) {
  static const Int16 intervals[5] = {-1, 1, 7, 30, 0};
  return option >= 0 && option < 5 ? intervals[option] : 0;
}

void Web_Update_Rules::Load() {
  option = 4;
  for (int i = 0; i < 4; ++i)
    if (Interval_Of(i) == gAutoWebUpdate) option = i;
  passive_ftp = gPassiveFtp != 0;
  check_now = false;
  closed = false;
  last_check = Last_Check_Text(Ini_String("Setup", "Last_Web_Update_Check", ""));
  result = basic::Trim(Trim_Nul(Ini_String("Setup", "Last_Web_Update_Comment", "")));
  version = (gAppVersion != gVersionNumber ? "Updated Version: " : "Original Version: ") + gAppVersion + "S" +
            gVersionSuffix + " built on " + gBuildDate;
}

void Web_Update_Rules::OK() {
  gAutoWebUpdate = Interval_Of(option);
  gPassiveFtp = passive_ftp ? -1 : 0;
  closed = true;
  if (!check_now) return;
  // A changed plan is offered for saving before the check; Cancel there stops the check.
  Int16 answer = 0;
  Ask_Save_Changes(answer);
  if (answer == 2) return;
  Run_Web_Update_Check();
}

void Web_Update_Rules::Cancel() {
  if ((passive_ftp ? -1 : 0) != gPassiveFtp || Interval_Of(option) != gAutoWebUpdate)
    Show_Message(666, "^1auto web update interval");
  closed = true;
}
