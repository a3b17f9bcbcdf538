#pragma once
// Links read from a client file whose linked documents may have moved with it: the question whether
// to take them from the client file's folder, and the link texts rebased onto that folder.
#include <string>

#include "kvwin/partners/KVPARTNR.h"
#include "platform/basic/basic.h"

// The documents of the plan's links are taken from the client file's folder (set by the reader
// from the user's answer; the reset before a read sets it to the online mode).
extern basic::Int16 gLinksInClientFolder;
// The user answered Yes to the link question of this read.
extern basic::Int16 gLinkReconnectConfirmed;

// Whether the linked documents are to be taken from the client file's folder: only when the
// document is not where the link says, the client file's folder holds one of its name, and the
// user says Yes (message 704). True at once in online mode. excel != 0 reduces an "EXCEL" topic
// to its workbook.
bool Check_Link_Source_File(const std::string& text, const std::string& client_path, basic::Int16 excel);
// The link text with its document in the client file's folder, while gLinksInClientFolder is set
// and that folder holds the document; otherwise the text unchanged.
std::string Rebase_Link_Topic(const std::string& text, const std::string& client_path, basic::Int16 excel);
// The reader's link question (message 732), asked once a read before the first planner link or,
// when the file has none, the first remote link; the declined answer holds for the read.
void Ask_Link_Question(const std::string& text, basic::Int16 excel);
// The one document of each partner program that the plan's links use (gExcelLinkFile and its
// companions), noted from a link text read from the file ("APP|document"): the first document of a
// program is kept; a link to another document of the same program shows message 760 and stays.
// Planner links note the two word processors too; remote links come from the spreadsheets only.
void Note_Partner_Document(const std::string& text, bool planner_link);
// Before a read: the question not asked, the folder flag as the online mode gives it.
void Reset_Link_Question();
