// The DDE links across column changes: the plan-wide remap of every link to a new case and year
// layout, and the column deleters with their tests.

#include "kvwin/links/KVRMTLNK.h"
#include "kvwin/common/KVPLANSTATE.h"
#include "kvwin/links/KVDDECOLS.h"

#include <array>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVRECORD.h"
#include "kvwin/letter/KVLETCOLS.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVLNKLOOP.h"
#include "kvwin/links/KVVIRLNK.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/plan/KVREMAP.h"

using basic::Int16;

basic::Array1<Int16> gLinkRemapFlags{{0, 1}};
KV_WORKING_STATE(gLinkRemapFlags);
Int16 gLinksChanged = 0;
KV_WORKING_STATE(gLinksChanged);

namespace {

constexpr Int16 kMaxColumn = 40;

// The column maps of one remap: the old and the current layout by data column (0 the captions).
struct Layout_Maps {
  Int16 old_years = 1, old_count = 0, new_years = 1, new_count = 0;
  std::array<Int16, kMaxColumn + 1> old_year{}, old_pos{}, new_year{}, new_col{}, new_pos{};

  // Positions run over years (outer) and cases (inner) when the layout shows cases within years.
  static void Positions(Int16 cases, Int16 years, Int16 layout, std::array<Int16, kMaxColumn + 1>& col_at,
                        std::array<Int16, kMaxColumn + 1>& pos_of) {
    Int16 p = 0;
    for (Int16 y = 1; y <= years; ++y)
      for (Int16 c = 1; c <= cases; ++c) {
        const int k = (c - 1) * years + y;
        if (k > kMaxColumn) continue;
        ++p;
        const Int16 column = layout > 0 ? static_cast<Int16>(k) : p;
        col_at[p] = column;
        pos_of[column] = p;
      }
  }

  Layout_Maps(Int16 old_cases, Int16 years_before, Int16 old_first, Int16 old_layout) {
    // 1.
    old_years = std::max<Int16>(years_before, 1);
    new_years = std::max<Int16>(gNumYears, 1);
    old_count = static_cast<Int16>(std::min(old_cases * old_years, int(kMaxColumn)));
    new_count = static_cast<Int16>(std::min(gNumCases * new_years, int(kMaxColumn)));
    for (Int16 k = 1; k <= old_count; ++k) old_year[k] = static_cast<Int16>(old_first + (k - 1) % old_years);
    for (Int16 k = 1; k <= new_count; ++k) new_year[k] = static_cast<Int16>(gFirstYear + (k - 1) % new_years);
    // 2.
    std::array<Int16, kMaxColumn + 1> old_col{};
    Positions(old_cases, old_years, old_layout, old_col, old_pos);
    Positions(gNumCases, new_years, gDataLayout, new_col, new_pos);
  }

  static Int16 At(const std::array<Int16, kMaxColumn + 1>& map, Int16 k) {
    return k >= 0 && k <= kMaxColumn ? map[k] : Int16(0);
  }

  static bool Eliminated(Int16 n) {
    return n >= gEliminatedColumns.LBound() && n <= gEliminatedColumns.UBound() && gEliminatedColumns(n) != 0;
  }

  // The current column of the same case and year as old data column k; the cases after an
  // eliminated case close up.
  bool New_Column(Int16 k, Int16& column) const {
    column = 0;
    if (k == 0) return true;
    if (k < 0 || k > old_count || Eliminated(k)) return false;
    Int16 removed = 0;
    for (Int16 n = 1; n < k; ++n)
      if (Eliminated(n)) ++removed;
    const Int16 year = old_year[k];
    const Int16 the_case = static_cast<Int16>((k - removed - 1) / old_years + 1);
    for (Int16 n = 1; n <= new_count; ++n)
      if (new_year[n] == year && (n - 1) / new_years + 1 == the_case) {
        column = n;
        return true;
      }
    return false;
  }
};

// One link's block through the remap; `gone` deletes it. Returns the report bits it shows.
template <class Link, class Gone>
Int16 Carry(const Layout_Maps& m, Int16 mode, Link& l, Int16 lost_bit, Int16 width_bit, Gone gone) {
  if (mode == 1) {
    // A first column past the plan's columns goes with its link, and so does one with no place in
    // the old layout (a block read wider than the plan it came with): taken as position 0 it would
    // begin at the row captions, a block the link never had.
    Int16 pos = Layout_Maps::At(m.old_pos, l.Left_Col);
    if (pos > gColumnCount || (l.Left_Col != 0 && pos == 0)) {
      gone();
      return 0;
    }
    l.Left_Col = Layout_Maps::At(m.new_col, pos);
    // A last column past the plan's columns (or with no place in the old layout: a block read
    // wider than the plan it came with) is cut back to the last column.
    pos = Layout_Maps::At(m.old_pos, l.Right_Col);
    if (l.Right_Col != 0 && (pos == 0 || pos > gColumnCount)) pos = gColumnCount;
    l.Right_Col = Layout_Maps::At(m.new_col, pos);
    return 0;
  }
  Int16 left = 0, right = 0, bits = 0;
  bool vanish = false;
  if (!m.New_Column(l.Left_Col, left) || !m.New_Column(l.Right_Col, right)) {
    bits = lost_bit;
    vanish = true;
  } else {
    const int old_l = Layout_Maps::At(m.old_pos, l.Left_Col), old_r = Layout_Maps::At(m.old_pos, l.Right_Col);
    const int new_l = Layout_Maps::At(m.new_pos, left), new_r = Layout_Maps::At(m.new_pos, right);
    if (new_r - new_l != old_r - old_l) {
      bits = width_bit;
      vanish = true;
    } else if (new_r != old_r || new_l != old_l) {
      bits = kRemapMoved;
    }
  }
  if (mode == 2) {
    if (vanish) {
      gone();
    } else {
      l.Left_Col = left;
      l.Right_Col = right;
    }
  }
  return bits;
}

// Code 0: the block begins at the captions; code n: it covers data column n in display order.
template <class Link>
bool In_Column(const Link& l, Int16 code) {
  if (code == 0) return l.Left_Col == 0;
  if (code < 0 || code > kMaxColumn || gColumnDisplayPos(code) == 0) return false;
  return Block_Covers_Column(l.Left_Col, l.Right_Col, code);
}

template <class Link>
bool Multi_Column(const Link& l) {
  return l.Left_Col != l.Right_Col && !(l.Left_Col == 0 && l.Right_Col == 1);
}


}  // namespace

Int16 Remap_Links_For_Layout(Int16 mode, Int16 old_cases, Int16 old_years, Int16 old_first_year, Int16 old_layout) {
  return Trap(Int16(0), [&]() -> Int16 {
    const Layout_Maps maps(old_cases, old_years, old_first_year, old_layout);
    Int16 report = 0;
    // 3. Letter links.
    const Int16 letters = static_cast<Int16>(gLetterLinks.empty() ? 0 : gLetterLinks.size() - 1);
    for (Int16 i = 1; i <= letters; ++i) {
      if (!Letter_Link_In_Use(gLetterLinks[i])) continue;
      report |= Carry(maps, mode, gLetterLinks[i], kRemapLetterLost, kRemapLetterWidth, [i] { Delete_Letter_Link(i); });
    }
    // 4.
    if (gReadingTemplate != 0) return mode == 1 ? Int16(0) : report;
    // 5. Remote links.
    const Int16 remote = Remote_Link_Count();
    for (Int16 i = 1; i <= remote; ++i) {
      if (!Remote_Link_Live(i)) continue;
      report |= Carry(maps, mode, gRemoteLinks[i], kRemapDdeLost, kRemapDdeWidth, [i] {
        Int16 index = i;
        Delete_Remote_Link(index);
      });
    }
    // 6. Planner links.
    const Int16 planner = Viruruz_Link_Count();
    for (Int16 i = 1; i <= planner; ++i) {
      if (!Viruruz_Link_Live(i)) continue;
      report |= Carry(maps, mode, gViruruzLinks[i], kRemapDdeLost, kRemapDdeWidth, [i] {
        Delete_Viruruz_Link(i);
        gLinksChanged = basic::True;
      });
    }
    // 7.
    return mode == 1 ? Int16(0) : report;
  });
}

Int16 Delete_DDE_Links_Test_Column(Int16 column, Int16 remote_only) {
  return Trap(Int16(0), [&] {
    return basic::Bool(Any_Link_Where([&](const auto& l) { return In_Column(l, column); }, true, remote_only == 0));
  });
}

void Delete_DDE_Links_In_Column(Int16 column) {
  Trap_Void([&] {
    if (gLinkRemapFlags(1) != 0) return;
    Delete_Links_Where([&](const auto& l) { return In_Column(l, column); });
  });
}

Int16 Delete_Multi_Column_DDE_Test() {
  return Trap(Int16(0), [] { return basic::Bool(Any_Link_Where([](const auto& l) { return Multi_Column(l); })); });
}

void Delete_Multi_Column_DDE_Links() {
  Trap_Void([] {
    if (gLinkRemapFlags(1) != 0) return;
    Delete_Links_Where([](const auto& l) { return Multi_Column(l); });
  });
}

void Remap_DDE_Link_Columns(const basic::Array1<Int16>& old_to_new) {
  if (gLinkRemapFlags(1) != 0) return;
  Trap_Void([&] {
    gMovingDdeLinks = basic::True;
    auto map = [&](Int16 c) {
      return c >= old_to_new.LBound() && c <= old_to_new.UBound() ? old_to_new(c) : Int16(0);
    };
    // Each pass moves both ends of a live link with a right column; an end whose column goes ends at
    // column 0. Nothing is deleted here: the assumptions code deletes the links of the columns that go
    // before the remap, with the user's choice.
    auto pass = [&](auto& table, Int16 count, auto live, auto shift) {
      for (Int16 i = 1; i <= count; ++i) {
        if (!live(i) || table[i].Right_Col == 0) continue;
        const auto& l = table[i];
        shift(i, l.Item, Int16(0), static_cast<Int16>(map(l.Left_Col) - l.Left_Col),
              static_cast<Int16>(map(l.Right_Col) - l.Right_Col));
      }
    };
    pass(gRemoteLinks, Remote_Link_Count(), Remote_Link_Live, Shift_Remote_Link);
    pass(gViruruzLinks, Viruruz_Link_Count(), Viruruz_Link_Live, Shift_Viruruz_Link);
  });
  gMovingDdeLinks = basic::False;
  Deliver_Held_Remote_Data();
}

std::string Remap_Loss_Notice() {
  std::string entry, type_line, title, body;
  Message_Text(222, entry);
  if (gMessagesFailed != 0) return std::string();
  Split_Message_Entry(entry, type_line, title, body);
  return body;
}
