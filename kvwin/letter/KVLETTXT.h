#pragma once
// The texts of a letter link's rows, as the link refresh writes them into the link's runs, and the
// tab stops that line the cells of a block up under each other.

#include <string>
#include <vector>

#include "kvwin/letter/KVLETDOC.h"
#include "platform/basic/basic.h"
#include "platform/richtext/richtext.h"

extern basic::Int16 gPrintingLetterPage;     // a letter page is being printed
extern std::string gPrintPageNumberText;     // the number of the page being printed

// The plain texts (with tabs) of rows Top_Row to Bottom_Row of a live link, first row first.
std::vector<std::string> Link_Row_Texts(const Letter_Link& link, bool show_links);
// Adds one tab stop per display position first to last to the selected paragraphs, measured from
// the caret. first_tab_align 0: position 0 (the caption column) gets a left stop.
void Set_Link_Tabs(richtext::Editor& editor, basic::Int16 first, basic::Int16 last, basic::Int16 first_tab_align);
// Today's date as "mmmm d, yyyy".
std::string Letter_Date_Text();
// A link's new columns (first..last display positions) laid into its paragraphs: its tab stops
// set again, none for a single column; the editor's view kept. With the letter window closed the
// stored text is changed.
void Lay_Link_Columns(const Letter_Link& link, basic::Int16 first, basic::Int16 last);
