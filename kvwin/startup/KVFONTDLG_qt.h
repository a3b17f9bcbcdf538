#pragma once
// The system font dialog for the screen font (Options, Screen Font).

class QWidget;

// Shows the font dialog for gFontDialogKind 1 and applies the choice; Cancel changes nothing.
void Choose_Screen_Font(QWidget* owner);
