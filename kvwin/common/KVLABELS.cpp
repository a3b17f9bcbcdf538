// Column, case and row labels.
#include "kvwin/common/KVLABELS.h"

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVDEVOUT.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVGRIDAPP.h"

using basic::Int16;
using basic::Int32;

Int16 gCaseDialogFromAssumptions = 0, gCaseDialogFromFileRead = 0, gCaseDialogFromAnalyzer = 0,
      gCaseDialogFromTransfer = 0;
Int16 gPendingAnalysisType = 0;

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
                         Int16 width, const std::function<double(const std::string&)>& text_width) {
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
      if (screen_window && text_width)
        while (!title.empty() && text_width(title + " ") >= width) title.pop_back();
      return title;
    }
    if (gDataLayout == 0 && gNumCases > 1 && gNumYears > 1) return digits(gColumnYears(c));
    if (c == 1 && gMinorChildAnalysis) return "Parent";
    return prefix + digits(offset + c);
  });
}

std::string Row_Label(Int16 worksheet, Int16 item, Int16 row, std::string& item_part, std::string& name_part) {
  (void)item;
  (void)item_part;
  (void)name_part;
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
    std::string label;
    if (worksheet >= gFirstCustomWs && worksheet <= gLastCustomWs)
      label = basic::RTrim(Trim_Nul(gCustomWsRecords(worksheet - gFirstCustomWs + 1).Caption(row)));
    else
      label = caption_of(worksheet == kSummaryWs ? kActivityItemsWs : worksheet, row);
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
