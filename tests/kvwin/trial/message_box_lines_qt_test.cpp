// A letter template that cannot be read, opened by File > Open Letter Template in the real
// program: the default template is read in its place and the box that says so names the default
// template's path. The box shows that path whole on one of its lines, where the box's label broke
// it after its first "/"; its text is the message's, unchanged.
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/kvwin/trial/preparer.h"

namespace {

using preparer::Hands;

class MessageBoxLines : public preparer::Program_Test {};

TEST_F(MessageBoxLines, TheDefaultTemplatesPathStaysWholeOnItsLine) {
  // A data folder of the preparer's with a long name, which holds the default letter template.
  const std::string data = dir_ + "data/My letters/";
  std::filesystem::create_directories(data);
  std::filesystem::copy_file(dir_ + "data/KV.INI", data + "KV.INI");
  std::filesystem::copy_file(std::string(KV_TEST_BIN_DIR) + "/KVDEFAUL.KVL", data + "KVDEFAUL.KVL");
  setenv("KVAPPDATADIR", data.c_str(), 1);
  const std::string damaged = dir_ + "DAMAGED.KVL";
  // A template cut short: the head of the default template, then a letter part that ends before
  // the length it gives.
  {
    std::ifstream shipped(std::string(KV_TEST_BIN_DIR) + "/KVDEFAUL.KVL", std::ios::binary);
    std::ofstream out(damaged, std::ios::binary);
    std::string line;
    for (int i = 0; i < 14 && std::getline(shipped, line); ++i) out << line << "\n";
    out << "L0 9999\r\nshort\r\n";
  }

  QString said, title;
  QStringList lines;
  bool line_widget = false;
  const int code = Run("", [&](Hands& u) {
    u.On_Modal([&](QWidget* dialog) { preparer::Type_File_Name(dialog, damaged); });
    // The reader's own refusal comes first and is taken; the box after it is the one looked at.
    std::function<void(QMessageBox*)> look = [&](QMessageBox* box) {
      if (!box->text().startsWith("The letter template could not be read")) {
        box->accept();
        u.On_Box(look);
        return;
      }
      said = box->text();
      title = box->windowTitle();
      if (QWidget* shown = box->findChild<QWidget*>("Message_Lines"); shown && shown->isVisible()) {
        line_widget = true;
        lines = shown->property("lines").toStringList();
      }
      EXPECT_TRUE(box->grab().save(preparer::Pictures() + "message-502.png"));
      box->accept();
    };
    u.On_Box(look);
    u.Menu('F', 'L');
    u.Pause(800);
  });
  EXPECT_EQ(code, 0);
  const QString path = QString::fromStdString(data + "KVDEFAUL.KVL");
  // The message file's text, its marker filled with the path.
  EXPECT_EQ(said, "The letter template could not be read, so the default letter template " + path +
                      " was opened in its place.");
  EXPECT_EQ(title, "Open Letter Template");
  ASSERT_TRUE(line_widget) << "the box shows no lines of its own";
  ASSERT_GE(lines.size(), 2) << lines.join("|").toStdString();
  bool whole = false;
  for (const QString& l : lines) whole = whole || l.contains(path);
  EXPECT_TRUE(whole) << lines.join("|").toStdString();
  // The lines are the text itself, broken at its blanks.
  EXPECT_EQ(lines.join(' '), said);
}

}  // namespace
