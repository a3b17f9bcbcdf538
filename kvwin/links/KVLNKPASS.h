#pragma once
// What the link dialogs ask of the partner programs (the spreadsheet and word processor the
// links go to).

#include <string>
#include <vector>

#include "platform/basic/basic.h"

// True when the partner program (a service name such as "EXCEL" or "WINWORD", or its program file
// name) has a window open.
bool Is_Application_Running(const std::string& name);
// True when the document (a link string "service|topic" or a document path) cannot be reached
// over a link with the service; False when a conversation opens.
bool Probe_DDE_Server(const std::string& service, const std::string& text);

// The documents opened in one pass over links: True when `document` was opened earlier in the
// pass; otherwise it is listed now and False is the answer. The pass begins by emptying the list.
extern std::vector<std::string> gOpenedDocuments;
bool Document_Already_Opened(const std::string& document);
// Starts the partner program of a service name with its document, minimized without the focus;
// False when it could not be started.
bool Start_Partner_Program(const std::string& application, const std::string& document);
// In online mode, asks the user to start the spreadsheet (message 580) when it is installed and
// not running.
void Prompt_Start_Excel(std::string& application);
// Makes the destination programs refresh planner link `link_index` (0: every planner link); the
// first failure message and the word processor's notice are shown once while the two flags are
// not True.
void Update_DDE_Links(basic::Int16& link_index, basic::Int16& error_shown, basic::Int16& word_notice_shown);
// Points the links of the open workbook at this plan again (online mode).
void Relink_Excel_Workbook();
