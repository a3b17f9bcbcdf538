// The activities block of a plan file: one group per activity, opened by "IA", holding the
// activity's description, type flags and PTP id, its K-1 lines ("NP"), its copies of worksheets
// 188 ("NW") and 187 ("PD", "PW"), its per-column codes ("PS") and its items ("PI"). The block
// ends with an empty line.
#include "kvwin/activities/KVACTREC.h"

#include <algorithm>
#include <cmath>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1SIGN.h"
#include "kvwin/common/KVUTIL32.h"
#include "kvwin/common/KVFILEIO.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/files/KVFILOLD.h"
#include "kvwin/files/KVRECORD.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"

using basic::Int16;
using basic::Int32;

namespace {

constexpr Int16 kStoreRows = 20;  // rows of the worksheet 187 and 188 copies

bool Saved_Row_Type(Int16 t) { return t == 0 || t == 5 || t == 6 || t == 8 || t == 9; }

std::string Trim_Right(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}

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

}  // namespace

std::vector<std::string> Activity_Section_Lines() {
  std::vector<std::string> out;
  const Int16 columns = std::clamp<Int16>(gColumnCount, 1, kActivityColumns);
  for (Int16 a = 1; a <= std::min<Int16>(gActivityCount, kMaxActivities); ++a) {
    if (gActivityFlags(a, 4) == 0) continue;
    out.push_back("IA");
    std::string description;
    Get_Activity_Text(a, 1, description);
    out.push_back(Trim_Right(description));
    std::string attributes;
    for (Int16 f : {4, 1, 2, 3, 5, 6, 7}) attributes += Signed_Blank(gActivityFlags(a, f));
    out.push_back(attributes + "," + Encode_Compact_Number(gActivityPtpId(a)));
    Int16 block = 0;
    Get_K1_Block(a, block);
    if (block != 0) {
      out.push_back("NP");
      for (Int16 line = 1; line <= kK1Lines; ++line) {
        // Every line is written, 7 (the qualified dividends, typed like any other line) included.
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
    }
    if (gWorksheetInUse(188) < 0) {
      out.push_back("NW");
      Store_Rows(out, gItemStore188, 188, a, columns);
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
      for (Int16 c = 1; c <= columns; ++c) line += Field_Number(gItemColumnCodes(a, c));
      out.push_back(line);
    }
    for (Int16 slot = 1; slot <= std::min<Int16>(gActivityItemCount, kMaxActivities); ++slot) {
      if (gItemActivity(slot) != a || gItemFlags(slot, 1) == 0) continue;
      out.push_back("PI");
      std::string text;
      Get_Activity_Text(slot, 2, text);
      out.push_back(Trim_Right(text));
      out.push_back(Field_Number(gItemFlags(slot, 1)) + Field_Number(gItemFlags(slot, 2)));
      // The four amount rows (rows 2 to 5 of the item worksheet); the first always.
      for (Int16 part = 1; part <= 4; ++part) {
        std::vector<double> v(static_cast<size_t>(columns));
        for (Int16 c = 1; c <= columns; ++c) v[static_cast<size_t>(c - 1)] = gActivityValues(slot, part, c);
        if (part == 1 || Any_Nonzero(v))
          out.push_back(Value_Line(static_cast<long long>(slot + kFirstItemWindow - 1) * 100 + part, v));
      }
    }
  }
  if (!out.empty()) out.push_back("");
  return out;
}

namespace {

// One read of the block: the lines come from the source, a fault names its message.
struct Section_Read {
  Activity_Section_Source& source;
  Int16 activity_limit, item_limit;
  Int16 columns = 1;
  Int32 key_number = 0;  // the file's EK key number, 0 without one
  Int16 activity = 0;  // the group being read
  Int16 item = 0;      // the item being read
  bool passive_mark = false;  // the group being read has its "PD" line (or items)
  bool remap_items = false;   // the item value lines name no item worksheet: each goes to its item
  enum class Rows { None, K1, Ws188, Ws187, Item } rows = Rows::None;
  bool failed = false;

  bool fail(Int16 message) {
    gBadLineText.clear();
    std::string entry, type_line, title, body;
    Message_Text(message, entry);
    Split_Message_Entry(entry, type_line, title, body);
    gBadLineText = body;
    gLastDevError = 62;
    failed = true;
    return false;
  }
  bool next(std::string& line) {
    if (!source.Next_Line(line)) return fail(301);
    while (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  }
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

// A group without its "PD" line is a nonpassive activity, whatever its attribute line said.
void End_Group(Section_Read& s) {
  if (s.activity != 0 && !s.passive_mark && gActivityFlags(s.activity, 4) == 2) gActivityFlags(s.activity, 4) = 1;
}

bool Group_Head(Section_Read& s) {
  End_Group(s);
  if (gActivityCount + 1 > s.activity_limit || gActivityCount + 1 > kMaxActivities) return s.fail(299);
  const Int16 a = ++gActivityCount;
  s.activity = a;
  s.item = 0;
  s.passive_mark = false;
  s.rows = Section_Read::Rows::None;
  std::string description, attributes;
  if (!s.next(description) || !s.next(attributes)) return false;
  description = Trim_Right(description);
  if (!description.empty()) Set_Activity_Text(a, 1, description);
  const size_t comma = attributes.find(',');
  if (comma == std::string::npos) return s.fail(301);
  auto flags = Parse_Value_Line(std::string_view(attributes).substr(0, comma));
  // Passive or MAPRRA, Active Real Estate, Pre-Enactment, < 10% Owner and PTP; Material Real
  // Estate from 1993.3 on; Trade or Business from 2013.1 on.
  std::vector<Int16> order = {4, 1, 2, 3, 5};
  if (gFileVersion >= 1993.3f) order.push_back(6);
  if (gFileVersion >= 2013.1f) order.push_back(7);
  // (Numbers after those a version wrote, up to the seven of this version, are passed over.)
  if (!flags || flags->size() < order.size() || flags->size() > 7) return s.fail(301);
  for (size_t i = 0; i < order.size(); ++i) {
    Int16 f = 0;
    // A < 10% Owner answer written as 99 takes the Passive or MAPRRA answer.
    if (order[i] == 3 && (*flags)[i] == 99) f = gActivityFlags(a, 4);
    else if (!Whole((*flags)[i], -1, 2, f)) return s.fail(301);
    gActivityFlags(a, order[i]) = f;
  }
  if (gFileVersion < 1993.3f) gActivityFlags(a, 6) = gActivityFlags(a, 4) == 2 ? Int16{1} : Int16{-1};
  if (gFileVersion < 2013.1f) gActivityFlags(a, 7) = gActivityFlags(a, 6) == 2 ? Int16{2} : Int16{-1};
  // Trade or Business is asked of a passive material real estate activity only.
  if (!(gActivityFlags(a, 4) == 2 && gActivityFlags(a, 6) == 2)) gActivityFlags(a, 7) = -1;
  // The PTP identifier's code may hold any character, a comma and blanks among them.
  const std::string code = attributes.substr(comma + 1);
  if (code.size() > 3) return s.fail(301);
  gActivityPtpId(a) = Decode_Compact_Number(code);
  // An activity with a PTP id is a passive publicly traded partnership.
  if (gActivityPtpId(a) != 0) {
    for (Int16 f : {1, 6, 7}) gActivityFlags(a, f) = -1;
    gActivityFlags(a, 4) = gActivityFlags(a, 5) = 2;
  }
  return true;
}

bool Item_Head(Section_Read& s) {
  if (gActivityItemCount + 1 > s.item_limit || gActivityItemCount + 1 > kMaxActivities) return s.fail(300);
  const Int16 k = ++gActivityItemCount;
  s.item = k;
  s.rows = Section_Read::Rows::Item;
  std::string description, codes;
  if (!s.next(description) || !s.next(codes)) return false;
  auto n = Parse_Value_Line(codes);
  Int16 type = 0, sold = 0;
  if (!n || n->size() != 2 || !Whole((*n)[0], 0, 32767, type) || !Whole((*n)[1], -1, 2, sold)) return s.fail(301);
  // The Type codes of older files in this version's numbering; older capital gain Types have the
  // capital gain worksheets checked after the load.
  type = Old_Row_Move(type);
  if (gFileVersion < 1997.2f && (type == 4 || type == 6 || type == 8 || type == 10)) gOldItemTypesSeen = basic::True;
  if (type == 0) type = 2;
  if (sold == 0) sold = 1;
  // Items belong to a passive activity.
  s.passive_mark = true;
  gActivityFlags(s.activity, 4) = 2;
  gItemActivity(k) = s.activity;
  gItemFlags(k, 1) = type;
  gItemFlags(k, 2) = sold;
  description = Trim_Right(description);
  if (!description.empty()) Set_Activity_Text(k, 2, description);
  return true;
}

// The blank-separated fields of a value line.
std::vector<std::string> Line_Fields(const std::string& line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) break;
    size_t j = line.find(' ', i);
    if (j == std::string::npos) j = line.size();
    out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

bool Value_Row(Section_Read& s, const std::string& line) {
  const std::vector<std::string> fields = Line_Fields(line);
  // The key and one amount per plan column.
  if (fields.size() != static_cast<size_t>(s.columns) + 1) return s.fail(301);
  std::vector<double> n;
  for (const std::string& f : fields) {
    auto v = Parse_Field_Number(f);
    if (!v) return s.fail(301);
    n.push_back(*v);
  }
  Int16 key = 0;
  const double k = n[0];
  if (!(k >= 0 && k <= 99999) || k != std::floor(k)) return s.fail(301);
  const long long big = static_cast<long long>(k);
  auto value = [&](Int16 i) { return n[static_cast<size_t>(i)]; };
  const Int16 a = s.activity;
  switch (s.rows) {
    case Section_Read::Rows::K1: {
      // The line in this version's numbering; a line of an older layout that moved to the activity
      // items worksheet waits in the K-1 line log for the conversions at the end of the load.
      Int16 moved_to = 64;
      if (gFileRevision == 0) {
        if (!Whole(k, 1, kK1Lines, key)) return s.fail(301);
      } else {
        Int16 old_line = 0;
        if (!Whole(k, 0, 99, old_line)) return s.fail(301);
        kvutil32::GETNEWNR(gFileRevision, 64, old_line, moved_to, key);
        if (key < 0 || key > kK1Lines) return s.fail(301);
        if (key == 0 || key == 7) return true;
      }
      Int16 block = 0;
      Get_K1_Block(a, block);
      if (block == 0) Alloc_K1_Block(a, block);
      if (block == 0) {
        // No block free: the line is not taken, and the user is told.
        Log_Row_Sign_Fixes(a, key, gColumnCount, block);
        return true;
      }
      Int16 count = 0;
      Get_K1_Line_Values(block, key, gK1LineBuffer, count);
      // A column written as the not-applicable mark (1D-03) holds no amount: it keeps its value.
      for (Int16 i = 1; i <= s.columns; ++i)
        if (const Int16 c = Data_Column(i))
          if (fields[static_cast<size_t>(i)].find("D-03") == std::string::npos) gK1LineBuffer(c) = value(i);
      // The signs fitted to the line's rule; the line into its block and its amounts into the row
      // it posts to, whose values a file does not keep.
      if (moved_to == kActivityItemsWs) gLogK1Line = basic::True;
      Log_Row_Sign_Fixes(a, key, s.columns, block);
      return true;
    }
    case Section_Read::Rows::Ws188:
    case Section_Read::Rows::Ws187: {
      const Int16 ws = s.rows == Section_Read::Rows::Ws188 ? Int16{188} : Int16{187};
      // The row in this version's numbering; a row that is no longer on the worksheet is passed over.
      if (gFileRevision == 0) {
        if (!Whole(k, 1, kStoreRows, key)) return s.fail(301);
      } else {
        Int16 old_row = 0, moved_to = ws;
        if (!Whole(k, 0, 99, old_row)) return s.fail(301);
        kvutil32::GETNEWNR(gFileRevision, ws, old_row, moved_to, key);
        if (key < 1) return true;
        if (key > kStoreRows) return s.fail(301);
      }
      // A calculated row keeps what the calculation gives it.
      Int16 type = 0;
      Get_Row_Type(ws, key, type);
      if (type == 1) return true;
      auto& store = s.rows == Section_Read::Rows::Ws188 ? gItemStore188 : gItemStore187;
      for (Int16 i = 1; i <= s.columns; ++i)
        if (const Int16 c = Data_Column(i)) store(a, key, c) = value(i);
      return true;
    }
    case Section_Read::Rows::Item: {
      // (item worksheet) x 100 + amount row. The amounts are the item's being read, whichever item
      // worksheet the line names: the file's numbering of the items is not kept. A line that names
      // no item worksheet is refused, but in the files of 1999.2 to 2001.1 without a key, which
      // wrote other numbers there: from that line on every value line goes to its item.
      Int16 ws = 0;
      Map_File_Worksheet_Number(static_cast<Int16>(big / 100), ws);
      if (s.remap_items || ws < kFirstItemWindow || ws > gLastItemWindow) {
        if (s.key_number != 0 || gFileVersion < 1999.2f || gFileVersion > 2001.1f) return s.fail(301);
        s.remap_items = true;
      }
      gWorksheetInUse(static_cast<Int16>(s.item + kFirstItemWindow - 1)) = -1;
      const long long part = big % 100;
      if (part < 1 || part > 4) return s.fail(301);
      for (Int16 i = 1; i <= s.columns; ++i)
        if (const Int16 c = Data_Column(i)) gActivityValues(s.item, static_cast<Int16>(part), c) = value(i);
      return true;
    }
    case Section_Read::Rows::None: break;
  }
  return s.fail(301);
}

bool Codes_Line(Section_Read& s, const std::string& text) {
  auto n = Parse_Value_Line(text);
  if (!n || n->size() > static_cast<size_t>(s.columns)) return s.fail(301);
  for (Int16 i = 1; i <= static_cast<Int16>(n->size()); ++i) {
    Int16 code = 0;
    if (!Whole((*n)[static_cast<size_t>(i - 1)], -32768, 32767, code)) return s.fail(301);
    if (const Int16 c = Data_Column(i)) gItemColumnCodes(s.activity, c) = code;
  }
  return true;
}

}  // namespace

void Read_Activity_Records(const std::string& first_line, Activity_Section_Source& source, Int16 activity_limit,
                           Int16 item_limit, Int32 key_number) {
  gLoadHasActivitySection = basic::True;
  gLoadHasActivities = basic::True;
  Section_Read s{source, activity_limit, item_limit};
  s.key_number = key_number;
  s.columns = std::clamp<Int16>(gColumnCount, 1, kActivityColumns);
  std::string line = first_line;
  while (!s.failed) {
    while (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) {  // the end of the block
      End_Group(s);
      return;
    }
    const std::string tag = line.substr(0, std::min<size_t>(2, line.size()));
    const char lead = line[0];
    if (lead == ' ' || lead == '-' || lead == '.' || (lead >= '0' && lead <= '9')) {
      if (!Value_Row(s, line)) return;
    } else if (tag == "IA") {
      if (!Group_Head(s)) return;
    } else if (s.activity == 0) {
      s.fail(301);
      return;
    } else if (tag == "NP") {
      s.rows = Section_Read::Rows::K1;
    } else if (tag == "NW") {
      // The activities' copies of worksheet 188 (and below of 187) put that worksheet in use.
      s.rows = Section_Read::Rows::Ws188;
      gWorksheetInUse(188) = -1;
    } else if (tag == "PD") {
      s.rows = Section_Read::Rows::None;
      s.passive_mark = true;
    } else if (tag == "PW") {
      s.rows = Section_Read::Rows::Ws187;
      gWorksheetInUse(187) = -1;
    } else if (tag == "PS") {
      s.rows = Section_Read::Rows::None;
      if (!Codes_Line(s, line.substr(2))) return;
    } else if (tag == "PI") {
      if (!Item_Head(s)) return;
    } else {
      s.fail(301);
      return;
    }
    if (!source.Next_Line(line)) {
      s.fail(301);  // the block did not end before the end of the file
      return;
    }
  }
}
