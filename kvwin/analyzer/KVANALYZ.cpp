#include "kvwin/analyzer/KVANALYZ.h"
#include "kvwin/common/KVPLANSTATE.h"

basic::Int16 gAnalyzerWindowOpen = 0;
KV_WORKING_STATE(gAnalyzerWindowOpen);

std::function<void(bool shown)>& Analyzer_Menus_Hook() {
  static std::function<void(bool shown)> hook;
  return hook;
}

void Show_Analyzer_Menus(bool shown) {
  if (Analyzer_Menus_Hook()) Analyzer_Menus_Hook()(shown);
}
