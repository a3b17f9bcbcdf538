#include "kvwin/letter/KVLETDOC.h"

std::vector<Letter_Link> gLetterLinks;
basic::Array1<std::string> gLetterTexts{{0, 4}};
basic::Array1<basic::Int16> gLetterPanelFlags{{0, 1}};
basic::Array1<basic::Int16> gLetterLoadFlags{{0, 1}};
basic::Int16 gLetterFromFile = 0;
basic::Int16 gLetterChanged = 0;

basic::Int16 Letter_Exists() {
  for (int i = 0; i <= 4; ++i)
    if (!gLetterTexts(i).empty()) return basic::True;
  return basic::False;
}

void Reset_Letter_Document() {
  gLetterLinks.clear();
  for (int i = 0; i <= 4; ++i) gLetterTexts(i).clear();
  gLetterPanelFlags.Erase();
  gLetterLoadFlags.Erase();
  gLetterFromFile = 0;
  gLetterChanged = 0;
}
