// KV_STANDIN: the settings the start-up reads from the settings file and the switches of the main
// window and the file commands, defined here with their defaults until those areas define them.
#include "kvwin/worksheet/KVWSSETTINGS.h"

std::string gScreenFontName = "MS Sans Serif";
float gScreenFontSize = 8;
basic::Int16 gScreenFontBold = basic::True;
basic::Int16 gScreenFontItalic = 0;
basic::Int16 gGradientBackground = basic::True;
basic::Int16 gColorViruruzLinks = basic::True;
float gRowHeightFactor = 1;

basic::Int32 gColorInputCellBack, gColorInputCellText, gColorInputCellLinkTo, gColorInputCellLinkFrom;
basic::Int32 gColorCalcCellBack, gColorCalcCellText, gColorCalcCellLinkFrom;
basic::Int32 gColorCellGridLines, gColorCellUnderLines;
basic::Int32 gColorActiveCellBack, gColorActiveCellText;
basic::Int32 gColorInputTitleBack, gColorInputTitleText, gColorCalcTitleBack, gColorCalcTitleText;
basic::Int32 gColorTitleGridLines, gColorRemoteCellLinkTo, gColorRemoteCellLinkFrom;

basic::Int16 gCalcsOn = basic::True;
basic::Int16 gPlanChanged = 0;
basic::Int16 gChangedSinceBackup = 0;

namespace {
struct Defaults {
  Defaults() { Reset_Worksheet_Settings(); }
} kDefaults;
}  // namespace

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
  gColorInputCellLinkTo = Rgb(255, 0, 0);
  gColorInputCellLinkFrom = Rgb(0, 128, 0);
  gColorCalcCellBack = Rgb(255, 255, 255);
  gColorCalcCellText = Rgb(0, 0, 255);
  gColorCalcCellLinkFrom = Rgb(0, 128, 255);
  gColorCellGridLines = Rgb(255, 255, 255);
  gColorCellUnderLines = Rgb(0, 0, 0);
  gColorActiveCellBack = Rgb(0, 0, 0);
  gColorActiveCellText = Rgb(255, 255, 255);
  gColorInputTitleBack = Rgb(186, 195, 207);
  gColorInputTitleText = Rgb(0, 0, 0);
  gColorCalcTitleBack = Rgb(186, 195, 207);
  gColorCalcTitleText = Rgb(0, 0, 255);
  gColorTitleGridLines = Rgb(186, 195, 207);
  gColorRemoteCellLinkTo = Rgb(0, 128, 0);
  gColorRemoteCellLinkFrom = Rgb(255, 0, 0);
  gCalcsOn = basic::True;
  gPlanChanged = 0;
  gChangedSinceBackup = 0;
}
