// The K-1 lines of an activity and the copying of its K-1 block into a K-1 worksheet and back.

#include "kvwin/activities/KVK1ROWS.h"

#include <cmath>

#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPRTACT.h"

using basic::Int16;

namespace {

// The activity of an item window, and its K-1 block (taken when it has none); false when there
// is nothing to copy.
bool Activity_Block(Int16 window, Int16& activity, Int16& block, bool& fresh) {
  fresh = false;
  if (window < 214 || window > gLastItemWindow) return false;
  const Int16 n = static_cast<Int16>(window - 213);
  activity = gActivityViewFlags(1) != 0 ? n : gItemActivity(n);
  if (activity < 1 || activity > kMaxActivities) return false;
  block = gActivityK1Block(activity);
  if (block == 0) {
    Take_K1_Block(block);
    if (block == 0) return false;
    gActivityK1Block(activity) = block;
    fresh = true;
    // With its block the activity's K-1 lines go into the plan's file: its K-1 worksheet is in
    // use, as in the plan opened from that file.
    Mark_K1_Worksheet_In_Use(activity);
  }
  return true;
}

Int16 K1_Worksheet(Int16 worksheet) { return worksheet == kActivityItemsWs ? kActivityItemsWs : kK1ItemsWs; }

// The leading number of a field, rounded to a 16-bit integer; a number that does not fit is an
// overflow.
Int16 Field_Number(const std::string& field) {
  const double v = std::round(basic::Val(field));
  if (v < -32768.0 || v > 32767.0) basic::Raise(basic::errOverflow);
  return static_cast<Int16>(v);
}

}  // namespace

bool Split_K1_Line_Message(const std::string& text, K1_Line_Definition& line) {
  line = K1_Line_Definition{};
  std::string fields[5];
  size_t start = 0;
  for (auto& field : fields) {
    const size_t comma = text.find(',', start);
    if (comma == std::string::npos) return false;
    field = text.substr(start, comma - start);
    start = comma + 1;
  }
  line.target = Field_Number(fields[0]);
  const std::string rule = basic::Trim(fields[1]);
  line.rule = rule.empty() ? ' ' : rule[0];
  line.help_topic = Field_Number(fields[2]);
  line.row_kind = Field_Number(fields[3]);
  line.row_type = Field_Number(fields[4]);
  line.title = text.substr(start);
  return true;
}

void Init_K1_Row_Titles(Int16 first_row) {
  try {
    // 1.
    gWorksheetRowCount(kK1ItemsWs) = 63;
    gK1RowCodes.assign(63, ' ');
    gRowBlankWhenZero.Erase();
    // 2. Line n is message 408 + n; a message without its five fields is a fault of the message file.
    const Int16 rows_ws = gItemListingMode != 0 ? kActivityItemsWs : kK1ItemsWs;
    for (Int16 n = 1; n <= kK1Lines; ++n) {
      const Int16 r = static_cast<Int16>(first_row + n - 1);
      std::string text;
      Message_Text(static_cast<Int16>(408 + n), text);
      K1_Line_Definition line;
      if (!Split_K1_Line_Message(text, line)) basic::Raise(basic::errIllegalCall);
      gK1LineTargets(n) = line.target;
      if (r >= 1 && r <= static_cast<Int16>(gK1RowCodes.size())) gK1RowCodes[static_cast<size_t>(r - 1)] = line.rule;
      if (r >= gListRowKinds.LBound() && r <= gListRowKinds.UBound()) {
        gListRowKinds(r) = line.row_kind;
        gDynamicRowTitles(r) = line.title;
      }
      gRowTypes(rows_ws, r) = line.row_type;
    }
  } catch (const basic::RuntimeError& e) {
    std::string context;
    Report_Error(static_cast<Int16>(e.number()), e.line(), context);
  }
}

void Find_K1_Line_For_Row(Int16 worksheet, Int16 row, Int16& line) {
  line = 0;
  if (worksheet < 1 || worksheet > 213) return;
  const long code = static_cast<long>(worksheet) * 100 + row;
  for (Int16 n = 1; n <= kK1Lines; ++n) {
    if (gK1LineTargets(n) == code) {
      line = n;
      return;
    }
  }
}

Int16 Find_K1_Line_For_Row(Int16 worksheet, Int16 row) {
  Int16 line = 0;
  Find_K1_Line_For_Row(worksheet, row, line);
  return line;
}

bool K1_Row_Rule_Not_Applicable(char code, Int16 year) {
  switch (code) {
    case 'A': return year > 0 && year <= 1996;
    case 'B': return year > 0 && year <= 2004;
    case 'C': return year > 0 && year <= 2000;
    case 'D': return year > 0 && year <= 2002;
    case 'E': return year > 0 && year != 2003;
    case 'F': return year < 2005 || year > 2017;
    case 'G': return year < 2018 || year > 2025;
    default: return false;
  }
}

void Load_K1_Worksheet(Int16 window, Int16 first_row, Int16 worksheet) {
  Int16 activity = 0, block = 0;
  bool fresh = false;
  // 1.-2.
  if (!Activity_Block(window, activity, block, fresh)) return;
  const Int16 w = K1_Worksheet(worksheet);
  // 3.
  gWorksheetInUse(kK1ItemsWs) = -1;
  // 4.
  for (Int16 n = 1; n <= kK1Lines; ++n) {
    const Int16 r = static_cast<Int16>(first_row + n - 1);
    for (long c = gK1LineBuffer.LBound(); c <= gK1LineBuffer.UBound(); ++c) gK1LineBuffer(c) = 0;
    Int16 count = 0;
    if (fresh) Store_K1_Line_Values(block, n, gK1LineBuffer);
    else Get_K1_Line_Values(block, n, gK1LineBuffer, count);
    // Every line takes entries (line 7 is the qualified dividends, typed as the others are); on
    // the K-1 view a line that a subworksheet in use feeds stays a fed row, as the view first
    // showed it and as the plan opened from its file has it (a new layout of cases and years loads
    // the view again).
    gRowTypes(w, r) = 0;
    if (w == kK1ItemsWs) {
      const Int16 sub = gWsFeedPairs(kK1ItemsWs).Find_Second(r);
      if (sub >= gFirstCustomWs && sub <= gLastCustomWs && gWorksheetInUse(sub) < 0) gRowTypes(w, r) = rtFed;
    }
    const char code = r >= 1 && r <= static_cast<Int16>(gK1RowCodes.size()) ? gK1RowCodes[r - 1] : ' ';
    for (Int16 c = 1; c <= kActivityColumns; ++c) {
      double v = gK1LineBuffer(c);
      // The year rules hold on the K-1 worksheet, and on the items worksheet while it prints.
      if ((w == kK1ItemsWs || gPrintingActivities != 0) && K1_Row_Rule_Not_Applicable(code, gColumnYears(c)))
        v = basic::NotApplicableMark;
      gCellValues(w, r, c) = v;
    }
  }
}

void Save_K1_Worksheet(Int16 window, Int16 first_row, Int16 worksheet) {
  Int16 activity = 0, block = 0;
  bool fresh = false;
  if (!Activity_Block(window, activity, block, fresh)) return;
  const Int16 w = K1_Worksheet(worksheet);
  gWorksheetInUse(kK1ItemsWs) = -1;
  for (Int16 n = 1; n <= kK1Lines; ++n) {
    const Int16 r = static_cast<Int16>(first_row + n - 1);
    for (Int16 c = 1; c <= kActivityColumns; ++c) {
      const double v = gCellValues(w, r, c);
      gK1LineBuffer(c) = basic::Is_NA(v) || basic::Is_Blank_Mark(v) ? 0.0 : v;
    }
    Store_K1_Line_Values(block, n, gK1LineBuffer);
  }
}
