#pragma once
// The graph of the plan: building the graph control from the graph settings and the plan's
// columns, its series values, the value labels drawn over bar graphs, the printed graph page, and
// the rules of the Graph Data, Graph Titles and Graph Type dialogs. The graph window (Graph_Frm)
// shows the control; the settings themselves live with the plan's print settings (KVPRTSET.h).

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/basic/basic.h"
#include "kvwin/print/KVRPTWS.h"
#include "platform/graph/graph.h"

// The graph window's control.
graph::Graph& Graph_Grf();

extern basic::Int16 gGraphChanged;   // a dialog changed a setting; the window builds again
// gPrintingGraph (the printed graph is being built) is the report bodies' flag (KVRPTWS.h).

// What the graph reaches of its window; the window layer installs it.
struct Graph_Window_Ui {
  std::function<std::string()> caption;
  std::function<void(const std::string&)> set_caption;
  std::function<void()> redraw;  // the control draws again
};
Graph_Window_Ui& Graph_Window_Hooks();

// The label of series bit 0 to 14 ("AGI" ... ; a user series: its row's caption).
std::string Graph_Series_Label(basic::Int16 bit);
// The point label of a display column: its case-line heading in the main worksheet window; without
// that window its case and its tax year ("As Planned" and "2016" on two lines), the year alone in
// a plan of one case, the case alone in a plan of one year.
std::string Graph_Point_Label(basic::Int16 display_column);
// Builds the graph control from the settings and the plan's values.
void Build_Graph();
// Writes the chosen series' values into the control, one point per graphed column.
void Load_Graph_Data(const std::array<basic::Int16, 15>& chosen);
// The value labels over bar graphs (after each drawing of the control).
void Draw_Graph_Texts();
// The after-drawing event of the control: the value labels when the settings ask for them.
void Graph_After_Draw();
// The graph page of a print job; when: -1 before the worksheets, 1 after them (the graph's mark
// in the print list says which), a single-item job of item 0 before.
void Print_Graph_Item(basic::Int16 when);
void Print_Graph_Page();

// ---- the dialogs' rules ---------------------------------------------------------------------------
struct Graph_Data_Values {
  basic::Int16 series = 0;                 // the check boxes as a mask
  std::array<basic::Int16, 5> ws{}, row{};  // user series 1 to 4
};
struct Graph_Type_Values {
  basic::Int16 type = 4, style = 2, labels = -1, patterns = 0;
};
struct Graph_Titles_Values {
  std::string title, left, right, bottom;
};
Graph_Data_Values Graph_Data_From_Settings();
Graph_Type_Values Graph_Type_From_Settings();
Graph_Titles_Values Graph_Titles_From_Settings();
Graph_Data_Values Graph_Data_Defaults();
Graph_Type_Values Graph_Type_Defaults();
Graph_Titles_Values Graph_Titles_Defaults();
// OK: stores what differs and marks the graph and the plan changed. True when something changed.
// The Graph Data dialog keeps a user series whose worksheet it did not offer (offered false): the
// dialog cannot show such a series, so the user cannot have cleared it; storing it as none would
// drop the user's choice without a word, and it is offered again once its worksheet applies to
// the plan again. For the same reason Cancel does not count it as a change.
bool Apply_Graph_Data(const Graph_Data_Values& v, const std::array<bool, 5>& offered = {true, true, true, true, true});
bool Apply_Graph_Type(const Graph_Type_Values& v);
bool Apply_Graph_Titles(const Graph_Titles_Values& v);
// Cancel: message 666 when the dialog's values differ from the settings.
void Cancel_Graph_Dialog(bool differs, const std::string& what);
bool Graph_Data_Differs(const Graph_Data_Values& v, const std::array<bool, 5>& offered = {true, true, true, true, true});
bool Graph_Type_Differs(const Graph_Type_Values& v);
bool Graph_Titles_Differs(const Graph_Titles_Values& v);
// A Graph Type choice OK refuses: the line type with neither symbols nor lines (message given).
bool Graph_Type_Refused(const Graph_Type_Values& v);
// Save as Default: the dialog's keys of section Graph; message 610 or 587. True when all written.
bool Save_Graph_Data_Default();
bool Save_Graph_Type_Default();
bool Save_Graph_Titles_Default();

// Shows the graph window (window number 0): loads it, or brings it up.
void Open_Graph_Window();

// The Graph Data dialog's lists: the worksheets on offer (number, title; sorted by title) and the
// rows of a worksheet a series can take (row, caption), in row order.
std::vector<std::pair<basic::Int16, std::string>> Graph_Worksheets_On_Offer();
std::vector<std::pair<basic::Int16, std::string>> Graph_Rows_Of(basic::Int16 worksheet);
// True when the chosen series add up in a stacked graph that counts an amount twice (message 774).
bool Graph_Series_Overlap();

// ---- the graph window's rules ---------------------------------------------------------------------
// Load: a plan without series opens the Graph Data dialog by itself (the Enter the window sends to
// its Data button), except while a loaded plan's windows are restored.
bool Graph_Load_Asks_For_Data();
// Unload, after the window table's own bookkeeping: a graph no longer available is out of use and
// its item in the worksheet list shows it.
void Graph_Window_Unloaded();
// Activate: false when the activities or the analyzer window took the focus back; help_context
// gets the window's help context otherwise.
bool Graph_Window_Activate(basic::Int32& help_context);
// The control got the focus (the window then hands it to its Data button): the menus and the list.
void Graph_Control_Got_Focus();
// The window's keys while it is shown (state 1), before its controls see them. KeyDown (key code,
// shift mask 1 Shift, 2 Ctrl, 4 Alt): Alt+C turns the calculations on or off. KeyPress (the
// character): Escape closes or minimizes the window as the user chose and gives the first
// worksheet window its state and the focus; "B" opens the batch input worksheet, "X" the summary
// report. True when the key was the window's.
bool Graph_Key_Down(int key_code, int shift);
bool Graph_Key_Press(int key_ascii);

// Where the window's parts stand (twips) in an inner width and height, with the toolbar buttons'
// width and height: the four buttons wrap into as many rows as the width needs (button 0 stays
// in the first place), the toolbar takes the rows' height and the control fills the rest, its top
// one pixel into the toolbar.
struct Graph_Window_Places {
  basic::Int32 toolbar_height = 0;
  std::array<basic::Int32, 4> button_left{}, button_top{};
  basic::Int32 control_top = 0, control_width = 0, control_height = 0;
};
Graph_Window_Places Layout_Graph_Window(basic::Int32 inner_width, basic::Int32 inner_height, basic::Int32 button_width,
                                        basic::Int32 button_height, basic::Int32 pixel_y);
// The size a new graph window asks of the window management: four buttons across and the
// toolbar with three scroll bars' room below it, with the frame (outer less inner size).
struct Graph_Window_Size {
  basic::Int32 width = 0, height = 0;
};
Graph_Window_Size Graph_Window_Opening_Size(basic::Int32 button_width, basic::Int32 button_height, basic::Int32 frame_width,
                                            basic::Int32 frame_height, basic::Int32 pixel_y);
