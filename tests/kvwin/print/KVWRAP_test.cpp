// Word wrap, measured in characters (no device) and with a window's measure.
#include "print_fixture.h"

#include "kvwin/print/KVWRAP.h"

namespace {

using Wrap = Print_Fixture;

std::vector<std::string> Wrapped(const std::string& text, int width, basic::Int16* count = nullptr) {
  std::vector<std::string> lines;
  const basic::Int16 n = Word_Wrap(text, lines, width, nullptr, basic::True);
  if (count) *count = n;
  if (!lines.empty()) lines.erase(lines.begin());  // element 0 is unused
  EXPECT_EQ(static_cast<std::size_t>(n), lines.size()) << text;
  return lines;
}

TEST_F(Wrap, LinesInCharacters) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", 10, {""}},
      {"one two three", 7, {"one two", "three"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},               // a word longer than the width
      {"abc  defghij", 3, {"abc", "def", "ghi", "j"}},         // two blanks at a cut: no empty line
      {"one.  Two three", 6, {"one.", "Two", "three"}},
      {"first\r\nsecond\r\n", 20, {"first", "second"}},         // CR LF ends a line; none at the end
      {"first\n\nthird", 20, {"first", "", "third"}},          // two line feeds: an empty line
      {"   leading blanks", 40, {"leading blanks"}},
      {"     ", 10, {""}},                                      // blanks only: one empty line
      {"abc", 0, {"a", "b", "c"}},                              // narrower than a character
      {"a b", -5, {"a", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Wrapped(c.text, c.width), c.lines) << c.text << " / " << c.width;
}

TEST_F(Wrap, CountingAloneGivesTheSameCount) {
  std::vector<std::string> lines = {"stale"};
  EXPECT_EQ(Word_Wrap("one two three four five", lines, 9, nullptr, 0), 3);
  EXPECT_TRUE(lines.empty());
}

TEST_F(Wrap, AWindowMeasuresWithItsOwnFont) {
  // Each character two units wide: "one two" is 14 wide.
  const Text_Measure_Fn window = [](const std::string& s) { return 2.0 * s.size(); };
  std::vector<std::string> lines;
  EXPECT_EQ(Word_Wrap("one two three", lines, 14, window, basic::True), 2);
  EXPECT_EQ(lines[1], "one two");
  EXPECT_EQ(lines[2], "three");
}

}  // namespace
