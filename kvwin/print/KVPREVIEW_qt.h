#pragma once
// The PREVIEW window on screen: a borderless child of the main window's client area that shows
// the played page on a persistent image, sees every key first, zooms on a double click and
// carries the sixteen margin controls whose bands the user drags. Install_Preview_Window puts it
// behind the preview's hooks (Preview_Window_Hooks, KVPREVIEW.h); the program's start-up wiring
// calls it once the main window shell is built.

class QWidget;

void Install_Preview_Window();
// The PREVIEW window's widget while it is loaded (tests look at it), else null.
QWidget* Preview_Widget();
