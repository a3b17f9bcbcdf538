#include "kvwin/startup/Copyright_Frm.h"

#include <QLabel>
#include <QVBoxLayout>

#include "kvwin/common/Text1252_qt.h"
#include "kvwin/startup/KVGLOBAL.h"

namespace {
constexpr int kTwipsPerPixel = 15;
}

Copyright_Frm::Copyright_Frm(QWidget* parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName("Copyright_Frm");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  Splash_Img = new QLabel(this);
  Splash_Img->setObjectName("Splash_Img");
  Splash_Img->setAlignment(Qt::AlignCenter);
  Splash_Img->setFixedSize(7452 / kTwipsPerPixel, 5196 / kTwipsPerPixel);
  Splash_Img->setStyleSheet("QLabel { background: #1f3a5f; color: white; }");
  Splash_Img->setText(QString("<div style='font-size:28pt; font-weight:bold'>Orv Karvel</div>"
                              "<div style='font-size:12pt'>Income tax planning</div><br>"
                              "<div style='font-size:10pt'>Version %1 built on %2</div>")
                          .arg(To_QString(gProgramVersion), To_QString(gBuildDate)));
  layout->addWidget(Splash_Img);
  setFixedSize(Splash_Img->size());
}
