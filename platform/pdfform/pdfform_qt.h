#pragma once
// The form viewer control on the screen: the page shown, drawn at the zoom, with an editor over
// each field of the page. Typing is handed to the viewer model (pdfform.h) at the end of each
// edit; the model's changes are shown at once.

#include <QScrollArea>

#include <map>
#include <string>

#include "platform/pdfform/pdfform.h"

class QWidget;

namespace pdfform {

class Form_View : public QScrollArea {
  Q_OBJECT
 public:
  explicit Form_View(Viewer& viewer, QWidget* parent = nullptr);
  ~Form_View() override;
  Viewer& viewer() { return viewer_; }
  // The editor of a field on the page shown (tests and the windows' focus), null when none.
  QWidget* Editor(const std::string& key) const;
  // Fits the page to the visible area or its width, with the viewport's size.
  void Fit_Visible();
  void Fit_Width();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 signals:
  // The control got the focus from outside it (on itself or on one of its fields).
  void gotFocus();

 private:
  void Sync();
  void Build_Editors();
  void Focus_Changed(QWidget* old, QWidget* now);
  double Scale() const;

  Viewer& viewer_;
  QWidget* page_ = nullptr;
  std::map<std::string, QWidget*> editors_;
  int built_page_ = -1;
  const Document* built_doc_ = nullptr;
  size_t built_fields_ = 0;
};

}  // namespace pdfform
