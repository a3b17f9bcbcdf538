// KV_STANDIN: least forms of the neighbouring services the worksheet window calls (remote links,
// help topics, annualization texts, activity selection, custom subworksheet rows) until their
// areas are built.
#include "kvwin/worksheet/KVWSNEIGHB.h"

#include "kvwin/common/KVHELPER.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/worksheet/frmWsTemplate.h"

using basic::Int16;
using basic::Int32;


Int32 Cell_Link_Info(Int16, Int16, Int16, Int16, Int32 text_color, Int32, std::string& description, Int16& link) {
  description.clear();
  link = 0;
  return text_color;
}

Int16 Confirm_Overwrite_Remote_Link(frmWsTemplate&, Int16, Int16, Int16) { return 0; }

Int32 Get_Help_Context_Id(Int16, Int16) { return 0; }

std::string Annualization_Factor_Text(Int16 period) {
  static const char* kFactors[] = {"4", "2.4", "1.5", "1"};
  return period >= 1 && period <= 4 ? kFactors[period - 1] : "";
}

void Select_Window_Activity(frmWsTemplate&) {}

Int16 Is_Custom_Worksheet_Empty(Int16 worksheet) {
  if (worksheet < gFirstCustomWs || worksheet > gLastCustomWs) return basic::False;
  const Custom_Ws_Record& rec = gCustomWsRecords(worksheet - gFirstCustomWs + 1);
  Int16 rows = gWorksheetRowCount(worksheet);
  for (Int16 r = 1; r <= rows && r <= 52; ++r) {
    if (!basic::Trim(Trim_Nul(rec.Caption(r))).empty() && rec.RowType(r) != 1) return basic::False;
    for (Int16 c = 1; c <= 20; ++c)
      if (rec.Value(r, c) != 0) return basic::False;
  }
  return basic::True;
}

Int16 Is_Watch_Window(const frmWsTemplate& form) { return basic::Bool(form.Worksheet() == kWatchListWs); }

Int16 gSavedWindowCount = 0;
Int16 gReshowingWindows = 0, gHidingWindows = 0, gArranging = 0;
Int16 gActivitiesWindowOpen = 0, gFromActivitiesForm = 0;
Int16 gStartupDone = basic::True;
