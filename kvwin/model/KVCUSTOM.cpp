#include "kvwin/model/KVCUSTOM.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>

#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVFILEIO.h"
#include "kvwin/files/KVMERGE.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVMODEL.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/startup/KVGLOBAL.h"

Int16 gSkipCustomNaMarks = 0;
KV_PLAN_STATE(gSkipCustomNaMarks);
Int16 gCustomWsState = 0;
KV_PLAN_STATE(gCustomWsState);

namespace {

bool Is_Custom(Int16 ws) { return ws >= gFirstCustomWs && ws <= gLastCustomWs; }

// The record of a custom subworksheet; another number is out of range.
Custom_Ws_Record& Record_Of(Int16 ws) {
  if (!Is_Custom(ws)) basic::Raise(basic::errSubscript);
  return gCustomWsRecords(ws - gFirstCustomWs + 1);
}

// A caption stored left-aligned in exactly 36 characters.
std::string Fixed_Caption(const std::string& text) {
  std::string c = text.substr(0, std::min<size_t>(text.size(), 36));
  c.resize(36, ' ');
  return c;
}

}  // namespace

namespace {
Custom_Ws_Services Default_Services() {
  Custom_Ws_Services h;
  h.add_merged_amount_row = Add_Merged_Amount_Row;
  h.rebuild_window_of = [](Int16) {};
  return h;
}
}  // namespace

Custom_Ws_Services& Custom_Ws_Service_Hooks() {
  static Custom_Ws_Services hooks = Default_Services();
  return hooks;
}

void Reset_Custom_Ws_Services() { Custom_Ws_Service_Hooks() = Default_Services(); }

void Clear_Custom_Ws_Scratch() {
  Model_Trap_Void([] {
    Int16 in_use = gCustomWsScratch.InUse;
    Erase_Custom_Ws_Record(gCustomWsScratch);
    gCustomWsScratch.InUse = in_use;
  });
}

void Scratch_Row_Caption(Int16& row, std::string& caption, Int16& read_flag) {
  Model_Trap_Void([&] {
    if (read_flag)
      caption = gCustomWsScratch.Caption(row);
    else
      gCustomWsScratch.Caption(row) = Fixed_Caption(caption);
  });
}

void Scratch_Row_Type(Int16& row, Int16& unused, Int16& row_type, Int16& read_flag) {
  (void)unused;
  Model_Trap_Void([&] {
    if (read_flag)
      row_type = gCustomWsScratch.RowType(row);
    else
      gCustomWsScratch.RowType(row) = row_type;
  });
}

void Scratch_Cell_Value(Int16& row, Int16& column, double& value, Int16& read_flag) {
  Model_Trap_Void([&] {
    if (read_flag)
      value = gCustomWsScratch.Value(row, column);
    else
      gCustomWsScratch.Value(row, column) = value;
  });
}

void Fetch_Custom_Ws_Record(Int16& worksheet) {
  Model_Trap_Void([&] { gCustomWsScratch = Record_Of(worksheet); });
}

void Store_Custom_Ws_Record(Int16& worksheet) {
  Model_Trap_Void([&] {
    Custom_Ws_Record& rec = Record_Of(worksheet);
    rec = gCustomWsScratch;
    rec.InUse = basic::True;
  });
}

void Load_Custom_Ws_Slot(Int16& worksheet, Int16& direction) {
  Int16 n = 0, row = 0, column = 0;
  try {
    n = basic::I16(static_cast<long long>(worksheet) - gFirstCustomWs + 1);
    Custom_Ws_Record& rec = gCustomWsRecords(n);
    if (!Is_Custom(worksheet)) basic::Raise(basic::errSubscript);
    if (direction) {
      basic::Array1<Int16> na{{1, 20}}, grey{{1, 20}};
      if (!gSkipCustomNaMarks) Custom_Ws_NA_Columns(worksheet, na, grey);
      for (row = 1; row <= 52; ++row) {
        column = 0;
        const std::string& caption = rec.Caption(row);
        std::string title = !caption.empty() && caption[0] == '\0' ? std::string() : basic::RTrim(caption);
        gRowTypes(kDisplaySlotWs, row) = rec.RowType(row);
        if (title.empty() && rec.RowType(row) != rtHeading) title = " ";
        gDynamicRowTitles(row) = title;
        for (column = 1; column <= 20; ++column) {
          double v = rec.Value(row, column);
          if (na(column))
            v = basic::NotApplicableMark;
          else if (grey(column))
            v = basic::BlankMark;
          else if (basic::Is_NA(v) || basic::Is_Blank_Mark(v))
            v = 0;
          gCellValues(kDisplaySlotWs, row, column) = v;
        }
      }
    } else {
      for (row = 1; row <= 52; ++row) {
        column = 0;
        rec.Caption(row) = Fixed_Caption(gDynamicRowTitles(row));
        rec.RowType(row) = gRowTypes(kDisplaySlotWs, row);
        for (column = 1; column <= 20; ++column)
          rec.Value(row, column) = Custom_Record_Amount(gCellValues(kDisplaySlotWs, row, column));
      }
    }
  } catch (const basic::RuntimeError& e) {
    // The address goes into the error log as one line before the report, on a file of its own:
    // a print job that loads a subworksheet keeps its device and its output file.
    Append_Error_Log_Line(basic::Str(worksheet) + basic::Str(direction) + basic::Str(n) + basic::Str(row) +
                          basic::Str(column));
    Report_Model_Error(e);
  }
}

double Custom_Record_Amount(double value) {
  return basic::Is_NA(value) || basic::Is_Blank_Mark(value) ? 0.0 : value;
}

void Custom_Ws_NA_Columns(Int16 worksheet, basic::Array1<Int16>& not_applicable, basic::Array1<Int16>& grey) {
  Model_Trap_Void([&] {
    Int16 w = worksheet, owner_ws = 0, owner_row = 0, k1_row = 0;
    // A chain longer than the number of custom subworksheets loops (a damaged pair list): the
    // subworksheet then inherits no marks.
    const int most_steps = gLastCustomWs - gFirstCustomWs + 1;
    for (int steps = 0; w >= gFirstCustomWs; ++steps) {
      if (steps == most_steps) {
        owner_ws = owner_row = k1_row = 0;
        break;
      }
      Find_Custom_Ws_Owner(w, owner_ws, owner_row, k1_row);
      w = owner_ws;
    }
    const Int16 last = std::min<Int16>(gColumnCount, 20);
    for (Int16 c = 1; c <= last; ++c) {
      not_applicable(c) = basic::False;
      if (owner_ws <= 0 || owner_row <= 0) continue;
      if (k1_row != 0) {
        // Rows of an activity's K-1 worksheet that do not apply in certain tax years.
        const char code = k1_row >= 1 && k1_row <= static_cast<Int16>(gK1RowCodes.size())
                              ? gK1RowCodes[static_cast<size_t>(k1_row - 1)]
                              : ' ';
        const Int16 y = gColumnYears(c);
        bool na = false;
        switch (code) {
          case 'A': na = y > 0 && y <= 1996; break;
          case 'B': na = y > 0 && y <= 2004; break;
          case 'C': na = y > 0 && y <= 2000; break;
          case 'D': na = y > 0 && y <= 2002; break;
          case 'E': na = y > 0 && y != 2003; break;
          case 'F': na = y < 2005 || y > 2017; break;
          case 'G': na = y < 2018 || y > 2025; break;
          default: break;
        }
        if (na) not_applicable(c) = basic::True;
      } else if (owner_ws <= 190) {
        const double v = Cell_Value(owner_ws, owner_row, c);
        if (basic::Is_NA(v)) not_applicable(c) = basic::True;
        if (basic::Is_Blank_Mark(v)) grey(c) = basic::True;
      }
    }
  });
}

void Find_Custom_Ws_Owner(Int16 subworksheet, Int16& owner_ws, Int16& owner_row, Int16& k1_row) {
  Model_Trap_Void([&] {
    owner_ws = owner_row = k1_row = 0;
    for (int pass = 1; pass <= 2; ++pass) {
      for (Int16 i = 1; i <= gLastCustomWs; ++i) {
        if (pass == 1 && (i == kActivityItemsWs || i == kK1ItemsWs || i == kDisplaySlotWs)) continue;
        const Pair_List& pairs = gWsFeedPairs(i);
        const long dot = pairs.Dot_Of_Second(subworksheet);
        if (dot) {
          owner_ws = i;
          owner_row = pairs.Number_Before(dot);
          return;
        }
      }
      for (Int16 j = 1; j <= 500; ++j) {
        const Pair_List& pairs = gItemPaths(j);
        const long dot = pairs.Dot_Of_Second(subworksheet);
        if (dot) {
          const Int16 r = pairs.Number_Before(dot);
          owner_row = r;
          k1_row = r;
          const Int16 t = gK1LineTargets(r - 1);
          owner_ws = static_cast<Int16>(t / 100);
          owner_row = static_cast<Int16>(t % 100);
          return;
        }
      }
    }
  });
}

void Set_Custom_Subws_Total(Int16& worksheet, Int16& row, double& value, Int16& refused, Int16& single_column) {
  Model_Trap_Void([&] {
    const Int16 s = gWsFeedPairs(worksheet).Find_Second(row);
    if (!Is_Custom(s)) return;
    const Int16 old_count = gWorksheetRowCount(s);
    Int16 merged_row = 0;
    Custom_Ws_Service_Hooks().add_merged_amount_row(s, merged_row, refused, single_column);
    if (refused) return;
    Int16 target = static_cast<Int16>(gWorksheetRowCount(s) - 2);
    if (gWorksheetRowCount(s) == old_count) ++target;
    if (single_column) {
      Put_Cell_Value(s, target, 1, value);
    } else {
      const Int16 last_row = gWorksheetRowCount(s);
      for (Int16 c = 2; c <= gColumnCount - 1; ++c) {
        const double total = Cell_Value(s, last_row, c);
        if (!basic::Is_NA(total) && !basic::Is_Blank_Mark(total)) Put_Cell_Value(s, target, c, value);
      }
    }
    Custom_Ws_Service_Hooks().rebuild_window_of(s);
  });
}

void Set_Custom_Ws_State(Int16& flag) {
  Model_Trap_Void([&] {
    gCustomWsState = 0;
    if (flag == 1) return;
    gCustomWsState = 2;
    for (Int16 w = gFirstCustomWs; w <= gLastCustomWs; ++w)
      if (gWorksheetInUse(w) != 0) {
        gCustomWsState = 1;
        break;
      }
  });
}
