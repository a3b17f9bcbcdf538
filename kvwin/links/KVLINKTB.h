#pragma once
// The two tables of dynamic data exchange links a plan file carries: planner links to another
// planner ("SL") and remote links to documents of other programs ("DL"), with the last link number
// handed out ("CS"). Reading a plan only fills the tables; no link is acted on until the user
// reconnects it.

#include <string>
#include <vector>

#include "platform/basic/basic.h"

struct Viruruz_Link {
  basic::Int16 Worksheet = 0, Item = 0, Top_Row = 0, Left_Col = 0, Bottom_Row = 0, Right_Col = 0;
  basic::Int16 Link_Number = 0;
  std::string Destination;
  basic::Int16 Active = 0;
  bool operator==(const Viruruz_Link&) const = default;
};

struct Remote_Link {
  basic::Int16 Worksheet = 0, Item = 0, Top_Row = 0, Left_Col = 0, Bottom_Row = 0, Right_Col = 0;
  std::string Source;  // application and topic joined by "|"
  std::string Remote_Item;
  basic::Int16 Deleted = 0;
  basic::Int16 Live = 0;  // the conversation is connected; never set while a plan is read
  bool operator==(const Remote_Link&) const = default;
};

// Links 1..n (element 0 unused).
extern std::vector<Viruruz_Link> gViruruzLinks;
extern std::vector<Remote_Link> gRemoteLinks;
extern basic::Int32 gLastLinkNumber;

void Reset_Link_Tables();

// The last index of each table (0 when empty), and whether record i is in use: a remote link while
// Deleted is not -1, a planner link while Active is not 0.
basic::Int16 Remote_Link_Count();
basic::Int16 Viruruz_Link_Count();
bool Remote_Link_Live(basic::Int16 index);
bool Viruruz_Link_Live(basic::Int16 index);
// A block [left, right] of data columns covers a column when it lies between them in display order.
bool Block_Covers_Column(basic::Int16 left, basic::Int16 right, basic::Int16 column);

// The live remote link whose block holds the cell (a data column), 0 when none.
basic::Int16 Find_Remote_Link_At(basic::Int16& worksheet, basic::Int16& item, basic::Int16& row, basic::Int16& column);
// Frees remote link `index`, and the partner's file name when no other link goes to it.
void Delete_Remote_Link(basic::Int16& index);

// The document each partner program has open for the plan's links, in capitals ("" when none):
// "EXCEL", "123W", "QPW", "WINWORD" and "WPWIN". gExcelLinkFile is declared with the link renaming.
extern std::string gLotusLinkFile, gQuattroLinkFile, gWordLinkFile, gWordPerfectLinkFile;
// Clears the partner file of an application name (in capitals); other names clear nothing.
void Clear_Partner_File(const std::string& application);
