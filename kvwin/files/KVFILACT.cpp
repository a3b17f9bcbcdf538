// The activity blocks of files written before the activities section: "PA" (activities and their
// type flags), "NP" (K-1 line values), "PS" (per-column codes) and "PI" (activity items and their
// amounts). Each block is its tagged first line and the untagged lines after it, to an empty line.
#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1SIGN.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/common/KVUTIL32.h"
#include "kvwin/files/KVFILCTX.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/files/KVFILOLD.h"
#include "kvwin/files/KVRECORD.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/KVSPECS.h"

using basic::Int16;
using basic::Int32;

Int16 gLoadHasActivities = 0;
KV_WORKING_STATE(gLoadHasActivities);
basic::Array1<double> gK1LoadValues{{1, kActivityColumns}};
KV_WORKING_STATE(gK1LoadValues);

namespace reader {
namespace {

std::string Field(std::string& text, const char* delimiters = " ,") {
  std::string f;
  const Int16 saved = gCommaFieldMode;
  gCommaFieldMode = 0;
  Next_Comma_Field(text, delimiters, f);
  gCommaFieldMode = saved;
  return f;
}

// A number field: blank and comma delimited; an empty field is 0; anything else that is not a
// number leaves the line refused.
bool Number(std::string& text, double& v) {
  const std::string f = basic::Trim(Field(text));
  if (f.empty()) {
    v = 0;
    return true;
  }
  auto n = Parse_Value_Line(f);
  if (!n || n->size() != 1 || !std::isfinite((*n)[0])) return false;
  v = (*n)[0];
  return true;
}

// A whole number (half to even) within lo..hi.
// An amount of a K-1 line or an item: a number the activities block can hold and write back
// (Is_Activity_Amount); a larger one leaves the line refused as damaged.
bool Amount(std::string& text, double& v) { return Number(text, v) && Is_Activity_Amount(v); }

bool Whole(std::string& text, long long lo, long long hi, long long& out) {
  double v = 0;
  if (!Number(text, v) || !(v >= static_cast<double>(lo) - 0.5 && v <= static_cast<double>(hi) + 0.5)) return false;
  out = static_cast<long long>(std::nearbyint(v));
  return out >= lo && out <= hi;
}

bool Flag(std::string& text, Int16& flag) {
  long long v = 0;
  if (!Whole(text, -1, 2, v)) return false;
  flag = static_cast<Int16>(v);
  return true;
}

// The data column of file column i, 0 when its values are not taken.
Int16 Data_Column(Int16 i) {
  if (gLoadSkipColumn(i)) return 0;
  const Int16 c = gLoadColumnMap(i);
  return c >= 1 && c <= kActivityColumns ? c : 0;
}

bool Columns_Fit() { return gColumnCount >= 1 && gColumnCount <= kActivityColumns; }

// The plan's activity that the file's activity number names (its last "PA" line), 0 when none
// does.
Int16 Activity_Place(const Read& r, long long number) {
  for (auto it = r.old_activity_places.rbegin(); it != r.old_activity_places.rend(); ++it)
    if (it->first == number) return it->second;
  return 0;
}

void PA_Line(Read& r, std::string text) {
  if (!gPlanDataReset && !gMergeMode) {
    Reset_Plan_Data_For_Load();
    gPlanDataReset = basic::True;
  }
  Default_Column_Count();
  if (basic::Trim(text).empty()) {
    gReaderState = 1;
    return;
  }
  gReaderState = 6;
  gLoadHasActivities = basic::True;
  const float v = gFileVersion;
  long long n = 0;
  if (!Whole(text, 0, 32767, n)) return Bad_File(r, 301);
  if (gActivityCount + 1 > r.activity_limit || n > r.activity_limit) return Bad_File(r, 299);
  if (n < 1) return Bad_File(r, 301);
  // An activity's number is its key in the file, not its place: the plan's activities are the
  // lines of the block in their order (whose numbers every version wrote as 1, 2, ...), so that an
  // activity of another number is neither lost nor written as an empty one. The lines after it
  // that name its number are its own, up to another activity of that number.
  ++gActivityCount;
  r.old_activity_places.emplace_back(n, gActivityCount);
  Int16 flag[8] = {};
  if (!Flag(text, flag[1]) || !Flag(text, flag[2])) return Bad_File(r, 301);
  if (v >= 1992.1f && !Flag(text, flag[3])) return Bad_File(r, 301);
  if (v >= 1992.2f) {
    if (!Flag(text, flag[4]) || !Flag(text, flag[5])) return Bad_File(r, 301);
    // An activity is passive or nonpassive: one of another Passive or MAPRRA answer is nonpassive,
    // as the activities block of its save reads it (an activity of no answer was left out of it).
    if (flag[4] != 2) flag[4] = 1;
  } else {
    flag[4] = 2;
    flag[5] = 1;
  }
  if (v >= 1993.3f) {
    if (!Flag(text, flag[6])) return Bad_File(r, 301);
  } else {
    flag[6] = flag[4] == 2 ? 1 : -1;
  }
  flag[7] = flag[4] == 2 && flag[6] == 2 ? 2 : -1;
  // The PTP id runs to the first "_"; a field that begins with "_" is no id but the description.
  std::string ptp;
  const size_t start = text.find_first_not_of(" \t");
  if (start != std::string::npos && text[start] == '_') {
    text.erase(0, start + 1);
  } else {
    const size_t bar = text.find('_');
    ptp = text.substr(0, bar);
    text = bar == std::string::npos ? std::string() : text.substr(bar + 1);
  }
  const Int16 a = gActivityCount;
  const Int32 id = Decode_Compact_Number(basic::Trim(ptp));
  if (!Is_Compact_Number(id)) return Bad_File(r, 301);
  gActivityPtpId(a) = id;
  const std::string description = basic::Trim(text);
  if (!description.empty()) Set_Activity_Text(a, 1, description);
  if (flag[3] == 0) flag[3] = 2;
  if (gActivityPtpId(a) != 0) {
    flag[1] = flag[6] = flag[7] = -1;
    flag[4] = flag[5] = 2;
  }
  for (Int16 f = 1; f <= 7; ++f) gActivityFlags(a, f) = flag[f];
}

void NP_Line(Read& r, const std::string& line) {
  if (basic::Trim(line).empty()) {
    gReaderState = 1;
    return;
  }
  gReaderState = 9;
  if (!Columns_Fit()) return Bad_File(r, 301);
  const Int16 c = gColumnCount;
  // The line form (a key and c values) and the target form (an activity, a target row and c
  // values) are told apart by the number of fields.
  std::string text = line;
  int fields = 0;
  while (!basic::Trim(text).empty()) {
    Field(text);
    ++fields;
  }
  text = line;
  long long activity = 0;
  Int16 k1_line = 0;
  bool held_back = false;
  if (fields <= c + 1) {
    long long key = 0;
    if (!Whole(text, 0, 99999, key)) return Bad_File(r, 301);
    activity = key / 100;
    Int16 ws = 0, row = 0;
    // The file's row of the K-1 worksheet, whose rows 2 to 63 are the lines 1 to 62.
    Current_Place(64, static_cast<Int16>(key % 100), ws, row);
    if (ws == 64) {
      k1_line = static_cast<Int16>(row - 1);
    } else if (ws == kActivityItemsWs && row >= 1 && row <= kK1Lines) {
      // A line of the 1997.2 layout that has no place of its own any more: it waits in the K-1
      // line log for the capital gain conversion at the end of the load.
      k1_line = row;
      held_back = true;
    }
  } else {
    long long target = 0;
    if (!Whole(text, 0, 99999, activity) || !Whole(text, 0, 99999, target)) return Bad_File(r, 301);
    Int16 ws = 0, row = 0;
    Current_Place(static_cast<Int16>(target / 100), static_cast<Int16>(target % 100), ws, row);
    Find_K1_Line_For_Row(ws, row, k1_line);
    // The self-employment earnings (lines 33 and 34) were posted onto Other SE Income 2 of the
    // self-employment worksheet, where they counted as income beside the ordinary business income;
    // a file that names that row holds those lines, which now post onto the SE Earnings Adjustment
    // rows.
    if (k1_line == 0 && ws == 24 && row == 4) k1_line = kK1SeEarningsTaxpayer;
    if (k1_line == 0 && ws == 24 && row == 13) k1_line = kK1SeEarningsSpouse;
  }
  // No K-1 line posts to the row, or the line names an activity that the file does not hold.
  const Int16 a = Activity_Place(r, activity);
  if (a < 1 || k1_line < 1 || k1_line > kK1Lines) return Bad_File(r, 301);
  Int16 block = 0;
  Get_K1_Block(a, block);
  if (block == 0) Alloc_K1_Block(a, block);
  if (block < 1 || block > kActivityTableTop) return Bad_File(r, 301);
  Int16 count = 0;
  Get_K1_Line_Values(block, k1_line, gK1LineBuffer, count);
  for (Int16 i = 1; i <= c; ++i) {
    double v = 0;
    if (!Amount(text, v)) return Bad_File(r, 301);
    if (const Int16 col = Data_Column(i)) gK1LineBuffer(col) = v;
  }
  // The line's signs are fitted to its rule; it goes into the block and its amounts into the row
  // it posts to (a file keeps no values of a posted row), or into the K-1 line log.
  if (held_back) gLogK1Line = basic::True;
  Log_Row_Sign_Fixes(a, k1_line, c, block);
  gSignRulesPending = basic::True;
}

void PS_Line(Read& r, const std::string& line) {
  if (basic::Trim(line).empty()) {
    gReaderState = 1;
    return;
  }
  gReaderState = 8;
  if (!Columns_Fit()) return Bad_File(r, 301);
  std::string text = line;
  long long number = 0;
  if (!Whole(text, 1, kMaxActivities, number)) return Bad_File(r, 301);
  // The codes of an activity the file does not hold.
  const Int16 a = Activity_Place(r, number);
  if (a < 1) return Bad_File(r, 301);
  // A code is the activity's "Sold this year (Y/N)" answer of the column: 2 Yes, 1 No, 0 none,
  // as the sold flag of an item's header. The activities block the plan is saved in has no room
  // for a code below 0 either: its codes follow one another with no blank before a minus sign.
  for (Int16 i = 1; i <= gColumnCount; ++i) {
    long long code = 0;
    if (!Whole(text, 0, 2, code)) return Bad_File(r, 301);
    if (const Int16 col = Data_Column(i)) gItemColumnCodes(a, col) = static_cast<Int16>(code);
  }
}

void PI_Line(Read& r, const std::string& line) {
  if (basic::Trim(line).empty()) {
    gReaderState = 1;
    return;
  }
  gReaderState = 7;
  std::string text = line;
  long long key = 0;
  if (!Whole(text, 0, 99999, key)) return Bad_File(r, 301);
  Int16 ws = 0;
  Map_File_Worksheet_Number(static_cast<Int16>(key / 100), ws);
  const Int16 part = static_cast<Int16>(key % 100);
  const Int16 slot = static_cast<Int16>(ws - (kFirstItemWindow - 1));
  // The key names an item window, for the item's header as for its value rows: a line of another
  // worksheet has no place (the header would put that worksheet in use, the batch-input worksheet
  // or the display slot among them, which keep no rows of their own).
  if (slot < 1 || slot > kMaxActivities) return Bad_File(r, 301);
  if (part == 0) {
    if (gActivityItemCount + 1 > r.item_limit) return Bad_File(r, 300);
    const Int16 k = static_cast<Int16>(gActivityItemCount + 1);
    long long activity = 0, type = 0, sold = 1;
    // The Type code as the activities block takes it: no code is below 0.
    if (!Whole(text, 0, kMaxActivities, activity) || !Whole(text, 0, 32767, type)) return Bad_File(r, 301);
    if (gFileVersion >= 1992.1f) {
      if (!Whole(text, 0, 2, sold)) return Bad_File(r, 301);
      if (sold == 0) sold = 1;
    }
    Int16 current = Old_Row_Move(static_cast<Int16>(type));
    if (gFileVersion < 1997.2f && (current == 4 || current == 6 || current == 8 || current == 10))
      gOldItemTypesSeen = basic::True;
    // An item without a Type is an "Other Ordinary" one, as in the activities block and as a new
    // item starts: a slot of Type 0 holds no item, which the plan would lose at its save.
    if (current == 0) current = 2;
    // An item of an activity the file does not hold belongs to none (the end of the load drops it).
    const Int16 a = Activity_Place(r, activity);
    // An activity holds at most 12 items, as the activities block that the plan is saved in does:
    // a 13th is a damaged file, which would be saved as a plan that no longer opens.
    if (a >= 1) {
      Int16 items = 0;
      for (Int16 s = 1; s <= gActivityItemCount; ++s)
        if (gItemActivity(s) == a) ++items;
      if (items >= kMaxItemsPerActivity) return Bad_File(r, 301);
    }
    gActivityItemCount = k;
    gItemActivity(k) = a;
    gItemFlags(k, 1) = current;
    gItemFlags(k, 2) = static_cast<Int16>(sold);
    // The file keeps no row states: the item's value rows take those of a new item, as the items of
    // the activities block do.
    Default_Item_Row_States(k);
    Set_Activity_Text(k, 2, basic::Trim(Field(text)));
  } else {
    // A value row past the item's four has no place.
    if (part > 4 || !Columns_Fit()) return Bad_File(r, 301);
    for (Int16 i = 1; i <= gColumnCount; ++i) {
      double v = 0;
      if (!Amount(text, v)) return Bad_File(r, 301);
      if (const Int16 col = Data_Column(i)) gActivityValues(slot, part, col) = v;
    }
  }
  gWorksheetInUse(ws) = -1;
}

}  // namespace

bool Is_Old_Activity_Tag(const std::string& tag) {
  return Tag_Is(tag, "PA") || Tag_Is(tag, "NP") || Tag_Is(tag, "PS") || Tag_Is(tag, "PI");
}

void Old_Activity_Record(Read& r, const std::string& tag, const std::string& text) {
  if (Tag_Is(tag, "PA")) return PA_Line(r, text);
  if (Tag_Is(tag, "NP")) return NP_Line(r, text);
  if (Tag_Is(tag, "PS")) return PS_Line(r, text);
  PI_Line(r, text);
}

void Old_Activity_Line(Read& r, const std::string& line) {
  if (gLoadHasActivitySection || gMergeMode) return Bad_File(r, 301);
  switch (gReaderState) {
    case 6: return PA_Line(r, line);
    case 7: return PI_Line(r, line);
    case 8: return PS_Line(r, line);
    default: return NP_Line(r, line);
  }
}

}  // namespace reader
