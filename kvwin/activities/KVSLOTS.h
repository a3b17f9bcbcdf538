#pragma once
// The renumbering of the references to an activity or an item (links of the client letter, remote
// and planner links, cell notes, undo records) when its number changes. Activities are referred to
// as worksheet 64 with the activity number as item, items as worksheet 84 with the window number
// 213 + slot. The item slot moves themselves are declared in KVPASSIO.h.

#include "platform/basic/basic.h"

// Set while the activities are arranged: the renumbering of an activity's references (worksheet
// 64, the activity's number) takes its open K-1 and item windows along.
extern basic::Int16 gActivityWindowsFollow;

// Asks once whether any remote link and any letter link exists, then renumbers as often as an
// operation needs: references of (worksheet, old item) become (worksheet, new item).

class Reference_Renumbering {
 public:
  Reference_Renumbering();
  void operator()(basic::Int16 worksheet, basic::Int16 old_item, basic::Int16 new_item) const;

 private:
  bool dde_links_ = false;
  bool letter_links_ = false;
};
