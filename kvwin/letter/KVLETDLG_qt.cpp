// The client letter's dialogs, shown modally over the active window.
#include "kvwin/letter/KVLETDLG_qt.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/letter/Alignment_Frm.h"
#include "kvwin/letter/Find_Frm.h"
#include "kvwin/letter/KVLETBAR_qt.h"
#include "kvwin/letter/KVLETTER.h"
#include "kvwin/letter/Letter_Links_Frm.h"
#include "kvwin/letter/Margins_Frm.h"
#include "kvwin/print/KVPRINTCMD.h"
#include "kvwin/common/Text1252_qt.h"
#include "kvwin/letter/KVLETDLG.h"
#include "kvwin/letter/KVLETMRG.h"
#include "kvwin/mainwindow/KVMODES.h"

bool Number_Entry_Key_Event(QLineEdit* edit, QEvent* event, bool strip_units) {
  auto* key = static_cast<QKeyEvent*>(event);
  // Keys with Ctrl or Alt (select all, the clipboard, access keys) and the control keys (Escape,
  // Tab) are the entry's and the dialog's own, as are Backspace and the arrows.
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  if (key->text().isEmpty() || key->text().at(0).unicode() < 32 || key->key() == Qt::Key_Backspace) return false;
  std::string text = From_QString(edit->text());
  int caret = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
  int selection = static_cast<int>(edit->selectedText().size());
  const std::string typed = From_QString(key->text());
  Number_Entry_Key(text, caret, selection, typed.empty() ? '\0' : typed[0], strip_units);
  if (text != From_QString(edit->text())) {
    edit->setText(To_QString(text));
    emit edit->textEdited(edit->text());
  }
  edit->setCursorPosition(caret);
  return true;
}

bool Is_Enter_Press(QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void Focus_Later(QWidget* widget) {
  QTimer::singleShot(0, widget, [widget] { widget->setFocus(); });
}

namespace {
// Raises the modal count around a dialog's showing, also when the showing fails; a lack of memory or
// a dialog that unloaded itself while it loaded is told as every command tells it.
template <class F>
void Show_Modal(F&& show) {
  ++gModalCount;
  struct Lower {
    ~Lower() { --gModalCount; }
  } lower;
  Out_Of_Memory_Told([&] { show(); });
}
}  // namespace

void Show_Letter_Find_Dialog(bool replace) {
  Guard_Entry([replace] {
    // The dialog works on the letter window's active editor; without one there is nothing to search.
    richtext::Editor* editor = Active_Letter_Editor();
    if (!editor) return;
    gReplaceMode = replace ? basic::True : basic::False;
    Show_Modal([&] {
      Find_Frm dialog(editor, replace, QApplication::activeWindow());
      dialog.exec();
    });
    gReplaceMode = 0;
  });
}

void Show_Letter_Margins_Dialog() {
  Guard_Entry([] {
    Show_Modal([] {
      Margins_Frm dialog(QApplication::activeWindow());
      dialog.exec();
    });
    // The letter window's bars show the pages laid out again.
    if (gLetterWindowState == 1) Refresh_Letter_Bars();
  });
}

// The main window's Margins item and the Page Setup dialog's Margins button open the same dialog.
void Show_Margins_Dialog() { Show_Letter_Margins_Dialog(); }

void Show_Letter_Links_Dialog() {
  Guard_Entry([] {
    // The link at the caret is preselected; the dialog then lists every worksheet link.
    Prepare_Letter_Links_Dialog();
    Show_Modal([] {
      Letter_Links_Frm dialog(QApplication::activeWindow());
      dialog.exec();
    });
  });
}

void Show_Paragraph_Alignment_Dialog() {
  Guard_Entry([] {
    richtext::Editor* editor = Active_Letter_Editor();
    if (!editor) return;
    Show_Modal([&] {
      Alignment_Frm dialog(editor, QApplication::activeWindow());
      dialog.exec();
    });
    // The ruler and the format bar show the paragraph's new format.
    if (gLetterWindowState == 1) Refresh_Letter_Bars();
  });
}
