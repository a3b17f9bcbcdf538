// KV_STANDIN: the ordering of the activities until the individual activities code lands. The
// reader keeps activities and items in the order of the file, which is the order they are
// arranged in, so the renumbering changes nothing; the first item is found without setting the
// item window's state.
#include "kvwin/activities/KVACTARR.h"

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"

#define KV_STANDIN

KV_STANDIN basic::Int16 gCurrentK1Item = 0;

KV_STANDIN void Find_First_Item_At(basic::Int16& position) {
  position = 0;
  for (basic::Int16 slot = 1; slot <= gActivityItemCount && slot <= kMaxActivities; ++slot) {
    if (gItemActivity(slot) >= gCurrentK1Item) {
      position = slot;
      return;
    }
  }
}

KV_STANDIN void Arrange_Activities() {}
