#pragma once
// Start-up services: the trace lines that the installation can switch on, the run identifier that
// marks them, and the installation's shared settings file setup.ini (beside the program, else in
// /etc/xdg/karvel/), which the program only reads.

#include <functional>
#include <string>
#include <vector>

#include "platform/basic/basic.h"

extern basic::Int16 gTraceOn;  // trace lines are written
extern std::string gTraceId;   // 32 upper-case hexadecimal digits of this run, "" when none

// Tracing is on only when Setup Trace is exactly 1 in the program folder's KV.INI (or forced).
void Read_Trace_Switch(bool force);
// A new run identifier: 32 upper-case hexadecimal digits from the system's random source.
std::string New_Trace_Id();
// Writes the parts joined, then " [" + gTraceId + "]", when tracing is on.
void Trace_Line(const std::vector<std::string>& parts);
// Where trace lines go (the error output unless a test takes them).
std::function<void(const std::string&)>& Trace_Sink();

bool File_Exists(const std::string& path);
// The installation file in use: setup.ini beside the program, else /etc/xdg/karvel/setup.ini.
std::string Installation_File();
extern std::string gSystemConfigDir;  // "/etc/xdg/karvel/" (tests point it elsewhere)
// A key of the installation file; "__NOT_FOUND__" when the file or the key is missing.
std::string Read_Installation_Setting(const std::string& section, const std::string& key,
                                      const std::string& fallback);
// The web-update address (WindowsInstaller UpdateUrl) without blanks around it.
std::string Get_Update_Url();

void Reset_Trace();
