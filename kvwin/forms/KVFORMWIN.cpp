// The main window's Worksheets menu commands of the tax forms: each opens its form window, or
// brings it forward, through the window table (which refuses a form the plan does not offer).
#include "kvwin/forms/KVFORMWIN.h"

#include "kvwin/worksheet/KVCHILDWIN.h"

void Show_X4868_Frm() { Open_Window_By_Number(-8); }
void Show_ES1040_Frm() { Open_Window_By_Number(-2); }
void Show_W4_Form_Frm() { Open_Window_By_Number(-7); }
