#pragma once
// What the income steps share: the engine helpers and the error context of their routines.
// Private to the income sources of the engine.

#include <cmath>
#include <initializer_list>

#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/KVINCOME_deps.h"

#include "kvwin/engine/driver/XKVSHORT.h"

namespace kvinc {

using basic::Int16;
using namespace kveng;

}  // namespace kvinc

// Declares the error context of a routine of this module (module name in lower case, a point
// and the routine name).
#define KV_STEP(name) basic::RoutineScope kv_scope_("kvcalcs." name)
// The same for a routine of another module ("kvcalcs3").
#define KV_STEP_OF(module, name) basic::RoutineScope kv_scope_(module "." name)
