// The font dialog's rules for the screen font.
#include "kvwin/startup/KVFONTDLG.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVMSG.h"
#include "kvwin/graph/KVGRAPH.h"
#include "kvwin/letter/KVLETFONT.h"
#include "kvwin/print/KVPRTFONT.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVFREEZE.h"
#include "kvwin/worksheet/KVWS.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"

basic::Int16 gFontDialogKind = 0;
KV_PROGRAM_STATE(gFontDialogKind);

using basic::Int16;

void Relay_Windows_In_Screen_Font() {
  Int16 cover = 0;
  Freeze_Screen(cover);
  Change_Screen_Font_Size(nullptr);
  // A graph on the screen writes its labels in the screen font.
  if (gGraphWindowState == 1) Build_Graph();
  Unfreeze_Screen(cover);
  gPlanChanged = basic::True;
  gChangedSinceBackup = basic::True;
}

std::function<void()>& Screen_Font_Changed_Hook() {
  static std::function<void()> hook = Relay_Windows_In_Screen_Font;
  return hook;
}

Font_Choice Current_Screen_Font() {
  return Font_Choice{gScreenFontName, gScreenFontSize, gScreenFontBold, gScreenFontItalic};
}

bool Apply_Screen_Font(Font_Choice chosen) {
  if (!(chosen.size > 0 && chosen.size < 100)) {
    Show_Message(697);
    chosen.size = gScreenFontSize;
  }
  const basic::Int16 bold = chosen.bold ? -1 : 0, italic = chosen.italic ? -1 : 0;
  if (chosen.name == gScreenFontName && chosen.size == gScreenFontSize && bold == gScreenFontBold &&
      italic == gScreenFontItalic)
    return false;
  gScreenFontName = chosen.name;
  gScreenFontSize = chosen.size;
  gScreenFontBold = bold;
  gScreenFontItalic = italic;
  if (Screen_Font_Changed_Hook()) Screen_Font_Changed_Hook()();
  return true;
}

Font_Dialog_Setup Font_Dialog_For(basic::Int16 kind) {
  Font_Dialog_Setup d;
  switch (kind) {
    case 1:
      d.title = "Screen Font";
      d.help_context = 12416;
      d.font = Current_Screen_Font();
      break;
    case 2:
      d.title = "Printer Font";
      d.help_context = 12120;
      d.font = Font_Choice{gPrintFontName, gPrintFontSize, gPrintFontBold, gPrintFontItalic};
      break;
    case 3: {
      d.title = "Client Letter Font";
      d.help_context = 15040;
      const Letter_Editor_Font e = Active_Letter_Editor_Font();
      d.font = Font_Choice{e.name, e.size, e.bold, e.italic};
      d.has_name = !e.name.empty();
      d.has_size = e.size > 0;
      d.bold_known = e.bold_known;
      d.italic_known = e.italic_known;
      break;
    }
    default:
      d.has_name = d.has_size = d.bold_known = d.italic_known = false;
  }
  return d;
}

namespace {
// A size outside 0 to 100 (both excluded) is refused with message 697 and replaced.
float Checked_Size(float size, float in_force) {
  if (size > 0 && size < 100) return size;
  Show_Message(697);
  return in_force;
}
}  // namespace

void Apply_Printer_Font(Font_Choice chosen) {
  chosen.size = Checked_Size(chosen.size, gPrintFontSize);
  Check_Printer_Font(chosen.name, chosen.size, chosen.bold, chosen.italic);
}

void Apply_Letter_Font(Font_Choice chosen) {
  chosen.size = Checked_Size(chosen.size, Active_Letter_Editor_Font().size);
  Copy_Letter_Font(chosen.name, chosen.size, chosen.bold, chosen.italic);
}

void Apply_Font_Choice(const Font_Choice& chosen) {
  switch (gFontDialogKind) {
    case 1: Apply_Screen_Font(chosen); break;
    case 2: Apply_Printer_Font(chosen); break;
    case 3: Apply_Letter_Font(chosen); break;
    default: break;
  }
}
