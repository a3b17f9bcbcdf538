// The Page Style dialog: the style's check boxes and stamp positions, the preset list and the
// sample page drawn in the working style.
#include "kvwin/print/Print_Style_Frm.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/print/KVMODAL_qt.h"
#include "kvwin/print/KVPRINTCMD.h"
#include "kvwin/print/KVTWIPS_qt.h"
#include "platform/draw/draw_qt.h"
#include "kvwin/startup/KVSTART.h"
#include "platform/forms/forms.h"

namespace {
// The help topic of the Page Style dialog.
constexpr basic::Int16 kPageStyleHelpContext = 12138;
const char* const kCheckCaptions[17] = {
    "",          "Frame Headings", "Frame Captions", "Frame Cases",        "Frame Key Rows",    "Shade Headings",
    "Shade Captions", "Shade Cases", "Shade Key Rows", "Bold Headings",    "Bold Calc Rows",    "Bold Titles",
    "Double Size Titles", "Line Under Titles", "Date", "Time",              "Page Numbers"};
const char* const kOptionCaptions[11] = {"",      "Left", "Center", "Right", "Top", "Bottom",
                                         "Left", "Center", "Right", "Top", "Bottom"};
// Pixels of a twip in the dialog being built.
double mTwipsScale = 1.0 / 15;
int Px(double twips) { return Twips_Px(twips, mTwipsScale); }
// The sample picture: 5655 x 3735 twips at 15 twips a pixel.
constexpr int kSampleWidth = 377, kSampleHeight = 249, kSampleDpi = 96;
}  // namespace

Print_Style_Frm::Print_Style_Frm(QWidget* owner) : QDialog(owner) {
  setObjectName("Print_Style_Frm");
  setWindowTitle("Page Style");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  Busy_Cursor_On();
  mTwipsScale = Twips_Scale(this);
  // The controls at their places in twips (inside a frame relative to the frame). A caption wider
  // than its place in this font widens its box rather than being cut.
  auto* options = new QGroupBox("S&tyle Options", this);
  options->setObjectName("Options_Fra");
  options->setGeometry(Px(240), Px(150), Px(7215), Px(2385));
  const auto place = [](QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(Px(left), Px(top), std::max(Px(width), w->sizeHint().width()), std::max(Px(height), w->sizeHint().height()));
  };
  struct Check_Place {
    int left, top, width;
  };
  static const Check_Place kChecks[17] = {{0, 0, 0},         {240, 240, 1455},  {240, 600, 1455},  {240, 960, 1215},
                                          {240, 1320, 1575}, {1920, 240, 1575}, {1920, 600, 1455}, {1920, 960, 1335},
                                          {1920, 1320, 1575}, {3720, 240, 1335}, {3720, 780, 1455}, {3720, 1320, 1095},
                                          {5400, 510, 1575}, {5400, 1050, 1575}, {480, 1680, 660},  {1500, 1680, 660},
                                          {4515, 1680, 1455}};
  for (int k = 1; k <= 16; ++k) {
    Style_Chk[k] = new QCheckBox(kCheckCaptions[k], options);
    Style_Chk[k]->setObjectName(QString("Style_Chk_%1").arg(k));
    place(Style_Chk[k], kChecks[k].left, kChecks[k].top, kChecks[k].width, 255);
    connect(Style_Chk[k], &QCheckBox::clicked, this, [this, k](bool on) {
      Guard_Entry([&] { Print_Style_Check(form_, k, on); });
      Show_Form();
    });
  }
  // The four frames of position options, without captions: Left, Center, Right side by side, Top
  // above Bottom.
  const auto option_frame = [&](const char* name, int left, int top, int width, int height) {
    auto* f = new QFrame(options);
    f->setObjectName(name);
    f->setGeometry(Px(left), Px(top), Px(width), Px(height));
    return f;
  };
  QFrame* frames[4] = {option_frame("Date_Time_Fra_0", 90, 1920, 2430, 375),
                       option_frame("Date_Time_Fra_1", 2580, 1680, 915, 615),
                       option_frame("Page_Num_Fra_0", 3720, 1920, 2430, 375),
                       option_frame("Page_Num_Fra_1", 6210, 1680, 915, 615)};
  struct Option_Place {
    int frame, left, top, width, height;
  };
  static const Option_Place kOptions[11] = {{0, 0, 0, 0, 0},      {0, 120, 30, 615, 315}, {0, 780, 30, 855, 315},
                                            {0, 1635, 30, 735, 315}, {1, 60, 45, 735, 255},  {1, 60, 330, 795, 255},
                                            {2, 120, 30, 615, 315}, {2, 780, 30, 855, 315}, {2, 1635, 30, 735, 315},
                                            {3, 60, 45, 735, 255},  {3, 60, 330, 795, 255}};
  for (int k = 1; k <= 10; ++k) {
    Style_Opt[k] = new QRadioButton(kOptionCaptions[k], frames[kOptions[k].frame]);
    Style_Opt[k]->setObjectName(QString("Style_Opt_%1").arg(k));
    Style_Opt[k]->setAutoExclusive(false);  // the frames are kept by the rules
    place(Style_Opt[k], kOptions[k].left, kOptions[k].top, kOptions[k].width, kOptions[k].height);
    connect(Style_Opt[k], &QRadioButton::clicked, this, [this, k] {
      Guard_Entry([&] { Print_Style_Option(form_, k); });
      Show_Form();
    });
  }
  // Options that grew with their captions push the ones beside them, and each frame of options
  // takes its options whole, so that no caption runs into the next option or under a frame's edge;
  // the Page Numbers box goes with its frame, and the style frame takes everything.
  const int gap = Px(60);
  // The columns of style boxes: a column moves right of the widest box of the one before it.
  {
    static const int kColumnLefts[4] = {240, 1920, 3720, 5400};
    int shift = 0, right = 0;
    for (int left : kColumnLefts) {
      int column_right = 0;
      const int shifted = Px(left) + shift;
      const int extra = right > 0 && shifted < right + gap ? right + gap - shifted : 0;
      shift += extra;
      for (int k = 1; k <= 13; ++k) {
        if (kChecks[k].left != left) continue;
        Style_Chk[k]->move(Style_Chk[k]->x() + shift, Style_Chk[k]->y());
        column_right = std::max(column_right, Style_Chk[k]->geometry().right());
      }
      right = column_right;
    }
  }
  // The date, time and page-number boxes stand above their frames of positions.
  for (const auto& [frame, boxes] : {std::pair<QFrame*, std::vector<int>>{frames[0], {14, 15}},
                                     std::pair<QFrame*, std::vector<int>>{frames[2], {16}}}) {
    int bottom = 0;
    for (int k : boxes) bottom = std::max(bottom, Style_Chk[k]->geometry().bottom());
    if (frame->y() <= bottom) frame->move(frame->x(), bottom + 1);
  }
  for (QFrame* f : frames) {
    int right = 0;
    for (int k = 1; k <= 10; ++k) {
      if (Style_Opt[k]->parentWidget() != f) continue;
      if (Style_Opt[k]->x() < right + gap && right > 0 && Style_Opt[k]->y() == Style_Opt[k - 1]->y())
        Style_Opt[k]->move(right + gap, Style_Opt[k]->y());
      right = Style_Opt[k]->geometry().right();
    }
    const QRect taken = f->childrenRect();
    f->resize(std::max(f->width(), taken.right() + gap), std::max(f->height(), taken.bottom() + Px(30)));
  }
  int right = 0;
  for (QFrame* f : frames) {
    const int shift = right > 0 && f->x() < right + gap ? right + gap - f->x() : 0;
    f->move(f->x() + shift, f->y());
    if (f == frames[2]) Style_Chk[16]->move(Style_Chk[16]->x() + shift, Style_Chk[16]->y());
    right = f->geometry().right();
  }
  const QRect taken = options->childrenRect();
  options->resize(std::max(options->width(), taken.right() + Px(120)), std::max(options->height(), taken.bottom() + Px(90)));
  Preview_Pic = new QLabel(this);
  Preview_Pic->setObjectName("Preview_Pic");
  Preview_Pic->setGeometry(Px(240), Px(2760), kSampleWidth, kSampleHeight);
  Preview_Pic->setFrameShape(QFrame::Panel);
  Preview_Pic->setFrameShadow(QFrame::Sunken);
  auto* list_label = new QLabel("&Preset Styles", this);
  list_label->move(Px(6330), Px(2640));
  list_label->adjustSize();
  Style_Lst = new QListWidget(this);
  Style_Lst->setObjectName("Style_Lst");
  list_label->setBuddy(Style_Lst);
  for (const char* e : kStyleListEntries) Style_Lst->addItem(e);
  Style_Lst->setGeometry(Px(6120), Px(2880), std::max(Px(1335), Style_Lst->sizeHintForColumn(0) + 8), Px(1200));
  const auto button = [this](const char* caption, const char* name, int top) {
    return Twips_Button(this, mTwipsScale, caption, name, 6120, top, 1335);
  };
  OK_But = button("&OK", "OK_But", 4320);
  OK_But->setDefault(true);
  Cancel_But = button("&Cancel", "Cancel_But", 4920);
  Help_But = button("&Help", "Help_But", 5520);
  Save_But = button("&Save as Default", "Save_But", 6120);
  Fit_Twips_Dialog(this, mTwipsScale);

  // An entry chosen in the list, by the mouse or by the arrow keys, puts its style on the boxes: the
  // style OK applies is the one the list shows. The dialog's own selection of an entry (Show_Form)
  // is made with the list's signals blocked.
  connect(Style_Lst, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row < 0) return;
    Guard_Entry([&] { Print_Style_List_Click(form_, row); });
    Show_Form();
  });
  connect(Style_Lst, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    Guard_Entry([&] { Print_Style_List_Double_Click(form_, Style_Lst->row(item)); });
    Show_Form();
    Close_If_Done();
  });
  // Each handler is an entry of the program: a run-time error in it is reported there.
  connect(OK_But, &QPushButton::clicked, this, [this] {
    Guard_Entry([this] { Print_Style_OK(form_); });
    Close_If_Done();
  });
  connect(Cancel_But, &QPushButton::clicked, this, &Print_Style_Frm::reject);
  connect(Save_But, &QPushButton::clicked, this, [this] {
    Guard_Entry([this] { Print_Style_Save(form_); });
    Close_If_Done();
  });
  connect(Help_But, &QPushButton::clicked, this,
          [] { Guard_Entry([] { Show_Help_Topic(kPageStyleHelpContext); }); });

  form_.refresh_sample = [this](const Page_Style& style) { Draw_Sample(style); };
  Print_Style_Load(form_);
  Show_Form();
  Busy_Cursor_Off();
}

void Print_Style_Frm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  form_.visible = true;
}

void Print_Style_Frm::Show_Form() {
  for (int k = 1; k <= 16; ++k) {
    const QSignalBlocker block(Style_Chk[k]);
    Style_Chk[k]->setChecked(form_.check[k]);
  }
  for (int k = 1; k <= 10; ++k) {
    const QSignalBlocker block(Style_Opt[k]);
    Style_Opt[k]->setChecked(form_.option[k]);
  }
  const QSignalBlocker block(Style_Lst);
  if (form_.list_index < 0) {
    Style_Lst->clearSelection();
    Style_Lst->setCurrentRow(-1);
  } else {
    Style_Lst->setCurrentRow(form_.list_index);
  }
}

void Print_Style_Frm::Draw_Sample(const Page_Style& style) {
  // The sample fills the picture inside its sunken frame.
  const QSize inner = Preview_Pic->contentsRect().size();
  QImage image(inner.width(), inner.height(), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    draw::PainterDC dc(&painter, kSampleDpi, kSampleDpi);
    draw::SetBkMode(dc.hdc(), draw::TRANSPARENT);
    Draw_Style_Sample(dc.hdc(), inner.width(), kSampleDpi, style, Style_Sample_Texts_Now());
  }
  sample_ = image;
  Preview_Pic->setPixmap(QPixmap::fromImage(image));
}

void Print_Style_Frm::Close_If_Done() {
  if (form_.closed) accept();
}

void Print_Style_Frm::reject() {
  if (!form_.closed) Guard_Entry([this] { Print_Style_Cancel(form_); });
  QDialog::reject();
}

void Show_Print_Style_Dialog() {
  Guard_Entry([] {
    Out_Of_Memory_Told([] {
      Show_Modal_Dialog<Print_Style_Frm>();
      After_Print_Style_Dialog();
    });
  });
}
