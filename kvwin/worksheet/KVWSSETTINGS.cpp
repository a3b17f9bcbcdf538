// The worksheet windows' settings back to the defaults their tests start from. The settings
// themselves are the start-up's (kvwin/startup/KVSETTINGS.h, KVINIT.h), loaded from KV.INI.
#include "kvwin/worksheet/KVWSSETTINGS.h"

void Reset_Worksheet_Settings() {
  gScreenFontName = "MS Sans Serif";
  gScreenFontSize = 8;
  gScreenFontBold = basic::True;
  gScreenFontItalic = 0;
  gGradientBackground = basic::True;
  gColorViruruzLinks = basic::True;
  gRowHeightFactor = 1;
  // The program palette's entries for the eighteen areas.
  gColorInputCellBack = Rgb(255, 255, 255);
  gColorInputCellText = Rgb(0, 0, 0);
  gColorInputLinkTo = Rgb(255, 0, 0);
  gColorInputLinkFrom = Rgb(0, 128, 0);
  gColorCalcCellBack = Rgb(255, 255, 255);
  gColorCalcCellText = Rgb(0, 0, 255);
  gColorCalcLinkFrom = Rgb(0, 128, 255);
  gColorCellGrid = Rgb(255, 255, 255);
  gColorCellUnderline = Rgb(0, 0, 0);
  gColorActiveCellBack = Rgb(0, 0, 0);
  gColorActiveCellText = Rgb(255, 255, 255);
  gInputTitleBackground = Rgb(186, 195, 207);
  gColorInputTitleText = Rgb(0, 0, 0);
  gColorCalcTitleBack = Rgb(186, 195, 207);
  gColorCalcTitleText = Rgb(0, 0, 255);
  gColorTitleGrid = Rgb(186, 195, 207);
  gColorRemoteLinkTo = Rgb(0, 128, 0);
  gColorRemoteLinkFrom = Rgb(255, 0, 0);
  gCalcsOn = basic::True;
}
