#pragma once
// A started worksheet model with the shipped message file, for reading client files from text.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kvwin/analyzer/KVSECLOT.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVFILMRG.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/forms/KVFORMDAT.h"
#include "kvwin/letter/KVLETDOC.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/model/KVRESET.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/specs/KVSPECTAB.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVMSGFILE.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "tests/kvwin/model/model_fixture.h"

class Reader_Fixture : public Model_Fixture {
 protected:
  void SetUp() override {
    Model_Fixture::SetUp();
    gMessageFile = std::string(KV_TEST_BIN_DIR) + "/KVWINMSG.RND";
    Load_Message_File();
    Reset_Client_Reader();
    Reset_Merge_State();
    Reset_Security_Lots();
    Reset_Letter_Document();
    Reset_Link_Tables();
    Reset_Form_Window_Data();
    Reset_Plan_Print_Settings();
    Reset_State_Spec_Tables();
    gPlainFileMode = gReadingTemplate = 0;
    gFilePassword.clear();
    gClientName.clear();
    gClientAddress.clear();
    gClientSalutation.clear();
    for (int c = 1; c <= 20; ++c) gCaseTitles(c).clear();
    Erase_Notes();
    gDataDir = dir();
    gUserId = "KV";
    Reset_Plan_Data();
    // The plan of a program just started: New and every plan read start from it.
    plan_state::Capture_New_Plan();
  }
  void TearDown() override {
    Reset_Message_File();
    Reset_Client_Reader();
    Model_Fixture::TearDown();
  }
  // Reads the bundled sample plan as the file SAMPLE.KV.
  void read_sample_file() {
    std::ifstream in(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    read(text.str(), "SAMPLE.KV");
  }
  // Reads the text as the file at path (CR LF line ends added to each line).
  static std::string lines(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& l : v) s += l + "\r\n";
    return s;
  }
  void read(const std::string& text, const std::string& name = "PLAN.KV") {
    gFilePath = dir() + "/" + name;
    Shown_Message_Log().clear();
    Read_Client_File_Bytes(text);
  }
  std::string dir() const { return path("."); }
  // The parameter of the first message shown with that number, "" when none.
  std::string parameter_of(basic::Int16 number) const {
    for (auto& m : Shown_Message_Log())
      if (m.first == number) return m.second;
    return "";
  }
  bool shown(basic::Int16 number) const { return !parameter_of(number).empty() || count_of(number) > 0; }
  int count_of(basic::Int16 number) const {
    int n = 0;
    for (auto& m : Shown_Message_Log()) n += m.first == number;
    return n;
  }
};
