#pragma once
// The default letter template, KVDEFAUL.KVL of the user's data folder: the client letter that a
// plan without a letter of its own starts from.

#include <string>

#include "platform/basic/basic.h"

// Reads the default letter template into the client letter. keep_body -1 leaves out the template's
// letter body (its headers, footers and their links are taken); 0 takes all of it. A template that
// cannot be opened leaves the letter as it is, without a message; one that fails to read leaves an
// empty letter. gFilePath and gLoadFailed are as they were before the call.
void Load_Default_Letter(basic::Int16 keep_body);
// Copies the program's default letter template into a data folder that has none; true when the
// data folder then has one.
bool Install_Default_Letter();
// The default template's path.
std::string Default_Letter_Path();
