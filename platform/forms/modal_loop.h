#pragma once
// The input of a modal window's own event loop. A modal dialog shown from the handler of an input
// event (a menu command, a key) runs its loop inside that handler's input scope, so keys its own
// handlers send (Send_Keys) would wait for the outer handler to return, that is for the dialog to
// close. While this scope lives the keys sent go on as they do at the top level; keys queued
// before it wait until it ends, and keys the dialog left undelivered are dropped with it.

#include <vector>

#include "platform/forms/forms.h"

namespace forms {

class Modal_Loop_Scope {
 public:
  Modal_Loop_Scope();
  ~Modal_Loop_Scope();
  Modal_Loop_Scope(const Modal_Loop_Scope&) = delete;
  Modal_Loop_Scope& operator=(const Modal_Loop_Scope&) = delete;

 private:
  int depth_;
  bool draining_;
  std::vector<Key_Stroke> earlier_;
};

}  // namespace forms
