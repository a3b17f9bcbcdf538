#pragma once
// The Assumptions dialog answered as a preparer answers it: a combo set to the item of a text, and
// the Nonresident States... button, its multi-state chooser with the states it comes with
// unticked, then the states wanted ticked, OK (or Cancel when the chooser does not take that
// choice). The chooser's hooks are as they were after.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kvwin/plan/KVAPPLY.h"
#include "kvwin/plan/KVSTSPECS.h"
#include "kvwin/specs/KVMULTISTATE.h"

namespace state_choosers {

// A combo of the Assumptions dialog set to the item of that text, as the preparer picks it.
inline void Pick(Assumptions_Form& f, int combo, const std::string& text) {
  for (size_t k = 0; k < f.items[static_cast<size_t>(combo)].size(); ++k)
    if (f.items[static_cast<size_t>(combo)][k] == text) {
      Choose_Combo_Item(f, combo, static_cast<basic::Int16>(k));
      Validate_Assumption_Combo(f, combo);
      return;
    }
  ADD_FAILURE() << "combo " << combo << " offers no " << text;
}

// The resident state the chooser offers is kept unless one is named ("CA.ST").
inline void Choose_Nonresident_States(Assumptions_Form& f, const std::vector<std::string>& states,
                                      const std::string& resident = "") {
  const State_Spec_Choosers kept = State_Spec_Chooser_Hooks();
  State_Spec_Chooser_Hooks().multi = [&states, &resident](const Multi_State_Request& request) {
    Multi_State_Rules rules;
    rules.Load(request);
    for (size_t i = 0; i < rules.residents.size(); ++i)
      if (rules.residents[i] == resident) rules.Choose_Resident(static_cast<int>(i));
    for (size_t i = 0; i < rules.states.size(); ++i)
      if (rules.checked[i]) rules.Toggle(static_cast<int>(i));
    for (const std::string& wanted : states)
      for (size_t i = 0; i < rules.states.size(); ++i)
        if (rules.states[i] == wanted) rules.Toggle(static_cast<int>(i));
    if (!rules.OK()) rules.Cancel();
    return rules.result;
  };
  Choose_State_Specs(f, 2);
  State_Spec_Chooser_Hooks() = kept;
}

}  // namespace state_choosers
