#include "kvwin/print/KVPRTSET.h"

basic::Int16 gPrintUnderlines = 0;
basic::Array1<basic::Int16> gSeparatePage{{0, 1}}, gPrintEmptyWs{{0, 1}}, gPrintIndex{{0, 1}},
    gPrintContents{{0, 1}}, gStampStyle{{0, 1}};
basic::Array1<basic::Int16> gPageStyleFlags{{1, 13}};
std::string gPrintFontName;
float gPrintFontSize = 0;
basic::Int16 gPrintFontBold = 0, gPrintFontItalic = 0;
float gLeftMargin = 0, gRightMargin = 0, gTopMargin = 0, gBottomMargin = 0, gLetterTopMargin = 0;
basic::Int16 gPrintFullWidth = 0, gPrintFullHeight = 0;
std::string gHeaderText, gFooterText;
basic::Int16 gPrintListCustom = 0;
basic::Int16 gAutoSelectActive = -1;

basic::Int16 gGraphSeries = 0, gGraphType = 0, gGraphPatterns = 0;
basic::Array1<basic::Int16> gGraphStyle{{0, 1}};
basic::Array1<basic::Int16> gGraphWsNums{{1, 4}}, gGraphRows{{1, 4}};
std::string gGraphTitle, gGraphLeftTitle, gGraphRightTitle, gGraphBottomTitle;

void Reset_Plan_Print_Settings() {
  gPrintUnderlines = 0;
  for (auto* a : {&gSeparatePage, &gPrintEmptyWs, &gPrintIndex, &gPrintContents, &gStampStyle, &gPageStyleFlags,
                  &gGraphStyle, &gGraphWsNums, &gGraphRows})
    a->Erase();
  gPrintFontName.clear();
  gPrintFontSize = 0;
  gPrintFontBold = gPrintFontItalic = 0;
  gLeftMargin = gRightMargin = gTopMargin = gBottomMargin = gLetterTopMargin = 0;
  gPrintFullWidth = gPrintFullHeight = 0;
  gHeaderText.clear();
  gFooterText.clear();
  gPrintListCustom = 0;
  gAutoSelectActive = -1;
  gGraphSeries = gGraphType = gGraphPatterns = 0;
  gGraphTitle.clear();
  gGraphLeftTitle.clear();
  gGraphRightTitle.clear();
  gGraphBottomTitle.clear();
}
