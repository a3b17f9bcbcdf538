#pragma once
// The rules of the link source dialog (Source_Frm): the user retypes where one link points. A
// remote link's source is "application|file!range"; a planner link's destination is
// "application|file". OK checks the text, re-points the edited link and every other link of the
// same partner document, reconnects the remote links concerned and tells whether the partner can
// be reached.

#include <string>

#include "platform/basic/basic.h"

constexpr basic::Int16 kLinkSourceHelpTopic = 12221;
constexpr basic::Int16 kLinkDestinationHelpTopic = 12223;

struct Link_Source_Form {
  bool destination = false;  // a planner link's destination (else a remote link's source)
  std::string caption = "Source";
  std::string label = "&Source: Application|File!Range";
  basic::Int16 help_topic = kLinkSourceHelpTopic;
  std::string text;
  bool focus_text = false;  // the text box is to get the focus back
  bool unload = false;      // the form is to close
};

// The block a range names, as first and second row and column.
struct Link_Range_Block {
  basic::Int16 row1 = 0, col1 = 0, row2 = 0, col2 = 0;
};
// Reads a range in the notation of its spreadsheet ("EXCEL" R1C1, "123W" sheet:A1..sheet:B2,
// "QPW" $page:$A$1..$B$2); false when it is not one, or names rows or columns beyond the
// program's limits.
bool Read_Link_Range(const std::string& application, const std::string& range, Link_Range_Block& block);

// Load for gSelectedLinkIndex of the remote links, or of the planner links in destination mode.
void Load_Link_Source(Link_Source_Form& f, bool destination);
// OK.
void Apply_Link_Source(Link_Source_Form& f);
// Cancel: gSelectedLinkIndex -1 ends the links dialog's series of edits.
void Cancel_Link_Source(Link_Source_Form& f);
