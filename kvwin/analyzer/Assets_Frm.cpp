#include "kvwin/analyzer/Assets_Frm.h"
#include "kvwin/mainwindow/KVSYSMENU_qt.h"

#include <QApplication>
#include <QKeyEvent>
#include <functional>
#include <new>
#include <iterator>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QEvent>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <vector>

#include "kvwin/analyzer/KVANALYZ.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/analyzer/KVLOTDLG.h"
#include "kvwin/analyzer/KVSECLOT.h"
#include "kvwin/analyzer/Trans_Opts_Frm.h"
#include "kvwin/mainwindow/KVMENUOVER_qt.h"
#include "kvwin/mainwindow/KVPREVBAR.h"
#include "kvwin/mainwindow/KVSHELL_qt.h"
#include "kvwin/mainwindow/KVWATCH.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/common/KVDATES.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVWINDOW.h"
#include "kvwin/letter/KVLETCOLS.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPRINTCMD.h"
#include "platform/forms/forms_qt.h"

namespace {

QPointer<Assets_Frm> gForm;
// The child window that was active when the analyzer opened: it gets the focus back at the close.
QPointer<QMdiSubWindow> gWindowBefore;

QMdiSubWindow* Sub_Window_Of(QWidget* w) {
  for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
    if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) return sub;
  return nullptr;
}

}  // namespace

Assets_Frm* Open_Assets_Frm() { return gForm.data(); }

namespace {
void Hide_Main_Window_Panels();
void Restore_Main_Window_Panels();
}  // namespace

Assets_Frm::Assets_Frm(QWidget* parent) : QWidget(parent) {
  setWindowTitle("Security Transaction Analyzer");
  setProperty("Tag", "Assets");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Menu_Bar = new QMenuBar(this);
  QMenu* edit = Menu_Bar->addMenu("&Edit");
  Insert_Mnu = edit->addAction("&Insert");
  Insert_Mnu->setShortcut(QKeySequence("Ctrl+I"));
  Delete_Mnu = edit->addAction("&Delete");
  Delete_Mnu->setShortcut(QKeySequence("Ctrl+D"));
  View_Mnu = edit->addAction("&View...");
  View_Mnu->setShortcut(QKeySequence("Ctrl+V"));
  Math_Mnu = edit->addAction("&Math Calculator...\tM");
  Print_Mnu = Menu_Bar->addAction("&Print");
  Close_Mnu = Menu_Bar->addAction("&Close");
  Help_Mnu = Menu_Bar->addAction("&Help");
  Hidden_Edit_Mnu = new QAction("&Edit Cell", this);
  Hidden_Edit_Mnu->setShortcut(QKeySequence(Qt::Key_F2));
  addAction(Hidden_Edit_Mnu);
  for (QAction* a : {Insert_Mnu, Delete_Mnu, View_Mnu}) a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  layout->addWidget(Menu_Bar);
  Assets_Spr = new grid::SpreadWidget(grid_, this);
  // A message box over the grid (a date refused) takes the focus with the window only: its return
  // is no new focus of the grid, which would check the refused cell again and ask once more.
  Assets_Spr->Set_Window_Switch_Keeps_Focus(true);
  layout->addWidget(Assets_Spr, 1);

  Assets_Window_Hooks hooks = Program_Analyzer_Services();
  hooks.close_window = [this] {
    QTimer::singleShot(0, this, [this] {
      if (QMdiSubWindow* sub = Sub_Window_Of(this)) sub->close();
      else close();
    });
  };
  hooks.lot_dialog = [this](basic::Int16 lot) { return Show_Asset_Frm(lot, this); };
  hooks.open_print_dialog = [] { Show_Print_Frm(); };
  window_ = std::make_unique<Assets_Window>(grid_, std::move(hooks));
  // Keys the window sends to itself go to its grid while it is open.
  keys_ = std::make_unique<forms::Key_Target_Scope>([this](const forms::Key_Stroke& k) {
    grid_.Key_Input(k.vk, k.shift, k.ch);
  });
  auto guarded = [](auto f) {
    return [f] { Guard_Entry([&] { f(); }); };
  };
  connect(edit, &QMenu::aboutToShow, this, [this] { Edit_Menu_About_To_Show(); });
  connect(Insert_Mnu, &QAction::triggered, this, guarded([this] { window_->Insert_Lot_Command(); }));
  connect(Delete_Mnu, &QAction::triggered, this, guarded([this] { window_->Delete_Lot_Command(); }));
  connect(View_Mnu, &QAction::triggered, this, guarded([this] { window_->View_Lot_Command(); }));
  connect(Math_Mnu, &QAction::triggered, this, guarded([this] { forms::Send_Keys("m", 0); }));
  connect(Print_Mnu, &QAction::triggered, this, guarded([this] { window_->Print_Analyzer_Command(); }));
  connect(Close_Mnu, &QAction::triggered, this, guarded([this] { forms::Send_Keys("{ESC}", 0); }));
  connect(Help_Mnu, &QAction::triggered, this, guarded([] { forms::Send_Keys("{F1}", 0); }));
  connect(Hidden_Edit_Mnu, &QAction::triggered, this, guarded([this] { window_->Edit_Cell_Command(); }));
  bool loaded = false;
  Guard_Entry([&] {
    loaded = window_->Load();
    if (loaded) window_->Got_Focus();
  });
  if (!loaded) {
    // The window could not be built (message 551 said so): it is not shown.
    unloaded_ = true;
    return;
  }
  Hide_Main_Window_Panels();
  // The window's menus stand in the main window's menu bar in place of its own while it is open.
  if (Main_Window_Shell_Widgets* sh = Main_Window_Shell(); sh && sh->Main) {
    menus_ = std::make_unique<Main_Menu_Takeover>(sh->Main, QList<QAction*>{edit->menuAction(), Print_Mnu, Close_Mnu, Help_Mnu});
    Menu_Bar->hide();
  }
  // Print preview hides them while its pages show, and the F2 key of the grid with them (an item
  // of no menu the bar shows, enabled whenever it is visible).
  Analyzer_Menus_Hook() = [this](bool shown) {
    if (menus_) menus_->Show_Own_Menus(shown);
    Hidden_Edit_Mnu->setVisible(shown);
    if (shown) Hidden_Edit_Mnu->setEnabled(true);
  };
  gForm = this;
}

namespace {

// While the analyzer is open the main window shows neither its watch panel, its worksheet list,
// its tab bar nor its standard toolbar, and its hover timer stops.
void Hide_Main_Window_Panels() {
  Main_Window_Shell_Widgets* sh = Main_Window_Shell();
  if (!sh) return;
  QWidget* panels[] = {sh->Watch_Pic, sh->Select_Ws_Pnl, sh->Tab_Bar_Sel_Ws_Pnl, sh->Std_Tool_Bar_Pnl};
  for (QWidget* w : panels)
    if (w) w->hide();
  if (Hover_Timer_Hook()) Hover_Timer_Hook()(false);
}

// After it closes they come back as the settings have them.
void Restore_Main_Window_Panels() {
  Main_Window_Shell_Widgets* sh = Main_Window_Shell();
  if (!sh) return;
  if (sh->Std_Tool_Bar_Pnl) sh->Std_Tool_Bar_Pnl->setVisible(gToolbarVisible != 0);
  if (sh->Tab_Bar_Sel_Ws_Pnl) sh->Tab_Bar_Sel_Ws_Pnl->setVisible(gTabBarPos != 0);
  if (sh->Select_Ws_Pnl) sh->Select_Ws_Pnl->setVisible(gWorksheetListAlign != 0);
  if (sh->Watch_Pic) sh->Watch_Pic->setVisible(gWatchShown != 0);
  // The floating tips run again where the worksheet list shows, or the letter window its ruler.
  try {
    if (Hover_Timer_Hook()) Hover_Timer_Hook()(gWorksheetListAlign != 0 || (gLetterWindowState == 1 && gRulerVisible != 0));
  } catch (const basic::RuntimeError&) {
  }
  Rebuild_Worksheet_List();
  Fit_Watch_Panel();
  Fit_Watch_Panel();
  Arrange_Toolbar_And_Tab_Bar();
}

}  // namespace

Assets_Frm::~Assets_Frm() {
  if (!unloaded_) window_->Unload();
  if (gForm == this) Analyzer_Menus_Hook() = nullptr;
  menus_.reset();
  keys_.reset();
}

void Assets_Frm::Edit_Menu_About_To_Show() {
  Guard_Entry([this] {
    const int r = grid_.ActiveRow(), c = grid_.ActiveCol();
    window_->Commit_Row(c, r);
    Insert_Mnu->setEnabled(r <= window_->Entry_Row());
    Delete_Mnu->setEnabled(window_->Is_Lot_Row(r));
    View_Mnu->setEnabled(window_->Is_Lot_Row(r));
    Math_Mnu->setEnabled(window_->Is_Lot_Row(r) && (c == acPrice || c == acBasis));
  });
}

void Assets_Frm::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (window_ && !unloaded_) Guard_Entry([this] { window_->Resize(); });
}

void Assets_Frm::closeEvent(QCloseEvent* e) {
  bool closes = true;
  Guard_Entry([&] { closes = window_->Query_Unload() && window_->Unload(); });
  if (!closes) {
    e->ignore();
    return;
  }
  unloaded_ = true;
  Analyzer_Menus_Hook() = nullptr;
  menus_.reset();
  Restore_Main_Window_Panels();
  e->accept();
  // The window worked in before comes back (restored when minimized) with the focus; when it is
  // gone, the one the active-window number names. The other windows that gave way to the analyzer
  // stay minimized.
  if (QMdiSubWindow* before = gWindowBefore.data()) {
    QTimer::singleShot(0, before, [before] {
      if (before->isMinimized()) before->showNormal();
      if (QMdiArea* area = before->mdiArea()) area->setActiveSubWindow(before);
      before->setFocus();
    });
  } else {
    QTimer::singleShot(0, qApp, [] { Guard_Entry([] { Focus_Window_Before_Analyzer(); }); });
  }
  gWindowBefore = nullptr;
}

namespace {

// The analyzer window fills the main window's client area whenever it is in the normal state: as
// it opens, as the main window changes size and as it is restored from minimized or maximized.
class Fill_Client_Area : public QObject {
 public:
  Fill_Client_Area(QMdiArea* area, QMdiSubWindow* sub) : QObject(sub), area_(area), sub_(sub) {
    area->viewport()->installEventFilter(this);
    // A window dragged by its title bar (or moved and sized by its frame) goes back to fill the
    // client area.
    sub->installEventFilter(this);
    connect(sub, &QMdiSubWindow::windowStateChanged, this, [this] { Fit(); });
  }
  void Fit() {
    if (!area_ || !sub_) return;
    if (sub_->isMinimized() || sub_->isMaximized()) return;
    // While the screen is frozen under the main window's cover the window is left where it is;
    // it is fitted again once the cover is gone.
    if (QWidget* cover = area_->window()->findChild<QWidget*>("Cover_Pnl"); cover && cover->isVisible()) {
      QTimer::singleShot(100, this, [this] { Fit(); });
      return;
    }
    const QRect client = area_->viewport()->rect();
    if (sub_->geometry() != client) sub_->setGeometry(client);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Resize && area_ && watched == area_->viewport())
      QTimer::singleShot(0, this, [this] { Fit(); });
    if ((e->type() == QEvent::Move || e->type() == QEvent::Resize) && sub_ && watched == sub_.data() && !fit_due_) {
      fit_due_ = true;
      QTimer::singleShot(0, this, [this] {
        fit_due_ = false;
        Fit();
      });
    }
    return false;
  }

 private:
  QPointer<QMdiArea> area_;
  QPointer<QMdiSubWindow> sub_;
  bool fit_due_ = false;
};

// While the analyzer is open its menu keys (Ctrl+I, Ctrl+D, Ctrl+V, F2) are its own: the main
// window's keys of the same sequences give way, as its menus do to an active child window's, and
// come back when the analyzer closes.
class Main_Keys_Give_Way : public QObject {
 public:
  Main_Keys_Give_Way(QWidget* main, const Assets_Frm& form, QObject* owner) : QObject(owner) {
    if (!main) return;
    QList<QKeySequence> own;
    for (QAction* a : {form.Insert_Mnu, form.Delete_Mnu, form.View_Mnu, form.Hidden_Edit_Mnu})
      if (a && !a->shortcut().isEmpty()) own.push_back(a->shortcut());
    for (QShortcut* k : main->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
      if (k->isEnabled() && own.contains(k->key())) {
        k->setEnabled(false);
        keys_.push_back(k);
      }
  }
  ~Main_Keys_Give_Way() override {
    for (QPointer<QShortcut>& k : keys_)
      if (k) k->setEnabled(true);
  }

 private:
  std::vector<QPointer<QShortcut>> keys_;
};

}  // namespace

void Install_Analyzer_Window(QMdiArea* area) {
  Open_Window_Services_In_Use().show_analyzer_form = [area] {
    if (Assets_Frm* f = Open_Assets_Frm()) {
      if (QMdiSubWindow* sub = Sub_Window_Of(f)) sub->showNormal();
      f->Assets_Spr->setFocus();
      return;
    }
    QMdiSubWindow* active = area->activeSubWindow();
    gWindowBefore = active && active->property("Tag").toString() != "Assets" ? active : nullptr;
    auto* form = new Assets_Frm;
    if (form->Unloaded()) {
      delete form;
      return;
    }
    QMdiSubWindow* sub = area->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setProperty("Tag", "Assets");
    sub->setWindowTitle(form->windowTitle());
    // 1. The window's menu keeps no Move: the analyzer fills the client area.
    {
      Sub_Window_System_Menu menu(*sub);
      Trim_System_Menu(menu);
    }
    new Main_Keys_Give_Way(area->window(), *form, form);
    // 9. In the normal state at (0, 0), as large as the client area, and kept so.
    sub->showNormal();
    (new Fill_Client_Area(area, sub))->Fit();
    // The other child windows give way to the analyzer, which fills the client area.
    Hide_Special_Windows_For_Form();
    for (QMdiSubWindow* other : area->subWindowList())
      if (other != sub && !other->isMinimized()) other->showMinimized();
    area->setActiveSubWindow(sub);
    form->Assets_Spr->setFocus();
  };
  // The preview's Analyzer Setup button shows the analyzer page setup.
  Preview_Window_Host().show_analyzer_setup = [area] { Show_Trans_Opts_Frm(area ? area->window() : nullptr); };
}

// ---- the lot dialog ---------------------------------------------------------------------------

namespace {

// A date box as the date mask types into it.
class Box_Date_Control : public Date_Entry_Control {
 public:
  explicit Box_Date_Control(QLineEdit& e) : e_(e) {}
  std::string Text() const override { return forms::To_1252(e_.text()); }
  void Set_Text(const std::string& text) override { e_.setText(forms::From_1252(text)); }
  basic::Int32 Sel_Start() const override { return e_.hasSelectedText() ? e_.selectionStart() : e_.cursorPosition(); }
  basic::Int32 Sel_Length() const override { return static_cast<basic::Int32>(e_.selectedText().size()); }
  void Set_Caret(basic::Int32 position) override { e_.setCursorPosition(position); }

 private:
  QLineEdit& e_;
};

// The lot dialog's keys and focus: Enter moves to the next field (over the Cases button from the
// description), the arrows up and down to the previous and next; the date boxes type through the
// date mask, which an empty box shows on focus; the amount boxes show their plain value while
// edited and take only what an amount can hold.
class Lot_Dialog_Keys : public QObject {
 public:
  Lot_Dialog_Keys(QDialog& dlg, QLineEdit* description, QLineEdit* dates[2], QLineEdit* amounts[2], bool skip_cases)
      : QObject(&dlg), dlg_(dlg), description_(description), skip_cases_(skip_cases) {
    dates_[0] = dates[0];
    dates_[1] = dates[1];
    amounts_[0] = amounts[0];
    amounts_[1] = amounts[1];
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const bool is_date = edit && (edit == dates_[0] || edit == dates_[1]);
    const bool is_amount = edit && (edit == amounts_[0] || edit == amounts_[1]);
    if (e->type() == QEvent::FocusIn && edit) {
      if (is_date && edit->text().isEmpty()) {
        edit->setText(kLongDateMask);
        edit->setCursorPosition(0);
        return false;
      }
      if (is_amount) {
        edit->setMaxLength(Amount_Box_Edit_Length());
        edit->setText(forms::From_1252(basic::Trim(basic::Str(basic::Val(Remove_Commas(forms::To_1252(edit->text())))))));
      }
      QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
      return false;
    }
    if (e->type() != QEvent::KeyPress) return QObject::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      int steps = edit == description_ && skip_cases_ ? 2 : 1;
      while (steps-- > 0) Move_Focus(true);
      return true;
    }
    if (!edit) return false;
    if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
      Move_Focus(k->key() == Qt::Key_Down);
      return true;
    }
    if (is_date) {
      Box_Date_Control control(*edit);
      if (k->key() == Qt::Key_Delete) return Date_Mask_Key(control, 46), true;
      if (k->key() == Qt::Key_Backspace) return Date_Mask_Key(control, 8), true;
      const QString t = k->text();
      if (t.isEmpty() || !t.at(0).isPrint()) return false;
      Date_Mask_Key(control, static_cast<basic::Int16>(t.at(0).unicode()));
      return true;
    }
    if (is_amount) {
      const QString t = k->text();
      if (k->key() == Qt::Key_Backspace || t.isEmpty() || !t.at(0).isPrint()) return false;
      std::string text = forms::To_1252(edit->text());
      int caret = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
      const int selection = static_cast<int>(edit->selectedText().size());
      const bool taken = t.at(0).unicode() < 128 &&
                         Amount_Box_Key(text, caret, selection, edit->maxLength(), static_cast<char>(t.at(0).unicode()));
      if (taken) edit->setText(forms::From_1252(text));
      edit->setCursorPosition(caret);
      return true;
    }
    return false;
  }

 private:
  void Move_Focus(bool next) {
    QWidget* w = QApplication::focusWidget();
    if (!w) return;
    QWidget* to = next ? w->nextInFocusChain() : w->previousInFocusChain();
    while (to && to != w && (!to->isEnabled() || !to->isVisible() || !(to->focusPolicy() & Qt::TabFocus) ||
                             to->window() != &dlg_))
      to = next ? to->nextInFocusChain() : to->previousInFocusChain();
    if (to && to != w) to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  }
  QDialog& dlg_;
  QLineEdit* description_;
  QLineEdit* dates_[2];
  QLineEdit* amounts_[2];
  bool skip_cases_;
};

// The dialog's close: while the opening checks have disabled Cancel, a close from the window's
// menu presses OK instead and Esc does nothing.
class Lot_Dialog_Window : public QDialog {
 public:
  using QDialog::QDialog;
  std::function<bool()> cancel_enabled;
  std::function<void()> press_ok;
  void reject() override {
    if (cancel_enabled && !cancel_enabled()) {
      if (press_ok) press_ok();
      return;
    }
    QDialog::reject();
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Escape && cancel_enabled && !cancel_enabled()) return;
    QDialog::keyPressEvent(e);
  }
};

}  // namespace

namespace {
bool Show_Loaded_Asset_Frm(basic::Int16 lot, QWidget* owner);
}  // namespace

bool Show_Asset_Frm(basic::Int16 lot, QWidget* owner) {
  // A dialog that cannot be built (no memory, or no room for its window's image) is gone as by
  // Cancel, and the preparer is told so.
  auto cannot_build = [] {
    Busy_Cursor_Off();
    Show_Message(609, "");
    return false;
  };
  try {
    return Show_Loaded_Asset_Frm(lot, owner);
  } catch (const basic::RuntimeError& e) {
    if (e.number() != basic::errOutOfMemory && e.number() != 480) throw;
    return cannot_build();
  } catch (const std::bad_alloc&) {
    return cannot_build();
  }
}

namespace {
bool Show_Loaded_Asset_Frm(basic::Int16 lot, QWidget* owner) {
  // The grid row's include-in-case and owner cells: an empty one leaves its list without a choice.
  std::string include_cell = "-", owner_cell = "-";
  if (Assets_Frm* f = Open_Assets_Frm()) {
    f->Grid().GetText(acInclude, lot, include_cell);
    f->Grid().GetText(acOwner, lot, owner_cell);
  }
  Lot_Dialog d = Load_Lot_Dialog(lot, include_cell, owner_cell);
  Lot_Dialog_Window dlg(owner);
  dlg.setObjectName("Asset_Frm");
  dlg.setWindowTitle(forms::From_1252(d.caption));
  auto* form = new QFormLayout(&dlg);
  auto* description = new QLineEdit(forms::From_1252(d.description), &dlg);
  description->setObjectName("Asset_Txt0");
  description->setMaxLength(36);
  auto* include = new QComboBox(&dlg);
  include->setObjectName("Asset_Cmb6");
  for (const std::string& item : d.include_items) include->addItem(forms::From_1252(item));
  include->setCurrentIndex(d.include_index);
  auto* owner_list = new QComboBox(&dlg);
  owner_list->setObjectName("Asset_Cmb5");
  owner_list->addItems({"Joint", "Taxpayer", "Spouse"});
  owner_list->setCurrentIndex(d.owner);
  auto* cases = new QPushButton("Cas&es...", &dlg);
  cases->setObjectName("Cases_But");
  cases->setAutoDefault(false);
  cases->setEnabled(d.cases_enabled);
  auto* acquired = new QLineEdit(forms::From_1252(d.acquired), &dlg);
  auto* sold = new QLineEdit(forms::From_1252(d.sold), &dlg);
  acquired->setObjectName("Asset_Txt1");
  sold->setObjectName("Asset_Txt3");
  acquired->setMaxLength(10);
  sold->setMaxLength(10);
  acquired->setAlignment(Qt::AlignCenter);
  sold->setAlignment(Qt::AlignCenter);
  auto* price = new QLineEdit(forms::From_1252(d.price), &dlg);
  auto* basis = new QLineEdit(forms::From_1252(d.basis), &dlg);
  price->setObjectName("Asset_Txt4");
  basis->setObjectName("Asset_Txt2");
  for (QLineEdit* e : {price, basis}) {
    e->setAlignment(Qt::AlignRight);
    e->setMaxLength(static_cast<int>(gEditMask.size()));
  }
  form->addRow("&Description of Property:", description);
  auto* include_row = new QHBoxLayout;
  include_row->addWidget(cases);
  include_row->addWidget(include, 1);
  // The list is the label's buddy (the row holds a layout, which takes no access key of its own).
  auto* include_label = new QLabel("&Include in Case:", &dlg);
  include_label->setBuddy(include);
  form->addRow(include_label, include_row);
  if (d.owner_shown) form->addRow("O&wner:", owner_list);
  else owner_list->hide();
  form->addRow("Date &Acquired:", acquired);
  form->addRow("Cost or Other &Basis:", basis);
  form->addRow("Date &Sold:", sold);
  form->addRow("Sales &Price:", price);
  auto* override_box = new QCheckBox("Holding Period O&verride", &dlg);
  override_box->setObjectName("Override_Chk");
  override_box->setChecked(d.override_on);
  form->addRow(override_box);
  QButtonGroup classes(&dlg);
  // The options stacked as 2, 3, 5, 4; each one's id is the class it chooses.
  const std::pair<int, const char*> option_specs[] = {
      {2, "Short Term"}, {3, "28% Rate Long Term"}, {5, "5 Year Gain Purchased Before 2001"}, {4, "Other Long Term"}};
  QRadioButton* options[4];  // by class - 2
  for (const auto& [cls, name] : option_specs) {
    auto* o = new QRadioButton(name, &dlg);
    o->setObjectName(QString("Term_Opt%1").arg(cls));
    options[cls - 2] = o;
    classes.addButton(o, cls);
    form->addRow(o);
  }
  auto clear_option = [&](int cls) {
    classes.setExclusive(false);
    options[cls - 2]->setChecked(false);
    classes.setExclusive(true);
  };
  auto read_boxes = [&] {
    d.acquired = forms::To_1252(acquired->text());
    d.sold = forms::To_1252(sold->text());
    if (d.acquired == kLongDateMask) d.acquired.clear();
    if (d.sold == kLongDateMask) d.sold.clear();
    d.price = forms::To_1252(price->text());
    d.basis = forms::To_1252(basis->text());
    d.override_on = override_box->isChecked();
  };
  auto apply_options = [&] {
    if (!d.override_on) return;
    for (int cls = 3; cls <= 5; ++cls) {
      options[cls - 2]->setEnabled(d.option_enabled[static_cast<size_t>(cls - 2)]);
      if (!d.option_enabled[static_cast<size_t>(cls - 2)]) clear_option(cls);
    }
  };
  auto sync_options = [&] {
    read_boxes();
    Lot_Dialog_Override_Options(d);
    apply_options();
  };
  // The override box: all four options cleared, offered while it is checked.
  auto override_clicked = [&] {
    const bool on = override_box->isChecked();
    for (int cls = 2; cls <= 5; ++cls) {
      options[cls - 2]->setEnabled(on);
      clear_option(cls);
    }
    read_boxes();
    Lot_Dialog_Override_Click(d);
    apply_options();
  };
  override_clicked();
  if (d.holding_class >= 2 && d.holding_class <= 5 && options[d.holding_class - 2]->isEnabled())
    options[d.holding_class - 2]->setChecked(true);
  QObject::connect(override_box, &QCheckBox::clicked, &dlg, [&] { override_clicked(); });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, &dlg);
  buttons->button(QDialogButtonBox::Ok)->setText("&OK");
  buttons->button(QDialogButtonBox::Cancel)->setText("&Cancel");
  buttons->button(QDialogButtonBox::Help)->setText("&Help");
  buttons->button(QDialogButtonBox::Ok)->setObjectName("OK_But");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("Cancel_But");
  form->addRow(buttons);
  // The tab order of the form: the Cases button follows the description, the boxes go as they are
  // stacked.
  {
    QWidget* order[] = {description, cases, include, owner_list, acquired, basis, sold, price, override_box,
                        options[0], options[1], options[3], options[2], buttons->button(QDialogButtonBox::Ok),
                        buttons->button(QDialogButtonBox::Cancel), buttons->button(QDialogButtonBox::Help)};
    for (size_t k = 1; k < std::size(order); ++k) QWidget::setTabOrder(order[k - 1], order[k]);
  }
  QLineEdit* date_boxes[2] = {acquired, sold};
  QLineEdit* amount_boxes[2] = {basis, price};
  auto* keys = new Lot_Dialog_Keys(dlg, description, date_boxes, amount_boxes, d.cases_enabled);
  for (QWidget* w : std::initializer_list<QWidget*>{description, acquired, sold, price, basis, include, owner_list,
                                                   override_box, options[0], options[1], options[2], options[3]})
    w->installEventFilter(keys);
  // Each date and amount box is checked as it is left: a refused text comes back as it last was.
  QLineEdit* fields[5] = {nullptr, acquired, basis, sold, price};
  std::string last_good[5];
  bool checking = false;
  for (int k = 1; k <= 4; ++k) {
    last_good[k] = forms::To_1252(fields[k]->text());
    QObject::connect(fields[k], &QLineEdit::editingFinished, &dlg, [&, k] {
      if (checking) return;
      checking = true;
      Guard_Entry([&] {
        std::string text = forms::To_1252(fields[k]->text());
        if (Lot_Dialog_Field_Check(k, text)) {
          last_good[k] = text;
          if (k == 2 || k == 4) fields[k]->setMaxLength(static_cast<int>(gEditMask.size()));
          fields[k]->setText(forms::From_1252(text));
        } else {
          fields[k]->setText(forms::From_1252(last_good[k]));
          fields[k]->setFocus();
        }
      });
      sync_options();
      checking = false;
    });
  }
  // Cases picks the cases: the list then reads the choice, "Multiple" with their mask; cancelled
  // after "Multiple", the list goes back to its choice before.
  auto choose_cases = [&] {
    Guard_Entry([&] {
      basic::Int32 mask = d.multiple_mask;
      if (include->currentIndex() >= 0 && include->currentIndex() < static_cast<int>(d.include_items.size()))
        mask = Parse_Include_In_Case(d.include_items[static_cast<size_t>(include->currentIndex())], mask);
      Assets_Window_Hooks services = Program_Analyzer_Services();
      ++gModalCount;
      const bool chosen = services.choose_cases && services.choose_cases(mask);
      --gModalCount;
      if (!chosen) {
        if (include->currentText() == "Multiple") include->setCurrentIndex(gPrevIncludeChoice);
        return;
      }
      d.multiple_mask = mask;
      const std::string shown = Include_In_Case_Text(mask, true);
      for (size_t k = 0; k < d.include_items.size(); ++k)
        if (d.include_items[k] == shown) {
          include->setCurrentIndex(static_cast<int>(k));
          break;
        }
    });
  };
  QObject::connect(cases, &QPushButton::clicked, &dlg, [&] { choose_cases(); });
  QObject::connect(include, &QComboBox::activated, &dlg, [&] {
    if (include->currentText() == "Multiple" && dlg.isVisible() && cases->isEnabled()) choose_cases();
    gPrevIncludeChoice = static_cast<basic::Int16>(include->currentIndex());
  });
  QObject::connect(buttons, &QDialogButtonBox::helpRequested, &dlg, [] { forms::Send_Keys("{F1}", 0); });
  bool stored = false;
  // A press on Cancel cancels at once, before the button is released.
  QObject::connect(buttons->button(QDialogButtonBox::Cancel), &QPushButton::pressed, &dlg, &QDialog::reject);
  auto press_ok = [&] {
    Guard_Entry([&] {
      sync_options();
      d.description = forms::To_1252(description->text());
      d.include_index = include->currentIndex();
      d.owner = owner_list->currentIndex();
      d.chosen_class = classes.checkedId() < 0 ? 0 : static_cast<basic::Int16>(classes.checkedId());
      const Lot_Dialog_Result result = Lot_Dialog_OK(d);
      if (result == Lot_Dialog_Result::Stays) {
        QWidget* const boxes[] = {nullptr, description, include, owner_list, acquired, sold, basis, price};
        if (QWidget* box = boxes[static_cast<int>(d.refused)]) box->setFocus(Qt::OtherFocusReason);
        return;
      }
      stored = result == Lot_Dialog_Result::Stored;
      dlg.accept();
    });
  };
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, press_ok);
  dlg.press_ok = press_ok;
  dlg.cancel_enabled = [&] { return buttons->button(QDialogButtonBox::Cancel)->isEnabled(); };
  // The stored lot's own checks as the dialog first shows; after them only OK may leave it.
  QTimer::singleShot(0, &dlg, [&] {
    bool no_cancel = false;
    Guard_Entry([&] { no_cancel = Lot_Dialog_Activate(d); });
    if (no_cancel) buttons->button(QDialogButtonBox::Cancel)->setEnabled(false);
  });
  dlg.exec();
  return stored;
}
}  // namespace
