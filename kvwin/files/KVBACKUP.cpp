// The automatic backup copy.
#include "kvwin/files/KVBACKUP.h"

#include <string>

#include "kvwin/common/KVERROR.h"
#include "kvwin/print/KVDEVOUT.h"
#include "kvwin/startup/KVGLOBAL.h"

using basic::Int16;

int gAutoBackupCalls = 0;

namespace {
bool g_writing = false;
}

std::function<void(Int16 force)>& Backup_Writer() {
  static std::function<void(Int16)> writer;
  return writer;
}

void Auto_Backup_Client_File(Int16 force) {
  if (g_writing) return;
  ++gAutoBackupCalls;
  g_writing = true;
  std::string saved_path = gFilePath;
  Int16 printer = gOutToPrinter, preview = gOutToPreview, pdf = gPdfMode;
  Trap_Void([&] {
    if (Backup_Writer()) Backup_Writer()(force);
  });
  gFilePath = saved_path;
  gOutToPrinter = printer;
  gOutToPreview = preview;
  gPdfMode = pdf;
  g_writing = false;
}

void Reset_Auto_Backup() {
  gAutoBackupCalls = 0;
  Backup_Writer() = nullptr;
  g_writing = false;
}
