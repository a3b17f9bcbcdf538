// Stand-in for the partner programs' helpers until the partner layer provides them: no partner
// program counts as running or can be started, a document counts as reachable when a conversation
// with the service on the document's topic opens, and planner links are not sent to their
// destinations.
#include "kvwin/links/KVPARTNR.h"

#include <filesystem>

#include "kvwin/links/KVLNKOPT.h"
#include "kvwin/links/KVRMTLNK.h"
#include "platform/dde/dde.h"

#define KV_STANDIN

KV_STANDIN bool Is_Application_Running(const std::string& /*name*/) { return false; }

KV_STANDIN bool Probe_DDE_Server(const std::string& service, const std::string& text) {
  const auto bar = text.find('|');
  std::string topic = bar == std::string::npos ? text : text.substr(bar + 1);
  // A spreadsheet knows an open workbook by its file name.
  if (basic::UCase(service) == "EXCEL" && topic.find('[') == std::string::npos)
    topic = std::filesystem::path(topic).filename().string();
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

std::vector<std::string> gOpenedDocuments;

KV_STANDIN bool Document_Already_Opened(const std::string& document) {
  for (const std::string& d : gOpenedDocuments)
    if (basic::UCase(d) == basic::UCase(document)) return true;
  gOpenedDocuments.push_back(document);
  return false;
}

// No partner program is started yet.
KV_STANDIN bool Start_Partner_Program(const std::string& /*application*/, const std::string& /*document*/) {
  return false;
}

KV_STANDIN void Prompt_Start_Excel(std::string& /*application*/) {}

// The destinations are not driven yet: nothing is sent, and nothing is marked updated.
KV_STANDIN void Update_DDE_Links(basic::Int16& /*link_index*/, basic::Int16& /*error_shown*/,
                                 basic::Int16& /*word_notice_shown*/) {}

KV_STANDIN void Relink_Excel_Workbook() {}
