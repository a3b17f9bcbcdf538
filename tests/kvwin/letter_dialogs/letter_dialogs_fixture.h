#pragma once
// A letter editor of its own for the dialogs' rules, with the messages they show recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvwin/common/KVMSG.h"
#include "platform/richtext/richtext.h"

class Letter_Dialogs_Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Record_Shown_Messages(true);
    Shown_Message_Log().clear();
    Shown_Message_Answer() = 1;
  }
  void TearDown() override { Record_Shown_Messages(false); }
  static std::vector<basic::Int16> messages() {
    std::vector<basic::Int16> v;
    for (auto& m : Shown_Message_Log()) v.push_back(m.first);
    return v;
  }
  static std::string parameter_of(basic::Int16 number) {
    for (auto it = Shown_Message_Log().rbegin(); it != Shown_Message_Log().rend(); ++it)
      if (it->first == number) return it->second;
    return "<not shown>";
  }
  // An editor holding the formatted text, its caret at start.
  static void Fill(richtext::Editor& e, const std::string& ftext, int start = 0, int length = 0) {
    e.FText(ftext);
    e.SelStart(start);
    e.SelLength(length);
  }
};
