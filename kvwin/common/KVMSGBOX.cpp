#include "kvwin/common/KVMSGBOX.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/letter/KVLETLNK.h"
#include "kvwin/mainwindow/KVMDI.h"
#include "kvwin/startup/KVGLOBAL.h"

using basic::Int16;
using basic::Int32;

std::string gBoxText;
KV_PROGRAM_STATE(gBoxText);
std::string gBoxTitle;
KV_PROGRAM_STATE(gBoxTitle);
Int16 gBoxMessageNumber = 0;
KV_PROGRAM_STATE(gBoxMessageNumber);
float gBoxType = 0;
KV_PROGRAM_STATE(gBoxType);
Int16 gMessageAnswer = 0;
KV_PROGRAM_STATE(gMessageAnswer);
Int16 gMessageBoxUp = basic::False;
KV_PROGRAM_STATE(gMessageBoxUp);
basic::Array1<Int16> gSuppressedMessages{{1, 20}};
KV_PLAN_STATE(gSuppressedMessages);
Int16 gGridFocusGuard = basic::False;
KV_PROGRAM_STATE(gGridFocusGuard);

Int16 gDontRepeatPrintStyleMsg = basic::False;
KV_PROGRAM_STATE(gDontRepeatPrintStyleMsg);
Int16 gDontRepeatMsg241 = basic::False;
KV_PLAN_STATE(gDontRepeatMsg241);
Int16 gDontRepeatAnnualMsg = basic::False;
KV_PROGRAM_STATE(gDontRepeatAnnualMsg);
Int16 gDontRepeatActivityMsg = basic::False;
KV_PROGRAM_STATE(gDontRepeatActivityMsg);
Int16 gDontRepeatCapgains03Msg = basic::False;
KV_PROGRAM_STATE(gDontRepeatCapgains03Msg);
Int16 gDontRepeatWebupdateMsg = basic::False;
KV_PROGRAM_STATE(gDontRepeatWebupdateMsg);
Int16 gDontRepeatGradientMsg = basic::True;  // the settings default of Dont_Repeat_Gradient_Msg
KV_PROGRAM_STATE(gDontRepeatGradientMsg);
Int16 gDontRepeatMsg865 = basic::False;
KV_PLAN_STATE(gDontRepeatMsg865);
Int16 gDontRepeatMsg338 = basic::False;
KV_PLAN_STATE(gDontRepeatMsg338);

const char* const kSessionCaption[2] = {"Don't repeat this message during &this session.",
                                        "Don't repeat this message during &any session."};
const char* const kLinksCaption[2] = {"Keep links with colu&mns.", "Keep links with yea&r and case."};
const char* const kWorksheetCaption[2] = {"Go to Worksheet:  ", "Worksheet Title"};

namespace {

bool One_Of(Int16 n, std::initializer_list<int> list) {
  return std::find(list.begin(), list.end(), n) != list.end();
}

// A title that reads as a number ("37", " -12 ", "4.5").
bool Is_Numeric_Text(const std::string& text) {
  std::string t = basic::Trim(text);
  if (t.empty()) return false;
  size_t i = 0;
  if (t[0] == '-' || t[0] == '+') i = 1;
  bool digits = false, point = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') digits = true;
    else if (t[i] == '.' && !point) point = true;
    else return false;
  }
  return digits;
}

// The flag and settings key of each check box of a message (Dont_Repeat_Messages).
struct Dont_Repeat {
  Int16* first;
  Int16* second;
  const char* key;
};

Dont_Repeat Dont_Repeat_Of(Int16 n) {
  switch (n) {
    case 147: return {&gDontRepeatPrintStyleMsg, &gDontRepeatPrintStyleMsg, "Dont_Repeat_Print_Style_Msg"};
    case 241: return {&gDontRepeatMsg241, nullptr, nullptr};
    case 518: return {&gDontRepeatAnnualMsg, &gDontRepeatAnnualMsg, "Dont_Repeat_Annualization_Msg"};
    case 535: return {&gDontRepeatActivityMsg, &gDontRepeatActivityMsg, "Dont_Repeat_Indiv_Activity_Msg"};
    case 543: return {&gDontRepeatCapgains03Msg, &gDontRepeatCapgains03Msg, "Dont_Repeat_Capgains03_Msg"};
    case 559: return {nullptr, &gDontRepeatWebupdateMsg, "Dont_Repeat_Webupdate_Msg"};
    case 849: return {nullptr, &gDontRepeatGradientMsg, "Dont_Repeat_Gradient_Msg"};
    default: return {nullptr, nullptr, nullptr};
  }
}

}  // namespace

std::string This_Analysis_Caption(const std::string& caption) {
  std::string c = basic::Replace(caption, "session", "analysis");
  c = basic::Replace(c, "&", "");
  return "&" + c;
}

Message_Box_Plan Plan_Message_Box() {
  Message_Box_Plan p;
  const Int16 n = gBoxMessageNumber;
  const float abs_type = std::fabs(gBoxType);
  p.caption = gBoxTitle;
  p.body = gBoxText;
  p.startup_notice = n < 0 && gBoxType >= 0 && gOnlineMode && gMainLoading;

  // The kind of box.
  if (n >= 0 && abs_type != static_cast<float>(n)) {
    p.kind = bkPlain;
  } else if (n < 0 || One_Of(n, {147, 241, 518, 535, 543, 559, 849})) {
    p.kind = bkDontRepeat;
    p.option_caption[0] = kSessionCaption[0];
    p.option_caption[1] = kSessionCaption[1];
  } else if (One_Of(n, {255, 279, 280, 846})) {
    p.kind = bkLinks;
    p.option_caption[0] = kLinksCaption[0];
    p.option_caption[1] = kLinksCaption[1];
    p.help_context = n == 846 ? 12291 : 12277;
    if (n == 279 || n == 280) {
      p.option_selected = 1;
      std::string piece = "letter ";
      if (n == 280) {
        long from = basic::InStr(p.body, "contains ");
        long to = basic::InStr(p.body, "links.");
        piece.clear();
        if (from > 0 && to > from + 9) piece = basic::Mid(p.body, from + 9, to - from - 9);
      }
      p.option_caption[1] = "Delete all " + piece + "lin&ks.";
    }
    if (n == 846) {
      p.option_caption[0] = p.body;
      std::string rest;
      long hash = basic::InStr(p.body, "#");
      if (hash > 0) {
        long blank = basic::InStr(hash, p.body, " ");
        if (blank > 0) rest = basic::Mid(p.body, blank);
      }
      p.option_caption[1] = "Delete all Links" + rest;
      p.body.clear();
    }
  } else if (Is_Numeric_Text(gBoxTitle)) {
    p.kind = bkGoToWorksheet;
    p.option_caption[0] = kWorksheetCaption[0];
    p.go_to_worksheet = basic::CInt(basic::Val(gBoxTitle));
    p.caption = "Go To Worksheet";
    Int16 ws = static_cast<Int16>(std::abs(static_cast<int>(p.go_to_worksheet)));
    p.option_caption[1] = Ws_Title(ws);
  } else {
    p.kind = bkPlain;
  }

  // Rows of option controls.
  p.option_rows = (n > 0 && !One_Of(n, {241, 559, 849}) && (p.kind != bkGoToWorksheet || p.go_to_worksheet > 0)) ? 2 : 1;

  // A plain box with a negative type closes itself after that many seconds.
  if (p.kind == bkPlain) {
    double ms = std::min(65535.0, static_cast<double>(abs_type) * 1000.0);
    p.timer_ms = static_cast<Int32>(ms);
    if (p.timer_ms > 0) {
      p.layout = blNone;
      p.buttons = {{bbOK, "&OK"}};
    } else {
      p.layout = blCentred;
      p.buttons = {{bbOK, "&OK"}};
    }
    return p;
  }

  // Option controls.
  if (!p.startup_notice) p.option_visible[One_Of(n, {559, 849}) ? 1 : 0] = true;
  if (n >= 0 && n != 241) {
    if (p.kind == bkGoToWorksheet && p.go_to_worksheet > 0) {
      p.session_check_visible = true;
      p.session_check_caption = This_Analysis_Caption(kSessionCaption[0]);
    }
    if (!One_Of(n, {241, 559, 849})) p.option_visible[1] = true;
  }
  if (n == 241 || n < 0) p.option_caption[0] = This_Analysis_Caption(p.option_caption[0]);

  // Command buttons.
  if (p.kind == bkGoToWorksheet) {
    p.buttons = {{bbClose, "&Close"}};
    p.layout = blCentred;
    p.default_button = p.cancel_button = bbClose;
  } else if (n == 147) {
    p.buttons = {{bbOK, "&Style"}};
    p.width_from_caption = true;
  } else if (n < 0 || One_Of(n, {518, 535, 543, 849})) {
    p.buttons = {{bbOK, "&OK"}};
    p.width_from_caption = true;
  } else if (n == 241) {
    p.buttons = {{bbOK, "&Redesignate"}, {bbClose, "&Close"}};
    p.layout = blPair;
    p.button_width_text = "&Redesignate";
    p.cancel_button = bbClose;
  } else if (n == 279) {
    p.buttons = {{bbOK, "&OK"}, {bbHelp, "&Help"}};
    p.layout = blPair;
  } else if (One_Of(n, {255, 280, 846})) {
    if (gLinkRemapOnLoad == -1) {
      p.buttons = {{bbOK, "&OK"}, {bbHelp, "&Help"}};
      p.layout = blPairRemap;
    } else {
      p.buttons = {{bbOK, "&OK"}, {bbClose, "&Cancel"}, {bbHelp, "&Help"}};
      p.layout = blTriple;
      p.cancel_button = bbClose;
    }
  } else if (n == 559) {
    p.buttons = {{bbOK, "&Yes"}, {bbClose, "&No"}};
    p.layout = blPair;
    p.button_width_text = "&Yes";
    p.cancel_button = bbClose;
  } else {
    p.buttons = {{bbOK, "&OK"}};
  }
  return p;
}

Int16 Finish_Message_Box(const Message_Box_Plan& plan, Int16 answer, const Box_Choices& choices) {
  const Int16 n = gBoxMessageNumber;
  Box_Kind kind = choices.worksheet_clicked && plan.kind == bkGoToWorksheet ? bkWorksheetClicked : plan.kind;
  if (kind == bkWorksheetClicked) answer = ansNone;
  auto& ui = Message_Ui_Hooks();
  if (kind == bkDontRepeat && answer != ansNone) {
    Dont_Repeat d = Dont_Repeat_Of(n);
    if (choices.session_checked[0]) {
      if (d.first) *d.first = basic::True;
      if (n < 0) {
        for (long s = 1; s <= 20; ++s)
          if (gSuppressedMessages(s) == 0) {
            gSuppressedMessages(s) = n;
            break;
          }
      }
    } else if (choices.session_checked[1] && d.second) {
      *d.second = basic::True;
      if (ui.write_setting) ui.write_setting("Setup", d.key, "-1");
    }
  }
  if (kind == bkLinks && answer != ansCancel) {
    if (n == 846) {
      if (choices.option_selected == 1) answer = ansDeleteAll;
    } else {
      Int16 asked = n == 255 ? 0 : 1;
      answer = choices.option_selected == asked ? ansYes : ansNo;
    }
  }
  if (kind == bkGoToWorksheet || kind == bkWorksheetClicked) {
    if (choices.session_checked[0] && n == 865) gDontRepeatMsg865 = basic::True;
    if (kind == bkWorksheetClicked && ui.request_open_window)
      ui.request_open_window(static_cast<Int16>(std::abs(static_cast<int>(plan.go_to_worksheet))));
  }
  gMessageAnswer = answer;
  return answer;
}

Int16 Show_Message_Form(const std::string& text, const std::string& title, Int16 number, float type, Int16 modal) {
  if (gMessageBoxUp) return ansNone;
  if (number < 0) {
    for (long s = 1; s <= 20; ++s)
      if (gSuppressedMessages(s) == number) return ansNone;
    gGridFocusGuard = basic::True;
  }
  gMessageBoxUp = basic::True;
  gBoxText = text;
  gBoxTitle = title;
  gBoxMessageNumber = number;
  gBoxType = type;
  gMessageAnswer = ansNone;
  if (modal) ++gModalCount;
  auto& ui = Message_Ui_Hooks();
  try {
    if (ui.message_window) ui.message_window(modal != 0);
  } catch (const basic::RuntimeError& e) {
    if (modal) --gModalCount;
    gMessageBoxUp = basic::False;
    if (e.number() == basic::errOutOfMemory) {
      Busy_Cursor_Off();
      Show_Message(609, "");
    } else if (e.number() != 364) {
      Report_Runtime_Error(e);
    }
    return ansNone;
  }
  if (modal) --gModalCount;
  gMessageBoxUp = basic::False;
  Int16 answer = modal ? gMessageAnswer : static_cast<Int16>(ansNone);
  if (ui.do_events) ui.do_events();
  return answer;
}

void Reset_Analysis_Message_Flags() {
  gDontRepeatMsg241 = basic::False;
  gDontRepeatMsg865 = basic::False;
  gDontRepeatMsg338 = basic::False;
  gSuppressedMessages.ReDim({{1, 20}});
}

void Reset_Message_Box_State() {
  gBoxText.clear();
  gBoxTitle.clear();
  gBoxMessageNumber = 0;
  gBoxType = 0;
  gMessageAnswer = 0;
  gMessageBoxUp = basic::False;
  gGridFocusGuard = basic::False;
  gDontRepeatPrintStyleMsg = gDontRepeatAnnualMsg = gDontRepeatActivityMsg = basic::False;
  gDontRepeatCapgains03Msg = gDontRepeatWebupdateMsg = basic::False;
  gDontRepeatGradientMsg = basic::True;
  Reset_Analysis_Message_Flags();
}

std::vector<std::string> Wrap_Text_Lines(const std::string& text, long width,
                                         const std::function<long(const std::string&)>& measure) {
  std::string t = basic::Replace(text, "\r\n", "\n");
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= t.size()) {
    size_t lf = t.find('\n', start);
    std::string para = t.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
    // Break the paragraph at the last blank before the limit.
    while (true) {
      para = basic::Trim(para);
      if (para.empty() || measure(para) <= width) {
        lines.push_back(para);
        break;
      }
      size_t fit = 1;  // the longest prefix that fits (at least one character)
      while (fit < para.size() && measure(para.substr(0, fit + 1)) <= width) ++fit;
      size_t cut = para.rfind(' ', fit);
      if (cut == std::string::npos || cut == 0) cut = fit;
      lines.push_back(basic::Trim(para.substr(0, cut)));
      para = para.substr(cut);
    }
    if (lf == std::string::npos) break;
    start = lf + 1;
  }
  return lines;
}

std::vector<Text_Line> Message_Line_Breaks(const std::string& text, long width,
                                           const std::function<long(const std::string&)>& measure) {
  std::vector<Text_Line> lines;
  auto fits = [&](size_t from, size_t to) { return measure(text.substr(from, to - from)) <= width; };
  auto skip_blanks = [&](size_t at, size_t end) {
    while (at < end && text[at] == ' ') ++at;
    return at;
  };
  auto line = [&](size_t from, size_t to) {
    while (to > from && text[to - 1] == ' ') --to;
    lines.push_back({from, to - from});
  };
  using Span = std::pair<size_t, size_t>;
  auto has_slash = [&](const Span& w) { return text.find('/', w.first) < w.second; };
  // Breaks the paragraph [from, end) into lines.
  auto paragraph = [&](size_t from, size_t end) {
    std::vector<Span> words;
    for (size_t p = skip_blanks(from, end); p < end;) {
      size_t e = text.find(' ', p);
      if (e == std::string::npos || e > end) e = end;
      words.push_back({p, e});
      p = skip_blanks(e, end);
    }
    if (words.empty()) {
      lines.push_back({skip_blanks(from, end), 0});
      return;
    }
    // The units that go onto a line whole where they fit: words, and file paths, which may hold
    // blanks: a path runs from a word with a "/" to the last word with one before the next word
    // that starts with "/" (another path).
    std::vector<Span> units;
    for (size_t i = 0; i < words.size();) {
      size_t j = i;
      if (has_slash(words[i]))
        for (size_t k = i + 1; k < words.size() && text[words[k].first] != '/'; ++k)
          if (has_slash(words[k])) j = k;
      units.push_back({words[i].first, words[j].second});
      i = j + 1;
    }
    size_t s = units[0].first, line_end = s;
    bool filled = false;  // the line holds a unit already
    for (size_t u = 0; u < units.size();) {
      const auto [us, ue] = units[u];
      if (fits(s, ue)) {
        line_end = ue;
        filled = true;
        ++u;
        continue;
      }
      // A unit that fits on a line of its own goes whole onto the next line.
      if (filled && fits(us, ue)) {
        line(s, line_end);
        s = line_end = us;
        filled = false;
        continue;
      }
      // Too wide for any line: before its "/" nearest the limit on this line, or else at its
      // blank nearest it; with neither there it starts the next line, and a unit that starts its line with none breaks after
      // its last character that fits (one at least).
      size_t cut = std::string::npos;
      for (const char at : {'/', ' '}) {
        for (size_t q = us + 1; q < ue; ++q)
          if (text[q] == at && fits(s, q)) cut = q;
        if (cut != std::string::npos) break;
      }
      if (cut == std::string::npos && filled) {
        line(s, line_end);
        s = line_end = us;
        filled = false;
        continue;
      }
      if (cut == std::string::npos) {
        cut = us + 1;
        while (cut < ue && fits(s, cut + 1)) ++cut;
      }
      line(s, cut);
      s = line_end = units[u].first = skip_blanks(cut, ue);
      filled = false;
    }
    line(s, line_end);
  };
  size_t from = 0;
  while (true) {
    size_t lf = text.find('\n', from);
    const size_t stop = lf == std::string::npos ? text.size() : lf;
    const size_t end = stop > from && text[stop - 1] == '\r' ? stop - 1 : stop;
    paragraph(from, end);
    if (lf == std::string::npos) break;
    from = lf + 1;
  }
  return lines;
}
