// The link colouring of worksheet cells: a cell inside a live remote link or an active planner
// link shows the link colour and describes the link in its tip.
#include "kvwin/worksheet/KVWSNEIGHB.h"

#include "kvwin/links/KVLINKTB.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"

using basic::Int16;
using basic::Int32;

Int16 gReturnToActivities = 0, gOpenFromList = 0;

namespace {
template <class Link>
bool Holds(const Link& l, Int16 item, Int16 worksheet, Int16 row, Int16 column) {
  return l.Worksheet == worksheet && l.Item == item && row >= l.Top_Row && row <= l.Bottom_Row &&
         column >= l.Left_Col && column <= l.Right_Col;
}
}  // namespace

Int32 Cell_Link_Info(Int16 item, Int16 worksheet, Int16 row, Int16 column, Int32 text_color, Int32,
                     std::string& description, Int16& link) {
  description.clear();
  link = 0;
  if (!gColorViruruzLinks) return text_color;
  for (size_t i = 1; i < gRemoteLinks.size(); ++i) {
    const Remote_Link& l = gRemoteLinks[i];
    if (l.Live == 0 || l.Deleted != 0 || !Holds(l, item, worksheet, row, column)) continue;
    description = "To Viruruz: " + l.Source + " " + l.Remote_Item;
    link = static_cast<Int16>(i);
    return gColorInputLinkTo;
  }
  for (size_t i = 1; i < gViruruzLinks.size(); ++i) {
    const Viruruz_Link& l = gViruruzLinks[i];
    if (l.Active == 0 || !Holds(l, item, worksheet, row, column)) continue;
    description = "From Viruruz: " + l.Destination + " Link(" + std::to_string(l.Link_Number) + ")";
    link = static_cast<Int16>(i);
    return text_color == gColorCalcCellText ? gColorCalcLinkFrom : gColorInputLinkFrom;
  }
  return text_color;
}
