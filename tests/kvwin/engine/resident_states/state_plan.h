#pragma once
// A plan made as a user makes it (the shipped caption file's row types, the new-plan defaults,
// entries as the cell commit stores them) with an issued resident specification read from the
// files beside the program.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/engine/driver/XKVCALCS5.h"
#include "kvwin/engine/resident_states/KVSTATESTEPS.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/files/KVFILMRG.h"
#include "kvwin/model/KVDEFLT.h"
#include "kvwin/model/KVRESET.h"
#include "kvwin/model/KVSTATES.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/specs/KVSPECLOAD.h"
#include "kvwin/specs/KVSPECTAB.h"
#include "kvwin/startup/KVCAPFILE.h"
#include "kvwin/startup/KVMSGFILE.h"
#include "kvwin/common/KVMSG.h"
#include "tests/kvwin/engine/federal_tax/rates_fixture.h"

class State_Plan : public EngineRecalcTest {
 protected:
  void Start(int first_year, int years) {
    gMessageFile = std::string(KV_TEST_BIN_DIR) + "/KVWINMSG.RND";
    Load_Message_File();
    Init_Model_Tables();
    Init_Row_Starts();
    gCaptionFile = std::string(KV_TEST_BIN_DIR) + "/KVCAP.RND";
    Load_Row_Caption_File();
    gNumCases = 1;
    gNumYears = static_cast<Int16>(years);
    gFirstYear = static_cast<Int16>(first_year);
    Set_Column_Numbering();
    gSavedCases = gNumCases;
    gSavedYears = gNumYears;
    Reset_Plan_Data();
    Reset_State_Spec_Tables();
    Activate_Standard_Worksheets();
    Set_New_Plan_Defaults();
    // A new plan's years: the federal schedules are built again, as the column layout has them.
    Reset_Schedule_Flags();
  }
  // Reads an issued specification from beside the program into the resident slot.
  void Load_Spec(const std::string& name) { Load_Spec_File(std::string(KV_TEST_BIN_DIR) + "/" + name); }
  // Reads a specification file from anywhere (a test's own specification of an earlier year).
  void Load_Spec_File(const std::string& path) { Read_Spec_File(path, Is_Res_Spec_Ws); }
  // Reads a nonresident specification file from anywhere into the nonresident slot.
  void Load_Nonresident_Spec_File(const std::string& path) { Read_Spec_File(path, Is_Nonres_Spec_Ws); }
  // Reads a specification file; the worksheets of its kind can take values, as at start-up.
  static void Read_Spec_File(const std::string& path, Int16 (*of_kind)(const Int16&)) {
    gFilePath = path;
    for (Int16 w = 1; w <= 190; ++w)
      if (of_kind(w) && gWorksheetInUse(w) == 0) gWorksheetInUse(w) = 1;
    Reset_Client_Reader();
    Reset_Merge_State();
    gPlainFileMode = basic::True;
    Read_Client_File();
    gPlainFileMode = 0;
  }
  // A specification of the records given (everything after the header line), written beside the
  // test and read as the plan's resident state, or its nonresident state with `kind` "NR".
  void Load_Spec_Text(const std::string& ident, const std::string& records, const std::string& kind = "ST") {
    // The issued files carry the program version in their header; ours takes the same.
    std::ifstream issued(std::string(KV_TEST_BIN_DIR) + "/KVDEFAUL.ST", std::ios::binary);
    std::string first;
    std::getline(issued, first);
    const std::string version = first.substr(2, first.find(' ') - 2);
    const auto path = std::filesystem::temp_directory_path() /
                      ("kv_rule_" + ident + "_" + std::to_string(::getpid()) + "." + kind);
    {
      std::ofstream out(path, std::ios::binary);
      out << "SH" << version << " " << ident << " " << ident << "." << kind << " " << ident << "." << kind
          << " 1 3 0\n"
          << records << "EF\n";
    }
    if (kind == "NR")
      Load_Nonresident_Spec_File(path.string());
    else
      Load_Spec_File(path.string());
    std::filesystem::remove(path);
    ASSERT_EQ(gLoadFailed, 0) << ident << ": " << gBadLineText;
  }
  // The specification worksheets that hold values open their paths, and the state worksheets are
  // set up from them, as after a specification change: the exemption and standard deduction
  // worksheets of a state that has them take part.
  static void Activate_Specification_Worksheets() {
    for (Int16 w = 1; w <= 190; ++w)
      if ((Is_Nonres_Spec_Ws(w) || Is_Res_Spec_Ws(w)) && gWorksheetInUse(w) == -1) {
        gWorksheetInUse(w) = 1;
        Activate_Worksheet(basic::Str(w));
      }
    Setup_State_Worksheets();
  }
  static void Enter(Int16 ws, Int16 row, Int16 col, double value) {
    Activate_Worksheet(basic::Str(ws));
    Put_Cell_Value(ws, row, col, value);
  }
};
