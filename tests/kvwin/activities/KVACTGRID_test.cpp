// The Individual Activities window over the grid model: the grid filled from the activity tables
// and the entries a left cell commits.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/activities/KVACTCOMB.h"
#include "kvwin/activities/KVACTGRID.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1POST.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVMSGBOX.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/common/KVWINDOW.h"
#include "kvwin/files/KVRECORD.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/frmWsTemplate.h"
#include "kvwin/worksheet/KVREFRESH.h"
#include "kvwin/startup/KVMSGFILE.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "platform/grid/FakeSpread.h"
#include "tests/kvwin/activities/activities_with_k1.h"
#include "tests/kvwin/model/model_fixture.h"

namespace {

// The messages of the window's opening, commands and arrangement.
constexpr Int16 kWindowMessages[] = {146, 259, 260, 290, 295, 535, 618};

class Activities_Window : public Model_Fixture {
 protected:
  void SetUp() override {
    Model_Fixture::SetUp();
    Clear_K1_Posting_Tables();
    Clear_Activity_Texts();
    gActivityPtpId.Erase();
    gItemActivity.Erase();
    gUnder10OwnerTotals.Erase();
    for (Int16 n : kWindowMessages) gMessages(n) = "48\n\nsaid";
  }
  void TearDown() override {
    gItemColumnCodes.Erase();
    gActivitiesWindowOpen = 0;
    gActivitiesGrid = nullptr;
    gActivitiesChanged = 0;
    for (Int16 n : kWindowMessages) gMessages(n).clear();
    Clear_K1_Posting_Tables();
    Reset_Activity_State();
    Model_Fixture::TearDown();
  }
  std::string text(Int16 col, Int16 row) {
    std::string t;
    grid_.GetText(col, row, t);
    return t;
  }
  // Types into a cell and leaves it.
  bool type(Int16 col, Int16 row, const std::string& t) {
    grid_.SetText(col, row, t);
    return Commit_Activity_Cell(col, row, t);
  }
  grid::FakeSpread grid_;
};

}  // namespace

TEST_F(Activities_Window, FlagsShowTheirTextsInTheirColumns) {
  struct Case { Int16 value; const char* text; };
  const Case cases[] = {{2, "Yes"}, {0, "   "}, {1, " No"}, {-1, "N/A"}, {5, " No"}};
  for (const auto& k : cases) EXPECT_EQ(Activity_Flag_Text(k.value), k.text) << k.value;
  // Column to flag: Passive, Active Real Estate, Material, Trade or Business, Pre-Enactment,
  // < 10% Owner, PTP.
  const Int16 flags[] = {0, 0, 4, 1, 6, 7, 2, 3, 5, 0};
  for (Int16 c = 0; c <= 9; ++c) EXPECT_EQ(Activity_Flag_Of_Column(c), flags[c]) << c;

  gActivityCount = 1;
  Set_Activity_Text(1, 1, "Elm Street rental");
  gActivityFlags(1, 4) = 2;   // passive
  gActivityFlags(1, 1) = 0;
  gActivityFlags(1, 6) = 1;
  gActivityFlags(1, 7) = -1;
  gActivityFlags(1, 5) = 1;   // no PTP: the id shows N/A whatever is stored
  gActivityPtpId(1) = 44;
  Open_Activities_Window(grid_);
  EXPECT_EQ(text(1, 1), "Elm Street rental");
  EXPECT_EQ(text(2, 1), "Yes");
  EXPECT_EQ(text(3, 1), "   ");
  EXPECT_EQ(text(4, 1), " No");
  EXPECT_EQ(text(5, 1), "N/A");
  EXPECT_EQ(text(9, 1), "N/A");
  EXPECT_EQ(grid_.ActiveRow(), 1);
}

// A passive activity with an item, and any activity with a K-1 block, holds data ("*"); others
// and rows beyond the activities carry the dot.
// The grid takes the worksheets' colours, lines and screen font; the rows the chosen row height,
// the heading three plain rows.
TEST_F(Activities_Window, TheGridTakesTheWorksheetColoursFontAndRowHeight) {
  const auto saved = std::make_tuple(gColorCellGrid, gColorTitleGrid, gColorInputCellBack, gColorInputCellText,
                                     gInputTitleBackground, gColorInputTitleText, gScreenFontName, gScreenFontSize,
                                     gScreenFontBold, gRowHeightFactor);
  // Colours 0x111111 to 0x666666, in this order.
  basic::Int32 colour = 0;
  for (basic::Int32* c : {&gColorCellGrid, &gColorTitleGrid, &gColorInputCellBack, &gColorInputCellText,
                          &gInputTitleBackground, &gColorInputTitleText})
    *c = colour += 0x111111;
  gScreenFontName = "Tahoma";
  gScreenFontSize = 10;
  gScreenFontBold = -1;
  gRowHeightFactor = 1.5f;
  grid::SpreadModel g;
  const double plain = g.RowHeight(1);
  Build_Activities_Grid(g);
  EXPECT_EQ(g.Grid_Color(), 0x111111);
  EXPECT_EQ(g.CellBorderColor(), 0x222222);
  auto cell = [&](Int16 col, Int16 row) -> const grid::SpreadModel::Cell& { return g.CellAt(col, row); };
  EXPECT_EQ(cell(1, 5).back_color, 0x555555);  // the description: a title cell
  EXPECT_EQ(cell(1, 5).fore_color, 0x666666);
  EXPECT_EQ(cell(0, 5).back_color, 0x555555);
  EXPECT_NE(cell(1, 5).border_type, 0);
  EXPECT_EQ(cell(3, 5).back_color, 0x333333);  // a flag: an input cell
  EXPECT_EQ(cell(3, 5).fore_color, 0x444444);
  EXPECT_EQ(cell(3, 0).back_color, 0x555555);  // the heading
  EXPECT_EQ(cell(3, 5).font_name, "Tahoma");
  EXPECT_TRUE(cell(3, 5).font_bold);
  EXPECT_NEAR(g.RowHeight(7), plain * 1.5, 15);
  EXPECT_NEAR(g.RowHeight(0), plain * 3, 15);
  std::tie(gColorCellGrid, gColorTitleGrid, gColorInputCellBack, gColorInputCellText, gInputTitleBackground,
           gColorInputTitleText, gScreenFontName, gScreenFontSize, gScreenFontBold, gRowHeightFactor) = saved;
}

TEST_F(Activities_Window, RowMarksShowWhichActivitiesHoldData) {
  gActivityCount = 3;
  gActivityFlags(1, 4) = 2;
  gActivityItemCount = 1;
  gItemActivity(1) = 1;
  gActivityFlags(2, 4) = 1;
  Int16 block = 0;
  Alloc_K1_Block(2, block);
  gActivityFlags(3, 4) = 2;  // passive, no items, no block
  const std::string star = gRowBulletStar.substr(0, 1), dot = gRowBulletDot.substr(0, 1);
  EXPECT_EQ(Activity_Row_Header(1), " 1 " + star);
  EXPECT_EQ(Activity_Row_Header(2), " 2 " + star);
  EXPECT_EQ(Activity_Row_Header(3), " 3 " + dot);
  EXPECT_EQ(Activity_Row_Header(4), " 4 " + dot);
}

TEST_F(Activities_Window, ANewActivityIsTypedInTheFirstEmptyRow) {
  Open_Activities_Window(grid_);
  EXPECT_EQ(grid_.ActiveCol(), 1);  // no activity yet: the description of row 1
  // The row after the last activity keeps what is typed under its number; it becomes an activity
  // when it is opened.
  EXPECT_TRUE(type(1, 1, "Oak Partners LP"));
  EXPECT_EQ(gActivityCount, 0);
  std::string d;
  Get_Activity_Text(1, 1, d);
  EXPECT_EQ(d, "Oak Partners LP");
  EXPECT_NE(gPlanChanged, 0);
  EXPECT_TRUE(type(1, 1, std::string(40, 'x')));  // cut to 36 characters
  Get_Activity_Text(1, 1, d);
  EXPECT_EQ(d, std::string(36, 'x'));
  // Rows further down take nothing.
  EXPECT_TRUE(type(1, 3, "Elm"));
  Get_Activity_Text(3, 1, d);
  EXPECT_EQ(d, "");
  EXPECT_TRUE(messages().empty());
}

// A flag cell holds "Yes", " No", three blanks or "N/A" (the keys and the list write nothing
// else): Yes and No are stored, blanks are No once the activity's type is answered, and N/A
// changes nothing.
TEST_F(Activities_Window, FlagCellsTakeYesAndNoOnly) {
  gActivityCount = 1;
  gActivityFlags(1, 1) = -1;  // Active Real Estate does not apply
  Open_Activities_Window(grid_);
  struct Case { Int16 col; const char* typed; Int16 flag; Int16 value; const char* shown; };
  const Case cases[] = {
      // (The N/A answer first: a passive answer gives the flags the values its type allows.)
      {3, "N/A", 1, -1, "N/A"}, {6, "   ", 2, 0, "   "}, {2, "Yes", 4, 2, "Yes"}, {2, " No", 4, 1, " No"},
      {7, "   ", 3, 1, " No"},  {2, "Yes", 4, 2, "Yes"}, {8, "Yes", 5, 2, "Yes"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.col << " '" << k.typed << "'");
    EXPECT_TRUE(type(k.col, 1, k.typed));
    EXPECT_EQ(gActivityFlags(1, k.flag), k.value);
    EXPECT_EQ(text(k.col, 1), k.shown);
  }
  // The PTP id, now that the PTP column is Yes.
  EXPECT_TRUE(type(9, 1, "12"));
  EXPECT_NE(gActivityPtpId(1), 0);
  EXPECT_TRUE(type(8, 1, " No"));
  EXPECT_EQ(text(9, 1), "N/A");
  EXPECT_EQ(gActivityPtpId(1), 0);
  EXPECT_TRUE(type(9, 1, "7"));  // no PTP: no id
  EXPECT_EQ(gActivityPtpId(1), 0);
  EXPECT_TRUE(messages().empty());
}

// Turning the < 10% Owner column to Yes moves what the activity posted into the small-owner totals,
// and back out when it leaves Yes.
TEST_F(Activities_Window, TheOwnerColumnMovesPostedAmountsIntoTheSmallOwnerTotals) {
  gActivityCount = 1;
  Int16 block = 0;
  Alloc_K1_Block(1, block);
  gK1Blocks(block, 1, 5) = 800;  // posted on line 5, column 1
  gK1Blocks(block, 2, 5) = -300;
  Open_Activities_Window(grid_);
  EXPECT_TRUE(type(7, 1, "Yes"));
  EXPECT_EQ(gUnder10OwnerTotals(5, 1), 800);
  EXPECT_EQ(gUnder10OwnerTotals(5, 2), -300);
  EXPECT_TRUE(type(7, 1, "Yes"));  // no change, nothing moves
  EXPECT_EQ(gUnder10OwnerTotals(5, 1), 800);
  EXPECT_TRUE(type(7, 1, " No"));
  EXPECT_EQ(gUnder10OwnerTotals(5, 1), 0);
  EXPECT_EQ(gUnder10OwnerTotals(5, 2), 0);
}

// Keys typed into the grid reach the cells: the description and flag cells take typing, the
// number column and the headings do not.
TEST_F(Activities_Window, TypingIntoTheGridStartsAnEditInDataCellsOnly) {
  Open_Activities_Window(grid_);
  for (Int16 c = 0; c <= 9; ++c) {
    grid_.set_Col(c);
    grid_.set_Row(1);
    EXPECT_EQ(grid_.Lock(), c == 0) << c;
    grid_.set_Row(0);
    EXPECT_TRUE(grid_.Lock()) << c;
  }
  grid_.Key_Input(0, 0, 'E');
  EXPECT_TRUE(grid_.EditMode());
  EXPECT_EQ(text(1, 1), "E");
}

namespace {

// The calls an owner-drawn cell makes on its surface.
struct Recording_Painter : grid::Cell_Painter {
  struct Text_Call {
    int right;
    std::string text;
    int flags;
    basic::Int32 color;
  };
  std::vector<Text_Call> texts;
  std::vector<int> pictures;
  std::vector<basic::Int32> fills, gradient_bottoms;
  void Fill_Rect(int, int, int, int, basic::Int32 color) override { fills.push_back(color); }
  void Fill_Vertical_Gradient(int, int, int, int, basic::Int32, basic::Int32 bottom) override {
    gradient_bottoms.push_back(bottom);
  }
  void Line(int, int, int, int, basic::Int32, int) override {}
  void Ellipse(int, int, int, int, basic::Int32) override {}
  void Text(int, int, int right, int, const std::string& text, int flags) override {
    texts.push_back({right, text, flags, color});
  }
  void Picture(int resource, int, int, int) override { pictures.push_back(resource); }
  int Text_Width(const std::string& t) override { return static_cast<int>(t.size()) * 7; }
  int Cap_Height() override { return 9; }
  basic::Int32 Text_Color() const override { return color; }
  void Set_Text_Color(basic::Int32 c) override { color = c; }
  basic::Int32 color = 0x123456;  // the cell's own text colour
};

}  // namespace

// With the gradient background: headings centred (on their lines when they have several), the
// description with its ampersand as typed, the number with the picture of its mark, and a nearly
// white title colour fading to white.
TEST_F(Activities_Window, GradientCellsDrawTheirTextsAndMarks) {
  const basic::Int16 gradient = gGradientBackground;
  const basic::Int32 title = gInputTitleBackground;
  gGradientBackground = basic::True;
  gInputTitleBackground = Rgb(240, 251, 200);
  gActivityCount = 1;
  Set_Activity_Text(1, 1, "Smith & Jones LP");
  gActivityFlags(1, 4) = 1;
  Int16 block = 0;
  Alloc_K1_Block(1, block);
  Open_Activities_Window(grid_);
  EXPECT_EQ(grid_.ActiveCol(), 0) << "the cursor on the first activity's number";
  struct Case {
    const char* what;
    grid::Int32 col, row;
    std::string text;
    int flags;
    int picture;  // 0 none
    bool active = false;  // the active cell: its number drawn on the active colour
  };
  const std::vector<Case> cases = {
      {"a heading of three lines", 2, 0, "Passive\r\nor\r\nMAPRRA", 2 | 8, 0},
      {"the number heading on one line", 0, 0, "Act. #", 2 | 4, 0},
      {"a description", 1, 1, "Smith & Jones LP", 4, 0},
      {"an activity holding data, the active cell", 0, 1, " 1", 1 | 4, 105, true},
      {"a row beyond the last activity", 0, 2, " 2", 1 | 4, 107},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Recording_Painter p;
    Draw_Activities_Cell(grid_, c.col, c.row, p, 0, 0, 1500, 300);
    ASSERT_EQ(p.texts.size(), 1u);
    EXPECT_EQ(p.texts[0].text, c.text);
    EXPECT_EQ(p.texts[0].flags, c.flags);
    EXPECT_EQ(p.pictures, c.picture ? std::vector<int>{c.picture} : std::vector<int>{});
    // 251 + 4 is above 255: the gradient ends in white.
    EXPECT_EQ(p.gradient_bottoms, std::vector<basic::Int32>{Rgb(255, 255, 255)});
    // The picture takes the room of one cell height at the right.
    if (c.picture) EXPECT_EQ(p.texts[0].right, (1500 - 30) / 15 - 20);
    EXPECT_EQ(p.fills, c.active ? std::vector<basic::Int32>{gColorActiveCellBack} : std::vector<basic::Int32>{});
    // The active cell's number in the active text colour; every other text in the cell's own.
    EXPECT_EQ(p.texts[0].color, c.active ? gColorActiveCellText : 0x123456);
  }
  gGradientBackground = gradient;
  gInputTitleBackground = title;
}

// Short of memory the window does not open: message 551 says why and the open flag goes; any other
// error is left to the caller.
TEST_F(Activities_Window, AWindowThatCannotBeMadeSaysSoAndStaysClosed) {
  struct Refusing_Grid : grid::FakeSpread {
    int error = basic::errOutOfMemory;
    void set_MaxRows(grid::Int32 v) override {
      if (error != 0) basic::Raise(error);
      grid::FakeSpread::set_MaxRows(v);
    }
  };
  gMessages(551) = "48\n\nno memory";
  for (int error : {int(basic::errOutOfMemory), 480}) {
    SCOPED_TRACE(error);
    Shown_Message_Log().clear();
    Refusing_Grid g;
    g.error = error;
    bool fresh = false;
    EXPECT_FALSE(Load_Activities_Window(g, fresh));
    EXPECT_EQ(messages(), std::vector<Int16>{551});
    EXPECT_EQ(gActivitiesWindowOpen, 0);
    EXPECT_EQ(gActivitiesGrid, nullptr);
  }
  Refusing_Grid other;
  other.error = basic::errSubscript;
  bool fresh = false;
  EXPECT_THROW(Load_Activities_Window(other, fresh), basic::RuntimeError);
  gActivitiesWindowOpen = 0;
  gActivitiesGrid = nullptr;
  Refusing_Grid fine;
  fine.error = 0;
  EXPECT_TRUE(Load_Activities_Window(fine, fresh));
  EXPECT_TRUE(fresh);
  EXPECT_EQ(gActivitiesGrid, &fine);
  gActivitiesWindowOpen = 0;
  gActivitiesGrid = nullptr;
  gMessages(551).clear();
}

// The window opens on the row after the activity whose worksheet was closed (row 500 at most),
// and only a fresh opening shows its messages: 535 unless the user asked not to see it again,
// 260 when all item slots are in use.
TEST_F(Activities_Window, OpeningRowAndOpeningMessages) {
  gActivityCount = 7;
  struct Case {
    const char* what;
    basic::Int16 returning, current, dont_repeat, item_slots;
    grid::Int32 row;
    std::vector<Int16> shown;
  };
  const std::vector<Case> cases = {
      {"back from activity 7", -1, 7, 0, 0, 8, {}},
      {"back from activity 500", -1, 500, 0, 0, 500, {}},
      {"fresh", 0, 0, 0, 0, 1, {535}},
      {"fresh, message 535 not wanted", 0, 0, -1, 0, 1, {}},
      {"fresh with every item slot in use", 0, 0, -1, 500, 1, {260}},
  };
  // The window's opening lines the icons of minimized windows up in the room the main window's
  // panels leave; a message shown takes the grid's cursor away, and the cell the grid points at
  // is made the active cell again after it.
  struct Screen : Child_Screen {
    double ScaleWidth() const override { return 9000; }
    double ScaleHeight() const override { return 6000; }
    std::unique_ptr<Child_Window> Create_Ws_Window(Int16) override { return nullptr; }
    void Arrange_Icons() override { ++arranged; }
    int arranged = 0;
  };
  Child_Screen* kept = Child_Screen_In_Use();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shown_Message_Log().clear();
    gReturnToActivities = c.returning;
    gCurrentActivity = c.current;
    gDontRepeatActivityMsg = c.dont_repeat;
    gActivityItemCount = c.item_slots;
    grid::FakeSpread g;
    Screen screen;
    Child_Screen_In_Use() = &screen;
    const bool fresh = Open_Activities_Window(g);
    Child_Screen_In_Use() = kept;
    EXPECT_EQ(screen.arranged, 1);
    EXPECT_EQ(g.ActiveRow(), c.row);
    if (fresh) {
      g.set_Col(3);  // the grid's pointer where a refill behind the message left it
      Show_Activities_Opening_Messages(g);
      EXPECT_EQ(g.ActiveCol(), c.shown.empty() ? 0 : 3) << "the number column of the first row, or the cell the grid points at";
    }
    EXPECT_EQ(messages(), c.shown);
    gActivitiesWindowOpen = 0;
    gActivitiesGrid = nullptr;
  }
  gReturnToActivities = 0;
  gDontRepeatActivityMsg = 0;
  gActivityItemCount = 0;
}

// Entering a flag cell of an activity whose type is blank gives the blank-activity defaults; Insert
// puts an empty activity, with the same defaults, in front of the active row's, and refuses on the
// row for a new activity; an activity opens only with its first four answers and, as a PTP, its id.
TEST_F(Activities_Window, DefaultsInsertAndTheAnswersAnOpeningNeeds) {
  Open_Activities_Window(grid_);
  ASSERT_TRUE(type(1, 1, "Elm Street rental"));
  Enter_Activity_Cell(2, 1);
  EXPECT_EQ(text(2, 1), " No");
  EXPECT_EQ(text(7, 1), " No");
  for (grid::Int32 c : {3, 4, 5, 6, 8, 9}) EXPECT_EQ(text(c, 1), "N/A") << "column " << c;
  gActivityCount = 1;  // as its opening makes it an activity
  // Insert: on the new-activity row it is refused; in front of an activity holding nothing too.
  grid_.set_Row(2);
  grid_.set_Col(1);
  grid_.set_Action(grid::ActionActiveCell);
  Insert_Activity_Command(grid_);
  EXPECT_EQ(messages(), std::vector<Int16>{146});
  Shown_Message_Log().clear();
  grid_.set_Row(1);
  grid_.set_Action(grid::ActionActiveCell);
  Int16 block = 0;
  Alloc_K1_Block(1, block);
  Insert_Activity_Command(grid_);
  EXPECT_TRUE(messages().empty());
  ASSERT_EQ(gActivityCount, 2);
  EXPECT_EQ(text(1, 1), "");
  EXPECT_EQ(text(2, 1), " No");
  EXPECT_EQ(text(1, 2), "Elm Street rental");
  // Opening: blank answers, then a PTP without id.
  gActivityFlags(1, 2) = 0;
  EXPECT_FALSE(Open_Activity_Worksheet(1));
  EXPECT_EQ(messages(), std::vector<Int16>{618});
  Shown_Message_Log().clear();
  gActivityFlags(2, 5) = 2;
  gActivityPtpId(2) = 0;
  EXPECT_FALSE(Open_Activity_Worksheet(2));
  EXPECT_EQ(messages(), std::vector<Int16>{295});
}

// As the grid grows, the columns and rows scrolled out of view come back as far as the new room
// allows, never left of column 2 or above row 1; the active cell is scrolled just into full view.
TEST_F(Activities_Window, ResizingUsesTheRoomAndKeepsTheActiveCellInView) {
  Open_Activities_Window(grid_);
  grid_.set_Width(6000);
  grid_.set_Height(3000);
  grid_.set_LeftCol(6);
  grid_.set_TopRow(40);
  grid_.set_Width(60000);
  grid_.set_Height(200000);  // room for every column and all 500 rows
  Use_Free_Grid_Width(grid_);
  Use_Free_Grid_Height(grid_);
  EXPECT_EQ(grid_.LeftCol(), 2);
  EXPECT_EQ(grid_.TopRow(), 1);
  // Scrolled to the end of the list, a taller grid shows more of the rows above it.
  grid_.set_Height(3000);
  grid_.set_TopRow(480);
  grid_.set_Height(30000);
  Use_Free_Grid_Height(grid_);
  EXPECT_LT(grid_.TopRow(), 480);
  EXPECT_GT(grid_.TopRow(), 1);
  EXPECT_TRUE(grid_.IsVisible(1, 500, false));
  // A small grid with the active cell far below and to the right of the view.
  grid_.set_Width(5000);
  grid_.set_Height(2500);
  grid_.set_Row(60);
  grid_.set_Col(9);
  grid_.set_Action(grid::ActionActiveCell);
  grid_.set_TopRow(1);
  grid_.set_LeftCol(2);
  Keep_Active_Cell_Visible(grid_);
  EXPECT_TRUE(grid_.IsVisible(9, 60, false));
  grid::Int32 c = 0, r = 0;
  grid_.GetBottomRightCell(c, r);
  EXPECT_LE(r, 61);  // just far enough
}

// An activity typed and opened at once is kept: the window goes without putting the activities in
// order (which would drop an activity that holds nothing yet), and the opening gives it its K-1
// worksheet before it arranges. Closed without opening it, the typed activity is dropped.
TEST_F(Activities_Window, AnActivityTypedAndOpenedIsKeptOneOnlyTypedIsDropped) {
  Open_Activities_Window(grid_);
  ASSERT_TRUE(type(1, 1, "Oak Partners LP"));
  Enter_Activity_Cell(2, 1);
  Close_Activities_Window(false);  // the window goes because the activity opens
  EXPECT_EQ(gActivityCount, 0);
  EXPECT_TRUE(Open_Activity_Worksheet(1));
  EXPECT_EQ(gActivityCount, 1);
  EXPECT_NE(gActivityK1Block(1), 0);

  Open_Activities_Window(grid_);
  ASSERT_TRUE(type(1, 2, "Elm Street Rental"));
  Enter_Activity_Cell(2, 2);
  ASSERT_EQ(gActivityCount, 1);
  Close_Activities_Window();
  EXPECT_EQ(gActivityCount, 1);
  std::string d;
  Get_Activity_Text(1, 1, d);
  EXPECT_EQ(d, "Oak Partners LP");
  Get_Activity_Text(2, 1, d);
  EXPECT_EQ(d, "");
  EXPECT_EQ(gActivityFlags(2, 4), 0);
}

// A PTP id typed for an activity marks every column for recalculation, and an activity that
// joins an id another activity holds takes that activity's sold-this-year codes.
TEST_F(Activities_Window, APtpIdTypedTakesTheCodesOfItsPartnership) {
  gColumnCount = 3;
  gActivityCount = 2;
  for (Int16 a = 1; a <= 2; ++a) {
    for (Int16 f = 1; f <= 7; ++f) gActivityFlags(a, f) = 1;
    gActivityFlags(a, 3) = 2;
    gActivityFlags(a, 5) = 2;
  }
  gActivityPtpId(1) = Decode_Compact_Number("12");
  gItemColumnCodes(1, 1) = 2;
  gItemColumnCodes(1, 2) = 1;
  gItemColumnCodes(1, 3) = 2;
  gItemColumnCodes(2, 1) = 0;
  gItemColumnCodes(2, 2) = 0;
  gItemColumnCodes(2, 3) = 1;
  Open_Activities_Window(grid_);
  for (Int16 c = 1; c <= 3; ++c) gColumnChanged(c) = 0;
  ASSERT_TRUE(type(9, 2, "12"));
  EXPECT_EQ(gActivityPtpId(2), gActivityPtpId(1));
  for (Int16 c = 1; c <= 3; ++c) EXPECT_NE(gColumnChanged(c), 0) << c;
  EXPECT_EQ(gItemColumnCodes(2, 1), 2);
  EXPECT_EQ(gItemColumnCodes(2, 2), 0) << "0 and 1 add up to no more than 1";
  EXPECT_EQ(gItemColumnCodes(2, 3), 2);
}

namespace {

// The window's grid with the events the window installs on it: keys go in as a user's keys.
class Activities_Keys : public Activities_Window {
 protected:
  void SetUp() override {
    Activities_Window::SetUp();
    grid_.set_Width(14000);
    grid_.set_Height(4000);
    grid_.Set_Events(&events_);
  }
  void TearDown() override {
    grid_.Set_Events(nullptr);
    Activities_Window::TearDown();
  }
  void Open() {
    Open_Activities_Window(grid_);
    events_.Enter(grid_.ActiveCol(), grid_.ActiveRow());
  }
  void key(Int16 vk, Int16 shift = 0) { grid_.Key_Input(vk, shift, 0); }
  void press(char c) { grid_.Key_Input(static_cast<Int16>(std::toupper(static_cast<unsigned char>(c))), 0, c); }
  void typed(const std::string& s) {
    for (char c : s) press(c);
  }
  void go(grid::Int32 col, grid::Int32 row) {
    grid_.set_Col(col);
    grid_.set_Row(row);
    grid_.set_Action(grid::ActionActiveCell);
    events_.Enter(col, row);
  }
  int closes_ = 0;
  std::vector<grid::Int32> opened_;
  Activities_Grid_Events events_{grid_, [this] { ++closes_; }, [this](grid::Int32 r) { opened_.push_back(r); }};
};

}  // namespace

// Escape during an edit ends it with what was typed, and only a second Escape closes the window;
// Enter and the right arrow at the end of a description move on to the flags.
TEST_F(Activities_Keys, EscapeKeepsTheTypedTextAndEnterAndRightMoveOn) {
  Open();
  ASSERT_TRUE(grid_.EditMode()) << "the description of the first row is edited at once";
  typed("Oak");
  grid_.Key_Input(grid::vkEscape, 0, 27);
  EXPECT_FALSE(grid_.EditMode());
  EXPECT_EQ(text(1, 1), "Oak");
  EXPECT_EQ(closes_, 0);
  grid_.Key_Input(grid::vkEscape, 0, 27);
  EXPECT_EQ(closes_, 1);

  go(1, 1);
  ASSERT_TRUE(grid_.EditMode());
  key(grid::vkRight);
  EXPECT_EQ(grid_.ActiveCol(), 2) << "the caret at the end of the text leaves the cell";
  EXPECT_EQ(gActivityCount, 0) << "the row becomes an activity when it is opened";
  key(grid::vkReturn);
  EXPECT_EQ(grid_.ActiveCol(), 3);
  // In the last column Enter opens the activity, as the right arrow does.
  go(9, 1);
  if (grid_.EditMode()) key(grid::vkReturn);
  EXPECT_TRUE(opened_.empty());
  key(grid::vkReturn);
  EXPECT_EQ(opened_, std::vector<grid::Int32>{1});
}

// The flag cells offer No and Yes; Y and N answer, any other key is ignored, an N/A cell keeps N/A;
// the answer is stored when the cursor leaves and the cell is a plain cell again.
TEST_F(Activities_Keys, FlagCellsOfferNoAndYesAndTakeOnlyYAndN) {
  Activities_With_K1(1);
  gActivityFlags(1, 5) = -1;  // PTP N/A
  Open();
  go(3, 1);  // Active Real Estate, No
  EXPECT_EQ(grid_.CellType(), grid::CellTypeComboBox);
  EXPECT_EQ(grid_.TypeComboBoxList(), " No\tYes");
  struct Case { char key; const char* shows; };
  const Case cases[] = {{'y', "Yes"}, {'x', "Yes"}, {'n', " No"}, {'Y', "Yes"}};
  for (const Case& c : cases) {
    press(c.key);
    EXPECT_EQ(text(3, 1), c.shows) << c.key;
  }
  key(grid::vkRight);
  EXPECT_EQ(gActivityFlags(1, 1), 2);
  grid_.set_Col(3);
  grid_.set_Row(1);
  EXPECT_EQ(grid_.CellType(), grid::CellTypeEdit);
  go(8, 1);  // PTP, N/A
  EXPECT_NE(grid_.CellType(), grid::CellTypeComboBox);
  press('y');
  EXPECT_EQ(text(8, 1), "N/A");
  press('w');
  EXPECT_EQ(opened_, std::vector<grid::Int32>{1});
}

// Leaving a row whose activity holds nothing drops it and the rows below move up; the cursor cannot
// go below the row for a new activity (message 146), and a PTP activity without its id keeps the
// cursor in its row (message 295).
TEST_F(Activities_Keys, LeavingARowDropsAnEmptyActivityAndKeepsTheCursorInRange) {
  Activities_With_K1(3);
  ASSERT_NE(gActivityK1Block(2), 0);
  Free_K1_Block(2);
  Open();
  go(1, 2);
  key(grid::vkDown);
  EXPECT_EQ(gActivityCount, 2);
  EXPECT_EQ(grid_.ActiveRow(), 2) << "the row below moved up into the cursor's row";
  EXPECT_EQ(text(1, 2), "Activity 3");
  EXPECT_EQ(text(1, 3), "");
  EXPECT_TRUE(messages().empty());

  go(1, 3);  // the row for a new activity
  typed("New");
  key(grid::vkDown);
  EXPECT_EQ(grid_.ActiveRow(), 3);
  EXPECT_EQ(messages(), std::vector<Int16>{146});
  key(grid::vkUp);
  EXPECT_EQ(grid_.ActiveRow(), 2);
  EXPECT_EQ(gActivityCount, 2) << "a description alone makes no activity once the row is left";
  EXPECT_EQ(text(1, 3), "");

  Shown_Message_Log().clear();
  gActivityFlags(2, 5) = 2;  // PTP Yes without an id
  gActivityPtpId(2) = 0;
  Show_Activity_Row(2);
  go(9, 2);
  key(grid::vkUp);
  EXPECT_EQ(messages(), std::vector<Int16>{295});
  EXPECT_EQ(grid_.ActiveRow(), 2);
  EXPECT_EQ(grid_.ActiveCol(), 8);
}

// The cell left in a row that was dropped keeps a solid outline in the row that moved up into its
// place; a row that stays gets none.
TEST_F(Activities_Keys, TheCellLeftInADroppedRowIsOutlined) {
  struct Case {
    const char* what;
    Int16 empty_activity;  // the activity without K-1 amounts (0 none)
    basic::Int32 sides;
  };
  const Case cases[] = {{"the row kept", 0, 0}, {"the row dropped", 2, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Activities_With_K1(3);
    if (c.empty_activity != 0) Free_K1_Block(c.empty_activity);
    Open();
    go(3, 2);
    key(grid::vkDown);
    EXPECT_EQ(grid_.CellAt(3, 2).border_type, c.sides);
    if (c.sides != 0) EXPECT_EQ(grid_.CellAt(3, 2).border_style, 1);
    EXPECT_EQ(grid_.ActiveRow(), c.empty_activity != 0 ? 2 : 3);
    gActivitiesWindowOpen = 0;
    gActivitiesGrid = nullptr;
  }
}

// Ctrl+C in the grid combines two activities once there are two; with one, or with another shift
// state, the key is the grid's own.
TEST_F(Activities_Keys, CtrlCCombinesOnceThereAreTwoActivities) {
  struct Case {
    Int16 activities, shift;
    int combines;
  };
  const Case cases[] = {
      {2, grid::ssCtrl, 1},
      {3, grid::ssCtrl, 1},
      {1, grid::ssCtrl, 0},
      {2, grid::ssCtrl | grid::ssShift, 0},
      {2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.activities) + " activities, shift " + std::to_string(c.shift));
    Activities_With_K1(c.activities);
    Open();
    int combines = 0;
    events_.Set_Combine([&combines] { ++combines; });
    go(3, 1);
    Int16 k = 'C';
    events_.Key_Down(k, c.shift);
    EXPECT_EQ(combines, c.combines);
    EXPECT_EQ(k, c.combines != 0 ? 0 : 'C') << "a combining key goes no further";
    gActivitiesWindowOpen = 0;
    gActivitiesGrid = nullptr;
  }
}

// Page Down goes to the last row shown, which comes to the top, never past the row for a new activity.
TEST_F(Activities_Keys, PageDownGoesToTheLastRowShown) {
  Activities_With_K1(40);
  Open();
  go(2, 1);
  grid::Int32 c = 0, last = 0;
  grid_.GetBottomRightCell(c, last);
  ASSERT_GT(last, 2);
  ASSERT_LT(last, 40);
  key(grid::vkNext);
  EXPECT_EQ(grid_.ActiveRow(), last);
  EXPECT_EQ(grid_.TopRow(), last);
  EXPECT_EQ(grid_.ActiveCol(), 2);
  for (int i = 0; i < 10; ++i) key(grid::vkNext);
  EXPECT_EQ(grid_.ActiveRow(), 41);
  EXPECT_EQ(gActivityCount, 40);
}

// Moving on paints the grid's new cell in one go, once it is set up, so the rows shown do not
// flicker; after the user scrolled the grid (scroll bar or wheel) an arrow key's move paints as
// each part of the cell changes, while a press on a cell starts afresh and is painted in one go.
TEST_F(Activities_Keys, ANewCellIsPaintedInOneGoUnlessTheUserScrolledTheGridSince) {
  Activities_With_K1(40);
  Open();
  int paints = 0;
  grid_.Set_Changed_Hook([&] { ++paints; });
  const auto right = [this] { key(grid::vkRight); };
  const auto press_row_6 = [this] {
    const float x = static_cast<float>(grid_.Col_Left(2) + 60), y = static_cast<float>(grid_.Row_Top(6) + 60);
    grid_.Mouse_Press(grid::mbLeft, 0, x, y);
    grid_.Mouse_Release(grid::mbLeft, 0, x, y);
  };
  struct Case {
    const char* what;
    std::function<void()> move;
    bool in_one_go;  // after the user's scroll, as without it
  } cases[] = {
      {"an arrow key", right, false},
      {"a press on a cell", press_row_6, true},
  };
  for (const Case& c : cases) {
    // The same move with and without the user's scroll to row 5 before it.
    int unscrolled = 0;
    for (bool scroll : {false, true}) {
      go(2, 1);
      if (scroll) grid_.Scroll_To(grid_.LeftCol(), 5);
      const grid::Int32 from_col = grid_.ActiveCol(), from_row = grid_.ActiveRow();
      paints = 0;
      c.move();
      ASSERT_TRUE(grid_.ActiveCol() != from_col || grid_.ActiveRow() != from_row) << c.what;
      EXPECT_TRUE(grid_.ReDraw()) << c.what;
      if (!scroll) unscrolled = paints;
    }
    if (c.in_one_go) EXPECT_EQ(paints, unscrolled) << c.what;
    else EXPECT_GT(paints, unscrolled) << c.what;
  }
  grid_.Set_Changed_Hook(nullptr);
}

// The help context follows the column the cursor enters; the number column keeps the last one.
TEST_F(Activities_Keys, TheHelpContextFollowsTheColumn) {
  const basic::Int32 contexts[] = {7, 25, 66, 27, 71, 75, 28, 64, 67, 26};
  for (grid::Int32 col = 0; col <= 9; ++col) EXPECT_EQ(Activities_Help_Context(col, 7), contexts[col]) << col;
  Activities_With_K1(1);
  Open();
  ASSERT_EQ(grid_.ActiveCol(), 0);
  EXPECT_EQ(events_.Help_Context(), 0) << "the number column sets none";
  key(grid::vkRight);
  EXPECT_EQ(events_.Help_Context(), 25);
  key(grid::vkRight);
  EXPECT_EQ(events_.Help_Context(), 66);
  key(grid::vkRight);
  EXPECT_EQ(events_.Help_Context(), 27);
}

// Opened afresh from the passive loss worksheet the cursor starts on the first passive activity,
// from the PTP worksheet on the first PTP activity, otherwise (or without one) on row 1.
TEST_F(Activities_Keys, AFreshOpeningStartsOnTheActivityItsWorksheetIsAbout) {
  Activities_With_K1(3);
  gActivityFlags(2, 5) = 2;  // activity 2 a PTP
  gActivityFlags(3, 4) = 2;  // activity 3 passive
  struct Case { Int16 worksheet; grid::Int32 row; };
  const Case cases[] = {{15, 3}, {82, 2}, {1, 1}};
  for (const Case& k : cases) {
    gCurrentCell.Worksheet = k.worksheet;
    gCurrentActivity = 0;
    grid::FakeSpread g;
    Open_Activities_Window(g);
    EXPECT_EQ(g.ActiveRow(), k.row) << k.worksheet;
    EXPECT_EQ(gActivitiesOpenedFromWs, k.worksheet);
    gActivitiesWindowOpen = 0;
    gActivitiesGrid = nullptr;
  }
  gActivityFlags(3, 4) = 1;
  gCurrentCell.Worksheet = 15;
  gCurrentActivity = 0;
  grid::FakeSpread g;
  Open_Activities_Window(g);
  EXPECT_EQ(g.ActiveRow(), 1) << "no passive activity";
  gCurrentCell.Worksheet = 0;
}

// The number column takes the cursor: a fresh opening with activities starts there, a return
// from an activity's worksheet starts on the next row's number (its description when that is the
// row for a new activity); Left at the start of a description goes to the number, but the row for
// a new activity has none; there only W is taken (it opens the activity), any other key beeps.
TEST_F(Activities_Keys, TheNumberColumnTakesTheCursor) {
  int beeps = 0;
  Beep_Hook() = [&beeps] { ++beeps; };
  struct Opening {
    const char* what;
    Int16 activities, returning, current;
    grid::Int32 col, row;
  };
  const Opening openings[] = {
      {"fresh, three activities", 3, 0, 0, 0, 1},
      {"fresh, none", 0, 0, 0, 1, 1},
      {"back from activity 2 of 3", 3, -1, 2, 0, 3},
      {"back from the last activity", 3, -1, 3, 1, 4},
  };
  for (const Opening& o : openings) {
    SCOPED_TRACE(o.what);
    Activities_With_K1(o.activities);
    gReturnToActivities = o.returning;
    gCurrentActivity = o.current;
    grid::FakeSpread g;
    Open_Activities_Window(g);
    EXPECT_EQ(g.ActiveCol(), o.col);
    EXPECT_EQ(g.ActiveRow(), o.row);
    gActivitiesWindowOpen = 0;
    gActivitiesGrid = nullptr;
  }
  gReturnToActivities = 0;
  Activities_With_K1(2);
  Open();
  ASSERT_EQ(grid_.ActiveCol(), 0);
  press('x');
  EXPECT_EQ(beeps, 1);
  EXPECT_FALSE(grid_.EditMode());
  EXPECT_EQ(text(0, 1), " 1 *");
  key(grid::vkDown);
  EXPECT_EQ(grid_.ActiveCol(), 0);
  EXPECT_EQ(grid_.ActiveRow(), 2);
  press('w');
  EXPECT_EQ(opened_, std::vector<grid::Int32>{2});
  key(grid::vkDown);
  EXPECT_EQ(grid_.ActiveCol(), 1) << "the row for a new activity is entered at its description";
  EXPECT_EQ(grid_.ActiveRow(), 3);
  ASSERT_TRUE(grid_.EditMode());
  key(grid::vkLeft);
  EXPECT_EQ(grid_.ActiveCol(), 1);
  EXPECT_EQ(grid_.ActiveRow(), 3);
  key(grid::vkUp);
  ASSERT_EQ(grid_.ActiveRow(), 2);
  ASSERT_TRUE(grid_.EditMode());
  key(grid::vkEnd);
  key(grid::vkLeft);
  EXPECT_EQ(grid_.ActiveCol(), 1) << "the caret moves within the description first";
  key(grid::vkHome);
  key(grid::vkLeft);
  EXPECT_EQ(grid_.ActiveCol(), 0);
  EXPECT_EQ(grid_.ActiveRow(), 2);
  EXPECT_EQ(events_.Help_Context(), 25) << "the number column keeps the description's help";
  Beep_Hook() = nullptr;
}

// The keys a cell cannot take beep: anything typed into an N/A answer, a fourth character of a PTP
// id or one outside 0 to ~, Backspace on an N/A PTP id, a 37th character of a description; other
// letters in an answer are ignored without a beep.
TEST_F(Activities_Keys, KeysACellCannotTakeBeep) {
  int beeps = 0;
  Beep_Hook() = [&beeps] { ++beeps; };
  Activities_With_K1(2);
  gActivityFlags(1, 5) = -1;  // activity 1: PTP N/A, so its id shows N/A
  gActivityFlags(2, 5) = 2;   // activity 2: a PTP with id
  gActivityPtpId(2) = 12;
  Set_Activity_Text(2, 1, std::string(36, 'D'));
  Fill_Activities_Grid();
  struct Case {
    const char* what;
    grid::Int32 col, row;
    std::vector<grid::Int16> keys;  // characters typed (8 Backspace)
    int beeps;
  };
  const std::vector<Case> cases = {
      {"a letter in an N/A answer", 8, 1, {'y'}, 1},
      {"another letter in a No answer", 3, 1, {'x'}, 0},
      {"Backspace on an N/A PTP id", 9, 1, {8}, 1},
      {"a character below 0 in a PTP id", 9, 2, {8, 8, 8, '#'}, 1},
      {"a fourth character of a PTP id", 9, 2, {8, 8, 8, 'A', 'B', 'C', 'D'}, 1},
      {"a 37th character of a description", 1, 2, {'E'}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    go(c.col, c.row);
    if (c.col == 1 && grid_.EditMode()) key(grid::vkEnd);
    beeps = 0;
    for (grid::Int16 k : c.keys) {
      if (k == 8) grid_.Key_Input(grid::vkBack, 0, 8);
      else press(static_cast<char>(k));
    }
    EXPECT_EQ(beeps, c.beeps);
    if (grid_.EditMode()) grid_.set_EditMode(false);
    gActivitiesWindowOpen = 0;
  }
  Beep_Hook() = nullptr;
}

namespace {

// The window reached and left: what the opening of an activity settles and opens, and where the
// close goes back to.
class Activities_Opening : public Activities_Keys {
 protected:
  void SetUp() override {
    Activities_Keys::SetUp();
    gMessages(273) = "48\n\nsaid";
  }
  void TearDown() override {
    gMessages(273).clear();
    gFromActivitiesForm = 0;
    gActivitiesOpenMode = 0;
    gActivitiesFromBatch = 0;
    gActivitiesFromList = 0;
    gActivitiesOpenedFromWs = 0;
    gOpenedFromBatch = 0;
    gPendingK1Line = gPendingActivity = gPendingActivityItem = 0;
    gWsPrintFlags.Erase();
    gItemFlags.Erase();
    Activities_Keys::TearDown();
  }
};

}  // namespace

// Opening a nonpassive activity without K-1 amounts prepares its K-1 worksheet, which takes the
// K-1 bit of the activities worksheet's print-list mark; the items of a publicly traded
// partnership lose their self-employment Types (message 273, once), the plan is marked changed,
// and the window is left without settling again.
TEST_F(Activities_Opening, OpeningAnActivitySettlesItAndOpensItsWorksheet) {
  Activities_With_K1(1);
  gActivityFlags(1, 4) = 2;  // a passive PTP with id 5 and items of every self-employment Type
  gActivityFlags(1, 5) = 2;
  gActivityFlags(1, 3) = 2;
  gActivityPtpId(1) = 5;
  const Int16 types[] = {12, 13, 14, 15, 3};
  for (Int16 s = 1; s <= 5; ++s) {
    gItemActivity(s) = 1;
    gItemFlags(s, 1) = types[s - 1];
  }
  gActivityItemCount = 5;
  gActivityCount = 2;  // activity 2: nonpassive, nothing entered yet
  Set_Activity_Text(2, 1, "Oak Partners LP");
  for (Int16 f = 1; f <= 7; ++f) gActivityFlags(2, f) = 1;
  Int16 ws28 = 28;
  gWsPrintFlags(Ws_List_Position(ws28)) = 3;
  Open();
  gPlanChanged = 0;
  gActivitiesChanged = 0;
  const Activity_Opening opened = Open_Activity_Item(2, 1);
  EXPECT_TRUE(opened.opened);
  // The nonpassive activity goes in front of the passive one: it opens as activity 1. (The
  // calculation of the fixture's plan may add its own messages.)
  const std::vector<Int16> shown = messages();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), 273), 1);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), 259), 1);
  const Int16 now[] = {1, 2, 1, 2, 3};
  for (Int16 s = 1; s <= 5; ++s) EXPECT_EQ(gItemFlags(s, 1), now[s - 1]) << "slot " << s;
  ASSERT_EQ(gCurrentActivity, 1);
  std::string d;
  Get_Activity_Text(1, 1, d);
  EXPECT_EQ(d, "Oak Partners LP");
  EXPECT_NE(gActivityK1Block(1), 0);
  EXPECT_EQ(gWsPrintFlags(213 + 1), 2) << "the K-1 worksheet's bit alone";
  EXPECT_NE(gPlanChanged, 0);
  EXPECT_EQ(gActivitiesChanged, 0);
  EXPECT_EQ(gCurrentWorksheet, 213 + 1);
  EXPECT_NE(gFromActivitiesForm, 0) << "the activities window goes without settling";
}

// A row whose first answers are missing does not open: the cursor is sent towards the missing
// answer (the Passive or MAPRRA column when that one is blank); a PTP without id sends it to the
// PTP column. Both the keys and the number column's click go the same way.
TEST_F(Activities_Opening, ARefusedOpeningSendsTheCursorToTheMissingAnswer) {
  Activities_With_K1(2);
  gActivityFlags(2, 5) = 2;  // a PTP without its id
  gActivityPtpId(2) = 0;
  struct Case {
    const char* what;
    grid::Int32 row, col;
    Int16 blank_flag;
    Int16 message;
    grid::Int32 cursor_col;
  };
  const Case cases[] = {
      {"Passive or MAPRRA blank", 1, 1, 4, 618, 2},
      {"Pre-Enactment blank, from the PTP Id.", 1, 9, 2, 618, 7},
      {"Pre-Enactment blank, from a flag", 1, 3, 2, 618, 4},
      {"a PTP without id", 2, 9, 0, 295, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shown_Message_Log().clear();
    gFromActivitiesForm = 0;
    Open();
    go(c.col, c.row);
    if (c.blank_flag) gActivityFlags(c.row, c.blank_flag) = 0;
    Shown_Message_Log().clear();
    EXPECT_FALSE(events_.Open_Item(c.row));
    EXPECT_EQ(messages(), std::vector<Int16>{c.message});
    EXPECT_EQ(grid_.ActiveCol(), c.cursor_col);
    EXPECT_EQ(grid_.ActiveRow(), c.row);
    EXPECT_EQ(gFromActivitiesForm, 0);
    if (c.blank_flag) gActivityFlags(c.row, c.blank_flag) = 1;
    gActivitiesWindowOpen = 0;
  }
}

// With the gradient background a click on a row's number opens its activity after the commit;
// without it the click does nothing; a click beyond the row for a new activity does nothing.
TEST_F(Activities_Opening, AClickOnARowNumberOpensItsActivity) {
  const basic::Int16 gradient = gGradientBackground;
  Activities_With_K1(2);
  for (basic::Int16 on : {basic::True, basic::Int16{0}}) {
    gGradientBackground = on;
    opened_.clear();
    Open();
    grid_.Mouse_Release(grid::mbLeft, 0, 100, static_cast<float>(grid_.RowHeight(0) + grid_.RowHeight(1) * 1.5));
    events_.Click(0, 5);
    EXPECT_EQ(opened_, on ? std::vector<grid::Int32>{2} : std::vector<grid::Int32>{}) << on;
    gActivitiesWindowOpen = 0;
  }
  gGradientBackground = gradient;
}

// The close request keeps the window while the active row's activity is a PTP without id; any
// other row lets it go. The close then goes back to where the window was reached from: the K-1
// line listing while activities are left, the batch input when that listing has none left.
TEST_F(Activities_Opening, TheCloseRefusesAPtpWithoutIdAndGoesBackWhereItCameFrom) {
  Activities_With_K1(2);
  gActivityFlags(2, 5) = 2;
  gActivityPtpId(2) = 0;
  Open();
  go(3, 2);
  Shown_Message_Log().clear();
  EXPECT_FALSE(Activities_Window_Query_Unload(grid_));
  EXPECT_EQ(messages(), std::vector<Int16>{295});
  go(3, 1);
  gCurrentActivity = 1;
  EXPECT_TRUE(Activities_Window_Query_Unload(grid_));
  EXPECT_EQ(gCurrentActivity, 0);
  gActivityPtpId(2) = 7;

  struct Case {
    const char* what;
    Int16 activities;  // left at the close
    Int16 from_batch;
    Int16 opened_from;  // the worksheet gone back to
  };
  const Case cases[] = {
      {"activities left: the listing again", 2, -1, 44},
      {"no activity left, reached from the batch input", 0, -1, 30},
      {"no activity left, reached from a worksheet", 0, 0, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gCurrentCell.Worksheet = 44;
    gActivitiesOpenMode = 2;
    gOpenedFromBatch = c.from_batch;
    gAnalysisTarget(0) = 6;
    gAnalysisTarget(1) = 3;
    gActivitiesFromList = -1;
    gCurrentActivity = 1;
    grid::FakeSpread g;
    Open_Activities_Window(g);
    EXPECT_EQ(g.ActiveRow(), 1) << "the activity of the listing line";
    // The listing loses the focus and goes: the window returns to the listing's worksheet.
    gActivitiesReturnWs = 6;
    // Activities that hold nothing any more are dropped by the close.
    for (Int16 a = 1; a <= gActivityCount && c.activities == 0; ++a) Free_K1_Block(a);
    Close_Activities_Window();
    EXPECT_EQ(gActivitiesFromList, 0);
    Bring_Back_After_Activities();
    EXPECT_EQ(gActivitiesOpenedFromWs, c.opened_from);
    EXPECT_EQ(gActivitiesOpenMode, 0);
    if (c.activities == 0) Activities_With_K1(2);
  }
}

// Opening an activity gives its item worksheet the print-list mark of the activities worksheet
// only when the activity is new: a passive activity that has a K-1 worksheet and no item yet gets
// its first item and keeps the mark of its K-1 worksheet.
TEST_F(Activities_Opening, OnlyANewPassiveActivityTakesTheItemWorksheetsPrintMark) {
  Activities_With_K1(1);
  gActivityFlags(1, 4) = 2;  // passive, with K-1 amounts and no item
  gActivityFlags(1, 3) = 2;
  Int16 ws28 = 28;
  gWsPrintFlags(Ws_List_Position(ws28)) = 3;  // the activities worksheet prints both kinds
  gWsPrintFlags(213 + 1) = 2;                 // the activity's K-1 worksheet is printed, its items not
  Open();
  ASSERT_TRUE(Open_Activity_Item(1, 0).opened);
  Find_Item_Of_Activity(1);
  EXPECT_NE(gFoundItemSlot, 0) << "the activity has its first item";
  EXPECT_EQ(gWsPrintFlags(213 + 1), 2) << "the K-1 worksheet's mark alone, as it was";

  // A passive activity typed into the row for a new activity.
  gFromActivitiesForm = 0;
  Set_Activity_Text(2, 1, "Elm Street rental");
  for (Int16 f = 1; f <= 7; ++f) gActivityFlags(2, f) = 1;
  gActivityFlags(2, 4) = 2;
  gActivityFlags(2, 3) = 2;
  ASSERT_TRUE(Open_Activity_Item(2, 0).opened);
  EXPECT_EQ(gActivityCount, 2);
  EXPECT_EQ(gWsPrintFlags(213 + 2), 1) << "the item worksheet's mark of the activities worksheet";
}

// While the cursor is on a Yes / No cell, its list has the answer selected (" No" first, "Yes"
// second, none for a blank answer), so that the list drops open on it.
TEST_F(Activities_Keys, TheFlagListDropsOpenOnTheAnswer) {
  Activities_With_K1(1);
  gActivityFlags(1, 4) = 2;  // Passive Yes
  gActivityFlags(1, 7) = 2;  // Trade or Business Yes
  gActivityFlags(1, 2) = 0;  // Pre-Enactment blank
  Open();
  struct Case {
    Int16 col;
    const char* value;
  };
  const Case cases[] = {{2, "1"}, {3, "0"}, {5, "1"}, {6, "-1"}, {7, "0"}};
  for (const Case& c : cases) {
    go(c.col, 1);
    ASSERT_EQ(grid_.CellAt(c.col, 1).cell_type, grid::CellTypeComboBox) << c.col;
    EXPECT_EQ(grid_.CellAt(c.col, 1).value, c.value) << c.col;
  }
}

// Entering the type columns of an activity whose type is still blank fills in the blank-activity
// defaults without counting as a change of the activities.
TEST_F(Activities_Keys, TheBlankActivityDefaultsAreNoChange) {
  Activities_With_K1(1);
  for (Int16 f = 1; f <= 7; ++f) gActivityFlags(1, f) = 0;
  Open();
  gActivitiesChanged = 0;
  go(3, 1);
  EXPECT_EQ(gActivityFlags(1, 4), 1);
  EXPECT_EQ(gActivityFlags(1, 1), -1);
  EXPECT_EQ(text(2, 1), " No");
  EXPECT_EQ(gActivitiesChanged, 0);
}

// A description of 36 characters takes no further character, also when part of it is selected;
// the PTP id takes no fourth.
TEST_F(Activities_Keys, AFullDescriptionTakesNoMoreCharactersOverASelection) {
  std::vector<int> beeps;
  Beep_Hook() = [&beeps] { beeps.push_back(1); };
  Activities_With_K1(1);
  gActivityFlags(1, 5) = 2;  // PTP Yes
  gActivityPtpId(1) = Decode_Compact_Number("123");
  const std::string full(36, 'x');
  Set_Activity_Text(1, 1, full);
  Open();
  go(1, 1);
  ASSERT_TRUE(grid_.EditMode());
  grid_.set_SelStart(0);
  grid_.set_SelLength(5);
  press('y');
  EXPECT_EQ(text(1, 1), full);
  go(9, 1);
  ASSERT_TRUE(grid_.EditMode());
  grid_.set_SelStart(0);
  grid_.set_SelLength(1);
  press('C');
  EXPECT_EQ(text(9, 1), "123");
  EXPECT_EQ(beeps.size(), 2u);
  Beep_Hook() = nullptr;
}

// Combine from the row for a new activity first leaves that row for the last activity's row, as a
// move up does: what was typed into it, which holds nothing, goes.
TEST_F(Activities_Keys, CombineFromTheNewRowLeavesItForTheLastActivity) {
  Activities_With_K1(2);
  // Ctrl+C runs the Combine command as the window does: the cell committed in place, then the
  // command (its dialog cancelled here).
  events_.Set_Combine([this] {
    events_.Commit(grid_.ActiveCol(), grid_.ActiveRow());
    Combine_Activities_Command(grid_, [] { gCombineFrom = gCombineInto = 0; },
                               [this](grid::Int32 col, grid::Int32 row) { return events_.Go_To(col, row); });
  });
  Open();
  go(1, 3);
  typed("Maple");
  key('C', grid::ssCtrl);
  EXPECT_EQ(grid_.ActiveRow(), 2);
  EXPECT_EQ(grid_.ActiveCol(), 1);
  EXPECT_EQ(text(1, 3), "");
  std::string d;
  Get_Activity_Text(3, 1, d);
  EXPECT_EQ(d, "") << "the row for a new activity keeps nothing of what was typed";
  EXPECT_EQ(gActivityCount, 2);
}
