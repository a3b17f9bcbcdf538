#pragma once
// Links between programs on one desktop: a server that offers named services with topics and
// items to other programs, and a client side whose links ask for items, follow them as they
// change, and send commands.
//
// The conversation rules are the classic ones the link code is written to: a server registers a
// service; a client connects to a service on a topic; over the conversation it asks for an item
// once (request), asks to be told whenever an item changes (advise start, then advise data pushed
// by the server each time the server posts an advise), sends commands (execute) and values
// (poke), and ends it (terminate). Texts are Windows-1252 bytes, as everywhere in the program.
//
// The transport is a Unix-domain stream socket for each registered service, in a folder of the
// user's runtime folder that only the user can reach; every connection is checked on both sides to
// come from a process of the same user, and a refused one is logged. Messages are length-prefixed
// frames. An in-process loopback transport (socket pairs, no files) serves the tests.
//
// Everything runs on one thread. Incoming messages are handled when the program's event loop
// finds a link socket readable (the window layer installs a watcher), or while a synchronous call
// of this layer waits for its answer (the window's events run meanwhile, through the window
// layer's wait hook), or when code lets pending link messages run. The server side
// never waits for a peer: what a peer does not read waits in memory, and a peer that lets too much
// wait is cut off.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/basic/basic.h"

namespace dde {

// ---- transaction types, formats and results the server callback sees -------------------------
constexpr unsigned XTYP_ADVSTART = 0x1030;
constexpr unsigned XTYP_CONNECT = 0x1062;
constexpr unsigned XTYP_ADVREQ = 0x2022;
constexpr unsigned XTYP_REQUEST = 0x20B0;
constexpr unsigned XTYP_EXECUTE = 0x4050;
constexpr unsigned XTYP_POKE = 0x4090;
constexpr unsigned XTYP_ADVSTOP = 0x8040;
constexpr unsigned XTYP_DISCONNECT = 0x80C2;
constexpr unsigned CF_TEXT = 1;
constexpr long DDE_FACK = 0x8000;   // an execute or poke was done
constexpr long DDE_FBUSY = 0x4000;  // the server is busy; try again later
constexpr long DDE_FNOTPROCESSED = 0;

// ---- run-time errors a link raises (callers trap them by number) -----------------------------
constexpr int errNoAnswer = 282;        // no program answered the connect
constexpr int errWontPerform = 285;     // the program does not perform the operation
constexpr int errTimeout = 286;         // no answer within the link's timeout
constexpr int errBusy = 288;            // the program is busy
constexpr int errNoData = 289;          // the item gave no data
constexpr int errPartnerQuit = 291;     // the program ended the conversation
constexpr int errNoChannel = 293;       // an operation on a link with no conversation open
constexpr int errBadLinkFormat = 294;   // the link topic is not "service|topic"
constexpr int errBadLinkMode = 297;     // a link mode other than 0, 1, 2 or 3

// Codes of a link's LinkError event.
constexpr basic::Int16 kLinkErrorWrongFormat = 1;
constexpr basic::Int16 kLinkErrorPokeFailed = 8;

// String handles compare as the classic library compares them: without regard to letter case.
bool Same_Name(const std::string& a, const std::string& b);

// ---- transports ---------------------------------------------------------------------------------
// Where services are found and how connections are made. The socket transport is the default.
class Transport {
 public:
  virtual ~Transport() = default;
  // Starts listening for `service`; returns the listening descriptor, or -1 with `why` set.
  virtual int Listen(const std::string& service, std::string& why) = 0;
  // Stops listening on a descriptor Listen gave.
  virtual void Unlisten(const std::string& service, int fd) = 0;
  // Connected descriptors to every server of `service` that is listening now (possibly none).
  virtual std::vector<int> Connect_All(const std::string& service) = 0;
  // A connection waiting on a listening descriptor, or -1.
  virtual int Accept(int listen_fd) = 0;
};
Transport& Socket_Transport();
Transport& Loopback_Transport();
// Which transport this process uses from now on (tests); services registered before keep theirs.
void Use_Transport(Transport& transport);
// The folder the socket transport keeps its sockets in, made when first needed (0700, owned by the
// user). Tests may point it elsewhere; "" goes back to the runtime folder.
std::string Socket_Folder();
void Set_Socket_Folder(const std::string& folder);

// Where a refused connection or a dropped malformed message is logged (standard error by default).
void Set_Link_Log(std::function<void(const std::string&)> log);
// Writes one line to that log (a server callback's refusal).
void Log_Link_Event(const std::string& text);

// The window layer's watcher: told of every descriptor this layer wants to hear of (added true)
// and of each it no longer needs (added false); it calls Process_Descriptor when one is readable.
void Set_Descriptor_Watcher(std::function<void(int fd, bool added)> watcher);
const std::function<void(int fd, bool added)>& Descriptor_Watcher();
void Process_Descriptor(int fd);
// The same for a descriptor this layer waits to write to (a peer that has not yet taken what the
// server sent it): told when it wants to hear of it being writable (true) and when no longer;
// Process_Writable sends what waits. Without such a watcher Process_Pending does it.
void Set_Write_Watcher(std::function<void(int fd, bool wanted)> watcher);
const std::function<void(int fd, bool wanted)>& Write_Watcher();
void Process_Writable(int fd);
// How a link's wait for another program's answer lets the window go on: the hook runs the window's
// pending events, waiting up to the milliseconds given for one to come (a link socket's among
// them). Without a hook only link messages run while a link waits.
void Set_Wait_Hook(std::function<void(int ms)> hook);
// Handles every link message that has arrived, waiting up to `wait_ms` for the first one. Returns
// whether anything was handled.
bool Process_Pending(int wait_ms = 0);
// Waits up to `ms` as a link waits for an answer: link messages are handled and, with the window
// layer's hook, the window's events run (for waits on another program outside a link).
void Wait_Like_A_Link(int ms);

// ---- the server side ----------------------------------------------------------------------------
struct Transaction {
  unsigned type = 0;
  unsigned format = 0;
  long conversation = 0;
  std::string hsz1;  // the topic
  std::string hsz2;  // the service for a connect, the item otherwise
  std::string data;  // the command of an execute, the value of a poke
  std::string partner;  // the program name the client gave when it connected ("" when none)
  bool own_process = false;  // the client is this program itself or a program it started
  // The client is a program another copy of this program started (its partner bridge).
  bool sibling_process = false;
};
struct Reply {
  long result = 0;                  // accept (1) or refuse (0); DDE_FACK, DDE_FBUSY for execute and poke
  std::optional<std::string> data;  // the item's text for a request or an advise request
  // With data: what each of its cells is, one letter a cell ("T" text, "N" number), a line a row.
  // It goes to the client after the data, so that a partner writes a text as text even when it
  // reads like a number; a client that does not look for it sees the data alone.
  std::optional<std::string> kinds;
};
using Server_Callback = std::function<Reply(const Transaction&)>;

// Starts the server side with its callback; returns the instance number (never 0).
long Initialize(Server_Callback callback);
// Offers `service` to other programs. False with `why` when the folder or socket cannot be made.
bool Name_Service_Register(long instance, const std::string& service, std::string* why = nullptr);
void Name_Service_Unregister(long instance, const std::string& service);
// Work a server callback must not do while its client waits for the answer (a call on that very
// client, whose answer would come only after its own request was answered): it runs, in the order
// given, once the answer of the transaction being served has been sent. Given outside a callback
// (by such work too), it runs at once.
void After_Transaction(std::function<void()> work);
// Tells every conversation on `topic` that follows `item` (both without regard to letter case)
// that it changed: the callback gets an advise request for each and its text is sent.
void Post_Advise(long instance, const std::string& topic, const std::string& item);
// Ends every conversation and stops listening.
void Uninitialize(long instance);
// Conversations of an instance open now (tests and the shutdown).
int Conversation_Count(long instance);

// What other programs may hold of the server side, so that none can take the descriptors or the
// memory the window needs: conversations in all (never more than a quarter of the descriptors the
// process may open) and per program (the partner bridges this program started count only in all),
// and the bytes waiting for a conversation (a message not yet whole, answers not yet taken) and
// for all of them. A connection beyond a count is closed as soon as it is accepted, one whose
// bytes go beyond a bound is cut off; the server never waits for either, and each is logged.
struct Server_Limits {
  int conversations = 256;
  int conversations_per_program = 32;
  std::size_t bytes_per_conversation = 2u << 20;
  std::size_t bytes = 32u << 20;
};
void Set_Server_Limits(const Server_Limits& limits);
const Server_Limits& Server_Limits_Now();
// Bytes the server's conversations hold now (what their peers sent that is not yet a whole
// message, and what waits to be sent to them).
std::size_t Server_Bytes_Held();

// ---- the client side ----------------------------------------------------------------------------
// A text box or label's link to an item of another program, with the properties and events the
// forms runtime gives such a control. Setting LinkMode to 1 (automatic), 2 (manual) or 3 (notify)
// opens the conversation named by LinkTopic ("service|topic") and, for 1 and 3, follows LinkItem;
// 0 ends it. Every wait is bounded by LinkTimeout, in tenths of a second (-1: the longest).
class Link {
 public:
  Link();
  ~Link();
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;

  std::string LinkTopic;
  std::string LinkItem;
  basic::Int16 LinkTimeout = 50;
  std::string Text;  // what the link last received, or what LinkPoke sends

  basic::Int16 LinkMode() const { return mode_; }
  // Raises errBadLinkMode, errBadLinkFormat, errNoAnswer, errWontPerform or errTimeout.
  void set_LinkMode(basic::Int16 mode);
  // Sends one command; raises errNoChannel, errWontPerform, errBusy or errTimeout.
  void LinkExecute(const std::string& command);
  // Asks for LinkItem now and puts it in Text (Change runs); raises as LinkExecute, or errNoData.
  void LinkRequest();
  // Sends Text as the value of LinkItem; raises as LinkExecute.
  void LinkPoke();

  std::function<void()> Change;                 // Text changed from the other program
  std::function<void()> LinkNotify;             // notify mode: the item changed (Text unchanged)
  std::function<void()> LinkClose;              // the conversation ended
  std::function<void(basic::Int16)> LinkError;  // a link error with no statement to raise it in

  struct State;

 private:
  basic::Int16 mode_ = 0;
  std::shared_ptr<State> state_;
};

// The name this program gives the servers it connects to (the partner sees it with every
// transaction of the conversation); "KVWIN" unless set.
const std::string& Program_Name();
void Set_Program_Name(const std::string& name);

// Back to the start: every instance and link closed, the default transport, folder and log
// (tests).
void Reset_Links();

}  // namespace dde
