// Column, case and row labels.
#include "kvwin/common/KVLABELS.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <cstdint>

#include "kvwin/activities/KVACTTXT.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/model/KVBATCH.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/worksheet/KVWSWIN.h"

using basic::Int16;
using basic::Int32;

Int16 gCaseDialogFromAssumptions = 0, gCaseDialogFromFileRead = 0, gCaseDialogFromAnalyzer = 0,
      gCaseDialogFromTransfer = 0;
KV_PROGRAM_STATE(gCaseDialogFromAnalyzer, gCaseDialogFromAssumptions, gCaseDialogFromFileRead, gCaseDialogFromTransfer);
Int16 gPendingAnalysisType = 0;
KV_PROGRAM_STATE(gPendingAnalysisType);

namespace {
std::string digits(long n) { return basic::CStr(static_cast<double>(n)); }

std::string period_title(Int16 period) {
  std::string t;
  Annualization_Period_Title(period, t);
  return t;
}

std::string caption_of(Int16 worksheet, Int16 row) {
  return basic::RTrim(Trim_Nul(gRowCaptions(gRowStart(worksheet) + row - 1)));
}

bool case_dialog_open() {
  return gCaseDialogFromAssumptions || gCaseDialogFromFileRead || gCaseDialogFromAnalyzer || gCaseDialogFromTransfer;
}

std::string grid_text(Ws_Window* window) { return window ? basic::Trim(window->Spread().Text()) : std::string(); }

// The lines of the activity items worksheet: five fixed rows, then ten lines per item of the
// activity, then the next free item and the two totals.
std::string activity_item_label(Int16 item_window, Int16 row, std::string& item_part, std::string& name_part) {
  static const char* const kHead[] = {"Nonpassive Items", "PASSIVE & MAPRRA ITEMS:", "Sold This Year (Y/N)",
                                      "Qualified Income Deduction", " "};
  static const char* const kRegularTotal = "Totl Passv & MAPRRA:Reg Tx";
  static const char* const kMinimumTotal = "Totl Passive & MAPRRA:AMT";
  if (row >= 1 && row <= 5) return kHead[row - 1];
  const Int16 slot = static_cast<Int16>(item_window - (kFirstItemWindow - 1));
  const Int16 activity = gItemActivity(slot);
  Int16 n = 0;
  for (Int16 j = slot; j <= gItemActivity.UBound() && gItemActivity(j) == activity; ++j) ++n;
  const long q = row - 5L;
  const std::string item_word = caption_of(46, 1);
  if (q >= 1 && q <= 10L * n) {
    const Int16 k = static_cast<Int16>((q - 1) / 10 + 1);
    const Int16 m = static_cast<Int16>((q - 1) % 10 + 1);
    const Int16 item_slot = static_cast<Int16>(slot + k - 1);
    std::string description;
    Get_Activity_Text(item_slot, 2, description);
    item_part = item_word + basic::Str(k);
    name_part = item_part + ": " + (description.empty() ? std::string() : description + ": ");
    std::string label;
    if (m == 1) {
      label = item_part + ": " + description;
    } else if (m == 2) {
      Int16 type = gItemFlags(item_slot, 1);
      // An item whose type is not chosen yet shows its list's default.
      if (type == 0) type = Choice_Default(gActivityTypeChoiceBase);
      label = "Type: " + Choice_Item_Text(static_cast<Int16>(type + gActivityTypeChoiceBase));
    } else if (m == 3) {
      label = std::string("Disp G/L: ") + (gItemFlags(item_slot, 2) == 2 ? "Yes" : "No");
    } else if (m <= 9) {
      label = caption_of(46, static_cast<Int16>(m - 2));
    } else {
      label = " ";
    }
    item_part = ": " + item_part;
    return label;
  }
  if (n < 12) {
    const long d = q - 10L * n;
    if (d == 1) return item_word + basic::Str(n + 1) + ": ";
    if (d >= 2 && d <= 4) return " ";
    if (d == 5) return kRegularTotal;
    if (d == 6) return kMinimumTotal;
    return std::string();
  }
  return q == 121 ? kRegularTotal : kMinimumTotal;
}
}  // namespace

std::string Column_Heading(Int16 index, Int16 cumulative) {
  return Trap(std::string(), [&]() -> std::string {
    if (gAnnualizationAnalysis) return cumulative ? "Cumulative Periodic Amounts" : "Annualized Amounts";
    if (gDataLayout <= 0) {
      const std::string& title = gCaseTitles(index);
      return !title.empty() ? title : "Case" + basic::Str(index);
    }
    return digits(gColumnYears(index));
  });
}

void Column_Label_Base(std::string& prefix, Int16& offset, Int16 state_flag) {
  Trap_Void([&] {
    if (state_flag) {
      offset = static_cast<Int16>(gSpecFirstYear(gSpecSlot) - 1);
    } else if (gMinorChildAnalysis) {
      prefix = "Child ";
      offset = -1;
    } else if (gMultiCasePlan || gDataLayout == 1) {
      prefix = "Case ";
      offset = 0;
    } else {
      offset = static_cast<Int16>(gFirstYear - 1);
    }
  });
}

std::string Case_Heading(Int16 column, const std::string& prefix, Int16 offset, Int16 year_flag, bool screen_window,
                         Int16 width, const std::function<double(const std::string&)>& text_width,
                         grid::Spread* screen_grid) {
  return Trap(std::string(), [&]() -> std::string {
    Int16 c = column;
    if (gDataLayout > 0) c = static_cast<Int16>((c - 1) % gNumCases + 1);
    if (year_flag && (gSpecSlot == 1 || !gMultiNonresident)) return digits(offset + c);
    if (gMultiNonresident) {
      bool last = c == gColumnCount;
      if (year_flag) return c == 1 || last ? std::string() : gMultiNonresSpecNames(c - 1);
      if (c == 1) return "Federal && " + gMultiNonresSpecNames(0) + " Resident";
      if (last) return "Totals";
      return gMultiNonresSpecNames(c - 1) + " Nonresident";
    }
    if (gAnnualizationAnalysis) return period_title(c);
    switch (gDataLayout) {
      case 2:
        if (c == 1) return "Original";
        if (c == 2) return !screen_window && Output_Text_Width("Adjustment") > gFieldWidth ? "Adjustmnt" : "Adjustment";
        return c == 3 ? "Adjusted" : "";
      case 3: return c == 1 ? "Taxpayer" : c == 2 ? "Spouse" : c == 3 ? "Combined" : "";
      case 4: return c == 1 ? "Original" : c == 2 ? "Adjusted" : c == 3 ? "Difference" : "";
      default: break;
    }
    std::string title = c >= 1 && c <= 20 ? gCaseTitles(c) : std::string();
    if (!title.empty() && (gMultiCasePlan || gDataLayout == 1)) {
      if (screen_window && screen_grid) screen_grid->set_TypeHAlign(grid::HAlignCenter);
      if (screen_window && text_width)
        while (!title.empty() && text_width(title + " ") >= width) title.pop_back();
      return title;
    }
    if (gDataLayout == 0 && gNumCases > 1 && gNumYears > 1) return digits(gColumnYears(c));
    if (c == 1 && gMinorChildAnalysis) return "Parent";
    return prefix + digits(offset + c);
  });
}

std::string Main_Column_Label(Int16 column, const std::function<double(const std::string&)>& measure,
                              const std::function<Int32(const std::string&)>& fit) {
  if (column == 0) return "Captions";
  Ws_Window* main_window = Ws_Window_Form(1);
  grid::Spread* grid = main_window ? &main_window->Spread() : nullptr;
  const grid::Int32 saved_row = grid ? grid->Row() : 0, saved_col = grid ? grid->Col() : 0;
  if (grid) grid->set_Row(1);
  const Int16 position = gColumnDisplayPos(column);
  std::string heading_text;
  if (grid) {
    grid->set_Col(position + 1);
    heading_text = basic::Trim(grid->Text());
  }
  const std::string heading = Case_Line_Heading(position, basic::Bool(gNumYears > 1 && gNumCases > 1), main_window,
                                                measure, fit ? fit(heading_text) : 0);
  if (grid) {
    grid->set_Row(saved_row);
    grid->set_Col(saved_col);
  }
  return heading;
}

std::string Case_Line_Heading(Int16 column, Int16 per_case, Ws_Window* window,
                              const std::function<double(const std::string&)>& measure, Int32 width) {
  return Trap(std::string(), [&]() -> std::string {
    std::string text;
    if (!per_case) {
      text = grid_text(window);
    } else {
      const Int16 k = static_cast<Int16>((column - 1) / gNumYears + 1);
      if (gDataLayout > 0 && !case_dialog_open()) {
        text = digits(gColumnYears((column - 1) / gNumCases + 1));
      } else if (!gCaseTitles(k).empty()) {
        text = gCaseTitles(k);
        if (window) {
          grid::Spread& line = window->CASELINE();
          line.set_Col(k + 1);
          const std::string shown = line.Text();
          if (!shown.empty() && width < 0)
            while (!text.empty() && shown.find(text) == std::string::npos) text.pop_back();
        }
      } else if (gMinorChildAnalysis || (gCaseDialogFromFileRead && gPendingAnalysisType == 3)) {
        text = k == 1 ? "Parent" : "Child" + basic::Str(k - 1);
      } else if (gCaseDialogFromFileRead && gPendingAnalysisType == 4) {
        text = period_title(k);
      } else {
        text = "Case" + basic::Str(k);
      }
      if (!case_dialog_open()) text += ": " + grid_text(window);
    }
    text = Double_Occurrences(text, '&', 0);
    const std::string crlf = "\r\n";
    size_t p = text.find(crlf);
    if (width < 0 && p != std::string::npos && p > 0 && (column > 1 || !gMultiNonresident)) text.erase(p);
    while ((p = text.find(crlf)) != std::string::npos) {
      if (text.compare(p + 2, std::string::npos, " ") == 0) text.erase(p);
      else text.replace(p, 2, " ");
    }
    if (width > 0 && measure)
      while (!text.empty() && measure(text) > width) text.pop_back();
    return basic::Trim(text);
  });
}

std::string Cell_Caption(Int16 worksheet, Int16 item, Int16 row, Int16 column) {
  return Trap(std::string(), [&]() -> std::string {
    // The heading is read from the main worksheet window's heading row; its grid's current cell
    // is put back afterwards.
    Ws_Window* main_window = Ws_Window_Form(1);
    grid::Spread* grid = main_window ? &main_window->Spread() : nullptr;
    const grid::Int32 saved_row = grid ? grid->Row() : 0, saved_col = grid ? grid->Col() : 0;
    if (grid) grid->set_Row(1);
    std::string heading = "Captions";
    if (column != 0) {
      const Int16 position = gColumnDisplayPos(column);
      if (grid) grid->set_Col(position + 1);
      heading = Case_Line_Heading(position, basic::Bool(gNumYears > 1 && gNumCases > 1), main_window, {}, 0);
    }
    if (grid) {
      grid->set_Row(saved_row);
      grid->set_Col(saved_col);
    }
    std::string item_part, name_part;
    return Worksheet_Title_With_Item(worksheet, item) + ": " + Row_Label(worksheet, item, row, item_part, name_part) +
           ": " + heading;
  });
}

std::string Row_Label(Int16 worksheet, Int16 item, Int16 row, std::string& item_part, std::string& name_part) {
  return Trap(std::string(), [&]() -> std::string {
    if (row == 0) return "Column Headings";
    if (worksheet == kActivityItemListWs || worksheet == kActivityListWs) return std::string();
    if (worksheet == kK1ItemsWs) {
      if (row <= 1) return "NONPASSIVE ITEMS:";
      std::string m = Trim_Nul(gMessages(row + 407));
      size_t p = 0;
      for (int commas = 0; commas < 5 && p != std::string::npos; ++commas) {
        p = m.find(',', p);
        if (p != std::string::npos) ++p;
      }
      return p == std::string::npos ? std::string() : m.substr(p);
    }
    if (worksheet == kActivityItemsWs) return activity_item_label(item, row, item_part, name_part);
    std::string prefix, label;
    Int16 ws = worksheet, r = row;
    if (worksheet == kBatchWs) {
      // The line shows a cell of another worksheet (packed row * 256 + worksheet), or a
      // worksheet's title when its row is 0.
      const Int16 line = gBatchLineNumbers(row);
      if (line != 0) prefix = digits(line) + " ";
      const auto packed = static_cast<std::uint16_t>(gBatchIndex(row));
      ws = static_cast<Int16>(packed % 256);
      r = static_cast<Int16>(packed / 256);
      if (r == 0) {
        label = Trim_Nul(Ws_Title(ws));
        return label.empty() ? " " : label;
      }
    }
    if (ws >= gFirstCustomWs && ws <= gLastCustomWs)
      label = basic::RTrim(Trim_Nul(gCustomWsRecords(ws - gFirstCustomWs + 1).Caption(r)));
    else
      label = prefix + caption_of(ws == kSummaryWs ? kActivityItemsWs : ws, r);
    return label.empty() ? " " : label;
  });
}

Int16 Show_Message_With_Columns(Int16 number, Int32 column_mask) {
  return Trap(Int16(0), [&] {
    std::string param;
    if (number == 175) {
      param = "^1";
      for (Int16 k = 1; k <= gNumCases; ++k) {
        std::string line;
        bool any = false;
        for (Int16 y = 1; y <= gNumYears; ++y) {
          Int16 c = static_cast<Int16>((k - 1) * gNumYears + y);
          if (c > 30 || !(column_mask & (Int32(1) << c))) continue;
          if (!any) {
            if (!gCaseTitles(k).empty()) line = gCaseTitles(k);
            else if (gMinorChildAnalysis) line = k == 1 ? "Parent" : "Child" + basic::Str(k - 1);
            else if (gAnnualizationAnalysis) line = period_title(c);
            else line = "Case" + basic::Str(k);
            line += ":";
          } else {
            line += ",";
          }
          line += digits(gColumnYears(c));
          any = true;
        }
        if (any) param += line + "\r\n";
      }
    }
    return Show_Message(number, param);
  });
}
