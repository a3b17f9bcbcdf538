// Stand-in for the DDE advise notices (weak).

#include "kvwin/links/KVADVISE.h"

__attribute__((weak)) int gLinkAdvisePosts = 0;
__attribute__((weak)) void Post_Link_Advise() { ++gLinkAdvisePosts; }
