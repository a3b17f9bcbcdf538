#pragma once
// A dialog's Help button and its F1 key open the same help: the dialog's own topic, not the help
// of the worksheet row behind it.
#include <QAbstractButton>
#include <QDialog>
#include <QKeySequence>
#include <QShortcut>

#include <functional>

inline void Connect_Help(QDialog* dialog, QAbstractButton* help_button, const std::function<void()>& open) {
  QObject::connect(help_button, &QAbstractButton::clicked, dialog, [open] { open(); });
  QObject::connect(new QShortcut(QKeySequence(Qt::Key_F1), dialog), &QShortcut::activated, dialog, [open] { open(); });
}
