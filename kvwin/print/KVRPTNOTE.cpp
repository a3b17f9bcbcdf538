// The notes of a printed worksheet.
#include "kvwin/print/KVRPTNOTE.h"

#include <algorithm>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/activities/KVK1ROWS.h"
#include "kvwin/model/KVBATCH.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/print/KVPRTJOB.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/print/KVRPTSEL.h"
#include "kvwin/print/KVRPTWS.h"
#include "platform/printer/printer.h"

using basic::Int16;
using basic::Int32;

namespace {
constexpr char kLineEnd = 27;

// The keys notes are printed in: worksheet, item, row, the column's place on screen.
bool Sorts_Before(const Note_Record& a, const Note_Record& b) {
  auto pos = [](Int16 column) { return column >= 0 && column <= 40 ? gColumnDisplayPos(column) : column; };
  if (a.Worksheet != b.Worksheet) return a.Worksheet < b.Worksheet;
  if (a.Item != b.Item) return a.Item < b.Item;
  if (a.Row != b.Row) return a.Row < b.Row;
  return pos(a.Column) < pos(b.Column);
}
}  // namespace

void Insert_Note_In_Order(Int16 n) {
  if (n < 2 || n > Notes_Upper()) return;
  for (Int16 i = 1; i < n; ++i) {
    if (!Sorts_Before(gNotes(n), gNotes(i))) continue;
    Note_Record moving = gNotes(n);
    for (Int16 k = n; k > i; --k) gNotes(k) = gNotes(static_cast<Int16>(k - 1));
    gNotes(i) = moving;
    return;
  }
}

Int32 Note_Width() { return gPageUsedWidth - gTableLeftOffset - gTableRightOffset - 4 * gSpaceWidth; }

std::string Prepare_Note_Text(const std::string& source, Int16& count) {
  // 1.-2. Line breaks become line ends, tabs eight blanks.
  std::string text;
  count = 0;
  for (std::size_t i = 0; i < source.size(); ++i) {
    if (source[i] == '\r' && i + 1 < source.size() && source[i + 1] == '\n') {
      text += kLineEnd;
      ++count;
      ++i;
    } else if (source[i] == '\t') {
      text += "        ";
    } else {
      text += source[i];
    }
  }
  text += kLineEnd;
  ++count;
  // 3. Each line wider than the note width breaks at a blank, or inside a word with "-".
  const Int32 width = Note_Width();
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find(kLineEnd, start);
    const std::string line = text.substr(start, end - start);
    if (line.size() <= 1 || Output_Text_Width(line) <= width) {
      start = end + 1;
      continue;
    }
    std::size_t cut = std::string::npos;
    for (std::size_t i = line.size(); i-- > 1;)
      if (line[i] == ' ' && Output_Text_Width(line.substr(0, i)) <= width) {
        cut = i;
        break;
      }
    if (cut != std::string::npos) {
      text[start + cut] = kLineEnd;
      start += cut + 1;
    } else {
      // Inside a word: as many characters as fit, at least one.
      std::size_t i = 1;
      while (i < line.size() && Output_Text_Width(line.substr(0, i + 1)) < width) ++i;
      text.insert(start + i, std::string("-") + kLineEnd);
      start += i + 2;
    }
    ++count;
  }
  return text;
}

void Print_Note_Line(std::string& text) {
  const std::size_t end = text.find(kLineEnd);
  if (end == std::string::npos) return;
  if (gFileFormat == 0) {
    Dev_Set_Align(kAlignLeft);
    Dev_Tab(1, basic::I16(gTableLeftOffset + 2 * gSpaceWidth));
  }
  Dev_Print_Text(1, gTextQuote + text.substr(0, end) + gTextQuote);
  Advance_Lines(1);
  text.erase(0, end + 1);
}

std::string Note_Caption(Int16 n) {
  const Note_Record& note = gNotes(n);
  std::string caption;
  Print_Row_Label(caption, note.Worksheet, note.Item, note.Row);
  const Int16 column = note.Column >= 0 && note.Column <= 40 ? gColumnDisplayPos(note.Column) : Int16{1};
  Continued_Caption(caption, column);
  const Int32 limit = gPageUsedWidth - gTableLeftOffset - gTableRightOffset;
  while (!caption.empty() && Output_Text_Width(caption) > limit) caption.pop_back();
  return caption;
}

namespace {

// 4. The notes of worksheet ws and item note_item (on the batch-input worksheet every note whose
// cell is on a batch line), one block each.
void Print_Notes_Of(Int16 ws, Int16 note_item, bool all_worksheets, Int16 item) {
  const int last = Notes_Upper();
  bool printed_a_line = false;
  for (int k = 1; k <= last; ++k) {
    gNoteIndex = static_cast<Int16>(k);
    const Note_Record& note = gNotes(gNoteIndex);
    // a.
    if (!note.In_Use) continue;
    if (!all_worksheets && (note.Worksheet != ws || note.Item != note_item)) continue;
    if (gColumnsSkipped != 0 && Is_Column_Left_Out(note.Column, item)) continue;
    // b.-c. The note's row must print; on the batch-input worksheet the line of its cell. A row
    // left out right above a K-1 target row that prints stands for that row's caption.
    const Int16 row = all_worksheets ? Batch_Line_Of(note.Worksheet, note.Row) : note.Row;
    bool prints = false;
    if (all_worksheets) prints = row > 0 && Batch_Line_Print_Decision(row, item);
    else prints = row > 0 && row <= 127 && Row_Print_Decision(row, item);
    if (!prints && gSeparatePage(1) && !all_worksheets && !gPrintingPathWs && row > 0 && row < 127 &&
        Find_K1_Line_For_Row(gCurrentWorksheet, static_cast<Int16>(row + 1)) != 0)
      prints = Print_Row_Test(rtInput, static_cast<Int16>(row + 1), item);
    if (!prints && gSeparatePage(1)) continue;
    // d. The text.
    gNoteContinued = basic::False;
    Int16 count = 0;
    std::string text = Prepare_Note_Text(note.Text, count);
    // e. The caption.
    const std::string caption = Note_Caption(gNoteIndex);
    const Int32 w = Output_Text_Width(caption);
    // f. The lines, page by page.
    Int16 done = 0;
    Int16 next = 1;
    while (next <= count) {
      // At least one line a page, so that no break can loop.
      const Int16 fit = std::max<Int16>(
          Lines_That_Fit(basic::Bool(!printed_a_line), static_cast<Int16>(count - next + 1), 0, item), 1);
      if (gLinesUsed == 0 || !printed_a_line) {
        Print_Ws_Heading(item);
        if (!Job_Running()) return;
      } else if (w != 0) {
        Advance_Lines(1);
        if (gFileFormat == 0) {
          Dev_Set_Align(kAlignLeft);
          Dev_Tab(1, basic::I16(gTableLeftOffset));
        }
        Dev_Print_Text(1, gTextQuote + caption + gTextQuote);
        Advance_Lines(1);
        if (gOutToFile) {
          std::string run;
          while (Output_Text_Width(run) < w) run += "-";
          if (gFileFormat == 0) Dev_Tab(1, basic::I16(gTableLeftOffset));
          Dev_Print_Text(1, gTextQuote + run + gTextQuote);
        } else {
          draw::HDC dc = gOutToPreview ? gPreviewDC : printer::Printer().hDC();
          const Int32 y = gOutToPreview ? gPreviewY : static_cast<Int32>(printer::Printer().CurrentY);
          float divisor = 0;
          std::string rule = "-";
          Int16 style = 0;
          Int16 pen = gOutToPreview ? Int16{1} : Int16{4};
          Dev_Horizontal_Line(dc, gTableLeftOffset, w, y, static_cast<float>(printer::Printer().TextHeight("9")), divisor,
                              rule, style, pen);
        }
        Advance_Lines(1);
      }
      Int16 c = next;
      for (; c <= count; ++c) {
        if (c - done > fit) {
          done = static_cast<Int16>(c - 1);
          Page_Break(0);
          if (!Job_Running()) return;
          break;
        }
        Print_Note_Line(text);
        gNoteContinued = basic::True;
        printed_a_line = true;
      }
      next = c;
    }
  }
}

}  // namespace

void Print_Ws_Notes(Int16 worksheet, Int16 item) {
  // 1.
  gHeadingLines = 1;
  // An activity's title that ends with its colon ("Rental:", its kind on the line below) takes
  // one colon only.
  gWsTitle = basic::RTrim(gWsTitle);
  if (!gWsTitle.empty() && gWsTitle.back() == ':') gWsTitle.pop_back();
  gWsTitle += ": Notes";
  // 2.-3. Which notes belong to the worksheet: those of the activity copy printing, of the
  // subworksheet in the display slot, or, on the batch-input worksheet, of every cell on its
  // lines, which the row tests then read as worksheet 30.
  const bool all_worksheets = worksheet == kDisplaySlotWs && gBatchLines.UBound() >= 0 && gBatchLines(0) != 0;
  Int16 ws = worksheet;
  Int16 note_item = 0;
  if (worksheet == kK1ItemsWs) {
    note_item = gCurrentActivity;
  } else if (worksheet == kActivityItemsWs) {
    if (gActivityViewFlags(0)) {
      ws = kK1ItemsWs;
      note_item = gCurrentActivity;
    } else {
      note_item = gPrintItemState(1);
    }
  } else if (worksheet == kDisplaySlotWs && gPrintingPathWs && !all_worksheets) {
    ws = gPathWs;
  }
  if (all_worksheets) gCurrentWorksheet = kBatchWs;
  Print_Notes_Of(ws, note_item, all_worksheets, item);
  // 5.
  if (all_worksheets) gCurrentWorksheet = kDisplaySlotWs;
}
