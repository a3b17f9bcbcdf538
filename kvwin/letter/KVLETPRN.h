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
// the top of the printable area, and the page's left edge, in twips.
struct Letter_Page {
  std::vector<richtext::Laid_Line> header, body, footer;
  int header_top = 0, body_top = 0, footer_top = 0;
};
// The letter's pages for the printer's printable size and the margins (page numbers from first).
std::vector<Letter_Page> Letter_Pages(int printable_width, int printable_height, int first_page_number);
