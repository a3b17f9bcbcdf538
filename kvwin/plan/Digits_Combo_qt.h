#pragma once
// A digit typed into an editable combo of a fixed number of digits (the years of Assumptions, the
// percents of Calculation Options), at the edge of the Qt windows: the combo's text, caret and
// selection go through Digits_Combo_Key and back.

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "kvwin/common/Text1252_qt.h"
#include "kvwin/plan/KVAPPLY.h"

// True when the key was a digit and went in by the rule (the caller then swallows the key); any
// other key, or a digit with Ctrl, Alt or Meta, is left to the combo.
inline bool Type_Combo_Digit(QComboBox& combo, const QKeyEvent& key, int width) {
  const QString typed = key.text();
  if (typed.size() != 1 || typed.at(0) < QChar('0') || typed.at(0) > QChar('9') ||
      (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
    return false;
  QLineEdit* edit = combo.lineEdit();
  if (!edit) return false;
  std::string text = From_QString(edit->text());
  int caret = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
  const int selection = edit->hasSelectedText() ? static_cast<int>(edit->selectedText().size()) : 0;
  Digits_Combo_Key(text, caret, selection, static_cast<char>(typed.at(0).toLatin1()), width);
  edit->setText(To_QString(text));
  edit->setCursorPosition(caret);
  return true;
}
