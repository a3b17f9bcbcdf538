// A plan whose resident state is chosen after the federal entries counts the state's exemption
// kinds from the federal worksheets the way the state's form counts them, and the whole
// calculation reaches the tax the state's household table works by hand with the same counts
// entered (the figures and their form lines are in each state's XX_HOUSEHOLDS test).
#include <filesystem>

#include "kvwin/specs/KVCHOOSEST.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace exemption_defaults {

using namespace households;

class State_Exemption_Defaults : public Household_Plan {};

// A case whose tax is not checked.
constexpr double kAnyTax = -1;

struct Defaulted {
  const char* spec;
  int year;
  Household h;
  double counts[5];  // worksheet 49 rows 1 to 5 as the new plan fills them
  double tax;        // the net state tax of the state's household table
};

TEST_F(State_Exemption_Defaults, EachFormsKindsAreCountedFromTheFederalWorksheets) {
  const Defaulted cases[] = {
      // Form 40 lines 13 and 14: the joint return's 3,000 counted as two 1,500, two dependents.
      {"AL.ST", 2017, With_State_Exempt_Pension(Married_Couple_Two_Children()), {0, 2, 2, 0, 0}, 3674},
      // AR1000F line 7A: the taxpayer.
      {"AR.ST", 2017, Single_Wage_Earner(), {1, 0, 0, 0, 0}, 2065},
      // Form 140: three personal exemptions of a joint return with dependents, two dependents; the
      // retired couple's two and their two boxes for age 65.
      {"AZ.ST", 2017, Married_Couple_Two_Children(), {3, 2, 0, 0, 0}, 2361.25},
      {"AZ.ST", 2017, Retired_Couple(), {2, 0, 2, 0, 0}, 289.15},
      {"CO.ST", 2017, Married_Couple_Two_Children(), {4, 0, 0, 0, 0}, 3718},
      // D-40 2017: the two spouses and their two boxes.
      {"DC.ST", 2017, Retired_Couple(), {4, 0, 0, 0, 0}, 557.5},
      {"DE.ST", 2017, Single_Wage_Earner(), {1, 0, 0, 0, 0}, 2098},
      // Form 500 line 6: 3,700 for each spouse, or the single 2,700 of kind 4.
      {"GA.ST", 2017, Married_Couple_Two_Children(), {2, 2, 0, 0, 0}, 4366},
      {"GA.ST", 2016, Single_Wage_Earner(), {0, 0, 0, 1, 0}, 2510},
      {"HI.ST", 2017, With_State_Exempt_Pension(Retired_Couple(30000)), {4, 0, 0, 0, 0}, 865.54},
      {"IA.ST", 2017, Married_Couple_Two_Children(), {4, 0, 0, 0, 0}, 5920.31},
      // IA 1040 line 18a of a head of household: the taxpayer, the head of household credit and
      // the child, 3 x 40. 2017: federal taxable income 30,000 - 9,350 - 2 x 4,050 = 12,550, Tax
      // Table 12,550-12,600: 1,258, less the child tax credit 1,000: 258 deducted; 30,000 - 4,920
      // - 258 = 24,822; 1,024.97 at 23,595 + 6.48 % x 1,227 = 1,104.48; less 120 = 984.48.
      {"IA.ST", 2017, Head_Of_Household_One_Child(30000), {3, 0, 0, 0, 0}, 984.48},
      // Idaho: the federal exemptions; the children on the kind of the 2018 child credit; the
      // grocery credit of each exemption and of each spouse 65 or older. The tax with the building
      // fund tax of 10.
      {"ID.ST", 2017, Married_Couple_Two_Children(), {4, 2, 4, 0, 0}, 5044.23},
      {"ID.ST", 2017, Retired_Couple(30000), {2, 0, 2, 2, 0}, 1829.84},
      {"IL.ST", 2017, With_State_Exempt_Pension(Retired_Couple(30000)), {2, 2, 0, 0, 0}, 1030},
      // IT-40 lines 6 to 8: the two persons and their two boxes for age 65 (the 500 of kind 4 below
      // 40,000 of federal adjusted gross income is the preparer's): 30,000 - 4,000 = 26,000 x 3.23 %
      // = 839.80.
      {"IN.ST", 2017, Retired_Couple(), {2, 0, 2, 0, 0}, 839.80},
      // K-40: two exemptions, the married return's two boxes at 700 (kind 4).
      {"KS.ST", 2017, Retired_Couple(), {2, 0, 0, 2, 0}, 481},
      {"KY.ST", 2017, With_State_Exempt_Pension(Married_Couple_Two_Children()), {4, 0, 0, 0, 0}, 4776},
      // IT-540: the joint 9,000 as two, the dependents on line 6C.
      {"LA.ST", 2017, Married_Couple_Two_Children(), {2, 2, 0, 0, 0}, 3095},
      // Form 1 line 2: two spouses of 4,400 and the two boxes for age 65 of 700.
      {"MA.ST", 2017, Retired_Couple(), {2, 0, 0, 2, 0}, 1010},
      {"MD.ST", 2017, Married_Couple_Two_Children(), {4, 0, 0, 0, 0}, 3923},
      // 1040ME: the federal exemptions in 2017, the taxpayer alone from 2018.
      {"ME.ST", 2017, With_State_Exempt_Pension(Married_Couple_Two_Children()), {4, 0, 0, 0, 0}, 4129},
      {"ME.ST", 2018, Single_Wage_Earner(), {1, 0, 0, 0, 0}, 2081},
      {"MI.ST", 2017, Married_Couple_Two_Children(), {4, 0, 0, 0, 0}, 4271},
  };
  for (const Defaulted& k : cases) {
    SCOPED_TRACE(std::string(k.spec) + " " + std::to_string(k.year) + " " + k.h.name);
    Start(k.year, 1);
    Load_Spec(k.spec);
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    Enter_Household(k.h, 1);
    Setup_State_Worksheets();
    Calculate();
    for (Int16 r = 1; r <= 5; ++r) EXPECT_EQ(Cell(49, r), k.counts[r - 1]) << "kind " << r;
    EXPECT_NEAR(Cell(48, 22), k.tax, 0.5);
  }
}

// A plan calculated with one state whose user then chooses another in the Choose Resident State
// Spec dialog: the new state's exemption worksheet starts empty and is counted again there, the
// way its form counts it (the same counts and tax as a plan begun with that state), for the states
// of both halves of the alphabet.
TEST_F(State_Exemption_Defaults, AStateChosenForACalculatedPlanCountsItsFormsKinds) {
  struct Chosen {
    const char* before;  // the state the plan was calculated with
    const char* chosen;  // the state the user chooses then
    int year;
    Household h;
    double counts[5];
    double tax;
  };
  const Chosen cases[] = {
      // The figures of the first test: Arizona's three personal exemptions of a joint return with
      // dependents, Georgia's single 2,700 of kind 4, Kansas's married boxes for age of kind 4.
      {"CO.ST", "AZ.ST", 2017, Married_Couple_Two_Children(), {3, 2, 0, 0, 0}, 2361.25},
      {"CO.ST", "GA.ST", 2016, Single_Wage_Earner(), {0, 0, 0, 1, 0}, 2510},
      {"MO.ST", "KS.ST", 2017, Retired_Couple(), {2, 0, 0, 2, 0}, 481},
      // MO-1040: the head of household's own 1,400 of kind 3 besides the taxpayer and the child.
      {"CO.ST", "MO.ST", 2017, low_income_head::Head_Of_Household_Low_Income(), {1, 1, 1, 0, 0}, kAnyTax},
  };
  // The program folder the dialog lists and reads holds copies of the issued specifications (the
  // load may bring a file of another program version up to date in place).
  const std::filesystem::path program = dir_ / "program", data = dir_ / "data";
  std::filesystem::create_directories(program);
  std::filesystem::create_directories(data);
  for (const Chosen& k : cases)
    for (const char* spec : {k.before, k.chosen})
      std::filesystem::copy_file(std::filesystem::path(KV_TEST_BIN_DIR) / spec, program / spec,
                                 std::filesystem::copy_options::overwrite_existing);
  gProgramDir = program.string() + "/";
  gDataDir = data.string() + "/";
  for (const Chosen& k : cases) {
    SCOPED_TRACE(std::string(k.before) + " then " + k.chosen + " " + std::to_string(k.year) + " " + k.h.name);
    Start(k.year, 1);
    Load_Spec(k.before);
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    Enter_Household(k.h, 1);
    Setup_State_Worksheets();
    Calculate();
    ASSERT_NE(Cell(48, 2), 0) << "the first state's exemptions";
    gSpecSlot = 1;
    Choose_State_Rules dialog;
    dialog.Load();
    dialog.file_text = k.chosen;
    dialog.OK();
    ASSERT_TRUE(dialog.closed);
    boxes_.clear();  // the dialog says which state is loaded
    for (Int16 r = 1; r <= 5; ++r) EXPECT_EQ(Cell(49, r), k.counts[r - 1]) << "kind " << r;
    if (k.tax == kAnyTax) continue;
    Calculate();
    for (Int16 r = 1; r <= 5; ++r) EXPECT_EQ(Cell(49, r), k.counts[r - 1]) << "kind " << r << " calculated";
    EXPECT_NEAR(Cell(48, 22), k.tax, 0.5);
  }
}

}  // namespace exemption_defaults
