#pragma once
// Worksheet windows on screens of a non-standard scale (gDpiFactor above 1): each time a window's
// case line or grid is sized, it is put where Case_Line_Place and Worksheet_Grid_Place (KVGRIDFIT.h)
// say: the case line across the top of the form's client area, less a vertical scroll bar's width
// when the grid shows one, the grid filling the rest below it. On standard screens nothing changes
// and the window's own resize handling alone lays the controls out.

// Installs the placement once for every worksheet window of the program (the window layer calls it).
void Install_Scaled_Screen_Layout();
