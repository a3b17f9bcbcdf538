// A preparer at the keyboard of the running program (offscreen, the routine main runs): windows that
// must not leave the main window without its menus, keys that must reach the window they are typed
// at, and the questions and notices of opening and starting a plan.
#include <gtest/gtest.h>

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "tests/kvwin/trial/preparer.h"

namespace {

using preparer::Hands;
using preparer::Press;

class Windows_And_Keys : public preparer::Program_Test {
 protected:
  // Every window that comes up modal while `f` runs is written down (a message box as its title and
  // text) and answered: No where the box offers it, else its first button; a dialog is cancelled.
  std::vector<std::string> Answering_All(Hands& u, const std::function<void()>& f) {
    std::vector<std::string> seen;
    auto* timer = new QTimer(&u.Main());
    timer->setInterval(30);
    QObject::connect(timer, &QTimer::timeout, timer, [&seen] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || !modal->isVisible()) return;
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        seen.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
        for (QAbstractButton* b : box->buttons())
          if (b->text().remove('&') == "No") {
            b->click();
            return;
          }
        if (!box->buttons().isEmpty()) box->buttons().first()->click();
        return;
      }
      seen.push_back(modal->windowTitle().toStdString());
      if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
      else modal->close();
    });
    timer->start();
    f();
    u.Pause(300);
    delete timer;
    return seen;
  }
  static bool Any_Holds(const std::vector<std::string>& seen, const std::string& part) {
    for (const std::string& s : seen)
      if (s.find(part) != std::string::npos) return true;
    return false;
  }
  static std::string Joined(const std::vector<std::string>& seen) {
    std::string all;
    for (const std::string& s : seen) all += "[" + s + "] ";
    return all;
  }
  // A copy of the sample plan.
  std::string Sample() {
    const std::string path = dir_ + "SAMPLE.KV";
    std::filesystem::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", path,
                               std::filesystem::copy_options::overwrite_existing);
    return path;
  }
  // The sample plan with `records` put in before its letter and paragraph-marks records.
  std::string Sample_With(const std::string& name, const std::string& records) {
    std::ifstream in(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    const size_t at = text.find("\nMP 0");
    EXPECT_NE(at, std::string::npos);
    text.insert(at + 1, records);
    const std::string path = dir_ + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

QMdiSubWindow* Activities_Sub(frmMDI& w) {
  for (QMdiSubWindow* s : w.Mdi_Area->subWindowList())
    if (s->windowTitle() == "Individual Activities") return s;
  return nullptr;
}

// The Individual Activities window has no minimize button: a click where a child window has one
// leaves it over the whole client area, and Close gives the main window its menus back. Minimized
// (as an arrangement or the window's menu may do), it comes back at once: the main window, whose
// toolbar and worksheet list it hides, is never left with its menus and without the window.
TEST_F(Windows_And_Keys, TheActivitiesWindowCannotBeMinimizedAndGivesTheMainWindowBack) {
  bool opened = false, normal_after_click = false, fills_after_click = false, normal_after_minimize = false;
  bool file_menu_after_close = false, closed = false;
  std::vector<std::string> closing;
  const int code = Run(Sample(), [&](Hands& u) {
    // The window's opening notices are taken as they come.
    Answering_All(u, [&] { u.Menu('W', 'I'); });
    QMdiSubWindow* sub = Activities_Sub(u.Main());
    opened = sub && sub->isVisible();
    if (!opened) return;
    // Where the title bar of a child window has its minimize button.
    QStyleOptionTitleBar option;
    option.initFrom(sub);
    option.titleBarFlags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    option.titleBarState = sub->windowState();
    option.subControls = QStyle::SC_All;
    option.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub));
    const QRect button = sub->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarMinButton, sub);
    ASSERT_TRUE(button.isValid());
    QTest::mouseClick(sub, Qt::LeftButton, {}, button.center());
    u.Pause(300);
    const QRect room(0, 0, u.Main().Mdi_Area->viewport()->width(), u.Main().Mdi_Area->viewport()->height());
    normal_after_click = !sub->isMinimized() && !sub->isMaximized();
    fills_after_click = sub->geometry() == room;
    sub->showMinimized();
    u.Pause(300);
    normal_after_minimize = !sub->isMinimized() && sub->geometry() == room;
    // Close ends the window (the first Close ends the edit of the empty row's description the
    // window opens with); the File menu is the main window's again.
    closing = Answering_All(u, [&] {
      for (int i = 0; i < 2 && Activities_Sub(u.Main()); ++i) u.Menu_Command('C');
    });
    closed = Activities_Sub(u.Main()) == nullptr;
    u.Front();
    QTest::keyClick(u.Keyboard(), Qt::Key_F, Qt::AltModifier);
    u.Pause(150);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    file_menu_after_close = popup && popup->objectName() == "Menu_File";
    if (popup) popup->close();
  });
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(opened);
  EXPECT_TRUE(normal_after_click) << "the title bar's minimize button minimized the window";
  EXPECT_TRUE(fills_after_click);
  EXPECT_TRUE(normal_after_minimize) << "the window stayed minimized over the main window it took over";
  EXPECT_TRUE(closed) << Joined(closing);
  EXPECT_TRUE(file_menu_after_close);
}

// A planner link that names no document (another program follows the plan's cells without one)
// asks nothing when the plan opens; a link into another program's document asks once whether to
// connect the links again.
TEST_F(Windows_And_Keys, OnlyLinksToOtherProgramsDocumentsAskToConnectAgain) {
  struct Case {
    std::string name, records;
    bool asks;
  };
  const std::vector<Case> cases = {
      {"followed.KV", "CS 1\r\nSL 1 0 1 1 1 1 1\r\n", false},
      {"to a sheet.KV", "CS 1\r\nSL 1 0 1 1 1 1 1 EXCEL|[Book1.xls]Sheet1!R1C1:R1C1\r\n", true},
  };
  std::vector<std::vector<std::string>> seen(cases.size());
  const int code = Run(Sample(), [&](Hands& u) {
    for (size_t i = 0; i < cases.size(); ++i) {
      const std::string path = Sample_With(cases[i].name, cases[i].records);
      auto name_it = u.On_Modal([&](QWidget* dialog) { preparer::Type_File_Name(dialog, path); });
      seen[i] = Answering_All(u, [&] {
        u.Menu('F', 'o', "Open Client File");
        u.Pause(1500);
      });
      u.Forget(name_it);
    }
  });
  EXPECT_EQ(code, 0);
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(Any_Holds(seen[i], "Connect its links again now?"), cases[i].asks)
        << cases[i].name << ": " << Joined(seen[i]);
}

// A new plan whose default letter template is cut short in its letter body: the notice names the
// default template, and speaks of no file whose worksheets were read.
TEST_F(Windows_And_Keys, ACutShortDefaultTemplateAtNewIsNamed) {
  std::vector<std::string> seen;
  const std::string default_template = dir_ + "data/KVDEFAUL.KVL";
  std::ifstream in(std::string(KV_TEST_SOURCE_DIR) + "/data/letter/KVDEFAUL.KVL", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The first 330 bytes end inside the letter body's text.
  ASSERT_GT(text.size(), 330u);
  const int code = Run(Sample(), [&](Hands& u) {
    std::ofstream(default_template, std::ios::binary | std::ios::trunc) << text.substr(0, 330);
    seen = Answering_All(u, [&] { u.Shortcut(Qt::Key_F1, Qt::ControlModifier); });
  });
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(Any_Holds(seen, "The worksheets were read")) << Joined(seen);
  EXPECT_TRUE(Any_Holds(seen, "KVDEFAUL.KVL")) << Joined(seen);
}

// The question before an unnamed plan is dropped names it as the plan it is.
TEST_F(Windows_And_Keys, TheSaveQuestionOfAnUnnamedPlanReadsAsASentence) {
  std::vector<std::string> seen;
  bool changed = false;
  const int code = Run("", [&](Hands& u) {
    u.Go_To(1, 1);
    u.Type("3");
    changed = gPlanChanged != 0;
    seen = Answering_All(u, [&] { u.Shortcut(Qt::Key_F1, Qt::ControlModifier); });
  });
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(changed);
  EXPECT_TRUE(Any_Holds(seen, "Save Changes: Do you want to save the changes to the analysis?")) << Joined(seen);
}

// Ctrl+F1 starts a new plan (File, New Client File, Cases & Years) from the client letter window,
// also after Alt was pressed alone (the menu bar then has the focus, and the key of the menu item
// and the window's key were both taken for it: the two, ambiguous, did nothing).
TEST_F(Windows_And_Keys, CtrlF1StartsANewPlanFromTheLetterWindowAfterAltAlone) {
  std::string title_before;
  bool bar_focused = false, new_plan = false;
  const int code = Run(Sample(), [&](Hands& u) {
    u.Open_From_List("Client Letter");
    u.Pause(300);
    title_before = u.Title();
    u.Front();
    QTest::keyClick(u.Keyboard(), Qt::Key_Alt);
    u.Pause(100);
    bar_focused = qobject_cast<QMenuBar*>(QApplication::focusWidget()) != nullptr;
    Answering_All(u, [&] { u.Shortcut(Qt::Key_F1, Qt::ControlModifier); });
    new_plan = gClientFileName.empty();
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(title_before, "Client Letter");
  EXPECT_TRUE(bar_focused);
  EXPECT_TRUE(new_plan) << "Ctrl+F1 left the plan open";
}

}  // namespace
