// Stand-in for the partner programs' helpers until the partner layer provides them: no partner
// program counts as running, and a document counts as reachable when a conversation with the
// service on the document's topic opens.
#include "kvwin/links/KVPARTNR.h"

#include "kvwin/links/KVLNKOPT.h"
#include "kvwin/links/KVRMTLNK.h"
#include "platform/dde/dde.h"

#define KV_STANDIN

KV_STANDIN bool Is_Application_Running(const std::string& /*name*/) { return false; }

KV_STANDIN bool Probe_DDE_Server(const std::string& service, const std::string& text) {
  const auto bar = text.find('|');
  const std::string topic = bar == std::string::npos ? text : text.substr(bar + 1);
  dde::Link probe;
  probe.LinkTimeout = Own_Link_Timeout();
  probe.LinkTopic = Link_Topic_Without_Folder(service + "|" + topic);
  try {
    probe.set_LinkMode(2);
    probe.set_LinkMode(0);
  } catch (const basic::RuntimeError&) {
    return true;
  }
  return false;
}
