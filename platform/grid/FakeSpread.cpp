// The in-memory grid.
#include "platform/grid/FakeSpread.h"

#include <algorithm>

namespace grid {

const FakeSpread::Cell FakeSpread::kDefaultCell{};

FakeSpread::FakeSpread(Int32 max_cols, Int32 max_rows) : max_cols_(max_cols), max_rows_(max_rows) {}

const FakeSpread::Cell& FakeSpread::CellAt(Int32 col, Int32 row) const {
  auto it = cells_.find({col, row});
  return it == cells_.end() ? kDefaultCell : it->second;
}

void FakeSpread::SelectBlock(Int32 col, Int32 row, Int32 col2, Int32 row2) {
  block_selected_ = true;
  sel_col_ = col;
  sel_row_ = row;
  sel_col2_ = col2;
  sel_row2_ = row2;
}

void FakeSpread::set_MaxRows(Int32 v) {
  max_rows_ = std::max<Int32>(v, 0);
  std::erase_if(cells_, [&](const auto& kv) { return kv.first.second > max_rows_; });
}

void FakeSpread::set_MaxCols(Int32 v) {
  max_cols_ = std::max<Int32>(v, 0);
  std::erase_if(cells_, [&](const auto& kv) { return kv.first.first > max_cols_; });
}

// One coordinate range: -1 (or below 1 for the second of a block) is every row or column.
void FakeSpread::Range(Int32 a, Int32 b, Int32 max, Int32& lo, Int32& hi) const {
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
void FakeSpread::ForAddressed(F f) {
  Int32 c1, c2, r1, r2;
  Range(col_, col2_, max_cols_, c1, c2);
  Range(row_, row2_, max_rows_, r1, r2);
  for (Int32 r = r1; r <= r2; ++r)
    for (Int32 c = c1; c <= c2; ++c) f(cells_[{c, r}]);
}

void FakeSpread::set_Text(const std::string& v) {
  ForAddressed([&](Cell& c) { c.text = v; c.value = v; });
}
void FakeSpread::set_Value(const std::string& v) {
  ForAddressed([&](Cell& c) { c.value = v; c.text = v; });
}
void FakeSpread::set_CellType(Int32 v) { ForAddressed([&](Cell& c) { c.cell_type = v; }); }
void FakeSpread::set_TypeOwnerDrawStyle(Int32 v) { ForAddressed([&](Cell& c) { c.owner_draw_style = v; }); }
void FakeSpread::set_TypeHAlign(Int32 v) { ForAddressed([&](Cell& c) { c.h_align = v; }); }
void FakeSpread::set_TypeVAlign(Int32 v) { ForAddressed([&](Cell& c) { c.v_align = v; }); }
void FakeSpread::set_TypeTextWordWrap(bool v) { ForAddressed([&](Cell& c) { c.word_wrap = v; }); }
void FakeSpread::set_TypeComboBoxList(const std::string& v) { ForAddressed([&](Cell& c) { c.combo_list = v; }); }
void FakeSpread::set_Lock(bool v) { ForAddressed([&](Cell& c) { c.lock = v; }); }
void FakeSpread::set_ForeColor(Int32 v) { ForAddressed([&](Cell& c) { c.fore_color = v; }); }
void FakeSpread::set_BackColor(Int32 v) { ForAddressed([&](Cell& c) { c.back_color = v; }); }
void FakeSpread::set_FontName(const std::string& v) { ForAddressed([&](Cell& c) { c.font_name = v; }); }
void FakeSpread::set_FontSize(double v) { ForAddressed([&](Cell& c) { c.font_size = v; }); }
void FakeSpread::set_FontBold(bool v) { ForAddressed([&](Cell& c) { c.font_bold = v; }); }
void FakeSpread::set_FontItalic(bool v) { ForAddressed([&](Cell& c) { c.font_italic = v; }); }
void FakeSpread::set_FontUnderline(bool v) { ForAddressed([&](Cell& c) { c.font_underline = v; }); }

bool FakeSpread::GetText(Int32 col, Int32 row, std::string& text) const {
  if (col < 0 || row < 0 || col > max_cols_ || row > max_rows_) return false;
  text = CellAt(col, row).text;
  return true;
}

void FakeSpread::SetText(Int32 col, Int32 row, const std::string& text) {
  if (col < 0 || row < 0 || col > max_cols_ || row > max_rows_) return;
  Cell& c = cells_[{col, row}];
  c.text = text;
  c.value = text;
}

// The block from (Col, Row) to (Col2, Row2), whatever BlockMode says: the clip properties always
// work on the block.
std::string FakeSpread::BlockText(bool value) const {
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

void FakeSpread::SpreadText(const std::string& v, bool value) {
  pastes_.push_back({col_, row_, col2_, row2_, v, value});
  Int32 c1 = col_ == -1 ? 1 : col_, c2 = col2_ == -1 ? max_cols_ : col2_;
  Int32 r1 = row_ == -1 ? 1 : row_, r2 = row2_ == -1 ? max_rows_ : row2_;
  c2 = std::min(c2, max_cols_);
  r2 = std::min(r2, max_rows_);
  Int32 r = r1, c = c1;
  std::string field;
  auto put = [&] {
    if (r <= r2 && c <= c2 && r >= 0 && c >= 0) {
      Cell& cell = cells_[{c, r}];
      cell.text = field;
      cell.value = field;
    }
    field.clear();
  };
  for (size_t i = 0; i < v.size(); ++i) {
    char ch = v[i];
    if (ch == '\t') {
      put();
      ++c;
    } else if (ch == '\r' || ch == '\n') {
      if (ch == '\r' && i + 1 < v.size() && v[i + 1] == '\n') ++i;
      put();
      ++r;
      c = c1;
    } else {
      field += ch;
    }
  }
  if (!field.empty()) put();
}

void FakeSpread::ShiftRows(Int32 from, Int32 by) {
  std::map<Key, Cell> moved;
  for (auto& [k, cell] : cells_) {
    if (k.second < from) {
      moved[k] = cell;
    } else if (by > 0 || k.second >= from - by) {
      Key nk{k.first, k.second + by};
      if (nk.second <= max_rows_) moved[nk] = cell;
    }
    // by < 0: the rows from..from-by-1 are dropped
  }
  cells_ = std::move(moved);
}

void FakeSpread::ShiftCols(Int32 from, Int32 by) {
  std::map<Key, Cell> moved;
  for (auto& [k, cell] : cells_) {
    if (k.first < from) {
      moved[k] = cell;
    } else if (by > 0 || k.first >= from - by) {
      Key nk{k.first + by, k.second};
      if (nk.first <= max_cols_) moved[nk] = cell;
    }
  }
  cells_ = std::move(moved);
}

void FakeSpread::set_Action(Int32 action) {
  switch (action) {
    case ActionActiveCell:
      if (col_ >= 1) active_col_ = col_;
      if (row_ >= 1) active_row_ = row_;
      break;
    case ActionGotoCell:
      if (!IsVisible(col_, row_, false)) {
        if (row_ >= 1) top_row_ = row_;
        if (col_ >= 1) left_col_ = col_;
      }
      break;
    case ActionSelectBlock:
      SelectBlock(col_, row_, col2_, row2_);
      break;
    case ActionClear:
      ForAddressed([](Cell& c) { c = Cell{}; });
      break;
    case ActionClearText:
      ForAddressed([](Cell& c) { c.text.clear(); c.value.clear(); });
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

void FakeSpread::set_RowHidden(bool v) {
  Int32 lo, hi;
  Range(row_, row2_, max_rows_, lo, hi);
  for (Int32 r = lo; r <= hi; ++r) v ? (void)hidden_rows_.insert(r) : (void)hidden_rows_.erase(r);
}

void FakeSpread::set_ColHidden(bool v) {
  Int32 lo, hi;
  Range(col_, col2_, max_cols_, lo, hi);
  for (Int32 c = lo; c <= hi; ++c) v ? (void)hidden_cols_.insert(c) : (void)hidden_cols_.erase(c);
}

double FakeSpread::ColWidth(Int32 col) const {
  auto it = col_widths_.find(col);
  return it == col_widths_.end() ? 8.0 : it->second;
}

double FakeSpread::RowHeight(Int32 row) const {
  auto it = row_heights_.find(row);
  return it == row_heights_.end() ? 12.0 : it->second;
}

std::string FakeSpread::SelText() const {
  const std::string& t = CellAt(active_col_, active_row_).text;
  size_t start = static_cast<size_t>(std::clamp<Int32>(sel_start_, 0, static_cast<Int32>(t.size())));
  size_t len = static_cast<size_t>(std::max<Int32>(sel_length_, 0));
  return t.substr(start, len);
}

void FakeSpread::set_SelText(const std::string& v) {
  Cell& c = cells_[{active_col_, active_row_}];
  size_t start = static_cast<size_t>(std::clamp<Int32>(sel_start_, 0, static_cast<Int32>(c.text.size())));
  size_t len = std::min(static_cast<size_t>(std::max<Int32>(sel_length_, 0)), c.text.size() - start);
  c.text.replace(start, len, v);
  c.value = c.text;
  sel_start_ = static_cast<Int32>(start + v.size());
  sel_length_ = 0;
}

// The view: the frozen rows and columns, then view_rows_/view_cols_ from TopRow/LeftCol; hidden
// rows and columns take no room.
void FakeSpread::GetBottomRightCell(Int32& col, Int32& row) const {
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
}

bool FakeSpread::IsVisible(Int32 col, Int32 row, bool /*partial*/) const {
  Int32 bc, br;
  GetBottomRightCell(bc, br);
  bool col_in = col <= cols_frozen_ || (col >= left_col_ && col <= bc);
  bool row_in = row <= rows_frozen_ || (row >= top_row_ && row <= br);
  return col_in && row_in && !hidden_cols_.count(col) && !hidden_rows_.count(row);
}

}  // namespace grid
