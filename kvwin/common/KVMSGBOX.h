#pragma once
// The program's own message box: the state Show_Message_Form hands to the box window, the choice
// of what the box offers (don't-repeat check boxes, link options, a go-to-worksheet link, a timer
// that closes it), and what its close records. The window (Message_Frm) lays the plan out and
// reports the user's choices back through Finish_Message_Box.

#include <functional>
#include <string>
#include <vector>

#include "platform/basic/basic.h"

// Inputs and output of the box window.
extern std::string gBoxText;          // the body, markers filled (message 846 empties it)
extern std::string gBoxTitle;         // the title line; a numeric title makes a go-to-worksheet box
extern basic::Int16 gBoxMessageNumber;  // negative: may be suppressed for the rest of the analysis
extern float gBoxType;                // the type handed over by Show_Message
extern basic::Int16 gMessageAnswer;   // the answer
extern basic::Int16 gMessageBoxUp;    // True while a box is up
extern basic::Array1<basic::Int16> gSuppressedMessages;  // 1-20: negative numbers not to show again
extern basic::Int16 gGridFocusGuard;  // the worksheet grid ignores its next gain of focus

// The flags the don't-repeat check boxes set. The settings load reads the same flags from the
// [Setup] keys that the second check box writes.
extern basic::Int16 gDontRepeatPrintStyleMsg;   // 147, Dont_Repeat_Print_Style_Msg
extern basic::Int16 gDontRepeatMsg241;          // 241, this analysis
extern basic::Int16 gDontRepeatAnnualMsg;       // 518, Dont_Repeat_Annualization_Msg
extern basic::Int16 gDontRepeatActivityMsg;     // 535, Dont_Repeat_Indiv_Activity_Msg
extern basic::Int16 gDontRepeatCapgains03Msg;   // 543, Dont_Repeat_Capgains03_Msg
extern basic::Int16 gDontRepeatWebupdateMsg;    // 559, Dont_Repeat_Webupdate_Msg
extern basic::Int16 gDontRepeatGradientMsg;     // 849, Dont_Repeat_Gradient_Msg
extern basic::Int16 gDontRepeatMsg865;          // 865, this analysis
extern basic::Int16 gDontRepeatMsg338;          // 338, this analysis (set by the code that shows it)

// Kinds of box (mBoxKind).
enum Box_Kind : basic::Int16 {
  bkWorksheetClicked = -2, bkDontRepeat = -1, bkPlain = 0, bkLinks = 1, bkGoToWorksheet = 2
};

enum Box_Button : basic::Int16 { bbOK = 0, bbClose = 1, bbHelp = 2 };

// How the buttons are laid out along the bottom.
enum Button_Layout : basic::Int16 {
  blNone,         // the timer closes the box: OK sits outside the visible area
  blCentred,      // one button, centred
  blPair,         // two buttons: ((SW - 2W) - V/2) / 2, then V/2 between
  blTriple,       // three buttons: (SW - 3W - V) / 2, then V/2 between
  blPairRemap     // two buttons while a plan is read: (SW - 2W - V) / 2, then V/2 between
};

struct Box_Button_Plan {
  Box_Button id;
  std::string caption;
};

// What the window shows for the current box state.
struct Message_Box_Plan {
  Box_Kind kind = bkPlain;
  std::string caption;            // the window's caption
  std::string body;               // the text to wrap and show; empty hides the text area
  basic::Int16 go_to_worksheet = 0;
  basic::Int32 timer_ms = 0;      // above 0: the box closes itself after that time
  basic::Int16 help_context = 0;
  bool startup_notice = false;    // an online start-up notice: no check box
  // Option controls 0 and 1 of the kind (check boxes, option buttons or labels).
  std::string option_caption[2];
  bool option_visible[2] = {false, false};
  basic::Int16 option_selected = -1;  // option buttons: the one selected when the box opens
  basic::Int16 option_rows = 1;       // R
  bool session_check_visible = false; // kind 2: Session_Chk(0) on the second row
  std::string session_check_caption;  // its caption then
  // Command buttons, left to right; the width text is what each button's width is measured on
  // ("Cancel" for the standard width).
  std::vector<Box_Button_Plan> buttons;
  Button_Layout layout = blCentred;
  std::string button_width_text = "Cancel";
  bool width_from_caption = false;    // each button as wide as its own caption (+ V)
  Box_Button default_button = bbOK;
  Box_Button cancel_button = bbOK;
};

// Design captions of the window's controls.
extern const char* const kSessionCaption[2];
extern const char* const kLinksCaption[2];
extern const char* const kWorksheetCaption[2];

// The plan for the box state in gBoxText, gBoxTitle, gBoxMessageNumber and gBoxType. The worksheet
// title of a go-to-worksheet box comes from Ws_Title.
Message_Box_Plan Plan_Message_Box();
// "Don't repeat this message during &this session." reads "&Don't repeat this message during this
// analysis." for a box that suppresses the message for the rest of the analysis.
std::string This_Analysis_Caption(const std::string& caption);

// The user's choices when the box closes.
struct Box_Choices {
  bool session_checked[2] = {false, false};
  basic::Int16 option_selected = -1;  // option buttons
  bool worksheet_clicked = false;     // the worksheet title of a go-to-worksheet box
};
// Records the check boxes and options (flags, settings keys, suppressed messages, the worksheet to
// open) and returns the final answer of a box that closed with `answer`.
basic::Int16 Finish_Message_Box(const Message_Box_Plan& plan, basic::Int16 answer, const Box_Choices& choices);

// Shows the program's own box and returns its answer. A second box while one is up, and a negative
// number already suppressed, answer 0 without showing anything.
basic::Int16 Show_Message_Form(const std::string& text, const std::string& title, basic::Int16 number,
                               float type, basic::Int16 modal);

// The plan-state reset's part: the flags that last for one analysis (241, 865, the suppressed
// messages).
void Reset_Analysis_Message_Flags();
// Back to the state before start-up (tests).
void Reset_Message_Box_State();

// Splits a text into lines no wider than `width` as `measure` measures them: CR LF and LF start new
// lines, a line breaks at its last blank before the limit (inside a word too long for a line), and
// each line is trimmed of blanks.
std::vector<std::string> Wrap_Text_Lines(const std::string& text, long width,
                                         const std::function<long(const std::string&)>& measure);

// One line of a text laid out in a box: `length` bytes of the text from `start`.
struct Text_Line {
  size_t start = 0;
  size_t length = 0;
  bool operator==(const Text_Line&) const = default;
};
// Where the lines of a message break in a box that shows its text unchanged (the standard box):
// CR LF and LF start new lines; a line breaks at its last blank before the limit, but a file path
// (from a word with a "/" to the last such word before another path, blanks and all) goes whole
// onto the next line when it fits there; a path or word too wide for a line of its own breaks
// before its "/" nearest the limit, or else at its blank nearest it (on the line where it starts,
// or else on the next), and one without such a place after its last character that fits. The blanks at a break belong to
// neither line.
std::vector<Text_Line> Message_Line_Breaks(const std::string& text, long width,
                                           const std::function<long(const std::string&)>& measure);
