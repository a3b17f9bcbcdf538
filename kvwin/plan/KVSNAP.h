#pragma once
// A copy of everything an assumption change may move (values, row types, worksheets in use, custom
// subworksheets, activity and K-1 amounts, notes, links, lots, column and case flags, case titles
// and the plan's structure globals), taken before the first data move and put back when the user
// refuses a later question, so that a refused or cancelled change leaves the plan as it was.

#include <memory>

struct Plan_Snapshot_Data;

class Plan_Snapshot {
 public:
  Plan_Snapshot();
  ~Plan_Snapshot();
  Plan_Snapshot(const Plan_Snapshot&) = delete;
  Plan_Snapshot& operator=(const Plan_Snapshot&) = delete;
  void Take();
  bool Taken() const;
  void Put_Back();

 private:
  std::unique_ptr<Plan_Snapshot_Data> data_;
};
