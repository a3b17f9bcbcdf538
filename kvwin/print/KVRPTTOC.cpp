// The table of contents and the index of a print job.
#include "kvwin/print/KVRPTTOC.h"

#include <cmath>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/print/KVPRTJOB.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/print/KVRPTWS.h"
#include "kvwin/print/KVTITLEIX.h"
#include "platform/draw/draw.h"
#include "platform/printer/printer.h"

using basic::Int16;
using basic::Int32;

namespace {
bool Stopped() { return !Job_Running(); }
bool Own_Title(const std::string& title) { return title == "Index" || title == "Table of Contents"; }
}  // namespace

void Next_Title_Entry(std::string& title, Int16& page) {
  page = 0;
  if (gIndexMode) {
    if (gTitleIndexHead == 0) return;
    const Title_Index_Record& r = gTitleIndex(gTitleIndexHead);
    title = r.Title;
    page = r.Page;
    gTitleIndexHead = r.Next;
    return;
  }
  const Int16 last = gTitleIndexFree == 0 ? kTitleIndexSlots : static_cast<Int16>(gTitleIndexFree - 1);
  if (gTitleIndexFirst == 0 || gTitleIndexFirst > last) return;
  const Title_Index_Record& r = gTitleIndex(gTitleIndexFirst);
  title = r.Title;
  page = r.Page;
  gTitleIndexFirst = static_cast<Int16>(gTitleIndexFirst + 1);
}

void Print_Contents_And_Index() {
  // 1.-2.
  if (Stopped()) return;
  std::string title;
  Int16 page = 0;
  Next_Title_Entry(title, page);
  if (page == 0) return;
  // 3.-5.
  gContentsPageCount = 0;
  const Int16 outline = gOutlineCount;
  gContentsMode = basic::True;
  try {
    // 4. In the preview the list's first page carries the item of the contents and index pages.
    Note_Page_Item(-6);
    gWsTitle = gIndexMode ? "Index" : "Table of Contents";
    // 6. The list's own bookmark in a PDF.
    if (gPdfMode) {
      Add_Title_Index_Entry(gWsTitle, gPageNo, 0);
      gOutlineCount = outline;
    }
    // 7.
    Int16 none = 0;
    Print_Ws_Heading(none);
    // 8. The entries.
    const Int32 available = gPageUsedWidth - gPageLeftOffset - gPageRightOffset;
    while (!Stopped()) {
      title = basic::Trim(title);
      if (!(gPdfMode && Own_Title(title))) {
        const std::string page_text = basic::CStr(page);
        // A PDF reader sets the text in the face's own widths, which run a little wider than the
        // printer's rounded ones over a line of leaders: the line is measured as the reader sets
        // it, so that its dots stop short of the page number.
        auto width = [](const std::string& text) -> Int32 {
          if (gPdfMode && gOutToPrinter && !gOutToPreview)
            return static_cast<Int32>(std::ceil(printer::Printer().Exact_Text_Width(text)));
          return Output_Text_Width(text);
        };
        const Int32 pw = width(page_text);
        if (gFileFormat == 0) {
          while (!title.empty() && width(title) + pw > available) title.pop_back();
          if (gOutToPreview) {
            float divisor = 1.5f;
            std::string rule = "-";
            Int16 style = 2;
            Int16 pen = 1;
            draw::HDC dc = gPreviewDC;
            Dev_Horizontal_Line(dc, gPageLeftOffset, gPageUsedWidth - gSpaceWidth, gPreviewY,
                                Twips_To_Printer_Pixels(static_cast<float>(printer::Printer().TextHeight("9"))), divisor,
                                rule, style, pen);
          } else {
            // Dot leaders, every dot at an odd character position; they stop a blank short of
            // the page number, so that no dot touches it.
            const Int32 room = pw + width(" ");
            bool first = true;
            while (width(title) + room < available) {
              std::string more = title;
              if (!first || more.size() % 2 == 1) more += " ";
              more += ".";
              if (width(more) + room > available) break;
              title = more;
              first = false;
            }
          }
          Dev_Set_Align(kAlignLeft);
          Dev_Tab(1, basic::I16(gPageLeftOffset));
        }
        if (gOutToPreview && !draw::SetBkMode(gPreviewDC, draw::OPAQUE)) basic::Raise(7);
        Dev_Print_Text(1, gTextQuote + title + gTextQuote);
        if (gFileFormat != 0) {
          Dev_Print_Text(1, "\t");
        } else {
          Dev_Set_Align(kAlignRight);
          if (!gOutToFile) Dev_Tab(1, basic::I16(gPageUsedWidth - gPageRightOffset));
        }
        Dev_Print_Text(1, gTextQuote + page_text + gTextQuote);
        Dev_Set_Align(kAlignLeft);
        if (gOutToPreview && !draw::SetBkMode(gPreviewDC, draw::TRANSPARENT)) basic::Raise(7);
        Advance_Lines(1);
        if (!gIndexMode) gOutlineCount = static_cast<Int16>(gOutlineCount - 1);
      }
      // 11. The page is full: the list goes on under a new heading.
      const float lh = Twips_To_Printer_Pixels(static_cast<float>(printer::Printer().TextHeight("9")));
      Next_Title_Entry(title, page);
      if (gFooterBlockHeight + gPageY + lh > gUsableHeight) {
        Page_Break(0);
        if (Stopped()) break;
        if (gPdfMode && page != 0 && basic::Trim(title) == "Table of Contents") Next_Title_Entry(title, page);
        if (gPdfMode && page != 0 && basic::Trim(title) == "Index") Next_Title_Entry(title, page);
        if (page == 0) break;
        Print_Ws_Heading(none);
        continue;
      }
      if (page == 0) break;
    }
    // 9.
    if (!Stopped() && gLinesUsed > 0) Page_Break(0);
  } catch (const basic::RuntimeError& e) {
    if (e.number() == 7) Show_Message(609, "");
    else if (e.number() != 482) Report_Runtime_Error(e);
    Stop_Print_Job();
  }
  // 10.
  gContentsMode = basic::False;
  gOutlineCount = outline;
}
