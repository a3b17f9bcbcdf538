#pragma once
// Applying a changed assumption set to the open plan: the snapshot kept while the assumptions
// dialog is open, the apply step of its OK (plain changes of cases, years, first year and layout
// order, the annualization filing status and period count, entering and leaving the special
// analysis kinds and the three-group layouts), with everything put back when the user refuses
// one of its questions.

#include <string>

#include "platform/basic/basic.h"

using basic::Int16;

// The assumption set as the dialog opens (its Load step).
void Keep_Previous_Assumptions();
