#pragma once
// The remote links of a plan connected again: each link's conversation set up and started, its
// source document opened in its program (the program started when it does not run), a retry for
// the links that failed, and the spreadsheet's own links to the plan pointed at its current file.

#include <string>

#include "platform/basic/basic.h"

// -1 while a remote link is being connected here (the paste-link completion waits).
extern basic::Int16 gReconnectingLinks;
// -1 while the active workbook's links to the plan are changed.
extern basic::Int16 gExcelRelinkInProgress;
// The reader's one failure flag for all remote links of the plan it reads.
extern basic::Int16 gReadLinkFailureNoted;

// Sets up the conversation of remote link `index` and, when connect is -1, connects it, opening
// its source document when it cannot be reached. out_of_memory becomes -1 when the conversation
// cannot be made; failure_noted becomes -1 when this link failed (the start failure message is
// shown while it is not -1).
void Reopen_Link_Sources(const std::string& source, const std::string& item, basic::Int16 index,
                         basic::Int16 connect, basic::Int16& out_of_memory, basic::Int16& failure_noted);
// The worksheet double-click that makes a custom subworksheet active again: the remote links on
// its rows (the annualization rows and the total left out) are connected, each source document
// opened at most once in this pass, and the links that failed retried.
void Reopen_Worksheet_Link_Sources(basic::Int16 worksheet);
// Reconnects every live remote link while a retry is pending: once without asking, then as often
// as the user answers Retry.
void Retry_Remote_Links();
// The workbooks the plan's links name, open in the running spreadsheet: their links to this
// program name the open plan. The active workbook is not touched unless it is one of them.
void Relink_Excel_Workbook();
// What the plan's open does with its links once the file is read: destinations updated, the
// spreadsheet relinked (when the link sources were moved to the plan's folder), the ranges
// coloured, and the failed sources retried.
void Reconnect_Links_After_Open(basic::Int16 update_destinations, basic::Int16 relink_workbook);
