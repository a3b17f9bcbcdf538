#include "platform/grid/FakeSpread.h"

#include <gtest/gtest.h>

using grid::FakeSpread;

TEST(FakeSpread, CellPropertiesFollowBlockModeAndWholeLineAddressing) {
  FakeSpread g(5, 6);
  g.set_Col(2); g.set_Row(2); g.set_Col2(3); g.set_Row2(3);
  g.set_ForeColor(0xFF);  // BlockMode off: only (2,2)
  EXPECT_EQ(g.CellAt(2, 2).fore_color, 0xFF);
  EXPECT_EQ(g.CellAt(3, 3).fore_color, 0);
  g.set_BlockMode(true);
  g.set_Lock(false);
  g.set_BlockMode(false);
  EXPECT_FALSE(g.CellAt(2, 3).lock);
  EXPECT_FALSE(g.CellAt(3, 2).lock);
  EXPECT_TRUE(g.CellAt(4, 2).lock);
  g.set_Col(-1); g.set_Row(5);
  g.set_BackColor(0x123456);  // the whole row 5
  EXPECT_EQ(g.CellAt(1, 5).back_color, 0x123456);
  EXPECT_EQ(g.CellAt(5, 5).back_color, 0x123456);
  EXPECT_EQ(g.CellAt(5, 4).back_color, 0xFFFFFF);
}

TEST(FakeSpread, ClipSpreadsRowsAndFieldsOverTheBlockOnly) {
  FakeSpread g(4, 4);
  g.set_Col(2); g.set_Row(2); g.set_Col2(3); g.set_Row2(3);
  g.set_ClipValue("a\tb\tdropped\rc\td\rdropped\r");
  std::string t;
  ASSERT_TRUE(g.GetText(2, 2, t)); EXPECT_EQ(t, "a");
  ASSERT_TRUE(g.GetText(3, 2, t)); EXPECT_EQ(t, "b");
  ASSERT_TRUE(g.GetText(4, 2, t)); EXPECT_EQ(t, "");
  ASSERT_TRUE(g.GetText(2, 3, t)); EXPECT_EQ(t, "c");
  ASSERT_TRUE(g.GetText(3, 3, t)); EXPECT_EQ(t, "d");
  ASSERT_TRUE(g.GetText(2, 4, t)); EXPECT_EQ(t, "");
  EXPECT_EQ(g.ClipValue(), "a\tb\rc\td\r");
  ASSERT_EQ(g.Pastes().size(), 1u);
  EXPECT_EQ(g.Pastes()[0].row2, 3);
  EXPECT_FALSE(g.GetText(5, 1, t));
}

// A refresh pastes every amount of a worksheet again: the grid is repainted only when a shown text
// changed, and then shows the new texts, longer or shorter, whatever the rows end with.
TEST(FakeSpread, APasteRepaintsOnlyWhenAShownTextChanged) {
  FakeSpread g(4, 4);
  int paints = 0;
  g.Set_Changed_Hook([&] { ++paints; });
  g.set_Col(2); g.set_Row(2); g.set_Col2(3); g.set_Row2(3);
  struct Case {
    const char* paste;
    bool repaints;
    const char* cells;  // (2,2) (3,2) (2,3) (3,3), as shown after the paste
  } cases[] = {
      {"1,234  \t5  \r-6  \t7  \r", true, "1,234  |5  |-6  |7  "},
      {"1,234  \t5  \r-6  \t7  \r", false, "1,234  |5  |-6  |7  "},
      {"1,234  \t5  \r\n-6  \t7  \r\n", false, "1,234  |5  |-6  |7  "},
      {"1,234  \t5  \r-6  \t17  \r", true, "1,234  |5  |-6  |17  "},
      {"1,23  \t5  \r-6  \t17  \r", true, "1,23  |5  |-6  |17  "},
      {"1,23  \t\r-6  \t17  \r", true, "1,23  ||-6  |17  "},
  };
  for (const Case& c : cases) {
    paints = 0;
    g.set_ClipValue(c.paste);
    EXPECT_EQ(paints > 0, c.repaints) << c.paste;
    std::string shown, t;
    for (grid::Int32 r = 2; r <= 3; ++r)
      for (grid::Int32 col = 2; col <= 3; ++col) {
        ASSERT_TRUE(g.GetText(col, r, t));
        if (!shown.empty() || r > 2 || col > 2) shown += '|';
        shown += t;
        EXPECT_EQ(g.CellAt(col, r).value, t) << c.paste;
      }
    EXPECT_EQ(shown, c.cells) << c.paste;
  }
  g.Set_Changed_Hook(nullptr);
}

TEST(FakeSpread, InsertAndDeleteRowsMoveTheCellsBelow) {
  FakeSpread g(3, 5);
  g.SetText(2, 2, "two");
  g.SetText(2, 3, "three");
  g.set_Row(2);
  g.set_Action(grid::ActionInsertRow);
  std::string t;
  g.GetText(2, 2, t); EXPECT_EQ(t, "");
  g.GetText(2, 3, t); EXPECT_EQ(t, "two");
  g.GetText(2, 4, t); EXPECT_EQ(t, "three");
  g.set_Row(3);
  g.set_Action(grid::ActionDeleteRow);
  g.GetText(2, 3, t); EXPECT_EQ(t, "three");
}

// A row inserted into the grid takes the look given to whole columns (Row -1): the value columns'
// alignment, colours, font and cell type, the caption column its own; a row given a look of its
// own passes none of it on.
TEST(FakeSpread, InsertedRowsTakeTheColumnsFormat) {
  FakeSpread g(3, 6);
  g.set_Row(-1);
  g.set_Col(2);
  g.set_Col2(3);
  g.set_BlockMode(true);
  g.set_TypeHAlign(grid::HAlignRight);
  g.set_BackColor(0xE0FFFF);
  g.set_FontBold(true);
  g.set_CellType(grid::CellTypeOwnerDrawn);
  g.set_BlockMode(false);
  g.set_Col(2);
  g.set_Row(3);
  g.set_ForeColor(0x0000FF);  // one cell's own colour
  g.set_Text("own");
  g.set_Row(3);
  g.set_Action(grid::ActionInsertRow);
  for (int c = 2; c <= 3; ++c) {
    SCOPED_TRACE(c);
    const grid::SpreadModel::Cell& fresh = g.CellAt(c, 3);
    EXPECT_EQ(fresh.h_align, grid::HAlignRight);
    EXPECT_EQ(fresh.back_color, 0xE0FFFF);
    EXPECT_TRUE(fresh.font_bold);
    EXPECT_EQ(fresh.cell_type, grid::CellTypeOwnerDrawn);
    EXPECT_EQ(fresh.fore_color, 0);
    EXPECT_EQ(fresh.text, "");
  }
  EXPECT_EQ(g.CellAt(1, 3).h_align, grid::HAlignLeft);  // the caption column kept its default
  EXPECT_EQ(g.CellAt(2, 4).text, "own");                // the row moved down with its own look
  EXPECT_EQ(g.CellAt(2, 4).fore_color, 0x0000FF);
}

TEST(FakeSpread, ActiveCellSelectionAndView) {
  FakeSpread g(40, 127);
  g.SetViewSize(5, 10);
  g.set_Col(3); g.set_Row(4);
  g.set_Action(grid::ActionActiveCell);
  EXPECT_EQ(g.ActiveCol(), 3);
  EXPECT_EQ(g.ActiveRow(), 4);
  g.set_Col2(5); g.set_Row2(6);
  g.set_Action(grid::ActionSelectBlock);
  EXPECT_TRUE(g.IsBlockSelected());
  EXPECT_EQ(g.SelBlockCol2(), 5);
  g.set_Action(grid::ActionDeselectBlock);
  EXPECT_FALSE(g.IsBlockSelected());
  g.set_ColsFrozen(1);
  g.set_LeftCol(10);
  int c, r;
  g.GetBottomRightCell(c, r);
  EXPECT_EQ(c, 13);  // column 1 frozen, then 10..13
  EXPECT_EQ(r, 10);
  EXPECT_TRUE(g.IsVisible(1, 1, false));
  EXPECT_FALSE(g.IsVisible(5, 1, false));
}
