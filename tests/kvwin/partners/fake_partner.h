#pragma once
// Partner programs on the in-process transport, as the settings' partner table names them: every
// command they take is recorded as "SERVICE topic command"; a command holding `fail_on` is
// refused, one holding "BUSY" answers busy; a connect is taken on "System" and on the topics of
// `documents` (letter case ignored), or on any topic when `any_topic` is set; an item of `items`
// can be asked for and followed.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "platform/basic/basic.h"
#include "platform/dde/dde.h"

// The program's palette (KVINIT), named here alone: its header clashes with the worksheet
// settings' in a test folder that includes both.
extern basic::Array1<basic::Int32> Color_Palette;
void Init_Color_Palette();

struct Fake_Partners {
  std::filesystem::path dir;
  std::string saved_ini;
  long instance = 0;
  std::vector<std::string> taken;
  std::set<std::string> documents;  // upper-case topics that answer
  bool any_topic = false;
  std::string fail_on = "FAIL";
  std::map<std::string, std::string> items;  // upper-case item -> text
  std::function<void(const std::string& service, const std::string& command)> on_execute;

  basic::Int32 saved_link_to = 0, saved_link_from = 0;

  explicit Fake_Partners(std::vector<std::string> services = {"EXCEL", "WINWORD", "QPW", "123W", "WPWin60_Macros"}) {
    // The link colours: palette colours the spreadsheet has an index for.
    Init_Color_Palette();
    saved_link_to = gColorRemoteLinkTo;
    saved_link_from = gColorRemoteLinkFrom;
    gColorRemoteLinkTo = Color_Palette(12);
    gColorRemoteLinkFrom = Color_Palette(9);
    dir = std::filesystem::temp_directory_path() / ("kvfakepartner_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    saved_ini = gIniPath;
    gIniPath = (dir / "KV.INI").string();
    std::ofstream(gIniPath) << "[Partners]\nEXCEL=/bin/sh\nWINWORD=/bin/sh\nQPW=/bin/sh\n123W=/bin/sh\nWPWIN=/bin/sh\n";
    dde::Reset_Links();
    dde::Set_Link_Log([](const std::string&) {});
    dde::Use_Transport(dde::Loopback_Transport());
    instance = dde::Initialize([this](const dde::Transaction& t) {
      dde::Reply r;
      if (t.type == dde::XTYP_CONNECT)
        r.result = dde::Same_Name(t.hsz1, "System") || dde::Same_Name(t.hsz1, "Commands") || any_topic ||
                   documents.count(basic::UCase(t.hsz1)) != 0;
      if (t.type == dde::XTYP_ADVSTART) r.result = items.count(basic::UCase(t.hsz2)) != 0;
      if (t.type == dde::XTYP_REQUEST || t.type == dde::XTYP_ADVREQ) {
        auto it = items.find(basic::UCase(t.hsz2));
        if (it != items.end()) r.data = it->second;
      }
      if (t.type == dde::XTYP_EXECUTE) {
        taken.push_back(t.hsz1 + " " + t.data);
        if (on_execute) on_execute(t.hsz1, t.data);
        r.result = t.data.find("BUSY") != std::string::npos     ? dde::DDE_FBUSY
                   : t.data.find(fail_on) != std::string::npos ? 0
                                                               : dde::DDE_FACK;
      }
      return r;
    });
    for (const std::string& s : services) dde::Name_Service_Register(instance, s);
  }
  ~Fake_Partners() {
    gColorRemoteLinkTo = saved_link_to;
    gColorRemoteLinkFrom = saved_link_from;
    dde::Reset_Links();
    gIniPath = saved_ini;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // The commands taken that hold the text, in order.
  std::vector<std::string> Taken_With(const std::string& text) const {
    std::vector<std::string> out;
    for (const auto& t : taken)
      if (t.find(text) != std::string::npos) out.push_back(t);
    return out;
  }
};
