#pragma once
// Worksheet windows on screen: the small plan of Ws_Fixture with the real window layer, the
// shown messages recorded, and every worksheet window deleted after each test.

#include <QApplication>
#include <QDir>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/worksheet/Worksheet_Frm.h"
#include "tests/common/qt_app.h"
#include "tests/kvwin/worksheet/ws_fixture.h"

class Ws_Window_Fixture : public Ws_Fixture {
 protected:
  static void SetUpTestSuite() { Ensure_Qt_Application(); }
  void SetUp() override {
    Ws_Fixture::SetUp();
    Install_Worksheet_Window_Layer();
    Record_Shown_Messages(true);
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (dynamic_cast<Worksheet_Frm*>(w)) delete w;
    Ws_Fixture::TearDown();
  }
  // The picture of a window, saved for a person to look at.
  static void save(QWidget& w, const char* name) {
    QDir().mkpath(KV_TEST_BIN_DIR "/../test-output/kvwin_worksheet");
    EXPECT_TRUE(w.grab().save(QString(KV_TEST_BIN_DIR "/../test-output/kvwin_worksheet/") + name));
  }
  static std::string cell(Worksheet_Frm& f, int col, int row) {
    std::string t;
    f.Form().Grid().GetText(col, row, t);
    return t;
  }
  // The window on screen that shows a worksheet form.
  static Worksheet_Frm* Shown(frmWsTemplate* form) {
    for (QWidget* q : QApplication::topLevelWidgets())
      if (auto* f = dynamic_cast<Worksheet_Frm*>(q); f && &f->Form() == form) return f;
    return nullptr;
  }
};
