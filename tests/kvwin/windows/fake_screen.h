#pragma once
// A fake client area and fake child windows: plain geometry, a natural grid size per window and a
// system tile that lays the enabled windows out in equal bands, as the client's own tile does.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVSTARTVARS.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVWSVIEW.h"

struct Fake_Window : Child_Window {
  double l = 0, t = 0, w = 3000, h = 2000;
  basic::Int16 state = 0;
  bool visible = false, enabled = true, loaded = false, watch = false;
  int loads = 0, unloads = 0, focuses = 0;
  double natural_w = 3000, natural_h = 2000;  // the outer size that shows the whole grid
  Child_Grid_Measures measures{300, false, 2400, 900, 0};

  double Left() const override { return l; }
  double Top() const override { return t; }
  double Width() const override { return w; }
  double Height() const override { return h; }
  void Set_Left(double v) override { l = v; }
  void Set_Top(double v) override { t = v; }
  void Set_Width(double v) override { w = v; }
  void Set_Height(double v) override { h = v; }
  double ScaleWidth() const override { return w - 120; }
  double ScaleHeight() const override { return h - 420; }
  basic::Int16 Window_State() const override { return state; }
  void Set_Window_State(basic::Int16 v) override { state = v; }
  bool Visible() const override { return visible; }
  bool Enabled() const override { return enabled; }
  void Show(bool) override { visible = true; }
  void Hide() override { visible = false; }
  void Set_Enabled(bool on) override { enabled = on; }
  bool Focus() override {
    ++focuses;
    return visible && enabled;
  }
  void Load(basic::Int16, basic::Int16 worksheet) override {
    loaded = true;
    ++loads;
    watch = worksheet == -5;
  }
  void Unload() override {
    loaded = false;
    visible = false;
    ++unloads;
  }
  bool Is_Watch() const override { return watch; }
  Child_Grid_Measures Grid_Measures() const override { return measures; }
};

struct Fake_Screen : Child_Screen {
  double sw = 12000, sh = 8000, tppx = 15, tppy = 15;
  std::map<int, Fake_Window*> made;  // slot -> window
  Fake_Window specials[kSpecialCount];
  int tiles = 0, cascades = 0, freezes = 0, unfreezes = 0;

  double ScaleWidth() const override { return sw; }
  double ScaleHeight() const override { return sh; }
  double TwipsPerPixelX() const override { return tppx; }
  double TwipsPerPixelY() const override { return tppy; }
  std::unique_ptr<Child_Window> Create_Ws_Window(basic::Int16 slot) override {
    auto w = std::make_unique<Fake_Window>();
    made[slot] = w.get();
    return w;
  }
  Child_Window* Special_Window(int kind) override { return &specials[kind]; }
  // Equal bands of the enabled, visible, normal windows in slot order.
  void System_Tile(basic::Int16 mode) override {
    ++tiles;
    std::vector<Fake_Window*> ws;
    for (auto& [slot, w] : made)
      if (Slot_Shown(static_cast<basic::Int16>(slot)) && w->enabled && w->visible && !w->watch && w->state == 0)
        ws.push_back(w);
    if (ws.empty()) return;
    double n = static_cast<double>(ws.size());
    for (size_t k = 0; k < ws.size(); ++k) {
      if (mode == 1) {
        ws[k]->l = 0, ws[k]->t = k * std::floor(sh / n), ws[k]->w = sw, ws[k]->h = std::floor(sh / n);
      } else {
        ws[k]->t = 0, ws[k]->l = k * std::floor(sw / n), ws[k]->h = sh, ws[k]->w = std::floor(sw / n);
      }
    }
  }
  // A cascade: each enabled, visible, normal window one step lower right, three quarters of the
  // client in size.
  void System_Cascade() override {
    ++cascades;
    double step = 0;
    for (auto& [slot, w] : made)
      if (Slot_Shown(static_cast<basic::Int16>(slot)) && w->enabled && w->visible && !w->watch && w->state == 0) {
        w->l = w->t = step;
        w->w = sw * 0.75, w->h = sh * 0.75;
        step += 270;
      }
  }
  void Freeze(basic::Int16) override { ++freezes; }
  void Unfreeze(basic::Int16) override { ++unfreezes; }
  Fake_Window& at(int slot) { return *made.at(slot); }
};

class ChildWindowsTest : public ::testing::Test {
 protected:
  Fake_Screen screen;
  void SetUp() override {
    Reset_Child_Windows();
    Child_Screen_In_Use() = &screen;
    // A plan in which every worksheet is in use (but 168, which excludes 102) and none of the
    // numbers the tests open is refused or opens a form. Its one year, 2017, is the year of each tax
    // form, for a married couple, so that the form windows are available.
    Init_Cell_Store();
    gFirstYear = 2017;
    gNumYears = gNumCases = 1;
    Set_Column_Numbering();
    gCellValues(1, 1, 1) = 2;
    gEsYear = gW4Year = gX4868Year = 2017;
    gWorksheetInUse.ReDim({{-8, 814}});
    for (long w = -8; w <= 814; ++w) gWorksheetInUse(w) = -1;
    gWorksheetInUse(168) = 1;
    gMinorChildAnalysis = -1;
    gActivityCount = 1;
  }
  void TearDown() override {
    Reset_Child_Windows();
    Child_Screen_In_Use() = nullptr;
    gWorksheetInUse = basic::Array1<basic::Int16>();
    gMinorChildAnalysis = 0;
    gActivityCount = 0;
  }
};
