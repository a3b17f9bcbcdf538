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
  return SetMetaFileBitsEx(static_cast<size_t>(n), h);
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

namespace {
// The scaling of one picture while it is written into a page: the picture's window (from its own
// records) onto 8 by 10.5 inches of the page's units.
struct Form_Scaling {
  double out_w = 0, out_h = 0;  // the page units the picture fills
  int org_x = 0, org_y = 0, ext_x = 1, ext_y = 1;
  bool has_ext = false;
  std::vector<std::array<int, 4>> saved;
  bool ok = true;
  double Sx() const { return has_ext && ext_x != 0 ? out_w / ext_x : 1.0; }
  double Sy() const { return has_ext && ext_y != 0 ? out_h / ext_y : 1.0; }
  std::uint16_t X(int v) const { return Word(std::lround((v - org_x) * Sx())); }
  std::uint16_t Y(int v) const { return Word(std::lround((v - org_y) * Sy())); }
  std::uint16_t W(int v) const { return Word(std::lround(v * std::fabs(Sx()))); }
  std::uint16_t H(int v) const { return Word(std::lround(v * std::fabs(Sy()))); }
  static std::uint16_t Word(long v) {
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp<long>(v, -32768, 32767)));
  }
};

int Write_Scaled_Record(HDC dc, HANDLETABLE* table, const METARECORD* r, int objects, std::intptr_t data) {
  Form_Scaling& s = *reinterpret_cast<Form_Scaling*>(data);
  const std::uint16_t fn = Record_Function(r);
  const std::size_t size = Record_Size(r);
  const std::size_t n = size >= 3 ? size - 3 : 0;
  auto P = [&](std::size_t i) { return Record_Param(r, i); };
  // The picture's own mapping becomes the scaling; its levels stay within it.
  switch (fn) {
    case META_SETMAPMODE:
    case META_SETVIEWPORTORG:
    case META_SETVIEWPORTEXT:
      return 1;
    case META_SETWINDOWORG:
      s.org_x = P(1);
      s.org_y = P(0);
      return 1;
    case META_SETWINDOWEXT:
      s.ext_x = P(1);
      s.ext_y = P(0);
      s.has_ext = true;
      return 1;
    case META_SAVEDC:
      s.saved.push_back({s.org_x, s.org_y, s.ext_x, s.ext_y});
      if (SaveDC(dc) == 0) s.ok = false;
      return 1;
    case META_RESTOREDC:
      // Only one level back is the picture's own.
      if (P(0) != -1 || s.saved.empty()) return 1;
      s.org_x = s.saved.back()[0];
      s.org_y = s.saved.back()[1];
      s.ext_x = s.saved.back()[2];
      s.ext_y = s.saved.back()[3];
      s.saved.pop_back();
      if (!RestoreDC(dc, -1)) s.ok = false;
      return 1;
    default:
      break;
  }
  // A copy of the record with its coordinates and sizes in the page's units.
  std::vector<std::uint16_t> words(size * 1 + 1, 0);
  std::memcpy(words.data(), r, size * 2);
  std::uint16_t* w = words.data() + 3;
  auto point = [&](std::size_t x_at, std::size_t y_at) {
    if (x_at < n && y_at < n) {
      const int x = P(x_at), y = P(y_at);
      w[x_at] = s.X(x);
      w[y_at] = s.Y(y);
    }
  };
  switch (fn) {
    case META_MOVETO:
    case META_LINETO:
      point(1, 0);
      break;
    case META_RECTANGLE:
    case META_ELLIPSE:
    case META_INTERSECTCLIPRECT:
      point(3, 2);
      point(1, 0);
      break;
    case META_ROUNDRECT:
      point(5, 4);
      point(3, 2);
      if (n > 1) {
        w[1] = s.W(P(1));
        w[0] = s.H(P(0));
      }
      break;
    case META_POLYGON:
    case META_POLYLINE:
      for (std::size_t i = 0; i < static_cast<std::size_t>(P(0) & 0xFFFF); ++i) point(1 + 2 * i, 2 + 2 * i);
      break;
    case META_TEXTOUT: {
      const std::size_t text_words = (static_cast<std::size_t>(P(0) & 0xFFFF) + 1) / 2;
      point(2 + text_words, 1 + text_words);
      break;
    }
    case META_EXTTEXTOUT: {
      if (n < 4) break;
      point(1, 0);
      const std::size_t count = static_cast<std::size_t>(P(2) & 0xFFFF);
      std::size_t at = 4;
      if ((P(3) & (ETO_OPAQUE | ETO_CLIPPED)) != 0) {
        point(4, 5);
        point(6, 7);
        at = 8;
      }
      const std::size_t dx = at + (count + 1) / 2;
      for (std::size_t i = 0; i < count && dx + i < n; ++i) w[dx + i] = s.W(P(dx + i));
      break;
    }
    case META_CREATEFONTINDIRECT:
      if (n > 1) {
        w[0] = s.H(P(0));  // the height keeps its sign (cell or character height)
        w[1] = s.W(P(1));
      }
      break;
    case META_CREATEPENINDIRECT:
      if (n > 1) w[1] = s.W(P(1));
      break;
    default:
      break;
  }
  if (!PlayMetaFileRecord(dc, table, reinterpret_cast<const METARECORD*>(words.data()), objects) &&
      fn != META_SELECTOBJECT && fn != META_DELETEOBJECT)
    s.ok = false;
  return 1;
}
}  // namespace

bool Record_Form_Page(HDC recording, HMETAFILE background, HMETAFILE values, int dpi_x, int dpi_y) {
  if (SaveDC(recording) == 0) return false;
  bool ok = true;
  for (HMETAFILE picture : {background, values}) {
    if (!picture) continue;
    Form_Scaling s;
    s.out_w = 8.0 * dpi_x;
    s.out_h = std::nearbyint(10.5 * dpi_y);
    ok = EnumMetaFile(recording, picture, Write_Scaled_Record, reinterpret_cast<std::intptr_t>(&s)) && s.ok && ok;
    // A level the picture left open is closed with it.
    for (size_t k = 0; k < s.saved.size(); ++k) RestoreDC(recording, -1);
  }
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
  HMETAFILE background = Load_Wmf_File(background_file);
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
