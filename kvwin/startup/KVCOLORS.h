#pragma once
// The colour options dialog's rules: the working scheme of 18 area colours, the preset schemes
// (the stored previous default and ten named ones), picking palette colours for one area, the
// underline, gradient and row-height options, and what OK, Save as Default and Cancel do with the
// program's colour globals and the settings file.

#include <array>
#include <string>

#include "platform/basic/basic.h"
#include "kvwin/startup/KVSETTINGS.h"

extern Int16 gRecolorPending;  // 0 nothing, -1 colours applied, 1 applied with a new row height

constexpr int kPresetCount = 11;
extern const char* const kPresetNames[kPresetCount];  // "Prior Default", "Black/Gray", ...
extern const char* const kAreaCaptions[kColorAreas];  // "Input Cell Back", ...

using Scheme = std::array<Int32, kColorAreas>;

// Reads a stored scheme (section "Colors" or "Previous Colors"), moving colours of the former
// palette to the program's own in the 13 scheme areas.
void Previous_Colors_Scheme(const std::string& section, Scheme& colors, Int16& underlines);
// The colours preset k (1-10) gives with the underline flag; areas 16 and 17 keep theirs.
void Apply_Preset(int preset, Int16 underlines, Scheme& colors);
// The preset the scheme equals (0 the previous default, 1-10 a named one), -1 when none.
int Preset_Colors_Scheme(const Scheme& colors, Int16 underlines);

// What the preview draws itself over the grid's own colours: the title cells' vertical gradient
// (the input title back colour down to the grey of its largest component + 4, at most 255), the
// borders of the header row and the caption column (the title grid lines' colour), and the line
// under each value cell of the input row (the active cell's in its back colour when underlines
// vanish into the input cell back, else in its text colour; the others in the underline colour).
struct Preview_Drawing {
  Int32 gradient_top = 0, gradient_bottom = 0;
  Int32 title_border = 0;
  Int32 active_underline = 0, underline = 0;
};
Preview_Drawing Preview_Of(const Scheme& work);

struct Colors_Rules {
  Scheme work{};
  Int16 underlines_flag = -1;
  bool underlines_box = false;          // Underlines_Chk
  bool underlines_enabled = false;
  bool gradient = true;                 // Gradient_Chk
  int start_row_height = 2, row_height = 2;  // 1-4 for 1, 1.25, 1.5, 1.75
  int preset = -1;                      // the selected preset, -1 in area mode
  int area = -1;                        // the selected area, -1 in preset mode
  int framed = -1;                      // the palette entry shown as the area's colour
  bool palette_enabled = false;
  bool saving_defaults = false;
  bool closed = false;

  void Load();
  void Choose_Preset(int index);
  void Underlines_Click(bool value);
  void Choose_Area(int index);
  void Pick_Color(int entry);
  // Arrow keys on palette entry i: the entry that takes the focus and is picked.
  static int Palette_Key(int entry, int key);  // key: 37 left, 38 up, 39 right, 40 down
  void OK();
  void Save_As_Default();
  void Cancel();
  static float Factor_Of(int position);
};
