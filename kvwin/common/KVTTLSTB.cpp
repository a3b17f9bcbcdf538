// Worksheet titles and list positions (stand-in; see the header).

#include "kvwin/common/KVTTLSTB.h"

std::string Ws_Title(basic::Int16 worksheet) { return "Worksheet" + basic::Str(worksheet); }

basic::Int16 Ws_List_Position(basic::Int16 worksheet) {
  return worksheet >= 1 && worksheet <= 400 ? worksheet : 0;
}
