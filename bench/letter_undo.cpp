// A hundred edits of a long client letter (about 215,000 characters in 2,000 paragraphs): each
// typed character and Enter as the letter window makes it, with the editor keeping every edit for
// undo. Reports the time of the hundred edits and the memory the undo list holds after them
// ("undo_bytes", from the allocator), which should stay within a few times the letter's size.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "platform/richtext/richtext.h"

namespace {

std::string Long_Letter() {
  std::string ftext;
  for (int p = 0; p < 2000; ++p) {
    if (p > 0) ftext += "\\par\r\n";
    ftext += "\\pard Paragraph " + std::to_string(p) + ":";
    for (int w = 0; w < 22; ++w) ftext += " tax";
  }
  return ftext;
}

void BM_HundredEditsOfALongLetter(benchmark::State& state) {
  const std::string letter = Long_Letter();
  double undo_bytes = 0, letter_chars = 0;
  for (auto _ : state) {
    state.PauseTiming();
    richtext::Editor e;
    e.FText(letter);
    e.UnDoAction(0);
    letter_chars = e.TextLength();
    const size_t before = mallinfo2().uordblks;
    state.ResumeTiming();
    for (int k = 0; k < 100; ++k) {
      e.SelStart(static_cast<int>((static_cast<long>(k) * 2039) % e.TextLength()));
      e.SelText(k % 10 == 9 ? "\r\n" : "a");
    }
    state.PauseTiming();
    undo_bytes = static_cast<double>(mallinfo2().uordblks - before);
    state.ResumeTiming();
  }
  state.counters["undo_bytes"] = undo_bytes;
  state.counters["letter_chars"] = letter_chars;
}
BENCHMARK(BM_HundredEditsOfALongLetter)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
