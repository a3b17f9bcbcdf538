#pragma once
// What the driver uses of the federal income steps: their own header.

#include "kvwin/engine/driver/KVINCOME.h"
