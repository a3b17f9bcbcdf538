// The font of the letter editor that has the focus.
#include "kvwin/letter/KVLETFONT.h"

#include "kvwin/letter/KVLETTER.h"

using basic::Int16;

Letter_Editor_Font Active_Letter_Editor_Font() {
  const auto formats = Letter_Atx(gActiveLetterEditor).Selection_Formats();
  const richtext::Char_Format& f = formats.front();
  Letter_Editor_Font out{f.font, f.size_half_points / 2.0f, Int16(f.bold ? -1 : 0), Int16(f.italic ? -1 : 0), true, true};
  for (const auto& g : formats) {
    if (g.font != f.font) out.name.clear();
    if (g.size_half_points != f.size_half_points) out.size = 0;
    if (g.bold != f.bold) out.bold_known = false;
    if (g.italic != f.italic) out.italic_known = false;
  }
  return out;
}

void Copy_Letter_Font(const std::string& name, float size, Int16 bold, Int16 italic) {
  const Letter_Editor_Font e = Active_Letter_Editor_Font();
  const Int16 b = bold ? -1 : 0, i = italic ? -1 : 0;
  if (name == e.name && size == e.size && e.bold_known && b == e.bold && e.italic_known && i == e.italic) return;
  Letter_Atx(gActiveLetterEditor).Change_Format([&](richtext::Char_Format& f) {
    if (!name.empty()) f.font = name;
    if (size > 0) f.size_half_points = static_cast<int>(size * 2 + 0.5f);
    f.bold = b != 0;
    f.italic = i != 0;
  });
}
