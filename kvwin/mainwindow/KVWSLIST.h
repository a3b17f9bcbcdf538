#pragma once
// The worksheet list: the tree list in the main window's list panel that names every window the
// user can open in the plan (client letter, tax forms, graph, worksheets, activity entries and
// custom subworksheets). Element 0 of Select_Ws_Tls serves normal mode, element 1
// state-specifications mode; "the list" below is element abs(gSpecMode).
//
// An item's data is its window number: -8 to 190 and the custom subworksheets 715 to 814 as
// themselves; activity a gives the entry 213 + a for its item worksheets (copies of worksheet 84)
// when it is passive and -(213 + a) for its K-1 worksheet (a copy of worksheet 64).
//
// This is the list's logic with no screen: the Qt view (platform/treelist/treelist_qt.h) draws
// Select_Ws_Tls and hands the user's input to the handlers below.

#include <functional>
#include <string>

#include "platform/basic/basic.h"
#include "platform/treelist/treelist.h"

// ---- the two lists and their state ---------------------------------------------------------------
tlist::Tree_List& Select_Ws_Tls(basic::Int16 index);
// The list of the current mode.
tlist::Tree_List& Current_Ws_List();

extern basic::Int16 gWorksheetListAlign;    // 0 hidden, 3 left, 4 right (a setting)
extern basic::Int16 gWorksheetListVisible;  // the list panel is visible
// The list counts as shown when its panel is visible or docked.
bool Worksheet_List_Shown();
// The user's collapse marks by window number (-8 to 814): -1 collapsed; for an activity entry
// bit 0 belongs to the + entry and bit 1 to the - entry, both in the element of 213 + a.
extern basic::Array1<basic::Int16> gListCollapsed;
extern basic::Int16 gRetrieveBusy;  // a client file is being opened

// The legend row above the list: four images with their labels. An image's picture is the name
// of one of the picture stock's images (the hidden form's `Active_Pic`, `CustomwsY_Img`, ...).
struct Legend_Control {
  std::string Picture;
  basic::Int32 Left = 0;
  basic::Int32 Width = 195;
  bool Visible = true;
};
struct Worksheet_List_Legend {
  Legend_Control Open_Img, Open_Lbl, Active_Img, Active_Lbl, Inactive_Img, Inactive_Lbl, Custom_Img, Custom_Lbl;
};
extern Worksheet_List_Legend gLegend;
extern basic::Array1<basic::Int32> gLegendSavedLefts;  // 1-4: Active_Img, Active_Lbl, Inactive_Img, Inactive_Lbl

// ---- build ---------------------------------------------------------------------------------------
// Empties the list of the current mode and adds one item per window that applies to the plan.
void Rebuild_Worksheet_List();
// The window at a list position: 1-183 the title table, 184-213 -8, 214 and above the position.
basic::Int16 List_Pos_To_Ws(basic::Int16& position);
// Applies the view's order: sorting by text in the name view, the add order in the structure view.
void Expand_Worksheet_List();
// Moves a custom subworksheet's item up among its siblings into the order of the parent's rows.
void Insert_List_Child_Sorted(basic::Int16 number, basic::Int16 parent, basic::Int32 index);
// Settles the custom subworksheet items left at the end of the top level under their parents.
void Add_List_Item();
// The index of the item under which a title of the given level is added (-1 the top level).
basic::Int16 Worksheet_List_Parent_Index(basic::Int16& worksheet, basic::Int16& level);

// ---- items ---------------------------------------------------------------------------------------
void Refresh_Worksheet_List_Item(basic::Int16& number, basic::Int32 index);
void Select_Worksheet_In_List(basic::Int16 number);
void Highlight_Worksheet_In_List(basic::Int16 number);
void Update_List_Toolbar_State();
void Refresh_Worksheet_List();
// The lowest index whose item data is number, -1 when none.
basic::Int16 Find_Worksheet_In_List(basic::Int16& number);
void Refresh_Worksheet_List_After_Load(basic::Int16 number, basic::Int16& flag);
// Removes the item at index of the list of the current mode (a released custom subworksheet).
void Remove_Worksheet_List_Item(basic::Int16 index);

// ---- the user's commands in the list -----------------------------------------------------------
extern basic::Int16 mListMenuShown, mListActivateDepth, mPrintMarkBusy, mMarkOnly;
void Worksheet_List_Activate_Item(basic::Int16 index);
void Worksheet_List_Collapse(basic::Int16 index, basic::Int32 item);
void Worksheet_List_Expand(basic::Int16 index, basic::Int32 item);
void Worksheet_List_Open(basic::Int16 index);
void Worksheet_List_Context_Menu(basic::Int16 index, basic::Int32 item, basic::Int16 button);
void Worksheet_List_Key_Down(basic::Int16 index, basic::Int16& key_code, basic::Int16 shift);
void Worksheet_List_Key_Press(basic::Int16 index, basic::Int16& key_char);
void Worksheet_List_Click(basic::Int16 index, basic::Int32 item);
// Marks or unmarks an item for printing.
void Worksheet_List_Print_Mark(basic::Int16 index, basic::Int32 item);
// Connects the events of both lists to the handlers above.
void Connect_Worksheet_List_Events();

// The window an item stands for is open: its slot (1 or more), 0 for an open special window, -1
// when the item's window is not open.
basic::Int16 Worksheet_List_Item_Window(basic::Int16 number);

// Shows, hides or docks the list panel (0 hidden, 3 left, 4 right): the main window shell installs
// its Worksheet_List_Align here for the commands of the core.
std::function<void(basic::Int16& align)>& Worksheet_List_Align_Hook();

// Gives a worksheet window slot's window the focus; the window layer installs it (without it the
// child window object of the slot is focused). False when the window cannot take the focus.
std::function<bool(basic::Int16 slot)>& Focus_Slot_Window_Hook();
bool Focus_Slot_Window(basic::Int16 slot);
// Gives the keys to the main window's active child window (the graph or a form window as well as
// a worksheet window); false when none could take them. The window layer installs it.
std::function<bool()>& Focus_Active_Child_Hook();

// The commands of the Worksheet List menu that the list runs (the main window's handlers).
void Open_Selected_Worksheet();
void Print_Selected_Worksheet();

// Everything back to the start (tests, a new plan keeps the lists and clears the marks).
void Reset_Worksheet_List();
void Reset_List_Collapse_Marks();
