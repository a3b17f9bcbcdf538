#pragma once
// The online integration library, as an installation without the online mode has it: there is no
// online service on this system, so no connection is ever made. Initialize gives the handle 0 (no
// connection); every call that needs a connection fails with a nonzero result and leaves its
// buffers and out values as they were; the calls whose result the program ignores do nothing.
//
// Texts cross as 8-bit strings; a "buffer" is a text the library would fill (the caller cuts it at
// its first NUL).

#include <string>

#include "platform/basic/basic.h"

namespace integration {

// The result of every call that needs a connection: no online service here.
constexpr basic::Int32 kNotConnected = -1;

basic::Int32 Initialize(basic::Int32 main_window, std::string& request, basic::Int32 reserved, basic::Int32 preliminary);
basic::Int32 GetApplicationMode(basic::Int32 handle, basic::Int32& mode);
basic::Int32 GetStartupAction(basic::Int32 handle, basic::Int32& action);
basic::Int32 OpenInitialNewPlan(basic::Int32 handle);
basic::Int32 OpenInitialPlan(basic::Int32 handle, std::string& buffer, basic::Int32 size);
basic::Int32 OpenSharedPlan(basic::Int32 handle, std::string& buffer, basic::Int32 size);
basic::Int32 OpenPlan(basic::Int32 handle, std::string& buffer, basic::Int32 size);
basic::Int32 OpenNewPlan(basic::Int32 handle, std::string& buffer, basic::Int32 size);
basic::Int32 OpenMergePlan(basic::Int32 handle, std::string& buffer, basic::Int32 size);
basic::Int32 OpenTemplate(basic::Int32 handle, std::string& buffer, basic::Int32 size);
basic::Int32 OpenMruPlan(basic::Int32 handle, basic::Int32 entry, std::string& buffer, basic::Int32 size);
basic::Int32 OpenPlanAutoBackup(basic::Int32 handle, std::string& buffer, basic::Int32 size);
basic::Int32 CreatePlanAutoBackup(basic::Int32 handle, basic::Int32 message_window, std::string& plan_path,
                                  std::string& workbook_path);
// Reports the error of an automatic backup that CreatePlanAutoBackup started; error is the value
// the library posted to the message window with its report, handed back unchanged.
basic::Int32 ShowPlanAutoBackupError(basic::Int32 handle, basic::Int32 error);
basic::Int32 UploadPlan(basic::Int32 handle, std::string& plan_path, basic::Int32 size, std::string& workbook_path,
                        std::string& pdf_path);
basic::Int32 UploadTemplate(basic::Int32 handle, std::string& path, basic::Int32 size);
basic::Int32 UploadToDocuments(basic::Int32 handle, std::string& path, basic::Int32 size);
basic::Int32 GetSaveAsPlanName(basic::Int32 handle, std::string& buffer, basic::Int32 size);
basic::Int32 GetSaveAsTemplateName(basic::Int32 handle, std::string& buffer, basic::Int32 size);
basic::Int32 GetClientName(basic::Int32 handle, std::string& buffer, basic::Int32 size);
basic::Int32 GetClientAddress(basic::Int32 handle, std::string& buffer, basic::Int32 size);
basic::Int32 GetClientSalutationName(basic::Int32 handle, std::string& buffer, basic::Int32 size);
basic::Int32 AllowEmailingPlans(basic::Int32 handle, basic::Int32& allowed);
basic::Int32 GetKvpWebIntegrationDirectory(basic::Int32 handle, std::string& buffer, basic::Int32 size);
// The yearly limits and rates: value out, 0 when it is valid.
basic::Int32 GetCpiAdjustmet(basic::Int32 handle, double& value);
basic::Int32 GetMaxOasdiContributionBase(basic::Int32 handle, double& value);
basic::Int32 GetRetirementPlanCompensationLimit(basic::Int32 handle, double& value);
basic::Int32 GetRetirementPlanDeductionLimit(basic::Int32 handle, double& value);
basic::Int32 Get401KLimit(basic::Int32 handle, double& value);
basic::Int32 Get401KCatchUpLimit(basic::Int32 handle, double& value);
basic::Int32 GetFirstQuarterPenaltyRate(basic::Int32 handle, double& value);
basic::Int32 GetThirdQuarterPenaltyRate(basic::Int32 handle, double& value);
basic::Int32 GetFourthQuarterPenaltyRate(basic::Int32 handle, double& value);
// Fills buffer (size bytes) with the NUL-terminated menu text of recent-files entry 1 to 4.
void GetMruEntry(basic::Int32 handle, basic::Int16 entry, std::string& buffer, basic::Int32 size);
void SignOut(basic::Int32 handle);
void CloseIntegrationDll(basic::Int32 handle);

}  // namespace integration
