// Small conversions of older files.
#include "kvwin/files/KVFILOLD.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kvwin/files/KVFILOAD.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVANNUAL.h"
#include "kvwin/plan/KVPLAN.h"

using basic::Int16;

Int16 gOldItemTypesSeen = 0;
KV_WORKING_STATE(gOldItemTypesSeen);
Int16 gCapGain1997Notice = 0;
KV_WORKING_STATE(gCapGain1997Notice);

namespace {
void Move_Row(Int16 from, Int16 to) {
  Custom_Ws_Record& s = gCustomWsScratch;
  s.RowType(to) = s.RowType(from);
  s.Caption(to) = s.Caption(from);
  for (Int16 c = 1; c <= std::min<Int16>(gColumnCount, 20); ++c) s.Value(to, c) = s.Value(from, c);
}
void Reset_Row(Int16 row, Int16 type) {
  Custom_Ws_Record& s = gCustomWsScratch;
  s.RowType(row) = type;
  s.Caption(row) = std::string(36, ' ');
  for (Int16 c = 1; c <= 20; ++c) s.Value(row, c) = 0;
}
}  // namespace

bool Convert_1994_Rows(Int16 subworksheet, Int16 lines, Int16& rows, std::vector<Int16>& row_now) {
  const Int16 n = rows;
  row_now.assign(static_cast<size_t>(std::max<Int16>(n, 0)) + 1, 0);
  for (Int16 row = 1; row <= n; ++row) row_now[static_cast<size_t>(row)] = row;
  if (gFileFirstLine.find("1994.2") == std::string::npos || n < 2) return false;
  Custom_Ws_Record& s = gCustomWsScratch;
  const bool annual = gAnnualizationAnalysis != 0;
  // 2. A subworksheet of 50 rows of an annualization plan whose amounts are not spread over the
  // periods: rows 17 and 18 become headings and row 19, the last of the rows that version held,
  // its total. The rows past it were dropped: the subworksheet ends there. A row of the three that
  // holds an entry (a caption, an amount, or the total of a deeper subworksheet) keeps it: the
  // total then follows the last such row.
  if (annual && lines == 50 && n >= 19) {
    Int16 w = subworksheet, top = 0, spread = 0;
    Is_Annualized_Worksheet(w, top, spread);
    if (spread == 0) {
      auto holds_entry = [&](Int16 row) {
        const Int16 type = s.RowType(row);
        if (type == 2 || type == 7 || type == 10) return true;
        if (type != 0 && type != 6 && type != 9) return false;
        if (s.Caption(row).find_first_not_of(std::string(" \0", 2)) != std::string::npos) return true;
        for (Int16 c = 1; c <= std::min<Int16>(gColumnCount, 20); ++c)
          if (s.Value(row, c) != 0) return true;
        return false;
      };
      const Int16 total_row = holds_entry(19) ? Int16(20) : Int16(19);
      for (Int16 row : {Int16(17), Int16(18)})
        if (!holds_entry(row)) Reset_Row(row, 3);
      Reset_Row(total_row, 1);
      std::string total = "Total";
      total.resize(36, ' ');
      s.Caption(total_row) = total;
      for (Int16 row = static_cast<Int16>(total_row + 1); row <= n; ++row) Reset_Row(row, 0);
      for (Int16 row = total_row; row <= n; ++row) row_now[static_cast<size_t>(row)] = total_row;
      rows = total_row;
      return true;
    }
  }
  // 3. The last entry row: up from row n - 1 over calculated rows, not above row 2.
  Int16 b = static_cast<Int16>(n - 1);
  while (b > 2 && s.RowType(b) == 1) --b;
  // 4. The rows that stay at the end: the total, and two annualization rows.
  const Int16 k = annual ? 3 : 1;
  if (n - b <= k) return false;
  Int16 e = static_cast<Int16>(b + 1);
  Int16 m = static_cast<Int16>(n - e - (annual ? 2 : 0));
  // 6. A heading row stays between the entries and the total when there is room.
  Int16 separator = 0;
  if (n - m < (annual ? 52 : 50) && s.RowType(b) != 3) {
    separator = e;
    ++e;
    --m;
  }
  if (m <= 0) return false;
  // 7. The rows from e on move up by m; the freed rows at the end are empty input rows.
  for (Int16 row = e; row + m <= n; ++row) Move_Row(static_cast<Int16>(row + m), row);
  for (Int16 row = e; row <= n; ++row) row_now[static_cast<size_t>(row)] = row < e + m ? e : static_cast<Int16>(row - m);
  for (Int16 row = static_cast<Int16>(n - m + 1); row <= n; ++row) Reset_Row(row, 0);
  const Int16 count = static_cast<Int16>(n - m);
  if (separator) Reset_Row(separator, 3);
  if (!annual) {
    std::string total = "Total";
    total.resize(36, ' ');
    s.Caption(count) = total;
  }
  rows = count;
  return true;
}

bool Convert_1992_Cell_List(Int16 worksheet, Int16 row) {
  if (gFileFirstLine.find("1992.1") == std::string::npos) return false;
  static const std::string kCells =
      "|4,2|4,7|4,15|4,24|5,10|5,14|5,16|5,19|6,7|6,9|6,11|6,16|6,20|6,22|7,20|7,22|"
      "10,6|10,9|10,20|11,17|11,19|11,29|11,31|16,3|16,5|18,6|18,8|18,20|18,22|";
  const std::string key = "|" + std::to_string(worksheet) + "," + std::to_string(row) + "|";
  return kCells.find(key) != std::string::npos;
}

Int16 Old_Row_Move(Int16 t) {
  const float v = gFileVersion;
  Int16 c = t;
  if (v >= 1997.2f) {
    if (v == 1997.2f) {
      if (t == 5) gCapGain1997Notice = basic::True;
      c = t > 5 ? static_cast<Int16>(t - 1) : t;
      if (c > 2) ++c;
    } else if (v == 1997.3f || v == 1997.4f) {
      c = t > 2 ? static_cast<Int16>(t + 1) : t;
    }
  } else {
    static const Int16 kBefore1997[] = {0, 1, 4, 5, 6, 8, 10, 11, 12};
    if (t >= 1 && t <= 8) c = kBefore1997[t];
  }
  if (v < 2005.3f) {
    static const Int16 kBefore2005_3[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15};
    if (c >= 1 && c <= 12) c = kBefore2005_3[c];
  }
  if (c > 2 && c < 12 && c != 6) gOldItemTypesSeen = basic::True;
  return c;
}
