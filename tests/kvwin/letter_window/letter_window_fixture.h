#pragma once
// The sample plan's client letter opened in its window, as the program opens it.
#include <QApplication>
#include <memory>

#include "kvwin/letter/Letter_Frm.h"
#include "platform/richtext/editor_view_qt.h"
#include "tests/common/qt_app.h"
#include "tests/kvwin/letter/letter_fixture.h"

class Letter_Window_Fixture : public Letter_Fixture {
 protected:
  void SetUp() override {
    Ensure_Qt_Application();
    Letter_Fixture::SetUp();
  }
  void TearDown() override {
    frm_.reset();
    Letter_Fixture::TearDown();
  }
  // The letter of the texts typed so far, opened in its window.
  Letter_Frm& Open() {
    Store();
    gLetterWindowState = 0;
    frm_ = std::make_unique<Letter_Frm>();
    frm_->resize(900, 600);
    frm_->show();
    QApplication::processEvents();
    return *frm_;
  }
  richtext::Editor_View& View(int i) { return *frm_->Letter_Atx[i]; }
  std::unique_ptr<Letter_Frm> frm_;
};
