#include <dlfcn.h>

#include "kvutil32_fixture.h"

namespace {
struct Position { int ws, row; };
Position Renumber(int revision, int ws, int row) {
  std::int16_t nws = -999, nrow = -999;
  std::int16_t r = kvutil32::GETNEWNR(static_cast<std::int16_t>(revision), static_cast<std::int16_t>(ws),
                                      static_cast<std::int16_t>(row), nws, nrow);
  EXPECT_EQ(r, nrow);
  return {nws, nrow};
}
}  // namespace

TEST_F(KvUtil32Test, RowsTravelThroughEveryLaterLayout) {
  struct Case { int revision, ws, row, new_ws, new_row; };
  const Case cases[] = {
      {0, 5, 7, 5, 7},
      // the last step alone
      {84, 7, 19, 7, 22}, {84, 7, 20, 7, 19}, {84, 7, 21, 7, 23}, {84, 7, 43, 7, 45}, {84, 7, 44, 7, 44},
      {84, -1, 31, -1, 32},
      // through steps 1, 13, 67 and 72
      {1, 4, 6, 84, 12},
      {16, 18, 5, 100, 5}, {17, 18, 5, 100, 5}, {18, 18, 5, 18, 5}, {17, 18, 19, 18, 1},
      {3, 32, 3, 88, 2}, {5, 32, 3, 88, 2}, {6, 32, 3, 32, 2}, {1, 32, 3, 32, 13},
      {11, 89, 5, 93, 13}, {12, 89, 5, 89, 5},
      {21, 34, 3, 84, 42}, {21, 34, 4, 84, 42},
      {66, 149, 14, 84, 47}, {66, 149, 15, 149, 10},
      // positions no step names
      {1, 0, 0, 0, 0}, {1, 5, -3, 5, -3}, {1, 214, 5, 214, 5}, {1, 715, 3, 715, 3},
  };
  for (const Case& c : cases) {
    Position p = Renumber(c.revision, c.ws, c.row);
    EXPECT_EQ(p.ws, c.new_ws) << c.revision << " " << c.ws << ":" << c.row;
    EXPECT_EQ(p.row, c.new_row) << c.revision << " " << c.ws << ":" << c.row;
  }
}

TEST_F(KvUtil32Test, RevisionOutsideTheTableIsReturnedAndLeavesTheOutputs) {
  for (int revision : {85, -1, 1000}) {
    std::int16_t ws = 11, row = 22;
    EXPECT_EQ(kvutil32::GETNEWNR(static_cast<std::int16_t>(revision), 4, 6, ws, row), revision);
    EXPECT_EQ(ws, 11);
    EXPECT_EQ(row, 22);
  }
}

TEST_F(KvUtil32Test, OnlyTheLowWordOfEachArgumentCounts) {
  void* h = dlopen(kvutil32::Library_Path().c_str(), RTLD_NOW | RTLD_LOCAL);
  auto* f = reinterpret_cast<GETNEWNR_fn*>(dlsym(h, "GETNEWNR"));
  ASSERT_NE(f, nullptr);
  std::int16_t ws = 0, row = 0;
  EXPECT_EQ(f(0x70000 + 1, 0x30000 + 4, 0x50000 + 6, &ws, &row), 12);
  EXPECT_EQ(ws, 84);
  EXPECT_EQ(f(0x10000 + 84, static_cast<std::int32_t>(0xFFFF0000u | 0xFFFF), 31, &ws, &row), 32);
  EXPECT_EQ(ws, -1);
  dlclose(h);
}
