// The global set-up at start-up.
#include "kvwin/startup/KVINIT.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1ROWS.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/model/KVBATCH.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVRESET.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/specs/KVSPECTAB.h"
#include "kvwin/startup/KVCAPFILE.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSETTINGS.h"

basic::Array1<Int32> Color_Palette{{0, 15}};
KV_PROGRAM_STATE(Color_Palette);
basic::Array1<Int16> gExcelColorIndex{{0, 15}};
KV_PROGRAM_STATE(gExcelColorIndex);
std::string gAmountSuffix = "  ";
KV_PROGRAM_STATE(gAmountSuffix);
std::string gLineBreakMarker = "||";
KV_PROGRAM_STATE(gLineBreakMarker);
std::string gDefaultSpecFile = "KVDEFAUL.ST";
KV_PROGRAM_STATE(gDefaultSpecFile);
std::string gDefaultLetterFile = "KVDEFAUL.KVL";
KV_PROGRAM_STATE(gDefaultLetterFile);
std::string gClientFileVersionLine;
KV_PLAN_STATE(gClientFileVersionLine);
Int16 gCalcsOn = basic::True;
KV_PROGRAM_STATE(gCalcsOn);
Int16 gCustomWsLimit = 100;
KV_PROGRAM_STATE(gCustomWsLimit);
Int16 gWs84RowCount = 109;
KV_PROGRAM_STATE(gWs84RowCount);
basic::Array1<Int16> gWsFlags{{-8, 814}};
KV_PLAN_STATE(gWsFlags);

namespace {

// The standard 16 colours and their spreadsheet colour indexes.
struct Palette_Entry {
  Int32 color;
  Int16 excel_index;
};
constexpr Palette_Entry kStandardColors[16] = {
    {Rgb(0, 0, 0), 1},       {Rgb(0, 0, 128), 11},     {Rgb(0, 128, 0), 10},     {Rgb(0, 128, 128), 14},
    {Rgb(128, 0, 0), 9},     {Rgb(128, 0, 128), 13},   {Rgb(128, 128, 0), 12},   {Rgb(192, 192, 192), 15},
    {Rgb(128, 128, 128), 16}, {Rgb(0, 0, 255), 5},     {Rgb(0, 255, 0), 4},      {Rgb(0, 255, 255), 8},
    {Rgb(255, 0, 0), 3},     {Rgb(255, 0, 255), 33},   {Rgb(255, 255, 0), 6},    {Rgb(255, 255, 255), 2},
};

}  // namespace

void Init_Color_Palette() {
  for (int i = 0; i < 16; ++i) gExcelColorIndex(i) = kStandardColors[i].excel_index;
  for (int i = 0; i < 16; ++i) Color_Palette(i) = kStandardColors[i].color;
  Color_Palette(7) = Rgb(186, 195, 207);
  Color_Palette(13) = Rgb(0, 128, 255);
}

void Reset_Update_Flags() {
  for (Int16 w = -8; w <= 190; ++w) gWorksheetInUse(w) = 1;
}

void Initialize_Globals() {
  basic::RoutineScope scope("KVINIT.INITIALIZE_GLOBALS");
  try {
    // 1. Row marks and texts.
    gRowBulletStar = "* ";
    gRowBulletDot = std::string("\xB7") + " ";
    gAmountSuffix = "  ";
    gCrLf = "\r\n";
    gLineBreakMarker = "||";
    // 2. The palette.
    Init_Color_Palette();
    // 3. A settings file of another program version is brought up to date.
    const std::string version = Ini_String("Setup", "Version", gProgramVersion);
    if (Version_Value(gProgramVersion) != Version_Value(version)) Upgrade_Settings();
    // 4. The built-in lists and the worksheet class tables.
    for (long i = gDataLines.LBound(); i <= gDataLines.UBound(); ++i) gDataLines(i).clear();
    gResStateWsList.Clear();
    gResSpecWsList.Clear();
    gOtherNonresWsList.Clear();
    gNonresSpecWsList.Clear();
    gNyNonresWsList.Clear();
    Load_Access_Paths();
    Build_Worksheet_Tables();
    // 5. Rows that also take values posted from elsewhere.
    gPostedRows.Append_Text(" 32. 17 47. 8 112. 8 113. 8 ");
    // 6. The resident and nonresident slots start empty, named "none", in this program's version.
    Reset_State_Spec_Header(1);
    Reset_State_Spec_Header(2);
    // 7. Start values.
    gClientFileVersionLine.clear();
    gClientFile.clear();
    gLastDevError = 0;
    gCalcsOn = basic::True;
    gCustomWsLimit = 100;
    gLastItemWindow = 713;
    gFirstCustomWs = 715;
    gWsNumberLimit = gFirstCustomWs + gCustomWsLimit - 1;
    gLastCustomWs = gWsNumberLimit;
    // 8. The per-worksheet tables start empty.
    gWsFlags.Erase();
    // 9. - 11.
    Reset_Update_Flags();
    Build_Ws_Feed_Pairs();
    Init_Row_Counts();
    gWs84RowCount = gWorksheetRowCount(84);
    // 12. The batch lines (worksheet 30), from the batch index file.
    Load_Batch_Lines();
    if (gProgramEnded) return;
    // 13. - 15. Worksheet titles and row captions from the caption file.
    Load_Window_Titles();
    if (gProgramEnded) return;
    Init_Row_Starts();
    Load_Row_Caption_File();
    if (gProgramEnded) return;
    // 16. Rows without a row type take their default from the caption file.
    Reset_Spec_Row_Types(0);
    // 17. The K-1 lines, the pair lists again with the K-1 rows, and empty activity tables.
    Init_K1_Row_Titles(2);
    Build_Ws_Feed_Pairs();
    Clear_K1_Posting_Tables();
    Clear_Activity_Texts();
    // The specification worksheets have no rows until a state specification is loaded.
    Reset_Row_Counts(gResSpecWsList.Text());
    Reset_Row_Counts(gNonresSpecWsList.Text());
  } catch (const basic::RuntimeError& e) {
    Report_Runtime_Error(e);
  }
}
