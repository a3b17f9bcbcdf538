// Workbook automation of the spreadsheet partner.
#include "kvwin/partners/KVXLAUTO.h"

#include <algorithm>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/links/KVRMTLNK.h"
#include "kvwin/model/KVROWTST.h"
#include "kvwin/partners/KVPARTNR.h"
#include "kvwin/partners/KVPRTCMD.h"
#include "kvwin/partners/KVPRTLNK.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "platform/dde/dde.h"
#include "platform/partners/partners.h"

using basic::Int16;
using basic::Int32;

namespace {

void Add_Entry(std::string& text, Int32 number) {
  if (!text.empty()) text += ", ";
  text += "Link(" + std::to_string(number) + ")";
}

bool Is_Excel_Text(const std::string& text) { return basic::UCase(text.substr(0, 5)) == "EXCEL"; }

// The display position a block's right edge moves to, and whether the plan has that many columns.
bool Columns_Available(Int16 right_col, Int16 columns) {
  return gColumnDisplayPos(right_col) + columns <= gColumnCount;
}

// Checks 2-4 shared by both routines; false after a message (columns > 0) or a report entry.
bool Workbook_Reachable(const std::string& text, Int16 columns) {
  const std::string book = Link_Topic_File(text);
  if (!Is_Application_Running("EXCEL") || Probe_DDE_Server("EXCEL", text)) {
    if (columns > 0) Show_Message(852, "^1" + book);
    return false;
  }
  return true;
}

// The first row and column of an R1C1 range text ("R5C2:R7C3" gives 5 and 2); false for another form.
bool Range_Origin(const std::string& item, Int32& row, Int32& column) {
  const std::string u = basic::UCase(item);
  if (u.size() < 4 || u[0] != 'R') return false;
  const size_t c = u.find('C');
  if (c == std::string::npos || c < 2) return false;
  try {
    size_t used = 0;
    row = std::stoi(u.substr(1, c - 1), &used);
    if (used != c - 1) return false;
    column = std::stoi(u.substr(c + 1), &used);
  } catch (const std::exception&) {
    return false;
  }
  return row >= 1 && column >= 1;
}

std::string Range_Text(Int32 r1, Int32 c1, Int32 r2, Int32 c2) {
  return "R" + std::to_string(r1) + "C" + std::to_string(c1) + ":R" + std::to_string(r2) + "C" + std::to_string(c2);
}

// The cells of a widened range that the spreadsheet shows blank take the value 0, so that the
// range sends a figure for each of its cells. A range whose text cannot be read is left as it is.
void Zero_Blank_Range_Cells(const std::string& sheet_topic, const std::string& range, Int32 top, Int32 left) {
  std::string text = Partner_Request(sheet_topic, range);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (text.empty()) return;
  Int32 row = top;
  size_t start = 0;
  for (;;) {
    const size_t end = std::min(text.find("\r\n", start), text.size());
    const std::string line = text.substr(start, end - start);
    Int32 column = left;
    size_t from = 0;
    for (;;) {
      const size_t tab = std::min(line.find('\t', from), line.size());
      if (tab == from) {
        std::string cell;
        partners::Quoted_Argument("R" + std::to_string(row) + "C" + std::to_string(column), cell);
        Partner_Execute(sheet_topic, "[Formula(\"0\"," + cell + ")]");
      }
      if (tab >= line.size()) break;
      from = tab + 1;
      ++column;
    }
    if (end >= text.size()) break;
    start = end + 2;
    ++row;
  }
}

// The range the spreadsheet names for the new range once it is selected and copied: the item of
// its link reference ("R5C2:R7C5"); "" when it names none.
std::string Copied_Range_Item(const std::string& source, const std::string& range) {
  const Partner_Program* excel = Find_Partner("EXCEL");
  if (!excel) return "";
  const size_t bracket = source.rfind(']');
  const std::string sheet = bracket == std::string::npos ? "" : source.substr(bracket + 1);
  std::string book, quoted_sheet, quoted_range;
  if (!partners::Quoted_Argument(Link_Topic_File(source), book) || !partners::Quoted_Argument(sheet, quoted_sheet) ||
      !partners::Quoted_Argument(range, quoted_range))
    return "";
  if (Partner_Execute(excel->command_link, "[Activate(" + book + ")][Select(" + quoted_sheet + "," + quoted_range +
                                               ")][Copy()]") != 0)
    return "";
  const std::string reference = Partner_Copied_Text(excel->command_link);
  const size_t bang = reference.rfind('!');
  if (bang == std::string::npos) return "";
  std::string item = basic::Trim(reference.substr(bang + 1));
  while (!item.empty() && (item.back() == '\0' || item.back() == '\n' || item.back() == '\r')) item.pop_back();
  Int32 row = 0, column = 0;
  return Range_Origin(item, row, column) ? item : "";
}

}  // namespace

bool Expand_Excel_Link_Ranges(Int32 index, Remote_Link& link, Int16 columns, std::string& not_found,
                              std::string& would_overwrite, std::string& not_updated, std::string& protected_text,
                              std::string& not_enough, Int16& colour) {
  return Trap(false, [&] {
    // 1.-4. The checks.
    if (!Is_Excel_Text(link.Source)) {
      if (columns > 0) Show_Message(851, "");
      return false;
    }
    if (!Columns_Available(link.Right_Col, columns)) {
      Add_Entry(not_enough, index);
      return false;
    }
    if (!Workbook_Reachable(link.Source, columns)) return false;
    const Int16 n = columns;
    // 1. The new right column.
    const Int16 right = gColumnMap(static_cast<Int16>(gColumnDisplayPos(link.Right_Col) + n));
    // 2. The added cells must be free.
    if (n > 0) {
      for (Int16 row = link.Top_Row; row <= link.Bottom_Row; ++row)
        for (Int16 p = 1; p <= n; ++p) {
          Int16 ws = link.Worksheet, item = link.Item, r = row;
          Int16 column = gColumnMap(static_cast<Int16>(gColumnDisplayPos(link.Right_Col) + p));
          if (Is_Protected_Cell(ws, r, column) != 0) {
            Show_Message(854, "");
            return false;
          }
          if (Find_Remote_Link_At(ws, item, r, column) != 0) {
            Add_Entry(would_overwrite, index);
            return false;
          }
        }
    }
    // 3. The record as it was, for every failure from here.
    const Remote_Link kept = link;
    link.Right_Col = right;
    const Int32 rows = link.Bottom_Row - link.Top_Row;
    const Int32 cols = gColumnDisplayPos(link.Right_Col) - gColumnDisplayPos(link.Left_Col);
    // 4. The sheet the link reads from.
    const std::string sheet_topic = Link_Topic_Without_Folder(link.Source);
    if (!Partner_Topic_Answers(sheet_topic)) {
      link = kept;
      if (n > 0) Show_Message(860, "^1" + gClientFile);
      return false;
    }
    // 5.-6. The new range from the old one's top-left cell, and whether it may be changed.
    Int32 top = 0, left = 0;
    if (!Range_Origin(link.Remote_Item, top, left)) {
      link = kept;
      Add_Entry(not_found, index);
      return false;
    }
    const std::string range = Range_Text(top, left, top + rows, left + cols);
    std::string quoted;
    partners::Quoted_Argument(range, quoted);
    if (Partner_Execute(sheet_topic, "[Check.Edit(" + quoted + ")]") != 0) {
      link = kept;
      Add_Entry(protected_text, index);
      return false;
    }
    // 7. The new range's blank cells take 0, and the link follows the range the spreadsheet names
    // for the selected new range.
    if (n > 0) {
      Zero_Blank_Range_Cells(sheet_topic, range, top, left);
      const std::string item = Copied_Range_Item(link.Source, range);
      if (item.empty()) {
        link = kept;
        Add_Entry(not_updated, index);
        return false;
      }
      link.Remote_Item = item;
      bool failed = false;
      if (dde::Link* box = Remote_Link_Conversation(static_cast<Int16>(index))) {
        gOpeningLinks = basic::True;
        try {
          box->set_LinkMode(0);
          box->LinkItem = item;
          box->set_LinkMode(1);
        } catch (const basic::RuntimeError&) {
          failed = true;
        }
        gOpeningLinks = 0;
        dde::Process_Pending(0);
      } else {
        failed = true;
      }
      if (failed) {
        link = kept;
        Add_Entry(not_updated, index);
        return false;
      }
    }
    // 8. Painted in the link colour, or the link colour taken off (another colour stays).
    const Int16 shade = Excel_Color_Index(gColorRemoteLinkTo);
    const std::string paint = colour != 0 ? "[Font.ColorIndex(" : "[Font.Uncolor(";
    if (shade != 0) Partner_Execute(sheet_topic, paint + quoted + "," + std::to_string(shade) + ")]");
    return true;
  });
}

bool Copy_Excel_Link_Formats(Viruruz_Link& link, Int16 columns, std::string& not_found, std::string& would_overwrite,
                             std::string& protected_text, std::vector<Int16>& confirm, std::string& not_enough,
                             Int16& colour, Int16& overwrite) {
  return Trap(false, [&] {
    if (!Is_Excel_Text(link.Destination)) {
      if (columns > 0) Show_Message(851, "");
      return false;
    }
    if (!Columns_Available(link.Right_Col, columns)) {
      Add_Entry(not_enough, link.Link_Number);
      return false;
    }
    if (!Workbook_Reachable(link.Destination, columns)) return false;
    const Int16 n = columns;
    // 1.
    const Viruruz_Link kept = link;
    link.Right_Col = gColumnMap(static_cast<Int16>(gColumnDisplayPos(link.Right_Col) + n));
    const std::string topic = Rename_Step_Topic(*Find_Partner("EXCEL"), Link_Topic_File(link.Destination));
    const std::string name = "\"Link(" + std::to_string(link.Link_Number) + ")\"";
    // What the workbook says when it refused a call on the link's block.
    auto refused = [&] {
      const std::string why = Partner_Request(topic, "Refusal");
      link = kept;
      if (why == "overwrite") {
        // Data in the way: the user is asked first.
        for (Int16 i = 1; i <= Viruruz_Link_Count(); ++i)
          if (gViruruzLinks[i].Link_Number == link.Link_Number) {
            confirm.push_back(i);
            break;
          }
      } else if (why == "other") {
        Add_Entry(would_overwrite, link.Link_Number);
      } else if (why == "protected") {
        Add_Entry(protected_text, link.Link_Number);
      } else {
        Add_Entry(not_found, link.Link_Number);
      }
      return false;
    };
    // 2.-6. Located, and widened with the old block's cell format.
    if (n > 0 && Partner_Execute(topic, "[Widen.Link(" + name + "," + std::to_string(n) + "," +
                                            (overwrite != 0 ? "1" : "0") + ")]") != 0)
      return refused();
    // 7. Painted or unpainted.
    const Int16 shade = Excel_Color_Index(gColorRemoteLinkFrom);
    if (shade != 0 && Partner_Execute(topic, "[Link.ColorIndex(" + name + "," + std::to_string(shade) + "," +
                                   (colour != 0 ? "1" : "0") + ")]") != 0)
      return refused();
    return true;
  });
}

void Close_Excel_Workbook(const std::string& path) {
  Trap_Void([&] {
    // 1.-2.
    if (!Is_Application_Running("EXCEL")) return;
    // 3. The workbook the path names, and only when it holds no unsaved change.
    std::string quoted;
    if (!partners::Quoted_Argument(path, quoted)) return;
    Partner_Execute("EXCEL|System", "[Close.Book(" + quoted + ")]");
  });
}

void Color_Excel_Links(Int16& remove) {
  Trap_Void([&] {
    // 1.-2.
    Int16 colour = remove != 0 ? Int16{0} : gColorRemoteLinks;
    const Int16 remote = Remote_Link_Count(), planner = Viruruz_Link_Count();
    std::string a, b, c, d, e;
    // 3.
    for (Int16 i = 1; i <= remote; ++i) {
      Remote_Link& l = gRemoteLinks[i];
      if (l.Deleted == 0 && basic::UCase(l.Source.substr(0, 6)) == "EXCEL|")
        Expand_Excel_Link_Ranges(i, l, 0, a, b, c, d, e, colour);
    }
    // 4.
    std::vector<Int16> confirm;
    Int16 no = 0;
    for (Int16 i = 1; i <= planner; ++i) {
      Viruruz_Link& l = gViruruzLinks[i];
      if (l.Active != 0 && basic::UCase(l.Destination.substr(0, 6)) == "EXCEL|")
        Copy_Excel_Link_Formats(l, 0, a, b, c, confirm, e, colour, no);
    }
  });
}

void Reset_Remote_Links() {
  Close_All_Remote_Link_Conversations();
  Reset_Link_Tables();
  Reset_Deferred_Link_Messages();
  gColorRemoteLinks = -1;
}
