// Stand-in for the DDE advise notices.

#include "kvwin/links/KVADVISE.h"

int gLinkAdvisePosts = 0;
void Post_Link_Advise() { ++gLinkAdvisePosts; }
