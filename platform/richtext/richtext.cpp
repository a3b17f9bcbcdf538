/*
 * Keeps a letter as flat text: one array of characters, a second array with the format of each
 * character, and a list with one paragraph format per paragraph. The first two must stay the same
 * length, and the third one longer than the number of line feeds, so every edit changes all three
 * together. Text edits take a snapshot with Remember, cut with Delete_Range and put in with
 * Insert_Doc, then set the caret; Undo swaps the snapshot back. Format and tag calls write
 * straight into the arrays over the selection, or into the format kept for the text typed next
 * when nothing is selected.
 */
#include "platform/richtext/richtext.h"

#include <cmath>

#include <algorithm>
#include <cctype>
#include <set>

#include "platform/forms/forms.h"
#include "platform/printer/printer.h"

namespace richtext {

// Returned by reference, so a caller can put another measure in its place for every editor at
// once.
Measure_Fn& Text_Measure() {
  // Half a point is 10 twips, so 24 half points (12 points) are asked for as 240.
  static Measure_Fn fn = [](const std::string& text, const Char_Format& fmt) {
    // The printer faces' widths at 20 units to the point: twips.
    return printer::Measure_Pixels(fmt.font, fmt.bold, fmt.italic, fmt.size_half_points * 10, text);
  };
  return fn;
}

namespace {
// Tags mark one run of text; a format borrowed from a neighbour drops them so that new text
// doesn't join that run.
Char_Format Untagged(Char_Format f) {
  f.htag = 0;
  f.ntag = 0;
  return f;
}
}  // namespace

// One clock serves all editors and scroll offsets, so any two stamps can be compared and the
// larger is the later. The first number given is 1, which leaves 0 for what has not been stamped
// yet.
std::uint64_t Next_View_Stamp() {
  static std::uint64_t clock = 0;
  return ++clock;
}

// Even an empty text has one paragraph; paras_[0] is read without a check elsewhere.
Editor::Editor() { paras_.push_back(Para_Format{}); }

// --- the flat text ---------------------------------------------------------------------------

int Editor::Para_Of(int pos) const {
  // Counts the line feeds before the position. In "ab\r\ncd" position 3, between the two halves of
  // the paragraph end, still belongs to paragraph 0, and position 4 to paragraph 1. A position
  // past the text gives the last paragraph.
  int par = 0;
  for (int i = 0; i < pos && i < TextLength(); ++i)
    if (chars_[i] == '\n') ++par;
  return par;
}

// In "ab\r\ncd" paragraph 1 starts at 4, just after the first line feed. A number past the last
// paragraph gives the text's end.
int Editor::Para_Start(int par) const {
  if (par <= 0) return 0;
  int seen = 0;
  for (int i = 0; i < TextLength(); ++i)
    if (chars_[i] == '\n' && ++seen == par) return i + 1;
  return TextLength();
}

int Editor::Para_End(int par) const {
  for (int i = Para_Start(par); i < TextLength(); ++i)
    if (chars_[i] == '\r') return i;
  return TextLength();
}

Document Editor::Doc() const {
  Document d;
  d.paras.clear();
  d.paras.push_back(Paragraph{paras_[0], {}});
  for (int i = 0; i < TextLength(); ++i) {
    if (chars_[i] == '\r') continue;
    if (chars_[i] == '\n') {
      // The number of paragraphs built so far is also the index of the one that starts here, so it
      // picks the matching format before the push.
      d.paras.push_back(Paragraph{paras_[d.paras.size()], {}});
      continue;
    }
    auto& spans = d.paras.back().spans;
    // Neighbouring characters of equal format share a span; a new one starts only where the format
    // changes or the paragraph has none yet.
    if (spans.empty() || !(spans.back().fmt == fmts_[i])) spans.push_back(Span{"", fmts_[i]});
    spans.back().text.push_back(chars_[i]);
  }
  return d;
}

// Replaces the whole content without a snapshot; a caller that wants it undone calls Remember
// first, as FText does.
void Editor::Doc(const Document& d) {
  chars_.clear();
  fmts_.clear();
  paras_.clear();
  for (size_t k = 0; k < d.paras.size(); ++k) {
    paras_.push_back(d.paras[k].fmt);
    for (const Span& s : d.paras[k].spans)
      for (char c : s.text) {
        chars_.push_back(c);
        fmts_.push_back(s.fmt);
        // Keeps the highest hidden tag seen, so that New_Tag gives numbers above those loaded.
        last_tag_ = std::max(last_tag_, s.fmt.htag);
      }
    if (k + 1 < d.paras.size()) {
      chars_.push_back('\r');
      chars_.push_back('\n');
      // The two characters of a paragraph end need formats too, or every later index into fmts_
      // would be off by two.
      fmts_.push_back(Char_Format{});
      fmts_.push_back(Char_Format{});
    }
  }
  // A document without paragraphs still leaves one, as the constructor does.
  if (paras_.empty()) paras_.push_back(Para_Format{});
  Place_Caret(std::min(sel_start_, TextLength()));
}

const Char_Format& Editor::Format_At(int pos) const {
  static const Char_Format kDefault{};
  if (pos < 0 || pos >= TextLength()) return kDefault;
  return fmts_[pos];
}

// The format of text put at a position: that of the character before it in its paragraph, else of
// the character after it, else the default.
Char_Format Editor::Format_Before(int pos) const {
  if (pos > 0 && pos <= TextLength() && !Is_Break(pos - 1)) return fmts_[pos - 1];
  if (pos < TextLength() && !Is_Break(pos)) return fmts_[pos];
  // Reached in an empty paragraph: the last character of the paragraph before sits three back,
  // ahead of the carriage return and line feed. For "ab\r\n" and position 4 that is index 1, the
  // "b". Its look carries over, its tags don't.
  if (pos > 0 && pos - 1 < TextLength() && chars_[pos - 1] == '\n' && pos >= 3) return Untagged(fmts_[pos - 3]);
  return base_;
}

// Drops the selection and takes the typing format afresh from the text there, tags included, so
// typing at the end of a run extends it. A format set for the next typed text is lost by this
// call.
void Editor::Place_Caret(int pos) {
  sel_start_ = std::clamp(pos, 0, TextLength());
  sel_len_ = 0;
  Selection_Moved();
  typing_ = Format_Before(sel_start_);
}

// The range is half open. Every paragraph but the text's last brings its carriage return and line
// feed along, so whole paragraphs can be cut out and put back without splitting a pair.
std::pair<int, int> Editor::Para_Span(int first, int last) const {
  const int from = Para_Start(first);
  const int to = last + 1 < Paragraph_Count() ? Para_Start(last + 1) : TextLength();
  return {from, to};
}

// An edit keeps only the paragraphs it touches (one character either side, for a paragraph end
// cut in half), so that a long letter's undo list grows by the edits, not by the letter.
void Editor::Remember(int from, int to) {
  Snapshot s;
  // In "ab\r\ncd" an edit from 4 looks at position 3 and so keeps paragraph 0 too; one that ends
  // at 3 looks at 4 and keeps paragraph 1, which Delete_Range may join on.
  s.first_par = Para_Of(std::clamp(from - 1, 0, TextLength()));
  s.last_par = Para_Of(std::clamp(to + 1, 0, TextLength()));
  // Undo compares this with the count it finds later to learn how many paragraphs the edit added
  // or joined.
  s.par_count = Paragraph_Count();
  const auto [a, b] = Para_Span(s.first_par, s.last_par);
  s.chars.assign(chars_.begin() + a, chars_.begin() + b);
  s.fmts.assign(fmts_.begin() + a, fmts_.begin() + b);
  s.paras.assign(paras_.begin() + s.first_par, paras_.begin() + s.last_par + 1);
  undo_.push_back(std::move(s));
  // The list holds at most 100 edits; the oldest goes first.
  if (undo_.size() > 100) undo_.erase(undo_.begin());
}

void Editor::ClipboardAction(int action) {
  if (action == 1 || action == 2) {
    if (!Select()) return;
    forms::Clipboard_Clear();
    // The text must be copied out before the cut below, which empties the selection.
    forms::Clipboard_Set_Text(SelText());
    if (action == 1) SelText("");
  } else if (action == 3) {
    SelText(forms::Clipboard_Text());
  }
}

void Editor::UnDoAction(int action) {
  if (action == 0) undo_.clear();
}

void Editor::Undo() {
  if (undo_.empty()) return;
  Snapshot s = std::move(undo_.back());
  undo_.pop_back();
  // The edit's paragraphs now run from its first one to its last one moved by the paragraphs it
  // added or joined.
  const int last = s.last_par + Paragraph_Count() - s.par_count;
  if (s.first_par >= Paragraph_Count() || last < s.first_par || last >= Paragraph_Count()) {
    // The text was changed past the undo list's knowledge: nothing of it can be put back.
    undo_.clear();
    return;
  }
  // Taken while text and paragraph list still agree; a then stays right as the place to insert,
  // because nothing before it changes.
  const auto [a, b] = Para_Span(s.first_par, last);
  chars_.erase(chars_.begin() + a, chars_.begin() + b);
  chars_.insert(chars_.begin() + a, s.chars.begin(), s.chars.end());
  fmts_.erase(fmts_.begin() + a, fmts_.begin() + b);
  fmts_.insert(fmts_.begin() + a, s.fmts.begin(), s.fmts.end());
  paras_.erase(paras_.begin() + s.first_par, paras_.begin() + last + 1);
  paras_.insert(paras_.begin() + s.first_par, s.paras.begin(), s.paras.end());
  // The caret keeps its present position, cut to the text's length; the selection from before the
  // edit is not kept in the snapshot.
  Place_Caret(std::min(sel_start_, TextLength()));
}

// Takes no snapshot and leaves the caret fields alone; the callers do both. A range outside the
// text is cut to it, and an empty one changes nothing.
void Editor::Delete_Range(int from, int len) {
  int a = std::clamp(from, 0, TextLength());
  int b = std::clamp(from + len, a, TextLength());
  if (a == b) return;
  // Half a paragraph end (a lone carriage return or line feed) goes with its other half.
  if (a > 0 && chars_[a] == '\n' && chars_[a - 1] == '\r') --a;
  // For "ab\r\ncd", deleting only position 2 widens to 2 up to 4, and deleting only position 3 is
  // widened to the same range by the line above. Either way the result is "abcd" in one paragraph.
  if (b < TextLength() && chars_[b] == '\n' && chars_[b - 1] == '\r') ++b;
  // A paragraph end taken away joins its paragraphs; the first keeps its format.
  const int first_par = Para_Of(a);
  // Counted before the characters go, since each line feed removed stands for one entry to take
  // out of paras_.
  int breaks = 0;
  for (int i = a; i < b; ++i)
    if (chars_[i] == '\n') ++breaks;
  chars_.erase(chars_.begin() + a, chars_.begin() + b);
  fmts_.erase(fmts_.begin() + a, fmts_.begin() + b);
  paras_.erase(paras_.begin() + first_par + 1, paras_.begin() + first_par + 1 + breaks);
}

// Puts a document in at a position. Its first paragraph continues the one there, and the text
// after the position ends up in its last paragraph. With para_formats the document's paragraph
// formats win, even for the paragraph inserted into; without it the new paragraphs copy that one's
// format. The caret is left to the caller.
void Editor::Insert_Doc(int at, const Document& d, bool para_formats) {
  at = std::clamp(at, 0, TextLength());
  const int par = Para_Of(at);
  std::vector<char> c;
  std::vector<Char_Format> f;
  for (size_t k = 0; k < d.paras.size(); ++k) {
    for (const Span& s : d.paras[k].spans)
      for (char ch : s.text) {
        c.push_back(ch);
        f.push_back(s.fmt);
        last_tag_ = std::max(last_tag_, s.fmt.htag);
      }
    if (k + 1 < d.paras.size()) {
      c.push_back('\r');
      c.push_back('\n');
      f.push_back(Char_Format{});
      f.push_back(Char_Format{});
    }
  }
  // Both arrays take the same number of entries at the same place, two for each paragraph end.
  chars_.insert(chars_.begin() + at, c.begin(), c.end());
  fmts_.insert(fmts_.begin() + at, f.begin(), f.end());
  std::vector<Para_Format> added;
  for (size_t k = 1; k < d.paras.size(); ++k) added.push_back(para_formats ? d.paras[k].fmt : paras_[par]);
  if (para_formats && !d.paras.empty()) paras_[par] = d.paras[0].fmt;
  paras_.insert(paras_.begin() + par + 1, added.begin(), added.end());
}

// --- text ------------------------------------------------------------------------------------

std::string Editor::FText() const { return Write_FText(Doc()); }

void Editor::FText(const std::string& ftext) {
  // The snapshot covers the whole text, so Undo replaces all of it: 3 paragraphs replaced by 5
  // give a last paragraph of 2 + 5 - 3 = 4.
  Remember();
  const int keep = sel_start_;
  Doc(Read_FText(ftext));
  Place_Caret(keep);
}

std::string Editor::Text() const { return std::string(chars_.begin(), chars_.end()); }

std::string Editor::SelText() const {
  return std::string(chars_.begin() + sel_start_, chars_.begin() + sel_start_ + sel_len_);
}

std::string Editor::SelFText() const {
  Document d;
  d.paras.clear();
  const int first = Para_Of(sel_start_);
  d.paras.push_back(Paragraph{paras_[first], {}});
  for (int i = sel_start_; i < sel_start_ + sel_len_; ++i) {
    if (chars_[i] == '\r') continue;
    if (chars_[i] == '\n') {
      // The first selected paragraph plus the number already collected is the index of the
      // paragraph that begins here.
      d.paras.push_back(Paragraph{paras_[first + d.paras.size()], {}});
      continue;
    }
    auto& spans = d.paras.back().spans;
    if (spans.empty() || !(spans.back().fmt == fmts_[i])) spans.push_back(Span{"", fmts_[i]});
    spans.back().text.push_back(chars_[i]);
  }
  // A piece of several paragraphs carries each paragraph's format.
  return Write_Piece(d, Untagged(Format_Before(sel_start_)), Para_Format{}, d.paras.size() > 1);
}

void Editor::SelFText(const std::string& ftext) {
  Remember(sel_start_, sel_start_ + sel_len_);
  const int at = sel_start_;
  Delete_Range(sel_start_, sel_len_);
  const int par = Para_Of(at);
  // Read after the deletion, so the base comes from the characters that stay around the gap, not
  // from those just removed.
  const Char_Format base = Untagged(Format_Before(at));
  Document d = Read_FText(ftext, base, paras_[par]);
  int len = 0;
  // The length in editor positions, two for each paragraph end between paragraphs: pieces of 3 and
  // 4 characters make 3 + 2 + 4 = 9.
  for (size_t k = 0; k < d.paras.size(); ++k) len += d.paras[k].Length() + (k + 1 < d.paras.size() ? 2 : 0);
  Insert_Doc(at, d, true);
  // The caret ends after the text put in.
  Place_Caret(at + len);
}

// With a selection, the new text looks like the character before it, or like the first selected
// one at a paragraph's start. With none, it takes the format waiting at the caret.
void Editor::SelText(const std::string& text) { Put_Text(text, sel_len_ == 0 ? typing_ : Format_Before(sel_start_)); }

void Editor::Type_Text(const std::string& text) {
  if (sel_len_ > 0) return SelText(text);
  if (Overtype) {
    // One character after the caret for each character typed, up to the paragraph's end.
    int n = 0;
    while (n < static_cast<int>(text.size()) && sel_start_ + n < TextLength() && !Is_Break(sel_start_ + n)) ++n;
    // The characters to be typed over are made the selection, which Put_Text then replaces. Typing
    // three characters with two left in the paragraph replaces those two and adds the third.
    sel_len_ = n;
  }
  Put_Text(text, typing_);
}

void Editor::Put_Text(const std::string& text, const Char_Format& fmt) {
  Remember(sel_start_, sel_start_ + sel_len_);
  const int at = sel_start_;
  Delete_Range(sel_start_, sel_len_);
  Document d;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      // A pair, a lone carriage return and a lone line feed each make one paragraph end, and
      // Insert_Doc writes it as a pair. "a\r\nb\nc" becomes three paragraphs of 7 positions in
      // all.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      d.paras.push_back(Paragraph{});
      continue;
    }
    auto& spans = d.paras.back().spans;
    if (spans.empty()) spans.push_back(Span{"", fmt});
    spans.back().text.push_back(c);
  }
  int len = 0;
  for (size_t k = 0; k < d.paras.size(); ++k) len += d.paras[k].Length() + (k + 1 < d.paras.size() ? 2 : 0);
  Insert_Doc(at, d, false);
  // The caret is set by hand, because Place_Caret would replace the typing format with one read
  // from the text. Kept as it was, it lasts over a paragraph end just typed, tags included.
  sel_start_ = at + len;
  sel_len_ = 0;
  Selection_Moved();
  typing_ = fmt;
}

void Editor::ClearAll() {
  Remember();
  chars_.clear();
  fmts_.clear();
  // Exactly one paragraph with default format remains, to match the empty text. Tag numbers
  // already given out are not taken back.
  paras_.assign(1, Para_Format{});
  Place_Caret(0);
}

// --- selection -------------------------------------------------------------------------------

void Editor::SelStart(int pos) { Place_Caret(pos); }

// Counts from the present start, and setting the start clears the length, so a caller sets
// SelStart first. The typing format stays as it was.
void Editor::SelLength(int len) {
  sel_len_ = std::clamp(len, 0, TextLength() - sel_start_);
  Selection_Moved();
}

// Any value but 0 collapses to the end.
void Editor::Select(int where) { Place_Caret(where == 0 ? sel_start_ : sel_start_ + sel_len_); }

int Editor::CurPar() const { return Para_Of(sel_start_); }

int Editor::CurChar() const { return sel_start_ - Para_Start(CurPar()); }

// Goes to the paragraph's first character, so a caller who wants a place inside it sets CurChar
// afterwards.
void Editor::CurPar(int par) { Place_Caret(Para_Start(std::clamp(par, 0, Paragraph_Count() - 1))); }

void Editor::CurChar(int ch) {
  const int par = CurPar();
  const int start = Para_Start(par), end = Para_End(par);
  // A number beyond the paragraph stops at its end, so the caret doesn't slip into the next
  // paragraph.
  Place_Caret(ch >= kParEnd ? end : std::min(start + std::max(ch, 0), end));
}

void Editor::SelToChar(int ch) {
  // The character is counted in the paragraph where the selection ends now, which over several
  // paragraphs is not the one where it starts.
  const int par = Para_Of(sel_start_ + sel_len_);
  const int start = Para_Start(par), end = Para_End(par);
  const int to = ch >= kParEnd ? end : std::min(start + std::max(ch, 0), end);
  // A target before the start gives an empty selection; the start itself stays put.
  sel_len_ = std::max(0, to - sel_start_);
  Selection_Moved();
}

// --- tags ------------------------------------------------------------------------------------

int Editor::Tag_At(int pos, bool hidden) const {
  // Paragraph ends and positions outside the text read as untagged. The loops that walk along a
  // run rely on this to stop at its paragraph's end.
  if (pos < 0 || pos >= TextLength() || Is_Break(pos)) return 0;
  return hidden ? fmts_[pos].htag : fmts_[pos].ntag;
}

int Editor::Tag_Of_Selection(bool hidden) const {
  if (sel_len_ == 0) {
    const int right = Tag_At(sel_start_, hidden);
    if (right != 0) return right;
    // Looks to the left only within the paragraph, so a run that closes the paragraph above is not
    // reported.
    if (sel_start_ > 0 && !Is_Break(sel_start_ - 1)) return Tag_At(sel_start_ - 1, hidden);
    return 0;
  }
  std::set<int> tags;
  for (int i = sel_start_; i < sel_start_ + sel_len_; ++i)
    if (int t = Tag_At(i, hidden); t != 0) tags.insert(t);
  if (tags.empty()) return 0;
  // Untagged characters don't count: a selection with some plain text and one run of tag 5 reads
  // 5, while tags 5 and 6 together read -1.
  return tags.size() == 1 ? *tags.begin() : -1;
}

// Reading can move the selection, which is why HTag and NTag are not const.
int Editor::Read_Tag(bool hidden) {
  const int tag = Tag_Of_Selection(hidden);
  if (TagReadSelect == 1 && sel_len_ == 0 && tag > 0) {
    // The run beside the caret: the one after it, else the one before it.
    int a = Tag_At(sel_start_, hidden) == tag ? sel_start_ : sel_start_ - 1;
    // With a run at positions 3 to 7 and the caret at 8, a starts at 7 and walks back to 3, b
    // walks on to 8, and the selection is 3 with length 5.
    int b = a;
    while (a > 0 && Tag_At(a - 1, hidden) == tag) --a;
    while (b < TextLength() && Tag_At(b, hidden) == tag) ++b;
    sel_start_ = a;
    sel_len_ = b - a;
    Selection_Moved();
  }
  return tag;
}

int Editor::HTag() { return Read_Tag(true); }
int Editor::NTag() { return Read_Tag(false); }
int Editor::HTagL() const { return Tag_At(sel_start_ - 1, true); }
int Editor::NTagL() const { return Tag_At(sel_start_ - 1, false); }

void Editor::Set_Tag(int tag, bool hidden) {
  // With nothing selected the tag waits in the typing format, and the next Place_Caret drops it. A
  // tag of 0 or less removes the tag.
  if (sel_len_ == 0) {
    (hidden ? typing_.htag : typing_.ntag) = std::max(tag, 0);
    return;
  }
  for (int i = sel_start_; i < sel_start_ + sel_len_; ++i)
    if (!Is_Break(i)) (hidden ? fmts_[i].htag : fmts_[i].ntag) = std::max(tag, 0);
}

void Editor::HTag(int tag) { Set_Tag(tag, true); }
void Editor::NTag(int tag) { Set_Tag(tag, false); }

int Editor::New_Tag() {
  // Set_Tag doesn't raise last_tag_, so tags set by hand are picked up here. Two calls in a row
  // give two different numbers even if the first was not used yet.
  for (int i = 0; i < TextLength(); ++i) last_tag_ = std::max(last_tag_, fmts_[i].htag);
  return ++last_tag_;
}

// A run found becomes the selection; otherwise the selection collapses. Calling again with mode 1
// goes on from the end of the run just found, which steps through the runs of a tag.
int Editor::Find_Tag(int tag, int mode, bool hidden) {
  if (tag <= 0) {
    Place_Caret(sel_start_);
    return 0;
  }
  int from = mode == 0 ? sel_start_ : sel_start_ + sel_len_;
  // Mode 0 takes the run that holds the caret.
  if (mode == 0)
    while (from > 0 && Tag_At(from - 1, hidden) == tag && Tag_At(from, hidden) == tag) --from;
  // Mode 0 has stepped back to the run's start only if the caret was inside it. Mode 1 doesn't
  // step back: with a run at 3 to 7 and a bare caret at 5 it selects 5 to 7.
  for (int i = from; i < TextLength(); ++i) {
    if (Tag_At(i, hidden) != tag) continue;
    int j = i;
    while (j < TextLength() && Tag_At(j, hidden) == tag) ++j;
    sel_start_ = i;
    sel_len_ = j - i;
    Selection_Moved();
    // Takes the run's own format with its tag, so text put in at the caret belongs to the run.
    typing_ = fmts_[i];
    return 1;
  }
  Place_Caret(mode == 0 ? sel_start_ : sel_start_ + sel_len_);
  return 0;
}

int Editor::FIND_HTAG(int tag, int mode) { return Find_Tag(tag, mode, true); }
int Editor::FIND_NTAG(int tag, int mode) { return Find_Tag(tag, mode, false); }

// --- paragraph formats -----------------------------------------------------------------------

std::vector<int> Editor::Selected_Paras() const {
  std::vector<int> out;
  // The paragraph holding the end position counts too: in "ab\r\ncd" a selection of the first 4
  // characters gives paragraphs 0 and 1. The list has at least one entry, so callers may read
  // ps[0].
  const int a = Para_Of(sel_start_), b = Para_Of(sel_start_ + sel_len_);
  for (int p = a; p <= b; ++p) out.push_back(p);
  return out;
}

int Editor::LeftIndent() const { return Para_Value(&Para_Format::left); }
void Editor::LeftIndent(int v) {
  for (int p : Selected_Paras()) paras_[p].left = v;
}
int Editor::RightIndent() const { return Para_Value(&Para_Format::right); }
void Editor::RightIndent(int v) {
  for (int p : Selected_Paras()) paras_[p].right = v;
}
int Editor::FirstLineIndent() const { return Para_Value(&Para_Format::first); }
void Editor::FirstLineIndent(int v) {
  for (int p : Selected_Paras()) paras_[p].first = v;
}
int Editor::Alignment() const {
  const auto ps = Selected_Paras();
  for (int p : ps)
    if (paras_[p].align != paras_[ps[0]].align) return kMixed;
  return paras_[ps[0]].align;
}
void Editor::Alignment(int v) {
  for (int p : Selected_Paras()) paras_[p].align = v;
}

// The member pointer lets one loop serve the indents, spacings and tab step; the first selected
// paragraph is the measure for the rest.
int Editor::Para_Value(int Para_Format::*field) const {
  const auto ps = Selected_Paras();
  for (int p : ps)
    if (paras_[p].*field != paras_[ps[0]].*field) return kMixed;
  return paras_[ps[0]].*field;
}
void Editor::Set_Para_Value(int Para_Format::*field, int v) {
  for (int p : Selected_Paras()) paras_[p].*field = v;
}
int Editor::TabStep() const { return Para_Value(&Para_Format::tab_step); }
void Editor::TabStep(int v) { Set_Para_Value(&Para_Format::tab_step, v); }
int Editor::TopIndent() const { return Para_Value(&Para_Format::top); }
void Editor::TopIndent(int v) { Set_Para_Value(&Para_Format::top, v); }
int Editor::BottomIndent() const { return Para_Value(&Para_Format::bottom); }
void Editor::BottomIndent(int v) { Set_Para_Value(&Para_Format::bottom, v); }
int Editor::LineSpacing() const { return Para_Value(&Para_Format::line); }
void Editor::LineSpacing(int v) { Set_Para_Value(&Para_Format::line, v); }

bool Editor::PageBreakBefore() const { return paras_[CurPar()].page_before; }
void Editor::PageBreakBefore(bool on) {
  for (int p : Selected_Paras()) paras_[p].page_before = on;
}

// Reads the first selected paragraph alone, while the write below reaches them all and only
// shortens: a number above the present count adds no stops.
int Editor::TabCount() const { return static_cast<int>(paras_[CurPar()].tabs.size()); }
void Editor::TabCount(int n) {
  for (int p : Selected_Paras())
    if (n <= 0) paras_[p].tabs.clear();
    else if (static_cast<int>(paras_[p].tabs.size()) > n) paras_[p].tabs.resize(n);
}
// Stop i of the selected paragraphs: its one value, or the mixed value where they differ.
int Editor::Tab_Value(int i, int Tab_Stop::*field) const {
  const auto ps = Selected_Paras();
  auto value = [&](int p) {
    const auto& t = paras_[p].tabs;
    // A paragraph without stop i counts as 0, so one with a stop at 720 and one without any read
    // as mixed.
    return i >= 0 && i < static_cast<int>(t.size()) ? t[i].*field : 0;
  };
  for (int p : ps)
    if (value(p) != value(ps[0])) return kMixed;
  return value(ps[0]);
}
int Editor::TabLocations(int i) const { return Tab_Value(i, &Tab_Stop::pos); }
int Editor::TabAlignment(int i) const {
  // A negative index means the alignment that TabAdd gives to the stops it adds; it stays set
  // until changed.
  if (i < 0) return next_tab_align_;
  return Tab_Value(i, &Tab_Stop::align);
}
void Editor::TabAlignment(int i, int align) {
  if (i < 0) {
    next_tab_align_ = align;
    return;
  }
  for (int p : Selected_Paras())
    if (i < static_cast<int>(paras_[p].tabs.size())) paras_[p].tabs[i].align = align;
}
void Editor::TabAdd(int pos) {
  for (int p : Selected_Paras()) {
    auto& t = paras_[p].tabs;
    // Keeps the stops in rising order, which ATX_CURTOXY needs to take the nearest one. Adding
    // 1440 to 720 and 2160 puts it before 2160; adding 720 again only changes that stop's
    // alignment.
    auto it = std::find_if(t.begin(), t.end(), [&](const Tab_Stop& s) { return s.pos >= pos; });
    if (it != t.end() && it->pos == pos) {
      it->align = next_tab_align_;
    } else {
      t.insert(it, Tab_Stop{pos, next_tab_align_});
    }
  }
}

void Editor::TabDel(int pos) {
  for (int p : Selected_Paras()) {
    auto& t = paras_[p].tabs;
    t.erase(std::remove_if(t.begin(), t.end(), [&](const Tab_Stop& s) { return s.pos == pos; }), t.end());
  }
}

int Editor::SelToPar() const { return Para_Of(sel_start_ + sel_len_); }

// The reference points into the paragraph list, so it must not be held across an edit that adds or
// removes paragraphs.
const Para_Format& Editor::Para_Format_Of(int par) const {
  return paras_[std::clamp(par, 0, Paragraph_Count() - 1)];
}

std::vector<Para_Format> Editor::Selected_Para_Formats() const {
  std::vector<Para_Format> out;
  for (int p : Selected_Paras()) out.push_back(paras_[p]);
  return out;
}

void Editor::Change_Para_Formats(const std::function<void(Para_Format&)>& change) {
  for (int p : Selected_Paras()) change(paras_[p]);
}

// --- character formats -----------------------------------------------------------------------

std::string Editor::FontName() const {
  if (sel_len_ == 0) return typing_.font;
  std::string face;
  for (int i = sel_start_; i < sel_start_ + sel_len_; ++i) {
    if (Is_Break(i)) continue;
    if (face.empty()) face = fmts_[i].font;
    else if (face != fmts_[i].font) return "";
  }
  return face;
}
void Editor::FontName(const std::string& face) {
  if (sel_len_ == 0) typing_.font = face;
  for (int i = sel_start_; i < sel_start_ + sel_len_; ++i) fmts_[i].font = face;
}
int Editor::FontBold() const {
  if (sel_len_ == 0) return typing_.bold ? -1 : 0;
  // 1 stands for no character seen yet, since the flags themselves are only -1 (on) or 0 (off).
  int v = 1;
  for (int i = sel_start_; i < sel_start_ + sel_len_; ++i) {
    if (Is_Break(i)) continue;
    const int b = fmts_[i].bold ? -1 : 0;
    if (v == 1) v = b;
    else if (v != b) return kMixed;
  }
  return v == 1 ? 0 : v;
}
void Editor::FontBold(int on) {
  if (sel_len_ == 0) typing_.bold = on != 0;
  for (int i = sel_start_; i < sel_start_ + sel_len_; ++i) fmts_[i].bold = on != 0;
}

int Editor::Selection_Flag(bool Char_Format::*flag) const {
  int v = 1;
  for (const Char_Format& f : Selection_Formats()) {
    const int b = f.*flag ? -1 : 0;
    if (v == 1) v = b;
    else if (v != b) return kMixed;
  }
  return v == 1 ? 0 : v;
}
void Editor::Set_Flag(bool Char_Format::*flag, int on) {
  Change_Format([&](Char_Format& f) { f.*flag = on != 0; });
}
int Editor::FontItalic() const { return Selection_Flag(&Char_Format::italic); }
void Editor::FontItalic(int on) { Set_Flag(&Char_Format::italic, on); }
int Editor::FontUnder() const { return Selection_Flag(&Char_Format::under); }
void Editor::FontUnder(int on) { Set_Flag(&Char_Format::under, on); }

double Editor::FontSize() const {
  const auto formats = Selection_Formats();
  const int size = formats.front().size_half_points;
  for (const Char_Format& f : formats)
    if (f.size_half_points != size) return kMixed;
  return size / 2.0;
}
void Editor::FontSize(double points) {
  // Rounds to the nearest half point: 10.3 becomes 21 half points and reads back as 10.5. A size
  // that rounds below one half point is ignored.
  const int half_points = static_cast<int>(std::lround(points * 2));
  if (half_points < 1) return;
  Change_Format([&](Char_Format& f) { f.size_half_points = half_points; });
}

// Paragraph ends in the selection are passed over, so the change is not called for them.
void Editor::Change_Format(const std::function<void(Char_Format&)>& change) {
  if (sel_len_ == 0) change(typing_);
  for (int i = sel_start_; i < sel_start_ + sel_len_; ++i)
    if (!Is_Break(i)) change(fmts_[i]);
}

std::vector<Char_Format> Editor::Selection_Formats() const {
  std::vector<Char_Format> out;
  for (int i = sel_start_; i < sel_start_ + sel_len_; ++i)
    if (!Is_Break(i)) out.push_back(fmts_[i]);
  // Callers use front() without a check, so the list must not be empty. A selection of paragraph
  // ends alone therefore reads the typing format.
  if (out.empty()) out.push_back(typing_);
  return out;
}

// --- the font table ----------------------------------------------------------------------------

namespace {
std::vector<std::string> Faces(const Char_Format& base, const std::vector<Char_Format>& fmts,
                               const std::vector<char>& chars) {
  // The base face comes first, whether or not the text uses it. Paragraph ends are left out below
  // because their default format would list a face no visible character has.
  std::vector<std::string> out{base.font};
  for (size_t i = 0; i < fmts.size(); ++i)
    if (chars[i] != '\r' && chars[i] != '\n' && std::find(out.begin(), out.end(), fmts[i].font) == out.end())
      out.push_back(fmts[i].font);
  return out;
}
}  // namespace

int Editor::FontTableSize() const { return static_cast<int>(Faces(base_, fmts_, chars_).size()); }

void Editor::FontTableSize(int n) {
  // Only 0 or less acts. The characters keep their own formats, so their faces show up again as
  // further entries the next time the table is read.
  if (n > 0) return;
  base_ = Char_Format{};
  font_index_ = 0;
  if (TextLength() == 0) typing_ = base_;
}

std::string Editor::Font_Table_Face() const {
  const auto faces = Faces(base_, fmts_, chars_);
  // FontIndex stores its number unchecked and the table shrinks as faces leave the text, so the
  // range is tested here.
  return font_index_ >= 0 && font_index_ < static_cast<int>(faces.size()) ? faces[static_cast<size_t>(font_index_)] : "";
}

void Editor::FontTablePut(int entry, const std::string& face, int size, bool bold, bool italic, bool under, bool) {
  if (entry != 0 || face.empty()) return;
  base_.font = face;
  // A size outside this range leaves the former size, while face and styles are still set. Sizes
  // are held in half points, so 12 is stored as 24.
  if (size > 0 && size <= 1638) base_.size_half_points = size * 2;
  base_.bold = bold;
  base_.italic = italic;
  base_.under = under;
  // An empty editor types in it from now on.
  if (TextLength() == 0) typing_ = base_;
}

// --- measuring and finding -------------------------------------------------------------------

void Editor::ATX_CURTOXY(int par, int ch, int& x, int& y) const {
  par = std::clamp(par, 0, Paragraph_Count() - 1);
  const int start = Para_Start(par), end = Para_End(par);
  const int to = ch >= kParEnd ? end : std::min(start + std::max(ch, 0), end);
  x = paras_[par].left + paras_[par].first;
  const auto& tabs = paras_[par].tabs;
  for (int i = start; i < to; ++i) {
    if (chars_[i] == '\t') {
      auto it = std::find_if(tabs.begin(), tabs.end(), [&](const Tab_Stop& t) { return t.pos > x; });
      // A step of 0 or less falls back to the default, since the next line divides by it.
      const int step = paras_[par].tab_step > 0 ? paras_[par].tab_step : Para_Format{}.tab_step;
      // Takes the first stop beyond x, else the next multiple of the step: from 1000 with a step
      // of 720 that is (1 + 1) * 720 = 1440. Standing exactly on a multiple still moves on by a
      // full step.
      x = it != tabs.end() ? it->pos : (x / step + 1) * step;
    } else {
      x += Text_Measure()(std::string(1, chars_[i]), fmts_[i]);
    }
  }
  y = par * 276;
}

int Editor::find_phrase(const std::string& text, int direction, bool match_case) const {
  if (text.empty()) return -1;
  // Folding changes single bytes in place and keeps the length, so a position found in the folded
  // text is valid in the editor too.
  auto fold = [&](std::string s) {
    if (!match_case)
      for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  const std::string hay = fold(Text()), needle = fold(text);
  if (direction == -1) {
    // Starts at the selection's end, so that a match just selected is not found again.
    const size_t p = hay.find(needle, sel_start_ + sel_len_);
    return p == std::string::npos ? -1 : static_cast<int>(p);
  }
  // Without this the subtraction below would wrap around to the largest value and search back from
  // the end of the text.
  if (sel_start_ == 0) return -1;
  // The match must begin before the selection but may run into it: from a start of 5, a phrase
  // beginning at 4 is found.
  const size_t p = hay.rfind(needle, sel_start_ - 1);
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

}  // namespace richtext
