#pragma once
// What the calculation engine uses of the other subsystems: the cell store, the error reporter,
// the plan's structure and calculation options, and the money rounding. One place to include.

#include "kvwin/common/KVERROR.h"
#include "kvwin/model/KVCELLS.h"
#include "platform/basic/basic.h"

// ---- plan structure and calculation options (read by the engine, never written) ------------------
extern Int16 gNumCases;
extern Int16 gNumYears;
extern Int16 gFirstYear;
extern Int16 gDataLayout;   // 0 Years within Cases, 1 Cases within Years, 2 Adjustment, 3 T&S, 4 Difference
extern Int16 gColumnCount;
extern basic::Array1<Int16> gColumnMap;    // (0-40)
extern basic::Array1<Int16> gColumnYears;  // (1-40)
extern Int16 gMinorChildAnalysis;
extern Int16 gAnnualizationAnalysis;
extern Int16 gMultiNonresident;
extern Int16 gMultiYearPlan;
extern Int16 gSavedCases;
extern Int16 gSavedYears;
extern Int16 gRoundScale;
extern double gInflationRate;
extern double gCpiAdjustPercent;
extern double gOasdiBase;

// ---- money rounding ----------------------------------------------------------------------------
double Round_Amount(double x);

// ---- worksheet data model ----------------------------------------------------------------------------
Int16 Is_Res_Spec_Ws(const Int16& worksheet);
Int16 Is_Nonres_Spec_Ws(const Int16& worksheet);
Int16 Is_Res_State_Ws(const Int16& worksheet);
Int16 Is_Federal_Ws(const Int16& worksheet);
void Activate_Worksheet(const std::string& worksheet);
void Find_Posting_Worksheets(Int16& worksheet);
Int16 Spec_Year_Index(Int16 column, Int16 slot);

// ---- worksheet window ----------------------------------------------------------------------------------
extern basic::Array1<Int16> gCurrentCell;  // (1-2) worksheet and data row of the active cell
extern Int16 gGridRowCount;                // data rows of the active grid
// Reloads every open worksheet window and the form, graph and letter windows (-1 after the
// individual activities were posted).
void Refresh_All_Windows(Int16& flag);

// ---- grid appearance --------------------------------------------------------------------------------------
extern std::string gNumberFormat;  // the number format the worksheets use
std::string Format_Number_Text(Int16 row_type, double value, std::string& number_format);

// ---- cell entry ----------------------------------------------------------------------------------------
extern basic::Array1<Int16> gColumnChanged;  // (0-40) -1/1: the column is to be calculated

// ---- state specifications -------------------------------------------------------------------------------
extern basic::Array1<Int16> gSpecYears;  // (1-20) years of each loaded specification

// ---- common services --------------------------------------------------------------------------------------
Int16 Show_Message(Int16 number, const std::string& params);
void Busy_Cursor_On();
void Busy_Cursor_Off();

// ---- main window --------------------------------------------------------------------------------------------
// Posts a private message to the hidden message form; it acts on it after the current event.
void Post_Form1_Message(basic::Int32 message, basic::Int32 wparam, basic::Int32 lparam);
extern Int16 gSpecMode;
extern basic::Array1<Int16> gEventGuards;  // (1-2)

// ---- start-up settings -------------------------------------------------------------------------------------
extern Int16 gAdminMode;
extern Int16 gW4Year;
extern Int16 gX4868Year;

// ---- individual activities and K-1 posting --------------------------------------------------------------
extern Int16 gActivityCount;      // 0-500
extern Int16 gActivityItemCount;  // item slots in use
extern Int16 gCurrentActivity;
extern Int16 gCurrentItemWindow;
extern basic::Array1<Int16> gItemActivity;      // (item slot 1-501) owning activity, 0 = free
extern basic::Array2<Int16> gItemFlags;         // (item slot 1-501, 1-2) type code, sold flag
extern basic::Array2<Int16> gActivityFlags;     // (activity 1-501, flag 1-7)
extern basic::Array1<basic::Int32> gActivityPtpId;  // (activity 1-501)
extern basic::Array3<double> gActivityValues;   // (item slot 1-501, block 1-4, column 1-20)
extern basic::Array3<double> gK1Blocks;         // (block, column 1-20, line 1-62)
extern basic::Array1<Int16> gK1LineTargets;     // (line 1-62) worksheet x 100 + row
extern basic::Array2<double> gUnder10OwnerTotals;  // (line 1-62, column 1-20)
extern basic::Array1<Int16> gActivityViewFlags;    // (0-1)
extern Int16 gActivityEntryChanged;
void Get_K1_Block(Int16 activity, Int16& block);
void Post_K1_Lines(Int16 activity, Int16 changed_row, Int16 first_row);
void Refresh_Item_Header_Rows(Int16 item_window, Int16 row);
void Fill_Item_Header_Rows_With_States(Int16 item_window, Int16 row);
void Get_Activity_Text(Int16 number, Int16 kind, std::string& text);
void Set_Activity_Text(Int16 number, Int16 kind, const std::string& text);

// ---- letters and links ----------------------------------------------------------------------------------
void Refresh_Letter_Links();
void Post_Link_Advise();
