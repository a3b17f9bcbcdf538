#pragma once
// Paste Link: a link reference left on the clipboard becomes a live link. The program's own
// reference to copied worksheet cells becomes a link of the client letter at the active letter
// editor's caret; a spreadsheet range's reference is read and checked for a link into worksheet
// cells.
#include <string>

#include "platform/basic/basic.h"

// A reference as the clipboard's link format gives it: application "|" topic "!" item.
struct Link_Reference {
  std::string application;  // as on the clipboard
  std::string topic;        // the partner's document
  std::string item;         // the remote range, as on the clipboard
  std::string source;       // application "|" topic
  // The remote range in the partner's numbering (1 is the first row and column); 0 not read.
  basic::Int16 top = 0, left = 0, bottom = 0, right = 0;
};

// Reads the reference; 0 when it can be used, else the number of the message that refuses it:
// 667 (not a link reference, or a range that cannot be read), 742 (the partner's document has no
// full path: it was never saved), 579 (a partner the online client does not link to).
basic::Int16 Read_Link_Reference(const std::string& text, Link_Reference& reference);
// The partner's document of a spreadsheet reference, checked against the one document each
// partner may link from: 0 (and the partner's document noted when it had none), 754 (another
// document of that partner is linked already) or 769 (the document does not exist; parameter
// set for the message).
basic::Int16 Check_Partner_Document(const Link_Reference& reference, std::string& parameter);
class frmWsTemplate;
// The worksheet branch: the range becomes a remote link over the selected block, or over a block of
// the range's size at the active cell; refusals are shown once at the end.
void Paste_Link_Into_Worksheet(frmWsTemplate& form, const Link_Reference& reference);
// Paste Link into the active child window (the letter window when gActiveWindow is -4).
void Paste_Link();
