#pragma once
// After Save As: the links that other documents hold to the plan take its new name, and the DDE
// server's topic (the open plan's full path) moves to the new file.

#include <string>
#include <vector>

#include "platform/basic/basic.h"

// The workbook linked to the plan ("" when none), which an online save hands on with the plan.
extern std::string gExcelLinkFile;
// The DDE server's topic: the full path of the plan it serves ("" before any plan).
extern std::string gDdeTopic;
// After the new plan file gFilePath was made and before its records are written: the partner
// documents that hold the plan's links change them from gClientFile to gFilePath (whole paths
// only) and are saved under names formed from the new plan's (Save As only); the server's topic
// becomes gFilePath. gLinkRenameFailed is set, before anything changed, when a new document
// cannot be written or the user keeps an existing one.
void Rename_Links_After_Save_As();
// A partner document saved under the plan's new name by a Save As, as Put_Back_Renamed_Links needs
// it when the plan itself could not be written.
struct Renamed_Partner_Document {
  std::string service;
  std::string old_document, new_document;
  bool planner_links = false;
  bool new_file = false;  // nothing stood at the new name before the partner saved there
};
// The same, noting each document a partner saved under its new name.
void Rename_Links_After_Save_As(std::vector<Renamed_Partner_Document>& renamed);
// After a Save As whose plan write failed: each renamed document's links to the plan go back from
// gFilePath to gClientFile, the partner saves it under its old name again, the copy under the new
// name is removed when the save made it, and the plan's links and the server's topic follow the old
// document and plan again.
void Put_Back_Renamed_Links(const std::vector<Renamed_Partner_Document>& renamed);
// The partner's remote links read from, and its planner links are held by, the document it saved
// as new_path.
void Rename_Remote_Link_Sources(const std::string& service, const std::string& new_path);
// The server's topic becomes the path.
void Register_DDE_Topic(const std::string& path);
