#include "kvwin/forms/KVFORMPAGES.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/engine/driver/XKVSUMMRY.h"
#include "kvwin/forms/KVFORMCASES.h"
#include "kvwin/forms/KVFORMDAT.h"
#include "kvwin/forms/KVFORMS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSTARTVARS.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVWSVIEW.h"

using basic::Int16;
using namespace draw;

namespace {

bool Trust_Or_Estate(Int16 s) { return s == 5 || s == 6; }

bool Amounts_Available(Int16 column) { return gCalcsOn != 0 && gAdminMode == 0 && column != 0; }

// A values recording: transparent background, the page space, text left and bottom aligned on
// white, bold Courier New 42 units high.
class Values_Page {
 public:
  Values_Page() {
    dc_ = CreateMetaFile();
    if (!dc_) basic::Raise(basic::errOutOfMemory);
    if (SetBkMode(dc_, TRANSPARENT) == 0) {
      DeleteDC(dc_);
      basic::Raise(basic::errOutOfMemory);
    }
    SetWindowOrgEx(dc_, 0, 0);
    SetWindowExtEx(dc_, kFormPageWidth, kFormPageHeight);
    SetTextAlign(dc_, TA_LEFT | TA_BOTTOM);
    SetBkColor(dc_, RGB(255, 255, 255));
    font_ = CreateFont(-42, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Courier New");
    old_font_ = SelectObject(dc_, font_);
  }
  ~Values_Page() {
    if (dc_) DeleteMetaFile(Close());
  }
  // A text field: the rectangle whitened and the text clipped to it.
  void Text(int left, int top, int right, const std::string& text, int height = 40) {
    const RECT r{left, top, right, top + height};
    ExtTextOut(dc_, left, top + height, ETO_OPAQUE | ETO_CLIPPED, &r, text);
  }
  void Mark(int left, int top) { Text(left, top, left + 24, "x", 32); }
  // An amount right-aligned to its edge at the layout's advance of 25.75 units a character.
  void Amount(int top, int right, const std::string& text) {
    const double width = static_cast<double>(text.size()) * 25.75;
    const int left = right - static_cast<int>(std::nearbyint(width));  // halves to even
    Text(left, top, right, text);
  }
  HMETAFILE Close() {
    SelectObject(dc_, old_font_);
    DeleteObject(font_);
    HMETAFILE mf = CloseMetaFile(dc_);
    dc_ = nullptr;
    return mf;
  }

 private:
  HDC dc_ = nullptr;
  HFONT font_ = nullptr;
  HGDIOBJ old_font_ = nullptr;
};

// Runs a renderer: out of memory shows message 609 and gives null; other errors go on up.
template <class F>
HMETAFILE Render(F draw_fields) {
  try {
    Values_Page page;
    draw_fields(page);
    return page.Close();
  } catch (const basic::RuntimeError& e) {
    if (e.number() != basic::errOutOfMemory) throw;
    Show_Message(609, "");
    return nullptr;
  }
}

std::string Money(double v) { return Format_Number_Text(0, v, gNumberFormat); }

}  // namespace

// ---- values -------------------------------------------------------------------------------------------

HMETAFILE Render_Vouchers_Metafile(Int16& page) {
  return Render([&](Values_Page& p) {
    const Int16 status = Vouchers_Filing_Status();
    const bool trust = Trust_Or_Estate(status);
    std::string a[4];
    Int16 column = Vouchers_Column();
    if (Amounts_Available(column)) {
      Int16 option = gEsPaymentOption;
      Int16 apply = gEsApplyPrevious ? Int16{1} : Int16{0};
      EXPORT_1040ES_VOUCHER_CALCS(option, column, apply, a[0], a[1], a[2], a[3]);
    }
    for (int v = 0; v < 2; ++v) {
      const int h = v == 0 ? 0 : (trust ? 1398 : 1358);
      std::string amount;
      if (page == 1 || page == 2) amount = a[(page - 1) * 2 + v];
      if (!amount.empty() && amount.find('.') == std::string::npos) amount += ".00";
      if (trust) {
        p.Text(833, 961 + h, 2271, gEsFirstName);
        p.Text(833, 1057 + h, 2271, gEsLastName);
        p.Text(833, 866 + h, 2271, gEsSsn);
        p.Text(833, 1152 + h, 2271, gEsAddress);
        p.Text(833, 1247 + h, 2271, gEsCity);
        p.Text(400, 1057 + h, 527, "12/" + std::to_string(gEsYear % 100 + 100).substr(1));
        if (!amount.empty()) p.Amount(760 + h, 2258, amount);
      } else {
        p.Text(289, 798 + h, 1157, gEsFirstName);
        p.Text(1164, 798 + h, 1723, gEsLastName);
        p.Text(1728, 798 + h, 2179, gEsSsn);
        if (status == 2) {
          p.Text(289, 941 + h, 1157, gEsSpouseFirstName);
          p.Text(1164, 941 + h, 1723, gEsSpouseLastName);
          p.Text(1728, 941 + h, 2179, gEsSpouseSsn);
        }
        p.Text(289, 1038 + h, 2177, gEsAddress);
        p.Text(289, 1133 + h, 2177, gEsCity);
        p.Text(289, 1228 + h, 1157, gEsForeignCountry);
        p.Text(1164, 1228 + h, 1723, gEsForeignProvince);
        p.Text(1728, 1228 + h, 2179, gEsForeignPostalCode);
        if (!amount.empty()) p.Amount(701 + h, 2170, amount);
      }
    }
  });
}

HMETAFILE Render_W4_Metafile(Int16& page) {
  return Render([&](Values_Page& p) {
    Int16 status = 0;
    std::string a[4];
    if (Amounts_Available(W4_Column())) {
      Int16 column = W4_Column();
      if (page == 1) {
        status = W4_Filing_Status();
      } else {
        if (gW4YearMode == 2) column = basic::I16(column + 1);
        double s = 0;
        Get_Cell_Value(1, 1, column, s);
        status = basic::CInt(s);
      }
      EXPORT_W4_CALCS(column, a[0], a[1], a[2], a[3]);
    }
    if (Trust_Or_Estate(status)) status = 0;
    for (int cert = 0; cert < 2; ++cert) {
      const int v = cert == 0 ? 0 : 1487;
      const int e = 2 * (page - 1) + cert + 1;  // the entry, 1-based
      if (e < 1 || e > 4) continue;
      if (status != 0) p.Mark(status == 2 || status == 7 ? 1458 : 1287, 548 + v);
      p.Text(154, 494 + v, 859, gW4FirstNames(e));
      p.Text(866, 494 + v, 1734, gW4LastNames(e));
      p.Text(1742, 494 + v, 2276, gW4Ssns(e));
      p.Text(154, 589 + v, 1225, gW4Address(e));
      p.Text(154, 685 + v, 1225, gW4CityStateZip(e));
      if (gW4LastNameDiffers(e)) p.Mark(2228, 695 + v);
      if (gW4Exempt(e)) p.Text(1798, 971 + v, 2276, "Exempt");
      p.Text(154, 1208 + v, 1451, gW4Employers(e));
      p.Text(1460, 1208 + v, 1734, gW4OfficeCodes(e));
      p.Text(1742, 1208 + v, 2277, gW4Eins(e));
      const std::string& allowances = a[cert * 2];
      const std::string& additional = a[cert * 2 + 1];
      if (!allowances.empty() || !additional.empty()) {
        if (!allowances.empty()) p.Amount(733 + v, 2274, allowances);
        if (!additional.empty()) p.Amount(780 + v, 2274, additional);
      }
    }
  });
}

HMETAFILE Render_4868_Metafile() {
  return Render([](Values_Page& p) {
    std::string estimate, payments, balance, paying;
    Int16 column = Form4868_Column();
    if (Amounts_Available(column)) {
      EXPORT_X4868_CALCS(gX4868FirstQuarter, gX4868PaymentOption, gX4868Override, gX4868OverrideAmount, column,
                         estimate, payments, balance);
      paying = Trust_Or_Estate(Form4868_Filing_Status()) ? std::string("N/A") : Money(gX4868AmountPaying);
    }
    p.Text(140, 566, 1180, gX4868Name);
    p.Text(140, 658, 1180, gX4868Address);
    p.Text(140, 708, 1180, gX4868Address2);
    p.Text(140, 802, 784, gX4868City);
    p.Text(926 - 46 * static_cast<int>(gX4868State.size()), 802, 926, gX4868State);
    p.Text(936, 802, 1180, gX4868Zip);
    p.Text(140, 898, 642, gX4868Ssn);
    p.Text(654, 898, 1180, gX4868SpouseSsn);
    if (!estimate.empty()) p.Amount(522, 2260, estimate);
    if (!payments.empty()) p.Amount(570, 2260, payments);
    if (!balance.empty()) p.Amount(665, 2260, balance);
    if (!paying.empty()) p.Amount(713, 2260, paying);
    if (gX4868OutOfCountry) p.Mark(2158, 797);
    if (gX4868Form1040NR) p.Mark(2158, 901);
  });
}

// ---- backgrounds ----------------------------------------------------------------------------------------

HMETAFILE Load_Wmf_File(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes;
  if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The standard header follows the 22 bytes of the placeable header; its size field (16-bit
  // words, at bytes 7 to 10 of it) covers the header and the records.
  constexpr size_t kPlaceable = 22;
  if (!in || bytes.size() < kPlaceable + 18) {
    Show_Message(660, "^1" + path + "^2" + (in ? "it is too short to be a form page" : "it is missing or cannot be read"));
    return nullptr;
  }
  const std::uint8_t* h = bytes.data() + kPlaceable;
  const std::uint64_t words = std::uint64_t(h[6]) | std::uint64_t(h[7]) << 8 | std::uint64_t(h[8]) << 16 |
                              std::uint64_t(h[9]) << 24;
  const std::uint64_t n = words * 2;
  if (n < 18 || n > bytes.size() - kPlaceable) {
    Show_Message(660, "^1" + path + "^2its size does not match its contents");
    return nullptr;
  }
  // Records the platform refuses leave no picture to play: taken as memory running out.
  HMETAFILE picture = SetMetaFileBitsEx(static_cast<size_t>(n), h);
  if (!picture) basic::Raise(basic::errOutOfMemory);
  return picture;
}

std::string Vouchers_Wmf_Name(Int16& page) {
  return Form_Edition_File(std::string("104") + (Trust_Or_Estate(Vouchers_Filing_Status()) ? "1" : "0") + "ES", gEsYear,
                           "_" + std::to_string(page) + ".WMF");
}
std::string W4_Wmf_Name(Int16& page) { return Form_Program_File("W4_" + std::to_string(page) + ".WMF"); }
std::string Form4868_Wmf_Name() { return Form_Edition_File("IRS4868X", gX4868Year, ".WMF"); }

// ---- playing and the clipboard --------------------------------------------------------------------------

bool Play_Form_Page(HDC dc, HMETAFILE background, HMETAFILE values, int dpi_x, int dpi_y) {
  const int saved = SaveDC(dc);
  if (saved == 0) return false;
  bool ok = SetMapMode(dc, MM_ANISOTROPIC) != 0;
  SetViewportOrgEx(dc, 0, 0);
  SetViewportExtEx(dc, 8 * dpi_x, static_cast<int>(std::nearbyint(10.5 * dpi_y)));
  if (background) PlayMetaFile(dc, background);
  if (values) ok = PlayMetaFile(dc, values) && ok;
  return RestoreDC(dc, saved) && ok;
}

bool Record_Form_Page(HDC recording, HMETAFILE background, HMETAFILE values, int dpi_x, int dpi_y) {
  if (SaveDC(recording) == 0) return false;
  bool ok = true;
  const double w = 8.0 * dpi_x, h = std::nearbyint(10.5 * dpi_y);
  for (HMETAFILE picture : {background, values})
    if (picture) ok = Record_Picture(recording, picture, 0, 0, w, h) && ok;
  return RestoreDC(recording, -1) && ok;
}

std::function<void(HMETAFILE)>& Form_Picture_Clipboard() {
  static std::function<void(HMETAFILE)> put;
  return put;
}

void Form_Copy_Viewport(double twips_per_pixel_x, double twips_per_pixel_y, int& x, int& y) {
  const float tx = static_cast<float>(twips_per_pixel_x > 0 ? twips_per_pixel_x : 15);
  const float ty = static_cast<float>(twips_per_pixel_y > 0 ? twips_per_pixel_y : 15);
  const float fx = 11520.0f / tx * 3.0f / 4.0f;
  const float fy = 15120.0f / ty * 3.0f / 4.0f;
  x = static_cast<int>(std::nearbyint(fx));
  y = static_cast<int>(std::nearbyint(fy));
}

void Screen_Form_Copy_Viewport(int& x, int& y) {
  const Child_Screen* screen = Child_Screen_In_Use();
  Form_Copy_Viewport(screen ? screen->TwipsPerPixelX() : 15, screen ? screen->TwipsPerPixelY() : 15, x, y);
}

namespace {
// Steps of a copy: the background and the values combined into one picture for the clipboard.
// A part that cannot be made is left out after its message; the copy goes on without it.
void Copy_Page(const std::string& background_file, const std::function<HMETAFILE()>& render) {
  Busy_Cursor_On();
  HMETAFILE background = nullptr;
  try {
    background = Load_Wmf_File(background_file);
  } catch (const basic::RuntimeError& e) {
    if (e.number() != basic::errOutOfMemory) {
      Busy_Cursor_Off();
      throw;
    }
    Show_Message(609, "");
  }
  HMETAFILE values = render();
  HDC combined = CreateMetaFile();
  if (combined) {
    // The viewport of the picture: 8 by 10.5 inches in three quarters of the screen's pixels.
    int x = 0, y = 0;
    Screen_Form_Copy_Viewport(x, y);
    SetBkMode(combined, TRANSPARENT);
    SetMapMode(combined, MM_ANISOTROPIC);
    SetViewportOrgEx(combined, 0, 0);
    SetViewportExtEx(combined, x, y);
    if (background) PlayMetaFile(combined, background);
    if (values) PlayMetaFile(combined, values);
    HMETAFILE picture = CloseMetaFile(combined);
    if (picture && Form_Picture_Clipboard()) Form_Picture_Clipboard()(picture);
    DeleteMetaFile(picture);
  } else {
    Show_Message(609, "");
  }
  if (background) DeleteMetaFile(background);
  if (values) DeleteMetaFile(values);
  Busy_Cursor_Off();
}
}  // namespace

void Copy_Vouchers_To_Clipboard(Int16& page) {
  Int16 p = page;
  Copy_Page(Vouchers_Wmf_Name(p), [&p] { return Render_Vouchers_Metafile(p); });
}

void Copy_W4_To_Clipboard(Int16& page) {
  Int16 p = basic::I16(page + (gW4YearMode == 1 ? 1 : 0));
  Copy_Page(W4_Wmf_Name(p), [&p] { return Render_W4_Metafile(p); });
}

void Copy_4868_To_Clipboard() { Copy_Page(Form4868_Wmf_Name(), [] { return Render_4868_Metafile(); }); }
