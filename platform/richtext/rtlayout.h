// The letter's layout: paragraphs broken into lines at a width, tab stops and alignment applied,
// and the lines cut into pages. Every length is in twips and every text is measured with the
// printer faces' metrics, so the preview, the printer and a PDF break the letter alike.
#pragma once

#include <string>
#include <vector>

#include "platform/richtext/rtdialect.h"

namespace richtext {

struct Placed_Run {
  int x = 0;       // from the region's left edge
  int width = 0;
  std::string text;  // no tabs
  Char_Format fmt;
  int offset = 0;  // its first character's place in the paragraph
};

struct Laid_Line {
  int top = 0;      // from the top of the document
  int height = 0;
  int ascent = 0;   // baseline below the line's top
  int par = 0;      // the paragraph it belongs to
  std::vector<Placed_Run> runs;
  bool page_before = false;  // the first line of a paragraph that starts a new page
};

struct Laid_Document {
  std::vector<Laid_Line> lines;
  int height = 0;  // the document's height (DocHeight)
};

// The height of a line of text of the format and its ascent.
int Line_Height(const Char_Format& f);
int Line_Ascent(const Char_Format& f);

// Lays the document out into the width. Each paragraph tabs past its stops by its own default
// tab interval; tab_step serves a paragraph whose interval is 0 or less.
Laid_Document Lay_Out(const Document& doc, int width, int tab_step = 720);

// The lines of each page: the first page takes first_height of body, every later page
// later_height. A line taller than a whole page stands alone on its page.
std::vector<std::vector<Laid_Line>> Paginate(const Laid_Document& laid, int first_height, int later_height);

}  // namespace richtext
