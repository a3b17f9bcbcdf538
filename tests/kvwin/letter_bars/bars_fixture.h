#pragma once
// An empty client letter whose body editor is the active one, with paragraphs written in the
// editor's formatted text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvwin/letter/KVLETDOC.h"
#include "kvwin/letter/KVLETTER.h"
#include "kvwin/mainwindow/KVFORM1.h"

// The text width of a letter page 8.5 inches wide with 1-inch margins: 6.5 x 1440 twips.
inline constexpr int kW = 9360;

class Bars_Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Letter_Document();
    gActiveLetterEditor = 0;
    gEventGuards(1) = 0;
  }
  void TearDown() override {
    gEventGuards(1) = 0;
    Reset_Letter_Document();
  }
  static richtext::Editor& E() { return Letter_Atx(0); }
  // Paragraphs given as formatted text, each with its own paragraph format; the caret at the start.
  static richtext::Editor& Letter(const std::vector<std::string>& paragraphs) {
    std::string f;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
      if (i > 0) f += "\\par\r\n";
      f += "\\pard" + std::string(paragraphs[i].starts_with('\\') ? "" : " ") + paragraphs[i];
    }
    E().FText(f);
    E().SelStart(0);
    return E();
  }
  // The stops of a paragraph as (position, alignment) pairs.
  static std::vector<std::pair<int, int>> Stops(int par) {
    std::vector<std::pair<int, int>> out;
    for (const auto& t : E().Para_Format_Of(par).tabs) out.push_back({t.pos, t.align});
    return out;
  }
  // Selects from the start of one paragraph to the start of another (inclusive of its first character).
  static void Select_Paragraphs(int from, int to) {
    richtext::Editor& e = E();
    e.CurPar(to);
    const int end = e.SelStart() + 1;
    e.CurPar(from);
    const int start = e.SelStart();
    e.SelLength(end - start);
  }
};
