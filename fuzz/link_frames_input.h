#pragma once
// One input of the link transport fuzz target, also replayed under CTest: the bytes are what
// another program of the user sends to the program's link server, frames whose texts name
// services, topics and items. The server is the program's own (its callback, its topic and
// planner links of a worksheet, a custom subworksheet, an activity item and a heading block) on the
// in-process transport. Whatever comes, the server answers only with whole frames, and the
// process goes on.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "kvwin/links/KVADVISE.h"
#include "kvwin/links/KVCOPYLINK.h"
#include "kvwin/links/KVDDESRV.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVRELINK.h"
#include "kvwin/links/KVVIRLNK.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "platform/dde/dde.h"
#include "tests/common/link_frame.h"

namespace fuzz {

inline const std::string& Link_Fuzz_Plan() {
  static const std::string plan = "/plans/FUZZ.KV";
  return plan;
}

// The server's answers must be whole frames: false when a length or count runs past them.
inline bool Whole_Frames(const std::string& bytes) {
  auto get32 = [&](size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
  };
  size_t at = 0;
  while (at < bytes.size()) {
    if (bytes.size() - at < 14) return false;
    const size_t end = at + 4 + get32(at);
    if (end > bytes.size()) return false;
    size_t p = at + 13;
    const unsigned count = static_cast<unsigned char>(bytes[p++]);
    for (unsigned i = 0; i < count; ++i) {
      if (end - p < 4) return false;
      const size_t n = get32(p);
      p += 4;
      if (n > end - p) return false;
      p += n;
    }
    if (p != end) return false;
    at = end;
  }
  return true;
}

// The planner links of the plan, as copies the partners followed.
inline void Link_Fuzz_Links() {
  Reset_Link_Tables();
  gLastLinkNumber = 0;
  struct Block {
    basic::Int16 ws, item, top, left, bottom, right;
  } blocks[] = {{1, 0, 1, 1, 3, 2}, {1, 0, 0, 0, 2, 1}, {gFirstCustomWs, 0, 1, 1, 2, 2}, {84, 214, 1, 1, 12, 1}};
  for (const Block& b : blocks) {
    basic::Int16 link = 0, failed = 0;
    Add_Viruruz_Link(b.ws, b.item, b.top, b.left, b.bottom, b.right, link, failed);
    if (failed == 0) {
      gViruruzLinks[Viruruz_Link_Count()].Active = -1;
      gLastLinkNumber = link;
    }
  }
}

// Reads what the server sent without waiting.
inline void Drain(int fd, std::string& heard) {
  char buf[65536];
  for (;;) {
    const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n <= 0) return;
    heard.append(buf, static_cast<size_t>(n));
  }
}

// The first byte: bit 0 puts a connect on the plan's topic before the input, bit 1 posts a
// recalculation's advise after it. Returns false when the server sent something that is no frame.
inline bool Link_Frames_Input(const std::uint8_t* data, size_t size) {
  if (gDdeInstance == 0) {
    dde::Reset_Links();
    dde::Set_Link_Log([](const std::string&) {});
    dde::Use_Transport(dde::Loopback_Transport());
    Start_DDE_Server();
  }
  gClientFile = Link_Fuzz_Plan();
  Register_DDE_Topic(gClientFile);
  Link_Fuzz_Links();
  const std::uint8_t flags = size > 0 ? data[0] : 0;
  std::string bytes;
  if (flags & 1) bytes = kvtest::Link_Frame(1, 1, 0, {"KVWIN", Link_Fuzz_Plan(), "FUZZ"});
  if (size > 1) bytes.append(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto fds = dde::Loopback_Transport().Connect_All("KVWIN");
  if (fds.empty()) return true;
  const int fd = fds.front();
  std::string heard;
  size_t sent = 0;
  for (int rounds = 0; rounds < 1000 && sent < bytes.size(); ++rounds) {
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n > 0) sent += static_cast<size_t>(n);
    else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) break;
    dde::Process_Pending(0);
    Drain(fd, heard);
  }
  while (dde::Process_Pending(0)) Drain(fd, heard);
  if (flags & 2) {
    Post_Link_Advise();
    while (dde::Process_Pending(0)) Drain(fd, heard);
  }
  Drain(fd, heard);
  ::close(fd);
  while (dde::Process_Pending(0)) {
  }
  return Whole_Frames(heard);
}

}  // namespace fuzz
