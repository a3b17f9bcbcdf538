#pragma once
// The system font dialog (Options, Screen Font): the caller sets gFontDialogKind before and clears
// it after.

class QWidget;

// Shows the system font dialog for gFontDialogKind and applies the choice; Cancel changes
// nothing. Kind 1 is the screen font; the printer (2) and client letter (3) fonts come with the
// printing and letter windows.
void Choose_Font(QWidget* owner);
