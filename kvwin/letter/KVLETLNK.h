#pragma once
// The refresh of the letter links: after every recalculation and every change that can alter what
// a link shows, each live link's runs are rewritten with its current values. -1 in
// gLinkRemapOnLoad while the links of the client letter and DDE tables of a plan being read are
// remapped, 0 otherwise.

#include <string>

#include "platform/basic/basic.h"

extern basic::Int16 gLinkRemapOnLoad;

// Rewrites the text of every live letter link from the current cell values.
void Refresh_Letter_Links();
extern int gLetterLinkRefreshes;  // calls so far

class Ws_Window;
// The main worksheet window, whose heading row the letter's link texts read. When the user has
// closed it and no other window has taken its slot, it is opened again, and the window that was
// active (the letter, or a worksheet) is brought back in front. Null without a screen.
Ws_Window* Main_Worksheet_Window();

// The control words of a piece of formatted text without its plain text: "\b old\b0 " gives
// "\b\b0".
std::string Strip_Plain_Text(std::string text);
