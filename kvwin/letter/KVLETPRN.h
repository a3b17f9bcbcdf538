#pragma once
// The client letter as an item of a print job (item code -4): the print job's dispatcher calls
// Print_Client_Letter on the current device. The letter's pages are laid out once with the
// printer faces' metrics; the same pages go to the printer, into the preview's page recording and
// into PDF text runs.

#include <functional>
#include <vector>

#include "platform/basic/basic.h"
#include "platform/richtext/rtlayout.h"

// Prints the letter from the current page on (gPageNo); each letter page is ended and counted, so
// that the item after it starts on a new page.
void Print_Client_Letter();

// Ends one letter page on the current device and counts it (gPageNo + 1). The default ends a
// printer page (End_Page) and opens the next PDF page string; the preview's page store installs
// what closes a preview page into the store and opens the next recording.
std::function<void()>& Letter_Page_End_Hook();

// One laid-out letter page: its header, body and footer lines with the top of each region from
// the top of the printable area, in twips; the header's and footer's texts as the page prints
// them (their page-number fields show the page's number).
struct Letter_Page {
  std::vector<richtext::Laid_Line> header, body, footer;
  richtext::Document header_doc, footer_doc;
  int header_top = 0, body_top = 0, footer_top = 0;
};
// The letter's pages for the printer's printable size and the margins (page numbers from first).
// The header stands at the top margin; the body starts under the header, on the first page at the
// letter's first-page top margin plus the first page's header; every body ends above the taller
// of the two footers, and each footer ends on the bottom margin. No pages, and the message number
// in refusal, when a page's tallest line does not fit between its header and its footer.
std::vector<Letter_Page> Letter_Pages(int printable_width, int printable_height, int first_page_number,
                                      basic::Int16* refusal = nullptr);
