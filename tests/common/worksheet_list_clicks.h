#pragma once
// The worksheet list as a user works it in a run of the whole program: a double-click on a
// worksheet's entry.

#include <QApplication>
#include <QTest>
#include <QTreeWidgetItem>

#include "kvwin/mainwindow/KVSHELL_qt.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "platform/treelist/treelist_qt.h"

namespace kvtest {

// A double-click on the worksheet's entry in the worksheet list; false when it has none.
inline bool Open_From_Worksheet_List(basic::Int16 worksheet) {
  tlist::Tree_List& list = Current_Ws_List();
  basic::Int32 entry = -1;
  for (basic::Int32 i = 0; i < list.Count(); ++i)
    if (list.At(i).Data == worksheet) entry = i;
  if (entry < 0) return false;
  list.Set_Current(entry);
  tlist::Tree_List_View& view = *Main_Window_Shell()->Select_Ws_Tls[0];
  QTreeWidgetItem* item = view.currentItem();
  if (!item) return false;
  view.scrollToItem(item);
  view.setFocus();
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.visualItemRect(item).center());
  for (int i = 0; i < 20; ++i) QTest::qWait(25);
  return true;
}

}  // namespace kvtest
