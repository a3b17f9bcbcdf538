#pragma once
// Links and windows of individual-activity items in files older than 1997.2: their rows on the
// activity items worksheet (84) moved by two rows for each item block above them.

#include "platform/basic/basic.h"

// mode 2 checks that the last row lies in the first row's item block (failed otherwise); any
// other mode looks at the first row only. item: the item window number (slot + 213).
void Convert_Activity_Link(basic::Int16& failed, basic::Int16 mode, basic::Int16 item, basic::Int16 first,
                           basic::Int16 last, basic::Int16& new_worksheet, basic::Int16& shift);
