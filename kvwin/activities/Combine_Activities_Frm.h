#pragma once
// The Combine Activities dialog: two lists of activity numbers, shown modally by the activities
// window's Combine command; OK leaves the pair in gCombineFrom and gCombineInto, Cancel leaves 0, 0.
// Enter in a list moves to the other list; on a button Enter presses it; OK is the default button
// and Escape presses Cancel.

class QWidget;

void Show_Combine_Activities_Frm(QWidget* owner);
