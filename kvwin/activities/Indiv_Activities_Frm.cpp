// The Individual Activities window on screen.

#include "kvwin/activities/Indiv_Activities_Frm.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMdiArea>
#include <QDockWidget>
#include <QMainWindow>
#include <QToolBar>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>
#include <utility>
#include <vector>

#include "kvwin/activities/KVACTGRID.h"
#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/mainwindow/KVMDICMD.h"
#include "kvwin/mainwindow/KVSHELL_qt.h"
#include "kvwin/mainwindow/KVSPECMODE.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "platform/grid/Spread_qt.h"

namespace {

constexpr int kEscape = 27;

class Activities_Form;
QPointer<QMdiSubWindow> gActivitiesSub;

class Activities_Events : public grid::Spread_Events {
 public:
  Activities_Events(grid::SpreadModel& grid, std::function<void()> close, std::function<void(grid::Int32)> open)
      : grid_(grid), close_(std::move(close)), open_(std::move(open)) {}
  void Dbl_Click(grid::Int32 col, grid::Int32 row) override {
    if (col != 1 && row >= 1) open_(row);
  }
  void Leave_Cell(grid::Int32 col, grid::Int32 row, grid::Int32, grid::Int32, bool&) override { Commit(col, row); }
  void Key_Press(grid::Int16& key) override {
    if (grid_.EditMode()) return;
    if (key == kEscape) {
      key = 0;
      close_();
    } else if ((key == 'W' || key == 'w') && grid_.ActiveCol() != 1 && grid_.ActiveCol() != 9) {
      // W goes to the activity of the row, as a double-click does.
      key = 0;
      open_(grid_.ActiveRow());
    }
  }
  void Commit(grid::Int32 col, grid::Int32 row) {
    std::string text;
    grid_.GetText(col, row, text);
    Guard_Entry([&] { Commit_Activity_Cell(static_cast<basic::Int16>(col), static_cast<basic::Int16>(row), text); });
  }

 private:
  grid::SpreadModel& grid_;
  std::function<void()> close_;
  std::function<void(grid::Int32)> open_;
};

// While the window is open it takes over the main window: the main window's menus give way to the
// window's own (as the menus of an active child window do), and its toolbar, worksheet list, tab
// bar and watch panel are hidden. Closing gives everything back as it was.
class Main_Window_Takeover {
 public:
  Main_Window_Takeover(QMainWindow* main, const QList<QAction*>& menus) : main_(main) {
    if (!main_) return;
    QMenuBar* bar = main_->menuBar();
    for (QAction* a : bar->actions()) {
      menus_.push_back({a, a->isVisible()});
      a->setVisible(false);
    }
    for (QAction* m : menus) {
      bar->addAction(m);
      added_.push_back(m);
    }
    // The hidden menus give up their access keys to the window's own.
    if (auto& sync = Spec_Mode_Hooks().menus_changed) sync();
    if (Main_Window_Shell_Widgets* shell = Main_Window_Shell()) {
      for (QWidget* w : {static_cast<QWidget*>(shell->Watch_Pic), static_cast<QWidget*>(shell->Select_Ws_Pnl),
                         static_cast<QWidget*>(shell->Tab_Bar_Sel_Ws_Pnl), static_cast<QWidget*>(shell->Std_Tool_Bar_Pnl)})
        if (w) {
          panels_.push_back({w, w->isVisible()});
          w->hide();
        }
    }
  }
  ~Main_Window_Takeover() {
    if (!main_) return;
    QMenuBar* bar = main_->menuBar();
    for (QAction* a : added_)
      if (a) bar->removeAction(a);
    // The main window's menus as its menu state now has them (kept as they were without it).
    if (auto& sync = Spec_Mode_Hooks().menus_changed) {
      sync();
    } else {
      for (auto& [a, visible] : menus_)
        if (a) a->setVisible(visible);
    }
    for (auto& [w, visible] : panels_)
      if (w) w->setVisible(visible);
  }

 private:
  QPointer<QMainWindow> main_;
  std::vector<std::pair<QPointer<QAction>, bool>> menus_;
  std::vector<QPointer<QAction>> added_;
  std::vector<std::pair<QPointer<QWidget>, bool>> panels_;
};

// Keeps the window at the area's origin with the area's size while it is in its normal state, as
// the area changes size (the main window resized, its panels hidden or shown).
class Fill_Area : public QObject {
 public:
  Fill_Area(QMdiArea* area, QMdiSubWindow* sub) : QObject(sub), area_(area), sub_(sub) {
    area->viewport()->installEventFilter(this);
    Fit();
  }
  void Fit() {
    if (!area_ || !sub_ || sub_->isMinimized() || sub_->isMaximized()) return;
    const QRect room(0, 0, area_->viewport()->width(), area_->viewport()->height());
    if (sub_->geometry() != room) sub_->setGeometry(room);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Resize && area_ && watched == area_->viewport()) Fit();
    return false;
  }

 private:
  QPointer<QMdiArea> area_;
  QPointer<QMdiSubWindow> sub_;
};

class Activities_Form : public QWidget {
 public:
  explicit Activities_Form(QMainWindow* main)
      : events_(model_, [this] { Close_Window(); }, [this](grid::Int32 row) { Open_Activity(row); }) {
    setWindowTitle("Individual Activities");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window's menus, shown in the main window's menu bar while the window is open.
    auto* edit = new QMenu("&Edit", this);
    edit->menuAction()->setObjectName("Menu_Activity_Edit");
    combine_ = edit->addAction("&Combine");
    combine_->setObjectName("Menu_Combine_Activities");
    combine_->setEnabled(false);
    QAction* insert = edit->addAction("&Insert");
    insert->setObjectName("Menu_Insert_Activity");
    insert->setEnabled(false);
    QAction* kill = edit->addAction("&Kill");
    kill->setObjectName("Menu_Kill_Activity");
    kill->setEnabled(false);
    auto* activities = new QMenu("&Activities", this);
    activities->menuAction()->setObjectName("Activities_Menu");
    QAction* go = activities->addAction("&Go to Activity\tW");
    go->setObjectName("Goto_Activity_Menu");
    connect(go, &QAction::triggered, this, [this] { Open_Activity(model_.ActiveRow()); });
    connect(activities, &QMenu::aboutToShow, this, [this, go] {
      // In the text cells W is typed into the cell.
      std::string text;
      model_.GetText(model_.ActiveCol(), model_.ActiveRow(), text);
      go->setEnabled(model_.ActiveCol() != 1 && (model_.ActiveCol() != 9 || text == "N/A"));
    });
    connect(edit, &QMenu::aboutToShow, this, [this] { combine_->setEnabled(gActivityCount > 1); });
    auto* close = new QAction("&Close", this);
    close->setObjectName("Close_Menu");
    connect(close, &QAction::triggered, this, [this] { Close_Window(); });
    model_.Set_Events(&events_);
    grid_ = new grid::SpreadWidget(model_, this);
    layout->addWidget(grid_);
    Guard_Entry([this] { Open_Activities_Window(model_); });
    takeover_ = std::make_unique<Main_Window_Takeover>(main, QList<QAction*>{edit->menuAction(), activities->menuAction(), close});
  }
  ~Activities_Form() override {
    if (gActivitiesGrid == &model_) Guard_Entry([] { Close_Activities_Window(); });
    takeover_.reset();
    model_.Set_Events(nullptr);
  }
  void Focus_Grid() { grid_->setFocus(); }
  // The activity's K-1 worksheet opens once this window has gone.
  void Open_Activity(grid::Int32 row) {
    if (row < 1 || row > gActivityCount) return;
    Close_Window();
    const auto activity = static_cast<basic::Int16>(row);
    QTimer::singleShot(0, [activity] { Guard_Entry([activity] { Open_Activity_Worksheet(activity); }); });
  }
  // The cell being left is committed before the window goes; the main window gets its menus and
  // panels back at once.
  void Close_Window() {
    if (closing_) return;
    closing_ = true;
    if (model_.EditMode()) model_.set_EditMode(false);
    events_.Commit(model_.ActiveCol(), model_.ActiveRow());
    Guard_Entry([] { Close_Activities_Window(); });
    takeover_.reset();
    if (gActivitiesSub) gActivitiesSub->close();
  }

 protected:
  void closeEvent(QCloseEvent* e) override {
    Close_Window();
    e->accept();
  }

 private:
  grid::SpreadModel model_;
  Activities_Events events_;
  grid::SpreadWidget* grid_ = nullptr;
  QAction* combine_ = nullptr;
  std::unique_ptr<Main_Window_Takeover> takeover_;
  bool closing_ = false;
};

}  // namespace

void Show_Activities_Form(QMdiArea* area) {
  if (!area) return;
  if (gActivitiesSub) {
    // The open window comes to the front; one that has left the area no longer counts.
    if (area->subWindowList().contains(gActivitiesSub.data())) {
      area->setActiveSubWindow(gActivitiesSub);
      return;
    }
    gActivitiesSub->deleteLater();
    gActivitiesSub = nullptr;
  }
  auto* form = new Activities_Form(qobject_cast<QMainWindow*>(area->window()));
  auto* sub = area->addSubWindow(form);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setWindowTitle(form->windowTitle());
  gActivitiesSub = sub;
  // The window fills the area without the area's maximized mode, which would carry over to the
  // worksheet windows once it closes.
  new Fill_Area(area, sub);
  sub->show();
  form->Focus_Grid();
}

void Close_Activities_Form() {
  if (!gActivitiesSub) return;
  if (auto* form = dynamic_cast<Activities_Form*>(gActivitiesSub->widget())) form->Close_Window();
  else gActivitiesSub->close();
}

void Install_Activities_Window(QMdiArea* area) {
  QPointer<QMdiArea> where(area);
  Open_Window_Services_In_Use().show_activities_form = [where] { Show_Activities_Form(where); };
  // Closing the main window, and the commands the open window refuses, close it first.
  Main_Window_Hooks().unload_activities = [] { Close_Activities_Form(); };
}
