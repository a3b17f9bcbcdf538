#include "platform/dde/dde.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <set>

namespace dde {
namespace {

using basic::Int16;

// ---- frames -------------------------------------------------------------------------------------
// A frame: a 32-bit length of what follows, then its kind (one byte), a sequence number and a
// code (32 bits each), the count of its texts (one byte) and each text as a 32-bit length and its
// bytes. Numbers are little-endian.
enum Kind : std::uint8_t {
  kConnect = 1,  // texts: service, topic
  kAdvStart,     // texts: item; code: format
  kAdvStop,      // texts: item
  kRequest,      // texts: item; code: format
  kExecute,      // texts: command
  kPoke,         // texts: item, value; code: format
  kTerminate,
  kReply,        // code: the result; texts: the data, when there is any, and its cells' kinds
  kAdvData,      // texts: item, data, and the data's cells' kinds when the server gave them
};
constexpr std::size_t kMaxFrame = 16u << 20;
constexpr std::size_t kMaxTexts = 4;

struct Frame {
  std::uint8_t kind = 0;
  std::uint32_t seq = 0;
  std::uint32_t code = 0;
  std::vector<std::string> texts;
};

void put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
std::uint32_t get32(const std::string& in, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return v;
}

std::string Encode(const Frame& f) {
  std::string body;
  body.push_back(static_cast<char>(f.kind));
  put32(body, f.seq);
  put32(body, f.code);
  body.push_back(static_cast<char>(f.texts.size()));
  for (const auto& t : f.texts) {
    put32(body, static_cast<std::uint32_t>(t.size()));
    body += t;
  }
  std::string out;
  put32(out, static_cast<std::uint32_t>(body.size()));
  return out + body;
}

enum class Parse { kFrame, kNeedMore, kBad };

// Takes one frame off the front of `buffer`.
Parse Take_Frame(std::string& buffer, Frame& f) {
  if (buffer.size() < 4) return Parse::kNeedMore;
  const std::uint32_t length = get32(buffer, 0);
  if (length < 10 || length > kMaxFrame) return Parse::kBad;
  if (buffer.size() < 4 + static_cast<std::size_t>(length)) return Parse::kNeedMore;
  std::size_t at = 4;
  const std::size_t end = 4 + length;
  f = Frame{};
  f.kind = static_cast<std::uint8_t>(buffer[at++]);
  f.seq = get32(buffer, at);
  at += 4;
  f.code = get32(buffer, at);
  at += 4;
  const std::size_t count = static_cast<unsigned char>(buffer[at++]);
  if (f.kind < kConnect || f.kind > kAdvData || count > kMaxTexts) return Parse::kBad;
  for (std::size_t i = 0; i < count; ++i) {
    if (end - at < 4) return Parse::kBad;
    const std::uint32_t n = get32(buffer, at);
    at += 4;
    if (n > end - at) return Parse::kBad;
    f.texts.emplace_back(buffer, at, n);
    at += n;
  }
  if (at != end) return Parse::kBad;
  buffer.erase(0, end);
  return Parse::kFrame;
}

// ---- the log, the watcher -----------------------------------------------------------------------
std::function<void(const std::string&)>& log_hook() {
  static std::function<void(const std::string&)> log;
  return log;
}
void Log(const std::string& text) {
  if (log_hook()) {
    log_hook()(text);
  } else {
    std::fprintf(stderr, "links: %s\n", text.c_str());
  }
}

std::function<void(int, bool)>& watcher() {
  static std::function<void(int, bool)> w;
  return w;
}
void Watch(int fd, bool added) {
  if (watcher()) watcher()(fd, added);
}

// How a client's wait for an answer lets the window go on (the window layer's event loop); none:
// only link messages run meanwhile.
std::function<void(int)>& wait_hook() {
  static std::function<void(int)> w;
  return w;
}

std::function<void(int, bool)>& write_watcher() {
  static std::function<void(int, bool)> w;
  return w;
}

// ---- connections --------------------------------------------------------------------------------
struct Connection {
  int fd = -1;
  std::string input;
  std::string output;  // what a server connection still has to send, oldest first
  bool write_watched = false;
  bool closed = false;
  bool server = false;       // a connection a server accepted (held to the server's limits)
  long peer_process = 0;     // the process at the other end of a server connection
  std::function<void(const Frame&)> on_frame;
  std::function<void()> on_closed;  // the other side went away (not called for our own Close)
};

std::map<int, std::shared_ptr<Connection>>& connections() {
  static std::map<int, std::shared_ptr<Connection>> c;
  return c;
}
std::map<int, std::function<void()>>& listeners() {
  static std::map<int, std::function<void()>> l;
  return l;
}

bool Same_User(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
  return cred.uid == geteuid();
}

// The parent of a process, from its status line ("pid (name) state ppid ..."); 0 when unknown.
long Parent_Of(long pid) {
  std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
  if (!f) return 0;
  char line[512] = {};
  const std::size_t n = std::fread(line, 1, sizeof line - 1, f);
  std::fclose(f);
  const char* close = std::strrchr(line, ')');  // the name may hold blanks and brackets
  if (n == 0 || !close) return 0;
  char state = 0;
  long parent = 0;
  return std::sscanf(close + 1, " %c %ld", &state, &parent) == 2 ? parent : 0;
}

// The connecting process (Peer_Process) is this program or one it started itself (its partner
// bridge).
bool Own_Process(long pid) { return pid != 0 && (pid == ::getpid() || Parent_Of(pid) == ::getpid()); }

// The connecting process was started by another running copy of this program: its parent runs the
// program file this process runs.
bool Sibling_Process(long pid) {
  const long parent = pid != 0 ? Parent_Of(pid) : 0;
  if (parent <= 1 || parent == ::getpid()) return false;
  char own[4096], theirs[4096];
  const ssize_t a = ::readlink("/proc/self/exe", own, sizeof own);
  const ssize_t b = ::readlink(("/proc/" + std::to_string(parent) + "/exe").c_str(), theirs, sizeof theirs);
  return a > 0 && a == b && std::memcmp(own, theirs, static_cast<std::size_t>(a)) == 0;
}

// The process at the other end of a connection; 0 when unknown.
long Peer_Process(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return 0;
  return cred.pid;
}

std::shared_ptr<Connection> Add_Connection(int fd) {
  auto c = std::make_shared<Connection>();
  c->fd = fd;
  connections()[fd] = c;
  Watch(fd, true);
  return c;
}

void Close(const std::shared_ptr<Connection>& c) {
  if (!c || c->closed) return;
  c->closed = true;
  if (c->write_watched && write_watcher()) write_watcher()(c->fd, false);
  c->write_watched = false;
  Watch(c->fd, false);
  connections().erase(c->fd);
  ::close(c->fd);
}

void Lost(const std::shared_ptr<Connection>& c) {
  if (c->closed) return;
  auto closed = c->on_closed;
  Close(c);
  if (closed) closed();
}

// ---- what other programs may hold --------------------------------------------------------------
Server_Limits& limits() {
  static Server_Limits l;
  return l;
}

std::size_t Held(const Connection& c) { return c.input.size() + c.output.size(); }

std::size_t Held_By_Servers() {
  std::size_t held = 0;
  for (const auto& [fd, c] : connections())
    if (c->server) held += Held(*c);
  return held;
}

// Conversations in all: the setting, and never more than a quarter of the descriptors this
// process may open (the windows, files and the partners' pipes need the rest).
std::size_t Conversation_Limit() {
  std::size_t limit = static_cast<std::size_t>(std::max(limits().conversations, 1));
  rlimit files{};
  if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY)
    limit = std::min<std::size_t>(limit, std::max<std::size_t>(files.rlim_cur / 4, 1));
  return limit;
}

// Whether a server connection holds more than it may, alone or with all the others.
bool Over_Bound(const Connection& c) {
  return c.server && (Held(c) > limits().bytes_per_conversation || Held_By_Servers() > limits().bytes);
}

// What a server connection may still take in before it goes beyond a bound.
std::size_t Room(const Connection& c) {
  const std::size_t own = Held(c);
  const std::size_t all = Held_By_Servers();
  const std::size_t own_room = own < limits().bytes_per_conversation ? limits().bytes_per_conversation - own : 0;
  const std::size_t all_room = all < limits().bytes ? limits().bytes - all : 0;
  return std::min(own_room, all_room);
}

void Cut_Off_Over_Bound(const std::shared_ptr<Connection>& c) {
  Log("a program that let too much of its link messages wait was cut off");
  Lost(c);
}

// Writes a whole frame; a peer that takes nothing for five seconds counts as gone.
bool Send(const std::shared_ptr<Connection>& c, const Frame& f) {
  if (!c || c->closed) return false;
  const std::string bytes = Encode(f);
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    ssize_t n = ::send(c->fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{c->fd, POLLOUT, 0};
      if (::poll(&p, 1, 5000) > 0) continue;
    }
    Lost(c);
    return false;
  }
  return true;
}

// A server never waits for a peer: what the socket does not take now waits in the connection's
// output and goes when the peer reads (the event loop tells of a writable socket). A peer that lets
// more than this pile up without reading is cut off.
constexpr std::size_t kMaxPendingOutput = 1u << 20;

void Want_Write(const std::shared_ptr<Connection>& c, bool wanted) {
  if (c->write_watched == wanted) return;
  c->write_watched = wanted;
  if (write_watcher()) write_watcher()(c->fd, wanted);
}

// Sends what the output holds as far as the socket takes it without waiting; false when the peer
// is gone.
bool Flush(const std::shared_ptr<Connection>& c) {
  while (!c->closed && !c->output.empty()) {
    const ssize_t n = ::send(c->fd, c->output.data(), c->output.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      c->output.erase(0, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    Lost(c);
    return false;
  }
  if (c->closed) return false;
  Want_Write(c, !c->output.empty());
  return true;
}

// The server's send: queued behind what the peer has not taken yet, never waiting.
bool Queue_Send(const std::shared_ptr<Connection>& c, const Frame& f) {
  if (!c || c->closed) return false;
  if (c->output.size() > kMaxPendingOutput) {
    Log("a program that does not read its link messages was cut off");
    Lost(c);
    return false;
  }
  c->output += Encode(f);
  if (!Flush(c)) return false;
  if (Over_Bound(*c)) {
    Cut_Off_Over_Bound(c);
    return false;
  }
  return true;
}

// What one readable socket gets read before the others (and the window) have their turn; the
// event loop tells again of a socket with more.
constexpr std::size_t kReadTurn = 256u << 10;

void Read_Connection(const std::shared_ptr<Connection>& c) {
  char chunk[65536];
  bool gone = false;
  std::size_t taken = 0;
  for (;;) {
    // A server connection reads no more than one byte past what it may hold: that byte tells it
    // went beyond, and it is cut off below.
    std::size_t want = sizeof chunk;
    if (c->server) want = std::min(want, Room(*c) + 1);
    ssize_t n = ::recv(c->fd, chunk, want, 0);
    if (n > 0) {
      c->input.append(chunk, static_cast<std::size_t>(n));
      taken += static_cast<std::size_t>(n);
      if (c->server && Over_Bound(*c)) break;
      if (static_cast<std::size_t>(n) < want || taken >= kReadTurn) break;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    gone = true;  // end of stream or a failed read
    break;
  }
  // Each frame leaves the buffer before it is handled, so a handler that lets link messages run
  // again never sees it twice.
  for (;;) {
    if (c->closed) return;
    Frame f;
    Parse p = Take_Frame(c->input, f);
    if (p == Parse::kNeedMore) break;
    if (p == Parse::kBad) {
      Log("a malformed message from another program was dropped and its connection closed");
      Lost(c);
      return;
    }
    if (c->on_frame) c->on_frame(f);
  }
  if (c->closed) return;
  if (Over_Bound(*c)) {
    Cut_Off_Over_Bound(c);
    return;
  }
  if (gone) Lost(c);
}

// ---- transports ---------------------------------------------------------------------------------
std::string& folder_override() {
  static std::string f;
  return f;
}

// A socket name: the service in capitals, letters and digits kept, every other byte as %xx, then
// "@" and the process number.
std::string Service_Prefix(const std::string& service) {
  std::string out;
  for (unsigned char ch : basic::UCase(service)) {
    if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '-') {
      out.push_back(static_cast<char>(ch));
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", ch);
      out += hex;
    }
  }
  return out + "@";
}

bool Fill_Address(const std::string& path, sockaddr_un& addr) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// Makes the folder when needed and checks it is the user's own, reachable by no one else.
bool Ready_Folder(const std::string& folder, std::string& why) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    why = "the link folder " + folder + " cannot be made: " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() ||
      (st.st_mode & 077) != 0) {
    why = "the link folder " + folder + " is not a folder of this user's alone";
    return false;
  }
  return true;
}

bool Process_Alive(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

class Socket_Transport_Impl final : public Transport {
 public:
  int Listen(const std::string& service, std::string& why) override {
    const std::string folder = Socket_Folder();
    if (!Ready_Folder(folder, why)) return -1;
    Remove_Stale(folder, service);
    const std::string path = folder + "/" + Service_Prefix(service) + std::to_string(::getpid());
    sockaddr_un addr{};
    if (!Fill_Address(path, addr)) {
      why = "the link folder's name is too long for a socket";
      return -1;
    }
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
      why = std::string("no socket: ") + std::strerror(errno);
      return -1;
    }
    ::unlink(path.c_str());
    const mode_t old_mask = ::umask(077);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::umask(old_mask);
    if (!bound || ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, 16) != 0) {
      why = "the service " + service + " cannot be offered: " + std::strerror(errno);
      ::close(fd);
      ::unlink(path.c_str());
      return -1;
    }
    paths_[fd] = path;
    return fd;
  }

  void Unlisten(const std::string&, int fd) override {
    auto it = paths_.find(fd);
    if (it != paths_.end()) {
      ::unlink(it->second.c_str());
      paths_.erase(it);
    }
    ::close(fd);
  }

  std::vector<int> Connect_All(const std::string& service) override {
    std::vector<int> out;
    const std::string folder = Socket_Folder();
    std::string why;
    if (!Ready_Folder(folder, why)) {
      Log(why);
      return out;
    }
    for (const auto& [name, pid] : Entries(folder, service)) {
      const std::string path = folder + "/" + name;
      sockaddr_un addr{};
      if (!Fill_Address(path, addr)) continue;
      // The connect never waits: a server whose queue of connections is full (a program that no
      // longer takes its connections) is passed over at once, as one that is gone.
      int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      if (fd < 0) continue;
      if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        if (errno == EAGAIN || errno == EINPROGRESS)
          Log("the service " + service + " at " + path + " takes no connection; passed over");
        else if (!Process_Alive(pid))
          ::unlink(path.c_str());
        ::close(fd);
        continue;
      }
      if (!Same_User(fd)) {
        Log("the service " + service + " at " + path + " belongs to another user; not used");
        ::close(fd);
        continue;
      }
      out.push_back(fd);
    }
    return out;
  }

  int Accept(int listen_fd) override { return ::accept4(listen_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC); }

 private:
  static std::vector<std::pair<std::string, long>> Entries(const std::string& folder, const std::string& service) {
    std::vector<std::pair<std::string, long>> out;
    const std::string prefix = Service_Prefix(service);
    DIR* d = ::opendir(folder.c_str());
    if (!d) return out;
    while (dirent* e = ::readdir(d)) {
      std::string name = e->d_name;
      if (name.compare(0, prefix.size(), prefix) != 0) continue;
      char* end = nullptr;
      long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
      if (end && *end == '\0') out.emplace_back(name, pid);
    }
    ::closedir(d);
    return out;
  }
  static void Remove_Stale(const std::string& folder, const std::string& service) {
    for (const auto& [name, pid] : Entries(folder, service))
      if (!Process_Alive(pid)) ::unlink((folder + "/" + name).c_str());
  }

  std::map<int, std::string> paths_;
};

// In-process services: a listening descriptor is an event counter; a connect makes a socket pair
// and queues one end for the listener's next accept.
class Loopback_Transport_Impl final : public Transport {
 public:
  int Listen(const std::string& service, std::string& why) override {
    int fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC | EFD_SEMAPHORE);
    if (fd < 0) {
      why = std::string("no event counter: ") + std::strerror(errno);
      return -1;
    }
    services_[basic::UCase(service)].push_back(fd);
    return fd;
  }
  void Unlisten(const std::string& service, int fd) override {
    auto& list = services_[basic::UCase(service)];
    std::erase(list, fd);
    for (int pending : waiting_[fd]) ::close(pending);
    waiting_.erase(fd);
    ::close(fd);
  }
  std::vector<int> Connect_All(const std::string& service) override {
    std::vector<int> out;
    for (int listen_fd : services_[basic::UCase(service)]) {
      int pair[2];
      if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair) != 0) continue;
      waiting_[listen_fd].push_back(pair[1]);
      const std::uint64_t one = 1;
      if (::write(listen_fd, &one, sizeof one) != static_cast<ssize_t>(sizeof one)) {
        waiting_[listen_fd].pop_back();
        ::close(pair[0]);
        ::close(pair[1]);
        continue;
      }
      out.push_back(pair[0]);
    }
    return out;
  }
  int Accept(int listen_fd) override {
    std::uint64_t count = 0;
    if (::read(listen_fd, &count, sizeof count) != static_cast<ssize_t>(sizeof count)) return -1;
    auto& q = waiting_[listen_fd];
    if (q.empty()) return -1;
    int fd = q.front();
    q.pop_front();
    return fd;
  }

 private:
  std::map<std::string, std::vector<int>> services_;
  std::map<int, std::deque<int>> waiting_;
};

Transport*& current_transport() {
  static Transport* t = &Socket_Transport();
  return t;
}

// ---- the server side ----------------------------------------------------------------------------
struct Server_Conversation {
  long id = 0;
  std::string service, topic;
  std::string partner;  // the program the client named when it connected
  bool own_process = false;
  bool sibling_process = false;
  bool connected = false;
  std::vector<std::string> advised;  // items followed, as the client named them
  std::shared_ptr<Connection> connection;
};

struct Instance {
  long id = 0;
  Server_Callback callback;
  Transport* transport = nullptr;
  std::map<std::string, int> listening;  // service in capitals -> listening descriptor
  std::map<std::string, std::string> service_names;
  std::map<long, std::shared_ptr<Server_Conversation>> conversations;
};

std::map<long, std::shared_ptr<Instance>>& instances() {
  static std::map<long, std::shared_ptr<Instance>> i;
  return i;
}
long next_instance = 0;
long next_conversation = 0;

Reply Call(Instance& inst, const Transaction& t) {
  if (!inst.callback) return {};
  try {
    return inst.callback(t);
  } catch (...) {
    return {};  // the callback reports its own errors; an escaped one refuses the transaction
  }
}

// The work callbacks put off until their transaction is answered, and how many transactions are
// being served now (nested ones included).
std::vector<std::function<void()>>& after_transaction() {
  static std::vector<std::function<void()>> work;
  return work;
}
int transactions_served_now = 0;

// Marks one transaction being served; when the outermost one has been answered, the work put off
// meanwhile runs.
class Serving_Transaction {
 public:
  Serving_Transaction() { ++transactions_served_now; }
  ~Serving_Transaction() {
    if (--transactions_served_now != 0) return;
    while (!after_transaction().empty()) {
      std::vector<std::function<void()>> work;
      work.swap(after_transaction());
      for (auto& w : work) {
        try {
          w();
        } catch (...) {
          // the work reports its own errors, as a callback does
        }
      }
    }
  }
  Serving_Transaction(const Serving_Transaction&) = delete;
  Serving_Transaction& operator=(const Serving_Transaction&) = delete;
};

void End_Conversation(const std::shared_ptr<Instance>& inst, const std::shared_ptr<Server_Conversation>& conv,
                      bool tell_callback) {
  if (!inst->conversations.erase(conv->id)) return;
  if (tell_callback && conv->connected) {
    Transaction t;
    t.type = XTYP_DISCONNECT;
    t.conversation = conv->id;
    t.hsz1 = conv->topic;
    t.hsz2 = conv->service;
    Call(*inst, t);
  }
  Close(conv->connection);
}

void Server_Frame(const std::weak_ptr<Instance>& weak_inst, const std::weak_ptr<Server_Conversation>& weak_conv,
                  const Frame& f) {
  auto inst = weak_inst.lock();
  auto conv = weak_conv.lock();
  if (!inst || !conv) return;
  const Serving_Transaction serving;  // declared before the answer is sent, so it ends after it
  auto answer = [&](long result, const std::optional<std::string>& data,
                    const std::optional<std::string>& kinds = std::nullopt) {
    Frame r;
    r.kind = kReply;
    r.seq = f.seq;
    r.code = static_cast<std::uint32_t>(result);
    if (data) r.texts.push_back(*data);
    if (data && kinds) r.texts.push_back(*kinds);
    Queue_Send(conv->connection, r);
  };
  auto text = [&](std::size_t i) { return i < f.texts.size() ? f.texts[i] : std::string(); };
  if (!conv->connected && f.kind != kConnect) {
    Log("a program spoke before connecting; its connection was closed");
    End_Conversation(inst, conv, false);
    return;
  }
  Transaction t;
  t.conversation = conv->id;
  t.hsz1 = conv->topic;
  t.partner = conv->connected ? conv->partner : text(2);
  t.own_process = conv->own_process;
  t.sibling_process = conv->sibling_process;
  switch (f.kind) {
    case kConnect: {
      t.type = XTYP_CONNECT;
      t.hsz1 = text(1);
      t.hsz2 = text(0);
      t.format = CF_TEXT;
      bool offered = false;
      for (const auto& [upper, name] : inst->service_names) offered = offered || Same_Name(name, t.hsz2);
      const long result = offered && !conv->connected ? Call(*inst, t).result : 0;
      answer(result, std::nullopt);
      if (result) {
        conv->connected = true;
        conv->service = t.hsz2;
        conv->topic = t.hsz1;
        conv->partner = t.partner;
      } else {
        End_Conversation(inst, conv, false);
      }
      return;
    }
    case kAdvStart: {
      t.type = XTYP_ADVSTART;
      t.format = f.code;
      t.hsz2 = text(0);
      const long result = Call(*inst, t).result;
      if (result) {
        bool known = false;
        for (const auto& item : conv->advised) known = known || Same_Name(item, t.hsz2);
        if (!known) conv->advised.push_back(t.hsz2);
      }
      answer(result, std::nullopt);
      return;
    }
    case kAdvStop: {
      t.type = XTYP_ADVSTOP;
      t.hsz2 = text(0);
      Call(*inst, t);
      std::erase_if(conv->advised, [&](const std::string& item) { return Same_Name(item, t.hsz2); });
      answer(1, std::nullopt);
      return;
    }
    case kRequest: {
      t.type = XTYP_REQUEST;
      t.format = f.code;
      t.hsz2 = text(0);
      Reply r = Call(*inst, t);
      answer(r.data ? 1 : 0, r.data, r.kinds);
      return;
    }
    case kExecute:
    case kPoke: {
      t.type = f.kind == kExecute ? XTYP_EXECUTE : XTYP_POKE;
      t.format = f.kind == kExecute ? 0 : f.code;
      t.hsz2 = f.kind == kExecute ? std::string() : text(0);
      t.data = f.kind == kExecute ? text(0) : text(1);
      answer(Call(*inst, t).result, std::nullopt);
      return;
    }
    case kTerminate:
      End_Conversation(inst, conv, true);
      return;
    default:
      Log("a program sent a message a server does not take; its connection was closed");
      End_Conversation(inst, conv, true);
      return;
  }
}

// Whether one more conversation from `process` stays within the counts; logs the refusal.
bool Room_For_Conversation(long process, bool own_process) {
  std::size_t all = 0, of_process = 0;
  for (const auto& [fd, c] : connections()) {
    if (!c->server) continue;
    ++all;
    if (c->peer_process == process) ++of_process;
  }
  if (all >= Conversation_Limit()) {
    Log("a link connection beyond the conversations the program holds was refused");
    return false;
  }
  if (!own_process && process != 0 &&
      of_process >= static_cast<std::size_t>(std::max(limits().conversations_per_program, 1))) {
    Log("a link connection beyond the conversations one program may hold was refused");
    return false;
  }
  return true;
}

// Connections taken in one turn before the window has its turn; the event loop tells again of
// those still waiting.
constexpr int kAcceptTurn = 64;

void Accept_On(const std::weak_ptr<Instance>& weak_inst, int listen_fd) {
  auto inst = weak_inst.lock();
  if (!inst) return;
  for (int turn = 0; turn < kAcceptTurn; ++turn) {
    int fd = inst->transport->Accept(listen_fd);
    if (fd < 0) return;
    if (!Same_User(fd)) {
      Log("a connection from a process of another user was refused");
      ::close(fd);
      continue;
    }
    const long process = Peer_Process(fd);
    const bool own = Own_Process(process);
    // Beyond a count the newest connection is closed at once: the server never waits for room.
    if (!Room_For_Conversation(process, own)) {
      ::close(fd);
      continue;
    }
    auto conv = std::make_shared<Server_Conversation>();
    conv->id = ++next_conversation;
    conv->own_process = own;
    conv->sibling_process = !own && Sibling_Process(process);
    conv->connection = Add_Connection(fd);
    conv->connection->server = true;
    conv->connection->peer_process = process;
    inst->conversations[conv->id] = conv;
    std::weak_ptr<Server_Conversation> weak_conv = conv;
    conv->connection->on_frame = [weak_inst, weak_conv](const Frame& f) { Server_Frame(weak_inst, weak_conv, f); };
    conv->connection->on_closed = [weak_inst, weak_conv] {
      auto i = weak_inst.lock();
      auto c = weak_conv.lock();
      if (i && c) End_Conversation(i, c, true);
    };
  }
}

// ---- waiting ------------------------------------------------------------------------------------
using Clock = std::chrono::steady_clock;

int Timeout_Ms(Int16 tenths) { return tenths < 0 ? 65535 * 100 : tenths * 100; }

}  // namespace

// ---- public: names, transports, the loop ----------------------------------------------------------
bool Same_Name(const std::string& a, const std::string& b) { return basic::UCase(a) == basic::UCase(b); }

void Set_Server_Limits(const Server_Limits& l) { limits() = l; }
const Server_Limits& Server_Limits_Now() { return limits(); }
std::size_t Server_Bytes_Held() { return Held_By_Servers(); }

Transport& Socket_Transport() {
  static Socket_Transport_Impl t;
  return t;
}
Transport& Loopback_Transport() {
  static Loopback_Transport_Impl t;
  return t;
}
void Use_Transport(Transport& transport) { current_transport() = &transport; }

std::string Socket_Folder() {
  if (!folder_override().empty()) return folder_override();
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat st {};
  if (runtime && *runtime == '/' && ::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid())
    return std::string(runtime) + "/karvel-links";
  return "/tmp/karvel-links-" + std::to_string(geteuid());
}
void Set_Socket_Folder(const std::string& folder) { folder_override() = folder; }

void Set_Link_Log(std::function<void(const std::string&)> log) { log_hook() = std::move(log); }
void Log_Link_Event(const std::string& text) { Log(text); }

void Set_Descriptor_Watcher(std::function<void(int, bool)> w) {
  if (watcher())
    for (const auto& [fd, c] : connections()) watcher()(fd, false);
  if (watcher())
    for (const auto& [fd, l] : listeners()) watcher()(fd, false);
  watcher() = std::move(w);
  for (const auto& [fd, c] : connections()) Watch(fd, true);
  for (const auto& [fd, l] : listeners()) Watch(fd, true);
}

const std::function<void(int, bool)>& Descriptor_Watcher() { return watcher(); }

void Set_Write_Watcher(std::function<void(int, bool)> w) {
  if (write_watcher())
    for (const auto& [fd, c] : connections())
      if (c->write_watched) write_watcher()(fd, false);
  write_watcher() = std::move(w);
  if (write_watcher())
    for (const auto& [fd, c] : connections())
      if (c->write_watched) write_watcher()(fd, true);
}

const std::function<void(int, bool)>& Write_Watcher() { return write_watcher(); }

void Process_Writable(int fd) {
  if (auto c = connections().find(fd); c != connections().end()) {
    auto conn = c->second;
    Flush(conn);
  }
}

void Process_Descriptor(int fd) {
  if (auto l = listeners().find(fd); l != listeners().end()) {
    auto accept = l->second;
    accept();
    return;
  }
  if (auto c = connections().find(fd); c != connections().end()) {
    auto conn = c->second;
    Read_Connection(conn);
  }
}

void Set_Wait_Hook(std::function<void(int)> hook) { wait_hook() = std::move(hook); }

bool Process_Pending(int wait_ms) {
  std::vector<pollfd> fds;
  for (const auto& [fd, l] : listeners()) fds.push_back({fd, POLLIN, 0});
  for (const auto& [fd, c] : connections())
    fds.push_back({fd, static_cast<short>(POLLIN | (c->output.empty() ? 0 : POLLOUT)), 0});
  // With no conversation and no server open there is nothing to wake the wait early: it sleeps
  // its time all the same rather than return at once, so that a caller that waits in slices (for
  // a partner being started, to the end of a timeout) does not spin a processor.
  if (fds.empty()) {
    if (wait_ms > 0) ::poll(nullptr, 0, wait_ms);
    return false;
  }
  int n = ::poll(fds.data(), fds.size(), wait_ms);
  if (n <= 0) return false;
  for (const auto& p : fds) {
    if (p.revents & POLLOUT) Process_Writable(p.fd);
    if (p.revents & ~POLLOUT) Process_Descriptor(p.fd);
  }
  return true;
}

// ---- public: the server side ----------------------------------------------------------------------
long Initialize(Server_Callback callback) {
  auto inst = std::make_shared<Instance>();
  inst->id = ++next_instance;
  inst->callback = std::move(callback);
  inst->transport = current_transport();
  instances()[inst->id] = inst;
  return inst->id;
}

bool Name_Service_Register(long instance, const std::string& service, std::string* why) {
  auto it = instances().find(instance);
  std::string reason;
  if (it == instances().end()) {
    if (why) *why = "the link server was not started";
    return false;
  }
  auto inst = it->second;
  const std::string upper = basic::UCase(service);
  if (inst->listening.count(upper)) return true;
  int fd = inst->transport->Listen(service, reason);
  if (fd < 0) {
    if (why) *why = reason;
    Log(reason);
    return false;
  }
  inst->listening[upper] = fd;
  inst->service_names[upper] = service;
  std::weak_ptr<Instance> weak = inst;
  listeners()[fd] = [weak, fd] { Accept_On(weak, fd); };
  Watch(fd, true);
  return true;
}

void Name_Service_Unregister(long instance, const std::string& service) {
  auto it = instances().find(instance);
  if (it == instances().end()) return;
  auto& inst = *it->second;
  const std::string upper = basic::UCase(service);
  auto l = inst.listening.find(upper);
  if (l == inst.listening.end()) return;
  Watch(l->second, false);
  listeners().erase(l->second);
  inst.transport->Unlisten(service, l->second);
  inst.listening.erase(l);
  inst.service_names.erase(upper);
}

namespace {
// The instance and a copy of its conversations, which the callbacks may end while they are walked.
std::shared_ptr<Instance> Instance_Of(long instance, std::vector<std::shared_ptr<Server_Conversation>>& convs) {
  auto it = instances().find(instance);
  if (it == instances().end()) return nullptr;
  for (const auto& [id, c] : it->second->conversations) convs.push_back(c);
  return it->second;
}
}  // namespace

void After_Transaction(std::function<void()> work) {
  if (!work) return;
  if (transactions_served_now == 0) {
    work();
    return;
  }
  after_transaction().push_back(std::move(work));
}

void Post_Advise(long instance, const std::string& topic, const std::string& item) {
  std::vector<std::shared_ptr<Server_Conversation>> convs;
  auto inst = Instance_Of(instance, convs);
  if (!inst) return;
  const Serving_Transaction serving;
  for (const auto& conv : convs) {
    if (!conv->connected || !Same_Name(conv->topic, topic)) continue;
    for (const std::string& advised : std::vector<std::string>(conv->advised)) {
      if (!Same_Name(advised, item)) continue;
      Transaction t;
      t.type = XTYP_ADVREQ;
      t.format = CF_TEXT;
      t.conversation = conv->id;
      t.hsz1 = conv->topic;
      t.hsz2 = advised;
      Reply r = Call(*inst, t);
      if (!r.data) continue;
      Frame f;
      f.kind = kAdvData;
      f.texts = {advised, *r.data};
      if (r.kinds) f.texts.push_back(*r.kinds);
      Queue_Send(conv->connection, f);
    }
  }
}

void Uninitialize(long instance) {
  std::vector<std::shared_ptr<Server_Conversation>> convs;
  auto inst = Instance_Of(instance, convs);
  if (!inst) return;
  for (const auto& conv : convs) {
    Frame bye;
    bye.kind = kTerminate;
    Queue_Send(conv->connection, bye);
    End_Conversation(inst, conv, true);
  }
  std::vector<std::string> services;
  for (const auto& [upper, name] : inst->service_names) services.push_back(name);
  for (const auto& s : services) Name_Service_Unregister(instance, s);
  instances().erase(instance);
}

int Conversation_Count(long instance) {
  auto it = instances().find(instance);
  return it == instances().end() ? 0 : static_cast<int>(it->second->conversations.size());
}

// ---- public: the client side ----------------------------------------------------------------------
struct Link::State {
  Link* owner = nullptr;
  std::shared_ptr<Connection> connection;
  std::uint32_t next_seq = 1;
  std::map<std::uint32_t, Frame> replies;
};

namespace {

void Client_Frame(const std::weak_ptr<Link::State>& weak, const Frame& f);

void Client_Closed(const std::weak_ptr<Link::State>& weak);

// Waits up to `ms` for what may end a client's wait: link messages that arrived are handled, and
// with the window layer's hook its events run too (keys, paints, timers), so that a partner slow
// to answer never holds the window.
void Wait_A_While(long long ms) {
  const int slice = static_cast<int>(std::min<long long>(std::max<long long>(ms, 0), 100));
  if (!wait_hook()) {
    Process_Pending(slice);
    return;
  }
  Process_Pending(0);
  wait_hook()(slice);
}

}  // namespace

void Wait_Like_A_Link(int ms) {
  const auto end = Clock::now() + std::chrono::milliseconds(std::max(ms, 0));
  do Wait_A_While(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
  while (Clock::now() < end);
}

namespace {

// Sends one frame and waits for its answer; raises errTimeout or errPartnerQuit, and errNoChannel
// when the link went away while it waited (its control closed meanwhile).
Frame Ask(std::shared_ptr<Link::State> state, Frame f, Int16 timeout_tenths) {
  if (!state->connection || state->connection->closed) basic::Raise(errNoChannel);
  f.seq = state->next_seq++;
  auto connection = state->connection;
  if (!Send(connection, f)) basic::Raise(errPartnerQuit);
  const auto deadline = Clock::now() + std::chrono::milliseconds(Timeout_Ms(timeout_tenths));
  for (;;) {
    if (!state->owner) basic::Raise(errNoChannel);
    if (auto r = state->replies.find(f.seq); r != state->replies.end()) {
      Frame answer = r->second;
      state->replies.erase(r);
      return answer;
    }
    if (connection->closed) basic::Raise(errPartnerQuit);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) basic::Raise(errTimeout);
    Wait_A_While(left);
  }
}

// A server that let a connect go unanswered for the whole timeout (a program that takes
// connections and never reads them): the next connects ask it still, but no longer wait for it,
// so that it holds no paste, update or dialog up again. The connection it left unanswered is kept
// open: its answer, however late, or its going away, ends the mark, as does a new socket under
// its name (another program, or the same one offering the service anew) or the end of the while.
struct Silent_Server {
  Clock::time_point since;
  std::shared_ptr<Connection> unanswered;
};
constexpr auto kSilentFor = std::chrono::minutes(2);
std::map<std::string, Silent_Server>& silent_servers() {
  static std::map<std::string, Silent_Server> s;
  return s;
}

// Names the server at the other end of a client connection: its socket's path, the socket file
// itself and the process holding it. "" for a connection of no named socket (the in-process
// transport), which is never marked.
std::string Server_Key(int fd) {
  sockaddr_un addr{};
  socklen_t len = sizeof addr;
  if (::getpeername(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0 || addr.sun_family != AF_UNIX ||
      len <= offsetof(sockaddr_un, sun_path) || addr.sun_path[0] == '\0')
    return "";
  const std::string path(addr.sun_path, strnlen(addr.sun_path, sizeof addr.sun_path));
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) return "";
  return path + "\n" + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + "\n" +
         std::to_string(Peer_Process(fd));
}

void Forget_Silent(const std::string& key) {
  auto it = silent_servers().find(key);
  if (it == silent_servers().end()) return;
  auto unanswered = it->second.unanswered;
  silent_servers().erase(it);
  Close(unanswered);
}

bool Known_Silent(const std::string& key) {
  if (key.empty()) return false;
  auto it = silent_servers().find(key);
  if (it == silent_servers().end()) return false;
  if (Clock::now() - it->second.since >= kSilentFor || !it->second.unanswered || it->second.unanswered->closed) {
    Forget_Silent(key);
    return false;
  }
  return true;
}

// Marks a server that did not answer `connection` in time, which is kept to hear of it.
void Mark_Silent(const std::string& key, const std::shared_ptr<Connection>& connection) {
  Forget_Silent(key);
  Log("the program at " + key.substr(0, key.find('\n')) +
      " did not answer a link's connect; the next connects do not wait for it until it answers or a while has gone by");
  silent_servers()[key] = Silent_Server{Clock::now(), connection};
  std::weak_ptr<Connection> weak = connection;
  connection->on_frame = [key, weak](const Frame& f) {
    if (f.kind == kReply && f.seq == 1 && f.code != 0)
      if (auto c = weak.lock()) {  // it took the topic at last: that conversation is ended
        Frame bye;
        bye.kind = kTerminate;
        Send(c, bye);
      }
    Forget_Silent(key);
  };
  connection->on_closed = [key] { Forget_Silent(key); };
}

// Opens a conversation on `topic` with the first server of `service` that takes it. Every server
// is asked at once and the answers are awaited together, within one timeout: a server that never
// answers delays no other, one that refuses or goes away is passed over as soon as it does, and the
// first that takes the topic serves the link (before a later one, when several took it already).
// The others are let go. Null when none took it.
std::shared_ptr<Connection> Connect_First(const std::string& service, const std::string& topic,
                                          Int16 timeout_tenths, const std::shared_ptr<Link::State>& state) {
  struct Candidate {
    std::shared_ptr<Connection> connection;
    int answer = 0;  // 0 none yet, 1 took the topic, -1 refused or went away
    std::string key;
    bool silent = false;  // left a connect unanswered before: asked, not waited for
  };
  auto candidates = std::make_shared<std::vector<Candidate>>();
  for (int fd : current_transport()->Connect_All(service)) {
    Candidate c;
    c.key = Server_Key(fd);
    c.silent = Known_Silent(c.key);
    c.connection = Add_Connection(fd);
    candidates->push_back(c);
  }
  Frame hello;
  hello.kind = kConnect;
  hello.seq = 1;
  hello.texts = {service, topic, Program_Name()};
  for (std::size_t i = 0; i < candidates->size(); ++i) {
    auto& c = (*candidates)[i];
    std::weak_ptr<std::vector<Candidate>> weak = candidates;
    c.connection->on_frame = [weak, i](const Frame& f) {
      auto all = weak.lock();
      if (!all || (*all)[i].answer != 0) return;
      if (f.kind == kReply && f.seq == 1) (*all)[i].answer = f.code != 0 ? 1 : -1;
      else if (f.kind == kTerminate) (*all)[i].answer = -1;
    };
    c.connection->on_closed = [weak, i] {
      if (auto all = weak.lock()) (*all)[i].answer = -1;
    };
    if (!Send(c.connection, hello)) {
      Close(c.connection);
      c.answer = -1;
    }
  }
  const auto deadline = Clock::now() + std::chrono::milliseconds(Timeout_Ms(timeout_tenths));
  int chosen = -1;
  bool timed_out = false;
  for (;;) {
    bool waiting = false;
    for (std::size_t i = 0; i < candidates->size() && chosen < 0; ++i) {
      const auto& c = (*candidates)[i];
      if (c.answer == 0 && c.connection->closed) (*candidates)[i].answer = -1;
      if (c.answer == 1) chosen = static_cast<int>(i);
      if (c.answer == 0 && !c.silent) waiting = true;
    }
    if (chosen >= 0 || !waiting || !state->owner) break;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      timed_out = true;
      break;
    }
    Wait_A_While(left);
  }
  std::shared_ptr<Connection> out;
  for (std::size_t i = 0; i < candidates->size(); ++i) {
    auto& c = (*candidates)[i];
    c.connection->on_frame = nullptr;
    c.connection->on_closed = nullptr;
    if (c.answer != 0 && !c.key.empty()) Forget_Silent(c.key);  // it answers again
    if (static_cast<int>(i) == chosen && state->owner) {
      out = c.connection;
      continue;
    }
    if (c.answer == 0 && !c.silent && timed_out && !c.key.empty() && !c.connection->closed) {
      Mark_Silent(c.key, c.connection);
      continue;
    }
    if (c.answer == 1) {  // took the topic too late: its conversation is ended
      Frame bye;
      bye.kind = kTerminate;
      Send(c.connection, bye);
    }
    Close(c.connection);
  }
  return out;
}

void Split_Topic(const std::string& link_topic, std::string& service, std::string& topic) {
  const auto bar = link_topic.find('|');
  if (bar == std::string::npos || bar == 0) basic::Raise(errBadLinkFormat);
  service = link_topic.substr(0, bar);
  topic = link_topic.substr(bar + 1);
}

}  // namespace

Link::Link() : state_(std::make_shared<State>()) { state_->owner = this; }

Link::~Link() {
  state_->owner = nullptr;
  if (state_->connection && !state_->connection->closed) {
    Frame bye;
    bye.kind = kTerminate;
    Send(state_->connection, bye);
    Close(state_->connection);
  }
}

namespace {

void Client_Frame(const std::weak_ptr<Link::State>& weak, const Frame& f) {
  auto state = weak.lock();
  if (!state) return;
  if (f.kind == kReply) {
    state->replies[f.seq] = f;
    return;
  }
  if (f.kind == kTerminate) {
    Close(state->connection);
    Client_Closed(weak);
    return;
  }
  if (f.kind != kAdvData || !state->owner) return;
  Link& link = *state->owner;
  if (link.LinkMode() == 1) {
    link.Text = f.texts.size() > 1 ? f.texts[1] : std::string();
    if (link.Change) link.Change();
  } else if (link.LinkMode() == 3) {
    if (link.LinkNotify) link.LinkNotify();
  }
}

void Client_Closed(const std::weak_ptr<Link::State>& weak) {
  auto state = weak.lock();
  if (!state || !state->owner) return;
  Link& link = *state->owner;
  if (link.LinkMode() == 0) return;
  link.set_LinkMode(0);
  if (link.LinkClose) link.LinkClose();
}

}  // namespace

void Link::set_LinkMode(Int16 mode) {
  if (mode < 0 || mode > 3) basic::Raise(errBadLinkMode);
  if (mode == mode_) return;
  // Any change first ends the conversation that is open.
  if (state_->connection && !state_->connection->closed) {
    Frame bye;
    bye.kind = kTerminate;
    Send(state_->connection, bye);
    Close(state_->connection);
  }
  state_->connection.reset();
  mode_ = 0;
  if (mode == 0) return;  // an answer that came with the end stays for the call that waits for it
  state_->replies.clear();

  std::string service, topic;
  Split_Topic(LinkTopic, service, topic);
  // The window goes on while the servers are asked; a link closed meanwhile is left alone.
  const auto state = state_;
  auto connection = Connect_First(service, topic, LinkTimeout, state);
  if (!state->owner) {
    Close(connection);
    basic::Raise(errNoChannel);
  }
  if (!connection) basic::Raise(errNoAnswer);
  std::weak_ptr<Link::State> weak = state_;
  connection->on_frame = [weak](const Frame& f) { Client_Frame(weak, f); };
  connection->on_closed = [weak] { Client_Closed(weak); };
  state_->connection = connection;
  state_->next_seq = 2;
  mode_ = mode;
  if (mode == 2) return;
  Frame advise;
  advise.kind = kAdvStart;
  advise.code = CF_TEXT;
  advise.texts = {LinkItem};
  Frame r;
  try {
    r = Ask(state_, advise, LinkTimeout);
  } catch (...) {
    if (state->owner) set_LinkMode(0);
    throw;
  }
  if (!r.code) {
    set_LinkMode(0);
    basic::Raise(errWontPerform);
  }
  // A followed item is fetched once at once, as a hot link shows its value as soon as it opens.
  if (mode == 1) {
    Frame ask;
    ask.kind = kRequest;
    ask.code = CF_TEXT;
    ask.texts = {LinkItem};
    Frame value = Ask(state_, ask, LinkTimeout);
    if (value.code && !value.texts.empty()) {
      Text = value.texts[0];
      if (Change) Change();
    }
  }
}

void Link::LinkExecute(const std::string& command) {
  if (mode_ == 0) basic::Raise(errNoChannel);
  Frame f;
  f.kind = kExecute;
  f.texts = {command};
  const long result = static_cast<long>(Ask(state_, f, LinkTimeout).code);
  if (result & DDE_FACK) return;
  basic::Raise(result & DDE_FBUSY ? errBusy : errWontPerform);
}

void Link::LinkRequest() {
  if (mode_ == 0) basic::Raise(errNoChannel);
  Frame f;
  f.kind = kRequest;
  f.code = CF_TEXT;
  f.texts = {LinkItem};
  Frame r = Ask(state_, f, LinkTimeout);
  if (!r.code || r.texts.empty()) basic::Raise(errNoData);
  Text = r.texts[0];
  if (Change) Change();
}

void Link::LinkPoke() {
  if (mode_ == 0) basic::Raise(errNoChannel);
  Frame f;
  f.kind = kPoke;
  f.code = CF_TEXT;
  f.texts = {LinkItem, Text};
  const long result = static_cast<long>(Ask(state_, f, LinkTimeout).code);
  if (result & DDE_FACK) return;
  basic::Raise(result & DDE_FBUSY ? errBusy : errWontPerform);
}

namespace {
std::string& program_name() {
  static std::string name = "KVWIN";
  return name;
}
}  // namespace
const std::string& Program_Name() { return program_name(); }
void Set_Program_Name(const std::string& name) { program_name() = name; }

void Reset_Links() {
  program_name() = "KVWIN";
  std::vector<long> ids;
  for (const auto& [id, inst] : instances()) ids.push_back(id);
  for (long id : ids) Uninitialize(id);
  silent_servers().clear();
  for (auto& [fd, c] : std::map<int, std::shared_ptr<Connection>>(connections())) Close(c);
  current_transport() = &Socket_Transport();
  folder_override().clear();
  after_transaction().clear();
  log_hook() = nullptr;
  watcher() = nullptr;
  wait_hook() = nullptr;
  write_watcher() = nullptr;
  limits() = Server_Limits{};
}

}  // namespace dde
