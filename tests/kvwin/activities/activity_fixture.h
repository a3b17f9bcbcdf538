#pragma once
// The model with the message file loaded and the K-1 lines laid out from it as at start-up, and
// the K-1 blocks empty.
#include <string>

#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1ROWS.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVMSGFILE.h"
#include "tests/kvwin/model/model_fixture.h"

class Activity_Fixture : public Model_Fixture {
 protected:
  void SetUp() override {
    Model_Fixture::SetUp();
    gMessageFile = std::string(KV_TEST_BIN_DIR) + "/KVWINMSG.RND";
    Load_Message_File();
    Init_K1_Row_Titles(2);
    Clear_K1_Posting_Tables();
    gK1Blocks.Erase();
  }
  void TearDown() override {
    Clear_K1_Posting_Tables();
    Reset_Message_File();
    Model_Fixture::TearDown();
  }
};
