#pragma once
// Stand-in for the letter-link state that the message box reads: -1 while the links of the client
// letters and DDE tables of a plan being read are remapped, 0 otherwise. The letter link code
// replaces this file.

#include "platform/basic/basic.h"

extern basic::Int16 gLinkRemapOnLoad;
