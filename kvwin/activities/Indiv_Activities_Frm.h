#pragma once
// The Individual Activities window on screen: a child of the main window's MDI area that fills it,
// with the activities grid and its menus. One instance at a time.

class QMdiArea;

// Opens the window (or brings the open one to the front) in `area`.
void Show_Activities_Form(QMdiArea* area);
// Closes the open window (its active cell committed); nothing when none is open.
void Close_Activities_Form();
// The open window goes without a question (the main window it took over is being destroyed): the
// activities are settled and the main window's menus, keys and panels given back first.
void Drop_Activities_Form();
// Makes the worksheet commands open the window in `area` (the program's start-up).
void Install_Activities_Window(QMdiArea* area);
