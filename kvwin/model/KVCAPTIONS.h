#pragma once
// Row captions and row marks: the caption-file tables by global row (filled at start-up by the
// caption file loader), the per-row display tables of the worksheet whose captions were loaded
// last, the two-character row marks, and the default row types given to rows when plans are set
// up, reset, read or written.

#include <string>

#include "kvwin/startup/KVCAPFILE.h"
#include "platform/basic/basic.h"

using basic::Int16;

constexpr Int16 kCaptionRows = 3737;

// By global row 1 to 3737; row r of worksheet w is global row gRowStart(w) + r - 1 (gRowStart is
// filled with the caption file). The summary worksheet's rows are stored under number 84.
extern basic::Array1<std::string> gRowCaptions;  // 36 characters, blank-padded
extern basic::Array1<Int16> gRowKinds;           // display kind; top bit or 2, 4, 102, 104: blank when 0
extern basic::Array1<Int16> gRowHelpIds;         // help topic id
extern basic::Array1<Int16> gRowTypeDefaults;    // default row type

// The rows last loaded (rows 1 to 127).
extern basic::Array1<Int16> gListRowKinds;        // display kind, top bit cleared
extern basic::Array1<Int16> gRowBlankWhenZero;    // -1 when the row shows a blank for 0
extern basic::Array1<Int16> gListRowHelpIds;      // help topic (worksheet 46 only)
extern basic::Array1<std::string> gDynamicRowTitles;  // working captions (display slot rows 1-52)
extern Int16 gGridRowCount;                       // rows loaded

// Row marks: "* " a row whose subworksheet is in use or that is fed, character 183 and a blank a
// row that leads to a subworksheet not in use, two blanks a row that leads nowhere.
extern std::string gRowBulletStar;
extern std::string gRowBulletDot;
extern std::string gRowBulletPlain;
void Init_Row_Bullets();

// Blank captions and zeros in the caption-file tables (start-up and tests).
void Reset_Row_Captions();
// Reset_Row_Captions, and the display tables and row marks emptied or set (start-up and tests).
void Init_Caption_Tables();
// The global row of row r of worksheet w (the summary -1 uses the rows of 84).
Int16 Global_Row(Int16 worksheet, Int16 row);

void Load_Row_Captions(Int16& worksheet, basic::Array1<std::string>& captions);
void Row_Bullet(Int16& worksheet, Int16& row, std::string& mark);
void Reset_Spec_Row_Types(Int16& mode, Int16& kind);
inline void Reset_Spec_Row_Types(Int16 mode) {
  Int16 kind = 0;
  Reset_Spec_Row_Types(mode, kind);
}
