// Stand-ins until the passes over the links are built: the spreadsheet is not offered to be
// started, planner links are not sent to their destinations and no workbook is relinked.
#include "kvwin/links/KVLNKPASS.h"

#define KV_STANDIN

KV_STANDIN void Prompt_Start_Excel(std::string& /*application*/) {}

// The destinations are not driven yet: nothing is sent, and nothing is marked updated.
KV_STANDIN void Update_DDE_Links(basic::Int16& /*link_index*/, basic::Int16& /*error_shown*/,
                                 basic::Int16& /*word_notice_shown*/) {}

KV_STANDIN void Relink_Excel_Workbook() {}
