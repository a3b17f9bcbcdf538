#pragma once
// What the worksheet tree, undo and notes code uses of the neighbouring modules, gathered in one
// place.

#include <string>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/activities/KVACTTXT.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/common/KVUTIL32.h"
#include "kvwin/common/KVWINDOW.h"
#include "kvwin/engine/federal_special/XKVLUMPSUM.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/letter/KVLETMNT.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/model/KVBATCH.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/model/KVCUSTOM.h"
#include "kvwin/model/KVDEFLT.h"
#include "kvwin/model/KVROWTST.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVCOLS.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVWINREG.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "platform/basic/basic.h"

using basic::Int16;
using basic::Int32;

// The calculation driver's flag that makes the next calculation rebuild the rate schedules.
#if __has_include("kvwin/engine/driver/XKVCALCS.h")
#include "kvwin/engine/driver/XKVCALCS.h"
#else
extern Int16 gRebuildSchedules;  // defined with the calculation driver
#endif

// The window title and list position of a worksheet number given by value.
inline std::string Title_Of(Int16 worksheet) { return Ws_Title(worksheet); }
inline Int16 List_Position_Of(Int16 worksheet) { return Ws_List_Position(worksheet); }
// A text of the message parameter convention handed to Show_Message.
inline Int16 Show_Message_Text(Int16 number, std::string parameters) { return Show_Message(number, parameters); }
