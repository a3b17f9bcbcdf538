// The dialogs of the state specifications mode with the real program and a preparer's keys, each
// key sent to the widget that has the focus: the "Spec Assumptions" dialog's year box, the schedule
// list and the rate schedule editor it opens, on the sample plan's Oregon resident specification.
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <iostream>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kvwin/forms/ES1040_Frm.h"
#include "kvwin/forms/W4_Form_Frm.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVSHELL_qt.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/specs/Schedule_Frm.h"
#include "kvwin/specs/State_Frm.h"
#include "kvwin/startup/Colors_Frm.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "platform/forms/forms.h"
#include "platform/forms/forms_qt.h"
#include "platform/grid/Spread_qt.h"
#include "tests/kvwin/trial/box_answerer.h"
#include "tests/kvwin/trial/preparer.h"

namespace spec_dialog_keys {

using preparer::Answer_Boxes;
using preparer::Boxes;
using preparer::Hands;

QWidget* Focus() { return QApplication::focusWidget(); }

void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  ASSERT_NE(Focus(), nullptr);
  QTest::keyClick(Focus(), key, mods);
  QTest::qWait(80);
}

bool Saw(const Boxes& boxes, const std::string& text) {
  return std::any_of(boxes.notices.begin(), boxes.notices.end(),
                     [&](const std::string& n) { return n.find(text) != std::string::npos; });
}

// The Close of the mode's menu bar, by its access key.
void Leave_The_Mode(Hands& u) {
  u.Shortcut(Qt::Key_C, Qt::AltModifier);
  u.Pause(400);
  EXPECT_EQ(gSpecMode, 0);
}

class Spec_Dialog_Keys : public preparer::Program_Test {
 protected:
  std::string Sample() {
    const std::string plan = dir_ + "SAMPLE.KV";
    std::filesystem::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", plan);
    return plan;
  }
};

// The year box takes digits only, a fifth digit replacing the fourth; a year before 1984 is refused
// with message 646 when the box is left, and the year the dialog opened with comes back.
TEST_F(Spec_Dialog_Keys, TheYearBoxTakesDigitsAndRefusesAnEarlyYear) {
  Boxes boxes;
  std::string opened_with, after_typing, after_refusal, focus_after_refusal;
  bool refused = false, dialog_came = false;
  Run(Sample(), [&](Hands& u) {
    Answer_Boxes(u.Main(), boxes);
    u.Menu('O', 'R');
    u.Pause(300);
    ASSERT_NE(gSpecMode, 0);
    u.On_Modal([&](QWidget* dialog) {
      dialog_came = true;
      EXPECT_TRUE(QTest::qWaitForWindowActive(dialog, 1000));
      auto* year = dialog->findChild<QComboBox*>("Assump_Cmb_1");
      ASSERT_NE(year, nullptr);
      // From the description, Down goes to the year box.
      Key(Qt::Key_Down);
      EXPECT_TRUE(Focus() == year || Focus() == year->lineEdit());
      opened_with = year->currentText().toStdString();
      year->lineEdit()->end(false);
      for (int i = 0; i < 4; ++i) Key(Qt::Key_Backspace);
      QTest::keyClicks(Focus(), "1983x5");
      u.Pause();
      after_typing = year->currentText().toStdString();
      for (int i = 0; i < 4; ++i) Key(Qt::Key_Backspace);
      QTest::keyClicks(Focus(), "1983");
      u.Pause();
      const size_t before = boxes.notices.size();
      Key(Qt::Key_Tab);
      u.Pause(300);
      refused = boxes.notices.size() > before && Saw(boxes, "The beginning year must be 1984 or later.");
      after_refusal = year->currentText().toStdString();
      // The control the dialog gives the keys to once the message has gone.
      focus_after_refusal = dialog->focusWidget() ? dialog->focusWidget()->objectName().toStdString() : "";
      preparer::Press(dialog, "Cancel");
    });
    u.Menu_Command('A');
    u.Pause(300);
    Leave_The_Mode(u);
  });
  EXPECT_TRUE(dialog_came);
  EXPECT_TRUE(boxes.errors.empty());
  EXPECT_EQ(opened_with, "2016");  // the sample's Oregon specification begins with 2016
  EXPECT_EQ(after_typing, "1985");  // the x is swallowed, the 5 replaces the fourth digit
  EXPECT_TRUE(refused);
  EXPECT_EQ(after_refusal, opened_with);
  EXPECT_EQ(focus_after_refusal, "Assump_Cmb_1");
}

// The two switches of the itemized limits the limitation reads besides its own switch and the fixed
// threshold carry their names on Resident Spec: Itemized Limits, as on the nonresident worksheet:
// the limitation measured on the state adjusted gross income (row 2), and the threshold indexed
// from 1990 after 2012 (row 4).
TEST_F(Spec_Dialog_Keys, TheItemizedLimitSwitchesCarryTheirNames) {
  Boxes boxes;
  std::string captions[2];
  Run(Sample(), [&](Hands& u) {
    Answer_Boxes(u.Main(), boxes);
    u.Menu('O', 'R');
    u.Pause(300);
    ASSERT_NE(gSpecMode, 0);
    u.Open_From_List("Resident Spec: Itemized Limits");
    captions[0] = u.Shown(2, 0);
    captions[1] = u.Shown(4, 0);
    Leave_The_Mode(u);
  });
  EXPECT_TRUE(boxes.errors.empty());
  EXPECT_NE(captions[0].find("Limitation from State AGI"), std::string::npos) << captions[0];
  EXPECT_NE(captions[1].find("1990-Indexed Threshold After 2012"), std::string::npos) << captions[1];
}

// More years given in the "Spec Assumptions" dialog: the open specification worksheet is laid out again at once with
// a column for each year of the new span (it kept its three columns until it was opened again).
TEST_F(Spec_Dialog_Keys, MoreYearsInSpecAssumptionsGiveTheOpenWorksheetTheirColumns) {
  Boxes boxes;
  int columns_before = 0, columns_after = 0;
  std::string last_header;
  bool dialog_came = false;
  Run(Sample(), [&](Hands& u) {
    Answer_Boxes(u.Main(), boxes);
    u.Menu('O', 'R');
    u.Pause(300);
    ASSERT_NE(gSpecMode, 0);
    u.Open_From_List("Resident Spec: Main Switches");
    Worksheet_Frm* frm = u.Active();
    ASSERT_NE(frm, nullptr);
    columns_before = frm->Form().Grid().MaxCols();
    u.On_Modal([&](QWidget* dialog) {
      dialog_came = true;
      EXPECT_TRUE(QTest::qWaitForWindowActive(dialog, 1000));
      // Alt+N, the number of years; 5 chooses five years (the sample's Oregon specification has 3).
      Key(Qt::Key_N, Qt::AltModifier);
      EXPECT_EQ(Focus(), dialog->findChild<QComboBox*>("Assump_Cmb_2"));
      QTest::keyClicks(Focus(), "5");
      u.Pause();
      preparer::Press(dialog, "OK");
    });
    u.Menu_Command('A');
    u.Pause(500);
    frm = u.Active();
    ASSERT_NE(frm, nullptr);
    const grid::SpreadModel& g = frm->Form().Grid();
    columns_after = g.MaxCols();
    for (int row = 0; row <= 2 && last_header.empty(); ++row) g.GetText(columns_after, row, last_header);
    Leave_The_Mode(u);
  });
  EXPECT_TRUE(dialog_came);
  EXPECT_TRUE(boxes.errors.empty());
  EXPECT_EQ(columns_after, columns_before + 2);
  EXPECT_EQ(last_header.substr(0, last_header.find_last_not_of(' ') + 1), "2020");  // 2016 to 2020
}

// The recent files after the mode: entry 1 and each entry after it as long as none is empty. With
// an empty second entry, the third stays hidden although it has a file.
TEST_F(Spec_Dialog_Keys, LeavingTheModeShowsTheRecentFilesUpToTheFirstEmptyEntry) {
  const std::string plan = Sample(), other = dir_ + "OTHER.KV";
  std::filesystem::copy_file(plan, other);
  std::ofstream(dir_ + "data/KV.INI", std::ios::binary | std::ios::app)
      << "File_1=&1 " << plan << "\r\nFile_3=&3 " << other << "\r\n";
  Boxes boxes;
  std::vector<std::string> after;
  Run(plan, [&](Hands& u) {
    Answer_Boxes(u.Main(), boxes);
    u.Menu('O', 'R');
    u.Pause(300);
    ASSERT_NE(gSpecMode, 0);
    Leave_The_Mode(u);
    // The File menu as it drops down: its recent-file entries shown.
    u.Front();
    QTest::keyClick(u.Keyboard(), 'F', Qt::AltModifier);
    u.Pause();
    auto* file = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(file, nullptr);
    for (QAction* a : file->actions())
      if (a->isVisible() && a->text().size() > 2 && a->text()[0] == '&' && a->text()[1].isDigit())
        after.push_back(a->text().toStdString());
    file->close();
  });
  EXPECT_TRUE(boxes.errors.empty());
  EXPECT_EQ(after, (std::vector<std::string>{"&1 " + plan}));
}

struct Cursor {
  int col = 0, row = 0;
  bool operator==(const Cursor& o) const { return col == o.col && row == o.row; }
};
std::ostream& operator<<(std::ostream& os, const Cursor& c) { return os << "(" << c.col << ", " << c.row << ")"; }

// The schedule list shows each description whole and opens the first schedule's rate editor with Edit; in the editor one press of
// Down, Right and Enter each moves the cursor one step (over the limits and percents), and Escape
// closes it as OK does. The list's cursor then stands on the next row's Year, and Escape closes the
// list as Close does.
TEST_F(Spec_Dialog_Keys, TheScheduleEditorMovesOnOnePressAndEscapeClosesBoth) {
  Boxes boxes;
  std::vector<Cursor> moves;
  std::vector<std::string> cut;  // descriptions the list cuts
  bool editor_came = false, editor_open_after_escape = true, list_open_after_escape = true;
  Cursor list_after_edit;
  Run(Sample(), [&](Hands& u) {
    Answer_Boxes(u.Main(), boxes);
    u.Menu('O', 'R');
    u.Pause(300);
    ASSERT_NE(gSpecMode, 0);
    u.On_Modal([&](QWidget* list_window) {
      auto* list = qobject_cast<State_Frm*>(list_window);
      ASSERT_NE(list, nullptr) << list_window->objectName().toStdString();
      EXPECT_TRUE(QTest::qWaitForWindowActive(list, 1000));
      // Every schedule's description shows whole in its column, and the column in the window.
      const grid::SpreadModel& cells = list->rules.State_Spr;
      double right = 0;
      for (int c = 0; c <= 4; ++c) right += cells.Shown_Col_Width(c);
      EXPECT_LE(right / forms::kTwipsPerPixelX, list->State_Spr->width());
      for (int r = 1; r <= list->rules.Schedule_Count; ++r) {
        std::string text;
        cells.GetText(4, r, text);
        const grid::SpreadModel::Cell& cell = cells.CellAt(4, r);
        const QFontMetrics shown(forms::Qt_Font(cell.font_name, cell.font_size, cell.font_bold, cell.font_italic));
        if (shown.horizontalAdvance(QString::fromStdString(text)) + 4 > cells.Shown_Col_Width(4) / forms::kTwipsPerPixelX)
          cut.push_back(text);
      }
      u.On_Modal(
          [&](QWidget* editor_window) {
            auto* editor = qobject_cast<Schedule_Frm*>(editor_window);
            ASSERT_NE(editor, nullptr);
            editor_came = true;
            EXPECT_TRUE(QTest::qWaitForWindowActive(editor, 1000));
            auto where = [&] {
              return Cursor{editor->rules.Schedule_Spr.ActiveCol(), editor->rules.Schedule_Spr.ActiveRow()};
            };
            moves.push_back(where());
            Key(Qt::Key_Down);
            moves.push_back(where());
            Key(Qt::Key_Right);
            moves.push_back(where());
            Key(Qt::Key_Return);
            moves.push_back(where());
            Key(Qt::Key_Escape);
            u.Pause(300);
            editor_open_after_escape = editor->isVisible();
            if (editor_open_after_escape) preparer::Press(editor, "OK");
          },
          list);
      Key(Qt::Key_E, Qt::AltModifier);
      u.Pause(400);
      // The list is the active window again once the editor has closed.
      list->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(list, 1000));
      u.Pause(200);
      list_after_edit = Cursor{list->rules.State_Spr.ActiveCol(), list->rules.State_Spr.ActiveRow()};
      Key(Qt::Key_Escape);
      u.Pause(300);
      list_open_after_escape = list->isVisible();
      if (list_open_after_escape) preparer::Press(list, "Close");
    });
    u.Menu_Command('S');
    u.Pause(300);
    Leave_The_Mode(u);
  });
  EXPECT_TRUE(boxes.errors.empty());
  EXPECT_TRUE(editor_came);
  const std::vector<Cursor> expected = {{2, 1}, {2, 2}, {4, 2}, {2, 3}};
  EXPECT_EQ(moves, expected);
  EXPECT_FALSE(editor_open_after_escape);
  EXPECT_EQ(list_after_edit, (Cursor{1, 2}));
  EXPECT_FALSE(list_open_after_escape);
  EXPECT_TRUE(cut.empty()) << cut.front();
  for (const std::string& n : boxes.notices) std::cout << "notice: " << n << "\n";
}

}  // namespace spec_dialog_keys

namespace colors_dialog {

using preparer::Answer_Boxes;
using preparer::Boxes;
using preparer::Hands;
using Colors_Dialog = spec_dialog_keys::Spec_Dialog_Keys;

// Options, Colors as a preparer opens it: the preview stands under a worksheet window's title bar
// (the bold " Worksheet Title" with the window's three buttons), every one of the 18 areas shows in
// the area list without scrolling, and the row-height bar stands at the plan's factor 1.25.
TEST_F(Colors_Dialog, TheColorsDialogShowsItsTitleBarEveryAreaAndTheRowHeight) {
  Boxes boxes;
  bool came = false, title_shown = false, title_bold = false;
  int buttons_shown = 0, areas = 0, areas_shown = 0, row_height = 0;
  Run(Sample(), [&](Hands& u) {
    Answer_Boxes(u.Main(), boxes);
    u.On_Modal([&](QWidget* dialog) {
      came = true;
      auto* title = dialog->findChild<QLabel*>("Title_Lbl");
      title_shown = title && title->isVisible() && title->text() == " Worksheet Title";
      title_bold = title && title->font().bold();
      for (const char* name : {"Minimize_But", "Maximize_But", "Close_But"})
        if (QWidget* b = dialog->findChild<QWidget*>(name); b && b->isVisible()) ++buttons_shown;
      if (auto* list = dialog->findChild<QListWidget*>("Area_Lst")) {
        areas = list->count();
        for (int i = 0; i < list->count(); ++i)
          if (list->viewport()->rect().contains(list->visualItemRect(list->item(i)))) ++areas_shown;
      }
      if (auto* bar = dialog->findChild<QScrollBar*>("Row_Height_HScrl"); bar && bar->isVisible()) row_height = bar->value();
      preparer::Press(dialog, "Cancel");
    });
    u.Menu('O', 'L');
    u.Pause(300);
  });
  EXPECT_TRUE(boxes.errors.empty());
  ASSERT_TRUE(came);
  EXPECT_TRUE(title_shown);
  EXPECT_TRUE(title_bold);
  EXPECT_EQ(buttons_shown, 3);
  EXPECT_EQ(areas, 18);
  EXPECT_EQ(areas_shown, 18);
  EXPECT_EQ(row_height, 2);
}

// The preview draws what a worksheet window draws over its colours, as the dialog's keys change it:
// with the factory scheme and the gradient on, the title cells shade from the silver of Input Title
// Back (186, 195, 207) down to the grey of its largest part + 4 (211, 211, 211) and carry the title
// grid lines' silver border; the input row's active cell is underlined in its white text (the
// underline colour, black, is not the input cell back, white), the other value cell in black.
// Alt+G clears the gradient box and the title cells lose their gradient; Alt+G again brings it back.
TEST_F(Colors_Dialog, ThePreviewShadesItsTitlesAndUnderlinesItsInputRowAsTheKeysSay) {
  Boxes boxes;
  bool came = false;
  struct Look {
    QVariant top, bottom, border, value_border, active_line, other_line, title_line;
  };
  Look opened, cleared, again;
  Run(Sample(), [&](Hands& u) {
    Answer_Boxes(u.Main(), boxes);
    u.On_Modal([&](QWidget* modal) {
      came = true;
      auto* dialog = qobject_cast<Colors_Frm*>(modal);
      ASSERT_NE(dialog, nullptr);
      EXPECT_TRUE(QTest::qWaitForWindowActive(dialog, 1000));
      auto look = [dialog] {
        QTableWidget* t = dialog->Worksht_Spr;
        Look l;
        l.top = t->item(0, 1)->data(Colors_Frm::kGradientTopRole);
        l.bottom = t->item(3, 0)->data(Colors_Frm::kGradientBottomRole);
        l.border = t->item(2, 0)->data(Colors_Frm::kBorderRole);
        l.value_border = t->item(1, 1)->data(Colors_Frm::kBorderRole);
        l.active_line = t->item(2, 1)->data(Colors_Frm::kUnderlineRole);
        l.other_line = t->item(2, 2)->data(Colors_Frm::kUnderlineRole);
        l.title_line = t->item(2, 0)->data(Colors_Frm::kUnderlineRole);
        return l;
      };
      opened = look();
      EXPECT_TRUE(dialog->grab().save(preparer::Pictures() + "colors-gradient-on.png"));
      spec_dialog_keys::Key(Qt::Key_G, Qt::AltModifier);
      u.Pause();
      cleared = look();
      EXPECT_TRUE(dialog->grab().save(preparer::Pictures() + "colors-gradient-off.png"));
      spec_dialog_keys::Key(Qt::Key_G, Qt::AltModifier);
      u.Pause();
      again = look();
      spec_dialog_keys::Key(Qt::Key_Escape);
      u.Pause(200);
      // Cancel after the box went back as it was: nothing to tell.
    });
    u.Menu('O', 'L');
    u.Pause(300);
  });
  EXPECT_TRUE(boxes.errors.empty());
  ASSERT_TRUE(came);
  const int silver = 186 + 256 * 195 + 65536 * 207, grey = 211 + 256 * 211 + 65536 * 211;
  EXPECT_EQ(opened.top, QVariant(silver));
  EXPECT_EQ(opened.bottom, QVariant(grey));
  EXPECT_EQ(opened.border, QVariant(silver));
  EXPECT_FALSE(opened.value_border.isValid());
  EXPECT_EQ(opened.active_line, QVariant(0xFFFFFF));
  EXPECT_EQ(opened.other_line, QVariant(0));
  EXPECT_FALSE(opened.title_line.isValid());
  EXPECT_FALSE(cleared.top.isValid());
  EXPECT_FALSE(cleared.bottom.isValid());
  EXPECT_EQ(cleared.border, QVariant(silver));
  EXPECT_EQ(again.top, QVariant(silver));
  EXPECT_EQ(again.bottom, QVariant(grey));
  for (const std::string& n : boxes.notices) EXPECT_EQ(n.find("not kept"), std::string::npos) << n;
}

// Yellow picked for Input Cell Back, then the focus taken to the preset list by its access key
// (Alt+P), as a preparer moving through the dialog does: the list's first entry becomes its current
// one but is not chosen, so the yellow stays and OK (Alt+O) puts it in force. (The focus alone chose
// "Prior Default", whose white replaced the yellow.)
TEST_F(Colors_Dialog, ColoursPickedForAnAreaStayWhenTheFocusGoesToThePresetList) {
  Boxes boxes;
  bool came = false;
  int area_chosen = -2, preset_after_focus = -2;
  Int32 picked = -1, after_focus = -1, in_force = -1;
  Run(Sample(), [&](Hands& u) {
    Answer_Boxes(u.Main(), boxes);
    u.On_Modal([&](QWidget* modal) {
      came = true;
      auto* dialog = qobject_cast<Colors_Frm*>(modal);
      ASSERT_NE(dialog, nullptr);
      EXPECT_TRUE(QTest::qWaitForWindowActive(dialog, 1000));
      // Alt+W: the area list; the space bar chooses its entry, Input Cell Back.
      spec_dialog_keys::Key(Qt::Key_W, Qt::AltModifier);
      spec_dialog_keys::Key(Qt::Key_Space);
      area_chosen = dialog->rules.area;
      QTest::mouseClick(dialog->Color_Pic[14], Qt::LeftButton);
      u.Pause();
      picked = dialog->rules.work[0];
      spec_dialog_keys::Key(Qt::Key_P, Qt::AltModifier);
      preset_after_focus = dialog->rules.preset;
      after_focus = dialog->rules.work[0];
      spec_dialog_keys::Key(Qt::Key_O, Qt::AltModifier);
      u.Pause(200);
    });
    u.Menu('O', 'L');
    u.Pause(300);
    in_force = gColorInputCellBack;
  });
  EXPECT_TRUE(boxes.errors.empty());
  ASSERT_TRUE(came);
  const Int32 yellow = 255 + 256 * 255;
  EXPECT_EQ(area_chosen, 0);
  EXPECT_EQ(picked, yellow);
  EXPECT_EQ(preset_after_focus, -1);
  EXPECT_EQ(after_focus, yellow);
  EXPECT_EQ(in_force, yellow);
}

}  // namespace colors_dialog

namespace form_paging {

using preparer::Answer_Boxes;
using preparer::Boxes;
using preparer::Hands;
using Form_Paging = spec_dialog_keys::Spec_Dialog_Keys;

struct Paging_Look {
  bool opened = false;
  bool next_button = false, previous_button = false;  // the form window's toolbar
  bool next_item = false, previous_item = false;      // Edit > Next and Previous
};

// Opens a form window from the Worksheets menu by its access keys (with a submenu key when it has
// one), then drops the Edit menu and reads its Next and Previous beside the window's own buttons.
Paging_Look Look_At(Hands& u, char item, char sub_item) {
  Paging_Look look;
  u.Front();
  QTest::keyClick(u.Keyboard(), 'W', Qt::AltModifier);
  u.Pause();
  QWidget* popup = QApplication::activePopupWidget();
  if (!popup) return look;
  QTest::keyClick(popup, item);
  u.Pause();
  if (sub_item) {
    if (QWidget* sub = QApplication::activePopupWidget()) QTest::keyClick(sub, sub_item);
  }
  u.Pause(800);
  QMdiSubWindow* sub = u.Main().Mdi_Area->activeSubWindow();
  auto* form = sub ? qobject_cast<Form_Window*>(sub->widget()) : nullptr;
  if (!form) return look;
  look.opened = true;
  // The toolbar's first two buttons are Next Page and Previous Page.
  if (auto* es = qobject_cast<ES1040_Frm*>(form)) {
    look.next_button = es->Tool_Bar_But[0]->isEnabled();
    look.previous_button = es->Tool_Bar_But[1]->isEnabled();
  } else if (auto* w4 = qobject_cast<W4_Form_Frm*>(form)) {
    look.next_button = w4->Tool_Bar_But[0]->isEnabled();
    look.previous_button = w4->Tool_Bar_But[1]->isEnabled();
  }
  u.Front();
  QTest::keyClick(u.Keyboard(), 'E', Qt::AltModifier);
  u.Pause(200);
  if (auto* edit = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
    for (QAction* a : edit->actions()) {
      if (a->objectName() == "Menu_Next") look.next_item = a->isVisible() && a->isEnabled();
      if (a->objectName() == "Menu_Previous") look.previous_item = a->isVisible() && a->isEnabled();
    }
    edit->close();
  }
  u.Pause();
  return look;
}

// Edit > Next and Previous follow the W-4 and 1040-ES windows' Next Page and Previous Page buttons,
// each window opened from the Worksheets menu with its Next Page button enabled.
TEST_F(Form_Paging, EditNextAndPreviousFollowTheFormWindowsPageButtons) {
  Boxes boxes;
  Paging_Look w4, es;
  Run(Sample(), [&](Hands& u) {
    Answer_Boxes(u.Main(), boxes);
    // The sample offers the forms once its W-4 and underpayment worksheets are in use.
    Look_At(u, '4', 'W');
    u.Open_From_List("Underpayment Penalty");
    w4 = Look_At(u, '4', 'F');
    es = Look_At(u, 'M', 0);
  });
  EXPECT_TRUE(boxes.errors.empty());
  for (const Paging_Look* look : {&w4, &es}) {
    SCOPED_TRACE(look == &w4 ? "W-4" : "1040-ES");
    ASSERT_TRUE(look->opened);
    EXPECT_TRUE(look->next_button);
    EXPECT_EQ(look->next_item, look->next_button);
    EXPECT_EQ(look->previous_item, look->previous_button);
  }
}

}  // namespace form_paging

namespace preview_keys {

using preparer::Answer_Boxes;
using preparer::Boxes;
using preparer::Hands;
using Preview_Keys = spec_dialog_keys::Spec_Dialog_Keys;

// File, Print Preview on the sample; then the preview toolbar's access keys, each pressed where the
// focus is: Alt+N shows page 2, Alt+Z zooms in (the button then reads Zoom Out), Alt+L hides the
// worksheet list (Show List), Alt+M shows the margin lines and Alt+C closes the preview. The
// buttons show their captions as they stand, with the "..." of those that open a dialog and the
// access letter.
TEST_F(Preview_Keys, TheToolbarsAccessKeysWorkAndItsCaptionsStandWhole) {
  Boxes boxes;
  std::string page_before, page_after, zoom_caption, list_caption, print_caption;
  bool zoomed = false, margins = false, list_before = false, list_after = true, in_preview = false,
       in_preview_after = true;
  Run(Sample(), [&](Hands& u) {
    Answer_Boxes(u.Main(), boxes);
    u.Menu('F', 'V');
    u.Pause(1500);
    Main_Window_Shell_Widgets* shell = Main_Window_Shell();
    ASSERT_NE(shell, nullptr);
    in_preview = shell->Prev_Tool_Bar_Pnl->isVisible();
    auto* count = u.Main().findChild<QLabel*>("Page_Count_Pnl_Lbl");
    auto caption = [&](int i) {
      auto* b = shell->Prev_Tool_Bar_Pnl->findChild<QToolButton*>(QString("Prev_Tool_Bar_But_%1").arg(i));
      return b ? b->text().toStdString() : std::string();
    };
    page_before = count ? count->text().toStdString() : "";
    print_caption = caption(4);
    list_before = shell->Select_Ws_Pnl->isVisible();
    u.Shortcut(Qt::Key_N, Qt::AltModifier);
    u.Pause(800);
    page_after = count ? count->text().toStdString() : "";
    u.Shortcut(Qt::Key_Z, Qt::AltModifier);
    u.Pause(800);
    zoomed = gPreviewZoomed;
    zoom_caption = caption(3);
    u.Shortcut(Qt::Key_L, Qt::AltModifier);
    u.Pause(400);
    list_after = shell->Select_Ws_Pnl->isVisible();
    list_caption = caption(0);
    u.Shortcut(Qt::Key_M, Qt::AltModifier);
    u.Pause(400);
    margins = gMarginLinesShown;
    // Alt+C closes the preview.
    u.Shortcut(Qt::Key_C, Qt::AltModifier);
    u.Pause(400);
    in_preview_after = shell->Prev_Tool_Bar_Pnl->isVisible();
  });
  EXPECT_TRUE(boxes.errors.empty());
  ASSERT_TRUE(in_preview);
  EXPECT_EQ(print_caption, "P&rint...");
  EXPECT_EQ(page_before.rfind("Page 1 of", 0), 0u) << page_before;
  EXPECT_EQ(page_after.rfind("Page 2 of", 0), 0u) << page_after;
  EXPECT_TRUE(zoomed);
  EXPECT_EQ(zoom_caption, "&Zoom Out");
  EXPECT_TRUE(list_before);
  EXPECT_FALSE(list_after);
  EXPECT_EQ(list_caption, "Show &List");
  EXPECT_TRUE(margins);
  EXPECT_FALSE(in_preview_after);
}

}  // namespace preview_keys
