// The PDF file writer.
#include "kvwin/print/KVPDFWRT.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <cctype>
#include <cstdio>

#include "kvwin/common/KVFILEIO.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVSAVEIO.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/print/KVTITLEIX.h"
#include "platform/printer/printer.h"

using basic::Int16;

Int16 gLetterPages = 0;
KV_WORKING_STATE(gLetterPages);
std::vector<std::string> gPdfLetterFonts;
KV_WORKING_STATE(gPdfLetterFonts);

namespace {

const char* kFaceEndings[4] = {" /Encoding /WinAnsiEncoding>>endobj", ",Bold /Encoding /WinAnsiEncoding>>endobj",
                               ",Italic /Encoding /WinAnsiEncoding>>endobj",
                               ",BoldItalic /Encoding /WinAnsiEncoding>>endobj"};

// The file being made: its bytes and the offset of every object's first line.
struct Pdf_Out {
  std::string bytes;
  std::vector<long> offsets;  // by object number
  // Writes one line, ended by a carriage return; a line that begins an object records its offset.
  void Line(std::string line, long object = 0) {
    if (object > 0) {
      if (offsets.size() <= static_cast<std::size_t>(object)) offsets.resize(object + 1, 0);
      offsets[object] = static_cast<long>(bytes.size());
    }
    if (line.empty() || line.back() != '\r') line += '\r';
    bytes += line;
  }
};

std::string N(long v) { return std::to_string(v); }

// The media box of the paper the pages were laid out for, in points.
std::string Media_Box() {
  const printer::Printer_Object& p = printer::Printer();
  return "0 0 " + Pdf_Short(p.Width() / 20) + " " + Pdf_Short(p.Height() / 20);
}

// The file name without its folder and extension. On this system only "/" parts folders: a
// backslash is part of the name.
std::string Title_Of(const std::string& path) {
  std::string name = path;
  const std::size_t slash = name.find_last_of('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name = name.substr(0, dot);
  return name;
}

// A text as a PDF text string: plain ASCII in parentheses, anything else as UTF-16 (big-endian,
// with its byte order mark) in hex, as readers expect of text that is not PDFDocEncoding. The
// program's texts are UTF-8; a byte that starts no valid UTF-8 sequence stands for itself.
std::string Pdf_Text_String(const std::string& text) {
  bool ascii = true;
  for (unsigned char c : text) ascii = ascii && c >= 0x20 && c < 0x7f;
  if (ascii) return "(" + Escape_Parens(text) + ")";
  std::string hex = "<FEFF";
  const auto unit = [&hex](unsigned u) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04X", u & 0xFFFFu);
    hex += buf;
  };
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const int extra = c >= 0xF0 && c < 0xF5 ? 3 : c >= 0xE0 && c < 0xF0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : 0;
    unsigned code = c;
    bool valid = extra > 0 && i + extra < text.size();
    if (valid) {
      code = c & (0x3F >> extra);
      for (int k = 1; k <= extra && valid; ++k) {
        const unsigned char t = static_cast<unsigned char>(text[i + k]);
        valid = (t & 0xC0) == 0x80;
        code = (code << 6) | (t & 0x3F);
      }
      const unsigned lowest[4] = {0, 0x80, 0x800, 0x10000};
      valid = valid && code >= lowest[extra] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    }
    if (!valid) {
      unit(c);
      ++i;
      continue;
    }
    if (code >= 0x10000) {
      unit(0xD800 + ((code - 0x10000) >> 10));
      unit(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      unit(code);
    }
    i += static_cast<std::size_t>(extra) + 1;
  }
  return hex + ">";
}

std::string Upper_Without_Blanks(const std::string& face) {
  std::string out;
  for (char c : face)
    if (c != ' ') out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string Pdf_Letter_Declared_Face(const std::string& face) {
  for (const std::string& f : printer::Printer_Fonts())
    if (Upper_Without_Blanks(f) == Upper_Without_Blanks(face)) return f;
  static const char* const kFamilyFonts[3] = {"Arial", "Times New Roman", "Courier New"};
  return kFamilyFonts[printer::Face_Family(face)];
}

std::string Pdf_Font_Name(const std::string& face) {
  std::string out;
  for (unsigned char c : face) {
    if (c == ' ') continue;
    const bool delimiter = c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' ||
                           c == '{' || c == '}' || c == '/' || c == '%' || c == '#';
    if (c < 33 || c > 126 || delimiter) {
      char buf[4];
      std::snprintf(buf, sizeof buf, "#%02X", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out.empty() ? std::string("Arial") : out;
}

std::string Pdf_File_Bytes() {
  // Preparation: the letter's faces, the printer face, the counts and the object numbers.
  const long faces = gLetterPages != 0 && gPdfLetterFonts.size() > 1
                         ? static_cast<long>(gPdfLetterFonts.size()) - 1 : 0;
  const std::string base = Pdf_Font_Name(printer::Printer().FontName);
  const long pages = gPageNo;
  const long tree = 8 + 4 * faces;
  // The bookmarks: the recorded titles whose page the job made.
  std::vector<const Title_Index_Record*> marks;
  for (Int16 k = 1; k <= gOutlineCount + 2 && k <= kTitleIndexSlots; ++k) {
    const Title_Index_Record& r = gTitleIndex(k);
    const bool counted = k <= gOutlineCount;
    // The contents and index pages record their titles after the counted ones.
    const bool extra = !counted && k <= gOutlineCount + (gPrintContents(0) ? 1 : 0) + (gPrintIndex(0) ? 1 : 0) &&
                       !gPrintSingleItem;
    if ((counted || extra) && r.Page >= 1 && r.Page <= pages && !r.Title.empty()) marks.push_back(&r);
  }
  const long outlines = static_cast<long>(marks.size());
  const long first_mark = tree + 2 * pages + 1;
  const long info = tree + 2 * pages + outlines + 1;
  const long size = info + 1;

  Pdf_Out out;
  // 1. Header, with bytes above 127 to mark the file binary. The version is 1.4, not 1.0: the file
  // uses what came after PDF 1.0 (TrueType font dictionaries and the catalog's /OpenAction, both of
  // PDF 1.1, and titles outside ASCII as UTF-16 text strings); the header names a version that has
  // everything the file holds.
  out.Line("%PDF-1.4\r%\xE2\xE3\xCF\xD3");
  // 2. Catalog.
  std::string catalog = "1 0 obj <</Type /Catalog /Pages " + N(tree) + " 0 R";
  if (outlines > 0) catalog += " /Outlines 2 0 R /PageMode /UseOutlines";
  catalog += " /OpenAction [" + N(tree + 1) + " 0 R /XYZ null null null]>>endobj";
  out.Line(catalog, 1);
  // 3. Outline root.
  if (outlines > 0) {
    out.Line("2 0 obj <</Type /Outlines /Count " + N(outlines) + " /First " + N(first_mark) + " 0 R /Last " +
                 N(first_mark + outlines - 1) + " 0 R>>endobj",
             2);
  } else {
    out.Line("2 0 obj <</Type /Outlines /Count 0>>endobj", 2);
  }
  // 4. The printer font's four faces.
  for (int j = 0; j < 4; ++j)
    out.Line(N(3 + j) + " 0 obj <</Type /Font /Subtype /TrueType /Name /F" + N(j + 1) + " /BaseFont /" + base +
                 kFaceEndings[j],
             3 + j);
  // 5. Procedure set.
  out.Line("7 0 obj [/PDF /Text]endobj", 7);
  // 6. The letter's faces and the resources of its pages.
  std::string letter_resources = " /Resources << /Font << ";
  for (long k = 1; k <= faces; ++k) {
    const std::string face = Pdf_Font_Name(Pdf_Letter_Declared_Face(gPdfLetterFonts[static_cast<std::size_t>(k)]));
    for (int j = 0; j < 4; ++j) {
      const long object = 8 + 4 * (k - 1) + j;
      const long number = 4 * (k - 1) + j + 1;
      out.Line(N(object) + " 0 obj <</Type /Font /Subtype /TrueType /Name /L" + N(number) + " /BaseFont /" + face +
                   kFaceEndings[j],
               object);
      letter_resources += "/L" + N(number) + " " + N(object) + " 0 R ";
    }
  }
  letter_resources += ">>/ProcSet 7 0 R>>";
  // 7. Page tree.
  out.Line(N(tree) + " 0 obj <</Type /Pages /Count " + N(pages) + " /MediaBox[" + Media_Box() +
               "] /Resources << /Font << /F1 3 0 R /F2 4 0 R /F3 5 0 R /F4 6 0 R>>/ProcSet 7 0 R>>",
           tree);
  out.Line("/Kids [");
  for (long i = 1; i <= pages; ++i) out.Line(N(tree + 2 * i - 1) + " 0 R");
  out.Line("]>>endobj");
  // 8. Pages and their content streams.
  for (long i = 1; i <= pages; ++i) {
    std::string page = N(tree + 2 * i - 1) + " 0 obj <</Type /Page /Parent " + N(tree) + " 0 R /Contents " +
                       N(tree + 2 * i) + " 0 R";
    if (i <= gLetterPages) page += letter_resources;
    out.Line(page + ">>endobj ", tree + 2 * i - 1);
    const std::string& content =
        static_cast<std::size_t>(i) < gPdfPages.size() ? gPdfPages[static_cast<std::size_t>(i)] : std::string();
    // The stream keyword ends with CR LF; the length counts the content alone.
    out.Line(N(tree + 2 * i) + " 0 obj << /Length " + N(static_cast<long>(content.size())) + ">>stream\r\n",
             tree + 2 * i);
    out.bytes += content;
    out.Line("\rendstream endobj");
  }
  // 9. Bookmarks, in the order the titles printed.
  for (long k = 1; k <= outlines; ++k) {
    std::string mark = N(first_mark + k - 1) + " 0 obj << /Title " + Pdf_Text_String(marks[k - 1]->Title) +
                       " /Parent 2 0 R ";
    if (k > 1) mark += "/Prev " + N(first_mark + k - 2) + " 0 R ";
    if (k < outlines) mark += "/Next " + N(first_mark + k) + " 0 R ";
    mark += "/Dest [" + N(tree + 2 * marks[k - 1]->Page - 1) + " 0 R /XYZ null null null]>>endobj";
    out.Line(mark, first_mark + k - 1);
  }
  // 10. Information dictionary.
  out.Line(N(info) + " 0 obj <</Title " + Pdf_Text_String(Title_Of(gFilePath)) + ">>endobj", info);
  // 11.-12. Cross-reference table.
  const long xref = static_cast<long>(out.bytes.size());
  out.Line("xref");
  out.Line("0 " + N(size));
  out.Line("0000000000 65535 f ");
  out.offsets.resize(size, 0);
  for (long j = 1; j < size; ++j) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%010ld 00000 n ", out.offsets[j]);
    out.Line(buf);
  }
  // 13. Trailer.
  out.Line("trailer <</Info " + N(info) + " 0 R /Size " + N(size) + " /Root 1 0 R >>");
  out.Line("startxref");
  out.Line(" " + N(xref));
  out.Line("%%EOF");
  return out.bytes;
}

void Write_Pdf_File() {
  // 1.-2. Nothing is written for a cancelled job or one without a page.
  gLastDevError = 0;
  const bool has_pages = gPdfPages.size() > 1 && !gPdfPages[1].empty();
  if (!gPrintAbort && has_pages) {
    // 3. The letter's face names lose their blanks.
    for (std::string& f : gPdfLetterFonts) {
      std::string g;
      for (char c : f)
        if (c != ' ') g += c;
      f = g;
    }
    // 5. The page count.
    gPageNo = basic::I16(gPageNo - 1);
    const int err = Replace_File_Atomically(gFilePath, Pdf_File_Bytes());
    if (err) gLastDevError = static_cast<Int16>(err);
  }
  // End step.
  gPdfPages.clear();
  if (gLastDevError) {
    if (Message_Ui_Hooks().standard_box)
      Message_Ui_Hooks().standard_box(basic::Error_Description(gLastDevError), "Print to PDF File",
                                      mbOKOnly + mbExclamation);
  }
  gPdfMode = 0;
  gPrintTo = kPrintToPdf;
}
