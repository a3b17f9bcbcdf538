#pragma once
// The case chooser (Move Case, replicate, eliminate and the source cases of a new layout), as the
// plan routines call it: the caller sets the mode or question, shows it modally and reads the
// chosen cases (0 when it was closed without a choice).

#include <functional>
#include <string>

#include "platform/basic/basic.h"

extern basic::Int16 gChooseCaseMode;     // 0 Move Case, 521 replicate
extern basic::Int16 gChooseCaseMessage;  // the question of a layout change (721, 371, 237, 373, 365, 385)
extern basic::Int16 gChosenCase;         // the chosen case (list index + 1), 0 none
extern basic::Int16 gFirstChosenCase, gSecondChosenCase;
extern std::string gEliminatedCaseList;    // cases to drop, joined by ", "
extern std::string gEliminatedCaseTitles;  // their titles, joined by ", "
extern basic::Int16 gFromAssumptionsDialog;

// Shows the chooser modally in the mode set by the caller.
void Show_Choose_Case();
// Shows the column chooser in its eliminate mode (fills gEliminatedCaseList and its titles).
void Show_Eliminate_Cases();
// What the two choosers do (the window installs them; tests script them).
struct Choose_Case_Hooks {
  std::function<void()> choose;
  std::function<void()> eliminate;
};
Choose_Case_Hooks& Case_Chooser_Hooks();
