// The state schedules dialog's rules.
#include "kvwin/specs/KVSTATESCH.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/specs/KVSPECDLG.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/specs/KVSPECTAB.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/startup/KVSTART.h"
#include "kvwin/startup/KVSTARTVARS.h"
#include "platform/forms/forms.h"

using basic::Int16;
using basic::Int32;

namespace {

constexpr Int32 kYearCol = 1, kTypeCol = 2, kStatusCol = 3, kDescCol = 4;
constexpr Int32 kRowCount = 100;
constexpr size_t kDescriptionLength = 20;
const char* const kHeadings[5] = {"Schedule", "Year", "Tax Type", "Filing Status", "Description"};
constexpr double kColWidths[5] = {870, 495, 1560, 2175, 2175};

std::unique_ptr<forms::Key_Target_Scope>& List_Keys() {
  static std::unique_ptr<forms::Key_Target_Scope> scope;
  return scope;
}

bool Ends_With(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
bool Starts_With(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }
bool Is_Trust_Or_Estate(const std::string& s) { return s == "Trust" || s == "Estate"; }

std::vector<std::string> Split_Tabs(const std::string& list) {
  std::vector<std::string> items;
  size_t start = 0;
  while (true) {
    size_t tab = list.find('\t', start);
    items.push_back(list.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return items;
}

}  // namespace

State_Schedules::State_Schedules() { State_Spr.Set_Events(this); }

State_Schedules::~State_Schedules() {
  State_Spr.Set_Events(nullptr);
  List_Keys().reset();
}

std::string State_Schedules::Text(Int32 col, Int32 row) const {
  std::string t;
  State_Spr.GetText(col, row, t);
  return t;
}

void State_Schedules::Set_Text(Int32 col, Int32 row, const std::string& text) { State_Spr.SetText(col, row, text); }

void State_Schedules::Paint(Int32 col, Int32 row, Int32 back, Int32 fore) {
  State_Spr.set_Col(col);
  State_Spr.set_Row(row);
  State_Spr.set_BackColor(back);
  State_Spr.set_ForeColor(fore);
  State_Spr.set_Col(cur_col_ < 1 ? 1 : cur_col_);
  State_Spr.set_Row(cur_row_);
}

void State_Schedules::Paint_Row(Int32 row, Int32 back, Int32 fore) {
  for (Int32 c = kYearCol; c <= kDescCol; ++c) Paint(c, row, back, fore);
}

void State_Schedules::Make_Current_Active() {
  State_Spr.set_Col(cur_col_ < 1 ? 1 : cur_col_);
  State_Spr.set_Row(cur_row_);
  State_Spr.set_Action(grid::ActionActiveCell);
}

std::string State_Schedules::Year_Digits() const { return std::to_string(gProgramYear); }

// ---- load -------------------------------------------------------------------------------------------

void State_Schedules::Load() {
  Busy_Cursor_On();
  slot_ = gSpecSlot < 1 ? 1 : gSpecSlot;
  closed = false;
  Min_Year = 1984;
  caption = "Resident State Schedules";
  help_topic = 13202;
  if (slot_ >= 2) {
    caption = "Nonr" + caption.substr(1);
    Min_Year = 1996;
    help_topic += 1000;
  }
  List_Keys().reset();
  List_Keys() = std::make_unique<forms::Key_Target_Scope>(
      [this](const forms::Key_Stroke& k) { State_Spr.Key_Input(k.vk, k.shift, k.ch); });
  State_Spr.set_ReDraw(false);
  Setup_Schedule_Grid();
  Fill_Schedule_Grid();
  cur_col_ = kYearCol;
  cur_row_ = 1;
  State_Spr.set_Col(cur_col_);
  State_Spr.set_Row(cur_row_);
  State_Spr.set_ReDraw(true);
  Busy_Cursor_Off();
  // The grid comes first in the dialog and takes the focus, which enters the first cell.
  Got_Focus();
}

void State_Schedules::Setup_Schedule_Grid() {
  State_Spr.set_MaxRows(kRowCount);
  State_Spr.set_MaxCols(kDescCol);
  State_Spr.set_Grid_Color(gColorCellGrid);
  State_Spr.set_ScrollBars(2);
  State_Spr.set_RowHeight(0, grid::SpreadModel::kDefaultRowHeight);
  for (Int32 c = 0; c <= kDescCol; ++c) {
    State_Spr.set_ColWidth(c, kColWidths[c]);
    State_Spr.SetText(c, 0, kHeadings[c]);
  }
  Format_Cells();
  Number_Schedule_Rows();
}

// Cell kinds, alignment, colours and borders of every cell (also after a row moved).
void State_Schedules::Format_Cells() {
  for (Int32 r = 0; r <= kRowCount; ++r) {
    for (Int32 c = 0; c <= kDescCol; ++c) {
      State_Spr.set_Col(c);
      State_Spr.set_Row(r);
      const bool heading = c == 0 || r == 0;
      State_Spr.set_TypeHAlign(grid::HAlignCenter);
      State_Spr.set_CellType(heading ? grid::CellTypeStaticText : grid::CellTypeEdit);
      State_Spr.set_Lock(heading);
      State_Spr.set_BackColor(heading ? gInputTitleBackground : gColorInputCellBack);
      State_Spr.set_ForeColor(heading ? gColorInputTitleText : gColorInputCellText);
      if (heading) {
        State_Spr.set_CellBorderType(15);
        State_Spr.set_CellBorderStyle(1);
        State_Spr.set_CellBorderColor(gColorTitleGrid);
        State_Spr.set_Action(grid::ActionSetCellBorder);
      }
    }
  }
  State_Spr.set_Col(cur_col_ < 1 ? 1 : cur_col_);
  State_Spr.set_Row(cur_row_);
}

void State_Schedules::Number_Schedule_Rows() {
  const char star = gRowBulletStar.empty() ? '*' : gRowBulletStar[0];
  const char dot = gRowBulletDot.empty() ? '\xB7' : gRowBulletDot[0];
  for (Int32 r = 1; r <= kRowCount; ++r) Set_Text(0, r, std::to_string(r) + " " + (r <= Schedule_Count ? star : dot));
}

void State_Schedules::Fill_Schedule_Grid() {
  Schedule_Count = 0;
  while (Schedule_Count < kRowCount && gSchedBracketCounts(slot_, static_cast<Int16>(Schedule_Count + 1)) != 0) {
    const Int16 n = ++Schedule_Count;
    Set_Text(kYearCol, n, std::to_string(gSchedYear(slot_, n)));
    Set_Text(kTypeCol, n, Spec_Tax_Type_Text(gSchedTaxType(slot_, n)));
    Set_Text(kStatusCol, n, Spec_Filing_Status_Text(gSchedFilingStatus(slot_, n)));
    Set_Text(kDescCol, n, gSchedDescription(slot_, n));
  }
  Number_Schedule_Rows();
  // A specification file may hold a description longer than the column shows (the shipped ones
  // do): the column widens to the longest, so that every description shows whole.
  double widest = kColWidths[kDescCol];
  for (Int32 n = 1; n <= Schedule_Count; ++n) {
    const grid::SpreadModel::Cell& cell = State_Spr.CellAt(kDescCol, n);
    const forms::Font_Spec font{cell.font_name, cell.font_size, cell.font_bold, cell.font_italic};
    widest = std::max(widest, forms::Text_Width(font, Text(kDescCol, n)) + 10 * forms::kTwipsPerPixelX);
  }
  State_Spr.set_ColWidth(kDescCol, widest);
}

void State_Schedules::Store_Schedule_Grid() {
  for (Int16 n = 1; n <= Schedule_Count; ++n) {
    gSchedYear(slot_, n) = static_cast<Int16>(basic::Val(Text(kYearCol, n)));
    if (Int16 t = Spec_Tax_Type_Code(Text(kTypeCol, n))) gSchedTaxType(slot_, n) = t;
    if (Int16 f = Spec_Filing_Status_Code(Text(kStatusCol, n))) gSchedFilingStatus(slot_, n) = f;
    gSchedDescription(slot_, n) = Text(kDescCol, n);
  }
}

// ---- row checks ---------------------------------------------------------------------------------------

bool State_Schedules::Year_Too_Early() const {
  const std::string y = basic::Trim(Text(kYearCol, cur_row_));
  if (y.empty() || !std::all_of(y.begin(), y.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return false;
  return basic::Val(y) < Min_Year;
}
bool State_Schedules::Tax_Type_Missing() const { return Text(kTypeCol, cur_row_).empty(); }
bool State_Schedules::Filing_Status_Missing() const { return Text(kStatusCol, cur_row_).empty(); }
bool State_Schedules::Year_Missing() const { return Text(kYearCol, cur_row_).empty(); }

bool State_Schedules::Filing_Groups_Overlap(const std::string& g, const std::string& f) {
  return (Ends_With(g, "Head") && Ends_With(f, "Head")) ||
         (g.find("Separate") != std::string::npos && f.find("Separate") != std::string::npos) ||
         (Starts_With(g, "Joint") && Starts_With(f, "Joint")) || (Starts_With(g, "Single") && Starts_With(f, "Single"));
}

bool State_Schedules::Filing_Statuses_Overlap(const std::string& g, const std::string& f) {
  return g == f || (f == "All-Individual" && !Is_Trust_Or_Estate(g)) ||
         (g == "All-Individual" && !Is_Trust_Or_Estate(f)) || Filing_Groups_Overlap(g, f);
}

bool State_Schedules::Find_Overlapping_Schedules(std::string& list) const {
  const std::string y = Text(kYearCol, cur_row_), t = Text(kTypeCol, cur_row_), f = Text(kStatusCol, cur_row_);
  bool found = false;
  const Int32 last = std::min<Int32>(Schedule_Count + 1, kRowCount);
  for (Int32 i = 1; i <= last; ++i) {
    if (Text(kYearCol, i) != y || Text(kTypeCol, i) != t) continue;
    if (!Filing_Statuses_Overlap(Text(kStatusCol, i), f)) continue;
    if (i != cur_row_) found = true;
    if (list.empty()) {
      list = std::to_string(i) + " & ";
    } else {
      list += std::to_string(i) + ".";
      break;
    }
  }
  return found;
}

bool State_Schedules::Row_Checks_Pass() {
  const std::string r = "^1" + std::to_string(cur_row_);
  std::string list;
  if (Year_Too_Early()) {
    Show_Message(185, r);
    forms::Send_Keys("{F2}", 0);
  } else if (Tax_Type_Missing()) {
    Show_Message(186, r);
    cur_col_ = kTypeCol;
  } else if (Filing_Status_Missing()) {
    Show_Message(187, r);
    cur_col_ = kStatusCol;
  } else if (Find_Overlapping_Schedules(list)) {
    Show_Message(676, "^1" + list);
  } else {
    return true;
  }
  return false;
}

// ---- navigation ----------------------------------------------------------------------------------------

void State_Schedules::Close_List() {
  list_open_ = false;
  list_index_ = -1;
}

// Steps the highlighted item of the current list cell (the cell shows it).
void State_Schedules::Open_List(int step) {
  list_open_ = true;
  State_Spr.set_Col(cur_col_);
  State_Spr.set_Row(cur_row_);
  const std::vector<std::string> items = Split_Tabs(State_Spr.TypeComboBoxList());
  if (step == 0 || items.empty()) return;
  int i = std::clamp(list_index_ + step, 0, static_cast<int>(items.size()) - 1);
  if (list_index_ < 0 && step < 0) i = 0;
  list_index_ = i;
  if (Text(cur_col_, cur_row_) != items[static_cast<size_t>(i)]) {
    Set_Text(cur_col_, cur_row_, items[static_cast<size_t>(i)]);
    Mark_Spec_Altered(slot_);
  }
}

void State_Schedules::Leave_Schedule_Cell() {
  const Int32 r = cur_row_, c = cur_col_;
  State_Spr.set_EditMode(false);
  Close_List();
  if (c == kTypeCol || c == kStatusCol) {
    State_Spr.set_Col(c);
    State_Spr.set_Row(r);
    State_Spr.set_CellType(grid::CellTypeEdit);
    State_Spr.set_TypeHAlign(grid::HAlignCenter);
  }
  if (Text(kYearCol, r).empty()) Set_Text(kYearCol, r, Year_Digits());
  if (c == -1) {
    Paint_Row(r, gColorInputCellBack, gColorInputCellText);
    Paint(0, r, gInputTitleBackground, gColorInputTitleText);
  } else {
    Paint(c, r, gColorInputCellBack, gColorInputCellText);
  }
}

void State_Schedules::Enter_Schedule_Cell(Int32 c, Int32 r) {
  const Int32 r0 = cur_row_;
  Leave_Schedule_Cell();
  if (r < r0 && r0 > Schedule_Count && Text(kTypeCol, r0).empty() && Text(kStatusCol, r0).empty()) {
    Set_Text(kYearCol, r0, "");
    Set_Text(kDescCol, r0, "");
  }
  State_Spr.set_OperationMode(c == -1 ? 1 : 0);
  State_Spr.set_SelectBlockOptions(0);
  cur_col_ = c;
  cur_row_ = r;
  Make_Current_Active();
  if (c == -1)
    Paint_Row(r, gColorActiveCellBack, gColorActiveCellText);
  else
    Paint(c, r, gColorActiveCellBack, gColorActiveCellText);
  if (Text(kYearCol, r).empty()) Set_Text(kYearCol, r, Year_Digits());
  if (c == kTypeCol || c == kStatusCol) {
    State_Spr.set_Col(c);
    State_Spr.set_Row(r);
    State_Spr.set_CellType(grid::CellTypeComboBox);
    State_Spr.set_TypeComboBoxList(c == kTypeCol ? Spec_Tax_Type_List() : Spec_Filing_Status_List());
    const std::vector<std::string> items = Split_Tabs(State_Spr.TypeComboBoxList());
    auto it = std::find(items.begin(), items.end(), Text(c, r));
    list_index_ = it == items.end() ? -1 : static_cast<int>(it - items.begin());
    if (Text(c, r).empty()) forms::Send_Keys("{F2}%{DOWN}{DOWN}", 0);
  }
}

void State_Schedules::Mark_Current_Row() {
  State_Spr.set_OperationMode(1);
  Paint_Row(cur_row_, gColorActiveCellBack, gColorActiveCellText);
}

void State_Schedules::Unmark_Current_Row() {
  State_Spr.set_OperationMode(0);
  Paint_Row(cur_row_, gColorInputCellBack, gColorInputCellText);
  Paint(0, cur_row_, gInputTitleBackground, gColorInputTitleText);
}

void State_Schedules::Move_To_Cell(Int32 c, Int32 r) {
  const Int32 r0 = cur_row_, c0 = cur_col_;
  // 1.
  if (r <= 0) return;
  if (c == 0) c = -1;
  if (r == r0 && c == c0) return;
  // 2. - 9. Another row: the row being left must pass its checks.
  if (r != r0) {
    const std::string rs = "^1" + std::to_string(r0);
    const bool used = r0 <= Schedule_Count;
    const bool type_given = !Text(kTypeCol, r0).empty(), status_given = !Text(kStatusCol, r0).empty();
    if (Year_Too_Early() && (used || r > Schedule_Count || status_given || type_given)) {  // 3.
      Make_Current_Active();
      Show_Message(185, rs);
      forms::Send_Keys("{F2}", 0);
      return;
    }
    if (Text(kYearCol, r0).empty()) Set_Text(kYearCol, r0, Year_Digits());  // 4.
    if (!type_given && (used || r == Schedule_Count + 2 || status_given)) {  // 5.
      Enter_Schedule_Cell(kTypeCol, r0);  // entering the empty cell opens its list
      Show_Message(186, rs);
      return;
    }
    if (!status_given && (used || r == Schedule_Count + 2 || type_given)) {  // 6.
      Enter_Schedule_Cell(kStatusCol, r0);
      Show_Message(187, rs);
      return;
    }
    std::string list;
    if (Find_Overlapping_Schedules(list)) {  // 7.
      Make_Current_Active();
      Show_Message(676, "^1" + list);
      if (c0 >= 1 && Text(c0, r0).empty()) forms::Send_Keys("{F2}", 0);
      return;
    }
    if (r0 > Schedule_Count && type_given && status_given) {  // 8.
      Make_Current_Active();
      Show_Message(677, rs);
      Edit();
      return;
    }
    if (r > Schedule_Count + 1) return;  // 9.
  }
  Enter_Schedule_Cell(c, r);  // 10.
}

// ---- events --------------------------------------------------------------------------------------------

void State_Schedules::Got_Focus() {
  if (focused_) return;
  focused_ = true;
  Unmark_Current_Row();
  Enter_Schedule_Cell(cur_col_, cur_row_);
}

void State_Schedules::Lost_Focus() {
  if (!focused_) return;
  focused_ = false;
  Leave_Schedule_Cell();
  Mark_Current_Row();
}

void State_Schedules::Click(Int32 col, Int32 row) { Move_To_Cell(col, row); }

void State_Schedules::Dbl_Click(Int32, Int32 row) {
  if (row > 0 && row < Schedule_Count + 2) Edit();
}

void State_Schedules::Leave_Cell(Int32, Int32, Int32, Int32 new_row, bool& cancel) {
  // The program moves the cursor itself (Click); the grid's own moves go no further than the new row.
  if (new_row > Schedule_Count + 1) cancel = true;
}

void State_Schedules::Edit_Mode(Int32 col, Int32 row, Int16 mode, bool change_made) {
  if (mode != 0) {
    if (col == kYearCol) {  // typing replaces the year
      State_Spr.set_SelStart(0);
      State_Spr.set_SelLength(static_cast<Int32>(Text(col, row).size()));
    }
    return;
  }
  if (!change_made) return;
  if (col == kYearCol) {
    const std::string y = basic::Trim(Text(col, row));
    const bool digits = std::all_of(y.begin(), y.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); });
    if (!digits || basic::Val(y) > 2100) {
      Set_Text(col, row, State_Spr.Edit_Original());
      Show_Message(953, "^1" + y + "^2" + std::to_string(Min_Year) + "^32100");
      forms::Send_Keys("{F2}", 0);
      return;
    }
    Set_Text(col, row, y);
  }
  if (col == kDescCol && Text(col, row).size() > kDescriptionLength)
    Set_Text(col, row, Text(col, row).substr(0, kDescriptionLength));
  Mark_Spec_Altered(slot_);
}

void State_Schedules::Key_Press(Int16& key) {
  const Int32 c = cur_col_, r = cur_row_;
  if (c == kTypeCol || c == kStatusCol) {
    // A letter picks the next item that starts with it.
    const unsigned char ch = static_cast<unsigned char>(key);
    if (std::isalpha(ch)) {
      State_Spr.set_Col(c);
      State_Spr.set_Row(r);
      const std::vector<std::string> items = Split_Tabs(State_Spr.TypeComboBoxList());
      const int n = static_cast<int>(items.size());
      for (int k = 1; k <= n; ++k) {
        const int i = ((list_index_ < 0 ? -1 : list_index_) + k + n) % n;
        if (std::toupper(static_cast<unsigned char>(items[static_cast<size_t>(i)][0])) == std::toupper(ch)) {
          Open_List(i - list_index_);
          list_open_ = false;
          break;
        }
      }
    }
    key = 0;
    return;
  }
  if (c == kYearCol && key != grid::vkBack && !std::isdigit(static_cast<unsigned char>(key))) key = 0;
  if (c == kDescCol && key >= 32 && State_Spr.EditMode() && State_Spr.SelLength() == 0 &&
      Text(c, r).size() >= kDescriptionLength)
    key = 0;
}

void State_Schedules::Key_Down(Int16& key, Int16 shift) {
  const Int32 c = cur_col_, r = cur_row_;
  const bool ctrl = (shift & grid::ssCtrl) != 0;
  const bool alt_alone = shift == grid::ssAlt;
  const bool editing = Editing();
  const bool list_cell = c == kTypeCol || c == kStatusCol;
  const Int32 caret = State_Spr.Edit_Caret();
  const Int32 length = static_cast<Int32>(Text(c < 1 ? 1 : c, r).size());
  const Int16 vk = key;
  auto end_edit = [&] {
    State_Spr.set_EditMode(false);
    Close_List();
  };
  switch (vk) {
    case grid::vkReturn:
      forms::Send_Keys("{RIGHT}", 0);
      break;
    case grid::vkHome:
    case grid::vkPrior:
      if (!editing) {
        Move_To_Cell(ctrl ? kYearCol : c, ctrl ? r : 1);
      } else if (ctrl || ((c == kYearCol || c == kDescCol) && (caret == 0 || vk == grid::vkPrior))) {
        end_edit();
        if (ctrl) {
          if (c > 1) forms::Send_Keys("^{HOME}", 0);
        } else if (r > 1) {
          forms::Send_Keys("{HOME}", 0);
        }
      } else {
        if (!list_cell) State_Spr.Editor_Key(grid::vkHome);
      }
      break;
    case grid::vkEnd:
    case grid::vkNext:
      if (!editing) {
        Move_To_Cell(ctrl ? kDescCol : c, ctrl ? r : Schedule_Count);
      } else if (ctrl || ((c == kYearCol || c == kDescCol) && (caret >= length || vk == grid::vkNext))) {
        end_edit();
        if (ctrl) {
          if (c <= 3) forms::Send_Keys("^{END}", 0);
        } else if (r < Schedule_Count) {
          forms::Send_Keys("{END}", 0);
        }
      } else {
        if (!list_cell) State_Spr.Editor_Key(grid::vkEnd);
      }
      break;
    case grid::vkLeft:
      if (!editing) {
        if (c > 1)
          Move_To_Cell(c - 1, r);
        else if (r > 1)
          Move_To_Cell(kDescCol, r - 1);
      } else if (caret == 0 || list_cell || ctrl) {
        end_edit();
        forms::Send_Keys("{LEFT}", 0);
      } else {
        State_Spr.Editor_Key(grid::vkLeft);  // the caret moves within the entry
      }
      break;
    case grid::vkRight:
      if (!editing) {
        if (c > 0 && c < 4)
          Move_To_Cell(c + 1, r);
        else
          Edit();
      } else if (caret >= length || list_cell || ctrl) {
        end_edit();
        forms::Send_Keys("{RIGHT}", 0);
      } else {
        State_Spr.Editor_Key(grid::vkRight);
      }
      break;
    case grid::vkUp:
    case grid::vkDown: {
      const bool up = vk == grid::vkUp;
      const bool can_move = up ? r > 1 : r < kRowCount;
      if (can_move && (c == kYearCol || c == kDescCol || c == -1 || (!editing && !alt_alone))) {
        Move_To_Cell(c, up ? r - 1 : r + 1);
      } else if (ctrl) {
        end_edit();
        forms::Send_Keys(up ? "{UP}" : "{DOWN}", 0);
      } else if (list_cell) {
        // The list cell's own keys: Alt+Down opens the list, Up and Down step it while it is open.
        if (alt_alone)
          Open_List(0);
        else if (list_open_)
          Open_List(up ? -1 : 1);
      }
      break;
    }
    case grid::vkF2:
      if (list_cell)
        list_open_ = true;
      else
        State_Spr.set_EditMode(true);
      break;
    case grid::vkF1:
      Show_Help_Topic(static_cast<Int16>(help_topic));
      break;
    default:
      return;
  }
  key = 0;
}

// ---- buttons -----------------------------------------------------------------------------------------

void State_Schedules::Copy_Schedule(Int16 from, Int16 to) {
  const Int16 count = gSchedBracketCounts(slot_, from);
  gSchedBracketCounts(slot_, to) = count;
  auto& br = gSchedBrackets(slot_);
  for (Int16 b = 1; b <= count; ++b)
    for (Int16 k = 1; k <= 3; ++k) br(to, b, k) = br(from, b, k);
}

void State_Schedules::Edit() {
  Lost_Focus();
  if (Row_Checks_Pass()) {
    const Int32 r = cur_row_;
    if (r > Schedule_Count) {  // 3. the new row becomes a schedule
      Schedule_Count = static_cast<Int16>(r);
      Number_Schedule_Rows();
      gSchedBracketCounts(slot_, static_cast<Int16>(r)) = 1;
      for (Int16 k = 1; k <= 3; ++k) gSchedBrackets(slot_)(static_cast<Int16>(r), 1, k) = 0;
    }
    ++gModalCount;
    if (show_editor)
      show_editor(static_cast<Int16>(r), Text(kYearCol, r), Text(kTypeCol, r), Text(kStatusCol, r), Text(kDescCol, r));
    --gModalCount;
    cur_col_ = kYearCol;
    forms::Send_Keys("{DOWN}", 0);
  }
  Got_Focus();
}

void State_Schedules::Insert() {
  Lost_Focus();
  if (!Row_Checks_Pass()) {
    Got_Focus();
    return;
  }
  const Int32 r = cur_row_;
  if (r > Schedule_Count) {
    Show_Message(677, "^1" + std::to_string(r));
    Edit();
    return;
  }
  if (Schedule_Count >= kRowCount) {
    Show_Message(679, "^1" + std::to_string(kRowCount));
    Got_Focus();
    return;
  }
  Mark_Spec_Altered(slot_);
  for (Int16 n = Schedule_Count; n >= r; --n) Copy_Schedule(n, static_cast<Int16>(n + 1));
  ++Schedule_Count;
  gSchedBracketCounts(slot_, static_cast<Int16>(r)) = 1;
  for (Int16 k = 1; k <= 3; ++k) gSchedBrackets(slot_)(static_cast<Int16>(r), 1, k) = 0;
  State_Spr.set_ReDraw(false);
  Unmark_Current_Row();
  State_Spr.set_Row(r);
  State_Spr.set_Action(grid::ActionInsertRow);
  Format_Cells();
  Number_Schedule_Rows();
  State_Spr.set_ReDraw(true);
  cur_col_ = kYearCol;
  Got_Focus();
}

void State_Schedules::Delete() {
  Lost_Focus();
  const Int32 r = cur_row_;
  if (Show_Message(678, "^1" + std::to_string(r)) != 1) {
    Got_Focus();
    return;
  }
  Mark_Spec_Altered(slot_);
  if (r <= Schedule_Count) {
    --Schedule_Count;
    for (Int16 n = static_cast<Int16>(r); n <= Schedule_Count; ++n) Copy_Schedule(static_cast<Int16>(n + 1), n);
    const Int16 last = static_cast<Int16>(Schedule_Count + 1);
    gSchedBracketCounts(slot_, last) = gSchedYear(slot_, last) = gSchedTaxType(slot_, last) =
        gSchedFilingStatus(slot_, last) = 0;
    gSchedDescription(slot_, last).clear();
  }
  State_Spr.set_ReDraw(false);
  State_Spr.set_Row(r);
  State_Spr.set_Action(grid::ActionDeleteRow);
  Format_Cells();
  Number_Schedule_Rows();
  Mark_Current_Row();
  State_Spr.set_ReDraw(true);
  cur_col_ = kYearCol;
  Got_Focus();
}

bool State_Schedules::Close() {
  Lost_Focus();
  const Int32 r = cur_row_;
  const bool used = r <= Schedule_Count;
  const bool type_given = !Tax_Type_Missing(), status_given = !Filing_Status_Missing();
  const std::string rs = "^1" + std::to_string(r);
  std::string list;
  if (Year_Too_Early() && (used || type_given || status_given)) {
    Show_Message(185, rs);
    forms::Send_Keys("{F2}", 0);
  } else if (!type_given && (used || status_given)) {
    Show_Message(186, rs);
    cur_col_ = kTypeCol;
  } else if (!status_given && (used || type_given)) {
    Show_Message(187, rs);
    cur_col_ = kStatusCol;
  } else if (Find_Overlapping_Schedules(list)) {
    Show_Message(676, "^1" + list);
  } else if (!used && type_given && status_given) {
    Show_Message(677, rs);
    Edit();
    return false;
  } else {
    Cancel_Close = false;
    Store_Schedule_Grid();
    closed = true;
    List_Keys().reset();
    return true;
  }
  Got_Focus();
  return false;
}

bool State_Schedules::Close_Box() {
  Cancel_Close = true;
  Close();
  return !Cancel_Close;
}

void State_Schedules::Unload_Without_Close() {
  if (closed) return;
  Store_Schedule_Grid();
  closed = true;
  List_Keys().reset();
}

void State_Schedules::Help() {
  Lost_Focus();
  forms::Send_Keys("{F1}", 0);
}
