#pragma once
// What the main window's commands call of the client letter.
#include <string>

#include "platform/basic/basic.h"

struct Edit_Menu_Facts;

void Show_Letter_Frm();  // the client letter window (window number -4)
void New_Letter();
void Open_Letter_Template();
void Save_Letter_Template_As();
// What the Edit menu's rules read of the letter window: its editor's undo, text and selection,
// the pane, the bars and the buttons.
void Letter_Edit_Menu_Facts(Edit_Menu_Facts& f);
// The Client Letter commands of the main window's menus while the letter window is loaded;
// false for a command that is none of them (or acts elsewhere while the letter is not active).
bool Run_Letter_Menu_Command(const std::string& name);
