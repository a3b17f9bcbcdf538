#pragma once
// What the worksheet tree, undo and notes code uses of the neighbouring modules, gathered in one
// place. Where a neighbour's own header is not in the tree yet, the declarations it will carry
// stand here.

#include <string>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVACTSTB.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#if __has_include("kvwin/common/KVMSGSTB.h")
#include "kvwin/common/KVMSGSTB.h"
#endif
#include "kvwin/common/KVUTIL32.h"
#include "kvwin/common/KVWINDOW.h"
#include "kvwin/engine/federal_special/KVLUMPSTB.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVREADSTB.h"
#include "kvwin/letter/KVLETSTB.h"
#include "kvwin/links/KVLNKSTB.h"
#include "kvwin/mainwindow/KVLSTSTB.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVWINREG.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "platform/basic/basic.h"

using basic::Int16;
using basic::Int32;

// ---- modules not in every tree yet: their declarations as the modules give them ----------------------
#if __has_include("kvwin/common/KVTITLES.h")
#include "kvwin/common/KVTITLES.h"
#else
std::string Ws_Title(Int16& window_number);
Int16 Ws_List_Position(Int16& window_number);
#endif
#if __has_include("kvwin/model/KVCAPTIONS.h")
#include "kvwin/model/KVCAPTIONS.h"
#else
extern basic::Array1<std::string> gRowCaptions;       // (global row 1-3737)
extern basic::Array1<Int16> gRowStart;                // (worksheet 1-214)
extern basic::Array1<std::string> gDynamicRowTitles;  // (1-127)
extern std::string gRowBulletStar, gRowBulletDot;
#endif
#if __has_include("kvwin/model/KVCUSTOM.h")
#include "kvwin/model/KVCUSTOM.h"
#else
void Load_Custom_Ws_Slot(Int16& worksheet, Int16& direction);
inline void Load_Custom_Ws_Slot(Int16 worksheet, bool to_slot) {
  Int16 d = to_slot ? basic::True : basic::False;
  Load_Custom_Ws_Slot(worksheet, d);
}
#endif
#if __has_include("kvwin/model/KVROWTST.h")
#include "kvwin/model/KVROWTST.h"
#else
Int16 Is_First_Year_Only_Cell(const Int16& worksheet, const Int16& row, const Int16& column);
#endif
#if __has_include("kvwin/model/KVBATCH.h")
#include "kvwin/model/KVBATCH.h"
#else
Int16 Batch_Line_Of(const Int16& worksheet, const Int16& row);
#endif
#if __has_include("kvwin/model/KVDEFLT.h")
#include "kvwin/model/KVDEFLT.h"
#else
void Set_Worksheet_Defaults();
Int16 Spec_Year_Index(const Int16& column, const Int16& slot);
#endif
#if __has_include("kvwin/worksheet/KVCOLS.h")
#include "kvwin/worksheet/KVCOLS.h"
#else
extern Int16 gCurrentColumn;  // display column of the active cell
#endif

// ---- calculation flags ----------------------------------------------------------------------------------
#if __has_include("kvwin/engine/driver/XKVCALCS.h")
#include "kvwin/engine/driver/XKVCALCS.h"
#else
extern Int16 gRebuildSchedules;
#endif

// The window title and list position of a worksheet number given by value.
inline std::string Title_Of(Int16 worksheet) { return Ws_Title(worksheet); }
inline Int16 List_Position_Of(Int16 worksheet) { return Ws_List_Position(worksheet); }
// A text of the message parameter convention handed to Show_Message.
inline Int16 Show_Message_Text(Int16 number, std::string parameters) { return Show_Message(number, parameters); }
