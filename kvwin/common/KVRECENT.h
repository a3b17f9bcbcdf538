#pragma once
// The recent-files list of the File menu, sign-out at shutdown, the States Installation dialog,
// the refund-adjustment warning and the per-plan state reset.

#include <functional>
#include <string>

#include "platform/basic/basic.h"

void Add_Recent_File(const std::string& path);
void Remove_Recent_File(basic::Int16 entry);
void Web_Sign_Out();
// Shows the States Installation dialog modally through the installed hook.
void Show_States_Dialog();
std::function<void()>& States_Dialog_Hook();
void Warn_Refund_Adjustments();
void Reset_Plan_State();
// The column protection of columns 1-20 as it was before the last reset.
extern basic::Array1<basic::Int16> gColumnProtectedSnapshot;
