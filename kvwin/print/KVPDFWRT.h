#pragma once
// The PDF file writer: the last step of a PDF job. The page strings the primitives built during
// the job become a PDF file at gFilePath: the catalog, the printer's four font faces and the
// client letter's faces, the page tree, one page and content stream a page, the bookmarks of the
// title index, an information dictionary, the cross-reference table and the trailer.
//
// The file is made whole in memory and put in place through the atomic save: a cancelled or
// failed job leaves an earlier file of that name as it was.

#include <string>
#include <vector>

#include "platform/basic/basic.h"

extern basic::Int16 gLetterPages;               // the first pages belong to the client letter
extern std::vector<std::string> gPdfLetterFonts;  // the letter's face names, from 1 (0 unused)

// Writes the file; afterwards gPdfPages is empty, gPdfMode clear and gPrintTo 4.
void Write_Pdf_File();

// The file's bytes for the job's pages (what Write_Pdf_File puts on disk).
std::string Pdf_File_Bytes();
// A PDF name of a face: blanks removed, other characters a name cannot hold written as #xx.
std::string Pdf_Font_Name(const std::string& face);
// The font a letter face is declared as: the printer's own font of that name, or, for a face the
// printer does not have, the printer font of its family that measured and prints it. The face
// list and the runs keep the face's own name.
std::string Pdf_Letter_Declared_Face(const std::string& face);
