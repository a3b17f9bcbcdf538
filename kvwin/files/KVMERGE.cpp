// Merging a client file: the "Merged Amount" row.
#include "kvwin/files/KVMERGE.h"

#include <string>

#include "kvwin/common/KVMSG.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/plan/KVPLAN.h"

using basic::Int16;

void Add_Merged_Amount_Row(Int16 worksheet, Int16& row, Int16& refused, Int16 quiet) {
  const Int16 working = gCurrentWorksheet;
  if (worksheet < gFirstCustomWs || worksheet > gLastCustomWs) basic::Raise(basic::errSubscript);
  Int16 ws = worksheet, annualized = 0, by_period = 0;
  Is_Annualized_Worksheet(ws, annualized, by_period);
  row = static_cast<Int16>(gWorksheetRowCount(worksheet) - (by_period != 0 ? 3 : 1));
  Int16 type = -1;
  if (row >= 1 && row <= 52) Get_Row_Type(worksheet, row, type);
  if (type == rtHeading) {
    std::string caption = "Merged Amount";
    caption.resize(36, ' ');
    gCustomWsRecords(worksheet - gFirstCustomWs + 1).Caption(row) = caption;
    // The row starts afresh: no note of an earlier use stays on it.
    Delete_Notes(0, worksheet, row, -1);
  } else {
    if (quiet == 0) Show_Message(786, "");
    refused = basic::True;
  }
  gCurrentWorksheet = working;
}
