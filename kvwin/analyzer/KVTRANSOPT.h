#pragma once
// The analyzer page setup ("Transaction Analyzer Page Setup"): the sale years the report includes,
// a new page for each year, separate short and long columns, and the columns left out. The rules
// apart from the screen: what the dialog shows, the year boxes' keys and checks, OK and Save as
// Default. The Qt dialog lays the controls out and hands their events here.

#include <array>
#include <string>
#include <vector>

#include "platform/basic/basic.h"

struct Trans_Opts {
  std::array<std::string, 2> year_text, last_good;  // the First and Last boxes
  std::vector<std::string> year_items;                // the years both lists offer
  bool years_enabled = true;
  std::array<std::string, 2> year_labels{"&First:", "&Last:"};
  std::string new_page_caption = "&New Page for Each Year";
  // New page, separate short and long, suppress other long term, suppress zero columns.
  std::array<bool, 4> checks{};
  bool cases_enabled = true;
  int focused = 0;  // the year box with the focus (1 or 2), 0 none
  bool year_error = false;
  bool saving = false;
};

// The first (0) or last (1) sale year of the report: the one the plan file carries, else the
// one of the plan's layout, else the plan's own first or last year.
basic::Int16 Analyzer_Print_Year(int k);

Trans_Opts Load_Trans_Opts();
// A key typed into a year box with the caret and selection length given: returns the key to let
// through (0 refused); when a fifth digit is typed the text is cut to three first and the caret set.
basic::Int16 Year_Box_Key(std::string& text, int& caret, int selection, basic::Int16 key);
// The check when a year box loses the focus: false when refused (message 591, the box's last good
// text back).
bool Check_Year_Box(Trans_Opts& d, int box);
// OK: true when the dialog unloads. Changed values go into the plan's analyzer print globals.
bool Trans_Opts_OK(Trans_Opts& d);
// Save as Default: the values stored as by OK, then the four options written to the settings file
// (message 610, or 587 when the file cannot be written); true when the dialog unloads.
bool Trans_Opts_Save_Default(Trans_Opts& d);
// Cancel: message 666 when the dialog's values differ from the plan's, which stay as they were.
void Trans_Opts_Cancel(const Trans_Opts& d);
// The Cases button: the focused year box is checked first; false when it is refused.
bool Trans_Opts_Cases(Trans_Opts& d);
