#pragma once
// Until the numbered messages are built, Show_Message records each request here and answers 1
// (OK). The definition is weak, so the real one replaces it.

#include <string>
#include <utility>
#include <vector>

#include "platform/basic/basic.h"

std::vector<std::pair<basic::Int16, std::string>>& Shown_Message_Requests();

// Until the message box and the window titles are built: their per-analysis flags and the main
// caption rebuild (weak; the real definitions replace them).
extern basic::Int16 gDontRepeatMsg241, gDontRepeatMsg338, gDontRepeatMsg865;
extern basic::Array1<basic::Int16> gSuppressedMessages;  // 1-20
void Set_Main_Caption(basic::Int16 preview);
extern int gMainCaptionRebuilds;
