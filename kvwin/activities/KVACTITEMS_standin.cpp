// KV_STANDIN: the least form of the Kill Item service of the item commands until the item
// worksheets are built: Kill Item asks and takes the item out of its slot.
#include "kvwin/activities/KVACTITEMS.h"

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/worksheet/KVREFRESH.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/worksheet/frmWsTemplate.h"

#define KV_STANDIN

using basic::Int16;

KV_STANDIN void Edit_Activity_Item(frmWsTemplate&, Int16& changed) {
  changed = 0;
  Find_Item_Of_Activity(gCurrentActivity);
  Int16 n = 0;
  Count_Items_Of_Activity(n);
  const Int16 r = gCurrentCell.Row;
  if (gFoundItemSlot == 0 || r < 5 || n < 1) return;
  const Int16 block = static_cast<Int16>((r - 5) / 10);
  if (block >= n) return;
  if (Show_Message(126, "") != 1) return;
  if (n > 1) Remove_Item_Slot(static_cast<Int16>(gFoundItemSlot + block));
  changed = -1;
}
