// State worksheet set-up and the per-column use of the nonresident worksheets.

#include "kvwin/model/KVSTATES.h"

#include <string>
#include <utility>
#include <vector>

#include "kvwin/common/KVERROR.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/model/KVNEIGHB.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/worksheet/KVWSVIEW.h"

using basic::Int16;

const char* const kResidentConditionTriples =
    "70,12,1,78,1,2,70,1,3,70,11,4,69,2,5,69,3,6,69,4,7,79,7,1,34,2,8,34,1,11,34,6,12,34,8,1,34,5,9,34,19,13,"
    "34,20,13,34,21,13,34,31,14,34,32,15,69,5,16,-1,-1,-1,";
const char* const kResidentSubwsTriples =
    "66,3,49,66,4,59,66,5,50,66,6,51,66,7,52,66,8,60,66,9,61,66,10,63,70,13,53,70,14,54,70,15,55,70,16,56,"
    "70,17,57,70,18,58,70,19,33,-1,-1,-1,";
const char* const kNonresConditionTriples =
    "130,12,1,130,1,3,130,11,4,129,2,5,129,3,6,129,4,7,139,7,1,125,1,10,125,2,12,125,4,1,125,15,13,125,16,13,"
    "108,3,14,108,2,15,108,3,15,125,23,16,125,24,17,125,26,13,125,12,18,129,5,19,-1,-1,-1,";
const char* const kNonresSubwsTriples =
    "123,3,149,123,4,159,123,5,150,123,6,151,123,7,152,123,8,160,123,9,161,123,10,163,130,13,153,130,14,154,"
    "130,15,155,130,16,156,130,17,157,130,18,158,130,19,142,-1,-1,-1,";

namespace {

struct Triple {
  Int16 a, b, c;
};

bool In_Use(Int16 ws) { return gWorksheetInUse(ws) < 0; }
double V(Int16 w, Int16 r, Int16 c) { return Cell_Value(w, r, c); }
Int16 T(Int16 w, Int16 r) { return Row_Type_Of(w, r); }
void Set_T(Int16 w, Int16 r, Int16 t) { Put_Row_Type(w, r, t); }
void Set_T_Range(Int16 w, Int16 first, Int16 last, Int16 t) {
  for (Int16 r = first; r <= last; ++r) Set_T(w, r, t);
}
void Set_V(Int16 w, Int16 r, Int16 c, double v) { Put_Cell_Value(w, r, c, v); }
void Activate(Int16 ws) { Activate_Worksheet_Once(ws); }
void Add_Required(const char* item) {
  if ((gRequiredWorksheets + " ").find(std::string(item) + " ") == std::string::npos) gRequiredWorksheets += item;
}

// The triples of a comma list up to the closing (-1, -1, -1).
std::vector<Triple> Read_Triples(Int16 line) {
  std::vector<Triple> out;
  const std::string& text = gDataLines(line);
  std::vector<Int16> items;
  size_t start = 0;
  while (start < text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    items.push_back(basic::CInt(basic::Val(text.substr(start, comma - start))));
    start = comma + 1;
  }
  for (size_t i = 0; i + 2 < items.size(); i += 3) {
    if (items[i] == -1) break;
    out.push_back({items[i], items[i + 1], items[i + 2]});
  }
  return out;
}

// The condition flags F(1..19) from line 1 over the years of a specification slot.
std::vector<Int16> Condition_Flags(Int16 slot) {
  std::vector<Int16> f(20, 0);
  Int16 years = gSpecYears(slot);
  for (const Triple& t : Read_Triples(1)) {
    for (Int16 k = 1; k <= years; ++k) {
      if (V(t.a, t.b, k) == 2.0) {
        f.at(static_cast<size_t>(t.c)) = 1;
        break;
      }
    }
  }
  return f;
}

// Line 2: a fed row activates its subworksheet.
void Apply_Subws_Triples() {
  for (const Triple& t : Read_Triples(2))
    if (T(t.a, t.b) == rtFed) Activate(t.c);
}

// Worksheets 103 and 105 go with worksheet 148. One taken into use here shows the defaults of its
// choice rows, as a worksheet its path takes into use does and as the plan read from its file
// shows them: the file keeps a choice row only where it holds other than the default.
void Use_Companions_Of_148() {
  if (!In_Use(148)) return;
  for (Int16 w : {Int16{103}, Int16{105}}) {
    if (In_Use(w)) continue;
    gWorksheetInUse(w) = -1;
    const Int16 saved = gCurrentWorksheet;
    gCurrentWorksheet = w;
    Set_Choice_Defaults();
    gCurrentWorksheet = saved;
  }
}

void Fill_Defaults_Of(Int16 ws) {
  Int16 saved = gCurrentWorksheet;
  gCurrentWorksheet = ws;
  Set_Worksheet_Defaults();
  gCurrentWorksheet = saved;
}

void Resident_Rules(const std::vector<Int16>& F, bool was48, bool was35) {
  // R1 - R4
  Activate(62);
  Set_T(61, 18, 0), Set_T(61, 19, 0), Set_T(48, 15, 0);
  if (F[2] != 0) Activate(65); else Set_T(61, 18, 1);
  Set_T(48, 14, 0);
  if (F[13] != 0) Activate(116); else Set_T(48, 14, 1);
  // R5, R6
  Set_T(48, 23, 0), Set_T(1, 24, 0);
  if (!In_Use(112)) Set_T(1, 25, 0);
  Set_T(1, 26, 0);
  if (!In_Use(113)) Set_T(1, 27, 0);
  for (auto [w, r] : {std::pair<Int16, Int16>{35, 3}, {35, 11}, {35, 14}, {48, 8}, {62, 13}, {48, 19}, {48, 20},
                      {48, 24}, {162, 14}})
    Set_T(w, r, 0);
  // R7: the nonresident group
  if (gSpecYears(2) != 0) {
    if (In_Use(107) || In_Use(106)) Activate(105); else Set_T(48, 20, 1), Set_T(162, 14, 1);
    Activate(148);
    Activate(162);
    // The rows worksheet 113 feeds are fed while it is in use (the state columns of a
    // multi-nonresident plan turned back may have it in use, and its activation does not run
    // again), else calculated rows, as their window, the printer and the save show them; the
    // activation of 113 feeds them later.
    {
      const Int16 type = In_Use(113) ? rtFed : rtCalculated;
      Set_T(111, 4, type), Set_T(111, 9, type), Set_T(111, 14, type);
    }
  } else {
    for (auto [w, r] : {std::pair<Int16, Int16>{48, 20}, {48, 24}, {1, 26}, {1, 27}, {111, 4}, {111, 9}, {111, 14}})
      Set_T(w, r, 1);
    gWorksheetInUse(113) = 1;
  }
  // R8: New York nonresident
  if (F[8] == 1 && gFirstYear < 2000) {
    Set_T(35, 3, 1), Set_T(35, 14, 1);
    Activate(37);
    Add_Required(" 35");
    Activate(59);
    Set_T(48, 19, 1), Set_T(111, 3, 1), Set_T(111, 8, 1), Set_T(111, 13, 1);
  } else if (gNyNonresident != 0) {
    Activate(35), Activate(36), Activate(37), Activate(39);
    // The rows worksheet 112 feeds, as for 113 above (the New York column of a multi-nonresident
    // plan turned back may have it in use): fed while it is in use, else the rows of worksheet 111
    // are calculated rows and the New York payments row of the main worksheet an entry row.
    {
      const bool fed = In_Use(112);
      const Int16 type = fed ? rtFed : rtCalculated;
      Set_T(111, 3, type), Set_T(111, 8, type), Set_T(111, 13, type);
      if (fed) Set_T(1, 25, rtFed);
    }
    Add_Required(" 35");
    if (In_Use(106)) Activate(104); else Set_T(48, 19, 1);
  } else {
    for (auto [w, r] : {std::pair<Int16, Int16>{48, 23}, {48, 19}, {111, 3}, {111, 8}, {111, 13}, {1, 24}, {1, 25}})
      Set_T(w, r, 1);
    gWorksheetInUse(35) = 1;
    gWorksheetInUse(112) = 1;
  }
  // R9 - R15
  if (F[9] == 1) Activate(109); else Set_T(62, 13, 1);
  if (F[8] == 1 || F[11] == 1) Activate(59), Activate(186); else Set_T(61, 19, 1);
  Set_T(48, 7, 0);
  Set_T_Range(52, 15, 21, 0);
  if (F[4] == 0) Set_T_Range(52, 15, 21, 1);
  if (F[4] == 0 && F[3] == 0) Set_T(48, 7, 1);
  Set_T(48, 5, 0), Set_T(48, 9, 0), Set_T(60, 3, 0);
  if (F[5] == 0) Set_T(48, 5, 1);
  if (F[6] == 0) Set_T(48, 9, 1);
  if (F[7] == 0) Set_T(60, 3, 1);
  // The federal tax the itemized deductions take is figured on its own worksheet.
  if (F[16] == 1) Activate(51);
  Set_T(50, 8, 0), Set_T(48, 4, 0);
  if (F[12] == 1) Activate(63); else Set_T(50, 8, 1);
  Set_T(50, 22, 0), Set_T(60, 24, 0);
  if (F[14] == 1) {
    Activate(179);
    Set_T(60, 24, 1);
  } else if (F[15] == 1) {
    Activate(179);
  } else {
    Set_T(60, 24, 1), Set_T(50, 22, 1);
  }
  Set_T(48, 2, 0), Set_T(62, 7, 0);
  if (F[12] == 0) Set_T(48, 4, 0);
  Set_T(48, 12, 0);
  if (F[2] != 1) Set_T(48, 15, 0);
  Set_T(48, 17, 0);
  if (F[4] == 1) Set_T_Range(52, 15, 21, 0);
  // R16
  Apply_Subws_Triples();
  // R17: worksheet 60 row 2 by the specification year
  if (In_Use(60)) {
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      Int16 h = Spec_Year_Index(c, 1);
      Int16 year = gColumnYears(c);
      if (V(77, 10, h) == 2.0 && year >= 1996) {
        if (year >= 1999)
          Set_V(60, 2, c, 2.0);
        else if (V(60, 2, c) == 0.0)
          Set_V(60, 2, c, 1.0);
      } else {
        Set_V(60, 2, c, basic::NotApplicableMark);
      }
    }
  }
  // R18
  std::vector<std::pair<Int16, Int16>> calc = {{48, 2}, {48, 4}, {48, 8}, {48, 12}, {48, 15}, {48, 17}, {62, 7}};
  for (Int16 r = 15; r <= 21; ++r) calc.emplace_back(52, r);
  for (auto [w, r] : calc)
    if (T(w, r) != rtFed) Set_T(w, r, 1);
  // R19, R20: filing statuses of a newly used resident or New York worksheet
  if (!was48) {
    for (Int16 c = 1; c <= gColumnCount; ++c) Set_V(48, 1, c, 0.0), Set_V(35, 1, c, 0.0);
    Fill_Defaults_Of(48);
  }
  if (!was35 && In_Use(35) && was48)
    for (Int16 c = 1; c <= gColumnCount; ++c) Set_V(35, 1, c, V(48, 1, c));
}

// The specification worksheets of a list that the loaded specification fills (in use) open their
// access paths, so that their heading rows are fed and the state worksheets they govern take part:
// a specification file carries values only, not the fed rows of its headings.
void Open_Spec_Paths(const Ws_Class_List& list) {
  for (long i = 1; i <= list.Count(); ++i) {
    const Int16 w = list.At(i);
    if (w >= 1 && w <= 190 && In_Use(w)) Activate_Worksheet(basic::Str(w));
  }
}

bool Case_Uses(Int16 column, Int16 ws) { return gCaseWsInUse(column, ws) == -1; }

void Activate_In(Int16 ws, Int16 column) {
  Int16 w = ws, c = column;
  Activate_Worksheet_In_Column(w, c);
}

void Multi_Nonres_Rules() {
  // The rows of worksheet 160 that open worksheets 151 and 180 are typed by the rules of one
  // nonresident state and fed by the columns whose state uses those worksheets, which the
  // activations below feed again: they start from their own types, as in the plan read from its
  // file, and keep nothing of the states before (one state's types, or a column's feeding).
  for (Int16 r : {2, 13}) Set_T(160, r, gRowTypeDefaults(Global_Row(160, r)));
  for (Int16 c = 1; c <= gColumnCount; ++c) Reset_Column_Nonres_Worksheets(c);
  for (Int16 k = 2; k <= gColumnCount - 1; ++k) {
    Activate_In(105, k);
    if (V(125, 30, k) != 2.0) {
      for (Int16 w : {113, 162, 148, 103, 172}) Activate_In(w, k);
    } else {
      for (Int16 w : {35, 36, 37, 39, 112}) Activate_In(w, k);
    }
    if (V(108, 3, k) == 2.0 || V(125, 12, k) == 2.0) Activate_In(118, k);
    if (V(125, 1, k) == 2.0) Activate_In(110, k);
    if (V(125, 2, k) == 2.0) Activate_In(163, k);
    if (V(125, 23, k) == 2.0 || V(125, 24, k) == 2.0) Activate_In(180, k);
    if (V(125, 15, k) == 2.0 || V(125, 16, k) == 2.0) Activate_In(117, k);
    if (V(125, 2, k) != 2.0 && (V(108, 2, k) == 2.0 || V(125, 26, k) == 2.0)) Activate_In(172, k);
    if (Case_Uses(k, 108)) Activate_In(172, k);
    Set_T(148, 8, rtPlainFed);
    Set_T(148, 24, rtPlainFed);
    for (Int16 i = 0; i < 4; ++i)
      if (Case_Uses(k, static_cast<Int16>(127 + i))) Activate_In(static_cast<Int16>(149 + i), k);
    if (V(130, 11, k) == 2.0)
      for (Int16 i = 0; i < 6; ++i)
        if (Case_Uses(k, static_cast<Int16>(131 + i))) Activate_In(static_cast<Int16>(153 + i), k);
    const Int16 from[] = {137, 138, 139, 140, 141}, to[] = {160, 161, 159, 163, 142};
    for (int i = 0; i < 5; ++i)
      if (Case_Uses(k, from[i])) Activate_In(to[i], k);
  }
  Activate_In(105, gColumnCount);
  Apply_Column_Worksheet_Use();
  Use_Companions_Of_148();
}

void Nonres_Rules(const std::vector<Int16>& F, bool was148) {
  Activate(103);
  if (F[1] != 0) Activate(162);
  Set_T(148, 9, 0);
  if (F[18] == 1 || F[14] == 1) Activate(118); else Set_T(148, 9, 1);
  Set_T(148, 19, 0), Set_T(148, 11, 0), Set_T(162, 13, 0);
  if (F[10] == 1) {
    Add_Required(" 162");
    Activate(110);
    Set_T(148, 19, 1);
    Set_T(148, 28, 0);
  } else {
    Set_T(162, 13, 1), Set_T(148, 28, 1);
  }
  Set_T(148, 10, 0);
  Set_T_Range(152, 12, 18, 0);
  if (F[4] == 0) Set_T_Range(152, 12, 18, 1);
  if (F[4] == 0 && F[3] == 0) Set_T(148, 10, 1);
  Set_T(148, 5, 0), Set_T(148, 12, 0), Set_T(160, 2, 0);
  if (F[5] == 0) Set_T(148, 5, 1);
  if (F[6] == 0) Set_T(148, 12, 1);
  if (F[7] == 0) Set_T(160, 2, 1);
  if (F[19] == 1) Activate(151);
  Set_T(148, 4, 0), Set_T(148, 2, 0), Set_T(162, 7, 0);
  if (F[12] == 0) Set_T(148, 4, 0);
  Set_T(150, 23, 0), Set_T(160, 13, 0);
  if (F[16] == 1) {
    Activate(180);
    Set_T(160, 13, 1);
  } else if (F[17] == 1) {
    Activate(180);
  } else {
    Set_T(150, 23, 1), Set_T(160, 13, 1);
  }
  Set_T(148, 18, 0);
  if (F[13] == 1) Activate(117); else Set_T(148, 18, 1);
  if ((F[18] != 1 && F[15] != 1) || F[12] == 1) {
    if (F[12] == 1) {
      Set_T(148, 7, 1), Set_T(148, 8, 12), Set_T(148, 24, 9);
    } else {
      Set_T(148, 24, 9);
      Activate(172);
      Set_T(148, 8, 12), Set_T(148, 7, 1);
    }
  } else {
    Set_T(148, 8, 9);
    Activate(172);
    Set_T(148, 24, 12), Set_T(148, 23, 1);
  }
  Set_T(148, 16, 0);
  if (F[10] != 1 && F[2] != 1) Set_T(148, 19, 0);
  Set_T(148, 27, 0);
  if (F[4] == 1) Set_T_Range(152, 12, 18, 0);
  Apply_Subws_Triples();
  std::vector<std::pair<Int16, Int16>> calc = {{148, 2},  {148, 4},  {148, 11}, {148, 16},
                                                {148, 19}, {148, 27}, {148, 28}, {162, 7}};
  for (Int16 r = 12; r <= 18; ++r) calc.emplace_back(152, r);
  for (auto [w, r] : calc)
    if (T(w, r) != rtFed) Set_T(w, r, 1);
  if (!was148) {
    for (Int16 c = 1; c <= gColumnCount; ++c) Set_V(148, 1, c, 0.0);
    Fill_Defaults_Of(148);
  }
  Use_Companions_Of_148();
}

// The nonresident ratio rows, whose type the calculation gives them by the state of the column it
// calculates (a plain number where the state prorates by the ratio, else a calculated amount).
constexpr std::pair<Int16, Int16> kNonresRatioRows[] = {{149, 11}, {151, 20}, {152, 24}, {159, 10}};

}  // namespace

void Setup_State_Worksheets() {
  Trap_Void([] {
    // The ratio rows start from their own types at every set-up, as in a plan read from its file:
    // the type a calculation gave them for the states or years before does not stay when the
    // states chosen now are not calculated, or not to that step.
    for (auto [w, r] : kNonresRatioRows) Set_T(w, r, gRowTypeDefaults(Global_Row(w, r)));
    if (gSpecYears(1) != 0) {
      gWorksheetInUse(66) = -1;
      gWorksheetInUse(123) = gSpecYears(2) != 0 ? -1 : 1;
    } else {
      for (auto [w, r] : {std::pair<Int16, Int16>{111, 3}, {111, 8}, {111, 13}, {111, 4}, {111, 9}, {111, 14},
                          {1, 24}, {1, 26}})
        Set_T(w, r, 1);
      gWorksheetInUse(66) = 1;
      gWorksheetInUse(123) = 1;
    }
    Select_Worksheet_In_List(66);
    Select_Worksheet_In_List(123);
    if (gSpecYears(1) == 0) return;
    if (gMultiNonresident != 0 && gSpecSlot < gExtraNonresCount + 1) return;
    gRequiredWorksheets.clear();
    bool was48 = In_Use(48), was35 = In_Use(35), was148 = In_Use(148);
    Open_Spec_Paths(gResSpecWsList);
    if (gSpecYears(2) != 0 && gMultiNonresident == 0) Open_Spec_Paths(gNonresSpecWsList);
    gDataLines(1) = kResidentConditionTriples;
    gDataLines(2) = kResidentSubwsTriples;
    Resident_Rules(Condition_Flags(1), was48, was35);
    if (gSpecYears(2) == 0 && gMultiNonresident == 0) return;
    if (gMultiNonresident != 0) {
      Multi_Nonres_Rules();
      return;
    }
    gDataLines(1) = kNonresConditionTriples;
    gDataLines(2) = kNonresSubwsTriples;
    Nonres_Rules(Condition_Flags(2), was148);
  });
}

void Check_State_Selection(Int16& row) {
  Trap_Void([&] {
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      if ((row == 1 && V(48, 1, c) == 0.0) || (row == 2 && V(48, 2, c) == 0.0)) {
        if (V(48, 1, c) == 0.0) gRebuildSchedules = basic::True;
        gCurrentWorksheet = 48;
        Set_Worksheet_Defaults();
        if (gSpecYears(2) > 0) {
          gCurrentWorksheet = 148;
          Set_Worksheet_Defaults();
        }
        // The working worksheet is the active cell's again.
        gCurrentWorksheet = gCurrentCell.Worksheet;
        break;
      }
    }
    if (!In_Use(48)) return;
    bool federal_row3_empty = true, trust_or_estate = false;
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      if (V(1, 3, c) != 0.0) federal_row3_empty = false;
      if (V(48, 1, c) == 5.0 || V(48, 1, c) == 6.0) trust_or_estate = true;
    }
    if (!federal_row3_empty || !trust_or_estate) return;
    Int16 root = 48, mode = 0;
    Kill_Worksheet_Tree(root, mode);
    Int16 flag = -1;
    Check_Open_State_Windows(flag);
    gCurrentWorksheet = gCurrentCell.Worksheet;
    Show_Message_Text(227, "");
    Show_Row_Caption(1, 22, gRowBulletDot);
  });
}

void Check_State_Entry(Int16& row) {
  if (row != 1 && row != 2) return;
  Trap_Void([&] {
    double s1 = 0.0, s2 = 0.0;
    if (gCurrentColumn >= 0 && gCurrentColumn <= 40) {
      Int16 d = gColumnMap(gCurrentColumn);
      if (d >= 1 && d <= gColumnCount) s1 = V(48, 1, d), s2 = V(48, 2, d);
    }
    Check_State_Selection(row);
    if (T(1, 22) == 0) return;
    bool consider = false;
    if (row == 2) {
      consider = s2 != 0.0;
    } else {
      consider = s1 != 0.0;
      for (Int16 i = 1; i <= gColumnCount && !consider; ++i) {
        Int16 c = gColumnMap(i);
        Int16 h = Spec_Year_Index(c, 1);
        double res = V(48, 1, c), fed = V(1, 1, c);
        if (res != V(31, 1, h) && res != fed && !(fed == 7.0 && res == 2.0)) consider = true;
      }
    }
    if (!consider && gBatchLines(0) == 0) return;
    if (In_Use(48) && row == 1 && gPasteInProgress(0) != basic::True) Show_Message_Text(251, "");
    if (T(48, 2) == rtFed && row == 2) {
      for (Int16 k = 1; k <= gSpecYears(1); ++k) {
        if (V(67, 16, k) == 2.0) {
          Show_Message_Text(252, "");
          break;
        }
      }
    }
  });
}

void Clear_Nonres_Cells() {
  Trap_Void([] {
    static const Int16 fixed[][2] = {{47, 5}, {47, 6}, {47, 26}, {47, 27}, {9, 24}, {9, 25}, {9, 35}, {9, 36}};
    for (Int16 w = 1; w <= kLastBuiltInWs; ++w) {
      if (Is_NY_Nonres_Ws(w) == 0 && Is_Other_Nonres_Ws(w) == 0) continue;
      for (Int16 c = 1; c <= gColumnCount; ++c) {
        for (const auto& cell : fixed)
          if (basic::Is_NA(V(cell[0], cell[1], c))) Set_V(cell[0], cell[1], c, 0.0);
        gCaseWsInUse(c, w) = 0;
        for (Int16 r = 1; r <= gWorksheetRowCount(w); ++r) {
          double v = gCellValues(w, r, c);
          if (basic::Is_NA(v) || basic::Is_Blank_Mark(v)) gCellValues(w, r, c) = 0.0;
        }
      }
    }
  });
}

void Reset_Schedule_Flags() {
  gLumpSchedBuilt.Erase();
  gRebuildSchedules = basic::True;
}

// ---- per-column use ------------------------------------------------------------------------------

void Reset_Column_Nonres_Worksheets(Int16 column) {
  Trap_Void([&] {
    for (Int16 w = 1; w <= kLastBuiltInWs; ++w)
      if (Is_NY_Nonres_Ws(w) != 0 || Is_Other_Nonres_Ws(w) != 0) gCaseWsInUse(column, w) = 0;
    for (Int16 r = 2; r <= gWorksheetRowCount(148); ++r)
      if (r != 8 && r != 21 && r != 24 && r != 29) Set_T(148, r, 1);
    Set_T(150, 23, 1);
    Set_T_Range(152, 12, 18, 1);
    for (Int16 r : {7, 13, 14}) Set_T(162, r, 1);
    for (Int16 r : {3, 4, 8, 9, 13, 14}) Set_T(111, r, 1);
    for (Int16 r : {3, 11, 14}) Set_T(35, r, 1);
    for (Int16 r : {19, 23, 24}) Set_T(48, r, 1);
    Set_T_Range(1, 24, 27, 1);
  });
}

void Activate_Worksheet_In_Column(Int16& worksheet, Int16& column) {
  Trap_Void([&] {
    Activate_Worksheet_Once(worksheet);
    gCaseWsInUse(column, worksheet) = -1;
    for (Int16 r = 1; r <= gWorksheetRowCount(worksheet); ++r) {
      double v = gCellValues(worksheet, r, column);
      if (basic::Is_NA(v) || basic::Is_Blank_Mark(v)) gCellValues(worksheet, r, column) = 0.0;
    }
  });
}

void Apply_Column_Worksheet_Use() {
  Trap_Void([] {
    for (Int16 w = 1; w <= kLastBuiltInWs; ++w) {
      if (Is_NY_Nonres_Ws(w) == 0 && Is_Other_Nonres_Ws(w) == 0) continue;
      gWorksheetInUse(w) = 1;
      for (Int16 c = 1; c <= gColumnCount; ++c) {
        if (gCaseWsInUse(c, w) == -1) {
          gWorksheetInUse(w) = -1;
          continue;
        }
        double mark = c != gColumnCount ? basic::BlankMark : basic::NotApplicableMark;
        for (Int16 r = 1; r <= gWorksheetRowCount(w); ++r) gCellValues(w, r, c) = mark;
      }
    }
    Int16 fed148 = In_Use(148) ? rtFed : rtCalculated;
    Set_T(1, 26, fed148), Set_T(1, 27, fed148), Set_T(48, 24, fed148);
    Int16 fed35 = In_Use(35) ? rtFed : rtCalculated;
    Set_T(1, 24, fed35), Set_T(1, 25, fed35), Set_T(48, 23, fed35);
  });
}
