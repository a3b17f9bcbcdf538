/*
 * Runs the lot dialog's rules without a screen: one lot is copied from gSecurityLots into a
 * Lot_Dialog, edited there, and written back by Lot_Dialog_OK once its checks pass. Loading ends
 * by working out which holding-class options the dates and amounts permit, and OK works them out
 * again before it accepts a class. Lot_Dialog_Activate looks at the stored lot instead of the
 * boxes and reports conflicts. The field check and the key handler serve single boxes in between.
 * The gOverrideDatesChanged flag, gPrevIncludeChoice and gDeleteLotRequest carry state beyond the
 * dialog.
 */
#include "kvwin/analyzer/KVLOTDLG.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <tuple>

#include "kvwin/analyzer/KVASSETS.h"
#include "kvwin/analyzer/KVSECLOT.h"
#include "kvwin/common/KVDATES.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/worksheet/KVWSWIN.h"

using basic::Int16;
using basic::Int32;

// Nonzero makes the next Lot_Dialog_Activate show message 499, unless message 590 comes first;
// either one clears it.
Int16 gOverrideDatesChanged = 0;
KV_WORKING_STATE(gOverrideDatesChanged);
// List index of the case choice the dialog was loaded with, -1 when the grid cell was empty.
Int16 gPrevIncludeChoice = -1;
KV_WORKING_STATE(gPrevIncludeChoice);

namespace {

// The text ends at the first NUL, so a date field filled with NULs reads as empty.
std::string Trimmed_Date(const std::string& d) {
  const size_t nul = d.find('\0');
  return basic::Trim(nul == std::string::npos ? d : d.substr(0, nul));
}

// Commas go first, so that "1,250.00" reads as 1250.
double Amount(const std::string& text) { return basic::Val(Remove_Commas(text)); }

}  // namespace

// Loads the lot, then blanks the choices whose grid cells are still empty. The lot's own value
// cannot show that nothing was chosen yet. Index -1 makes OK refuse until a choice is made, and
// the cleared flag keeps OK from answering Unchanged.
Lot_Dialog Load_Lot_Dialog(Int16 lot, const std::string& include_cell, const std::string& owner_cell) {
  Lot_Dialog d = Load_Lot_Dialog(lot);
  if (include_cell.empty()) {
    d.include_index = -1;
    d.include_cell_filled = false;
    gPrevIncludeChoice = -1;
  }
  if (owner_cell.empty() && d.owner_shown) {
    d.owner = -1;
    d.owner_cell_filled = false;
  }
  return d;
}

// Returns true when the stored dates, class or amounts contradict each other. Unless both dates
// are valid, no conflict is looked for.
bool Lot_Dialog_Activate(const Lot_Dialog& d) {
  const SecurityLot& l = gSecurityLots.at(static_cast<size_t>(d.lot));
  const std::string a = Trimmed_Date(l.DateAcquired), s = Trimmed_Date(l.DateSold);
  bool no_cancel = false;
  if (Is_Valid_Date(a) && Is_Valid_Date(s)) {
    if (l.HoldingOverride != 0) {
      // The overridden class against the later of the two dates.
      const std::string d_later = Compare_Dates(a, s) > 0 ? a : s;
      std::string parameter;
      // These date ranges are the reverse of those in Lot_Dialog_Override_Options and must change
      // together with them. A later date of 03/15/1997, for instance, conflicts with hpOtherLong
      // but not with hpRate28.
      if (l.HoldingClass == hpRate28 && Compare_Dates(d_later, "12/31/1996") <= 0) parameter = "^128% Long Term";
      else if (l.HoldingClass == hpOtherLong && Compare_Dates(d_later, "12/31/1996") > 0 &&
               Compare_Dates(d_later, "05/07/1997") < 0)
        parameter = "^1Other Long Term";
      else if (l.HoldingClass == hpFiveYear && Compare_Dates(d_later, "12/31/2000") <= 0)
        parameter = "^15 Year Gain Purchased Before 2001";
      if (!parameter.empty()) {
        no_cancel = true;
        Show_Message(590, parameter);
        gOverrideDatesChanged = 0;
      }
      // Equal price and basis count as no gain. This test stands apart from the date test, so both
      // messages can appear for one lot.
      if (l.HoldingClass == hpFiveYear && l.SalesPrice <= l.CostBasis) {
        no_cancel = true;
        Show_Message(504, "");
      }
    } else if (Compare_Dates(a, s) > 0) {
      no_cancel = true;
      Show_Message(592, "");
    }
  }
  if (gOverrideDatesChanged != 0) {
    Show_Message(499, "");
    gOverrideDatesChanged = 0;
  }
  return no_cancel;
}

// Fields 1 and 3 are the dates, 2 the basis, and any other number the sales price. An accepted
// amount is rewritten in the number format. An empty date passes here, though OK refuses it.
bool Lot_Dialog_Field_Check(int field, std::string& text) {
  if (field == 1 || field == 3) {
    text = basic::Trim(text);
    if (text == kLongDateMask) text.clear();
    if (text.empty() || Is_Valid_Date(text)) return true;
    Show_Message(595, field == 1 ? "^1Date Acquired" : "^1Date Sold");
    return false;
  }
  // The upper limit comes from the edit mask read as a number; a mask that yields zero sets no
  // upper limit.
  const double v = Amount(text), largest = basic::Val(Remove_Commas(gEditMask));
  if (v < 0 || (largest > 0 && v > largest)) {
    Show_Message(595, field == 2 ? "^1Cost or Other Basis" : "^1Sales Price");
    return false;
  }
  text = basic::Format(v, gNumberFormat);
  return true;
}

Lot_Dialog Load_Lot_Dialog(Int16 lot) {
  const SecurityLot& l = gSecurityLots.at(static_cast<size_t>(lot));
  Lot_Dialog d;
  d.lot = lot;
  // "Security #" and the lot number as plain number text (Security # 12).
  d.caption = "Security #" + basic::Str(lot);
  d.cases_enabled = gNumCases > 1 && gDataLayout < 2 && gMinorChildAnalysis == 0 && gAnnualizationAnalysis == 0;
  d.description = basic::RTrim(l.Description);
  const std::string choices = Include_In_Case_Choices();
  // Splits the choices at tabs; the piece after the last tab is an item too, so "A\tB" gives two.
  size_t start = 0;
  for (;;) {
    const size_t tab = choices.find('\t', start);
    d.include_items.push_back(choices.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  // The full mask is kept beside the list choice, because OK hands both to Parse_Include_In_Case.
  d.multiple_mask = l.IncludeInCase;
  const std::string shown = Include_In_Case_Text(l.IncludeInCase, true);
  for (size_t k = 0; k < d.include_items.size(); ++k)
    if (d.include_items[k] == shown) {
      d.include_index = static_cast<int>(k);
      break;  // the first item of that text
    }
  gPrevIncludeChoice = static_cast<Int16>(d.include_index);
  d.owner_shown = gDataLayout == 3;
  d.owner = l.Owner >= 0 && l.Owner <= 2 ? l.Owner : 0;
  d.acquired = Trimmed_Date(l.DateAcquired);
  d.sold = Trimmed_Date(l.DateSold);
  d.price = basic::Format(l.SalesPrice, gNumberFormat);
  d.basis = basic::Format(l.CostBasis, gNumberFormat);
  d.override_on = l.HoldingOverride != 0;
  d.holding_class = l.HoldingClass;
  // Only classes 2 to 5 have an option; 0 means none is chosen.
  d.chosen_class = l.HoldingClass >= 2 && l.HoldingClass <= 5 ? l.HoldingClass : 0;
  // 14. The options stand as after a click on the override box.
  Lot_Dialog_Override_Click(d);
  return d;
}

// All options are set first, because without a valid date the next call leaves options 1 and 2 as
// they stand.
void Lot_Dialog_Override_Click(Lot_Dialog& d) {
  d.option_enabled.fill(d.override_on);
  Lot_Dialog_Override_Options(d);
}

// Option index is the class minus 2. With a gain and a later date of 03/15/1997, options 0 and 1
// are on while 2 and 3 are off.
void Lot_Dialog_Override_Options(Lot_Dialog& d) {
  if (!d.override_on) {
    d.option_enabled = {};
    return;
  }
  const bool a = Is_Valid_Date(d.acquired) != 0, b = Is_Valid_Date(d.sold) != 0;
  // 1. The reference date: the later of the two dates, else the one that is valid.
  std::string q;
  if (a && b) q = Compare_Dates(d.acquired, d.sold) > 0 ? d.acquired : d.sold;
  else if (b) q = d.sold;
  else if (a) q = d.acquired;
  const bool gain = Amount(d.price) > Amount(d.basis);
  d.option_enabled[0] = true;
  if (!q.empty()) {
    d.option_enabled[1] = Compare_Dates(q, "12/31/1996") > 0;
    d.option_enabled[2] = Compare_Dates(q, "05/07/1997") >= 0 || Compare_Dates(q, "12/31/1996") <= 0;
    d.option_enabled[3] = Compare_Dates(q, "12/31/2000") > 0 && gain;
  } else {
    // Without a date to go by only the five-year class is decided; the 28% rate and other
    // long-term options stay as they were.
    d.option_enabled[3] = gain;
  }
  // A choice whose option has just gone off is dropped. Class 2 needs no test, since option 0
  // stays on with the override.
  if (d.chosen_class >= 3 && !d.option_enabled[static_cast<size_t>(d.chosen_class - 2)]) d.chosen_class = 0;
}

// Nine dollar digits and two cents give 9 + 2 + 1 = 12, the 1 being the decimal point.
int Amount_Box_Edit_Length() { return gDollarDigits + gCentsOption + (gCentsOption > 0 ? 1 : 0); }

// Applies one typed key to the text and caret, and returns true when the key changed the text. The
// caret counts from 0, and a selection starts at it.
bool Amount_Box_Key(std::string& text, int& caret, int selection, int max_length, char key) {
  const int l = static_cast<int>(text.size());
  // Position just behind the decimal point, 0 without one: 3 for "12.34".
  const int k = static_cast<int>(text.find('.') == std::string::npos ? 0 : text.find('.') + 1);
  const bool dot_selected = selection > 0 && caret < k && k <= caret + selection;
  auto insert = [&] {
    text.replace(static_cast<size_t>(caret), static_cast<size_t>(selection), 1, key);
    ++caret;
  };
  auto replace_last = [&] {
    if (!text.empty()) text.pop_back();
    text.push_back(key);
    caret = static_cast<int>(text.size());
  };
  if (key >= '0' && key <= '9') {
    if (gCentsOption != 0 && k > 0 && !dot_selected) {
      // A caret two places or more behind the point overwrites the last digit: "12.34" with caret
      // 5 and key 7 becomes "12.37".
      if (caret - 2 < k && (l < max_length || selection > 0)) insert();
      else replace_last();
    } else if (l >= max_length && selection == 0) {
      replace_last();
    } else {
      insert();
    }
    return true;
  }
  if (key != '.' || gCentsOption == 0) return false;
  // A second point is not entered; the caret jumps behind the existing one.
  if (k > 0 && !dot_selected) {
    caret = k;
    return false;
  }
  // The point goes in at the caret when at most two characters follow, otherwise at the end:
  // "12345" becomes "123.45" with caret 3, but "12345." with caret 1.
  if (l >= max_length && selection == 0) replace_last();
  else if (caret >= l - 2 || dot_selected) insert();
  else {
    text.push_back('.');
    caret = static_cast<int>(text.size());
  }
  return true;
}

// Checks run in a fixed order and the first failure ends the call, with the lot still untouched.
Lot_Dialog_Result Lot_Dialog_OK(Lot_Dialog& d) {
  d.acquired = basic::Trim(d.acquired);
  d.sold = basic::Trim(d.sold);
  d.refused = Lot_Dialog::Box::None;
  // 2-6: a refused field is named and takes the focus.
  auto refuse = [&](Int16 message, const char* field, Lot_Dialog::Box box) {
    Show_Message(message, std::string("^1") + field);
    d.refused = box;
    return Lot_Dialog_Result::Stays;
  };
  if (basic::Trim(d.description).empty()) return refuse(594, "Description", Lot_Dialog::Box::Description);
  if (d.include_index < 0 || d.include_index >= static_cast<int>(d.include_items.size()))
    return refuse(594, "Case to Include", Lot_Dialog::Box::Include);
  if (d.owner_shown && (d.owner < 0 || d.owner > 2))
    return refuse(594, "Owner (Joint, Taxpayer or Spouse)", Lot_Dialog::Box::Owner);
  if (!Is_Valid_Date(d.acquired)) return refuse(595, "Date Acquired", Lot_Dialog::Box::Acquired);
  if (!Is_Valid_Date(d.sold)) return refuse(595, "Date Sold", Lot_Dialog::Box::Sold);
  const double largest = basic::Val(Remove_Commas(gEditMask));
  for (const auto& [text, field, box] : {std::tuple{d.basis, "Cost or Other Basis", Lot_Dialog::Box::Basis},
                                         std::tuple{d.price, "Sales Price", Lot_Dialog::Box::Price}}) {
    const double v = Amount(text);
    if (v < 0 || (largest > 0 && v > largest)) return refuse(595, field, box);
  }
  // 7. Sold before bought without an override: delete the lot, or go back.
  if (!d.override_on && Compare_Dates(d.acquired, d.sold) > 0) {
    // Any answer but 6 returns to the dialog. The lot is not removed here; the request flag and
    // the result pass the deletion on.
    if (Show_Message(498, "") != 6) return Lot_Dialog_Result::Stays;
    gDeleteLotRequest = -1;
    return Lot_Dialog_Result::Deleted;
  }
  // 8.
  Lot_Dialog_Override_Options(d);
  // Without an override the lot keeps the class it was loaded with.
  Int16 cls = d.holding_class;
  if (d.override_on) {
    // The options were just recomputed from the current boxes, so a class picked before a date was
    // edited may have been reset to 0 and is refused here.
    if (d.chosen_class < 2 || d.chosen_class > 5 || !d.option_enabled[static_cast<size_t>(d.chosen_class - 2)]) {
      Show_Message(593, "");
      return Lot_Dialog_Result::Stays;
    }
    cls = d.chosen_class;
  }
  // The lot takes the fields when any differs.
  SecurityLot& l = gSecurityLots.at(static_cast<size_t>(d.lot));
  // Working on a copy keeps the fields the dialog does not edit and lets the whole lot be compared
  // before storing.
  SecurityLot n = l;
  // The description has a fixed width of 36: "ABC" gains 33 spaces. Without the padding, an
  // unedited short text would differ from a padded stored one.
  n.Description = d.description.substr(0, std::min<size_t>(d.description.size(), 36));
  n.Description.resize(36, ' ');
  n.IncludeInCase = Parse_Include_In_Case(d.include_items[static_cast<size_t>(d.include_index)], d.multiple_mask);
  if (d.owner_shown) n.Owner = static_cast<Int16>(d.owner);
  n.DateAcquired = d.acquired;
  n.CostBasis = Amount(d.basis);
  n.DateSold = d.sold;
  n.SalesPrice = Amount(d.price);
  n.HoldingOverride = d.override_on ? -1 : 0;
  n.HoldingClass = cls;
  // Equal values still count as stored while a grid cell was empty, since the user has now
  // confirmed a choice that the cell did not show.
  if (n == l && d.include_cell_filled && d.owner_cell_filled) return Lot_Dialog_Result::Unchanged;
  l = n;
  gPlanChanged = basic::True;
  gChangedSinceBackup = basic::True;
  return Lot_Dialog_Result::Stored;
}
