// The about box.
#include "kvwin/mainwindow/About_Box_Frm.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/Text1252_qt.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVMONITOR.h"
#include "kvwin/startup/KVGLOBAL.h"

std::string About_Version_Text(const std::string& app_version, const std::string& program_version,
                               const std::string& release_date, const std::string& release_time) {
  std::string text = "Version: " + app_version;
  const size_t dot = program_version.find('.');
  if (dot != std::string::npos && dot + 2 < program_version.size()) text += program_version.substr(dot + 2);
  return text + "    " + release_date + "    " + release_time;
}

std::string About_Notice_Year(const std::string& release_date) {
  return release_date.size() >= 4 ? release_date.substr(release_date.size() - 4) : release_date;
}

About_Box_Frm::About_Box_Frm(QWidget* owner) : QDialog(owner) {
  Busy_Cursor_On();
  setObjectName("About_Box_Frm");
  setWindowTitle("About Karvel");
  // A fixed dialog: a title and a close button, neither minimize nor maximize, and its own size.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  const Monitor_Layout& screen = Monitors_In_Use();
  const double tx = screen.twips_x > 0 ? screen.twips_x : 15, ty = screen.twips_y > 0 ? screen.twips_y : 15;
  setFixedSize(static_cast<int>(std::lround(7335 / tx)), static_cast<int>(std::lround(5655 / ty)));
  setSizeGripEnabled(false);
  Lbl_IconWorks = new QLabel("Orv Karvel ", this);
  QFont big = Lbl_IconWorks->font();
  big.setPointSizeF(15.6);
  Lbl_IconWorks->setFont(big);
  Lbl_Version = new QLabel(To_QString(About_Version_Text(gAppVersion, gProgramVersion, gReleaseDate, gReleaseTime)), this);
  const std::string year = About_Notice_Year(gReleaseDate);
  auto notice = [this](const std::string& text, const char* name) {
    auto* label = new QLabel(To_QString(text), this);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
  };
  Lbl_Notice = notice("Copyright " + year + " the makers of Orv Karvel.", "Lbl_Notice");
  Lbl_Forms_Notice = notice("Tax forms and instructions are reproduced from the " + year +
                                " publications of the taxing authorities.",
                            "Lbl_Forms_Notice");
  Lbl_Rights = notice("All rights reserved.  This program is protected by copyright law; copying or distributing it, "
                      "or any part of it, without permission is prohibited.",
                      "Lbl_Rights");
  Lbl_Trademarks = notice("LibreOffice is a registered trademark of The Document Foundation.  Qt is a registered "
                          "trademark of The Qt Company Ltd.  Other names are trademarks of their owners.",
                          "Lbl_Trademarks");
  Separator_Fra = new QFrame(this);
  Separator_Fra->setObjectName("Separator_Fra");
  Separator_Fra->setFrameShape(QFrame::HLine);
  Separator_Fra->setFrameShadow(QFrame::Sunken);
  Cmd_OK = new QPushButton("&OK", this);
  Cmd_OK->setDefault(true);
  Sys_Info_But = new QPushButton("&System Info...", this);
  // KV_Icon_Img(1): the program's picture, 576 twips square, beside the product name.
  KV_Icon_Img = new QLabel(this);
  KV_Icon_Img->setObjectName("KV_Icon_Img");
  QPixmap icon(38, 38);
  icon.fill(Qt::transparent);
  {
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(30, 90, 170));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(1, 1, 36, 36, 6, 6);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(18);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 38, 38), Qt::AlignCenter, "KV");
  }
  KV_Icon_Img->setPixmap(icon);
  auto* box = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  head->addWidget(KV_Icon_Img);
  head->addWidget(Lbl_IconWorks, 1);
  box->addLayout(head);
  box->addWidget(Lbl_Version);
  box->addSpacing(6);
  box->addWidget(Lbl_Notice);
  box->addWidget(Lbl_Forms_Notice);
  box->addWidget(Lbl_Rights);
  box->addWidget(Lbl_Trademarks);
  box->addStretch(1);
  box->addWidget(Separator_Fra);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Cmd_OK);
  buttons->addWidget(Sys_Info_But);
  box->addLayout(buttons);
  connect(Cmd_OK, &QPushButton::clicked, this, &QDialog::accept);
  // No system information program is started from here on this desktop: the box says so.
  connect(Sys_Info_But, &QPushButton::clicked, this, [] { Show_Message(405, ""); });
  Busy_Cursor_Off();
}

void Show_About_Box() {
  About_Box_Frm box(QApplication::activeWindow());
  ++gModalCount;
  box.exec();
  --gModalCount;
}
