// The letter editor the window's commands and dialogs act on.
#include "kvwin/letter/KVLETDLG.h"

std::function<richtext::Editor*()>& Active_Letter_Editor_Source() {
  static std::function<richtext::Editor*()> source;
  return source;
}

richtext::Editor* Active_Letter_Editor() {
  const auto& source = Active_Letter_Editor_Source();
  return source ? source() : nullptr;
}

std::function<void()>& Letter_Links_Dialog_Opener() {
  static std::function<void()> opener;
  return opener;
}
