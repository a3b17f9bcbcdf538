#pragma once
// A print job's device state on the virtual printer, the page state and the title index, cleared
// before and after each test; messages are recorded, not shown.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "kvwin/common/KVFILEIO.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/print/KVPDFWRT.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/print/KVTITLEIX.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "platform/printer/printer.h"
#include "tests/common/run_command.h"

// A PDF job as the dispatcher starts one: the printer in pixels, the PDF scale and offsets.
// A file's bytes as a text ("" when it cannot be read).
inline std::string Slurp(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void Start_Pdf_Job() {
  printer::Printer_Object& p = printer::Printer();
  p.ScaleMode = printer::kScalePixels;
  gOutToPrinter = -1;
  gPdfMode = -1;
  gPageNo = 1;
  gPdfScaleX = static_cast<float>(p.TwipsPerPixelX() / 20);
  gPdfScaleY = static_cast<float>(p.TwipsPerPixelY() / 20);
  // In single precision, as the dispatcher sets them.
  gPdfOffsetX = (static_cast<float>(p.Width() / 20) - gPdfScaleX * static_cast<float>(p.ScaleWidth())) / 2;
  gPdfOffsetY = (static_cast<float>(p.Height() / 20) - gPdfScaleY * static_cast<float>(p.ScaleHeight())) / 2;
  gDevLineHeight = static_cast<float>(p.TextHeight("9"));
  gPdfPages.assign(2, std::string());
}

// The output device, the page state, the title index and the virtual printer as new.
inline void Clean_Print_Device() {
  Reset_Output_Device();
  Reset_Page_State();
  Clear_Title_Index();
  printer::Printer().Reset();
  gLetterPages = 0;
  gPdfLetterFonts.clear();
}

class Print_Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Clean();
    Record_Shown_Messages(true);
    dir_ = (std::filesystem::temp_directory_path() /
            ("kvprint_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name()))
               .string();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    Clean();
    Record_Shown_Messages(false);
    std::filesystem::remove_all(dir_);
  }
  static void Clean() {
    Reset_File_IO();
    Reset_Plan_Print_Settings();
    Clean_Print_Device();
    Shown_Message_Log().clear();
  }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  static std::string read_all(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::vector<basic::Int16> messages() {
    std::vector<basic::Int16> n;
    for (const auto& m : Shown_Message_Log()) n.push_back(m.first);
    return n;
  }
  // Runs a command line; its exit status and what it printed.
  static int Run(const std::string& command, std::string* output = nullptr) {
    return kvtest::Run_Command(command, output);
  }
  std::string dir_;
};
