#pragma once
// The grid without a screen: the grid model itself, for tests and for the code that fills and reads
// grids before they are shown. The worksheet windows show the same model through the Qt control.

#include "platform/grid/SpreadModel.h"

namespace grid {

using FakeSpread = SpreadModel;

}  // namespace grid
