// The one text-wrapping routine.
#include "kvwin/print/KVWRAP.h"

#include "kvwin/common/KVERROR.h"
#include "kvwin/print/KVDEVIO.h"

using basic::Int16;
using basic::Int32;

namespace {
std::string Trim_Blanks(const std::string& s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  const std::size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}
}  // namespace

Int16 Word_Wrap(std::string text, std::vector<std::string>& lines, Int32 width, const Text_Measure_Fn& window,
                Int16 fill) {
  try {
    // 1. The measure: the window's, else the current output device's.
    auto measure = [&](const std::string& piece) -> double {
      if (window) return window(piece);
      return Output_Text_Width(piece);
    };
    // 2. Line ends become single line feeds.
    std::string joined;
    joined.reserve(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
      if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n') continue;
      joined += text[k];
    }
    text.swap(joined);
    // 3.
    lines.clear();
    const long n = static_cast<long>(text.size());
    long start = 1;
    long brk = 0;
    int count = 0;
    auto at = [&](long i) { return text[static_cast<std::size_t>(i - 1)]; };
    auto span = [&](long from, long to) {
      return to < from ? std::string() : text.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
    };
    // 4.
    for (long i = 1; i <= n; ++i) {
      const char c = at(i);
      if (c == ' ' || c == '\n') brk = i;
      std::string piece = span(start, i);
      piece.erase(0, piece.find_first_not_of(' ') == std::string::npos ? piece.size() : piece.find_first_not_of(' '));
      const double w = measure(piece);
      if ((w > width && !piece.empty()) || i == n || c == '\n') {
        const bool over = w > width && !piece.empty();
        std::string line;
        if (!over) {
          line = span(start, i);
          start = i;
        } else if (brk > 0 && !Trim_Blanks(span(start, brk - 1)).empty()) {
          // Cut at the last blank or line feed; the next line begins there. A break with only blanks
          // before it (two blanks at the place a line was cut, "end.  Next") is no place to cut: the
          // line would print empty in the middle of a paragraph, where the user typed no line feed.
          // The word is then cut where it stops fitting, as when there is no break at all.
          i = brk;
          line = span(start, i - 1);
          start = i;
          if (i == n) i = i - 1;
        } else if (!Trim_Blanks(span(start, i - 1)).empty()) {
          // No break: the character that did not fit begins the next line.
          line = span(start, i - 1);
          start = i;
          if (i == n) i = i - 1;
        } else {
          // Nothing fits before it: a character wider than the whole width takes a line of its
          // own, so that a width narrower than one character gives one character a line.
          line = span(start, i);
          start = i + 1;
        }
        brk = 0;
        count = basic::I16(count + 1);
        if (fill) {
          std::string clean;
          for (char ch : line)
            if (ch != '\n') clean += ch;
          if (lines.empty()) lines.emplace_back();
          lines.push_back(Trim_Blanks(clean));
        }
      }
    }
    // 5.
    if (n == 0) {
      count = 1;
      if (fill) lines = {std::string(), std::string()};
    }
    return static_cast<Int16>(count);
  } catch (const basic::RuntimeError& e) {
    Report_Runtime_Error(e);
    return 0;
  }
}
