// The automatic backup copy.
#include "kvwin/files/KVBACKUP.h"

#include <string>

#include "kvwin/common/KVERROR.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVWRITE.h"
#include "kvwin/print/KVDEVOUT.h"
#include "kvwin/startup/KVGLOBAL.h"

using basic::Int16;

int gAutoBackupCalls = 0;
Int16 gBackupMinutes = 0;

namespace {

void write_backup(Int16 force) {
  // 2. Unless forced, only a plan changed since the last backup, and never during a Save.
  if (force != -1 && (gChangedSinceBackup == 0 || gSavingUserFile != 0)) return;
  if (gDataDir.empty()) return;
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
}

}  // namespace

std::function<void(Int16 force)>& Backup_Writer() {
  static std::function<void(Int16)> writer = write_backup;
  return writer;
}

void Auto_Backup_Client_File(Int16 force) {
  // 1. Never twice at once.
  if (gAutoBackupWriting != 0) return;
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
