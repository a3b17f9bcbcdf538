#pragma once
// The DDE links as the plan's column changes see them: the remap flags, and the routines that
// test, delete and renumber the remote links (gRemoteLinkTable) when columns move.

#include "platform/basic/basic.h"

// (0) the link question was answered during this change; (1) its answer was No: the link
// adjusters do nothing and one plan-wide remap re-lays the links afterwards.
extern basic::Array1<basic::Int16> gLinkRemapFlags;
extern basic::Int16 gLinksChanged;  // a link was deleted by a column change

basic::Int16 Any_DDE_Links();
basic::Int16 Delete_Multi_Column_DDE_Test();
void Delete_Multi_Column_DDE_Links();
basic::Int16 Delete_DDE_Links_Test_Column(basic::Int16 column);
void Delete_DDE_Links_In_Column(basic::Int16 column);
void Remap_DDE_Link_Columns(const basic::Array1<basic::Int16>& old_to_new);
void Close_All_DDE_Links();
// Message 747 when an active planner link remains, else 748.
void Viruruz_Links_Message();
// The plan-wide link remap from the old case and year layout to the current one; mode 0 only tests
// and returns the flags of links that would not map unchanged.
basic::Int16 Remap_Links_For_Layout(basic::Int16 mode, basic::Int16 old_cases, basic::Int16 old_years,
                                    basic::Int16 old_first_year, basic::Int16 old_layout);
void Reset_Clipboard_Text();
