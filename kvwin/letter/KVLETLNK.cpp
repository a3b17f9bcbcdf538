// Stand-in for the letter link refresh (weak).

#include "kvwin/letter/KVLETLNK.h"

__attribute__((weak)) int gLetterLinkRefreshes = 0;
__attribute__((weak)) void Refresh_Letter_Links() { ++gLetterLinkRefreshes; }
