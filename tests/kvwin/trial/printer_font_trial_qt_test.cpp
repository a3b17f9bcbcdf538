// A plan saved with a symbol face as its printer font, opened with File > Open in the running
// program: a symbol face prints signs in place of letters, so the printer takes Arial instead,
// whether the face is one of the desktop system the plans come from (Wingdings) or one this
// machine's font collection lists with the symbol writing system (OpenSymbol, where it is
// installed). A face of letters stays the plan's.
#include <QFontDatabase>
#include <QLineEdit>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kvwin/print/KVPRTSET.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "platform/printer/printer.h"
#include "tests/kvwin/trial/preparer.h"

namespace {

class PrinterFontOnScreen : public preparer::Program_Test {
 protected:
  // The bundled sample plan under `name`, saved with `face` as its printer font (12 points, one
  // inch margins).
  std::string Sample_With_Printer_Font(const std::string& name, const std::string& face) {
    std::ifstream in(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    const size_t first_line_end = text.find("\r\n") + 2;
    text.insert(first_line_end, "PF" + face + "\\ 12 0 0 1440 1440 1440 1440 0 0 1440\r\n");
    const std::string path = dir_ + "plans/" + name;
    std::filesystem::create_directories(dir_ + "plans");
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

TEST_F(PrinterFontOnScreen, APlanWhosePrinterFontIsASymbolFaceOpensWithArial) {
  struct Case {
    std::string face, file, printer_font;
  };
  std::vector<Case> cases = {
      {"Wingdings", "WINGDING.KV", "Arial"},
      {"Courier New", "COURIER.KV", "Courier New"},
      // The machine's own symbol face, known to the printer only through the font collection.
      {"OpenSymbol", "OPENSYM.KV", "Arial"},
  };
  for (Case& c : cases) c.file = Sample_With_Printer_Font(c.file, c.face);
  bool machine_face = false;
  std::vector<std::string> opened, fonts, plan_fonts;
  const int code = preparer::Program_Test::Run("", [&](preparer::Hands& u) {
    machine_face = QFontDatabase::writingSystems("OpenSymbol").contains(QFontDatabase::Symbol);
    if (!machine_face) cases.pop_back();
    for (const Case& c : cases) {
      u.On_Modal([&](QWidget* dialog) {
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr) << dialog->windowTitle().toStdString();
        name->setFocus();
        name->setText(QString::fromStdString(c.file));
        QTest::keyClick(name, Qt::Key_Return);
      });
      u.Menu('F', 'O');
      u.Pause(600);
      opened.push_back(gClientFile);
      fonts.push_back(printer::Printer().FontName);
      plan_fonts.push_back(gPrintFontName);
    }
  });
  EXPECT_EQ(code, 0);
  std::vector<std::string> files, want;
  for (const Case& c : cases) {
    files.push_back(c.file);
    want.push_back(c.printer_font);
  }
  EXPECT_EQ(opened, files);
  EXPECT_EQ(fonts, want);
  // The plan keeps the font the printer took: the Font dialog opens from it and a save writes it.
  EXPECT_EQ(plan_fonts, want);
  if (!machine_face) std::printf("OpenSymbol is not installed here: only the faces known by name were tried\n");
}

}  // namespace
