// Monitors, window rectangles and the floating tip.
#include "kvwin/mainwindow/KVMONITOR.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kvwin/common/KVERROR.h"

using basic::Int16;
using basic::Int32;

Floating_Tip gTip;
KV_PROGRAM_STATE(gTip);

namespace {

Int32 To_Pixels(Int32 twips, double factor) { return twips / static_cast<Int32>(std::lround(factor)); }
Int32 To_Twips(Int32 pixels, double factor) { return static_cast<Int32>(std::nearbyint(pixels * factor)); }

std::vector<Monitor_Info> Monitors() {
  const Monitor_Layout& l = Monitors_In_Use();
  if (!l.monitors.empty()) return l.monitors;
  Monitor_Info m;
  m.Monitor = {0, 0, To_Pixels(l.screen_width, l.twips_x), To_Pixels(l.screen_height, l.twips_y)};
  m.Work = m.Monitor;
  m.Flags = 1;
  return {m};
}

bool Contains(const Pixel_Rect& r, Int32 x, Int32 y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

// Checked 32-bit arithmetic: an overflow is run-time error 6.
Int32 Add(Int32 a, Int32 b) {
  const long long s = static_cast<long long>(a) + b;
  if (s > std::numeric_limits<Int32>::max() || s < std::numeric_limits<Int32>::min()) basic::Raise(basic::errOverflow);
  return static_cast<Int32>(s);
}

}  // namespace

Monitor_Layout& Monitors_In_Use() {
  static Monitor_Layout layout;
  return layout;
}

Monitor_Info Get_Monitor_Info_For_Rect(Int32 left, Int32 top, Int32 right, Int32 bottom, Int32& monitor) {
  if (left == right) right = left + 1;
  if (top == bottom) bottom = top + 1;
  const std::vector<Monitor_Info> all = Monitors();
  long long best_area = 0;
  size_t best = 0;
  bool found = false;
  for (size_t i = 0; i < all.size(); ++i) {
    const Pixel_Rect& m = all[i].Monitor;
    const long long w = std::min(right, m.Right) - std::max(left, m.Left);
    const long long h = std::min(bottom, m.Bottom) - std::max(top, m.Top);
    if (w > 0 && h > 0 && w * h > best_area) {
      best_area = w * h;
      best = i;
      found = true;
    }
  }
  if (!found) {
    // The nearest monitor: the smallest distance between the rectangles.
    double best_distance = std::numeric_limits<double>::max();
    for (size_t i = 0; i < all.size(); ++i) {
      const Pixel_Rect& m = all[i].Monitor;
      const double dx = std::max({0, m.Left - right, left - m.Right});
      const double dy = std::max({0, m.Top - bottom, top - m.Bottom});
      const double d = dx * dx + dy * dy;
      if (d < best_distance) {
        best_distance = d;
        best = i;
      }
    }
  }
  monitor = static_cast<Int32>(best + 1);
  return all[best];
}

namespace {
Int32 Monitor_Extent(Int32 left, Int32 top, Int32 right, Int32 bottom, bool work_area, bool far_edge, bool vertical) {
  const Monitor_Layout& l = Monitors_In_Use();
  try {
    Int32 monitor = 0;
    const Monitor_Info info = Get_Monitor_Info_For_Rect(To_Pixels(left, l.twips_x), To_Pixels(top, l.twips_y),
                                                        To_Pixels(right, l.twips_x), To_Pixels(bottom, l.twips_y),
                                                        monitor);
    if (monitor != 0) {
      const Pixel_Rect& r = work_area ? info.Work : info.Monitor;
      if (vertical) return To_Twips(far_edge ? r.Bottom : r.Bottom - r.Top, l.twips_y);
      return To_Twips(far_edge ? r.Right : r.Right - r.Left, l.twips_x);
    }
  } catch (const basic::RuntimeError&) {
  }
  return vertical ? l.screen_height : l.screen_width;
}
}  // namespace

Int32 Monitor_Work_Width(Int32 left, Int32 top, Int32 right, Int32 bottom, bool work_area, bool far_edge) {
  return Monitor_Extent(left, top, right, bottom, work_area, far_edge, false);
}

Int32 Monitor_Work_Height(Int32 left, Int32 top, Int32 right, Int32 bottom, bool work_area, bool far_edge) {
  return Monitor_Extent(left, top, right, bottom, work_area, far_edge, true);
}

void Fit_Rect_To_Monitor_Twips(Int32& left, Int32& top, Int32& right, Int32& bottom, bool clip) {
  basic::RoutineScope scope("Fit_Rect_To_Monitor_Twips");
  Trap_Void([&] {
    const Monitor_Layout& l = Monitors_In_Use();
    // 1. Corners in order, at least one pixel apart.
    if (right < left) std::swap(left, right);
    if (right == left) right = Add(left, static_cast<Int32>(std::lround(l.twips_x)));
    if (bottom < top) std::swap(top, bottom);
    if (bottom == top) bottom = Add(top, static_cast<Int32>(std::lround(l.twips_y)));
    // 2. All four corners on some monitor: left as it is.
    const std::vector<Monitor_Info> all = Monitors();
    auto on_monitor = [&](Int32 x, Int32 y) {
      const Int32 px = To_Pixels(x, l.twips_x), py = To_Pixels(y, l.twips_y);
      for (const Monitor_Info& m : all)
        if (Contains(m.Monitor, px, py)) return true;
      return false;
    };
    if (on_monitor(left, top) && on_monitor(right, top) && on_monitor(left, bottom) && on_monitor(right, bottom))
      return;
    // 3. The monitor's bounds in twips.
    Int32 monitor = 0;
    const Monitor_Info info = Get_Monitor_Info_For_Rect(To_Pixels(left, l.twips_x), To_Pixels(top, l.twips_y),
                                                        To_Pixels(right, l.twips_x), To_Pixels(bottom, l.twips_y),
                                                        monitor);
    Int32 L = 0, T = 0, R = l.screen_width, B = l.screen_height;
    if (monitor != 0) {
      L = To_Twips(info.Monitor.Left, l.twips_x);
      T = To_Twips(info.Monitor.Top, l.twips_y);
      R = To_Twips(info.Monitor.Right, l.twips_x);
      B = To_Twips(info.Monitor.Bottom, l.twips_y);
    }
    // 4-6. Slide onto the monitor; the left and top edges win.
    const Int32 w = Add(right, -left), h = Add(bottom, -top);
    if (right > R) {
      right = R;
      if (left > Add(R, -w)) left = Add(R, -w);
    }
    if (left < L) {
      left = L;
      if (right < Add(L, w)) right = Add(L, w);
    }
    if (bottom > B) {
      bottom = B;
      if (top > Add(B, -h)) top = Add(B, -h);
    }
    if (top < T) {
      top = T;
      if (bottom < Add(T, h)) bottom = Add(T, h);
    }
    // 7. Cut what still hangs over.
    if (clip) {
      right = std::min(right, R);
      left = std::max(left, L);
      bottom = std::min(bottom, B);
      top = std::max(top, T);
    }
  });
}

void Fit_Rect_To_Monitor(Pixel_Rect& rect) {
  const Monitor_Layout& l = Monitors_In_Use();
  Int32 left = To_Twips(rect.Left, l.twips_x), top = To_Twips(rect.Top, l.twips_y);
  Int32 right = To_Twips(rect.Right, l.twips_x), bottom = To_Twips(rect.Bottom, l.twips_y);
  Fit_Rect_To_Monitor_Twips(left, top, right, bottom, true);
  rect.Left = static_cast<Int32>(std::lround(left / l.twips_x));
  rect.Top = static_cast<Int32>(std::lround(top / l.twips_y));
  rect.Right = static_cast<Int32>(std::lround(right / l.twips_x));
  rect.Bottom = static_cast<Int32>(std::lround(bottom / l.twips_y));
}

// ---- the floating tip -------------------------------------------------------------------------------

Tip_Desktop& Tip_Desktop_In_Use() {
  static Tip_Desktop desktop;
  return desktop;
}

void Show_Floating_Tip(const std::string& text) {
  basic::RoutineScope scope("Show_Floating_Tip");
  Trap_Void([&] {
    Tip_Desktop& d = Tip_Desktop_In_Use();
    const Monitor_Layout& l = Monitors_In_Use();
    // 1. Nothing while another program is active, unless a beep tip is on show.
    if (!(d.program_active && d.program_active()) && gTip.Interval <= 250) return;
    // 2, 3.
    gTip.Visible = false;
    if (text.empty()) {
      gTip.Interval = 250;
      if (d.shown) d.shown();
      return;
    }
    // 4, 5. Below the pointer.
    gTip.Text = text;
    Int32 x = 0, y = 0, lw = 0, lh = 0;
    if (d.pointer) d.pointer(x, y);
    if (d.label_size) d.label_size(text, lw, lh);
    Int32 left = To_Twips(x, l.twips_x);
    Int32 top = To_Twips(Add(y, 20), l.twips_y);
    const Int32 width = Add(lw, To_Twips(4, l.twips_x));
    const Int32 height = Add(lh, To_Twips(2, l.twips_y));
    // 6, 7. Inside the work area of its monitor; a beep tip in its bottom-right corner.
    const Int32 R = Monitor_Work_Width(left, top, Add(left, width), Add(top, height), true, true);
    const Int32 B = Monitor_Work_Height(left, top, Add(left, width), Add(top, height), true, true);
    if (gTip.Interval > 250) {
      left = Add(R, -width);
      top = Add(B, -height);
    } else {
      if (Add(left, width) > R) left = Add(R, -width);
      if (Add(top, height) > B) top = Add(B, -height);
    }
    gTip.Left = left;
    gTip.Top = top;
    gTip.Width = width;
    gTip.Height = height;
    // 8.
    gTip.Visible = true;
    if (d.shown) d.shown();
  });
}

void Show_Tip_With_Beep(const std::string& text, Int16 interval) {
  if (text.empty() || interval <= 250) return;
  if (Tip_Desktop_In_Use().beep) Tip_Desktop_In_Use().beep();
  gTip.Interval = interval;
  Show_Floating_Tip(text);
}

void Beep_Tip_Tick() {
  if (gTip.Interval > 250) {
    gTip.Interval = static_cast<Int32>(gTip.Interval / 2);
    return;
  }
  gTip.Visible = false;
  gTip.Interval = 250;
  if (Tip_Desktop_In_Use().shown) Tip_Desktop_In_Use().shown();
}

void Hide_Floating_Tip() {
  if (!gTip.Visible) return;
  gTip.Visible = false;
  if (Tip_Desktop_In_Use().shown) Tip_Desktop_In_Use().shown();
}

void Floating_Tip_Click() {
  if (gTip.Interval <= 250) return;
  gTip.Visible = false;
  gTip.Interval = 250;
  if (Tip_Desktop_In_Use().shown) Tip_Desktop_In_Use().shown();
}
