// The menu bar taken over by a child window with menus of its own.
#include "kvwin/mainwindow/KVMENUOVER_qt.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QShortcut>

#include "kvwin/mainwindow/KVSPECMODE.h"

namespace {

// Program state: the live takeovers (one child window with its own menus is open at a time).
int gMenuTakeovers = 0;

void Sync_Main_Menus() {
  if (auto& sync = Spec_Mode_Hooks().menus_changed) sync();
}

}  // namespace

bool Main_Menu_Takeover::Active() { return gMenuTakeovers > 0; }

Main_Menu_Takeover::Main_Menu_Takeover(QMainWindow* main, const QList<QAction*>& menus) : main_(main) {
  if (!main_) return;
  ++gMenuTakeovers;
  QMenuBar* bar = main_->menuBar();
  for (QAction* a : bar->actions()) {
    menus_.push_back({a, a->isVisible()});
    a->setVisible(false);
  }
  // The keys of the hidden menus' items give way to the window's own (Ctrl+I inserts there).
  for (QShortcut* k : main_->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
    if (k->isEnabled()) {
      keys_.push_back(k);
      k->setEnabled(false);
    }
  for (QAction* m : menus) {
    bar->addAction(m);
    added_.push_back(m);
  }
  // The hidden menus give up their access keys to the window's own.
  Sync_Main_Menus();
}

void Main_Menu_Takeover::Show_Own_Menus(bool shown) {
  if (shown != own_hidden_) return;
  own_hidden_ = !shown;
  if (!shown) {
    hidden_.clear();
    for (QPointer<QAction>& a : added_) {
      if (!a) continue;
      hidden_.push_back({a, a->text(), a->isEnabled()});
      a->setVisible(false);
      a->setText(QString(a->text()).remove('&'));
    }
    return;
  }
  // Each as it was: a window that disabled every action meanwhile (the Print dialog) noted these
  // as disabled, since a hidden action is.
  for (Hidden_Menu& h : hidden_) {
    if (!h.menu) continue;
    h.menu->setText(h.caption);
    h.menu->setVisible(true);
    h.menu->setEnabled(h.enabled);
  }
  hidden_.clear();
}

Main_Menu_Takeover::~Main_Menu_Takeover() {
  if (!main_) return;
  Show_Own_Menus(true);
  --gMenuTakeovers;
  QMenuBar* bar = main_->menuBar();
  for (QAction* a : added_)
    if (a) bar->removeAction(a);
  // The main window's menus as its menu state now has them (kept as they were without it).
  if (Spec_Mode_Hooks().menus_changed) {
    Sync_Main_Menus();
  } else {
    for (auto& [a, visible] : menus_)
      if (a) a->setVisible(visible);
  }
  for (QPointer<QShortcut>& k : keys_)
    if (k) k->setEnabled(true);
}
