#pragma once
// The worksheet grid's one model: every cell's text and formats, the row and column sizes (twips),
// the frozen rows and columns, the view (top row, left column, size), the active cell, the selected
// block, the in-place editor (its text, caret and selection) and the events the grid raises, in the
// order the program's handlers expect them.
//
// The Qt control (Spread_qt) only draws this model and hands Qt's keyboard and pointer input to
// Key_Input / Mouse_*; the tests drive the same entry points without a screen (FakeSpread). What a
// test drives headless is therefore what the user sees.
//
// Input follows the desktop the program was written for: a key gives key-down (virtual-key code by
// reference, 0 swallows it), then key-press for the character (character code by reference) even
// when key-down swallowed its key, then key-up. What a handler leaves unswallowed the grid acts on:
// moving the active cell (raising leave-cell, which may cancel), extending the block with Shift,
// editing the text of an open editor, opening the editor on an unlocked cell.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/grid/Spread.h"

namespace grid {

// Virtual-key codes the grid knows.
enum Virtual_Key : Int16 {
  vkBack = 8, vkTab = 9, vkReturn = 13, vkShift = 16, vkControl = 17, vkMenu = 18, vkEscape = 27,
  vkSpace = 32, vkPrior = 33, vkNext = 34, vkEnd = 35, vkHome = 36, vkLeft = 37, vkUp = 38,
  vkRight = 39, vkDown = 40, vkDelete = 46, vkF1 = 112, vkF2 = 113, vkF16 = 127
};
// Shift state bits.
enum Shift_Bits : Int16 { ssShift = 1, ssCtrl = 2, ssAlt = 4 };
// Mouse buttons.
enum Mouse_Button : Int16 { mbLeft = 1, mbRight = 2 };

// Drawing surface of an owner-drawn cell, in the grid's pixels (the draw-item event). The Qt control
// gives a painter-backed one; tests record the calls.
class Cell_Painter {
 public:
  virtual ~Cell_Painter() = default;
  virtual void Fill_Rect(int left, int top, int right, int bottom, Int32 color) = 0;
  virtual void Fill_Vertical_Gradient(int left, int top, int right, int bottom, Int32 top_color, Int32 bottom_color) = 0;
  virtual void Line(int x1, int y1, int x2, int y2, Int32 color, int width) = 0;
  virtual void Ellipse(int left, int top, int right, int bottom, Int32 color) = 0;
  // Text flags: bit 0 right, bit 1 centre horizontally, bit 2 centre vertically, bit 3 word wrap.
  virtual void Text(int left, int top, int right, int bottom, const std::string& text, int flags) = 0;
  // A row mark picture (105 star, 107 dot) stretched into the square.
  virtual void Picture(int resource, int left, int top, int size) = 0;
  virtual int Text_Width(const std::string& text) = 0;  // pixels, in the cell's font
  virtual int Cap_Height() = 0;                         // ascent less internal leading
  virtual Int32 Text_Color() const = 0;                 // the colour the grid prepared
  // The colour of the texts drawn after it (a cell drawn as the active one uses the active colour).
  virtual void Set_Text_Color(Int32 color) { (void)color; }
};

// The grid's events. Every handler has a default that does nothing.
class Spread_Events {
 public:
  virtual ~Spread_Events() = default;
  virtual void Key_Down(Int16& key, Int16 shift) { (void)key; (void)shift; }
  virtual void Key_Press(Int16& key) { (void)key; }
  virtual void Key_Up(Int16& key, Int16 shift) { (void)key; (void)shift; }
  // mode 1 the editor opens, 0 it closes; change_made: its text differs from the text it opened with.
  virtual void Edit_Mode(Int32 col, Int32 row, Int16 mode, bool change_made) { (void)col; (void)row; (void)mode; (void)change_made; }
  virtual void Leave_Cell(Int32 col, Int32 row, Int32 new_col, Int32 new_row, bool& cancel) {
    (void)col; (void)row; (void)new_col; (void)new_row; (void)cancel;
  }
  // Rectangle in twips; style the cell's TypeOwnerDrawStyle.
  virtual void Draw_Item(Int32 col, Int32 row, Cell_Painter& painter, Int32 left, Int32 top, Int32 right, Int32 bottom, Int32 style) {
    (void)col; (void)row; (void)painter; (void)left; (void)top; (void)right; (void)bottom; (void)style;
  }
  virtual void Click(Int32 col, Int32 row) { (void)col; (void)row; }
  virtual void Dbl_Click(Int32 col, Int32 row) { (void)col; (void)row; }
  virtual void Right_Click(Int32 col, Int32 row) { (void)col; (void)row; }
  virtual void Selection_Change() {}
  virtual void Text_Tip_Fetch(Int32 col, Int32 row, std::string& tip, bool& show) { (void)col; (void)row; (void)tip; (void)show; }
  virtual void Top_Left_Change(Int32 old_left, Int32 old_top, Int32 new_left, Int32 new_top) {
    (void)old_left; (void)old_top; (void)new_left; (void)new_top;
  }
  // Positions in twips from the grid's top left corner.
  virtual void Mouse_Down(Int16 button, Int16 shift, float x, float y) { (void)button; (void)shift; (void)x; (void)y; }
  virtual void Mouse_Move(Int16 button, Int16 shift, float x, float y) { (void)button; (void)shift; (void)x; (void)y; }
  virtual void Mouse_Up(Int16 button, Int16 shift, float x, float y) { (void)button; (void)shift; (void)x; (void)y; }
  virtual void Got_Focus() {}
  virtual void Lost_Focus() {}
};

class SpreadModel : public Spread {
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
    // A number (float) cell: its decimal places, its lowest and highest value as texts (empty: no
    // limit) and whether its thousands are separated by commas.
    Int32 float_decimals = 2;
    std::string float_min, float_max;
    bool float_separator = false;
    // The most characters typing gives a text cell (0: no limit).
    Int32 edit_length = 0;
  };
  // One block paste: the addressed block and the text handed over.
  struct Paste {
    Int32 col, row, col2, row2;
    std::string text;
    bool value;  // ClipValue (true) or Clip (false)
  };

  static constexpr Int32 kDefaultColWidth = 1200;  // twips
  static constexpr Int32 kDefaultRowHeight = 255;  // twips
  static constexpr Int32 kTwipsPerPixel = 15;      // 96 pixels to the inch

  explicit SpreadModel(Int32 max_cols = 40, Int32 max_rows = 127);

  // ---- wiring -------------------------------------------------------------------------------------
  void Set_Events(Spread_Events* events) { events_ = events; }
  Spread_Events* Events() const { return events_; }
  // Called after every change that alters what the grid shows (the control repaints).
  void Set_Changed_Hook(std::function<void()> hook) { changed_ = std::move(hook); }
  // Called instead, when installed, after a change that alters only what a block of cells shows
  // (columns c1..c2, rows r1..r2): the control repaints those cells alone. While redraw is off the
  // blocks are kept and handed over when it comes back on; a change of the whole grid meanwhile
  // repaints the whole control.
  void Set_Cells_Changed_Hook(std::function<void(Int32 c1, Int32 r1, Int32 c2, Int32 r2)> hook) {
    cells_changed_ = std::move(hook);
  }
  // Counts the changes (tests, and a cheap "anything new?" for the control).
  std::uint64_t Change_Count() const { return change_count_; }
  // Counts the occasions on which the cells' texts or values may have been written (a paste that
  // changed a cell, any write to addressed cells, the editor, a move of rows or columns): a caller
  // that finds it as it left it knows that every cell shows what it last put there.
  std::uint64_t Text_Writes() const { return text_writes_; }
  // A note that a caller keeps with the grid about what it filled the cells with (the grid does not
  // read it). The note is given back only while no cell's text or value may have been written
  // since it was kept; after that, null.
  void Keep_Fill_Note(std::vector<double> note) {
    fill_note_ = std::move(note);
    fill_note_writes_ = text_writes_;
  }
  const std::vector<double>* Fill_Note() const {
    return fill_note_writes_ == text_writes_ && !fill_note_.empty() ? &fill_note_ : nullptr;
  }

  // ---- test and control access ------------------------------------------------------------------
  const Cell& CellAt(Int32 col, Int32 row) const;  // the default cell outside the grid
  const std::vector<Paste>& Pastes() const { return pastes_; }
  void ClearPastes() { pastes_.clear(); }
  // The view as a number of rows and columns (frozen ones included) for a grid without a size in
  // twips; set_Width / set_Height switch to the geometry of the sizes.
  void SetViewSize(Int32 cols, Int32 rows);
  void SelectBlock(Int32 col, Int32 row, Int32 col2, Int32 row2);
  bool Col_Is_Hidden(Int32 col) const { return hidden_cols_.count(col) > 0; }
  bool Row_Is_Hidden(Int32 row) const { return hidden_rows_.count(row) > 0; }
  // Shown width and height (0 when hidden), twips.
  Int32 Shown_Col_Width(Int32 col) const;
  Int32 Shown_Row_Height(Int32 row) const;
  // Left and top edge of a cell in the view, twips from the grid's corner; -1 when out of view.
  Int32 Col_Left(Int32 col) const;
  Int32 Row_Top(Int32 row) const;
  // The cell under a point of the view (twips); false outside every cell.
  bool Cell_At_Point(float x, float y, Int32& col, Int32& row) const;
  Int32 Edit_Caret() const { return sel_start_; }
  std::string Edit_Original() const { return edit_original_; }
  // The room the control's scroll bars take from the view (twips across and down).
  void Set_Scroll_Bar_Room(Int32 across, Int32 down);
  Int32 Grid_Color() const { return grid_color_; }
  void set_Grid_Color(Int32 v) { grid_color_ = v; Changed(); }
  bool Has_Focus() const { return focused_; }
  // Last beep request of the grid itself (a key it could not take) — counted.
  int Beeps() const { return beeps_; }

  // ---- opt-in behaviour ------------------------------------------------------------------------------
  // A grid whose row-label column (0) takes the cursor like any other column: the active cell, a
  // move and a click may then be in column 0. Off by default (the worksheet grids).
  void Set_Label_Column_Takes_Cursor(bool on) { first_active_col_ = on ? 0 : 1; }
  bool Label_Column_Takes_Cursor() const { return first_active_col_ == 0; }
  // Number cells of the addressed cells: decimal places, limits ("" none) and the separator.
  void set_TypeFloatDecimalPlaces(Int32 v);
  void set_TypeFloatMin(const std::string& v);
  void set_TypeFloatMax(const std::string& v);
  void set_TypeFloatSeparator(bool v);
  // The most characters typed into the addressed text cells (0: no limit).
  void set_TypeMaxEditLen(Int32 v);
  // Replace on typing: an editor opened on a number cell starts with its whole text selected, so
  // the first key typed replaces it; off, the caret stands at the end and the text is kept.
  bool EditModeReplace() const { return edit_mode_replace_; }
  void set_EditModeReplace(bool v) { edit_mode_replace_ = v; }
  // The text of a number in a number cell's format (decimal places, separator).
  static std::string Format_Float(double v, const Cell& cell);

  // ---- input (the control and the tests) ---------------------------------------------------------
  // One key: key-down, the grid's own action unless swallowed, key-press for `ch` (0 none), the
  // grid's character action unless swallowed, key-up.
  void Key_Input(Int16 vk, Int16 shift, Int16 ch);
  // Combo box cells as the user works them: a typed letter picks the next item that begins with it,
  // F4, Alt+Down or a click on the cell's arrow drops the list (the control shows it through the
  // hook), and picking an item sets the cell's Value (its place, from 0) and Text.
  std::vector<std::string> Combo_Items(Int32 col, Int32 row) const;
  void Pick_Combo_Item(Int32 index);
  void Set_Drop_List_Hook(std::function<void()> hook) { drop_list_hook_ = std::move(hook); }
  // A caret or editing key the program sends to the open editor (Home, End, Left, Right, Backspace,
  // Delete): it acts on the editor's text without passing the key handlers; false when the editor
  // is closed or the key is another one.
  bool Editor_Key(Int16 vk);
  void Mouse_Press(Int16 button, Int16 shift, float x, float y);
  void Mouse_Drag(Int16 button, Int16 shift, float x, float y);
  void Mouse_Release(Int16 button, Int16 shift, float x, float y);
  void Mouse_Double_Click(float x, float y);
  void Focus_In();
  void Focus_Out();
  // Scrolls the view (raises top-left change).
  void Scroll_To(Int32 left_col, Int32 top_row);
  // The text tip of a cell when TextTip is on.
  bool Fetch_Text_Tip(Int32 col, Int32 row, std::string& tip);
  // Paints an owner-drawn cell through the draw-item event.
  void Draw_Owner_Cell(Int32 col, Int32 row, Cell_Painter& painter);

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
  void set_TopRow(Int32 v) override;
  Int32 LeftCol() const override { return left_col_; }
  void set_LeftCol(Int32 v) override;
  Int32 RowsFrozen() const override { return rows_frozen_; }
  void set_RowsFrozen(Int32 v) override {
    rows_frozen_ = v;
    if (top_row_ <= v) top_row_ = std::min<Int32>(v + 1, std::max<Int32>(max_rows_, 1));
    Changed();
  }
  Int32 ColsFrozen() const override { return cols_frozen_; }
  void set_ColsFrozen(Int32 v) override {
    cols_frozen_ = v;
    if (left_col_ <= v) left_col_ = std::min<Int32>(v + 1, std::max<Int32>(max_cols_, 1));
    Changed();
  }
  void set_Action(Int32 action) override;

  std::string Text() const override;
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
  void set_ColWidth(Int32 col, double v) override;
  double RowHeight(Int32 row) const override;
  void set_RowHeight(Int32 row, double v) override;

  bool ReDraw() const override { return redraw_; }
  void set_ReDraw(bool v) override;
  bool EditMode() const override { return edit_mode_; }
  void set_EditMode(bool v) override;
  Int32 SelStart() const override { return sel_start_; }
  void set_SelStart(Int32 v) override;
  Int32 SelLength() const override { return sel_length_; }
  void set_SelLength(Int32 v) override { sel_length_ = v < 0 ? 0 : v; }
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
  void set_ScrollBars(Int32 v) override { scroll_bars_ = v; Changed(); }
  Int32 TextTip() const override { return text_tip_; }
  void set_TextTip(Int32 v) override { text_tip_ = v; }
  std::string Tag() const override { return tag_; }
  void set_Tag(const std::string& v) override { tag_ = v; }

  void GetBottomRightCell(Int32& col, Int32& row) const override;
  // The part of the control that shows cells, without its scroll bars (twips).
  void GetClientArea(Int32& width, Int32& height) const {
    width = View_Width();
    height = View_Height();
  }
  bool IsVisible(Int32 col, Int32 row, bool partial) const override;

  bool Visible() const override { return visible_; }
  void set_Visible(bool v) override { visible_ = v; Changed(); }
  double Width() const override { return width_; }
  void set_Width(double v) override;
  double Height() const override { return height_; }
  void set_Height(double v) override;
  double Top() const override { return top_; }
  void set_Top(double v) override { top_ = v; Changed(); }
  double Left() const override { return left_; }
  void set_Left(double v) override { left_ = v; Changed(); }

 private:
  size_t Index(Int32 col, Int32 row) const;
  const Cell& Current() const { return CellAt(col_, row_); }
  Cell* Cell_Ptr(Int32 col, Int32 row);
  template <class F> void ForAddressed(F f);
  void Range(Int32 a, Int32 b, Int32 max, Int32& lo, Int32& hi) const;
  std::string BlockText(bool value) const;
  void SpreadText(const std::string& v, bool value);
  void Resize(Int32 cols, Int32 rows);
  void ShiftRows(Int32 from, Int32 by);
  void ShiftCols(Int32 from, Int32 by);
  void Changed();
  // A change of what the cells of one block show, and nothing else.
  void Cells_Changed(Int32 c1, Int32 r1, Int32 c2, Int32 r2);
  // The editor's text is the active cell's text while edit mode is on.
  std::string& Active_Text();
  void Grid_Key_Down(Int16 vk, Int16 shift);
  void Grid_Key_Press(Int16 ch);
  // Moves the active cell as the user does (leave-cell first, scrolled into view); false when the
  // move was cancelled or leads nowhere.
  bool User_Move(Int32 col, Int32 row, bool extend);
  void Scroll_Into_View(Int32 col, Int32 row);
  bool Fits(Int32 col, Int32 row) const;  // wholly in view (-1: that coordinate not tested)
  Int32 Page_Rows() const;
  Int32 View_Width() const;
  Int32 View_Height() const;

  bool Active_Combo() const;
  void Drop_List();
  std::function<void()> drop_list_hook_;
  Int32 max_cols_, max_rows_;
  std::vector<Cell> cells_;  // (max_cols_ + 1) x (max_rows_ + 1), column fastest
  // The look given to whole columns (Row -1): rows inserted later take it, as the grid's own format.
  std::vector<Cell> col_formats_;
  Int32 row_ = 1, col_ = 1, row2_ = 1, col2_ = 1;
  bool block_mode_ = false;
  Int32 active_row_ = 1, active_col_ = 1;
  Int32 top_row_ = 1, left_col_ = 1, rows_frozen_ = 0, cols_frozen_ = 0;
  Int32 view_cols_ = 10, view_rows_ = 20;
  bool view_twips_ = false;
  Int32 border_type_ = 0, border_style_ = 0, border_color_ = 0, grid_color_ = 0xC0C0C0;
  bool redraw_ = true, edit_mode_ = false, visible_ = true, focused_ = false;
  std::string edit_original_;
  Int32 sel_start_ = 0, sel_length_ = 0;
  bool block_selected_ = false;
  Int32 sel_row_ = 0, sel_col_ = 0, sel_row2_ = 0, sel_col2_ = 0;
  Int32 anchor_col_ = 0, anchor_row_ = 0;
  Int32 select_block_options_ = 15;
  bool retain_sel_block_ = true;
  Int32 operation_mode_ = 0, scroll_bars_ = 3, text_tip_ = 0;
  std::string tag_;
  std::set<Int32> hidden_rows_, hidden_cols_;
  std::vector<Int32> col_widths_, row_heights_;
  Int32 all_rows_height_ = kDefaultRowHeight;  // the height given to every row (row -1)
  std::vector<Paste> pastes_;
  double width_ = 0, height_ = 0, top_ = 0, left_ = 0;
  Int32 bar_across_ = 0, bar_down_ = 0;
  Int32 first_active_col_ = 1;
  bool edit_mode_replace_ = false;
  // A number cell's editor: whether the character can go into its text.
  bool Float_Takes(Int16 ch) const;
  Spread_Events* events_ = nullptr;
  std::function<void()> changed_;
  std::function<void(Int32, Int32, Int32, Int32)> cells_changed_;
  // What changed while redraw was off: the whole grid, or only these blocks of cells.
  bool whole_pending_ = false;
  struct Block {
    Int32 c1, r1, c2, r2;
  };
  std::vector<Block> blocks_pending_;
  std::uint64_t change_count_ = 0;
  std::uint64_t text_writes_ = 0;
  std::vector<double> fill_note_;
  std::uint64_t fill_note_writes_ = 0;
  int beeps_ = 0;
  static const Cell kDefaultCell;
};

}  // namespace grid
