// A small spreadsheet for the link tests and for trying links by hand: a program of its own that
// speaks the link transport as a spreadsheet does. It offers ranges of a workbook under a service,
// sends each range's new text to the links that follow it, and follows a link of another program,
// writing every text it receives. It answers on its command topic "System" and on the workbook's
// file name as well, and takes every command as done.
//
//   kvlinkpartner [socket folder]
//
// Commands, one a line on standard input (in a text "\t" stands for a tab, "\n" for CR LF):
//   offer SERVICE TOPIC     offer the workbook TOPIC (e.g. [Book1.xls]Sheet1) under SERVICE
//   set ITEM TEXT           the range ITEM holds TEXT; the links that follow it are told
//   follow SERVICE|TOPIC!ITEM   follow an item of another program
//   count                   the number of conversations on the offered workbook
//   quit                    end every conversation and the program
// Every command is answered by one line: "ok", "conversations N" or "error N"; a followed item
// writes "value TEXT" each time its text arrives and "closed" when the other program ends it.
#include <poll.h>
#include <unistd.h>

#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "platform/basic/basic.h"
#include "platform/dde/dde.h"

namespace {

std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 't' || s[i + 1] == 'n')) {
      out += s[i + 1] == 't' ? "\t" : "\r\n";
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string Escape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\0') break;
    if (s[i] == '\t') out += "\\t";
    else if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') out += "\\n", ++i;
    else out += s[i];
  }
  return out;
}

void Say(const std::string& line) { std::cout << line << std::endl; }

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) dde::Set_Socket_Folder(argv[1]);
  dde::Use_Transport(dde::Socket_Transport());
  // Not one of the partner programs the paste-link completion drives: a followed link keeps no
  // destination and is never taken back.
  dde::Set_Program_Name("KVLINKPARTNER");
  long instance = 0;
  std::string topic;
  std::map<std::string, std::string> ranges;  // by item in upper case
  std::unique_ptr<dde::Link> followed;
  std::string pending;
  for (;;) {
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (::poll(&in, 1, 0) > 0) {
      char buf[4096];
      const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
      if (n <= 0) break;  // the test ended: so does the spreadsheet
      pending.append(buf, static_cast<size_t>(n));
    }
    size_t eol;
    while ((eol = pending.find('\n')) != std::string::npos) {
      std::string line = pending.substr(0, eol);
      pending.erase(0, eol + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const size_t sp = line.find(' ');
      const std::string word = line.substr(0, sp);
      const std::string rest = sp == std::string::npos ? "" : line.substr(sp + 1);
      const size_t sp2 = rest.find(' ');
      const std::string first = rest.substr(0, sp2), second = sp2 == std::string::npos ? "" : rest.substr(sp2 + 1);
      if (word == "offer") {
        topic = second;
        instance = dde::Initialize([&](const dde::Transaction& t) {
          dde::Reply r;
          switch (t.type) {
            case dde::XTYP_CONNECT: {
              // The command topic, the sheet, and the workbook by its file name.
              const size_t open = topic.find('['), close = topic.find(']');
              const std::string book =
                  open != std::string::npos && close > open ? topic.substr(open + 1, close - open - 1) : topic;
              r.result = dde::Same_Name(t.hsz1, "System") || dde::Same_Name(t.hsz1, topic) ||
                                 dde::Same_Name(t.hsz1, book)
                             ? 1
                             : 0;
              break;
            }
            case dde::XTYP_EXECUTE:
              r.result = dde::DDE_FACK;  // the workbook is open already: every command is done
              break;
            case dde::XTYP_ADVSTART:
              r.result = ranges.count(basic::UCase(t.hsz2)) ? 1 : 0;
              break;
            case dde::XTYP_REQUEST:
            case dde::XTYP_ADVREQ:
              if (auto it = ranges.find(basic::UCase(t.hsz2)); it != ranges.end()) r.data = it->second;
              break;
            default:
              break;
          }
          return r;
        });
        std::string why;
        if (dde::Name_Service_Register(instance, first, &why)) Say("ok");
        else Say("error " + why);
      } else if (word == "set") {
        ranges[basic::UCase(first)] = Unescape(second);
        if (instance != 0) dde::Post_Advise(instance, topic, first);
        Say("ok");
      } else if (word == "follow") {
        const size_t bang = rest.rfind('!');
        followed = std::make_unique<dde::Link>();
        dde::Link& link = *followed;
        link.LinkTopic = rest.substr(0, bang);
        link.LinkItem = bang == std::string::npos ? "" : rest.substr(bang + 1);
        link.Change = [&link] { Say("value " + Escape(link.Text)); };
        link.LinkClose = [] { Say("closed"); };
        try {
          link.set_LinkMode(1);
          Say("ok");
        } catch (const basic::RuntimeError& e) {
          Say("error " + std::to_string(e.number()));
        }
      } else if (word == "count") {
        Say("conversations " + std::to_string(instance != 0 ? dde::Conversation_Count(instance) : 0));
      } else if (word == "quit") {
        followed.reset();
        if (instance != 0) dde::Uninitialize(instance);
        Say("ok");
        return 0;
      } else {
        Say("error unknown command");
      }
    }
    dde::Process_Pending(20);
  }
  followed.reset();
  if (instance != 0) dde::Uninitialize(instance);
  return 0;
}
