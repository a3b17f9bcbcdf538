// Undo records and the undo list.

#include "kvwin/model/KVUNDO.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/worksheet/KVWSWIN.h"

#include <cmath>

#include "kvwin/common/KVERROR.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVNEIGHB.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/worksheet/KVCLOSESLOT.h"
#include "kvwin/worksheet/KVWSWIN.h"

using basic::Int16;
using basic::Int32;

basic::Array1<Undo_Record> gUndoRecords;
KV_PLAN_STATE(gUndoRecords);
basic::Array1<Int16> gUndoNext{{1, kUndoSlots}};
KV_PLAN_STATE(gUndoNext);
Int16 gUndoHead = 0, gUndoTail = 0, gUndoFree = 0;
KV_PLAN_STATE(gUndoFree, gUndoHead, gUndoTail);
basic::Array1<Int16> gUndoListRows;
KV_PLAN_STATE(gUndoListRows);
Int16 gUndoWs = 0, gUndoRow = 0, gUndoItem = 0;
KV_PLAN_STATE(gUndoItem, gUndoRow, gUndoWs);
basic::Array1<double> gEditRowBefore{{1, 40}};
KV_PLAN_STATE(gEditRowBefore);
Int16 gUndoRestoring = 0;
KV_PLAN_STATE(gUndoRestoring);
Int16 gUndoNoShift = 0;
KV_PLAN_STATE(gUndoNoShift);

namespace {

constexpr Int16 kUndoWindow = kUndoListWs;  // -6

// Closes the undo list window when it is open; slot 1 becomes active when it was.
void Close_Undo_Window() {
  Int16 slot = Ws_Window_Of(kUndoWindow);
  if (slot == 0) return;
  if (gActiveWindow == slot) gActiveWindow = 1;
  Close_Slot_Window(slot);
}

void Rebuild_Undo_Window() {
  Int16 slot = Ws_Window_Of(kUndoWindow);
  Ws_Window* form = Ws_Window_Form(slot);
  if (form == nullptr) return;
  Int32 width = 0;
  Build_Undo_List(*form, width);
}

// Takes a slot for a new record and makes it the newest.
Int16 Take_Slot() {
  if (gUndoFree == 0 && gUndoHead == 0) Reset_Undo_List();  // a pool never reset has no free chain
  Int16 slot;
  if (gUndoFree != 0) {
    slot = gUndoFree;
    gUndoFree = gUndoNext(slot);
  } else {
    Int16 s = gUndoHead;
    for (Int16 guard = 0; gUndoNext(s) != gUndoTail && guard < kUndoSlots; ++guard) s = gUndoNext(s);
    slot = gUndoTail;
    gUndoTail = s;
  }
  gUndoNext(slot) = gUndoHead;
  gUndoHead = slot;
  if (gUndoTail == 0) gUndoTail = gUndoHead;
  gUndoNext(gUndoTail) = 0;
  if (gUndoRecords.size() == 0)
    gUndoRecords.ReDim({{1, slot}});
  else if (slot > gUndoRecords.UBound())
    gUndoRecords.ReDim_Preserve_Last(slot);
  Undo_Record& r = gUndoRecords(slot);
  r.Worksheet = gUndoWs;
  r.Row = gUndoRow;
  r.Item = gUndoItem;
  return slot;
}

// Where the values of the undo row live.
enum class Row_Store { Cells, Activity, K1 };

Row_Store Store_Of_Row() {
  if (gUndoWs == kActivityItemsWs) {
    Int16 block = static_cast<Int16>((gUndoRow + 2) % 10);
    if (block >= 1 && block <= 4) return Row_Store::Activity;
  } else if (gUndoWs == kK1ItemsWs && gUndoRow >= 2) {
    return Row_Store::K1;
  }
  return Row_Store::Cells;
}

double Read_Row_Value(Row_Store store, Int16 column) {
  switch (store) {
    case Row_Store::Activity:
      return gActivityValues(gUndoItem - 214 + (gUndoRow + 2) / 10, (gUndoRow + 2) % 10, column);
    case Row_Store::K1:
      return gK1Blocks(gActivityK1Block(gUndoItem), column, gUndoRow - 1);
    case Row_Store::Cells:
      break;
  }
  double v;
  Get_Cell_Value(gUndoWs, gUndoRow, column, v);
  return v;
}

void Write_Row_Value(Row_Store store, Int16 column, double value) {
  Int16 result = 0, col = column;
  switch (store) {
    case Row_Store::Activity:
      gUndoRestoring = basic::True;
      Store_Remote_Activity_Data(basic::CStr(value), gUndoItem, gUndoRow, col, result);
      gUndoRestoring = basic::False;
      return;
    case Row_Store::K1:
      gUndoRestoring = basic::True;
      Store_Remote_K1_Data(basic::CStr(value), gUndoItem, gUndoRow, col, result);
      gUndoRestoring = basic::False;
      return;
    case Row_Store::Cells:
      Put_Cell_Value(gUndoWs, gUndoRow, column, value);
      return;
  }
}

// The built-in row above the undo row (custom subworksheets climbed to the row that opens them).
void Top_Row(Int16& worksheet, Int16& row) {
  worksheet = gUndoWs;
  row = gUndoRow;
  for (Int16 guard = 0; worksheet >= gFirstCustomWs && worksheet <= gLastCustomWs && guard < 200; ++guard) {
    Int16 sub = worksheet, parent = 0, flag = 0;
    Find_Parent_Row_Ex(sub, parent, row, flag);
    worksheet = (parent >= -gLastItemWindow && parent <= -214) ? kK1ItemsWs : parent;
  }
}

std::string Trimmed(const std::string& s) { return basic::Trim(s); }

std::string Row_Caption(Int16 worksheet, Int16 row) {
  if (worksheet < 1 || worksheet > 214) return "";
  return gRowCaptions(gRowStart(worksheet) + row - 1);
}

// The text of a plain-number value that fits the cell.
std::string Plain_Number_Text(double v) {
  std::string text = basic::CStr(v);
  if (text.find('E') != std::string::npos) {
    if (std::fabs(v) < 9.2e14) {
      double fixed = std::nearbyint(v * 10000.0) / 10000.0;
      text = basic::CStr(fixed);
      if (text.rfind("0.", 0) == 0) text.erase(0, 1);
      else if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
    }
  }
  long limit = static_cast<long>(gNumberFormat.size()) - 1;
  if (static_cast<long>(text.size()) > limit && limit > 0) {
    text = basic::CStr(basic::Val(text.substr(0, static_cast<size_t>(limit))));
  }
  if (text.find('E') != std::string::npos || static_cast<long>(text.size()) > limit)
    text = std::string(static_cast<size_t>(gCellTextWidth > 0 ? gCellTextWidth : 0), '*');
  return text;
}

}  // namespace

Int16 Undo_Record_Count() {
  Int16 n = 0;
  for (Int16 s = gUndoHead; s != 0 && n <= kUndoSlots; s = gUndoNext(s)) {
    ++n;
    if (s == gUndoTail) break;
  }
  return n;
}

void Reset_Undo_List() {
  Trap_Void([] {
    for (Int16 i = 1; i < kUndoSlots; ++i) gUndoNext(i) = static_cast<Int16>(i + 1);
    gUndoNext(kUndoSlots) = 0;
    gUndoFree = 1;
    gUndoHead = 0;
    gUndoTail = 0;
    Close_Undo_Window();
    gWorksheetInUse(kUndoWindow) = 1;
  });
}

void Undo_Push(Int16 key_code) {
  Trap_Void([&] {
    Int16 slot = Take_Slot();
    Undo_Record& rec = gUndoRecords(slot);
    Row_Store store = Store_Of_Row();
    Int16 top_ws = 0, top_row = 0;
    Int16 check = 0;
    bool warn = false;
    Int16 check_ws = 0;
    if (key_code != 0) {
      Top_Row(top_ws, top_row);
      if (top_ws >= 1 && top_ws <= kLastBuiltInWs) check = gCarryoverCheckCells(gRowStart(top_ws) + top_row - 1);
    }
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      double prior = Read_Row_Value(store, c);
      if (key_code == 0) {
        gEditRowBefore(c) = prior;
        rec.Values(c) = prior;
        continue;
      }
      double restored = gEditRowBefore(c);
      Write_Row_Value(store, c, restored);
      if (gUndoWs == 21 && gUndoRow == 1) Put_Cell_Value(kFederalWs, 1, c, restored);
      if (check != 0) {
        double counted = Is_First_Year_Only_Cell(top_ws, top_row, c) != 0 ? 0.0 : restored;
        if (counted != 0.0 && prior == 0.0) {
          check_ws = static_cast<Int16>(check % 256);
          Int16 check_row = static_cast<Int16>(check / 256);
          double v;
          Get_Cell_Value(check_ws, check_row, c, v);
          if (v == 0.0 && check_ws == 11) {
            Get_Cell_Value(check_ws, static_cast<Int16>(check_row + 1), c, v);
            if (basic::Is_NA(v)) v = 0.0;
          }
          if (v == 0.0) warn = true;
        }
      }
      gEditRowBefore(c) = prior;
      rec.Values(c) = prior;
    }
    Rebuild_Undo_Window();
    if (warn) Show_Message_Text(531, "^1" + Carryover_Name(top_ws) + "^2" + Title_Of(check_ws));
  });
}

void Fix_Undo_Records(Int16 worksheet, Int16 item, Int16 new_item, Int16 row, Int16 shift) {
  Trap_Void([&] {
    bool changed = false;
    Int16 prev = 0;
    Int16 cur = gUndoHead;
    for (Int16 guard = 0; cur != 0 && guard <= kUndoSlots; ++guard) {
      Int16 next = gUndoNext(cur);
      bool was_tail = cur == gUndoTail;
      Undo_Record& r = gUndoRecords(cur);
      bool drop = false;
      if (r.Worksheet == worksheet && r.Item == item) {
        if ((worksheet == kActivityItemsWs || worksheet == kK1ItemsWs) && new_item != 0 && new_item != r.Item) {
          r.Item = new_item;
          changed = true;
        }
        if (row == -1 || (r.Row == row && shift == -1)) {
          drop = true;
        } else if (gUndoNoShift == 0) {
          if (worksheet == kActivityItemsWs) {
            if (shift == 84) {
              drop = Row_To_Sub_Item(new_item, r.Row) == Row_To_Sub_Item(new_item, row);
            } else if (Row_To_Sub_Item(new_item, r.Row) >= Row_To_Sub_Item(new_item, row) && shift != 0) {
              if ((shift < 0 && r.Row >= 125) || (shift > 0 && r.Row + shift > 127))
                r.Row = basic::I16(r.Row + shift / 2 + shift / 10);
              else
                r.Row = basic::I16(r.Row + shift);
              changed = true;
            }
          } else if (worksheet != kK1ItemsWs && r.Row >= row && shift != 0) {
            r.Row = basic::I16(r.Row + shift);
            changed = true;
          }
        }
      }
      if (drop) {
        changed = true;
        if (prev != 0) gUndoNext(prev) = next;
        if (cur == gUndoHead) gUndoHead = next;
        if (gUndoHead == 0) gUndoTail = 0;
        gUndoNext(cur) = gUndoFree;
        gUndoFree = cur;
        if (was_tail) {
          gUndoTail = prev;
          if (gUndoTail == 0) gUndoTail = gUndoHead;
        }
      } else {
        prev = cur;
      }
      if (was_tail) break;
      cur = next;
    }
    if (changed && Ws_Window_Of(kUndoWindow) != 0) {
      if (gUndoHead != 0)
        Rebuild_Undo_Window();
      else
        Close_Undo_Window();
    }
  });
}

std::string Owner_Row_Label(Int16 worksheet, Int16 row) {
  return Trap<std::string>("", [&]() -> std::string {
    Int16 bounds[4];
    switch (worksheet) {
      case 8: bounds[0] = 2, bounds[1] = 14, bounds[2] = 16, bounds[3] = 28; break;
      case 24: bounds[0] = 2, bounds[1] = 5, bounds[2] = 7, bounds[3] = 10; break;
      case 91: bounds[0] = 6, bounds[1] = 9, bounds[2] = 11, bounds[3] = 14; break;
      case 114: bounds[0] = 4, bounds[1] = 7, bounds[2] = 10, bounds[3] = 13; break;
      default: return "";
    }
    Int16 revision = 0;
    File_Revision_Of_Version("2001.4", revision);
    Int16 ws = worksheet;
    for (Int16& b : bounds) {
      Int16 new_ws = ws, new_row = b;
      kvutil32::GETNEWNR(revision, ws, b, new_ws, new_row);
      ws = new_ws;
      b = new_row;
    }
    if (row >= bounds[0] && row <= bounds[1]) return "Taxpayer's ";
    if (row >= bounds[2] && row <= bounds[3]) return "Spouse's ";
    return "";
  });
}

void Build_Undo_List(Ws_Window& window, Int32& width) {
  Trap_Void([&] {
    std::string block;
    Int16 lines = 0;
    gUndoListRows = basic::Array1<Int16>();
    auto add_line = [&](Int16 slot) {
      ++lines;
      if (gUndoListRows.size() == 0)
        gUndoListRows.ReDim({{1, 1}});
      else
        gUndoListRows.ReDim_Preserve_Last(lines);
      gUndoListRows(lines) = slot;
    };
    auto measure = [&](const std::string& text) {
      Int32 w = static_cast<Int32>(std::lround(window.Text_Width(text + " ") * gDpiFactor));
      if (w > width) width = w;
    };
    auto append_bare_line = [&](const std::string& text) {
      measure(text);
      block += text + std::string(static_cast<size_t>(gColumnCount), '\t') + "\r";
    };

    Int16 last_ws = 0, last_key = 0;
    bool first = true;
    for (Int16 s = gUndoHead, guard = 0; s != 0 && guard < kUndoSlots; ++guard) {
      const Undo_Record& r = gUndoRecords(s);
      add_line(0);
      Int16 key = 0;
      if (r.Worksheet == kActivityItemsWs)
        key = gItemActivity(r.Item - 213);
      else if (r.Worksheet == kK1ItemsWs)
        key = gActivityK1Block(r.Item);
      if (first || r.Worksheet != last_ws || key != last_key) {
        std::string heading;
        if (r.Worksheet == kActivityItemsWs || r.Worksheet == kK1ItemsWs) {
          Int16 save_mode = gItemListingMode, save_item = gCurrentItemWindow;
          Int16 save_view = gActivityViewFlags(1);
          gItemListingMode = -2;
          gActivityViewFlags(1) = r.Worksheet == kK1ItemsWs ? basic::True : basic::False;
          Show_Activity_Items(r.Worksheet == kK1ItemsWs ? static_cast<Int16>(r.Item + 213) : r.Item);
          gItemListingMode = save_mode;
          gActivityViewFlags(1) = save_view;
          gCurrentItemWindow = save_item;
          heading = gWsTitle + gActivityTitleSuffix;
        } else {
          heading = Title_Of(r.Worksheet) + ":";
        }
        append_bare_line(heading);
        add_line(0);
      }
      first = false;
      last_ws = r.Worksheet;
      last_key = key;
      gUndoListRows(lines) = s;

      std::string label;
      if (r.Worksheet >= gFirstCustomWs && r.Worksheet <= gLastCustomWs) {
        label = "    " + Trimmed(gCustomWsRecords(r.Worksheet - gFirstCustomWs + 1).Caption(r.Row));
      } else if (r.Worksheet == kActivityItemsWs) {
        label = "    Item " + basic::CStr((r.Row + 2) / 10) + ": " + Trimmed(Row_Caption(46, (r.Row + 2) % 10 + 1));
      } else if (r.Worksheet == kK1ItemsWs) {
        Int16 line = static_cast<Int16>(r.Row - 1);
        std::string title;
        Get_K1_Line_Title(line, title);
        label = "    " + title;
      } else {
        Int16 headings = 0;
        for (Int16 k = static_cast<Int16>(r.Row - 1); k >= 1; --k) {
          Int16 t = Row_Type_Of(r.Worksheet, k);
          std::string cap = Row_Caption(r.Worksheet, k);
          if ((t != 3 && t != 4) || cap.find(':') != std::string::npos || Trimmed(cap).empty()) break;
          ++headings;
        }
        for (Int16 k = static_cast<Int16>(r.Row - headings); k < r.Row; ++k) {
          append_bare_line("    " + Owner_Row_Label(r.Worksheet, k) + Trimmed(Row_Caption(r.Worksheet, k)));
          gUndoListRows(lines) = 0;
          add_line(s);
        }
        label = "    " + Owner_Row_Label(r.Worksheet, r.Row) + Trimmed(Row_Caption(r.Worksheet, r.Row));
      }
      measure(label);
      block += label + "\t";

      Int16 t = Row_Type_Of(r.Worksheet, r.Row);
      for (Int16 c = 1; c <= gColumnCount; ++c) {
        double v = r.Values(gColumnMap(c));
        std::string text;
        if (t == 5 || t == 11 || t == 8) {
          if (t == 8) {
            text = Date_Value_To_Text(v);
          } else if (basic::Is_NA(v)) {
            text = "N/A";
          } else if (basic::Is_Blank_Mark(v)) {
            text.clear();
          } else {
            Choice_Text(r.Worksheet, r.Row, v, text);
          }
          if (gDataLayout == 4 && gNumCases != 0 && c % gNumCases == 0) {
            if (Cell_Value(r.Worksheet, r.Row, gColumnMap(c - 2)) == Cell_Value(r.Worksheet, r.Row, gColumnMap(c - 1)))
              text.clear();
          }
        } else if (t == 9 || t == 10 || t == 12) {
          text = Plain_Number_Text(v);
        } else {
          text = Format_Number_Text(0, v, gNumberFormat);
        }
        block += text + gNumberSuffix;
        if (c < gColumnCount) block += "\t";
      }
      block += "\r";
      if (s == gUndoTail) break;
      s = gUndoNext(s);
    }

    grid::Spread& spread = window.Spread();
    spread.set_MaxRows(lines + 1);
    spread.set_ColWidth(1, width);
    window.CASELINE().set_ColWidth(1, width);
    spread.set_Row(2);
    spread.set_Col(1);
    spread.set_Row2(lines + 1);
    spread.set_Col2(gColumnCount + 1);
    spread.set_Clip(block + "\r");
    Apply_Grid_Colors(Ws_Window_Slot(&window));
    Int16 result = 0;
    Fit_Worksheet_Window(window, -1, result);
  });
}
