// Move Case, column deletion and the visible and printed column remap.

#include "kvwin/plan/KVASSUMP.h"

#include <string>
#include <vector>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1POST.h"
#include <algorithm>
#include "kvwin/activities/KVK1ROWS.h"
#include "kvwin/analyzer/KVLOTS.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVWINDOW.h"
#include "kvwin/engine/driver/XKVCALCS3.h"
#include "kvwin/engine/nonresident_states/KVNRFLAGS.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/letter/KVLETCOLS.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/links/KVRMTLNK.h"
#include "kvwin/links/KVVIRLNK.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/model/KVCUSTOM.h"
#include "kvwin/model/KVDEFLT.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/model/KVROWTST.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVUNDO.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/plan/KVRELAY.h"
#include "kvwin/plan/KVREMAP.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVCHOOSE.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "kvwin/worksheet/KVLAYOUT.h"
#include "kvwin/worksheet/KVCLOSESLOT.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include <new>
#include "kvwin/worksheet/frmWsTemplate.h"
#include "kvwin/worksheet/KVWINREG.h"

namespace {

std::string Digits(long n) { return std::to_string(n); }

Int16 Old_Years() { return gOldCasesYears(1) > 0 ? gOldCasesYears(1) : Int16(1); }

// The previous assumption set is the current one (Move Case changes only the order).
void Record_Old_Set() {
  gOldAnalysisType = gAnalysisType;
  gOldColumnCount = gColumnCount;
  gOldFirstYear = gFirstYear;
  gOldNumCases = gNumCases;
  gOldCasesYears(0) = gNumCases;
  gOldCasesYears(1) = gNumYears;
  gOldDataLayout = gDataLayout;
  gOldAnalysisFlags(0) = gMinorChildAnalysis;
  gOldAnalysisFlags(1) = gMultiNonresident;
  gOldAnnualizationFlag = gAnnualizationAnalysis;
}

// A link's block lies within one case.
bool Within_One_Case(Int16 left, Int16 right) {
  return left != 0 && (left - 1) / gNumYears == (right - 1) / gNumYears;
}

bool Moved(Int16 left, Int16 right) {
  return gNewToOldColumn(left) != left || gNewToOldColumn(right) != right;
}

// The old columns of a case that hold a note.
bool Notes_In_Case(Int16 old_case) {
  const Int16 oy = Old_Years();
  return Find_Note_In_Columns(basic::I16((old_case - 1) * oy + 1), basic::I16(old_case * oy)) != 0;
}

// A note in one of the listed old columns.
bool Notes_In_Columns(const std::vector<Int16>& columns) {
  for (Int16 c : columns)
    if (Find_Note_In_Columns(c, c) != 0) return true;
  return false;
}

// Renumbers a per-column table (columns 1 to 20) by gNewToOldColumn; columns without a source and
// columns beyond the new count become 0.
template <class Get, class Set>
void Remap_Columns(Get get, Set set) {
  double old[21] = {};
  const Int16 old_count = gOldColumnCount < 20 ? gOldColumnCount : Int16(20);
  for (Int16 c = 1; c <= old_count; ++c) old[c] = get(c);
  const Int16 new_count = gColumnCount < 20 ? gColumnCount : Int16(20);
  for (Int16 c = 1; c <= new_count; ++c) {
    const Int16 m = gNewToOldColumn(c);
    set(c, (m >= 1 && m <= 20) ? old[m] : 0.0);
  }
  for (Int16 c = basic::I16(new_count + 1); c <= old_count; ++c) set(c, 0.0);
}

void Delete_Columns_Steps(Int16& result, Int16 merge_first_year, Int16 merge_years, Int16 merge_flag,
                          Int16 copy_case);

}  // namespace

Int16 Can_Edit_Case_Titles() {
  return basic::Bool(gDataLayout < 2 && gMultiNonresident == 0 && gAnnualizationAnalysis == 0);
}

Int16 Can_Move_Case() {
  return basic::Bool(gDataLayout < 2 && gNumCases > 1 && gAnnualizationAnalysis == 0 &&
                     !(gMultiNonresident != 0 && gNumCases < 4) && !(gMinorChildAnalysis != 0 && gNumCases < 3));
}

void Map_New_Cases_To_Old() {
  Trap_Void([&] {
    gNewToOldCase.Erase();
    if (gMultiNonresident == basic::True) {
      gNewToOldCase(1) = 1;
      return;
    }
    const Int16 last = gDataLayout > 1 ? basic::I16(gNumCases - 1) : gNumCases;
    for (Int16 i = 1; i <= last; ++i)
      gNewToOldCase(i) = basic::I16((gNewToOldColumn((i - 1) * gNumYears + 1) - 1) / Old_Years() + 1);
  });
}

void Move_Case(Int16 case_to_move, Int16 target, Int16 before) {
  Trap_Void([&] {
    // 1. Both cases must exist.
    if (case_to_move < 1 || case_to_move > gNumCases || target < 1 || target > gNumCases) return;
    Erase_Column_Remap();
    // 2. The order of the other cases; copies of what moves per case.
    std::string order;
    for (Int16 i = 1; i <= gNumCases; ++i)
      if (i != case_to_move) order += static_cast<char>(i);
    std::vector<std::string> titles(21), names(21);
    for (Int16 k = 1; k <= gNumCases; ++k) {
      titles[k] = gCaseTitles(k);
      if (gMultiNonresident != 0) names[k] = gMultiNonresSpecNames(k - 1);
    }
    // 3. The new order.
    const long p = static_cast<long>(order.find(static_cast<char>(target))) + 1 + before;
    order = order.substr(0, p) + static_cast<char>(case_to_move) + order.substr(p);
    // 4. The column maps.
    const Int16 y = gNumYears;
    for (Int16 i = 1; i <= gNumCases; ++i) {
      const Int16 v = static_cast<Int16>(order[i - 1]);
      for (Int16 k = 1; k <= y; ++k) {
        const Int16 to = basic::I16((i - 1) * y + k), from = basic::I16((v - 1) * y + k);
        gNewToOldColumn(to) = from;
        gNewToOldMatch(to) = from;
        gOldToNewColumn(from) = to;
      }
    }
    // 5. Links that span cases and would change.
    bool letter = false, remote = false, planner = false;
    auto affected = [](Int16 left, Int16 right) { return !Within_One_Case(left, right) && Moved(left, right); };
    for (const auto& l : gLetterLinks)
      if (Letter_Link_In_Use(l) && affected(l.Left_Col, l.Right_Col)) {
        letter = true;
        break;
      }
    for (size_t n = 1; n < gRemoteLinks.size(); ++n)
      if (gRemoteLinks[n].Deleted != -1 && affected(gRemoteLinks[n].Left_Col, gRemoteLinks[n].Right_Col)) {
        remote = true;
        break;
      }
    for (size_t n = 1; n < gViruruzLinks.size(); ++n)
      if (gViruruzLinks[n].Active != 0 && affected(gViruruzLinks[n].Left_Col, gViruruzLinks[n].Right_Col)) {
        planner = true;
        break;
      }
    // 6. The warning.
    std::string text;
    if (remote || planner) text = "Dynamic Data Exchange";
    if (letter) text = text.empty() ? "letter" : text + " and letter";
    if (!text.empty() && Show_Message(840, "^1" + text) != ansYes) return;
    // 7. The previous set.
    Busy_Cursor_On();
    Record_Old_Set();
    gMoveSpouseData = 0;
    // 8. Titles (and the states of a multi-nonresident plan) follow their cases. A state's two
    // flags and its in-use row are carried once, by its name, by the state column remap of step
    // 10 and the re-layout of step 11: moved here as well they would move twice.
    for (Int16 i = 1; i <= gNumCases; ++i) {
      const Int16 v = static_cast<Int16>(order[i - 1]);
      gCaseTitles(i) = titles[v];
      if (gMultiNonresident != 0) gMultiNonresSpecNames(i - 1) = names[v];
    }
    // 9.
    Map_New_Cases_To_Old();
    // 10. A multi-nonresident plan matches its columns by state.
    if (gMultiNonresident != 0) {
      basic::Array1<Int16> old_years{{0, 40}};
      for (Int16 k = 1; k <= gOldColumnCount; ++k) old_years(k) = gOldFirstYear;
      for (Int16 k = 1; k <= gNumCases; ++k) gOldNonresSpecNames(k - 1) = names[k];
      Remap_State_Columns(old_years, 0, 0, 0);
    }
    // 11. Values and flags; 12. notes.
    Remap_Visible_Columns(0);
    Remap_Plan_Note_Columns(gOldToNewColumn, gNoteSourceColumn);
    // 13. Links follow their columns; a link across cases that no longer holds together goes.
    for (size_t n = 0; n < gLetterLinks.size(); ++n) {
      auto& l = gLetterLinks[n];
      if (!Letter_Link_In_Use(l)) continue;
      l.Left_Col = gOldToNewColumn(l.Left_Col);
      l.Right_Col = gOldToNewColumn(l.Right_Col);
      if (!Within_One_Case(l.Left_Col, l.Right_Col) && Moved(l.Left_Col, l.Right_Col))
        Delete_Letter_Link(static_cast<Int16>(n));
    }
    // The plan's remote and planner links (the tables its file fills) follow the same way; one
    // that goes is deleted as every link is: its conversation ends, its number is given up, and
    // the partner's document is let go with the partner's last link. A range's text that arrives
    // meanwhile waits until every link has its new columns.
    const Int16 moving = gMovingDdeLinks;
    gMovingDdeLinks = basic::True;
    for (size_t n = 1; n < gRemoteLinks.size(); ++n) {
      auto& l = gRemoteLinks[n];
      if (l.Deleted == -1) continue;
      l.Left_Col = gOldToNewColumn(l.Left_Col);
      l.Right_Col = gOldToNewColumn(l.Right_Col);
      if (affected(l.Left_Col, l.Right_Col)) {
        Int16 index = static_cast<Int16>(n);
        Delete_Remote_Link(index);
      }
    }
    for (size_t n = 1; n < gViruruzLinks.size(); ++n) {
      auto& l = gViruruzLinks[n];
      if (l.Active == 0) continue;
      l.Left_Col = gOldToNewColumn(l.Left_Col);
      l.Right_Col = gOldToNewColumn(l.Right_Col);
      if (affected(l.Left_Col, l.Right_Col)) {
        Delete_Viruruz_Link(static_cast<Int16>(n));
        gLinksChanged = basic::True;
      }
    }
    gMovingDdeLinks = moving;
    Deliver_Held_Remote_Data();
    // The undo records hold rows in the old order of the cases: restored now they would put one
    // case's figures into another's columns.
    Reset_Undo_List();
    // 14. The windows follow.
    gAssumptionsChanged = basic::True;
    Apply_Cases_Years_Layout();
    gAssumptionsChanged = 0;
    Apply_Grid_Colors(0);
    Busy_Cursor_Off();
    if (planner) Viruruz_Links_Message();
  });
}

void Mark_Item_Note_Cells(Int16 column) {
  Trap_Void([&] {
    const Int16 n = Notes_Upper();
    if (n == 0) return;
    for (Int16 slot = 1; slot <= gWindowRecords.UBound(); ++slot) {
      const Window_Record& rec = gWindowRecords(slot);
      if (rec.Free != 0) continue;
      frmWsTemplate* form = Ws_Form(slot);
      if (!form) continue;
      grid::Spread& grid = form->Spread();
      const Int16 item = rec.Kind == 2 ? rec.K1_Item : rec.Kind == 1 ? rec.Activity_Item : Int16(0);
      const Int32 save_row = grid.Row(), save_col = grid.Col();
      for (Int16 i = 1; i <= n; ++i) {
        const Note_Record& note = gNotes(i);
        if (note.In_Use != -1 || (column != -1 && note.Column != column)) continue;
        if (note.Worksheet != form->Worksheet() || note.Item != item || note.Column < 1 || note.Column > 40) continue;
        grid.set_Row(note.Row + 1);
        grid.set_Col(gColumnDisplayPos(note.Column) + 1);
        Clear_Note_Mark(grid);
      }
      grid.set_Row(save_row);
      grid.set_Col(save_col);
    }
  });
}

void Delete_Columns(Int16& result, Int16 merge_first_year, Int16 merge_years, Int16 merge_flag, Int16 copy_case) {
  result = basic::True;
  try {
    Delete_Columns_Steps(result, merge_first_year, merge_years, merge_flag, copy_case);
  } catch (const basic::RuntimeError& e) {
    // A change that failed part way is no change the caller may keep.
    Report_Runtime_Error(e);
    result = 0;
  } catch (const std::bad_alloc&) {
    Report_Out_Of_Memory();
    result = 0;
  }
}

namespace {

void Delete_Columns_Steps(Int16& result, Int16 merge_first_year, Int16 merge_years, Int16 merge_flag,
                          Int16 copy_case) {
  {
    // 1. Start of the change.
    Erase_Column_Remap();
    gCarryFirstYear = gCarryFirstYearNotes = gCarryLastYear = gCarryLastYearNotes = 0;
    gCopyNotesFromCase = 0;
    gCopyFromCase = copy_case;
    const Int16 oy = Old_Years();
    const Int16 old_cases = gOldCasesYears(0);
    basic::Array1<Int16> old_year{{0, 40}};
    for (Int16 k = 1; k <= gOldColumnCount; ++k) old_year(k) = basic::I16(gOldFirstYear + (k - 1) % oy);
    for (Int16 c = 1; c <= gColumnCount; ++c) gColumnYears(c) = basic::I16(gFirstYear + (c - 1) % gNumYears);
    const Int16 old_last = basic::I16(gOldFirstYear + oy - 1);
    const Int16 new_last = gColumnYears(gColumnCount);
    const bool both_minor = gOldAnalysisFlags(0) != 0 && gMinorChildAnalysis != 0;
    auto cancel = [&] {
      // 16. Nothing has moved: the column years of the old set come back.
      result = 0;
      for (Int16 k = 1; k <= gOldColumnCount; ++k) gColumnYears(k) = old_year(k);
    };
    auto first_year_columns = [&] {
      std::vector<Int16> v;
      for (Int16 k = 1; k <= gOldColumnCount; k = basic::I16(k + oy)) v.push_back(k);
      return v;
    };
    auto last_year_columns = [&] {
      std::vector<Int16> v;
      for (Int16 k = oy; k <= gOldColumnCount; k = basic::I16(k + oy)) v.push_back(k);
      return v;
    };
    Int16 answer = 0;
    // 2. Added cases: copy an existing case into them?
    if (gMergeMode == 0 && gMultiNonresident == 0 &&
        ((gNumCases > old_cases && gMinorChildAnalysis == 0 && gDataLayout < 2) ||
         (gMinorChildAnalysis != 0 && gColumnCount > gOldColumnCount)) &&
        gPlanHasData != 0) {
      answer = Show_Message(gMinorChildAnalysis != 0 ? 630 : 236, old_cases > 1 ? "^1an " : "^1");
      if (answer == ansCancel) return cancel();
      if (answer == ansYes) {
        Int16 source = 1;
        if (old_cases > 1 && gAutoMode == 0) {
          gChooseCaseMode = 521;
          try {
            Show_Choose_Case();
          } catch (const basic::RuntimeError& e) {
            // Out of memory or the chooser gone: no case was chosen.
            if (e.number() != 7 && e.number() != 364) throw;
            if (e.number() == 7) Busy_Cursor_Off();
            gChosenCase = 0;
          } catch (const std::bad_alloc&) {
            Busy_Cursor_Off();
            gChosenCase = 0;
          }
          source = gChosenCase;
          gChooseCaseMode = 0;
          if (source == 0) return cancel();
        }
        gCopyFromCase = source;
        if (Notes_In_Case(source)) {
          if (gMinorChildAnalysis != 0)
            answer = Show_Message(133, source == 1 ? "^1parent" : "^1child");
          else
            answer = Show_Message(62, "");
          if (answer == ansCancel) return cancel();
          if (answer == ansYes) gCopyNotesFromCase = source;
        }
      }
    }
    // 3. The first year moved earlier: carry the old first year back?
    if (gFirstYear < gOldFirstYear &&
        !(gMergeMode != 0 && merge_flag == 0 && merge_first_year + merge_years - 1 >= gOldFirstYear - 1) &&
        gPlanHasData != 0) {
      const std::string years = "^1" + Digits(gOldFirstYear) + "^2" + Digits(gFirstYear);
      answer = Show_Message(both_minor ? 249 : 41, years);
      if (answer == ansCancel) return cancel();
      if (answer == ansYes) {
        gCarryFirstYear = basic::True;
        if (Notes_In_Columns(first_year_columns())) {
          answer = Show_Message(both_minor ? 135 : 136, both_minor ? years : "^1" + Digits(gOldFirstYear));
          if (answer == ansCancel) return cancel();
          if (answer == ansYes) gCarryFirstYearNotes = basic::True;
        }
      }
    }
    // 4. The last year moved later: carry the old last year forward?
    if (new_last > old_last && !(gMergeMode != 0 && merge_flag == 0 && old_last >= merge_first_year - 1) &&
        gPlanHasData != 0) {
      const std::string years = "^1" + Digits(old_last) + "^2" + Digits(new_last);
      answer = Show_Message(both_minor ? 249 : 42,
                            both_minor ? "^1" + Digits(gOldFirstYear) + "^2" + Digits(gFirstYear) : years);
      if (answer == ansCancel) return cancel();
      if (answer == ansYes) {
        gCarryLastYear = basic::True;
        if (Notes_In_Columns(last_year_columns())) {
          answer = Show_Message(both_minor ? 135 : 134, both_minor ? years : "^1" + Digits(old_last));
          if (answer == ansCancel) return cancel();
          if (answer == ansYes) gCarryLastYearNotes = basic::True;
        }
      }
    }
    // 5. The first year moved later: the early years fall out.
    if (gFirstYear > gOldFirstYear && gOldFirstYear != 0 && gMergeMode == 0 && gPlanHasData != 0) {
      answer = Show_Message(both_minor ? 631 : 39, "^1" + Digits(gOldFirstYear) + "^2" + Digits(gFirstYear));
      if (answer == ansCancel) return cancel();
    }
    // 6. The last year moved earlier: the late years fall out.
    if (new_last < old_last && gMergeMode == 0 && gPlanHasData != 0) {
      answer = Show_Message(both_minor ? 631 : 40,
                            both_minor ? "^1" + Digits(gOldFirstYear) + "^2" + Digits(gFirstYear)
                                       : "^1" + Digits(old_last) + "^2" + Digits(new_last));
      if (answer == ansCancel) return cancel();
    }
    // 7. The three-group layouts are built by the assumptions dialog itself.
    if (gDataLayout > 1 && gDataLayout != gOldDataLayout) return;
    const bool unchanged = gFirstYear == gOldFirstYear && gColumnCount == gOldColumnCount &&
                           old_cases == gNumCases && oy == gNumYears;
    // 8. A merge into a plan of the same shape.
    if (gMergeMode != 0 && unchanged) Remap_State_Columns(old_year, merge_first_year, merge_years, merge_flag);
    std::string kinds;
    if (!unchanged || gMultiNonresident != 0) {
      // 9. New column maps.
      if (!(gMergeMode != 0 && unchanged)) Remap_State_Columns(old_year, merge_first_year, merge_years, merge_flag);
      // 10. Links that would not map unchanged, for compatible analysis kinds.
      const bool compatible = (gOldAnalysisType < 3 && gAnalysisType < 3) ||
                              (gOldAnalysisType == 3 && gAnalysisType == 3) ||
                              (gOldAnalysisType == 5 && gAnalysisType == 5);
      if (compatible) {
        if (Any_DDE_Links() != 0) kinds = "Dynamic Data Exchange";
        if (Any_Letter_Links() != 0) kinds = kinds.empty() ? "letter" : kinds + " and letter";
        if (!kinds.empty()) {
          const Int16 flags = Remap_Links_For_Layout(0, gOldNumCases, oy, gOldFirstYear, gOldDataLayout);
          if (flags != 0 && gLinkRemapFlags(0) == 0) {
            for (;;) {
              if (gMultiNonresident != 0) {
                answer = ansYes;
              } else {
                answer = Show_Message(255, "^1" + kinds + "^2" + ((flags & 15) ? Remap_Loss_Notice() : std::string()));
              }
              gLinkRemapFlags(0) = basic::True;
              if (answer == ansCancel) return cancel();
              gLinkRemapFlags(1) = basic::Bool(answer == ansYes);
              if (gLinkRemapFlags(1) != 0) break;
              bool again = false;
              const std::pair<Int16, const char*> notices[] = {{1, "^1Client letter^2s"},
                                                                {2, "^1Client letter^2s^3columns"},
                                                                {8, "^1Worksheets^2"},
                                                                {4, "^1Worksheets^2^3columns"}};
              for (const auto& [bit, text] : notices) {
                if (!(flags & bit)) continue;
                if (Show_Message(bit == 1 || bit == 8 ? 744 : 746, text) == ansCancel) {
                  again = true;
                  break;
                }
              }
              if (!again) break;
            }
          }
        }
      }
      // 11. Notes in columns that are dropped.
      if (Has_Notes() != 0) {
        bool lost = false;
        std::vector<Int16> lost_columns;
        for (Int16 k = 1; k <= gOldColumnCount; ++k) {
          bool source = false;
          for (Int16 c = 1; c <= 40; ++c)
            if (gNoteSourceColumn(c) == k) source = true;
          if (gOldToNewColumn(k) == 0 && !source && Find_Note_In_Columns(k, k) != 0) {
            lost = true;
            lost_columns.push_back(k);
          }
        }
        if (lost && Show_Message(492, "") == ansCancel) return cancel();
        for (Int16 k : lost_columns) Mark_Item_Note_Cells(k);
      }
      // 12. Move everything.
      Busy_Cursor_On();
      Map_New_Cases_To_Old();
      Remap_Visible_Columns(0);
      if (!kinds.empty()) {
        Remap_Links_For_Layout(gLinkRemapFlags(1) != 0 ? 1 : 2, gOldNumCases, oy, gOldFirstYear, gOldDataLayout);
        gLinkRemapFlags(1) = 0;
      }
      Remap_Plan_Note_Columns(gOldToNewColumn, gNoteSourceColumn);
      Busy_Cursor_Off();
    } else if (gDataLayout != gOldDataLayout) {
      // 13. Only the display order changed: links across columns go.
      const bool dde = Delete_Multi_Column_DDE_Test() != 0, letter = Delete_Multi_Column_Test() != 0;
      if ((dde || letter) && gLinkRemapFlags(0) == 0) {
        if (dde) kinds = "Dynamic Data Exchange";
        if (letter) kinds = kinds.empty() ? "letter" : kinds + " and letter";
        for (;;) {
          answer = Show_Message(255, "^1" + kinds + "^2" + Remap_Loss_Notice());
          gLinkRemapFlags(0) = basic::True;
          if (answer == ansCancel) return cancel();
          gLinkRemapFlags(1) = basic::Bool(answer == ansYes);
          if (gLinkRemapFlags(1) != 0) break;
          if (dde && Show_Message(746, "^1Worksheets^2^3columns") == ansCancel) continue;
          if (letter && Show_Message(746, "^1Client letter^2s^3columns") == ansCancel) continue;
          break;
        }
      }
      if (dde) Delete_Multi_Column_DDE_Links();
      if (letter) Delete_Multi_Column_Letter_Links();
    }
    // 14. Subworksheets of first-year-only rows start over when the first year moves.
    if (gOldFirstYear != 0 && gOldFirstYear != gFirstYear && gMultiYearPlan != 0 && gMergeMode == 0)
      Detach_First_Year_Subworksheets();
    // 15.
    if (gColumnCount == gOldColumnCount && gFirstYear == gOldFirstYear) return;
    Normalize_Analysis_Layout();
    double value = 0;
    Int16 copy = 0;
    Align_1987_Option_Cells(copy, value);
  }
}

}  // namespace

void Detach_First_Year_Subworksheets() {
  Trap_Void([&] {
    for (Int16 w = gFirstCustomWs; w <= gLastCustomWs; ++w) {
      if (gWorksheetInUse(w) >= 0) continue;
      Custom_Ws_Record& rec = gCustomWsRecords(w - gFirstCustomWs + 1);
      bool cleared = false;
      const Int16 rows = gWorksheetRowCount(w) < 52 ? gWorksheetRowCount(w) : Int16(52);
      for (Int16 r = 1; r <= rows; ++r) {
        if (rec.RowType(r) != rtFirstYearOnly && rec.RowType(r) != rtFirstYearFed) continue;
        rec.RowType(r) = rtFirstYearOnly;
        for (Int16 c = 1; c <= gColumnCount && c <= 20; ++c) rec.Value(r, c) = 0;
        cleared = true;
      }
      if (!cleared) continue;
      gWorksheetInUse(w) = 1;
      Int16 slot = 0;
      Find_Ws_Window(w, slot);
      if (slot != 0) Close_Slot_Window(slot);
      Int16 sub = w, parent = 0, row = 0;
      Find_Parent_Row(sub, parent, row);
      if (parent >= 1 && parent <= 190 && row > 0) {
        Put_Row_Type(parent, row, rtFirstYearOnly);
      } else if (parent >= kFirstItemWindow && parent <= gLastItemWindow && row >= 1 && row <= 4) {
        gItemColumnStates(parent - 213, row) = 6;
      }
      if (parent != 0) Show_Row_Caption(parent, row, gRowBulletDot);
    }
  });
}

void Move_Spouse_Row(Int16 w, Int16 r) {
  const Int16 y = gNumYears;
  for (Int16 c = basic::I16(y + 1); c <= 2 * y; ++c) {
    double v;
    Get_Cell_Value(w, r, basic::I16(c - y), v);
    Put_Cell_Value(w, r, basic::I16(c - y), 0.0);
    Put_Cell_Value(w, r, c, v);
  }
}

void Remap_Visible_Columns(Int16 mode) {
  Trap_Void([&] {
    // 1.
    gRemapMode = mode;
    const Int16 saved_ws = gCurrentWorksheet;
    // 2. Every worksheet in use, the custom subworksheets through the display slot.
    for (Int16 w = 1; w <= gLastCustomWs; ++w) {
      if (gWorksheetInUse(w) >= 0) continue;
      if ((w >= kFirstItemWindow && w <= gLastItemWindow) || w == 2 || w == 30 || w == 66 || w == 123 ||
          w == 187 || w == 188 || w == 714)
        continue;
      if (Is_Res_Spec_Ws(w) != 0 || Is_Nonres_Spec_Ws(w) != 0) continue;
      const bool custom = w >= gFirstCustomWs;
      Int16 parent = w, parent_row = 0;
      if (mode != -1 && mode != 0) {
        for (int guard = 0; parent >= gFirstCustomWs && guard < 200; ++guard) {
          Int16 sub = parent, p = 0, r = 0;
          Find_Parent_Row(sub, p, r);
          if (p == 0) break;
          parent = p;
        }
        if (mode == 2 && Is_Other_Nonres_Ws(parent) == 0) continue;
        if (mode == 3 && parent != 105 && Is_NY_Nonres_Ws(parent) == 0) continue;
      }
      Int16 target = w;
      if (custom) {
        Load_Custom_Ws_Slot(w, true);
        target = kDisplaySlotWs;
      }
      gCurrentWorksheet = target;
      const Int16 merge = basic::Bool(mode == 4 && (parent == 104 || parent == 105));
      const Int16 mode_value = (parent == 104 || parent == 105) && mode != 4 ? mode : Int16(0);
      Relayout_Worksheet_Columns(target, gWorksheetRowCount(w), gColumnCount, gOldColumnCount, merge, mode_value,
                                 mode < 2 ? w : parent, w);
      // 5. The spouse move into the Spouse group.
      if (gMoveSpouseData != 0) {
        const Int16 rows = gWorksheetRowCount(w);
        if (custom) {
          Int16 top = 0, top_row = 0, cls = 0;
          Row_Format_Class(w, top, top_row, cls);
          Int16 spouse = 0;
          if (top >= 1 && top < kFirstItemWindow) EXPORT_CHECK_SPOUSE(top, top_row, spouse);
          else if (top >= kFirstItemWindow && top <= gLastItemWindow) spouse = basic::Bool(gItemFlags(top - 213, 1) > 13);
          if (spouse != 0)
            for (Int16 r = 1; r <= rows; ++r) Move_Spouse_Row(kDisplaySlotWs, r);
        } else {
          for (Int16 r = 1; r <= rows; ++r) {
            Int16 ws = w, row = r, spouse = 0;
            EXPORT_CHECK_SPOUSE(ws, row, spouse);
            if (spouse != 0) Move_Spouse_Row(w, r);
          }
        }
      }
      (void)parent_row;
      // 6.
      if (custom) Load_Custom_Ws_Slot(w, false);
    }
    gCurrentWorksheet = saved_ws;
    // A worksheet out of use holds only what the calculation left in it, for the years of the old
    // columns: its not-applicable and greyed marks go (the next calculation marks the new columns
    // where they apply), as a plan read has none there; kept, they showed in a column of another
    // year once the worksheet came into use.
    for (Int16 w = 1; w <= kLastBuiltInWs; ++w) {
      // The display slot and the batch-input worksheet show cells kept elsewhere.
      if (gWorksheetInUse(w) < 0 || w == kDisplaySlotWs || w == kBatchWs || Is_Res_Spec_Ws(w) != 0 ||
          Is_Nonres_Spec_Ws(w) != 0)
        continue;
      if (gMultiNonresident != 0 && (Is_Other_Nonres_Ws(w) != 0 || Is_NY_Nonres_Ws(w) != 0)) continue;
      const Int16 columns = std::min<Int16>(std::max(gColumnCount, gOldColumnCount), 20);
      for (Int16 r = 1; r <= gWorksheetRowCount(w); ++r) {
        const Int16 type = Row_Type_Of(w, r);
        if (type == rtPlainInput || type == rtPlainFed) continue;
        for (Int16 c = 1; c <= columns; ++c) {
          double& v = gCellValues(w, r, c);
          if (basic::Is_NA(v) || basic::Is_Blank_Mark(v)) v = 0;
        }
      }
    }
    // 3.-5. Activity items, their worksheet copies, the K-1 blocks and the small-owner totals.
    if (mode != 2 && mode != 3) Relayout_Activity_Columns();
    // 6.
    Remap_Security_Case_Masks();
    // 7. The column and case flags.
    if (mode == 0) {
      const Int16 y = gNumYears;
      auto remap_flags = [&](basic::Array1<Int16>& flags, bool by_match) {
        std::vector<Int16> old(41, 0);
        for (Int16 c = 1; c <= gOldColumnCount && c <= 40; ++c) old[c] = flags(c);
        for (Int16 c = 1; c <= gColumnCount; ++c) {
          const Int16 m = gNewToOldColumn(c);
          if (m == c) continue;
          if (by_match) {
            const Int16 k = gNewToOldMatch(c);
            flags(c) = (k != 0 && m <= 20 && k <= 40) ? old[k] : Int16(0);
          } else {
            flags(c) = (m > 20 || m < 1) ? Int16(0) : old[m];
          }
        }
        if (gMoveSpouseData != 0)
          for (Int16 c = basic::I16(y + 1); c <= 2 * y; ++c) flags(c) = flags(c - y);
        for (Int16 c = basic::I16(gColumnCount + 1); c <= gOldColumnCount; ++c) flags(c) = 0;
      };
      remap_flags(gColumnProtected, false);
      remap_flags(gColumnHidden, true);
      bool visible = false;
      for (Int16 c = 1; c <= gColumnCount; ++c)
        if (gColumnHidden(c) == 0) visible = true;
      if (!visible) {
        gColumnHidden(1) = 0;
        Show_Message(629, "^1columns^2that were visible^3^4column^5made visible");
      }
      remap_flags(gColumnNoPrint, false);
      bool printed = false;
      for (Int16 c = 1; c <= gColumnCount; ++c)
        if (gColumnNoPrint(c) == 0) printed = true;
      if (!printed) {
        gColumnNoPrint(1) = 0;
        Show_Message(629, "^1columns^2chosen for printing^3^4column^5chosen instead");
      }
      Int16 n = gDataLayout > 1 ? basic::I16(gNumCases - 1) : gNumCases;
      if (gMultiNonresident != 0) n = 1;
      std::vector<Int16> old_case(21, 0);
      for (Int16 k = 1; k <= 20; ++k) old_case[k] = gCaseNoPrint(k);
      for (Int16 k = 1; k <= n; ++k) {
        const Int16 o = gNewToOldCase(k);
        gCaseNoPrint(k) = (o >= 1 && o <= 20 && old_case[o] != 0) ? Int16(-1) : Int16(0);
      }
      for (Int16 k = basic::I16(n + 1); k <= gOldCasesYears(0) && k <= 20; ++k) gCaseNoPrint(k) = 0;
      bool any = false;
      for (Int16 k = 1; k <= n; ++k)
        if (gCaseNoPrint(k) == 0) any = true;
      if (!any && n > 0) {
        gCaseNoPrint(1) = 0;
        Show_Message(629, "^1cases^2chosen for printing^3securities ^4case^5chosen instead");
      }
    }
    // 8. The carry options serve one change.
    gCarryFirstYear = 0;
    gCopyFromCase = 0;
    gCarryLastYear = 0;
  });
}

void Relayout_Activity_Columns() {
  Trap_Void([&] {
    const Int16 y = gNumYears;
    // The worksheet copies are filled here directly: no activity is current while they are re-laid,
    // so that nothing is written through to an activity's own copy on the way.
    const Int16 current_activity = gCurrentActivity;
    gCurrentActivity = 0;
    auto relay = [](Int16 ws, Int16 rows) {
      Relayout_Worksheet_Columns(ws, rows, gColumnCount, gOldColumnCount, 0, 0, 0, 0);
    };
    auto spouse_row = [](Int16 target) {
      Int16 ws = static_cast<Int16>(target / 100), row = static_cast<Int16>(target % 100), spouse = 0;
      if (gMoveSpouseData == 0 || target <= 0) return false;
      EXPORT_CHECK_SPOUSE(ws, row, spouse);
      return spouse != 0;
    };
    // A copy of 20 rows by 20 columns goes through worksheet 187 or 188 and back while that
    // worksheet is in use. Out of use, the copy holds only what the calculation left in it and a
    // plan file keeps none of it: its columns move with the map, and a new column takes nothing
    // (the re-layout would give a choice row its default answer there, which no file brings back).
    auto through = [&](Int16 ws, auto get, auto set) {
      const Int16 rows = std::min<Int16>(gWorksheetRowCount(ws), 20);
      if (gWorksheetInUse(ws) >= 0) {
        for (Int16 r = 1; r <= rows; ++r)
          Remap_Columns([&](Int16 c) { return get(r, c); }, [&](Int16 c, double v) { set(r, c, v); });
        return;
      }
      for (Int16 r = 1; r <= rows; ++r)
        for (Int16 c = 1; c <= 20; ++c) gCellValues(ws, r, c) = get(r, c);
      relay(ws, rows);
      for (Int16 r = 1; r <= rows; ++r)
        for (Int16 c = 1; c <= 20; ++c) set(r, c, gCellValues(ws, r, c));
    };
    // 3. Activity items: their amounts and allowed amounts follow the map as the item rows of
    // worksheet 84 show them.
    for (Int16 f = 1; f <= gActivityItemCount; ++f) {
      if (gMoveSpouseData != 0 && gItemFlags(f, 1) > 13)
        for (Int16 b = 1; b <= 4; ++b)
          for (Int16 c = basic::I16(y + 1); c <= 2 * y && c <= 20; ++c) {
            gActivityValues(f, b, c) = gActivityValues(f, b, c - y);
            gActivityValues(f, b, c - y) = 0;
          }
      for (Int16 b = 1; b <= 4; ++b)
        Remap_Columns([&](Int16 c) { return gActivityValues(f, b, c); },
                      [&](Int16 c, double v) { gActivityValues(f, b, c) = v; });
      for (Int16 part = 0; part <= 1; ++part)
        Remap_Columns([&](Int16 c) { return gActivityItemAmounts(f, part, c); },
                      [&](Int16 c, double v) { gActivityItemAmounts(f, part, c) = v; });
    }
    // Each activity's "Sold this year" answers and totals (the header and total rows of its item
    // worksheet), and its copy of worksheet 187, which the calculation fills for every activity.
    // The answers are a choice row of the item worksheet: a column without a source takes the
    // answer that worksheet shows, and stores, for an empty cell.
    double sold_default = 0;
    std::string sold_text;
    Choice_Text(kActivityItemsWs, 3, sold_default, sold_text);
    for (Int16 a = 1; a <= gActivityCount; ++a) {
      bool has_items = false;
      for (Int16 f = 1; f <= gActivityItemCount && !has_items; ++f) has_items = gItemActivity(f) == a;
      Remap_Columns([&](Int16 c) { return static_cast<double>(gItemColumnCodes(a, c)); },
                    [&](Int16 c, double v) {
                      const Int16 m = gNewToOldColumn(c);
                      const bool sourced = c > gColumnCount || (m >= 1 && m <= 20);
                      gItemColumnCodes(a, c) = static_cast<Int16>(has_items && !sourced ? sold_default : v);
                    });
      for (Int16 part = 0; part <= 1; ++part)
        Remap_Columns([&](Int16 c) { return gActivityResults(a, part, c); },
                      [&](Int16 c, double v) { gActivityResults(a, part, c) = v; });
      through(187, [&](Int16 r, Int16 c) { return gItemStore187(a, r, c); },
              [&](Int16 r, Int16 c, double v) { gItemStore187(a, r, c) = v; });
    }
    // 4. K-1 blocks through worksheet 84; lines that do not apply in a column's year show N/A and
    // post nothing there.
    for (Int16 a = 1; a <= gActivityCount; ++a) {
      Int16 block = 0;
      Get_K1_Block(a, block);
      if (block == 0) continue;
      Int16 window = 0;
      for (Int16 slot = 1; slot <= gActivityItemCount && window == 0; ++slot)
        if (gItemActivity(slot) == a) window = basic::I16(slot + 213);
      if (window == 0) {
        window = basic::I16(a + 213);
        gActivityViewFlags(1) = basic::True;
      }
      Load_K1_Worksheet(window, 2, kActivityItemsWs);
      relay(kActivityItemsWs, 63);
      for (Int16 row = 2; row <= 63; ++row) {
        const size_t at = static_cast<size_t>(row - 1);
        const char code = at < gK1RowCodes.size() ? gK1RowCodes[at] : ' ';
        const Int16 target = gK1LineTargets(row - 1);
        for (Int16 c = 1; c <= gColumnCount && c <= 20; ++c) {
          if (!K1_Row_Rule_Not_Applicable(code, gColumnYears(c))) continue;
          if (target > 0) Put_Cell_Value(basic::I16(target / 100), basic::I16(target % 100), c, 0.0);
          gCellValues(kActivityItemsWs, row, c) = basic::NotApplicableMark;
        }
        if (spouse_row(target)) Move_Spouse_Row(kActivityItemsWs, row);
      }
      Save_K1_Worksheet(window, 2, kActivityItemsWs);
      through(188, [&](Int16 r, Int16 c) { return gItemStore188(a, r, c); },
              [&](Int16 r, Int16 c, double v) { gItemStore188(a, r, c) = v; });
      gActivityViewFlags(1) = 0;
    }
    // Columns the change dropped and lines that do not apply in a column's year leave target rows
    // without an amount: the rows only the K-1 lines fed are entry rows again, as the plan opened
    // from its file has them.
    Clear_Unused_K1_Targets();
    // 5. The K-1 totals of owners of less than 10 percent through worksheet 84.
    for (Int16 line = 1; line <= 62; ++line)
      for (Int16 c = 1; c <= 20; ++c) gCellValues(kActivityItemsWs, line, c) = gUnder10OwnerTotals(line, c);
    relay(kActivityItemsWs, 62);
    for (Int16 line = 1; line <= 62; ++line) {
      if (spouse_row(gK1LineTargets(line))) Move_Spouse_Row(kActivityItemsWs, line);
      // The totals are what the small owners' lines posted: a line that does not apply in a
      // column's year posted nothing there (its block shows N/A above), so its total there is none.
      const size_t at = static_cast<size_t>(line);
      const char code = at < gK1RowCodes.size() ? gK1RowCodes[at] : ' ';
      for (Int16 c = 1; c <= 20; ++c) {
        const bool applies = c > gColumnCount || !K1_Row_Rule_Not_Applicable(code, gColumnYears(c));
        gUnder10OwnerTotals(line, c) = applies ? gCellValues(kActivityItemsWs, line, c) : 0.0;
      }
    }
    // Worksheet 84 held the K-1 lines and the totals above only on their way: it keeps none of
    // them. Left there, they stayed below the rows of the next activity shown through it, which
    // fills only its own rows. An item window open through the change shows its activity again
    // when the windows are rebuilt.
    for (Int16 row = 1; row <= 63; ++row)
      for (Int16 c = 1; c <= kActivityColumns; ++c) gCellValues(kActivityItemsWs, row, c) = 0;
    gCurrentActivity = current_activity;
  });
}

void Remap_Security_Case_Masks() {
  Trap_Void([&] {
    // 1. Each lot's cases by the case map.
    for (auto& lot : gSecurityLots) {
      if (lot.IncludeInCase == 0) continue;
      basic::Int32 mask = 0;
      for (Int16 v = 1; v <= 20; ++v) {
        const Int16 o = gNewToOldCase(v);
        if (o < 1) continue;
        const bool had = lot.IncludeInCase == -1 || (lot.IncludeInCase & (1 << (o - 1))) != 0;
        if (!had) continue;
        mask |= 1 << (v - 1);
        if (gMinorChildAnalysis != 0) break;
      }
      lot.IncludeInCase = mask;
    }
    // 2. The mask of every case.
    Int16 k = gNumCases;
    if (gDataLayout == 2 || gDataLayout == 4) k = 2;
    else if (gAnnualizationAnalysis != 0 || gMultiNonresident != 0 || gDataLayout == 3) k = 1;
    const basic::Int32 full = (1 << k) - 1;
    // 3.
    for (auto& lot : gSecurityLots) {
      if (lot.IncludeInCase == 0) continue;
      if (lot.IncludeInCase >= full) lot.IncludeInCase = -1;
      if (gAnnualizationAnalysis != 0 || gMultiNonresident != 0 || gNumCases == 1 || gDataLayout == 3)
        lot.IncludeInCase = -1;
      else if (lot.IncludeInCase == -1 && (gMinorChildAnalysis != 0 || gDataLayout == 2))
        lot.IncludeInCase = 1;
    }
  });
}

void Remap_Plan_Note_Columns(const basic::Array1<Int16>& old_to_new, const basic::Array1<Int16>& note_source) {
  Trap_Void([&] {
    const int n = Notes_Upper();
    if (n == 0) return;
    // Copies into the new columns that repeat an old column, taken before anything moves.
    std::vector<Note_Record> copies;
    for (Int16 c = 1; c <= 40; ++c) {
      const Int16 s = note_source(c);
      if (s == 0) continue;
      for (int j = 1; j <= n; ++j) {
        if (gNotes(j).In_Use == 0 || gNotes(j).Column != s) continue;
        Note_Record copy = gNotes(j);
        copy.Column = c;
        copies.push_back(copy);
      }
    }
    // Every note moves to its new column; the notes of a dropped column go.
    for (int j = 1; j <= n; ++j) {
      Note_Record& note = gNotes(j);
      if (note.In_Use == 0) continue;
      const Int16 to = note.Column >= 0 && note.Column <= 40 ? old_to_new(note.Column) : Int16(0);
      if (to == 0) {
        note.In_Use = 0;
        note.Text.clear();
      } else {
        note.Column = to;
      }
    }
    for (const auto& copy : copies) {
      if (Find_Note(copy.Item, copy.Worksheet, copy.Row, copy.Column) != 0) continue;
      const Int16 k = New_Note_Slot();
      if (k != 0) gNotes(k) = copy;
      else Append_Note_Record(copy);
    }
  });
}
