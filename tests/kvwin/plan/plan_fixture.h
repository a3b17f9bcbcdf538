#pragma once
// A small plan over the fresh worksheet model: a few worksheets in use with input rows, the
// column-change tables, links, notes and lots empty, the case chooser scripted and messages
// recorded (answered by a queue, OK when it runs dry).

#include <string>
#include <vector>

#include "kvwin/analyzer/KVLOTS.h"
#include "kvwin/letter/KVLETCOLS.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/partners/KVXLAUTO.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/plan/KVANNUAL.h"
#include "kvwin/plan/KVAPPLY.h"
#include "kvwin/plan/KVASSUMP.h"
#include "kvwin/plan/KVRELAY.h"
#include "kvwin/plan/KVREMAP.h"
#include "kvwin/worksheet/KVCHOOSE.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "kvwin/worksheet/KVLAYOUT.h"
#include "tests/kvwin/model/model_fixture.h"

class Plan_Fixture : public Model_Fixture {
 public:
  // Worksheets of the tests: 5 and 7 in use with input rows 1 to 4, custom subworksheet 715 of
  // three input rows.
  static constexpr Int16 kWsA = 5, kWsB = 7, kCustom = 715;

  void SetUp() override {
    Model_Fixture::SetUp();
    Reset_Plan_Work_Tables();
  }
  static void Reset_Plan_Work_Tables() {
    Reset_Column_Remap();
    Reset_Relayout_State();
    Reset_Annualization_State();
    gLetterLinks.assign(1, Letter_Link{});  // link n is element n
    Reset_Remote_Links();
    gLinkRemapFlags.Erase();
    gLinksChanged = 0;
    gSecurityLots.assign(1, SecurityLot{});  // lot n is element n
    Erase_Notes();
    gCaseTitles.Erase();
    gSkipCustomNaMarks = basic::True;
    Case_Chooser_Hooks() = {};
    Shown_Message_Answer() = 1;
    for (Int16 w : {kWsA, kWsB}) {
      gWorksheetInUse(w) = -1;
      gWorksheetRowCount(w) = 4;
      for (Int16 r = 1; r <= 4; ++r) gRowTypes(w, r) = rtInput;
    }
    gWorksheetInUse(kCustom) = -1;
    gWorksheetRowCount(kCustom) = 3;
    auto& rec = gCustomWsRecords(1);
    rec.InUse = -1;
    for (Int16 r = 1; r <= 3; ++r) rec.RowType(r) = rtInput;
  }
 protected:
  void TearDown() override {
    Case_Chooser_Hooks() = {};
    gSkipCustomNaMarks = 0;
    Model_Fixture::TearDown();
  }

  friend struct Plan_Fixture_Access;
  // A plan of cases x years from first_year, its old set kept as the assumptions dialog does.
  static void plain_plan(Int16 cases, Int16 years, Int16 first_year) {
    plan(cases, years, first_year);
    gDataLayout = 0;
    Normalize_Analysis_Layout();
    Build_Column_Maps();
    Keep_Previous_Assumptions();
  }
  // Every test cell holds year x 10 + case (20162 = case 2 of 2016) plus row / 100; the custom
  // subworksheet's first row the tag alone.
  static double tag(Int16 column) { return gColumnYears(column) * 10.0 + (column - 1) / gNumYears + 1; }
  static void fill_tags() {
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      for (Int16 w : {kWsA, kWsB})
        for (Int16 r = 1; r <= 4; ++r) gCellValues(w, r, c) = tag(c) + r / 100.0;
      gCustomWsRecords(1).Value(1, c) = tag(c);
    }
  }
  static void note(Int16 ws, Int16 row, Int16 column, const std::string& text) {
    Note_Record n;
    n.In_Use = -1;
    n.Worksheet = ws;
    n.Row = row;
    n.Column = column;
    n.Text = text;
    Append_Note_Record(n);
  }
  // The columns of the live notes with that text.
  static std::vector<Int16> note_columns(const std::string& text) {
    std::vector<Int16> v;
    for (Int16 i = 1; i <= Notes_Upper(); ++i)
      if (gNotes(i).In_Use != 0 && gNotes(i).Text == text) v.push_back(gNotes(i).Column);
    return v;
  }
  // The new set, applied as a plain change.
  static Int16 change_to(Int16 cases, Int16 years, Int16 first_year, Int16 layout = 0) {
    gNumCases = cases;
    gNumYears = years;
    gFirstYear = first_year;
    gDataLayout = layout;
    gColumnCount = basic::I16(cases * years);
    Normalize_Analysis_Layout();
    Int16 result = 0;
    Delete_Columns(result, 0, 0, 0, 0);
    if (result != 0) Apply_Cases_Years_Layout();
    return result;
  }

};

// A security lot with its sales price, cost basis and case mask.
inline SecurityLot Lot(double sales, double cost, basic::Int32 cases) {
  SecurityLot lot;
  lot.SalesPrice = sales;
  lot.CostBasis = cost;
  lot.IncludeInCase = cases;
  return lot;
}

// The fixture's helpers for code outside a test body.
struct Plan_Fixture_Access : Plan_Fixture {
  using Plan_Fixture::fill_tags;
  using Plan_Fixture::note;
  using Plan_Fixture::note_columns;
  using Plan_Fixture::plain_plan;
  void TestBody() override {}
};
