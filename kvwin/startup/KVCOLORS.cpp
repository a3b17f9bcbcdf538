// The colour options dialog's rules (see the header).
#include "kvwin/startup/KVCOLORS.h"

#include <algorithm>
#include <cmath>

#include "kvwin/common/KVMSG.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVINIT.h"
#include "platform/profile/profile.h"

// gRecolorPending is the worksheet windows' (KVWSWIN).

const char* const kPresetNames[kPresetCount] = {"Prior Default", "Black/Gray",   "White/Navy",  "Black/White",
                                                "Black/Silver",  "Black/Teal",   "Silver/Black", "White/Green",
                                                "White/Purple",  "White/Gray",   "Black/Aqua"};
const char* const kAreaCaptions[kColorAreas] = {
    "Input Cell Back",      "Input Cell Text",        "Input Cell Linked to Orv", "Input Cell Linked from Orv",
    "Calculated/Protected Cell Back", "Calculated/Protected Cell Text", "Calculated Cell Linked from Orv",
    "Cell Grid Lines",      "Cell Underlines",        "Active Cell Back",         "Active Cell Text",
    "Input Title Back",     "Input Title Text",       "Calculated Title Back",    "Calculated Title Text",
    "Title Grid Lines",     "Remote Cell Linked to Orv", "Remote Cell Linked from Orv"};

namespace {

constexpr Int32 kLightGrey = Rgb(192, 192, 192);
constexpr Int32 kLightMagenta = Rgb(255, 0, 255);

bool Is_Link_Area(int a) { return a == 2 || a == 3 || a == 6 || a == 16 || a == 17; }

// Palette entries of presets 1-10 by area 0-15; areas 7, 8 and 15 depend on the underlines.
struct Preset {
  int area[16];
  int grid_off, under_off, title_grid_off;  // areas 7, 8, 15 with underlines off
};
constexpr Preset kPresets[10] = {
    //  0   1   2   3   4   5   6   7   8   9  10  11  12  13  14  15
    {{15, 0, 12, 2, 15, 9, 13, 15, 0, 0, 15, 7, 0, 7, 9, 7}, 15, 15, 7},     // Black/Gray
    {{1, 15, 12, 10, 1, 14, 11, 0, 15, 15, 0, 1, 15, 1, 14, 0}, 0, 1, 0},    // White/Navy
    {{15, 0, 12, 2, 15, 8, 13, 7, 0, 0, 15, 15, 0, 15, 8, 7}, 0, 15, 0},     // Black/White
    {{7, 0, 4, 2, 7, 12, 13, 8, 0, 0, 15, 7, 0, 7, 12, 8}, 0, 7, 0},         // Black/Silver
    {{3, 0, 12, 10, 3, 15, 11, 8, 0, 0, 15, 3, 0, 3, 15, 8}, 0, 3, 0},       // Black/Teal
    {{0, 7, 12, 10, 0, 15, 11, 0, 7, 15, 0, 0, 7, 0, 15, 0}, 0, 0, 0},       // Silver/Black
    {{2, 15, 4, 10, 2, 14, 5, 6, 15, 15, 0, 2, 15, 2, 14, 6}, 0, 2, 0},      // White/Green
    {{5, 15, 12, 10, 5, 14, 11, 8, 15, 15, 0, 5, 15, 5, 14, 8}, 0, 5, 0},    // White/Purple
    {{8, 15, 4, 10, 8, 14, 5, 0, 15, 15, 0, 8, 15, 8, 14, 0}, 0, 8, 0},      // White/Gray
    {{11, 0, 4, 2, 11, 12, 13, 7, 0, 0, 15, 11, 0, 11, 12, 7}, 0, 11, 0},    // Black/Aqua
};

std::string Factor_Text(int position) {
  static const char* const texts[5] = {"", "1", "1.25", "1.5", "1.75"};
  return position >= 1 && position <= 4 ? texts[position] : "1.25";
}

int Position_Of(float factor) {
  if (factor == 1.0f) return 1;
  if (factor == 1.5f) return 3;
  if (factor == 1.75f) return 4;
  return 2;
}

}  // namespace

Preview_Drawing Preview_Of(const Scheme& work) {
  Preview_Drawing d;
  const Int32 title = work[11];
  const int m = std::max({title & 0xFF, (title >> 8) & 0xFF, (title >> 16) & 0xFF});
  const int grey = std::min(255, m + 4);
  d.gradient_top = title;
  d.gradient_bottom = Rgb(grey, grey, grey);
  d.title_border = work[15];
  d.active_underline = work[8] == work[0] ? work[9] : work[10];
  d.underline = work[8];
  return d;
}

float Colors_Rules::Factor_Of(int position) {
  static const float factors[5] = {1.25f, 1.0f, 1.25f, 1.5f, 1.75f};
  return position >= 1 && position <= 4 ? factors[position] : 1.25f;
}

void Previous_Colors_Scheme(const std::string& section, Scheme& colors, Int16& underlines) {
  for (int a = 0; a < kColorAreas; ++a) {
    const Int32 fallback = Color_Palette(kColorDefaultEntries[a]);
    double v = Ini_Number(section, kColorKeys[a], std::to_string(fallback));
    if (v < 0 || v > 16777215) v = fallback;
    colors[static_cast<size_t>(a)] = static_cast<Int32>(std::lround(v));
  }
  underlines = Ini_Int(section, "Underlines", -1);
  for (int a = 0; a < kColorAreas; ++a) {
    if (Is_Link_Area(a)) continue;
    Int32& c = colors[static_cast<size_t>(a)];
    if (c == kLightGrey) c = Color_Palette(7);
    else if (c == kLightMagenta) c = Color_Palette(13);
  }
}

void Apply_Preset(int preset, Int16 underlines, Scheme& colors) {
  if (preset < 1 || preset > 10) return;
  const Preset& p = kPresets[preset - 1];
  for (int a = 0; a < 16; ++a) {
    int entry = p.area[a];
    if (!underlines) {
      if (a == 7) entry = p.grid_off;
      if (a == 8) entry = p.under_off;
      if (a == 15) entry = p.title_grid_off;
    }
    colors[static_cast<size_t>(a)] = Color_Palette(entry);
  }
}

int Preset_Colors_Scheme(const Scheme& colors, Int16 underlines) {
  auto same_scheme = [&colors](const Scheme& other) {
    for (int a = 0; a < kColorAreas; ++a)
      if (!Is_Link_Area(a) && colors[static_cast<size_t>(a)] != other[static_cast<size_t>(a)]) return false;
    return true;
  };
  // 1. The previous default.
  Scheme previous{};
  Int16 previous_underlines = -1;
  Previous_Colors_Scheme("Previous Colors", previous, previous_underlines);
  if (same_scheme(previous) && previous_underlines == underlines) return 0;
  // 2. The named presets, with the underline flag in agreement with the underline colour.
  const bool flag_agrees = underlines ? colors[8] == colors[1] : colors[8] == colors[0];
  for (int k = 1; k <= 10; ++k) {
    Scheme preset = colors;
    Apply_Preset(k, underlines, preset);
    if (same_scheme(preset) && flag_agrees) return k;
  }
  return -1;
}

// ---- the dialog -------------------------------------------------------------------------------

void Colors_Rules::Load() {
  // 2. The program's scheme into the working state.
  for (int a = 0; a < kColorAreas; ++a) work[static_cast<size_t>(a)] = Area_Color(a);
  if (gMultiNonresident) work[7] = kLightGrey;
  underlines_flag = gUnderlines;
  gradient = gGradientBackground != 0;
  start_row_height = row_height = Position_Of(gRowHeightFactor);
  saving_defaults = closed = false;
  // 4. Preset mode when the scheme is one of the presets, else area mode on the first area.
  underlines_enabled = underlines_flag != -1;
  underlines_box = false;
  preset = area = framed = -1;
  palette_enabled = true;
  const int found = Preset_Colors_Scheme(work, underlines_flag);
  if (found >= 0) {
    // Selecting the preset while the dialog loads changes no colour.
    preset = found;
    underlines_enabled = true;
    underlines_box = underlines_flag != 0;
    palette_enabled = false;
  } else {
    Choose_Area(0);
  }
}

void Colors_Rules::Choose_Preset(int index) {
  if (index < 0 || index >= kPresetCount) return;
  preset = index;
  if (!underlines_enabled) {
    underlines_enabled = true;
    underlines_box = underlines_flag != 0;
  }
  palette_enabled = false;
  framed = -1;
  area = -1;
  if (index == 0) {
    Previous_Colors_Scheme("Previous Colors", work, underlines_flag);
    if (underlines_flag != -1) work[8] = work[0];
    underlines_box = underlines_flag != 0;
  } else {
    Apply_Preset(index, underlines_flag, work);
  }
}

void Colors_Rules::Underlines_Click(bool value) {
  underlines_box = value;
  underlines_flag = value ? -1 : 0;
  Choose_Preset(preset);
}

void Colors_Rules::Choose_Area(int index) {
  if (index < 0 || index >= kColorAreas) return;
  underlines_enabled = false;
  underlines_box = false;
  palette_enabled = true;
  preset = -1;
  area = index;
  framed = -1;
  for (int i = 0; i < 16; ++i)
    if (Color_Palette(i) == work[static_cast<size_t>(index)]) {
      framed = i;
      break;
    }
}

void Colors_Rules::Pick_Color(int entry) {
  if (area < 0 || entry < 0 || entry > 15) return;
  framed = entry;
  if (area == 7 && gMultiNonresident) return;  // the grid lines of such a plan stay light grey
  work[static_cast<size_t>(area)] = Color_Palette(entry);
}

int Colors_Rules::Palette_Key(int entry, int key) {
  switch (key) {
    case 37: return (entry + 15) % 16;
    case 39: return (entry + 1) % 16;
    case 38:
    case 40: return (entry + 8) % 16;
    default: return entry;
  }
}

void Colors_Rules::OK() {
  for (int a = 0; a < kColorAreas; ++a) {
    if (a == 7 && gMultiNonresident) continue;
    Area_Color(a) = work[static_cast<size_t>(a)];
  }
  gUnderlines = work[8] != work[0] ? -1 : underlines_flag;
  gGradientBackground = gradient ? -1 : 0;
  gRowHeightFactor = Factor_Of(row_height);
  gRecolorPending = row_height != start_row_height ? 1 : -1;
  if (!saving_defaults) closed = true;
}

void Colors_Rules::Save_As_Default() {
  saving_defaults = true;
  // 2. The stored scheme becomes the previous one.
  Scheme stored{};
  Int16 stored_underlines = -1;
  Previous_Colors_Scheme("Colors", stored, stored_underlines);
  std::vector<profile::Entry> out;
  for (int a = 0; a < kColorAreas; ++a)
    out.push_back({"Previous Colors", kColorKeys[a], std::to_string(stored[static_cast<size_t>(a)])});
  out.push_back({"Previous Colors", "Underlines", stored_underlines ? "-1" : "0"});
  // 3. - 4.
  OK();
  for (int a = 0; a < kColorAreas; ++a) out.push_back({"Colors", kColorKeys[a], std::to_string(Area_Color(a))});
  out.push_back({"Colors", "Underlines", gUnderlines ? "-1" : "0"});
  out.push_back({"Colors", "Enable_Gradient_Background", gGradientBackground ? "-1" : "0"});
  out.push_back({"Colors", "Row_Height_Factor", Factor_Text(row_height)});
  // 5. - 6.
  if (!gIniPath.empty() && profile::Write_Strings(out, gIniPath)) Show_Message(610, "^1colors");
  else Show_Message(587);
  closed = true;
  saving_defaults = false;
}

void Colors_Rules::Cancel() {
  bool changed = (gradient ? -1 : 0) != gGradientBackground || row_height != start_row_height ||
                 underlines_flag != gUnderlines;
  for (int a = 0; a < kColorAreas && !changed; ++a) changed = work[static_cast<size_t>(a)] != Area_Color(a);
  if (changed) Show_Message(666, "^1color");
  closed = true;
}
