#include "kvwin/letter/KVLETLNK.h"

basic::Int16 gLinkRemapOnLoad = 0;
