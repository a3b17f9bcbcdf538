// Stand-in for the case chooser dialogs: they run the installed hooks, and choose nothing without.

#include "kvwin/worksheet/KVCHOOSE.h"

#define KV_STANDIN

KV_STANDIN basic::Int16 gChooseCaseMode = 0;
KV_STANDIN basic::Int16 gChooseCaseMessage = 0;
KV_STANDIN basic::Int16 gChosenCase = 0;
KV_STANDIN basic::Int16 gFirstChosenCase = 0;
KV_STANDIN basic::Int16 gSecondChosenCase = 0;
KV_STANDIN std::string gEliminatedCaseList;
KV_STANDIN std::string gEliminatedCaseTitles;
KV_STANDIN basic::Int16 gFromAssumptionsDialog = 0;

KV_STANDIN Choose_Case_Hooks& Case_Chooser_Hooks() {
  static Choose_Case_Hooks hooks;
  return hooks;
}

KV_STANDIN void Show_Choose_Case() {
  gChosenCase = 0;
  gFirstChosenCase = 0;
  gSecondChosenCase = 0;
  if (Case_Chooser_Hooks().choose) Case_Chooser_Hooks().choose();
}

KV_STANDIN void Show_Eliminate_Cases() {
  gEliminatedCaseList.clear();
  gEliminatedCaseTitles.clear();
  if (Case_Chooser_Hooks().eliminate) Case_Chooser_Hooks().eliminate();
}
