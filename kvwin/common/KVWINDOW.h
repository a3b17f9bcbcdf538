#pragma once
// Window lookup and dialog helpers: the open window of a worksheet, the window in which a
// worksheet without its own window is shown, centring a dialog and trimming its system menu.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/basic/basic.h"

void Find_Ws_Window(basic::Int16 worksheet, basic::Int16& slot);
void Find_Parent_Window(basic::Int16& worksheet, basic::Int16& parent, basic::Int16& slot);

// What Find_Parent_Window asks of the worksheet tables: the parent worksheet and row of a custom
// subworksheet, and the (worksheet, row) pairs of a worksheet's access path. The worksheet model
// installs them; until then a custom subworksheet has no parent and no access path holds a pair.
struct Window_Lookup_Sources {
  std::function<void(basic::Int16 worksheet, basic::Int16& parent_ws, basic::Int16& parent_row)> parent_row;
  std::function<std::vector<std::pair<basic::Int16, basic::Int16>>(basic::Int16 worksheet)> access_path;
};
Window_Lookup_Sources& Window_Lookup();
extern basic::Array1<basic::Int16> gAnalysisTarget;  // (0-1) worksheet and row of the K-1 target row

// A form as the dialog helpers see it (sizes in the parent's scale units).
class Dialog_Form {
 public:
  virtual ~Dialog_Form() = default;
  virtual double Inner_Width() const = 0;   // of a parent
  virtual double Inner_Height() const = 0;
  virtual double Width() const = 0;         // outer size of a dialog
  virtual double Height() const = 0;
  virtual void Move(double left, double top) = 0;
  virtual std::string Tag() const = 0;
  // The system menu: entry count and removal by 0-based position.
  virtual int System_Menu_Count() const = 0;
  virtual void Remove_System_Menu_Entry(int position) = 0;
};
void Center_Form(const Dialog_Form& parent, Dialog_Form& form);
void Trim_System_Menu(Dialog_Form& form);
