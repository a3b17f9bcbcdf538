// The library frame: version, returned texts, words, the outside services and the help loader.
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QWidget>

#include <cstdlib>
#include <cstring>

#include "kvutil32/KVU_INTERNAL.h"
#include "kvversion.h"

namespace {

KVU_Hooks gHooks{};


QString From_Ansi(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<int>(s.size())); }

}  // namespace

namespace kvu {

KVU_Text Make_Text(std::string_view bytes) {
  auto* block = static_cast<char*>(std::malloc(bytes.size() + 5));
  if (!block) return nullptr;
  std::uint32_t n = static_cast<std::uint32_t>(bytes.size());
  std::memcpy(block, &n, 4);
  if (!bytes.empty()) std::memcpy(block + 4, bytes.data(), bytes.size());
  block[4 + bytes.size()] = '\0';
  return block + 4;
}

bool Launch(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  if (gHooks.launch) {
    std::vector<const char*> v;
    for (const auto& a : argv) v.push_back(a.c_str());
    v.push_back(nullptr);
    return gHooks.launch(v.data()) == 0;
  }
  QStringList args;
  for (size_t i = 1; i < argv.size(); ++i) args << QString::fromLocal8Bit(argv[i].c_str());
  return QProcess::startDetached(QString::fromLocal8Bit(argv[0].c_str()), args);
}

bool Find_Program(const std::string& name) {
  if (gHooks.find_program) return gHooks.find_program(name.c_str()) != 0;
  return !mail::Find_Program(name).empty();
}

bool Send_Mail(const mail::Message& message) {
  if (gHooks.launch) {
    std::vector<std::string> argv{mail::kMailOpener};
    for (std::string& a : mail::Opener_Arguments(message)) argv.push_back(std::move(a));
    return Launch(argv);
  }
  return mail::Compose(message).outcome == mail::Outcome::Offered;
}

bool Message_Box(void* owner, const std::string& title, const std::string& text, bool ok_cancel) {
  if (gHooks.message_box)
    return gHooks.message_box(owner, title.c_str(), text.c_str(), ok_cancel ? 1 : 0) == 1;
  if (!qApp) return true;
  auto buttons = ok_cancel ? (QMessageBox::Ok | QMessageBox::Cancel) : QMessageBox::Ok;
  return QMessageBox::information(static_cast<QWidget*>(owner), From_Ansi(title), From_Ansi(text),
                                  buttons) == QMessageBox::Ok;
}

}  // namespace kvu

KVU_EXPORT std::int32_t KVU_Version() { return KVU_Version_Number(KV_PROGRAM_VERSION); }

KVU_EXPORT void KVU_FreeText(KVU_Text text) {
  if (text) std::free(text - 4);
}

KVU_EXPORT std::int32_t KVU_TextLength(const char* text) {
  if (!text) return 0;
  std::uint32_t n;
  std::memcpy(&n, text - 4, 4);
  return static_cast<std::int32_t>(n);
}

KVU_EXPORT void KVU_SetHooks(const KVU_Hooks* hooks) { gHooks = hooks ? *hooks : KVU_Hooks{}; }

KVU_EXPORT std::int32_t GET_HIWORD(std::int32_t value) {
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(value) >> 16) & 0xFFFF);
}

KVU_EXPORT std::int16_t GET_LOWORD(std::int32_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFF));
}

// The help loader: the first request looks for the desktop's help viewer (the program that opens
// documents, given the help file and the topic as its argument vector); when none is found the
// failure is remembered and every later request returns 0 at once.
namespace {
int gHelpState = 0;  // 0 not tried, 1 viewer found, -1 failed
std::string gHelpViewer;
}  // namespace

KVU_EXPORT std::int32_t KVU_HelpRequest(void* /*owner*/, const char* helpFile, std::int32_t command,
                                        std::int32_t data) {
  if (gHelpState < 0) return 0;
  if (gHelpState == 0) {
    for (const char* viewer : {"xdg-open"}) {
      if (kvu::Find_Program(viewer)) {
        gHelpViewer = viewer;
        break;
      }
    }
    if (gHelpViewer.empty()) {
      gHelpState = -1;
      return 0;
    }
    gHelpState = 1;
  }
  if (!helpFile || !*helpFile) return 0;
  (void)command;
  (void)data;  // the viewer opens the help file; the topic cannot be passed to a generic viewer
  return kvu::Launch({gHelpViewer, helpFile}) ? 1 : 0;
}
