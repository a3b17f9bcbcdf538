#include "kvwin/links/KVLINKST.h"

basic::Array1<std::string> gOpenedSourceFiles{{1, 5}};
