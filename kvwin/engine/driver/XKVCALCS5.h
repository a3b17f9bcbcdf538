#pragma once
// The calculation message queue and the column checks. Engine steps never show a message: they
// queue its number with STACK_MESG, the conflict fixer queues the rows it changed, and the window
// that started the calculation shows the queue afterwards with Show_Calc_Messages.

#include <string>

#include "platform/basic/basic.h"

using basic::Int16;

// The queue: slots 1-10 message numbers (each once, in the order first queued; -1 in slot 10 when
// more distinct numbers came than fit), slots 11-20 rows changed by the conflict fixer.
extern basic::Array1<Int16> gCalcMessages;      // (1-20)
extern Int16 gCalcMessageCount;                 // distinct numbers queued (above 10 after an overflow)
extern Int16 gConflictRowCount;                 // last conflict slot used; 10 = none
extern basic::Array1<Int16> gKeptCalcMessages;  // (1-20) numbers kept by the retrieve driver
extern Int16 gPlanTouched;                      // the user has worked on the plan

// The window that started a calculation, as Show_Calc_Messages sees it.
class Calc_Message_Window {
 public:
  virtual ~Calc_Message_Window() = default;
  // The window's tag: the worksheet number for worksheet windows.
  virtual std::string Tag() const = 0;
  // The text of the caption cell (grid column 1) of data row `row`; the grid's current cell is
  // left where it was.
  virtual std::string Caption_Cell_Text(Int16 row) = 0;
  // Reloads the window's grid from the cell store.
  virtual void Reload_Grid() = 0;
};

// Queues a message number unless it is queued already.
void STACK_MESG(const Int16& code);
// Leaves from..to when the case must be calculated (a column of it changed, or an annualization or
// minor-child analysis); otherwise from := to + 1.
void VERIFY_COLUMNS(Int16& from, Int16& to);
// Resolves conflicting entries of the working worksheet, case by case or over the specification years.
void CONFLICT();
// Shows and clears the queue (window may be null: no worksheet window).
void Show_Calc_Messages(Calc_Message_Window* window);
// Empties all twenty slots.
void Clear_Calc_Messages();
