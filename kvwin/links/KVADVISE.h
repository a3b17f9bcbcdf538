#pragma once
// The advise notices the recalculation posts: every partner that follows a planner link is sent
// its new text.

// Posts an advise of every active link so that linked programs fetch the new values.
void Post_Link_Advise();
extern int gLinkAdvisePosts;  // calls so far (tests)
