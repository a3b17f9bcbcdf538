// The formatted-text dialect of the letter editors: control words that begin with a backslash and
// end at a blank (which belongs to them) or at the next character that is no letter or digit,
// groups in braces that scope the character formatting, "\par" ends a paragraph, "\tab" (or a raw
// TAB) is a tab, "\{", "\}" and "\\" are literal, "\'hh" is the character with that code. The
// hidden tag ("\ATXht" n) and the named tag ("\ATXnt" n) of every character are character
// properties like bold or the font; tag 0 closes a run. A paragraph whose default tab interval is
// not half an inch carries it as "\ATXts" n (twips).
//
// Reading is tolerant: an unknown control word is passed over, a group whose first control word is
// "\*" (or a font table, a colour table, a style sheet, information) is skipped whole, and every
// other group keeps its text. Writing is stable: Write(Read(Write(d))) == Write(d), and Read gives
// back the document that was written. Texts are Windows-1252 bytes.
#pragma once

#include <string>
#include <vector>

namespace richtext {

struct Char_Format {
  std::string font = "Times New Roman";
  int size_half_points = 24;  // \fs: 12 points
  bool bold = false, italic = false, under = false;
  int htag = 0, ntag = 0;  // hidden-tag and named-tag numbers, 0 none
  bool operator==(const Char_Format&) const = default;
};

enum Tab_Kind { tabLeft = 0, tabCenter = 1, tabRight = 2 };
struct Tab_Stop {
  int pos = 0;  // twips from the left indent's origin
  int align = tabLeft;
  bool operator==(const Tab_Stop&) const = default;
};

struct Para_Format {
  int left = 0, right = 0, first = 0;  // twips; first is relative to left
  int align = 0;                       // 0 left, 1 right, 2 centre, 3 justify
  int top = 0, bottom = 0;             // space before and after, twips
  int line = 0;                        // line spacing, 0 single
  std::vector<Tab_Stop> tabs;          // ascending positions
  int tab_step = 720;                  // the default tab interval past the stops, twips
  bool page_before = false;            // the paragraph starts a new page
  bool operator==(const Para_Format&) const = default;
};

// A run of characters of one format. A tab is the character 9.
struct Span {
  std::string text;
  Char_Format fmt;
  bool operator==(const Span&) const = default;
};

struct Paragraph {
  Para_Format fmt;
  std::vector<Span> spans;
  bool operator==(const Paragraph&) const = default;
  int Length() const;  // characters, without the paragraph end
};

// A document always has at least one paragraph; the last one has no paragraph end of its own.
struct Document {
  std::vector<Paragraph> paras{Paragraph{}};
  bool operator==(const Document&) const = default;
};

// Reads formatted text. Formatting starts from base (the format at the insertion point); the
// paragraph format of the first paragraph starts from base_para.
Document Read_FText(const std::string& ftext, const Char_Format& base = {}, const Para_Format& base_para = {});
// Writes a whole document: the font table when a face other than the default is used, then each
// paragraph, "\par" and a carriage return and line feed between paragraphs.
std::string Write_FText(const Document& doc);
// Writes a piece (a selection) without font table: character formatting as changes from base.
std::string Write_Piece(const Document& doc, const Char_Format& base, const Para_Format& base_para, bool para_formats);
// Escapes a plain text for the dialect: backslash and braces; tabs and line ends stay as they are.
std::string Escape_Text(const std::string& text);
// Merges neighbouring spans of one format and drops empty ones.
void Normalize(Document& doc);

}  // namespace richtext
