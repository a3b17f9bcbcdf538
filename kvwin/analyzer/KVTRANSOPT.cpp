#include "kvwin/analyzer/KVTRANSOPT.h"

#include <cmath>

#include "kvwin/analyzer/KVANALYZ.h"
#include "kvwin/analyzer/KVANATOT.h"
#include "kvwin/analyzer/KVSECLOT.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/worksheet/KVWS.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"

using basic::Int16;

namespace {

Int16* Option_Global(int k) {
  Int16* globals[4] = {&gSecYearPerPage, &gSecSeparateShortLong, &gSecSuppressOtherCols, &gSecSuppressZeroCols};
  return globals[k];
}
const char* const kOptionKeys[4] = {"Year_Per_Page", "Separate_Short_Long", "Suppress_Other_Cols", "Suppress_Zero_Cols"};

// The box's number, rounded; a text that is no number gives 0, one beyond 16 bits gives -1.
long Year_Of(const std::string& text) {
  const double v = std::round(basic::Val(text));
  if (v < -32768 || v > 32767) return -1;
  return static_cast<long>(v);
}

}  // namespace

Int16 Analyzer_Print_Year(int k) {
  Int16 y = k == 0 ? gSecFirstYear : gSecLastYear;
  if (y == 0) y = gSecPrintYears(k);
  if (y == 0) y = static_cast<Int16>(k == 0 ? gFirstYear : gFirstYear + gNumYears - 1);
  return y;
}

Trans_Opts Load_Trans_Opts() {
  Busy_Cursor_On();
  Trans_Opts d;
  Int16 rows = 0;
  Build_Analyzer_Grid(rows);
  if (gAnnualizationAnalysis != 0) {
    for (int k = 0; k < 2; ++k) {
      d.year_text[k] = d.last_good[k] = std::to_string(gFirstYear);
      d.year_labels[k] = d.year_labels[k].substr(1);
    }
    d.years_enabled = false;
    d.new_page_caption = "&New Page for Each Quarter";
  } else {
    for (int k = 0; k < 2; ++k) d.year_text[k] = d.last_good[k] = std::to_string(Analyzer_Print_Year(k));
    for (int y = gAnalyzerFirstYear; y <= gAnalyzerLastYear; ++y) d.year_items.push_back(std::to_string(y));
  }
  for (int k = 0; k < 4; ++k) d.checks[k] = *Option_Global(k) != 0;
  d.cases_enabled = gAnnualizationAnalysis == 0 && gMultiNonresident == 0;
  Busy_Cursor_Off();
  return d;
}

Int16 Year_Box_Key(std::string& text, int& caret, int selection, Int16 key) {
  if (key == 8) return key;
  if (key < '0' || key > '9') return 0;
  if (caret >= 4 || (text.size() >= 4 && selection == 0)) {
    text = text.substr(0, 3);
    caret = 3;
  }
  return key;
}

bool Check_Year_Box(Trans_Opts& d, int box) {
  const int k = box - 1;
  d.year_error = false;
  const long y = Year_Of(d.year_text[k]);
  d.year_text[k] = std::to_string(y < 0 ? 0 : y);
  const long first = Year_Of(d.year_text[0]), last = Year_Of(d.year_text[1]);
  bool refused = false;
  if (box == 1 && (y < 0 || last < y || y < 1900)) {
    refused = true;
    Show_Message(591, "^1First^21900^3last year");
  } else if (box == 2 && (y < 0 || y > 2100 || first > y)) {
    refused = true;
    Show_Message(591, "^1Last^2first year^32100");
  }
  if (refused) {
    d.year_error = true;
    d.year_text[k] = d.last_good[k];
    d.focused = box;
    return false;
  }
  d.last_good[k] = d.year_text[k];
  return true;
}

namespace {

// The dialog's values against the plan's (OK step 2).
bool Differs_From_Plan(const Trans_Opts& d) {
  const bool annual = gAnnualizationAnalysis != 0;
  for (int k = 0; k < 2; ++k)
    if (Year_Of(d.year_text[k]) != (annual ? gFirstYear : Analyzer_Print_Year(k))) return true;
  for (int k = 0; k < 4; ++k)
    if (d.checks[k] != (*Option_Global(k) != 0)) return true;
  return false;
}

}  // namespace

bool Trans_Opts_OK(Trans_Opts& d) {
  // 1.
  if (d.focused != 0 && !Check_Year_Box(d, d.focused)) return false;
  // 2-3.
  const bool annual = gAnnualizationAnalysis != 0;
  if (Differs_From_Plan(d)) {
    gPreviewStale = basic::True;
    gPlanChanged = basic::True;
    gChangedSinceBackup = basic::True;
    if (!annual) {
      for (int k = 0; k < 2; ++k) {
        const Int16 y = static_cast<Int16>(Year_Of(d.year_text[k]));
        gSecPrintYears(k) = y;
        (k == 0 ? gSecFirstYear : gSecLastYear) = y;
      }
    }
    for (int k = 0; k < 4; ++k) *Option_Global(k) = d.checks[k] ? basic::True : basic::False;
  }
  // 4.
  return !d.saving;
}

bool Trans_Opts_Save_Default(Trans_Opts& d) {
  if (d.focused != 0 && !Check_Year_Box(d, d.focused)) return false;
  d.saving = true;
  Trans_Opts_OK(d);
  d.saving = false;
  bool written = true;
  for (int k = 0; k < 4; ++k)
    written = Ini_Write("Securities", kOptionKeys[k], Number_Text(*Option_Global(k))) && written;
  if (written) Show_Message(610, "^1transaction analyzer page setup");
  else Show_Message(587, "");
  return true;
}

void Trans_Opts_Cancel(const Trans_Opts& d) {
  if (Differs_From_Plan(d)) Show_Message(666, "^1transaction analyzer page setup");
}

bool Trans_Opts_Cases(Trans_Opts& d) { return d.focused == 0 || Check_Year_Box(d, d.focused); }
