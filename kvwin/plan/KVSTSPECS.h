#pragma once
// The Assumptions dialog's helpers for state specifications: choosing the resident and
// nonresident specifications (or the states of a multi-nonresident analysis), and the tests that
// decide whether New York credit values move when such an analysis is set up or turned back.

#include <functional>
#include <string>
#include <vector>

#include "kvwin/plan/KVAPPLY.h"

// What the multi-state chooser is given, and what it returns.
struct Multi_State_Request {
  std::string data_dir, program_dir, help_file, help_context;
  std::string resident_file;                // "ARIZONA.ST"
  std::vector<std::string> nonres_files;    // "CALIF.NR", ...
};
struct Multi_State_Result {
  int result = 0;             // 1 OK
  std::string nonres_files;   // chosen nonresident files joined by ";"
  std::string resident_file;
};
// The two choosers the program installs: the outside multi-state chooser component and the
// single-specification chooser (Choose_State_Frm, for gSpecSlot).
struct State_Spec_Choosers {
  std::function<Multi_State_Result(const Multi_State_Request&)> multi;
  std::function<void(Int16 help_context)> single;
};
State_Spec_Choosers& State_Spec_Chooser_Hooks();

// slot 1 resident, 2 nonresident.
void Choose_State_Specs(Assumptions_Form& f, Int16 slot);
// The tooltip text of the chosen specifications (the header and the nonresident lines).
void Spec_Tooltip_Text(std::string& header, std::string& text);
void Test_Leaving_NY_Transfer();
// Sets copy and value when the resident specification moves the New York credit into the state
// column.
void Test_Entering_NY_Transfer(bool& copy, double& value);
// The upper bound of an array's first dimension, -1 for an erased one.
template <class T>
Int16 GetArrayLength(const std::vector<T>& array) {
  return static_cast<Int16>(static_cast<long>(array.size()) - 1);
}

extern Int16 gNyNonresTransfer;  // turning a multi-nonresident plan back moves the New York credit values
