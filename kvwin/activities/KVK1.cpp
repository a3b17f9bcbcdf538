// The activity tables, the description pools and the K-1 value blocks (module KVK1).

#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <utility>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/letter/KVLETLNK.h"
#include "kvwin/links/KVADVISE.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/print/KVPRTWS.h"

Int16 gItemListingMode = 0;
KV_PLAN_STATE(gItemListingMode);
basic::Array2<Int16> gActivityFlags{{1, kActivityTableTop}, {1, 7}};
KV_PLAN_STATE(gActivityFlags);
basic::Array1<Int32> gActivityPtpId{{1, kActivityTableTop}};
KV_PLAN_STATE(gActivityPtpId);
basic::Array2<Int16> gItemColumnCodes{{1, kActivityTableTop}, {1, kActivityColumns}};
KV_PLAN_STATE(gItemColumnCodes);
basic::Array1<Pair_List> gItemPaths{{1, kActivityTableTop}};
KV_PLAN_STATE(gItemPaths);
basic::Array1<Int16> gItemActivity{{1, kActivityTableTop}};
KV_PLAN_STATE(gItemActivity);
basic::Array2<Int16> gItemFlags{{1, kActivityTableTop}, {1, 2}};
KV_PLAN_STATE(gItemFlags);
basic::Array2<Int16> gItemColumnStates{{1, kActivityTableTop}, {1, 4}};
KV_PLAN_STATE(gItemColumnStates);
basic::Array3<double> gActivityValues{{1, kActivityTableTop}, {1, 4}, {1, kActivityColumns}};
KV_PLAN_STATE(gActivityValues);
basic::Array3<double> gActivityItemAmounts{{1, kActivityTableTop}, {0, 1}, {1, kActivityColumns}};
KV_PLAN_STATE(gActivityItemAmounts);
basic::Array3<double> gActivityResults{{0, kActivityTableTop}, {0, 1}, {1, kActivityColumns}};
KV_PLAN_STATE(gActivityResults);
basic::Array1<Int16> gK1LineTargets{{1, kK1Lines}};
KV_FIXED_TABLE(gK1LineTargets);
std::string gK1RowCodes;
KV_FIXED_TABLE(gK1RowCodes);

basic::Array1<Activity_Text_Record> gActivityTexts{{1, kActivityTableTop}};
KV_PLAN_STATE(gActivityTexts);
basic::Array1<Int16> gActivityTextSlot{{1, kActivityTableTop}}, gActivityTextUsed{{1, kActivityTableTop}};
KV_PLAN_STATE(gActivityTextSlot, gActivityTextUsed);
basic::Array1<Int16> gItemTextSlot{{1, kActivityTableTop}}, gItemTextUsed{{1, kActivityTableTop}};
KV_PLAN_STATE(gItemTextSlot, gItemTextUsed);
Int16 gRemovingActivityData = 0, gInsertingItemSlot = 0, gDiscardingItemWorksheets = 0;
KV_WORKING_STATE(gDiscardingItemWorksheets, gInsertingItemSlot, gRemovingActivityData);

basic::Array1<Int16> gActivityK1Block{{1, kActivityTableTop}};
KV_PLAN_STATE(gActivityK1Block);
basic::Array3<double> gK1Blocks{{1, kK1BlockCount}, {1, kActivityColumns}, {1, kK1Lines}};
KV_PLAN_STATE(gK1Blocks);
basic::Array1<Int16> gK1BlockUsed{{1, kActivityTableTop}};
KV_PLAN_STATE(gK1BlockUsed);
basic::Array1<double> gK1LineBuffer{{1, kActivityColumns}};
KV_WORKING_STATE(gK1LineBuffer);
basic::Array2<double> gUnder10OwnerTotals{{1, kK1Lines}, {1, kActivityColumns}};
KV_PLAN_STATE(gUnder10OwnerTotals);
Int16 gCombining = 0;
KV_WORKING_STATE(gCombining);
Int16 gActivitiesChanged = 0;
KV_PLAN_STATE(gActivitiesChanged);

namespace {

bool In_Table(Int16 n) { return n >= 1 && n <= kActivityTableTop; }
bool Is_Kind1(Int16 kind) { return kind == 1; }
basic::Array1<Int16>& Slot_Map(Int16 kind) { return Is_Kind1(kind) ? gActivityTextSlot : gItemTextSlot; }
basic::Array1<Int16>& Used_Map(Int16 kind) { return Is_Kind1(kind) ? gActivityTextUsed : gItemTextUsed; }
std::string& Field(Int16 record, Int16 kind) {
  return Is_Kind1(kind) ? gActivityTexts(record).Activity_Text : gActivityTexts(record).Item_Text;
}

// The 36-character field of a description: the text, a NUL when it is shorter, blanks to 36.
std::string Stored_Field(const std::string& text) {
  // A description is written as one line of the client file: a line break that a damaged file's line
  // brought in is left out, or the description would come back as two lines.
  std::string one_line;
  for (char c : text)
    if (c != '\r' && c != '\n') one_line += c;
  std::string f = one_line.size() < static_cast<size_t>(kDescriptionLength) ? one_line + '\0' : one_line;
  f.resize(kDescriptionLength, ' ');
  return f;
}

// Moves (or copies) an activity's copy of worksheet 188 to another activity number.
void Copy_188(Int16 to, Int16 from, bool clear_from) {
  const long rows = std::min<long>(gWorksheetRowCount(188), gItemStore188.UBound(2));
  const long columns = std::min<long>(kActivityColumns, gItemStore188.UBound(3));
  for (Int16 r = 1; r <= rows; ++r)
    for (Int16 c = 1; c <= columns; ++c) {
      const double v = std::as_const(gItemStore188)(from, r, c);
      Put_Activity_Value(gItemStore188, to, r, c, v);
      if (clear_from) Put_Activity_Value(gItemStore188, from, r, c, 0);
    }
}

Int16 Rows_188() { return static_cast<Int16>(std::min<long>(gWorksheetRowCount(188), gItemStore188.UBound(2))); }
Int16 Columns_188() { return static_cast<Int16>(std::min<long>(kActivityColumns, gItemStore188.UBound(3))); }

void Clear_188(Int16 activity) {
  const long rows = Rows_188(), columns = Columns_188();
  for (Int16 r = 1; r <= rows; ++r)
    for (Int16 c = 1; c <= columns; ++c) Put_Activity_Value(gItemStore188, activity, r, c, 0);
}

// The list marks of a combined activity follow its K-1 worksheet: bit 1 of the entry of `to`
// takes bit 1 of `from`, which is cleared.
void Move_List_Marks(Int16 from, Int16 to) {
  const Activity_List_Marks f = Activity_List_Entry(from), t = Activity_List_Entry(to);
  for (auto [fm, tm] : {std::pair{f.node, t.node}, std::pair{f.print, t.print}}) {
    if (!fm || !tm) continue;
    *tm = static_cast<Int16>((*tm & ~2) | (*fm & ~1));
    *fm = static_cast<Int16>(*fm & ~2);
  }
}

}  // namespace

// ---- descriptions --------------------------------------------------------------------------------

void Alloc_Activity_Text_Slot(Int16 number, Int16 kind, Int16& slot) {
  slot = 0;
  auto& used = Used_Map(kind);
  for (Int16 r = 1; r <= kActivityTableTop; ++r) {
    if (used(r) != -1) {
      used(r) = -1;
      if (In_Table(number)) Slot_Map(kind)(number) = r;
      slot = r;
      return;
    }
  }
}

void Free_Activity_Text_Slot(Int16 number, Int16 kind) {
  if (!In_Table(number)) return;
  auto& map = Slot_Map(kind);
  const Int16 r = map(number);
  if (r == 0) return;
  Used_Map(kind)(r) = 0;
  map(number) = 0;
}

void Clear_Activity_Texts() {
  gActivityTextSlot.Erase();
  gActivityTextUsed.Erase();
  gItemTextSlot.Erase();
  gItemTextUsed.Erase();
  for (Int16 r = 1; r <= kActivityTableTop; ++r) gActivityTexts(r) = Activity_Text_Record{};
}

void Get_Activity_Text(Int16 number, Int16 kind, std::string& text) {
  text.clear();
  if (!In_Table(number)) return;
  Int16 r = Slot_Map(kind)(number);
  if (r == 0) Alloc_Activity_Text_Slot(number, kind, r);
  if (r == 0) return;
  text = Trim_Nul(Field(r, kind));
}

void Set_Activity_Text(Int16 number, Int16 kind, const std::string& text) {
  if (!In_Table(number)) return;
  Int16 r = Slot_Map(kind)(number);
  if (r == 0) Alloc_Activity_Text_Slot(number, kind, r);
  if (r == 0) return;
  const std::string f = Stored_Field(text);
  if (f == Field(r, kind)) return;
  Field(r, kind) = f;
  if (!Is_Kind1(kind) && (gDiscardingItemWorksheets != 0 || gRemovingActivityData != 0 || gInsertingItemSlot != 0))
    return;
  Post_Link_Advise();
  Refresh_Letter_Links();
}

// ---- K-1 value blocks ------------------------------------------------------------------------------

void Get_K1_Block(Int16 activity, Int16& block) {
  block = (activity >= 1 && activity <= kMaxActivities) ? gActivityK1Block(activity) : Int16{0};
}

void Take_K1_Block(Int16& block) {
  block = 0;
  for (Int16 b = 1; b <= kMaxActivities; ++b) {
    if (gK1BlockUsed(b) == 0) {
      gK1BlockUsed(b) = 1;
      block = b;
      return;
    }
  }
}

void Alloc_K1_Block(Int16 activity, Int16& block) {
  if (block != 0) return;
  Take_K1_Block(block);
  if (block == 0) return;
  if (activity >= 1 && activity <= kMaxActivities) gActivityK1Block(activity) = block;
  for (Int16 c = 1; c <= kActivityColumns; ++c)
    for (Int16 l = 1; l <= kK1Lines; ++l) gK1Blocks(block, c, l) = 0;
}

void Mark_K1_Worksheet_In_Use(Int16 activity) {
  if (activity < 1 || activity > kMaxActivities) return;
  const Int16 entry = static_cast<Int16>(213 + activity);
  if (entry >= gWorksheetInUse.LBound() && entry <= gWorksheetInUse.UBound()) gWorksheetInUse(entry) = -1;
}

void Free_K1_Block(Int16 activity) {
  if (activity < 1 || activity > kMaxActivities) return;
  const Int16 b = gActivityK1Block(activity);
  if (b == 0) return;
  gK1BlockUsed(b) = 0;
  gActivityK1Block(activity) = 0;
}

void Get_K1_Line_Values(Int16 block, Int16 line, basic::Array1<double>& values, Int16& count) {
  count = 0;
  for (long c = values.LBound(); c <= values.UBound(); ++c) values(c) = 0;
  if (block == 0 || line == 0) return;
  for (Int16 c = 1; c <= kActivityColumns && c <= values.UBound(); ++c) {
    values(c) = gK1Blocks(block, c, line);
    if (values(c) != 0) --count;
  }
}

void Store_K1_Line_Values(Int16 block, Int16 line, const basic::Array1<double>& values) {
  if (block == 0) return;
  for (Int16 c = 1; c <= kActivityColumns && c <= values.UBound(); ++c) gK1Blocks(block, c, line) = values(c);
}

void Move_Activity_Data(Int16 from, Int16 to) {
  if (!In_Table(from) || !In_Table(to)) return;
  gActivityK1Block(to) = gActivityK1Block(from);
  gActivityK1Block(from) = 0;
  Copy_188(to, from, true);
  if (gCombining != 0) Move_List_Marks(from, to);
}

void Shift_Activity_Data(Int16 first, Int16 direction) {
  if (!In_Table(first)) return;
  if (direction >= 0) {
    for (Int16 n = kMaxActivities; n >= first; --n) gActivityK1Block(static_cast<Int16>(n + 1)) = gActivityK1Block(n);
    Shift_Activity_Values(gItemStore188, first, kActivityTableTop, true, 1, Rows_188(), Columns_188());
    gActivityK1Block(first) = 0;
    Clear_188(first);
  } else {
    const Int16 b = gActivityK1Block(first);
    if (b != 0) gK1BlockUsed(b) = 0;
    for (Int16 n = first; n <= kMaxActivities; ++n) gActivityK1Block(n) = gActivityK1Block(static_cast<Int16>(n + 1));
    Shift_Activity_Values(gItemStore188, first, kActivityTableTop, false, 1, Rows_188(), Columns_188());
    gActivityK1Block(kActivityTableTop) = 0;
    Clear_188(kActivityTableTop);
  }
}

void Shift_Activity_Values(basic::Array3<double>& store, Int16 lo, Int16 hi, bool up, Int16 first_row, Int16 last_row,
                           Int16 columns) {
  if (lo >= hi) return;
  const auto& view = std::as_const(store);
  for (Int16 c = 1; c <= columns; ++c)
    for (Int16 r = first_row; r <= last_row; ++r) {
      // The run of entries lo to hi lies in the chunks of its ends and of every 512th entry.
      bool written = view.Written(hi, r, c);
      for (long e = lo; !written && e < hi; e += 512) written = view.Written(e, r, c);
      if (!written) continue;
      if (up)
        for (Int16 e = hi; e > lo; --e) Put_Activity_Value(store, e, r, c, view(static_cast<Int16>(e - 1), r, c));
      else
        for (Int16 e = lo; e < hi; ++e) Put_Activity_Value(store, e, r, c, view(static_cast<Int16>(e + 1), r, c));
    }
}

Activity_List_Marks Activity_List_Entry(Int16 n) {
  Activity_List_Marks marks;
  Int16 window = static_cast<Int16>(213 + n);
  if (window >= gListCollapsed.LBound() && window <= gListCollapsed.UBound()) marks.node = &gListCollapsed(window);
  const Int16 p = Ws_List_Position(window);
  if (p >= gWsPrintFlags.LBound() && p <= gWsPrintFlags.UBound()) marks.print = &gWsPrintFlags(p);
  return marks;
}

void Clear_Activity_List_Bits(Int16 n, Int16 bits) {
  const Activity_List_Marks marks = Activity_List_Entry(n);
  for (Int16* m : {marks.node, marks.print})
    if (m) *m = static_cast<Int16>(*m & ~bits);
}

void Clear_K1_Posting_Tables() {
  gActivityK1Block.Erase();
  gK1BlockUsed.Erase();
  gUnder10OwnerTotals.Erase();
  gItemStore188.Erase();
}
