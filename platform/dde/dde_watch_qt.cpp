#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>

#include "platform/dde/dde.h"
#include "platform/dde/dde_qt.h"

namespace dde {

namespace {

// One notifier of the kind per descriptor while the link layer wants it; a notifier is disabled
// before its descriptor is given up, and deleted later, as the descriptor may be closed inside its
// own activation.
std::function<void(int, bool)> Notifiers(QSocketNotifier::Type type, void (*handle)(int)) {
  auto notifiers = std::make_shared<std::map<int, QSocketNotifier*>>();
  return [notifiers, type, handle](int fd, bool wanted) {
    auto it = notifiers->find(fd);
    if (!wanted) {
      if (it == notifiers->end()) return;
      it->second->setEnabled(false);
      it->second->deleteLater();
      notifiers->erase(it);
      return;
    }
    if (it != notifiers->end()) return;
    auto* n = new QSocketNotifier(fd, type, QCoreApplication::instance());
    QObject::connect(n, &QSocketNotifier::activated, n, [fd, handle] { handle(fd); });
    (*notifiers)[fd] = n;
  };
}

}  // namespace

void Install_Qt_Watcher() {
  Set_Descriptor_Watcher(Notifiers(QSocketNotifier::Read, Process_Descriptor));
  // A peer that has not taken all the server sent: its socket is watched for room while it does.
  Set_Write_Watcher(Notifiers(QSocketNotifier::Write, Process_Writable));
  // A link waiting for another program's answer lets the window's events run: the wait ends as
  // soon as something was handled (a link socket's message among it), at the latest after `ms`.
  Set_Wait_Hook([](int ms) {
    if (!QCoreApplication::instance()) {  // the window layer has gone (the program ends)
      Process_Pending(ms);
      return;
    }
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(ms);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  });
}

}  // namespace dde
