#pragma once
// What the main window's commands call of printing, print preview and graphs.
#include "platform/basic/basic.h"

void Show_Print_Frm();           // the Print dialog, shown without waiting
void Focus_Print_Frm();          // the open Print dialog centred and given the focus
void Show_Print_Options_Frm();   // the Page Setup dialog
void Print_Preview_Command(basic::Int16 from_print_dialog);
void Show_Margins_Dialog();       // the Margins dialog, modal
void Show_Print_Style_Dialog();   // the Page Style dialog, modal; then the page-number check
void Show_Graph_Frm();           // the graph window (window number 0)
