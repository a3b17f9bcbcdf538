// A name typed into a tax form window in the running program is the name the plan holds after File
// Save As and File Open: a name typed with a blank before it is kept from its first letter, as the
// plan's file can carry it (a form record's text is read from its first letter on).
#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include <filesystem>
#include <string>

#include "kvwin/forms/KVFORMDAT.h"
#include "kvwin/forms/X4868_Frm.h"
#include "kvwin/mainwindow/KVSHELL_qt.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "platform/treelist/treelist_qt.h"
#include "tests/common/worksheet_list_clicks.h"
#include "tests/kvwin/trial/preparer.h"

namespace {

using preparer::Hands;

// The item of the Worksheets menu (or of its W-4 submenu) as the menu is about to show, picked as
// a click on it does.
void Pick_Worksheets_Item(frmMDI& w, const char* name) {
  auto* menu = w.findChild<QMenu*>("Menu_Window");
  ASSERT_NE(menu, nullptr);
  QMetaObject::invokeMethod(menu, "aboutToShow");
  if (auto* w4 = w.findChild<QMenu*>("Menu_W4")) QMetaObject::invokeMethod(w4, "aboutToShow");
  QAction* item = w.findChild<QAction*>(name);
  ASSERT_NE(item, nullptr) << name;
  ASSERT_TRUE(item->isEnabled()) << name;
  item->trigger();
  for (int i = 0; i < 20; ++i) QTest::qWait(25);
}

X4868_Frm* Extension_Window(frmMDI& w) {
  for (X4868_Frm* f : w.findChildren<X4868_Frm*>())
    if (f->isVisible()) return f;
  return nullptr;
}

class FormFieldReopen : public preparer::Program_Test {};

TEST_F(FormFieldReopen, ANameTypedWithABlankBeforeItOpensAsThePlanHeldIt) {
  const std::string plan = dir_ + "FORMS.KV", saved = dir_ + "FORMS2.KV";
  std::filesystem::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", plan,
                             std::filesystem::copy_options::overwrite_existing);
  std::string typed = "(not typed)", reopened = "(not opened)", opened_file;
  const int code = Run(plan, [&](Hands& u) {
    // The 4868 is offered once the underpayment worksheet is in use.
    Pick_Worksheets_Item(u.Main(), "Menu_W4_Worksheet");
    ASSERT_TRUE(kvtest::Open_From_Worksheet_List(32));
    Pick_Worksheets_Item(u.Main(), "Menu_X4868");
    X4868_Frm* form = Extension_Window(u.Main());
    ASSERT_NE(form, nullptr);
    auto* name = qobject_cast<QLineEdit*>(form->Form_Pdf->Editor("IdentificationName"));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Backspace);
    QTest::keyClicks(name, " Jordan Whitlock");
    QTest::keyClick(name, Qt::Key_Tab);
    u.Pause(100);
    typed = gX4868Name;
    preparer::Save_As_And_Open(u, saved);
    opened_file = gClientFile;
    reopened = gX4868Name;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(opened_file, saved);
  EXPECT_EQ(typed, "JORDAN WHITLOCK") << "the window passes what is typed on in capitals";
  EXPECT_EQ(reopened, typed);
}

}  // namespace
