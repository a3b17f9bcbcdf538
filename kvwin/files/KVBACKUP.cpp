// The automatic backup copy.
#include "kvwin/files/KVBACKUP.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <string>

#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVWRITE.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVWINREG.h"
#include "kvwin/worksheet/KVWSVIEW.h"

using basic::Int16;

int gAutoBackupCalls = 0;
KV_WORKING_STATE(gAutoBackupCalls);
Int16 gBackupMinutes = 0;
KV_WORKING_STATE(gBackupMinutes);

namespace {

void write_backup(Int16 force) {
  // 2. Unless forced, only a plan changed since the last backup, never during a Save and never
  // while an activity listing or print job is being built, except for the backup the client letter
  // asks for as it prints.
  if (force != -1 && (gChangedSinceBackup == 0 || gSavingUserFile != 0 ||
                      (gItemListingMode != 0 && gLetterPrinting == 0)))
    return;
  if (gDataDir.empty()) return;
  // 3. An activity or K-1 item window that is active gets its activity back afterwards.
  Int16 item_slot = 0;
  if (gActiveWindow >= 1 && gActiveWindow <= gWindowRecords.UBound()) {
    const Window_Record& w = gWindowRecords(gActiveWindow);
    if (w.Free == 0 && w.Kind != 0) item_slot = gActiveWindow;
  }
  // 4. The plan's own column layout while the writer runs.
  const bool spec_layout = gSpecMode != 0;
  if (spec_layout) Restore_Column_Layout();
  // 5. The writer writes the backup file with no output device on.
  std::string saved_path = gFilePath;
  Int16 printer = gOutToPrinter, preview = gOutToPreview, pdf = gPdfMode;
  gFilePath = Backup_File_Path();
  gOutToPrinter = gOutToPreview = gPdfMode = 0;
  // 6.
  gAutoBackupWriting = basic::True;
  Trap_Void([] { Write_Client_File(); });
  gAutoBackupWriting = basic::False;
  gChangedSinceBackup = basic::False;
  // 7.
  gFilePath = saved_path;
  gOutToPrinter = printer;
  gOutToPreview = preview;
  gPdfMode = pdf;
  if (spec_layout) Set_Spec_Column_Layout();
  // 8.
  if (item_slot != 0 && Item_Window_Reselect_Hook()) Item_Window_Reselect_Hook()(item_slot);
}

}  // namespace

std::function<void(Int16 slot)>& Item_Window_Reselect_Hook() {
  static std::function<void(Int16)> hook;
  return hook;
}

std::function<void(Int16 force)>& Backup_Writer() {
  static std::function<void(Int16)> writer = write_backup;
  return writer;
}

void Auto_Backup_Client_File(Int16 force) {
  // 1. Never twice at once, and never of a plan that a read has only half taken (the minute timer
  // may come while the read waits on the preparer's answer).
  if (gAutoBackupWriting != 0) return;
  if (gLoadingClientFile != 0 && force != -1) return;
  ++gAutoBackupCalls;
  if (Backup_Writer()) Backup_Writer()(force);
}

void Auto_Save_Timer_Tick() {
  if (gBackupTimerEnabled == 0 || gBackupInterval <= 0) return;
  if (++gBackupMinutes < gBackupInterval) return;
  gBackupMinutes = 0;
  Auto_Backup_Client_File(0);
}

void Set_Backup_Interval(Int16 minutes) {
  gBackupInterval = minutes < 0 ? Int16{0} : minutes;
  gBackupTimerEnabled = gBackupInterval != 0 ? basic::True : basic::False;
  gBackupMinutes = 0;
}

void Reset_Auto_Backup() {
  gAutoBackupCalls = 0;
  gBackupMinutes = 0;
  Backup_Writer() = write_backup;
}
