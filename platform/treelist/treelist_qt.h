#pragma once
// The tree list on screen: a QTreeWidget that draws a tlist::Tree_List and turns the user's
// clicks and keys into the model's calls and events. Each item shows its state picture and its
// print-mark picture side by side before its text; a press on the print-mark picture is the
// print-mark click.

#include <QTreeWidget>

#include "platform/treelist/treelist.h"

namespace tlist {

class Tree_List_View : public QTreeWidget {
 public:
  explicit Tree_List_View(Tree_List& model, QWidget* parent = nullptr);
  ~Tree_List_View() override;
  Tree_List& Model() { return model_; }
  // Draws the model again (the model calls it after each change while its redraw is on).
  void Sync();
  // The picture of a picture name ("Open_Img", "Active_Pic", ...), 13 pixels square.
  static QPixmap Picture(const std::string& name);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  // Tab reaches the list's key handler before it moves the focus on.
  bool event(QEvent* e) override;

 private:
  int index_of(QTreeWidgetItem* item) const;
  bool on_print_mark(QTreeWidgetItem* item, const QPoint& pos) const;
  Tree_List& model_;
  std::vector<QTreeWidgetItem*> items_;
  bool syncing_ = false;
};

}  // namespace tlist
