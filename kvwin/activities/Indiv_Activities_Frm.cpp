// The Individual Activities window on screen.

#include "kvwin/activities/Indiv_Activities_Frm.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "kvwin/activities/KVACTGRID.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/mainwindow/KVMDICMD.h"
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

class Activities_Form : public QWidget {
 public:
  Activities_Form() : events_(model_, [this] { Close_Window(); }, [this](grid::Int32 row) { Open_Activity(row); }) {
    setWindowTitle("Individual Activities");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QMenuBar(this);
    QMenu* edit = bar->addMenu("&Edit");
    combine_ = edit->addAction("&Combine");
    combine_->setEnabled(false);
    edit->addAction("&Insert")->setEnabled(false);
    edit->addAction("&Kill")->setEnabled(false);
    QMenu* activities = bar->addMenu("&Activities");
    QAction* go = activities->addAction("&Go to Activity\tW");
    connect(go, &QAction::triggered, this, [this] { Open_Activity(model_.ActiveRow()); });
    QAction* close = bar->addAction("&Close");
    connect(close, &QAction::triggered, this, [this] { Close_Window(); });
    layout->setMenuBar(bar);
    model_.Set_Events(&events_);
    grid_ = new grid::SpreadWidget(model_, this);
    layout->addWidget(grid_);
    Guard_Entry([this] { Open_Activities_Window(model_); });
  }
  ~Activities_Form() override {
    if (gActivitiesGrid == &model_) Guard_Entry([] { Close_Activities_Window(); });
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
  // The cell being left is committed before the window goes.
  void Close_Window() {
    if (closing_) return;
    closing_ = true;
    if (model_.EditMode()) model_.set_EditMode(false);
    events_.Commit(model_.ActiveCol(), model_.ActiveRow());
    Guard_Entry([] { Close_Activities_Window(); });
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
  bool closing_ = false;
};

}  // namespace

void Show_Activities_Form(QMdiArea* area) {
  if (!area) return;
  if (gActivitiesSub) {
    area->setActiveSubWindow(gActivitiesSub);
    return;
  }
  auto* form = new Activities_Form;
  auto* sub = area->addSubWindow(form);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setWindowTitle(form->windowTitle());
  gActivitiesSub = sub;
  // The window fills the area without the area's maximized mode, which would carry over to the
  // worksheet windows once it closes.
  sub->setGeometry(0, 0, area->viewport()->width(), area->viewport()->height());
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
