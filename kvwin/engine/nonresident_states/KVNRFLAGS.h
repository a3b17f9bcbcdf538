#pragma once
// The per-column flags of a multi-nonresident plan that the nonresident calculation keeps: the
// nonresident filing status and exemptions were set for the state of the column.

#include "platform/basic/basic.h"

extern basic::Array1<basic::Int16> gNrFilingStatusSet;  // 0-40 by column
extern basic::Array1<basic::Int16> gNrExemptionsSet;    // 0-40 by column
