#pragma once
// A child window with menus of its own (the individual activities window, the security
// transaction analyzer) takes the main window's menu bar over while it is open: the main window's
// menus give way to the window's own, as the menus of an active child window do, and the keys of
// the hidden menus' items are off. Ending the takeover gives the menus and keys back as the main
// window's menu state has them then.
#include <QList>
#include <QString>
#include <QPointer>
#include <utility>
#include <vector>

class QAction;
class QMainWindow;
class QShortcut;

class Main_Menu_Takeover {
 public:
  Main_Menu_Takeover(QMainWindow* main, const QList<QAction*>& menus);
  ~Main_Menu_Takeover();
  Main_Menu_Takeover(const Main_Menu_Takeover&) = delete;
  Main_Menu_Takeover& operator=(const Main_Menu_Takeover&) = delete;
  // While one lives, the main window's own menus stay hidden whatever its menu state says.
  static bool Active();
  // The window's own menus hidden (print preview hides them while it shows) or shown again as
  // they were. A hidden menu gives up its access key, which the menu bar would still answer.
  void Show_Own_Menus(bool shown);

 private:
  QPointer<QMainWindow> main_;
  std::vector<QPointer<QShortcut>> keys_;
  std::vector<std::pair<QPointer<QAction>, bool>> menus_;
  std::vector<QPointer<QAction>> added_;
  struct Hidden_Menu {
    QPointer<QAction> menu;
    QString caption;
    bool enabled;
  };
  std::vector<Hidden_Menu> hidden_;
  bool own_hidden_ = false;
};
