#pragma once
// The error tail shared by the routines of the worksheet model: a run-time error inside the body is
// handed to the error reporter with the error number and line and an empty context text, and the
// routine leaves with its fallback result.

#include <string>

#include "kvwin/common/KVERROR.h"
#include "platform/basic/basic.h"

inline void Report_Model_Error(const basic::RuntimeError& e) {
  std::string context;
  Report_Error(static_cast<basic::Int16>(e.number()), e.line(), context);
}

template <class R, class F>
R Model_Trap(R fallback, F&& body) {
  try {
    return body();
  } catch (const basic::RuntimeError& e) {
    Report_Model_Error(e);
    return fallback;
  }
}

template <class F>
void Model_Trap_Void(F&& body) {
  try {
    body();
  } catch (const basic::RuntimeError& e) {
    Report_Model_Error(e);
  }
}
