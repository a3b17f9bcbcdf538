#include "kvwin/links/KVVIRLNK.h"

#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVLABELS.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/links/KVCOPYLINK.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVRELINK.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/model/KVROWTST.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVCLIP.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVREFRESH.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/worksheet/frmWsTemplate.h"

using basic::Int16;

namespace {

Int16 Upper_Bound() { return static_cast<Int16>(gViruruzLinks.empty() ? 0 : gViruruzLinks.size() - 1); }

// The cell text of a value by its row type.
std::string By_Row_Type(Int16 ws, Int16 row, Int16 type, double v) {
  switch (type) {
    case 3:
    case 4:
      return " ";
    case 5:
    case 11:
      return Choice_Text(ws, row, v);
    case 8:
      return Date_Value_To_Text(v);
    default:
      return Format_Cell_Text(type, v, gNumberFormat);
  }
}

// A heading cell: what row 1 of the main worksheet window's grid shows at display position p.
std::string Heading_Text(const Viruruz_Link& link, Int16 p, bool spec) {
  std::string text;
  if (!spec) {
    if (frmWsTemplate* form = Ws_Form(1)) form->Spread().GetText(p + 1, 1, text);
    text = Replace_All(basic::RTrim(Trim_Nul(text)), gCrLf, " ");
    if (gMultiNonresident != 0 && p > 1 && p < gColumnCount && text.size() >= 6) {
      std::string tail = text.substr(text.size() - 6);
      std::erase(tail, ' ');
      text = text.substr(0, text.size() - 6) + tail;
    } else if (gMultiNonresident != 0 && p == 1) {
      text = Double_Occurrences(text, '&', 0);
    }
  }
  const Int16 last = gColumnDisplayPos(link.Right_Col);
  if (p == 0 && link.Bottom_Row == gWorksheetRowCount(link.Worksheet) && last == gColumnCount) {
    const std::string title = basic::RTrim(Trim_Nul(Worksheet_Title_With_Item(link.Worksheet, link.Item)));
    if (!title.empty()) text = text.empty() ? title : text + ": " + title;
  }
  return text.empty() ? " " : text;
}

// A value cell of the activity item worksheet (84): slot n, K items of activity a.
std::string Activity_Cell(Int16 r, Int16 p, Int16 c, Int16 type, Int16 n, Int16 k) {
  // A link kept for an item slot that holds no activity (a plan file of someone else's, say) has
  // nothing to serve there.
  if (n < gItemActivity.LBound() || n > gItemActivity.UBound()) return "";
  const Int16 a = gItemActivity(n);
  if (a < gItemColumnCodes.LBound(1) || a > gItemColumnCodes.UBound(1)) return "";
  const Int16 last_slot = static_cast<Int16>(n + k - 1);
  if (last_slot > gActivityValues.UBound(1) || n < gActivityValues.LBound(1)) return "";
  auto formatted = [&](double v) { return Format_Cell_Text(type, v, gNumberFormat); };
  if (r == 1) return formatted(0);
  if (r == 2 || r == 5) return " ";
  if (r == 3) return gItemColumnCodes(a, c) == 2 ? "Yes" : "No";
  if (r == 4) return formatted(gItemStore187(a, gWorksheetRowCount(187), c));  // the column's own, in any layout
  const int line = r - 5;
  if (line <= 10 * k) {
    const Int16 slot = static_cast<Int16>(n + (r - 6) / 10);
    const int s = (r - 6) % 10 + 1;
    if (s <= 3 || s == 10) return " ";
    if (s <= 7) return formatted(gActivityValues(slot, static_cast<Int16>(s - 3), c));
    return formatted(gActivityItemAmounts(slot, static_cast<Int16>(s - 8), c));  // kinds 0 and 1
  }
  // The activity's results below its items (parts 0 and 1 of the results).
  if (k == 12) return formatted(gActivityResults(a, static_cast<Int16>(line == 121 ? 0 : 1), c));
  const int t = line - 10 * k;
  if (t >= 1 && t <= 4) return " ";
  if (t == 5 || t == 11) return formatted(gActivityResults(a, 0, c));
  if (t == 6) return formatted(gActivityResults(a, 1, c));
  return "";
}

std::string Value_Cell(const Viruruz_Link& link, Int16 r, Int16 p, Int16 c, Int16 type, bool spec, Int16 n, Int16 k) {
  const Int16 w = link.Worksheet;
  if (gCalcsOn == 0 && (type == 1 || type == 12 || Is_First_Year_Only_Cell(w, r, c) != 0)) return " ";
  if (w == -3 || w == 44 || spec) return "";
  if (w == 30) {
    const Int16 index = gBatchIndex(r);
    const Int16 target_ws = static_cast<Int16>(index & 0xFF);
    const Int16 target_row = static_cast<Int16>(index / 256);
    if (target_row == 0) return " ";
    return By_Row_Type(target_ws, target_row, type, gCellValues(target_ws, target_row, c));
  }
  if (w == -1) return By_Row_Type(w, r, type, gSummaryValues(r, c));
  if (w == 64) {
    if (r == 1) return " ";
    return By_Row_Type(w, r, type, gK1Blocks(gActivityK1Block(link.Item), c, static_cast<Int16>(r - 1)));
  }
  if (w == 84) return Activity_Cell(r, p, c, type, n, k);
  // The cell store's accessor reads a custom subworksheet from its own record (a plan column beyond
  // the record's 20 reads as 0) and any other worksheet from the cell table.
  return By_Row_Type(w, r, type, Cell_Value(w, r, c));
}

}  // namespace

std::string Viruruz_Link_Text(Int16 index, std::string* kinds) {
  if (kinds) kinds->clear();
  return Trap(std::string(), [&]() -> std::string {
    // 1.
    if (index < 1 || index > Upper_Bound() || gViruruzLinks[index].Active != -1) return "";
    const Viruruz_Link link = gViruruzLinks[index];
    // 3.
    const Int16 w = link.Worksheet;
    const bool spec = Is_Res_Spec_Ws(w) != 0 || Is_Nonres_Spec_Ws(w) != 0;
    // 5.
    Int16 n = 0, k = 1;
    if (w == 84) {
      n = static_cast<Int16>(link.Item - 213);
      if (n >= gItemActivity.LBound() && n <= gItemActivity.UBound())
        while (n + k <= gItemActivity.UBound() && gItemActivity(static_cast<Int16>(n + k)) == gItemActivity(n)) ++k;
    }
    // 6.
    const Int16 first = gColumnDisplayPos(link.Left_Col), last = gColumnDisplayPos(link.Right_Col);
    std::string text, kind;
    for (Int16 r = link.Top_Row; r <= link.Bottom_Row; ++r) {
      Int16 type = 0;
      if (r > 0) {
        if (w == 30) {
          const Int16 entry = gBatchIndex(r);
          if (entry / 256 != 0) type = Row_Type_Of(static_cast<Int16>(entry & 0xFF), static_cast<Int16>(entry / 256));
        } else {
          type = Row_Type_Of(w, r);
        }
      }
      for (Int16 p = first; p <= last; ++p) {
        const Int16 c = gColumnMap(p);
        if (r == 0) {
          text += Heading_Text(link, p, spec);
          kind += 'T';
        } else if (p == 0) {
          std::string item_part, name_part;
          text += Row_Label(w, link.Item, r, item_part, name_part);
          kind += 'T';
        } else {
          text += Value_Cell(link, r, p, c, type, spec, n, k);
          // A choice, a date and the activity's Yes/No line are texts; every other cell an amount.
          const bool is_text = type == 5 || type == 11 || type == 8 || (w == 84 && r == 3);
          kind += is_text ? 'T' : 'N';
        }
        if (p != last) text += '\t';
      }
      if (r != link.Bottom_Row) {
        text += gCrLf;
        kind += gCrLf;
      }
    }
    if (kinds) *kinds = kind;
    // 7.
    if (basic::UCase(link.Destination).rfind("QPW", 0) == 0) text = Remove_Commas(text);
    return text;
  });
}

// Takes the first free or provisional record; a copy that is never pasted leaves the counter
// as it was, so the next copy offers the same number again.
void Add_Viruruz_Link(Int16 worksheet, Int16 item, Int16 top_row, Int16 left_col, Int16 bottom_row, Int16 right_col,
                      Int16& link, Int16& failed) {
  failed = 0;
  try {
    // 1.
    if (gViruruzLinks.empty()) gViruruzLinks.resize(1);
    const Int16 n = Upper_Bound();
    Int16 i = 1;
    while (i <= n && gViruruzLinks[i].Active != 0) ++i;
    // 2.
    if (gLastLinkNumber >= 32767) {  // no number is left to offer
      Show_Message(647, "");
      failed = basic::True;
      return;
    }
    link = static_cast<Int16>(gLastLinkNumber + 1);
    // 3.
    if (i > n) gViruruzLinks.resize(static_cast<size_t>(i) + 1);
    // 4.
    Viruruz_Link& r = gViruruzLinks[i];
    r = Viruruz_Link{};
    r.Worksheet = worksheet;
    r.Item = item;
    r.Top_Row = top_row;
    r.Left_Col = left_col;
    r.Bottom_Row = bottom_row;
    r.Right_Col = right_col;
    r.Link_Number = link;
    r.Active = 0;
  } catch (const std::bad_alloc&) {
    // 5.
    Show_Message(647, "");
    failed = basic::True;
  } catch (const basic::RuntimeError& e) {
    if (e.number() == basic::errOutOfMemory) {
      Show_Message(647, "");
      failed = basic::True;
      return;
    }
    Report_Runtime_Error(e);
  }
}

void Delete_Viruruz_Link(Int16 index) {
  Trap_Void([&] {
    if (index < 1 || index > Upper_Bound()) return;
    // 1.
    Viruruz_Link& r = gViruruzLinks[index];
    r.Active = 0;
    r.Link_Number = 0;
    // 2.
    const auto bar = r.Destination.find('|');
    const std::string app = bar == std::string::npos ? std::string() : basic::UCase(r.Destination.substr(0, bar));
    auto begins = [&](const std::string& s) { return basic::UCase(s).compare(0, app.size(), app) == 0; };
    // 3.
    for (Int16 j = 1; j <= Upper_Bound(); ++j)
      if (j != index && gViruruzLinks[j].Active != 0 && begins(gViruruzLinks[j].Destination)) return;
    for (size_t j = 1; j < gRemoteLinks.size(); ++j)
      if (gRemoteLinks[j].Deleted == 0 && begins(gRemoteLinks[j].Source)) return;
    // 4.
    Clear_Partner_File(app);
  });
}

void Viruruz_Links_Message() {
  Trap_Void([] {
    for (Int16 i = 1; i <= Upper_Bound(); ++i)
      if (gViruruzLinks[i].Active != 0) {
        Show_Message(747, "");
        return;
      }
    Show_Message(748, "");
  });
}
