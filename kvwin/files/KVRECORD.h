#pragma once
// The client file's record code, shared by the client file reader and writer: the tag list and
// its dispatch numbers, the text forms of numbers in a record, value lines, the compact number
// codec of an activity's PTP identifier, the print header and footer line-break form, and the
// line scrambler and header-number codes with the file modes in which lines pass unscrambled.
//
// A file is 8-bit text, one record a line ended by CR LF; a record begins with its two-letter tag.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/basic/basic.h"

// ---- file modes in which lines are never scrambled ----------------------------------------------
extern basic::Int16 gPlainFileMode;         // a plain state specification file is being read
extern basic::Int16 gReadingTemplate;       // a letter template is being read
extern basic::Int16 gWritingTemplate;       // a letter template is being written
extern basic::Int16 gSpecEditResident;      // a resident specification file is being written
extern basic::Int16 gSpecEditNonresident;   // a nonresident specification file is being written

// ---- tags ----------------------------------------------------------------------------------------
inline constexpr int kClientFileTagCount = 147;
// The tags in their dispatch order: index 1 is "SH", 147 is "NS".
extern const std::array<std::string_view, kClientFileTagCount + 1> kClientFileTags;  // [0] = ""
// Dispatch number 1..147 of a whole two-letter tag (letter case counts), 0 for anything else.
int Client_File_Tag_Index(std::string_view tag);
// Whether a record's tag is the two letters given. Every line of a file is dispatched on its tag,
// so tags are compared letter by letter rather than as strings.
inline bool Tag_Is(std::string_view tag, const char (&two)[3]) {
  return tag.size() == 2 && tag[0] == two[0] && tag[1] == two[1];
}
// The seventeen tags a merged file gives the open plan.
bool Is_Merge_Tag(std::string_view tag);
// The tags of older files that are read and dropped (P2 CP DB CL MC MS NY CA CD TX SS O1).
bool Is_Ignored_Tag(std::string_view tag);

// ---- numbers in records ------------------------------------------------------------------------
// Signed-blank form of a Double: a blank before a value that is not negative, "-" before a negative
// one, "." as decimal point with no zero before it, at most 15 significant digits.
std::string Field_Number(double value);
// The same form for a single-precision value: at most 7 significant digits.
std::string Field_Single(float value);
// Plain form of a whole number: digits, "-" before a negative one, no blank.
std::string Field_Plain(long long value);
// A strict reading of one number field as the writer writes it (and older files held): optional
// blanks, an optional sign, digits with at most one point, an optional exponent (E or D). The whole
// field must be the number. Nothing for anything else.
std::optional<double> Parse_Field_Number(std::string_view field);
// An amount the activity tables can hold: below 1E+15 in magnitude once written in the signed-blank
// form (15 significant digits), so that it is written in plain digits and reads back as it was
// written. Anything larger would overflow the calculation; a file holding it is damaged.
bool Is_Activity_Amount(double value);
// An amount a worksheet cell can hold: at most 10 digits before the point, as many as the widest
// cells show and take typed (the plan's dollar digits run from 7 to 10). A larger one is no amount
// a preparer entered, and the calculation cannot carry every such value.
bool Is_Cell_Amount(double value);
// The same for a whole number within 16 or 32 bits (a fraction is rounded halves to even, as the
// system reads integer fields).
std::optional<basic::Int16> Parse_Field_Int16(std::string_view field);
std::optional<basic::Int32> Parse_Field_Int32(std::string_view field);

// ---- value lines ---------------------------------------------------------------------------------
// key in signed-blank form, then each value preceded by exactly one blank.
std::string Value_Line(long long key, const std::vector<double>& values);
// The numbers of a value line split at blanks (an empty line gives none); nothing when a field is
// not a number.
std::optional<std::vector<double>> Parse_Value_Line(std::string_view line);
// Key of worksheet and row: worksheet x 100 + row; the reader splits it the other way.
inline long long Value_Key(int worksheet, int row) { return static_cast<long long>(worksheet) * 100 + row; }
inline int Key_Worksheet(long long key) { return static_cast<int>(key / 100); }
inline int Key_Row(long long key) { return static_cast<int>(key % 100); }

// ---- the compact number codec -----------------------------------------------------------------
// An activity's PTP identifier (0 to 999999) as up to three characters, one per base-100 digit,
// lowest digit first, digit d as the character of code d + 31; 0 is the empty text. A zero digit
// below a higher nonzero one is written as the character of code 31, so every number reads back.
std::string Encode_Compact_Number(basic::Int32 value);
// The number of a compact code: the sum of (character code - 31) x 100^(position - 1). A text of
// more than four characters whose value leaves the range of a Long gives 0.
basic::Int32 Decode_Compact_Number(std::string_view text);
// A PTP identifier the codec writes back: 0 (none) to 999999. A code of characters outside 32 to
// 130, or of more than three, may stand for another number (a negative one, or one of seven
// digits), which would be written as no identifier at all.
inline bool Is_Compact_Number(basic::Int32 value) { return value >= 0 && value <= 999999; }

// ---- texts with line breaks --------------------------------------------------------------------
// Print header and footer texts: each CR LF becomes "||" in the file and back.
std::string Encode_Print_Text(std::string_view text);
std::string Decode_Print_Text(std::string_view text);

// ---- a remote link's source -------------------------------------------------------------------
// The reader takes every "[[" of a workbook link's source (its program EXCEL) as one "[": older
// versions wrote the brackets of the workbook's name doubled. A source that holds "[[" itself (a
// workbook whose name begins with "[", a bracket typed twice in the Links dialog) is written with
// every "[" doubled, so that it reads back as it was; any other source is written as it stands.
// The source's program is the text before its first "|", in any letter case.
std::string Remote_Source_Field(std::string_view source);
// The source of a workbook link's field: each "[[" taken as "[" (left to right, as written).
std::string Remote_Source_Of_Field(std::string_view field);

// ---- the line scrambler and the header-number codes --------------------------------------------
// The old line scrambler of password-protected files: the same call scrambles and unscrambles.
// The text passes unchanged when the key is empty or in plain-file, template and
// specification-edit modes. Files are never written scrambled; the reader reads such files.
std::string Scramble_Line(std::string_view text, std::string_view key);
// The six-character code of a header number (CY DY SV NC YR) under the file's "EK" key number.
std::string Encode_Header_Number(basic::Int16 value, basic::Int32 key);
// The number of a code (upper-cased first), or 1 when the code is not valid.
basic::Int16 Decode_Header_Number(std::string& code, basic::Int32 key);
// The same, telling a code that is not valid apart from a valid code of 1.
std::optional<basic::Int16> Decode_Header_Code(std::string_view code, basic::Int32 key);
// A key number the writer may draw: in the codec's range and not a multiple of its base.
bool Is_Valid_Header_Key(std::int64_t key);
