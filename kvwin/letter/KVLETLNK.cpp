#include "kvwin/letter/KVLETLNK.h"

basic::Int16 gLinkRemapOnLoad = 0;

int gLetterLinkRefreshes = 0;
void Refresh_Letter_Links() { ++gLetterLinkRefreshes; }
