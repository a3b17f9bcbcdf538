#pragma once
// In the running program on the sample plan: the 2016 taxable income of the first case (the
// federal main worksheet's row 10) copied with its link by Ctrl+C in the worksheet's grid, as the
// preparer copies a figure to paste it into the letter.
#include <QTest>
#include <stdexcept>

#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/worksheet/Worksheet_Frm.h"

namespace kvtest {

inline void Copy_Sample_Taxable_Income_2016() {
  Worksheet_Frm* ws = Worksheet_Frm_Of(1);
  if (!ws) throw std::runtime_error("no main worksheet");
  ws->activateWindow();
  ws->Spread->setFocus();
  gGoToExactCell = -1;
  basic::Int16 row = 10, column = 1;
  Go_To_Cell(row, column);
  QTest::keyClick(ws->Spread, Qt::Key_C, Qt::ControlModifier);
  QTest::qWait(50);
}

}  // namespace kvtest
