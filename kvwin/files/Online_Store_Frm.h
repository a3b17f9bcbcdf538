#pragma once
// The online store's own windows: the chooser of a plan or template (and of a new name for Save
// As) and its notices, given to the integration library at start-up.
#include <string>

#include "platform/integration/integration.h"

class QWidget;

// Shows the chooser modally over the active window; the name chosen, or empty for Cancel.
std::string Choose_From_Online_Store(const integration::Choice& choice);

// Gives the integration library the chooser and the notices as message boxes (unattended: the
// chooser cancels and the notices go to the error output).
void Install_Online_Store_Windows(bool unattended);
