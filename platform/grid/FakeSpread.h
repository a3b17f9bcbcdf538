#pragma once
// An in-memory grid with the behaviour of the worksheet grid's properties, for the code that fills
// and reads grids without a window: tests, and the places that work on a grid before it is shown.
// It keeps every cell's text and formats, the row and column settings, the selection and a log of
// the block pastes (Clip / ClipValue) made into it.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/grid/Spread.h"

namespace grid {

class FakeSpread : public Spread {
 public:
  struct Cell {
    std::string text;
    std::string value;
    Int32 cell_type = CellTypeEdit;
    Int32 owner_draw_style = 0;
    Int32 h_align = HAlignLeft;
    Int32 v_align = VAlignTop;
    bool word_wrap = false;
    std::string combo_list;
    bool lock = true;
    Int32 fore_color = 0x000000;
    Int32 back_color = 0xFFFFFF;
    std::string font_name = "Arial";
    double font_size = 10;
    bool font_bold = false, font_italic = false, font_underline = false;
    Int32 border_type = 0, border_style = 0, border_color = 0;
  };
  // One block paste: the addressed block and the text handed over.
  struct Paste {
    Int32 col, row, col2, row2;
    std::string text;
    bool value;  // ClipValue (true) or Clip (false)
  };

  explicit FakeSpread(Int32 max_cols = 40, Int32 max_rows = 127);

  // ---- test access ----------------------------------------------------------------------------
  const Cell& CellAt(Int32 col, Int32 row) const;  // the default cell where none was written
  const std::vector<Paste>& Pastes() const { return pastes_; }
  void ClearPastes() { pastes_.clear(); }
  // Number of rows and columns in view (for TopRow/LeftCol and GetBottomRightCell).
  void SetViewSize(Int32 cols, Int32 rows) { view_cols_ = cols; view_rows_ = rows; }
  void SelectBlock(Int32 col, Int32 row, Int32 col2, Int32 row2);

  // ---- Spread ------------------------------------------------------------------------------------
  Int32 Row() const override { return row_; }
  void set_Row(Int32 v) override { row_ = v; }
  Int32 Col() const override { return col_; }
  void set_Col(Int32 v) override { col_ = v; }
  Int32 Row2() const override { return row2_; }
  void set_Row2(Int32 v) override { row2_ = v; }
  Int32 Col2() const override { return col2_; }
  void set_Col2(Int32 v) override { col2_ = v; }
  bool BlockMode() const override { return block_mode_; }
  void set_BlockMode(bool v) override { block_mode_ = v; }
  Int32 MaxRows() const override { return max_rows_; }
  void set_MaxRows(Int32 v) override;
  Int32 MaxCols() const override { return max_cols_; }
  void set_MaxCols(Int32 v) override;
  Int32 ActiveRow() const override { return active_row_; }
  Int32 ActiveCol() const override { return active_col_; }
  Int32 TopRow() const override { return top_row_; }
  void set_TopRow(Int32 v) override { top_row_ = v < 1 ? 1 : v; }
  Int32 LeftCol() const override { return left_col_; }
  void set_LeftCol(Int32 v) override { left_col_ = v < 1 ? 1 : v; }
  Int32 RowsFrozen() const override { return rows_frozen_; }
  void set_RowsFrozen(Int32 v) override { rows_frozen_ = v; }
  Int32 ColsFrozen() const override { return cols_frozen_; }
  void set_ColsFrozen(Int32 v) override { cols_frozen_ = v; }
  void set_Action(Int32 action) override;

  std::string Text() const override { return Current().text; }
  void set_Text(const std::string& v) override;
  std::string Value() const override { return Current().value; }
  void set_Value(const std::string& v) override;
  std::string Clip() const override { return BlockText(false); }
  void set_Clip(const std::string& v) override { SpreadText(v, false); }
  std::string ClipValue() const override { return BlockText(true); }
  void set_ClipValue(const std::string& v) override { SpreadText(v, true); }
  bool GetText(Int32 col, Int32 row, std::string& text) const override;
  void SetText(Int32 col, Int32 row, const std::string& text) override;

  Int32 CellType() const override { return Current().cell_type; }
  void set_CellType(Int32 v) override;
  Int32 TypeOwnerDrawStyle() const override { return Current().owner_draw_style; }
  void set_TypeOwnerDrawStyle(Int32 v) override;
  Int32 TypeHAlign() const override { return Current().h_align; }
  void set_TypeHAlign(Int32 v) override;
  Int32 TypeVAlign() const override { return Current().v_align; }
  void set_TypeVAlign(Int32 v) override;
  bool TypeTextWordWrap() const override { return Current().word_wrap; }
  void set_TypeTextWordWrap(bool v) override;
  std::string TypeComboBoxList() const override { return Current().combo_list; }
  void set_TypeComboBoxList(const std::string& v) override;
  bool Lock() const override { return Current().lock; }
  void set_Lock(bool v) override;
  Int32 ForeColor() const override { return Current().fore_color; }
  void set_ForeColor(Int32 v) override;
  Int32 BackColor() const override { return Current().back_color; }
  void set_BackColor(Int32 v) override;
  std::string FontName() const override { return Current().font_name; }
  void set_FontName(const std::string& v) override;
  double FontSize() const override { return Current().font_size; }
  void set_FontSize(double v) override;
  bool FontBold() const override { return Current().font_bold; }
  void set_FontBold(bool v) override;
  bool FontItalic() const override { return Current().font_italic; }
  void set_FontItalic(bool v) override;
  bool FontUnderline() const override { return Current().font_underline; }
  void set_FontUnderline(bool v) override;
  Int32 CellBorderType() const override { return border_type_; }
  void set_CellBorderType(Int32 v) override { border_type_ = v; }
  Int32 CellBorderStyle() const override { return border_style_; }
  void set_CellBorderStyle(Int32 v) override { border_style_ = v; }
  Int32 CellBorderColor() const override { return border_color_; }
  void set_CellBorderColor(Int32 v) override { border_color_ = v; }

  bool RowHidden() const override { return hidden_rows_.count(row_) > 0; }
  void set_RowHidden(bool v) override;
  bool ColHidden() const override { return hidden_cols_.count(col_) > 0; }
  void set_ColHidden(bool v) override;
  double ColWidth(Int32 col) const override;
  void set_ColWidth(Int32 col, double v) override { col_widths_[col] = v; }
  double RowHeight(Int32 row) const override;
  void set_RowHeight(Int32 row, double v) override { row_heights_[row] = v; }

  bool ReDraw() const override { return redraw_; }
  void set_ReDraw(bool v) override { redraw_ = v; }
  bool EditMode() const override { return edit_mode_; }
  void set_EditMode(bool v) override { edit_mode_ = v; }
  Int32 SelStart() const override { return sel_start_; }
  void set_SelStart(Int32 v) override { sel_start_ = v; }
  Int32 SelLength() const override { return sel_length_; }
  void set_SelLength(Int32 v) override { sel_length_ = v; }
  std::string SelText() const override;
  void set_SelText(const std::string& v) override;
  bool IsBlockSelected() const override { return block_selected_; }
  Int32 SelBlockRow() const override { return sel_row_; }
  Int32 SelBlockCol() const override { return sel_col_; }
  Int32 SelBlockRow2() const override { return sel_row2_; }
  Int32 SelBlockCol2() const override { return sel_col2_; }
  Int32 SelectBlockOptions() const override { return select_block_options_; }
  void set_SelectBlockOptions(Int32 v) override { select_block_options_ = v; }
  bool RetainSelBlock() const override { return retain_sel_block_; }
  void set_RetainSelBlock(bool v) override { retain_sel_block_ = v; }
  Int32 OperationMode() const override { return operation_mode_; }
  void set_OperationMode(Int32 v) override { operation_mode_ = v; }
  Int32 ScrollBars() const override { return scroll_bars_; }
  void set_ScrollBars(Int32 v) override { scroll_bars_ = v; }
  Int32 TextTip() const override { return text_tip_; }
  void set_TextTip(Int32 v) override { text_tip_ = v; }
  std::string Tag() const override { return tag_; }
  void set_Tag(const std::string& v) override { tag_ = v; }

  void GetBottomRightCell(Int32& col, Int32& row) const override;
  bool IsVisible(Int32 col, Int32 row, bool partial) const override;

 private:
  using Key = std::pair<Int32, Int32>;  // (col, row)
  const Cell& Current() const { return CellAt(col_, row_); }
  // Calls f on every addressed cell (block mode, -1 for a whole row or column).
  template <class F> void ForAddressed(F f);
  void Range(Int32 a, Int32 b, Int32 max, Int32& lo, Int32& hi) const;
  std::string BlockText(bool value) const;
  void SpreadText(const std::string& v, bool value);
  void ShiftRows(Int32 from, Int32 by);
  void ShiftCols(Int32 from, Int32 by);

  Int32 max_cols_, max_rows_;
  Int32 row_ = 1, col_ = 1, row2_ = 1, col2_ = 1;
  bool block_mode_ = false;
  Int32 active_row_ = 1, active_col_ = 1;
  Int32 top_row_ = 1, left_col_ = 1, rows_frozen_ = 0, cols_frozen_ = 0;
  Int32 view_cols_ = 10, view_rows_ = 20;
  Int32 border_type_ = 0, border_style_ = 0, border_color_ = 0;
  bool redraw_ = true, edit_mode_ = false;
  Int32 sel_start_ = 0, sel_length_ = 0;
  bool block_selected_ = false;
  Int32 sel_row_ = 0, sel_col_ = 0, sel_row2_ = 0, sel_col2_ = 0;
  Int32 select_block_options_ = 15;
  bool retain_sel_block_ = true;
  Int32 operation_mode_ = 0, scroll_bars_ = 3, text_tip_ = 0;
  std::string tag_;
  std::map<Key, Cell> cells_;
  std::set<Int32> hidden_rows_, hidden_cols_;
  std::map<Int32, double> col_widths_, row_heights_;
  std::vector<Paste> pastes_;
  static const Cell kDefaultCell;
};

}  // namespace grid
