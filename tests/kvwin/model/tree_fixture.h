#pragma once
// The worksheet model after a plan reset, with the worksheet windows, the worksheet list, the
// remote links and the activity helpers in their in-memory forms, and the undo pool, notes and
// activation switches cleared. Plans get their columns through plan().
#include <memory>
#include <string>
#include <vector>

#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/common/KVUTIL32.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/letter/KVLETMNT.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/partners/KVXLAUTO.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/model/KVNEIGHB.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/model/KVSTATES.h"
#include "kvwin/model/KVUNDO.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "platform/grid/FakeSpread.h"
#include "tests/kvwin/model/model_fixture.h"

// A worksheet window over an in-memory grid; text widths are one unit per character.
class Fake_Window : public Ws_Window {
 public:
  explicit Fake_Window(basic::Int16 worksheet, basic::Int32 cols = 41, basic::Int32 rows = 128)
      : spread_(cols, rows), caseline_(cols, 2) {
    spread_.set_Tag(basic::CStr(worksheet));
  }
  grid::Spread& Spread() override { return spread_; }
  grid::Spread& CASELINE() override { return caseline_; }
  double Text_Width(const std::string& text) override { return static_cast<double>(text.size()); }
  grid::FakeSpread& grid() { return spread_; }
  grid::FakeSpread& caseline() { return caseline_; }

 private:
  grid::FakeSpread spread_, caseline_;
};

class Tree_Fixture : public Model_Fixture {
 protected:
  void SetUp() override {
    Model_Fixture::SetUp();
    kvutil32::Set_Library_Path(std::string(KV_TEST_BIN_DIR) + "/libkvutil32.so");
    Reset_Ws_Windows();
    Reset_Worksheet_List();
    Reset_Remote_Links();
    Reset_Activity_Views();
    gLetterLinkRowDeletes.clear();
    Erase_Notes();
    gUndoRecords = basic::Array1<Undo_Record>();
    gUndoListRows = basic::Array1<basic::Int16>();
    Reset_Undo_List();
    gUndoNoShift = gUndoRestoring = 0;
    gRequiredWorksheets.clear();
    gStandardWorksheets.clear();
    gActivationCheckOnly = gActivatingOnce = gRemoteLinksHit = 0;
    gLoadingClientFile = gMergeMode = gPlainFileMode = 0;
    gSkipActivityParents = 0;
    gFoundActivityItem.Erase();
    gAffectedWorksheets.Clear();
    gShownRowMarks.clear();
    gSpecSlot = 1;
    for (basic::Int16 w = 1; w <= 714; ++w) gWorksheetInUse(w) = 1;
    gCurrentWorksheet = 1;
    saved_row_start_ = gRowStart;
    saved_row_captions_ = gRowCaptions;
  }
  void TearDown() override {
    gRowStart = saved_row_start_;  // the caption tables may be shared by the whole test program
    gRowCaptions = saved_row_captions_;
    Reset_Ws_Windows();
    windows_.clear();
    Model_Fixture::TearDown();
  }
  // A plan of one case and the given number of years.
  static void plan(basic::Int16 years, basic::Int16 cases = 1) {
    gNumYears = years;
    gNumCases = cases;
    Set_Column_Numbering();
  }
  // Opens a window on a worksheet and returns it.
  Fake_Window& open_window(basic::Int16 worksheet, const Window_Record& record = {}) {
    windows_.push_back(std::make_unique<Fake_Window>(worksheet));
    Open_Ws_Window_Form(windows_.back().get(), worksheet, record);
    return *windows_.back();
  }
  static bool in_use(basic::Int16 ws) { return gWorksheetInUse(ws) < 0; }
  // The row mark last shown for a row, "" when none.
  static std::string mark(basic::Int16 ws, basic::Int16 row) {
    auto it = gShownRowMarks.find({ws, row});
    return it == gShownRowMarks.end() ? "" : it->second;
  }
  // A custom subworksheet opened by a row of a worksheet, with its record stored.
  static void add_custom(basic::Int16 parent, basic::Int16 row, basic::Int16 sub) {
    gWsFeedPairs(parent).Append(row, sub);
    gCustomWsRecords(sub - gFirstCustomWs + 1).InUse = -1;
    gWorksheetInUse(sub) = 1;
    gWorksheetRowCount(sub) = 5;
  }
  std::vector<std::unique_ptr<Fake_Window>> windows_;
  basic::Array1<basic::Int16> saved_row_start_;
  basic::Array1<std::string> saved_row_captions_;
};
