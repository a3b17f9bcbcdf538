// Custom subworksheets of client files of older versions, opened with File Open in a new program.
// In 1997.2 the short-term investment gains had a worksheet of their own (92), whose row 1 is row 1
// of the capital gains worksheet (4) now: a subworksheet under that row hangs under worksheet 4
// row 1, whose amount is its total, with worksheet 4 in use, also when the file holds nothing but
// subworksheets, and the preparer hears of the conversion (message 312). A 1994.2 annualization
// plan kept 50 rows in a
// subworksheet, of which this version reads 19; the rows that the conversion makes headings and
// total keep the amounts entered on them. Files of those versions number their first custom
// subworksheet 189 (715 now).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "kvwin/model/KVCUSTOM.h"
#include "kvwin/model/KVWSTREE.h"
#include "tests/kvwin/files_roundtrip/new_program.h"

namespace {

using basic::Int16;

std::string Older_Subworksheet_Plan(const std::string& name, const std::string& text) {
  const std::string path = new_program::Folder() + "/plans/" + name + ".KV";
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// Where subworksheet 715 hangs, whether that row names it, and the row's worksheet and amount.
std::string Subworksheet_Place() {
  Int16 s = 715, parent = 0, row = 0;
  Find_Parent_Row(s, parent, row);
  std::string text = "under " + std::to_string(parent) + ":" + std::to_string(row);
  if (parent != 0 && gWsFeedPairs(parent).Find_Second(row) == 715) text += " listed";
  if (gWorksheetInUse(715) < 0) text += " in use";
  if (parent >= 1 && parent <= 190)
    text += std::string(gWorksheetInUse(parent) < 0 ? " of a worksheet in use" : " of a worksheet out of use") +
            " amount " + std::to_string(static_cast<long>(gCellValues(parent, row, 1)));
  return text;
}

TEST(Older_Subworksheet_Rows, ASubworksheetOfTheOldShortTermGainsRowHangsUnderItsCurrentRow) {
  new_program::Start();
  const std::string plan = "CN Older Plan\r\nCY 1 1\r\nDY 0\r\nSV 1\r\nNC 1\r\nYR 1997\r\n";
  const std::string gains = "CW 189 9201\r\n 0 500,Broker A\r\n 0 250,Broker B\r\n 1,Total\r\n";
  struct Case {
    const char* name;
    std::string records;
    const char* place;
  };
  const Case cases[] = {
      {"the subworksheet alone", plan + gains, "under 4:1 listed in use of a worksheet in use amount 750"},
      // The amount the row had of its own becomes a row of the subworksheet.
      {"an amount on the row it comes to", plan + "RW 401 300\r\n\r\n" + gains, "under 4:1 listed in use of a worksheet in use amount 1050"},
      {"a file of nothing but the subworksheet", gains, "under 4:1 listed in use of a worksheet in use amount 750"},
  };
  const std::string saved = new_program::Folder() + "/plans/GAINSNOW.KV";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Older_Subworksheet_Plan("GAINS", "1997.2-32 bit\r\n" + c.records + "EF\r\n");
    const std::string opened = new_program::In_New_Program([&] {
      Shown_Message_Log().clear();
      new_program::Open(path);
      if (gClientFile != path) return "#failed\nthe plan did not open\n" + plan_program::Messages_Told();
      bool told = false;
      for (const auto& m : Shown_Message_Log()) told = told || m.first == 312;
      std::string text = Subworksheet_Place() + (told ? "; told" : "; not told");
      new_program::Save_As(saved);
      return text;
    });
    EXPECT_EQ(opened, c.place + std::string("; told"));
    const std::string reopened = new_program::In_New_Program([&] {
      new_program::Open(saved);
      if (gClientFile != saved) return "#failed\nthe saved plan did not open\n" + plan_program::Messages_Told();
      return Subworksheet_Place();
    });
    EXPECT_EQ(reopened, c.place);
  }
}

// A 1994.2 annualization plan of four periods with a subworksheet of 50 rows under the row that is
// row 10 of worksheet 23 now (an annualized row, so the subworksheet's amounts are not spread over
// the periods): entries on rows 1 and 17, 18 or 19, the rest calculated rows.
std::string Annualization_1994_Plan(Int16 entry_row) {
  std::string text = "1994.2-32 bit\r\nCN Older Plan\r\nCY 4 1\r\nDY 0\r\nSV 4\r\nNC 4\r\nYR 1994\r\n"
                     "RW 101 2 2 2 2\r\n\r\nCW 189 2305\r\n 0 100 100 100 100,Bank A\r\n";
  for (Int16 row = 2; row <= 50; ++row)
    text += row == entry_row ? " 0 250 250 250 250,Bank Q\r\n" : " 1\r\n";
  return text + "EF\r\n";
}

// The rows of subworksheet 715 that hold a caption, with their first column, and its row count.
std::string Annualization_Rows() {
  const Custom_Ws_Record& rec = gCustomWsRecords(1);
  std::string text = "rows " + std::to_string(gWorksheetRowCount(715)) + ":";
  for (Int16 row = 1; row <= gWorksheetRowCount(715); ++row) {
    std::string caption = rec.Caption(row);
    // A row without a caption of its own (the calculated rows) holds none.
    if (caption.find_first_not_of(std::string(" \0", 2)) == std::string::npos) continue;
    while (!caption.empty() && caption.back() == ' ') caption.pop_back();
    text += " " + std::to_string(row) + " " + caption + " " + std::to_string(static_cast<long>(rec.Value(row, 1))) + ";";
  }
  return text;
}

TEST(Older_Subworksheet_Rows, TheLastRowsOfA1994AnnualizationSubworksheetKeepTheirAmounts) {
  new_program::Start();
  struct Case {
    Int16 entry_row;
    const char* rows;
  };
  // The file's rows past 19 are not read; row 19 holds a heading when row 18 does not (files
  // before 2000.2).
  const Case cases[] = {
      {17, "rows 19: 1 Bank A 100; 17 Bank Q 250; 19 Total 350;"},
      {18, "rows 20: 1 Bank A 100; 18 Bank Q 250; 20 Total 350;"},
      {19, "rows 20: 1 Bank A 100; 19 Bank Q 250; 20 Total 350;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("entry on row " + std::to_string(c.entry_row));
    const std::string path = Older_Subworksheet_Plan("ANNUAL94", Annualization_1994_Plan(c.entry_row));
    const std::string opened = new_program::In_New_Program([&] {
      new_program::Open(path);
      if (gClientFile != path) return "#failed\nthe plan did not open\n" + plan_program::Messages_Told();
      return Annualization_Rows();
    });
    EXPECT_EQ(opened, c.rows);
  }
}

}  // namespace

namespace {

// A 2017.4 estimated tax annualization plan of four periods (an individual, Married Filing
// Jointly) whose other adjustments row opens a subworksheet with its own annualization rows: a
// bank of 100 a period and a group of jobs, itself a subworksheet of 40 a period. Each period's
// amounts are annualized once, by the factors of the estimated tax annualization worksheet
// (4, 2.4, 1.5, 1): the jobs' 40 reach the group row as 40, the total is 140 a period and the row
// the tree feeds takes 560, 336, 210, 140.
TEST(Older_Subworksheet_Rows, ANestedSubworksheetOfAnAnnualizationPlanIsAnnualizedOnce) {
  new_program::Start();
  const std::string text =
      "2017.4S-32 bit\r\nTP 214 0 0 715 2\r\nCN Annual Plan\r\nCY 4 1\r\nDY 0\r\nSV 4\r\nNC 4\r\nYR 2017\r\n"
      "RW 101 2 2 2 2\r\n\r\n"
      "CW 715 326\r\n 2 ,Jobs\r\n 0 100 100 100 100,Bank A\r\n 1 ,Total\r\n 1 ,Annualization Factor\r\n"
      " 1 ,Annualized Amounts\r\n"
      "CW 716 71501\r\n 0 40 40 40 40,Job A\r\n 1 ,Total\r\n 1 ,Annualization Factor\r\n 1 ,Annualized Amounts\r\n"
      "EF\r\n";
  const std::string path = Older_Subworksheet_Plan("ANNUAL17", text);
  const std::string opened = new_program::In_New_Program([&] {
    new_program::Open(path);
    if (gClientFile != path) return "#failed\nthe plan did not open\n" + plan_program::Messages_Told();
    auto row = [](Int16 ws, Int16 r) {
      std::string t;
      for (Int16 c = 1; c <= 4; ++c) t += " " + std::to_string(static_cast<long>(std::lround(gCellValues(ws, r, c))));
      return t;
    };
    const Custom_Ws_Record& group = gCustomWsRecords(1);
    std::string t = "rows " + std::to_string(gWorksheetRowCount(715)) + " group";
    for (Int16 c = 1; c <= 4; ++c) t += " " + std::to_string(static_cast<long>(std::lround(group.Value(1, c))));
    t += "; total";
    for (Int16 c = 1; c <= 4; ++c) t += " " + std::to_string(static_cast<long>(std::lround(group.Value(3, c))));
    return t + "; row" + row(3, 26);
  });
  EXPECT_EQ(opened, "rows 5 group 40 40 40 40; total 140 140 140 140; row 560 336 210 140");
}

}  // namespace
