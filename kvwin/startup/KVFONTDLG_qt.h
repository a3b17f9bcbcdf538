#pragma once
// The font dialog (Options, Screen Font; Page Setup and preview Font; letter Font Name), with its
// Apply and Help buttons: the caller sets gFontDialogKind before and clears it after.

class QWidget;

// Shows the font dialog for gFontDialogKind (1 screen, 2 printer, 3 client letter) and
// applies the choice; Cancel changes nothing beyond what Apply took already.
void Choose_Font(QWidget* owner);
