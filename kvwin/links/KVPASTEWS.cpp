// Paste Link into worksheet cells: a spreadsheet range becomes a remote link over a block of the
// active worksheet window. The whole block is checked before anything is stored; the reasons for
// refusing are collected and each is shown once at the end, with the messages that the link's
// first data held back.
#include <array>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/partners/KVXLAUTO.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/links/KVPASTELNK.h"
#include "kvwin/links/KVRMTLNK.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/model/KVAVAIL.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVROWTST.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/partners/KVPARTNR.h"
#include "kvwin/partners/KVRECONN.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVCOLS.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVWINREG.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/worksheet/frmWsTemplate.h"

using basic::Int16;
using basic::Int32;

namespace {

struct Paste_Reasons {
  std::array<bool, kDeferredLinkMessageCount> own{};
  bool range_cut = false;  // 694
  bool rows_cut = false;   // 693, shown at once
};

// The worksheet and row a grid row stands for: on the batch-input worksheet the cell the batch
// line shows.
void Classified_Cell(Int16 grid_row, Int16& ws, Int16& row) {
  ws = gCurrentCell.Worksheet;
  row = static_cast<Int16>(grid_row - 1);
  if (ws == kBatchWs && row >= gBatchIndex.LBound() && row <= gBatchIndex.UBound()) {
    const Int16 entry = gBatchIndex(row);
    ws = static_cast<Int16>(entry & 0xFF);
    row = static_cast<Int16>((entry >> 8) & 0xFF);
  }
}

Int16 Classify_Paste_Row(Int16 grid_row) {
  Int16 cls = 0;
  Get_Row_Type(gCurrentCell.Worksheet, static_cast<Int16>(grid_row - 1), cls);
  if (cls == 12) cls = 1;
  Int16 ws = 0, row = 0;
  Classified_Cell(grid_row, ws, row);
  if (gPostedRows.Contains(ws, row)) cls = 12;
  if (ws == 84 && row == 1 && cls == 0) cls = 12;
  if (ws == 28 && row == 1) cls = 13;
  if (Is_Row_Unavailable(ws, row) != 0) cls = 14;
  return cls;
}

bool Takes_Link(Int16 cls) { return cls == 0 || cls == 5 || cls == 6 || cls == 8 || cls == 9; }

void Flag_Paste_Row_Refusal(Int16 cls, Int16 grid_row, Paste_Reasons& why) {
  switch (cls) {
    case 2:
    case 7:
    case 10:
    case 11:
      why.own[kDeferFedRow] = true;
      return;
    case 13:
      why.own[kDeferWs28Row1] = true;
      return;
    case 14: {
      Int16 message = 0;
      Get_Cell_Block_Message(gCurrentCell.Worksheet, static_cast<Int16>(grid_row - 1), message);
      if (message == 139) why.own[kDeferBlock139] = true;
      if (message == 141) why.own[kDeferBlock141] = true;
      if (message == 179) why.own[kDeferBlock179] = true;
      if (message == 351) why.own[kDeferBlock351] = true;
      return;
    }
    default:
      why.own[kDeferNotLinkable] = true;
  }
}

bool Not_Linkable_Worksheet(Int16 ws) { return ws == -3 || ws == -1 || ws == 44; }

// A cell of the fill pass that will receive data: the next change then marks every column, and a
// batch line's worksheet is put in use. A cell that never takes the data is skipped.
void Prepare_Paste_Cell(Int16 grid_row, Int32 grid_col, Int16 cls) {
  const Int16 ws = gCurrentCell.Worksheet;
  const Int16 d = gColumnMap(static_cast<Int16>(grid_col - 1));
  Int16 cws = 0, crow = 0;
  Classified_Cell(grid_row, cws, crow);
  // 1. Line 11 of worksheet 87 has no amount before 1994.
  if (cws == 87 && crow == 11 && gColumnYears(d) <= 1993) return;
  // 2.
  if (Is_First_Year_Only_Cell(cws, crow, d) != 0) return;
  // 3. A not-applicable or blank cell of these worksheets keeps its marker.
  if ((cws == 32 || cws == 87 || cws == 88) && cls != 3) {
    const double v = Cell_Value(ws, static_cast<Int16>(grid_row - 1), d);
    if (basic::Is_NA(v) || basic::Is_Blank_Mark(v)) return;
  }
  // 4.
  if (Not_Linkable_Worksheet(ws)) return;
  if (ws == kBatchWs && (cws == 0 || crow == 0)) return;
  // 5.
  gAutoCopyAll = basic::True;
  // 6.
  if (ws == kBatchWs && gWorksheetInUse(cws) >= 0) Activate_Worksheet(basic::Str(cws));
}

// The end step: the held-back and own messages once each, the active cell back, the window
// refreshed, the hidden-column notice last.
void End_Step(frmWsTemplate& form, Paste_Reasons& why, Int32 saved_row, Int32 saved_col) {
  if (why.range_cut) Show_Message(694, "");
  const bool hidden = why.own[kDeferHiddenColumn] || gDeferredLinkMessages[kDeferHiddenColumn] != 0;
  why.own[kDeferHiddenColumn] = false;
  gDeferredLinkMessages[kDeferHiddenColumn] = 0;
  Show_Deferred_Link_Messages(why.own);
  grid::Spread& g = form.Spread();
  g.set_Row(saved_row);
  g.set_Col(saved_col);
  Refresh_After_Change(&form);
  if (hidden) Show_Message(-523, "^1paste link");
}

}  // namespace

void Paste_Link_Into_Worksheet(frmWsTemplate& form, const Link_Reference& r) {
  grid::Spread& g = form.Spread();
  Paste_Reasons why;
  // 3.1-3.3 The target block.
  const Int32 saved_row = g.Row(), saved_col = g.Col();
  const bool block = g.IsBlockSelected();
  Int32 sb = 0, sr = 0;
  if (block) {
    g.set_Row(std::max<Int32>(g.SelBlockRow(), 1));
    g.set_Col(std::max<Int32>(g.SelBlockCol(), 1));
    sb = std::min(g.SelBlockRow2(), g.MaxRows());
    sr = std::min(g.SelBlockCol2(), g.MaxCols());
  }
  const Int32 st = g.Row(), sl = g.Col();
  const Int16 ws = gCurrentCell.Worksheet;
  // 3.4 The caption column takes a link only on a custom subworksheet.
  if (sl == 1 && !(ws >= 715 && ws <= 814)) {
    if (block) g.set_Action(grid::ActionDeselectBlock);
    Show_Message(690, "^1 link");
    g.set_Row(saved_row);
    g.set_Col(saved_col);
    return;
  }
  // 3.5-3.6
  Int16 item = 0;
  const Int16 slot = form.Slot();
  if (slot >= gWindowRecords.LBound() && slot <= gWindowRecords.UBound()) {
    if (gCurrentWorksheet == 64) item = gWindowRecords(slot).K1_Item;
    if (gCurrentWorksheet == 84) item = gWindowRecords(slot).Activity_Item;
  }
  Record_Undo_For_Active_Cell(form);
  const Int16 height = static_cast<Int16>(r.bottom - r.top + 1), width = static_cast<Int16>(r.right - r.left + 1);
  // 4. The check pass refuses the whole paste before anything is stored.
  if (block) {
    g.set_Action(grid::ActionDeselectBlock);
  } else {
    sb = std::min<Int32>(st + height - 1, g.MaxRows());
    sr = std::min<Int32>(sl + width - 1, g.MaxCols());
  }
  if (ws == kBatchWs && (block ? sb > st : height > 1)) {
    Show_Message(737, "");
    return;
  }
  const bool narrow_layout = gDataLayout == 0 || gDataLayout == 1;
  const bool one_column = narrow_layout ? (block ? sl == sr : r.left == r.right)
                                        : (block ? sl >= sr - 1 : r.left >= r.right - 1);
  for (Int32 row = st; row <= sb; ++row) {
    Int16 cls = Classify_Paste_Row(static_cast<Int16>(row));
    if (cls == 6 && gNumYears >= 2) {
      const Int16 first_data = gColumnMap(static_cast<Int16>(sl - 1));
      const bool first_year = one_column && first_data % gNumYears == 1;
      const bool caption_start = sl == 1 && (r.right - r.left) <= (narrow_layout ? 1 : 2);
      if (!first_year && !caption_start) cls = 1;
    }
    if (!Takes_Link(cls) || row == 1) {
      Flag_Paste_Row_Refusal(cls, static_cast<Int16>(row), why);
      End_Step(form, why, saved_row, saved_col);
      return;
    }
    Int16 cws = 0, crow = 0;
    Classified_Cell(static_cast<Int16>(row), cws, crow);
    for (Int32 col = sl; col <= sr; ++col) {
      Int16 d = gColumnMap(static_cast<Int16>(col - 1));
      if (Is_Protected_Cell(cws, crow, d) != 0) {
        why.own[kDeferProtected] = true;
        End_Step(form, why, saved_row, saved_col);
        return;
      }
      Int16 through = 0;
      if (Is_Column_Hidden(d, cws, through) != 0) why.own[kDeferHiddenColumn] = true;
      const Int16 answer = Confirm_Overwrite_Remote_Link(form, ws, static_cast<Int16>(row - 1), d);
      if (answer != 0) {
        gCurrentCell.Row = static_cast<Int16>(saved_row - 1);
        gCurrentColumn = static_cast<Int16>(saved_col - 1);
      }
      if (answer == 7) return;
    }
  }
  // 5. The fill pass: the cells that receive data; a range repeats over a larger block.
  for (Int32 row = st; row <= sb; ++row) {
    const Int16 remote_row = static_cast<Int16>(r.top + (row - st) % height);
    const Int16 cls = Classify_Paste_Row(static_cast<Int16>(row));
    gPasteLinkNotices = {basic::True, basic::True};
    for (Int32 col = sl; col <= sr; ++col) {
      const Int16 remote_col = static_cast<Int16>(r.left + (col - sl) % width);
      if (col == sr && remote_col < r.right) why.range_cut = true;
      if (col > 1) Prepare_Paste_Cell(static_cast<Int16>(row), col, cls);
    }
    if (row == sb && remote_row < r.bottom) why.rows_cut = true;
  }
  if (!block && sb - st + 1 < height) why.rows_cut = true;
  if (!block && sr - sl + 1 < width) why.range_cut = true;
  if (why.rows_cut) Show_Message(693, "");
  // 6. The link over the block, in data terms.
  Int16 top = static_cast<Int16>(st - 1), bottom = static_cast<Int16>(sb - 1), link_ws = ws;
  const Int16 left = gColumnMap(static_cast<Int16>(sl - 1)), right = gColumnMap(static_cast<Int16>(sr - 1));
  bool linkable = !Not_Linkable_Worksheet(ws);
  if (linkable && ws == kBatchWs) {
    Int16 w2 = 0, b2 = 0;
    Classified_Cell(static_cast<Int16>(st), link_ws, top);
    Classified_Cell(static_cast<Int16>(sb), w2, b2);
    bottom = b2;
    linkable = link_ws != 0 && top != 0 && bottom != 0;
  }
  if (!linkable) {
    why.own[kDeferNotLinkable] = true;
  } else {
    Add_Remote_Link(link_ws, item, top, left, bottom, right, r.source, r.item);
    // A partner that does not answer the new link (it was closed since the copy, or its document
    // is not open in it) is reached as the links of an opened plan are: started with its document,
    // or asked to open it, or the user is told why not and may try again.
    Int16 at_ws = link_ws, at_item = item, at_row = top, at_column = left;
    const Int16 added = Find_Remote_Link_At(at_ws, at_item, at_row, at_column);
    if (added > 0 && gRemoteLinks[added].Live == 0) {
      Int16 out_of_memory = 0, failure_noted = 0;
      // A pass of its own: a workbook an earlier pass opened may have been closed since.
      gOpenedDocuments.Erase();
      Reopen_Link_Sources(r.source, r.item, added, basic::True, out_of_memory, failure_noted);
      if (gRemoteLinkRetryPending != 0) Retry_Remote_Links();
    }
    Apply_Grid_Colors(slot);
    Int16 restore = basic::False;
    if (gColorRemoteLinks != 0) Color_Excel_Links(restore);
  }
  End_Step(form, why, saved_row, saved_col);
}
