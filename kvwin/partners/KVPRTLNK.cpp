// Quiet calls on a partner's link topic.
#include "kvwin/partners/KVPRTLNK.h"

#include <algorithm>

#include "kvwin/links/KVLNKOPT.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "platform/dde/dde.h"

using basic::Int16;

namespace {

void Open(dde::Link& link, const std::string& topic) {
  link.LinkTopic = topic;
  link.LinkTimeout = Own_Link_Timeout();
  link.set_LinkMode(2);
}

void Close(dde::Link& link) {
  try {
    link.set_LinkMode(0);
  } catch (const basic::RuntimeError&) {
  }
}

}  // namespace

Int16 Partner_Execute(const std::string& topic, const std::string& command) {
  dde::Link link;
  Int16 result = 0;
  try {
    Open(link, topic);
    link.LinkExecute(command);
  } catch (const basic::RuntimeError& e) {
    result = static_cast<Int16>(e.number());
  }
  Close(link);
  return result;
}

std::string Partner_Request(const std::string& topic, const std::string& item) {
  dde::Link link;
  std::string text;
  try {
    Open(link, topic);
    link.LinkItem = item;
    link.LinkRequest();
    text = link.Text;
  } catch (const basic::RuntimeError&) {
  }
  Close(link);
  return text;
}

bool Partner_Topic_Answers(const std::string& topic) {
  dde::Link link;
  bool answered = true;
  try {
    Open(link, topic);
  } catch (const basic::RuntimeError&) {
    answered = false;
  }
  Close(link);
  return answered;
}
