// Paste Link.
#include "kvwin/links/KVPASTELNK.h"
#include "kvwin/partners/KVPARTNR.h"

#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/letter/KVLETEDT.h"
#include "kvwin/letter/KVLETTER.h"
#include "kvwin/links/KVCOPYLINK.h"
#include "kvwin/links/KVLINKCMD.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVLNKCNV.h"
#include "kvwin/links/KVRELINK.h"
#include "kvwin/mainwindow/KVMDICMD.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVCUSROW.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVLETPASTE.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/worksheet/frmWsTemplate.h"
#include "platform/dde/dde.h"
#include "platform/forms/forms.h"

using basic::Int16;
using basic::Int32;

namespace {

constexpr Int16 kLetterWindow = -4;

// The number a text holds from a position on: leading blanks skipped, digits up to the first other
// character, 0 when there are none.
Int16 Number_From(const std::string& text, size_t at) {
  while (at < text.size() && text[at] == ' ') ++at;
  long n = 0;
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
    n = n * 10 + (text[at] - '0');
    if (n > 32767) return 0;
  }
  return static_cast<Int16>(n);
}

// The rest of a text from a position reads as a number.
bool Reads_As_Number(const std::string& text, size_t at) {
  size_t i = at;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i >= text.size()) return false;
  for (; i < text.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

// An item doubled around its separator when it names one cell, then cut into its two halves.
void Halves(std::string item, const std::string& separator, std::string& first, std::string& second) {
  if (item.find(separator) == std::string::npos) item = item + separator + item;
  item = basic::UCase(item);
  const size_t at = item.find(separator);
  first = item.substr(0, at);
  second = item.substr(at + separator.size());
}

// Row-column notation: R2C3, or R1C1:R5C3.
bool Read_Excel_Range(const std::string& item, Link_Reference& r) {
  std::string a, b;
  Halves(item, ":", a, b);
  const size_t ar = a.find('R'), ac = a.find('C'), br = b.find('R'), bc = b.find('C');
  if (ar == std::string::npos || ac == std::string::npos || br == std::string::npos || bc == std::string::npos)
    return false;
  r.top = Number_From(a, ar + 1);
  r.left = Number_From(a, ac + 1);
  r.bottom = Number_From(b, br + 1);
  r.right = Number_From(b, bc + 1);
  return true;
}

// One cell of sheet-letter notation: the column letters run from letters_from to the row's first
// digit, which is sought from seek_from on.
void Read_Letter_Cell(const std::string& half, size_t seek_from, size_t letters_from, size_t letters_gap, Int16& column,
                      Int16& row) {
  size_t p = seek_from;
  while (p < half.size() && !Reads_As_Number(half, p)) ++p;
  if (p >= half.size()) {
    column = row = 0;
    return;
  }
  const size_t end = p >= letters_gap ? p - letters_gap : 0;
  column = end > letters_from ? Column_Letters_To_Number(half.substr(letters_from, end - letters_from)) : Int16{0};
  row = Number_From(half, p);
}

// Sheet-letter cells: A:B3..A:D7.
bool Read_Lotus_Range(const std::string& item, Link_Reference& r) {
  std::string a, b;
  Halves(item, "..", a, b);
  const size_t ca = a.find(':'), cb = b.find(':');
  if (ca == std::string::npos || cb == std::string::npos) return false;
  Read_Letter_Cell(a, ca + 2, ca + 1, 0, r.left, r.top);
  Read_Letter_Cell(b, cb + 2, cb + 1, 0, r.right, r.bottom);
  return true;
}

// Notebook cells with dollar signs, the page in the first cell only: $A:$B$3..$D$7.
bool Read_Quattro_Range(const std::string& item, Link_Reference& r) {
  std::string a, b;
  Halves(item, "..", a, b);
  const size_t ca = a.find(':');
  if (ca == std::string::npos) return false;
  Read_Letter_Cell(a, ca + 4, ca + 2, 1, r.left, r.top);
  Read_Letter_Cell(b, 3, 1, 1, r.right, r.bottom);
  return true;
}

// A document saved under a full path: an absolute path of this system, or a drive or network path
// of the systems older files come from.
bool Full_Path(const std::string& topic) {
  if (!topic.empty() && topic[0] == '/') return true;
  if (topic.rfind("\\\\", 0) == 0) return true;
  return topic.size() >= 3 && topic[1] == ':' && topic[2] == '\\';
}

std::string* Partner_File(const std::string& application, const char*& name) {
  if (application == "EXCEL") {
    name = "Excel";
    return &gExcelLinkFile;
  }
  if (application == "123W") {
    name = "Lotus 1-2-3";
    return &gLotusLinkFile;
  }
  name = "Quattro Pro";
  return &gQuattroLinkFile;
}

// The program's own reference, in the letter: the provisional planner link of the last copy with
// link, and its block in display columns. False when the paste ends here.
bool Own_Reference(Int16& worksheet, Int16& item, Link_Reference& r) {
  if (gActiveWindow != kLetterWindow || gViruruzLinks.size() < 2) {
    Show_Message(667, "");
    return false;
  }
  // The provisional link of this plan's last copy with link: the reference names this plan and the
  // number that copy offered; a deleted record (number 0) or another plan's reference is not it.
  const std::string named = basic::UCase(r.item);
  const Int16 number = named.rfind("LINK(", 0) == 0 ? Number_From(named, 5) : Int16(0);
  const Viruruz_Link* link = nullptr;
  if (number != 0 && dde::Same_Name(r.topic, gClientFile))
    for (size_t i = 1; i < gViruruzLinks.size() && !link; ++i)
      if (gViruruzLinks[i].Active == 0 && gViruruzLinks[i].Link_Number == number) link = &gViruruzLinks[i];
  if (!link) {
    Show_Message(667, "");
    return false;
  }
  if (link->Item != 0 && Show_Message(221, "^1individual activities") == ansCancel) return false;
  if (Is_Custom_Worksheet_Empty(link->Worksheet)) {
    Show_Message(667, "");
    return false;
  }
  if (link->Worksheet >= gFirstCustomWs && link->Worksheet <= gLastCustomWs &&
      Show_Message(221, "^1custom worksheets") == ansCancel)
    return false;
  worksheet = link->Worksheet;
  item = link->Item;
  r.left = gColumnDisplayPos(link->Left_Col);
  r.right = gColumnDisplayPos(link->Right_Col);
  r.top = link->Top_Row;
  r.bottom = link->Bottom_Row;
  return true;
}

// The letter branch: one run of a new letter link per row at the caret of the active editor, filled
// by the recalculation.
void Paste_Into_Letter_Link(Int16 worksheet, Int16 item, const Link_Reference& r) {
  richtext::Editor& editor = Letter_Atx(gActiveLetterEditor);
  Letter_Paste_Target& window = Letter_Paste_Hook();
  // 1. A selection over a link or field asks first.
  Int16 answer = 0, key = 0;
  Check_Letter_Edit(editor.SelStart(), editor.SelLength(), answer, key);
  if (answer == ansNo) return;
  // 2.
  Int16 tag = 0, failed = 0;
  Add_Letter_Link(worksheet, item, r.top, gColumnMap(r.left), r.bottom, gColumnMap(r.right), tag, failed);
  if (failed) return;
  // 3.
  std::string runs;
  for (Int16 row = r.top; row <= r.bottom; ++row) {
    runs += "\\ATXht" + std::to_string(tag) + " _\\ATXht0 ";
    if (row < r.bottom) runs += "\\par\r\n";
  }
  // 4.-5.
  const int protect = editor.WriteProtect;
  editor.WriteProtect = 2;
  const int scroll_x = editor.ScrollHorz, scroll_y = editor.ScrollVert;
  const int length = editor.TextLength();
  const Int16 tabs = window.max_selection_tab_count ? window.max_selection_tab_count() : Int16(0);
  std::vector<Int32> positions;
  std::vector<Int16> alignments;
  for (Int16 k = 0; k < tabs; ++k) {
    positions.push_back(editor.TabLocations(k));
    alignments.push_back(static_cast<Int16>(editor.TabAlignment(k)));
  }
  // 6.-7. The recalculation fills the new runs; the plan's figures are as they were, so the notices
  // it queues are the last calculation's and do not come back over the letter.
  editor.SelFText(runs);
  Refresh_After_Change(Ws_Form(1), false);
  // 8.
  Select_Letter_Tag(editor, tag, basic::True);
  Int32 at = 0;
  Select_Link_At_Cursor(at, basic::True);
  // 9.
  if ((r.left < r.right || r.top < r.bottom) && window.insert_link_paragraph)
    window.insert_link_paragraph(r.left, r.right, positions, alignments);
  else
    editor.Select(1);
  // 10.
  if (gShowParagraphMarks && editor.TextLength() == length && window.show_paragraph_marks && window.editor)
    if (Letter_Editor* shown = window.editor(gActiveLetterEditor)) window.show_paragraph_marks(*shown, true);
  // 11.
  editor.ScrollHorz = scroll_x;
  editor.ScrollVert = scroll_y;
  editor.UnDoAction(0);
  editor.TextFormatted = true;
  editor.WriteProtect = protect;
}

}  // namespace

Int16 Read_Link_Reference(const std::string& text, Link_Reference& r) {
  r = Link_Reference();
  // 1.
  const size_t bar = text.find('|'), bang = text.find('!');
  if (bar == std::string::npos || bang == std::string::npos) return 667;
  // 2.
  r.application = text.substr(0, bar);
  r.source = text.substr(0, bang);
  r.item = text.substr(bang + 1);
  const std::string app = basic::UCase(r.application);
  r.topic = bang > bar ? text.substr(bar + 1, bang - bar - 1) : std::string();
  if (app == "KVWIN") return 0;
  if (!Full_Path(r.topic)) return 742;
  // 3.
  if ((app == "123W" || app == "QPW") && gOnlineMode) return 579;
  bool read = false;
  if (app == "EXCEL") read = Read_Excel_Range(r.item, r);
  else if (app == "123W") read = Read_Lotus_Range(r.item, r);
  else if (app == "QPW") read = Read_Quattro_Range(r.item, r);
  return read ? Int16{0} : Int16{667};
}

Int16 Check_Partner_Document(const Link_Reference& r, std::string& parameter) {
  const std::string app = basic::UCase(r.application);
  const std::string file = app == "EXCEL" ? Link_Topic_File(r.topic) : r.topic;
  const char* name = "";
  std::string& noted = *Partner_File(app, name);
  if (!noted.empty() && !dde::Same_Name(noted, file)) return 754;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    parameter = "^1" + file + "^2" + Partner_Shown_Name(app);
    return 769;
  }
  if (noted.empty()) noted = file;  // as the partner names it: a path keeps its letters' case
  return 0;
}

void Paste_Link() {
  try {
    Link_Reference r;
    const Int16 refused = Read_Link_Reference(forms::Clipboard_Link(), r);
    if (refused != 0) {
      Show_Message(refused, "");
      return;
    }
    Int16 worksheet = 0, item = 0;
    if (basic::UCase(r.application) == "KVWIN") {
      if (!Own_Reference(worksheet, item, r)) return;
    } else {
      std::string parameter;
      const Int16 partner = Check_Partner_Document(r, parameter);
      if (partner != 0) {
        Show_Message(partner, parameter);
        return;
      }
    }
    // 5. The program's own reference goes into the letter; a spreadsheet range into worksheet cells.
    if (r.application == "KVWIN") {
      Paste_Into_Letter_Link(worksheet, item, r);
    } else if (r.top != 0 && r.left != 0 && r.bottom != 0 && r.right != 0 && gActiveWindow != kLetterWindow) {
      // A range goes into the cells of the active worksheet window.
      if (frmWsTemplate* form = Active_Ws_Form()) Paste_Link_Into_Worksheet(*form, r);
    } else {
      Show_Message(667, "");
    }
  } catch (const basic::RuntimeError& e) {
    // Out of string space, or a clipboard that cannot be opened or emptied: the runtime's own text
    // in a plain box, and the paste ends.
    if (e.number() == 14 || e.number() == 520 || e.number() == 521) {
      if (auto& box = Message_Ui_Hooks().standard_box) box(basic::Error_Description(e.number()), "Paste Link", mbOKOnly);
      return;
    }
    Report_Runtime_Error(e);
  }
}

void Paste_Link_Command() {
  gPasteInProgress(1) = basic::True;
  frmWsTemplate* form = gActiveWindow > 0 ? Active_Ws_Form() : nullptr;
  if (form) Commit_Cell_Entry(*form);
  Paste_Link();
  if (form) Prepare_Active_Cell(*form);
  gPasteInProgress(1) = basic::False;
}
