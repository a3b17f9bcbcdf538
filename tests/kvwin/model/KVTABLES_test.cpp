// The built-in worksheet tables: access paths, pair lists, posted rows, classes, row-code tables
// and two-character numbers.
#include <set>

#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVLISTS.h"
#include "tests/kvwin/model/model_fixture.h"

namespace {

class Tables : public Model_Fixture {
 protected:
  // Reads the selected access path back as numbers, count first.
  static std::vector<Int16> read_path(Int16 ws) {
    Select_Path_Line(ws);
    Int16 count = -1;
    Read_Data_Int(count);
    std::vector<Int16> v{count};
    for (int i = 0; i < count; ++i) {
      Int16 x = 0;
      Read_Data_Int(x);
      v.push_back(x);
    }
    return v;
  }
};

TEST_F(Tables, AccessPathsOfTheTellingWorksheets) {
  struct Case { Int16 ws; const char* path; };
  const Case cases[] = {
      {1, "2,1,0"},
      {5, "14,5,0,3,11,3,0,1,3,164,5,164,0,3,22"},
      {6, "40,6,0,3,2,3,0,1,3,4,23,4,24,4,25,4,0,1,4,1,5,92,5,92,0,4,49,121,8,121,0,4,15,4,50,189,7,189,0,1,9"},
      {32, "18,32,0,10,28,10,0,1,18,1,20,23,13,23,0,1,19,185,20"},
      {69, "10,69,0,66,6,77,3,77,0,66,8"},
      {88, "22,88,0,32,11,32,0,10,28,10,0,1,18,1,20,23,13,23,0,1,19,185,20"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(gDataLines(c.ws + 5), c.path) << "worksheet " << c.ws;
  }
}

TEST_F(Tables, WorksheetsWithoutParentsHaveTheEmptyPath) {
  const std::set<Int16> roots = {2, 30, 38, 42, 44, 46, 64, 66, 84, 101, 123, 143, 144, 145, 146, 147, 185, 187, 188};
  for (Int16 w = 2; w <= 190; ++w) {
    if (roots.count(w))
      EXPECT_EQ(gDataLines(w + 5), "0") << w;
    else
      EXPECT_NE(gDataLines(w + 5), "0") << w;
  }
}

TEST_F(Tables, EveryPathIsCountedPairsThatStartAtItsWorksheetAndNeverWriteARoot) {
  for (Int16 w = 2; w <= 190; ++w) {
    auto v = read_path(w);
    ASSERT_EQ(v[0] % 2, 0) << w;
    if (v[0] == 0) continue;
    EXPECT_EQ(v[1], w);
    EXPECT_EQ(v[2], 0);
    for (size_t i = 1; i + 1 < v.size(); i += 2) {
      if (v[i + 1] == 0) {
        EXPECT_TRUE(v[i] != 1 && v[i] != 66 && v[i] != 123 && v[i] != 185) << w;
      } else {
        // A (parent, row) pair names a row of the parent that opens a worksheet on the path.
        Int16 sub = gWsFeedPairs(v[i]).Find_Second(v[i + 1]);
        EXPECT_NE(sub, 0) << "worksheet " << w << " pair " << v[i] << "," << v[i + 1];
      }
    }
  }
}

TEST_F(Tables, PathLinesBeyondTheBuiltInWorksheetsReadAsEmpty) {
  EXPECT_EQ(read_path(2), std::vector<Int16>{0});
  EXPECT_EQ(read_path(66), std::vector<Int16>{0});
  EXPECT_EQ(read_path(200), std::vector<Int16>{0});
  EXPECT_EQ(read_path(1), (std::vector<Int16>{2, 1, 0}));
  // Reading past the end of a line is an error for the reporter.
  Select_Path_Line(Int16{200});
  Int16 x = 0;
  Read_Data_Int(x);
  Read_Data_Int(x);
  EXPECT_EQ(reports(), 1);
}

TEST_F(Tables, RowCountsComeFromLineFive) {
  EXPECT_EQ(gWorksheetRowCount(1), 28);
  EXPECT_EQ(gWorksheetRowCount(84), 109);
  EXPECT_EQ(gWorksheetRowCount(182), 83);
  EXPECT_EQ(gWorksheetRowCount(190), 16);
  EXPECT_EQ(gWorksheetRowCount(101), 0);
  EXPECT_EQ(gWorksheetRowCount(-1), 65);
  // The caption file's rows: every built-in worksheet but the display slot 2 and batch input 30.
  int caption_rows = 0;
  for (Int16 w = 1; w <= 190; ++w)
    if (w != 2 && w != 30) caption_rows += gWorksheetRowCount(w);
  EXPECT_EQ(caption_rows, 3737);
}

TEST_F(Tables, FindPairInList) {
  setup_k1_lines();
  struct Case { Int16 ws; Int16 key; Int16 expected; };
  const Case cases[] = {
      {1, 1, 21}, {1, 9, 189}, {1, 13, 0}, {123, 13, 108}, {-1, 16, 3},
      {15, 19, -3},  // an allowed-amount row opens the activity-item list
      {7, 28, 44},   // a K-1 target row (portfolio deductions) opens the activity list
      {32, 17, 9},   // fixed subworksheet
      {47, 8, 9}, {113, 8, 9},
  };
  for (const auto& c : cases) {
    Int16 r = 99;
    Find_Pair_In_List(gWsFeedPairs(c.ws), c.key, r);
    EXPECT_EQ(r, c.expected) << c.ws << "/" << c.key;
    EXPECT_EQ(gWsFeedPairs(c.ws).Find_Second(c.key), c.expected);
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(Tables, PostingPairsFollowTheBuiltInListAfterTwoBlanks) {
  setup_k1_lines();
  const std::string& l7 = gWsFeedPairs(7).Text();
  EXPECT_EQ(l7.rfind(" 23. 171  28. 44 ", 0) == std::string::npos, true);
  EXPECT_NE(l7.find(" 23. 171  28. 44 "), std::string::npos) << l7;
  EXPECT_NE(gWsFeedPairs(15).Text().find(" 19.-3 "), std::string::npos);
}

TEST_F(Tables, GetNumberAfterDot) {
  Int16 r = 7;
  Get_Number_After_Dot(" 3. 15 ", 3, r);
  EXPECT_EQ(r, 15);
  Get_Number_After_Dot(" 19.-3", 4, r);
  EXPECT_EQ(r, -3);
  r = 7;
  Get_Number_After_Dot(" 3. 15 ", 2, r);
  EXPECT_EQ(r, 7);
  EXPECT_EQ(messages(), std::vector<Int16>{696});
}

TEST_F(Tables, RebuildingThePairListsDropsWhatThePlanAdded) {
  setup_k1_lines();
  auto before = gWsFeedPairs;
  gWsFeedPairs(1).Append(2, 715);
  EXPECT_EQ(gWsFeedPairs(1).Find_Second(2), 715);
  Build_Ws_Feed_Pairs();
  for (long w = -6; w <= 814; ++w) ASSERT_EQ(gWsFeedPairs(w), before(w)) << w;
  EXPECT_EQ(gWsFeedPairs(1).Find_Second(2), 0);
}

TEST_F(Tables, PairListOperations) {
  Pair_List p(" 3. 3 4. 4 5. 4 ");
  EXPECT_EQ(p.Find_First(4), 4);
  EXPECT_EQ(p.Find_First(5), 0);
  p.Append(12, 715);
  p.Append(19, -3);
  EXPECT_EQ(p.Text(), " 3. 3 4. 4 5. 4  12. 715  19.-3 ");
  EXPECT_EQ(p.Find_First(715), 12);
  EXPECT_EQ(p.Find_Second(19), -3);
  EXPECT_EQ(p.Find_First(-3), 19);
  EXPECT_EQ(p.Pairs(), (std::vector<std::pair<Int16, Int16>>{{3, 3}, {4, 4}, {5, 4}, {12, 715}, {19, -3}}));
  EXPECT_TRUE(p.Remove_Opening(715));
  EXPECT_EQ(p.Find_Second(12), 0);
  EXPECT_TRUE(p.Remove(4, 4));
  EXPECT_FALSE(p.Remove(4, 4));
  EXPECT_EQ(p.Pairs(), (std::vector<std::pair<Int16, Int16>>{{3, 3}, {5, 4}, {19, -3}}));
  EXPECT_TRUE(p.Remove(19, -3));
  EXPECT_TRUE(p.Remove(3, 3));
  EXPECT_EQ(p.Pairs(), (std::vector<std::pair<Int16, Int16>>{{5, 4}}));
}

// The numbers of a pair list read as the runtime's Val and CInt read them, whatever their form:
// blanks before them, a sign, leading zeros, the ends of the 16-bit range and a number past it
// (error 6); a pair is found by either number.
TEST_F(Tables, PairNumbersReadAsValAndCIntReadThem) {
  struct Case {
    const char* text;
    std::vector<std::pair<Int16, Int16>> pairs;
  } cases[] = {
      {" 3. 12 ", {{3, 12}}},
      {" 19.-3", {{19, -3}}},
      {" 007. 0042 ", {{7, 42}}},
      {" 32767.-32768 ", {{32767, -32768}}},
      {" 1.5 ", {{1, 5}}},
      {" 0. 0 -0.-0 ", {{0, 0}, {0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Pair_List(c.text).Pairs(), c.pairs);
  }
  // A number is found whole: never as the end of a longer one, at the end of the text too.
  const Pair_List p(" 112. 5  0. 0  12.-112  -7. 12");
  EXPECT_EQ(p.Find_Second(12), -112);
  EXPECT_EQ(p.Find_Second(112), 5);
  EXPECT_EQ(p.Find_Second(0), 0);
  EXPECT_EQ(p.Find_Second(-7), 12);
  EXPECT_EQ(p.Find_Second(2), 0);
  EXPECT_EQ(p.Find_First(12), -7);
  EXPECT_EQ(p.Find_First(-112), 12);
  EXPECT_EQ(p.Find_First(5), 112);
  EXPECT_EQ(p.Find_First(112), 0);
  EXPECT_TRUE(p.Contains(12, -112));
  EXPECT_TRUE(p.Contains(0, 0));
  EXPECT_FALSE(p.Contains(2, 5));
  EXPECT_FALSE(p.Contains(-7, 12));  // the last pair has no closing blank
  for (const char* past : {" 32768. 1 ", " 1. 99999 ", " 1.-40000 "}) {
    SCOPED_TRACE(past);
    try {
      Pair_List(past).Pairs();
      ADD_FAILURE() << "no error";
    } catch (const basic::RuntimeError& e) {
      EXPECT_EQ(e.number(), 6);
    }
  }
}

TEST_F(Tables, PostedRows) {
  EXPECT_TRUE(gPostedRows.Contains(1, 12));
  EXPECT_FALSE(gPostedRows.Contains(1, 1));
  EXPECT_TRUE(gPostedRows.Contains(189, 6));  // the last built-in pair, closed by the fixed pairs
  EXPECT_TRUE(gPostedRows.Contains(113, 8));
  EXPECT_EQ(gPostedRows.Pairs().size(), 108u + 4u);
}

TEST_F(Tables, WorksheetClasses) {
  EXPECT_EQ(gResStateWsList.Count(), 20);
  EXPECT_EQ(gResSpecWsList.Count(), 19);
  EXPECT_EQ(gOtherNonresWsList.Count(), 25);
  EXPECT_EQ(gNonresSpecWsList.Count(), 20);
  EXPECT_EQ(gNyNonresWsList.Count(), 8);
  EXPECT_EQ(Is_Res_State_Ws(Int16{48}), basic::True);
  EXPECT_EQ(Is_Res_State_Ws(Int16{191}), basic::False);
  EXPECT_EQ(Is_Res_State_Ws(Int16{0}), basic::False);
  EXPECT_EQ(Is_Res_Spec_Ws(Int16{106}), basic::True);
  EXPECT_EQ(Is_Other_Nonres_Ws(Int16{180}), basic::True);
  EXPECT_EQ(Is_Nonres_Spec_Ws(Int16{141}), basic::True);
  EXPECT_EQ(Is_NY_Nonres_Ws(Int16{186}), basic::True);
  EXPECT_EQ(Is_Federal_Ws(Int16{-1}), basic::True);
  EXPECT_EQ(Is_Federal_Ws(Int16{715}), basic::True);
  EXPECT_EQ(Is_Federal_Ws(Int16{1}), basic::True);
  EXPECT_EQ(Is_Federal_Ws(Int16{35}), basic::False);
  // The classes are disjoint.
  for (Int16 w = 1; w <= 190; ++w) {
    int n = (Is_Res_State_Ws(w) != 0) + (Is_Res_Spec_Ws(w) != 0) + (Is_Other_Nonres_Ws(w) != 0) +
            (Is_Nonres_Spec_Ws(w) != 0) + (Is_NY_Nonres_Ws(w) != 0);
    EXPECT_LE(n, 1) << w;
  }
}

TEST_F(Tables, RowCodeTables) {
  EXPECT_EQ(gAnnualizedRowCodes(1), 102);
  EXPECT_EQ(gAnnualizedRowCodes(20), -1011);
  EXPECT_EQ(gAnnualizedRowCodes(149), 18547);
  // K-1 box 1 ordinary business income on Other Business Income (Loss), box 5 interest on
  // Other Taxable Interest - Second, box 14A on the taxpayer's SE Earnings Adjustment (earnings for
  // the self-employment tax, not income: box 1 holds the income).
  EXPECT_EQ(gK1TargetRowCodes(1), 522);
  EXPECT_EQ(gK1TargetRowCodes(5), 603);
  EXPECT_EQ(gK1TargetRowCodes(33), 2421);
  EXPECT_EQ(gK1TargetRowCodes(62), 1137);
  struct Case { int pos; Int16 code; Int16 kind; };
  for (auto c : {Case{1, 1519, 12}, Case{5, 1523, 1}, Case{15, 1533, 11}, Case{16, 2214, 2},
                 Case{26, 8212, 1}, Case{37, 8224, 1}, Case{48, 8307, 2}, Case{57, 8316, 11}}) {
    EXPECT_EQ(gAllowedTargets(c.pos), c.code) << c.pos;
    EXPECT_EQ(gAllowedTargetKinds(c.pos), c.kind) << c.pos;
  }
  EXPECT_EQ(gActivityTypeChoiceBase, 101);
  int nonzero = 0;
  for (int g = 1; g <= 3737; ++g) nonzero += gCarryoverCheckCells(g) != 0;
  EXPECT_EQ(nonzero, 19);
  EXPECT_EQ(gCarryoverCheckCells(68), 1049);
  EXPECT_EQ(gCarryoverCheckCells(474), 10536);
  EXPECT_EQ(gCarryoverCheckCells(1883), 1630);
}

TEST_F(Tables, TwoCharacterNumbers) {
  std::string t = Int_To_Two_Char(300);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(t[0]), 44);
  EXPECT_EQ(static_cast<unsigned char>(t[1]), 1);
  EXPECT_EQ(Two_Char_To_Int(t), 300);
  for (int v = -32768; v <= 32767; v += 97) ASSERT_EQ(Two_Char_To_Int(Int_To_Two_Char(static_cast<Int16>(v))), v);
  EXPECT_EQ(Two_Char_To_Int(Int_To_Two_Char(-1)), -1);
  EXPECT_EQ(reports(), 0);
  Two_Char_To_Int("a");
  EXPECT_EQ(reports(), 1);
}

TEST_F(Tables, TwoCharListHitsOnlyOnNumberBoundaries) {
  Two_Char_List l;
  l.Append(0x0102);  // characters 2, 1
  l.Append(0x0301);  // characters 1, 3
  // The characters 1, 1 straddle the two numbers; 257 (1, 1) is not in the list.
  EXPECT_FALSE(l.Contains(257));
  EXPECT_EQ(l.Index_Of(0x0301), 2);
  EXPECT_EQ(l.At(1), 0x0102);
  l.Remove_Last();
  EXPECT_EQ(l.Count(), 1);
}

}  // namespace
