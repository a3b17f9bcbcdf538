#pragma once
// The built-in worksheet tables: access paths and row counts (gDataLines), the subworksheet pair
// lists (gWsFeedPairs), the posted rows, the five worksheet classes, the row-code tables and the
// two-character numbers of the worksheet tree code. Built once at start-up by Load_Access_Paths,
// Build_Worksheet_Tables and Build_Ws_Feed_Pairs; only the pair lists change with the plan.
//
// The textual tables keep the text forms the rest of the system stores and compares, but callers
// reach them only through the small types below (Pair_List, Ws_Class_List, Two_Char_List), never by
// parsing the text themselves.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/basic/basic.h"

using basic::Int16;

// The number-to-text form of a 16-bit number in the tables: a leading blank when it is not
// negative (" 3"), a leading "-" otherwise ("-3").
std::string Number_Text(Int16 n);

// A run of (first, second) pairs written as Number_Text(first) + "." + Number_Text(second), one
// after the other (" 3. 3 4. 4 5. 4 "). The text is searched, never split: a lookup by first number
// looks for Number_Text(first) + ".", whose leading blank keeps " 3." from matching 13 or 113;
// lookups take the first occurrence.
class Pair_List {
 public:
  Pair_List() = default;
  explicit Pair_List(std::string text) : text_(std::move(text)) {}

  const std::string& Text() const { return text_; }
  void Assign(std::string text) { text_ = std::move(text); }
  void Assign_Text(std::string_view text) { text_.assign(text); }  // into the list's own buffer
  void Clear() { text_.clear(); }
  bool Is_Empty() const { return text_.empty(); }
  bool operator==(const Pair_List& o) const { return text_ == o.text_; }

  // The second number of the first pair whose first number is `first`; 0 when there is none.
  Int16 Find_Second(Int16 first) const;
  // The first number of the first pair whose second number is `second`; 0 when there is none
  // (the row that opens a subworksheet).
  Int16 Find_First(Int16 second) const;
  // True when the pair, followed by a blank, occurs in the text (" 1. 12 " for 1, 12).
  bool Contains(Int16 first, Int16 second) const;

  // Positions (1-based) of the "." of pairs, 0 when none.
  long Dot_Of_First(Int16 first) const;    // first pair whose first number is `first`
  long Dot_Of_Second(Int16 second) const;  // first pair whose second number is `second`
  long Next_Dot(long from) const;          // first "." at or after `from`
  // The numbers on either side of the "." at `dot` (which must be a "."; 0 otherwise).
  Int16 Number_After(long dot) const;
  Int16 Number_Before(long dot) const;
  // Every pair in text order.
  std::vector<std::pair<Int16, Int16>> Pairs() const;

  // Appends Number_Text(first) + "." + Number_Text(second), then a blank unless `closing_blank`
  // is false.
  void Append(Int16 first, Int16 second, bool closing_blank = true);
  // Appends a piece of pair text as it stands (" 17. 9 ").
  void Append_Text(std::string_view piece) { text_.append(piece); }
  // Removes the first occurrence of the pair: from the blank that begins its first number up to,
  // not including, the blank after its second number. False when the pair is absent.
  bool Remove(Int16 first, Int16 second);
  // Removes the first pair whose second number is `second`, the same way.
  bool Remove_Opening(Int16 second);

 private:
  long Find_Pair_Text(Int16 first, Int16 second) const;
  void Erase_Pair_At(long dot);
  std::string text_;
};

// A set of worksheets held as one character per worksheet, the character whose 8-bit code is the
// worksheet number, in the order they were added (the worksheet class texts).
class Ws_Class_List {
 public:
  Ws_Class_List() = default;
  void Clear() { text_.clear(); }
  // Adds worksheet `ws` (0 to 255; anything else is error 5).
  void Append(Int16 ws);
  // True when 1 <= ws <= 190 and the worksheet is in the list.
  bool Contains(Int16 ws) const;
  long Count() const { return static_cast<long>(text_.size()); }
  Int16 At(long index) const;  // 1-based
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// Two-character numbers: a 16-bit number carried in a text as two 8-bit characters, low byte first.
Int16 Two_Char_To_Int(const std::string& text);  // length not 2: error 5, reported
std::string Int_To_Two_Char(Int16 value);

// A text of two-character numbers strung together (the path texts of the worksheet tree code).
// A hit counts only at an odd character position, that is on a number boundary.
class Two_Char_List {
 public:
  Two_Char_List() = default;
  void Clear() { text_.clear(); }
  void Append(Int16 value) { text_ += Int_To_Two_Char(value); }
  bool Contains(Int16 value) const { return Index_Of(value) != 0; }
  long Index_Of(Int16 value) const;  // 1-based number index of the first hit, 0 when none
  long Count() const { return static_cast<long>(text_.size() / 2); }
  Int16 At(long index) const;        // 1-based number index
  void Remove_Last();                // drops the last number (stack use)
  const std::string& Text() const { return text_; }
  void Assign_Text(std::string text) { text_ = std::move(text); }

 private:
  std::string text_;
};

// ---- the tables ------------------------------------------------------------------------------------
// gDataLines(-2 to 219): lines -2, -1, 0, 3, 4 the class lists, 1 and 2 the state set-up triples,
// 5 the row counts of worksheets 1 to 190, 6 to 195 the access path of worksheet line - 5,
// 196 to 219 never filled. Each line is decimal numbers joined by ",".
extern basic::Array1<std::string> gDataLines;
// gWsFeedPairs(-6 to gWsNumberLimit): in the list of worksheet p a pair (r, s) says that row r of p
// opens subworksheet s.
extern basic::Array1<Pair_List> gWsFeedPairs;
// The (worksheet, row) pairs of the rows whose values are posted into them from elsewhere.
extern Pair_List gPostedRows;

extern Ws_Class_List gResStateWsList;     // resident state worksheets (20)
extern Ws_Class_List gResSpecWsList;      // resident specification worksheets (19)
extern Ws_Class_List gOtherNonresWsList;  // other nonresident worksheets (25)
extern Ws_Class_List gNonresSpecWsList;   // nonresident specification worksheets (20)
extern Ws_Class_List gNyNonresWsList;     // New York nonresident worksheets (8)

extern basic::Array1<Int16> gAnnualizedRowCodes;   // (1-149) row codes; negative: also K-1 lines
extern basic::Array1<Int16> gK1TargetRowCodes;     // (1-62)
extern basic::Array1<Int16> gAllowedTargets;       // (1-57) row codes
extern basic::Array1<Int16> gAllowedTargetKinds;   // (1-57) kinds 1 to 15
extern Int16 gActivityTypeChoiceBase;              // 101
extern basic::Array1<Int16> gCarryoverCheckCells;  // (global row 1-3737) packed check cell or 0

// ---- builders ------------------------------------------------------------------------------------
void Load_Access_Paths();
void Build_Worksheet_Tables();
void Build_Ws_Feed_Pairs();

// The access path of worksheet `ws` (1 to 190) from the built-in pair lists: the count of numbers,
// then (worksheet, row) pairs, joined by "," (what line ws + 5 of gDataLines holds).
std::string Built_In_Access_Path(Int16 ws);
// The same path as (worksheet, row) steps, without the worksheets held back and the parents that
// only they lead to. A worksheet out of use (`in_use` false) is held back when it would take over
// rows that hold entries (`takes_over_entries`, asked with the rows of its parents that it opens),
// or when every way it has into the plan leads through worksheets held back; the worksheets of the
// first way down (the first parent of `ws`, its first parent, and so on to the main worksheet) are
// never held back, and without `takes_over_entries` none is. The rows of a held-back worksheet that
// open the worksheet below it stay on the path.
std::vector<std::pair<Int16, Int16>> Access_Path_Steps(
    Int16 ws, const std::function<bool(Int16, const std::map<Int16, std::vector<Int16>>&)>& takes_over_entries,
    const std::function<bool(Int16)>& in_use);
// The built-in pair list of worksheet `ws` (-1 and 1 to 190; "" for a worksheet without one).
const char* Built_In_Feed_Pairs(Int16 ws);

// ---- readers -------------------------------------------------------------------------------------
void Select_Path_Line(const Int16& worksheet);
void Read_Data_Int(Int16& value);
void Find_Pair_In_List(const std::string& list, const Int16& key, Int16& result);
void Get_Number_After_Dot(const std::string& list, const Int16& position, Int16& result);
inline void Find_Pair_In_List(const Pair_List& list, const Int16& key, Int16& result) {
  Find_Pair_In_List(list.Text(), key, result);
}

// ---- class tests ---------------------------------------------------------------------------------
Int16 Is_Res_State_Ws(const Int16& worksheet);
Int16 Is_Res_Spec_Ws(const Int16& worksheet);
Int16 Is_Other_Nonres_Ws(const Int16& worksheet);
Int16 Is_Nonres_Spec_Ws(const Int16& worksheet);
Int16 Is_NY_Nonres_Ws(const Int16& worksheet);
Int16 Is_Federal_Ws(const Int16& worksheet);

// The start-up steps of the worksheet model, in the order of the global set-up: the access paths,
// the worksheet tables, the fixed posted rows, the custom range and number limit, the pair lists
// and the row counts. The caption file, the K-1 lines and the second pair-list build follow in the
// global set-up. Tests use it to bring the model up.
void Init_Model_Tables();
