// The client letter address dialog's rules.

#include "kvwin/plan/KVADDRESS.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/letter/KVLETCOLS.h"
#include "kvwin/letter/KVLETLNK.h"
#include "platform/basic/basic.h"

namespace {
const std::string kCrLf = "\r\n";
KV_FIXED_TABLE(kCrLf);
}

void Address_Load(Address_State& s) {
  s.address = gClientAddress;
  s.salutation = gClientSalutation;
  s.alt_e = false;
  s.unloaded = false;
}

std::string Blank_Empty_Lines(std::string address) {
  const std::string twice = kCrLf + kCrLf;
  for (size_t at = address.find(twice); at != std::string::npos; at = address.find(twice))
    address.insert(at + kCrLf.size(), " ");
  return address;
}

void Address_OK(Address_State& s, std::string& assumptions_cancel_caption) {
  // 1. Nothing changed: only close.
  if (basic::Trim(s.salutation) != gClientSalutation || s.address != gClientAddress) {
    // 2.-4.
    gPlanChanged = basic::True;
    gChangedSinceBackup = basic::True;
    gClientAddress = Blank_Empty_Lines(s.address);
    gClientSalutation = basic::Trim(s.salutation);
    // 5.
    if (gLetterWindowState == 1) Refresh_Letter_Links();
    // 6. The change is applied already.
    assumptions_cancel_caption = "&Close";
  }
  s.unloaded = true;
}

void Address_Cancel(Address_State& s) {
  if (basic::Trim(s.salutation) != gClientSalutation || s.address != gClientAddress)
    Show_Message(666, "^1client address & salutation name");
  s.unloaded = true;
}

void Address_Alt_E(Address_State& s) { s.alt_e = true; }

bool Address_Key(Address_State& s, char key, std::string& keys_to_send) {
  keys_to_send.clear();
  if (!s.alt_e) return false;
  s.alt_e = false;
  if (key == 'C' || key == 'c') {
    keys_to_send = "^c";
    return true;
  }
  if (key == 'P' || key == 'p') {
    keys_to_send = "^v";
    return true;
  }
  return false;
}
