#pragma once
// The plan's yearly limits and rates taken at open, and the application mode of the online
// edition.

#include <functional>
#include <string>

#include "platform/basic/basic.h"

// Reads one key of section [Calculations] of the working folder's settings file, "" when missing.
// The settings layer installs it; without it nothing is read.
std::function<std::string(const std::string& key)>& Calculation_Settings_Reader();

// After a plan was read: the desktop edition takes each limit of the working folder's settings
// that is a number other than 0; the online edition (outside unattended runs) takes what the
// integration library delivers. The file's values stay otherwise.
void Take_Yearly_Limits_At_Open();
// The limits the integration library delivers; with keep_zero a delivered 0 leaves the limit
// (the penalty rate is taken whenever delivered).
void Get_Web_Calculation_Limits(basic::Int16 keep_zero);
// The mode the integration library opens the plan in (4: a shared plan, which cannot be saved in
// place); 0 offline. Save Client File follows it (disabled for a shared plan). Without the
// library's answer the program shuts down and ends.
basic::Int32 Get_Application_Mode();
// The same question; false, with nothing shut down, when the library gave no answer.
bool Ask_Application_Mode(basic::Int32& mode);
