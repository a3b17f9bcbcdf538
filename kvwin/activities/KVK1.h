#pragma once
// The activity tables of a plan: the activities with their type flags and PTP ids, the activity
// items, the two pools of 36-character descriptions, the K-1 value blocks that remember what each
// activity last posted from its K-1 worksheet, and the per-activity copies of worksheets 187 and
// 188 (KVCELLS.h). The operations here (module KVK1) allocate and free description slots and K-1
// blocks and move and shift an activity's block and worksheet 188 copy; the item slot operations
// are in KVPASSIO.h. Every table is fixed in size: activities and item slots 1 to 500, with entry
// 501 a spare that the shifting operations use; columns 1 to 40.

#include <string>
#include <utility>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/model/KVTABLES.h"
#include "platform/basic/basic.h"

using basic::Int16;
using basic::Int32;

constexpr Int16 kMaxActivities = 500;
constexpr Int16 kActivityTableTop = 501;   // the spare entry of the activity and slot tables
constexpr Int16 kActivityColumns = 40;     // the columns of a plan
constexpr Int16 kK1Lines = 62;
constexpr Int16 kK1BlockCount = 502;       // blocks 501 and 502 are never handed out

// The K-1 lines that code reads by what they hold (line n is message 408 + n of the message file,
// in the order of the partnership's Schedule K-1 boxes): the items of the business itself, whose
// total is its qualified business income, and the self-employment earnings (box 14A), which feed
// the self-employment tax only.
constexpr Int16 kK1OrdinaryBusinessIncome = 1;   // box 1
constexpr Int16 kK1NetRentalRealEstate = 2;      // box 2
constexpr Int16 kK1OtherNetRental = 3;           // box 3
constexpr Int16 kK1Section179Deduction = 20;     // box 12
constexpr Int16 kK1SeEarningsTaxpayer = 33;      // box 14A
constexpr Int16 kK1SeEarningsSpouse = 34;
constexpr Int16 kK1Section199AItems = 56;        // box 20, section 199A (REIT dividends)
constexpr Int16 kK1DirectlyApportionedDepreciation = 60;  // Schedule K-1 (Form 1041) box 9
constexpr Int16 kK1BusinessLines[] = {kK1OrdinaryBusinessIncome, kK1NetRentalRealEstate, kK1OtherNetRental,
                                      kK1Section179Deduction, kK1DirectlyApportionedDepreciation};
constexpr int kDescriptionLength = 36;

extern Int16 gItemListingMode;     // listing mode of the activity views
// Type flags, 7 per activity: gActivityFlags(activity 1-501, flag 1-7); 0 blank, 1 No, 2 Yes,
// -1 not applicable. Flags: 1 Active Real Estate, 2 Pre-Enactment, 3 < 10% Owner, 4 Passive or
// MAPRRA, 5 PTP, 6 Material Real Estate, 7 Trade or Business.
extern basic::Array2<Int16> gActivityFlags;
extern basic::Array1<Int32> gActivityPtpId;          // (activity 1-501)
extern basic::Array2<Int16> gItemColumnCodes;        // (activity 1-501, column 1-40) sold this year: 2 Yes
extern basic::Array1<Pair_List> gItemPaths;          // (activity 1-501) K-1 rows that open subworksheets
extern basic::Array1<Int16> gItemActivity;           // (item slot 1-501) owning activity
extern basic::Array2<Int16> gItemFlags;              // (item slot 1-501, 1-2) type code, disposition
extern basic::Array2<Int16> gItemColumnStates;       // (item slot 1-501, value row 1-4) row types
// (item slot 1-501, block 1-4, column 1-40): 1 the current-year amount, 2 its minimum tax
// adjustment, 3 the prior-year unallowed loss, 4 the same for the minimum tax.
extern basic::Array3<double> gActivityValues;
extern basic::Array3<double> gActivityItemAmounts;   // (item slot 1-501, kind 0-1, column 1-40)
extern basic::Array3<double> gActivityResults;       // (activity 0-501, part 0-1, column 1-40)
extern basic::Array1<Int16> gK1LineTargets;          // (line 1-62) worksheet x 100 + row
extern std::string gK1RowCodes;                      // one rule character per row of worksheet 64

// ---- descriptions --------------------------------------------------------------------------------
struct Activity_Text_Record {
  std::string Activity_Text;  // kind 1: 36 characters
  std::string Item_Text;      // kind 2: 36 characters
};
extern basic::Array1<Activity_Text_Record> gActivityTexts;  // (record 1-501)
extern basic::Array1<Int16> gActivityTextSlot, gActivityTextUsed;  // (1-501) kind 1
extern basic::Array1<Int16> gItemTextSlot, gItemTextUsed;          // (1-501) kind 2
// Set while empty item worksheets are discarded, activity data removed or an item slot inserted:
// a changed item description then refreshes no links.
extern Int16 gRemovingActivityData, gInsertingItemSlot, gDiscardingItemWorksheets;

// The description of activity `number` (kind 1) or item slot `number` (kind 2): the field up to
// its first NUL; "" for a number outside 1 to 501 or when no record is free.
void Get_Activity_Text(Int16 number, Int16 kind, std::string& text);
// Stores the description (cut to 36 characters) and refreshes the links that show it.
void Set_Activity_Text(Int16 number, Int16 kind, const std::string& text);
void Alloc_Activity_Text_Slot(Int16 number, Int16 kind, Int16& slot);
void Free_Activity_Text_Slot(Int16 number, Int16 kind);
void Clear_Activity_Texts();

// ---- K-1 value blocks ------------------------------------------------------------------------------
extern basic::Array1<Int16> gActivityK1Block;     // (activity 1-501) its K-1 value block, 0 none
extern basic::Array3<double> gK1Blocks;           // (block 1-502, column 1-40, line 1-62)
extern basic::Array1<Int16> gK1BlockUsed;         // (block 1-501) 1 in use
extern basic::Array1<double> gK1LineBuffer;       // (column 1-40) one K-1 line on its way
extern basic::Array2<double> gUnder10OwnerTotals; // (line 1-62, column 1-40) K-1 amounts of < 10% owners
extern Int16 gCombining;                          // -1 while two activities are combined
extern Int16 gActivitiesChanged;                  // an activity or its items changed since last shown

void Get_K1_Block(Int16 activity, Int16& block);
void Take_K1_Block(Int16& block);
void Alloc_K1_Block(Int16 activity, Int16& block);
// The activity's K-1 worksheet entry (213 + activity) in use: an activity with a K-1 block has its
// K-1 lines in the plan's file (line 1 always), and reading them puts the entry in use.
void Mark_K1_Worksheet_In_Use(Int16 activity);
void Free_K1_Block(Int16 activity);
// The values of one line of a block into values (1-40); count: minus the number of nonzero values.
void Get_K1_Line_Values(Int16 block, Int16 line, basic::Array1<double>& values, Int16& count);
void Store_K1_Line_Values(Int16 block, Int16 line, const basic::Array1<double>& values);
void Move_Activity_Data(Int16 from, Int16 to);
// Inserts (direction 0 or more) or deletes (below 0) activity `first` in the block mappings and
// the worksheet 188 copies.
void Shift_Activity_Data(Int16 first, Int16 direction);
// The per-activity tables of values (the activity their first index: the results and the copies of
// worksheets 187 and 188) hold one row and column of every activity side by side. Entries `lo` to
// `hi` of rows `first_row` to `last_row` and columns 1 to `columns` move by one: `up`, entry e takes
// the value of e - 1 for e from `hi` down to `lo` + 1 (entry `lo` keeps its own); else entry e
// takes the value of e + 1 for e from `lo` to `hi` - 1 (entry `hi` keeps its own). In a table
// that follows its writes, a row and column of activities nothing wrote to holds zeros and is
// passed over, and only a value that changes is written: the moves cost what the plan holds, not
// the table's size, and leave unwritten what they did not change.
void Shift_Activity_Values(basic::Array3<double>& store, Int16 lo, Int16 hi, bool up, Int16 first_row, Int16 last_row,
                           Int16 columns);
// One value of such a table; written only when it changes (a followed table), so that a cleared or
// copied entry that held zeros leaves the table's unwritten chunks unwritten.
inline void Put_Activity_Value(basic::Array3<double>& store, Int16 activity, Int16 row, Int16 column, double value) {
  if (!store.Tracked() || !basic::Same_Bits(std::as_const(store)(activity, row, column), value))
    store(activity, row, column) = value;
}
// Erases the block mappings, the blocks in use, the small-owner totals and the worksheet 188 copies.
void Clear_K1_Posting_Tables();

// ---- worksheet-list marks ------------------------------------------------------------------------
// The worksheet list's entry 213 + n is shared by the item worksheet of item slot n (bit 0) and the
// K-1 worksheet of activity n (bit 1); it has two marks: its node state in the list and its flag in
// the print list. Null for a mark the tables do not hold.
struct Activity_List_Marks {
  Int16* node = nullptr;
  Int16* print = nullptr;
};
Activity_List_Marks Activity_List_Entry(Int16 n);
// Clears `bits` in both marks of entry 213 + n.
void Clear_Activity_List_Bits(Int16 n, Int16 bits);
