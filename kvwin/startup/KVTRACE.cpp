// Start-up services: tracing, the run identifier and the installation file.
#include "kvwin/startup/KVTRACE.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "kvwin/startup/KVGLOBAL.h"
#include "platform/profile/profile.h"

basic::Int16 gTraceOn = 0;
KV_PROGRAM_STATE(gTraceOn);
std::string gTraceId;
KV_PROGRAM_STATE(gTraceId);
std::string gSystemConfigDir = "/etc/xdg/karvel/";
KV_PROGRAM_STATE(gSystemConfigDir);

std::function<void(const std::string&)>& Trace_Sink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}

bool File_Exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

void Read_Trace_Switch(bool force) {
  gTraceOn = basic::False;
  if (force) {
    gTraceOn = basic::True;
    return;
  }
  const std::string path = gProgramDir + "KV.INI";
  if (File_Exists(path) && profile::Get_Int("Setup", "Trace", 0, path) == 1) gTraceOn = basic::True;
}

std::string New_Trace_Id() {
  unsigned char bytes[16];
  std::ifstream in("/dev/urandom", std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(bytes), sizeof bytes)) return "";
  static const char* const hex = "0123456789ABCDEF";
  std::string id;
  for (unsigned char b : bytes) {
    id += hex[b >> 4];
    id += hex[b & 15];
  }
  return id;
}

void Trace_Line(const std::vector<std::string>& parts) {
  if (!gTraceOn) return;
  std::string text;
  for (const auto& p : parts) text += p;
  text += " [" + gTraceId + "]";
  if (Trace_Sink()) Trace_Sink()(text);
  else std::fprintf(stderr, "%s\n", text.c_str());
}

std::string Installation_File() {
  if (File_Exists(gProgramDir + "setup.ini")) return gProgramDir + "setup.ini";
  return gSystemConfigDir + "setup.ini";
}

std::string Read_Installation_Setting(const std::string& section, const std::string& key,
                                      const std::string& fallback) {
  const std::string path = Installation_File();
  std::string result = profile::kNotFound;
  if (File_Exists(path)) {
    result = profile::Get_String(section, key, fallback, path);
    Trace_Line({"[RetrieveUserConfigurationText]  ", section, ".", key, " = ", result});
  }
  Trace_Line({"[RetrieveUserConfigurationText]  result = ", result});
  return result;
}

std::string Get_Update_Url() {
  return basic::Trim(Read_Installation_Setting("WindowsInstaller", "UpdateUrl", profile::kNotFound));
}

void Reset_Trace() {
  gTraceOn = 0;
  gTraceId.clear();
  gSystemConfigDir = "/etc/xdg/karvel/";
  Trace_Sink() = nullptr;
}
