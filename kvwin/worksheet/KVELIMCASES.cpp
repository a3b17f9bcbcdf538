// The column chooser's rules.

#include "kvwin/worksheet/KVELIMCASES.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <cmath>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVLABELS.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/letter/KVLETDOC.h"
#include "kvwin/letter/KVLETLNK.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/mainwindow/KVMDI.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVROWTST.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/worksheet/KVCHOOSE.h"
#include "kvwin/worksheet/KVCOLS.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVWS.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/frmWsTemplate.h"
#include "platform/forms/forms.h"
#include "platform/grid/Spread.h"

using basic::Int16;
using basic::Int32;
using Form = Eliminate_Cases_Form;

Int16 gHideColumnsMode = 0;
KV_WORKING_STATE(gHideColumnsMode);
Int16 gProtectColumnsMode = 0;
KV_WORKING_STATE(gProtectColumnsMode);
Int16 gLetterLinkColumnChooser = 0;
KV_WORKING_STATE(gLetterLinkColumnChooser);
Int16 gPrintCasesMode = 0;
KV_WORKING_STATE(gPrintCasesMode);
Int16 gIncludeSecurityMode = 0;
KV_WORKING_STATE(gIncludeSecurityMode);
Int16 gOverwriteCasesMode = 0;
KV_WORKING_STATE(gOverwriteCasesMode);
Int16 gHiddenColumnsChanged = 0;
KV_WORKING_STATE(gHiddenColumnsChanged);
Int16 gProtectedColumnsChanged = 0;
KV_WORKING_STATE(gProtectedColumnsChanged);
Int16 gSelectedLinkIndex = 0;
KV_WORKING_STATE(gSelectedLinkIndex);
Int16 gIncludeInPosition = 0;
KV_WORKING_STATE(gIncludeInPosition);
Int32 gIncludeInMask = -1;
KV_WORKING_STATE(gIncludeInMask);
Int16 gLastIncludeInIndex = 0;
KV_WORKING_STATE(gLastIncludeInIndex);
Int16 gAnalyzerGridChooser = 0;
KV_WORKING_STATE(gAnalyzerGridChooser);
Int16 gSecurityLotChanged = 0;
KV_WORKING_STATE(gSecurityLotChanged);
std::string gEliminatedCaseList;
KV_WORKING_STATE(gEliminatedCaseList);
std::string gEliminatedCaseTitles;
KV_WORKING_STATE(gEliminatedCaseTitles);

namespace {

const forms::Font_Spec kBoxFont{};
KV_FIXED_TABLE(kBoxFont);
// Design places (twips).
constexpr double kBoxWidth = 975, kBoxHeight = 255, kFirstTop = 240, kRowStep = 360;
constexpr double kLeftColumn = 240, kRightColumn = 1320, kButtonsLeft = 2400;

double Measure(const std::string& t) { return forms::Text_Width(kBoxFont, t); }
bool Flag_Set(Int16 v) { return v != 0; }
bool Column_Mode(const Form& form) { return form.mode <= Form::Letter_Link_Columns; }

// The flags a column mode edits (Print Columns: the columns not printed, shown inverted).
basic::Array1<Int16>& Column_Flags(const Form& form) {
  switch (form.mode) {
    case Form::Hide_Columns: return gColumnHidden;
    case Form::Protect_Columns: return gColumnProtected;
    default: return gColumnNoPrint;
  }
}

Letter_Link* Selected_Link() {
  if (gSelectedLinkIndex < 1 || static_cast<size_t>(gSelectedLinkIndex) >= gLetterLinks.size()) return nullptr;
  return &gLetterLinks[static_cast<size_t>(gSelectedLinkIndex)];
}

// What a column box shows checked at Load.
bool Column_Start(const Form& form, Int16 d) {
  const Int16 dc = gColumnMap(d);
  switch (form.mode) {
    case Form::Print_Columns: return !Flag_Set(gColumnNoPrint(dc));
    case Form::Letter_Link_Columns: {
      const Letter_Link* l = Selected_Link();
      return l && (dc == l->Left_Col || dc == l->Right_Col);
    }
    default: return Flag_Set(Column_Flags(form)(dc));
  }
}

// Load of the include-in boxes from the lot's include-in position.
void Include_In_Start(Form& form) {
  const Int16 n = gNumCases, h = gIncludeInPosition;
  for (Int16 j = 1; j <= n && j <= 20; ++j) {
    if (h == 0) form.checked[j] = true;
    else if (h >= 1 && h <= n) form.checked[j] = j == h;
    else if (h == n + 1 && n >= 3) form.checked[j] = (gIncludeInMask >> (j - 1)) & 1;
    else form.checked[j] = false;
  }
}

// The places of the boxes and buttons for the number of boxes shown and their captions.
void Lay_Out(Form& form, Int16 count, double m1, double m2, double w0) {
  // 1. Five boxes to a column up to ten boxes, ten beyond.
  const Int16 split = count < 11 ? 5 : 10;
  for (Int16 i = 1; i <= 20; ++i) {
    form.box_left[i] = i <= 10 ? kLeftColumn : kRightColumn;
    form.box_top[i] = kFirstTop + kRowStep * ((i - 1) % 10) + (form.mode == Form::Letter_Link_Columns ? 360 : 0);
    form.box_width[i] = kBoxWidth;
  }
  form.box_left[0] = kLeftColumn;
  form.box_top[0] = kFirstTop;
  form.box_width[0] = kBoxWidth + m1 - w0;
  // 2.
  form.visible[1] = true;
  for (Int16 i = 2; i <= 20; ++i) form.visible[i] = form.enabled[i];
  // 3. to 5.
  for (Int16 i = 1; i <= split; ++i) form.box_width[i] += m1 - w0;
  if (count >= 6 && count <= 10) {
    for (Int16 i = 6; i <= 10; ++i) {
      form.box_left[i] = form.box_left[i + 5];
      form.box_top[i] = form.box_top[i - 5];
    }
  }
  for (Int16 i = static_cast<Int16>(split + 1); i <= 20; ++i) {
    form.box_left[i] += m1 - w0;
    form.box_width[i] += m2 - w0;
  }
  // 6.
  form.ok_left = split + 1 <= 20 && form.visible[split + 1] ? kButtonsLeft + m1 + m2 - 2 * w0 : form.box_left[11];
}

// Closes a case mode's choice: the numbers and captions of the checked boxes, joined by ", ".
void Choose_Checked_Cases(const Form& form, Int16 last_box) {
  gEliminatedCaseList.clear();
  gEliminatedCaseTitles.clear();
  for (Int16 j = 1; j <= last_box && j <= 20; ++j) {
    if (!form.checked[j]) continue;
    gEliminatedCaseList += std::to_string(j) + ", ";
    gEliminatedCaseTitles += form.box_caption[j] + ", ";
  }
  if (gEliminatedCaseList.size() >= 2) gEliminatedCaseList.resize(gEliminatedCaseList.size() - 2);
  if (gEliminatedCaseTitles.size() >= 2) gEliminatedCaseTitles.resize(gEliminatedCaseTitles.size() - 2);
}

void Plan_Changed() {
  gPlanChanged = basic::True;
  gChangedSinceBackup = basic::True;
}

// OK of the letter link mode: the link's new first and last column.
bool Letter_Link_OK(Form& form) {
  Letter_Link* link = Selected_Link();
  Int16 first = -1, last = -1, n = 0;
  for (Int16 d = 0; d <= form.count; ++d) {
    if (!form.checked[d]) continue;
    ++n;
    const Int16 dc = d == 0 ? Int16(0) : gColumnMap(d);
    if (first < 0) first = dc;
    else if (last < 0) last = dc;
  }
  // 1.
  if (n < 1 || n > 2) {
    Show_Message(570, "");
    return false;
  }
  if (last < 0) last = first;
  // 2. and 3.
  if (!link || (first == link->Left_Col && last == link->Right_Col)) return true;
  Plan_Changed();
  const Int16 old_left = link->Left_Col, old_right = link->Right_Col;
  bool all_alike = false;
  for (size_t i = 1; i < gLetterLinks.size(); ++i) {
    const Letter_Link& l = gLetterLinks[i];
    if (&l == link || l.Worksheet == 0 || l.Deleted != 0) continue;
    if (l.Left_Col == old_left && l.Right_Col == old_right) {
      all_alike = Show_Message(569, "^1" + std::to_string(gSelectedLinkIndex)) == ansYes;
      break;
    }
  }
  // 4. and 5.
  for (size_t i = 1; i < gLetterLinks.size(); ++i) {
    Letter_Link& l = gLetterLinks[i];
    if (!(&l == link || all_alike) || l.Worksheet == 0 || l.Deleted != 0) continue;
    if (l.Left_Col != old_left || l.Right_Col != old_right) continue;
    const bool one_cell_kept = first == last && l.Top_Row >= l.Bottom_Row && old_left == old_right;
    if (!one_cell_kept && Letter_Link_Columns_Hook())
      Letter_Link_Columns_Hook()(l, gColumnDisplayPos(first), gColumnDisplayPos(last));
    l.Left_Col = first;
    l.Right_Col = last;
  }
  // 6.
  Refresh_Letter_Links();
  return true;
}

// OK of Include Security: the include-in position and mask of the checked cases.
void Include_Security_OK(const Form& form) {
  const Int16 n = gNumCases;
  const Int32 before = gIncludeInMask;
  Int16 checked = 0, first = 0;
  Int32 mask = 0;
  for (Int16 j = 1; j <= n && j <= 20; ++j) {
    if (!form.checked[j]) continue;
    if (first == 0) first = j;
    mask += Int32{1} << (j - 1);
    ++checked;
  }
  if (checked == n) {
    gIncludeInPosition = 0;
    gIncludeInMask = -1;
  } else if (checked >= 2) {
    gIncludeInPosition = static_cast<Int16>(n + 1);
    gIncludeInMask = mask;
  } else if (checked == 1) {
    gIncludeInPosition = first;
    gIncludeInMask = mask;
  } else {
    gIncludeInPosition = static_cast<Int16>(n == 2 ? n + 1 : n + 2);
    gIncludeInMask = 0;
  }
  if (gAnalyzerGridChooser != 0 && gIncludeInMask != before) {
    gSecurityLotChanged = basic::True;
    Plan_Changed();
  }
}

}  // namespace

std::function<void(Eliminate_Cases_Form&)>& Column_Chooser_Show_Hook() {
  static std::function<void(Eliminate_Cases_Form&)> hook;
  return hook;
}

std::function<void(const Letter_Link&, Int16, Int16)>& Letter_Link_Columns_Hook() {
  static std::function<void(const Letter_Link&, Int16, Int16)> hook;
  return hook;
}

void Load_Eliminate_Cases(Eliminate_Cases_Form& form) {
  // Common start.
  Busy_Cursor_On();
  const double w0 = Measure("Case 1");
  // 4. The monitor that holds the main window.
  const double monitor = Main_Window_Monitor_Width();
  // 3. The headings come from the main worksheet window's heading row.
  Ws_Window* main = Ws_Form(1);
  grid::Spread* heading = main ? &main->Spread() : nullptr;
  const Int32 keep_row = heading ? heading->Row() : 0, keep_col = heading ? heading->Col() : 0;
  if (heading) heading->set_Row(1);
  if (gHideColumnsMode != 0) form.mode = Form::Hide_Columns;
  else if (gProtectColumnsMode != 0) form.mode = Form::Protect_Columns;
  else if (gLetterLinkColumnChooser != 0) form.mode = Form::Letter_Link_Columns;
  else if (gPrintCasesMode != 0) form.mode = Form::Print_Cases;
  else if (gIncludeSecurityMode != 0) form.mode = Form::Include_Security;
  else if (gFromAssumptionsDialog != 0) form.mode = Form::Delete_Cases;
  else if (gOverwriteCasesMode != 0) form.mode = Form::Overwrite;
  else form.mode = Form::Print_Columns;
  static constexpr Int32 kHelp[] = {12917, 12215, 12227, 15102, 12919, 12910, 12266, 12119};
  form.help_context = kHelp[form.mode];
  double m1 = 0, m2 = 0;
  Int16 layout_count = gColumnCount;  // the count the layout uses
  if (!Column_Mode(form)) {
    // Case modes.
    const bool old_plan = form.mode == Form::Delete_Cases || form.mode == Form::Overwrite;
    Int16 layout = 0, minor = 0, cases = 0, years = 0;
    const bool children = gOldAnalysisFlags(0) != 0 && gMinorChildAnalysis != 0;
    if (old_plan) {
      // 1.
      gEliminatedCaseList.clear();
      gEliminatedCaseTitles.clear();
      form.required = static_cast<Int16>(gOldCasesYears(0) - gNumCases);
      form.plural = form.required < 2 ? "" : children ? "ren" : "s";
      form.noun = children ? "Child" : "Case";
      Busy_Cursor_Off();
      if (form.mode == Form::Overwrite) {
        form.caption = "Overwrite";
      } else {
        form.caption = "Delete " + form.noun + form.plural;
        Show_Message(632, "^1" + std::to_string(form.required) + "^2" + basic::LCase(form.noun) + "^3" + form.plural);
      }
      layout = gDataLayout;
      minor = gMinorChildAnalysis;
      cases = gNumCases;
      years = gNumYears;
      gDataLayout = gOldDataLayout;
      gMinorChildAnalysis = gOldAnalysisFlags(0);
      gNumCases = gOldCasesYears(0);
      gNumYears = gOldCasesYears(1) > 0 ? gOldCasesYears(1) : Int16(1);
    } else if (form.mode == Form::Include_Security) {
      // 2.
      form.caption = "Include Security in Cases";
      gSecurityLotChanged = 0;
    } else {
      form.caption = "Print Cases";
    }
    // 3. and 4.
    form.count = std::min<Int16>(gNumCases, 20);
    if (form.mode == Form::Print_Cases && gDataLayout >= 2) --form.count;
    layout_count = gNumCases;
    const Int16 split = layout_count < 11 ? 5 : 10;
    for (Int16 i = 1; i <= form.count; ++i) {
      form.enabled[i] = !(form.mode == Form::Delete_Cases && i == 1 && children);
      if (form.mode == Form::Print_Cases) form.checked[i] = !Flag_Set(gCaseNoPrint(i));
      const Int16 column = static_cast<Int16>((i - 1) * gNumYears + 1);
      if (heading) heading->set_Col(column + 1);
      const double limit = w0 + (monitor - form.width) / 2;
      form.box_caption[i] = Double_Occurrences(
          Case_Line_Heading(column, basic::True, main, Measure, static_cast<Int32>(std::lround(limit))), '&', basic::True);
      (i <= split ? m1 : m2) = std::max(i <= split ? m1 : m2, Measure(form.box_caption[i]));
    }
    if (form.mode == Form::Include_Security) Include_In_Start(form);
    // 5.
    if (old_plan) {
      gDataLayout = layout;
      gMinorChildAnalysis = minor;
      gNumCases = cases;
      gNumYears = years;
    }
  } else {
    // Column modes: one box per display column.
    if (form.mode == Form::Hide_Columns) gHiddenColumnsChanged = 0;
    if (form.mode == Form::Protect_Columns) gProtectedColumnsChanged = 0;
    form.plural = gColumnCount >= 2 ? "s" : "";
    if (form.mode == Form::Hide_Columns) form.caption = "Hide Column" + form.plural;
    if (form.mode == Form::Protect_Columns) form.caption = "Protect Column" + form.plural;
    if (form.mode == Form::Letter_Link_Columns) {
      form.caption = "Edit Letter Link Columns";
      form.height += 360;
      form.box_caption[0] = "Captions";
      form.visible[0] = form.enabled[0] = true;
      const Letter_Link* l = Selected_Link();
      form.checked[0] = l && l->Left_Col == 0;
      m1 = Measure(form.box_caption[0]);
    }
    form.count = std::min<Int16>(gColumnCount, 20);
    const Int16 split = gColumnCount < 11 ? 5 : 10;
    const Int16 per_case = basic::Bool(gNumYears > 1 && gNumCases > 1);
    for (Int16 d = 1; d <= form.count; ++d) {
      const Int16 dc = gColumnMap(d);
      form.enabled[d] = true;
      form.checked[d] = Column_Start(form, d);
      if (heading) heading->set_Col(d + 1);
      const std::string shown = heading ? basic::Trim(heading->Text()) : std::string();
      const double limit = w0 - Measure(shown + ": ") + (monitor - form.width) / 2;
      std::string caption = Double_Occurrences(
          Case_Line_Heading(d, per_case, main, Measure, static_cast<Int32>(std::lround(limit))), '&', basic::True);
      if (form.mode != Form::Hide_Columns) {
        const bool hidden = Flag_Set(gColumnHidden(dc));
        if (hidden) form.hidden_label = true;
        caption = (hidden ? "* " : "  ") + caption;
      }
      form.box_caption[d] = caption;
      (d <= split ? m1 : m2) = std::max(d <= split ? m1 : m2, Measure(caption));
    }
  }
  if (heading) {
    heading->set_Row(keep_row);
    heading->set_Col(keep_col);
  }
  form.started = form.checked;
  // Layout.
  Lay_Out(form, layout_count, m1, m2, w0);
  if (form.mode == Form::Letter_Link_Columns) {
    form.cancel_top += 180;
    form.help_top += 360;
  }
  // 7. The last case of each year keeps the sum of the others in the group layouts.
  if (form.mode == Form::Protect_Columns && gDataLayout >= 2)
    for (Int16 m = 1; m * gNumCases <= form.count; ++m) form.enabled[m * gNumCases] = false;
  // 8.
  form.width = form.width - form.cancel_left + form.ok_left;
  form.cancel_left = form.help_left = form.ok_left;
  // 9.
  if (form.mode == Form::Include_Security && Measure(" " + form.caption) > form.width - 120 - 3.0 * gVScrollWidth)
    form.caption = "Include Sec. in Cases";
  // 10.
  if (layout_count <= 10) {
    const double h = (kFirstTop + kRowStep * 9 + kBoxHeight) - (kFirstTop + kRowStep * 4 + kBoxHeight);
    form.height -= h;
    form.help_top -= h;
    form.cancel_top -= h / 2;
  }
  // 11.
  if (form.hidden_label) {
    const double label_height = forms::Text_Height(kBoxFont, "* Hidden Column");
    form.height += 2 * label_height;
    form.hidden_label_left = (form.width - Measure("* Hidden Column")) / 2;
    form.hidden_label_top = form.height - 4 * label_height;
  }
  // 12.
  Busy_Cursor_Off();
}

void Eliminate_Cases_Click(Eliminate_Cases_Form& form, Int16 box) {
  if (form.mode != Form::Letter_Link_Columns || box < 0 || box > 20 || !form.checked[box]) return;
  Int16 n = 0;
  for (Int16 d = 0; d <= form.count; ++d)
    if (form.checked[d]) ++n;
  if (n > 2) form.checked[form.last_clicked] = false;
  form.last_clicked = box;
}

bool Eliminate_Cases_OK(Eliminate_Cases_Form& form) {
  switch (form.mode) {
    case Form::Delete_Cases:
    case Form::Overwrite: {
      Int16 checked = 0;
      for (Int16 j = 1; j <= form.count; ++j)
        if (form.checked[j]) ++checked;
      if (form.mode == Form::Delete_Cases && checked != form.required) {
        const std::string parameter =
            "^1" + std::to_string(form.required) + "^2" + basic::LCase(form.noun) + "^3" + form.plural;
        Show_Message(checked < form.required ? 633 : 708, parameter);
        return false;
      }
      if (form.mode == Form::Overwrite && checked == 0) return false;
      Choose_Checked_Cases(form, form.count);
      break;
    }
    case Form::Include_Security:
      Include_Security_OK(form);
      break;
    case Form::Print_Cases:
    case Form::Print_Columns: {
      const bool cases = form.mode == Form::Print_Cases;
      bool any = false;
      for (Int16 i = 1; i <= form.count; ++i) any = any || form.checked[i];
      if (!any) {
        Show_Message(634, cases ? "^1case to print" : "^1column to print");
        return false;
      }
      for (Int16 i = 1; i <= form.count; ++i) {
        Int16& not_printed = cases ? gCaseNoPrint(i) : gColumnNoPrint(gColumnMap(i));
        if (form.checked[i] == !Flag_Set(not_printed)) continue;
        gPreviewStale = basic::True;
        Plan_Changed();
        not_printed = form.checked[i] ? Int16(0) : basic::True;
      }
      break;
    }
    case Form::Letter_Link_Columns:
      if (!Letter_Link_OK(form)) return false;
      break;
    case Form::Hide_Columns: {
      // 1. At least one column stays in view.
      bool all = form.count > 0;
      for (Int16 d = 1; d <= form.count; ++d) all = all && form.checked[d];
      if (all) {
        Show_Message(634, "^1column to view");
        return false;
      }
      // 2.
      bool any_hidden = false;
      for (Int16 d = 1; d <= form.count; ++d) {
        const Int16 dc = gColumnMap(d);
        if (form.checked[d] != Flag_Set(gColumnHidden(dc))) {
          Plan_Changed();
          gHiddenColumnsChanged = basic::True;
          gColumnHidden(dc) = form.checked[d] ? basic::True : Int16(0);
        }
        if (form.checked[d]) any_hidden = true;
      }
      // 3. Printing may follow the hidden columns.
      if (gHiddenColumnsChanged != 0) {
        const Int16 answer = Show_Message(524, any_hidden ? "^1Hide" : "^1Show");
        if (answer == ansYes) {
          for (Int16 c = 0; c <= 40; ++c) gColumnNoPrint(c) = gColumnHidden(c);
          if (any_hidden) Show_Message(525, "^1");
        } else if (answer == ansNo) {
          for (Int16 c = 0; c <= 40; ++c) {
            if (gColumnNoPrint(c) != 0) {
              Show_Message(525, "^1previously ");
              break;
            }
          }
        }
      }
      break;
    }
    case Form::Protect_Columns:
      // A column fed by a remote link is protected only when the user agrees.
      for (Int16 d = 1; d <= form.count; ++d) {
        const Int16 dc = gColumnMap(d);
        if (form.checked[d] == Flag_Set(gColumnProtected(dc))) continue;
        Plan_Changed();
        gProtectedColumnsChanged = basic::True;
        if (form.checked[d] && Delete_DDE_Links_Test_Column(dc, basic::True) != 0 && Show_Message(848, "") != ansYes) continue;
        gColumnProtected(dc) = form.checked[d] ? basic::True : Int16(0);
      }
      Check_All_Columns_Protected();
      break;
  }
  form.closed = true;
  form.accepted = true;
  return true;
}

void Eliminate_Cases_Cancel(Eliminate_Cases_Form& form) {
  std::string words;
  switch (form.mode) {
    case Form::Hide_Columns: words = "hide column"; break;
    case Form::Protect_Columns: words = "protect column"; break;
    case Form::Letter_Link_Columns: words = "client letter link #" + std::to_string(gSelectedLinkIndex) + " column"; break;
    case Form::Include_Security: words = "include in case"; break;
    case Form::Print_Cases: words = "print case"; break;
    case Form::Print_Columns: words = "print column"; break;
    default: break;
  }
  if (!words.empty() && form.checked != form.started) Show_Message(666, "^1" + words);
  // "Multiple" picked in the lot dialog's list and then cancelled: the list goes back.
  if (form.mode == Form::Include_Security && gAnalyzerGridChooser == 0 && gNumCases >= 3 &&
      gIncludeInPosition == gNumCases + 1)
    gIncludeInPosition = gLastIncludeInIndex;
  form.closed = true;
}

Int16 Include_In_Position(Int32 mask) {
  const Int16 n = gNumCases;
  const Int32 all = n >= 31 ? -1 : static_cast<Int32>((Int32{1} << n) - 1);
  const Int32 m = mask & all;
  if (m == all) return 0;
  if (m == 0) return static_cast<Int16>(n == 2 ? n + 1 : n + 2);
  for (Int16 j = 1; j <= n; ++j)
    if (m == (Int32{1} << (j - 1))) return j;
  return static_cast<Int16>(n + 1);
}

bool Show_Column_Chooser(Chooser_Count count) {
  Eliminate_Cases_Form form;
  Load_Eliminate_Cases(form);
  const Int16 counted = count == Chooser_Count::Here ? 1 : 0;
  gModalCount = static_cast<Int16>(gModalCount + counted);
  try {
    if (Column_Chooser_Show_Hook()) Column_Chooser_Show_Hook()(form);
  } catch (...) {
    // A chooser that could not be shown leaves no modal window counted.
    gModalCount = static_cast<Int16>(gModalCount - counted);
    throw;
  }
  gModalCount = static_cast<Int16>(gModalCount - counted);
  if (!form.closed) Eliminate_Cases_Cancel(form);
  return form.accepted;
}

void Show_Eliminate_Cases() {
  gEliminatedCaseList.clear();
  gEliminatedCaseTitles.clear();
  const Int16 keep = gFromAssumptionsDialog;
  gFromAssumptionsDialog = basic::True;
  Show_Column_Chooser();
  gFromAssumptionsDialog = keep;
}

namespace {

// The active cell again where it is, so that it leaves a column that is now hidden.
void Stay_On_Active_Cell() {
  Int16 row = gCurrentCell.Row, column = gCurrentColumn;
  if (Active_Ws_Form()) Go_To_Cell(row, column);
}

}  // namespace

void Hide_Columns_Command() {
  Trap_Void([] {
    gHideColumnsMode = basic::True;
    Show_Column_Chooser();
    gHideColumnsMode = 0;
    if (gHiddenColumnsChanged == 0) return;
    Stay_On_Active_Cell();
    Apply_Cases_Years_Layout();
  });
  gHideColumnsMode = 0;
}

void Protect_Columns_Command() {
  Trap_Void([] {
    gProtectColumnsMode = basic::True;
    Show_Column_Chooser();
    gProtectColumnsMode = 0;
    if (gProtectedColumnsChanged == 0) return;
    Apply_Grid_Colors(0);
    Stay_On_Active_Cell();
  });
  gProtectColumnsMode = 0;
}
