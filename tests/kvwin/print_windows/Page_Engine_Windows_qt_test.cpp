// The page engine's windows as a preparer sees them: the progress box of a job shows itself before
// the first page is drawn, and the Page Style dialog's sample fills its picture inside the frame.
#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "kvwin/print/Print_Frm.h"
#include "kvwin/print/Print_Style_Frm.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "tests/common/qt_app.h"
#include "tests/kvwin/print/print_fixture.h"

namespace page_engine_windows {

class Page_Engine_Windows : public Print_Fixture {
 protected:
  static void SetUpTestSuite() { Ensure_Qt_Application(); }
  void SetUp() override {
    Print_Fixture::SetUp();
    saved_ini_ = gIniPath;
    gIniPath = path("KV.INI");
  }
  void TearDown() override {
    gIniPath = saved_ini_;
    Print_Fixture::TearDown();
  }
  std::string saved_ini_;
};

// The job runs inside the box without a pause until its first page ends; the box must still show
// its page label when the first text of page 1 goes out, not only at the end of the page.
TEST_F(Page_Engine_Windows, TheProgressBoxShowsItsLabelWhenTheFirstPageStarts) {
  QString label_at_first_text;
  QString label_at_second_line;
  Printing_Frm* shown = nullptr;
  Printing_Frm box(
      [&] {
        Start_Pdf_Job();
        gPrintingPageText = "Printing Page 1 of the Whitlock plan...";
        Dev_Print_Text(1, "Federal Main Worksheet");
        label_at_first_text = shown->Page_Lbl->text();
        // Once a line of the page is done, the texts go out without repainting the box.
        Advance_Lines(1);
        gPrintingPageText = "changed";
        Dev_Print_Text(1, "Wages");
        label_at_second_line = shown->Page_Lbl->text();
        gOutToPrinter = gPdfMode = 0;
      });
  shown = &box;
  box.exec();
  EXPECT_EQ(label_at_first_text.toStdString(), "Printing Page 1 of the Whitlock plan...");
  EXPECT_EQ(label_at_second_line.toStdString(), "Printing Page 1 of the Whitlock plan...");
}

// The sample is drawn to the width inside the picture's sunken frame, so that its right edge (the
// page number of the default style) is not hidden under the frame.
TEST_F(Page_Engine_Windows, TheStyleSampleFitsInsideThePicturesFrame) {
  Print_Style_Frm style;
  const QRect inner = style.Preview_Pic->contentsRect();
  ASSERT_FALSE(style.Sample().isNull());
  EXPECT_EQ(style.Sample().width(), inner.width());
  EXPECT_EQ(style.Sample().height(), inner.height());
  style.Cancel_But->click();
}

}  // namespace page_engine_windows
