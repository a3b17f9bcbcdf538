#include "kvwin/model/KVEXCOUNT.h"

#include <algorithm>
#include <string>

#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVMODEL.h"
#include "kvwin/specs/KVSPECTAB.h"
#include "kvwin/worksheet/KVCOLS.h"

namespace {

// What the form counts for one kind of exemption.
enum class Count {
  None,            // nothing: the kind is the preparer's (an income or retirement test)
  Federal,         // every exemption of the federal return
  Persons,         // the taxpayer, and the spouse on a joint return
  Dependents,      // the federal exemptions beyond the taxpayer and spouse
  Age_Blind,       // the federal boxes checked for age 65 and blindness
  Aged_Persons,    // the taxpayer and spouse with a box checked, one each at most
  Federal_And_Age, // the federal exemptions and the boxes checked
  Head,            // one for a head of household
  Children         // the children of the federal child tax credit
};

struct State_Counts {
  const char* state;  // the specification's name before its extension
  Count kind[5];
};

// Each state's form, kinds 1 to 5 as its specification source names them.
constexpr State_Counts kStates[] = {
    // M1 line 4 (2016, 2017: the federal exemptions) and the 2018 exemption for each person claimed.
    {"MN", {Count::Federal}},
    // MO-1040 lines 11 to 13: 2,100 each for the taxpayer and spouse, 1,200 each dependent, 1,400
    // more for a head of household.
    {"MO", {Count::Persons, Count::Dependents, Count::Head}},
    // Form 80-105 line 6: 6,000 each for the taxpayer and spouse, 1,500 each dependent, 1,500 each
    // box for age 65 or blindness, 2,000 more for a head of family.
    {"MS", {Count::Persons, Count::Dependents, Count::Age_Blind, Count::Head}},
    // Form 2 line 6 (15-30-2114): the taxpayer, spouse, dependents and the age and blindness boxes.
    {"MT", {Count::Federal_And_Age}},
    // D-400 child tax credit (G.S. 105-153.10): each qualifying child.
    {"NC", {Count::None, Count::Children}},
    // ND-1 (2016, 2017): the federal exemptions.
    {"ND", {Count::Federal}},
    // Form 1040N line 8: the personal exemption credit for each federal exemption.
    {"NE", {Count::Federal}},
    // DP-10 line 7 (RSA 77:5): 1,200 more for the taxpayer and the spouse 65 or older, blind or
    // disabled (kind 3; a box of disability is not on the federal return: the preparer adds it).
    {"NH", {Count::None, Count::None, Count::Aged_Persons}},
    // NJ-1040 lines 6 to 8: 1,000 each for the taxpayer and spouse, 1,500 each dependent, 1,000
    // each box for age 65 or blindness (a dependent at college is the preparer's).
    {"NJ", {Count::Persons, Count::Dependents, Count::Age_Blind}},
    // PIT-1 line 5 (2016, 2017) and the 2018 exemption of 2019 N.M. Laws ch. 270: the federal
    // exemptions.
    {"NM", {Count::Federal}},
    // IT-201 line 36: 1,000 for each dependent.
    {"NY", {Count::None, Count::Dependents}},
    {"NYC", {Count::None, Count::Dependents}},
    // IT 1040 line 4: the personal and dependent exemptions (the credits of kinds 3 to 5 have
    // income tests and are the preparer's).
    {"OH", {Count::Federal}},
    // Form 511 line 7: 1,000 for each federal exemption (the added exemption for age has an
    // income test and is the preparer's).
    {"OK", {Count::Federal}},
    // OR-40 exemption credit for each federal exemption.
    {"OR", {Count::Federal}},
    // RI-1040 line 6: the federal exemptions.
    {"RI", {Count::Federal}},
    // SC1040: the federal exemptions (2016, 2017), the dependent exemption of line w (2018); the
    // age and retirement deductions and the dependents under six are the preparer's.
    {"SC", {Count::Federal, Count::Dependents}},
    // TC-40 line 11: the federal exemptions (2016, 2017) and, from 2018, the dependents of the
    // federal child tax credit.
    {"UT", {Count::Federal, Count::Children}},
    // Form 760 line 12: 930 for each federal exemption and 800 for each box for age or blindness.
    {"VA", {Count::Federal, Count::None, Count::Age_Blind}},
    // IN-111 line 5 (2016, 2017) and the 2018 Vermont exemption: the federal exemptions.
    {"VT", {Count::Federal}},
    // Form 1 line 8: 700 for each federal exemption and 250 for each box checked (the form asks for
    // age 65 alone: the preparer takes a box of blindness off).
    {"WI", {Count::Federal, Count::None, Count::Age_Blind}},
    // IT-140 line 6: 2,000 for each federal exemption.
    {"WV", {Count::Federal}},
};

double Zero_Floor(double x) { return x < 0 ? 0 : x; }

}  // namespace

bool State_Form_Exemption_Counts(Int16 status_ws, Int16 exempt_ws, Int16 slot, Int16 c) {
  std::string name = gSpecHeaders(slot).Name;
  name = name.substr(0, name.find('.'));
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::toupper(ch); });
  const State_Counts* s = nullptr;
  for (const State_Counts& t : kStates)
    if (name == t.state) s = &t;
  if (s == nullptr) return false;
  const double status = gCellValues(status_ws, 1, c);
  const double persons = status == 2 ? 2 : 1;
  const double federal = gCellValues(1, 2, c), boxes = gCellValues(21, 6, c);
  for (Int16 k = 0; k < 5; ++k) {
    double n = 0;
    switch (s->kind[k]) {
      case Count::None: n = 0; break;
      case Count::Federal: n = federal; break;
      case Count::Persons: n = federal > 0 ? persons : 0; break;
      case Count::Dependents: n = Zero_Floor(federal - persons); break;
      case Count::Age_Blind: n = boxes; break;
      case Count::Aged_Persons: n = std::min(boxes, persons); break;
      case Count::Federal_And_Age: n = federal + boxes; break;
      case Count::Head: n = status == 4 ? 1 : 0; break;
      case Count::Children: n = gCellValues(96, 1, c); break;
    }
    gCellValues(exempt_ws, static_cast<Int16>(k + 1), c) = n;
  }
  return true;
}
