#pragma once
// Stand-in for the activity texts that window titles read: the descriptions of the activities and
// activity items, and the titles of the K-1 lines. The activity code replaces this file.

#include <string>

#include "platform/basic/basic.h"

// Descriptions by number: kind 1 activities (1-500), kind 2 activity item slots (1-501).
extern basic::Array1<std::string> gActivityDescriptions;
extern basic::Array1<std::string> gItemDescriptions;

// The description of activity `number` (kind 1) or item slot `number` (kind 2), cut at its first
// NUL and trimmed of trailing blanks; "" for a number outside 1 to 501.
void Get_Activity_Text(basic::Int16 number, basic::Int16 kind, std::string& text);
// The title of K-1 line index + 1: the text of message 408 + index after its fifth comma.
void Get_K1_Line_Title(basic::Int16& index, std::string& title);
// Empty descriptions (tests).
void Reset_Activity_Texts();
