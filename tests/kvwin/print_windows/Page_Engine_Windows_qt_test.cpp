// The page engine's windows as a preparer sees them: the progress box of a job shows itself before
// the first page is drawn, and the Page Style dialog's sample fills its picture inside the frame.
#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

#include "kvwin/common/KVERROR.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/print/Print_Frm.h"
#include "kvwin/print/Print_Style_Frm.h"
#include "kvwin/startup/KVGLOBAL.h"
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

// A run-time error that runs out of a job goes to the error report from the box, not out through
// the event loop: the job counts as stopped and the box closes.
TEST_F(Page_Engine_Windows, AJobThatFailsIsReportedAndTheBoxCloses) {
  // The report's log goes to the test's own folder.
  const std::string saved_data_dir = gDataDir;
  gDataDir = path("");
  std::vector<std::string> reports;
  auto& h = Error_Reporter_Hooks();
  h.show_box = [&](const std::string&, const std::string& text) { reports.push_back(text); };
  h.emergency_save = [] {};
  h.shut_down = [] {};
  h.end_program = [](int) {};
  bool ran = false;
  Printing_Frm box([&] {
    ran = true;
    Start_Pdf_Job();
    basic::Raise(9);
  });
  box.exec();
  gOutToPrinter = gPdfMode = 0;
  EXPECT_TRUE(ran);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("Code 9"), std::string::npos) << reports[0];
  EXPECT_EQ(gPageNo, 0);
  EXPECT_EQ(gPrintAbort, -1);
  EXPECT_FALSE(box.isVisible());
  Reset_Error_Reporter();
  gDataDir = saved_data_dir;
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
