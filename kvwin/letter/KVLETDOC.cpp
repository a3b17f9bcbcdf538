#include "kvwin/letter/KVLETDOC.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/letter/KVLETTER.h"
#include "kvwin/letter/KVLETTPL.h"

std::vector<Letter_Link> gLetterLinks;
KV_PLAN_STATE(gLetterLinks);
basic::Array1<std::string> gLetterTexts{{0, 4}};
KV_PLAN_STATE(gLetterTexts);
basic::Array1<basic::Int16> gLetterPanelFlags{{0, 1}};
KV_PLAN_STATE(gLetterPanelFlags);
basic::Array1<basic::Int16> gLetterLoadFlags{{0, 1}};
KV_PLAN_STATE(gLetterLoadFlags);
basic::Int16 gLetterFromFile = 0;
KV_PLAN_STATE(gLetterFromFile);
basic::Int16 gLetterChanged = 0;
KV_PLAN_STATE(gLetterChanged);

void Reset_Letter_Document() {
  gLetterLinks.clear();
  for (int i = 0; i <= 4; ++i) gLetterTexts(i).clear();
  gLetterPanelFlags.Erase();
  gLetterLoadFlags.Erase();
  gLetterFromFile = 0;
  gLetterChanged = 0;
  gLetterTemplateName.clear();
  gActiveLetterEditor = 0;
  gShowLinks = 0;
  gShowParagraphMarks = 0;
  gEnterBesideLink = 0;
  for (basic::Int16 i = 0; i <= 4; ++i) {
    Letter_Atx(i) = richtext::Editor();
    Letter_Atx(i).Index = i;
    Letter_Atx(i).TagReadSelect = 1;
  }
}
