#pragma once
// The rules of the Link Options dialog (Link_Timeout_Frm). In timeout mode it sets the link
// timeout in seconds and whether linked documents are saved into the plan's new folder after Save
// As, and can save both as defaults ([Setup] Link_Timeout and Link_Save_Same of KV.INI). In expand
// mode (gExpandLinkColumns -1 when it opens) it asks for the number of columns by which to widen
// the chosen spreadsheet links and hands it back in gExpandLinkColumns (0 on Cancel).

#include <string>
#include <vector>

#include "platform/basic/basic.h"

constexpr basic::Int16 kLinkOptionsHelpTopic = 12418;
constexpr basic::Int16 kExpandLinksHelpTopic = 12292;

// -1 asks the dialog for a column count; the count chosen (0 on Cancel) is left here for the caller.
extern basic::Int16 gExpandLinkColumns;

// The timeout of every conversation the program holds with its partners (the paste-link
// completion, the link source dialog's test, the partner commands and probes), in tenths of a
// second: gLinkTimeout x 10, at least a tenth and at most what a 16-bit count holds.
basic::Int16 Own_Link_Timeout();

struct Link_Options_Form {
  bool expand = false;
  std::string caption = "Link Options";
  std::string label = "&Timeout:";
  basic::Int16 help_topic = kLinkOptionsHelpTopic;
  std::string text;                 // the combo box's text
  std::vector<std::string> entries; // its list
  int entry = -1;                   // the selected entry (-1 none)
  bool check_visible = true;
  bool checked = false;
  bool save_visible = true;
  bool value_invalid = false;
  bool saving_default = false;
  bool check_running = false;
  bool focus_box = false;           // the box is to get the focus back
  bool unload = false;              // the form is to close
};

void Load_Link_Options(Link_Options_Form& f);
// A key typed into the box: false when it is dropped; else the text and caret it leaves (the digit
// itself goes in at the caret afterwards). caret and selection are the box's, in characters.
bool Link_Option_Key(const Link_Options_Form& f, std::string& text, int& caret, int& selection, char key);
// The box lost the focus (and first step of OK and Save as Default).
void Validate_Link_Option(Link_Options_Form& f);
// OK.
void Apply_Link_Options(Link_Options_Form& f);
// Save as Default.
void Save_Link_Options(Link_Options_Form& f);
// Cancel, its mouse press, and closing from the title bar.
void Leave_Link_Options(Link_Options_Form& f);
