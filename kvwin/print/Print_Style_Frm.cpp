// The Page Style dialog: the style's check boxes and stamp positions, the preset list and the
// sample page drawn in the working style.
#include "kvwin/print/Print_Style_Frm.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/print/KVMODAL_qt.h"
#include "kvwin/print/KVPRINTCMD.h"
#include "platform/draw/draw_qt.h"
#include "platform/forms/forms.h"

namespace {
const char* const kCheckCaptions[17] = {
    "",          "Frame Headings", "Frame Captions", "Frame Cases",        "Frame Key Rows",    "Shade Headings",
    "Shade Captions", "Shade Cases", "Shade Key Rows", "Bold Headings",    "Bold Calc Rows",    "Bold Titles",
    "Double Size Titles", "Line Under Titles", "Date", "Time",              "Page Numbers"};
const char* const kOptionCaptions[11] = {"",      "Left", "Center", "Right", "Top", "Bottom",
                                         "Left", "Center", "Right", "Top", "Bottom"};
// The sample picture: 5655 x 3735 twips at 15 twips a pixel.
constexpr int kSampleWidth = 377, kSampleHeight = 249, kSampleDpi = 96;
}  // namespace

Print_Style_Frm::Print_Style_Frm(QWidget* owner) : QDialog(owner) {
  setObjectName("Print_Style_Frm");
  setWindowTitle("Page Style");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  Busy_Cursor_On();
  auto* top = new QVBoxLayout(this);
  auto* options = new QGroupBox("S&tyle Options", this);
  auto* grid = new QGridLayout(options);
  for (int k = 1; k <= 16; ++k) {
    Style_Chk[k] = new QCheckBox(kCheckCaptions[k], options);
    Style_Chk[k]->setObjectName(QString("Style_Chk_%1").arg(k));
    connect(Style_Chk[k], &QCheckBox::clicked, this, [this, k](bool on) {
      Print_Style_Check(form_, k, on);
      Show_Form();
    });
  }
  for (int k = 1; k <= 10; ++k) {
    Style_Opt[k] = new QRadioButton(kOptionCaptions[k], options);
    Style_Opt[k]->setObjectName(QString("Style_Opt_%1").arg(k));
    Style_Opt[k]->setAutoExclusive(false);  // the frames are kept by the rules
    connect(Style_Opt[k], &QRadioButton::clicked, this, [this, k] {
      Print_Style_Option(form_, k);
      Show_Form();
    });
  }
  // Columns of boxes: frames, shades, bold, title size and rule.
  for (int k = 1; k <= 4; ++k) grid->addWidget(Style_Chk[k], k - 1, 0);
  for (int k = 5; k <= 8; ++k) grid->addWidget(Style_Chk[k], k - 5, 1);
  for (int k = 9; k <= 11; ++k) grid->addWidget(Style_Chk[k], k - 9, 2);
  grid->addWidget(Style_Chk[12], 0, 3);
  grid->addWidget(Style_Chk[13], 1, 3);
  auto frame = [&](int first, int last, bool across) {
    auto* box = new QWidget(options);
    QBoxLayout* lay = across ? static_cast<QBoxLayout*>(new QHBoxLayout(box)) : new QVBoxLayout(box);
    lay->setContentsMargins(0, 0, 0, 0);
    for (int k = first; k <= last; ++k) lay->addWidget(Style_Opt[k]);
    return box;
  };
  auto* date_row = new QHBoxLayout();
  date_row->addWidget(Style_Chk[14]);
  date_row->addWidget(Style_Chk[15]);
  auto* date_box = new QVBoxLayout();
  date_box->addLayout(date_row);
  date_box->addWidget(frame(1, 3, true));
  auto* page_box = new QVBoxLayout();
  page_box->addWidget(Style_Chk[16]);
  page_box->addWidget(frame(6, 8, true));
  grid->addLayout(date_box, 4, 0, 1, 2);
  grid->addWidget(frame(4, 5, false), 4, 2);
  grid->addLayout(page_box, 4, 3);
  grid->addWidget(frame(9, 10, false), 4, 4);
  top->addWidget(options);

  auto* bottom = new QHBoxLayout();
  Preview_Pic = new QLabel(this);
  Preview_Pic->setObjectName("Preview_Pic");
  Preview_Pic->setFixedSize(kSampleWidth, kSampleHeight);
  Preview_Pic->setFrameShape(QFrame::Panel);
  Preview_Pic->setFrameShadow(QFrame::Sunken);
  bottom->addWidget(Preview_Pic);
  auto* right = new QVBoxLayout();
  auto* list_label = new QLabel("&Preset Styles", this);
  Style_Lst = new QListWidget(this);
  Style_Lst->setObjectName("Style_Lst");
  list_label->setBuddy(Style_Lst);
  for (const char* e : kStyleListEntries) Style_Lst->addItem(e);
  Style_Lst->setFixedWidth(130);
  OK_But = new QPushButton("&OK", this);
  OK_But->setObjectName("OK_But");
  OK_But->setDefault(true);
  Cancel_But = new QPushButton("&Cancel", this);
  Cancel_But->setObjectName("Cancel_But");
  Help_But = new QPushButton("&Help", this);
  Save_But = new QPushButton("&Save as Default", this);
  Save_But->setObjectName("Save_But");
  right->addWidget(list_label);
  right->addWidget(Style_Lst);
  for (QPushButton* b : {OK_But, Cancel_But, Help_But, Save_But}) right->addWidget(b);
  right->addStretch();
  bottom->addLayout(right);
  top->addLayout(bottom);

  connect(Style_Lst, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    Print_Style_List_Click(form_, Style_Lst->row(item));
    Show_Form();
  });
  connect(Style_Lst, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    Print_Style_List_Double_Click(form_, Style_Lst->row(item));
    Show_Form();
    Close_If_Done();
  });
  connect(OK_But, &QPushButton::clicked, this, [this] {
    Print_Style_OK(form_);
    Close_If_Done();
  });
  connect(Cancel_But, &QPushButton::clicked, this, &Print_Style_Frm::reject);
  connect(Save_But, &QPushButton::clicked, this, [this] {
    Print_Style_Save(form_);
    Close_If_Done();
  });
  connect(Help_But, &QPushButton::clicked, this, [] { forms::Send_Keys("{F1}", 0); });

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
  QImage image(kSampleWidth, kSampleHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    draw::PainterDC dc(&painter, kSampleDpi, kSampleDpi);
    draw::SetBkMode(dc.hdc(), draw::TRANSPARENT);
    Draw_Style_Sample(dc.hdc(), kSampleWidth, kSampleDpi, style, Style_Sample_Texts_Now());
  }
  sample_ = image;
  Preview_Pic->setPixmap(QPixmap::fromImage(image));
}

void Print_Style_Frm::Close_If_Done() {
  if (form_.closed) accept();
}

void Print_Style_Frm::reject() {
  if (!form_.closed) Print_Style_Cancel(form_);
  QDialog::reject();
}

void Show_Print_Style_Dialog() {
  Show_Modal_Dialog<Print_Style_Frm>();
  After_Print_Style_Dialog();
}
