// The font dialog's rules for the screen font.
#include "kvwin/startup/KVFONTDLG.h"

#include "kvwin/common/KVMSG.h"
#include "kvwin/startup/KVSETTINGS.h"

basic::Int16 gFontDialogKind = 0;

std::function<void()>& Screen_Font_Changed_Hook() {
  static std::function<void()> hook;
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
