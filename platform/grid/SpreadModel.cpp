// The grid model: cells, sizes, view, active cell, block, editor and the grid's own input rules.
#include "platform/grid/SpreadModel.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <algorithm>

namespace grid {

namespace {
constexpr size_t kPastesKept = 16;  // the pastes the record keeps (the last ones)
}  // namespace

const SpreadModel::Cell SpreadModel::kDefaultCell{};

SpreadModel::SpreadModel(Int32 max_cols, Int32 max_rows) : max_cols_(0), max_rows_(0) {
  Resize(std::max<Int32>(max_cols, 0), std::max<Int32>(max_rows, 0));
  row_heights_[0] = 0;  // the letter header row is not shown unless given a height
}

void SpreadModel::Changed() {
  ++change_count_;
  if (!redraw_) {
    whole_pending_ = true;
    blocks_pending_.clear();
    return;
  }
  if (changed_) changed_();
}

void SpreadModel::Cells_Changed(Int32 c1, Int32 r1, Int32 c2, Int32 r2) {
  if (!cells_changed_) {
    Changed();
    return;
  }
  ++change_count_;
  if (redraw_) {
    cells_changed_(c1, r1, c2, r2);
  } else if (!whole_pending_) {
    // Many blocks (a refresh that changed cells all over the grid) repaint the whole control.
    if (blocks_pending_.size() >= 256) {
      whole_pending_ = true;
      blocks_pending_.clear();
    } else {
      blocks_pending_.push_back({c1, r1, c2, r2});
    }
  }
}

// ---- storage ------------------------------------------------------------------------------------

size_t SpreadModel::Index(Int32 col, Int32 row) const {
  return static_cast<size_t>(row) * static_cast<size_t>(max_cols_ + 1) + static_cast<size_t>(col);
}

const SpreadModel::Cell& SpreadModel::CellAt(Int32 col, Int32 row) const {
  if (col < 0 || row < 0 || col > max_cols_ || row > max_rows_) return kDefaultCell;
  return cells_[Index(col, row)];
}

SpreadModel::Cell* SpreadModel::Cell_Ptr(Int32 col, Int32 row) {
  if (col < 0 || row < 0 || col > max_cols_ || row > max_rows_) return nullptr;
  ++text_writes_;  // what is done through the pointer is not known here
  return &cells_[Index(col, row)];
}

void SpreadModel::Resize(Int32 cols, Int32 rows) {
  ++text_writes_;
  std::vector<Cell> moved(static_cast<size_t>(cols + 1) * static_cast<size_t>(rows + 1));
  for (Int32 r = 0; r <= std::min(rows, max_rows_); ++r)
    for (Int32 c = 0; c <= std::min(cols, max_cols_); ++c)
      if (!cells_.empty()) moved[static_cast<size_t>(r) * static_cast<size_t>(cols + 1) + static_cast<size_t>(c)] = std::move(cells_[Index(c, r)]);
  // Columns added to a grid that had columns take the look of its last column, row by row (as a
  // look given to every column beforehand covers them): a worksheet that gains the columns of a
  // merged plan shows them as its other value columns, not in the plain default look.
  const Int32 last_old = max_cols_;
  if (last_old >= 1 && cols > last_old && !cells_.empty()) {
    for (Int32 r = 0; r <= std::min(rows, max_rows_); ++r) {
      const Cell& model = moved[static_cast<size_t>(r) * static_cast<size_t>(cols + 1) + static_cast<size_t>(last_old)];
      for (Int32 c = last_old + 1; c <= cols; ++c) {
        Cell look = model;
        look.text.clear();
        look.value.clear();
        moved[static_cast<size_t>(r) * static_cast<size_t>(cols + 1) + static_cast<size_t>(c)] = std::move(look);
      }
    }
  }
  col_formats_.resize(static_cast<size_t>(cols + 1), col_formats_.empty() ? kDefaultCell : col_formats_.back());
  // Rows added at the end take the look given to whole columns, as inserted rows do.
  for (Int32 r = max_rows_ + 1; r <= rows; ++r)
    for (Int32 c = 0; c <= cols; ++c)
      moved[static_cast<size_t>(r) * static_cast<size_t>(cols + 1) + static_cast<size_t>(c)] = col_formats_[static_cast<size_t>(c)];
  cells_ = std::move(moved);
  col_widths_.resize(static_cast<size_t>(cols + 1), kDefaultColWidth);
  row_heights_.resize(static_cast<size_t>(rows + 1), all_rows_height_);
  max_cols_ = cols;
  max_rows_ = rows;
  std::erase_if(hidden_cols_, [&](Int32 c) { return c > max_cols_; });
  std::erase_if(hidden_rows_, [&](Int32 r) { return r > max_rows_; });
  active_col_ = std::clamp<Int32>(active_col_, first_active_col_, std::max<Int32>(max_cols_, 1));
  active_row_ = std::clamp<Int32>(active_row_, 1, std::max<Int32>(max_rows_, 1));
  Changed();
}

void SpreadModel::set_MaxRows(Int32 v) {
  v = std::max<Int32>(v, 0);
  if (v != max_rows_) Resize(max_cols_, v);
}

void SpreadModel::set_MaxCols(Int32 v) {
  v = std::max<Int32>(v, 0);
  if (v != max_cols_) Resize(v, max_rows_);
}

void SpreadModel::SelectBlock(Int32 col, Int32 row, Int32 col2, Int32 row2) {
  block_selected_ = true;
  sel_col_ = std::min(col, col2);
  sel_row_ = std::min(row, row2);
  sel_col2_ = std::max(col, col2);
  sel_row2_ = std::max(row, row2);
  Changed();
}

void SpreadModel::SetViewSize(Int32 cols, Int32 rows) {
  view_cols_ = cols;
  view_rows_ = rows;
  view_twips_ = false;
}

// One coordinate range: -1 is every row or column (the header included).
void SpreadModel::Range(Int32 a, Int32 b, Int32 max, Int32& lo, Int32& hi) const {
  if (a == -1) {
    lo = 0;
    hi = max;
    return;
  }
  lo = a;
  hi = block_mode_ ? (b == -1 ? max : b) : a;
  if (hi < lo) std::swap(lo, hi);
  lo = std::max<Int32>(lo, 0);
  hi = std::min(hi, max);
}

template <class F>
void SpreadModel::ForAddressed(F f) {
  Int32 c1, c2, r1, r2;
  Range(col_, col2_, max_cols_, c1, c2);
  Range(row_, row2_, max_rows_, r1, r2);
  ++text_writes_;
  for (Int32 r = r1; r <= r2; ++r)
    for (Int32 c = c1; c <= c2; ++c) f(cells_[Index(c, r)]);
  if (row_ == -1)
    for (Int32 c = c1; c <= c2; ++c) {
      Cell& format = col_formats_[static_cast<size_t>(c)];
      f(format);
      format.text.clear();
      format.value.clear();
    }
  // What a cell shows is drawn within the cell: only the addressed cells are drawn again.
  if (r1 <= r2 && c1 <= c2) Cells_Changed(c1, r1, c2, r2);
}

// ---- cell content ---------------------------------------------------------------------------------

std::string SpreadModel::Text() const { return Current().text; }

// While the editor is open, a text the program writes into the active cell is what Escape returns to.
void SpreadModel::set_Text(const std::string& v) {
  ForAddressed([&](Cell& c) {
    c.text = v;
    c.value = v;
  });
  if (edit_mode_) {
    const std::string& t = CellAt(active_col_, active_row_).text;
    if ((col_ == active_col_ || col_ == -1) && (row_ == active_row_ || row_ == -1)) edit_original_ = t;
    sel_start_ = std::min<Int32>(sel_start_, static_cast<Int32>(t.size()));
  }
}

// A combo cell's value is the 0-based number of its chosen item; its text is that item.
void SpreadModel::set_Value(const std::string& v) {
  ForAddressed([&](Cell& c) {
    c.value = v;
    if (c.cell_type != CellTypeComboBox) {
      c.text = v;
      return;
    }
    long n = std::atol(v.c_str());
    std::string item;
    size_t start = 0;
    for (long i = 0;; ++i) {
      size_t tab = c.combo_list.find('\t', start);
      if (i == n) {
        item = c.combo_list.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        break;
      }
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    c.text = item;
  });
}

void SpreadModel::set_CellType(Int32 v) { ForAddressed([&](Cell& c) { c.cell_type = v; }); }
void SpreadModel::set_TypeOwnerDrawStyle(Int32 v) { ForAddressed([&](Cell& c) { c.owner_draw_style = v; }); }
void SpreadModel::set_TypeHAlign(Int32 v) { ForAddressed([&](Cell& c) { c.h_align = v; }); }
void SpreadModel::set_TypeVAlign(Int32 v) { ForAddressed([&](Cell& c) { c.v_align = v; }); }
void SpreadModel::set_TypeTextWordWrap(bool v) { ForAddressed([&](Cell& c) { c.word_wrap = v; }); }
void SpreadModel::set_TypeComboBoxList(const std::string& v) { ForAddressed([&](Cell& c) { c.combo_list = v; }); }
void SpreadModel::set_Lock(bool v) { ForAddressed([&](Cell& c) { c.lock = v; }); }
void SpreadModel::set_ForeColor(Int32 v) { ForAddressed([&](Cell& c) { c.fore_color = v; }); }
void SpreadModel::set_BackColor(Int32 v) { ForAddressed([&](Cell& c) { c.back_color = v; }); }
void SpreadModel::set_FontName(const std::string& v) { ForAddressed([&](Cell& c) { c.font_name = v; }); }
void SpreadModel::set_FontSize(double v) { ForAddressed([&](Cell& c) { c.font_size = v; }); }
void SpreadModel::set_FontBold(bool v) { ForAddressed([&](Cell& c) { c.font_bold = v; }); }
void SpreadModel::set_FontItalic(bool v) { ForAddressed([&](Cell& c) { c.font_italic = v; }); }
void SpreadModel::set_FontUnderline(bool v) { ForAddressed([&](Cell& c) { c.font_underline = v; }); }
void SpreadModel::set_TypeFloatDecimalPlaces(Int32 v) { ForAddressed([&](Cell& c) { c.float_decimals = std::clamp<Int32>(v, 0, 9); }); }
void SpreadModel::set_TypeFloatMin(const std::string& v) { ForAddressed([&](Cell& c) { c.float_min = v; }); }
void SpreadModel::set_TypeFloatMax(const std::string& v) { ForAddressed([&](Cell& c) { c.float_max = v; }); }
void SpreadModel::set_TypeFloatSeparator(bool v) { ForAddressed([&](Cell& c) { c.float_separator = v; }); }
void SpreadModel::set_TypeMaxEditLen(Int32 v) { ForAddressed([&](Cell& c) { c.edit_length = std::max<Int32>(v, 0); }); }

namespace {

std::string Without_Commas(const std::string& t) {
  std::string out;
  for (char ch : t)
    if (ch != ',') out += ch;
  return out;
}

}  // namespace

std::string SpreadModel::Format_Float(double v, const Cell& cell) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(cell.float_decimals), v);
  std::string t = buf;
  if (!cell.float_separator) return t;
  const size_t start = t[0] == '-' ? 1 : 0;
  size_t end = t.find('.');
  if (end == std::string::npos) end = t.size();
  for (size_t at = end; at > start + 3; at -= 3) t.insert(at - 3, ",");
  return t;
}

// The text the character would make, read as a number of the cell: an optional minus sign where
// the lowest value allows one, digits, and at most the cell's decimal places after one point, no
// higher than its highest value.
bool SpreadModel::Float_Takes(Int16 ch) const {
  const Cell& cell = CellAt(active_col_, active_row_);
  const std::string& t = cell.text;
  const size_t start = static_cast<size_t>(std::clamp<Int32>(sel_start_, 0, static_cast<Int32>(t.size())));
  const size_t len = std::min(static_cast<size_t>(std::max<Int32>(sel_length_, 0)), t.size() - start);
  std::string next = t;
  next.replace(start, len, std::string(1, static_cast<char>(ch)));
  size_t k = 0;
  if (!next.empty() && next[0] == '-') {
    if (!cell.float_min.empty() && std::atof(cell.float_min.c_str()) >= 0) return false;
    k = 1;
  }
  int points = 0, decimals = 0;
  for (; k < next.size(); ++k) {
    const char c = next[k];
    if (c == '.') {
      if (++points > 1 || cell.float_decimals == 0) return false;
    } else if (c >= '0' && c <= '9') {
      if (points > 0 && ++decimals > cell.float_decimals) return false;
    } else {
      return false;
    }
  }
  if (!cell.float_max.empty() && std::atof(next.c_str()) > std::atof(Without_Commas(cell.float_max).c_str())) return false;
  return true;
}

bool SpreadModel::GetText(Int32 col, Int32 row, std::string& text) const {
  if (col < 0 || row < 0 || col > max_cols_ || row > max_rows_) return false;
  text = CellAt(col, row).text;
  return true;
}

void SpreadModel::SetText(Int32 col, Int32 row, const std::string& text) {
  Cell* c = Cell_Ptr(col, row);
  if (!c) return;
  c->text = text;
  c->value = text;
  Changed();
}

// The block from (Col, Row) to (Col2, Row2), whatever BlockMode says: the clip properties always
// work on the block.
std::string SpreadModel::BlockText(bool value) const {
  Int32 c1 = col_ == -1 ? 1 : col_, c2 = col2_ == -1 ? max_cols_ : col2_;
  Int32 r1 = row_ == -1 ? 1 : row_, r2 = row2_ == -1 ? max_rows_ : row2_;
  std::string out;
  for (Int32 r = r1; r <= r2; ++r) {
    for (Int32 c = c1; c <= c2; ++c) {
      const Cell& cell = CellAt(c, r);
      out += value ? cell.value : cell.text;
      if (c < c2) out += '\t';
    }
    out += '\r';
  }
  return out;
}

void SpreadModel::SpreadText(const std::string& v, bool value) {
  // The record keeps the last pastes only: a worksheet grid is filled on every refresh.
  if (pastes_.size() >= kPastesKept) pastes_.erase(pastes_.begin());
  pastes_.push_back({col_, row_, col2_, row2_, v, value});
  Int32 c1 = col_ == -1 ? 1 : col_, c2 = col2_ == -1 ? max_cols_ : col2_;
  Int32 r1 = row_ == -1 ? 1 : row_, r2 = row2_ == -1 ? max_rows_ : row2_;
  c2 = std::min(c2, max_cols_);
  r2 = std::min(r2, max_rows_);
  Int32 r = r1, c = c1;
  // Only a cell whose text differs from the one it shows is written, and only the cells written
  // are drawn again: of each row, the columns from the first to the last one written.
  Int32 first_changed = -1, last_changed = -1;
  auto row_done = [&] {
    if (first_changed >= 0) Cells_Changed(first_changed, r, last_changed, r);
    first_changed = last_changed = -1;
  };
  const char* const text = v.data();
  const size_t size = v.size();
  size_t start = 0;
  auto same = [](const std::string& now, const char* t, size_t n) {
    return now.size() == n && (n == 0 || std::memcmp(now.data(), t, n) == 0);
  };
  auto put = [&](size_t end) {
    if (r <= r2 && c <= c2 && r >= 0 && c >= 0) {
      Cell& cell = cells_[Index(c, r)];
      const size_t n = end - start;
      bool changed = false;
      if (!same(cell.text, text + start, n)) {
        cell.text.assign(text + start, n);
        changed = true;
      }
      if (!same(cell.value, text + start, n)) {
        cell.value.assign(text + start, n);
        changed = true;
      }
      if (changed) {
        ++text_writes_;
        if (first_changed < 0) first_changed = c;
        last_changed = c;
      }
    }
  };
  size_t i = 0;
  for (; i < size; ++i) {
    const char ch = text[i];
    if (ch == '\t') {
      put(i);
      ++c;
      start = i + 1;
    } else if (ch == '\r' || ch == '\n') {
      put(i);
      if (ch == '\r' && i + 1 < size && text[i + 1] == '\n') ++i;
      row_done();
      ++r;
      c = c1;
      start = i + 1;
    }
  }
  if (start < size) put(size);
  row_done();
}

void SpreadModel::ShiftRows(Int32 from, Int32 by) {
  ++text_writes_;
  std::vector<Cell> moved(cells_.size());
  for (Int32 r = 0; r <= max_rows_; ++r) {
    Int32 to = r < from ? r : (by > 0 ? r + by : (r >= from - by ? r + by : -1));
    if (to < 0 || to > max_rows_) continue;
    for (Int32 c = 0; c <= max_cols_; ++c) moved[Index(c, to)] = std::move(cells_[Index(c, r)]);
  }
  // The rows opened (an insert) or freed at the end (a delete) take the columns' own format.
  const Int32 lo = by > 0 ? from : max_rows_ + by + 1, hi = by > 0 ? std::min(from + by - 1, max_rows_) : max_rows_;
  for (Int32 r = std::max<Int32>(lo, 0); r <= hi; ++r)
    for (Int32 c = 0; c <= max_cols_; ++c) moved[Index(c, r)] = col_formats_[static_cast<size_t>(c)];
  cells_ = std::move(moved);
  Changed();
}

void SpreadModel::ShiftCols(Int32 from, Int32 by) {
  ++text_writes_;
  std::vector<Cell> moved(cells_.size());
  for (Int32 c = 0; c <= max_cols_; ++c) {
    Int32 to = c < from ? c : (by > 0 ? c + by : (c >= from - by ? c + by : -1));
    if (to < 0 || to > max_cols_) continue;
    for (Int32 r = 0; r <= max_rows_; ++r) moved[Index(to, r)] = std::move(cells_[Index(c, r)]);
  }
  cells_ = std::move(moved);
  Changed();
}

void SpreadModel::set_Action(Int32 action) {
  switch (action) {
    case ActionActiveCell: {
      if (edit_mode_ && (col_ != active_col_ || row_ != active_row_)) set_EditMode(false);
      const Int32 old_col = active_col_, old_row = active_row_;
      if (col_ >= first_active_col_ && col_ <= max_cols_) active_col_ = col_;
      if (row_ >= 1 && row_ <= max_rows_) active_row_ = row_;
      // The cell left and the cell taken are drawn again (a selected block leaves its active cell
      // out).
      Cells_Changed(old_col, old_row, old_col, old_row);
      if (old_col != active_col_ || old_row != active_row_) Cells_Changed(active_col_, active_row_, active_col_, active_row_);
      if (events_) events_->Selection_Change();
      break;
    }
    case ActionGotoCell:
      Scroll_Into_View(col_, row_);
      break;
    case ActionSelectBlock:
      SelectBlock(col_, row_, col2_, row2_);
      break;
    case ActionClear:
      ForAddressed([](Cell& c) { c = Cell{}; });
      break;
    case ActionClearText:
      ForAddressed([](Cell& c) {
        c.text.clear();
        c.value.clear();
      });
      break;
    case ActionDeleteRow:
      if (row_ >= 1) ShiftRows(row_, -1);
      break;
    case ActionInsertRow:
      if (row_ >= 1) ShiftRows(row_, 1);
      break;
    case ActionDeleteCol:
      if (col_ >= 1) ShiftCols(col_, -1);
      break;
    case ActionInsertCol:
      if (col_ >= 1) ShiftCols(col_, 1);
      break;
    case ActionDeselectBlock:
      block_selected_ = false;
      sel_col_ = sel_row_ = sel_col2_ = sel_row2_ = 0;
      Changed();
      break;
    case ActionSetCellBorder:
      ForAddressed([&](Cell& c) {
        c.border_type = border_type_;
        c.border_style = border_style_;
        c.border_color = border_color_;
      });
      break;
    default:
      break;
  }
}

// ---- rows and columns -------------------------------------------------------------------------------

void SpreadModel::set_RowHidden(bool v) {
  Int32 lo, hi;
  Range(row_, row2_, max_rows_, lo, hi);
  for (Int32 r = lo; r <= hi; ++r) v ? (void)hidden_rows_.insert(r) : (void)hidden_rows_.erase(r);
  Changed();
}

void SpreadModel::set_ColHidden(bool v) {
  Int32 lo, hi;
  Range(col_, col2_, max_cols_, lo, hi);
  for (Int32 c = lo; c <= hi; ++c) v ? (void)hidden_cols_.insert(c) : (void)hidden_cols_.erase(c);
  Changed();
}

double SpreadModel::ColWidth(Int32 col) const {
  if (col < 0 || col > max_cols_) return kDefaultColWidth;
  return col_widths_[static_cast<size_t>(col)];
}

void SpreadModel::set_ColWidth(Int32 col, double v) {
  Int32 w = static_cast<Int32>(v < 0 ? 0 : v + 0.5);
  if (col == -1) {
    std::fill(col_widths_.begin() + 1, col_widths_.end(), w);
  } else if (col >= 0 && col <= max_cols_) {
    col_widths_[static_cast<size_t>(col)] = w;
  }
  Changed();
}

double SpreadModel::RowHeight(Int32 row) const {
  if (row < 0 || row > max_rows_) return kDefaultRowHeight;
  return row_heights_[static_cast<size_t>(row)];
}

void SpreadModel::set_RowHeight(Int32 row, double v) {
  Int32 h = static_cast<Int32>(v < 0 ? 0 : v + 0.5);
  if (row == -1) {
    // Every row, and the rows the grid gains later.
    all_rows_height_ = h;
    std::fill(row_heights_.begin() + 1, row_heights_.end(), h);
  } else if (row >= 0 && row <= max_rows_) {
    row_heights_[static_cast<size_t>(row)] = h;
  }
  Changed();
}

Int32 SpreadModel::Shown_Col_Width(Int32 col) const {
  if (col < 0 || col > max_cols_ || hidden_cols_.count(col)) return 0;
  return col_widths_[static_cast<size_t>(col)];
}

Int32 SpreadModel::Shown_Row_Height(Int32 row) const {
  if (row < 0 || row > max_rows_ || hidden_rows_.count(row)) return 0;
  return row_heights_[static_cast<size_t>(row)];
}

// ---- view --------------------------------------------------------------------------------------------

void SpreadModel::set_Width(double v) {
  width_ = v;
  view_twips_ = true;
  Changed();
}

void SpreadModel::set_Height(double v) {
  height_ = v;
  view_twips_ = true;
  Changed();
}

Int32 SpreadModel::View_Width() const { return static_cast<Int32>(width_) - bar_across_; }
Int32 SpreadModel::View_Height() const { return static_cast<Int32>(height_) - bar_down_; }

void SpreadModel::Set_Scroll_Bar_Room(Int32 across, Int32 down) {
  if (across == bar_across_ && down == bar_down_) return;
  bar_across_ = across;
  bar_down_ = down;
  Changed();
}

// The top row and left column are the first scrolling ones: never a frozen row or column.
void SpreadModel::set_TopRow(Int32 v) {
  v = std::clamp<Int32>(v, std::min<Int32>(rows_frozen_ + 1, std::max<Int32>(max_rows_, 1)), std::max<Int32>(max_rows_, 1));
  if (v == top_row_) return;
  Int32 old = top_row_;
  top_row_ = v;
  Changed();
  if (events_) events_->Top_Left_Change(left_col_, old, left_col_, top_row_);
}

void SpreadModel::set_LeftCol(Int32 v) {
  v = std::clamp<Int32>(v, std::min<Int32>(cols_frozen_ + 1, std::max<Int32>(max_cols_, 1)), std::max<Int32>(max_cols_, 1));
  if (v == left_col_) return;
  Int32 old = left_col_;
  left_col_ = v;
  Changed();
  if (events_) events_->Top_Left_Change(old, top_row_, left_col_, top_row_);
}

void SpreadModel::Scroll_To(Int32 left_col, Int32 top_row) {
  Int32 old_left = left_col_, old_top = top_row_;
  left_col_ = std::clamp<Int32>(left_col, std::min<Int32>(cols_frozen_ + 1, std::max<Int32>(max_cols_, 1)), std::max<Int32>(max_cols_, 1));
  top_row_ = std::clamp<Int32>(top_row, std::min<Int32>(rows_frozen_ + 1, std::max<Int32>(max_rows_, 1)), std::max<Int32>(max_rows_, 1));
  if (old_left == left_col_ && old_top == top_row_) return;
  Changed();
  if (events_) events_->Top_Left_Change(old_left, old_top, left_col_, top_row_);
}

Int32 SpreadModel::Col_Left(Int32 col) const {
  if (col < 0 || col > max_cols_ || hidden_cols_.count(col)) return -1;
  Int32 x = Shown_Col_Width(0);
  if (col == 0) return 0;
  for (Int32 c = 1; c <= std::min(cols_frozen_, max_cols_); ++c) {
    if (c == col) return x;
    x += Shown_Col_Width(c);
  }
  Int32 first = std::max<Int32>(left_col_, cols_frozen_ + 1);
  if (col < first) return -1;
  for (Int32 c = first; c < col; ++c) x += Shown_Col_Width(c);
  return x;
}

Int32 SpreadModel::Row_Top(Int32 row) const {
  if (row < 0 || row > max_rows_ || hidden_rows_.count(row)) return -1;
  Int32 y = Shown_Row_Height(0);
  if (row == 0) return 0;
  for (Int32 r = 1; r <= std::min(rows_frozen_, max_rows_); ++r) {
    if (r == row) return y;
    y += Shown_Row_Height(r);
  }
  Int32 first = std::max<Int32>(top_row_, rows_frozen_ + 1);
  if (row < first) return -1;
  for (Int32 r = first; r < row; ++r) y += Shown_Row_Height(r);
  return y;
}

bool SpreadModel::Cell_At_Point(float x, float y, Int32& col, Int32& row) const {
  col = row = -1;
  for (Int32 c = 0; c <= max_cols_; ++c) {
    Int32 l = Col_Left(c), w = Shown_Col_Width(c);
    if (l >= 0 && w > 0 && x >= l && x < l + w) {
      col = c;
      break;
    }
  }
  for (Int32 r = 0; r <= max_rows_; ++r) {
    Int32 t = Row_Top(r), h = Shown_Row_Height(r);
    if (t >= 0 && h > 0 && y >= t && y < t + h) {
      row = r;
      break;
    }
  }
  return col >= 0 && row >= 0;
}

// The view: the frozen rows and columns, then the scrolling ones from TopRow/LeftCol; hidden rows
// and columns take no room. Without a size in twips the view holds view_rows_ x view_cols_.
void SpreadModel::GetBottomRightCell(Int32& col, Int32& row) const {
  if (!view_twips_) {
    auto last = [](Int32 first, Int32 frozen, Int32 room, Int32 max, const std::set<Int32>& hidden) {
      Int32 n = std::max<Int32>(first, frozen + 1), shown = 0, at = n;
      for (; at <= max; ++at) {
        if (hidden.count(at)) continue;
        if (++shown == room - frozen) break;
      }
      return std::min(at, max);
    };
    col = last(left_col_, cols_frozen_, view_cols_, max_cols_, hidden_cols_);
    row = last(top_row_, rows_frozen_, view_rows_, max_rows_, hidden_rows_);
    return;
  }
  col = std::max<Int32>(left_col_, cols_frozen_ + 1);
  for (Int32 c = col; c <= max_cols_; ++c) {
    Int32 l = Col_Left(c);
    if (l < 0) continue;
    if (l >= View_Width()) break;
    col = c;
  }
  row = std::max<Int32>(top_row_, rows_frozen_ + 1);
  for (Int32 r = row; r <= max_rows_; ++r) {
    Int32 t = Row_Top(r);
    if (t < 0) continue;
    if (t >= View_Height()) break;
    row = r;
  }
  col = std::min(col, max_cols_);
  row = std::min(row, max_rows_);
}

namespace {
// A cell whose far edge overruns the view by less than a pixel shows whole: the control draws
// cells from pixel edge to pixel edge.
bool Ends_Within(Int32 end, Int32 room) { return end - room < SpreadModel::kTwipsPerPixel; }
}  // namespace

bool SpreadModel::IsVisible(Int32 col, Int32 row, bool partial) const {
  if (hidden_cols_.count(col) || hidden_rows_.count(row)) return false;
  if (!view_twips_) {
    Int32 bc, br;
    GetBottomRightCell(bc, br);
    bool col_in = col <= cols_frozen_ || (col >= left_col_ && col <= bc);
    bool row_in = row <= rows_frozen_ || (row >= top_row_ && row <= br);
    return col_in && row_in;
  }
  Int32 l = Col_Left(col), t = Row_Top(row);
  if (l < 0 || t < 0) return false;
  Int32 r = l + Shown_Col_Width(col), b = t + Shown_Row_Height(row);
  if (partial) return l < View_Width() && t < View_Height();
  return Ends_Within(r, View_Width()) && Ends_Within(b, View_Height());
}

Int32 SpreadModel::Page_Rows() const {
  Int32 bc, br;
  GetBottomRightCell(bc, br);
  return std::max<Int32>(1, br - std::max<Int32>(top_row_, rows_frozen_ + 1));
}

bool SpreadModel::Fits(Int32 col, Int32 row) const {
  if (!view_twips_) {
    Int32 bc, br;
    GetBottomRightCell(bc, br);
    return (col < 0 || col <= bc) && (row < 0 || row <= br);
  }
  if (col >= 0) {
    Int32 l = Col_Left(col);
    if (l < 0 || !Ends_Within(l + Shown_Col_Width(col), View_Width())) return false;
  }
  if (row >= 0) {
    Int32 t = Row_Top(row);
    if (t < 0 || !Ends_Within(t + Shown_Row_Height(row), View_Height())) return false;
  }
  return true;
}

void SpreadModel::Scroll_Into_View(Int32 col, Int32 row) {
  Int32 old_left = left_col_, old_top = top_row_;
  if (row > rows_frozen_ && row <= max_rows_) {
    if (row < std::max<Int32>(top_row_, rows_frozen_ + 1)) {
      top_row_ = row;
    } else {
      while (top_row_ < row && !Fits(-1, row)) ++top_row_;
    }
  }
  if (col > cols_frozen_ && col <= max_cols_) {
    if (col < std::max<Int32>(left_col_, cols_frozen_ + 1)) {
      left_col_ = col;
    } else {
      while (left_col_ < col && !Fits(col, -1)) ++left_col_;
    }
  }
  if (old_left == left_col_ && old_top == top_row_) return;
  Changed();
  if (events_) events_->Top_Left_Change(old_left, old_top, left_col_, top_row_);
}

// ---- editing and selection ---------------------------------------------------------------------------

std::string& SpreadModel::Active_Text() {
  static std::string none;
  Cell* c = Cell_Ptr(active_col_, active_row_);
  if (!c) return none = "";
  return c->text;
}

void SpreadModel::set_ReDraw(bool v) {
  const bool was = redraw_;
  redraw_ = v;
  if (!v) return;
  // Back on: what changed meanwhile is drawn, the whole grid or the blocks of cells that changed.
  if (!was && !whole_pending_ && cells_changed_) {
    std::vector<Block> blocks;
    blocks.swap(blocks_pending_);
    for (const Block& b : blocks) cells_changed_(b.c1, b.r1, b.c2, b.r2);
    return;
  }
  whole_pending_ = false;
  blocks_pending_.clear();
  Changed();
}

void SpreadModel::set_EditMode(bool v) {
  if (v == edit_mode_) return;
  if (v) {
    edit_mode_ = true;
    Cell* cell = Cell_Ptr(active_col_, active_row_);
    const bool number = cell && cell->cell_type == CellTypeFloat;
    // A number is edited without its separators.
    if (number) cell->text = Without_Commas(cell->text);
    edit_original_ = Active_Text();
    sel_start_ = static_cast<Int32>(edit_original_.size());
    sel_length_ = 0;
    if (number && edit_mode_replace_) {
      sel_start_ = 0;
      sel_length_ = static_cast<Int32>(edit_original_.size());
    }
    Changed();
    if (events_) events_->Edit_Mode(active_col_, active_row_, 1, false);
  } else {
    edit_mode_ = false;
    Cell* c = Cell_Ptr(active_col_, active_row_);
    bool changed = c && c->text != edit_original_;
    // A number takes its format again.
    if (c && c->cell_type == CellTypeFloat && !c->text.empty() && c->text != "-" && c->text != ".")
      c->text = Format_Float(std::atof(c->text.c_str()), *c);
    if (c) c->value = c->text;
    Changed();
    if (events_) events_->Edit_Mode(active_col_, active_row_, 0, changed);
  }
}

void SpreadModel::set_SelStart(Int32 v) {
  sel_start_ = std::clamp<Int32>(v, 0, static_cast<Int32>(CellAt(active_col_, active_row_).text.size()));
  sel_length_ = 0;
  Changed();
}

std::string SpreadModel::SelText() const {
  const std::string& t = CellAt(active_col_, active_row_).text;
  size_t start = static_cast<size_t>(std::clamp<Int32>(sel_start_, 0, static_cast<Int32>(t.size())));
  size_t len = static_cast<size_t>(std::max<Int32>(sel_length_, 0));
  return t.substr(start, len);
}

void SpreadModel::set_SelText(const std::string& v) {
  Cell* c = Cell_Ptr(active_col_, active_row_);
  if (!c) return;
  size_t start = static_cast<size_t>(std::clamp<Int32>(sel_start_, 0, static_cast<Int32>(c->text.size())));
  size_t len = std::min(static_cast<size_t>(std::max<Int32>(sel_length_, 0)), c->text.size() - start);
  c->text.replace(start, len, v);
  c->value = c->text;
  sel_start_ = static_cast<Int32>(start + v.size());
  sel_length_ = 0;
  Changed();
}

// ---- input ------------------------------------------------------------------------------------------

void SpreadModel::Key_Input(Int16 vk, Int16 shift, Int16 ch) {
  Int16 key = vk;
  if (events_) events_->Key_Down(key, shift);
  if (key != 0) Grid_Key_Down(key, shift);
  if (ch != 0) {
    Int16 c = ch;
    if (events_) events_->Key_Press(c);
    if (c != 0) Grid_Key_Press(c);
  }
  Int16 up = vk;
  if (events_) events_->Key_Up(up, shift);
}

bool SpreadModel::User_Move(Int32 col, Int32 row, bool extend) {
  col = std::clamp<Int32>(col, first_active_col_, std::max<Int32>(max_cols_, 1));
  row = std::clamp<Int32>(row, 1, std::max<Int32>(max_rows_, 1));
  while (col < max_cols_ && hidden_cols_.count(col) && col > active_col_) ++col;
  while (col > first_active_col_ && hidden_cols_.count(col) && col < active_col_) --col;
  if (extend) {
    if (edit_mode_) set_EditMode(false);
    if (!block_selected_) {
      anchor_col_ = active_col_;
      anchor_row_ = active_row_;
      sel_col2_ = active_col_;
      sel_row2_ = active_row_;
    }
    SelectBlock(anchor_col_, anchor_row_, col, row);
    Scroll_Into_View(col, row);
    if (events_) events_->Selection_Change();
    return true;
  }
  if (col == active_col_ && row == active_row_) return false;
  if (edit_mode_) set_EditMode(false);
  bool cancel = false;
  if (events_) events_->Leave_Cell(active_col_, active_row_, col, row, cancel);
  if (cancel) return false;
  if (block_selected_) set_Action(ActionDeselectBlock);
  active_col_ = col;
  active_row_ = row;
  Scroll_Into_View(col, row);
  Changed();
  if (events_) events_->Selection_Change();
  return true;
}

std::vector<std::string> SpreadModel::Combo_Items(Int32 col, Int32 row) const {
  std::vector<std::string> items;
  if (col < 0 || row < 0 || col > max_cols_ || row > max_rows_) return items;
  const std::string& list = CellAt(col, row).combo_list;
  if (list.empty()) return items;
  size_t start = 0;
  for (;;) {
    const size_t tab = list.find('\t', start);
    items.push_back(list.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return items;
}

bool SpreadModel::Active_Combo() const {
  const Cell& cell = CellAt(active_col_, active_row_);
  return cell.cell_type == CellTypeComboBox && !cell.lock && !cell.combo_list.empty();
}

void SpreadModel::Pick_Combo_Item(Int32 index) {
  if (!Active_Combo()) return;
  const std::vector<std::string> items = Combo_Items(active_col_, active_row_);
  if (index < 0 || index >= static_cast<Int32>(items.size())) return;
  Cell* cell = Cell_Ptr(active_col_, active_row_);
  cell->value = std::to_string(index);
  cell->text = items[static_cast<size_t>(index)];
  Changed();
}

void SpreadModel::Drop_List() {
  if (Active_Combo() && drop_list_hook_) drop_list_hook_();
}

void SpreadModel::Grid_Key_Down(Int16 vk, Int16 shift) {
  if (!edit_mode_ && Active_Combo() && (vk == vkF1 + 3 || (vk == vkDown && (shift & ssAlt)))) {
    Drop_List();
    return;
  }
  // Shift with a key that moves up or down extends the block from a cell being edited too: the
  // edit ends and the block starts at that cell (the editor has no use for these keys).
  const bool vertical = vk == vkUp || vk == vkDown || vk == vkPrior || vk == vkNext;
  if (edit_mode_ && vertical && (shift & ssShift) && select_block_options_ != 0) set_EditMode(false);
  if (edit_mode_) {
    std::string& t = Active_Text();
    Int32 len = static_cast<Int32>(t.size());
    switch (vk) {
      case vkLeft: sel_start_ = std::max<Int32>(0, sel_start_ - 1); sel_length_ = 0; Changed(); return;
      case vkRight: sel_start_ = std::min(len, sel_start_ + 1); sel_length_ = 0; Changed(); return;
      case vkHome: sel_start_ = 0; sel_length_ = 0; Changed(); return;
      case vkEnd: sel_start_ = len; sel_length_ = 0; Changed(); return;
      case vkDelete:
        if (sel_length_ > 0) {
          set_SelText("");
        } else if (sel_start_ < len) {
          t.erase(static_cast<size_t>(sel_start_), 1);
          Changed();
        }
        return;
      case vkEscape:
        t = edit_original_;
        set_EditMode(false);
        return;
      case vkReturn:
      case vkTab:
        set_EditMode(false);
        return;
      case vkUp:
      case vkDown:
        set_EditMode(false);
        User_Move(active_col_, active_row_ + (vk == vkUp ? -1 : 1), false);
        return;
      default:
        return;
    }
  }
  bool extend = (shift & ssShift) != 0 && select_block_options_ != 0;
  Int32 col = extend && block_selected_ ? (sel_col_ == anchor_col_ ? sel_col2_ : sel_col_) : active_col_;
  Int32 row = extend && block_selected_ ? (sel_row_ == anchor_row_ ? sel_row2_ : sel_row_) : active_row_;
  switch (vk) {
    case vkLeft: User_Move(col - 1, row, extend); break;
    case vkRight: User_Move(col + 1, row, extend); break;
    case vkUp: User_Move(col, row - 1, extend); break;
    case vkDown: User_Move(col, row + 1, extend); break;
    case vkPrior: User_Move(col, row - Page_Rows(), extend); break;
    case vkNext: User_Move(col, row + Page_Rows(), extend); break;
    case vkHome: User_Move((shift & ssCtrl) ? 1 : std::min<Int32>(1, max_cols_), (shift & ssCtrl) ? 1 : row, extend); break;
    case vkEnd: User_Move(max_cols_, (shift & ssCtrl) ? max_rows_ : row, extend); break;
    case vkF2:
      if (!CellAt(active_col_, active_row_).lock && (CellAt(active_col_, active_row_).cell_type == CellTypeEdit ||
                                                     CellAt(active_col_, active_row_).cell_type == CellTypeFloat))
        set_EditMode(true);
      break;
    default:
      break;
  }
}

void SpreadModel::Grid_Key_Press(Int16 ch) {
  if (edit_mode_) {
    std::string& t = Active_Text();
    if (ch == vkBack) {
      if (sel_length_ > 0) {
        set_SelText("");
      } else if (sel_start_ > 0 && sel_start_ <= static_cast<Int32>(t.size())) {
        t.erase(static_cast<size_t>(sel_start_ - 1), 1);
        --sel_start_;
        Changed();
      }
      return;
    }
    if (ch < 32 || ch > 255) return;
    if (CellAt(active_col_, active_row_).cell_type == CellTypeFloat) {
      // A second point moves the caret past the one the number has.
      const size_t point = t.find('.');
      if (ch == '.' && point != std::string::npos && sel_length_ == 0) {
        sel_start_ = static_cast<Int32>(point + 1);
        Changed();
        return;
      }
      // The decimals a number has in full are typed over.
      if (ch >= '0' && ch <= '9' && sel_length_ == 0 && point != std::string::npos && sel_start_ > static_cast<Int32>(point) &&
          sel_start_ < static_cast<Int32>(t.size()) &&
          static_cast<Int32>(t.size() - point - 1) >= CellAt(active_col_, active_row_).float_decimals)
        sel_length_ = 1;
      if (!Float_Takes(ch)) {
        ++beeps_;
        return;
      }
    }
    // A text cell full to its edit length takes no more.
    const Int32 room = CellAt(active_col_, active_row_).edit_length;
    if (room > 0 && static_cast<Int32>(t.size()) - std::max<Int32>(sel_length_, 0) >= room) {
      ++beeps_;
      return;
    }
    set_SelText(std::string(1, static_cast<char>(ch)));
    return;
  }
  const Cell& cell = CellAt(active_col_, active_row_);
  // A number cell opens its editor on a typed character (as replace on typing has it) and on
  // Backspace, which only opens it.
  if (!cell.lock && cell.cell_type == CellTypeFloat && ((ch >= 32 && ch <= 255) || ch == vkBack)) {
    set_EditMode(true);
    if (edit_mode_ && ch != vkBack) Grid_Key_Press(ch);
    return;
  }
  if (ch > 32 && ch <= 255 && Active_Combo()) {
    // The next item after the current one whose text begins (after its blanks) with the letter.
    const std::vector<std::string> items = Combo_Items(active_col_, active_row_);
    const Int32 n = static_cast<Int32>(items.size());
    const Int32 now = static_cast<Int32>(std::atol(cell.value.c_str()));
    const int want = std::toupper(ch & 0xFF);
    for (Int32 k = 1; k <= n; ++k) {
      const Int32 i = ((now + k) % n + n) % n;
      const std::string& t = items[static_cast<size_t>(i)];
      const size_t first = t.find_first_not_of(' ');
      if (first != std::string::npos && std::toupper(static_cast<unsigned char>(t[first])) == want) {
        Pick_Combo_Item(i);
        return;
      }
    }
    // A digit that no item begins with picks the item of that place (1 the first).
    if (want >= '1' && want <= '9' && want - '1' < n) Pick_Combo_Item(want - '1');
    return;
  }
  if (ch >= 32 && ch <= 255 && !cell.lock && cell.cell_type == CellTypeEdit) {
    set_EditMode(true);
    if (!edit_mode_) return;
    Active_Text() = std::string(1, static_cast<char>(ch));
    sel_start_ = 1;
    sel_length_ = 0;
    Changed();
  }
}

bool SpreadModel::Editor_Key(Int16 vk) {
  if (!edit_mode_) return false;
  switch (vk) {
    case vkHome:
    case vkEnd:
    case vkLeft:
    case vkRight:
    case vkDelete:
      Grid_Key_Down(vk, 0);
      return true;
    case vkBack:
      Grid_Key_Press(vkBack);
      return true;
    default:
      return false;
  }
}

void SpreadModel::Mouse_Press(Int16 button, Int16 shift, float x, float y) {
  if (events_) events_->Mouse_Down(button, shift, x, y);
  Int32 c, r;
  if (button != mbLeft || !Cell_At_Point(x, y, c, r) || c < first_active_col_ || r < 1) return;
  if ((shift & ssShift) && select_block_options_ != 0) {
    User_Move(c, r, true);
    return;
  }
  anchor_col_ = c;
  anchor_row_ = r;
  // A click on the arrow of the active combo box cell drops its list.
  if (c == active_col_ && r == active_row_ && Active_Combo() && x >= Col_Left(c) + Shown_Col_Width(c) - 180) {
    Drop_List();
    return;
  }
  User_Move(c, r, false);
}

void SpreadModel::Mouse_Drag(Int16 button, Int16 shift, float x, float y) {
  if (events_) events_->Mouse_Move(button, shift, x, y);
  Int32 c, r;
  if (button != mbLeft || select_block_options_ == 0 || !Cell_At_Point(x, y, c, r) || c < 1 || r < 1) return;
  if (c == active_col_ && r == active_row_ && !block_selected_) return;
  anchor_col_ = active_col_;
  anchor_row_ = active_row_;
  SelectBlock(active_col_, active_row_, c, r);
}

void SpreadModel::Mouse_Release(Int16 button, Int16 shift, float x, float y) {
  if (events_) events_->Mouse_Up(button, shift, x, y);
  Int32 c, r;
  if (!Cell_At_Point(x, y, c, r)) return;
  if (events_) {
    if (button == mbRight) {
      events_->Right_Click(c, r);
    } else if (button == mbLeft) {
      events_->Click(c, r);
    }
  }
}

void SpreadModel::Mouse_Double_Click(float x, float y) {
  Int32 c, r;
  if (Cell_At_Point(x, y, c, r) && events_) events_->Dbl_Click(c, r);
}

void SpreadModel::Focus_In() {
  focused_ = true;
  Changed();
  if (events_) events_->Got_Focus();
}

void SpreadModel::Focus_Out() {
  focused_ = false;
  Changed();
  if (events_) events_->Lost_Focus();
}

bool SpreadModel::Fetch_Text_Tip(Int32 col, Int32 row, std::string& tip) {
  if (text_tip_ == 0 || !events_) return false;
  bool show = false;
  events_->Text_Tip_Fetch(col, row, tip, show);
  return show;
}

void SpreadModel::Draw_Owner_Cell(Int32 col, Int32 row, Cell_Painter& painter) {
  Int32 l = Col_Left(col), t = Row_Top(row);
  if (l < 0 || t < 0 || !events_) return;
  events_->Draw_Item(col, row, painter, l, t, l + Shown_Col_Width(col), t + Shown_Row_Height(row),
                     CellAt(col, row).owner_draw_style);
}

}  // namespace grid
