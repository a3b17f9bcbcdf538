#pragma once
// Worksheet 190: the 2018-2025 limit on business losses, posted into [3,12].

void BUSINESS_LOSS_LIMIT();
