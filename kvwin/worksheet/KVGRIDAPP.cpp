#include "kvwin/worksheet/KVGRIDAPP.h"

basic::Array1<basic::Int16> gColumnProtected{{0, 40}};
basic::Array1<basic::Int16> gColumnHidden{{0, 40}};
basic::Array1<basic::Int16> gColumnNoPrint{{0, 40}};
basic::Array1<basic::Int16> gCaseNoPrint{{1, 20}};
basic::Array1<std::string> gCaseTitles{{1, 20}};
