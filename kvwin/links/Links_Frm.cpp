// The Dynamic Data Exchange Links dialog window; its rules are KVLINKDLG's.
#include "kvwin/links/Links_Frm.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "kvwin/common/Help_Button_qt.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/Text1252_qt.h"
#include "kvwin/links/KVLNKUPD.h"
#include "kvwin/links/Link_Timeout_Frm.h"
#include "kvwin/links/Source_Frm.h"
#include "kvwin/startup/KVSTART.h"
#include "platform/forms/forms.h"

namespace {

int Px(double twips) { return static_cast<int>(twips / forms::kTwipsPerPixelX + 0.5); }

QRect Twips(double left, double top, double width, double height) {
  return QRect(Px(left), Px(top), Px(width), Px(height));
}

QGroupBox* Frame(QWidget* parent, const char* name, const char* caption, QRect place) {
  auto* frame = new QGroupBox(caption, parent);
  frame->setObjectName(name);
  frame->setGeometry(place);
  return frame;
}

// One label pair: the caption at `caption_left`, the value (sized to its text) at `value_left`.
void Pair(QLabel* pair[2], QWidget* parent, const char* name, const char* caption, double caption_left,
          double value_left, double top) {
  pair[0] = new QLabel(caption, parent);
  pair[1] = new QLabel(parent);
  pair[1]->setObjectName(QString(name) + "_1");
  pair[1]->setTextFormat(Qt::PlainText);
  pair[0]->move(Px(caption_left), Px(top));
  pair[0]->adjustSize();
  // The value stands after its caption also where the screen font is wider than designed.
  pair[1]->move(std::max(Px(value_left), pair[0]->geometry().right() + 6), Px(top));
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, double top) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setGeometry(Twips(7560, top, 1575, 375));
  return b;
}

}  // namespace

Links_Frm::Links_Frm(QWidget* owner) : QDialog(owner) {
  setObjectName("Links_Frm");
  setWindowTitle("Dynamic Data Exchange Links");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(Px(9255), Px(6735 - 405));
  // The designed places hold the dialog font of the period, 8 points.
  QFont small = font();
  small.setPointSizeF(8);
  setFont(small);

  // The upper half: remote links into worksheet cells.
  To_Fra = Frame(this, "To_Fra", "&To Karvel", Twips(240, 165, 7095, 3210));
  To_Lbl = new QLabel("Link #:", To_Fra);
  To_Lbl->move(Px(240), Px(240));
  To_Lst = new QListWidget(To_Fra);
  To_Lst->setObjectName("To_Lst");
  To_Lst->setGeometry(Twips(240, 435, 540, 2595));
  To_Source_Fra = Frame(To_Fra, "To_Source_Fra", "Source", Twips(1005, 195, 5850, 1035));
  Pair(Source_App_Lbl, To_Source_Fra, "Source_App_Lbl", "Application:", 180, 1080, 270);
  Pair(Source_File_Lbl, To_Source_Fra, "Source_File_Lbl", "File:", 180, 1080, 510);
  Pair(Range_Lbl, To_Source_Fra, "Range_Lbl", "Range:", 180, 1080, 750);
  Status_Lbl[0] = new QLabel("Status:", To_Fra);
  Status_Lbl[0]->move(Px(1005), Px(1305));
  Status_Lbl[1] = new QLabel(To_Fra);
  Status_Lbl[1]->setObjectName("Status_Lbl_1");
  Status_Lbl[0]->adjustSize();
  Status_Lbl[1]->move(std::max(Px(1560), Status_Lbl[0]->geometry().right() + 6), Px(1305));
  To_Dest_Fra = Frame(To_Fra, "To_Dest_Fra", "Destination", Twips(1005, 1515, 5850, 1515));
  Pair(Dest_Ws_Lbl, To_Dest_Fra, "Dest_Ws_Lbl", "Worksheet:", 180, 1260, 270);
  Pair(Dest_Top_Row_Lbl, To_Dest_Fra, "Dest_Top_Row_Lbl", "Top Row:", 180, 1260, 510);
  Pair(Dest_Bot_Row_Lbl, To_Dest_Fra, "Dest_Bot_Row_Lbl", "Bottom Row:", 180, 1260, 750);
  Pair(Dest_Left_Col_Lbl, To_Dest_Fra, "Dest_Left_Col_Lbl", "Left Column:", 180, 1260, 990);
  Pair(Dest_Right_Col_Lbl, To_Dest_Fra, "Dest_Right_Col_Lbl", "Right Column:", 180, 1260, 1230);

  // The lower half: planner links served to other programs.
  From_Fra = Frame(this, "From_Fra", "&From Karvel", Twips(240, 3525, 7095, 2970));
  From_Lbl = new QLabel("Link #:", From_Fra);
  From_Lbl->move(Px(240), Px(195));
  From_Lst = new QListWidget(From_Fra);
  From_Lst->setObjectName("From_Lst");
  From_Lst->setGeometry(Twips(240, 390, 540, 2400));
  From_Source_Fra = Frame(From_Fra, "From_Source_Fra", "Source", Twips(1005, 195, 5850, 1515));
  Pair(Source_Ws_Lbl, From_Source_Fra, "Source_Ws_Lbl", "Worksheet:", 180, 1260, 270);
  Pair(Source_Top_Row_Lbl, From_Source_Fra, "Source_Top_Row_Lbl", "Top Row:", 180, 1260, 510);
  Pair(Source_Bot_Row_Lbl, From_Source_Fra, "Source_Bot_Row_Lbl", "Bottom Row:", 180, 1260, 750);
  Pair(Source_Left_Col_Lbl, From_Source_Fra, "Source_Left_Col_Lbl", "Left Column:", 180, 1260, 990);
  Pair(Source_Right_Col_Lbl, From_Source_Fra, "Source_Right_Col_Lbl", "Right Column:", 180, 1260, 1230);
  From_Dest_Fra = Frame(From_Fra, "From_Dest_Fra", "Destination", Twips(1005, 1755, 5850, 1035));
  Pair(Dest_App_Lbl, From_Dest_Fra, "Dest_App_Lbl", "Application:", 180, 1080, 270);
  Pair(Dest_File_Lbl, From_Dest_Fra, "Dest_File_Lbl", "File:", 180, 1080, 510);
  Pair(Item_Lbl, From_Dest_Fra, "Item_Lbl", "Item:", 180, 1080, 750);

  Close_But = Button(this, "Close_But", "&Close", 240);
  Help_But = Button(this, "Help_But", "&Help", 1080);
  Delete_But = Button(this, "Delete_But", "&Delete", 1920);
  Update_But = Button(this, "Update_But", "&Update", 2760);
  Edit_But = Button(this, "Edit_But", "&Edit...", 3600);
  Expand_But = Button(this, "Expand_But", "E&xpand...", 4440);
  Close_But->setDefault(true);
  Color_Viruruz_Chk = new QCheckBox("Color &Viruruz Links", this);
  Color_Viruruz_Chk->setObjectName("Color_Viruruz_Chk");
  Color_Viruruz_Chk->move(Px(7500), Px(5400));
  Color_Viruruz_Chk->adjustSize();
  Color_Remote_Chk = new QCheckBox("Color &Remote Links", this);
  Color_Remote_Chk->setObjectName("Color_Remote_Chk");
  Color_Remote_Chk->move(Px(7500), Px(6240));
  Color_Remote_Chk->adjustSize();
  // Tab order: the lists first, then the buttons and the switches.
  QWidget* order[] = {To_Lst, From_Lst, Close_But, Help_But, Delete_But, Update_But, Edit_But, Expand_But,
                      Color_Viruruz_Chk, Color_Remote_Chk};
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

  for (QListWidget* list : {To_Lst, From_Lst}) {
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->installEventFilter(this);
    const bool remote = list == To_Lst;
    connect(list, &QListWidget::currentRowChanged, this, [this, remote](int row) {
      if (syncing_) return;
      Run([&] {
        Read_Selection(remote);
        Links_Half& h = remote ? form_.to : form_.from;
        h.list_index = row;
        Select_Link_Line(form_, remote);
      });
    });
    connect(list, &QListWidget::itemSelectionChanged, this, [this, remote] {
      if (!syncing_) Read_Selection(remote);
    });
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { Run([this] { Edit_Selected_Links(form_); }); });
  }
  form_.show_source = [this](bool destination) {
    setEnabled(false);
    struct Enable_Again {
      QWidget* w;
      ~Enable_Again() { w->setEnabled(true); }
    } enable_again{this};
    // Owned by this dialog's owner: a window owned by a disabled one would be disabled too.
    Source_Frm dialog(destination, parentWidget());
    dialog.exec();
  };
  form_.refresh = [this] {
    const bool was = syncing_;
    syncing_ = true;
    Show_Half(true);
    Show_Half(false);
    syncing_ = was;
  };
  form_.show_expand_columns = [this] {
    Link_Timeout_Frm dialog(this);
    dialog.exec();
  };
  // A switch ticked stays ticked while the commands run; it is applied at Close.
  connect(Color_Viruruz_Chk, &QCheckBox::toggled, this, [this](bool on) {
    if (!syncing_) form_.color_viruruz = on;
  });
  connect(Color_Remote_Chk, &QCheckBox::toggled, this, [this](bool on) {
    if (!syncing_) form_.color_remote = on;
  });
  connect(Delete_But, &QPushButton::clicked, this, [this] { Run([this] { Delete_Selected_Links(form_); }); });
  connect(Edit_But, &QPushButton::clicked, this, [this] { Run([this] { Edit_Selected_Links(form_); }); });
  connect(Update_But, &QPushButton::clicked, this, [this] { Run([this] { Update_Selected_Links(form_); }); });
  connect(Expand_But, &QPushButton::clicked, this, [this] { Run([this] { Expand_Selected_Links(form_); }); });
  connect(Close_But, &QPushButton::clicked, this, &Links_Frm::reject);
  Connect_Help(this, Help_But, [] { Guard_Entry([] { Show_Help_Topic(kLinksHelpTopic); }); });

  // The values of a pane stand in one column after its longest caption.
  auto align = [](std::initializer_list<QLabel**> pairs) {
    int right = 0;
    for (QLabel** p : pairs) right = std::max(right, p[0]->geometry().right() + 6);
    for (QLabel** p : pairs) p[1]->move(std::max(p[1]->x(), right), p[1]->y());
  };
  align({Source_App_Lbl, Source_File_Lbl, Range_Lbl});
  align({Dest_Ws_Lbl, Dest_Top_Row_Lbl, Dest_Bot_Row_Lbl, Dest_Left_Col_Lbl, Dest_Right_Col_Lbl});
  align({Source_Ws_Lbl, Source_Top_Row_Lbl, Source_Bot_Row_Lbl, Source_Left_Col_Lbl, Source_Right_Col_Lbl});
  align({Dest_App_Lbl, Dest_File_Lbl, Item_Lbl});
  // Wide enough for the switches' captions in the screen font, and tall enough for the lower
  // switch, which stands close to the dialog's bottom edge.
  setFixedSize(std::max(width(), std::max(Color_Viruruz_Chk->geometry().right(), Color_Remote_Chk->geometry().right()) +
                                     Px(120)),
               std::max(height(), Color_Remote_Chk->geometry().bottom() + Px(90)));

  Run([this] { Load_Links_Dialog(form_); });
}

void Links_Frm::Run(const std::function<void()>& step) {
  Guard_Entry(step);
  Show_Form();
}

void Links_Frm::Read_Selection(bool remote) {
  Links_Half& h = remote ? form_.to : form_.from;
  QListWidget* list = remote ? To_Lst : From_Lst;
  for (int i = 0; i < list->count() && i < static_cast<int>(h.selected.size()); ++i)
    h.selected[i] = list->item(i)->isSelected();
}

void Links_Frm::Show_Half(bool remote) {
  const Links_Half& h = remote ? form_.to : form_.from;
  QListWidget* list = remote ? To_Lst : From_Lst;
  QGroupBox* frames[3] = {remote ? To_Fra : From_Fra, remote ? To_Source_Fra : From_Source_Fra,
                          remote ? To_Dest_Fra : From_Dest_Fra};
  // The lines, their selection and the current line.
  bool same = list->count() == static_cast<int>(h.lines.size());
  for (int i = 0; same && i < list->count(); ++i) same = From_QString(list->item(i)->text()) == h.lines[i];
  if (!same) {
    list->clear();
    for (const std::string& line : h.lines) list->addItem(To_QString(line));
  }
  for (int i = 0; i < list->count(); ++i) list->item(i)->setSelected(h.selected[i]);
  list->setCurrentRow(h.list_index, QItemSelectionModel::NoUpdate);
  list->setEnabled(h.list_enabled);
  // The colours that tell the current half: frames in button text or grey, the list's text in
  // window text or grey.
  const QPalette base = palette();
  for (QGroupBox* frame : frames) {
    QPalette p = frame->palette();
    p.setColor(QPalette::WindowText, h.frames_current ? base.color(QPalette::ButtonText)
                                                      : base.color(QPalette::Disabled, QPalette::WindowText));
    frame->setPalette(p);
  }
  frames[0]->setTitle(To_QString(h.caption));
  QPalette lp = list->palette();
  lp.setColor(QPalette::Text, h.list_text_current ? base.color(QPalette::Text)
                                                  : base.color(QPalette::Disabled, QPalette::Text));
  list->setPalette(lp);
  // The detail labels.
  QLabel** remote_pairs[kRemoteValueCount] = {Source_App_Lbl, Source_File_Lbl, Range_Lbl,
                                              Status_Lbl, Dest_Ws_Lbl, Dest_Top_Row_Lbl,
                                              Dest_Bot_Row_Lbl, Dest_Left_Col_Lbl, Dest_Right_Col_Lbl};
  QLabel** viruruz_pairs[kViruruzValueCount] = {Source_Ws_Lbl,        Source_Top_Row_Lbl, Source_Bot_Row_Lbl,
                                                Source_Left_Col_Lbl,  Source_Right_Col_Lbl, Item_Lbl,
                                                Dest_App_Lbl,         Dest_File_Lbl};
  QLabel*** pairs = remote ? remote_pairs : viruruz_pairs;
  const int n = remote ? kRemoteValueCount : kViruruzValueCount;
  (remote ? To_Lbl : From_Lbl)->setEnabled(h.labels_enabled);
  for (int i = 0; i < n; ++i) {
    pairs[i][1]->setText(To_QString(h.values[i]));
    pairs[i][1]->adjustSize();
    pairs[i][0]->setEnabled(h.labels_enabled);
    pairs[i][1]->setEnabled(h.labels_enabled);
  }
}

void Links_Frm::Show_Form() {
  syncing_ = true;
  Show_Half(true);
  Show_Half(false);
  for (QPushButton* b : {Delete_But, Update_But, Edit_But, Expand_But}) b->setEnabled(form_.commands_enabled);
  Color_Viruruz_Chk->setChecked(form_.color_viruruz);
  Color_Remote_Chk->setChecked(form_.color_remote);
  setEnabled(form_.enabled);
  syncing_ = false;
  // A list the rules asked to be given the focus becomes current through its focus handling.
  const Links_Focus focus = form_.focus;
  form_.focus = Links_Focus::none;
  QListWidget* list = focus == Links_Focus::to ? To_Lst : focus == Links_Focus::from ? From_Lst : nullptr;
  if (list && list->isEnabled()) {
    if (!list->hasFocus()) list->setFocus(Qt::OtherFocusReason);
    // The focus came while the widgets were being updated (the toolkit moves it off a list that
    // is disabled), or it cannot come (no active window): the list is made current at once.
    const Links_Half& h = list == To_Lst ? form_.to : form_.from;
    if (!h.frames_current || (list == To_Lst ? form_.from : form_.to).frames_current)
      Run([&] { Activate_Link_List(form_, list == To_Lst, false); });
  }
}

bool Links_Frm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == To_Lst || watched == From_Lst) {
    const bool remote = watched == To_Lst;
    if (event->type() == QEvent::FocusIn && !syncing_) {
      const bool mouse = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
      Run([&] { Activate_Link_List(form_, remote, mouse); });
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
      Run([&] {
        Read_Selection(remote);
        Delete_Selected_Links(form_);
      });
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Close, Enter and Esc apply the colour switches; the title bar's close button drops them.
void Links_Frm::reject() {
  if (!title_close_) {
    form_.color_viruruz = Color_Viruruz_Chk->isChecked();
    form_.color_remote = Color_Remote_Chk->isChecked();
    Guard_Entry([this] { Close_Links_Dialog(form_); });
  }
  QDialog::reject();
}

void Links_Frm::closeEvent(QCloseEvent* event) {
  title_close_ = true;
  QDialog::closeEvent(event);
  title_close_ = false;
}
