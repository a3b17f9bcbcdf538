#pragma once
// After Save As: the links that other documents hold to the plan take its new name, and the DDE
// server's topic (the open plan's full path) moves to the new file.

#include <string>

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
// The partner's remote links read from, and its planner links are held by, the document it saved
// as new_path.
void Rename_Remote_Link_Sources(const std::string& service, const std::string& new_path);
// The server's topic becomes the path.
void Register_DDE_Topic(const std::string& path);
