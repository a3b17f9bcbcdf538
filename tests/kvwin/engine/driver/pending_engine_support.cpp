// TEMPORARY test support: the few neighbours of the engine that have no stand-in on this branch
// yet (wage bases, state estimates, charitable checks, the capital gain inputs, calculation
// options, the active cell, the column change flags, the hidden form). Deleted when they land.

#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_special/KVSPECSTEPS.h"
#include "kvwin/engine/federal_tax/KVFEDSTEPS.h"

double gInflationRate = 0, gCpiAdjustPercent = 1.770066597;
double gOasdiWageBase = 0, gHiWageBase = 0, gOasdiRate = 0, gHiRate = 0;
double gFicaWagesTaxpayer = 0, gFicaExtraTaxpayer = 0, gFicaWagesSpouse = 0, gFicaExtraSpouse = 0;
basic::Array1<double> gCharityTotals{{0, 14}};
basic::Array2<double> gCharityCarryover{{0, 14}, {0, 21}};
double gNetShortTermGain = 0, gNetLongTermGain = 0;
basic::Array1<Int16> gCurrentCell{{1, 2}};
basic::Array1<Int16> gColumnChanged{{0, 40}};

void FICA(Int16&) {}
void STATE_REFUND() {}
void STATE_ESTIMATED() {}
void CHARITABLE_CHECK(Int16&) {}
void Post_Form1_Message(basic::Int32, basic::Int32, basic::Int32) {}
