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

basic::Int32 gColorInputCellBack, gColorInputCellText, gColorInputLinkTo, gColorInputLinkFrom;
basic::Int32 gColorCalcCellBack, gColorCalcCellText, gColorCalcLinkFrom;
basic::Int32 gColorCellGrid, gColorCellUnderline;
basic::Int32 gColorActiveCellBack, gColorActiveCellText;
basic::Int32 gInputTitleBackground, gColorInputTitleText, gColorCalcTitleBack, gColorCalcTitleText;
basic::Int32 gColorTitleGrid, gColorRemoteLinkTo, gColorRemoteLinkFrom;

basic::Int16 gCalcsOn = basic::True;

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
