// The desktop's printers through Qt's print support: every printer of the desktop's print system
// is offered with the papers it takes and its printable area, and a document's page recordings
// are played onto it, scaled from the resolution they were laid out at to the printer's own. The
// machine's font collection tells the printer which faces are symbol faces.
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

#include "platform/draw/draw_qt.h"
#include "platform/printer/printer_qt.h"
#include "platform/printer/printer.h"

namespace printer {
namespace {

// The runtime's paper codes of the Qt page sizes the program lays out for.
int Paper_Code(QPageSize::PageSizeId id) {
  switch (id) {
    case QPageSize::Legal: return kPaperLegal;
    case QPageSize::A4: return kPaperA4;
    default: return kPaperLetter;
  }
}

class Desktop_Printer : public Device {
 public:
  explicit Desktop_Printer(const QPrinterInfo& info) : info_(info) {}
  std::string Device_Name() const override { return info_.printerName().toStdString(); }
  std::string Driver_Name() const override { return info_.makeAndModel().toStdString(); }
  int Dpi() const override { return kLayoutDpi; }

  std::vector<Paper_Info> Papers() const override {
    std::vector<Paper_Info> papers;
    QPrinter probe(info_, QPrinter::HighResolution);
    QList<QPageSize> sizes = info_.supportedPageSizes();
    const QPageSize preferred = info_.defaultPageSize();
    sizes.removeAll(preferred);
    sizes.prepend(preferred);
    for (const QPageSize& size : sizes) {
      if (!size.isValid()) continue;
      const QPageSize::PageSizeId id = size.id();
      if (id != QPageSize::Letter && id != QPageSize::Legal && id != QPageSize::A4) continue;
      Paper_Info p;
      p.code = Paper_Code(id);
      p.name = size.name().toStdString();
      const QSizeF points = size.size(QPageSize::Point);
      p.width_twips = points.width() * 20;
      p.height_twips = points.height() * 20;
      probe.setPageSize(size);
      const QMarginsF m = probe.pageLayout().margins(QPageLayout::Point);
      p.margin_left = m.left() * 20;
      p.margin_top = m.top() * 20;
      p.margin_right = m.right() * 20;
      p.margin_bottom = m.bottom() * 20;
      papers.push_back(p);
    }
    if (papers.empty()) papers = Device::Papers();
    return papers;
  }

  bool Start_Doc(const std::string& title) override {
    // A queue removed from the print system since it was chosen takes no document.
    if (!Queue_Present()) return false;
    printer_ = std::make_unique<QPrinter>(info_, QPrinter::HighResolution);
    printer_->setDocName(QString::fromStdString(title));
    started_ = false;
    return printer_->isValid();
  }

  bool Print_Page(Page page) override {
    if (!printer_) return false;
    QPageSize size(QSizeF(page.paper.width_twips / 20, page.paper.height_twips / 20), QPageSize::Point,
                   QString::fromStdString(page.paper.name), QPageSize::FuzzyMatch);
    printer_->setPageSize(size);
    printer_->setPageOrientation(page.orientation == kLandscape ? QPageLayout::Landscape
                                                                  : QPageLayout::Portrait);
    bool ok = true;
    if (!started_) {
      ok = painter_.begin(printer_.get());
      started_ = ok;
    } else {
      ok = printer_->newPage();
    }
    if (ok) {
      // The recording's pixels are the layout resolution's; the painter's are the printer's.
      const double scale = double(printer_->resolution()) / page.dpi;
      painter_.save();
      painter_.scale(scale, scale);
      draw::PainterDC dc(&painter_, page.dpi, page.dpi);
      draw::PlayMetaFile(dc.hdc(), page.metafile);
      painter_.restore();
    }
    draw::DeleteMetaFile(page.metafile);
    return ok;
  }

  bool End_Doc() override {
    // The print system takes the document when it ends: a queue gone meanwhile would lose it
    // without a word.
    if (started_ && !Queue_Present()) {
      Abort_Doc();
      return false;
    }
    const bool ok = !started_ || painter_.end();
    started_ = false;
    printer_.reset();
    return ok;
  }

  void Abort_Doc() override {
    if (printer_ && started_) printer_->abort();
    if (painter_.isActive()) painter_.end();
    started_ = false;
    printer_.reset();
  }

 private:
  bool Queue_Present() const { return !QPrinterInfo::printerInfo(info_.printerName()).isNull(); }
  // Pages are laid out at the virtual printer's resolution, so that they break alike on every
  // printer; the printer plays them at its own.
  static constexpr int kLayoutDpi = 600;
  QPrinterInfo info_;
  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  bool started_ = false;
};

}  // namespace

void Install_Desktop_Printers() {
  Desktop_Printers d;
  d.names = [] {
    std::vector<std::string> names;
    for (const QString& n : QPrinterInfo::availablePrinterNames()) names.push_back(n.toStdString());
    return names;
  };
  d.default_name = [] { return QPrinterInfo::defaultPrinterName().toStdString(); };
  d.open = [](const std::string& name) -> std::unique_ptr<Device> {
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(name));
    if (info.isNull()) return nullptr;
    return std::make_unique<Desktop_Printer>(info);
  };
  Set_Desktop_Printers(std::move(d));
  // A face the machine's font collection holds for signs and pictures in place of letters. (The
  // collection is there while the program's application object is: a plan read after it ended
  // knows the faces by name only.)
  Set_Symbol_Face_Test([](const std::string& face_name) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    return QFontDatabase::writingSystems(QString::fromLatin1(face_name.c_str())).contains(QFontDatabase::Symbol);
  });
}

}  // namespace printer
