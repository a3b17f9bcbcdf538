#pragma once
// For code written against the message stand-in: the numbered messages, the message box flags and
// the main caption are real now (KVMSG, KVMSGBOX, KVTITLES); tests record messages through KVMSG's
// recorder, here also under its earlier name.

#include <string>
#include <utility>
#include <vector>

#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVMSGBOX.h"
#include "kvwin/common/KVTITLES.h"

inline std::vector<std::pair<basic::Int16, std::string>>& Shown_Message_Requests() { return Shown_Message_Log(); }
