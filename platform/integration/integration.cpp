// The online integration library without an online service: no connection, every request refused.
#include "platform/integration/integration.h"

namespace integration {

using basic::Int32;

Int32 Initialize(Int32, std::string&, Int32, Int32) { return 0; }
Int32 GetApplicationMode(Int32, Int32&) { return kNotConnected; }
Int32 GetStartupAction(Int32, Int32&) { return kNotConnected; }
Int32 OpenInitialNewPlan(Int32) { return kNotConnected; }
Int32 OpenInitialPlan(Int32, std::string&, Int32) { return kNotConnected; }
Int32 OpenSharedPlan(Int32, std::string&, Int32) { return kNotConnected; }
Int32 OpenPlan(Int32, std::string&, Int32) { return kNotConnected; }
Int32 OpenNewPlan(Int32, std::string&, Int32) { return kNotConnected; }
Int32 OpenMergePlan(Int32, std::string&, Int32) { return kNotConnected; }
Int32 OpenTemplate(Int32, std::string&, Int32) { return kNotConnected; }
Int32 OpenMruPlan(Int32, Int32, std::string&, Int32) { return kNotConnected; }
Int32 OpenPlanAutoBackup(Int32, std::string&, Int32) { return kNotConnected; }
Int32 CreatePlanAutoBackup(Int32, Int32, std::string&, std::string&) { return kNotConnected; }
Int32 ShowPlanAutoBackupError(Int32, Int32) { return kNotConnected; }
Int32 UploadPlan(Int32, std::string&, Int32, std::string&, std::string&) { return kNotConnected; }
Int32 UploadTemplate(Int32, std::string&, Int32) { return kNotConnected; }
Int32 UploadToDocuments(Int32, std::string&, Int32) { return kNotConnected; }
Int32 GetSaveAsPlanName(Int32, std::string&, Int32) { return kNotConnected; }
Int32 GetSaveAsTemplateName(Int32, std::string&, Int32) { return kNotConnected; }
Int32 GetClientName(Int32, std::string&, Int32) { return kNotConnected; }
Int32 GetClientAddress(Int32, std::string&, Int32) { return kNotConnected; }
Int32 GetClientSalutationName(Int32, std::string&, Int32) { return kNotConnected; }
Int32 AllowEmailingPlans(Int32, Int32& allowed) {
  allowed = 0;
  return kNotConnected;
}
Int32 GetKvpWebIntegrationDirectory(Int32, std::string&, Int32) { return kNotConnected; }
Int32 GetCpiAdjustmet(Int32, double&) { return kNotConnected; }
Int32 GetMaxOasdiContributionBase(Int32, double&) { return kNotConnected; }
Int32 GetRetirementPlanCompensationLimit(Int32, double&) { return kNotConnected; }
Int32 GetRetirementPlanDeductionLimit(Int32, double&) { return kNotConnected; }
Int32 Get401KLimit(Int32, double&) { return kNotConnected; }
Int32 Get401KCatchUpLimit(Int32, double&) { return kNotConnected; }
Int32 GetFirstQuarterPenaltyRate(Int32, double&) { return kNotConnected; }
Int32 GetThirdQuarterPenaltyRate(Int32, double&) { return kNotConnected; }
Int32 GetFourthQuarterPenaltyRate(Int32, double&) { return kNotConnected; }
void GetMruEntry(Int32, basic::Int16, std::string&, Int32) {}
void SignOut(Int32) {}
void CloseIntegrationDll(Int32) {}

}  // namespace integration
