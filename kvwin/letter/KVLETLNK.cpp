#include "kvwin/letter/KVLETLNK.h"

basic::Int16 gLinkRemapOnLoad = 0;

__attribute__((weak)) int gLetterLinkRefreshes = 0;
__attribute__((weak)) void Refresh_Letter_Links() { ++gLetterLinkRefreshes; }
