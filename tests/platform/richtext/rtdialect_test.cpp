// The letter editors' formatted-text dialect: every letter written reads back the same, texts
// written twice come out the same, and a letter from elsewhere with words and groups we do not
// know keeps all of its text.
#include "platform/richtext/rtdialect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace richtext;

namespace {

std::string Plain(const Document& d) {
  std::string out;
  for (size_t k = 0; k < d.paras.size(); ++k) {
    for (const Span& s : d.paras[k].spans) out += s.text;
    if (k + 1 < d.paras.size()) out += "\r\n";
  }
  return out;
}

// Letters as the letter code and a user make them.
const std::vector<std::pair<const char*, std::string>> kLetters = {
    {"plain paragraphs", "Dear Jane,\\par\r\nThank you.\\par\r\n"},
    {"bold and italic inside a line", "Your \\b total tax\\b0  is \\i lower\\i0  this year."},
    {"a one-cell link run", "Tax: \\ATXht1 12,345\\ATXht0  due."},
    {"a three-row link with tabs", "\\pard\\tx1440\\tqr\\tx4320\\ATXht2 \\tab Wages\\tab 50,000\\ATXht0 \\par\r\n"
                                   "\\ATXht2 \\tab Interest\\tab 1,200\\ATXht0 \\par\r\n\\ATXht2 \\tab Total\\tab 51,200\\ATXht0 "},
    {"a named run of pasted data", "\\ATXnt3 1,000\\tab 2,000\\ATXnt0 "},
    {"two link runs side by side", "\\ATXht4 A\\ATXht5 B\\ATXht0 "},
    {"paragraph formats", "\\pard\\li720\\ri360\\fi-360\\qc\\sb120\\sa240\\sl360 Centred\\par\r\n\\pard\\qj Justified"},
    {"fonts and sizes", "{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}\r\nA \\f1\\fs20 small Arial\\f0\\fs24  word"},
    {"escaped backslash and braces", "Path C:\\\\KV \\{Date\\} and \\}"},
    {"characters above 127", "Caf\\'e9 \\'b6 \\'93quoted\\'94"},
    {"an empty letter", ""},
};

TEST(LetterDialect, EveryLetterReadsBackAsWrittenAndWritesStably) {
  for (const auto& [what, text] : kLetters) {
    const Document d = Read_FText(text);
    const std::string once = Write_FText(d);
    EXPECT_EQ(Read_FText(once), d) << what;
    EXPECT_EQ(Write_FText(Read_FText(once)), once) << what;
  }
}

TEST(LetterDialect, ReadsWhatTheLetterCodeRelies) {
  // Text and tag of each character, as the link code searches them.
  const Document d = Read_FText(kLetters[3].second);
  ASSERT_EQ(d.paras.size(), 3u);
  EXPECT_EQ(Plain(d), "\tWages\t50,000\r\n\tInterest\t1,200\r\n\tTotal\t51,200");
  for (const Paragraph& p : d.paras) {
    ASSERT_EQ(p.spans.size(), 1u);
    EXPECT_EQ(p.spans[0].fmt.htag, 2);
    // Paragraph formats carry on into the next paragraph until \pard.
    ASSERT_EQ(p.fmt.tabs.size(), 2u);
    EXPECT_EQ(p.fmt.tabs[0], (Tab_Stop{1440, tabLeft}));
    EXPECT_EQ(p.fmt.tabs[1], (Tab_Stop{4320, tabRight}));
  }
  const Document fonts = Read_FText(kLetters[7].second);
  EXPECT_EQ(Plain(fonts), "A small Arial word");
  EXPECT_EQ(fonts.paras[0].spans[1].fmt.font, "Arial");
  EXPECT_EQ(fonts.paras[0].spans[1].fmt.size_half_points, 20);
  EXPECT_EQ(fonts.paras[0].spans[2].fmt.font, "Times New Roman");
  EXPECT_EQ(Plain(Read_FText(kLetters[8].second)), "Path C:\\KV {Date} and }");
  EXPECT_EQ(Plain(Read_FText(kLetters[9].second)), "Caf\xe9 \xb6 \x93quoted\x94");
  // A raw TAB is a tab; a line end after \par is layout only; the blank ends a control word.
  EXPECT_EQ(Plain(Read_FText("a\tb\\par\r\nc\\b d")), "a\tb\r\ncd");
}

TEST(LetterDialect, KeepsTheTextOfUnknownWordsAndGroups) {
  const struct {
    const char* what;
    std::string text, plain;
  } cases[] = {
      {"document group with header tables", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times;}}{\\colortbl;\\red0\\green0\\blue0;}"
                                            "{\\*\\generator Writer;}\\viewkind4\\uc1 Dear Jane,\\par\r\nSee you.}",
       "Dear Jane,\r\nSee you."},
      {"unknown words with numbers", "A\\zork12 B\\qwerty-5 C", "ABC"},
      {"nested unknown groups keep their text", "{\\foo one {\\bar two}} three", "one two three"},
      {"an ignorable destination goes", "a{\\*\\userprops secret}b", "ab"},
      {"unbalanced closing braces", "a}}b{c", "abc"},
      {"a dangling backslash", "end\\", "end"},
      {"a broken hex escape", "x\\'zq", "xzq"},
  };
  for (const auto& c : cases) EXPECT_EQ(Plain(Read_FText(c.text)), c.plain) << c.what;
  // Formatting inside a group ends with it.
  const Document d = Read_FText("{\\b bold} plain");
  ASSERT_EQ(d.paras[0].spans.size(), 2u);
  EXPECT_TRUE(d.paras[0].spans[0].fmt.bold);
  EXPECT_FALSE(d.paras[0].spans[1].fmt.bold);
}

TEST(LetterDialect, EscapedTextCannotForgeOrBreakARun) {
  // A caption holding the dialect's own marks, escaped and put in a run, stays text of that run.
  const std::string caption = "Tax \\ATXht0 {x} \\par";
  const Document d = Read_FText("\\ATXht7 " + Escape_Text(caption) + "\\ATXht0 after");
  ASSERT_EQ(d.paras.size(), 1u);
  ASSERT_EQ(d.paras[0].spans.size(), 2u);
  EXPECT_EQ(d.paras[0].spans[0].text, caption);
  EXPECT_EQ(d.paras[0].spans[0].fmt.htag, 7);
  EXPECT_EQ(d.paras[0].spans[1].fmt.htag, 0);
}

TEST(LetterDialect, WritesRunsAsTheLinkCodeFindsThem) {
  // The opener and closer are written with their blank; runs close at the paragraph's end.
  Document d;
  d.paras.clear();
  Char_Format tagged;
  tagged.htag = 12;
  d.paras.push_back(Paragraph{{}, {Span{"_", tagged}}});
  d.paras.push_back(Paragraph{{}, {Span{"_", tagged}}});
  EXPECT_EQ(Write_FText(d), "\\ATXht12 _\\ATXht0 \\par\r\n\\ATXht12 _\\ATXht0 ");
}

}  // namespace
