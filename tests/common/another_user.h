#pragma once
// A connection to a local socket from a process of another user ("nobody"): a child process
// takes that user, connects and reads. The result is what the child found: 0 the socket closed at
// once and said nothing, 2 the child could not become the other user, 3 the connection was
// refused, 4 something was said; -1 when the child could not be started or did not end in time
// (it is then stopped). The caller's pump runs between looks, so the server can answer.
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace kvtest {

template <class Pump>
int Another_Users_Connection(const std::string& socket_path, int tries, Pump pump) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) std::_Exit(2);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, socket_path.c_str(), sizeof addr.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) std::_Exit(3);
    char byte;
    std::_Exit(::read(fd, &byte, 1) == 0 ? 0 : 4);
  }
  int status = 0;
  for (int i = 0; i < tries; ++i) {
    if (::waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    pump();
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  return -1;
}

}  // namespace kvtest
