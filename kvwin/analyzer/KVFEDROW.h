#pragma once
// The fed form of a row type: a row whose amounts come from a subworksheet or from the analyzer's
// lots takes it, and shows its amounts as fed rather than typed.
#include "kvwin/model/KVCELLS.h"
#include "platform/basic/basic.h"

inline basic::Int16 Fed_Row_Type(basic::Int16 t) {
  switch (t) {
    case rtInput: return rtFed;
    case rtFirstYearOnly: return rtFirstYearFed;
    case rtPlainInput: return rtPlainFed;
    case rtChoice: return rtChoiceFed;
    default: return t;
  }
}
