#include "kvwin/model/KVCHOICE.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVMODEL.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/specs/KVSPECS.h"

basic::Array1<std::string> gChoiceLists{{1, 116}};
KV_FIXED_TABLE(gChoiceLists);
Choice_Index gChoiceIndex;
KV_FIXED_TABLE(gChoiceIndex);

namespace {

const char* const kStateCodes[46] = {"AL", "AZ", "AR", "CA", "CO", "CT", "DC", "FL", "GA", "HI", "ID", "IL",
                                     "IN", "IA", "KS", "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO",
                                     "NE", "NV", "NJ", "NM", "NY", "NC", "ND", "OH", "OK", "PA", "RI", "SC",
                                     "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY"};

std::vector<std::string> Choice_Items() {
  std::vector<std::string> v = {
      " No|1*N*0", "Yes|2*Y*1\\1",
      "Single|1*S*1", "Joint|2*J*2", "Separate|3*M*3", "Head|4*H*4", "Trust|5*T*5", "Estate|6*E*6",
      "Qual-Wid|7*Q*7\\2",
      " No|1*N*0", "Yes|2*Y*1\\2",
      "Single|1*S*1", "Joint|2*J*2", "Separate|3*S*3", "Head|4*H*4\\2",
      " No|1*N*0", "Yes|2*Y*1", "N/A|3*N\\3",
      "Single|1*S*1", "Joint|2*J*2", "Separate|3*M*3", "Head|4*H*4", "Trust|5*T*5", "Estate|6*E*6\\2",
      "State|1*S*1", "City|2*C*2", "Neither|3*N*3\\3",
      "State|1*S*1", "City/MCT|2*C*2", "Neither|3*N*3\\3",
      "Beg|1*B*1", "End|2*E*2\\2",
      "Deduction|1*D*1", "Credit|2*C*2\\2",
      "Resident|1*R*1", "Nonres|2*N*2", "Default|3*D*3\\3",
      "Method 1|1*1*1", "Method 2|2*2*2", "Method 3|3*3*3", "None|4*N*4\\4",
      "Money P|1*M*1", "Profit Sh|2*P*2", "SEP|3*S*3\\1",
      "None|"};
  for (int i = 0; i < 46; ++i) v.push_back(std::string(kStateCodes[i]) + (i == 45 ? "|\\1" : "|"));
  for (const char* s : {"None|", "A|", "B|", "C|", "D|\\1", "CONT US|1*C*1", "AK|2*A*2", "HI|3*H*3\\1",
                        " No|1*N*0", "Yes|2*Y*1\\1", "Dom Prod/Qualified Ord|1*1", "Other Ordinary|2*2",
                        "Unrecap 1250/1231Gn|3*3", "Sec 1231 28% Rate G/L|4*4", "Other Sec 1231 G/L|5*5",
                        "Ord Property Disp G/L|6*6", "STCG/L|7*7", "28% LT Cap G/L|8*8", "Other LTG/L|9*9",
                        "Unrecap 1250 Cas Gn|A*A", "Other Casualty G/L|B*B", "Tp Dom Prod/Qualif SE Inc|C*C",
                        "Tp Other SE Inc|D*D", "Sp Dom Prod /Qualif SE Inc|E*E", "Sp Other SE Inc|F*F\\2"})
    v.push_back(s);
  return v;
}

struct Cells {
  Int16 ws;
  std::vector<Int16> rows;
};
struct Group {
  Int16 base;
  std::vector<Cells> cells;
};

// The choice cells of the built-in worksheets, group by group, in the index's order.
const std::vector<Group>& Choice_Groups() {
  static const std::vector<Group> groups = {
      {2, {{21, {1}}, {1, {1}}}},
      {9, {{183, {1}}, {181, {1}}, {176, {1}}, {173, {1}}, {128, {7, 6, 5, 4}}, {127, {16}}, {126, {3, 1}},
           {106, {4}}, {105, {1}}, {104, {1}}, {95, {44}}, {88, {1}}, {68, {7, 6, 5, 4}}, {67, {16}},
           {43, {3, 1}}, {32, {1}}, {14, {50}}, {7, {26}}}},
      {11, {{124, {1}}, {31, {1}}}},
      {15, {{87, {1}}, {32, {2}}}},
      {18, {{148, {1}}, {48, {1}}, {35, {1}}}},
      {24, {{37, {3, 2}}}},
      {27, {{37, {5, 4}}}},
      {30, {{42, {2}}}},
      {32, {{97, {16, 12, 8, 4}}}},
      {34, {{105, {2}}}},
      {37, {{107, {1}}, {106, {1}}}},
      {41, {{120, {19}}, {119, {19}}}},
      {44, {{165, {18, 7}}}},
      {91, {{165, {22, 11}}}},
      {96, {{182, {16}}}},
      {99, {{188, {1}}, {187, {1}}, {186, {5, 1}}, {182, {27, 26, 24, 22, 21, 19}}}},
  };
  return groups;
}

// The (worksheet, row) a cell of the batch-input worksheet, or of the display slot while a batch
// page prints through it, stands for.
void Resolve_Batch_Cell(Int16& worksheet, Int16& row) {
  if (worksheet == kBatchWs) {
    Int16 e = gBatchIndex(row);
    worksheet = static_cast<Int16>(e % 256);
    row = static_cast<Int16>(e / 256);
  } else if (worksheet == kDisplaySlotWs && gCurrentWorksheet == kDisplaySlotWs && gBatchLines(0)) {
    Int16 e = gBatchSlotCells(row);
    worksheet = static_cast<Int16>(e % 256);
    row = static_cast<Int16>(e / 256);
  }
}

// Position of the item with the default mark of the list with this base; 0 when none.
Int16 List_End(Int16 base) {
  for (Int16 p = static_cast<Int16>(base + 1); p <= 116; ++p)
    if (gChoiceLists(p).find('\\') != std::string::npos) return p;
  return 0;
}

}  // namespace

// ---- the index ---------------------------------------------------------------------------------------

void Choice_Index::Append_Group(const std::string& pairs, Int16 base) {
  text_ += pairs + "=" + basic::CStr(base) + " ";
}

Int16 Choice_Index::Base_Of(Int16 worksheet, Int16 row) const {
  const std::string key = Number_Text(worksheet) + "." + Number_Text(row);
  for (size_t pos = text_.find(key); pos != std::string::npos; pos = text_.find(key, pos + 1)) {
    size_t after = pos + key.size();
    if (after < text_.size() && (text_[after] == ' ' || text_[after] == '=')) {
      size_t eq = text_.find('=', after);
      if (eq == std::string::npos) return 0;
      // The base runs up to the blank that ends its group.
      size_t end = text_.find(' ', eq + 1);
      return basic::CInt(basic::Val(text_.substr(eq + 1, end == std::string::npos ? end : end - eq - 1)));
    }
  }
  return 0;
}

void Build_Choice_Tables() {
  gChoiceIndex.Clear();
  for (const auto& g : Choice_Groups()) {
    Pair_List cells;
    for (const auto& c : g.cells)
      for (Int16 r : c.rows) cells.Append(c.ws, r, false);
    gChoiceIndex.Append_Group(cells.Text(), g.base);
  }
  auto items = Choice_Items();
  for (Int16 p = 1; p <= 116; ++p) gChoiceLists(p) = items.at(static_cast<size_t>(p - 1));
}

// ---- helpers ----------------------------------------------------------------------------------------

Int16 Choice_Count(Int16 base) {
  Int16 end = List_End(base);
  return end ? static_cast<Int16>(end - base) : 0;
}

Int16 Choice_Default(Int16 base) {
  Int16 end = List_End(base);
  if (!end) return 0;
  const std::string& item = gChoiceLists(end);
  return basic::CInt(basic::Val(item.substr(item.find('\\') + 1)));
}

std::string Choice_Item_Text(Int16 position) {
  const std::string& item = gChoiceLists(position);
  return item.substr(0, item.find('|'));
}

Int16 Choice_Answer_Of_Key(Int16 base, char key) {
  Int16 end = List_End(base);
  Int16 answer = 0;
  const char k = basic::UCase(std::string(1, key))[0];
  for (Int16 p = static_cast<Int16>(base + 1); p <= end; ++p) {
    const std::string& item = gChoiceLists(p);
    size_t bar = item.find('|');
    if (bar == std::string::npos) continue;
    std::string keys = item.substr(bar + 1);
    if (keys.find(std::string(1, k) + "*") != std::string::npos) answer = static_cast<Int16>(p - base);
  }
  return answer;
}

// ---- the three routines -------------------------------------------------------------------------------

void Choice_List_Of_Row(Int16 worksheet, Int16 row, Int16& base) {
  Model_Trap_Void([&] {
    Resolve_Batch_Cell(worksheet, row);
    base = gChoiceIndex.Base_Of(worksheet, row);
  });
}

void Choice_Text(Int16 worksheet, Int16 row, double& value, std::string& text) {
  Model_Trap_Void([&] {
    if (worksheet == kBatchWs) Resolve_Batch_Cell(worksheet, row);
    Int16 base = 0;
    Choice_List_Of_Row(worksheet, row, base);
    if (value != 0) {
      if (basic::Is_NA(value)) {
        text = "N/A";
        return;
      }
      if (basic::Is_Blank_Mark(value)) {
        text.clear();
        return;
      }
    }
    const Int16 count = Choice_Count(base);
    const Int16 fallback = Choice_Default(base);
    if (value == 0) value = fallback;
    // An answer number that the list does not have (a damaged file, link or paste) shows the
    // default answer; the stored value is kept for the user to correct.
    double answer = std::nearbyint(value);
    if (!(answer >= 1 && answer <= count)) answer = fallback;
    text = Choice_Item_Text(basic::I16(base + static_cast<long long>(answer)));
  });
}

void Set_Choice_Defaults() {
  Model_Trap_Void([] {
    const Int16 w = gCurrentWorksheet;
    if (w == 21) {
      const Int16 last = std::min<Int16>(gColumnCount, 20);
      for (Int16 c = 1; c <= last; ++c)
        if (Cell_Value(21, 1, c) == 0) Put_Cell_Value(21, 1, c, Cell_Value(1, 1, c));
    }
    const bool nonres_spec = Is_Nonres_Spec_Ws(w) != 0;
    const bool res_spec = Is_Res_Spec_Ws(w) != 0;
    for (Int16 r = 1; r <= gWorksheetRowCount(w); ++r) {
      Int16 t = Row_Type_Of(w, r);
      if (w == kResidentWs && r == 1) t = 0;
      if (t != rtChoice) continue;
      Int16 base = 0;
      Choice_List_Of_Row(w, r, base);
      const double d = Choice_Default(base);
      Int16 n;
      if (nonres_spec)
        n = gSpecYears(2);
      else if (res_spec)
        n = gSpecYears(1);
      else if (gSpecPrintYears || gPrintingSubws(0) || gSpecMode)
        n = basic::I16(static_cast<long long>(gSavedYears) * gSavedCases);
      else
        n = gColumnCount;
      for (Int16 c = 1; c <= n; ++c) {
        if (Cell_Value(w, r, c) != 0) continue;
        if (nonres_spec && gSpecSlot > 1 && gMultiNonresident && c != gSpecSlot) continue;
        Put_Cell_Value(w, r, c, d);
      }
    }
  });
}

void Set_Choice_Defaults_In_Use() {
  const Int16 current = gCurrentWorksheet;
  for (Int16 w = 1; w <= 190; ++w) {
    if (gWorksheetInUse(w) >= 0 || w == kActivityItemsWs || w == kK1ItemsWs) continue;
    // A specification's worksheets hold what the specification holds.
    if (Is_Res_Spec_Ws(w) != 0 || Is_Nonres_Spec_Ws(w) != 0) continue;
    gCurrentWorksheet = w;
    Set_Choice_Defaults();
  }
  gCurrentWorksheet = current;
}
