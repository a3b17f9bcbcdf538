#pragma once
// The program as a preparer drives it, without a screen: its own start-up (the splash form's Load
// and Activate, the main window's start-up with the message and caption files, the global set-up
// and the settings), worksheet windows opened by window number as the child window management
// opens them (the window forms without a screen), the file dialogs answered with the path a
// preparer types, every message answered OK, and the File commands Save As, Open and New Client
// File. Shared by the generated-plan tests and their fuzz target.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/plan_tables.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVNEWCLI.h"
#include "kvwin/files/KVOPEN.h"
#include "kvwin/files/KVSAVE.h"
#include "kvwin/files/KVWRITE.h"
#include "kvwin/mainwindow/KVMDICMD.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSETHOOKS.h"
#include "kvwin/startup/KVSTART.h"
#include "kvwin/worksheet/KVLAYOUT.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/worksheet/frmWsTemplate.h"
#include "platform/forms/forms.h"

namespace plan_program {

// Where a case's files go, and the data folder of the program (one per test process).
inline std::string& Folder() {
  static std::string folder;
  return folder;
}

// What went wrong inside a case that the case itself cannot assert: run-time errors the program
// reported.
inline std::vector<std::string>& Reports() {
  static std::vector<std::string> r;
  return r;
}

// The path the next file dialog answers with ("" cancels it).
inline std::string& Dialog_Answer() {
  static std::string path;
  return path;
}

// A worksheet window without a screen: the window form of its slot, loaded as the Load handler
// loads it, with the geometry the child window management gives it.
class Headless_Window : public Child_Window {
 public:
  double Left() const override { return form_.Left; }
  double Top() const override { return form_.Top; }
  double Width() const override { return form_.Width; }
  double Height() const override { return form_.Height; }
  void Set_Left(double v) override { form_.Move(v, form_.Top, form_.Width, form_.Height); }
  void Set_Top(double v) override { form_.Move(form_.Left, v, form_.Width, form_.Height); }
  void Set_Width(double v) override { form_.Move(form_.Left, form_.Top, v, form_.Height); }
  void Set_Height(double v) override { form_.Move(form_.Left, form_.Top, form_.Width, v); }
  double ScaleWidth() const override { return form_.ScaleWidth(); }
  double ScaleHeight() const override { return form_.ScaleHeight(); }
  basic::Int16 Window_State() const override { return form_.WindowState; }
  void Set_Window_State(basic::Int16 state) override { form_.WindowState = state; }
  bool Visible() const override { return visible_; }
  bool Enabled() const override { return true; }
  void Show(bool) override { visible_ = true; }
  void Hide() override { visible_ = false; }
  void Set_Enabled(bool) override {}
  bool Focus() override {
    form_.Grid_Got_Focus();
    return true;
  }
  void Load(basic::Int16 slot, basic::Int16 worksheet) override {
    form_.Move(120, 450, 9000, 6000);
    Load_Ws_Form_In_Slot(form_, slot, worksheet);
  }
  void Unload() override { visible_ = false; }

 private:
  frmWsTemplate form_;
  bool visible_ = false;
};

class Headless_Screen : public Child_Screen {
 public:
  double ScaleWidth() const override { return 14000; }
  double ScaleHeight() const override { return 9000; }
  std::unique_ptr<Child_Window> Create_Ws_Window(basic::Int16) override { return std::make_unique<Headless_Window>(); }
};

// Opens a window by its number as the worksheet list, the menus and the keys do: through the
// child window management (admission, putting the worksheet in use with the preparer's consent,
// the activities window and specification modes for their numbers), then to the front.
inline void Open_Window(basic::Int16 number) {
  const basic::Int16 slot = Open_Window_By_Number(number);
  if (frmWsTemplate* f = Ws_Form(slot)) {
    f->Activate_Worksheet_Window();
    f->Grid_Got_Focus();
  }
}

// The program's start-up over a program folder (where its message, caption and batch files lie)
// and a data folder of its own: "" when the program runs, else what stopped it.
inline std::string Start(const std::string& program_dir) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "kvnewprogXXXXXX").string();
  Folder() = mkdtemp(tmpl.data());
  std::filesystem::create_directories(Folder() + "/data");
  std::filesystem::create_directories(Folder() + "/run");
  std::filesystem::create_directories(Folder() + "/plans");
  setenv("KVAPPDATADIR", (Folder() + "/data").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (Folder() + "/run").c_str(), 1);
  gExecutableDir = program_dir;
  auto& h = Error_Reporter_Hooks();
  h.show_box = [](const std::string& title, const std::string& text) { Reports().push_back(title + "|" + text); };
  h.emergency_save = [] {};
  h.shut_down = [] {};
  h.end_program = [](int) {};
  // Every numbered message is answered as a preparer who reads it and goes on (OK); plain boxes too.
  Record_Shown_Messages(true);
  Shown_Message_Answer() = 1;
  Message_Ui_Hooks().standard_box = [](const std::string&, const std::string&, basic::Int32) -> basic::Int16 { return 1; };
  File_Name_Dialog_Hook() = [](basic::Int16, File_Dialog_Settings& s, basic::Int16, std::string&, basic::Int16& cancelled) {
    cancelled = Dialog_Answer().empty() ? -1 : 0;
    if (cancelled) return basic::Int32{-1};
    s.file_name = Dialog_Answer();
    return basic::Int32{0};
  };
  Install_Settings_File_Services();
  if (Splash_Load({}) != Startup_Result::Run || Splash_Activate() != Startup_Result::Run ||
      Main_Window_Load() != Startup_Result::Run)
    return "the start-up ended" + (Reports().empty() ? std::string() : ": " + Reports().front());
  static Headless_Screen screen;
  Child_Screen_In_Use() = &screen;
  Install_Open_Window_Services();
  Open_Ws_Window_Hook() = Open_Window;
  forms::Set_Key_Target(Deliver_Sent_Key);
  // What the main window does after a plan was read or cleared: the layout of its cases and years,
  // the plan calculated and every open window shown again, the cursor to the first cell.
  New_Client_Window_Ops& w = New_Client_Window_Hooks();
  w.apply_cases_years_layout = [] { Apply_Cases_Years_Layout(); };
  w.go_home = [] {
    frmWsTemplate* form = Active_Ws_Form();
    if (!form && Slot_In_Use(1)) form = Ws_Form(1);
    if (!form) return;
    Refresh_After_Change(form);
    forms::Send_Keys("{HOME}", basic::False);
  };
  w.calculate = [] {
    frmWsTemplate* form = Active_Ws_Form();
    if (!form && Slot_In_Use(1)) form = Ws_Form(1);
    if (form) Refresh_After_Change(form);
  };
  // Nothing to open: the desk starts with the plan New gives; the first window opens, and the plan
  // is calculated and shown, as the main window's start-up does.
  if (gClientFile.empty()) Start_With_New_Plan();
  gActiveWindow = 1;
  gOpenWorksheet = 1;
  Open_Window(1);
  gInitialized = basic::True;
  if (frmWsTemplate* form = Ws_Form(1)) Refresh_After_Change(form);
  Shown_Message_Log().clear();
  return Reports().empty() ? "" : Reports().front();
}

// The program's own commands, as the preparer gives them.
inline void Save_As(const std::string& path) {
  Dialog_Answer() = path;
  Save_Client_File_As();
  Dialog_Answer().clear();
}
// File > Open: a changed plan is not saved (the save question is answered No).
inline void Open(const std::string& path) {
  Shown_Message_Answer() = 7;
  Dialog_Answer() = path;
  Open_Client_File_Command();
  Dialog_Answer().clear();
  Shown_Message_Answer() = 1;
}
// File > New Client File, the changes of the open plan not saved.
inline void New_Plan() {
  Shown_Message_Answer() = 7;
  New_Client_File();
  Shown_Message_Answer() = 1;
}

// The numbered messages shown since the log was last cleared, one a line: the number and the
// parameter text.
inline std::string Messages_Told() {
  std::string text;
  for (const auto& [number, parameter] : Shown_Message_Log()) text += std::to_string(number) + " " + parameter + "\n";
  return text;
}

// The open plan's tables as text, with the run-time errors reported so far (a table every plan
// must leave empty) and the messages shown (what the preparer was told, not compared).
inline std::string Tables_Text() {
  std::string text = plan_tables::To_Text(plan_tables::Open_Plan_Tables());
  text += "#run-time-errors saved\n";
  for (const std::string& r : Reports()) text += r + "\n";
  return text + "#messages told\n" + Messages_Told();
}

}  // namespace plan_program
