#include <QCoreApplication>
#include <QSocketNotifier>

#include <map>
#include <memory>

#include "platform/dde/dde.h"
#include "platform/dde/dde_qt.h"

namespace dde {

void Install_Qt_Watcher() {
  // One notifier per descriptor; a notifier is disabled before its descriptor is given up, and
  // deleted later, as the descriptor may be closed inside its own activation.
  static std::map<int, QSocketNotifier*> notifiers;
  Set_Descriptor_Watcher([](int fd, bool added) {
    auto it = notifiers.find(fd);
    if (!added) {
      if (it == notifiers.end()) return;
      it->second->setEnabled(false);
      it->second->deleteLater();
      notifiers.erase(it);
      return;
    }
    if (it != notifiers.end()) return;
    auto* n = new QSocketNotifier(fd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(n, &QSocketNotifier::activated, n, [fd] { Process_Descriptor(fd); });
    notifiers[fd] = n;
  });
  // A peer that has not taken all the server sent: its socket is watched for room while it does.
  static std::map<int, QSocketNotifier*> writers;
  Set_Write_Watcher([](int fd, bool wanted) {
    auto it = writers.find(fd);
    if (!wanted) {
      if (it == writers.end()) return;
      it->second->setEnabled(false);
      it->second->deleteLater();
      writers.erase(it);
      return;
    }
    if (it != writers.end()) return;
    auto* n = new QSocketNotifier(fd, QSocketNotifier::Write, QCoreApplication::instance());
    QObject::connect(n, &QSocketNotifier::activated, n, [fd] { Process_Writable(fd); });
    writers[fd] = n;
  });
}

}  // namespace dde
