// The file commands' state.
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/startup/KVGLOBAL.h"

using basic::Int16;

Int16 gPlanChanged = 0;
KV_PLAN_STATE(gPlanChanged);
Int16 gChangedSinceBackup = 0;
KV_PLAN_STATE(gChangedSinceBackup);
basic::Array1<Int16> gSpecAltered{{1, 20}};
KV_WORKING_STATE(gSpecAltered);
Int16 gSavingUserFile = 0;
KV_WORKING_STATE(gSavingUserFile);
Int16 gSavingAs = 0;
KV_WORKING_STATE(gSavingAs);
Int16 gAutoBackupWriting = 0;
KV_WORKING_STATE(gAutoBackupWriting);
Int16 gLinkRenameFailed = 0;
KV_WORKING_STATE(gLinkRenameFailed);
Int16 gTempClientFile = 0;
KV_PLAN_STATE(gTempClientFile);
Int16 gReopeningCurrentFile = 0;
KV_WORKING_STATE(gReopeningCurrentFile);
std::string gDefaultFilePassword;
KV_PROGRAM_STATE(gDefaultFilePassword);
Int16 gBackupTimerEnabled = 0;
KV_WORKING_STATE(gBackupTimerEnabled);
// gEnableFilePassword, gClientFolder, gSaveDesktop, gBackupInterval and gNetworkInstall are
// settings: the start-up defines them (kvwin/startup/KVSETTINGS.h, KVGLOBAL.h).

void Mark_Slot_Altered(Int16 slot) {
  if (slot >= gSpecAltered.LBound() && slot <= gSpecAltered.UBound()) gSpecAltered(slot) = basic::True;
}

bool Any_Spec_Altered() {
  for (long s = gSpecAltered.LBound(); s <= gSpecAltered.UBound(); ++s)
    if (gSpecAltered(s) != 0) return true;
  return false;
}

void Clear_Spec_Altered() {
  for (long s = gSpecAltered.LBound(); s <= gSpecAltered.UBound(); ++s) gSpecAltered(s) = 0;
}

std::string File_Safe_User_Id(const std::string& user_id) {
  std::string out;
  for (char c : user_id) {
    unsigned char u = static_cast<unsigned char>(c);
    out += (c == '/' || c == '\\' || u < 32 || u == 127) ? '_' : c;
  }
  for (size_t p = out.find(".."); p != std::string::npos; p = out.find("..", p)) out.replace(p, 2, "__");
  if (out.empty()) out = "KV";
  return out;
}

std::string Backup_File_Path() { return gDataDir + File_Safe_User_Id(gUserId) + ".KVB"; }

void Reset_File_Commands() {
  gPlanChanged = gChangedSinceBackup = 0;
  Clear_Spec_Altered();
  gSavingUserFile = gSavingAs = gAutoBackupWriting = gLinkRenameFailed = 0;
  gTempClientFile = gReopeningCurrentFile = 0;
  gEnableFilePassword = 0;
  gDefaultFilePassword.clear();
  gClientFolder.clear();
  gNetworkInstall = gSaveDesktop = 0;
  gBackupInterval = gBackupTimerEnabled = 0;
}
