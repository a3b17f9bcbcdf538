#include "kvwin/forms/KVFORMFRAME.h"
#include "kvwin/common/KVPLANSTATE.h"
#include "kvwin/mainwindow/KVPRINTLIST.h"  // gPrintDialogOpen

#include <algorithm>
#include <cmath>
#include <new>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/analyzer/KVANALYZ.h"
#include "kvwin/forms/KVFORMAVAIL.h"
#include "kvwin/forms/KVFORMCASES.h"
#include "kvwin/mainwindow/KVMDICMD.h"
#include "kvwin/mainwindow/KVMENU.h"
#include "kvwin/mainwindow/KVMENUSTATE.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVPREVBAR.h"
#include "kvwin/mainwindow/KVTABBAR.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/print/KVPRTJOB.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/worksheet/KVWSWIN.h"

using basic::Int16;
using basic::Int32;

Int16 gFormPrintFlag = 0;
KV_WORKING_STATE(gFormPrintFlag);
Int16& gEsWindowJustClosed = Special_Closed_Shown(k1040esWindow);
KV_WORKING_STATE(gEsWindowJustClosed);
Int16& g4868WindowJustClosed = Special_Closed_Shown(k4868Window);
KV_WORKING_STATE(g4868WindowJustClosed);
Int16& gW4WindowJustClosed = Special_Closed_Shown(kW4Window);
KV_WORKING_STATE(gW4WindowJustClosed);

namespace {

// A focus hand-off whose failure is passed over.
void Ignoring_Failures(const std::function<void()>& f) {
  if (!f) return;
  try {
    f();
  } catch (const basic::RuntimeError&) {
  }
}

void Report_Numbered(int error, Int32 number) {
  std::string context;
  Report_Error(static_cast<Int16>(error), number, context);
}

}  // namespace

int Form_Window_Kind(Int16 number) {
  switch (number) {
    case -8: return k4868Window;
    case -2: return k1040esWindow;
    case -7: return kW4Window;
    case 0: return kGraphWindow;
    default: basic::Raise(basic::errSubscript);
  }
  return 0;
}

std::string Form_Window_Tag(Int16 number) { return Special_Window_Tag(Form_Window_Kind(number)); }

Int16& Form_Window_State(Int16 number) { return Special_Window_State(Form_Window_Kind(number)); }

Form_Error_Numbers Form_Handler_Numbers(Int16 number) {
  using namespace form_errors;
  if (number == -2) return {kEsSlider, kEsFitVisible, kEsFitWidth, kEsFieldEndEdit, kEsZoomLabels};
  return {kSlider, kFitVisible, kFitWidth, kFieldEndEdit, kZoomLabels};
}

bool Run_Numbered(Int32 number, const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const basic::RuntimeError& e) {
    Report_Numbered(e.number(), number);
  } catch (const std::bad_alloc&) {
    Report_Numbered(basic::errOutOfMemory, number);
  }
  return false;
}

bool Run_Form_Load(Int16 number, const std::function<void()>& steps, const std::function<void()>& unload) {
  int error = 0;
  try {
    steps();
    return true;
  } catch (const basic::RuntimeError& e) {
    if (e.number() != basic::errOutOfMemory && e.number() != 480) {
      Report_Runtime_Error(e);
      return false;
    }
    error = e.number();
  } catch (const std::bad_alloc&) {
    error = basic::errOutOfMemory;
  }
  if (unload) unload();
  else Unload_Special_Window(Form_Window_Kind(number));
  Busy_Cursor_Off();
  Show_Message(609, "");
  return error == 0;
}

void Form_Print_Click(Int16 number, const std::function<void()>& show_dialog) {
  auto clear = [] {
    gFormPrintFlag = basic::False;
    gPrintSingleItem = basic::False;
  };
  try {
    gFormPrintFlag = basic::True;
    gPrintSingleItem = basic::True;
    gPrintItem = number;
    Pre_Print_Mesg();
    if (show_dialog) show_dialog();
    // A dialog that stays open (it has no modal loop) ends form-print mode when it closes.
    if (!gPrintDialogOpen) gFormPrintFlag = basic::False;
  } catch (const basic::RuntimeError& e) {
    if (Dialog_Show_Failed(e)) clear();
    else Report_Runtime_Error(e);
  }
}

bool Dialog_Show_Failed(const basic::RuntimeError& e) {
  if (e.number() == basic::errOutOfMemory) {
    Busy_Cursor_Off();
    Show_Message(609, "");
    return true;
  }
  return e.number() == 364;
}

// ---- keys ---------------------------------------------------------------------------------------------

Form_Key_Down Form_Common_Key_Down(Int16 number, int key_code, int shift) {
  const bool open = Form_Window_State(number) == 1;
  if (key_code == 67 && shift == 4 && open) {
    Toggle_Calculations();
    return Form_Key_Down::kConsumed;
  }
  if (!open) return Form_Key_Down::kPass;
  if (key_code == 13) return Form_Key_Down::kNextField;
  return Form_Key_Down::kPass;
}

int Form_Key_Press(Int16 number, int key_ascii, bool in_form_field, Form_Key_Action& action) {
  action = Form_Key_Action::kNone;
  if (Form_Window_State(number) != 1) return key_ascii;
  int k = key_ascii;
  if (k > 0 && k < 256) k = static_cast<unsigned char>(basic::UCase(std::string(1, static_cast<char>(k)))[0]);
  if (k == 27) {
    action = Form_Key_Action::kEscape;
    return 0;
  }
  // A field being edited takes every letter as text.
  if (in_form_field) return k;
  if (k == 'B') {
    action = Form_Key_Action::kBatchInput;
    return 0;
  }
  if (k == 'X') {
    action = Form_Key_Action::kSummary;
    return 0;
  }
  return k;
}

void Form_Escape(Int16 number) {
  const int kind = Form_Window_Kind(number);
  Child_Screen* screen = Child_Screen_In_Use();
  Child_Window* form = screen ? screen->Special_Window(kind) : nullptr;
  // 1. The form window's state as it is now.
  const Int16 noted = form ? form->Window_State() : Int16{0};
  // 2. Close or minimize, as the user chose.
  if (gCloseOrMinimize == 1) Unload_Special_Window(kind);
  else if (gCloseOrMinimize == 2 && form) form->Set_Window_State(1);
  // 3. The main worksheet window takes that state and the focus.
  if (!Slot_In_Use(1)) Open_Window_By_Number(1);
  if (!Slot_In_Use(1)) return;
  Child_Window* main = Slot_Window(1);
  if (!main) return;
  main->Set_Window_State(noted);
  Ignoring_Failures([main] { main->Focus(); });
}

void Form_Key_Action_Run(Form_Key_Action action, Int16 number) {
  switch (action) {
    case Form_Key_Action::kEscape: Form_Escape(number); break;
    case Form_Key_Action::kBatchInput: Open_Window_By_Number(30); break;
    case Form_Key_Action::kSummary: Open_Window_By_Number(-1); break;
    case Form_Key_Action::kNone: break;
  }
}

// ---- activation, focus and unload -------------------------------------------------------------------------

Form_Frame_Hooks& Form_Frame_Ui() {
  static Form_Frame_Hooks hooks;
  return hooks;
}

bool Form_Viewer_Focus_Redirect() {
  if (gActivitiesWindowOpen && !gFromActivitiesForm) {
    Ignoring_Failures(Form_Frame_Ui().focus_activities);
    return false;
  }
  if (gAnalyzerWindowOpen) {
    Ignoring_Failures(Form_Frame_Ui().focus_analyzer);
    return false;
  }
  return true;
}

bool Form_Activate(Int16 number, Int32& help_context) {
  // 1.
  if (!Form_Viewer_Focus_Redirect()) return false;
  // 2.-3.
  help_context = Get_Help_Context_Id(number, 1);
  if (!gNoActivate && !gSpecMode) Register_Window_Activation(Form_Window_Tag(number));
  // 4. (The graph loaded only for the page printer is not shown.)
  if (gSavedWindowCount != 0 || Form_Window_State(number) == -3) return true;
  // 5.-6.
  if (gActiveWindow != number || gRefreshOnActivate) Update_Menus_For_Active_Window();
  gActiveWindow = number;
  gRefreshOnActivate = 0;
  Highlight_Worksheet_In_List(number);
  Activate_Tab_For_Window(Tab_Window{Form_Window_Tag(number), "", false, true});
  return true;
}

void Form_Viewer_Got_Focus(Int16 number, bool check_next_menu) {
  // The hidden "&Next" item of the Edit menu shows while the menus are those of a form window.
  if (!check_next_menu || !Menu("Menu_Next").Visible) Update_Menus_For_Active_Window();
  Highlight_Worksheet_In_List(number);
  Open_Pending_File();
}

void Form_Unload(Int16 number) {
  const Int16 available = number == -2 ? Vouchers_Available() : number == -7 ? W4_Available() : Form4868_Available();
  if (!available) gWorksheetInUse(number) = 1;
  // (Not while the program ends: the list goes with it.)
  if (gInitialized) Select_Worksheet_In_List(number);
}

// ---- zoom row -------------------------------------------------------------------------------------------------

std::string Zoom_Percent_Text(double slider_value) { return std::to_string(basic::CLng(slider_value)) + "%"; }

int Zoom_Slider_Value(double zoom) {
  if (!std::isfinite(zoom)) return 100;
  return static_cast<int>(std::clamp(std::nearbyint(zoom), 10.0, 200.0));
}
