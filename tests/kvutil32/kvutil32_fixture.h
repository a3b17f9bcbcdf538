#pragma once
// Tests of the utility library call it as the program does: through the binding, which loads the
// library built beside the test programs by name.
#include <gtest/gtest.h>

#include "kvwin/common/KVUTIL32.h"

class KvUtil32Test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { kvutil32::Set_Library_Path(std::string(KV_TEST_BIN_DIR) + "/libkvutil32.so"); }
  void TearDown() override { kvutil32::Set_Hooks(nullptr); }
};
