#pragma once
// Worksheet titles and list positions as the worksheet tree and undo code use them. A stand-in with
// the least those need; the window titles module replaces it.

#include <string>

#include "platform/basic/basic.h"

// The title of a worksheet or window.
std::string Ws_Title(basic::Int16 worksheet);
// The worksheet's position in the worksheet list (the index of its print flag), 0 when none.
basic::Int16 Ws_List_Position(basic::Int16 worksheet);
