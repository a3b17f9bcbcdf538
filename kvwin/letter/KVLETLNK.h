#pragma once
// Stand-in for the letter link refresh the recalculation calls (weak; the letter code replaces it).

// Rewrites the text of every live letter link from the current cell values.
void Refresh_Letter_Links();
extern int gLetterLinkRefreshes;  // calls so far (tests)
