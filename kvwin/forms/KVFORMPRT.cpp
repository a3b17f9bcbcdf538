#include "kvwin/forms/KVFORMPRT.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <cmath>
#include <functional>
#include <string>

#include "kvwin/common/KVMSG.h"
#include "kvwin/forms/KVFORMAVAIL.h"
#include "kvwin/forms/KVFORMCASES.h"
#include "kvwin/forms/KVFORMDAT.h"
#include "kvwin/forms/KVFORMPAGES.h"
#include "kvwin/forms/KVFORMRULES.h"
#include "kvwin/forms/KVFORMS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/print/KVPRTJOB.h"
#include "platform/printer/printer.h"

using basic::Int16;
using namespace draw;

HMETAFILE gFormMetafiles[4][2] = {};
KV_WORKING_STATE(gFormMetafiles);
HMETAFILE g4868Metafiles[2] = {};
KV_WORKING_STATE(g4868Metafiles);
Int16 gVouchersPreviewPage = 0, gW4PreviewPage = 0, g4868PreviewPage = 0;
KV_WORKING_STATE(g4868PreviewPage, gVouchersPreviewPage, gW4PreviewPage);
Int16 gVouchersPageTooSmall = 0, gW4PageTooSmall = 0, g4868PageTooSmall = 0;
KV_WORKING_STATE(g4868PageTooSmall, gVouchersPageTooSmall, gW4PageTooSmall);

namespace {

// One form's row of the printing table.
struct Printed_Form {
  Int16 item;
  std::string parameter;
  std::function<Int16()> available, fields_missing;
  std::function<std::string(Int16&)> background;
  std::function<HMETAFILE(Int16&)> values;
  HMETAFILE* kept_background;  // two slots
  HMETAFILE* kept_values;
  Int16* preview_page;
  Int16* too_small;
};

void Keep(HMETAFILE& slot, HMETAFILE mf) {
  if (slot) DeleteMetaFile(slot);
  slot = mf;
}

void Release(HMETAFILE* slots, int n) {
  for (int k = 0; k < n; ++k) Keep(slots[k], nullptr);
}

// The preview renders the job as a printer job whose finished pages its page store keeps.
bool Rendering_Preview() { return gOutToPreview || gPreviewRendering; }

// The label of the preview's page count while the form's pages are recorded.
std::string Recording_Label() {
  if (gPreviewPageShown || gPreviewPageWanted == 1) return Preview_Page_Label(gPreviewPageWanted, gPageNo, true);
  return "Page _ of" + basic::Str(gPageNo) + "...";
}

// The form's background and values played onto the printer's open page, which then ends (in the
// preview the page store keeps it with its item, shows it when it is the wanted page and lets
// the commands that came meanwhile run).
void Play_And_End_Page(printer::Printer_Object& prn, HMETAFILE background, HMETAFILE values, bool preview = false) {
  prn.Print(" ", false);
  HDC dc = prn.hDC();
  const int dpi_x = static_cast<int>(std::lround(1440 / prn.TwipsPerPixelX()));
  const int dpi_y = static_cast<int>(std::lround(1440 / prn.TwipsPerPixelY()));
  // A preview page is a recording that the preview plays under its own scaling.
  const bool ok = preview ? Record_Form_Page(dc, background, values, dpi_x, dpi_y)
                          : Play_Form_Page(dc, background, values, dpi_x, dpi_y);
  if (!ok) basic::Raise(basic::errOutOfMemory);
  End_Page();
}

// The pages of a form: the form pages that print in page slots 1 and 2.
void Print_Form(const Printed_Form& f, const std::vector<Int16>& pages) {
  printer::Printer_Object& prn = printer::Printer();
  const bool preview = Rendering_Preview();
  try {
    // 1.-2.
    if (gPrintAbort || gPageNo < 1) return;
    if (preview) Clear_Stale_Form_Preview_Pages();
    if (preview && gPreviewTarget == f.item) {
      gPreviewPageWanted = gPageNo;
      gPreviewTarget = -6;
    } else if (gPdfMode || gOutToFile) {
      Show_Message(773, f.parameter);
      return;
    }
    // 3.
    if (!f.available()) {
      Show_Message(512, f.parameter);
      return;
    }
    // 4. A printable area of 8 by 10.25 inches.
    const double inch_w = prn.ScaleWidth() * (prn.ScaleMode == printer::kScaleTwips ? 1 : prn.TwipsPerPixelX()) / 1440;
    const double inch_h = prn.ScaleHeight() * (prn.ScaleMode == printer::kScaleTwips ? 1 : prn.TwipsPerPixelY()) / 1440;
    if (inch_w < 8 || inch_h < 10.25) {
      Show_Message(564, f.parameter);
      if (preview) gPreviewKeys = "%r";
      else *f.too_small = basic::True;
      return;
    }
    if (!preview && !gOutToPrinter) return;
    // A form page never shares a sheet with the report printed before it.
    if (gLinesUsed > 0) {
      Page_Break(0);
      if (gPrintAbort || gPageNo < 1) return;
    }
    // 6. The preview: each page recorded with its item, both pictures kept beside it.
    if (preview) {
      *f.preview_page = gPageNo;
      for (size_t slot = 0; slot < pages.size(); ++slot) {
        Int16 page = pages[slot];
        gCurrentPageItems = Page_Item_Entry(f.item);
        // A background that cannot be read was named by its message; the form is left out.
        HMETAFILE background = Load_Wmf_File(f.background(page));
        if (!background) return;
        Keep(f.kept_background[slot], background);
        HMETAFILE values = f.values(page);
        if (!values) basic::Raise(basic::errOutOfMemory);
        Keep(f.kept_values[slot], values);
        if (Preview_Window_Hooks().page_label) Preview_Window_Hooks().page_label(Recording_Label());
        Play_And_End_Page(prn, background, values, true);
        if (gPrintAbort || gPageNo < 1) return;
        ++gPageNo;
      }
      return;
    }
    // 7. The printer.
    if (f.fields_missing()) Show_Message(661, f.parameter);
    for (Int16 page : pages) {
      HMETAFILE background = Load_Wmf_File(f.background(page));
      if (!background) break;
      HMETAFILE values = f.values(page);
      if (!values) {
        DeleteMetaFile(background);
        basic::Raise(basic::errOutOfMemory);
      }
      try {
        Play_And_End_Page(prn, background, values);
      } catch (...) {
        DeleteMetaFile(background);
        DeleteMetaFile(values);
        throw;
      }
      DeleteMetaFile(background);
      DeleteMetaFile(values);
      if (gPrintAbort || gPageNo < 1) break;
      ++gPageNo;
    }
    gPreviewStale = basic::True;
  } catch (const basic::RuntimeError& e) {
    if (e.number() == basic::errOutOfMemory) Show_Message(609, "");
    else if (e.number() != basic::errPrinterError) throw;
    gPageNo = 0;
    gPrintAbort = basic::True;
    if (!preview) gPreviewStale = basic::True;
  }
}

bool Empty(const std::string& s) { return s.empty(); }

}  // namespace

void Clear_Form_Preview_Pages() {
  Release(gFormMetafiles[0], 2);
  Release(gFormMetafiles[1], 2);
  Release(gFormMetafiles[2], 2);
  Release(gFormMetafiles[3], 2);
  Release(g4868Metafiles, 2);
  gVouchersPreviewPage = gW4PreviewPage = g4868PreviewPage = 0;
}

void Clear_Stale_Form_Preview_Pages() {
  // A first page still to come in this render, or a stored page of another item, is a record of
  // an earlier render.
  auto stale = [](Int16 first, Int16 item) {
    if (first <= 0) return false;
    if (first >= gPageNo || first > Page_Store_Count()) return true;
    return gPageItemList[static_cast<size_t>(first - 1)] != Page_Item_Entry(item);
  };
  if (stale(gVouchersPreviewPage, -2)) {
    Release(gFormMetafiles[0], 2);
    Release(gFormMetafiles[1], 2);
    gVouchersPreviewPage = 0;
  }
  if (stale(gW4PreviewPage, -7)) {
    Release(gFormMetafiles[2], 2);
    Release(gFormMetafiles[3], 2);
    gW4PreviewPage = 0;
  }
  if (stale(g4868PreviewPage, -8)) {
    Release(g4868Metafiles, 2);
    g4868PreviewPage = 0;
  }
}

Int16 Vouchers_Fields_Missing() {
  bool missing = Empty(gEsFirstName) || Empty(gEsLastName) || Empty(gEsSsn) || Empty(gEsAddress) || Empty(gEsCity);
  if (Vouchers_Filing_Status() == 2)
    missing = missing || Empty(gEsSpouseFirstName) || Empty(gEsSpouseLastName) || Empty(gEsSpouseSsn);
  return basic::Bool(missing);
}

Int16 W4_Fields_Missing() {
  const bool joint = W4_Filing_Status() == 2;
  for (int e = 1; e <= 4; ++e) {
    if (gW4YearModeUsed == 1 && e <= 2) continue;
    if (gW4YearModeUsed == 0 && e >= 3) continue;
    if (!joint && e % 2 == 0) continue;
    if (Empty(gW4FirstNames(e)) || Empty(gW4LastNames(e)) || Empty(gW4Ssns(e)) || Empty(gW4Address(e)) ||
        Empty(gW4CityStateZip(e)))
      return basic::True;
  }
  return basic::False;
}

Int16 Form4868_Fields_Missing() {
  bool missing = Empty(gX4868Name) || (Empty(gX4868Address) && Empty(gX4868Address2)) || Empty(gX4868City) ||
                 Empty(gX4868State) || Empty(gX4868Zip) || Empty(gX4868Ssn);
  if (Form4868_Filing_Status() == 2) missing = missing || Empty(gX4868SpouseSsn);
  return basic::Bool(missing);
}

void Print_Vouchers() {
  Printed_Form f{-2,
                 Form_1040_Or_1041("^11040-ES Payment Vouchers"),
                 [] { return Vouchers_Available(); },
                 [] { return Vouchers_Fields_Missing(); },
                 [](Int16& p) { return Vouchers_Wmf_Name(p); },
                 [](Int16& p) { return Render_Vouchers_Metafile(p); },
                 gFormMetafiles[0],
                 gFormMetafiles[1],
                 &gVouchersPreviewPage,
                 &gVouchersPageTooSmall};
  Print_Form(f, {1, 2});
}

void Print_W4_Form() {
  // 5. Without the W-4 active in the plan no window keeps its year mode and figures current.
  if (gWorksheetInUse(-7) != -1) {
    W4_Col_Years();
    Create_W4_Calc_Values();
  }
  std::vector<Int16> pages;
  if (gW4YearModeUsed == 2) pages = {1, 2};
  else if (gW4YearModeUsed == 1) pages = {2};
  else pages = {1};
  Printed_Form f{-7,
                 "^1W-4 Form",
                 [] { return W4_Available(); },
                 [] { return W4_Fields_Missing(); },
                 [](Int16& p) { return W4_Wmf_Name(p); },
                 [](Int16& p) { return Render_W4_Metafile(p); },
                 gFormMetafiles[2],
                 gFormMetafiles[3],
                 &gW4PreviewPage,
                 &gW4PageTooSmall};
  Print_Form(f, pages);
}

void Print_4868_Form() {
  Printed_Form f{-8,
                 "^14868 Extension",
                 [] { return Form4868_Available(); },
                 [] { return Form4868_Fields_Missing(); },
                 [](Int16&) { return Form4868_Wmf_Name(); },
                 [](Int16&) { return Render_4868_Metafile(); },
                 &g4868Metafiles[0],
                 &g4868Metafiles[1],
                 &g4868PreviewPage,
                 &g4868PageTooSmall};
  Print_Form(f, {1});
}
