#pragma once
// The default letter template, KVDEFAUL.KVL of the user's data folder: the client letter that a
// plan without a letter of its own starts from.

#include <string>

#include "platform/basic/basic.h"

// Reads the default letter template into the client letter. keep_body -1 leaves out the template's
// letter body (its headers, footers and their links are taken); 0 takes all of it. A template that
// cannot be opened leaves the letter as it is, without a message; one that fails to read leaves an
// empty letter and names the template in a message. gFilePath and gLoadFailed are as they were
// before the call.
void Load_Default_Letter(basic::Int16 keep_body);
// Copies the program's default letter template into a data folder that has none; true when the
// data folder then has one.
bool Install_Default_Letter();
// The default template's path.
std::string Default_Letter_Path();
// Not 0 while Load_Default_Letter has the reader read the default template: 1, or 2 once the
// reader found a letter part cut short (the loader then names the template in its message).
basic::Int16& Default_Letter_Reading();
