#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QTest>

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/common/temp_dir.h"
#include "kvutil32_fixture.h"
#include "tests/common/qt_app.h"

namespace {

std::vector<std::string> gBoxes;
int gBoxAnswer = 1;
std::int32_t Box(void*, const char* title, const char*, std::int32_t) {
  gBoxes.push_back(title);
  return gBoxAnswer;
}

// The row of the named file in the dialog's detail list (invalid until the folder is read).
QModelIndex Row_Of(QTreeView* list, const char* name) {
  const QModelIndexList found = list->model()->match(list->model()->index(0, 0, list->rootIndex()), Qt::DisplayRole,
                                                     QString(name), 1, Qt::MatchExactly);
  return found.isEmpty() ? QModelIndex() : found.first();
}

class FileNameDlgTest : public KvUtil32Test {
 protected:
  static void SetUpTestSuite() {
    KvUtil32Test::SetUpTestSuite();
    Ensure_Qt_Application();
  }
  void SetUp() override {
    gBoxes.clear();
    gBoxAnswer = 1;
    KVU_Hooks hooks{nullptr, nullptr, Box};
    kvutil32::Set_Hooks(&hooks);
    dir_ = kvtest::Temp_Dir();
    while (dir_.size() > 1 && dir_.back() == '/') dir_.pop_back();
    std::ofstream(dir_ + "/kv_dialog_a.kv") << "2017.3\r\n";
  }
  void TearDown() override {
    std::remove((dir_ + "/kv_dialog_a.kv").c_str());
    KvUtil32Test::TearDown();
  }
  // Runs the dialog; `act` works on it once it is shown, then `finish` closes it.
  std::int32_t Run(std::int16_t save, std::function<void(QFileDialog*)> act, std::string& file,
                   std::string& password, std::int16_t passwordOn = 0,
                   const char* filter = "Client Files (*.kv)|*.kv|All Files (*.*)|*.*", const char* ext = "kv",
                   const char* title = "Open Client File", std::int32_t flags = 0) {
    QTimer::singleShot(0, [act] {
      auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dlg, nullptr);
      act(dlg);
      if (dlg->isVisible()) dlg->reject();
    });
    std::int32_t index = 1;
    return kvutil32::FileNameDlg(save, nullptr, filter, index, file, dir_, title, flags, ext, 0, cancelled_, "", 0, reverse_, sort_, peek_,
                                 view_, rect_, passwordOn, password);
  }
  std::string dir_;
  std::int16_t cancelled_ = -1, reverse_ = 1, sort_ = 3, peek_ = 1, view_ = 28716;
  std::array<std::int32_t, 4> rect_{0, 0, 0, 0};
};

}  // namespace

TEST_F(FileNameDlgTest, CancelKeepsTheNameAndGivesTheViewSettingsBack) {
  std::string file = "start.kv", password;
  bool sorted_by_date_desc = false, peek_visible = false;
  std::int32_t result = Run(0, [&](QFileDialog* dlg) {
    auto* list = dlg->findChild<QTreeView*>("treeView");
    sorted_by_date_desc = list && list->header()->sortIndicatorSection() == 3 &&
                          list->header()->sortIndicatorOrder() == Qt::DescendingOrder;
    auto* peek = dlg->findChild<QWidget*>("peekFrame");
    peek_visible = peek && peek->isVisible();
    EXPECT_EQ(dlg->findChild<QCheckBox*>("passwordCheck"), nullptr);  // no password in Open
  }, file, password, 1);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(cancelled_, 1);
  EXPECT_EQ(file, "start.kv");
  EXPECT_TRUE(sorted_by_date_desc);
  EXPECT_TRUE(peek_visible);
  EXPECT_EQ(sort_, 3);
  EXPECT_EQ(reverse_, 1);
  EXPECT_EQ(peek_, 1);
  EXPECT_EQ(view_, 28716);
  EXPECT_GT(rect_[3], rect_[1]);  // the dialog's place is remembered
}

TEST_F(FileNameDlgTest, SaveAsChecksAndReturnsThePassword) {
  std::string file, password = "Old1";
  bool prefilled = false;
  std::int32_t result = Run(1, [&](QFileDialog* dlg) {
    auto* check = dlg->findChild<QCheckBox*>("passwordCheck");
    auto* pw = dlg->findChild<QLineEdit*>("passwordField");
    auto* confirm = dlg->findChild<QLineEdit*>("confirmField");
    ASSERT_TRUE(check && pw && confirm);
    prefilled = check->isChecked() && pw->text() == "Old1" && confirm->text() == "Old1";
    dlg->findChild<QLineEdit*>("fileNameEdit")->setText("kv_dialog_new.kv");
    confirm->setText("old1");
    QMetaObject::invokeMethod(dlg, "accept");
    EXPECT_TRUE(dlg->isVisible());  // mistyped: the dialog stays
    confirm->setText("");
    QMetaObject::invokeMethod(dlg, "accept");
    EXPECT_TRUE(dlg->isVisible());
    pw->setText("N3w!");
    confirm->setText("N3w!");
    QMetaObject::invokeMethod(dlg, "accept");
  }, file, password);
  EXPECT_TRUE(prefilled);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(cancelled_, 0);
  EXPECT_EQ(file, dir_ + "/kv_dialog_new.kv");
  EXPECT_EQ(password, "N3w!");
  EXPECT_EQ(gBoxes, (std::vector<std::string>{"Mistyped Password", "Missing Confirm Password", "Finalize Password"}));
}

TEST_F(FileNameDlgTest, UncheckingThePasswordSavesWithout) {
  std::string file, password = "Old1";
  Run(1, [&](QFileDialog* dlg) {
    dlg->findChild<QCheckBox*>("passwordCheck")->setChecked(false);
    EXPECT_TRUE(dlg->findChild<QLineEdit*>("passwordField")->text().isEmpty());
    dlg->findChild<QLineEdit*>("fileNameEdit")->setText("kv_dialog_b.kv");
    QMetaObject::invokeMethod(dlg, "accept");
  }, file, password);
  EXPECT_EQ(file, dir_ + "/kv_dialog_b.kv");
  EXPECT_EQ(password, "");
  EXPECT_TRUE(gBoxes.empty());
}

TEST_F(FileNameDlgTest, CancelOfTheFinalizeQuestionKeepsTheDialogOpen) {
  std::string file, password;
  gBoxAnswer = 2;
  Run(1, [&](QFileDialog* dlg) {
    auto* check = dlg->findChild<QCheckBox*>("passwordCheck");
    check->setChecked(true);
    dlg->findChild<QLineEdit*>("passwordField")->setText("abc");
    dlg->findChild<QLineEdit*>("confirmField")->setText("abc");
    dlg->findChild<QLineEdit*>("fileNameEdit")->setText("kv_dialog_c.kv");
    QMetaObject::invokeMethod(dlg, "accept");
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(check->isChecked());
  }, file, password, 1);
  EXPECT_EQ(cancelled_, 1);
  EXPECT_EQ(file, "");
}

// A folder the dialog may not look into, reached by typing it into the name box as a user does
// (one of the kernel's pseudo file systems, /proc or /sys, whose files can hold a reader for ever),
// is refused with a message and the dialog stays in its own folder; a name in such a folder is not
// taken, nor a name that is a pipe: reading or writing it would hold the program.
TEST_F(FileNameDlgTest, APseudoFolderOrAPipeTypedIntoTheNameIsRefusedAndTheDialogStaysInItsFolder) {
  const std::string pipe = dir_ + "/kv_dialog_pipe.kv";
  std::remove(pipe.c_str());
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  struct Case {
    std::int16_t save;
    const char* typed;
  };
  const Case cases[] = {{1, "/proc"}, {0, "/sys/kernel"}, {1, "/proc/self/plan.kv"}, {0, "kv_dialog_pipe.kv"},
                        {1, "kv_dialog_pipe.kv"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    gBoxes.clear();
    std::string file, password, folder_after;
    bool open_after = false;
    Run(c.save, [&](QFileDialog* dlg) {
      auto* name = dlg->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      dlg->activateWindow();
      QTest::qWaitForWindowActive(dlg, 1000);
      name->setFocus();
      ASSERT_EQ(QApplication::focusWidget(), name);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(QApplication::focusWidget(), c.typed);
      QTest::qWait(50);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QTest::qWait(50);
      open_after = dlg->isVisible();
      folder_after = dlg->directory().absolutePath().toStdString();
    }, file, password);
    EXPECT_TRUE(open_after);
    EXPECT_EQ(folder_after, dir_);
    EXPECT_EQ(gBoxes.size(), 1u);
    EXPECT_EQ(cancelled_, 1);
    EXPECT_EQ(file, "");
  }
  std::remove(pipe.c_str());
}

// A save over a file that exists asks first, and the question's title shows whole in its title
// bar: the box is as wide as a window manager needs for the title in its own face (up to a quarter
// larger, bold) beside the title bar's icon and three buttons (about eight line heights), the
// measure the program's dialogs keep to, also for a short file name, which makes the narrowest
// box. The dialog's own title ("Print To PDF File As") was cut there to "Print To ... F File As". No (the default, Enter) goes back to the dialog and
// leaves the file alone; Yes (clicked) takes the name.
TEST_F(FileNameDlgTest, ReplacingAFileAsksInABoxWhoseTitleShowsWhole) {
  const std::string old_file = dir_ + "/a.pdf";
  struct Case {
    bool yes;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.yes ? "Yes" : "No");
    std::ofstream(old_file) << "%PDF-1.0 the earlier file";
    std::string file, password, title, text;
    int width = 0, needs = 0;
    bool asked = false, open_after = false;
    Run(1, [&](QFileDialog* dlg) {
      auto* name = dlg->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      dlg->activateWindow();
      QTest::qWaitForWindowActive(dlg, 1000);
      name->setFocus();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(QApplication::focusWidget(), "a.pdf");
      // The question, once it is up: looked at, then answered with its keys.
      auto* watch = new QTimer(dlg);
      watch->setInterval(0);
      QObject::connect(watch, &QTimer::timeout, [&, watch] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        watch->stop();
        asked = true;
        title = box->windowTitle().toStdString();
        text = box->text().toStdString();
        QFont bold = box->font();
        bold.setBold(true);
        const QFontMetrics fm(bold);
        width = box->width();
        needs = fm.horizontalAdvance(box->windowTitle()) * 5 / 4 + 8 * fm.height();
        if (c.yes) QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        else QTest::keyClick(box, Qt::Key_Return);
      });
      watch->start();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QTest::qWait(50);
      open_after = dlg->isVisible();
    }, file, password, 0, "PDF Files (*.pdf)|*.pdf", "pdf", "Print To PDF File As", 2);
    EXPECT_TRUE(asked);
    EXPECT_EQ(text, "a.pdf already exists.\nDo you want to replace it?");
    EXPECT_GE(width, needs) << "the title \"" << title << "\" is cut";
    EXPECT_EQ(open_after, !c.yes);
    EXPECT_EQ(file, c.yes ? old_file : std::string());
    std::ifstream in(old_file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "%PDF-1.0 the earlier file");
  }
  std::remove(old_file.c_str());
}

// The peek frame of a Save As dialog for a print file: a print file the program wrote earlier,
// clicked in the list as the target, is no client file and the frame does not call it a bad one;
// a client file is still described, and a bad one still named so.
TEST_F(FileNameDlgTest, ThePeekFrameDoesNotCallAPrintFileABadClientFile) {
  struct Case {
    const char* name;
    const char* text;
    const char* filter;
    const char* ext;
    const char* peek;  // a line the frame holds; "" for an empty frame
  } cases[] = {
      {"kv_dialog_report.kvp", "Client: Smith\r\nWorksheet 1\r\n", "Text Files (*.kvp)|*.kvp|Excel Files (*.txt)|*.txt", "kvp", ""},
      {"kv_dialog_export.txt", "Line\tAmount\r\n", "Excel Files (*.txt)|*.txt|Text Files (*.kvp)|*.kvp", "txt", ""},
      {"kv_dialog_plan.kv", "2017.3\r\n", "Client Files (*.kv)|*.kv", "kv", "Version: 2017.3"},
      {"kv_dialog_bad.kv", "hello\r\n", "Client Files (*.kv)|*.kv", "kv", "File is not a valid kv file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir_ + "/" + c.name;
    std::ofstream(path, std::ios::binary) << c.text;
    std::string file, password, shown = "(not looked at)";
    Run(1, [&](QFileDialog* dlg) {
      auto* list = dlg->findChild<QTreeView*>("treeView");
      auto* peek = dlg->findChild<QPlainTextEdit*>("peekFrame");
      ASSERT_NE(list, nullptr);
      ASSERT_NE(peek, nullptr);
      QModelIndex at;
      QTRY_VERIFY_WITH_TIMEOUT((at = Row_Of(list, c.name)).isValid(), 5000);
      list->scrollTo(at);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(at).center());
      QTest::qWait(50);
      shown = peek->toPlainText().toStdString();
    }, file, password, 0, c.filter, c.ext);
    if (*c.peek)
      EXPECT_NE(shown.find(c.peek), std::string::npos) << shown;
    else
      EXPECT_EQ(shown, "");
    std::remove(path.c_str());
  }
}
