#pragma once
// What the worksheet tree, undo and notes code uses of the neighbouring modules, gathered in one
// place: the plan structure, the activity tables, the window titles and messages, the link tables,
// the worksheet list and the file-reader flags.

#include <string>

#include "platform/basic/basic.h"

using basic::Int16;
using basic::Int32;

// ---- plan structure ------------------------------------------------------------------------------
extern Int16 gColumnCount, gNumYears, gNumCases, gDataLayout, gMultiNonresident, gOldColumnCount;
extern Int16 gFirstYear, gExtraNonresCount, gNyNonresident;
extern basic::Array1<Int16> gColumnMap;         // (0-40) display column -> data column
extern basic::Array1<Int16> gColumnDisplayPos;  // (0-40) data column -> display position
extern basic::Array1<Int16> gOldCasesYears;     // (0-1)
extern basic::Array1<Int16> gColumnRemap;       // (1-40)
extern basic::Array1<Int16> gColumnYears;       // (1-40)
void Is_Annualized_Worksheet(Int16& worksheet, Int16& annualized, Int16& by_period);

// ---- activities ----------------------------------------------------------------------------------
extern Int16 gCurrentActivity, gActivityCount, gActivityItemCount;
extern basic::Array1<Int16> gItemActivity;     // (1-501)
extern basic::Array1<std::string> gItemPaths;  // (1-500)
extern basic::Array1<Int16> gK1LineTargets;    // (1-62)
extern basic::Array2<Int16> gActivityFlags;    // (1-500, 1-7)
extern basic::Array3<double> gActivityValues;  // (slot 1-501, block 1-4, column 1-20)
extern basic::Array1<Int16> gActivityK1Block;  // (1-500)
extern basic::Array3<double> gK1Blocks;        // (block, column 1-20, line 1-62)
extern Int16 gItemListingMode, gCurrentItemWindow;
extern basic::Array1<Int16> gActivityViewFlags;  // (0-1)
extern std::string gActivityTitleSuffix;
extern std::string gWsTitle;
void Enforce_Row_Sign_Rules(Int16& worksheet, Int16& row, Int16& worksheet_filter);
void Show_Activity_Items(Int16 item_window);
void Get_K1_Line_Title(Int16& line_index, std::string& title);
void Copy_Item_Paths(Int16& item_slot, Int16& ordinal);

// ---- common services ------------------------------------------------------------------------------
Int16 Show_Message(Int16 number, const std::string& parameters);
std::string Ws_Title(Int16 worksheet);
Int16 Ws_List_Position(Int16 worksheet);
Int16 Number_Before_Pos(const std::string& text, Int16 position);

// ---- captions and start-up ----------------------------------------------------------------------
extern basic::Array1<std::string> gRowCaptions;  // (global row 1-3737)
extern basic::Array1<Int16> gRowStart;           // (worksheet 1-214)
extern std::string gRowBulletStar, gRowBulletDot;
extern basic::Array1<std::string> gDynamicRowTitles;  // (1-127)

// ---- worksheet model, first half ------------------------------------------------------------------
Int16 Batch_Line_Of(Int16& worksheet, Int16& row);
std::string Choice_Text(Int16 worksheet, Int16 row, double& value);
void Set_Choice_Defaults();
void Set_Worksheet_Defaults();
Int16 Spec_Year_Index(Int16 column, Int16 slot);
Int16 Is_First_Year_Only_Cell(const Int16& worksheet, const Int16& row, const Int16& column);
void Load_Custom_Ws_Slot(Int16 worksheet, Int16 direction);

// ---- file reader and writer -----------------------------------------------------------------------
extern Int16 gLoadingClientFile, gMergeMode, gPlainFileMode;
extern basic::Array1<Int16> gWsDesktopFlags;  // (-8 to 814)
void File_Revision_Of_Version(const std::string& version, Int16& revision);
std::string Carryover_Name(Int16 worksheet);
// The utility library's row mapping of older client-file layouts.
Int16 GETNEWNR(Int16 revision, Int16 worksheet, Int16 row, Int16& new_worksheet, Int16& new_row);

// ---- printing -------------------------------------------------------------------------------------
extern basic::Array1<Int16> gWsPrintFlags;  // by worksheet-list position

// ---- state specifications and the engine ------------------------------------------------------------
extern basic::Array1<Int16> gSpecYears;  // (1-20)
extern Int16 gSpecSlot;
extern Int16 gRebuildSchedules;
extern basic::Array1<Int16> gLumpSchedBuilt;  // (1-20)

// ---- links ----------------------------------------------------------------------------------------
Int16 Find_Remote_Link_At(Int16& worksheet, Int16& item, Int16& row, Int16& column);
void Delete_Remote_Link(Int16& index);
void Delete_DDE_Links_In_Rows(Int16& worksheet, Int16& row, Int16& mode, Int16& flag);
void Store_Remote_Activity_Data(const std::string& value, Int16 item_window, Int16 row, Int16& column, Int16& result);
void Store_Remote_K1_Data(const std::string& value, Int16 item, Int16 row, Int16& column, Int16& result);
void Color_Excel_Links(Int16& remove);
extern Int16 gColorRemoteLinks;
void Delete_Letter_Links_In_Rows(Int16& worksheet, Int16& row, Int16& mode);

// ---- worksheet list -------------------------------------------------------------------------------
void Select_Worksheet_In_List(Int16 worksheet);
Int16 Find_Worksheet_In_List(Int16& worksheet);
void Remove_Worksheet_List_Item(Int16 index);
extern Int16 gWorksheetListAlign;
extern Int16 gWorksheetListVisible;
