#include "kvwin/model/KVEXCOUNT.h"

#include <algorithm>
#include <string>

#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVMODEL.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/KVSPECTAB.h"
#include "kvwin/worksheet/KVCOLS.h"

namespace {

// What the form counts for one kind of exemption.
enum class Count {
  None,                // nothing: the kind is the preparer's (an income or retirement test)
  Federal,             // every exemption of the federal return
  Persons,             // the taxpayer, and the spouse on a joint return
  Dependents,          // the federal exemptions beyond the taxpayer and spouse
  Age_Blind,           // the federal boxes checked for age 65 and blindness
  Aged_Persons,        // the taxpayer and spouse with a box checked, one each at most
  Federal_And_Age,     // the federal exemptions and the boxes checked
  Head,                // one for a head of household
  Children,            // the children of the federal child tax credit
  Two_Joint_Or_Head,   // two on a joint or head of household return, one on any other
  Arizona_Personal,    // one, two on a joint or head of household return, three on a joint return
                       // that claims a dependent
  Married_Persons,     // the persons of a joint or separate return, none on any other
  Unmarried_One,       // one on a single or head of household return
  Federal_And_Head,    // the federal exemptions and one more for a head of household
  Age_Blind_Married,   // the boxes of a joint or separate return
  Age_Blind_Unmarried, // the boxes of a single or head of household return
  Dependents_And_Age,  // the dependents and the boxes checked
  Federal_Then_Persons // the federal exemptions until 2017, the taxpayer and spouse from 2018
};

struct State_Counts {
  const char* state;  // the specification's name before its extension
  Count kind[5];
  // The kinds are those of the resident specification only: the nonresident one of the state is
  // left to the specification's own rule.
  bool resident_only = false;
};

// Each state's form, kinds 1 to 5 as its specification source names them.
constexpr State_Counts kStates[] = {
    // Form 40 lines 13 and 14: the 1,500 personal exemption counted twice (3,000) on a joint and a
    // head of family return; the dependents.
    {"AL", {Count::None, Count::Two_Joint_Or_Head, Count::Dependents}, true},
    // AR1000F lines 7A and 7B: the taxpayer and spouse, the dependents, the boxes for 65 or blind.
    {"AR", {Count::Persons, Count::Dependents, Count::Age_Blind}, true},
    // Form 140 lines 38 to 42 (A.R.S. 43-1043): one personal exemption single or separate, two on a
    // joint return, three when it claims a dependent, two for a head of household; the
    // dependents; the boxes for age 65.
    {"AZ", {Count::Arizona_Personal, Count::Dependents, Count::Age_Blind}, true},
    // Every federal exemption; the boxes for age 65 and blindness on the state's own kind (Illinois
    // line 10b, Kentucky's 40 credits, Maryland's 1,000, Indiana line 3, Delaware's credits for 60
    // or older); the 2018 Idaho child credit and Indiana's 1,500 for each dependent child counted
    // from the children of the child tax credit.
    {"CO", {Count::Federal}, true},
    {"DE", {Count::Federal, Count::Age_Blind}, true},
    // Idaho besides: the grocery credit of each exemption (kind 3) and of the taxpayer and spouse
    // 65 or older (kind 4).
    {"ID", {Count::Federal, Count::Children, Count::Federal, Count::Aged_Persons}, true},
    {"IL", {Count::Federal, Count::Age_Blind}, true},
    {"IN", {Count::Federal, Count::Children, Count::Age_Blind}, true},
    {"KY", {Count::Federal, Count::Age_Blind}, true},
    {"MD", {Count::Federal, Count::None, Count::Age_Blind}, true},
    {"MI", {Count::Federal}, true},
    // D-40 (until 2017) and N-11: an exemption for each person and each box for age 65 or blind.
    {"DC", {Count::Federal_And_Age}, true},
    {"HI", {Count::Federal_And_Age}, true},
    // Form 500 line 6: 3,700 for each spouse of a joint or separate return (kind 1), 2,700 for a
    // single or head of household return (kind 4); line 7, the dependents.
    {"GA", {Count::Married_Persons, Count::Dependents, Count::None, Count::Unmarried_One}, true},
    // IA 1040 line 18a: a personal credit for the taxpayer, the spouse and each dependent, and one
    // more for a head of household (Iowa Code 422.12(1)(b)); line 18b, the boxes for 65 or blind.
    {"IA", {Count::Federal_And_Head, Count::Age_Blind}, true},
    // K-40 line 5, every exemption; the additional standard deduction for 65 or blind, 700 for each
    // box of a married return (kind 4), 850 of a single or head of household return (kind 5).
    {"KS", {Count::Federal, Count::None, Count::None, Count::Age_Blind_Married, Count::Age_Blind_Unmarried}, true},
    // IT-540 line 6A: the combined exemption and standard deduction of 4,500, twice on a joint and
    // a head of household return; line 6C, the dependents and the boxes for 65 or blind.
    {"LA", {Count::Two_Joint_Or_Head, Count::Dependents_And_Age}, true},
    // Form 1 line 2: the taxpayer and spouse, the dependents, the head of household's 2,400, the
    // boxes for age 65 (the children under 12 and blindness are the preparer's).
    {"MA", {Count::Persons, Count::Dependents, Count::Head, Count::Age_Blind}, true},
    // 1040ME line 18: until 2017 the federal exemptions, from 2018 the taxpayer and spouse only.
    {"ME", {Count::Federal_Then_Persons}, true},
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
    if (name == t.state && (slot == 1 || !t.resident_only)) s = &t;
  if (s == nullptr) return false;
  const double status = gCellValues(status_ws, 1, c);
  const double federal = gCellValues(1, 2, c), boxes = Zero_Floor(gCellValues(21, 6, c));
  // A return without its federal exemptions or a state filing status has nothing to count yet.
  if (federal <= 0 || status < 1 || status > 4) return false;
  const bool joint = status == 2, married = joint || status == 3, head = status == 4;
  const double persons = joint ? 2 : 1, dependents = Zero_Floor(federal - persons);
  for (Int16 k = 0; k < 5; ++k) {
    double n = 0;
    switch (s->kind[k]) {
      case Count::None: n = 0; break;
      case Count::Federal: n = federal; break;
      case Count::Persons: n = persons; break;
      case Count::Dependents: n = dependents; break;
      case Count::Age_Blind: n = boxes; break;
      case Count::Aged_Persons: n = std::min(boxes, persons); break;
      case Count::Federal_And_Age: n = federal + boxes; break;
      case Count::Head: n = head ? 1 : 0; break;
      case Count::Children: n = gCellValues(96, 1, c); break;
      case Count::Two_Joint_Or_Head: n = joint || head ? 2 : 1; break;
      case Count::Arizona_Personal: n = joint ? (dependents > 0 ? 3 : 2) : head ? 2 : 1; break;
      case Count::Married_Persons: n = married ? persons : 0; break;
      case Count::Unmarried_One: n = married ? 0 : 1; break;
      case Count::Federal_And_Head: n = federal + (head ? 1 : 0); break;
      case Count::Age_Blind_Married: n = married ? boxes : 0; break;
      case Count::Age_Blind_Unmarried: n = married ? 0 : boxes; break;
      case Count::Dependents_And_Age: n = dependents + boxes; break;
      case Count::Federal_Then_Persons: n = gColumnYears(c) >= 2018 ? persons : federal; break;
    }
    gCellValues(exempt_ws, static_cast<Int16>(k + 1), c) = n;
  }
  return true;
}
