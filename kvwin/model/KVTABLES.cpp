#include "kvwin/model/KVTABLES.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/model/KVMODEL.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVLISTS.h"

using basic::Raise;

basic::Array1<std::string> gDataLines{{-2, 219}};
KV_FIXED_TABLE(gDataLines);
basic::Array1<Pair_List> gWsFeedPairs{{-6, 814}};
KV_PLAN_STATE(gWsFeedPairs);
Pair_List gPostedRows;
KV_FIXED_TABLE(gPostedRows);
Ws_Class_List gResStateWsList;
KV_FIXED_TABLE(gResStateWsList);
Ws_Class_List gResSpecWsList;
KV_FIXED_TABLE(gResSpecWsList);
Ws_Class_List gOtherNonresWsList;
KV_FIXED_TABLE(gOtherNonresWsList);
Ws_Class_List gNonresSpecWsList;
KV_FIXED_TABLE(gNonresSpecWsList);
Ws_Class_List gNyNonresWsList;
KV_FIXED_TABLE(gNyNonresWsList);
basic::Array1<Int16> gAnnualizedRowCodes{{1, 149}};
KV_FIXED_TABLE(gAnnualizedRowCodes);
basic::Array1<Int16> gK1TargetRowCodes{{1, 62}};
KV_FIXED_TABLE(gK1TargetRowCodes);
basic::Array1<Int16> gAllowedTargets{{1, 57}};
KV_FIXED_TABLE(gAllowedTargets);
basic::Array1<Int16> gAllowedTargetKinds{{1, 57}};
KV_FIXED_TABLE(gAllowedTargetKinds);
Int16 gActivityTypeChoiceBase = 0;
KV_FIXED_TABLE(gActivityTypeChoiceBase);
basic::Array1<Int16> gCarryoverCheckCells{{1, 3737}};
KV_FIXED_TABLE(gCarryoverCheckCells);

namespace {

// A number of a list's text (a pair's piece, a data item), as CInt(Val(piece)) gives it: a plain
// whole number (blanks, an optional "-" and up to five digits, within the 16-bit range) is read
// straight; anything else goes through Val and CInt.
Int16 List_Number(std::string_view piece) {
  size_t i = 0;
  while (i < piece.size() && piece[i] == ' ') ++i;
  const bool minus = i < piece.size() && piece[i] == '-';
  if (minus) ++i;
  const size_t digits = piece.size() - i;
  if (digits >= 1 && digits <= 5) {
    long value = 0;
    bool plain = true;
    for (size_t k = i; k < piece.size() && plain; ++k) {
      plain = piece[k] >= '0' && piece[k] <= '9';
      value = value * 10 + (piece[k] - '0');
    }
    if (plain) {
      if (minus) value = -value;
      if (value >= -32768 && value <= 32767) return static_cast<Int16>(value);
    }
  }
  return basic::CInt(basic::Val(piece));
}

// ---- built-in data -----------------------------------------------------------------------------------

struct Feed_List {
  Int16 ws;
  const char* pairs;
};

// The built-in subworksheet pair lists (worksheet -1 is the summary).
const Feed_List kFeedLists[] = {
  {-1, " 16. 3 9. 4 8. 5 11. 5 3. 6 21. 7 22. 7 24. 7 25. 7 26. 7 27. 7 28. 7 41. 8 2. 9 42. 10 47. 10 48. 10 44. 11 39. 12 23. 13 6. 15 10. 16 5. 18 43. 23 45. 23 4. 24 15. 26 51. 32 56. 35 54. 47 53. 48 7. 82 49. 87 36. 93 37. 102 57. 112 60. 113 14. 119 59. 148 38. 168 30. 175 31. 189 "},
  {1, " 3. 3 4. 4 5. 4 7. 7 18. 10 20. 10 11. 11 17. 11 12. 12 1. 21 19. 23 24. 35 23. 47 22. 48 14. 93 15. 102 25. 112 27. 113 26. 148 16. 168 8. 175 9. 189 "},
  {3, " 11. 5 2. 6 1. 9 5. 15 6. 15 8. 16 4. 18 3. 24 15. 26 16. 26 7. 82 21. 97 20. 98 17. 119 18. 120 22. 164 9. 169 23. 169 10. 170 24. 170 25. 182 12. 190 "},
  {4, " 23. 6 24. 6 25. 6 42. 8 4. 15 5. 15 38. 15 39. 15 19. 18 20. 18 34. 18 35. 18 36. 18 37. 18 6. 82 7. 82 40. 82 41. 82 3. 89 26. 89 28. 89 31. 89 49. 92 15. 121 50. 121 "},
  {5, " 30. 8 4. 111 "},
  {6, " 1. 98 "},
  {7, " 9. 13 38. 13 25. 16 24. 17 27. 18 32. 18 10. 111 16. 165 23. 171 "},
  {9, " 6. 90 12. 90 5. 91 11. 91 "},
  {10, " 25. 14 34. 14 28. 32 35. 41 41. 87 4. 90 39. 90 3. 91 5. 96 31. 96 6. 97 32. 97 10. 99 7. 114 2. 115 8. 166 9. 167 37. 173 38. 174 33. 176 36. 182 "},
  {11, " 8. 19 28. 19 30. 22 26. 25 14. 27 16. 40 32. 83 4. 85 48. 95 49. 168 "},
  {15, " 1. 28 7. 86 "},
  {16, " 7. 20 "},
  {18, " 7. 15 8. 15 9. 15 10. 15 11. 15 12. 15 13. 82 14. 82 15. 82 16. 82 17. 82 18. 82 1. 100 "},
  {19, " 11. 22 12. 22 17. 22 22. 22 23. 22 13. 83 14. 83 18. 83 24. 83 25. 83 "},
  {22, " 1. 28 5. 45 "},
  {23, " 12. 8 13. 32 8. 174 3. 177 4. 178 5. 182 6. 182 "},
  {24, " 6. 15 15. 15 "},
  {25, " 11. 19 12. 19 1. 22 9. 22 2. 83 10. 83 22. 94 6. 122 23. 122 "},
  {32, " 11. 88 "},
  {35, " 3. 36 11. 37 14. 39 "},
  {41, " 24. 96 "},
  {48, " 23. 35 2. 49 4. 50 5. 51 9. 51 7. 52 8. 59 12. 60 15. 61 16. 62 17. 63 19. 104 20. 105 14. 116 24. 148 "},
  {50, " 8. 63 22. 179 "},
  {52, " 21. 33 15. 53 16. 54 17. 55 18. 56 19. 57 20. 58 "},
  {60, " 3. 51 24. 179 "},
  {61, " 18. 65 19. 186 "},
  {62, " 7. 49 13. 109 "},
  {66, " 2. 31 12. 34 3. 67 5. 68 6. 69 7. 70 8. 77 9. 78 4. 79 10. 80 11. 106 "},
  {70, " 20. 43 13. 71 14. 72 15. 73 16. 74 17. 75 18. 76 19. 81 "},
  {77, " 3. 69 "},
  {82, " 1. 29 "},
  {83, " 1. 29 "},
  {92, " 5. 6 13. 15 14. 15 1. 18 10. 18 11. 18 15. 82 16. 82 8. 89 "},
  {94, " 3. 19 1. 22 2. 83 "},
  {100, " 14. 15 15. 15 16. 15 17. 15 18. 82 19. 82 20. 82 21. 82 "},
  {111, " 2. 47 7. 47 12. 47 3. 112 8. 112 13. 112 4. 113 9. 113 14. 113 "},
  {121, " 8. 6 3. 89 11. 89 "},
  {123, " 11. 107 13. 108 2. 124 13. 125 3. 127 5. 128 6. 129 7. 130 8. 137 9. 138 4. 139 10. 140 "},
  {130, " 20. 126 13. 131 14. 132 15. 133 16. 134 17. 135 18. 136 19. 141 "},
  {137, " 3. 129 "},
  {148, " 7. 103 23. 103 18. 117 9. 118 2. 149 4. 150 5. 151 12. 151 10. 152 11. 159 16. 160 19. 161 28. 161 26. 162 27. 163 8. 172 24. 172 "},
  {150, " 23. 180 "},
  {152, " 18. 142 12. 153 13. 154 14. 155 15. 156 16. 157 17. 158 "},
  {160, " 2. 151 13. 180 "},
  {162, " 14. 105 13. 110 7. 149 "},
  {164, " 5. 5 3. 15 2. 24 4. 82 "},
  {168, " 1. 169 3. 170 "},
  {178, " 26. 181 33. 183 18. 184 "},
  {185, " 20. 32 "},
  {189, " 7. 6 1. 15 6. 82 "},
};

const Int16 kRowCounts[190] = {
    28, 52, 28, 71, 37, 31, 45, 29, 41, 48, 56, 26, 39, 50, 36, 29, 4,  64, 47, 32,
    9,  24, 14, 22, 34, 20, 22, 1,  1,  1,  2,  50, 3,  36, 17, 6,  20, 0,  8,  49,
    25, 12, 4,  0,  5,  7,  35, 25, 9,  25, 18, 25, 9,  9,  9,  4,  12, 9,  8,  29,
    20, 17, 21, 11, 15, 12, 19, 13, 19, 23, 5,  4,  4,  5,  8,  4,  10, 12, 22, 17,
    1,  35, 17, 65, 10, 5,  13, 15, 1,  19, 18, 23, 55, 7,  44, 24, 26, 13, 4,  22,
    0,  63, 10, 30, 31, 23, 23, 18, 19, 30, 19, 35, 35, 30, 4,  36, 34, 8,  27, 27,
    21, 14, 13, 2,  33, 4,  19, 13, 19, 23, 5,  4,  4,  5,  8,  4,  10, 11, 22, 17,
    1,  3,  0,  0,  0,  0,  0,  30, 14, 26, 21, 25, 9,  9,  9,  4,  12, 9,  11, 17,
    18, 16, 31, 13, 35, 16, 30, 35, 34, 34, 5,  18, 27, 14, 12, 8,  17, 41, 18, 18,
    14, 83, 16, 12, 52, 10, 19, 19, 23, 16};

// The five worksheet classes, by the line of gDataLines that holds each.
const std::vector<Int16> kResStateClass = {33, 48, 49, 50, 51, 52, 53, 54, 55, 56,
                                        57, 58, 59, 60, 61, 62, 63, 109, 116, 179};
const std::vector<Int16> kResSpecClass = {31, 34, 43, 67, 68, 69, 70, 71, 72, 73,
                                       74, 75, 76, 77, 78, 79, 80, 81, 106};
const std::vector<Int16> kOtherNonresClass = {103, 105, 110, 113, 117, 118, 142, 148, 149,
                                           150, 151, 152, 153, 154, 155, 156, 157, 158,
                                           159, 160, 161, 162, 163, 172, 180};
const std::vector<Int16> kNonresSpecClass = {107, 108, 124, 125, 126, 127, 128, 129, 130, 131,
                                          132, 133, 134, 135, 136, 137, 138, 139, 140, 141};
const std::vector<Int16> kNyNonresClass = {35, 36, 37, 39, 65, 104, 112, 186};
KV_FIXED_TABLE(kResStateClass, kResSpecClass, kOtherNonresClass, kNonresSpecClass, kNyNonresClass);

// The rows whose values are posted into them from elsewhere, by worksheet.
struct Posted_Rows {
  Int16 ws;
  std::vector<Int16> rows;
};
const Posted_Rows kPostedRows[] = {
    {1, {9, 12, 15, 16, 23, 25, 27}},
    {3, {5, 6, 7, 9, 10, 20, 22, 23, 24}},
    {4, {3, 4, 5, 6, 7, 15, 26, 28, 31, 38, 39, 40, 41, 50}},
    {6, {1}},
    {7, {23}},
    {11, {49}},
    {15, {1, 7}},
    {18, {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
    {22, {1}},
    {24, {6, 15}},
    {48, {5, 9}},
    {60, {3}},
    {66, {6}},
    {70, {13, 14, 15, 16, 17, 18, 19, 20}},
    {77, {3}},
    {82, {1}},
    {83, {1}},
    {92, {8, 13, 14, 15, 16}},
    {100, {14, 15, 16, 17, 18, 19, 20, 21}},
    {111, {2, 3, 4, 7, 8, 9, 12, 13, 14}},
    {121, {3, 11}},
    {123, {6}},
    {130, {13, 14, 15, 16, 17, 18, 19, 20}},
    {137, {3}},
    {148, {5, 12}},
    {160, {2}},
    {164, {3, 4}},
    {168, {1, 3}},
    {189, {1, 6}},
};
KV_FIXED_TABLE(kPostedRows);

const Int16 kAnnualizedRowCodes[149] = {
    102, 802, 804, 806, 807, 808, 816, 818, 820, 821, 822, 916, 917, 918, 921, 927, 928, 929, 932,
    -1011, -1012, -1013, -1015, -1016, -1017, -1018, -1019, -1020, -1021, -1022, -1023, 1029, 1030,
    -1040, -1042, -1046, -1047, -1048, 1419, 1420, 1421, 1422, 2106, 2108, 2109, -2307, -2309,
    -2310, 3218, 3226, 3227, 3232, 3233, 3238, 3239, 3244, 3245, 3246, 3249, 4102, 4103, -4119,
    4201, 4901, 4902, 4903, 4904, 4905, 8711, 8712, 9005, 9008, 9012, 9015, 9017, 9018, 9101, 9116,
    -9117, 9601, 9603, -9701, -9702, -9705, -9706, -9709, -9710, -9713, -9714, -9715, -9901, 9903,
    10917, 11028, 11502, 11503, 14901, 14902, 14903, 14904, 14905, 16515, 16526, -16601, 16604,
    -16607, -16609, 16614, -16701, -16706, -16711, 16713, -16717, 16719, -16723, 16729, 16902,
    16909, 17002, 17009, 17319, 17325, 17326, 17401, 17410, 17411, 18202, 18231, 18235, 18252,
    18264, 18267, 18269, 18501, 18504, 18505, 18507, 18509, 18512, 18513, 18515, 18517, 18520,
    18527, 18531, 18534, 18540, 18544, 18547
};

// The rows the 62 K-1 lines post into, line 1 first (the same targets as the line messages
// 409 to 470): each is the input row of this program's worksheets that holds that kind of
// amount, read by the calculation.
std::vector<Int16> K1_Target_Codes() {
  return {
      522, 523, 524, 525, 603, 605, 607, 514, 409, 444, 427, 422,
      1824, 1820, 1822, 515, 536, 12105, 12114, 522, 1304, 1318, 1309, 1318,
      1313, 1322, 1328, 1603, 514, 728, 737, 1134, 2421, 2422, 1022, 1022,
      1022, 1040, 1022, 1022, 1042, 1017, 1015, 1046, 1121, 1133, 1123, 1135,
      1136, 630, 628, 2008, 2030, 16406, 16409, 611, 2307, 733, 1804, 522,
      1042, 1137,
  };
}

// (row code, kind) of the allowed-amount targets, positions 1 to 57.
std::vector<std::pair<Int16, Int16>> Allowed_Targets() {
  std::vector<std::pair<Int16, Int16>> v;
  const Int16 ws15_kinds[15] = {12, 13, 14, 15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  for (int i = 0; i < 15; ++i) v.push_back({static_cast<Int16>(1519 + i), ws15_kinds[i]});
  for (int i = 0; i < 10; ++i) v.push_back({static_cast<Int16>(2214 + i), static_cast<Int16>(2 + i)});
  for (int i = 0; i < 11; ++i) v.push_back({static_cast<Int16>(8212 + i), static_cast<Int16>(1 + i)});
  for (int i = 0; i < 11; ++i) v.push_back({static_cast<Int16>(8224 + i), static_cast<Int16>(1 + i)});
  for (int i = 0; i < 10; ++i) v.push_back({static_cast<Int16>(8307 + i), static_cast<Int16>(2 + i)});
  return v;
}

// (global row, packed check cell) of the carry-over rows.
const std::pair<Int16, Int16> kCarryoverChecks[19] = {
    {68, 1049},   {69, 1049},   {70, 1049},   {103, 5401}, {104, 5401}, {155, 9739},
    {445, 1576},  {450, 3112},  {454, 4392},  {459, 5928}, {463, 7208}, {469, 9000},
    {474, 10536}, {589, 1307},  {590, 1563},  {643, 9491}, {1881, 1630}, {1882, 1630},
    {1883, 1630}};

std::string Join_Numbers(const std::vector<Int16>& v) {
  std::string s;
  for (size_t i = 0; i < v.size(); ++i) {
    if (i) s += ',';
    s += basic::CStr(v[i]);
  }
  return s;
}

// ---- access paths from the pair lists ----------------------------------------------------------------

// parents[s] = for each parent worksheet p (ascending) the rows of p that open s (ascending).
using Parent_Map = std::map<Int16, std::map<Int16, std::vector<Int16>>>;

const Parent_Map& Built_In_Parents() {
  static const Parent_Map parents = [] {
    Parent_Map m;
    for (const auto& list : kFeedLists) {
      if (list.ws < 1 || list.ws > 190) continue;
      for (auto [row, sub] : Pair_List(list.pairs).Pairs()) m[sub][list.ws].push_back(row);
    }
    for (auto& [sub, by_parent] : m)
      for (auto& [p, rows] : by_parent) std::sort(rows.begin(), rows.end());
    return m;
  }();
  return parents;
}

bool Has_Parent(Int16 ws) {
  const auto& m = Built_In_Parents();
  auto it = m.find(ws);
  return it != m.end() && !it->second.empty();
}

using Hold_Back = std::function<bool(Int16, const std::map<Int16, std::vector<Int16>>&)>;

void Visit_Steps(Int16 x, std::set<Int16>& visited, std::vector<std::pair<Int16, Int16>>& out, const Hold_Back& hold_back) {
  visited.insert(x);
  out.emplace_back(x, 0);
  const auto& m = Built_In_Parents();
  auto it = m.find(x);
  if (it == m.end()) return;
  for (const auto& [p, rows] : it->second) {
    for (Int16 r : rows) out.emplace_back(p, r);
    if (!Has_Parent(p) || visited.count(p)) continue;
    auto up = m.find(p);
    if (hold_back && hold_back(p, up->second)) continue;
    Visit_Steps(p, visited, out, hold_back);
  }
}

Ws_Class_List* Class_List_Of_Line(int line) {
  switch (line) {
    case 4: return &gResStateWsList;
    case 3: return &gResSpecWsList;
    case 0: return &gOtherNonresWsList;
    case -1: return &gNonresSpecWsList;
    default: return &gNyNonresWsList;
  }
}

Int16 Class_Member(const Ws_Class_List& list, const Int16& worksheet) {
  return Model_Trap(basic::False, [&] { return basic::Bool(list.Contains(worksheet)); });
}

}  // namespace

// ---- number text and the pair list type -------------------------------------------------------------

std::string Number_Text(Int16 n) { return basic::Str(n); }

namespace {

// Number_Text(n) (a blank or "-", then the digits) written at `out`; returns the characters written.
size_t Put_Number_Text(Int16 n, char* out) {
  char digits[8];
  size_t k = 0;
  long v = n < 0 ? -static_cast<long>(n) : n;
  do {
    digits[k++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v);
  size_t at = 0;
  out[at++] = n < 0 ? '-' : ' ';
  while (k) out[at++] = digits[--k];
  return at;
}

// Where `key` (two characters or more) first stands in `text`, or npos. The lists are searched at
// every row a read or a walk meets: the rest of a key is compared character by character after
// each place its first character stands.
size_t Find_Key(std::string_view text, std::string_view key) {
  if (key.size() > text.size()) return std::string_view::npos;
  const size_t last = text.size() - key.size();
  for (size_t at = text.find(key[0]); at != std::string_view::npos && at <= last; at = text.find(key[0], at + 1)) {
    size_t k = 1;
    while (k < key.size() && text[at + k] == key[k]) ++k;
    if (k == key.size()) return at;
  }
  return std::string_view::npos;
}

}  // namespace

long Pair_List::Dot_Of_First(Int16 first) const {
  char key[16];
  const size_t n = Put_Number_Text(first, key);
  key[n] = '.';
  const size_t p = Find_Key(text_, std::string_view(key, n + 1));
  if (p == std::string::npos) return 0;
  return static_cast<long>(p + n + 1);  // the "." of the found text
}

Int16 Pair_List::Find_Second(Int16 first) const {
  long dot = Dot_Of_First(first);
  return dot ? Number_After(dot) : 0;
}

long Pair_List::Dot_Of_Second(Int16 second) const {
  // The last pair's number ends the text without its blank: it matches there as well.
  char key[16];
  key[0] = '.';
  const size_t n = 1 + Put_Number_Text(second, key + 1);
  key[n] = ' ';
  const std::string_view number(key, n);
  const size_t at = Find_Key(text_, std::string_view(key, n + 1));
  if (at != std::string::npos) return static_cast<long>(at + 1);
  if (text_.size() >= number.size() && std::string_view(text_).substr(text_.size() - number.size()) == number)
    return static_cast<long>(text_.size() - number.size() + 1);
  return 0;
}

Int16 Pair_List::Find_First(Int16 second) const {
  long dot = Dot_Of_Second(second);
  return dot ? Number_Before(dot) : 0;
}

long Pair_List::Find_Pair_Text(Int16 first, Int16 second) const {
  char key[32];
  size_t n = Put_Number_Text(first, key);
  key[n++] = '.';
  n += Put_Number_Text(second, key + n);
  key[n++] = ' ';
  const size_t p = Find_Key(text_, std::string_view(key, n));
  return p == std::string::npos ? 0 : static_cast<long>(p + 1);
}

bool Pair_List::Contains(Int16 first, Int16 second) const { return Find_Pair_Text(first, second) != 0; }

long Pair_List::Next_Dot(long from) const {
  if (from < 1) from = 1;
  return basic::InStr(from, text_, ".");
}

Int16 Pair_List::Number_After(long dot) const {
  if (dot < 1 || dot > static_cast<long>(text_.size()) || text_[dot - 1] != '.') return 0;
  // The number runs from just after the "." (its blank or "-") to the next blank.
  long end = dot + 2;
  const long len = static_cast<long>(text_.size());
  while (end <= len && text_[end - 1] != ' ') ++end;
  return List_Number(std::string_view(text_).substr(static_cast<size_t>(dot), static_cast<size_t>(end - dot - 1)));
}

Int16 Pair_List::Number_Before(long dot) const {
  if (dot < 2 || dot > static_cast<long>(text_.size()) || text_[dot - 1] != '.') return 0;
  long start = dot - 1;
  while (start > 1 && text_[start - 1] != ' ') --start;
  if (text_[start - 1] == ' ') ++start;
  return List_Number(std::string_view(text_).substr(static_cast<size_t>(start - 1), static_cast<size_t>(dot - start)));
}

std::vector<std::pair<Int16, Int16>> Pair_List::Pairs() const {
  std::vector<std::pair<Int16, Int16>> v;
  for (long dot = Next_Dot(1); dot; dot = Next_Dot(dot + 1)) v.push_back({Number_Before(dot), Number_After(dot)});
  return v;
}

void Pair_List::Append(Int16 first, Int16 second, bool closing_blank) {
  text_ += Number_Text(first) + "." + Number_Text(second);
  if (closing_blank) text_ += ' ';
}

void Pair_List::Erase_Pair_At(long dot) {
  // From the blank that begins the first number up to, not including, the blank after the second.
  long start = dot - 1;
  while (start > 1 && text_[start - 1] != ' ') --start;
  long end = dot + 2;  // past the blank or "-" that leads the second number
  const long len = static_cast<long>(text_.size());
  while (end <= len && text_[end - 1] != ' ') ++end;
  text_.erase(static_cast<size_t>(start - 1), static_cast<size_t>(end - start));
}

bool Pair_List::Remove(Int16 first, Int16 second) {
  long p = Find_Pair_Text(first, second);
  if (!p) {
    // The last pair of a list without its closing blank.
    std::string whole = Number_Text(first) + "." + Number_Text(second);
    if (text_.size() >= whole.size() && text_.compare(text_.size() - whole.size(), whole.size(), whole) == 0)
      p = static_cast<long>(text_.size() - whole.size()) + 1;
    else
      return false;
  }
  Erase_Pair_At(basic::InStr(p, text_, "."));
  return true;
}

bool Pair_List::Remove_Opening(Int16 second) {
  long dot = Dot_Of_Second(second);
  if (!dot) return false;
  Erase_Pair_At(dot);
  return true;
}

// ---- class lists and two-character numbers ---------------------------------------------------------

void Ws_Class_List::Append(Int16 ws) { text_ += basic::Chr(ws); }

bool Ws_Class_List::Contains(Int16 ws) const {
  if (ws < 1 || ws > 190) return false;
  return text_.find(static_cast<char>(ws)) != std::string::npos;
}

Int16 Ws_Class_List::At(long index) const {
  if (index < 1 || index > Count()) Raise(basic::errSubscript);
  return static_cast<Int16>(static_cast<unsigned char>(text_[index - 1]));
}

Int16 Two_Char_To_Int(const std::string& text) {
  return Model_Trap(Int16{0}, [&] {
    if (text.size() != 2) Raise(basic::errIllegalCall);
    auto lo = static_cast<unsigned char>(text[0]);
    auto hi = static_cast<unsigned char>(text[1]);
    return static_cast<Int16>(static_cast<std::uint16_t>(lo | (hi << 8)));
  });
}

std::string Int_To_Two_Char(Int16 value) {
  auto u = static_cast<std::uint16_t>(value);
  std::string s(2, '\0');
  s[0] = static_cast<char>(u & 0xFF);
  s[1] = static_cast<char>(u >> 8);
  return s;
}

long Two_Char_List::Index_Of(Int16 value) const {
  const std::string key = Int_To_Two_Char(value);
  for (size_t pos = text_.find(key); pos != std::string::npos; pos = text_.find(key, pos + 1))
    if (pos % 2 == 0) return static_cast<long>(pos / 2) + 1;
  return 0;
}

Int16 Two_Char_List::At(long index) const {
  if (index < 1 || index > Count()) Raise(basic::errSubscript);
  return Two_Char_To_Int(text_.substr(static_cast<size_t>(2 * (index - 1)), 2));
}

void Two_Char_List::Remove_Last() {
  if (text_.size() >= 2) text_.resize(text_.size() - 2);
}

// ---- builders --------------------------------------------------------------------------------------

const char* Built_In_Feed_Pairs(Int16 ws) {
  for (const auto& list : kFeedLists)
    if (list.ws == ws) return list.pairs;
  return "";
}

std::string Built_In_Access_Path(Int16 ws) {
  if (ws == 1) return "2,1,0";
  if (!Has_Parent(ws)) return "0";
  std::vector<Int16> out;
  for (auto [w, r] : Access_Path_Steps(ws, nullptr, nullptr)) {
    out.push_back(w);
    out.push_back(r);
  }
  return basic::CStr(static_cast<double>(out.size())) + "," + Join_Numbers(out);
}

std::vector<std::pair<Int16, Int16>> Access_Path_Steps(Int16 ws, const Hold_Back& takes_over_entries,
                                                       const std::function<bool(Int16)>& in_use) {
  std::vector<std::pair<Int16, Int16>> out;
  if (ws == 1) return {{1, 0}};
  if (!Has_Parent(ws)) return out;
  const auto& m = Built_In_Parents();
  // The first way down: the worksheet's first parent, that parent's first parent, and so on. The
  // worksheets on it are never held back.
  std::set<Int16> first_way;
  for (Int16 x = ws; first_way.insert(x).second;) {
    auto it = m.find(x);
    if (it == m.end() || it->second.empty()) break;
    x = it->second.begin()->first;
  }
  // A worksheet out of use is held back when it would take over entries, or when every way it
  // has into the plan leads through worksheets held back.
  std::function<bool(Int16, std::set<Int16>&)> held = [&](Int16 p, std::set<Int16>& seen) {
    if (!takes_over_entries || first_way.count(p) || in_use(p) || !seen.insert(p).second) return false;
    auto it = m.find(p);
    if (it == m.end() || it->second.empty()) return false;
    if (takes_over_entries(p, it->second)) return true;
    for (const auto& [q, rows] : it->second)
      if (!held(q, seen)) return false;
    return true;
  };
  std::set<Int16> visited;
  Visit_Steps(ws, visited, out, [&](Int16 p, const std::map<Int16, std::vector<Int16>>&) {
    std::set<Int16> seen;
    return held(p, seen);
  });
  return out;
}

void Load_Access_Paths() {
  Model_Trap_Void([] {
    gDataLines(5) = Join_Numbers(std::vector<Int16>(std::begin(kRowCounts), std::end(kRowCounts)));
    gBuiltInRowCounts.assign(std::begin(kRowCounts), std::end(kRowCounts));
    for (Int16 w = 1; w <= 190; ++w) gDataLines(w + 5) = Built_In_Access_Path(w);
    gDataLines(4) = Join_Numbers(kResStateClass);
    gDataLines(3) = Join_Numbers(kResSpecClass);
    gDataLines(0) = Join_Numbers(kOtherNonresClass);
    gDataLines(-1) = Join_Numbers(kNonresSpecClass);
    gDataLines(-2) = Join_Numbers(kNyNonresClass);
  });
}

void Build_Worksheet_Tables() {
  Model_Trap_Void([] {
    Build_Choice_Tables();
    gActivityTypeChoiceBase = 101;

    gPostedRows.Assign("");
    for (const auto& posted : kPostedRows)
      for (Int16 r : posted.rows) gPostedRows.Append(posted.ws, r, false);

    struct { int line; int count; } class_lines[] = {{4, 20}, {3, 19}, {0, 25}, {-1, 20}, {-2, 8}};
    for (auto [line, count] : class_lines) {
      Ws_Class_List& list = *Class_List_Of_Line(line);
      Int16 l = static_cast<Int16>(line);
      Select_List(l);
      for (int i = 0; i < count; ++i) {
        Int16 v = 0;
        Read_Data_Int(v);
        list.Append(v);
      }
    }

    for (int i = 1; i <= 149; ++i) gAnnualizedRowCodes(i) = kAnnualizedRowCodes[i - 1];
    auto k1 = K1_Target_Codes();
    for (int i = 1; i <= 62; ++i) gK1TargetRowCodes(i) = k1.at(static_cast<size_t>(i - 1));
    auto allowed = Allowed_Targets();
    for (int i = 1; i <= 57; ++i) {
      gAllowedTargets(i) = allowed.at(static_cast<size_t>(i - 1)).first;
      gAllowedTargetKinds(i) = allowed.at(static_cast<size_t>(i - 1)).second;
    }
    for (auto [g, cell] : kCarryoverChecks) gCarryoverCheckCells(g) = cell;
  });
}

void Build_Ws_Feed_Pairs() {
  Model_Trap_Void([] {
    // A table of the shape already is emptied in place: its lists keep their buffers, which the
    // built-in lists and the plan's pairs fill again without allocating.
    if (gWsFeedPairs.LBound() == -6 && gWsFeedPairs.UBound() == gWsNumberLimit)
      for (Pair_List& list : gWsFeedPairs.storage()) list.Clear();
    else
      gWsFeedPairs.ReDim({{-6, gWsNumberLimit}});
    for (const auto& list : kFeedLists) gWsFeedPairs(list.ws).Assign_Text(list.pairs);
    Add_Fixed_Subworksheets();
    if (gK1LineTargets(1) == 0) return;
    // Rows that receive K-1 lines open the activity list window 44; rows that receive the
    // activities' allowed amounts open the activity-item list window -3.
    for (int line = 1; line <= 62; ++line) {
      Int16 c = gK1LineTargets(line);
      gWsFeedPairs(c / 100).Append(static_cast<Int16>(c % 100), kActivityListWs);
    }
    for (int i = 1; i <= 57; ++i) {
      Int16 c = gAllowedTargets(i);
      gWsFeedPairs(c / 100).Append(static_cast<Int16>(c % 100), kActivityItemListWs);
    }
  });
}

// ---- readers ----------------------------------------------------------------------------------------

void Select_Path_Line(const Int16& worksheet) {
  Model_Trap_Void([&] {
    Int16 line = basic::I16(worksheet + 5);
    Select_List(line);
  });
}

void Read_Data_Int(Int16& value) {
  Model_Trap_Void([&] {
    std::string item;
    Next_List_Item(item);
    value = List_Number(item);
  });
}

void Find_Pair_In_List(const std::string& list, const Int16& key, Int16& result) {
  Model_Trap_Void([&] {
    long p = basic::InStr(list, Number_Text(key) + ".");
    if (p == 0) {
      result = 0;
      return;
    }
    Int16 dot = basic::I16(basic::InStr(p, list, "."));
    Get_Number_After_Dot(list, dot, result);
  });
}

void Get_Number_After_Dot(const std::string& list, const Int16& position, Int16& result) {
  Model_Trap_Void([&] {
    const std::string t = list + " ";
    if (position < 1 || position > static_cast<long>(t.size()) || t[position - 1] != '.') {
      std::string none;
      Show_Message(696, none);
      return;
    }
    long i = position + 2;
    const long len = static_cast<long>(t.size());
    while (i < len && t[i - 1] != ' ') ++i;
    result = basic::CInt(basic::Val(basic::Mid(t, position + 1, i - position)));
  });
}

// ---- class tests ------------------------------------------------------------------------------------

Int16 Is_Res_State_Ws(const Int16& worksheet) { return Class_Member(gResStateWsList, worksheet); }
Int16 Is_Res_Spec_Ws(const Int16& worksheet) { return Class_Member(gResSpecWsList, worksheet); }
Int16 Is_Other_Nonres_Ws(const Int16& worksheet) { return Class_Member(gOtherNonresWsList, worksheet); }
Int16 Is_Nonres_Spec_Ws(const Int16& worksheet) { return Class_Member(gNonresSpecWsList, worksheet); }
Int16 Is_NY_Nonres_Ws(const Int16& worksheet) { return Class_Member(gNyNonresWsList, worksheet); }

Int16 Is_Federal_Ws(const Int16& worksheet) {
  return basic::Bool(!(Is_NY_Nonres_Ws(worksheet) || Is_Other_Nonres_Ws(worksheet) ||
                       Is_Res_State_Ws(worksheet) || Is_Nonres_Spec_Ws(worksheet) ||
                       Is_Res_Spec_Ws(worksheet)));
}

// ---- start-up ---------------------------------------------------------------------------------------

void Init_Model_Tables() {
  for (long i = gDataLines.LBound(); i <= gDataLines.UBound(); ++i) gDataLines(i).clear();
  gResStateWsList.Clear();
  gResSpecWsList.Clear();
  gOtherNonresWsList.Clear();
  gNonresSpecWsList.Clear();
  gNyNonresWsList.Clear();
  gCarryoverCheckCells.Erase();
  Load_Access_Paths();
  Build_Worksheet_Tables();
  gPostedRows.Append_Text(" 32. 17 47. 8 112. 8 113. 8 ");
  gFirstCustomWs = 715;
  gLastCustomWs = 814;
  gLastItemWindow = 713;
  gWsNumberLimit = 814;
  Build_Ws_Feed_Pairs();
  Init_Row_Counts();
}
