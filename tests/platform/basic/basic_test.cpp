// The runtime's conversions, text functions and number formats, case by case.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "platform/basic/basic.h"
#include "tests/common/case_name.h"

using namespace basic;

namespace {

// A case whose result is a text, or a run-time error number (0 = no error expected).
struct Text_Case {
  const char* what;
  std::function<std::string()> run;
  std::string expected;
  int error = 0;
};

void PrintTo(const Text_Case& c, std::ostream* os) { Print_Case_Name(c.what, os); }

class Text_Cases : public ::testing::TestWithParam<Text_Case> {};

TEST_P(Text_Cases, GiveTheRuntimeResult) {
  const Text_Case& c = GetParam();
  if (c.error) {
    try {
      c.run();
      FAIL() << c.what << ": expected error " << c.error;
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), c.error) << c.what;
    }
  } else {
    EXPECT_EQ(c.run(), c.expected) << c.what;
  }
}

std::string N(double v) { return CStr(v); }

const Text_Case kCases[] = {
    // Val: leading number, blanks anywhere, stops at the first bad character.
    {"Val digits", [] { return N(Val("  12 34abc")); }, "1234"},
    {"Val sign and fraction", [] { return N(Val("-.5")); }, "-0.5"},
    {"Val stops at comma", [] { return N(Val("1,234")); }, "1"},
    {"Val exponent", [] { return N(Val("1.5E3x")); }, "1500"},
    {"Val hex", [] { return N(Val("&H10")); }, "16"},
    {"Val 16-bit hex is signed", [] { return N(Val("&HFFFF")); }, "-1"},
    {"Val hex stops at 32 bits", [] { return N(Val("&H44444444444")); }, "1145324612"},
    {"Val empty", [] { return N(Val("")); }, "0"},
    {"Val no digits", [] { return N(Val("$5")); }, "0"},
    // Str and CStr.
    {"Str positive has a blank", [] { return Str(53); }, " 53"},
    {"Str negative", [] { return Str(-7); }, "-7"},
    {"Str zero", [] { return Str(0); }, " 0"},
    {"Str fraction drops the zero", [] { return Str(0.5); }, " .5"},
    {"Str negative fraction", [] { return Str(-0.25); }, "-.25"},
    {"Str large uses E", [] { return Str(1e20); }, " 1E+20"},
    {"Str 15 digits", [] { return Str(123456789012345.0); }, " 123456789012345"},
    {"Str small uses E", [] { return Str(0.00001); }, " 1E-05"},
    {"Str tenth of a thousandth", [] { return Str(0.0001); }, " .0001"},
    {"Str binary fraction", [] { return Str(0.1 + 0.2); }, " .3"},
    {"CStr fraction keeps zero", [] { return CStr(0.5); }, "0.5"},
    {"CStr negative fraction", [] { return CStr(-0.25); }, "-0.25"},
    // Int, Fix, Sgn.
    {"Int floors", [] { return N(Int(-2.5)); }, "-3"},
    {"Fix truncates", [] { return N(Fix(-2.5)); }, "-2"},
    {"Sgn", [] { return N(Sgn(-0.1)) + N(Sgn(0)) + N(Sgn(3)); }, "-101"},
    // CInt and CLng: halves to even, overflow 6.
    {"CInt 2.5", [] { return N(CInt(2.5)); }, "2"},
    {"CInt 3.5", [] { return N(CInt(3.5)); }, "4"},
    {"CInt -2.5", [] { return N(CInt(-2.5)); }, "-2"},
    {"CInt -3.5", [] { return N(CInt(-3.5)); }, "-4"},
    {"CInt 2.6", [] { return N(CInt(2.6)); }, "3"},
    {"CInt upper bound", [] { return N(CInt(32767.4)); }, "32767"},
    {"CInt overflow", [] { return N(CInt(32767.5)); }, "", errOverflow},
    {"CInt lower bound", [] { return N(CInt(-32768.5)); }, "-32768"},
    {"CInt NaN", [] { return N(CInt(std::nan(""))); }, "", errOverflow},
    {"CLng half", [] { return N(CLng(100000.5)); }, "100000"},
    {"CLng overflow", [] { return N(CLng(2147483648.0)); }, "", errOverflow},
    {"I16 overflow", [] { return N(I16(32768)); }, "", errOverflow},
    {"I16 fits", [] { return N(I16(-32768)); }, "-32768"},
    {"I32 overflow", [] { return N(I32(-2147483649LL)); }, "", errOverflow},
    // Integer division and Mod.
    {"IDiv truncates", [] { return N(IDiv(-7, 2)); }, "-3"},
    {"IDiv rounds operands", [] { return N(IDiv(7.5, 2)); }, "4"},
    {"IDiv by zero", [] { return N(IDiv(1, 0.4)); }, "", errDivisionByZero},
    {"Mod sign of dividend", [] { return N(Mod(-7, 3)); }, "-1"},
    {"Mod positive", [] { return N(Mod(7, -3)); }, "1"},
    {"Mod rounds operands", [] { return N(Mod(5.5, 4)); }, "2"},
    // Text functions, 1-based.
    {"Mid", [] { return Mid("abcdef", 2, 3); }, "bcd"},
    {"Mid to end", [] { return Mid("abcdef", 5); }, "ef"},
    {"Mid past end", [] { return Mid("abc", 4, 2); }, ""},
    {"Mid start 0", [] { return Mid("abc", 0, 1); }, "", errIllegalCall},
    {"Left", [] { return Left("abc", 5); }, "abc"},
    {"Right", [] { return Right("abcdef", 2); }, "ef"},
    {"Left negative", [] { return Left("abc", -1); }, "", errIllegalCall},
    {"InStr", [] { return N(InStr("a.b.c", ".")); }, "2"},
    {"InStr from start", [] { return N(InStr(3, "a.b.c", ".")); }, "4"},
    {"InStr not found", [] { return N(InStr("abc", "x")); }, "0"},
    {"InStr start past end", [] { return N(InStr(9, "abc", "")); }, "0"},
    {"InStr empty needle", [] { return N(InStr(2, "abc", "")); }, "2"},
    {"InStrRev", [] { return N(InStrRev("a.b.c", ".")); }, "4"},
    {"Trim blanks only", [] { return Trim("  a b\t "); }, "a b\t"},
    {"UCase 1252", [] { return UCase("a\xe9z"); }, "A\xc9Z"},
    {"Chr range", [] { return Chr(256); }, "", errIllegalCall},
    {"Asc empty", [] { return N(Asc("")); }, "", errIllegalCall},
    {"Replace", [] { return Replace("a--b--c", "--", "+"); }, "a+b+c"},
    {"Mid assign", [] { std::string s = "abcdef"; Mid_Assign(s, 5, "XYZ"); return s; }, "abcdXY"},
    // Format with the number formats the program uses.
    {"Format thousands", [] { return Format(1234567.4, "#,##0"); }, "1,234,567"},
    {"Format rounds half away", [] { return Format(2.5, "#,##0"); }, "3"},
    {"Format rounds negative half away", [] { return Format(-2.5, "#,##0"); }, "-3"},
    {"Format negative thousands", [] { return Format(-1234, "#,##0"); }, "-1,234"},
    {"Format zero with 0", [] { return Format(0, "#,##0"); }, "0"},
    {"Format zero with #", [] { return Format(0, "#,###"); }, ""},
    {"Format small negative rounds to 0", [] { return Format(-0.4, "#,##0"); }, "0"},
    {"Format cents", [] { return Format(1234.5, "#,##0.00"); }, "1,234.50"},
    {"Format cents decimal rounding", [] { return Format(2.675, "0.00"); }, "2.68"},
    {"Format cents negative", [] { return Format(-0.125, "#,##0.00"); }, "-0.13"},
    {"Format percent", [] { return Format(0.1234, "0.0%"); }, "12.3%"},
    {"Format percent whole", [] { return Format(0.05, "0%"); }, "5%"},
    {"Format money sections", [] { return Format(1234, "$#,##0;($#,##0)"); }, "$1,234"},
    {"Format money negative section", [] { return Format(-1234.6, "$#,##0;($#,##0)"); }, "($1,235)"},
    {"Format money zero", [] { return Format(0, "$#,##0;($#,##0)"); }, "$0"},
    {"Format zero section", [] { return Format(0, "#,##0;(#,##0);\"-\""); }, "-"},
    {"Format hash decimals", [] { return Format(3.1, "#.##"); }, "3.1"},
    {"Format hash fraction", [] { return Format(0.5, "#.##"); }, ".5"},
    {"Format leading zeros", [] { return Format(7, "000"); }, "007"},
    {"Format literal text", [] { return Format(5, "\"Line \"0"); }, "Line 5"},
    {"Format escaped character", [] { return Format(12, "0\\%"); }, "12%"},
    {"Format named Standard", [] { return Format(1234.5, "Standard"); }, "1,234.50"},
    {"Format named Currency negative", [] { return Format(-3, "Currency"); }, "($3.00)"},
    {"Format large", [] { return Format(123456789012.0, "#,##0"); }, "123,456,789,012"},
    // A number without digits: infinity (1e999 read from a text) and NaN overflow, never a text.
    {"Format infinity", [] { return Format(Val("1e999"), "#,##0"); }, "", errOverflow},
    {"Format minus infinity", [] { return Format(Val("-1e999"), "#,##0;(#,##0)"); }, "", errOverflow},
    {"Format NaN", [] { return Format(std::nan(""), "0.00"); }, "", errOverflow},
    // Date and time texts.
    {"Date text", [] { return Date_Text(Date_Time{2024, 3, 7, 9, 5, 1}); }, "03-07-2024"},
    {"Date text slash", [] { return Date_Text(Date_Time{1999, 12, 31, 0, 0, 0}, '/'); }, "12/31/1999"},
    {"Time text", [] { return Time_Text(Date_Time{2024, 3, 7, 21, 5, 1}); }, "21:05:01"},
};

INSTANTIATE_TEST_SUITE_P(Runtime, Text_Cases, ::testing::ValuesIn(kCases));

TEST(Runtime, ErrorCarriesNumberLineAndRoutineContext) {
  try {
    RoutineScope outer("XKVCALCS.MAIN_LOOP");
    {
      RoutineScope inner("XCALCDATA.READ");
      Raise(errOutOfData);
    }
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), 4);
    EXPECT_EQ(e.context(), "XCALCDATA.READ");
    EXPECT_GT(e.line(), 0);
    EXPECT_STREQ(e.what(), "Out of DATA");
  }
  EXPECT_EQ(Current_Routine_Context(), "");
  EXPECT_EQ(Error_Description(53), "File not found");
  EXPECT_EQ(Error_Description(62), "Input past end of file");
  EXPECT_EQ(Error_Description(31999), "Application-defined or object-defined error");
}

TEST(Runtime, ArraysCheckEveryIndexAndKeepFirstIndexFastest) {
  Array2<int> a{{-1, 1}, {5, 6}};
  a(0, 6) = 7;
  EXPECT_EQ(a.storage()[1 + 3 * 1], 7);
  try {
    a(2, 5) = 1;
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), errSubscript);
  }
  Array1<int> b{{1, 3}};
  b(3) = 9;
  b.ReDim_Preserve_Last(5);
  EXPECT_EQ(b(3), 9);
  EXPECT_EQ(b.UBound(), 5);
}

// Every dimension refuses an index one below its lower bound and one above its upper bound (with
// negative, zero and positive lower bounds), an array without elements refuses every index, and
// an array whose last dimension grew keeps its elements and checks the new bound.
TEST(Runtime, ArraysRefuseIndicesJustOutsideEveryBound) {
  Array3<int> a{{-2, 1}, {0, 2}, {3, 4}};
  a(-2, 0, 3) = 1;
  a(1, 2, 4) = 2;
  a(0, 1, 3) = 3;
  EXPECT_EQ(a.storage().front(), 1);
  EXPECT_EQ(a.storage().back(), 2);
  EXPECT_EQ(a.storage()[2 + 4 * 1], 3);
  struct Index {
    long i, j, k;
  } outside[] = {{-3, 0, 3}, {2, 0, 3}, {-2, -1, 3}, {-2, 3, 3}, {-2, 0, 2}, {-2, 0, 5}, {-100000, 0, 3}};
  for (const Index& x : outside) {
    try {
      a(x.i, x.j, x.k) = 9;
      ADD_FAILURE() << x.i << "," << x.j << "," << x.k;
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), errSubscript);
    }
  }
  Array2<int> none;
  EXPECT_THROW(none(0, 0), RuntimeError);
  Array2<int> grown{{1, 2}, {1, 2}};
  grown(2, 2) = 5;
  grown.ReDim_Preserve_Last(3);
  grown(1, 3) = 6;
  EXPECT_EQ(grown(2, 2), 5);
  EXPECT_EQ(grown.storage()[4], 6);
  EXPECT_THROW(grown(1, 4), RuntimeError);
  EXPECT_THROW(grown(3, 1), RuntimeError);
}

TEST(Runtime, MarkersCompareByExactBits) {
  EXPECT_TRUE(Is_NA(0.001));
  EXPECT_FALSE(Is_NA(0.0010000000000000002));
  EXPECT_TRUE(Is_Blank_Mark(0.0001));
  EXPECT_FALSE(Is_Blank_Mark(0.00010000000000000002));
  EXPECT_FALSE(Is_NA(-0.001));
}

TEST(Runtime, ClockIsInjectable) {
  Set_Clock([] { return Date_Time{2030, 1, 2, 3, 4, 5}; });
  EXPECT_EQ(Date_Text(Now()), "01-02-2030");
  Set_Clock({});
  EXPECT_GE(Now().year, 2024);
}

}  // namespace

// A large table of numbers that follows its writes by chunks: whatever way a value got in (an
// index, the buffer, a grown last dimension, a copy), Erase leaves every element zero, and a table
// given another's values holds exactly those and no value of its own.
TEST(Runtime, AFollowedTableEmptiesAndTakesValuesWhateverWayTheyWereWritten) {
  auto all_zero = [](const Array3<double>& t) {
    for (double v : t.storage())
      if (v != 0 || std::signbit(v)) return false;
    return true;
  };
  Array3<double> t{{1, 190}, {1, 127}, {1, 4}};
  t.Track_Writes();
  EXPECT_FALSE(t.Any_Written());
  EXPECT_FALSE(t.Written(5, 6, 1));
  struct Way {
    const char* what;
    std::function<void(Array3<double>&)> write;
  } ways[] = {
      {"an index", [](Array3<double>& a) { a(190, 127, 4) = 1.5; a(1, 1, 1) = -0.0; }},
      {"the buffer", [](Array3<double>& a) { a.data()[40000] = 2; }},
      {"the storage", [](Array3<double>& a) { a.storage()[70000] = 3; }},
      {"a reference kept", [](Array3<double>& a) { double& r = a(17, 90, 3); r = 4; }},
      {"a copy given over", [](Array3<double>& a) { Array3<double> b = a; b(2, 2, 2) = 5; a = b; }},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.what);
    w.write(t);
    EXPECT_TRUE(t.Any_Written());
    EXPECT_FALSE(all_zero(t));
    t.Erase();
    EXPECT_TRUE(all_zero(t));
    EXPECT_FALSE(t.Any_Written());
  }
  // Values written before the table was followed are found when it starts following.
  Array3<double> before{{1, 190}, {1, 127}, {1, 4}};
  before(100, 100, 2) = 6;
  before.Track_Writes();
  EXPECT_TRUE(before.Written(100, 100, 2));
  before.Erase();
  EXPECT_TRUE(all_zero(before));
  // Given another table's values: its own written chunks go, the other's come.
  Array3<double> from{{1, 190}, {1, 127}, {1, 4}};
  from.Track_Writes();
  from(3, 4, 2) = 7;
  from(190, 1, 4) = 8;
  t(60, 60, 1) = 9;
  t(4, 4, 2) = 10;  // beside a value of the other table, in the same chunk
  t.Assign_Written(from);
  EXPECT_FALSE(t.Written(60, 60, 1));  // a chunk only this table wrote is emptied and no longer written
  EXPECT_TRUE(t.Written(4, 4, 2));
  EXPECT_EQ(std::as_const(t)(4, 4, 2), 0);
  EXPECT_EQ(t.storage(), from.storage());
  // A grown table keeps its values and follows them.
  Array1<double> grown{{1, 2000}};
  grown.Track_Writes();
  grown(1999) = 1;
  grown.ReDim_Preserve_Last(4000);
  grown(3999) = 2;
  grown.Erase();
  for (double v : grown.storage()) EXPECT_EQ(v, 0);
}

// A table of numbers moves between the heap and pages of its own as it grows past the size that is
// mapped apart and shrinks below it again; its values stay through every move, copy and swap.
TEST(Arrays, ATableOfNumbersKeepsItsValuesAcrossTheSizeThatIsMappedApart) {
  const long small = 100, large = static_cast<long>(basic::kMappedTableBytes / sizeof(double)) * 3;
  Array1<double> t{{1, small}};
  t(small) = 5;
  t.ReDim_Preserve_Last(large);
  EXPECT_EQ(t(small), 5);
  EXPECT_EQ(t(large), 0);
  t(large) = 6;
  Array1<double> copy = t;
  EXPECT_EQ(copy(small), 5);
  EXPECT_EQ(copy(large), 6);
  t.ReDim({{1, small}});
  EXPECT_EQ(t(small), 0);
  std::swap(t, copy);
  EXPECT_EQ(t(large), 6);
  EXPECT_EQ(copy.UBound(), small);
  t.storage().shrink_to_fit();
  t.ReDim_Preserve_Last(small);
  t.storage().shrink_to_fit();
  EXPECT_EQ(t(small), 5);
  Array1<Int16> codes{{1, large}};
  codes(large) = 7;
  Array1<Int16> moved = std::move(codes);
  EXPECT_EQ(moved(large), 7);
}

// Code that walks a followed table through a pointer marks the span it writes: whichever chunks
// the span begins and ends in, Erase leaves every element the walk wrote zero.
TEST(Runtime, AFollowedTableWalkedThroughAPointerEmptiesWhatTheWalkWrote) {
  struct Walk {
    long worksheet, first_row, last_row, column;
  } walks[] = {
      {1, 1, 127, 1},    // from the first element
      {190, 1, 127, 4},  // to the last element of the table
      {133, 3, 3, 1},    // one element, in the chunk after its row's first worksheet
      {2, 2, 4, 2},      // a span that crosses from one chunk into the next
  };
  Array3<double> t{{1, 190}, {1, 127}, {1, 4}};
  t.Track_Writes();
  for (const Walk& w : walks) {
    SCOPED_TRACE(w.worksheet * 1000 + w.first_row);
    const size_t stride = 190;
    double* cell = &t(w.worksheet, w.first_row, w.column);
    const size_t rows = static_cast<size_t>(w.last_row - w.first_row);
    t.Mark_Span(cell, cell + stride * rows);
    for (size_t r = 0; r <= rows; ++r) cell[r * stride] = 1.0 + static_cast<double>(r);
    EXPECT_TRUE(t.Written(w.worksheet, w.last_row, w.column));
    t.Erase();
    for (long r = w.first_row; r <= w.last_row; ++r) EXPECT_EQ(std::as_const(t)(w.worksheet, r, w.column), 0) << r;
  }
  double* first = &t(1, 1, 1);
  EXPECT_THROW(t.Mark_Span(first, first + t.size()), RuntimeError);  // past the table
}

// A table that is not followed, settled, tells whether anything of it was reached for writing
// since: every way of writing counts, reads through a const table do not, and a table that takes
// another's values takes whether they were reached too.
TEST(Runtime, ASettledTableTellsWhetherAnythingWasReachedSince) {
  struct Way {
    const char* what;
    std::function<void(Array1<std::string>&)> touch;
    bool reached;
  } ways[] = {
      {"an index", [](Array1<std::string>& a) { a(52) = "x"; }, true},
      {"the storage", [](Array1<std::string>& a) { a.storage()[0] = "x"; }, true},
      {"the buffer", [](Array1<std::string>& a) { a.data()[3] = "x"; }, true},
      {"an erase", [](Array1<std::string>& a) { a.Erase(); }, true},
      {"a new size", [](Array1<std::string>& a) { a.ReDim({{1, 52}}); }, true},
      {"a grown last dimension", [](Array1<std::string>& a) { a.ReDim_Preserve_Last(60); }, true},
      {"the values of a table reached", [](Array1<std::string>& a) { Array1<std::string> b = a; b(1) = "y"; a = b; }, true},
      {"the values of a settled table", [](Array1<std::string>& a) { Array1<std::string> b = a; a(2) = "z"; a = b; }, false},
      {"reads", [](Array1<std::string>& a) { const auto& c = a; (void)c(7); (void)c.storage().size(); }, false},
      // A table never settled takes no marks of its own; settled once more, it takes them again.
      {"an index after the values of a table never settled and a second settle",
       [](Array1<std::string>& a) { Array1<std::string> b{{1, 52}}; b(9) = "w"; a = b; a.Settle(); a(5) = "x"; }, true},
      {"reads after the values of a table never settled and a second settle",
       [](Array1<std::string>& a) { Array1<std::string> b{{1, 52}}; a = std::move(b); a.Settle(); const auto& c = a; (void)c(5); }, false},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.what);
    Array1<std::string> t{{1, 52}};
    EXPECT_TRUE(t.Reached());  // a table made is taken as reached
    t.Settle();
    EXPECT_FALSE(t.Reached());
    w.touch(t);
    EXPECT_EQ(t.Reached(), w.reached);
  }
}
