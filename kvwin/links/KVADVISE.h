#pragma once
// Stand-in for the DDE advise notices the recalculation posts (the link code replaces it).

// Posts an advise of every active link so that linked programs fetch the new values.
void Post_Link_Advise();
extern int gLinkAdvisePosts;  // calls so far (tests)
