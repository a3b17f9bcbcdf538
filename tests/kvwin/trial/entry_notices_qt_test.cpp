// The notices that follow a typed entry, in the real program on a new plan: an amount typed in a
// custom subworksheet counts for the row the subworksheet feeds, as one typed on the row itself.
//
// A gain entered for 2003 may hold gains from before May 6, 2003, when the rates changed: its
// first amount in a 2003 column is told, whether typed there or copied over all the columns.
//
// Capital Gains and Losses rows 12 and 13 (the short-term loss carryover) take their amount from
// the years before the plan; in a new plan Capital Loss Carryovers holds none, so the first
// amount typed for the first year is told (the preparer checks the carryover's source).
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <string>
#include <vector>

#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCUSTOM.h"
#include "kvwin/plan/Assumptions_Frm.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "tests/kvwin/trial/box_answerer.h"
#include "tests/kvwin/trial/preparer.h"

namespace entry_notices {

using preparer::Hands;

constexpr int kCarryoverFirstPart = 12;   // Capital Gains and Losses
constexpr int kCarryoverSecondPart = 13;

// The Assumptions dialog a new plan opens with, taken with OK.
void Take_Assumptions(Hands& u) {
  u.On_Modal([&u](QWidget* modal) {
    auto* dialog = qobject_cast<Assumptions_Frm*>(modal);
    if (!dialog) {
      Take_Assumptions(u);  // a message box, answered by the box answerer
      return;
    }
    QTest::mouseClick(dialog->OK_But, Qt::LeftButton);
  });
}

// Every box answered as it comes, then File > New Client File with its Assumptions dialog taken.
void New_Plan(Hands& u, preparer::Boxes& boxes) {
  preparer::Answer_Boxes(u.Main(), boxes);
  u.New_Client_File();
  Take_Assumptions(u);
  u.Pause(300);
}

size_t Carryover_Notices(const preparer::Boxes& boxes, size_t from) {
  size_t n = 0;
  for (size_t i = from; i < boxes.notices.size(); ++i)
    if (boxes.notices[i].find("Capital Loss carryovers") != std::string::npos) ++n;
  return n;
}

// Text to the focused widget, a key at a time.
void Keys(Hands& u, const char* text) {
  for (const char* c = text; *c; ++c) {
    QTest::keyClicks(u.Keyboard(), QString(QChar(*c)));
    u.Pause(30);
  }
  u.Pause(60);
}

class EntryNotices : public preparer::Program_Test {};

// Row 13 typed on, row 12 through W and its subworksheet's first row: each tells the empty
// carryover once.
TEST_F(EntryNotices, AnAmountTypedInACustomSubworksheetOfACarryoverRowIsToldAsOneOnTheRow) {
  struct Road {
    const char* name;
    int row;
    bool through_subworksheet;
    size_t notices = 0;
    double parent = -1;
  };
  std::vector<Road> roads = {{"typed on the row", kCarryoverSecondPart, false},
                             {"typed in its custom subworksheet", kCarryoverFirstPart, true}};
  preparer::Boxes boxes;
  const int code = Run("", [&](Hands& u) {
    New_Plan(u, boxes);
    u.Open_From_List("Capital Gains and Losses");
    ASSERT_EQ(u.Title().find("Capital Gains and Losses"), 0u) << u.Title();
    for (Road& road : roads) {
      ASSERT_EQ(u.Title().find("Capital Gains and Losses"), 0u) << road.name << ": " << u.Title();
      u.Go_To(road.row, 1);
      const size_t before = boxes.notices.size();
      if (road.through_subworksheet) {
        u.Key(Qt::Key_W);
        u.Pause(300);
        EXPECT_NE(u.Title().find("Capital Gains and Losses"), 0u) << "the new subworksheet is active";
        // A click into the new window's first caption, where its cursor stands; a caption, then
        // the amount in the first column.
        u.Front();
        u.Click_Cell(1, 2);
        Keys(u, "carried");
        QTest::keyClick(u.Keyboard(), Qt::Key_Right);
        u.Pause(100);
        Keys(u, "1500");
        QTest::keyClick(u.Keyboard(), Qt::Key_Return);
        u.Pause(300);
        u.Picture("carryover-subworksheet.png");
        u.Key(Qt::Key_Escape);
        u.Pause(300);
      } else {
        u.Type("1500");
        u.Pause(300);
      }
      road.notices = Carryover_Notices(boxes, before);
      road.parent = Cell_Value(4, static_cast<Int16>(road.row), 1);
    }
    u.Picture("carryover-notice-after-subworksheet.png");
  });
  EXPECT_EQ(code, 0);
  for (const Road& road : roads) {
    EXPECT_EQ(std::fabs(road.parent), 1500) << road.name;
    EXPECT_EQ(road.notices, 1u) << road.name;
  }
}

// A capital loss carryover reduces the net gain of its term (Schedule D, lines 6 and 7 for the
// short term, 14 and 15 for the long term: the carryover from the Capital Loss Carryover Worksheet
// is entered in parentheses and combined with the year's gains). A preparer types it as the
// worksheet gives it, a positive 1,500, on the carryover row or in a custom subworksheet made with
// W on the row; each road leaves the row at (1,500). Short term on Capital Gains and Losses (row
// 12 typed, row 14 through W), long term on Long-Term Gain Groups (row 19 typed, row 21 through
// W): nothing else entered, so line 7 is (3,000) = (1,500) + (1,500) and line 15 the same.
TEST_F(EntryNotices, ACapitalLossCarryoverReducesTheNetGainWhetherTypedOnItsRowOrInItsSubworksheet) {
  struct Road {
    const char* name;
    const char* list_title;
    Int16 ws, row;
    bool through_subworksheet;
    double stored = 0;
  };
  std::vector<Road> roads = {
      {"short term, typed on the row", "Capital Gains and Losses", 4, 12, false},
      {"short term, typed in its custom subworksheet", "Capital Gains and Losses", 4, 14, true},
      {"long term, typed on the row", "Long-Term Gain Groups", 92, 19, false},
      {"long term, typed in its custom subworksheet", "Long-Term Gain Groups", 92, 21, true}};
  double net_short = 0, net_long = 0;
  preparer::Boxes boxes;
  const int code = Run("", [&](Hands& u) {
    New_Plan(u, boxes);
    for (Road& road : roads) {
      u.Open_From_List(road.list_title);
      ASSERT_EQ(u.Title().find(road.list_title), 0u) << road.name << ": " << u.Title();
      u.Go_To(road.row, 1);
      if (road.through_subworksheet) {
        u.Key(Qt::Key_W);
        u.Pause(300);
        EXPECT_NE(u.Title().find(road.list_title), 0u) << road.name << ": the new subworksheet is active";
        u.Front();
        u.Click_Cell(1, 2);
        Keys(u, "carried");
        QTest::keyClick(u.Keyboard(), Qt::Key_Right);
        u.Pause(100);
        Keys(u, "1500");
        QTest::keyClick(u.Keyboard(), Qt::Key_Return);
        u.Pause(300);
        u.Key(Qt::Key_Escape);
        u.Pause(300);
      } else {
        u.Type("1500");
        u.Pause(300);
      }
      road.stored = Cell_Value(road.ws, road.row, 1);
    }
    net_short = Cell_Value(4, 17, 1);
    net_long = Cell_Value(4, 51, 1);
    u.Picture("capital-loss-carryovers.png");
  });
  EXPECT_EQ(code, 0);
  for (const Road& road : roads) EXPECT_EQ(road.stored, -1500) << road.name;
  EXPECT_EQ(net_short, -3000) << "Schedule D line 7";
  EXPECT_EQ(net_long, -3000) << "Schedule D line 15";
}

// From 2013 the second part of a short-term carryover is a signed share of the first part: the
// split the program carries itself may leave it above 0, and it is kept as typed. A second part
// with no first part is a split the preparer should check, and the plan tells so.
TEST_F(EntryNotices, ASecondPartOfACarryoverLargerThanTheFirstIsKeptAndTold) {
  double second = 0, net_short = 0;
  size_t told = 0;
  preparer::Boxes boxes;
  const int code = Run("", [&](Hands& u) {
    New_Plan(u, boxes);
    u.Open_From_List("Capital Gains and Losses");
    ASSERT_EQ(u.Title().find("Capital Gains and Losses"), 0u) << u.Title();
    u.Go_To(kCarryoverSecondPart, 1);
    u.Type("1500");
    u.Pause(300);
    second = Cell_Value(4, kCarryoverSecondPart, 1);
    net_short = Cell_Value(4, 17, 1);
    for (const std::string& notice : boxes.notices)
      if (notice.find("second part of a capital loss carryover is larger") != std::string::npos) ++told;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(second, 1500);
  EXPECT_EQ(net_short, 1500);
  EXPECT_GE(told, 1u);
}

// A new plan of one case, 2002 to 2004, on Section 1231 Gains and Losses: 500 typed in the 2003
// column of Nonpassive - Other Gain (Loss), and 700 typed with A (the amount over all the columns)
// in the 2002 column of Nonpassive 1231 Gain (Loss). Each is told once.
TEST_F(EntryNotices, AGainOf2003IsToldWhetherTypedInItsColumnOrCopiedOverAllColumns) {
  struct Road {
    const char* name;
    int row, column;
    const char* keys;
    size_t notices = 0;
    double in_2003 = -1;
  };
  std::vector<Road> roads = {{"typed in the 2003 column", 23, 2, "500"},
                             {"copied over all the columns", 2, 1, "700a"}};
  int first_year = 0;
  preparer::Boxes boxes;
  const int code = Run("", [&](Hands& u) {
    preparer::Answer_Boxes(u.Main(), boxes);
    u.New_Client_File();
    u.On_Modal([&](QWidget* modal) {
      auto* dialog = qobject_cast<Assumptions_Frm*>(modal);
      ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
      for (auto [combo, wanted] : {std::pair{dialog->Assump_Cmb[1], 1}, std::pair{dialog->Assump_Cmb[2], 3},
                                   std::pair{dialog->Assump_Cmb[3], 2002}})
        for (int i = 0; i < 40 && combo->currentText().toInt() != wanted; ++i)
          QTest::keyClick(combo, combo->currentText().toInt() < wanted ? Qt::Key_Down : Qt::Key_Up);
      QTest::mouseClick(dialog->OK_But, Qt::LeftButton);
    });
    u.Menu_Command('A');
    u.Pause(300);
    first_year = gFirstYear;
    u.Open_From_List("Section 1231 Gains and Losses");
    ASSERT_EQ(u.Title().find("Section 1231 Gains and Losses"), 0u) << u.Title();
    // The preparer clicks into the window the list opened, which takes the keyboard.
    u.Front();
    u.Click_Cell(2, 2);
    u.Pause(200);
    for (Road& road : roads) {
      u.Front();
      u.Click_Cell(road.column + 1, road.row + 1);
      EXPECT_EQ(u.Row(), road.row);
      EXPECT_EQ(u.Column(), road.column);
      const size_t before = boxes.notices.size();
      Keys(u, road.keys);
      QTest::keyClick(u.Keyboard(), Qt::Key_Return);
      u.Pause(300);
      for (size_t i = before; i < boxes.notices.size(); ++i)
        if (boxes.notices[i].find("entered for 2003") != std::string::npos) ++road.notices;
      road.in_2003 = Cell_Value(18, static_cast<Int16>(road.row), 2);
    }
    u.Picture("gain-of-2003-notices.png");
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(first_year, 2002);
  for (const Road& road : roads) {
    EXPECT_NE(road.in_2003, 0) << road.name;
    EXPECT_EQ(road.notices, 1u) << road.name;
  }
}

// A new plan of one case, 2002 to 2004, with a passive rental: its first item holds 500 in the
// 2003 column of its first amount row while it is of an ordinary type, which tells nothing. The
// item's type chosen from its list afterwards tells the 2003 gain only for the types whose rates
// changed on May 6, 2003 (the other section 1231, short-term, other long-term and other casualty
// gains), and names the row the item's amount belongs on.
TEST_F(EntryNotices, AnItemWhoseTypeBecomesAGainOf2003IsTold) {
  struct Choice {
    const char* type;  // the item's type chosen from its list
    size_t notices = 0;
    std::string shown;
  };
  std::vector<Choice> choices = {{"Ord Property Disp G/L", 0, {}}, {"Other LTG/L", 0, {}}};
  double amount = -1;
  preparer::Boxes boxes;
  const int code = Run("", [&](Hands& u) {
    preparer::Answer_Boxes(u.Main(), boxes);
    u.New_Client_File();
    u.On_Modal([&](QWidget* modal) {
      auto* dialog = qobject_cast<Assumptions_Frm*>(modal);
      ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
      for (auto [combo, wanted] : {std::pair{dialog->Assump_Cmb[1], 1}, std::pair{dialog->Assump_Cmb[2], 3},
                                   std::pair{dialog->Assump_Cmb[3], 2002}})
        for (int i = 0; i < 40 && combo->currentText().toInt() != wanted; ++i)
          QTest::keyClick(combo, combo->currentText().toInt() < wanted ? Qt::Key_Down : Qt::Key_Up);
      QTest::mouseClick(dialog->OK_But, Qt::LeftButton);
    });
    u.Menu_Command('A');
    u.Pause(300);
    // Worksheets > Individual Activities: a rental described and answered, opened with W.
    u.Menu('W', 'I');
    u.Pause(300);
    Keys(u, "rental");
    QTest::keyClick(u.Keyboard(), Qt::Key_Return);
    for (const char* answer : {"Y", "Y", "N", "N", "N", "N", "N"}) {
      Keys(u, answer);
      QTest::keyClick(u.Keyboard(), Qt::Key_Return);
      u.Pause(60);
    }
    Keys(u, "w");
    u.Pause(400);
    Worksheet_Frm* items = u.Active();
    ASSERT_NE(items, nullptr);
    u.Picture("item-type-2003-opened.png");
    // The item described (a click into its caption cell); its type is then an ordinary one.
    u.Front();
    u.Click_Cell(1, 7);
    Keys(u, "shares");
    QTest::keyClick(u.Keyboard(), Qt::Key_Return);
    u.Pause(200);
    u.Front();
    u.Click_Cell(3, 10);
    EXPECT_EQ(u.Row(), 9);
    EXPECT_EQ(u.Column(), 2);
    const size_t before_amount = boxes.notices.size();
    Keys(u, "500");
    QTest::keyClick(u.Keyboard(), Qt::Key_Return);
    u.Pause(300);
    amount = Cell_Value(84, 9, 2);
    for (size_t i = before_amount; i < boxes.notices.size(); ++i)
      EXPECT_EQ(boxes.notices[i].find("entered for 2003"), std::string::npos) << "an ordinary item";
    for (Choice& choice : choices) {
      u.Front();
      u.Click_Cell(1, 8);
      EXPECT_EQ(u.Row(), 7);
      EXPECT_EQ(u.Column(), 0);
      const size_t before = boxes.notices.size();
      // F4 drops the type list; the arrows walk it to the type, Enter takes it and the next Enter
      // leaves the cell.
      QTimer::singleShot(200, [&choice] {
        auto* list = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!list) return;
        for (int i = 0; i < 20; ++i) {
          QAction* at = list->activeAction();
          if (at && at->text().contains(choice.type)) break;
          QTest::keyClick(list, Qt::Key_Down);
        }
        QTest::keyClick(list, Qt::Key_Return);
      });
      QTest::keyClick(u.Keyboard(), Qt::Key_F4);
      u.Pause(400);
      choice.shown = u.Shown(7, 0);
      QTest::keyClick(u.Keyboard(), Qt::Key_Return);
      u.Pause(400);
      for (size_t i = before; i < boxes.notices.size(); ++i)
        if (boxes.notices[i].find("entered for 2003") != std::string::npos) ++choice.notices;
    }
    u.Picture("item-type-2003-told.png");
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(amount, 500);
  ASSERT_EQ(choices.size(), 2u);
  EXPECT_NE(choices[0].shown.find("Ord Property Disp G/L"), std::string::npos) << choices[0].shown;
  EXPECT_EQ(choices[0].notices, 0u) << "an ordinary disposition is no gain of 2003";
  EXPECT_NE(choices[1].shown.find("Other LTG/L"), std::string::npos) << choices[1].shown;
  EXPECT_EQ(choices[1].notices, 1u) << "the 2003 amount of an item become a long-term gain";
}

}  // namespace entry_notices
