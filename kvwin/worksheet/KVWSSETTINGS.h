#pragma once
// The settings the worksheet windows read: the screen font, the eighteen area colours of the
// settings section "Colors", the gradient look and the link colouring, the row height factor, and
// the switches of the plan and the main window that the grids follow (automatic calculation, the
// plan-changed flags). Colours are 0x00BBGGRR values.

#include <string>

#include "platform/basic/basic.h"

extern std::string gScreenFontName;    // "MS Sans Serif"
extern float gScreenFontSize;          // 8
extern basic::Int16 gScreenFontBold;   // -1
extern basic::Int16 gScreenFontItalic;
extern basic::Int16 gGradientBackground;  // Enable_Gradient_Background
extern basic::Int16 gColorViruruzLinks;   // Color_Viruruz_Links
extern float gRowHeightFactor;

extern basic::Int32 gColorInputCellBack, gColorInputCellText, gColorInputLinkTo, gColorInputLinkFrom;
extern basic::Int32 gColorCalcCellBack, gColorCalcCellText, gColorCalcLinkFrom;
extern basic::Int32 gColorCellGrid, gColorCellUnderline;
extern basic::Int32 gColorActiveCellBack, gColorActiveCellText;
extern basic::Int32 gInputTitleBackground, gColorInputTitleText, gColorCalcTitleBack, gColorCalcTitleText;
extern basic::Int32 gColorTitleGrid, gColorRemoteLinkTo, gColorRemoteLinkFrom;

extern basic::Int16 gCalcsOn;             // automatic calculation is on
// The file commands' flags (defined there; the worksheet window sets them when the plan changes).
extern basic::Int16 gPlanChanged;         // the plan differs from its file
extern basic::Int16 gChangedSinceBackup;  // the plan changed since the last backup

constexpr basic::Int32 Rgb(int r, int g, int b) { return r + g * 256 + b * 65536; }
constexpr basic::Int32 kLightGrey = Rgb(192, 192, 192);

// The defaults of every setting above (start-up before the settings file, tests).
void Reset_Worksheet_Settings();
