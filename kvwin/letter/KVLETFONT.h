#pragma once
// The font of the client letter's editor that has the focus, as the font dialog reads and sets it.

#include <string>

#include "platform/basic/basic.h"

extern basic::Int16 gActiveLetterEditor;  // 0 body, 1-4 the headers and footers (KVLETTER)

struct Letter_Editor_Font {
  std::string name;      // "" when the selection mixes fonts
  float size = 0;        // 0 when the selection mixes sizes
  basic::Int16 bold = 0, italic = 0;
  bool bold_known = true, italic_known = true;  // false over a selection that mixes them
};
Letter_Editor_Font Active_Letter_Editor_Font();
// Gives the active editor the font when it differs from the editor's.
void Copy_Letter_Font(const std::string& name, float size, basic::Int16 bold, basic::Int16 italic);
