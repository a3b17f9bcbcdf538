#pragma once
// A child window's system menu as the menu trimming (Trim_System_Menu) counts its entries, for the
// windows that fill the main window's client area (the analyzer, the individual activities).

#include <QAction>
#include <QLatin1String>
#include <QMdiSubWindow>
#include <QMenu>
#include <string>
#include <vector>

#include "kvwin/common/KVWINDOW.h"

// The entries as the trimming counts them: Restore, Move, Size, Minimize, Maximize, a separator,
// Close, a separator and Next. An entry the window's menu lacks counts in its place and removes
// nothing. The form's Tag is the sub-window's "Tag" property.
class Sub_Window_System_Menu : public Dialog_Form {
 public:
  explicit Sub_Window_System_Menu(QMdiSubWindow& sub) : sub_(sub) {
    QMenu* menu = sub.systemMenu();
    auto find = [menu](const char* text) -> QAction* {
      if (!menu) return nullptr;
      for (QAction* a : menu->actions())
        if (a->text().remove('&').compare(QLatin1String(text), Qt::CaseInsensitive) == 0) return a;
      return nullptr;
    };
    entries_ = {find("Restore"), find("Move"), find("Size"), find("Minimize"), find("Maximize"),
                nullptr,         find("Close"), nullptr,      nullptr};
  }
  double Inner_Width() const override { return sub_.width(); }
  double Inner_Height() const override { return sub_.height(); }
  double Width() const override { return sub_.width(); }
  double Height() const override { return sub_.height(); }
  void Move(double left, double top) override { sub_.move(static_cast<int>(left), static_cast<int>(top)); }
  std::string Tag() const override { return sub_.property("Tag").toString().toStdString(); }
  int System_Menu_Count() const override { return static_cast<int>(entries_.size()); }
  void Remove_System_Menu_Entry(int position) override {
    if (position < 0 || position >= System_Menu_Count()) return;
    if (QAction* a = entries_[static_cast<size_t>(position)]; a && sub_.systemMenu()) sub_.systemMenu()->removeAction(a);
    entries_.erase(entries_.begin() + position);
  }

 private:
  QMdiSubWindow& sub_;
  std::vector<QAction*> entries_;
};
