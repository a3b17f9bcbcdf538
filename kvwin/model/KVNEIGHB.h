#pragma once
// What the worksheet tree, undo and notes code uses of the neighbouring modules, gathered in one
// place. Where a neighbour's own header is not in the tree yet, the declarations it will carry
// stand here.

#include <string>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVACTSTB.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSGSTB.h"
#include "kvwin/common/KVTTLSTB.h"
#include "kvwin/common/KVUTIL32.h"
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
#include "kvwin/worksheet/KVWSVIEW.h"
#include "platform/basic/basic.h"

using basic::Int16;
using basic::Int32;

// ---- row captions and row marks --------------------------------------------------------------------
#if __has_include("kvwin/model/KVCAPTIONS.h")
#include "kvwin/model/KVCAPTIONS.h"
#else
extern basic::Array1<std::string> gRowCaptions;       // (global row 1-3737)
extern basic::Array1<Int16> gRowStart;                // (worksheet 1-214)
extern basic::Array1<std::string> gDynamicRowTitles;  // (1-127)
extern std::string gRowBulletStar, gRowBulletDot;
#endif

// ---- custom subworksheet records ---------------------------------------------------------------------
#if __has_include("kvwin/model/KVCUSTOM.h")
#include "kvwin/model/KVCUSTOM.h"
#else
void Load_Custom_Ws_Slot(Int16& worksheet, Int16& direction);
inline void Load_Custom_Ws_Slot(Int16 worksheet, bool to_slot) {
  Int16 d = to_slot ? basic::True : basic::False;
  Load_Custom_Ws_Slot(worksheet, d);
}
#endif

// ---- the plan file's state ----------------------------------------------------------------------------
#if __has_include("kvwin/files/KVFILEST.h")
#include "kvwin/files/KVFILEST.h"
#else
extern Int16 gLoadingClientFile;
extern basic::Array1<Int16> gWsDesktopFlags;  // (-8 to 814)
#endif

// ---- calculation flags ----------------------------------------------------------------------------------
#if __has_include("kvwin/engine/driver/XKVCALCS.h")
#include "kvwin/engine/driver/XKVCALCS.h"
#else
extern Int16 gRebuildSchedules;
#endif
#include "kvwin/engine/federal_special/KVLUMPSTB.h"

// ---- worksheet model, first half: cell tests, batch input, defaults -----------------
Int16 Is_First_Year_Only_Cell(const Int16& worksheet, const Int16& row, const Int16& column);
Int16 Batch_Line_Of(Int16& worksheet, Int16& row);
void Set_Worksheet_Defaults();
Int16 Spec_Year_Index(Int16 column, Int16 slot);

// A text of the message parameter convention handed to Show_Message.
inline Int16 Show_Message_Text(Int16 number, std::string parameters) { return Show_Message(number, parameters); }
inline std::string Choice_Text(Int16 worksheet, Int16 row, double& value) {
  std::string text;
  Choice_Text(worksheet, row, value, text);
  return text;
}
