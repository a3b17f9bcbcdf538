// The Client Letter Links dialog's rules.
#include "kvwin/letter/KVLETLKD.h"

#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVLABELS.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/letter/KVLETCOLS.h"
#include "kvwin/letter/KVLETDOC.h"
#include "kvwin/letter/KVLETEDT.h"
#include "kvwin/letter/KVLETTER.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVELIMCASES.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/worksheet/KVWSWIN.h"

using basic::Int16;
using basic::Int32;

namespace {

// A link's runs selected whole in the editor that holds it.
void Select_Link_Text(const Letter_Link& l) {
  if (gLetterWindowState == 0 || l.Editor < 0 || l.Editor > 4) return;
  richtext::Editor& e = Letter_Atx(l.Editor);
  Editor_Bracket bracket(e);
  Select_Letter_Tag(e, l.Tag, basic::True);
  if (e.Select()) Select_Link_Rows(e, l);
}

}  // namespace

void Prepare_Letter_Links_Dialog() {
  gSelectedLinkIndex = 0;
  if (gLetterWindowState == 0) return;
  // 1-5. The tag of the link run at the caret of the active editor, and its link there.
  richtext::Editor& e = Letter_Atx(gActiveLetterEditor);
  Editor_Bracket bracket(e);
  Int32 tag = 0;
  Select_Link_At_Cursor(tag, basic::True);
  gSelectedLinkIndex = Find_Letter_Link(gActiveLetterEditor, tag);
}

std::string Letter_Link_Column_Label(Int16 column) { return Main_Column_Label(column); }

void Letter_Links_Load(Letter_Links_Form& f) {
  Busy_Cursor_On();
  f = Letter_Links_Form{};
  // 2. Every live link to worksheet cells, in the order of the table.
  const Int16 n = Letter_Link_Count();
  for (Int16 i = 1; i <= n; ++i) {
    const Letter_Link& l = gLetterLinks[i];
    if (l.Deleted != 0 || l.Worksheet == 0) continue;
    f.links.push_back(i);
    f.lines.push_back(std::to_string(f.lines.size() + 1));
  }
  // 4. The link to preselect, else the first line.
  int line = 0;
  for (size_t k = 0; k < f.links.size(); ++k)
    if (gSelectedLinkIndex > 0 && f.links[k] == gSelectedLinkIndex) line = static_cast<int>(k);
  if (f.links.empty()) {
    f.enabled = false;
  } else {
    Letter_Links_Click(f, line);
  }
  Busy_Cursor_Off();
}

void Letter_Links_Click(Letter_Links_Form& f, int line) {
  if (line < 0 || line >= static_cast<int>(f.links.size())) return;
  f.selected = line;
  const Letter_Link& l = gLetterLinks[f.links[line]];
  // 1-3. The value labels show their texts as they stand: an ampersand in a title is itself, no
  // access key.
  std::string item_part, name_part;
  f.worksheet = Worksheet_Title_With_Item(l.Worksheet, l.Item);
  f.top_row = Row_Label(l.Worksheet, l.Item, l.Top_Row, item_part, name_part);
  f.bottom_row = Row_Label(l.Worksheet, l.Item, l.Bottom_Row, item_part, name_part);
  f.left_col = Letter_Link_Column_Label(l.Left_Col);
  f.right_col = Letter_Link_Column_Label(l.Right_Col);
  // 4. Its text selected in the editor that holds it.
  Select_Link_Text(l);
}

void Letter_Links_Delete(Letter_Links_Form& f) {
  if (f.selected < 0 || f.selected >= static_cast<int>(f.links.size())) return;
  // 1.
  if (Show_Message(725, "^1 #" + f.lines[f.selected] + " to Client Letter?") == ansCancel) {
    f.focus_list = true;
    return;
  }
  // 2-3.
  const Int16 index = f.links[f.selected];
  f.links.erase(f.links.begin() + f.selected);
  f.lines.erase(f.lines.begin() + f.selected);
  Delete_Letter_Link(index);
  if (!f.links.empty()) {
    // 4. The same place, or the last line.
    Letter_Links_Click(f, std::min(f.selected, static_cast<int>(f.links.size()) - 1));
    f.focus_list = true;
  } else {
    // 5.
    f.selected = -1;
    f.enabled = false;
    f.worksheet.clear();
    f.top_row.clear();
    f.bottom_row.clear();
    f.left_col.clear();
    f.right_col.clear();
  }
  // 6.
  gPlanChanged = basic::True;
  gChangedSinceBackup = basic::True;
}

void Letter_Links_Edit(Letter_Links_Form& f) {
  if (f.selected < 0 || f.selected >= static_cast<int>(f.links.size())) return;
  // 1-2.
  gSelectedLinkIndex = f.links[f.selected];
  gLetterLinkColumnChooser = basic::True;
  try {
    Show_Column_Chooser();
  } catch (...) {
    gLetterLinkColumnChooser = basic::False;
    throw;
  }
  // 3.
  gLetterLinkColumnChooser = basic::False;
  Letter_Links_Click(f, f.selected);
  f.focus_list = true;
}
