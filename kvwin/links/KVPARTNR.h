#pragma once
// What the link dialogs ask of the partner programs (the spreadsheet and word processor the
// links go to).

#include <string>

#include "platform/basic/basic.h"

// True when the partner program (a service name such as "EXCEL" or "WINWORD", or its program file
// name) has a window open.
bool Is_Application_Running(const std::string& name);
// True when the document (a link string "service|topic" or a document path) cannot be reached
// over a link with the service; False when a conversation opens.
bool Probe_DDE_Server(const std::string& service, const std::string& text);
