#pragma once
// Closing the window of a worksheet slot that a command frees (a worksheet killed, cleared or no
// longer in use): the window goes from the screen together with its slot.
#include "platform/basic/basic.h"

// The window of a slot closes on the screen as well as in its record: a slot freed with its window
// still up would show that window again when the slot is next taken for another worksheet.
void Close_Slot_Window(basic::Int16 slot);
// The open window of a worksheet (or window number), closed as above; false when none is open.
bool Close_Window_Of_Worksheet(basic::Int16 worksheet);
