#include "kvwin/worksheet/KVTILE.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kvwin/mainwindow/KVMDI.h"     // gVScrollWidth, gHScrollHeight
#include "kvwin/mainwindow/KVMODES.h"   // gSpecMode
#include "kvwin/worksheet/KVFREEZE.h"
#include "kvwin/worksheet/KVWSNEIGHB.h" // gArranging
#include "kvwin/worksheet/KVWSWIN.h"    // gGridRowHeight

using basic::Int16;
using basic::Int32;

Int16 gTileFitting = 0;
KV_PROGRAM_STATE(gTileFitting);
Int16 gTilingOptimally = 0;
KV_PROGRAM_STATE(gTilingOptimally);
Int16 gLastTileMode = 0;
KV_PROGRAM_STATE(gLastTileMode);
Int16 gCascading = 0, gTiling = 0, gArrangingIcons = 0;
KV_PROGRAM_STATE(gArrangingIcons, gCascading, gTiling);

namespace {
Child_Screen& Screen() {
  Child_Screen* s = Child_Screen_In_Use();
  if (!s) basic::Raise(91);  // no screen: nothing to arrange on
  return *s;
}

long Top_Slot() { return gWsWindows.size() == 0 ? 0 : gWsWindows.UBound(); }

Int32 Whole(double x) { return basic::CLng(x); }

// Shown worksheet windows that take part in a ranking or a pass, in slot order.
std::vector<Int16> Eligible_Slots() {
  std::vector<Int16> out;
  for (long i = 1; i <= Top_Slot(); ++i) {
    const Window_Record& r = gWindowRecords(i);
    if (r.Hidden == 0 && r.Free == 0 && r.Worksheet != -5) out.push_back(static_cast<Int16>(i));
  }
  return out;
}

Child_Window& Win(Int16 slot) {
  Child_Window* w = Slot_Window(slot);
  if (!w) basic::Raise(91);
  return *w;
}

void Fit(Int16 slot, Int16 resize, Int16 fill) {
  auto& f = Tile_Services_In_Use().fit_window;
  if (f) f(slot, resize, fill);
}

// Ranks the eligible slots by a key pair, ascending, equal keys in slot order.
template <class Key>
void Rank(Key key, Int16 Window_Record::*field) {
  std::vector<Int16> slots = Eligible_Slots();
  std::stable_sort(slots.begin(), slots.end(), [&](Int16 a, Int16 b) { return key(a) < key(b); });
  for (size_t k = 0; k < slots.size(); ++k) gWindowRecords(slots[k]).*field = static_cast<Int16>(k + 1);
}

std::vector<Int16> By_Rank(Int16 Window_Record::*field) {
  std::vector<Int16> slots = Eligible_Slots();
  std::vector<Int16> order(slots.size() + 1, 0);
  for (Int16 s : slots) {
    Int16 r = gWindowRecords(s).*field;
    if (r < 1 || r > static_cast<long>(slots.size())) basic::Raise(basic::errSubscript);
    order[r] = s;
  }
  return order;
}
}  // namespace

Tile_Services& Tile_Services_In_Use() {
  static Tile_Services services;
  return services;
}

void Window_Geometry_Snapshot(Int16 resize) {
  for (long i = 1; i <= Top_Slot(); ++i) {
    const Int16 slot = static_cast<Int16>(i);
    if (!Slot_Shown(slot)) continue;
    Child_Window& w = Win(slot);
    if (w.Is_Watch()) continue;
    gWindowRecords(slot).Saved_Width = Whole(w.Width());
    gWindowRecords(slot).Saved_Height = Whole(w.Height());
    Fit(slot, resize, 0);
  }
}

// ---- Tile Horizontally / Vertically -------------------------------------------------------------

void Tile_Windows(Int16& mode) {
  Child_Screen& screen = Screen();
  const double px = screen.TwipsPerPixelX(), py = screen.TwipsPerPixelY();
  // 1. Census and the window with the widest caption column.
  long n = 0;
  double widest = -1;
  Int16 ref = 0;
  for (long i = 1; i <= Top_Slot(); ++i) {
    const Int16 slot = static_cast<Int16>(i);
    if (!Slot_Shown(slot) || Win(slot).Is_Watch()) continue;
    ++n;
    double w = Win(slot).Grid_Measures().Caption_Col_Width + px;
    if (w > widest) widest = w, ref = slot;
  }
  if (n == 0) return;
  // 2. The smallest useful cell.
  Child_Window& rw = Win(ref);
  const Child_Grid_Measures m = rw.Grid_Measures();
  const double r = m.Number_Col_Hidden ? 0 : m.Number_Col_Width + px;
  const double minW = rw.Width() - rw.ScaleWidth() + r + (m.Caption_Col_Width + px) + m.Value_Col_Width + gVScrollWidth;
  double minH = rw.Height() - rw.ScaleHeight() + 2.0 * gGridRowHeight + gHScrollHeight;
  auto& case_line = Tile_Services_In_Use().needs_case_line;
  if (case_line && case_line(gSpecMode, 1)) minH += m.Case_Line_Height;
  // 3. The order by natural size.
  std::vector<Int16> order;
  auto make_order = [&] {
    Tile_Optimally_Next(mode == 1 ? -1 : 0);
    order = By_Rank(&Window_Record::Size_Rank);
  };
  make_order();
  // 4. The grid of cells.
  long N = n;
  for (int k = 0; k < kSpecialCount; ++k)
    if (Special_Window_State(k) == 1) ++N;
  const long SW = Whole(screen.ScaleWidth()), SH = Whole(screen.ScaleHeight());
  if (SW < N || SH < N) return;  // fewer twips than cells: no layout to make
  long cols = 0, rows = 0, cellW = 0, cellH = 0;
  auto pass_h = [&] {
    do {
      ++cols;
      cellW = SW / cols;
      cellH = SH / ((N + cols - 1) / cols);
    } while (!(cellH >= minH || cols >= N));
  };
  auto pass_v = [&] {
    do {
      ++rows;
      cellH = SH / rows;
      cellW = SW / ((N + rows - 1) / rows);
    } while (!(cellW >= minW || rows >= N));
  };
  if (mode == 1) {
    pass_h();
    if (cellW < minW) {
      mode = 2;
      make_order();
      pass_v();
      cols = SW / cellW;
    } else {
      rows = SH / cellH;
    }
  } else {
    pass_v();
    if (cellH < minH) {
      mode = 1;
      make_order();
      pass_h();
      rows = SH / cellH;
    } else {
      cols = SW / cellW;
    }
  }
  // 7. One window at position i.
  auto place = [&](Child_Window& w, long i) {
    w.Set_Width(static_cast<double>(cellW));
    w.Set_Height(static_cast<double>(cellH));
    if (mode == 1) {
      w.Set_Left(static_cast<double>(((i - 1) / rows) * cellW));
      if (i > (cols - 1) * rows && px <= 12)
        while (w.Left() + w.Width() >= SW) w.Set_Width(w.Width() - px);
      long j = i % rows;
      if (j != 0) {
        w.Set_Top(static_cast<double>((j - 1) * cellH));
      } else {
        w.Set_Top(static_cast<double>((rows - 1) * cellH));
        if (py <= 12)
          while (w.Top() + w.Height() >= SH) w.Set_Height(w.Height() - py);
      }
    } else {
      w.Set_Top(static_cast<double>(((i - 1) / cols) * cellH));
      if (i > (rows - 1) * cols && py <= 12)
        while (w.Top() + w.Height() >= SH) w.Set_Height(w.Height() - py);
      long j = i % cols;
      if (j != 0) {
        w.Set_Left(static_cast<double>((j - 1) * cellW));
      } else {
        w.Set_Left(static_cast<double>((cols - 1) * cellW));
        if (px <= 12)
          while (w.Left() + w.Width() >= SW) w.Set_Width(w.Width() - px);
      }
    }
  };
  // 5., 6. The worksheet windows in size order, then the special windows shown.
  gArranging = -1;
  for (size_t k = 1; k < order.size(); ++k) place(Win(order[k]), static_cast<long>(k));
  gArranging = 0;
  long pos = static_cast<long>(order.size()) - 1;
  for (int k = 0; k < kSpecialCount; ++k) {
    if (Special_Window_State(k) != 1) continue;
    if (Child_Window* w = screen.Special_Window(k)) place(*w, ++pos);
  }
}

// ---- Tile Optimally: fitting, ranking, trimming ----------------------------------------------------

void Tile_Optimally_Fit(Int16& tile_mode) {
  Child_Screen& screen = Screen();
  gTileFitting = -1;
  Int32 wsum = 0, hsum = 0;
  for (long i = 1; i <= Top_Slot(); ++i) {
    const Int16 slot = static_cast<Int16>(i);
    const Window_Record& rec = gWindowRecords(slot);
    if (rec.Hidden || rec.Free || rec.Window_State != 0 || Win(slot).Is_Watch()) continue;
    Fit(slot, 0, -1);
    wsum = Whole(wsum + Win(slot).Width());
    hsum = Whole(hsum + Win(slot).Height());
  }
  gTileFitting = 0;
  if (gLastTileMode > 0) {
    tile_mode = gLastTileMode;
    return;
  }
  tile_mode = (screen.ScaleHeight() - hsum) < (screen.ScaleWidth() - wsum) ? 2 : 1;
}

void Tile_Optimally_Next(Int16 width_first) {
  Rank(
      [&](Int16 s) {
        const Window_Record& r = gWindowRecords(s);
        return width_first ? std::pair(r.Width, r.Height) : std::pair(r.Height, r.Width);
      },
      &Window_Record::Size_Rank);
}

void Tile_Optimally_Start(Int16 row_wise) {
  Rank(
      [&](Int16 s) {
        const Child_Window& w = Win(s);
        return row_wise ? std::pair(w.Top(), w.Left()) : std::pair(w.Left(), w.Top());
      },
      &Window_Record::Position_Rank);
}

void Tile_Optimally_Pack() {
  const std::vector<Int16> slots = Eligible_Slots();
  const size_t n = slots.size();
  if (n == 0) return;
  std::vector<Int16> by_size = By_Rank(&Window_Record::Size_Rank);
  std::vector<Int16> by_pos = By_Rank(&Window_Record::Position_Rank);
  for (size_t l = 1; l <= n; ++l) {
    for (size_t m = 1; m <= n; ++m) {
      const Int16 A = by_size[l], B = by_pos[m];
      Window_Record &ra = gWindowRecords(A), &rb = gWindowRecords(B);
      if (!(ra.Size_Rank < rb.Size_Rank && ra.Position_Rank > rb.Position_Rank &&
            ra.Saved_Width == rb.Saved_Width && ra.Saved_Height == rb.Saved_Height))
        continue;
      size_t b = 1;
      while (b <= n && by_pos[b] != A) ++b;
      Child_Window &wa = Win(A), &wb = Win(B);
      const double x = Whole(wa.Left()), y = Whole(wa.Top());
      const Int16 p = ra.Position_Rank;
      wa.Set_Left(wb.Left());
      wa.Set_Top(wb.Top());
      ra.Position_Rank = rb.Position_Rank;
      if (b <= n) by_pos[b] = B;
      wb.Set_Left(x);
      wb.Set_Top(y);
      rb.Position_Rank = p;
      by_pos[m] = A;
      break;
    }
  }
}

void Tile_Optimally_Limit(Int16& changed) {
  Child_Screen& screen = Screen();
  gArranging = -1;
  for (long i = 1; i <= Top_Slot(); ++i) {
    const Int16 slot = static_cast<Int16>(i);
    const Window_Record& rec = gWindowRecords(slot);
    if (rec.Hidden || rec.Free || Win(slot).Is_Watch()) continue;
    Child_Window& w = Win(slot);
    if (w.Width() > rec.Width && w.Height() >= rec.Height - screen.TwipsPerPixelY()) {
      w.Set_Width(rec.Width);
      changed = -1;
    }
    if (w.Height() > rec.Height && w.Width() >= rec.Width - screen.TwipsPerPixelX()) {
      w.Set_Height(rec.Height);
      changed = -1;
    }
  }
  gArranging = 0;
}

// ---- Tile Optimally: the placement passes -------------------------------------------------------------

namespace {
bool Extents_Overlap(double a, double a2, double b, double b2) {
  return (a <= b && b < a2) || (a < b2 && b2 <= a2) || (b <= a && b2 >= a2);
}
}  // namespace

Int16 Windows_Overlap_Vertically(const Child_Window& a, const Child_Window& b) {
  const float a1 = static_cast<float>(a.Top()), a2 = static_cast<float>(a.Top() + a.Height());
  const float b1 = static_cast<float>(b.Top()), b2 = static_cast<float>(b.Top() + b.Height());
  return Extents_Overlap(a1, a2, b1, b2) ? -1 : 0;
}

Int16 Windows_Overlap_Horizontally(const Child_Window& a, const Child_Window& b) {
  const float a1 = static_cast<float>(a.Left()), a2 = static_cast<float>(a.Left() + a.Width());
  const float b1 = static_cast<float>(b.Left()), b2 = static_cast<float>(b.Left() + b.Width());
  return Extents_Overlap(a1, a2, b1, b2) ? -1 : 0;
}

namespace {
// The pass's view of the windows: in position order, 1-based, with the window at position i.
struct Pass {
  std::vector<Int16> order;  // slots, 1..n
  size_t n = 0;
  Child_Window& at(size_t k) { return Win(order[k]); }

  // The window W (position i) is placed against: along its band, else the last one above (left).
  Child_Window& Reference(size_t i, bool row_wise) {
    Child_Window& W = at(i);
    Child_Window* R = nullptr;
    Int32 best = 0;
    auto along_left = [](const Child_Window& w) { return w.Left(); };
    auto along_top = [](const Child_Window& w) { return w.Top(); };
    auto along = [&](const Child_Window& w) { return row_wise ? along_left(w) : along_top(w); };
    auto across = [&](const Child_Window& w) { return row_wise ? along_top(w) : along_left(w); };
    auto along_size = [&](const Child_Window& w) { return row_wise ? w.Width() : w.Height(); };
    auto across_size = [&](const Child_Window& w) { return row_wise ? w.Height() : w.Width(); };
    auto same_band = [&](const Child_Window& a, const Child_Window& b) {
      return row_wise ? Windows_Overlap_Vertically(a, b) : Windows_Overlap_Horizontally(a, b);
    };
    if (along(W) > 0) {
      for (size_t k = 1; k <= n; ++k) {
        if (k == i) continue;
        Child_Window& N = at(k);
        if (along(N) < along(W) && along(N) + along_size(N) > best && same_band(W, N)) {
          best = Whole(along(N) + along_size(N));
          R = &N;
        }
      }
    }
    if (best == 0) {
      Int32 best2 = 0;
      for (size_t k = 1; k <= n; ++k) {
        if (k == i) continue;
        Child_Window& N = at(k);
        if (!(across(N) < across(W))) continue;
        if (across(N) + across_size(N) >= best2) {
          best2 = Whole(across(N) + across_size(N));
          best = 0;
        }
        if (along(N) >= best) {
          best = Whole(along(N));
          R = &N;
        }
      }
    }
    if (best == 0) R = &at(i - 1);
    return *R;
  }

  // The window that limits W's growth along the pass direction (W itself when none).
  Child_Window& Obstacle(size_t i, bool row_wise, double SW, double SH) {
    Child_Window& W = at(i);
    Child_Window* O = nullptr;
    const double edge = row_wise ? SW : SH;
    const Int32 whole_edge = Whole(edge);
    Int32 best = whole_edge;
    auto along = [&](const Child_Window& w) { return row_wise ? w.Left() : w.Top(); };
    auto across = [&](const Child_Window& w) { return row_wise ? w.Top() : w.Left(); };
    auto along_size = [&](const Child_Window& w) { return row_wise ? w.Width() : w.Height(); };
    auto across_size = [&](const Child_Window& w) { return row_wise ? w.Height() : w.Width(); };
    auto same_band = [&](const Child_Window& a, const Child_Window& b) {
      return row_wise ? Windows_Overlap_Vertically(a, b) : Windows_Overlap_Horizontally(a, b);
    };
    if (along(W) + along_size(W) < edge) {
      for (size_t k = 1; k <= n; ++k) {
        if (k == i) continue;
        Child_Window& Q = at(k);
        if (along(Q) > along(W) && along(Q) < best && same_band(W, Q)) {
          best = Whole(along(Q));
          O = &Q;
        }
      }
    }
    if (best == whole_edge) {
      for (size_t k = 1; k <= n; ++k) {
        if (k == i) continue;
        Child_Window& Q = at(k);
        if (across(W) < across(Q) && across(W) + across_size(W) >= across(Q) && along(Q) == 0) {
          best = 0;
          O = &Q;
        }
      }
    }
    if (best == whole_edge) O = i == n ? &W : &at(i + 1);
    return *O;
  }
};
}  // namespace

void Tile_Optimally(Int16& row_wise, Int16 tile_mode, Int16 size_windows) {
  Child_Screen& screen = Screen();
  Pass pass;
  pass.order = By_Rank(&Window_Record::Position_Rank);
  pass.n = pass.order.size() - 1;
  if (pass.n == 0) return;
  const double SW = screen.ScaleWidth(), SH = screen.ScaleHeight();
  gArranging = -1;
  for (size_t i = 1; i <= pass.n; ++i) {
    Child_Window& W = pass.at(i);
    if (i > 1) {
      Child_Window& R = pass.Reference(i, row_wise != 0);
      if (row_wise) {
        if (W.Left() > R.Left() && Windows_Overlap_Vertically(W, R)) {
          if (R.Left() + R.Width() < W.Left()) W.Set_Left(R.Left() + R.Width());
        } else if (SW - (R.Left() + R.Width()) >= W.Width() && tile_mode == 2) {
          W.Set_Left(R.Left() + R.Width());
          W.Set_Top(R.Top());
        } else if (W.Left() > 0 && W.Top() > R.Top()) {
          W.Set_Left(0);
          Child_Window& R2 = pass.Reference(i, false);
          W.Set_Top(R2.Top() + R2.Height());
        }
      } else {
        if (W.Top() > R.Top() && Windows_Overlap_Horizontally(W, R)) {
          if (R.Top() + R.Height() < W.Top()) W.Set_Top(R.Top() + R.Height());
        } else if (SH - (R.Top() + R.Height()) >= W.Height() && tile_mode == 1) {
          W.Set_Top(R.Top() + R.Height());
          W.Set_Left(R.Left());
        } else if (W.Top() > 0 && W.Left() > R.Left()) {
          W.Set_Top(0);
          Child_Window& R2 = pass.Reference(i, true);
          W.Set_Left(R2.Left() + R2.Width());
        }
      }
    }
    if (!size_windows) continue;
    Child_Window& O = pass.Obstacle(i, row_wise != 0, SW, SH);
    const Window_Record& rec = gWindowRecords(pass.order[i]);
    if (row_wise) {
      Int32 room = (&O != &W && W.Left() < O.Left() && Windows_Overlap_Vertically(W, O)) ? Whole(O.Left() - W.Left())
                                                                                      : Whole(SW - W.Left());
      // A window pushed to or past the right edge keeps its fitted width rather than none.
      if (room <= 0) room = Whole(rec.Width);
      W.Set_Width(std::min<double>(rec.Width, room));
      if (!(W.Width() >= room || W.Width() >= rec.Width + gVScrollWidth || W.Height() >= rec.Height)) {
        if (room - W.Width() >= gVScrollWidth) W.Set_Width(W.Width() + gVScrollWidth);
        else W.Set_Width(room);
      }
    } else {
      Int32 room = (&O != &W && W.Top() < O.Top() && Windows_Overlap_Horizontally(W, O)) ? Whole(O.Top() - W.Top())
                                                                                      : Whole(SH - W.Top());
      if (room <= 0) room = Whole(rec.Height);
      W.Set_Height(std::min<double>(rec.Height, room));
      if (!(W.Height() >= room || W.Height() >= rec.Height + gHScrollHeight || W.Width() >= rec.Width)) {
        if (room - W.Height() >= gHScrollHeight) W.Set_Height(W.Height() + gHScrollHeight);
        else W.Set_Height(room);
      }
    }
  }
  gArranging = 0;
}

// ---- the commands -----------------------------------------------------------------------------------------

namespace {
void Store_Shown_Geometry() {
  for (long i = 1; i <= Top_Slot(); ++i) {
    const Int16 slot = static_cast<Int16>(i);
    if (!Slot_Shown(slot)) continue;
    Child_Window& w = Win(slot);
    Window_Record& rec = gWindowRecords(slot);
    rec.Left = Whole(w.Left());
    rec.Top = Whole(w.Top());
    rec.Width = Whole(w.Width());
    rec.Height = Whole(w.Height());
  }
}

void Plain_Tile(Int16 mode) {
  Child_Screen& screen = Screen();
  Freeze_Screen(-1);
  gTiling = -1;
  if (auto& f = Tile_Services_In_Use().end_grid_edit) f();
  Int16 hidden = 0;
  Hide_Windows_For_Arrange(hidden);
  Int16 ignored = 0;
  Tile_Optimally_Fit(ignored);
  gArranging = -1;
  screen.System_Tile(mode);
  gArranging = 0;
  Int16 layout = mode;
  Tile_Windows(layout);
  Window_Geometry_Snapshot(0);
  Store_Shown_Geometry();
  if (hidden) Show_Hidden_Windows(-1, 0);
  gLastTileMode = mode;
  gTiling = 0;
  Unfreeze_Screen(-1);
}

void Pass_Series(Int16 tile_mode, Int16 size_windows) {
  const Int16 first = tile_mode == 1 ? 0 : -1;
  for (Int16 half : {first, static_cast<Int16>(~first)}) {
    for (int k = 0; k < 2; ++k) {
      Tile_Optimally_Start(half);
      Int16 row_wise = half;
      Tile_Optimally(row_wise, tile_mode, size_windows);
    }
  }
}
}  // namespace

void Cascade_Command() {
  Child_Screen& screen = Screen();
  Freeze_Screen(-1);
  gCascading = -1;
  Int16 hidden = 0;
  Hide_Windows_For_Arrange(hidden);
  gArranging = -1;
  screen.System_Cascade();
  gArranging = 0;
  Window_Geometry_Snapshot(basic::True);
  Store_Shown_Geometry();
  if (hidden) Show_Hidden_Windows(-1, 0);
  gCascading = 0;
  Unfreeze_Screen(-1);
}

void Tile_Horizontally_Command() { Plain_Tile(1); }
void Tile_Vertically_Command() { Plain_Tile(2); }

void Tile_Optimally_Command() {
  for (int k = 0; k < kSpecialCount; ++k) {
    if (Special_Window_State(k) == 1) {
      if (gLastTileMode == 1) Tile_Horizontally_Command();
      else Tile_Vertically_Command();
      return;
    }
  }
  Child_Screen& screen = Screen();
  Freeze_Screen(-1);
  if (auto& f = Tile_Services_In_Use().end_grid_edit) f();
  gTilingOptimally = -1;
  Int16 hidden = 0;
  Hide_Windows_For_Arrange(hidden);
  Int16 tile_mode = 1;
  Tile_Optimally_Fit(tile_mode);
  gArranging = -1;
  screen.System_Tile(tile_mode);
  gArranging = 0;
  Window_Geometry_Snapshot(0);
  Int16 size_windows = -1;
  const Int16 f = tile_mode == 2 ? -1 : 0;
  Tile_Optimally_Next(f);
  Tile_Optimally_Start(f);
  Tile_Optimally_Pack();
  Pass_Series(tile_mode, size_windows);
  Int16 changed = 0;
  Tile_Optimally_Limit(changed);
  if (changed) {
    size_windows = 0;
    Pass_Series(tile_mode, size_windows);
  }
  Store_Shown_Geometry();
  if (hidden) Show_Hidden_Windows(-1, 0);
  gTilingOptimally = 0;
  Unfreeze_Screen(-1);
  screen.Do_Events();
  if (auto& g = Tile_Services_In_Use().go_to_active_cell) g();
}

void Reset_Tile_State() {
  gTileFitting = 0;
  gTilingOptimally = 0;
  gLastTileMode = 0;
  gCascading = gTiling = gArrangingIcons = 0;
  Tile_Services_In_Use() = Tile_Services{};
}
