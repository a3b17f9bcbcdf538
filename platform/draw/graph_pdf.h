// Conversion of a graph's metafile into PDF page-content operators. The fonts are the resource
// names /F1 to /F4 (regular, bold, italic, bold italic), which the PDF writer declares for the page.
#pragma once

#include <string>
#include <vector>

#include "platform/draw/draw.h"

namespace draw {

// What the converter remembers from record to record.
struct GraphPdfState {
  std::string out;
  std::vector<std::vector<std::uint8_t>> objects;  // copies of object-creating records
  unsigned textAlign = 0;
  int bkMode = 0;
  bool hasBkColor = false;
  std::string strokeColour, fillColour, textColour, bkColour, dash;
  COLORREF fill = 0;
  LOGFONT font{};
};

// Converts the records of the metafile into content operators. The context gets the anisotropic
// mapping with the viewport (width, height at x, y, device units = PDF points) while the records
// are walked, and its mapping is put back before the call returns. Points go through the
// context's mapping; text is measured with the context's fonts. Every call starts from a clean
// converter state.
std::string Graph_Meta_File_To_Pdf(HDC dc, HMETAFILE mf, int width, int height, int x, int y);

// The pieces, for tests: the colour text of a colour with an operator ("RG" or "rg"), and the
// escaping of a text for a PDF literal string (backslashes, and parentheses without a partner).
std::string Pdf_Colour_Text(COLORREF c, const char* op);
std::string Pdf_Escape_Text(std::string_view text);

}  // namespace draw
