#pragma once
// Letter templates: New Client Letter, Open Letter Template, Save Letter Template As, the save
// prompt before the letter is replaced, and emptying the letter.

#include <string>

#include "platform/basic/basic.h"

extern std::string gLetterTemplateName;  // the template last opened or saved, "" none

// Leaves answer as it is when the letter has not changed; else the last prompt's button (6 Yes,
// 7 No, 2 Cancel).
void Ask_Save_Letter(basic::Int16& answer);
// Empties the letter: links (the table erased), texts and editors, template name, changed flag.
void Clear_Letter();
