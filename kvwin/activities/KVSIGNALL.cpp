// Plan-wide sign enforcement: every row that a custom subworksheet in use feeds (the K-1 lines of
// every activity, then the rows of the worksheets, the K-1 worksheet and the item worksheets)
// takes the subworksheet's totals again, corrected against the row's sign rule, and the user is
// told which rows had amounts of the wrong sign.
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kvwin/activities/KVACTTXT.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1ROWS.h"
#include "kvwin/activities/KVK1SIGN.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/common/KVWINDOW.h"
#include "kvwin/engine/driver/XKVCALCS3.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/files/KVOLDROWS.h"
#include "kvwin/model/KVBATCH.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/worksheet/frmWsTemplate.h"

using basic::Int16;

Int16 gApplyingLayout = 0;
KV_WORKING_STATE(gApplyingLayout);
Int16 gSignListsShowing = 0;
KV_WORKING_STATE(gSignListsShowing);
std::vector<Sign_Rule_Call> gSignRuleCalls;
KV_WORKING_STATE(gSignRuleCalls);
Int16 gSignRulesRunning = 0;
KV_WORKING_STATE(gSignRulesRunning);

namespace {

constexpr Int16 kItemScratchWs = 46;
constexpr Int16 kFeedColumns = 20;

struct Listed {
  std::string title, caption;
  Int16 sign;
};

struct Sign_Lists {
  std::vector<Listed> a, b;
  Int16 a_message = 0;
  // The K-1 worksheets whose ordinary property disposition line a file of a version before 2010.3
  // fed a loss, once for each column: a CR LF and the worksheet's title each.
  std::string dispositions;
};


// One fed row while it is checked: its sign value and message number, whether it may be listed,
// and whether it went into each list already in this feed.
struct Fed_Row {
  std::string title, caption;
  Int16 sign = 0;
  Int16 message = 0;
  bool may_list = false;
  bool in_a = false, in_b = false;
};

Int16 Code_Sign(char code) {
  if (code == '+' || code == 'C') return 1;
  if (code == '-') return -1;
  return 0;
}

char K1_Code(Int16 row) {
  return row >= 1 && row <= static_cast<Int16>(gK1RowCodes.size()) ? gK1RowCodes[static_cast<size_t>(row - 1)] : ' ';
}

std::string Trimmed(const std::string& s) { return basic::Trim(s); }

// The K-1 line of ordinary gains and losses on dispositions of property outside investment, whose
// losses files of versions before 2010.3 fed from their subworksheets.
const char* const kDispositionLine = "Ord Property Disp G/L - Noninv";
constexpr float kDispositionFixedVersion = 2010.3f;

bool Old_File_Disposition_Loss(const std::string& caption, double value) {
  return value < 0 && gLoadingClientFile != 0 && gFileVersion < kDispositionFixedVersion &&
         Trimmed(caption) == kDispositionLine;
}

std::string Caption_Of(Int16 ws, Int16 row) {
  const int g = gRowStart(ws) + row - 1;
  if (gRowStart(ws) < 1 || g < gRowCaptions.LBound() || g > gRowCaptions.UBound()) return "";
  return gRowCaptions(g);
}

std::string K1_Caption(Int16 row) {
  std::string title;
  Int16 line = static_cast<Int16>(row - 1);
  Get_K1_Line_Title(line, title);
  return title;
}

void Add_A(Fed_Row& f, Sign_Lists& lists) {
  if (!f.may_list || f.in_a || f.message == 0) return;
  f.in_a = true;
  lists.a.push_back({Trimmed(f.title), Trimmed(f.caption), f.sign});
  lists.a_message = f.message;
}

void Add_B(Fed_Row& f, Sign_Lists& lists) {
  if (!f.may_list || f.in_b) return;
  f.in_b = true;
  lists.b.push_back({Trimmed(f.title), Trimmed(f.caption), f.sign});
}

// A negative sign value that forbids a positive amount in a column of this year.
bool Forbids_Positive(Int16 sign, Int16 year) {
  return sign == -1 || (sign == -4 && year < 1997) || (sign == -5 && year >= 1997) || (sign == -6 && year >= 1998);
}

Int16 Year_Of(Int16 column) { return column >= 1 && column <= gColumnYears.UBound() ? gColumnYears(column) : 0; }

// The case checks of the layouts whose third case is computed from the first two.
void Case_Checks(basic::Array1<double>& t, Fed_Row& f, Sign_Lists& lists) {
  if (gDataLayout < 2 || f.sign == 0) return;
  const Int16 n = gNumYears;
  if (3 * n > kFeedColumns) return;
  if (gDataLayout == 2) {
    for (Int16 y = 1; y <= n; ++y) {
      double& c1 = t(y);
      double& c2 = t(static_cast<Int16>(n + y));
      double& c3 = t(static_cast<Int16>(2 * n + y));
      // 1-2. The first case of the wrong sign turns round, and the adjustment with it.
      if (f.sign == 1 && c1 < 0) {
        Add_A(f, lists);
        c1 = std::abs(c1);
        c2 = -c2;
      } else if (f.sign < 0 && c1 > 0 && Forbids_Positive(f.sign, Year_Of(y))) {
        f.sign = -1;
        Add_A(f, lists);
        c1 = -std::abs(c1);
        c2 = -c2;
      }
      // 3. The combined case of the wrong sign becomes 0.
      c3 = c1 + c2;
      if ((f.sign == 1 && c3 < 0) || (f.sign < 0 && c3 > 0)) {
        c3 = 0;
        c2 = -c1;
        Add_B(f, lists);
      }
    }
    return;
  }
  // Taxpayer & Spouse, Difference. 1. Cases of opposite signs in a year.
  for (Int16 y = 1; y <= n; ++y) {
    const double c1 = t(y), c2 = t(static_cast<Int16>(n + y));
    if ((c1 > 0 && c2 < 0) || (c1 < 0 && c2 > 0)) {
      if (f.message == 0) f.message = 168;
      Add_A(f, lists);
      break;
    }
  }
  // 2. Each amount of the first two cases.
  for (Int16 c = 1; c <= 2 * n; ++c) {
    double& v = t(c);
    const Int16 year = Year_Of(static_cast<Int16>((c - 1) % n + 1));
    if (f.sign == 1 && v < 0) {
      Add_A(f, lists);
      v = std::abs(v);
    } else if (f.sign < 0 && v > 0 && Forbids_Positive(f.sign, year)) {
      f.sign = -1;
      Add_A(f, lists);
      v = -std::abs(v);
    }
  }
  // 3. The third case.
  for (Int16 y = 1; y <= n; ++y) {
    const double c1 = t(y), c2 = t(static_cast<Int16>(n + y));
    t(static_cast<Int16>(2 * n + y)) = gDataLayout == 3 ? c2 + c1 : c2 - c1;
  }
}

// The subworksheet's totals, or false when nothing of its tree is in use.
bool Feed_Totals(Int16 sub, Int16 state, basic::Array1<double>& totals) {
  const Int16 kind = state == 6 ? 6 : state == 9 ? 9 : 0;
  if (!Resum_Custom_Tree(sub, kind)) return false;
  for (Int16 c = 1; c <= kFeedColumns; ++c) totals(c) = gSubwsColumnTotals(c);
  return true;
}

// The state of a row for the type it takes when fed: 0 amounts, 6 first year only, 9 plain numbers.
Int16 Row_State(Int16 type) {
  if (type == 0 || type == rtFed) return 0;
  if (type == 6 || type == 7) return 6;
  if (type == 9 || type == 10) return 9;
  return type;
}

std::string Sign_Word(bool negative, bool capital) {
  if (negative) return capital ? "Negative" : "negative";
  return capital ? "Positive" : "positive";
}

void Show_Lists(const Sign_Lists& lists) {
  if (lists.a.size() == 1) {
    const Listed& e = lists.a.front();
    if (lists.a_message == 168) {
      const bool negative = e.sign < 0;
      Show_Message(168, "^1" + e.caption + "^2" + e.title + "^3" + Sign_Word(negative, false) + "^4" +
                            Sign_Word(!negative, true));
    } else {
      Show_Message(lists.a_message, "");
    }
  } else if (lists.a.size() > 1) {
    std::string text = "^1\r\n\r\n";
    for (const Listed& e : lists.a) text += e.title + ": " + e.caption + "\r\n";
    Show_Message(169, text);
  }
  if (lists.b.size() == 1) {
    const Listed& e = lists.b.front();
    const bool negative = e.sign < 0;
    Show_Message(172, "^1" + e.caption + "^2" + e.title + "^3" + Sign_Word(!negative, false) + "^4" +
                          Sign_Word(negative, false));
  } else if (lists.b.size() > 1) {
    std::string text = "^1\r\n\r\n";
    for (const Listed& e : lists.b) text += e.title + ": " + e.caption + "\r\n";
    Show_Message(170, text);
  }
}

bool Listing_Allowed() { return gApplyingLayout == 0 && gLoadingClientFile == 0; }

// First pass: the K-1 lines of every activity that a subworksheet in use feeds.
void Enforce_K1_Lines(Int16 only_sub, Sign_Lists& lists) {
  basic::Array1<double> totals{{1, kFeedColumns}};
  for (Int16 a = 1; a <= kMaxActivities; ++a) {
    const std::vector<std::pair<Int16, Int16>> pairs = gItemPaths(a).Pairs();
    for (auto [row, sub] : pairs) {
      if (sub < gWorksheetInUse.LBound() || sub > gWorksheetInUse.UBound() || gWorksheetInUse(sub) != -1) continue;
      if (only_sub != 0 && sub != only_sub) continue;
      const Int16 line = static_cast<Int16>(row - 1);
      if (line < 1 || line > kK1Lines) continue;
      gCurrentWorksheet = sub;
      if (!Feed_Totals(sub, 0, totals)) continue;
      Fed_Row f;
      f.message = 168;
      f.sign = Code_Sign(K1_Code(row));
      f.may_list = Listing_Allowed();
      f.title = Worksheet_Title_With_Item(kK1ItemsWs, a);
      f.caption = K1_Caption(row);
      Case_Checks(totals, f, lists);
      Int16 block = 0;
      Get_K1_Block(a, block);
      if (block == 0) Alloc_K1_Block(a, block);
      Int16 count = 0;
      if (block != 0) Get_K1_Line_Values(block, line, gK1LineBuffer, count);
      for (Int16 c = 1; c <= std::min<Int16>(gColumnCount, kFeedColumns); ++c) {
        gK1LineBuffer(c) = totals(c);
        if (Old_File_Disposition_Loss(f.caption, totals(c))) lists.dispositions += "\r\n" + Trimmed(f.title);
        totals(c) = 0;
      }
      // Corrected against the line's code, stored in the block and posted into the target row.
      Log_Row_Sign_Fixes(a, line, gColumnCount, block);
    }
  }
}

// The open batch input window, whose line of a fed row shows whether the row holds an amount.
struct Batch_Window {
  grid::Spread* grid = nullptr;
  grid::Int32 row = 0, col = 0;  // its current cell before the enforcement

  Batch_Window() {
    Int16 slot = 0;
    Find_Ws_Window(kBatchWs, slot);
    frmWsTemplate* form = slot != 0 ? Ws_Form(slot) : nullptr;
    if (!form) return;
    grid = &form->Grid();
    row = grid->Row();
    col = grid->Col();
  }
  ~Batch_Window() {
    if (!grid) return;
    grid->set_Row(row);
    grid->set_Col(col);
  }
  // The batch line of a fed row (a K-1 line stands for its target row), made the current row; 0
  // when the batch input has none.
  Int16 Go_To_Line(Int16 ws, Int16 row_of_ws) const {
    if (!grid) return 0;
    Int16 target_ws = ws, target_row = row_of_ws;
    if (ws == kK1ItemsWs) {
      const Int16 line = static_cast<Int16>(row_of_ws - 1);
      const Int16 code = line >= 1 && line <= kK1Lines ? gK1LineTargets(line) : Int16{0};
      target_ws = static_cast<Int16>(code / 100);
      target_row = static_cast<Int16>(code % 100);
    }
    const Int16 line = target_ws > 0 ? Batch_Line_Of(target_ws, target_row) : Int16{0};
    if (line != 0) grid->set_Row(line + 1);
    return line;
  }
  void Mark_Line(bool nonzero) const {
    grid->set_Col(1);
    grid->set_Text(Put_After_First_Word(grid->Text(), nonzero ? gRowBulletStar : gRowBulletDot));
  }
};

// Second pass: the rows of worksheet w that custom subworksheets in use feed.
void Enforce_Worksheet_Rows(Int16 w, Int16 p, Int16 q, Sign_Lists& lists, const Batch_Window& batch) {
  if (w > gWsFeedPairs.UBound() || gWsFeedPairs(w).Text().empty()) return;
  Int16 slot = 0;
  if (w == kK1ItemsWs) Find_Ws_Window(kK1ItemsWs, slot);
  const bool k1_open = w == kK1ItemsWs && slot != 0;
  const bool item_ws = w >= 214 && w <= gLastItemWindow;
  basic::Array1<double> totals{{1, kFeedColumns}};
  const std::vector<std::pair<Int16, Int16>> pairs = gWsFeedPairs(w).Pairs();
  for (auto [fed_row, sub] : pairs) {
    if (sub < gFirstCustomWs || sub > gLastCustomWs || gWorksheetInUse(sub) != -1) continue;
    gCurrentWorksheet = sub;
    Int16 row = fed_row;
    Fed_Row f;
    Int16 state = 0;
    if (w == kK1ItemsWs) {
      state = Row_State(Row_Type_Of(w, row));
      f.sign = Code_Sign(K1_Code(row));
      f.message = 168;
      f.title = Worksheet_Title_With_Item(kK1ItemsWs, gCurrentActivity);
      f.caption = K1_Caption(row);
    } else if (item_ws) {
      const Int16 s = static_cast<Int16>(w - 213);
      if (row < 1 || row > 4) continue;
      Int16 type = gItemColumnStates(s, row);
      if (type == 0 && row > 2) type = 6;
      state = Row_State(type);
      f.sign = row == 3 || row == 4 ? -1 : 0;
      f.message = 26;
      f.title = Worksheet_Title_With_Item(kActivityItemsWs, w);
      f.caption = Caption_Of(kItemScratchWs, static_cast<Int16>(row + 1));
    } else if (w == kActivityItemsWs) {
      const Int16 type = Row_Type_Of(w, row);
      state = Row_State(type);
      f.sign = type == 6 || type == 7 ? -1 : 0;
      f.message = 26;
      f.title = Worksheet_Title_With_Item(kActivityItemsWs, gCurrentItemWindow);
      f.caption = Caption_Of(kItemScratchWs, static_cast<Int16>((row - 8) % 10 + 1));
    } else {
      state = Row_State(Row_Type_Of(w, row));
      if (gDataLayout >= 2 && gDataLayout <= 4 && gLoadingClientFile == 0) {
        Int16 ws = w, r = row, changed = 0, code = 0, message = 0;
        EXPORT_CHECK_ADJUSTMENT(ws, r, changed, code, message);
        f.sign = code;
        f.message = message;
      }
      Int16 title_ws = w;
      f.title = Ws_Title(title_ws);
      f.caption = Caption_Of(w, row);
    }
    f.may_list = Listing_Allowed() && w != kActivityItemsWs && !k1_open;
    if (!Feed_Totals(sub, state, totals)) continue;
    // An item worksheet's rows are the slot's four value rows, worked in worksheet 46.
    Int16 target_ws = w;
    if (item_ws) {
      Load_Item_Rows(w);
      target_ws = kItemScratchWs;
      row = static_cast<Int16>(row + 1);
    }
    const Int16 batch_line = item_ws ? Int16{0} : batch.Go_To_Line(w, fed_row);
    Int16 notify = w == p && fed_row == q ? basic::True : Int16{0};
    bool nonzero = false;
    Case_Checks(totals, f, lists);
    for (Int16 c = 1; c <= std::min<Int16>(gColumnCount, kFeedColumns); ++c) {
      double total = totals(c);
      if (gDataLayout < 2 && k1_open) {
        std::string text = basic::Str(total);
        Apply_Row_Sign_Rule(text, row, c, notify);
        if (basic::Val(text) != total) {
          total = basic::Val(text);
          notify = 0;
        }
      }
      if (w == 26 && (row == 8 || row == 10) && gAnnualizationAnalysis != 0 && Cell_Value(w, row, c) == 2000 &&
          total > 2000)
        total = 2000;
      Put_Cell_Value(target_ws, row, c, total);
      if (total != 0) nonzero = true;
      totals(c) = 0;
    }
    if (batch_line != 0) batch.Mark_Line(nonzero);
    if (state == 0) Put_Row_Type(target_ws, row, rtFed);
    else if (state == 6) Put_Row_Type(target_ws, row, 7);
    else if (state == 9) Put_Row_Type(target_ws, row, 10);
    if (item_ws) Store_Item_Rows(w);
  }
}

}  // namespace

void Load_Item_Rows(Int16 item_window) {
  const Int16 s = static_cast<Int16>(item_window - 213);
  if (s < 1 || s > kMaxActivities) return;
  for (Int16 i = 2; i <= gWorksheetRowCount(kItemScratchWs) - 2 && i - 1 <= 4; ++i) {
    // A value row whose state was never set below the first two is entered in a case's first year.
    Int16 type = gItemColumnStates(s, static_cast<Int16>(i - 1));
    if (type == 0 && i > 3) type = 6;
    gRowTypes(kItemScratchWs, i) = type;
    // Every column a plan has: the client file's writer takes the rows from here.
    for (Int16 c = 1; c <= kActivityColumns; ++c)
      gCellValues(kItemScratchWs, i, c) = gActivityValues(s, static_cast<Int16>(i - 1), c);
  }
}

void Store_Item_Rows(Int16 item_window) {
  const Int16 s = static_cast<Int16>(item_window - 213);
  if (s < 1 || s > kMaxActivities) return;
  for (Int16 i = 2; i <= gWorksheetRowCount(kItemScratchWs) - 2 && i - 1 <= 4; ++i) {
    gItemColumnStates(s, static_cast<Int16>(i - 1)) = gRowTypes(kItemScratchWs, i);
    for (Int16 c = 1; c <= kFeedColumns; ++c) gActivityValues(s, static_cast<Int16>(i - 1), c) = gCellValues(kItemScratchWs, i, c);
  }
}

void Enforce_Row_Sign_Rules(Int16& worksheet, Int16& row, Int16& worksheet_filter) {
  gSignRuleCalls.push_back({worksheet, row, worksheet_filter});
  const Int16 p = worksheet, q = row, r = worksheet_filter;
  const Int16 saved_ws = gCurrentWorksheet;
  const Int16 saved_running = gSignRulesRunning;
  gSignRulesRunning = basic::True;
  try {
    Sign_Lists lists;
    const Batch_Window batch;
    // First pass.
    Enforce_K1_Lines(r, lists);
    if (!lists.dispositions.empty()) Show_Message(873, "^1" + lists.dispositions + "\r\n");
    // Second pass.
    for (Int16 w = 1; w <= gLastItemWindow; ++w) {
      if (w > 190 && w < 214) continue;
      if (w == 2 || w == kItemScratchWs) continue;
      if (!(p == 0 || w == p || (p == kActivityItemsWs && w >= 214))) continue;
      Enforce_Worksheet_Rows(w, p, q, lists, batch);
    }
    gSignListsShowing = basic::True;
    Show_Lists(lists);
    gSignListsShowing = 0;
  } catch (const basic::RuntimeError& e) {
    gSignListsShowing = 0;
    std::string context;
    Report_Error(static_cast<Int16>(e.number()), e.line(), context);
  }
  gSignRulesRunning = saved_running;
  gCurrentWorksheet = saved_ws;
}
