#pragma once
// Stand-in for the letter-link state and services other areas use: -1 in gLinkRemapOnLoad while
// the links of the client letters and DDE tables of a plan being read are remapped, 0 otherwise;
// the refresh of the letter links after a recalculation. The letter link code replaces this file.

#include "platform/basic/basic.h"

extern basic::Int16 gLinkRemapOnLoad;

// Rewrites the text of every live letter link from the current cell values.
void Refresh_Letter_Links();
extern int gLetterLinkRefreshes;  // calls so far (tests)
