#include "kvwin/worksheet/KVWSWIN.h"

#include "kvwin/activities/KVACTTXT.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVTITLES.h"

using basic::Int16;

Cell_Address gCurrentCell;

std::string Worksheet_Title_With_Item(Int16 worksheet, Int16 item) {
  std::string title;
  if (worksheet == 64 || worksheet == 84) {
    Int16 activity = item;
    if (worksheet == 84 && item >= 214 && item <= 714) activity = gItemActivity(item - 213);
    std::string description;
    Get_Activity_Text(activity, 1, description);
    title = Activity_Caption(activity, description);
    if (worksheet == 64) {
      if (title.size() >= 2 && title.substr(title.size() - 2) == ": ") title.resize(title.size() - 2);
      title += " - Nonpassive Items";
    }
  } else {
    Int16 w = worksheet;
    title = Ws_Title(w);
  }
  if (title.size() >= 2 && title.substr(title.size() - 2) == ": ") title.resize(title.size() - 2);
  return title;
}
