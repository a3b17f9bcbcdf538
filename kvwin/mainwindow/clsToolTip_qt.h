#pragma once
// The tooltip class on screen: a control's window handle names a widget, and a form's tooltip
// window shows the tool's text while the pointer rests on that widget.

#include <QWidget>

#include "kvwin/mainwindow/clsToolTip.h"

// The handle of a widget for the tooltip class (the same handle for the same widget).
Tool_Control Tool_Control_Of(QWidget* widget);
// Installs the tooltip windows of the window layer.
void Install_Tooltip_Windows();
