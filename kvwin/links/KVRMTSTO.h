#pragma once
// Storing what a remote link receives: one cleaned field into one cell, with the checks a typed
// entry gets (protected and hidden columns, rows that take no entry, choice ranges, dates, signs),
// then the recalculation. While Paste Link runs the refusals are held back as deferred messages
// and shown once at its end; two notices appear at most once per row that Paste Link fills.

#include <array>
#include <string>

#include "platform/basic/basic.h"

class frmWsTemplate;

// ---- deferred link messages ------------------------------------------------------------------------
enum Deferred_Link_Message : int {
  kDeferFedRow = 0,    // 687 "^1 link"
  kDeferHiddenColumn,  // -523 "^1paste link"
  kDeferChoiceRange,   // 801
  kDeferNotLinkable,   // 689 "^1 link"
  kDeferProtected,     // -765 "^1 link"
  kDeferNonNumeric,    // 692 "^1 link"
  kDeferWs28Row1,      // 138
  kDeferBlock179,
  kDeferBlock351,
  kDeferBlock141,
  kDeferBlock139,
  kDeferredLinkMessageCount
};
// One flag per held-back message (True = -1).
extern std::array<basic::Int16, kDeferredLinkMessageCount> gDeferredLinkMessages;
// [0] the K-1 sign notice (289) and the posting-target notice (378) may still be shown; [1] the
// Adjustment sign notice (167) may still be shown. Paste Link arms both for each row it fills.
extern std::array<basic::Int16, 2> gPasteLinkNotices;
// -1 while the question before a linked cell is overwritten is asked.
extern basic::Int16 gOverwriteCheckActive;
// A field that is no number arrived while a client file was read: the links are offered a retry.
extern basic::Int16 gRemoteLinkRetryPending;
// The calculation after remote data was stored outside a read or a Paste Link (data that came while
// a plan was read is figured once the read is done).
void Recalculate_After_Remote_Data();

// Shows message `which` now, or while Paste Link runs raises its flag instead.
void Show_Or_Defer_Link_Message(Deferred_Link_Message which);
// Paste Link's end step: each message whose own reason (`own`) or deferred flag is set is shown once,
// in the table's order, and its flag cleared.
void Show_Deferred_Link_Messages(const std::array<bool, kDeferredLinkMessageCount>& own);
// Empties both sets of flags (tests, and a new plan).
void Reset_Deferred_Link_Messages();

// ---- fields -----------------------------------------------------------------------------------------
// Drops one trailing CR, then LF, then CR, then tab, then the blanks at both ends.
std::string Trim_Remote_Field(const std::string& text);
// The number that begins the text once commas are gone (0 when none), negative when the text ends
// with a minus as "500-" does, or begins with one.
double Read_Remote_Number(const std::string& text);
// Not empty, and digits with an optional sign at either end, a decimal point, thousands separators
// and an exponent.
bool Is_Remote_Number(const std::string& text);

// ---- storers -----------------------------------------------------------------------------------------
// One field for a cell of a worksheet (not the activity and K-1 item worksheets), from link `link`.
void Store_Remote_Worksheet_Data(const std::string& text, basic::Int16 worksheet, basic::Int16 row,
                                 basic::Int16 column, basic::Int16 link);
// A caption for the caption column of a custom subworksheet (its row mark dropped).
void Store_Remote_Custom_Caption(const std::string& text, basic::Int16 worksheet, basic::Int16 row);
// One field for the activity item worksheet (84): item = 213 + the slot of the window's first item
// block; the undo command passes link 0.
void Store_Remote_Activity_Data(const std::string& text, basic::Int16 item, basic::Int16 row, basic::Int16& column,
                                basic::Int16& link);
// One field for the K-1 worksheet (64) of `activity`; the undo command passes link 0.
void Store_Remote_K1_Data(const std::string& text, basic::Int16 activity, basic::Int16 row, basic::Int16& column,
                          basic::Int16& link);
// The row type that decides whether a remote value may enter the cell: 12 a posted row, 1 a
// first-year-only cell, 13 row 1 of worksheet 28, 14 a row that does not apply; else `row_type`.
basic::Int16 Remote_Entry_Row_Type(basic::Int16 worksheet, basic::Int16 row, basic::Int16 column, basic::Int16 row_type);
// Why a row takes no linked data: 687 (fed rows), 138 (class 13), the row's block message 139, 141,
// 179 or 351 (class 14), else 689; deferred while Paste Link runs.
void Report_Row_Refusal(basic::Int16 worksheet, basic::Int16 row, basic::Int16 row_class);
// Before the user's own entry overwrites a cell a remote link feeds: 0 when none feeds it, else the
// answer (6 Yes deletes the link, 7 No keeps it).
basic::Int16 Confirm_Overwrite_Remote_Link(frmWsTemplate& form, basic::Int16 worksheet, basic::Int16 row,
                                           basic::Int16 column);
