#pragma once
// One interactive copy of the program at a time. The first copy holds a lock file and listens on a
// Unix-domain socket, both in the user's runtime folder ($XDG_RUNTIME_DIR, else the data folder)
// and readable and writable by the user alone. A second copy finds the lock taken, connects and
// hands over its command line, and ends; the first copy opens the file it names. A lock or socket
// left behind by a copy that crashed is found free and taken over.

#include <optional>
#include <string>

class Instance_Lock {
 public:
  enum class Result { First, Running, Failed };

  Instance_Lock() = default;
  ~Instance_Lock();
  Instance_Lock(const Instance_Lock&) = delete;
  Instance_Lock& operator=(const Instance_Lock&) = delete;

  // Takes the lock in `folder` ("" gives the runtime folder of Runtime_Folder). First: this copy
  // holds the lock and listens; Running: another copy holds it; Failed: neither could be settled
  // (no folder, no socket), and the program runs on its own.
  Result Acquire(const std::string& folder = "");
  // The listening socket (for the event loop), -1 when none.
  int Listen_Fd() const { return listen_fd_; }
  // Takes one waiting hand-over from the socket: the command line it carried ("" for a plain
  // activation). Nothing when no copy is waiting or what came is not a hand-over.
  std::optional<std::string> Take_Hand_Over(int wait_ms = 0);
  // Gives the lock up: the socket and the lock file go.
  void Release();
  bool Held() const { return lock_fd_ >= 0; }

  // The folder of the lock and the socket: $XDG_RUNTIME_DIR, else the data folder.
  static std::string Runtime_Folder();
  // Sends the command line to the copy that holds the lock in `folder`; false when none answers.
  static bool Hand_Over(const std::string& command_line, const std::string& folder = "");

 private:
  int lock_fd_ = -1;
  int listen_fd_ = -1;
  std::string lock_path_, socket_path_;
};

// The lock of this process (the program takes it at start-up; Shut_Down releases it).
Instance_Lock& Program_Instance();
