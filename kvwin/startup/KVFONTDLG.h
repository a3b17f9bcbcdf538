#pragma once
// The font dialog's rules for the screen font of the worksheet grids (Options, Screen Font): a
// size must lie above 0 and below 100 points; a changed font is taken into the screen font and
// the worksheet windows are laid out again.

#include <functional>
#include <string>

#include "platform/basic/basic.h"

extern basic::Int16 gFontDialogKind;  // 0 none open, 1 screen, 2 printer, 3 client letter

struct Font_Choice {
  std::string name;
  float size = 8;
  basic::Int16 bold = 0;
  basic::Int16 italic = 0;
};

// The screen font as the dialog opens with it.
Font_Choice Current_Screen_Font();
// Applies the user's choice to the screen font; true when it changed. A size outside 0 to 100
// (both excluded) shows message 697 and keeps the size in force.
bool Apply_Screen_Font(Font_Choice chosen);
// Re-lays the worksheet windows in the new font and marks the plan changed (the worksheet
// windows install it).
std::function<void()>& Screen_Font_Changed_Hook();
