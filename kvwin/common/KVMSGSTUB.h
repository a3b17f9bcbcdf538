#pragma once
// Until the main caption is rebuilt by value: the rebuild request of the recent-files code (weak;
// the real definition replaces it). Messages are shown through KVMSG; tests record them there.

#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVMSGBOX.h"
#include "platform/basic/basic.h"

void Set_Main_Caption(basic::Int16 preview);
// The per-analysis flag of message 338 until the box that offers it is built.
extern basic::Int16 gDontRepeatMsg338;
extern int gMainCaptionRebuilds;

// The messages recorded so far (the recorder of KVMSG).
inline std::vector<std::pair<basic::Int16, std::string>>& Shown_Message_Requests() { return Shown_Message_Log(); }
