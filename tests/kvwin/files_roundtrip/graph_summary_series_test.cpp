// A user series of the graph on the summary report: the Graph Data dialog offers the summary among
// its worksheets, the plan with that series is saved with Save As and opened with File Open in a
// new program, where the series is there again on the same row.
#include <gtest/gtest.h>

#include "kvwin/graph/KVGRAPH.h"
#include "kvwin/print/KVPRTSET.h"
#include "tests/kvwin/files_roundtrip/reopened_plan.h"

namespace {

TEST(Graph_Summary_Series, APlanWithASummaryReportSeriesOpensAgainWithItsSeries) {
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/GRAPHSUM.KV";
  // In a new program: the summary report and its first row the dialog lists taken as user series
  // 1 and kept with the dialog's OK, the plan saved.
  const std::string built = new_program::In_New_Program([&]() -> std::string {
    basic::Int16 summary = 0;
    for (const auto& [ws, title] : Graph_Worksheets_On_Offer())
      if (ws == -1) summary = ws;
    if (summary != -1) return "#failed\nthe summary report is not on offer\n";
    const auto rows = Graph_Rows_Of(summary);
    if (rows.empty()) return "#failed\nno row of the summary report is on offer\n";
    Graph_Data_Values v = Graph_Data_From_Settings();
    v.series = static_cast<basic::Int16>(v.series | (1 << 11));
    v.ws[1] = summary;
    v.row[1] = rows.front().first;
    if (!Apply_Graph_Data(v)) return "#failed\nthe series was not kept\n";
    new_program::Save_As(path);
    if (gClientFile != path) return "#failed\nSave As did not name the plan\n";
    return new_program::Tables_Text();
  });
  ASSERT_EQ(new_program::Failure_Of(built), "") << built;
  ASSERT_NE(built.find("gGraphWsNums"), std::string::npos);
  EXPECT_EQ(reopened_plan::Differences(built, path, {"gGraphSeries", "gGraphWsNums", "gGraphRows"}), "");
}

}  // namespace
