#pragma once
// A reader fixture with the program and data folders in the test's folder, and helpers that write
// a small specification file there.
#include <fstream>
#include <string>
#include <vector>

#include "kvwin/files/KVFILCTX.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/KVSPECLOAD.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/specs/KVSPECTAB.h"
#include "tests/kvwin/files_read/reader_fixture.h"

class Spec_Fixture : public Reader_Fixture {
 protected:
  void SetUp() override {
    Reader_Fixture::SetUp();
    gDataDir = gProgramDir = dir() + "/";
    gProgramVersion = "2018.1S";
    gMultiNonresident = 0;
    gSpecSlot = 0;
    gCommaFieldMode = 0;
    Reset_State_Spec_Loading();
  }
  // A resident specification: its header, one regular schedule per entry of brackets (limit,
  // percent pairs) for every individual status from 2017, and a two-year value block.
  static std::string spec_text(const std::string& header, const std::vector<std::string>& schedule_lines) {
    std::vector<std::string> v{header, "SD Test state"};
    for (auto& l : schedule_lines) v.push_back(l);
    v.insert(v.end(), {"", "SW 2017 2", "", "EF"});
    return lines(v);
  }
  void write_file(const std::string& name, const std::string& text) {
    std::ofstream(dir() + "/" + name, std::ios::binary) << text;
  }
  void read_spec(const std::string& text, const std::string& name = "TS.ST") {
    gPlainFileMode = basic::True;
    read(text, name);
    gPlainFileMode = 0;
  }
};
