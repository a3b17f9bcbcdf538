// The ranges a link source may name, in each spreadsheet's own notation, and the limits of their
// sheets: 16,384 rows by 256 columns in Excel's R1C1 notation, 8,192 rows by 256 columns (A to IV)
// in Lotus 1-2-3 and Quattro Pro.
#include "kvwin/links/KVLNKSRC.h"

#include <gtest/gtest.h>

namespace {

struct Range_Case {
  const char* application;
  const char* range;
  bool accepted;
  basic::Int16 row1 = 0, col1 = 0, row2 = 0, col2 = 0;
};

TEST(LinkSourceRanges, EachNotationIsReadWithinItsSheetLimits) {
  const Range_Case cases[] = {
      {"EXCEL", "R1C1:R2C3", true, 1, 1, 2, 3},
      {"excel", "r5c2:r6c4", true, 5, 2, 6, 4},
      {"EXCEL", "R16384C256", true, 16384, 256, 16384, 256},
      {"EXCEL", "A1:B2", false},        // A1 notation is not Excel's link notation
      {"EXCEL", "R1.5C1", false},       // a decimal point
      {"EXCEL", "R1E2C1", false},       // an exponent
      {"EXCEL", "R0C1", false},         // below the first row
      {"EXCEL", "R16385C1", false},     // beyond the last row
      {"EXCEL", "R1C257", false},       // beyond the last column
      {"EXCEL", "R99999C1", false},     // beyond 16 bits
      {"EXCEL", "RC1", false},          // no row
      {"123W", "A:B2..A:C3", true, 2, 2, 3, 3},
      {"123W", "A:IV8192..A:IV8192", true, 8192, 256, 8192, 256},
      {"123W", "A:B2..B:C3", false},    // two sheets
      {"123W", "A:B$2..A:C3", false},   // a character outside A to Z in the column
      {"123W", "A:B8193..A:C3", false}, // beyond the last row
      {"123W", "A:IW1..A:IW1", false},  // column 257
      {"123W", "A:ZZZZZ1..A:A1", false},// letters beyond any column
      {"123W", "A:B..A:C3", false},     // a corner without a row
      {"QPW", "$A:$B$2..$C$3", true, 2, 2, 3, 3},
      {"QPW", "$A:$B2..$C$3", false},   // no "$" before the row
      {"QPW", "$A:$B$9000..$C$3", false},
      {"WINWORD", "R1C1", false},       // not a spreadsheet
  };
  for (const Range_Case& c : cases) {
    Link_Range_Block b;
    const bool accepted = Read_Link_Range(c.application, c.range, b);
    EXPECT_EQ(accepted, c.accepted) << c.application << " " << c.range;
    if (accepted && c.accepted) {
      EXPECT_EQ(b.row1, c.row1) << c.range;
      EXPECT_EQ(b.col1, c.col1) << c.range;
      EXPECT_EQ(b.row2, c.row2) << c.range;
      EXPECT_EQ(b.col2, c.col2) << c.range;
    }
  }
}

}  // namespace
