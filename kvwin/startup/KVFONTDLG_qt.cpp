#include "kvwin/startup/KVFONTDLG_qt.h"

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QPushButton>
#include <QShortcut>

#include "kvwin/common/Text1252_qt.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/startup/KVFONTDLG.h"
#include "kvwin/startup/KVSTART.h"

namespace {

Font_Choice Choice_Of(const QFont& font) {
  return Font_Choice{From_QString(font.family()), static_cast<float>(font.pointSizeF()),
                     static_cast<basic::Int16>(font.bold() ? -1 : 0), static_cast<basic::Int16>(font.italic() ? -1 : 0)};
}

}  // namespace

void Choose_Font(QWidget* owner) {
  const Font_Dialog_Setup setup = Font_Dialog_For(gFontDialogKind);
  if (setup.title.empty()) return;
  QFont font;
  if (setup.has_name) font.setFamily(To_QString(setup.font.name));
  if (setup.has_size) font.setPointSizeF(setup.font.size);
  if (setup.bold_known) font.setBold(setup.font.bold != 0);
  if (setup.italic_known) font.setItalic(setup.font.italic != 0);
  // The dialog of our own window layer, with the Apply and Help buttons of the font dialog: Apply
  // takes the font chosen so far at once and leaves the dialog open (Cancel afterwards keeps what
  // was applied); Help, and F1, show the help page of the font.
  QFontDialog dialog(font, owner);
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  dialog.setWindowTitle(To_QString(setup.title));
  const basic::Int16 kind = gFontDialogKind;
  const basic::Int16 help_context = setup.help_context;
  if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
    QPushButton* apply = buttons->addButton(QDialogButtonBox::Apply);
    apply->setText("&Apply");
    apply->setObjectName("Apply_But");
    QObject::connect(apply, &QPushButton::clicked, &dialog, [&dialog, kind] {
      const basic::Int16 open_kind = gFontDialogKind;
      gFontDialogKind = kind;
      Apply_Font_Choice(Choice_Of(dialog.currentFont()));
      gFontDialogKind = open_kind;
    });
    QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
    help->setText("&Help");
    help->setObjectName("Help_But");
    QObject::connect(buttons, &QDialogButtonBox::helpRequested, &dialog, [help_context] { Show_Help_Topic(help_context); });
  }
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &dialog);
  QObject::connect(f1, &QShortcut::activated, &dialog, [help_context] { Show_Help_Topic(help_context); });
  ++gModalCount;
  const int result = dialog.exec();
  --gModalCount;
  if (result != QDialog::Accepted) return;
  Apply_Font_Choice(Choice_Of(dialog.selectedFont()));
}
