// The name Save Letter Template As offers is the template the letter came from: the default
// template after New Client File (as after the program's start) and after Open Letter Template fell
// back to it; a template saved and opened again in a new program; and still the default template
// after Open Letter Template refused a client file. A fallback tells the preparer that the default
// template was read, even one whose letter parts are empty, and what became of the letter of a
// template cut short.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVPATHS.h"
#include "kvwin/files/KVSAVE.h"
#include "kvwin/letter/KVLETCMD.h"
#include "kvwin/letter/KVLETDEF.h"
#include "kvwin/letter/KVLETDOC.h"
#include "tests/kvwin/files_roundtrip/new_program.h"

namespace {

// The name the dialog of Save Letter Template As comes up with (the dialog then cancelled), and the
// numbers of the messages shown before it.
std::string Offered_Template_Name() {
  std::string offered = "(no dialog)";
  File_Name_Dialog& hook = File_Name_Dialog_Hook();
  const File_Name_Dialog typed = hook;
  hook = [&](basic::Int16, File_Dialog_Settings& s, basic::Int16, std::string&, basic::Int16& cancelled) {
    offered = s.file_name;
    cancelled = -1;
    return basic::Int32{-1};
  };
  Save_Letter_Template_As();
  hook = typed;
  std::string told;
  for (const auto& [number, parameter] : Shown_Message_Log()) told += " " + std::to_string(number);
  return offered + " |" + told;
}

// Open Letter Template, the file chosen in its dialog.
void Open_Template(const std::string& path) {
  plan_program::Dialog_Answer() = path;
  Open_Letter_Template();
  plan_program::Dialog_Answer().clear();
}

// Save Letter Template As, the name typed in its dialog.
void Save_Template(const std::string& path) {
  plan_program::Dialog_Answer() = path;
  Save_Letter_Template_As();
  plan_program::Dialog_Answer().clear();
}

TEST(Letter_Template_Name, SaveLetterTemplateAsOffersTheTemplateTheLetterCameFrom) {
  new_program::Start();
  const std::string plans = new_program::Folder() + "/plans/";
  const std::string plan = plans + "LETTERS.KV", kept = plans + "KEPT.kvl", cut = plans + "CUT.kvl";
  // The program's own plan and template, and a template cut short inside its letter. (New Client
  // Letter puts the default template into the data folder when it is not there.)
  const std::string made = new_program::In_New_Program([&]() -> std::string {
    New_Letter();
    new_program::Save_As(plan);
    Save_Template(kept);
    const std::string text = new_program::File_Text(kept);
    const size_t end = text.find("\r\nEF\r\n");
    if (end == std::string::npos || text.find("\r\nL", end) == std::string::npos)
      return "#failed\nthe template holds no letter part\n";
    std::ofstream(cut, std::ios::binary) << text.substr(0, text.size() - 40);
    return "";
  });
  ASSERT_EQ(new_program::Failure_Of(made), "") << made;

  struct Case {
    const char* name;
    std::function<void()> steps;
    std::string offered;  // with the messages shown
  };
  const std::string default_template = [] {
    return new_program::In_New_Program([] { return Path_Case_For_Volume(Default_Letter_Path()); });
  }();
  const Case cases[] = {
      // (The program's start makes its new plan as New Client File does.)
      {"after New Client File", [] { new_program::New_Plan(); }, default_template + " |"},
      {"a template saved and opened again", [&] { Open_Template(kept); }, kept + " |"},
      {"a client file refused by Open Letter Template",
       [&] {
         new_program::New_Plan();
         Open_Template(plan);
       },
       default_template + " | 278"},
      {"the default template read in place of one cut short", [&] { Open_Template(cut); },
       default_template + " | 606 502"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string offered = new_program::In_New_Program([&] {
      Shown_Message_Log().clear();
      c.steps();
      return Offered_Template_Name();
    });
    EXPECT_EQ(offered, c.offered);
  }
}

// A default template whose letter parts are there but empty is read in place of a template cut
// short, and the preparer is told so.
TEST(Letter_Template_Name, TheFallbackToADefaultTemplateOfEmptyPartsIsTold) {
  new_program::Start();
  const std::string cut = new_program::Folder() + "/plans/CUT2.kvl";
  const std::string told = new_program::In_New_Program([&]() -> std::string {
    // A default template of the program's writer, its letter parts emptied.
    New_Letter();
    const std::string text = new_program::File_Text(Default_Letter_Path());
    const size_t end = text.find("\r\nEF\r\n");
    if (end == std::string::npos || text.find("\r\nL", end) == std::string::npos)
      return "#failed\nthe default template holds no letter part\n";
    const std::string records = text.substr(0, end + 6);
    std::ofstream(Default_Letter_Path(), std::ios::binary) << records + "L1 0\r\n\r\n";
    std::ofstream(cut, std::ios::binary) << records + "L1 500\r\n{\\rtf1";
    Shown_Message_Log().clear();
    Open_Template(cut);
    std::string numbers;
    for (const auto& [number, parameter] : Shown_Message_Log()) numbers += " " + std::to_string(number);
    std::ofstream(Default_Letter_Path(), std::ios::binary) << text;
    return numbers;
  });
  EXPECT_EQ(told, " 606 502");
}

// A template cut short inside its letter parts: the preparer is told that its letter was not read
// and that the client letter is cleared (not that worksheets were read: a template has none), then
// that the default template was opened in its place, and the letter is the default template's.
TEST(Letter_Template_Name, ATemplateCutShortInItsLetterIsToldAndTheDefaultTemplateTakesItsPlace) {
  new_program::Start();
  const std::string cut = new_program::Folder() + "/plans/CUT3.kvl";
  const std::string told = new_program::In_New_Program([&]() -> std::string {
    // The default template's letter, as the program opens it.
    New_Letter();
    Open_Template(Default_Letter_Path());
    std::string expected;
    for (basic::Int16 i = 0; i <= 4; ++i) expected += gLetterTexts(i) + "\n";
    if (expected == "\n\n\n\n\n") return "#failed\nthe default template holds no letter\n";
    // A template of the program's writer with a letter of its own, cut inside its last part.
    gLetterTexts(0) = "{\\rtf1 A letter of this template\\par }";
    Save_Template(cut);
    const std::string text = new_program::File_Text(cut);
    std::ofstream(cut, std::ios::binary) << text.substr(0, text.size() - 12);
    Shown_Message_Log().clear();
    Open_Template(cut);
    std::string shown;
    for (const auto& [number, parameter] : Shown_Message_Log()) {
      std::string entry, type_line, title, body;
      Message_Text(number, entry);
      Split_Message_Entry(entry, type_line, title, body);
      shown += std::to_string(number) + ": " + Fill_Message_Markers(body, parameter) + "\n";
    }
    std::string letter;
    for (basic::Int16 i = 0; i <= 4; ++i) letter += gLetterTexts(i) + "\n";
    if (letter != expected) return shown + "#failed\nthe letter is not the default template's\n" + letter;
    return shown;
  });
  ASSERT_EQ(new_program::Failure_Of(told), "") << told;
  const std::string default_template = [] {
    return new_program::In_New_Program([] { return Path_Case_For_Volume(Default_Letter_Path()); });
  }();
  EXPECT_EQ(told,
            "606: The client letter of this file is damaged and was not read.  The client letter is cleared.\n"
            "502: The letter template could not be read, so the default letter template " +
                default_template + " was opened in its place.\n");
}

}  // namespace
