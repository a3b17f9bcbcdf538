// The refresh of the letter links.
#include "kvwin/letter/KVLETLNK.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <vector>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/letter/KVLETTER.h"
#include "kvwin/letter/KVLETTXT.h"
#include "kvwin/letter/KVLETWIN.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "platform/grid/Spread.h"

using basic::Int16;

Int16 gLinkRemapOnLoad = 0;
KV_WORKING_STATE(gLinkRemapOnLoad);
int gLetterLinkRefreshes = 0;
KV_WORKING_STATE(gLetterLinkRefreshes);

std::string Strip_Plain_Text(std::string text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ' ' || (i + 1 < text.size() && text[i + 1] == '\\')) continue;
    const size_t next = text.find('\\', i);
    text.erase(i, next == std::string::npos ? std::string::npos : next - i);
  }
  return text;
}

namespace {

// Rows of a Client Address field matched to the address's lines.
void Match_Address_Rows(richtext::Editor& e, Letter_Link& l) {
  Int16 count = 0;
  for (size_t p = gClientAddress.find("\r\n"); p != std::string::npos; p = gClientAddress.find("\r\n", p + 2)) ++count;
  if (gClientAddress.size() < 2 || gClientAddress.compare(gClientAddress.size() - 2, 2, "\r\n") != 0) ++count;
  if (gClientAddress.empty()) count = 1;
  if (count == l.Bottom_Row - l.Top_Row + 1) return;
  const std::string n = std::to_string(l.Tag);
  const Int16 lines_end = static_cast<Int16>(l.Top_Row + count - 1);
  Select_Letter_Tag(e, l.Tag, basic::True);
  if (l.Bottom_Row < lines_end) {
    // 2. New runs after the last one.
    for (Int16 r = l.Top_Row; r <= l.Bottom_Row; ++r) {
      if (!e.Select()) e.FIND_HTAG(l.Tag, 1);
      e.Select(1);
    }
    std::string add = "\\par\r\n";
    for (Int16 r = static_cast<Int16>(l.Bottom_Row + 1); r <= lines_end; ++r) {
      add += "\\ATXht" + n + " _\\ATXht0 ";
      if (r < lines_end) add += "\\par\r\n";
    }
    e.SelFText(add);
  } else {
    // 3. The surplus runs and their paragraph ends go.
    for (Int16 r = l.Top_Row; r <= lines_end; ++r) {
      if (!e.Select()) e.FIND_HTAG(l.Tag, 1);
      e.Select(1);
    }
    e.FIND_HTAG(l.Tag, 1);
    for (Int16 r = static_cast<Int16>(lines_end + 1); r <= l.Bottom_Row; ++r) {
      if (!e.Select()) e.FIND_HTAG(l.Tag, 0);
      if (e.HTag() != l.Tag) break;
      e.HTag(0);
      e.SelFText("");
      // The paragraph end before the run, which the removed row stood on.
      const int at = e.SelStart();
      if (at >= 2 && e.Text().compare(at - 2, 2, "\r\n") == 0) {
        e.SelStart(at - 2);
        e.SelLength(2);
        e.SelText("");
      }
    }
  }
  // 4.
  l.Bottom_Row = lines_end;
  const std::string t = Get_Letter_FText(e);
  gLetterTexts(l.Editor) = gShowParagraphMarks ? Letter_Text_Without_Marks(t) : t;
}

// A filled run of a link of several cells keeps its cells' formatting; its old values go.
std::string Carry_Format(richtext::Editor& e, const Letter_Link& l, const std::string& opener, std::string old,
                         const std::string& row, bool& tabs_laid) {
  const size_t first_tab = row.find('\t');
  std::string out = opener + row.substr(0, first_tab);
  std::string rest = first_tab == std::string::npos ? std::string() : row.substr(first_tab + 1) + "\t";
  // 2. A caption of the Show Links mode holds no formatting.
  if (const size_t a = old.find("\\{"); a != std::string::npos) {
    const size_t b = old.find("\\}", a);
    old.replace(a, b == std::string::npos ? std::string::npos : b + 2 - a, " ");
  }
  auto next_cell = [&] {
    const size_t t = rest.find('\t');
    std::string cell = rest.substr(0, t);
    rest.erase(0, t == std::string::npos ? std::string::npos : t + 1);
    return cell;
  };
  // 3.
  size_t k = 0;
  while (!rest.empty()) {
    k = old.find("\\tab", k == 0 ? 0 : k + 1);
    if (k != std::string::npos) {
      const size_t k2 = old.find("\\tab", k + 1);
      // The control words that follow the tab end at the first blank not followed by a backslash,
      // and at the next tab at the latest: a cell emptied of its text (the caption that Show Links
      // put there leaves a blank before the next tab) keeps one tab, not two.
      const size_t stop = k2 == std::string::npos ? old.size() : k2;
      size_t s = k;
      while (s < stop && !(old[s] == ' ' && (s + 1 >= old.size() || old[s + 1] != '\\'))) ++s;
      std::string words = old.substr(k, s - k + (s < stop ? 1 : 0));
      if (words.back() != ' ') words += ' ';
      out += words;
      out += next_cell();
      if (k2 != std::string::npos && s < k2) {
        const size_t b = old.find('\\', s);
        if (b != std::string::npos && b < k2) out += Strip_Plain_Text(old.substr(b, k2 - b));
      }
    } else {
      out += '\t';
      out += next_cell();
      e.TabCount(0);
      Set_Link_Tabs(e, gColumnDisplayPos(l.Left_Col), gColumnDisplayPos(l.Right_Col), 0);
      tabs_laid = true;
      k = 0;
    }
  }
  return out;
}

// Writes each row of a link into its run.
void Rewrite_Runs(richtext::Editor& e, const Letter_Link& l, const std::vector<std::string>& rows, bool& tabs_laid) {
  const std::string opener = "\\ATXht" + std::to_string(l.Tag) + " ";
  Select_Letter_Tag(e, l.Tag, basic::True);
  for (const std::string& text : rows) {
    // 1-2.
    if (!e.Select()) e.FIND_HTAG(l.Tag, 1);
    if (e.HTag() != l.Tag) continue;
    // 3.
    const std::string sel = e.SelFText();
    const size_t p = sel.find(opener);
    if (p == std::string::npos) {
      e.Select(1);
      continue;
    }
    const std::string prefix = sel.substr(0, p), old = sel.substr(p);
    // 4-5. A run is never left empty: it would leave the letter with its link.
    const std::string row = text.empty() ? std::string(" ") : text;
    const bool placeholder = !old.empty() && old.back() == '_';
    const std::string run = placeholder || l.Left_Col == l.Right_Col ? opener + row
                                                                     : Carry_Format(e, l, opener, old, row, tabs_laid);
    // 6.
    e.SelFText(prefix + run + "\\ATXht0 ");
    e.Select(1);
  }
}

// The first free slot of a new window is slot 1: none of the slots is kept aside for a restore.
bool Opens_In_Slot_One() {
  if (Slot_In_Use(1)) return false;
  if (gKeptWindowSlots.size() != 0 && gKeptWindowSlots.UBound() >= 1) return false;
  return gWsWindows.size() == 0 || gWindowRecords(1).Free != 0;
}

struct Saved_View {
  int protect = 0, mask = 0, horz = 0, vert = 0, start = 0;
};

}  // namespace

Ws_Window* Main_Worksheet_Window() {
  if (Ws_Window* w = Ws_Window_Form(1)) return w;
  if (!Child_Screen_In_Use() || !Opens_In_Slot_One()) return nullptr;
  const Int16 active = gActiveWindow;
  const Int16 active_worksheet =
      active >= 1 && Slot_In_Use(active) ? gWindowRecords(active).Worksheet : Int16(0);
  if (Open_Window_By_Number(1) != 1) return Ws_Window_Form(1);
  // The window the user was working in stays in front.
  if (active == -4 && gLetterWindowState == 1) {
    Open_Window_By_Number(-4);
  } else if (active_worksheet != 0 && active != 1 && Slot_In_Use(active)) {
    if (Child_Window* w = Slot_Window(active)) w->Focus();
    Activate_Child_Slot(active);
  }
  return Ws_Window_Form(1);
}

void Refresh_Letter_Links() {
  ++gLetterLinkRefreshes;
  Trap_Void([] {
    // 1-2.
    if (gLinkRemapFlags(1) != 0) return;
    const Int16 size = Letter_Link_Count();
    if (size == 0 || gLoadingClientFile != 0) return;
    // With the letter window closed the stored texts are the letter: they are laid into the
    // editors, rewritten and stored again, so the letter's figures are right whenever it is shown,
    // printed or saved.
    const bool stored = gLetterWindowState == 0;
    if (stored) Letter_Texts_To_Editors();
    // 3.
    if (!gOutToPreview) Busy_Cursor_On();
    // 4. The main worksheet window's heading row gives the links' column headings; the letter on
    // the screen has the window made again when it was closed (never while a page prints).
    Ws_Window* main_window = !stored && !gPrintingLetterPage ? Main_Worksheet_Window() : Ws_Window_Form(1);
    grid::Spread* grid = main_window ? &main_window->Spread() : nullptr;
    const auto saved_row = grid ? grid->Row() : 0, saved_col = grid ? grid->Col() : 0;
    // 5-6.
    const bool show_links = gShowLinks != 0 && gLetterPrinting == 0;
    const Int16 first = gPrintingLetterPage ? Int16(1) : Int16(0);
    Saved_View saved[5];
    for (Int16 i = first; i <= 4; ++i) {
      richtext::Editor& e = Letter_Atx(i);
      saved[i] = Saved_View{e.WriteProtect, e.ChangeEventMask, e.ScrollHorz, e.ScrollVert, e.SelStart()};
      e.WriteProtect = 2;
      e.ChangeEventMask = 0;
    }
    // 7.
    bool tabs_laid = false;
    for (Int16 n = 1; n <= size; ++n) {
      Letter_Link& l = gLetterLinks[n];
      if (l.Deleted != 0) continue;
      if (gPrintingLetterPage && !(l.Worksheet == 0 && l.Item == 3)) continue;
      if (l.Editor < 0 || l.Editor > 4) continue;
      richtext::Editor& e = Letter_Atx(l.Editor);
      if (l.Worksheet == 0 && l.Item == 6) Match_Address_Rows(e, l);
      Rewrite_Runs(e, l, Link_Row_Texts(l, show_links), tabs_laid);
    }
    // 8.
    for (Int16 i = first; i <= 4; ++i) {
      richtext::Editor& e = Letter_Atx(i);
      e.SelStart(saved[i].start);
      e.ScrollHorz = saved[i].horz;
      e.ScrollVert = saved[i].vert;
      e.UnDoAction(0);
      e.ChangeEventMask = saved[i].mask;
      e.TextFormatted = true;
      e.WriteProtect = saved[i].protect;
    }
    // 9.
    if (tabs_laid) Redraw_Letter_Ruler_Tabs();
    // 10.
    if (grid) {
      grid->set_Row(saved_row);
      grid->set_Col(saved_col);
    }
    if (stored) Letter_Editors_To_Texts();
    // 11.
    if (!gOutToPreview) Busy_Cursor_Off();
  });
}
