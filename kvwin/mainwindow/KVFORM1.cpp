// Stand-in for the hidden message form.

#include "kvwin/mainwindow/KVFORM1.h"

basic::Array1<basic::Int16> gEventGuards{{1, 2}};

std::vector<std::tuple<basic::Int32, basic::Int32, basic::Int32>>& Posted_Form1_Messages() {
  static std::vector<std::tuple<basic::Int32, basic::Int32, basic::Int32>> posted;
  return posted;
}

void Post_Form1_Message(basic::Int32 message, basic::Int32 wparam, basic::Int32 lparam) {
  Posted_Form1_Messages().emplace_back(message, wparam, lparam);
}
