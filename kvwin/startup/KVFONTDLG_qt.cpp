#include "kvwin/startup/KVFONTDLG_qt.h"

#include <QFontDialog>

#include "kvwin/common/Text1252_qt.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/startup/KVFONTDLG.h"

void Choose_Font(QWidget* owner) {
  if (gFontDialogKind != 1) return;
  const Font_Choice current = Current_Screen_Font();
  QFont font(To_QString(current.name));
  font.setPointSizeF(current.size);
  font.setBold(current.bold != 0);
  font.setItalic(current.italic != 0);
  bool ok = false;
  ++gModalCount;
  QFont chosen = QFontDialog::getFont(&ok, font, owner, "Screen Font");
  --gModalCount;
  if (ok) {
    Apply_Screen_Font(Font_Choice{From_QString(chosen.family()), static_cast<float>(chosen.pointSizeF()),
                                  static_cast<basic::Int16>(chosen.bold() ? -1 : 0),
                                  static_cast<basic::Int16>(chosen.italic() ? -1 : 0)});
  }
}
