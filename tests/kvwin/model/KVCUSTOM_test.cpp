// Custom subworksheet records: copies into and out of the display slot, inherited not-applicable
// and greyed columns, the owner of a subworksheet, merged totals and the state flag.
#include "tests/kvwin/model/model_fixture.h"

namespace {

class Custom : public Model_Fixture {
 protected:
  static Custom_Ws_Record& rec(Int16 ws) { return gCustomWsRecords(ws - 714); }
};

TEST_F(Custom, AnErasedRecordShowsBlankTitledInputRows) {
  rec(715).RowType(4) = rtHeading;
  Load_Custom_Ws_Slot(715, true);
  for (Int16 r = 1; r <= 52; ++r) {
    EXPECT_EQ(gRowTypes(2, r), r == 4 ? rtHeading : 0);
    EXPECT_EQ(gDynamicRowTitles(r), r == 4 ? "" : " ") << r;
    for (Int16 c = 1; c <= 20; ++c) ASSERT_EQ(gCellValues(2, r, c), 0);
  }
}

TEST_F(Custom, RoundTripThroughTheDisplaySlot) {
  Custom_Ws_Record& r = rec(720);
  r.InUse = basic::True;
  r.Caption(1) = "Rental one                          ";
  r.RowType(1) = rtPlainInput;
  r.Value(1, 1) = 100;
  r.Value(1, 20) = -5.25;
  r.Value(2, 3) = basic::NotApplicableMark;
  Load_Custom_Ws_Slot(720, true);
  EXPECT_EQ(gDynamicRowTitles(1), "Rental one");
  EXPECT_EQ(gRowTypes(2, 1), rtPlainInput);
  EXPECT_EQ(gCellValues(2, 1, 20), -5.25);
  // A stored marker shows as 0 unless the column is inherited as not applicable.
  EXPECT_EQ(gCellValues(2, 2, 3), 0);
  // Edits in the slot go back into the record, a marker as 0 (the marks a subworksheet shows are
  // its parent row's, given again each time it is shown); the in-use flag is not touched.
  gDynamicRowTitles(2) = "A caption that is much longer than thirty-six characters";
  gCellValues(2, 2, 4) = basic::BlankMark;
  gRowTypes(2, 2) = rtChoice;
  r.InUse = 0;
  Load_Custom_Ws_Slot(720, false);
  EXPECT_EQ(r.Caption(1), "Rental one                          ");
  EXPECT_EQ(r.Caption(2), "A caption that is much longer than t");
  EXPECT_EQ(r.Value(2, 4), 0);
  EXPECT_EQ(r.Value(2, 3), 0);
  EXPECT_EQ(r.RowType(2), rtChoice);
  EXPECT_EQ(r.InUse, 0);
}

TEST_F(Custom, ScratchRecordStoreAndFetch) {
  Int16 row = 3, col = 2, unused = 0, write = 0, read = 1;
  std::string caption = "Short";
  Scratch_Row_Caption(row, caption, write);
  Int16 type = rtPlainInput;
  Scratch_Row_Type(row, unused, type, write);
  double v = 7.5;
  Scratch_Cell_Value(row, col, v, write);
  gCustomWsScratch.InUse = 0;
  Int16 ws = 730;
  Store_Custom_Ws_Record(ws);
  EXPECT_EQ(rec(730).InUse, -1);
  EXPECT_EQ(rec(730).Caption(3), "Short" + std::string(31, ' '));
  Clear_Custom_Ws_Scratch();
  EXPECT_EQ(gCustomWsScratch.Caption(3), std::string(36, '\0'));
  EXPECT_EQ(gCustomWsScratch.InUse, 0);
  Fetch_Custom_Ws_Record(ws);
  std::string back;
  Scratch_Row_Caption(row, back, read);
  EXPECT_EQ(back.size(), 36u);
  double v2 = 0;
  Scratch_Cell_Value(row, col, v2, read);
  EXPECT_EQ(v2, 7.5);
  EXPECT_EQ(gCustomWsScratch.InUse, -1);
}

TEST_F(Custom, ANumberOutsideTheCustomRangeIsReportedWithItsAddress) {
  Load_Custom_Ws_Slot(814, true);
  EXPECT_EQ(reports(), 0);
  Load_Custom_Ws_Slot(600, true);
  EXPECT_EQ(reports(), 1);
  EXPECT_EQ(log_text().rfind(" 600-1-114 0 0\r\n", 0), 0u) << log_text();
}

// An address out of range met while a print job runs (the subworksheet printer loads the display
// slot, the body reads cells): the address goes into the error log, while the job's output device,
// its flags, its device error and its report file on file number 1 are as they were when the
// error is reported; the report file holds only what the job wrote.
TEST_F(Custom, AnAddressOutOfRangeDuringAPrintJobLeavesTheJobsDeviceAndFileAlone) {
  struct Seen {
    Int16 printer = 0, preview = 0, to_file = 0, device_error = 0;
    bool report_open = false;
  };
  const struct {
    const char* what;
    void (*fault)();
    const char* address;
    Int16 printer, preview, to_file, device_error;
  } kCases[] = {
      {"a subworksheet number outside the custom range, printing to the printer",
       [] { Load_Custom_Ws_Slot(600, true); }, " 600-1-114 0 0", -1, 0, 0, 0},
      {"the same while the preview renders", [] { Load_Custom_Ws_Slot(600, true); }, " 600-1-114 0 0", 0, -1, 0, 0},
      {"a cell outside its worksheet, printing to a text file with a device error recorded",
       [] {
         double v = 0;
         Get_Cell_Value(715, 53, 1, v);
       },
       " 715 53 1", 0, 0, -1, 61},
  };
  for (const auto& c : kCases) {
    boxes_.clear();
    gReportingError = 0;
    std::filesystem::remove(Error_Log_Path());
    const std::string report = path("REPORT.txt");
    File_Open_Output(1, report);
    ASSERT_EQ(File_Write_Line(1, "Federal Main Worksheet"), 0) << c.what;
    gOutToPrinter = c.printer;
    gOutToPreview = c.preview;
    gOutToFile = c.to_file;
    gLastDevError = c.device_error;
    Seen seen;
    Error_Reporter_Hooks().show_box = [&](const std::string& title, const std::string& text) {
      boxes_.push_back(title + "|" + text);
      seen = {gOutToPrinter, gOutToPreview, gOutToFile, gLastDevError, File_Is_Open(1)};
    };
    c.fault();
    EXPECT_EQ(reports(), 1) << c.what;
    EXPECT_EQ(seen.printer, c.printer) << c.what;
    EXPECT_EQ(seen.preview, c.preview) << c.what;
    EXPECT_EQ(seen.to_file, c.to_file) << c.what;
    EXPECT_EQ(seen.device_error, c.device_error) << c.what;
    EXPECT_TRUE(seen.report_open) << c.what << ": the job's report file is still open";
    EXPECT_EQ(log_text().rfind(std::string(c.address) + "\r\n", 0), 0u) << c.what << "\n" << log_text();
    File_Close(1);
    EXPECT_EQ(read_all(report), "Federal Main Worksheet\r\n") << c.what;
    gOutToPrinter = gOutToPreview = gOutToFile = 0;
    gLastDevError = 0;
  }
}

TEST_F(Custom, InheritedMarksFollowTheOpeningRowUpTheChain) {
  plan(1, 4);
  gWsFeedPairs(1).Append(12, 715);
  gWsFeedPairs(715).Append(2, 716);
  Put_Cell_Value(1, 12, 3, basic::NotApplicableMark);
  Put_Cell_Value(1, 12, 4, basic::BlankMark);
  rec(716).Value(1, 3) = 9;
  Load_Custom_Ws_Slot(716, true);
  EXPECT_TRUE(basic::Is_NA(gCellValues(2, 1, 3)));
  EXPECT_TRUE(basic::Is_Blank_Mark(gCellValues(2, 1, 4)));
  EXPECT_EQ(gCellValues(2, 1, 1), 0);
  Int16 ow = 0, orow = 0, k1 = 0;
  Find_Custom_Ws_Owner(716, ow, orow, k1);
  EXPECT_EQ(ow, 715);
  EXPECT_EQ(orow, 2);
  // Shown without inherited marks.
  gSkipCustomNaMarks = basic::True;
  Load_Custom_Ws_Slot(716, true);
  EXPECT_EQ(gCellValues(2, 1, 3), 9);
}

TEST_F(Custom, K1RowCodesDecideByTaxYear) {
  plan(1, 4, 2003);  // 2003 to 2006
  setup_k1_lines();
  gK1RowCodes = "xB";  // K-1 worksheet row 2 (line 1) has the code B
  gItemPaths(1).Append(2, 740);
  struct Case { char code; std::vector<Int16> na; };
  for (const auto& c : {Case{'B', {-1, -1, 0, 0}}, Case{'E', {0, -1, -1, -1}}, Case{'F', {-1, -1, 0, 0}},
                        Case{'Z', {0, 0, 0, 0}}}) {
    gK1RowCodes[1] = c.code;
    basic::Array1<Int16> na{{1, 20}}, grey{{1, 20}};
    Custom_Ws_NA_Columns(740, na, grey);
    for (Int16 col = 1; col <= 4; ++col) EXPECT_EQ(na(col), c.na[col - 1]) << c.code << col;
  }
  Int16 ow = 0, orow = 0, k1 = 0;
  Find_Custom_Ws_Owner(740, ow, orow, k1);
  EXPECT_EQ(ow, 5);  // K-1 line 1 posts into worksheet 5 row 22
  EXPECT_EQ(orow, 22);
  EXPECT_EQ(k1, 2);
}

TEST_F(Custom, AColumnWithoutAYear) {
  gK1RowCodes = "xB";
  setup_k1_lines();
  gItemPaths(1).Append(2, 741);
  gColumnYears(1) = 0;
  basic::Array1<Int16> na{{1, 20}}, grey{{1, 20}};
  Custom_Ws_NA_Columns(741, na, grey);
  EXPECT_EQ(na(1), 0);
  gK1RowCodes[1] = 'F';
  Custom_Ws_NA_Columns(741, na, grey);
  EXPECT_EQ(na(1), -1);
}

TEST_F(Custom, TwoCustomSubworksheetsThatOpenEachOtherInheritNoMarks) {
  plan(1, 3);
  gWsFeedPairs(730).Append(1, 731);
  gWsFeedPairs(731).Append(1, 730);
  basic::Array1<Int16> na{{1, 20}}, grey{{1, 20}};
  Custom_Ws_NA_Columns(730, na, grey);
  for (Int16 col = 1; col <= 3; ++col) EXPECT_EQ(na(col), 0) << col;
}

TEST_F(Custom, MergedTotals) {
  plan(1, 5);
  gWsFeedPairs(1).Append(2, 715);
  gWorksheetRowCount(715) = 6;
  rec(715).RowType(5) = rtHeading;  // the row before the last takes the merged amount
  rec(715).Value(6, 3) = basic::NotApplicableMark;
  std::vector<Int16> rebuilt;
  Custom_Ws_Service_Hooks().rebuild_window_of = [&](Int16 w) { rebuilt.push_back(w); };
  Int16 ws = 1, row = 2, refused = 0, single = 0;
  double v = 250;
  Set_Custom_Subws_Total(ws, row, v, refused, single);
  EXPECT_EQ(refused, 0);
  // The "Merged Amount" row goes in at the blank row, which moves down with the total.
  ASSERT_EQ(gWorksheetRowCount(715), 7);
  EXPECT_EQ(rec(715).Caption(5).substr(0, 13), "Merged Amount");
  EXPECT_EQ(rec(715).RowType(6), rtHeading);
  for (Int16 c = 1; c <= 5; ++c) EXPECT_EQ(rec(715).Value(5, c), (c == 2 || c == 4) ? 250 : 0) << c;
  EXPECT_EQ(rebuilt, std::vector<Int16>{715});
  single = basic::True;
  v = 7;
  Set_Custom_Subws_Total(ws, row, v, refused, single);
  ASSERT_EQ(gWorksheetRowCount(715), 8);
  EXPECT_EQ(rec(715).Value(6, 1), 7);
  EXPECT_EQ(rec(715).Value(5, 1), 0);
  // Refused when the row before the total is not a heading: message 786, nothing stored.
  rec(715).RowType(7) = 0;
  single = 0;
  v = 1;
  Set_Custom_Subws_Total(ws, row, v, refused, single);
  EXPECT_EQ(refused, -1);
  EXPECT_EQ(messages(), std::vector<Int16>{786});
  EXPECT_EQ(gWorksheetRowCount(715), 8);
  EXPECT_EQ(rec(715).Value(5, 2), 250);
  // A row that opens a built-in worksheet, or none, changes nothing.
  refused = 0;
  row = 3;
  Set_Custom_Subws_Total(ws, row, v, refused, single);
  row = 6;
  Set_Custom_Subws_Total(ws, row, v, refused, single);
  EXPECT_EQ(rebuilt.size(), 2u);  // the two stored totals only
}

TEST_F(Custom, StateFlag) {
  Int16 flag = 1;
  Set_Custom_Ws_State(flag);
  EXPECT_EQ(gCustomWsState, 0);
  flag = 0;
  for (Int16 w = 715; w <= 814; ++w) gWorksheetInUse(w) = 0;
  Set_Custom_Ws_State(flag);
  EXPECT_EQ(gCustomWsState, 2);
  gWorksheetInUse(800) = 1;
  Set_Custom_Ws_State(flag);
  EXPECT_EQ(gCustomWsState, 1);
}

}  // namespace
