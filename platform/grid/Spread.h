#pragma once
// The worksheet grid as the program's code drives it: the spreadsheet control's properties and
// methods, by their names, as getters (Name()) and setters (set_Name(value)).
//
// One interface serves the worksheet windows (a Qt grid), the utility library's bulk fill (which
// gets a grid::Spread* across the library boundary) and the tests (grid::FakeSpread). It is
// header-only and holds no state of its own.
//
// Addressing: rows and columns count from 1; column 1 holds the row captions and row 0 / column 0
// are the headers. `Row` and `Col` address a cell apart from the active cell that the user sees
// (`ActiveRow`, `ActiveCol`); `Action` 0 makes the addressed cell the active one. The cell
// properties (Text, Value, CellType, TypeHAlign, Lock, ForeColor, ...) read the cell at (Col, Row);
// setting one writes that cell, or, while `BlockMode` is true, every cell of the block Col..Col2 by
// Row..Row2. A `Row` or `Col` of -1 addresses the whole column or row (both -1: every cell).
//
// Colours are 0x00BBGGRR values. Texts are Windows-1252 bytes. Sizes and positions are twips.

#include <cstdint>
#include <string>

namespace grid {

using Int16 = std::int16_t;
using Int32 = std::int32_t;

// Values of `Action`.
enum SpreadAction : Int32 {
  ActionActiveCell = 0,    // make (Col, Row) the active cell
  ActionGotoCell = 1,      // scroll (Col, Row) into view
  ActionSelectBlock = 2,   // select the block Col..Col2 by Row..Row2
  ActionClear = 3,         // clear text and value of the addressed cells
  ActionDeleteCol = 4,     // delete column Col
  ActionDeleteRow = 5,     // delete row Row
  ActionInsertCol = 6,     // insert a column before Col
  ActionInsertRow = 7,     // insert a row before Row
  ActionClearText = 12,    // clear the text of the addressed cells, keeping their formats
  ActionDeselectBlock = 14,  // give up the selected block
  ActionSetCellBorder = 16,  // apply CellBorderType / CellBorderStyle / CellBorderColor
};

// Values of `CellType`.
enum SpreadCellType : Int32 {
  CellTypeDate = 0,
  CellTypeEdit = 1,
  CellTypeFloat = 2,
  CellTypeInteger = 3,
  CellTypePic = 4,
  CellTypeStaticText = 5,
  CellTypeTime = 6,
  CellTypeButton = 7,
  CellTypeComboBox = 8,
  CellTypePicture = 9,
  CellTypeCheckBox = 10,
  CellTypeOwnerDrawn = 11,
};

// Values of `TypeHAlign` and `TypeVAlign`.
enum SpreadAlign : Int32 {
  HAlignLeft = 0,
  HAlignRight = 1,
  HAlignCenter = 2,
  VAlignTop = 0,
  VAlignBottom = 1,
  VAlignCenter = 2,
};

class Spread {
 public:
  virtual ~Spread() = default;

  // ---- addressing --------------------------------------------------------------------------
  virtual Int32 Row() const = 0;
  virtual void set_Row(Int32 v) = 0;
  virtual Int32 Col() const = 0;
  virtual void set_Col(Int32 v) = 0;
  virtual Int32 Row2() const = 0;
  virtual void set_Row2(Int32 v) = 0;
  virtual Int32 Col2() const = 0;
  virtual void set_Col2(Int32 v) = 0;
  virtual bool BlockMode() const = 0;
  virtual void set_BlockMode(bool v) = 0;
  virtual Int32 MaxRows() const = 0;
  virtual void set_MaxRows(Int32 v) = 0;
  virtual Int32 MaxCols() const = 0;
  virtual void set_MaxCols(Int32 v) = 0;
  virtual Int32 ActiveRow() const = 0;
  virtual Int32 ActiveCol() const = 0;
  virtual Int32 TopRow() const = 0;
  virtual void set_TopRow(Int32 v) = 0;
  virtual Int32 LeftCol() const = 0;
  virtual void set_LeftCol(Int32 v) = 0;
  virtual Int32 RowsFrozen() const = 0;
  virtual void set_RowsFrozen(Int32 v) = 0;
  virtual Int32 ColsFrozen() const = 0;
  virtual void set_ColsFrozen(Int32 v) = 0;
  // Runs an action on the addressed cells (SpreadAction).
  virtual void set_Action(Int32 action) = 0;

  // ---- content of the addressed cell or block ----------------------------------------------
  virtual std::string Text() const = 0;
  virtual void set_Text(const std::string& v) = 0;
  virtual std::string Value() const = 0;
  virtual void set_Value(const std::string& v) = 0;
  // The block Col..Col2 by Row..Row2 as text: fields separated by tabs, rows ended by a carriage
  // return. Setting it spreads the text over the block from (Col, Row): one text row per grid
  // row, one field per column; what lies outside the block is dropped. `Clip` works with the
  // display texts, `ClipValue` with the values.
  virtual std::string Clip() const = 0;
  virtual void set_Clip(const std::string& v) = 0;
  virtual std::string ClipValue() const = 0;
  virtual void set_ClipValue(const std::string& v) = 0;
  // Text of the cell (col, row) without moving Col and Row; false when the cell is outside.
  virtual bool GetText(Int32 col, Int32 row, std::string& text) const = 0;
  virtual void SetText(Int32 col, Int32 row, const std::string& text) = 0;

  // ---- cell formats --------------------------------------------------------------------------
  virtual Int32 CellType() const = 0;
  virtual void set_CellType(Int32 v) = 0;
  virtual Int32 TypeOwnerDrawStyle() const = 0;
  virtual void set_TypeOwnerDrawStyle(Int32 v) = 0;
  virtual Int32 TypeHAlign() const = 0;
  virtual void set_TypeHAlign(Int32 v) = 0;
  virtual Int32 TypeVAlign() const = 0;
  virtual void set_TypeVAlign(Int32 v) = 0;
  virtual bool TypeTextWordWrap() const = 0;
  virtual void set_TypeTextWordWrap(bool v) = 0;
  // The choices of a combo cell, separated by tabs.
  virtual std::string TypeComboBoxList() const = 0;
  virtual void set_TypeComboBoxList(const std::string& v) = 0;
  virtual bool Lock() const = 0;
  virtual void set_Lock(bool v) = 0;
  virtual Int32 ForeColor() const = 0;
  virtual void set_ForeColor(Int32 v) = 0;
  virtual Int32 BackColor() const = 0;
  virtual void set_BackColor(Int32 v) = 0;
  virtual std::string FontName() const = 0;
  virtual void set_FontName(const std::string& v) = 0;
  virtual double FontSize() const = 0;
  virtual void set_FontSize(double v) = 0;
  virtual bool FontBold() const = 0;
  virtual void set_FontBold(bool v) = 0;
  virtual bool FontItalic() const = 0;
  virtual void set_FontItalic(bool v) = 0;
  virtual bool FontUnderline() const = 0;
  virtual void set_FontUnderline(bool v) = 0;
  // Border applied by ActionSetCellBorder: which sides (bits), line style and colour.
  virtual Int32 CellBorderType() const = 0;
  virtual void set_CellBorderType(Int32 v) = 0;
  virtual Int32 CellBorderStyle() const = 0;
  virtual void set_CellBorderStyle(Int32 v) = 0;
  virtual Int32 CellBorderColor() const = 0;
  virtual void set_CellBorderColor(Int32 v) = 0;

  // ---- rows and columns ----------------------------------------------------------------------
  // Hidden state of row `Row` and column `Col`.
  virtual bool RowHidden() const = 0;
  virtual void set_RowHidden(bool v) = 0;
  virtual bool ColHidden() const = 0;
  virtual void set_ColHidden(bool v) = 0;
  // Column widths and row heights in twips, by index.
  virtual double ColWidth(Int32 col) const = 0;
  virtual void set_ColWidth(Int32 col, double v) = 0;
  virtual double RowHeight(Int32 row) const = 0;
  virtual void set_RowHeight(Int32 row, double v) = 0;

  // ---- editing and selection -----------------------------------------------------------------
  virtual bool ReDraw() const = 0;
  virtual void set_ReDraw(bool v) = 0;
  virtual bool EditMode() const = 0;
  virtual void set_EditMode(bool v) = 0;
  virtual Int32 SelStart() const = 0;
  virtual void set_SelStart(Int32 v) = 0;
  virtual Int32 SelLength() const = 0;
  virtual void set_SelLength(Int32 v) = 0;
  virtual std::string SelText() const = 0;
  virtual void set_SelText(const std::string& v) = 0;
  virtual bool IsBlockSelected() const = 0;
  virtual Int32 SelBlockRow() const = 0;
  virtual Int32 SelBlockCol() const = 0;
  virtual Int32 SelBlockRow2() const = 0;
  virtual Int32 SelBlockCol2() const = 0;
  virtual Int32 SelectBlockOptions() const = 0;
  virtual void set_SelectBlockOptions(Int32 v) = 0;
  virtual bool RetainSelBlock() const = 0;
  virtual void set_RetainSelBlock(bool v) = 0;
  virtual Int32 OperationMode() const = 0;
  virtual void set_OperationMode(Int32 v) = 0;
  virtual Int32 ScrollBars() const = 0;
  virtual void set_ScrollBars(Int32 v) = 0;
  virtual Int32 TextTip() const = 0;
  virtual void set_TextTip(Int32 v) = 0;
  // The worksheet number the grid shows (as text, like a control's tag).
  virtual std::string Tag() const = 0;
  virtual void set_Tag(const std::string& v) = 0;

  // ---- view ------------------------------------------------------------------------------------
  // The last cell in view at the bottom right (it may be shown in part).
  virtual void GetBottomRightCell(Int32& col, Int32& row) const = 0;
  // Whether the cell (col, row) is in view; partial: a cell shown in part counts.
  virtual bool IsVisible(Int32 col, Int32 row, bool partial) const = 0;

  // ---- the control itself (twips) --------------------------------------------------------------
  virtual bool Visible() const = 0;
  virtual void set_Visible(bool v) = 0;
  virtual double Width() const = 0;
  virtual void set_Width(double v) = 0;
  virtual double Height() const = 0;
  virtual void set_Height(double v) = 0;
  virtual double Top() const = 0;
  virtual void set_Top(double v) = 0;
  virtual double Left() const = 0;
  virtual void set_Left(double v) = 0;
};

}  // namespace grid
