// Stand-in for worksheet-model services the calculation calls (weak definitions).

#include "kvwin/model/KVMODELSTB.h"

#include "kvwin/model/KVCELLS.h"

__attribute__((weak)) void Activate_Worksheet(const std::string& worksheet) {
  const basic::Int16 ws = basic::CInt(basic::Val(worksheet));
  if (ws >= gWorksheetInUse.LBound() && ws <= gWorksheetInUse.UBound()) gWorksheetInUse(ws) = basic::True;
}
