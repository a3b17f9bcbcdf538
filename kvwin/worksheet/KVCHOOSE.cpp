// The case chooser's rules: Move Case, the case replicated into added cases, and the cases a new
// plan layout keeps.

#include "kvwin/worksheet/KVCHOOSE.h"
#include "kvwin/common/KVPLANSTATE.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVCOLS.h"
#include "kvwin/plan/KVASSUMP.h"
#include "kvwin/common/KVERROR.h"

#include <algorithm>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/mainwindow/KVMDI.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "platform/forms/forms.h"

using basic::Int16;

Int16 gChooseCaseMode = 0;
KV_WORKING_STATE(gChooseCaseMode);
Int16 gChooseCaseMessage = 0;
KV_WORKING_STATE(gChooseCaseMessage);
Int16 gChosenCase = 0;
KV_WORKING_STATE(gChosenCase);
Int16 gFirstChosenCase = 0;
KV_WORKING_STATE(gFirstChosenCase);
Int16 gSecondChosenCase = 0;
KV_WORKING_STATE(gSecondChosenCase);
Int16 gMoveBefore = 0;
KV_WORKING_STATE(gMoveBefore);
Int16 gMoveConfirmed = 0;
KV_WORKING_STATE(gMoveConfirmed);
Int16 gClickedCase = 0;
KV_WORKING_STATE(gClickedCase);
std::string gChosenCaseList;
KV_WORKING_STATE(gChosenCaseList);
std::string gChosenCaseCaptions;
KV_WORKING_STATE(gChosenCaseCaptions);
Int16 gFromAssumptionsDialog = 0;
KV_WORKING_STATE(gFromAssumptionsDialog);

namespace {

struct Mode_Text {
  Int16 mode;
  const char* caption;  // nullptr: the form's own
  const char* first_label;
  const char* second_label;
  basic::Int32 help;
};
// Captions, labels and help topics per mode (237 keeps the form's design).
constexpr Mode_Text kModes[] = {
    {237, nullptr, nullptr, nullptr, 12272},
    {365, "Choose Difference Cases", "Ori&ginal:", "&Adjusted:", 12274},
    {371, "Choose Annualization Case", "&Annualize:", nullptr, 12270},
    {373, "Choose Adjustment Cases", "Ori&ginal:", "&Adjusted:", 12276},
    {385, "Choose Taxpayer & Spouse", "&Taxpayer:", "&Spouse:", 12278},
    {521, "Choose Replicate Case", "&Replicate:", nullptr, 12273},
    {721, "Choose Multi Nonresident Case", "&Multi Nonresident:", nullptr, 12365},
};

const forms::Font_Spec kDialogFont{};
KV_FIXED_TABLE(kDialogFont);

Int16 Old_Cases() { return gOldCasesYears(0); }
bool Old_Minor_Child() { return gOldAnalysisFlags(0) != 0; }
bool Old_Multi_Nonresident() { return gOldAnalysisFlags(1) != 0; }
// A layout of two or three groups from a plan of several cases: both lists are used.
bool Two_Lists() { return Old_Cases() > 1 && gDataLayout >= 2; }

}  // namespace

std::function<double()>& Monitor_Width_Hook() {
  static std::function<double()> hook;
  return hook;
}

void Load_Choose_Case(Choose_Case_Form& form) {
  // 1.
  Busy_Cursor_On();
  gChosenCaseList.clear();
  gChosenCaseCaptions.clear();
  const Int16 mode = form.mode;
  std::string parameter;
  // 2. Captions, labels and help per mode.
  if (mode == 0) {
    form.caption = gMultiNonresident != 0 ? "Move Column" : "Move Case";
    form.first_label = "&Move";
    form.second_label.clear();
    form.help_context = 12231;
    gMoveConfirmed = 0;
    gOldCasesYears(0) = gNumCases;
    gOldAnalysisFlags(0) = gMinorChildAnalysis;
    gOldAnalysisFlags(1) = gMultiNonresident;
    form.width += 240;
    form.first_width += 240;
    form.second_width += 240;
    form.buttons_left += 240;
  } else {
    for (const Mode_Text& m : kModes) {
      if (m.mode != mode) continue;
      if (m.caption) form.caption = m.caption;
      if (m.first_label) form.first_label = m.first_label;
      if (m.second_label) form.second_label = m.second_label;
      form.help_context = m.help;
    }
    if (mode == 521)
      parameter = Old_Minor_Child() && gMinorChildAnalysis != 0 ? "^1children^2child (or parent)" : "^1cases^2case";
    // 3. The question comes first.
    Show_Message(mode, parameter);
  }
  // 4. The first list may grow to the monitor's width.
  const double monitor = Monitor_Width_Hook() ? Monitor_Width_Hook()() : 1440.0 * 13;
  const double limit = monitor - form.width + form.first_width;
  // 5. to 7. The cases listed.
  Int16 first_case = 1, last_case = Old_Cases();
  if (mode == 0 && (Old_Minor_Child() || Old_Multi_Nonresident())) first_case = 2;
  if (mode == 0 && Old_Multi_Nonresident()) last_case = static_cast<Int16>(last_case - 1);
  form.first_list.clear();
  form.second_list.clear();
  for (Int16 i = first_case; i <= last_case; ++i) {
    std::string text;
    if (Old_Minor_Child())
      text = i == 1 ? "Parent" : "Child" + basic::Str(i - 1);
    else if (mode == 0 && gMultiNonresident != 0)
      text = gMultiNonresSpecNames(static_cast<Int16>(i - 1));
    else
      text = "Case" + basic::Str(i);
    if (i <= 20 && !gCaseTitles(i).empty()) {
      text += ": " + gCaseTitles(i);
      const double w = std::min(forms::Text_Width(kDialogFont, text) + gVScrollWidth + 2.0 * gFrameWidth, limit);
      form.first_width = std::max(form.first_width, w);
    }
    form.first_list.push_back(text);
    if (Two_Lists() || mode == 0) form.second_list.push_back(text);
  }
  // 8. The dialog grows with the first list.
  if (form.first_width > form.second_width) {
    const double grow = form.first_width - form.second_width;
    form.width += grow;
    form.buttons_left += grow;
    form.second_width = form.first_width;
  }
  // 9. Selections.
  const int count = static_cast<int>(form.first_list.size());
  if (mode != 0) {
    form.first_index = count == 0 ? -1 : mode == 521 ? count - 1 : 0;
    if (Two_Lists()) {
      // The second list starts on the next case, so that the two lists name two cases.
      form.second_index = count == 0 ? -1 : std::min(1, count - 1);
    } else {
      form.second_visible = false;
    }
  } else {
    if (gClickedCase < 1) gClickedCase = 1;
    int index = gClickedCase - 1;
    if (gClickedCase > 1 && gMinorChildAnalysis != 0) --index;
    if (gClickedCase > 1 && gMultiNonresident != 0) --index;
    // A click outside the listed cases selects the nearest listed one.
    index = count == 0 ? -1 : std::clamp(index, 0, count - 1);
    form.first_index = index;
    form.second_index = count == 0 ? -1 : (index + 1) % count;
    form.options_visible = true;
    form.second_visible = true;
  }
  // 10.
  Busy_Cursor_Off();
}

bool Choose_Case_OK(Choose_Case_Form& form) {
  const Int16 mode = form.mode;
  // 1.
  gFirstChosenCase = static_cast<Int16>(form.first_index + 1);
  if (form.second_visible) gSecondChosenCase = static_cast<Int16>(form.second_index + 1);
  // 2. Move Case.
  if (mode == 0) {
    const std::string noun = gMultiNonresident != 0 ? "^1column" : "^1case";
    if (gFirstChosenCase == gSecondChosenCase) {
      Show_Message(836, noun);
      return false;
    }
    if ((gSecondChosenCase == gFirstChosenCase + 1 && form.before) ||
        (gFirstChosenCase == gSecondChosenCase + 1 && !form.before)) {
      Show_Message(837, noun);
      return false;
    }
    if (gMinorChildAnalysis != 0 || gMultiNonresident != 0) {
      ++gFirstChosenCase;
      ++gSecondChosenCase;
    }
    gMoveBefore = form.before ? basic::True : 0;
    gMoveConfirmed = basic::True;
    form.closed = true;
    return true;
  }
  // 3.
  gChosenCase = gFirstChosenCase;
  if (mode == 521) {
    form.closed = true;
    return true;
  }
  // 4. The cases the new layout drops, confirmed first.
  for (Int16 i = 1; i <= Old_Cases(); ++i) {
    if (i == gFirstChosenCase || i == gSecondChosenCase) continue;
    gChosenCaseList += std::to_string(i) + ", ";
    if (i - 1 < static_cast<Int16>(form.first_list.size())) gChosenCaseCaptions += form.first_list[i - 1] + ", ";
  }
  if (!gChosenCaseList.empty()) {
    gChosenCaseList.resize(gChosenCaseList.size() - 2);
    if (gChosenCaseCaptions.size() >= 2) gChosenCaseCaptions.resize(gChosenCaseCaptions.size() - 2);
    std::string w1, w2;
    if (gChosenCaseList.find(',') != std::string::npos) {
      const bool children = Old_Minor_Child() && gMinorChildAnalysis != 0;
      w1 = children ? "child" : "case";
      w2 = children ? "ren" : "s";
    }
    if (Show_Message(628, "^1" + w1 + "^2" + w2 + "^3" + gChosenCaseCaptions) == ansCancel) {
      gFirstChosenCase = 0;
      gSecondChosenCase = 0;
      gChosenCase = 0;
    }
  }
  form.closed = true;
  return true;
}

void Choose_Case_Cancel(Choose_Case_Form& form) {
  gFirstChosenCase = 0;
  gSecondChosenCase = 0;
  gChosenCase = 0;
  form.closed = true;
}

Choose_Case_Hooks& Case_Chooser_Hooks() {
  static Choose_Case_Hooks hooks;
  return hooks;
}

void Show_Choose_Case() {
  Choose_Case_Hooks& hooks = Case_Chooser_Hooks();
  if (hooks.choose) {
    gChosenCase = 0;
    gFirstChosenCase = 0;
    gSecondChosenCase = 0;
    hooks.choose();
    return;
  }
  Choose_Case_Form form;
  form.mode = gChooseCaseMessage != 0 ? gChooseCaseMessage : gChooseCaseMode;
  Load_Choose_Case(form);
  ++gModalCount;
  if (hooks.show) hooks.show(form);
  --gModalCount;
  if (!form.closed) Choose_Case_Cancel(form);
}

void Move_Case_Command() {
  Trap_Void([] {
    if (gClickedCase == 0 && gNumYears > 0)
      gClickedCase = static_cast<Int16>((gColumnMap(gCurrentColumn) - 1) / gNumYears + 1);
    gChooseCaseMode = 0;
    Show_Choose_Case();
    if (gMoveConfirmed != 0) {
      gPlanChanged = basic::True;
      gChangedSinceBackup = basic::True;
      Move_Case(gFirstChosenCase, gSecondChosenCase, gMoveBefore);
    }
  });
  gClickedCase = 0;
}
