// The letter window's format toolbar: the font and size boxes, the style, alignment and indent
// buttons; and the bars' entry points that the letter window calls.
#include "kvwin/letter/KVLETBAR_qt.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <memory>

#include "kvwin/common/KVERROR.h"
#include "kvwin/letter/KVLETPAR.h"
#include "kvwin/letter/KVLETRUL_qt.h"
#include "kvwin/mainwindow/KVFORM1.h"
#include "platform/forms/forms_qt.h"
#include "platform/printer/printer.h"

namespace {

constexpr int kButton = 23;  // 345 twips

// An icon of four lines laid out as the alignment, or with an arrow for the indent buttons.
QIcon Lines_Icon(int align, int arrow = 0) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(Qt::black);
  const int widths[4] = {12, 8, 12, 6};
  for (int i = 0; i < 4; ++i) {
    const int w = align == 3 ? 12 : widths[i];
    const int x = align == 0 || align == 3 ? 2 : align == 1 ? 14 - w : 8 - w / 2;
    p.drawLine(x, 3 + i * 3, x + w, 3 + i * 3);
  }
  if (arrow != 0) {
    // arrow: -1 left, 1 right, drawn over the left (align 0) or right end.
    const int ax = align == 0 ? 3 : 12, d = arrow;
    p.setPen(QPen(Qt::darkBlue, 2));
    p.drawLine(ax - 2 * d, 8, ax + 2 * d, 8);
    p.drawLine(ax + 2 * d, 8, ax, 6);
    p.drawLine(ax + 2 * d, 8, ax, 10);
  }
  return QIcon(pm);
}

class Format_Bar : public QObject {
 public:
  Format_Bar(QWidget* panel, const Letter_Bar_Context& context) : panel_(panel), context_(context) {
    auto* layout = qobject_cast<QHBoxLayout*>(panel->layout());
    if (!layout) layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);

    // The font box: the printer's and the screen's fonts, each once. The printer's are the faces
    // letters are written in (Arial, Times New Roman, Courier New), which the screen shows through
    // their metric twins under other names.
    std::vector<std::string> names;
    for (const QString& f : QFontDatabase::families()) names.push_back(forms::To_1252(f));
    fonts_ = Letter_Font_List(printer::Printer_Fonts(), names);
    Font_Cmb = new QComboBox(panel);
    Font_Cmb->setObjectName("Font_Cmb");
    Font_Cmb->setEditable(true);
    Font_Cmb->setInsertPolicy(QComboBox::NoInsert);
    Font_Cmb->setToolTip("Font");
    for (const auto& f : fonts_) Font_Cmb->addItem(forms::From_1252(f));
    Font_Cmb->setFixedWidth(98);
    layout->addWidget(Font_Cmb);
    Size_Cmb = new QComboBox(panel);
    Size_Cmb->setObjectName("Size_Cmb");
    Size_Cmb->setEditable(true);
    Size_Cmb->setInsertPolicy(QComboBox::NoInsert);
    Size_Cmb->setToolTip("Font Size");
    for (const auto& s : Letter_Size_List()) Size_Cmb->addItem(QString::fromStdString(s));
    Size_Cmb->setFixedWidth(48);
    layout->addWidget(Size_Cmb);
    // The focus and the keys reach the combo boxes; their line edits see keys sent to them alone.
    for (QComboBox* box : {Font_Cmb.data(), Size_Cmb.data()}) {
      box->installEventFilter(this);
      box->lineEdit()->installEventFilter(this);
    }
    QObject::connect(Font_Cmb, &QComboBox::activated, Font_Cmb, [this](int) { Guard_Entry([this] { Font_Click(); }); });
    QObject::connect(Size_Cmb, &QComboBox::activated, Size_Cmb, [this](int) { Guard_Entry([this] { Size_Apply(true); }); });

    static const char* kStyles[3] = {"Bold", "Italic", "Underline"};
    for (int i = 0; i < 3; ++i) {
      auto* b = Button(layout, QString("Font_Rib(%1)").arg(i), kStyles[i], true);
      b->setText(QString(kStyles[i][0]));
      QFont f = b->font();
      f.setBold(i == 0);
      f.setItalic(i == 1);
      f.setUnderline(i == 2);
      b->setFont(f);
      QObject::connect(b, &QToolButton::toggled, b, [this, i](bool down) {
        Guard_Entry([&] {
          if (richtext::Editor* e = Editor(); e && gEventGuards(1) == 0) {
            Apply_Font_Style(*e, i, down);
            Changed();
          }
        });
      });
      Font_Rib[i] = b;
    }
    layout->addSpacing(10);
    static const char* kAligns[4] = {"Align Left", "Align Right", "Center", "Justify"};
    static const int kLook[4] = {0, 1, 2, 3};
    auto* group = new QButtonGroup(panel);
    group->setExclusive(true);
    for (int i = 0; i < 4; ++i) {
      auto* b = Button(layout, QString("Align_Rib(%1)").arg(i), kAligns[i], true);
      b->setIcon(Lines_Icon(kLook[i]));
      group->addButton(b, i);
      QObject::connect(b, &QToolButton::toggled, b, [this, i](bool down) {
        Guard_Entry([&] {
          if (richtext::Editor* e = Editor()) {
            Align_Paragraphs(*e, i, down, Letter_Ruler_State().bracket);
            if (down && gEventGuards(1) == 0) Changed();
          }
        });
      });
      Align_Rib[i] = b;
    }
    layout->addSpacing(10);
    static const char* kIndents[4] = {"Decrease Left Indent", "Increase Left Indent", "Decrease Right Indent",
                                      "Increase Right Indent"};
    for (int i = 0; i < 4; ++i) {
      auto* b = Button(layout, QString("Indent_But(%1)").arg(i), kIndents[i], false);
      b->setIcon(Lines_Icon(i < 2 ? 0 : 1, i % 2 == 0 ? (i < 2 ? -1 : 1) : (i < 2 ? 1 : -1)));
      QObject::connect(b, &QToolButton::clicked, b, [this, i] { Guard_Entry([&] { Indent_Click(i); }); });
      Indent_But[i] = b;
    }
    layout->addStretch(1);
  }

  ~Format_Bar() override {
    // A box that has the focus loses it as it goes; that is no leaving of the box to apply.
    for (QComboBox* box : {Font_Cmb.data(), Size_Cmb.data()}) {
      if (!box) continue;
      box->removeEventFilter(this);
      if (box->lineEdit()) box->lineEdit()->removeEventFilter(this);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Font_Cmb, Size_Cmb}) delete w;
    for (auto& b : Font_Rib) delete b.data();
    for (auto& b : Align_Rib) delete b.data();
    for (auto& b : Indent_But) delete b.data();
  }

  QPointer<QComboBox> Font_Cmb, Size_Cmb;
  QPointer<QToolButton> Font_Rib[3], Align_Rib[4], Indent_But[4];

  // E. The bar from the selection.
  void Update() {
    richtext::Editor* e = Editor();
    if (!e) return;
    gEventGuards(1) = basic::True;
    const Format_Bar_State s = Letter_Format_Bar_State(*e, fonts_);
    // A box the preparer is typing into keeps the typing: leaving it applies what was typed.
    if (!Font_Cmb->lineEdit()->hasFocus()) {
      Font_Cmb->setCurrentIndex(s.font_index);
      if (s.font_index < 0) Font_Cmb->setEditText("");
      Show_Name_From_Start();
    }
    if (!Size_Cmb->lineEdit()->hasFocus()) Size_Cmb->setEditText(QString::fromStdString(s.size_text));
    const int styles[3] = {s.bold, s.italic, s.under};
    for (int i = 0; i < 3; ++i)
      if (styles[i] >= -1) Font_Rib[i]->setChecked(styles[i] != 0);
    if (s.align >= 0 && s.align <= 3) Align_Rib[s.align]->setChecked(true);
    gEventGuards(1) = basic::False;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* ev) override {
    bool swallow = false;
    Guard_Entry([&] {
      const bool font_box = Font_Cmb && (watched == Font_Cmb->lineEdit() || watched == Font_Cmb);
      if (ev->type() == QEvent::FocusOut) {
        // The box's own list opening is no leaving of the box.
        if (static_cast<QFocusEvent*>(ev)->reason() == Qt::PopupFocusReason) return;
        font_box ? Font_Leave() : Size_Apply(false);
        return;
      }
      // The keys typed into a box reach the box, which has the focus and hands them on to its
      // text without passing its filters again; a key sent to the text itself comes here once too.
      if (ev->type() != QEvent::KeyPress) return;
      auto* key = static_cast<QKeyEvent*>(ev);
      const int code = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ? 13
                       : key->key() == Qt::Key_Backspace                           ? 8
                       : key->text().size() == 1                                   ? key->text()[0].unicode()
                                                                                   : -1;
      if (code < 0) return;  // keys that type no character pass
      if (font_box) {
        if (code == 13) {
          swallow = true;
          Focus_Editor();
        }
        return;
      }
      QLineEdit* line = Size_Cmb->lineEdit();
      const std::string text = line->text().toStdString();
      const int sel_start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
      const int sel_length = static_cast<int>(line->selectedText().size());
      const Size_Key_Effect effect = Size_Box_Key(text, sel_start, sel_length, code);
      if (effect.cut_to_first) {
        line->setText(line->text().left(1));
        line->setCursorPosition(1);
      }
      swallow = effect.swallow;
      if (effect.focus_editor) Focus_Editor();
    });
    return swallow;
  }

 private:
  QToolButton* Button(QHBoxLayout* layout, const QString& name, const char* tip, bool two_state) {
    auto* b = new QToolButton(panel_);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setCheckable(two_state);
    b->setFixedSize(kButton, kButton);
    b->setFocusPolicy(Qt::NoFocus);  // the buttons hand keys and focus back to the editor
    b->setAutoRaise(true);
    layout->addWidget(b);
    return b;
  }

  // A name longer than the box shows its beginning ("Times New Ro"), not its end.
  void Show_Name_From_Start() { Font_Cmb->lineEdit()->setCursorPosition(0); }

  richtext::Editor* Editor() const { return context_.active_editor ? context_.active_editor() : nullptr; }
  void Changed() {
    if (context_.editor_changed) context_.editor_changed();
  }
  void Focus_Editor() {
    if (context_.focus_editor) context_.focus_editor();
  }

  // A.1
  void Font_Click() {
    richtext::Editor* e = Editor();
    const std::string text = forms::To_1252(Font_Cmb->currentText());
    if (!e || text.empty() || gEventGuards(1) != 0) return;
    Apply_Font_Name(*e, text);
    Changed();
  }

  // A.3
  void Font_Leave() {
    richtext::Editor* e = Editor();
    if (!e) return;
    const std::string typed = forms::To_1252(Font_Cmb->currentText());
    const int i = Font_Box_Leave_Entry(fonts_, typed, Read_Selection_Char_Format(*e).name);
    Font_Cmb->setCurrentIndex(i);
    Font_Cmb->setEditText(i >= 0 ? forms::From_1252(fonts_[i]) : QString());
    Show_Name_From_Start();
    if (i >= 0) {
      Apply_Font_Name(*e, fonts_[i]);
      Changed();
    }
  }

  // B.1 (click true: a list choice, which the guard holds back; false: the box is left).
  void Size_Apply(bool click) {
    richtext::Editor* e = Editor();
    const int s = Size_Box_Value(Size_Cmb->currentText().toStdString());
    Size_Cmb->setEditText(QString::number(s));
    if (!e || s <= 0 || (click && gEventGuards(1) != 0)) return;
    Apply_Font_Size(*e, s);
    Changed();
  }

  // D. The indent buttons.
  void Indent_Click(int i) {
    richtext::Editor* e = Editor();
    if (!e) return;
    Step_Indent(*e, i, Letter_Ruler_State().bracket);
    Place_Ruler_Marks();
    Changed();
    Focus_Editor();
  }

  QPointer<QWidget> panel_;
  Letter_Bar_Context context_;
  std::vector<std::string> fonts_;
};

std::unique_ptr<Format_Bar>& Format_Bar_Instance() {
  static std::unique_ptr<Format_Bar> bar;
  return bar;
}

}  // namespace

void Attach_Letter_Format_Bar(QWidget* panel, const Letter_Bar_Context& context) {
  Format_Bar_Instance() = std::make_unique<Format_Bar>(panel, context);
  Format_Bar_Instance()->Update();
}

void Attach_Letter_Ruler(QWidget* panel, const Letter_Bar_Context& context) { Attach_Ruler_Widgets(panel, context); }

void Refresh_Letter_Bars() {
  if (Format_Bar_Instance()) Format_Bar_Instance()->Update();
  Redraw_Letter_Ruler();
}

void Detach_Letter_Bars() {
  Cancel_Ruler_Drag();
  Format_Bar_Instance().reset();
  Detach_Ruler_Widgets();
}
