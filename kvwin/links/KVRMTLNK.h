#pragma once
// Remote links: a range of a spreadsheet program that feeds a block of worksheet cells. Each record
// of gRemoteLinks owns one client conversation of the link layer (record i, conversation i); the
// conversation follows the partner's range in automatic mode, and every text it receives is split
// into the block's rows and columns and stored cell by cell (KVRMTSTO).

#include <string>
#include <vector>

#include "kvwin/links/KVLINKTB.h"
#include "kvwin/partners/KVPARTNR.h"
#include "platform/basic/basic.h"

namespace dde {
class Link;
}

// -1 while conversations are switched off and dropped (their data waits, their close is ignored);
// -1 while a conversation is being started (its close is ignored); -1 while a partner document is
// saved under a new name and its links pointed at it (closes are ignored).
extern basic::Int16 gClosingLinks, gOpeningLinks, gSavingPartnerDocument;
// The records of gRemoteLinks whose data arrived while the link tables were being moved or closed,
// in the order it came; each is stored once the tables are free. The open plan's, as the records
// are: a new plan or a plan read holds none, and a refused read gives the open plan its own back.
extern std::vector<basic::Int16> gHeldRemoteData;

// Adds a remote link over a block of data columns and starts its conversation; its first data is
// stored at once. A conversation that does not start leaves an inactive link (Live 0). No room for
// another record: message 647 and nothing changes.
void Add_Remote_Link(basic::Int16 worksheet, basic::Int16 item, basic::Int16 top, basic::Int16 left,
                     basic::Int16 bottom, basic::Int16 right, const std::string& source, const std::string& range);
// (Re)starts the conversation of record `index` from its Source and item; true when it lives. An
// inactive link (`active` false) keeps its conversation but stores none of its data.
bool Open_Remote_Link_Conversation(basic::Int16 index, bool active = true);
// Makes the conversation of record `index` when it has none (a link read from a plan); false when
// there is no memory for it.
bool Load_Remote_Link_Box(basic::Int16 index);
// Ends and drops the conversation of record `index` (nothing when it has none).
void Close_Remote_Link_Conversation(basic::Int16 index);
// Ends every conversation (the tables are the caller's).
void Close_All_Remote_Link_Conversations();
// A read that may replace the open plan gives the links it reads conversations of their own: the
// plan's are set aside (what they bring meanwhile is noted) until the read is over. When the plan
// stays (the file was refused), the read's conversations end and the plan's are its links' again,
// before the plan's values are put back; when the read replaced the plan, the plan's end. After a
// read that set nothing aside and left the plan, the conversations above the plan's links end (a
// refused merge's). Once the read is over, Deliver_Set_Aside_Link_Events stores the data and
// closes the plan's conversations brought while they were aside, and any data held meanwhile.
void Set_Aside_Remote_Link_Conversations();
void End_Remote_Link_Set_Aside(bool plan_stays);
void Deliver_Set_Aside_Link_Events();
// The conversation of record `index`, or nullptr (tests and the reconnecting code).
dde::Link* Remote_Link_Conversation(basic::Int16 index);


// A link error the link layer reports on a running conversation: message 723 (6), 722 (7), 668 (8),
// 647 (11), none (1), any other 724 with the code.
void Report_DDE_Link_Error(basic::Int16 code);

// The events of a record's conversation: received data, the partner's close, a link error.
void Dispatch_Remote_Link_Data(basic::Int16 index);
void Close_Remote_Link_Box(basic::Int16 index);
void Report_Remote_Link_Error(basic::Int16 index, basic::Int16 code);
// Data that arrived while the links were being moved or closed is held and stored here, once the
// tables are free (the code that moves or closes links calls it when it is done).
void Deliver_Held_Remote_Data();
