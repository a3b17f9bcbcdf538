#pragma once
// Window lookup and dialog helpers: the open window of a worksheet, the window in which a
// worksheet without its own window is shown, centring a dialog and trimming its system menu.

#include <string>

#include "platform/basic/basic.h"

void Find_Ws_Window(basic::Int16 worksheet, basic::Int16& slot);
void Find_Parent_Window(basic::Int16& worksheet, basic::Int16& parent, basic::Int16& slot);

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
