// STAND-IN for the credit steps the federal tax sequence calls, until they are built: the earned
// income credit is 0 and the other credits leave their rows as entered. Delete this file when the
// credit steps land (their definitions collide with these on purpose).

#include "kvwin/engine/federal_tax/KVFEDTAX_cells.h"

using namespace kvfed;

double gEBondsExclusion = 0;

void EI_CR() { S(32) = 0; }
void BRACKET_CREDIT() {}
void ADOPTION_CREDIT_CALC() {}
void CHILD_TAX_CREDIT() {}
void HOPE_CREDIT_CALC() {}
void IRA_CREDIT_CALC() {}
void DC_HOME_CREDIT_CALC() {}
void CHILD_TAX_CREDIT2() {}
void FIRST_TIME_HOMEBUYER() {}
void MAKING_WORK_PAY() {}
