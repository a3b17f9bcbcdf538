// The links dialog's Expand command: the chosen spreadsheet links of the current half widened by a
// number of columns that the link options dialog asks for, and, when one link was chosen, the
// other links of the same program over the same plan columns when the user agrees. The workbook
// side is the workbook automation's; here the links are chosen, the outcome reported, data in the
// way overwritten on consent, and the remote links of a widened planner link's workbook updated.
#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/links/KVLINKDLG.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVLNKOPT.h"
#include "kvwin/links/KVLNKUPD.h"
#include "kvwin/partners/KVPARTNR.h"
#include "kvwin/partners/KVXLAUTO.h"
#include "kvwin/worksheet/KVWSVIEW.h"

using basic::Int16;
using basic::UCase;

namespace {

// The five reasons a link was not widened, in the order the report names them, with the report's
// sentence for several links and for one.
enum Reason { rNotEnough, rNotFound, rOverwrite, rNotUpdated, rProtected, kReasons };

struct Reason_Text {
  const char* several;
  const char* one;
};

constexpr Reason_Text kReasonTexts[kReasons] = {
    {"The following link(s) were not expanded because there are not enough columns in the analysis: %.  ",
     "% was not expanded because there are not enough columns in the analysis."},
    {"The following link(s) were not expanded because they were not found in the @ file: %.  ",
     "% was not expanded because it was not found in the @ file."},
    {"The following link(s) were not expanded because they would overwrite other existing formulas: %.  ",
     "% was not expanded because it would overwrite an existing formula."},
    {"The following link(s) were expanded but could not be updated: %.",
     "% was expanded but could not be updated."},
    {"The following link(s) were not expanded because they can not overwrite protected cells: %.  ",
     "% was not expanded because it can not overwrite protected cells."},
};

// The sentence with the list of links in place of "%", and the spreadsheet program the user sees
// in place of "@".
std::string Sentence(const char* pattern, const std::string& list) {
  std::string text = pattern;
  const auto at = text.find('@');
  if (at != std::string::npos) text.replace(at, 1, Partner_Shown_Name("EXCEL"));
  text.replace(text.find('%'), 1, list);
  return text;
}

std::string Program_Of(const std::string& link_text) { return UCase(link_text.substr(0, link_text.find('|') + 1)); }

// One run of the command.
struct Expand_Run {
  explicit Expand_Run(Links_Form& form) : f(form) {}
  Links_Form& f;
  Int16 n = 0;
  bool remote = true;
  std::string set;          // the chosen lines as ",2,5,"
  bool chosen_several = false;  // more than one line chosen in the list
  bool several = false;         // several links handled: chosen, or the others of the columns agreed to
  bool busy = false;        // the busy cursor shown for the other links of the same columns
  Int16 first = 0;          // the link of the current line
  Remote_Link first_remote; // its record before it was widened
  Viruruz_Link first_planner;
  bool last = false;        // the latest widening's result
  std::string texts[kReasons];
  std::vector<Int16> confirm;  // planner links whose widening would overwrite data
  Int16 overwrite = 0;

  Int16 Colour() const { return f.color_remote ? Int16{1} : Int16{0}; }

  // One statement of the run. A lack of memory (error 7) or an object unloaded under it (364)
  // takes the busy cursor off, leaves no column count for the options dialog and, for a lack of
  // memory, tells the user (609); the run then goes on after the statement.
  template <class Statement>
  void Resume(Statement&& statement) {
    try {
      statement();
    } catch (const std::bad_alloc&) {
      Resume_After(true);
    } catch (const basic::RuntimeError& e) {
      if (e.number() != basic::errOutOfMemory && e.number() != 364) throw;
      Resume_After(e.number() == basic::errOutOfMemory);
    }
  }
  void Resume_After(bool out_of_memory) {
    if (busy) {
      busy = false;
      Busy_Cursor_Off();
    }
    gExpandLinkColumns = 0;
    if (out_of_memory) Show_Message(609, "");
  }

  bool Widen(Int16 index) {
    Int16 colour = Colour();
    if (remote)
      return Expand_Excel_Link_Ranges(index, gRemoteLinks[index], n, texts[rNotFound], texts[rOverwrite],
                                      texts[rNotUpdated], texts[rProtected], texts[rNotEnough], colour);
    return Copy_Excel_Link_Formats(gViruruzLinks[index], n, texts[rNotFound], texts[rOverwrite], texts[rProtected],
                                   confirm, texts[rNotEnough], colour, overwrite);
  }

  // Remote pass steps 1-3, planner pass steps 1-2: the current line's link; false when the list
  // has no current line.
  bool Widen_First() {
    Links_Half& h = remote ? f.to : f.from;
    std::string wording;
    Collect_Selected_Links(f, remote, set, wording);
    chosen_several = std::count(h.selected.begin(), h.selected.end(), true) > 1;
    several = chosen_several;
    const int line = h.list_index >= 0 ? h.list_index : h.current_line;
    if (line < 0 || line >= static_cast<int>(h.map.size())) return false;
    first = h.map[line];
    if (remote) {
      first_remote = gRemoteLinks[first];
    } else {
      first_planner = gViruruzLinks[first];
    }
    Resume([&] { last = Widen(first); });
    return true;
  }

  // The current line's labels show the new block and range, also while the user is asked.
  void Show_Details() {
    Resume([&] {
      if (remote) {
        Show_Remote_Link_Details(f);
      } else {
        Show_Viruruz_Link_Details(f);
      }
      if (f.refresh) f.refresh();
    });
  }

  // Remote pass step 6, planner pass step 4: the chosen lines, or the other links of the first
  // one's program over its plan columns once the user agrees. Which lines count is fixed by the
  // choice in the list: a Yes to the question widens every other link of those columns, and only
  // those.
  void Widen_Others() {
    Links_Half& h = remote ? f.to : f.from;
    const int current = h.list_index >= 0 ? h.list_index : h.current_line;
    const std::string program = Program_Of(remote ? first_remote.Source : first_planner.Destination);
    const Int16 left = remote ? first_remote.Left_Col : first_planner.Left_Col;
    const Int16 right = remote ? first_remote.Right_Col : first_planner.Right_Col;
    for (int line = 0; line < static_cast<int>(h.map.size()); ++line) {
      const Int16 k = h.map[line];
      // 1.
      if (chosen_several && set.find("," + h.lines[line] + ",") == std::string::npos) continue;
      // 2.
      if (remote ? k > Remote_Link_Count() : k > Viruruz_Link_Count()) continue;
      const std::string& text = remote ? gRemoteLinks[k].Source : gViruruzLinks[k].Destination;
      const Int16 l = remote ? gRemoteLinks[k].Left_Col : gViruruzLinks[k].Left_Col;
      const Int16 r = remote ? gRemoteLinks[k].Right_Col : gViruruzLinks[k].Right_Col;
      const bool usable = remote ? gRemoteLinks[k].Deleted != -1 : gViruruzLinks[k].Active != 0;
      if (Program_Of(text) != program || line == current || !(chosen_several || (l == left && r == right)) ||
          !usable)
        continue;
      // 3.
      if (!several) {
        Int16 answer = 0;
        Resume([&] { answer = Show_Message(856, std::string(remote ? "^1to^2" : "^1from^2") + std::to_string(n)); });
        if (answer != ansYes) break;
        several = true;
        busy = true;
        Busy_Cursor_On();
      }
      // 4.
      Resume([&] { last = Widen(k); });
    }
    // Remote pass step 7, planner pass step 5.
    if (busy) {
      busy = false;
      Busy_Cursor_Off();
    }
    if (!remote) f.expand_update_pending = true;
  }

  // Reporting steps 1-2.
  std::string Report() const {
    std::string report;
    for (int reason = 0; reason < kReasons; ++reason)
      if (!texts[reason].empty())
        report += Sentence(several ? kReasonTexts[reason].several : kReasonTexts[reason].one, texts[reason]);
    if (!confirm.empty()) {
      std::string list;
      for (Int16 index : confirm) {
        if (!list.empty()) list += ", ";
        list += "Link(" + std::to_string(gViruruzLinks[index].Link_Number) + ")";
      }
      report += confirm.size() >= 2
                    ? "The following link(s) were not expanded because they would overwrite existing formulas or "
                      "data: " + list + ".  Proceed to overwrite?"
                    : list + " was not expanded because it would overwrite an existing formula or data.  Proceed to "
                             "overwrite?";
    }
    return report;
  }

  void Forget_Report() {
    confirm.clear();
    for (std::string& text : texts) text.clear();
  }

  // Reporting step 3 and Overwriting: after Yes to overwriting, the run goes on and reports again.
  void Report_And_Overwrite() {
    for (;;) {
      const std::string report = Report();
      if (report.empty()) {
        if (last) Resume([] { Show_Message(858, ""); });
        return;
      }
      if (confirm.empty()) {
        Resume([&] { Show_Message(857, "^1" + report); });
        return;
      }
      Int16 answer = 0;
      Resume([&] { answer = Show_Message(859, "^1" + report); });
      if (answer != ansYes) return;
      // Overwriting 1.
      overwrite = basic::True;
      const std::vector<Int16> entries = confirm;
      for (Int16 index : entries) {
        std::vector<Int16> again;
        std::string scratch[kReasons];
        Int16 colour = Colour();
        Resume([&] {
          last = Copy_Excel_Link_Formats(gViruruzLinks[index], n, scratch[rNotFound], scratch[rOverwrite],
                                         scratch[rProtected], again, scratch[rNotEnough], colour, overwrite);
        });
      }
      // 2. What those calls reported is dropped.
      Forget_Report();
      // 3. Several links: the report again; one link: the others of its columns, with overwriting.
      if (!several) {
        Show_Details();
        Widen_Others();
      }
    }
  }

  // Completion 1-3.
  void Complete() {
    if (!last && !several) return;
    Resume([] { Apply_Grid_Colors(0); });
    if (!f.expand_update_pending) return;
    const std::string book = UCase(Link_Topic_File(first_planner.Destination));
    for (int line = 0; line < static_cast<int>(f.to.map.size()); ++line) {
      const Int16 k = f.to.map[line];
      if (k > Remote_Link_Count() || UCase(Link_Topic_File(gRemoteLinks[k].Source)) != book) continue;
      Set_Link_List_Index(f, true, line);
      Resume([&] { Update_Selected_Links(f); });
      break;
    }
    f.expand_update_pending = false;
    f.focus = Links_Focus::from;
  }
};

// Asking the number of columns: the link options dialog in expand mode. A lack of memory is told
// and nothing is widened; a dialog that closed itself while loading widens nothing either.
Int16 Ask_Columns(Links_Form& f) {
  // 1.
  gExpandLinkColumns = basic::True;
  if (!Show_Link_Modal([&] {
        if (f.show_expand_columns) f.show_expand_columns();
      }))
    gExpandLinkColumns = 0;
  // 2. A dialog that answered nothing leaves -1: nothing is widened then either.
  const Int16 n = gExpandLinkColumns;
  gExpandLinkColumns = 0;
  return n > 0 ? n : Int16{0};
}

// An Expand run that ends early: its busy cursor, its update and its paste flag go; a lack of
// memory says so.
void Stop_Expand_Run(Links_Form& f, bool busy, bool out_of_memory) {
  if (busy) Busy_Cursor_Off();
  f.expand_update_pending = false;
  gPasteInProgress(1) = basic::False;
  gExpandLinkColumns = 0;
  if (out_of_memory) Show_Message(609, "");
}

}  // namespace

void Expand_Selected_Links(Links_Form& f) {
  const Int16 n = Ask_Columns(f);
  if (n == 0) return;
  // 3.
  Expand_Run run(f);
  run.n = n;
  run.remote = Remote_Half_Current(f);
  if (!run.remote) gPasteInProgress(1) = basic::True;
  try {
    if (run.Widen_First()) {
      // Remote pass 4-7, planner pass 3-5: a failed single link is reported without the others.
      if (run.last || run.several) {
        run.Show_Details();
        run.Widen_Others();
      }
      run.Report_And_Overwrite();
      run.Complete();
    }
  } catch (const std::bad_alloc&) {
    // A lack of memory outside the statements that resume (the reading of the chosen lines) is
    // told; the run stops where it was, with what it widened kept.
    Stop_Expand_Run(f, run.busy, true);
    return;
  } catch (const basic::RuntimeError& e) {
    if (e.number() != basic::errOutOfMemory && e.number() != 364) {
      Stop_Expand_Run(f, run.busy, false);
      throw;
    }
    Stop_Expand_Run(f, run.busy, e.number() == basic::errOutOfMemory);
    return;
  } catch (...) {
    Stop_Expand_Run(f, run.busy, false);
    throw;
  }
  // Completion 4.
  gPasteInProgress(1) = basic::False;
}
