#pragma once
// What the link dialogs ask of the partner programs (the spreadsheet and word processor the
// links go to) beyond the partner helpers: starting the spreadsheet in online mode, refreshing
// planner links in their destinations and pointing an open workbook at this plan again.

#include <string>

#include "kvwin/partners/KVPARTNR.h"
#include "platform/basic/basic.h"

// In online mode, asks the user to start the spreadsheet (message 580) when it is installed and
// not running.
void Prompt_Start_Excel(std::string& application);
// Makes the destination programs refresh planner link `link_index` (0: every planner link); the
// first failure message and the word processor's notice are shown once while the two flags are
// not True.
void Update_DDE_Links(basic::Int16& link_index, basic::Int16& error_shown, basic::Int16& word_notice_shown);
// Points the links of the open workbook at this plan again (online mode).
void Relink_Excel_Workbook();
