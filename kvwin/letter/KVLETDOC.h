#pragma once
// The client letter as a plan file and a letter template carry it: the five letter texts, the
// live links of the letter to worksheet cells ("LL") and the paragraph-marks flag ("MP"). The
// letter window and its link engine work on these tables.

#include <string>
#include <vector>

#include "platform/basic/basic.h"

struct Letter_Link {
  basic::Int16 Worksheet = 0, Item = 0, Top_Row = 0, Left_Col = 0, Bottom_Row = 0, Right_Col = 0;
  basic::Int16 Editor = 0;   // 0 body, 1-4 header and footer editors
  basic::Int16 Tag = 0;      // hidden-tag number of the link's text run
  basic::Int16 Deleted = 0;  // nonzero: a free slot
  bool operator==(const Letter_Link&) const = default;
};

// Links 1..n (element 0 unused).
extern std::vector<Letter_Link> gLetterLinks;
// 0 body, 1 header of the first page, 2 its footer, 3 header of later pages, 4 their footer.
extern basic::Array1<std::string> gLetterTexts;
extern basic::Array1<basic::Int16> gLetterPanelFlags;  // (0) the editor shows paragraph marks
extern basic::Array1<basic::Int16> gLetterLoadFlags;   // (1) the default template loads with its flag set
extern basic::Int16 gLetterFromFile;                   // the letter came with the plan read
extern basic::Int16 gLetterChanged;

basic::Int16 Letter_Exists();
void Reset_Letter_Document();
