#include "kvwin/print/KVPRTSET.h"
#include "kvwin/common/KVPLANSTATE.h"

basic::Int16 gPrintUnderlines = 0;
KV_PLAN_STATE(gPrintUnderlines);
basic::Array1<basic::Int16> gSeparatePage{{0, 1}}, gPrintEmptyWs{{0, 1}}, gPrintIndex{{0, 1}},
    gPrintContents{{0, 1}}, gStampStyle{{0, 1}};
KV_PLAN_STATE(gPrintContents, gPrintEmptyWs, gPrintIndex, gSeparatePage, gStampStyle);
basic::Array1<basic::Int16> gPageStyleFlags{{1, 13}};
KV_PLAN_STATE(gPageStyleFlags);
std::string gPrintFontName;
KV_PLAN_STATE(gPrintFontName);
float gPrintFontSize = 0;
KV_PLAN_STATE(gPrintFontSize);
basic::Int16 gPrintFontBold = 0, gPrintFontItalic = 0;
KV_PLAN_STATE(gPrintFontBold, gPrintFontItalic);
float gLeftMargin = 0, gRightMargin = 0, gTopMargin = 0, gBottomMargin = 0, gLetterTopMargin = 0;
KV_PLAN_STATE(gBottomMargin, gLeftMargin, gLetterTopMargin, gRightMargin, gTopMargin);
basic::Int16 gPrintFullWidth = 0, gPrintFullHeight = 0;
KV_PLAN_STATE(gPrintFullHeight, gPrintFullWidth);
std::string gHeaderText, gFooterText;
KV_PLAN_STATE(gFooterText, gHeaderText);
basic::Int16 gPrintListCustom = 0;
KV_PLAN_STATE(gPrintListCustom);
basic::Int16 gAutoSelectActive = -1;
KV_PLAN_STATE(gAutoSelectActive);

basic::Int16 gGraphSeries = 0, gGraphType = 0, gGraphPatterns = 0;
KV_PLAN_STATE(gGraphPatterns, gGraphSeries, gGraphType);
basic::Array1<basic::Int16> gGraphStyle{{0, 1}};
KV_PLAN_STATE(gGraphStyle);
basic::Array1<basic::Int16> gGraphWsNums{{1, 4}}, gGraphRows{{1, 4}};
KV_PLAN_STATE(gGraphRows, gGraphWsNums);
std::string gGraphTitle, gGraphLeftTitle, gGraphRightTitle, gGraphBottomTitle;
KV_PLAN_STATE(gGraphBottomTitle, gGraphLeftTitle, gGraphRightTitle, gGraphTitle);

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
