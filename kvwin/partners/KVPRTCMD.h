#pragma once
// The partner commands of a Save As: each partner that holds the plan's links is told, in its own
// macro language, to change the plan's path inside its document (the change step) and to save the
// document under its new name (the save step). A step is one command conversation with the
// partner; its result is the link error the step left (0 when it went through).
//
// Every path put into a command is written in that partner's string syntax: a quote inside an
// Excel string is doubled; a path that a partner's syntax cannot carry (a quote for the others, a
// line break, a tab or a NUL for all, a brace for the brace-command partners) is refused, and the
// step fails with the refusal without sending anything.

#include <functional>
#include <string>
#include <vector>

#include "kvwin/partners/KVPARTNR.h"
#include "platform/basic/basic.h"

// The error a step gives when a path cannot be written in the partner's commands.
constexpr basic::Int16 kPartnerPathRefused = 285;

// A text as one string argument of the partner's commands (a spreadsheet doubles an inner quote;
// the others refuse a quote, and the brace-command partners a brace); false for a text the
// partner's syntax cannot carry, line breaks, tabs and NULs included.
bool Partner_String(const Partner_Program& partner, const std::string& text, std::string& out);

// The conversation topic of both steps for the partner's document (an upper-case full path).
std::string Rename_Step_Topic(const Partner_Program& partner, const std::string& doc);
// The change step's commands for a partner other than WordPerfect, in the order sent; Excel's
// changing of its planner links runs between its first and its last command (Change_Excel_Links).
// False when a path cannot be written in the partner's commands.
bool Change_Step_Commands(const Partner_Program& partner, const std::string& doc, const std::string& old_path,
                          const std::string& new_path, bool planner_links, std::vector<std::string>& commands);
// The save step's one command. A word processor document keeps the passwords it has: the save
// names none. False when the target cannot be written in the partner's commands.
bool Save_Step_Command(const Partner_Program& partner, const std::string& target, std::string& command);
// WordPerfect: the update of planner link n (the discovery probe), and the edit of its source to
// the new plan path (false when the path cannot be written).
std::string WordPerfect_Probe_Command(basic::Int16 n);
bool WordPerfect_Edit_Command(basic::Int16 n, const std::string& new_path, std::string& command);

// Sends the commands over one conversation on `topic`, each in turn (a failed one does not stop
// the others, unless stop_at_failure); returns the last link error, 0 when none. A busy partner
// (288) brings message 757 with the partner's display name, unless tell_busy is off (the caller
// tells it by the result). Each command waits `timeout` tenths of a second for the partner's
// answer (0: the program's link timeout).
basic::Int16 Run_Partner_Commands(const Partner_Program& partner, const std::string& topic,
                                  const std::vector<std::string>& commands, bool stop_at_failure = false,
                                  bool tell_busy = true, basic::Int16 timeout = 0);
// Each link source of the workbook on the topic that `renamed` gives a new link ("" keeps it) is
// changed to it. Returns the link error, 0 when none.
basic::Int16 Change_Workbook_Links(const std::string& topic,
                                   const std::function<std::string(const std::string&)>& renamed);
// Excel's planner links to the old plan path, exactly that path between "|" and "!", given the
// new path on the workbook the topic names. Returns the link error, 0 when none.
basic::Int16 Change_Excel_Links(const std::string& doc, const std::string& old_path, const std::string& new_path);

// The two steps (WordPerfect's change step edits each of its active planner links). They return
// the step's link error; a busy partner is told by the rename from that result, except in
// WordPerfect's change step, which names it at the failed edit.
basic::Int16 Partner_Change_Step(const Partner_Program& partner, const std::string& doc, const std::string& old_path,
                                 const std::string& new_path, bool planner_links);
// A partner answers its save only once the document is written, which a partner started a moment
// ago takes long to do the first time: the save step waits for that answer up to
// kPartnerSaveTimeout (tenths of a second), whatever the link timeout; a partner that went away
// ends the wait at once.
constexpr basic::Int16 kPartnerSaveTimeout = 3000;
basic::Int16 Partner_Save_Step(const Partner_Program& partner, const std::string& doc, const std::string& target);
