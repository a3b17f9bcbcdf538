#pragma once
// The spreadsheet partner's workbooks reached beside the link data: the linked ranges painted in
// the link colours or unpainted, widened by a number of columns, and a workbook closed before it is
// opened again from disk. On this desktop the calls go to the running spreadsheet partner's command
// link; nothing here starts the partner.

#include <string>
#include <vector>

#include "kvwin/links/KVLINKTB.h"
#include "platform/basic/basic.h"

// One remote link (its index in gRemoteLinks): located, widened by `columns` (0: only located)
// and painted (colour != 0) or unpainted. Failures go to the report text of their reason.
bool Expand_Excel_Link_Ranges(basic::Int32 index, Remote_Link& link, basic::Int16 columns, std::string& not_found,
                              std::string& would_overwrite, std::string& not_updated, std::string& protected_text,
                              std::string& not_enough, basic::Int16& colour);
// One planner link: its block located in the workbook, widened by `columns` with the old block's
// cell format carried into the new columns, painted or unpainted. A widening over cells that hold
// data adds the link's index to `confirm` unless overwrite is allowed.
bool Copy_Excel_Link_Formats(Viruruz_Link& link, basic::Int16 columns, std::string& not_found,
                             std::string& would_overwrite, std::string& protected_text,
                             std::vector<basic::Int16>& confirm, std::string& not_enough, basic::Int16& colour,
                             basic::Int16& overwrite);
// Closes the workbook of that full path in the running partner, only when it has no unsaved
// changes; nothing when it is not open or the partner does not run.
void Close_Excel_Workbook(const std::string& path);
// -1 removes the colouring of the linked ranges in their workbooks, 0 colours them again
// (gColorRemoteLinks, KVSETTINGS.h, says whether they are coloured at all).
void Color_Excel_Links(basic::Int16& remove);
// Empties both link tables, ends their conversations and puts the colouring back as at start (tests).
void Reset_Remote_Links();
