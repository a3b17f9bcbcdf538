// Filling a worksheet grid of 127 rows by 20 plan columns through the utility library.
#include <benchmark/benchmark.h>

#include <vector>

#include "kvwin/common/KVUTIL32.h"
#include "platform/grid/FakeSpread.h"

static void BM_LoadSpreadWorksheet(benchmark::State& state) {
  std::vector<double> store(190 * 127 * 40);
  for (size_t i = 0; i < store.size(); ++i) store[i] = static_cast<double>(i % 100000) * 1.37 - 5000;
  std::vector<std::int16_t> flags(127, 0), map(20);
  for (int c = 0; c < 20; ++c) map[static_cast<size_t>(c)] = static_cast<std::int16_t>(c + 1);
  for (int r = 10; r < 127; r += 10) flags[static_cast<size_t>(r)] = 1;
  grid::FakeSpread g(41, 128);
  for (auto _ : state) {
    g.ClearPastes();
    std::int16_t r = kvutil32::LOADSPREAD(&g, 1, store.data(), 127, 190, 127, 20, 8, 2, flags.data(), map.data(), 0);
    if (r == -1 || r == 1) {
      state.SkipWithError("the fill was refused");
      break;
    }
  }
}
BENCHMARK(BM_LoadSpreadWorksheet);
