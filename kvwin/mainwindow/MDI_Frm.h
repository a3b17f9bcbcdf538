#pragma once
// The main window (frmMDI). For now it carries the caption, the measures the rest of the program
// reads and the clean end of the program; the worksheet list, toolbars and menus come with the
// main window shell.

#include <QMainWindow>

class frmMDI : public QMainWindow {
  Q_OBJECT

 public:
  explicit frmMDI(QWidget* parent = nullptr);
  ~frmMDI() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};
