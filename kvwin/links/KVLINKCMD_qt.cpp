// The main window's link dialogs, shown modally over the active window.
#include "kvwin/links/KVLINKCMD.h"

#include <QApplication>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/links/Link_Timeout_Frm.h"
#include "kvwin/links/Links_Frm.h"
#include "kvwin/mainwindow/KVMODES.h"

namespace {

// The open-modal count is raised while the dialog is shown (also when it fails); a lack of memory
// is told with message 609.
template <class Dialog>
void Show_Link_Dialog() {
  Guard_Entry([] {
    ++gModalCount;
    try {
      Dialog dialog(QApplication::activeWindow());
      dialog.exec();
    } catch (const std::bad_alloc&) {
      Busy_Cursor_Off();
      Show_Message(609, "");
    } catch (const basic::RuntimeError& e) {
      // Out of memory is told; a window that closed itself while loading (364) is passed over.
      if (e.number() == 7) {
        Busy_Cursor_Off();
        Show_Message(609, "");
      } else if (e.number() != 364) {
        --gModalCount;
        throw;
      }
    } catch (...) {
      --gModalCount;
      throw;
    }
    --gModalCount;
  });
}

}  // namespace

void Show_Links_Frm() { Show_Link_Dialog<Links_Frm>(); }

void Show_Link_Timeout_Frm() {
  gExpandLinkColumns = 0;
  Show_Link_Dialog<Link_Timeout_Frm>();
}
