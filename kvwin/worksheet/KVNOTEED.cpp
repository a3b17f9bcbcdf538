// The note editor's rules.

#include "kvwin/worksheet/KVNOTEED.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVLABELS.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVWINDOW.h"
#include "kvwin/model/KVBATCH.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVCOLS.h"
#include "kvwin/worksheet/KVWINREG.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/worksheet/frmWsTemplate.h"
#include "platform/forms/forms.h"

using basic::Int16;

namespace {

const forms::Font_Spec kNoteFont{};
KV_FIXED_TABLE(kNoteFont);
constexpr double kNoteTextWidth = 7935;

Int16 Window_Item(Int16 slot, Int16 worksheet) {
  if (slot < gWindowRecords.LBound() || slot > gWindowRecords.UBound()) return 0;
  if (worksheet == 64) return gWindowRecords(slot).K1_Item;
  if (worksheet == 84) return gWindowRecords(slot).Activity_Item;
  return 0;
}

// The mark on the active cell of the note's window and on the twin cell of the second window.
void Mark_Cells(const Note_Form& form, bool on) {
  if (frmWsTemplate* f = Ws_Form(form.Note_Window_Slot)) Put_Note_Mark(f->Spread(), on);
  if (form.Twin_Row == 0) return;
  if (frmWsTemplate* twin = Ws_Form(form.Twin_Window_Slot)) {
    grid::Spread& g = twin->Spread();
    const basic::Int32 row = g.Row(), col = g.Col();
    g.set_Row(form.Twin_Row + 1);
    g.set_Col(gCurrentColumn + 1);
    Put_Note_Mark(g, on);
    g.set_Row(row);
    g.set_Col(col);
  }
}

}  // namespace

void Put_Note_Mark(grid::Spread& g, bool on) {
  if (on) {
    if (g.CellType() == grid::CellTypeOwnerDrawn) {
      g.set_TypeOwnerDrawStyle(g.TypeOwnerDrawStyle() | 1);
    } else {
      g.set_CellType(grid::CellTypeOwnerDrawn);
      g.set_TypeOwnerDrawStyle(1);
    }
    return;
  }
  if (g.CellType() != grid::CellTypeOwnerDrawn) return;
  g.set_TypeOwnerDrawStyle(g.TypeOwnerDrawStyle() & ~1);
  if (g.TypeOwnerDrawStyle() == 0) {
    g.set_CellType(grid::CellTypeEdit);
    g.set_TypeHAlign(1);
    g.set_TypeVAlign(2);
  }
}

bool Load_Note_Dialog(Note_Form& form) {
  Busy_Cursor_On();
  const Int16 ws = gCurrentCell.Worksheet;
  // 2.
  Find_Ws_Window(ws, form.Note_Window_Slot);
  if (form.Note_Window_Slot == 0) {
    Busy_Cursor_Off();
    form.closed = true;
    return false;
  }
  // 4. and 5. The cell, through a batch line to the cell it shows.
  form.Note_Item = Window_Item(form.Note_Window_Slot, ws);
  Int16 second_ws = kBatchWs;
  if (ws == kBatchWs) {
    const Int16 e = gBatchIndex(gCurrentCell.Row);
    form.Note_Worksheet = static_cast<Int16>(e & 255);
    form.Note_Row = static_cast<Int16>((e >> 8) & 255);
    second_ws = form.Note_Worksheet;
  } else {
    form.Note_Worksheet = ws;
    form.Note_Row = gCurrentCell.Row;
  }
  form.Note_Column = gColumnMap(gCurrentColumn);
  // 6. The second window that shows the same cell.
  Find_Ws_Window(second_ws, form.Twin_Window_Slot);
  form.Twin_Row = 0;
  if (form.Twin_Window_Slot != 0) {
    form.Twin_Row = Batch_Line_Of(form.Note_Worksheet, form.Note_Row);
    if (ws == kBatchWs && form.Twin_Row != 0) form.Twin_Row = form.Note_Row;
  }
  // 7. The note.
  form.Note_Index = Find_Note(form.Note_Item, form.Note_Worksheet, form.Note_Row, form.Note_Column);
  form.text = form.Note_Index != 0 ? gNotes(form.Note_Index).Text : std::string();
  // 8. to 12. Caption and label.
  const std::string title = Worksheet_Title_With_Item(form.Note_Worksheet, form.Note_Item);
  std::string suffix, name_part;
  const std::string row_label = Row_Label(form.Note_Worksheet, form.Note_Item, form.Note_Row, suffix, name_part);
  const auto measure = [](const std::string& t) { return forms::Text_Width(kNoteFont, t); };
  double width = kNoteTextWidth - measure(row_label + ": ");
  Ws_Window* main = Ws_Form(1);
  // 10. The heading ends with the main window's heading cell of the column.
  frmWsTemplate* main_form = Ws_Form(1);
  basic::Int32 saved_row = 0, saved_col = 0;
  if (main_form) {
    grid::Spread& g = main_form->Spread();
    saved_row = g.Row();
    saved_col = g.Col();
    g.set_Row(1);
    g.set_Col(gCurrentColumn + 1);
    width -= measure(": " + basic::Trim(g.Text()) + ":");
  }
  const Int16 per_case = basic::Bool(gNumYears > 1 && gNumCases > 1);
  const std::string heading = Case_Line_Heading(gCurrentColumn, per_case, main, measure, static_cast<basic::Int32>(width));
  if (main_form) {
    main_form->Spread().set_Row(saved_row);
    main_form->Spread().set_Col(saved_col);
  }
  form.caption = "Note: " + title + suffix;
  form.label = Double_Occurrences(row_label + ": " + heading + ":", '&', basic::True);
  Busy_Cursor_Off();
  return true;
}

void Save_Note(Note_Form& form) {
  const std::string& text = form.text;
  if (form.Note_Index != 0) {
    // 1.
    Note_Record& rec = gNotes(form.Note_Index);
    if (text != rec.Text) {
      gPlanChanged = basic::True;
      gChangedSinceBackup = basic::True;
    }
    if (!text.empty()) {
      rec.Text = text;
    } else {
      rec.In_Use = 0;
      Mark_Cells(form, false);
    }
  } else if (!text.empty()) {
    // 2.
    form.Note_Index = New_Note_Slot();
    if (form.Note_Index != 0) {
      gPlanChanged = basic::True;
      gChangedSinceBackup = basic::True;
      Note_Record& rec = gNotes(form.Note_Index);
      rec.In_Use = -1;
      rec.Item = form.Note_Item;
      rec.Column = form.Note_Column;
      rec.Text = text;
      rec.Worksheet = form.Note_Worksheet;
      rec.Row = form.Note_Row;
      Mark_Cells(form, true);
    }
  }
  form.closed = true;
}

void Delete_Note(Note_Form& form) {
  if (!form.text.empty()) {
    if (Show_Message(29, "") != ansOK) return;
    form.text.clear();
  }
  Save_Note(form);
}
