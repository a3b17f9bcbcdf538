// The file name dialog of the Open and Save As commands: a file dialog that keeps the user's view
// style, sort column and order, position and size from one use to the next (the program keeps them
// and passes them in and back), shows a peek frame describing the selected client file, offers the
// password fields in Save As and opens the help at the dialog's topic.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStringList>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <cstring>
#include <string>

#include "kvutil32/KVU_INTERNAL.h"
#include "platform/basic/ordinary_files.h"

extern "C" std::int32_t KVU_HelpRequest(void* owner, const char* helpFile, std::int32_t command,
                                        std::int32_t data);

namespace {

// File-dialog flags of the callers.
constexpr std::int32_t kFlagOverwritePrompt = 0x2;
constexpr std::int32_t kFlagPathMustExist = 0x800;
constexpr std::int32_t kFlagFileMustExist = 0x1000;
// View styles of the remembered view mode.
constexpr std::int16_t kViewList = 28715;
constexpr std::int16_t kViewDetails = 28716;
constexpr std::int32_t kDialogFailure = 0xFFFF;
constexpr int kHelpContext = 15;

QString From_Ansi(const char* s) { return QString::fromLatin1(s ? s : ""); }

// "Client Files (*.kv)|*.kv|All Files (*.*)|*.*" -> the dialog's name filters "Client Files (*.kv)"
// and "All Files (*)". A description names its patterns in parentheses already; the dialog takes
// the patterns from the last parentheses of a filter, so they are put there once, from the
// pattern half ("*.*" is every file, also one without a dot).
QStringList Name_Filters(const char* filter) {
  QStringList parts = From_Ansi(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1].trimmed();
    patterns.replace(';', ' ');
    if (patterns == "*.*") patterns = "*";
    QString description = parts[i].trimmed();
    if (description.endsWith(')')) {
      const qsizetype open = description.lastIndexOf('(');
      if (open >= 0) description = description.left(open).trimmed();
    }
    out << (description.isEmpty() ? patterns : description + " (" + patterns + ")");
  }
  return out;
}

// Icons and type names by the kind of entry alone: the standard provider reads a file's first bytes
// to tell its type, and a file of /proc or a device can hold that read for ever.
class Plain_Icon_Provider : public QFileIconProvider {
 public:
  QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
  QIcon icon(const QFileInfo& info) const override {
    return QFileIconProvider::icon(info.isDir() ? QFileIconProvider::Folder : QFileIconProvider::File);
  }
  QString type(const QFileInfo& info) const override {
    if (info.isDir()) return QStringLiteral("Folder");
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? QStringLiteral("File") : suffix.toUpper() + QStringLiteral(" File");
  }
};

class FileNameDialog : public QFileDialog {
 public:
  FileNameDialog(QWidget* owner, bool save, bool password_on, bool client_label_off)
      : QFileDialog(owner), save_(save), password_on_(password_on), client_label_off_(client_label_off) {
    setOption(QFileDialog::DontUseNativeDialog, true);
    static Plain_Icon_Provider icons;  // holds nothing of one dialog; every dialog shares it
    setIconProvider(&icons);
    setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A folder the dialog may not look into (one the user cannot read, or one of the kernel's
    // pseudo file systems, whose listing and files can hold the program) is left at once for the
    // folder the dialog opened in, however the user went there.
    connect(this, &QFileDialog::directoryEntered, this, [this](const QString& folder) {
      if (Usable_Folder(folder) || leaving_) return;
      Refuse_Folder(folder);
    });
  }

  // The folder the dialog opened in, where it goes back to from a folder it may not look into.
  void Set_Home(const QString& folder) { home_ = folder; }
  // Whether a save over a file that exists asks first.
  void Confirm_Overwrite(bool on) { confirm_overwrite_ = on; }

  // The extra controls: the peek frame and its button, the password rows, the Help button.
  void Build(bool peek_shown, const std::string& help_file, std::int32_t help_context, const std::string& password) {
    auto* grid = qobject_cast<QGridLayout*>(layout());
    list_ = findChild<QTreeView*>("treeView");
    auto* splitter = findChild<QSplitter*>("splitter");
    peek_ = new QPlainTextEdit(this);
    peek_->setReadOnly(true);
    peek_->setObjectName("peekFrame");
    if (splitter) splitter->addWidget(peek_);
    peek_button_ = new QToolButton(this);
    peek_button_->setObjectName("peekButton");
    peek_button_->setCheckable(true);
    peek_button_->setText("Peek");
    if (auto* bar = findChild<QToolButton*>("detailModeButton"); bar && bar->parentWidget() &&
                                                                  bar->parentWidget()->layout())
      bar->parentWidget()->layout()->addWidget(peek_button_);
    else if (grid)
      grid->addWidget(peek_button_, 0, grid->columnCount());
    connect(peek_button_, &QToolButton::toggled, this, [this](bool on) { Show_Peek(on); });
    connect(this, &QFileDialog::currentChanged, this, [this](const QString& path) { Preview(path); });
    peek_button_->setChecked(peek_shown);
    Show_Peek(peek_shown);

    int row = grid ? grid->rowCount() : 0;
    // The password rows show when protection is on or a password is proposed; with protection on
    // the box starts ticked, so that a plan is saved protected unless the user unticks it.
    if (save_ && (password_on_ || !password.empty()) && grid) {
      check_ = new QCheckBox("Password:", this);
      check_->setObjectName("passwordCheck");
      password_ = new QLineEdit(this);
      password_->setObjectName("passwordField");
      password_->setEchoMode(QLineEdit::Password);
      password_->setMaxLength(KVU_PASSWORD_BUFFER - 1);
      confirm_ = new QLineEdit(this);
      confirm_->setObjectName("confirmField");
      confirm_->setEchoMode(QLineEdit::Password);
      confirm_->setMaxLength(KVU_PASSWORD_BUFFER - 1);
      auto* confirm_label = new QLabel("      Confirm:", this);
      grid->addWidget(check_, row, 0);
      grid->addWidget(password_, row, 1);
      grid->addWidget(confirm_label, row + 1, 0);
      grid->addWidget(confirm_, row + 1, 1);
      row += 2;
      const bool on = password_on_ || !password.empty();
      check_->setChecked(on);
      Enable_Password(on, QString::fromLatin1(password.c_str()));
      connect(check_, &QCheckBox::toggled, this, [this](bool on) {
        Enable_Password(on, QString());
        if (on) password_->setFocus();
      });
    }
    if (!help_file.empty() && grid) {
      auto* help = new QPushButton("Help", this);
      help->setObjectName("helpButton");
      grid->addWidget(help, row, 2);
      connect(help, &QPushButton::clicked, this, [this, help_file, help_context] {
        KVU_HelpRequest(this, help_file.c_str(), kHelpContext, help_context);
      });
    }
  }

  bool Peek_Shown() const { return peek_on_; }
  QTreeView* List() const { return list_; }
  std::string Password() const { return password_confirmed_; }
  const std::string& Chosen() const { return chosen_; }

  void accept() override {
    QStringList files = selectedFiles();
    if (files.isEmpty()) return QFileDialog::accept();
    QFileInfo info(files.first());
    if (info.isDir()) {
      // The dialog goes into the folder, unless it may not look into it.
      if (!Usable_Folder(info.absoluteFilePath())) return Refuse_Folder(info.absoluteFilePath());
      return QFileDialog::accept();
    }
    // Only an ordinary file in a folder the dialog may use: a device, a pipe or a file of /proc
    // can hold the program for ever when it is read or written.
    // (A folder that does not exist is the caller's to report: its save says so.)
    if (QFileInfo::exists(info.absolutePath()) && !Usable_Folder(info.absolutePath()))
      return Refuse_Folder(info.absolutePath());
    if (info.exists() && !basic::Is_Ordinary_File(info.absoluteFilePath().toLocal8Bit().toStdString())) {
      kvu::Message_Box(this, kvu::kProductName,
                       "\"" + info.absoluteFilePath().toLocal8Bit().toStdString() +
                           "\" is no ordinary file. Please choose another name.");
      return;
    }
    std::string path = files.first().toLocal8Bit().toStdString();
    if (path.size() >= static_cast<size_t>(KVU_PATH_BUFFER)) {
      kvu::Message_Box(this, kvu::kProductName,
                       "The name and folder of the file are too long. Please choose a shorter name or folder.");
      return;
    }
    if (save_ && confirm_overwrite_ && info.exists() && !Replace_Confirmed(info)) return;
    if (check_ && !Check_Password()) return;
    chosen_ = path;
    QFileDialog::accept();
  }

 private:
  static bool Usable_Folder(const QString& folder) {
    return basic::Is_Ordinary_Folder(folder.toLocal8Bit().toStdString());
  }
  // The question before a file is replaced. Its title is the product's, as every box of the
  // dialog's: the dialog's own title ("Print To PDF File As") is wider than the question and was
  // cut in the box's title bar. No is the default.
  bool Replace_Confirmed(const QFileInfo& info) {
    QMessageBox box(QMessageBox::Warning, From_Ansi(kvu::kProductName),
                    info.fileName() + QStringLiteral(" already exists.\nDo you want to replace it?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
  }
  // Says why the folder cannot be used and goes back to the dialog's first folder.
  void Refuse_Folder(const QString& folder) {
    leaving_ = true;
    setDirectory(Usable_Folder(home_) ? home_ : QDir::homePath());
    leaving_ = false;
    kvu::Message_Box(this, kvu::kProductName,
                     "The folder \"" + folder.toLocal8Bit().toStdString() +
                         "\" holds no files this program can use, or you may not read it. The dialog goes back to \"" +
                         directory().absolutePath().toLocal8Bit().toStdString() + "\".");
  }

  void Enable_Password(bool on, const QString& text) {
    password_->setEnabled(on);
    confirm_->setEnabled(on);
    password_->setText(on ? text : QString());
    confirm_->setText(on ? text : QString());
  }

  // The password check before the dialog closes; false keeps the dialog open.
  bool Check_Password() {
    if (!check_->isChecked()) {
      password_confirmed_.clear();
      return true;
    }
    if (password_->text().isEmpty()) {
      kvu::Message_Box(this, "Missing Password", "Please enter a password or uncheck the Password checkbox.");
      password_->setFocus();
      return false;
    }
    if (confirm_->text().isEmpty()) {
      kvu::Message_Box(this, "Missing Confirm Password",
                       "Please reenter password in the Confirm box or uncheck the Password checkbox.");
      confirm_->setFocus();
      return false;
    }
    if (password_->text() != confirm_->text()) {
      kvu::Message_Box(this, "Mistyped Password",
                       "Password does not agree with Confirm password please reenter or uncheck the "
                       "Password checkbox.");
      confirm_->setFocus();
      return false;
    }
    if (!kvu::Message_Box(this, "Finalize Password",
                          "Please record the filename and password in a safe place.  If you lose or "
                          "forget the password it cannot be recovered.  Remember that passwords are "
                          "case sensitive.",
                          true)) {
      check_->setChecked(false);
      Enable_Password(false, QString());
      return false;
    }
    password_confirmed_ = password_->text().toLatin1().toStdString();
    return true;
  }

  void Show_Peek(bool on) {
    if (!peek_) return;
    peek_on_ = on;
    peek_->setVisible(on);
    peek_button_->setToolTip(on ? "Hide Peek Frame" : "Show Peek Frame");
    if (on) {
      QStringList files = selectedFiles();
      Preview(files.isEmpty() ? QString() : files.first());
    }
  }

  void Preview(const QString& path) {
    if (!peek_ || !peek_on_) return;
    std::string p = path.toLocal8Bit().toStdString();
    if (p.empty() || p.size() > 260 || QFileInfo(path).isDir()) {
      peek_->clear();
      return;
    }
    // The print files the program writes (text, Excel, Lotus, PDF) are no client files: the pane
    // has nothing to say of them, rather than calling them bad plans.
    static const QStringList print_kinds{"kvp", "txt", "prn", "pdf"};
    std::string text = kvu::Preview_Text(p, client_label_off_);
    if (text == "File is not a valid kv file." && print_kinds.contains(QFileInfo(path).suffix().toLower())) text.clear();
    peek_->setPlainText(QString::fromLatin1(text.c_str()).replace("\r\n", "\n"));
  }

  bool save_, password_on_, client_label_off_;
  QTreeView* list_ = nullptr;
  QPlainTextEdit* peek_ = nullptr;
  bool peek_on_ = false;
  QToolButton* peek_button_ = nullptr;
  QCheckBox* check_ = nullptr;
  QLineEdit* password_ = nullptr;
  QLineEdit* confirm_ = nullptr;
  std::string password_confirmed_;
  std::string chosen_;
  QString home_;
  bool leaving_ = false;
  bool confirm_overwrite_ = false;
};

// The folder of the file last chosen in this dialog, in Open or Save mode: where the next use
// starts when its caller names no folder, as a preparer expects after saving a plan somewhere.
QString& Last_Folder() {
  static QString folder;
  return folder;
}

// Puts the proposed name into the dialog: a name in an existing folder opens that folder with the
// name selected; a name whose folder does not exist (a save that failed there) stays whole in the
// name field, so that the preparer sees and corrects the folder typed.
void Propose_Name(QFileDialog& dlg, const QString& name) {
  const QFileInfo info(name);
  const bool has_folder = name.contains('/');
  // A name in a folder the dialog may not look into (one of /proc, say) keeps only its file name,
  // in the dialog's first folder.
  if (has_folder && info.absoluteDir().exists() &&
      !basic::Is_Ordinary_Folder(info.absolutePath().toLocal8Bit().toStdString())) {
    dlg.selectFile(info.fileName());
    return;
  }
  if (!has_folder || info.absoluteDir().exists()) {
    dlg.selectFile(name);
    return;
  }
  if (auto* edit = dlg.findChild<QLineEdit*>("fileNameEdit")) edit->setText(name);
}

void Copy_Out(char* buffer, size_t size, const std::string& text) {
  if (!buffer || size == 0) return;
  size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

// Keys typed after the command that asks for the dialog and before the window manager gives it the
// focus go to the window that had the focus. Were the dialog modal to the whole program, the window
// system layer would drop them there as keys of a blocked window, and a name typed at once after the
// command was lost. So the dialog blocks the program's other windows itself: while it is up, their
// keys go on to the dialog's focused field (or to a box over the dialog), and their clicks, wheel
// turns and close requests are taken and dropped.
class Dialog_Holds_Input : public QObject {
 public:
  explicit Dialog_Holds_Input(QDialog& dialog) : dialog_(dialog) { qApp->installEventFilter(this); }
  ~Dialog_Holds_Input() override { qApp->removeEventFilter(this); }
  Dialog_Holds_Input(const Dialog_Holds_Input&) = delete;
  Dialog_Holds_Input& operator=(const Dialog_Holds_Input&) = delete;

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate && receiver->isWidgetType() && !Own(static_cast<QWidget*>(receiver)))
      Bring_Back();
    if (!receiver->isWidgetType() || !event->spontaneous() || !Held(event->type())) return false;
    // A list or menu of the dialog that is open takes the keys, as its own.
    if (QApplication::activePopupWidget()) return false;
    QWidget* top = QApplication::activeModalWidget();
    if (!top || Own(static_cast<QWidget*>(receiver))) return false;
    switch (event->type()) {
      case QEvent::ShortcutOverride:
        // No shortcut of the window behind: the key comes as a plain key, which goes on below.
        event->accept();
        return true;
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        QWidget* field = top->focusWidget() ? top->focusWidget() : top;
        QKeyEvent passed(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                         key->nativeModifiers(), key->text(), key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(field, &passed);
        return true;
      }
      case QEvent::Close:
        // The window behind stays open; a window the program closes itself is no close request.
        event->ignore();
        return true;
      case QEvent::MouseButtonPress:
        // A click on the window behind brings the dialog to the front again.
        Bring_Back();
        return true;
      default:
        return true;
    }
  }

 private:
  // The dialog, a box over it, and their own lists and menus.
  bool Own(QWidget* widget) const {
    QWidget* top = QApplication::activeModalWidget();
    for (QWidget* w = widget; w; w = w->parentWidget())
      if (w == top || w == &dialog_) return true;
    return false;
  }
  // The window manager may raise and activate a window behind the dialog (a click on it, or a key
  // of its own): the dialog on top takes the front and the focus back once that has been handled.
  void Bring_Back() {
    QTimer::singleShot(0, &dialog_, [] {
      if (QWidget* top = QApplication::activeModalWidget()) {
        top->raise();
        top->activateWindow();
      }
    });
  }
  static bool Held(QEvent::Type type) {
    switch (type) {
      case QEvent::ShortcutOverride:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
      case QEvent::TabletPress:
      case QEvent::TabletRelease:
      case QEvent::TouchBegin:
      case QEvent::Drop:
      case QEvent::Close:
        return true;
      default:
        return false;
    }
  }
  QDialog& dialog_;
};

}  // namespace

// 0 when the user chose a file or cancelled, else an error code of the dialog.
KVU_EXPORT std::int32_t FileNameDlg(std::int16_t save, void* owner, void* /*instance*/, char* filter,
                                    std::int32_t* filterIndex, char* fileName, const char* initialDir,
                                    const char* title, std::int32_t* flags, const char* defaultExt,
                                    std::int16_t clientLabelOff, std::int16_t* cancelled,
                                    const char* helpFile, std::int32_t helpContext, std::int16_t* reverse,
                                    std::int16_t* sortColumn, std::int16_t* peekShown,
                                    std::int16_t* viewMode, std::int32_t* rect, std::int16_t passwordOn,
                                    char* password) {
  if (!qApp) return kDialogFailure;
  if (cancelled) *cancelled = 0;
  std::string initial_password = password ? std::string(password, strnlen(password, KVU_PASSWORD_BUFFER - 1)) : "";
  bool is_save = save != 0;
  bool password_fields = is_save && (passwordOn != 0 || !initial_password.empty());
  std::int32_t dialog_flags = flags ? *flags : 0;

  FileNameDialog dlg(static_cast<QWidget*>(owner), is_save, password_fields, clientLabelOff != 0);
  dlg.setWindowTitle(From_Ansi(title));
  QStringList filters = Name_Filters(filter);
  if (!filters.isEmpty()) dlg.setNameFilters(filters);
  int index = filterIndex ? *filterIndex : 1;
  if (index >= 1 && index <= filters.size()) dlg.selectNameFilter(filters[index - 1]);
  // The first folder is one the dialog may list: an unreadable folder or one of the kernel's
  // pseudo file systems is passed over.
  if (initialDir && *initialDir && basic::Is_Ordinary_Folder(initialDir)) dlg.setDirectory(From_Ansi(initialDir));
  else if (!Last_Folder().isEmpty() && basic::Is_Ordinary_Folder(Last_Folder().toLocal8Bit().toStdString()))
    dlg.setDirectory(Last_Folder());
  else if (!basic::Is_Ordinary_Folder(dlg.directory().absolutePath().toLocal8Bit().toStdString()))
    dlg.setDirectory(QDir::homePath());
  dlg.Set_Home(dlg.directory().absolutePath());
  if (defaultExt && *defaultExt) dlg.setDefaultSuffix(From_Ansi(defaultExt));
  if (fileName && *fileName)
    Propose_Name(dlg, From_Ansi(std::string(fileName, strnlen(fileName, KVU_PATH_BUFFER - 1)).c_str()));
  if (is_save) {
    dlg.setFileMode(QFileDialog::AnyFile);
    // The dialog asks itself before a file is replaced.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    dlg.Confirm_Overwrite((dialog_flags & kFlagOverwritePrompt) != 0);
  } else {
    dlg.setFileMode((dialog_flags & (kFlagFileMustExist | kFlagPathMustExist)) ? QFileDialog::ExistingFile
                                                                              : QFileDialog::AnyFile);
  }
  std::int16_t mode = viewMode ? *viewMode : kViewList;
  dlg.setViewMode(mode == kViewDetails ? QFileDialog::Detail : QFileDialog::List);
  dlg.Build(peekShown && *peekShown != 0, helpFile ? helpFile : "", helpContext, initial_password);

  int column = sortColumn ? *sortColumn : 0;
  bool descending = reverse && *reverse != 0;
  if (QTreeView* list = dlg.List(); list && (column > 0 || descending) && column >= 0 && column <= 3)
    list->sortByColumn(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
  if (rect && rect[3] != 0 && rect[2] > rect[0] && rect[3] > rect[1])
    dlg.setGeometry(rect[0], rect[1], rect[2] - rect[0], rect[3] - rect[1]);

  // Modal to no window of its own (it has no owner window): the program's windows stay unblocked
  // for the window system, and the dialog holds their input itself.
  dlg.setWindowModality(Qt::WindowModal);
  int answer = 0;
  {
    Dialog_Holds_Input held(dlg);
    answer = dlg.exec();
  }

  if (answer == QDialog::Accepted && !dlg.Chosen().empty()) {
    Copy_Out(fileName, KVU_PATH_BUFFER, dlg.Chosen());
    Last_Folder() = QFileInfo(QString::fromLocal8Bit(dlg.Chosen().c_str())).absolutePath();
    if (filterIndex) {
      int chosen = static_cast<int>(filters.indexOf(dlg.selectedNameFilter()));
      if (chosen >= 0) *filterIndex = chosen + 1;
    }
    if (password_fields) Copy_Out(password, KVU_PASSWORD_BUFFER, dlg.Password());
  } else if (cancelled) {
    *cancelled = 1;
  }
  if (QTreeView* list = dlg.List()) {
    if (sortColumn) *sortColumn = static_cast<std::int16_t>(list->header()->sortIndicatorSection());
    if (reverse) *reverse = list->header()->sortIndicatorOrder() == Qt::DescendingOrder ? 1 : 0;
  }
  if (peekShown) *peekShown = dlg.Peek_Shown() ? 1 : 0;
  if (viewMode) {
    bool details = dlg.viewMode() == QFileDialog::Detail;
    if (details != (mode == kViewDetails)) *viewMode = details ? kViewDetails : kViewList;
  }
  if (rect) {
    QRect g = dlg.geometry();
    rect[0] = g.left();
    rect[1] = g.top();
    rect[2] = g.right() + 1;
    rect[3] = g.bottom() + 1;
  }
  return 0;
}
