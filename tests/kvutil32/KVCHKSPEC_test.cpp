#include "kvutil32_fixture.h"

TEST_F(KvUtil32Test, OnlyACompleteCurrentIdentifierIsCurrent) {
  struct Case { const char* id; int current; };
  const Case cases[] = {
      {"AL16.1", 1},       {"NYSTATE14.3", 1},   {"ND-1-NR17.2", 1},  {"MDALLEG-17.3", 1},
      {"WY87.1", 1},       {"WI-NR17.3", 1},     {"IAONR17.1", 1},    {"AL-NR15.1", 1},
      {"AL16.2", 0},       {"al16.1", 0},        {" AL16.1", 0},      {"AL16.1 ", 0},
      {"AL", 0},           {"16.1", 0},          {"L16.1", 0},        {"NR17.3", 0},
      // neither the empty identifier nor two identifiers joined by a bar are a specification
      {"", 0},             {"AL16.1|AK87.1", 0}, {"|", 0},            {"||", 0},
      {"AL16.1AL16.1AL16.1", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(kvutil32::CHKSPEC(c.id), c.current) << '"' << c.id << '"';
}
