#pragma once
// The links dialog's Update and Expand commands on the chosen links of its current half.

struct Links_Form;

// Update: reconnects the chosen remote links, or sends the chosen planner links to their
// destinations again.
void Update_Selected_Links(Links_Form& f);
// Expand: widens the chosen spreadsheet links by a number of columns asked in the link options
// dialog's expand mode.
void Expand_Selected_Links(Links_Form& f);
