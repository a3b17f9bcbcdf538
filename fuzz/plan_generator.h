#pragma once
// Plans built as a preparer builds them, from a stream of choices (a seed's random numbers, or a
// fuzzer's bytes): the assumption set through the Assumptions dialog's rules and its OK; amounts,
// dates and counts typed into the entry rows of many worksheets through the worksheet windows and
// their commit; custom subworksheets opened from a row, their captions and amounts typed; notes
// through the note editor; activities typed into the Individual Activities window with their K-1
// lines and items typed into the K-1 and item windows; client names through the dialog's field.
// Every step goes through the rules the windows run; nothing is put into a table directly.
//
// The caller has started the program and installed the opener of worksheet windows
// (Open_Ws_Window_Hook) and the key target (Deliver_Sent_Key), as the program's start-up does.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "kvwin/activities/KVACTGRID.h"
#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/analyzer/KVASSETS.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/mainwindow/KVMENU.h"
#include "kvwin/mainwindow/KVMENUSTATE.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "platform/treelist/treelist.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVAPPLY.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/plan/KVSTSPECS.h"
#include "kvwin/specs/KVMULTISTATE.h"
#include "kvwin/worksheet/KVCHOOSE.h"
#include "kvwin/worksheet/KVELIMCASES.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVLAYOUT.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/worksheet/KVNOTEED.h"
#include "kvwin/worksheet/frmWsTemplate.h"
#include "platform/grid/FakeSpread.h"

namespace plan_generator {

// The steps the generator knows, by edition: a seed builds the same plan in the edition it was
// found with. 1: the assumption set, typed amounts, custom subworksheets of worksheet rows, notes,
// activities and lots; 2: also multi-nonresident analyses set up in the Assumptions dialog, and
// custom subworksheets made on an activity's item or K-1 row.
constexpr int kLatestEdition = 2;

// Where the choices come from: a number from 0 to n - 1 each time.
class Choices {
 public:
  // From a seed.
  explicit Choices(std::uint32_t seed, int edition = kLatestEdition)
      : random_(seed), bytes_(nullptr), size_(0), edition_(edition) {}
  // From a fuzzer's bytes: each choice takes the next bytes; once they run out every choice is 0.
  Choices(const std::uint8_t* data, size_t size) : bytes_(data), size_(size) {}
  int Edition() const { return edition_; }
  int Next(int n) {
    if (n <= 1) return 0;
    if (!bytes_) return static_cast<int>(random_() % static_cast<std::uint32_t>(n));
    std::uint32_t v = 0;
    for (int k = 0; k < (n > 256 ? 2 : 1); ++k) v = v * 256 + (at_ < size_ ? bytes_[at_++] : 0);
    return static_cast<int>(v % static_cast<std::uint32_t>(n));
  }
  bool Chance(int percent) { return Next(100) < percent; }
  bool Exhausted() const { return bytes_ && at_ >= size_; }

 private:
  std::mt19937 random_;
  const std::uint8_t* bytes_;
  size_t size_;
  size_t at_ = 0;
  int edition_ = kLatestEdition;
};

// What the plan was given, step by step: a failing seed's steps say what the preparer did.
using Steps = std::vector<std::string>;

// ---- the windows ---------------------------------------------------------------------------------

inline frmWsTemplate* Open_Window(basic::Int16 number) {
  if (Open_Ws_Window_Hook()) Open_Ws_Window_Hook()(number);
  frmWsTemplate* f = Active_Ws_Form();
  return f && f->Worksheet() == number ? f : nullptr;
}

// The cursor to a data row and display column (0 the caption column) of the active window.
inline void Go(basic::Int16 row, basic::Int16 column) {
  gGoToExactCell = -1;
  Go_To_Cell(row, column);
}

inline void Type(const std::string& keys) { Type_Into_Active_Window(keys); }

// Text the keyboard types as it stands (the notation's braces and signs as literal keys).
inline std::string Literal(const std::string& text) {
  std::string k;
  for (char c : text) {
    if (c == '{' || c == '}' || c == '+' || c == '^' || c == '%' || c == '~' || c == '(' || c == ')' || c == '[' ||
        c == ']')
      k += std::string("{") + c + "}";
    else
      k += c;
  }
  return k;
}

// ---- what a preparer types -------------------------------------------------------------------------

inline std::string Amount(Choices& c) {
  static const char* const kAmounts[] = {"0", "1", "250", "1200", "15000", "52000", "123456", "999999",
                                         "-300", "-25000", "12.5", "0.75", "1,500"};
  std::string a = kAmounts[c.Next(static_cast<int>(std::size(kAmounts)))];
  if (c.Chance(30)) a = std::to_string(c.Next(200000));
  return a;
}

inline std::string Date(Choices& c) {
  const int month = 1 + c.Next(12), day = 1 + c.Next(28), year = 1990 + c.Next(30);
  char b[16];
  std::snprintf(b, sizeof b, "%02d%02d%04d", month, day, year);
  return b;
}

inline std::string Words(Choices& c) {
  static const char* const kWords[] = {"Rental", "Oak", "Partners", "LP", "Duplex", "Bank", "A", "Royalty",
                                       "Lease", "Smith", "&", "Co.", "Interest", "Farm", "No. 2", "50%"};
  std::string s;
  const int n = 1 + c.Next(3);
  for (int i = 0; i < n; ++i) s += (i ? " " : "") + std::string(kWords[c.Next(static_cast<int>(std::size(kWords)))]);
  return s;
}

// The entry rows of a worksheet: rows with a caption whose type takes typing.
inline std::vector<basic::Int16> Entry_Rows(basic::Int16 ws) {
  std::vector<basic::Int16> rows;
  for (basic::Int16 r = 1; r <= gWorksheetRowCount(ws) && r <= 127; ++r) {
    const basic::Int16 t = Row_Type_Of(ws, r);
    if (t == rtInput || t == rtFirstYearOnly || t == rtPlainInput || t == rtDate) rows.push_back(r);
  }
  return rows;
}

// The worksheets the worksheet list shows for the plan as it is now and opens as worksheet
// windows: the child window management opens the activities window for 28, 29 and 44, the
// analyzer for 89 and the specification modes for 66 and 123; the activity item, K-1, batch and
// item store worksheets open from their own windows.
inline std::vector<basic::Int16> Listed_Worksheets() {
  Rebuild_Worksheet_List();
  const tlist::Tree_List& list = Current_Ws_List();
  std::vector<basic::Int16> shown;
  for (basic::Int32 i = 0; i < list.Count(); ++i) {
    const basic::Int16 w = list.At(i).Data;
    if (w < 1 || w > 190) continue;
    static const basic::Int16 kOwnWindows[] = {28, 29, 30, 44, 46, 64, 66, 84, 89, 123, 187, 188};
    if (std::find(std::begin(kOwnWindows), std::end(kOwnWindows), w) != std::end(kOwnWindows)) continue;
    shown.push_back(w);
  }
  return shown;
}

// An entry typed into a row of the active window and committed with Enter.
inline void Type_Entry(Choices& c, Steps& steps, basic::Int16 ws, basic::Int16 row) {
  const basic::Int16 t = Row_Type_Of(ws, row);
  basic::Int16 column = static_cast<basic::Int16>(1 + c.Next(gColumnCount > 0 ? gColumnCount : 1));
  const std::string text = t == rtDate ? Date(c) : t == rtPlainInput ? std::to_string(c.Next(5)) : Amount(c);
  steps.push_back("worksheet " + std::to_string(ws) + " row " + std::to_string(row) + " column " +
                  std::to_string(column) + ": " + text);
  Go(row, column);
  Type(Literal(text) + "{ENTER}");
}

// Assumptions: cases, years and first year chosen in the dialog's combos, then OK.
inline void Change_Assumptions(Choices& c, Steps& steps) {
  if (frmWsTemplate* f = Active_Ws_Form()) {
    Commit_Cell_Entry(*f);
    Prepare_Active_Cell(*f);
  }
  Assumptions_Form f;
  Assumptions_Load(f);
  std::string step = "assumptions:";
  // A multi-nonresident plan turned back into cases and years (its check box cleared).
  if (c.Edition() >= 2 && f.multi && c.Chance(40)) {
    Set_Multi_Nonresident(f, false);
    step += " multi nonresident off";
  }
  for (int combo : {1, 2, 3}) {
    if (!c.Chance(60) || !f.enabled[static_cast<size_t>(combo)] || f.items[static_cast<size_t>(combo)].empty())
      continue;
    const int n = static_cast<int>(f.items[static_cast<size_t>(combo)].size());
    // Few cases and years keep a plan small; the first year among the recent ones.
    const int pick = combo == 3 ? n - 1 - c.Next(n < 4 ? n : 4) : c.Next(n < 3 ? n : 3);
    Choose_Combo_Item(f, combo, static_cast<basic::Int16>(pick));
    Validate_Assumption_Combo(f, combo);
    step += " combo " + std::to_string(combo) + " " + f.text[static_cast<size_t>(combo)];
  }
  if (c.Chance(50)) {
    f.client_name = Words(c);
    step += " client " + f.client_name;
  }
  steps.push_back(step);
  // Fewer cases in a plan that holds data: the column chooser asks which cases go, and the
  // preparer ticks the last ones.
  const auto chooser = Column_Chooser_Show_Hook();
  Column_Chooser_Show_Hook() = [](Eliminate_Cases_Form& form) {
    if (form.mode != Eliminate_Cases_Form::Delete_Cases) return;
    for (basic::Int16 k = form.count, ticked = 0; k >= 1 && ticked < form.required; --k, ++ticked)
      form.checked[static_cast<size_t>(k)] = true;
    if (!Eliminate_Cases_OK(form)) Eliminate_Cases_Cancel(form);
  };
  Assumptions_OK(f);
  Column_Chooser_Show_Hook() = chooser;
  if (!f.unloaded) Assumptions_Cancel(f);
  Apply_Cases_Years_Layout();
}

// A multi-nonresident analysis set up in the Assumptions dialog: its check box, the first year in
// its year combo (mostly one the issued specifications hold), then Nonresident States..., where
// the multi-state chooser takes a resident state (or keeps the one it offers) and two or three
// nonresident states in place of those it comes with, and OK; then the dialog's OK. A plan with
// data and several cases asks which case the analysis starts from: the chooser takes one.
inline void Make_Multi_Nonresident(Choices& c, Steps& steps) {
  if (frmWsTemplate* f = Active_Ws_Form()) {
    Commit_Cell_Entry(*f);
    Prepare_Active_Cell(*f);
  }
  Assumptions_Form f;
  Assumptions_Load(f);
  Set_Multi_Nonresident(f, true);
  std::string step = "assumptions: multi nonresident";
  if (f.enabled[4] && c.Chance(85)) {
    const std::string year = std::to_string(2016 + c.Next(3));
    for (size_t k = 0; k < f.items[4].size(); ++k)
      if (f.items[4][k] == year) {
        Choose_Combo_Item(f, 4, static_cast<basic::Int16>(k));
        Validate_Assumption_Combo(f, 4);
        step += " year " + f.text[4];
      }
  }
  // The chooser as its window runs it: the installed specifications listed, the choices clicked, OK.
  const State_Spec_Choosers choosers = State_Spec_Chooser_Hooks();
  State_Spec_Chooser_Hooks().multi = [&c, &step](const Multi_State_Request& request) {
    Multi_State_Rules rules;
    rules.Load(request);
    if (!rules.residents.empty() && c.Chance(60)) rules.Choose_Resident(c.Next(static_cast<int>(rules.residents.size())));
    for (size_t i = 0; i < rules.states.size(); ++i)
      if (rules.checked[i]) rules.Toggle(static_cast<int>(i));
    const int wanted = 2 + c.Next(2);
    for (int tries = 0; static_cast<int>(rules.order.size()) < wanted && tries < 20 && !rules.states.empty(); ++tries) {
      const int i = c.Next(static_cast<int>(rules.states.size()));
      if (!rules.checked[static_cast<size_t>(i)]) rules.Toggle(i);
    }
    if (!rules.OK()) rules.Cancel();
    step += " states " + rules.result.resident_file + " " + rules.result.nonres_files;
    return rules.result;
  };
  Choose_State_Specs(f, 2);
  State_Spec_Chooser_Hooks() = choosers;
  const Choose_Case_Hooks case_choosers = Case_Chooser_Hooks();
  Case_Chooser_Hooks().show = [&c, &step](Choose_Case_Form& form) {
    if (form.first_list.empty()) return;
    form.first_index = c.Next(static_cast<int>(form.first_list.size()));
    form.second_index = form.second_list.empty() ? -1 : 0;
    step += " from case " + std::to_string(form.first_index + 1);
    if (!Choose_Case_OK(form)) Choose_Case_Cancel(form);
  };
  Assumptions_OK(f);
  Case_Chooser_Hooks() = case_choosers;
  if (!f.unloaded) {
    step += " (refused)";
    Assumptions_Cancel(f);
  }
  steps.push_back(step);
  Apply_Cases_Years_Layout();
}

// A custom subworksheet made with the subworksheet command (W) on an entry row of the item or
// K-1 window that is active, its captions and amounts typed.
inline void Make_Item_Row_Subworksheet(Choices& c, Steps& steps) {
  frmWsTemplate* parent = Active_Ws_Form();
  if (!parent) return;
  const basic::Int16 ws = parent->Worksheet();
  if (ws != kActivityItemsWs && ws != kK1ItemsWs) return;
  // Not the rows that open the item itself or its lists (an item window's first and fourth rows, a
  // K-1 window's eighth).
  std::vector<basic::Int16> rows;
  for (basic::Int16 r : Entry_Rows(ws))
    if (Row_Type_Of(ws, r) == rtInput && gWsFeedPairs(ws).Find_Second(r) == 0 &&
        !(ws == kActivityItemsWs && (r == 1 || r == 4)) && !(ws == kK1ItemsWs && r == 8))
      rows.push_back(r);
  if (rows.empty()) return;
  const basic::Int16 row = rows[static_cast<size_t>(c.Next(static_cast<int>(rows.size())))];
  const basic::Int16 column = static_cast<basic::Int16>(1 + c.Next(gColumnCount > 0 ? gColumnCount : 1));
  steps.push_back("subworksheet command on worksheet " + std::to_string(ws) + " row " + std::to_string(row) +
                  " column " + std::to_string(column));
  // The window's grid takes the focus: the Individual Activities window goes, as it does then.
  if (gActivitiesWindowOpen) Close_Activities_Window(false);
  Commit_Cell_Entry(*parent);
  Go(row, column);
  Type("W");
  frmWsTemplate* f = Active_Ws_Form();
  if (!f || f == parent || f->Worksheet() < gFirstCustomWs) return;
  const basic::Int16 sub = f->Worksheet();
  const int n = 1 + c.Next(3);
  Go(1, 0);
  for (int i = 0; i < n; ++i) Type(Literal(Words(c)) + "{ENTER}");
  steps.push_back("captions typed: " + std::to_string(n));
  for (int i = 0; i < n; ++i) {
    if (!c.Chance(80)) continue;
    const basic::Int16 r = static_cast<basic::Int16>(1 + i);
    if (Row_Type_Of(sub, r) != rtInput) continue;
    Type_Entry(c, steps, sub, r);
  }
}

// Amounts typed into a few rows of a worksheet of the list.
inline void Type_Into_Worksheet(Choices& c, Steps& steps) {
  const std::vector<basic::Int16> listed = Listed_Worksheets();
  if (listed.empty()) return;
  const basic::Int16 ws = listed[static_cast<size_t>(c.Next(static_cast<int>(listed.size())))];
  steps.push_back("open worksheet " + std::to_string(ws));
  if (!Open_Window(ws)) return;
  const std::vector<basic::Int16> rows = Entry_Rows(ws);
  if (rows.empty()) return;
  const int n = 1 + c.Next(4);
  for (int i = 0; i < n; ++i) Type_Entry(c, steps, ws, rows[static_cast<size_t>(c.Next(static_cast<int>(rows.size())))]);
}

// A custom subworksheet opened from an entry row (double click on its first cell), its captions
// and amounts typed.
inline void Make_Custom_Subworksheet(Choices& c, Steps& steps) {
  static const basic::Int16 kParents[] = {3, 6, 9, 13, 22};
  const basic::Int16 ws = kParents[c.Next(static_cast<int>(std::size(kParents)))];
  frmWsTemplate* parent = Open_Window(ws);
  if (!parent) return;
  std::vector<basic::Int16> rows;
  for (basic::Int16 r : Entry_Rows(ws))
    if (Row_Type_Of(ws, r) == rtInput && gWsFeedPairs(ws).Find_Second(r) == 0) rows.push_back(r);
  if (rows.empty()) return;
  const basic::Int16 row = rows[static_cast<size_t>(c.Next(static_cast<int>(rows.size())))];
  steps.push_back("custom subworksheet of worksheet " + std::to_string(ws) + " row " + std::to_string(row));
  parent->Double_Click_Grid_Cell(2, row + 1);
  frmWsTemplate* f = Active_Ws_Form();
  if (!f || f == parent || f->Worksheet() < gFirstCustomWs) return;
  const basic::Int16 sub = f->Worksheet();
  const int n = 1 + c.Next(3);
  std::vector<std::string> captions;
  for (int i = 0; i < n; ++i) captions.push_back(Words(c));
  Go(1, 0);
  for (const std::string& caption : captions) Type(Literal(caption) + "{ENTER}");
  steps.push_back("captions typed: " + std::to_string(n));
  for (int i = 0; i < n; ++i) {
    if (!c.Chance(80)) continue;
    const basic::Int16 r = static_cast<basic::Int16>(1 + i);
    if (Row_Type_Of(sub, r) != rtInput) continue;
    Type_Entry(c, steps, sub, r);
  }
}

// A note on the active cell, through the note editor.
inline void Write_Note(Choices& c, Steps& steps) {
  frmWsTemplate* f = Active_Ws_Form();
  if (!f) return;
  // Mostly on an entry row, sometimes where the cursor stands; the Edit menu offers Note there or not.
  const std::vector<basic::Int16> rows = Entry_Rows(f->Worksheet());
  if (!rows.empty() && c.Chance(80))
    Go(rows[static_cast<size_t>(c.Next(static_cast<int>(rows.size())))],
       static_cast<basic::Int16>(1 + c.Next(gColumnCount > 0 ? gColumnCount : 1)));
  Set_Edit_Menu();
  if (!Menu("Menu_Note").Enabled) return;
  Note_Form note;
  if (!Load_Note_Dialog(note)) return;
  note.text = Words(c) + (c.Chance(30) ? "\r\n" + Words(c) : std::string());
  steps.push_back("note on worksheet " + std::to_string(note.Note_Worksheet) + " row " + std::to_string(note.Note_Row) +
                  " column " + std::to_string(note.Note_Column));
  Save_Note(note);
}

// An activity typed into the Individual Activities window: its description, then Yes or No in
// its flag columns; mostly its first four answers, and then the activity opened (a double click on
// its row): its K-1 worksheet or first item opens, and amounts are typed into its entry rows.
inline void Type_Activity(Choices& c, Steps& steps) {
  grid::FakeSpread grid;
  if (!Open_Activities_Window(grid)) return;
  const basic::Int16 row = static_cast<basic::Int16>(gActivityCount + 1);
  const std::string description = Words(c);
  steps.push_back("activity " + std::to_string(row) + ": " + description);
  grid.SetText(1, row, description);
  Commit_Activity_Cell(1, row, description);
  const bool answered = c.Chance(70);
  std::string answers;
  for (basic::Int16 col = 2; col <= 8; ++col) {
    if (!(answered && col <= 5) && !c.Chance(30)) continue;
    const std::string key = c.Chance(50) ? "Y" : "N";
    // The cell as the window's key handler leaves it for the key: "Yes" or " No", or "N/A" kept
    // where the answer does not apply.
    const std::string text = gActivityFlags(row, Activity_Flag_Of_Column(col)) < 0 ? "N/A" : key == "Y" ? "Yes" : " No";
    grid.SetText(col, row, text);
    Commit_Activity_Cell(col, row, text);
    answers += " " + std::to_string(col) + key;
  }
  if (!answers.empty()) steps.push_back("answers" + answers);
  if (!answered || !c.Chance(80)) {
    Close_Activities_Window();
    return;
  }
  steps.push_back("activity " + std::to_string(row) + " opened");
  const Activity_Opening opening = Open_Activity_Item(row, 1);
  if (!opening.opened) {
    Close_Activities_Window();
    return;
  }
  frmWsTemplate* f = Active_Ws_Form();
  if (!f) return;
  const basic::Int16 ws = f->Worksheet();
  std::vector<basic::Int16> rows = Entry_Rows(ws);
  if (rows.empty()) return;
  const int n = 1 + c.Next(4);
  for (int i = 0; i < n; ++i) Type_Entry(c, steps, ws, rows[static_cast<size_t>(c.Next(static_cast<int>(rows.size())))]);
  if (c.Edition() >= 2 && c.Chance(70)) Make_Item_Row_Subworksheet(c, steps);
}

// Security lots typed into the analyzer window (opened as window 89, which puts its worksheet in
// use): each lot's description, the include-in-case cell left as it is, the dates acquired and
// sold, the sales price and the cost basis, each ended by Enter; then the window closed.
inline void Type_Lots(Choices& c, Steps& steps) {
  Open_Window(89);
  if (gWorksheetInUse(89) >= 0) return;
  grid::FakeSpread grid(15, 3);
  Assets_Window_Hooks hooks = Program_Analyzer_Services();
  bool closed = false;
  hooks.close_window = [&closed] { closed = true; };
  Assets_Window window(grid, hooks);
  if (!window.Load()) return;
  window.Got_Focus();
  forms::Key_Target_Scope keys([&grid](const forms::Key_Stroke& k) { grid.Key_Input(k.vk, k.shift, k.ch); });
  auto key = [&grid](basic::Int16 vk) {
    forms::Input_Scope scope;
    const basic::Int16 ch = vk == grid::vkReturn ? 13 : vk == grid::vkEscape ? 27 : 0;
    grid.Key_Input(vk, 0, ch);
  };
  // Each character as the keyboard sends it: its key (shifted for "&" and "%") and the character.
  auto type = [&grid](const std::string& text) {
    for (char ch : text) {
      basic::Int16 vk = static_cast<basic::Int16>(std::toupper(static_cast<unsigned char>(ch))), shift = 0;
      if (ch == '.') vk = 190;
      if (ch == ',') vk = 188;
      if (ch == '-') vk = 189;
      if (ch == '/') vk = 191;
      if (ch == '&' || ch == '%') {
        vk = ch == '&' ? '7' : '5';
        shift = 1;
      }
      forms::Input_Scope scope;
      grid.Key_Input(vk, shift, static_cast<basic::Int16>(ch));
    }
  };
  const int n = 1 + c.Next(3);
  for (int i = 0; i < n; ++i) {
    // Sold after it was bought (a lot sold first goes to the lot dialog, which this program has not).
    std::string acquired = Date(c), sold = Date(c);
    if (acquired.substr(4) + acquired.substr(0, 4) > sold.substr(4) + sold.substr(0, 4)) std::swap(acquired, sold);
    const std::string description = Words(c);
    const std::string price = std::to_string(100 + c.Next(90000)), basis = std::to_string(100 + c.Next(90000));
    steps.push_back("lot: " + description + " " + acquired + " " + sold + " " + price + " " + basis);
    type(description);
    key(grid::vkReturn);
    key(grid::vkReturn);
    for (const std::string* field : {&std::as_const(acquired), &std::as_const(sold), &price, &basis}) {
      type(*field);
      key(grid::vkReturn);
    }
  }
  if (window.Query_Unload()) window.Unload();
}

// One plan: the steps a seed or the fuzzer's bytes choose, then the plan calculated as the last
// entry left it.
inline Steps Build_Plan(Choices& c, int most_steps = 14) {
  Steps steps;
  if (c.Chance(70)) Change_Assumptions(c, steps);
  const int n = 2 + c.Next(most_steps - 1);
  for (int i = 0; i < n && !c.Exhausted(); ++i) {
    switch (c.Next(c.Edition() >= 2 ? 12 : 11)) {
      case 0: Change_Assumptions(c, steps); break;
      case 1: Make_Custom_Subworksheet(c, steps); break;
      case 2: Write_Note(c, steps); break;
      case 3: Type_Activity(c, steps); break;
      case 4: Type_Lots(c, steps); break;
      case 11:
        // A multi-nonresident plan in about one of four.
        if (c.Chance(40)) Make_Multi_Nonresident(c, steps);
        else Type_Into_Worksheet(c, steps);
        break;
      default: Type_Into_Worksheet(c, steps); break;
    }
  }
  // The last entry committed, as Save does first.
  if (frmWsTemplate* f = Active_Ws_Form()) Commit_Cell_Entry(*f);
  return steps;
}

}  // namespace plan_generator

namespace plan_generator {

// A plan with one of each: an assumption change, amounts on several worksheets, a custom
// subworksheet with its rows, a note and an activity.
inline Steps Build_Rich_Plan(Choices& c) {
  Steps steps;
  Change_Assumptions(c, steps);
  for (int i = 0; i < 4; ++i) Type_Into_Worksheet(c, steps);
  Make_Custom_Subworksheet(c, steps);
  Write_Note(c, steps);
  Type_Activity(c, steps);
  Type_Lots(c, steps);
  Type_Into_Worksheet(c, steps);
  Write_Note(c, steps);
  if (frmWsTemplate* f = Active_Ws_Form()) Commit_Cell_Entry(*f);
  return steps;
}

}  // namespace plan_generator
