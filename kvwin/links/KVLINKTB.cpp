#include "kvwin/links/KVLINKTB.h"

std::vector<Viruruz_Link> gViruruzLinks;
std::vector<Remote_Link> gRemoteLinks;
basic::Int32 gLastLinkNumber = 0;

void Reset_Link_Tables() {
  gViruruzLinks.clear();
  gRemoteLinks.clear();
  gLastLinkNumber = 0;
}
