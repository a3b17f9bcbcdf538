#pragma once
// What a changed type flag of an activity brings with it (module KVPASSIO): a passive activity
// that stops being one loses its items, one that becomes passive gets its first item, the other
// flags take the values the new type allows; the < 10% Owner flag moves the posted K-1 amounts into
// or out of the small-owner totals; the PTP and Material Real Estate flags set the flags they rule.

#include "platform/basic/basic.h"

// Flag 4 (Passive or MAPRRA) of `activity` was changed from `old`; done false when the user kept
// the activity passive (message 261), the flag then put back.
void Apply_Passive_Flag_Change(basic::Int16 old, basic::Int16 activity, basic::Int16& done);
// Flag 3 (< 10% Owner) was changed from `old`.
void Repost_Owner_Change(basic::Int16 old, basic::Int16 activity);
// Flag 5 (PTP): a PTP has no Active or Material Real Estate answer; one that is none has no id.
void Apply_Ptp_Flag_Rules(basic::Int16 activity);
// Flag 6 (Material Real Estate) was changed from `old`: Trade or Business follows it.
void Commit_Material_Real_Estate(basic::Int16 old, basic::Int16 activity);
// Cursor movement on an item worksheet entered the block after the current activity's last item:
// the worksheet's entries are taken into the item stores, the worksheet is built again, and the
// activity gets a new item at `slot` unless the slot is already its own, is not past its first
// item, or the activity has its 12 items. added is True when an item was inserted.
void Add_Item_To_Activity(basic::Int16 slot, basic::Int16& added);
