// Building a window's grid, its captions, fonts and redraw, the effects of opening a worksheet, the
// refresh of every window, grid colours and the state worksheet windows.
#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVACTLIST.h"
#include "kvwin/activities/KVALLOWED.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1POST.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/forms/KVFORMS.h"
#include "kvwin/graph/KVGRAPH.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/common/KVWINDOW.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/links/KVADVISE.h"
#include "kvwin/letter/KVLETLNK.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVWATCH.h"
#include "kvwin/model/KVAVAIL.h"
#include "kvwin/model/KVBATCH.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCUSTOM.h"
#include "kvwin/model/KVDEFLT.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/model/KVROWTST.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVUNDO.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/plan/KVANNUAL.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/worksheet/KVCOLS.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVREFRESH.h"
#include "kvwin/worksheet/KVGRIDFIT.h"
#include "kvwin/worksheet/KVWS.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/specs/KVSPECTAB.h"

namespace {

constexpr double kTppY = forms::kTwipsPerPixelY;
constexpr double kTppX = forms::kTwipsPerPixelX;

bool Is_Custom(Int16 w) { return w >= gFirstCustomWs && w <= gLastCustomWs; }

Int32 Whole(double v) { return static_cast<Int32>(std::lrint(v)); }

double Row_Height_Of(frmWsTemplate& form) { return (2 * kTppY + form.Text_Height("9")) * gRowHeightFactor; }

// The first opening of a worksheet that is not active activates it, with its defaults and a
// recalculation; true when it did.
bool First_Opening(frmWsTemplate& form, Int16 w) {
  if (w == -1 || w == kBatchWs || w == kActivityListWs || w == kActivityItemListWs || w == kUndoListWs ||
      w == kWatchListWs)
    return false;
  if (w < gWorksheetInUse.LBound() || w > gWorksheetInUse.UBound() || gWorksheetInUse(w) < 0) return false;
  (void)form;
  if (!gMainLoading) {
    if (gSpecMode != 0) {
      Mark_Slot_Altered(gSpecSlot);
    } else {
      gPlanChanged = basic::True;
    }
    gChangedSinceBackup = basic::True;
  }
  if (w == 48) {
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      Put_Cell_Value(48, 1, c, 0.0);
      Put_Cell_Value(35, 1, c, 0.0);
    }
  } else if (w == 148) {
    for (Int16 c = 1; c <= gColumnCount; ++c) Put_Cell_Value(148, 1, c, 0.0);
  }
  gCurrentWorksheet = w;
  gWorksheetInUse(w) = -1;
  const bool was_32_active = gWorksheetInUse(32) == -1;
  Activate_Worksheet(" " + std::to_string(w));
  Int16 summary = 0;
  Find_Ws_Window(-1, summary);
  if (summary != 0) {
    for (Int16 r = 1; r <= gWorksheetRowCount(-1); ++r) {
      Int16 ws = -1, row = r;
      std::string mark;
      Row_Bullet(ws, row, mark);
      if (mark != "  ") Show_Row_Caption(-1, r, mark);
    }
  }
  gCurrentWorksheet = w;
  Set_Worksheet_Defaults();
  for (Int16 c = 1; c <= gColumnCount; ++c) gColumnChanged(c) = -1;
  Run_Calculation();
  // The worksheet list shows the forms these worksheets make available.
  if (w == 32 || w == 48 || w == 148 || w == 185 || (w == 88 && !was_32_active)) Rebuild_Worksheet_List();
  return true;
}

// The resident state choice of worksheet 165 (row 7) starts at the state of the loaded resident
// specification while the worksheet is not in use.
void Default_State_Choice() {
  if (gWorksheetInUse(165) < 0 || gSpecHeaders.size() == 0) return;
  const std::string ident = basic::UCase(gSpecHeaders(1).Ident);
  const std::string state = ident == "NONE" ? ident : ident.substr(0, std::min<size_t>(2, ident.size()));
  Int16 base = 0;
  Choice_List_Of_Row(165, 7, base);
  for (Int16 j = 1; base + j <= gChoiceLists.UBound(); ++j) {
    const std::string& item = gChoiceLists(static_cast<Int16>(base + j));
    if (item.find('\\') != std::string::npos) return;
    if (basic::UCase(item) == state + "|") {
      for (Int16 c = 1; c <= gColumnCount; ++c) Put_Cell_Value(165, 7, c, static_cast<double>(j));
      return;
    }
  }
}

}  // namespace

// ---- redraw ------------------------------------------------------------------------------------------

void Grid_ReDraw_Off(frmWsTemplate& form) {
  if (gMainLoading && gSavedWindowCount == 0) return;
  Int16 slot = form.Slot();
  if (slot >= 1 && slot <= gWindowRecords.UBound()) ++gWindowRecords(slot).Redraw_Depth;
  form.Spread().set_ReDraw(false);
}

void Grid_ReDraw_On(frmWsTemplate& form) {
  if (gMainLoading && gSavedWindowCount == 0) return;
  Int16 slot = form.Slot();
  if (slot >= 1 && slot <= gWindowRecords.UBound()) {
    Window_Record& rec = gWindowRecords(slot);
    if (rec.Redraw_Depth > 0) --rec.Redraw_Depth;
    if (rec.Redraw_Depth == 0) form.Spread().set_ReDraw(true);
    return;
  }
  form.Spread().set_ReDraw(true);
}

// ---- row-kind marks, fonts and captions ------------------------------------------------------------------

void Set_Row_Owner_Draw(frmWsTemplate& form, Int16 w) {
  Trap_Void([&] {
    if (w == kBatchWs || w == kUndoListWs || w == kWatchListWs || w == 64 || w == 84) return;
    if (Is_Custom(w)) {  // a custom subworksheet's marks follow its subtotal rows
      Int16 ws = w;
      Clear_Row_Kind_Marks(&form, ws);
      return;
    }
    Grid_ReDraw_Off(form);
    grid::Spread& g = form.Spread();
    Int32 keep_row = g.Row(), keep_col = g.Col();
    Int16 c = w == -1 ? gRowStart(84) : (w >= 1 && w <= 190) ? gRowStart(w) : 0;
    Int16 count = gWorksheetRowCount(w);
    for (Int16 r = 1; r <= count; ++r) {
      Int16 kind = 0;
      if (w == kActivityListWs || w == kActivityItemListWs) {
        kind = r == count - 1 ? 1 : r == count ? 2 : 0;
      } else if (c >= 1) {
        kind = static_cast<Int16>(gRowKinds(c) & 0x7FFF);
        if (kind > 100) kind = static_cast<Int16>(kind - 100);
      }
      if (kind >= 1 && kind <= 4) {
        g.set_Row(r + 1);
        for (Int16 j = 1; j <= gColumnCount; ++j) {
          g.set_Col(j + 1);
          if (g.CellType() == grid::CellTypeOwnerDrawn) {
            g.set_TypeOwnerDrawStyle(g.TypeOwnerDrawStyle() | (2 * kind));
          } else {
            g.set_CellType(grid::CellTypeOwnerDrawn);
            g.set_TypeOwnerDrawStyle(2 * kind);
          }
        }
      }
      if (c >= 1) ++c;
    }
    g.set_Row(keep_row);
    g.set_Col(keep_col);
    Grid_ReDraw_On(form);
  });
}

void Set_Worksheet_Fonts(frmWsTemplate& form) {
  Trap_Void([&] {
    if (form.Worksheet() == kUndoListWs) return;
    form.Font.name = gScreenFontName;
    form.Font.size = gScreenFontSize;
    form.Font.bold = gScreenFontBold != 0;
    form.Font.italic = gScreenFontItalic != 0;
    grid::Spread& g = form.Spread();
    g.set_Row(-1);
    g.set_Col(-1);
    g.set_FontName(gScreenFontName);
    g.set_FontSize(gScreenFontSize);
    g.set_FontBold(gScreenFontBold != 0);
    g.set_FontItalic(gScreenFontItalic != 0);
    grid::Spread& cl = form.CASELINE();
    cl.set_Row(0);
    cl.set_Col(-1);
    cl.set_FontName(gScreenFontName);
    cl.set_FontSize(gScreenFontSize);
    cl.set_FontBold(gScreenFontBold != 0);
    cl.set_FontItalic(gScreenFontItalic != 0);
  });
}

void Show_Row_Caption(Int16 worksheet, Int16 row, const std::string& mark) {
  Trap_Void([&] {
    Int16 w = worksheet, r = row;
    if (w == kBatchWs && r >= 1 && r <= gBatchIndex.UBound()) {
      w = static_cast<Int16>(gBatchIndex(r) % 256);
      r = static_cast<Int16>(gBatchIndex(r) / 256);
    }
    gShownRowMarks[{w, r}] = mark;
    Int16 slot = 0;
    Find_Ws_Window(w, slot);
    if (Ws_Window* form = Ws_Window_Form(slot)) {
      grid::Spread& g = form->Spread();
      Int32 keep_row = g.Row(), keep_col = g.Col();
      g.set_Col(1);
      g.set_Row(r + 1);
      std::string text = g.Text();
      g.set_Text(mark + (text.size() > 2 ? text.substr(2) : std::string()));
      g.set_Row(keep_row);
      g.set_Col(keep_col);
    }
    Int16 batch = 0;
    Find_Ws_Window(kBatchWs, batch);
    Int16 line = batch ? Batch_Line_Of(w, r) : 0;
    if (Ws_Window* form = batch && line ? Ws_Window_Form(batch) : nullptr) {
      grid::Spread& g = form->Spread();
      Int32 keep_row = g.Row(), keep_col = g.Col();
      g.set_Col(1);
      g.set_Row(line + 1);
      g.set_Text(Put_After_First_Word(g.Text(), mark));
      g.set_Row(keep_row);
      g.set_Col(keep_col);
    }
  });
}

void Change_Screen_Font_Size(const forms::Font_Spec* source) {
  Trap_Void([&] {
    if (source) {
      gScreenFontName = source->name;
      gScreenFontSize = static_cast<float>(source->size);
      gScreenFontBold = basic::Bool(source->bold);
      gScreenFontItalic = basic::Bool(source->italic);
    }
    gChangingFont = basic::True;
    for (Int16 slot = 1; slot <= gWsWindows.UBound(); ++slot) {
      if (gWindowRecords(slot).Free != 0) continue;
      frmWsTemplate* form = Ws_Form(slot);
      if (!form) continue;
      Grid_ReDraw_Off(*form);
      grid::Spread& g = form->Spread();
      Int16 w = form->Worksheet();
      Int32 keep_row = g.Row(), keep_col = g.Col();
      Set_Worksheet_Fonts(*form);
      double numbers = 0, captions = 0;
      for (Int16 r = 1; r <= gWorksheetRowCount(w); ++r) {
        if (!(w == 64 && r == gWorksheetRowCount(w)))
          numbers = std::max<double>(numbers, Whole(form->Text_Width(std::to_string(r) + " ") * gDpiFactor));
        g.set_Col(1);
        g.set_Row(r + 1);
        captions = std::max<double>(captions, Whole(form->Text_Width(g.Text() + " ") * gDpiFactor));
        g.set_RowHeight(r + 1, Row_Height_Of(*form));
      }
      gGridRowHeight = Whole(g.RowHeight(2) + kTppY);
      if (gGradientBackground && w != 95 && w != 93 && w != kUndoListWs) captions += gGridRowHeight;
      if ((Is_Custom(w) || w == kActivityListWs || w == kActivityItemListWs) && Ws_Window_Form(1))
        captions = std::max(captions, Ws_Window_Form(1)->Spread().ColWidth(1));
      g.set_Col(0);
      g.set_ColHidden(Hides_Row_Numbers(w) != 0);
      g.set_ColWidth(0, numbers);
      g.set_ColWidth(1, captions);
      form->CASELINE().set_Col(0);
      form->CASELINE().set_ColHidden(Hides_Row_Numbers(w) != 0);
      form->CASELINE().set_ColWidth(0, numbers);
      form->CASELINE().set_ColWidth(1, captions);
      Layout_Column_Headings(*form, w);
      Int16 out = 0;
      Fit_Worksheet_Window(*form, basic::True, out);
      g.set_Row(keep_row);
      g.set_Col(keep_col);
      Grid_ReDraw_On(*form);
      Scroll_To_Active_Cell(*form);
      // A grid scrolled on shows as many columns and rows as the new font leaves room for.
      if (g.LeftCol() > 2) Fit_Columns_To_Client(*form);
      if (g.TopRow() > 2) Fit_Rows_To_Client(*form);
      if (Needs_Case_Line(gSpecMode, w)) Layout_Grid_To_Window(*form);
    }
    gChangingFont = 0;
  });
}

// ---- grid building -------------------------------------------------------------------------------------

namespace {
// A passive activity's K-1 worksheet opened for the first time (it has no K-1 value block yet)
// gets its entry in the worksheet list: under the activity's entry in the structure view, at the
// end of the list otherwise.
void List_New_K1_Window(Int16 activity) {
  if (activity < 1 || activity > kMaxActivities) return;
  if (gActivityFlags.size() == 0 || activity > gActivityFlags.UBound(1) || gActivityFlags(activity, 4) != 2) return;
  Int16 block = 0;
  Get_K1_Block(activity, block);
  if (block != 0) return;
  if (!Worksheet_List_Shown() && gWorksheetListAlign == 0) return;
  tlist::Tree_List& list = Current_Ws_List();
  list.Set_Redraw(false);
  const Int16 number = static_cast<Int16>(213 + activity);
  const std::string text = Worksheet_Title_With_Item(64, activity);
  Int32 index = 0;
  if (gShowWsStructure) {
    Int16 n = number;
    index = list.Add(text, Find_Worksheet_In_List(n));
  } else {
    index = list.Add(text);
  }
  Int16 item = static_cast<Int16>(-number);
  Refresh_Worksheet_List_Item(item, index);
  list.At(index).Data = item;
  Expand_Worksheet_List();
  list.Set_Redraw(true);
}
}  // namespace

void Build_Worksheet_Grid(frmWsTemplate& form, Int16& worksheet) {
  grid::Spread& g = form.Spread();
  grid::Spread& cl = form.CASELINE();
  try {
    basic::RoutineScope scope("KVWS.Build_Worksheet_Grid");
    // 1. Start.
    Busy_Cursor_On();
    Grid_ReDraw_Off(form);
    if (!gInitialized && gScreenFontName.empty()) {
      gScreenFontName = "MS Sans Serif";
      gScreenFontSize = 8;
    }
    Set_Worksheet_Fonts(form);
    // 2. Window record.
    const Int16 slot = form.Slot();
    Window_Record& rec = gWindowRecords(slot);
    Int16 w = worksheet;
    Int16 note_item = 0;
    bool item_window = false;
    if (w >= kFirstItemWindow && w <= gLastItemWindow) {
      rec.Activity_Item = w;
      rec.Worksheet = w;
      rec.K1_Item = gCurrentActivity;
      // The K-1 view of the activities shows the activity's K-1 worksheet, else its items.
      const bool k1_view = gActivityViewFlags.size() != 0 && gActivityViewFlags(0) != 0;
      rec.Kind = k1_view ? 2 : 1;
      // Listed before the build gives the activity its K-1 block.
      if (k1_view) List_New_K1_Window(gCurrentActivity);
      Show_Activity_Items(w);
      note_item = k1_view ? gCurrentActivity : w;
      w = k1_view ? Int16{64} : kActivityItemsWs;
      g.set_Tag(std::to_string(w));
      gWorksheetRowCount(w) = gGridRowCount;
      item_window = true;
    } else {
      rec.Activity_Item = 0;
      rec.Worksheet = w;
      rec.Kind = 0;
      rec.K1_Item = 0;
      gGridRowCount = gWorksheetRowCount(w);
    }
    gWsWindows(slot).GridTag = w;
    // 3. Row count and marks of use.
    if (w == kWatchListWs) {
      gGridRowCount = 10;
      gWorksheetRowCount(-5) = 10;
      gWorksheetInUse(-5) = -1;
      g.set_SelectBlockOptions(0);
    } else if (w == kBatchWs) {
      gGridRowCount = gBatchLines.UBound() >= 1 ? gBatchLines(1) : 0;
      gWorksheetRowCount(30) = gGridRowCount;
      gWorksheetInUse(30) = -1;
    } else if (w == kActivityListWs) {
      gGridRowCount = static_cast<Int16>(gActivityCount + 1);
      gWorksheetRowCount(44) = gGridRowCount;
      gWorksheetInUse(44) = -1;
    } else if (w == kActivityItemListWs) {
      gGridRowCount = static_cast<Int16>(gActivityItemCount + 1);
      gWorksheetInUse(kActivityItemListWs) = -1;
      gAllowedListItems.ReDim({{1, gActivityItemCount}});
    } else if (w == kUndoListWs || w == 187 || w == 188) {
      gWorksheetInUse(w) = -1;
    } else if (Is_Custom(w)) {
      Int16 ws = w, parent = 0, spread = 0;
      Is_Annualized_Worksheet(ws, parent, spread);
      if (spread) {
        if (gWorksheetRowCount(w) == 3) gWorksheetRowCount(w) = 5;
        gGridRowCount = gWorksheetRowCount(w);
        Int16 rows = gGridRowCount;
        Setup_Annualization_Rows(ws, rows);
      }
    } else if (Is_Res_Spec_Ws(w) || Is_Nonres_Spec_Ws(w)) {
      g.set_SelectBlockOptions(0);
    }
    if (w == kBatchWs || w == 21) Copy_Row_Values(1, 1, 21, 1);
    if (w == kBatchWs || w == 165) Default_State_Choice();
    // 4. Grid shape.
    if (g.MaxRows() != gGridRowCount + 1) g.set_MaxRows(gGridRowCount + 1);
    if (g.MaxCols() != gColumnCount + 1) g.set_MaxCols(gColumnCount + 1);
    if (g.RowsFrozen() != 1) g.set_RowsFrozen(1);
    if (g.ColsFrozen() != 1) g.set_ColsFrozen(1);
    g.set_CellBorderType(15);
    g.set_CellBorderStyle(1);
    g.set_Row(-1);
    g.set_Col(-1);
    g.set_TypeHAlign(grid::HAlignRight);
    g.set_TypeVAlign(grid::VAlignCenter);
    g.set_Lock(true);
    const Int32 title_type = gGradientBackground ? grid::CellTypeOwnerDrawn : grid::CellTypeStaticText;
    g.set_Row(1);
    g.set_Col(-1);
    g.set_CellType(title_type);
    if (gGradientBackground) g.set_TypeOwnerDrawStyle(0);
    g.set_TypeHAlign(grid::HAlignRight);
    g.set_Row(-1);
    g.set_Col(0);
    g.set_CellType(title_type);
    g.set_TypeHAlign(grid::HAlignRight);
    g.set_TypeVAlign(grid::VAlignCenter);
    g.set_Col(1);
    g.set_CellType(gGradientBackground ? grid::CellTypeOwnerDrawn
                                       : Is_Custom(w) ? grid::CellTypeEdit : grid::CellTypeStaticText);
    g.set_TypeHAlign(grid::HAlignLeft);
    g.set_TypeVAlign(grid::VAlignCenter);
    cl.set_Row(0);
    cl.set_Col(-1);
    cl.set_CellType(grid::CellTypeStaticText);
    cl.set_TypeTextWordWrap(true);
    cl.set_TypeHAlign(grid::HAlignCenter);
    cl.set_CellBorderType(15);
    cl.set_CellBorderStyle(1);
    // 5. Caption and caption source.
    Int16 caption_index = 0;
    if (item_window) {
      form.Caption = w == 64 ? Worksheet_Title_With_Item(64, gCurrentActivity)
                             : Worksheet_Title_With_Item(kActivityItemsWs, worksheet);
    } else {
      Int16 ww = w;
      form.Caption = Ws_Title(ww);
      if (w == kActivityListWs) {
        Set_Activity_View_Title();
        form.Caption = gWsTitle;
      } else if (w == kActivityItemListWs) {
        Allowed_Target_Caption(gWsTitle, gAllowedTargetPos);
        form.Caption = gWsTitle;
      }
      if (w == kUndoListWs) g.set_OperationMode(3);
      if (w != kWatchListWs && w != kUndoListWs) {
        if (Is_Custom(w)) {
          Fetch_Custom_Ws_Record(ww);
        } else {
          caption_index = w == -1 ? gRowStart(84) : (w >= 1 && w <= 190) ? gRowStart(w) : 0;
        }
      }
    }
    if (form.host.caption_changed) form.host.caption_changed();
    // 6. Rows.
    double number_width = 0, caption_width = 0;
    const Int16 rows = gGridRowCount;
    const double row_height = Row_Height_Of(form);
    Int16 listed_slot = 0;  // the allowed-amount listing's item slot, from the first row on
    for (Int16 r = 1; r <= rows; ++r) {
      if (!(w == 64 && r == rows)) {
        Int16 at = static_cast<Int16>(w == 64 ? r + 2 : r + 1);
        if (at <= g.MaxRows()) g.SetText(0, at, std::to_string(r));
        number_width = std::max<double>(number_width, Whole(form.Text_Width(std::to_string(r) + " ") * gDpiFactor));
      }
      g.set_Col(1);
      if (w == kUndoListWs) {
        g.set_RowHeight(r + 1, row_height);
        Int32 width = 0;
        Build_Undo_List(form, width);
        caption_width = width;
        break;
      }
      // A listing that ended on its total row has cut the row count back.
      if (r > gGridRowCount) break;
      g.set_Row(r + 1);
      std::string caption;
      Int16 type = 0;
      if (w == kWatchListWs) {
        if (r <= gWatchList.UBound() && gWatchList(r) != 0) {
          g.set_TextTip(1);
          Int16 ws = static_cast<Int16>(gWatchList(r) % 256), row = static_cast<Int16>(gWatchList(r) / 256);
          Int16 i = static_cast<Int16>(gRowStart(ws) + row - 1);
          caption = basic::Trim(gRowCaptions(i));
          type = gRowTypeDefaults(i);
          if (type != 0 && Row_Type_Of(ws, row) == 0) Put_Row_Type(ws, row, type);
        }
      } else if (w == kBatchWs) {
        Int16 line = r;
        Batch_Line_Title(line, caption);
      } else if (item_window) {
        caption = gDynamicRowTitles(r);
        type = Row_Type_Of(w, r);
      } else if (Is_Custom(w)) {
        caption = basic::RTrim(Trim_Nul(gCustomWsScratch.Caption(r)));
        gListRowKinds(r) = 0;
        type = gCustomWsScratch.RowType(r);
        if (caption.empty() && type != rtHeading) caption = " ";
      } else if (w == kActivityListWs) {
        Int16 kind = 0;
        Activity_Row_Text(g, r, caption, kind);
        gListRowKinds(r) = kind;
        type = Row_Type_Of(w, r);
      } else if (w == kActivityItemListWs) {
        Int16 kind = 0;
        Allowed_Listing_Next(g, gAllowedTargetPos, listed_slot, r, caption, kind);
        gListRowKinds(r) = kind;
        type = Row_Type_Of(w, r);
        // The total row ends the listing.
        if (kind == 1 && gGridRowCount > r) gGridRowCount = r;
      } else if (caption_index >= 1) {
        caption = basic::RTrim(gRowCaptions(caption_index));
        Int16 kind = gRowKinds(caption_index);
        if (kind == 2 || kind == 4 || kind == 102 || kind == 104 || kind < 0) {
          gRowBlankWhenZero(r) = -1;
          gListRowKinds(r) = static_cast<Int16>(kind & 0x7FFF);
        } else {
          gRowBlankWhenZero(r) = 0;
          gListRowKinds(r) = kind;
        }
        type = gRowTypeDefaults(caption_index);
        ++caption_index;
      }
      std::string text = caption;
      if (w != kBatchWs && w != kActivityListWs && w != kActivityItemListWs) {
        std::string mark;
        if (w == -1 || (!Is_No_Entry_Ws(w) && w != 95) || (Is_Nonres_Spec_Ws(w) && gMultiNonresident)) {
          Int16 ws = w, row = r;
          Row_Bullet(ws, row, mark);
        }
        if (item_window && mark == gRowBulletStar) {
          Int16 fed = type == 0 ? 2 : type == 6 ? 7 : type == 9 ? 10 : type;
          if (fed != type) Put_Row_Type(w, r, fed);
        }
        if (rec.Kind == 1) {
          Int16 block = 0;
          Get_K1_Block(gCurrentActivity, block);
          if (r == 1) mark = block ? gRowBulletStar : gRowBulletDot;
          if (r == 4) mark = gRowBulletStar;
        }
        text = item_window && type == rtCalculated99 ? caption : mark + caption;
        if (((w >= 1 && w <= 190) || w == -1)) {
          Int16 stored = Row_Type_Of(w, r);
          if (stored != 0) {
            type = stored;
          } else if (type != 0) {
            Put_Row_Type(w, r, type);
          }
        } else if (Is_Custom(w)) {
          // the record's type is the row's
        }
        rec.Row_Marks(r) = (type == 3 || type == 4 || type == 5 || type == 8 || type == 9 || type == 10 || type == 12 ||
                            type == 99)
                               ? 1
                               : 0;
      }
      g.set_Col(1);
      g.set_Text(text);
      g.set_RowHeight(r + 1, row_height);
      caption_width = std::max<double>(caption_width, Whole(form.Text_Width(text + " ") * gDpiFactor));
      if (type == rtCalculated99) g.set_CellType(grid::CellTypeOwnerDrawn);
    }
    // 7. The annualization factor row of an annualized custom subworksheet.
    if (Is_Custom(w)) {
      Int16 ws = w, parent = 0, spread = 0;
      Is_Annualized_Worksheet(ws, parent, spread);
      if (spread && rows >= 2) {
        rec.Row_Marks(rows - 1) = 1;
        for (Int16 c = 1; c <= gColumnCount; ++c) g.SetText(c + 1, rows, Annualization_Factor_Text(c) + gNumberSuffix);
      }
    }
    // 8. Sizes.
    gGridRowHeight = Whole(g.RowHeight(2) + kTppY);
    if (gGradientBackground && w != 93 && w != 95 && w != kUndoListWs) caption_width += gGridRowHeight;
    if ((w == kWatchListWs || Is_Custom(w) || w == kActivityListWs || w == kActivityItemListWs) && slot != 1 &&
        Ws_Window_Form(1))
      caption_width = std::max(caption_width, Ws_Window_Form(1)->Spread().ColWidth(1));
    g.set_Col(0);
    g.set_ColHidden(Hides_Row_Numbers(w) != 0);
    g.set_ColWidth(0, number_width);
    g.set_ColWidth(1, caption_width);
    cl.set_Height(gGridRowHeight);
    cl.set_RowHeight(0, gGridRowHeight);
    cl.set_Col(0);
    cl.set_ColHidden(Hides_Row_Numbers(w) != 0);
    cl.set_ColWidth(0, number_width);
    cl.set_ColWidth(1, caption_width);
    form.Caseline_But.Width = gVScrollWidth;
    form.Caseline_But.Height = gGridRowHeight;
    Apply_Grid_Colors(slot);
    // 9. The first opening of an inactive worksheet.
    bool activated = First_Opening(form, w);
    // 10. Columns, headings and values.
    gCurrentWorksheet = w;
    Layout_Column_Headings(form, w);
    // 11. Refresh after the layout.
    if (w == 64 || w == 84) {
      Refresh_After_Change(&form);
    } else if (w == 187 || w == 188) {
      // At most one window of these two stays open.
      Refresh_After_Change(&form);
      Int16 other = 0;
      Find_Ws_Window(w == 187 ? 188 : 187, other);
      if (frmWsTemplate* f = other != 0 && other != slot ? Ws_Form(other) : nullptr) {
        Int16 cancel = 0;
        f->Unload_Worksheet_Window(cancel);
        if (f->host.unload) f->host.unload();
      }
    } else if (activated) {
      Int16 flag = 0;
      Refresh_All_Windows(flag);
    }
    // 12. Initial cell.
    if (Is_Custom(w) && gNewCustomWs) gCustomCaptionEdit = basic::True;
    Int16 row = 1, column;
    if (gCustomCaptionEdit == -1) {
      column = 0;
    } else {
      column = gPendingColumn != 0 ? gPendingColumn : (gSpecSlot > 1 && gMultiNonresident) ? 2 : 1;
      gPendingColumn = 0;
      gMoveDirection = 1;
      for (int guard = 0; guard < 400 && Is_Cell_Skipped(form, row, column) && (gMoveDirection == 1 || gMoveDirection == 2);
           ++guard)
        Step_Row_Down(row);
    }
    g.set_Col(column + 1);
    // 13. Note and row-kind marks; the active cell.
    g.set_Row(row + 1);
    Mark_Note_Cells(g, note_item, w);
    Set_Row_Owner_Draw(form, w);
    g.set_Row(row + 1);
    g.set_Col(column + 1);
    if (!gRebuildingGrid) {
      gSuppressScrollSync = -1;
      g.set_Action(grid::ActionActiveCell);
      gSuppressScrollSync = 0;
    }
    // 14. The active colours while the main window loads.
    if (gMainLoading && gSavedWindowCount == 0) {
      Int16 ws = w, dr = static_cast<Int16>(g.Row() - 1), dc = static_cast<Int16>(g.Col() - 1);
      g.set_BackColor(Active_Cell_Back_Color(ws, dr, dc));
      g.set_ForeColor(Active_Cell_Text_Color(ws, dr, dc));
    }
    // 15. Redraw and the custom subworksheet notices.
    Grid_ReDraw_On(form);
    Busy_Cursor_Off();
    if (Is_Custom(w) && !gRebuildingGrid && !gReshowingWindows) {
      Int16 ws = w, parent = 0, spread = 0;
      Is_Annualized_Worksheet(ws, parent, spread);
      if (gNewCustomWs) {
        Int16 k = 0;
        for (Int16 c = gFirstCustomWs; c <= gLastCustomWs; ++c)
          if (gWorksheetInUse(c) != 0) ++k;
        if (gAnnualizationAnalysis) {
          Show_Message(381, "^1" + basic::Str(k) + "^2" + basic::Str(100) + (spread ? "^3an" : "^3a non"));
        } else {
          Show_Message(53, "^1" + basic::Str(k) + "^2" + basic::Str(100));
        }
      } else if (gSavedWindowCount == 0 && gAnnualizationAnalysis) {
        Show_Message(380, spread ? "^1an" : "^1a non");
      }
    }
    worksheet = w;
    form.Layout_Changed();
  } catch (const basic::RuntimeError& e) {
    if (e.number() != basic::errOutOfMemory && e.number() != 480) {
      std::string context;
      Report_Error(static_cast<Int16>(e.number()), e.line(), context);
      return;
    }
    worksheet = 0;
    gActiveWindow = 0;
    Grid_ReDraw_On(form);
    Busy_Cursor_Off();
    basic::Raise(480);
  }
}

// ---- refresh and colours ----------------------------------------------------------------------------------

int gWindowRefreshes = 0;
KV_WORKING_STATE(gWindowRefreshes);

void Refresh_All_Windows(Int16& select_activities) {
  ++gWindowRefreshes;
  Busy_Cursor_On();
  auto step = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const basic::RuntimeError& e) {
      if (e.number() != basic::errOutOfMemory) {
        std::string context;
        Report_Error(static_cast<Int16>(e.number()), e.line(), context);
        return;
      }
      Show_Message(609, "");
    }
  };
  // The item windows show their activity's items through worksheet 84, which holds one activity
  // at a time. With more than one item window open each is loaded from its own activity, and the
  // active window's activity is then the one worksheet 84 holds, so that what is typed there is
  // stored with it.
  auto activity_window = [](Int16 slot) {
    const Window_Record& rec = gWindowRecords(slot);
    return rec.Free == 0 && rec.Hidden == 0 && rec.Kind == 1 && Ws_Form(slot) != nullptr;
  };
  int activity_windows = 0;
  for (Int16 slot = 1; slot <= gWsWindows.UBound(); ++slot)
    if (activity_window(slot)) ++activity_windows;
  const bool each_own = activity_windows > 1;
  const Int16 current_ws = gCurrentWorksheet, grid_rows = gGridRowCount;
  for (Int16 slot = 1; slot <= gWsWindows.UBound(); ++slot) {
    step([&] {
      const Window_Record& rec = gWindowRecords(slot);
      if (rec.Free != 0 || rec.Hidden != 0) return;
      frmWsTemplate* form = Ws_Form(slot);
      if (!form) return;
      if ((select_activities && rec.Kind == 1) || (each_own && activity_window(slot))) Select_Window_Activity(*form);
      Int16 w = form->Worksheet();
      Load_Grid_Values(*form, w);
    });
  }
  if (each_own) {
    step([&] {
      if (gActiveWindow >= 1 && gActiveWindow <= gWsWindows.UBound() && activity_window(gActiveWindow)) {
        Select_Window_Activity(*Ws_Form(gActiveWindow));
      } else {
        gCurrentWorksheet = current_ws;
        gGridRowCount = grid_rows;
      }
    });
  }
  step([] { Post_Link_Advise(); });
  step([] {
    if (gLetterWindowState == 1 && Letter_Exists()) Refresh_Letter_Links();
  });
  step([] { Refresh_Form_Windows(); });  // the open tax forms show the new figures
  step([] {
    if (gGraphWindowState == 1) Build_Graph();  // and a shown graph its new values
  });
  Busy_Cursor_Off();
}

void Apply_Grid_Colors(Int16 slot_or_all) {
  ++gGridColorRequests;
  Trap_Void([&] {
    Int16 from = slot_or_all >= 1 ? slot_or_all : 1;
    Int16 to = slot_or_all >= 1 ? slot_or_all : static_cast<Int16>(gWsWindows.UBound());
    for (Int16 slot = from; slot <= to && slot <= gWsWindows.UBound(); ++slot) {
      const Window_Record& rec = gWindowRecords(slot);
      if (rec.Hidden != 0 || rec.Free != 0) continue;
      frmWsTemplate* form = Ws_Form(slot);
      if (!form) continue;
      Grid_ReDraw_Off(*form);
      grid::SpreadModel& g = form->Grid();
      grid::SpreadModel& cl = form->Case_Line();
      const Int16 w = form->Worksheet();
      cl.set_Row(0);
      cl.set_Col(-1);
      if (w == kUndoListWs) {
        cl.set_BackColor(Rgb(255, 255, 255));
        cl.set_ForeColor(0);
        cl.set_CellBorderColor(Rgb(255, 255, 255));
        cl.set_Action(grid::ActionSetCellBorder);
        g.set_Grid_Color(Rgb(255, 255, 255));
      } else {
        cl.set_BackColor(gInputTitleBackground);
        cl.set_ForeColor(gColorInputTitleText);
        cl.set_CellBorderColor(gColorTitleGrid);
        cl.set_Action(grid::ActionSetCellBorder);
        Int32 keep_row = g.Row(), keep_col = g.Col();
        Set_Sheet_Lines_And_Background(g, gMultiNonresident ? kLightGrey : gColorCellGrid);
        g.set_Row(1);
        g.set_BackColor(gInputTitleBackground);
        g.set_ForeColor(gColorInputTitleText);
        g.set_Action(grid::ActionSetCellBorder);
        g.set_Row(-1);
        g.set_Col(0);
        g.set_Action(grid::ActionSetCellBorder);
        g.set_Col(1);
        g.set_Action(grid::ActionSetCellBorder);
        for (Int16 r = 1; r <= g.MaxRows() - 1; ++r) {
          g.set_Row(r + 1);
          Color_Grid_Row(*form, w, g, r);
        }
        if (gMultiNonresident) {
          Int16 ws = w;
          Grey_Blank_Cells(*form, ws);
        }
        g.set_Row(keep_row);
        g.set_Col(keep_col);
      }
      Grid_ReDraw_On(*form);
    }
    gRecolorPending = 0;
  });
}

void Color_Grid_Row(frmWsTemplate& form, Int16 w, grid::Spread& g, Int16 r) {
  Trap_Void([&] {
    Int16 t = Row_Type_Of(w, r);
    bool multi_year = gNumYears > 1;
    bool calculated = t == 1 || t == 12 || t == 99 || (t == 4 && !Is_Custom(w)) || ((t == 6 || t == 7) && multi_year);
    if (!calculated && t != 1 && t != 12 && t != 99 && t != 4 && t != 6 && t != 7) calculated = Is_No_Entry_Ws(w) != 0;
    if (!calculated && t == 4 && Is_Custom(w)) calculated = Is_No_Entry_Ws(w) != 0;
    bool no_entry = Is_No_Entry_Ws(w) != 0;
    Int32 caption_back = calculated ? gColorCalcTitleBack : gInputTitleBackground;
    Int32 caption_text = calculated ? gColorCalcTitleText : gColorInputTitleText;
    Int32 value_back = calculated ? gColorCalcCellBack : gColorInputCellBack;
    Int32 value_text = calculated ? ((no_entry || gCalcsOn) ? gColorCalcCellText : gColorCalcCellBack) : gColorInputCellText;
    Int32 keep_col = g.Col();
    g.set_Col(0);
    g.set_BackColor(gInputTitleBackground);
    g.set_ForeColor(gColorInputTitleText);
    g.set_Col(1);
    g.set_BackColor(caption_back);
    g.set_ForeColor(caption_text);
    for (Int16 c = 1; c <= g.MaxCols() - 1; ++c) {
      g.set_Col(c + 1);
      Int16 d = gColumnMap(c);
      if (Is_Protected_Cell(w, r, d) && gSpecMode != -1 && !(calculated && !gCalcsOn)) {
        g.set_BackColor(gColorCalcCellBack);
        g.set_ForeColor(gColorCalcCellText);
      } else {
        g.set_BackColor(value_back);
        g.set_ForeColor(value_text);
      }
    }
    if ((t == 6 || t == 7) && multi_year) {
      g.set_Col(0);
      g.set_BackColor(gInputTitleBackground);
      g.set_ForeColor(gColorInputTitleText);
      g.set_Col(1);
      g.set_BackColor(gInputTitleBackground);
      g.set_ForeColor(gColorInputTitleText);
      for (Int16 dc = 1; dc <= g.MaxCols() - 1; dc = static_cast<Int16>(dc + gNumYears)) {
        g.set_Col(gColumnDisplayPos(dc) + 1);
        bool prot = Is_Protected_Cell(w, r, dc) != 0;
        g.set_BackColor(prot ? gColorCalcCellBack : gColorInputCellBack);
        g.set_ForeColor(prot ? gColorCalcCellText : gColorInputCellText);
      }
    }
    if (Any_DDE_Links()) {
      const Window_Record& rec = gWindowRecords(form.Slot());
      Int16 item = rec.Kind == 1 ? rec.Activity_Item : rec.K1_Item;
      for (Int16 c = 1; c <= g.MaxCols(); ++c) {
        g.set_Col(c);
        std::string description;
        Int16 link = 0;
        g.set_ForeColor(Cell_Link_Info(item, w, r, static_cast<Int16>(c - 1), g.ForeColor(), g.BackColor(), description, link));
        if (!description.empty()) g.set_TextTip(1);
      }
    }
    g.set_Col(keep_col);
  });
}

// ---- state worksheet windows --------------------------------------------------------------------------------

void Rebuild_State_Worksheet_Windows() {
  Trap_Void([] {
    for (Int16 slot = 1; slot <= gWsWindows.UBound(); ++slot) {
      if (gWindowRecords(slot).Free != 0) continue;
      frmWsTemplate* form = Ws_Form(slot);
      if (!form) continue;
      Int16 w = form->Worksheet(), c = w;
      if (Is_Custom(w)) {
        Int16 parent = 0, row = 0, cls = 0;
        Row_Format_Class(w, parent, row, cls);
        c = parent;
      }
      if (c == 47 || c == 111 || Is_Res_State_Ws(c) || Is_NY_Nonres_Ws(c) || Is_Other_Nonres_Ws(c)) {
        gRebuildingGrid = basic::True;
        Int32 r = form->Spread().Row(), col = form->Spread().Col();
        Build_Worksheet_Grid(*form, w);
        form->Spread().set_Row(r);
        form->Spread().set_Col(col);
        gRebuildingGrid = 0;
      }
    }
  });
}

void Check_Open_State_Windows(Int16& close_all) {
  for (Int16 slot = 1; slot <= gWsWindows.UBound(); ++slot) {
    try {
      if (gWindowRecords(slot).Free != 0) continue;
      Ws_Window* window = Ws_Window_Form(slot);
      if (!window) continue;
      Int16 w = static_cast<Int16>(basic::Val(window->Spread().Tag()));
      if (!(Is_Res_State_Ws(w) || Is_Other_Nonres_Ws(w) || Is_NY_Nonres_Ws(w))) continue;
      Int16 gone = 0;
      if (close_all != -1) {
        Int16 ws = w, one = 1, lenient = 0;
        Is_Row_Unavailable(ws, one, gone, lenient);
      }
      if ((w == 35 && Row_Type_Of(48, 23) != 2) || (w == 148 && Row_Type_Of(48, 24) != 2)) gone = basic::True;
      if (!gone && close_all == 0) continue;
      Int16 root = w, mode = 99;
      Kill_Worksheet_Tree(root, mode);
      std::vector<Int16> affected;
      for (long i = 1; i <= gAffectedWorksheets.Count(); ++i) affected.push_back(gAffectedWorksheets.At(i));
      affected.push_back(w);
      for (Int16 a : affected) {
        Int16 open = 0;
        Find_Ws_Window(a, open);
        if (open == 0) continue;
        bool was_active = gActiveWindow == open;
        if (frmWsTemplate* form = Ws_Form(open)) {
          Int16 cancel = 0;
          form->Query_Close_Worksheet_Window(cancel, 1);
          form->Unload_Worksheet_Window(cancel);
        } else {
          Unload_Ws_Window(open);
        }
        if (was_active) {
          Int16 ws = a, parent = 0, found = 0;
          Find_Parent_Window(ws, parent, found);
          gActiveWindow = found;
        }
      }
    } catch (const basic::RuntimeError& e) {
      if (e.number() != basic::errOutOfMemory) {
        std::string context;
        Report_Error(static_cast<Int16>(e.number()), e.line(), context);
        return;
      }
      Show_Message(609, "");
    }
  }
}
