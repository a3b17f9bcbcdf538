#pragma once
// The hidden message form of the main window (Form1): private messages posted to it are acted on
// after the current event: 1034 opens the window whose number it carries and 1035 shows the message
// whose number it carries, both only while the program is idle (a request that finds it busy is
// dropped); 1036 has the integration library report its automatic-backup error, with the value the
// library posted. The posts wait in a list and the main window asks for their delivery once the
// current event has ended. A client file path handed over into its text box is opened, or kept
// until the program is free.

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/basic/basic.h"

constexpr basic::Int32 kForm1OpenWindow = 1034;
constexpr basic::Int32 kForm1ShowMessage = 1035;
constexpr basic::Int32 kForm1BackupError = 1036;

void Post_Form1_Message(basic::Int32 message, basic::Int32 wparam, basic::Int32 lparam);
std::vector<std::tuple<basic::Int32, basic::Int32, basic::Int32>>& Posted_Form1_Messages();
// Called after each post: the main window schedules Deliver_Form1_Messages after the event.
std::function<void()>& Form1_Post_Hook();
// Acts on the waiting posts in their order.
void Deliver_Form1_Messages();
// Whether a posted request may run now: the program has started, no modal window, print dialog,
// print preview, activities or analyzer window is open, no state specification is being edited,
// and (for a request, not for the activation refresh) the first worksheet window shows and no
// client file is being read.
bool Form1_Idle(bool request);
// The activation refresh: when the program is activated again while the watch window shows and the
// program is otherwise idle, the active worksheet window keeps its selected block and its active
// cell is prepared again. Returns whether it ran.
bool Form1_Activation_Refresh();
// The program became the active application: the activation refresh, then the request that a
// second start left in the settings' hand-over slot (a worksheet to open, or a client file), taken
// whether or not the refresh ran. While the program starts, its start-up takes the slot itself.
void Form1_Activated();
// The Help button of the common dialogs (the printer setup): the hidden form opens their one help
// topic.
constexpr basic::Int16 kCommonDialogHelpTopic = 12128;
void Common_Dialog_Help();
// Two event guards; the first is set while the recalculation request shows message 241.
extern basic::Array1<basic::Int16> gEventGuards;  // (1-2)

// A client file path poked into Text1: checked, then opened now (after the question to save the
// open plan) when the program is free, else kept in gPendingFile (message 617 unless the main
// window is still loading). A bad name or a file that cannot be opened is told in a box.
void Open_Poked_File(const std::string& path);
// Whether the program is free to open a file now (no modal window, no special mode or window).
std::function<bool()>& Program_Free_Test();
