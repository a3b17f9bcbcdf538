#pragma once
// The planner links' destination documents made to fetch the plan's figures again: each opened in
// its program (the program started when it does not run), waited for, and sent the command that
// refreshes that one link of the open plan.

#include <string>
#include <vector>

#include "platform/basic/basic.h"

// -1 while a run of Update_DDE_Links goes on.
extern basic::Int16 gUpdatingDdeLinks;
// The workbook last opened as a link source or destination ("" after a plan is retrieved).
extern std::string gOpenedExcelWorkbook;

// link_index 0: every planner link with a destination; otherwise that record alone. The first
// failure message of a run is shown while error_shown is not -1 (then it becomes -1); the notice
// about older word processors while word_notice_shown is not -1.
void Update_DDE_Links(basic::Int16& link_index, basic::Int16& error_shown, basic::Int16& word_notice_shown);
// In online mode, with the spreadsheet installed and not running: the question to start it (580).
void Prompt_Start_Excel(const std::string& application);
// The update command(s) of a partner for planner link n of the plan `client_file` in the document
// `doc`; false when a name or path cannot be written in the partner's commands, or the partner has
// no such command. A word processor of version 8 sends nothing and sets word_notice.
bool Update_Link_Commands(const std::string& app, const std::string& doc, const std::string& client_file,
                          basic::Int16 n, std::vector<std::string>& commands, bool& word_notice);
// The open command of a partner for the document; false as above.
bool Open_Document_Command(const std::string& app, const std::string& doc, std::string& command);
