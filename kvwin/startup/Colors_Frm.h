#pragma once
// The colour options dialog (Options, Colors): areas, presets, the palette, the underline,
// gradient and row-height options and a preview drawn like a worksheet, over the rules of
// KVCOLORS.

#include <QDialog>

#include "kvwin/startup/KVCOLORS.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTableWidget;
class QToolButton;

class Colors_Frm : public QDialog {
  Q_OBJECT

 public:
  explicit Colors_Frm(QWidget* parent = nullptr);
  QListWidget* Area_Lst = nullptr;
  QListWidget* Preset_Lst = nullptr;
  QCheckBox* Underlines_Chk = nullptr;
  QCheckBox* Gradient_Chk = nullptr;
  QScrollBar* Row_Height_HScrl = nullptr;
  QTableWidget* Worksht_Spr = nullptr;
  QGroupBox* Colors_Fra = nullptr;
  QToolButton* Color_Pic[16] = {};
  QPushButton* Apply_But = nullptr;
  QPushButton* Cancel_But = nullptr;
  QPushButton* Help_But = nullptr;
  QPushButton* Save_But = nullptr;
  Colors_Rules rules;
  // The preview items' data that their drawing takes (colours as RGB values; none where the cell
  // draws no such part).
  static constexpr int kGradientTopRole = Qt::UserRole + 1;
  static constexpr int kGradientBottomRole = Qt::UserRole + 2;
  static constexpr int kBorderRole = Qt::UserRole + 3;
  static constexpr int kUnderlineRole = Qt::UserRole + 4;

 protected:
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;  // arrow keys on the palette

 private:
  void Show_Rules();
  void Paint_Preview();
  bool updating_ = false;
};

void Show_Colors_Dialog(QWidget* owner);
