#pragma once
// Stand-in for the settings, read from the settings file at start-up, that window captions use.
// The settings load replaces this file.

#include "platform/basic/basic.h"

extern basic::Int16 gViewFilename;  // [Setup] View_Filename: the plan's path in the main caption
