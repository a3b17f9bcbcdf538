// Combining activities.
#include "kvwin/activities/KVACTCOMB.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/activities/KVACTGRID.h"
#include "kvwin/activities/KVACTKILL.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVPASSFLG.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/letter/KVLETCOLS.h"
#include "kvwin/letter/KVLETMNT.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVUNDO.h"

using basic::Int16;

Int16 gCombineFrom = 0, gCombineInto = 0;
KV_WORKING_STATE(gCombineFrom, gCombineInto);

namespace {
constexpr Int16 kK1Ws = 64;
bool Passive(Int16 a) { return gActivityFlags(a, 4) == 2; }
bool Has_Items(Int16 a) {
  Find_Item_Of_Activity(a);
  return gFoundItemWindow != 0;
}
Int16 Block_Of(Int16 a) {
  Int16 block = 0;
  Get_K1_Block(a, block);
  return block;
}
// Each activity has what its kind needs: a passive one its items, any other its K-1 block.
bool Holds_Its_Kind(Int16 a) { return Passive(a) ? Has_Items(a) : Block_Of(a) != 0; }
// The cursor on the row for a new activity commits to the last activity's row, in the same column:
// what was typed into the row for a new activity, which holds nothing, goes as the cursor leaves it.
void Commit_To_Last_Activity_Row(const grid::Spread& g, const std::function<bool(grid::Int32, grid::Int32)>& go_to) {
  if (g.ActiveRow() <= gActivityCount || gActivityCount < 1 || !go_to) return;
  go_to(g.ActiveCol(), gActivityCount);
}
}  // namespace

void Combine_Activities(Int16& first, Int16& second) {
  try {
    const Int16 a = first, b = second;
    // 1.
    if (a < 1 || b < 1 || a > gActivityCount || b > gActivityCount) {
      Show_Message(268, "^1" + Number_Text(gActivityCount));
      return;
    }
    // 2.
    if (!Holds_Its_Kind(a) || !Holds_Its_Kind(b)) {
      Show_Message(270, "");
      return;
    }
    // 3-4.
    if ((Block_Of(a) != 0 && Block_Of(b) != 0) || gActivityFlags(a, 4) == gActivityFlags(b, 4)) {
      Show_Message(266, "");
      return;
    }
    const Int16 p = Passive(a) ? a : b;  // keeps its items and takes the K-1 worksheet
    const Int16 h = p == a ? b : a;      // hands its K-1 worksheet over and goes
    // 5.
    const Int16 owner_a = gActivityFlags(a, 3), owner_b = gActivityFlags(b, 3);
    // 6.
    if (Show_Message(269, "^1" + Number_Text(a) + "^2" + Number_Text(b)) == 2) return;
    // 7.
    gCombining = basic::True;
    struct Done {
      ~Done() { gCombining = 0; }
    } done;
    // 8. The kept activity's owner flag holds for the K-1 amounts too.
    Int16 v = 0;
    if (owner_a != owner_b) {
      const Int16 old = gActivityFlags(h, 3);
      gActivityFlags(h, 3) = gActivityFlags(p, 3);
      Repost_Owner_Change(old, h);
      v = gActivityFlags(p, 3);
    }
    // 9.
    const bool links = Any_DDE_Links() != 0, letter_links = Any_Letter_Links() != 0;
    // 10. The K-1 worksheet moves from h to p.
    const Pair_List pairs = gItemPaths(h);
    Move_Activity_Data(h, p);
    if (links) Renumber_DDE_Links_Item(kK1Ws, h, p);
    if (letter_links) Renumber_Letter_Links_Item(kK1Ws, h, p);
    Renumber_Activity_Notes(kK1Ws, h, p);
    Fix_Undo_Records(kK1Ws, h, p, 0, 0);
    Delete_Activity_Data(h);
    const Int16 kept = h < p ? static_cast<Int16>(p - 1) : p;
    gItemPaths(kept) = pairs;
    // 11-12.
    Show_Message(286, "^1" + Number_Text(a) + "^2" + Number_Text(b) + "^3" + Number_Text(kept));
    const bool yes_and_no = (owner_a == 2 && owner_b == 1) || (owner_a == 1 && owner_b == 2);
    if (yes_and_no) Show_Message(v == 2 ? 291 : 109, "");
    // 13.
    gActivitiesChanged = basic::True;
    gCombining = 0;
    Fill_Activities_Grid();
  } catch (const basic::RuntimeError& e) {
    gCombining = 0;
    std::string context;
    Report_Error(static_cast<Int16>(e.number()), e.line(), context);
  }
}

void Combine_Activities_Command(grid::Spread& g, const std::function<void()>& show_dialog,
                                const std::function<bool(grid::Int32 col, grid::Int32 row)>& go_to) {
  static bool running = false;
  if (running) return;
  running = true;
  struct Done {
    ~Done() { running = false; }
  } done;
  try {
    // 3. Not from the row for a new activity.
    Commit_To_Last_Activity_Row(g, go_to);
    // 4.
    ++gModalCount;
    try {
      if (show_dialog) show_dialog();
    } catch (...) {
      --gModalCount;
      throw;
    }
    --gModalCount;
    // 5.
    if (gCombineFrom != 0) {
      const Int16 n = gActivityCount;
      Int16 from = gCombineFrom, into = gCombineInto;
      Combine_Activities(from, into);
      if (gActivityCount < n) Clear_Activities_Grid_Row(n);
      Commit_To_Last_Activity_Row(g, go_to);
    }
  } catch (const basic::RuntimeError& e) {
    if (e.number() == basic::errOutOfMemory) {
      Busy_Cursor_Off();
      Show_Message(609, "");
      return;
    }
    std::string context;
    Report_Error(static_cast<Int16>(e.number()), e.line(), context);
  }
}
