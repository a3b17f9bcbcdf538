// Links and windows of individual-activity items in files older than 1997.2.
#include "kvwin/links/KVACTLINK.h"

#include "kvwin/activities/KVK1.h"
#include "kvwin/model/KVCELLS.h"

using basic::Int16;

void Convert_Activity_Link(Int16& failed, Int16 mode, Int16 item, Int16 first, Int16 last, Int16& new_worksheet,
                           Int16& shift) {
  // 1. The items of the activity from this one to its last.
  const Int16 slot = static_cast<Int16>(item - 213);
  Int16 n = 1;
  if (slot >= 1 && slot <= kActivityTableTop)
    while (slot + n <= kActivityTableTop && gItemActivity(static_cast<Int16>(slot + n)) == gItemActivity(slot)) ++n;
  // 2.
  failed = 0;
  new_worksheet = kActivityItemsWs;
  // 3. The item block of a row: 0 for the four heading rows, then ten rows per item.
  auto block_of = [n](Int16 r) -> Int16 {
    if (r <= 4) return 0;
    r = static_cast<Int16>(r - 4);
    return r <= n * 10 ? static_cast<Int16>((r - 1) / 10 + 1) : static_cast<Int16>(n + 1);
  };
  // 4.
  const Int16 b = block_of(first);
  shift = b >= 1 && b <= 9 ? static_cast<Int16>((b - 1) * 2) : 0;
  // 5.
  if (mode == 2 && block_of(last) != b) failed = basic::True;
}
