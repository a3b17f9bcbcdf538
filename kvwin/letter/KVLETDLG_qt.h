#pragma once
// What the letter's dialog windows share: the number entries' key filter on a line edit, Enter,
// and a focus put back once the current event has run.

class QEvent;
class QLineEdit;
class QWidget;

// A key press on a number entry through the entries' key filter (Number_Entry_Key): true when
// the filter took the key and the entry shows its effect; false for the keys the entry and the
// dialog handle themselves (Backspace, Tab, Escape, the arrows, keys with Ctrl or Alt).
bool Number_Entry_Key_Event(QLineEdit* edit, QEvent* event, bool strip_units);
// A press of Enter or the keypad's Enter.
bool Is_Enter_Press(QEvent* event);
void Focus_Later(QWidget* widget);
