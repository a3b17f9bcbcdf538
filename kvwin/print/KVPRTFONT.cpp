// The printer font as the font dialog gives it.
#include "kvwin/print/KVPRTFONT.h"

#include "kvwin/print/KVPRTSET.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "platform/printer/printer.h"

void Check_Printer_Font(const std::string& name, float size, basic::Int16 bold, basic::Int16 italic) {
  // The printer font as the program keeps it with the plan (the font dialog opens from it).
  printer::Printer_Object& p = printer::Printer();
  const bool b = bold != 0, i = italic != 0;
  if (name == gPrintFontName && size == gPrintFontSize && basic::Bool(b) == gPrintFontBold &&
      basic::Bool(i) == gPrintFontItalic)
    return;
  gPreviewStale = basic::True;
  gPlanChanged = basic::True;
  gChangedSinceBackup = basic::True;
  // Name and size first, then bold and italic; the plan keeps the printer font with its print settings.
  // A name no face can carry (too long, or with characters outside printable ASCII) is refused as
  // the printer refuses it: the printer keeps its face, and the rest of the font is still taken.
  if (!name.empty()) p.Set_Font_Name(name);
  if (size > 0) p.FontSize = size;
  p.FontBold = b;
  p.FontItalic = i;
  gPrintFontName = p.FontName;
  gPrintFontSize = static_cast<float>(p.FontSize);
  gPrintFontBold = basic::Bool(b);
  gPrintFontItalic = basic::Bool(i);
}
