#pragma once
// The letter ruler's widgets, as the format bar and the bars' entry points reach them.
#include <QPointer>
#include <QWidget>
#include <memory>

#include "kvwin/letter/KVLETBAR_qt.h"
#include "kvwin/letter/KVLETRUL.h"

class Letter_Ruler_Widgets;

// The one ruler of the letter window, null while none is attached.
Letter_Ruler_Widgets* Letter_Ruler();
// The window's paragraph bracket and ruler state, shared by the ruler and the format bar.
Letter_Ruler_Model& Letter_Ruler_State();

void Attach_Ruler_Widgets(QWidget* panel, const Letter_Bar_Context& context);
void Detach_Ruler_Widgets();
// The whole ruler from the active editor: scale, markers, tab type and tab marks.
void Redraw_Letter_Ruler();
// The markers and tab marks only (after a paragraph command).
void Place_Ruler_Marks();
// The pointer is over the format bar's panel, the drag is cancelled.
void Cancel_Ruler_Drag();
// For the main window's hover-tip timer: whether the letter window shows its ruler (loaded, not
// minimized) and the window under the pointer at a screen position.
Ruler_Hover_Scene Letter_Ruler_Hover_Scene(const QPoint& global);
