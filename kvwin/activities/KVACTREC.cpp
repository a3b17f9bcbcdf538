// The activities block of a plan file: one group per activity, opened by "IA", holding the
// activity's description, type flags and PTP id, its K-1 lines ("NP"), its copies of worksheets
// 188 ("NW") and 187 ("PD", "PW"), its per-column codes ("PS") and its items ("PI"). The block
// ends with an empty line.
#include "kvwin/activities/KVACTREC.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/plan/KVREMAP.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1SIGN.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/common/KVUTIL32.h"
#include "kvwin/common/KVFILEIO.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/files/KVFILOLD.h"
#include "kvwin/files/KVFILMRG.h"
#include "kvwin/files/KVMERGE.h"
#include "kvwin/files/KVRECORD.h"
#include "kvwin/files/KVWRITE.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/plan/KVPLAN.h"

using basic::Int16;
using basic::Int32;

namespace {

constexpr Int16 kStoreRows = 20;  // rows of the worksheet 187 and 188 copies
constexpr Int16 kItemRowsWs = 46;  // an item's value rows (its blocks 1 to 4 are rows 2 to 5)

bool Saved_Row_Type(Int16 t) { return t == 0 || t == 5 || t == 6 || t == 8 || t == 9; }

std::string Signed_Blank(long long v) { return v < 0 ? " " + Field_Number(static_cast<double>(v)) : Field_Number(static_cast<double>(v)); }

std::vector<double> Store_Row(const basic::Array3<double>& store, Int16 activity, Int16 row, Int16 columns) {
  std::vector<double> v(static_cast<size_t>(columns));
  for (Int16 c = 1; c <= columns; ++c) v[static_cast<size_t>(c - 1)] = store(activity, row, c);
  return v;
}

bool Any_Nonzero(const std::vector<double>& v) {
  for (double x : v)
    if (x != 0) return true;
  return false;
}

void Store_Rows(std::vector<std::string>& out, const basic::Array3<double>& store, Int16 ws, Int16 activity,
                Int16 columns) {
  const Int16 rows = std::min<Int16>(gWorksheetRowCount(ws), kStoreRows);
  for (Int16 row = 1; row <= rows; ++row) {
    Int16 type = 0;
    Get_Row_Type(ws, row, type);
    if (row != 1 && !Saved_Row_Type(type)) continue;
    auto v = Store_Row(store, activity, row, columns);
    if (row == 1 || Any_Nonzero(v)) out.push_back(Value_Line(row, v));
  }
}

// Worksheet 46 as it was before the writer put the items' rows into it.
class Kept_Item_Rows {
 public:
  Kept_Item_Rows() {
    for (Int16 r = 1; r <= kRows; ++r) {
      types_[r - 1] = gRowTypes(kItemRowsWs, r);
      for (Int16 c = 1; c <= kActivityColumns; ++c) values_[r - 1][c - 1] = gCellValues(kItemRowsWs, r, c);
    }
  }
  ~Kept_Item_Rows() {
    for (Int16 r = 1; r <= kRows; ++r) {
      gRowTypes(kItemRowsWs, r) = types_[r - 1];
      for (Int16 c = 1; c <= kActivityColumns; ++c) gCellValues(kItemRowsWs, r, c) = values_[r - 1][c - 1];
    }
  }
  Kept_Item_Rows(const Kept_Item_Rows&) = delete;
  Kept_Item_Rows& operator=(const Kept_Item_Rows&) = delete;

 private:
  static constexpr Int16 kRows = 7;
  Int16 types_[kRows] = {};
  double values_[kRows][kActivityColumns] = {};
};

// The value lines of item slot `slot`: its four blocks put into worksheet 46 with their row states,
// and the rows of it that the value blocks' row selection saves: an entry row with an amount, the
// item's first entry row always, a fed or calculated row never (what feeds it gives its amount
// back). Each item counts as a worksheet of its own for the first entry row.
void Item_Value_Lines(std::vector<std::string>& out, Int16 slot, Int16 columns) {
  const Int16 window = static_cast<Int16>(slot + kFirstItemWindow - 1);
  Load_Item_Rows(window);
  gLastInputRow = 0;
  gFirstRowWritten = 0;
  for (Int16 r = 2; r <= gWorksheetRowCount(kItemRowsWs) - 2 && r - 1 <= 4; ++r) {
    Int16 ws = kItemRowsWs, row = r;
    // The item worksheet's pairs name its rows 1 to 4 (rows 2 to 5 here).
    Row_Needs_Saving(ws, row, gWsFeedPairs(window).Find_Second(static_cast<Int16>(r - 1)));
    if (gRowSaveFlag == 0) continue;
    std::vector<double> v(static_cast<size_t>(columns));
    for (Int16 c = 1; c <= columns; ++c) Get_Cell_Value(kItemRowsWs, r, c, v[static_cast<size_t>(c - 1)]);
    out.push_back(Value_Line(static_cast<long long>(window) * 100 + (r - 1), v));
  }
}

}  // namespace

std::vector<std::string> Activity_Section_Lines() {
  std::vector<std::string> out;
  const Int16 columns = std::clamp<Int16>(gColumnCount, 1, kActivityColumns);
  const Kept_Item_Rows kept_item_rows;
  for (Int16 a = 1; a <= std::min<Int16>(gActivityCount, kMaxActivities); ++a) {
    if (gActivityFlags(a, 4) == 0) continue;
    out.push_back("IA");
    std::string description;
    Get_Activity_Text(a, 1, description);
    out.push_back(description);
    std::string attributes;
    for (Int16 f : {4, 1, 2, 3, 5, 6, 7}) attributes += Signed_Blank(gActivityFlags(a, f));
    out.push_back(attributes + "," + Encode_Compact_Number(gActivityPtpId(a)));
    Int16 block = 0;
    Get_K1_Block(a, block);
    if (block != 0) {
      out.push_back("NP");
      for (Int16 line = 1; line <= kK1Lines; ++line) {
        // A line whose row opens a subworksheet in use takes its amounts from that subworksheet,
        // which the file holds: the line is not written (line 1 always, then with zeros).
        const Int16 sub = gItemPaths(a).Find_Second(static_cast<Int16>(line + 1));
        const bool fed = sub >= gWorksheetInUse.LBound() && sub <= gWorksheetInUse.UBound() && sub != 0 &&
                         gWorksheetInUse(sub) < 0;
        std::vector<double> v(static_cast<size_t>(columns));
        if (!fed)
          for (Int16 c = 1; c <= columns; ++c) v[static_cast<size_t>(c - 1)] = gK1Blocks(block, c, line);
        if (line == 1 || (!fed && Any_Nonzero(v))) out.push_back(Value_Line(line, v));
      }
      // The activity's copy of the qualified business income worksheet belongs with its K-1 lines:
      // the reader takes those rows only after them.
      if (gWorksheetInUse(188) < 0) {
        out.push_back("NW");
        Store_Rows(out, gItemStore188, 188, a, columns);
      }
    }
    if (gActivityFlags(a, 4) == 2) {
      out.push_back("PD");
      if (gWorksheetInUse(187) < 0) {
        out.push_back("PW");
        Store_Rows(out, gItemStore187, 187, a, columns);
      }
    }
    bool codes = false;
    for (Int16 c = 1; c <= columns; ++c) codes = codes || gItemColumnCodes(a, c) == 2;
    if (codes) {
      std::string line = "PS";
      // A code below 0 gets a blank before its minus sign: the reader takes the codes at their
      // blanks, and one glued to the code before it would make the saved file refused.
      for (Int16 c = 1; c <= columns; ++c) {
        if (gItemColumnCodes(a, c) < 0) line += ' ';
        line += Field_Number(gItemColumnCodes(a, c));
      }
      out.push_back(line);
    }
    for (Int16 slot = 1; slot <= std::min<Int16>(gActivityItemCount, kMaxActivities); ++slot) {
      if (gItemActivity(slot) != a || gItemFlags(slot, 1) == 0) continue;
      out.push_back("PI");
      std::string text;
      Get_Activity_Text(slot, 2, text);
      out.push_back(text);
      out.push_back(Field_Number(gItemFlags(slot, 1)) + Field_Number(gItemFlags(slot, 2)));
      Item_Value_Lines(out, slot, columns);
    }
  }
  if (!out.empty()) out.push_back("");
  return out;
}

namespace {

// ---- reading: one activity group at a time ---------------------------------------------------

// One activity group of the file, as read: the tables are filled from it once it is whole.
struct Group {
  std::string description;
  Int16 flags[8] = {};
  Int32 ptp = 0;
  bool k1 = false;  // a K-1 line numbered 1 or more
  struct Line {
    Int16 number = 0;
    bool moved = false;  // the line moved to the activity items worksheet in this version
    std::vector<std::optional<double>> values;  // by file column; none: the column keeps its value
  };
  std::vector<Line> lines;
  struct Store_Line {
    Int16 row = 0;
    std::vector<double> values;
  };
  std::vector<Store_Line> ws188, ws187;
  bool passive = false;  // the group has its "PD" line
  bool owner_follows = false;  // its < 10% Owner answer was written as 99: it takes Passive or MAPRRA's
  bool codes = false;
  std::vector<double> column_codes;
  struct Item {
    std::string description;
    Int16 type = 0, sold = 0;
    bool used[5] = {};
    std::vector<double> values[5];  // blocks 1 to 4 by file column
  };
  std::vector<Item> items;
  bool has_content() const { return k1 || codes || !items.empty(); }
};

// One read of the block: the lines come from the source, a fault names its message.
struct Section_Read {
  Activity_Section_Source& source;
  Int16 activity_limit = 0, item_limit = 0;
  Int16 columns = 1;
  Int32 key_number = 0;  // the file's EK key number, 0 without one
  bool remap_items = false;   // the item value lines name no item worksheet: each goes to its item
  bool failed = false;
  std::string line;  // the current line
  int k = 0;         // lines read since the group's "IA"

  bool fail(Int16 message) {
    std::string entry, type_line, title, body;
    Message_Text(message, entry);
    Split_Message_Entry(entry, type_line, title, body);
    gBadLineText = body;
    gLastDevError = 62;
    failed = true;
    return false;
  }
  // The next line; the end of the file inside the block is a damaged file.
  bool next() {
    if (!source.Next_Line(line)) return fail(301);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    // Every line is read without its leading blanks, a description's included; its trailing
    // blanks stay.
    line.erase(0, std::min(line.find_first_not_of(' '), line.size()));
    ++k;
    return true;
  }
  // The line with its leading blanks taken off, as tags and fields are read.
  std::string bare() const {
    const size_t i = line.find_first_not_of(" \t");
    return i == std::string::npos ? std::string() : line.substr(i);
  }
  std::string head() const { return bare().substr(0, 2); }
};

Int16 Data_Column(Int16 i) {
  if (gLoadSkipColumn(i)) return 0;
  const Int16 c = gLoadColumnMap(i);
  return c >= 1 && c <= kActivityColumns ? c : 0;
}

bool Whole(double v, long long lo, long long hi, Int16& out) {
  if (!(v >= static_cast<double>(lo) && v <= static_cast<double>(hi)) || v != std::floor(v)) return false;
  out = static_cast<Int16>(v);
  return true;
}

// The blank-separated fields of a line.
std::vector<std::string> Line_Fields(const std::string& line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

// An amount field as the writer writes it (its exponent form only for the smallest fractions it
// writes that way); anything else, or an amount no plan can hold, is no amount. (Stricter than a
// leading number, which would take "12x" as 12 and an amount past what a plan holds: such a field
// comes only from a damaged file, which is refused and leaves the open plan as it was.)
std::optional<double> Amount_Field(const std::string& f) {
  auto v = Parse_Field_Number(f);
  if (!v || !Is_Activity_Amount(*v)) return std::nullopt;
  const size_t e = f.find_first_of("EeDd");
  if (e != std::string::npos && !(std::fabs(*v) < 1e-4)) return std::nullopt;
  return v;
}

// The amounts of a value line after its key, one per file column: a missing field, one that is not
// an amount, or an amount no plan can hold is a damaged file; fields past the last column are not
// read. With `marks`, a field holding "D-03" (the not-applicable mark of older files) is none.
bool Line_Amounts(Section_Read& s, const std::vector<std::string>& fields, bool marks,
                  std::vector<std::optional<double>>& out) {
  out.assign(static_cast<size_t>(s.columns), std::nullopt);
  if (fields.size() < static_cast<size_t>(s.columns) + 1) return s.fail(301);
  for (Int16 i = 1; i <= s.columns; ++i) {
    const std::string& f = fields[static_cast<size_t>(i)];
    if (marks && f.find("D-03") != std::string::npos) continue;
    auto v = Amount_Field(f);
    if (!v) return s.fail(301);
    out[static_cast<size_t>(i - 1)] = *v;
  }
  return true;
}
bool Line_Amounts(Section_Read& s, const std::vector<std::string>& fields, std::vector<double>& out) {
  std::vector<std::optional<double>> v;
  if (!Line_Amounts(s, fields, false, v)) return false;
  out.clear();
  for (auto& x : v) out.push_back(x.value_or(0));
  return true;
}

// The key of a value line: a whole number in range.
bool Line_Key(Section_Read& s, const std::vector<std::string>& fields, long long lo, long long hi, long long& key) {
  if (fields.empty()) return s.fail(301);
  auto v = Parse_Field_Number(fields[0]);
  if (!v || *v != std::floor(*v) || *v < static_cast<double>(lo) || *v > static_cast<double>(hi)) return s.fail(301);
  key = static_cast<long long>(*v);
  return true;
}

// The fields of a value line (a K-1 line, a store row, the codes or an item's amounts). A merged
// file of fewer cases whose last case the user chose to repeat in the cases after it holds its own
// columns only: that case's amounts are read again for each case after it.
std::vector<std::string> Value_Line_Fields(const std::string& line) {
  std::string widened = line;
  reader::Widen_Merged_Line(widened);
  return Line_Fields(widened);
}

bool Is_Tag(const Section_Read& s, const char* tag) { return s.bare() == tag; }
bool Is_Group_End(const Section_Read& s) { return s.head() == "IA" || s.bare().empty(); }

// The description and the attribute line after "IA".
bool Read_Head(Section_Read& s, Group& g) {
  if (!s.next()) return false;
  g.description = s.line;
  if (g.description.size() > 36) return s.fail(301);
  if (!s.next()) return false;
  const std::string attributes = s.line;
  const size_t comma = attributes.find(',');
  if (comma == std::string::npos) return s.fail(301);
  auto flags = Parse_Value_Line(std::string_view(attributes).substr(0, comma));
  // Passive or MAPRRA, Active Real Estate, Pre-Enactment, < 10% Owner and PTP; Material Real
  // Estate from 1993.3 on; Trade or Business from 2013.1 on.
  std::vector<Int16> order = {4, 1, 2, 3, 5};
  if (gFileVersion >= 1993.3f) order.push_back(6);
  if (gFileVersion >= 2013.1f) order.push_back(7);
  if (!flags || flags->size() < order.size() || flags->size() > 7) return s.fail(301);
  for (size_t i = 0; i < order.size(); ++i) {
    Int16 f = 0;
    // A < 10% Owner answer written as 99 takes the Passive or MAPRRA answer (once the group has
    // settled it: Settle_Answers).
    if (order[i] == 3 && (*flags)[i] == 99) g.owner_follows = true;
    // A flag is a whole answer, -1 to 2, as every version writes it; another number (which a
    // rounding reader would turn into an answer) is a damaged file.
    else if (!Whole((*flags)[i], -1, 2, f)) return s.fail(301);
    g.flags[order[i]] = f;
  }
  // The PTP identifier's code may hold any character, a comma and blanks among them.
  const std::string code = attributes.substr(comma + 1);
  if (code.size() > 3) return s.fail(301);
  g.ptp = Decode_Compact_Number(code);
  if (!Is_Compact_Number(g.ptp)) return s.fail(301);
  // An activity with a PTP id is a passive publicly traded partnership.
  if (g.ptp != 0) g.flags[4] = g.flags[5] = 2;
  // (A blank flag is kept: the activities blocks of older files leave flags blank, and a plan
  // saved from them writes them so.)
  return true;
}

// The answers that follow from Passive or MAPRRA, once the group's records have settled it (a
// "PD" line or items make the activity passive, K-1 lines alone nonpassive).
void Settle_Answers(Group& g) {
  if (g.owner_follows) g.flags[3] = g.flags[4];
  if (gFileVersion < 1993.3f) g.flags[6] = g.flags[4] == 2 ? Int16{1} : Int16{-1};
  if (gFileVersion < 2013.1f) g.flags[7] = g.flags[6] == 2 ? Int16{2} : Int16{-1};
  // Trade or Business is asked of a passive material real estate activity only.
  if (!(g.flags[4] == 2 && g.flags[6] == 2)) g.flags[7] = -1;
  if (g.ptp != 0)
    for (Int16 f : {1, 6, 7}) g.flags[f] = -1;
}

// Rows of the activity's copy of worksheet 188 or 187, to the line that ends them.
bool Read_Store_Rows(Section_Read& s, Int16 ws, std::vector<Group::Store_Line>& out) {
  while (true) {
    if (!s.next()) return false;
    // Codes or items may follow either copy: the writer puts out a nonpassive activity's codes
    // after its copy of worksheet 188.
    if (Is_Group_End(s) || Is_Tag(s, "PD") || Is_Tag(s, "PI") || s.head() == "PS") return true;
    const auto fields = Value_Line_Fields(s.line);
    long long k = 0;
    if (!Line_Key(s, fields, 0, 99, k)) return false;
    Int16 row = static_cast<Int16>(k);
    if (gFileRevision != 0) {
      Int16 moved_to = ws;
      kvutil32::GETNEWNR(gFileRevision, ws, static_cast<Int16>(k), moved_to, row);
    }
    std::vector<double> v;
    if (!Line_Amounts(s, fields, v)) return false;
    // A row that is no longer on the worksheet is passed over; the stores hold 20 rows, and no
    // version writes a row past them: such a row is a damaged file.
    if (row < 1) continue;
    if (row > kStoreRows) return s.fail(301);
    out.push_back({row, std::move(v)});
  }
}

// One group from its "IA" line (the current line) to the line after it: the next "IA" or the
// empty line that ends the block. A group with nothing after its attribute line, or a passive one
// with nothing after its "PD" line, comes back with dropped set.
bool Read_Group(Section_Read& s, Group& g, bool& dropped) {
  dropped = false;
  s.k = 0;
  if (!Read_Head(s, g)) return false;
  if (!s.next()) return false;
  if (Is_Tag(s, "NP")) {
    while (true) {
      if (!s.next()) return false;
      if (Is_Group_End(s) || Is_Tag(s, "NW") || Is_Tag(s, "PD") || s.head() == "PS" || Is_Tag(s, "PI")) break;
      const auto fields = Value_Line_Fields(s.line);
      long long k = 0;
      if (!Line_Key(s, fields, 0, 99, k)) return false;
      Int16 number = static_cast<Int16>(k), moved_to = kK1ItemsWs;
      if (gFileRevision != 0) kvutil32::GETNEWNR(gFileRevision, kK1ItemsWs, static_cast<Int16>(k), moved_to, number);
      if (number < 0 || number > kK1Lines) return s.fail(301);
      Group::Line line;
      if (!Line_Amounts(s, fields, true, line.values)) return false;
      if (number == 0) continue;
      line.number = number;
      line.moved = moved_to == kActivityItemsWs;
      g.k1 = true;
      g.lines.push_back(std::move(line));
    }
    if (Is_Tag(s, "NW")) {
      gWorksheetInUse(188) = -1;
      if (!Read_Store_Rows(s, 188, g.ws188)) return false;
    }
  }
  // Codes and items belong to a passive activity: older files wrote them without the "PD" line.
  const bool passive_part = s.head() == "PS" || Is_Tag(s, "PI");
  if (!Is_Tag(s, "PD") && !passive_part) {
    g.flags[4] = 1;
    if (!Is_Group_End(s)) return s.fail(301);
    // Nothing after the attribute line: the activity is left out.
    dropped = s.k == 3;
    return true;
  }
  g.passive = true;
  // A "PD" line makes the activity passive, whatever Passive or MAPRRA answer its attribute line
  // gives: the writer puts the line out for a passive activity only and leaves out an activity of
  // no answer, so that one taken with another answer was saved without its passive part, or not at
  // all. Codes alone do not (the writer puts them out for a nonpassive activity too): they keep a
  // passive answer, and another is nonpassive as for K-1 lines alone.
  if (!passive_part || g.flags[4] != 2) g.flags[4] = passive_part ? Int16{1} : Int16{2};
  if (!passive_part && !s.next()) return false;
  if (Is_Group_End(s)) {
    if (s.k == 4) {
      // A passive activity with nothing after its "PD" line is left out before the next activity;
      // at the end of the block it is a damaged file.
      dropped = s.head() == "IA";
      return dropped || s.fail(301);
    }
    return true;  // a passive activity of its K-1 lines alone
  }
  if (Is_Tag(s, "PW")) {
    gWorksheetInUse(187) = -1;
    if (!Read_Store_Rows(s, 187, g.ws187)) return false;
  }
  if (s.head() == "PS") {
    // The codes follow the tag, also without a blank between.
    auto fields = Value_Line_Fields("PS " + s.bare().substr(2));
    fields.erase(fields.begin());
    g.codes = true;
    for (Int16 i = 1; i <= s.columns; ++i) {
      if (static_cast<size_t>(i) > fields.size()) {
        // One column without an EK key: the field counts 0.
        if (s.key_number == 0 && s.columns == 1) {
          g.column_codes.push_back(0);
          continue;
        }
        return s.fail(301);
      }
      Int16 code = 0;
      auto v = Parse_Field_Number(fields[static_cast<size_t>(i - 1)]);
      if (!v || !Whole(*v, -32768, 32767, code)) return s.fail(301);
      g.column_codes.push_back(code);
    }
    if (!s.next()) return false;
  }
  if (Is_Group_End(s)) return true;  // a passive activity without items
  if (!Is_Tag(s, "PI")) return s.fail(301);
  g.flags[4] = 2;
  while (Is_Tag(s, "PI")) {
    Group::Item item;
    if (!s.next()) return false;
    item.description = s.line;
    if (item.description.size() > 36) return s.fail(301);
    if (!s.next()) return false;
    auto n = Parse_Value_Line(s.line);
    // The Type code and the disposition, as every version writes them, and nothing else: a line
    // of other fields is a damaged file.
    if (!n || n->size() != 2 || !Whole((*n)[0], 0, 32767, item.type) || !Whole((*n)[1], -1, 2, item.sold))
      return s.fail(301);
    // The Type codes of older files in this version's numbering; older capital gain Types have the
    // capital gain worksheets checked after the load.
    item.type = Old_Row_Move(item.type);
    if (gFileVersion < 1997.2f && (item.type == 4 || item.type == 6 || item.type == 8 || item.type == 10))
      gOldItemTypesSeen = basic::True;
    if (item.type == 0) item.type = 2;
    if (item.sold == 0) item.sold = 1;
    while (true) {
      if (!s.next()) return false;
      if (Is_Group_End(s) || Is_Tag(s, "PI")) break;
      // (item worksheet) x 100 + amount row. The amounts are the item's being read, whichever item
      // worksheet the line names: the file's numbering of the items is not kept. A line that names
      // no item worksheet is refused, but in the files of 1999.2 to 2001.1 without a key, which
      // wrote other numbers there: from that line on every value line goes to its item.
      const auto fields = Value_Line_Fields(s.line);
      long long code = 0;
      if (!Line_Key(s, fields, 0, 2147483647LL, code)) return false;
      Int16 ws = 0;
      const long long file_ws = code / 100;
      if (file_ws <= 32767) Map_File_Worksheet_Number(static_cast<Int16>(file_ws), ws);
      if (s.remap_items || file_ws > 32767 || ws < kFirstItemWindow || ws > gLastItemWindow) {
        if (s.key_number != 0 || gFileVersion < 1999.2f || gFileVersion > 2001.1f) return s.fail(301);
        s.remap_items = true;
      }
      const long long part = code % 100;
      if (part < 1 || part > 4) return s.fail(301);
      if (!Line_Amounts(s, fields, item.values[part])) return false;
      item.used[part] = true;
    }
    g.items.push_back(std::move(item));
    // An activity holds at most 12 items and no version writes more: a 13th is a damaged file.
    if (g.items.size() > static_cast<size_t>(kMaxItemsPerActivity)) return s.fail(301);
  }
  return true;
}

// The line's amounts over what the block holds for it, in the buffer the sign rules take.
void Line_Into_Buffer(const Section_Read& s, Int16 block, const Group::Line& line) {
  Int16 count = 0;
  if (block != 0) Get_K1_Line_Values(block, line.number, gK1LineBuffer, count);
  for (Int16 i = 1; i <= s.columns; ++i)
    if (const Int16 c = Data_Column(i))
      if (const auto& v = line.values[static_cast<size_t>(i - 1)]) gK1LineBuffer(c) = *v;
}

// The activity's copies of worksheets 188 and 187 and its per-column codes, in the columns the
// file fills; a calculated row keeps what the calculation gives it.
void Take_Stores_And_Codes(const Section_Read& s, const Group& g, Int16 a) {
  for (Int16 ws : {Int16{188}, Int16{187}}) {
    auto& store = ws == 188 ? gItemStore188 : gItemStore187;
    for (const Group::Store_Line& row : ws == 188 ? g.ws188 : g.ws187) {
      Int16 type = 0;
      Get_Row_Type(ws, row.row, type);
      if (type == 1) continue;
      for (Int16 i = 1; i <= s.columns; ++i)
        if (const Int16 c = Data_Column(i)) store(a, row.row, c) = row.values[static_cast<size_t>(i - 1)];
    }
  }
  for (Int16 i = 1; i <= static_cast<Int16>(g.column_codes.size()); ++i)
    if (const Int16 c = Data_Column(i)) gItemColumnCodes(a, c) = static_cast<Int16>(g.column_codes[static_cast<size_t>(i - 1)]);
}

// The group as the next activity of the plan.
bool Take_Group(Section_Read& s, const Group& g) {
  if (gActivityCount + 1 > s.activity_limit || gActivityCount + 1 > kMaxActivities) return s.fail(299);
  const Int16 a = ++gActivityCount;
  if (!g.description.empty()) Set_Activity_Text(a, 1, g.description);
  for (Int16 f = 1; f <= 7; ++f) gActivityFlags(a, f) = g.flags[f];
  gActivityPtpId(a) = g.ptp;
  for (const Group::Line& line : g.lines) {
    Int16 block = 0;
    Get_K1_Block(a, block);
    if (block == 0) Alloc_K1_Block(a, block);
    if (block == 0) {
      // No block free: the line is not taken, and the user is told.
      Log_Row_Sign_Fixes(a, line.number, s.columns, block);
      continue;
    }
    Line_Into_Buffer(s, block, line);
    // The signs fitted to the line's rule; the line into its block and its amounts into the row
    // it posts to, whose values a file does not keep.
    if (line.moved) gLogK1Line = basic::True;
    Log_Row_Sign_Fixes(a, line.number, s.columns, block);
  }
  Take_Stores_And_Codes(s, g, a);
  for (const Group::Item& item : g.items) {
    if (gActivityItemCount + 1 > s.item_limit || gActivityItemCount + 1 > kMaxActivities) return s.fail(300);
    const Int16 slot = ++gActivityItemCount;
    gItemActivity(slot) = a;
    gItemFlags(slot, 1) = item.type;
    gItemFlags(slot, 2) = item.sold;
    // The file keeps no row states: the item's value rows take those of a new item.
    Default_Item_Row_States(slot);
    if (!item.description.empty()) Set_Activity_Text(slot, 2, item.description);
    for (Int16 part = 1; part <= 4; ++part) {
      if (!item.used[part]) continue;
      // The worksheet in use is this item's (213 + slot), not the one the line's code names: the
      // amounts go to the item being read whatever its number in the file, and a mark on the named
      // worksheet would leave this item's worksheet out of use (its amounts then pass by what is
      // done to the items in use, such as the rounding of amounts) and put one in use that holds
      // no item.
      gWorksheetInUse(static_cast<Int16>(slot + kFirstItemWindow - 1)) = -1;
      for (Int16 i = 1; i <= s.columns; ++i)
        if (const Int16 c = Data_Column(i)) gActivityValues(slot, part, c) = item.values[part][static_cast<size_t>(i - 1)];
    }
  }
  return true;
}

// The start of the block: one a file.
bool Start_Section(Section_Read& s, Int32 key_number) {
  s.key_number = key_number;
  if (gLoadHasActivitySection) return s.fail(301);
  gLoadHasActivitySection = basic::True;
  gLoadHasActivities = basic::True;
  s.columns = std::clamp<Int16>(gColumnCount, 1, kActivityColumns);
  return true;
}

// Reads every group of the block, handing each whole one to `take`.
template <typename Take>
void Read_Groups(Section_Read& s, const std::string& first_line, Take take) {
  s.line = first_line;
  while (!s.failed) {
    while (!s.line.empty() && (s.line.back() == '\r' || s.line.back() == '\n')) s.line.pop_back();
    if (s.bare().empty()) return;  // the end of the block
    if (s.head() != "IA") {
      s.fail(301);
      return;
    }
    Group g;
    bool dropped = false;
    if (!Read_Group(s, g, dropped)) return;
    Settle_Answers(g);
    if (!dropped && !take(g)) return;
  }
}

}  // namespace

void Read_Activity_Records(const std::string& first_line, Activity_Section_Source& source, Int16 activity_limit,
                           Int16 item_limit, Int32 key_number) {
  Section_Read s{source, activity_limit, item_limit};
  if (!Start_Section(s, key_number)) return;
  Read_Groups(s, first_line, [&](const Group& g) { return Take_Group(s, g); });
}

// ---- merging --------------------------------------------------------------------------------------

namespace {

struct Merge_Read {
  Section_Read& s;
  Activity_Merge_Maps& maps;
  Int16 file_activity = 0;  // the merged file's activities counted in file order
  Int16 file_items = 0;     // and its items
  Int16 columns = 0;        // the merged plan's columns, which the K-1 lines post into
  basic::Array1<Int16> matched{{0, kActivityTableTop}};
  bool duplicate = false, added_blank = false, too_many = false;
};

// The merged amounts would put worksheets in use that change others: the merge stops.
bool Takes_Worksheet(Merge_Read& m, Int16 ws) {
  gActivationCheckOnly = basic::True;
  Activate_Worksheet(basic::Str(ws));
  gActivationCheckOnly = 0;
  if (gAffectedWorksheets.Count() == 0) return true;
  gAffectedWorksheets.Clear();
  Show_Message(798, "^1Individual Activities");
  return m.s.fail(301);
}

bool Any_Taken(const std::vector<std::optional<double>>& v) {
  for (Int16 i = 1; i <= static_cast<Int16>(v.size()); ++i)
    if (Data_Column(i) && v[static_cast<size_t>(i - 1)].value_or(0) != 0) return true;
  return false;
}

// The amounts for the subworksheet s that a row of the open plan opens: a "Merged Amount" row.
bool Into_Merged_Amount_Row(Merge_Read& m, Int16 sub, const std::vector<std::optional<double>>& v) {
  Int16 row = 0, refused = 0;
  Add_Merged_Amount_Row(sub, row, refused, 0);
  if (refused) return m.s.fail(301);
  for (Int16 i = 1; i <= static_cast<Int16>(v.size()); ++i)
    if (const Int16 c = Data_Column(i)) Put_Cell_Value(sub, row, c, v[static_cast<size_t>(i - 1)].value_or(0));
  return true;
}

Int16 Subworksheet_In_Use(const Pair_List& pairs, Int16 row) {
  const Int16 sub = pairs.Find_Second(row);
  return sub >= gFirstCustomWs && sub <= gLastCustomWs && gWorksheetInUse(sub) < 0 ? sub : Int16{0};
}

// The plan's own amounts of a K-1 line of activity `a` (in the columns they moved to) leave the
// line's target row and the < 10% owners' totals, and the block holds none there.
void Take_Line_Out_Of_Target(Int16 a, Int16 block, Int16 number) {
  if (block == 0) return;
  const bool small_owner = gActivityFlags(a, 3) == 2;
  const Int16 target = gK1LineTargets(number);
  const Int16 tw = static_cast<Int16>(target / 100), tr = static_cast<Int16>(target % 100);
  const Int16 old_columns = static_cast<Int16>(gOldNumCases * gOldNumYears);
  for (Int16 i = 1; i <= old_columns && i <= gOldToNewColumn.UBound(); ++i) {
    const Int16 j = gOldToNewColumn(i);
    if (j < 1 || j > kActivityColumns) continue;
    const double held = gK1Blocks(block, j, number);
    if (tw >= 1 && tr >= 1) Put_Cell_Value(tw, tr, j, Cell_Value(tw, tr, j) - held);
    if (small_owner) gUnder10OwnerTotals(number, j) -= held;
    gK1Blocks(block, j, number) = 0;
  }
}

// The block holds an amount of the line in a column the merged file fills.
bool Block_Has_Amount_In_Merged_Columns(const Section_Read& s, Int16 block, Int16 number) {
  if (block == 0) return false;
  for (Int16 i = 1; i <= s.columns; ++i)
    if (const Int16 c = Data_Column(i))
      if (gK1Blocks(block, c, number) != 0) return true;
  return false;
}

std::string Upper(std::string t) {
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return basic::Trim(t);
}

bool Merge_Group(Merge_Read& m, const Group& g) {
  Section_Read& s = m.s;
  ++m.file_activity;
  const Int16 first_file_item = static_cast<Int16>(m.file_items + 1);
  m.file_items = static_cast<Int16>(m.file_items + g.items.size());
  // An activity with neither K-1 lines, codes nor items brings nothing.
  if (!g.has_content()) return true;
  // 1. The plan's activity of the same description, flags and PTP id that no earlier activity of the
  // file took; else a new one.
  Int16 a = 0;
  if (g.description.empty()) {
    m.added_blank = true;
  } else {
    for (Int16 p = 1; p <= std::min<Int16>(gActivityCount, kMaxActivities) && a == 0; ++p) {
      std::string text;
      Get_Activity_Text(p, 1, text);
      bool same = Upper(text) == Upper(g.description) && gActivityPtpId(p) == g.ptp;
      for (Int16 f = 1; f <= 7 && same; ++f) same = gActivityFlags(p, f) == g.flags[f];
      if (!same) continue;
      if (m.matched(p)) m.duplicate = true;
      else a = p;
    }
  }
  if (a == 0) {
    if (gActivityCount + 1 > s.activity_limit || gActivityCount + 1 > kMaxActivities) {
      m.too_many = true;
      return s.fail(299);
    }
    a = ++gActivityCount;
  }
  m.matched(a) = basic::True;
  // 3. Its description and type.
  Set_Activity_Text(a, 1, g.description);
  for (Int16 f = 1; f <= 7; ++f) gActivityFlags(a, f) = g.flags[f];
  gActivityPtpId(a) = g.ptp;
  // 4. Its K-1 lines in the columns the merged file fills: every line takes the file's amounts there,
  // 0 where the file has none (or marks one not applicable), so that none of the plan's amounts
  // stays in a column the merged file now owns.
  if (g.k1) {
    if (m.file_activity <= m.maps.activity.UBound()) m.maps.activity(m.file_activity) = a;
    Int16 block = 0;
    Get_K1_Block(a, block);
    if (block == 0) Alloc_K1_Block(a, block);
    std::vector<std::vector<std::optional<double>>> amounts(kK1Lines + 1,
                                                            std::vector<std::optional<double>>(s.columns, 0.0));
    std::vector<bool> moved(kK1Lines + 1, false);
    for (const Group::Line& line : g.lines) {
      for (size_t i = 0; i < line.values.size() && i < amounts[line.number].size(); ++i)
        amounts[line.number][i] = line.values[i].value_or(0);
      if (line.moved) moved[line.number] = true;
    }
    for (Int16 number = 1; number <= kK1Lines; ++number) {
      const auto& values = amounts[number];
      const bool merged = Any_Taken(values);
      if (merged && !Takes_Worksheet(m, static_cast<Int16>(gK1LineTargets(number) / 100))) return false;
      if (const Int16 sub = Subworksheet_In_Use(gItemPaths(a), static_cast<Int16>(number + 1))) {
        // The line's subworksheet in the open plan takes the merged amounts on a row of their own,
        // and the line becomes that subworksheet's total again at the end of the merge: what the
        // line posted in the plan's own columns leaves its row until then.
        if (merged && !Into_Merged_Amount_Row(m, sub, values)) return false;
        Take_Line_Out_Of_Target(a, block, number);
        continue;
      }
      // A line that neither the file nor the plan fills in the merged columns is left alone.
      if (!merged && !Block_Has_Amount_In_Merged_Columns(s, block, number)) continue;
      Group::Line line;
      line.number = number;
      line.values = values;
      Line_Into_Buffer(s, block, line);
      if (moved[number]) gLogK1Line = basic::True;
      Log_Row_Sign_Fixes(a, number, m.columns, block);
    }
  }
  // The activity's copies of worksheets 188 and 187 and its codes, in the merged columns.
  Take_Stores_And_Codes(s, g, a);
  // 6. Items: each takes the first item of the activity of the same Type and disposition that no
  // other took, else a new item after the activity's last (the plan keeps its items in the order
  // of their activities).
  std::vector<Int16> taken;
  for (size_t e = 0; e < g.items.size(); ++e) {
    const Group::Item& item = g.items[e];
    Int16 slot = 0, last = 0, later = 0;
    for (Int16 k = 1; k <= gActivityItemCount; ++k) {
      if (later == 0 && gItemActivity(k) > a) later = k;
      if (gItemActivity(k) != a) continue;
      last = k;
      if (slot == 0 && gItemFlags(k, 1) == item.type && gItemFlags(k, 2) == item.sold &&
          std::find(taken.begin(), taken.end(), k) == taken.end())
        slot = k;
    }
    if (slot == 0) {
      if (gActivityItemCount + 1 > kMaxActivities) return s.fail(300);
      slot = last != 0 ? static_cast<Int16>(last + 1)
             : later != 0 ? later
                          : static_cast<Int16>(gActivityItemCount + 1);
      // The items after it move up one slot, and so do the places the merge gave them.
      const Int16 keep = gCurrentActivity;
      gCurrentActivity = a;
      Int16 done = 0;
      // The merged file's notes keep the file's windows: the end of the merge maps them.
      std::vector<Int16> file_note_items;
      for (int n = Merge_Plan_Notes() + 1; n <= Notes_Upper(); ++n) file_note_items.push_back(gNotes(n).Item);
      Insert_Activity_Item(slot, done);
      for (size_t n = 0; n < file_note_items.size(); ++n) gNotes(static_cast<long>(Merge_Plan_Notes() + 1 + n)).Item = file_note_items[n];
      gCurrentActivity = keep;
      if (!done) return s.fail(301);
      for (Int16 i = m.maps.item.LBound(); i <= m.maps.item.UBound(); ++i)
        if (m.maps.item(i) >= kFirstItemWindow - 1 + slot) ++m.maps.item(i);
      for (Int16& t : taken)
        if (t >= slot) ++t;
    }
    taken.push_back(slot);
    const Int16 map_index = static_cast<Int16>(first_file_item + e - 1);
    if (map_index >= m.maps.item.LBound() && map_index <= m.maps.item.UBound())
      m.maps.item(map_index) = static_cast<Int16>(kFirstItemWindow - 1 + slot);
    Set_Activity_Text(slot, 2, item.description);
    gItemActivity(slot) = a;
    gItemFlags(slot, 1) = item.type;
    gItemFlags(slot, 2) = item.sold;
    const Int16 window = static_cast<Int16>(kFirstItemWindow - 1 + slot);
    gWorksheetInUse(window) = -1;
    // Every block takes the file's amounts in the merged columns, 0 where the file has no line for
    // it (the writer leaves out a block without amounts), so that none of the plan's amounts stays
    // in a column the merged file now owns.
    for (Int16 b = 1; b <= 4; ++b) {
      std::vector<double> amounts = item.values[b];
      amounts.resize(static_cast<size_t>(s.columns), 0.0);
      std::vector<std::optional<double>> v(amounts.begin(), amounts.end());
      for (Int16 i = 1; i <= s.columns; ++i)
        if (const Int16 c = Data_Column(i)) gActivityValues(slot, b, c) = amounts[static_cast<size_t>(i - 1)];
      if (!Any_Taken(v)) continue;
      if (!Takes_Worksheet(m, g.ptp != 0 ? Int16{29} : Int16{28})) return false;
      if (const Int16 sub = Subworksheet_In_Use(gWsFeedPairs(window), b))
        if (!Into_Merged_Amount_Row(m, sub, v)) return false;
    }
  }
  return true;
}

}  // namespace

void Read_Merged_Activity_Records(const std::string& first_line, Activity_Section_Source& source,
                                  Int16 activity_limit, Int16 item_limit, Int32 key_number, Int16 columns,
                                  Activity_Merge_Maps& maps) {
  Section_Read s{source, activity_limit, item_limit};
  if (!Start_Section(s, key_number)) return;
  Merge_Read m{s, maps};
  m.columns = std::clamp<Int16>(columns, 1, kActivityColumns);
  Read_Groups(s, first_line, [&](const Group& g) { return Merge_Group(m, g); });
  // One notice for the whole section.
  if (s.failed) Show_Message(m.too_many ? 805 : 806, "");
  else if (m.duplicate) Show_Message(796, "");
  else if (m.added_blank) Show_Message(797, "");
}
