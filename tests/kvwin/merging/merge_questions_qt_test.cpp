// Merge Client File as a preparer meets it in the running program: File > Merge from the main
// window's menu, the file chosen in the real Open dialog, the placement's questions and refusals in
// the program's own message boxes, the Overwrite and Choose Replicate Case choosers, each answered
// with keys to the widget that has the focus; then the merged plan's figures.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "kvwin/activities/KVK1SIGN.h"
#include "kvwin/analyzer/KVSECLOT.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVFILMRG.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/Choose_Case_Frm.h"
#include "kvwin/worksheet/Eliminate_Cases_Frm.h"
#include "tests/kvwin/trial/preparer.h"

namespace {

constexpr basic::Int16 kWagesWs = 9, kWagesRow = 1;  // the taxpayer's wages

struct Shape {
  int cases, years, first, layout = 0;
};

// A client file whose wages are base + 100 x case + year - 2000 in every column, so that a figure
// tells which case and year it came from.
// `extra` are further records (notes) put before the values.
std::string Plan_Text(const Shape& p, int base, const std::vector<std::string>& titles = {},
                      const std::vector<std::string>& extra = {}) {
  std::vector<std::string> lines = {"2017.4S-32 bit", "TP 214 0 0 715 0", "CN Merge Client",
                                    "CY " + std::to_string(p.cases) + " " + std::to_string(p.years),
                                    "DY " + std::to_string(p.layout), "SV 1", "NC " + std::to_string(p.cases * p.years),
                                    "YR " + std::to_string(p.first)};
  for (size_t k = 0; k < titles.size(); ++k) lines.push_back("CT " + std::to_string(k + 1) + " " + titles[k]);
  lines.insert(lines.end(), extra.begin(), extra.end());
  std::string status = "RW 101", values = " 901";
  for (int c = 1; c <= p.cases * p.years; ++c) status += " 2";
  for (int k = 1; k <= p.cases; ++k)
    for (int y = 0; y < p.years; ++y) values += " " + std::to_string(base + 100 * k + p.first + y - 2000);
  lines.insert(lines.end(), {status, values, "", "EF"});
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}
double Wages(int base, int k, int year) { return base + 100 * k + year - 2000; }

// Presses a key on the widget of `window` that has the keyboard focus, as the keyboard does.
void Key_To_Focus(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr) << "nothing has the focus in " << window->windowTitle().toStdString();
  ASSERT_TRUE(focus == window || window->isAncestorOf(focus))
      << "the focus is outside " << window->windowTitle().toStdString() << ": "
      << focus->metaObject()->className();
  QTest::keyClick(focus, key, mods);
}

// The windows a merge brings up, answered in turn: each modal window that comes is written down
// (a message box by its text, any other window by its title) and handed to the next answer. The
// program's notices that a plan has no resident state specification are left to the watch of
// Program_Test.
class Answers {
 public:
  using Answer = std::function<void(QWidget*)>;
  Answers(QWidget& main, std::vector<Answer> answers) : answers_(std::move(answers)) {
    timer_ = new QTimer(&main);
    timer_->setInterval(40);
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] { Tick(); });
    timer_->start();
    clock_.start();
  }
  ~Answers() { delete timer_.data(); }
  const std::vector<std::string>& Seen() const { return seen_; }
  size_t Used() const { return next_; }

 private:
  void Tick() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal->property("kvAnswered").toBool()) return;
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box && (box->text().startsWith("This client file holds no resident state specification") ||
                box->text().startsWith("The resident state specification has no year")))
      return;
    // A window is answered once it has come up as the active window, as a preparer waits for it;
    // one that never becomes active is answered after two seconds, and its keys then say so.
    if (QApplication::activeWindow() != modal) {
      if (!modal->property("kvSeenAt").isValid()) modal->setProperty("kvSeenAt", clock_.elapsed());
      if (clock_.elapsed() - modal->property("kvSeenAt").toLongLong() < 2000) return;
    }
    modal->setProperty("kvAnswered", true);
    seen_.push_back(box ? box->text().toStdString() : "[" + modal->windowTitle().toStdString() + "]");
    if (next_ >= answers_.size()) {
      ADD_FAILURE() << "a window more than the answers: " << seen_.back();
      modal->close();
      return;
    }
    answers_[next_++](modal);
  }
  std::vector<Answer> answers_;
  std::vector<std::string> seen_;
  QElapsedTimer clock_;
  size_t next_ = 0;
  QPointer<QTimer> timer_;
};

// The answers a preparer gives.
Answers::Answer File(const std::string& path) {
  return [path](QWidget* dialog) {
    EXPECT_NE(qobject_cast<QFileDialog*>(dialog), nullptr) << dialog->windowTitle().toStdString();
    preparer::Type_File_Name(dialog, path);
  };
}
Answers::Answer Keys(std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys) {
  return [keys](QWidget* window) {
    for (const auto& [key, mods] : keys) Key_To_Focus(window, key, mods);
  };
}
const Answers::Answer kReturn = Keys({{Qt::Key_Return, Qt::NoModifier}});
const Answers::Answer kEscape = Keys({{Qt::Key_Escape, Qt::NoModifier}});
const Answers::Answer kNo = Keys({{Qt::Key_N, Qt::AltModifier}});
// The Overwrite chooser: Tab to the case's box, Space ticks it, Return is OK. The captions of the
// boxes shown are kept in `captions`.
Answers::Answer Tick_Case(int k, std::vector<std::string>& captions) {
  return [k, &captions](QWidget* window) {
    auto* chooser = dynamic_cast<Eliminate_Cases_Frm*>(window);
    ASSERT_NE(chooser, nullptr) << window->windowTitle().toStdString();
    window->grab().save(preparer::Pictures() + "merge-overwrite-chooser.png");
    captions.clear();
    for (QCheckBox* box : chooser->Case_Chk)
      if (box->isVisible()) captions.push_back(box->text().toStdString());
    for (int guard = 0; guard < 30 && QApplication::focusWidget() != chooser->Case_Chk[k]; ++guard)
      Key_To_Focus(window, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), chooser->Case_Chk[k]);
    Key_To_Focus(window, Qt::Key_Space);
    EXPECT_TRUE(chooser->Case_Chk[k]->isChecked());
    Key_To_Focus(window, Qt::Key_Return);
  };
}
// Choose Replicate Case: the arrow keys move the list to the case, Return is OK. The list's items
// are kept in `items`, and `whole` says whether the list and the buttons are shown whole.
Answers::Answer Replicate_Case(int k, std::vector<std::string>* items = nullptr, bool* whole = nullptr) {
  return [k, items, whole](QWidget* window) {
    auto* chooser = dynamic_cast<Choose_Case_Frm*>(window);
    ASSERT_NE(chooser, nullptr) << window->windowTitle().toStdString();
    window->grab().save(preparer::Pictures() + "merge-replicate-chooser.png");
    QComboBox* list = chooser->Case_Cmb[0];
    if (items)
      for (int i = 0; i < list->count(); ++i) items->push_back(list->itemText(i).toStdString());
    if (whole) {
      *whole = list->width() >= list->sizeHint().width();
      for (QWidget* w : std::initializer_list<QWidget*>{list, chooser->OK_But, chooser->Cancel_But, chooser->Help_But})
        *whole = *whole && window->rect().contains(w->geometry());
      for (QWidget* b : std::initializer_list<QWidget*>{chooser->OK_But, chooser->Cancel_But, chooser->Help_But})
        *whole = *whole && !b->geometry().intersects(list->geometry());
    }
    ASSERT_EQ(QApplication::focusWidget(), list);
    for (int guard = 0; guard < 20 && list->currentIndex() > k - 1; ++guard) Key_To_Focus(window, Qt::Key_Up);
    for (int guard = 0; guard < 20 && list->currentIndex() < k - 1; ++guard) Key_To_Focus(window, Qt::Key_Down);
    EXPECT_EQ(list->currentIndex(), k - 1);
    Key_To_Focus(window, Qt::Key_Return);
  };
}

const std::string kClean = "The file was merged without conflicts.";

class MergeOnScreen : public preparer::Program_Test {
 protected:
  std::string Write(const std::string& name, const Shape& p, int base, const std::vector<std::string>& titles = {},
                    const std::vector<std::string>& extra = {}) {
    const std::string path = dir_ + name;
    std::ofstream(path, std::ios::binary) << Plan_Text(p, base, titles, extra);
    return path;
  }
  // File > Merge Client File with the answers given in turn; the texts and titles of the windows
  // that came.
  std::vector<std::string> Merge(preparer::Hands& u, std::vector<Answers::Answer> answers) {
    const size_t count = answers.size();
    Answers a(u.Main(), std::move(answers));
    u.Menu('F', 'M');
    for (int i = 0; i < 40 && a.Used() < count; ++i) u.Pause(100);
    u.Pause(500);
    EXPECT_EQ(a.Used(), count) << "windows that did not come";
    return a.Seen();
  }
  // The notes on the wages row, by data column ("" where none).
  static std::vector<std::string> Wages_Notes() {
    std::vector<std::string> v(static_cast<size_t>(gColumnCount));
    for (int i = 1; i <= Notes_Upper(); ++i) {
      const Note_Record& n = gNotes(i);
      if (n.In_Use && n.Item == 0 && n.Worksheet == kWagesWs && n.Row == kWagesRow && n.Column >= 1 &&
          n.Column <= gColumnCount)
        v[static_cast<size_t>(n.Column - 1)] += n.Text;
    }
    return v;
  }
  static std::vector<double> Wages_Row() {
    std::vector<double> v;
    for (basic::Int16 c = 1; c <= gColumnCount; ++c) v.push_back(Cell_Value(kWagesWs, kWagesRow, c));
    return v;
  }
  // The open plan of every case here: two cases of 2016 to 2018.
  const Shape open_{2, 3, 2016};
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Overlapping years, one merged case of 2017 into two open cases: Yes to overwriting asks which
// cases, one box per open case; the chooser closed with Esc asks the question again; the second case then ticked takes
// the merged 2017, and every other figure stays the open plan's.
TEST_F(MergeOnScreen, YesToOverwritingAsksForTheCasesAndTheTickedCaseTakesTheMergedYear) {
  const std::string plan = Write("OPEN.KV", open_, 0), merged = Write("M2017.KV", {1, 1, 2017}, 5000);
  std::vector<std::string> seen, boxes;
  std::vector<double> wages;
  int cases = 0, years = 0;
  const int code = Run(plan, [&](preparer::Hands& u) {
    ASSERT_EQ(gClientFile, plan);
    seen = Merge(u, {File(merged), kReturn, kEscape, Keys({{Qt::Key_Y, Qt::AltModifier}}), Tick_Case(2, boxes),
                     kReturn});
    cases = gNumCases;
    years = gNumYears;
    wages = Wages_Row();
    u.Picture("merge-overwritten.png");
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(seen.size(), 6u);
  const std::string question =
      "There is overlapping data.  You may either overwrite the data or create a new case for the merged file.  "
      "Overwrite?  If you answer Yes you will be prompted to specify which cases to overwrite.";
  for (int i : {1, 3}) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Has(seen[i], "The open plan is 2 cases for years 2016 - 2018.  The merged file is one case for "
                             "the year 2017."))
        << seen[i];
    EXPECT_TRUE(Has(seen[i], question)) << seen[i];
  }
  EXPECT_EQ(seen[2], "[Overwrite]");
  EXPECT_EQ(seen[4], "[Overwrite]");
  // One box per open case, named as the case (it used to read "Case 1: 2016", the year of the
  // case's first column).
  EXPECT_EQ(boxes, (std::vector<std::string>{"Case 1", "Case 2"}));
  EXPECT_EQ(seen[5], kClean);
  EXPECT_EQ(cases, 2);
  EXPECT_EQ(years, 3);
  EXPECT_EQ(wages, (std::vector<double>{Wages(0, 1, 2016), Wages(0, 1, 2017), Wages(0, 1, 2018), Wages(0, 2, 2016),
                                        Wages(5000, 1, 2017), Wages(0, 2, 2018)}));
}

// The same merge with a note on each open case's 2017 wages and one on the merged file's: only the
// case ticked to be overwritten takes the merged note (over its own), which also comes with the
// merged amount the case takes; the case not ticked keeps its note (the merged file's note used to
// land on the first case, whose amount the merge did not take, deleting the note there, while the
// ticked case kept its own note beside the merged amount).
TEST_F(MergeOnScreen, OnlyTheCaseTickedToBeOverwrittenTakesTheMergedFilesNote) {
  const std::string plan = Write("OPEN.KV", open_, 0, {},
                                 {"NT 9 0 1 2 Case 1 2017: bonus expected", "NT 9 0 1 5 Case 2 2017: before the raise"});
  const std::string merged = Write("M2017.KV", {1, 1, 2017}, 5000, {}, {"NT 9 0 1 1 Merged 2017: as agreed"});
  std::vector<std::string> seen, boxes, notes;
  std::vector<double> wages;
  const int code = Run(plan, [&](preparer::Hands& u) {
    seen = Merge(u, {File(merged), kReturn, Tick_Case(2, boxes), kReturn});
    wages = Wages_Row();
    notes = Wages_Notes();
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[3], kClean);
  EXPECT_EQ(wages, (std::vector<double>{Wages(0, 1, 2016), Wages(0, 1, 2017), Wages(0, 1, 2018), Wages(0, 2, 2016),
                                        Wages(5000, 1, 2017), Wages(0, 2, 2018)}));
  EXPECT_EQ(notes, (std::vector<std::string>{"", "Case 1 2017: bonus expected", "", "", "Merged 2017: as agreed", ""}));
}

// A plan whose other adjustments row opens a subworksheet (two banks, a blank row, the total)
// whose total a program follows through a planner link, and a plan of the same year with the same
// subworksheet and a note on its first bank: the merged case is added beside the open one, and the
// merged subworksheet folds back into the open one, the "Merged Amount" row the merge opened for
// it taken out again. The link still follows the total (it stayed one row below it, on a row past
// the subworksheet's end), and the merged note is on the first bank's merged amount (it went with
// the merged subworksheet).
TEST_F(MergeOnScreen, AFoldedBackSubworksheetKeepsItsLinkedTotalInPlaceAndBringsItsNotes) {
  auto plan_with_banks = [&](const std::string& name, int a, int b, const std::string& note, const std::string& link) {
    const std::string path = dir_ + name;
    std::ofstream(path, std::ios::binary)
        << "2017.4S-32 bit\r\nTP 214 0 0 715 1\r\nCN Merge Client\r\nCY 1 1\r\nDY 0\r\nSV 1\r\nNC 1\r\n"
           "YR 2016\r\n" + note + "RW 101 2\r\n\r\nCW 715 326\r\n 0 " + std::to_string(a) + " ,Bank A\r\n 0 " +
               std::to_string(b) + " ,Bank B\r\n 3\r\n 1 ,Total\r\n" + link + "EF\r\n";
    return path;
  };
  const std::string plan = plan_with_banks("OPEN.KV", 100, 200, "", "SL 715 0 4 1 4 1 1 watcher\r\n");
  const std::string merged = plan_with_banks("MERGED.KV", 1000, 2000, "NT 715 0 1 1 Statement of June\r\n", "");
  std::vector<std::string> seen;
  basic::Int16 rows = 0, linked_row = 0, linked_type = -1, noted_row = 0, noted_column = 0, noted_ws = 0;
  std::string linked_caption;
  std::vector<double> bank_a;
  const int code = Run(plan, [&](preparer::Hands& u) {
    ASSERT_EQ(gViruruzLinks.size(), 2u);
    ASSERT_EQ(gViruruzLinks[1].Top_Row, 4);
    seen = Merge(u, {File(merged), kReturn});
    rows = gWorksheetRowCount(715);
    ASSERT_EQ(gViruruzLinks.size(), 2u);
    linked_row = gViruruzLinks[1].Top_Row;
    const Custom_Ws_Record& rec = gCustomWsRecords(1);
    if (linked_row >= 1 && linked_row <= 52) {
      linked_caption = basic::Trim(rec.Caption(linked_row));
      linked_type = rec.RowType(linked_row);
    }
    for (basic::Int16 c = 1; c <= gColumnCount; ++c) bank_a.push_back(rec.Value(1, c));
    for (int i = 1; i <= Notes_Upper(); ++i)
      if (gNotes(i).In_Use && gNotes(i).Text == "Statement of June") {
        noted_ws = gNotes(i).Worksheet;
        noted_row = gNotes(i).Row;
        noted_column = gNotes(i).Column;
      }
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], kClean);
  EXPECT_EQ(rows, 4);
  EXPECT_EQ(bank_a, (std::vector<double>{100, 1000}));
  EXPECT_EQ(linked_row, 4);
  EXPECT_EQ(linked_caption, "Total");
  EXPECT_EQ(linked_type, 1);
  EXPECT_EQ(noted_ws, 715);
  EXPECT_EQ(noted_row, 1);
  EXPECT_EQ(noted_column, 2);
}

// A plan of two cases laid out Cases within Years, and a plan of the same cases and years that
// holds amounts for a row the open plan computes (Income Less Adjustments of the Federal Main
// Worksheet): its cases are added after the open ones, and
// the row goes into the merge conflict log, whose headings follow the open plan's layout (2016
// over its two cases, then 2017 over them). Each amount of the line stands under the heading of
// its own case and year (the line gave them case by case, under year-by-year headings: case 1's
// 2017 amount stood under case 2's 2016 heading).
TEST_F(MergeOnScreen, TheConflictLogShowsEachAmountUnderItsOwnCaseAndYear) {
  const std::string open_plan = Write("OPEN.KV", {2, 2, 2016, 1}, 0);
  const std::string merged = dir_ + "MCONFLICT.KV";
  std::ofstream(merged, std::ios::binary)
      << "2017.4S-32 bit\r\nTP 214 0 0 715 0\r\nCN Merge Client\r\nCY 2 2\r\nDY 1\r\nSV 1\r\nNC 4\r\n"
         "YR 2016\r\nRW 101 2 2 2 2\r\n 103 1116 1117 2116 2117\r\n\r\nEF\r\n";
  std::vector<std::string> seen;
  std::string log;
  const int code = Run(open_plan, [&](preparer::Hands& u) {
    seen = Merge(u, {File(merged), kReturn});
    std::ifstream in(Merge_Log_Path(), std::ios::binary);
    log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], "Some values could not be merged.  They are listed in the merge log.");
  // The entry's line is the last line with text; its last four fields are the amounts.
  std::vector<std::string> lines;
  for (size_t at = 0; at < log.size();) {
    const size_t end = log.find("\r\n", at);
    lines.push_back(log.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 2;
  }
  std::string entry, years;
  for (const std::string& l : lines)
    if (!basic::Trim(l).empty()) entry = l;
  for (const std::string& l : lines)
    if (l.find("|") != std::string::npos && years.empty()) years = l;
  std::vector<std::string> fields;
  for (size_t at = 0; at < entry.size();) {
    const size_t begin = entry.find_first_not_of(' ', at);
    if (begin == std::string::npos) break;
    const size_t end = entry.find(' ', begin);
    fields.push_back(entry.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    at = end == std::string::npos ? entry.size() : end;
  }
  ASSERT_GE(fields.size(), 4u) << log;
  EXPECT_EQ(std::vector<std::string>(fields.end() - 4, fields.end()),
            (std::vector<std::string>{"1116", "2116", "1117", "2117"}))
      << log;
  EXPECT_LT(years.find("2016"), years.find("2017")) << log;
}

// The same merge with a security lot in the merged file's one case: the lot counts in the case
// ticked to be overwritten, whose 2017 takes the merged amounts, not in the first case, which the
// merge left as it was (the lot kept the mask of the merged file's case 1).
TEST_F(MergeOnScreen, AMergedLotCountsInTheCaseTickedToBeOverwritten) {
  const std::string plan = Write("OPEN.KV", open_, 0);
  const std::string merged =
      Write("M2017.KV", {1, 1, 2017}, 5000, {}, {"AT 02/10/2015 08/01/2017 700 400 2 0 1 1 Merged Corp"});
  std::vector<std::string> seen, boxes;
  std::vector<std::string> lots;
  const int code = Run(plan, [&](preparer::Hands& u) {
    seen = Merge(u, {File(merged), kReturn, Tick_Case(2, boxes), kReturn});
    for (size_t i = 1; i < gSecurityLots.size(); ++i)
      lots.push_back(basic::RTrim(gSecurityLots[i].Description) + " " + std::to_string(gSecurityLots[i].IncludeInCase));
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[3], kClean);
  // Case 2 is bit 2 of the mask.
  EXPECT_EQ(lots, (std::vector<std::string>{"Merged Corp 2"}));
}

// The same file with No to overwriting: the merged case is added as a third case; asked whether an
// open case's data go into its other years, Yes brings the case chooser, whose Up arrow picks case
// 1: the added case has case 1's 2016 and 2018 around the merged 2017.
TEST_F(MergeOnScreen, NoToOverwritingAddsACaseWhoseOtherYearsTakeTheChosenCase) {
  const std::string plan = Write("OPEN.KV", open_, 0), merged = Write("M2017.KV", {1, 1, 2017}, 5000);
  std::vector<std::string> seen;
  std::vector<double> wages;
  int cases = 0, years = 0;
  const int code = Run(plan, [&](preparer::Hands& u) {
    seen = Merge(u, {File(merged), kNo, kReturn, kReturn, Replicate_Case(1), kReturn});
    cases = gNumCases;
    years = gNumYears;
    wages = Wages_Row();
    u.Picture("merge-added.png");
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_TRUE(Has(seen[1], "There is overlapping data.")) << seen[1];
  EXPECT_EQ(seen[2],
            "The merged file holds data for the year 2017 only.  Do you want the data of one of the open plan's cases "
            "to also appear in the other years of the added case?");
  EXPECT_EQ(seen[3], "Choose the case whose amounts are copied into the new cases.");
  EXPECT_EQ(seen[4], "[Choose Replicate Case]");
  EXPECT_EQ(seen[5], kClean);
  EXPECT_EQ(cases, 3);
  EXPECT_EQ(years, 3);
  EXPECT_EQ(wages, (std::vector<double>{Wages(0, 1, 2016), Wages(0, 1, 2017), Wages(0, 1, 2018), Wages(0, 2, 2016),
                                        Wages(0, 2, 2017), Wages(0, 2, 2018), Wages(0, 1, 2016),
                                        Wages(5000, 1, 2017), Wages(0, 1, 2018)}));
}

// A plan of a later year and fewer cases is blended in as a fourth year; Yes to the question
// repeats its one case in the second case.
TEST_F(MergeOnScreen, ALaterYearOfFewerCasesIsBlendedInAndItsLastCaseRepeated) {
  const std::string plan = Write("OPEN.KV", open_, 0), merged = Write("M2019.KV", {1, 1, 2019}, 5000);
  std::vector<std::string> seen;
  std::vector<double> wages;
  int cases = 0, years = 0, first = 0;
  const int code = Run(plan, [&](preparer::Hands& u) {
    seen = Merge(u, {File(merged), kReturn, kReturn});
    cases = gNumCases;
    years = gNumYears;
    first = gFirstYear;
    wages = Wages_Row();
    u.Picture("merge-later-year.png");
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_TRUE(Has(seen[1], "The open plan is 2 cases for years 2016 - 2018.  The merged file is one case for the "
                           "year 2019."))
      << seen[1];
  EXPECT_TRUE(Has(seen[1], "When the merge is completed there will be 2 cases consisting of years 2016 - 2019.  Do "
                           "you want the 2019 data from case 1 to also appear in case 2?"))
      << seen[1];
  EXPECT_EQ(seen[2], kClean);
  EXPECT_EQ(cases, 2);
  EXPECT_EQ(years, 4);
  EXPECT_EQ(first, 2016);
  EXPECT_EQ(wages, (std::vector<double>{Wages(0, 1, 2016), Wages(0, 1, 2017), Wages(0, 1, 2018), Wages(5000, 1, 2019),
                                        Wages(0, 2, 2016), Wages(0, 2, 2017), Wages(0, 2, 2018),
                                        Wages(5000, 1, 2019)}));
}

// A plan of more cases and a later year: the years it lacks may take an open case's data. Yes,
// then the chooser's OK on the case it offers (the last open case), gives the third case the
// second case's 2016 to 2018 before its own 2019. The chooser lists the open cases with their
// titles whole (a long title was cut off by the list's edge).
TEST_F(MergeOnScreen, MoreCasesOfALaterYearMayTakeAnOpenCasesEarlierYears) {
  const std::string plan = Write("OPEN.KV", open_, 0, {"As Planned", "Sell Fund Shares in 2017 and Buy Bonds"});
  const std::string merged = Write("M3X2019.KV", {3, 1, 2019}, 5000);
  std::vector<std::string> seen, items;
  bool whole = false;
  std::vector<double> wages;
  int cases = 0, years = 0;
  const int code = Run(plan, [&](preparer::Hands& u) {
    seen = Merge(u, {File(merged), kReturn, kReturn, Replicate_Case(2, &items, &whole), kReturn});
    cases = gNumCases;
    years = gNumYears;
    wages = Wages_Row();
    u.Picture("merge-more-cases.png");
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_TRUE(Has(seen[1], "The open plan is 2 cases for years 2016 - 2018.  The merged file is 3 cases for the "
                           "year 2019."))
      << seen[1];
  EXPECT_TRUE(Has(seen[1], "When the merge is completed there will be 3 cases consisting of years 2016 - 2019.  Do "
                           "you want the 2016 - 2018 data from one of the existing cases to also appear in case 3?"))
      << seen[1];
  EXPECT_EQ(seen[2], "Choose the case whose amounts are copied into the new cases.");
  EXPECT_EQ(seen[3], "[Choose Replicate Case]");
  EXPECT_EQ(items, (std::vector<std::string>{"Case 1: As Planned", "Case 2: Sell Fund Shares in 2017 and Buy Bonds"}));
  EXPECT_TRUE(whole) << "the list or a button of the chooser cut off";
  EXPECT_EQ(seen[4], kClean);
  EXPECT_EQ(cases, 3);
  EXPECT_EQ(years, 4);
  EXPECT_EQ(wages, (std::vector<double>{Wages(0, 1, 2016), Wages(0, 1, 2017), Wages(0, 1, 2018), Wages(5000, 1, 2019),
                                        Wages(0, 2, 2016), Wages(0, 2, 2017), Wages(0, 2, 2018), Wages(5000, 2, 2019),
                                        Wages(0, 2, 2016), Wages(0, 2, 2017), Wages(0, 2, 2018),
                                        Wages(5000, 3, 2019)}));
}

// Merges the placement refuses: the refusal is said in a box, and the open plan stays as it was,
// read again from its file. An Adjustment plan is opened through File > Open for the last one.
TEST_F(MergeOnScreen, RefusedMergesSaySoAndLeaveTheOpenPlanAsItWas) {
  const Shape adjustment{2, 2, 2016, 2};
  const std::string plan = Write("OPEN.KV", open_, 0), adjusted = Write("ADJUST.KV", adjustment, 0);
  struct Case {
    const char* name;
    std::string open;  // the plan the file is merged into
    Shape open_shape;
    std::string merged;
    std::string refusal;
  } cases[] = {
      {"an Adjustment plan into a plan of cases and years", plan, open_, Write("MADJ.KV", {2, 1, 2016, 2}, 5000),
       "Plans of different column layouts cannot be merged."},
      {"six cases of the same years beside two need 24 columns", plan, open_, Write("MSIX.KV", {6, 3, 2016}, 5000),
       "The merged plan would need more than 20 columns.  The merge is cancelled."},
      {"an Adjustment plan over every year of an Adjustment plan", adjusted, adjustment,
       Write("MADJ4.KV", {2, 4, 2015, 2}, 5000),
       "The merged file is an Adjustment analysis for years 2015 - 2018, which covers every year of the open "
       "plan, an Adjustment analysis for years 2016 - 2017.  An analysis of this layout cannot be merged over all "
       "of the open plan's years.  The merge is cancelled."},
  };
  struct Result {
    std::vector<std::string> seen;
    std::vector<double> wages;
    std::string client_file;
  };
  std::vector<Result> results;
  const int code = Run(plan, [&](preparer::Hands& u) {
    for (const Case& c : cases) {
      if (gClientFile != c.open) {
        Answers open(u.Main(), {File(c.open)});
        u.Menu('F', 'O');
        for (int i = 0; i < 20 && gClientFile != c.open; ++i) u.Pause(100);
      }
      Result r;
      r.seen = Merge(u, {File(c.merged), kReturn});
      r.wages = Wages_Row();
      r.client_file = gClientFile;
      results.push_back(r);
    }
    u.Picture("merge-refused.png");
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(results.size(), std::size(cases));
  for (size_t i = 0; i < results.size(); ++i) {
    const Case& c = cases[i];
    const Result& r = results[i];
    SCOPED_TRACE(c.name);
    ASSERT_EQ(r.seen.size(), 2u);
    EXPECT_EQ(r.seen[1], c.refusal);
    EXPECT_EQ(r.client_file, c.open);
    std::vector<double> kept;
    for (int k = 1; k <= c.open_shape.cases; ++k)
      for (int y = 0; y < c.open_shape.years; ++y) kept.push_back(Wages(0, k, c.open_shape.first + y));
    EXPECT_EQ(r.wages, kept);
  }
}

// A wage typed into the second case's 2016 and the plan saved with File > Save, then a plan of a
// later year blended in as a fourth year, which moves the second case's columns one to the right:
// Undo Last Entry then has nothing of the plan before the merge to put back, and the wages keep
// the merged layout (the row as it was before the typing used to come back in the columns of the
// layout before the merge, over the merged 2019 and the moved second case).
TEST_F(MergeOnScreen, UndoAfterAMergePutsBackNothingOfThePlanBeforeIt) {
  const std::string plan = Write("OPEN.KV", open_, 0), merged = Write("M2019.KV", {1, 1, 2019}, 5000);
  std::vector<std::string> seen;
  std::vector<double> typed, merged_wages, after_undo;
  bool saved = false;
  const int code = Run(plan, [&](preparer::Hands& u) {
    u.Open_From_List("Wages and Withholding");
    ASSERT_EQ(u.Title(), "Wages and Withholding");
    u.Go_To(kWagesRow, 4);  // case 2, 2016
    u.Type("777");
    typed = Wages_Row();
    u.Menu('F', 'S');
    u.Pause(300);
    saved = gPlanChanged == 0;
    seen = Merge(u, {File(merged), kReturn, kReturn});
    merged_wages = Wages_Row();
    u.Menu('E', 'U');
    u.Pause(300);
    after_undo = Wages_Row();
    u.Picture("merge-then-undo.png");
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(typed.size(), 6u);
  EXPECT_EQ(typed[3], 777);
  EXPECT_TRUE(saved);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2], kClean);
  const std::vector<double> expected = {Wages(0, 1, 2016), Wages(0, 1, 2017), Wages(0, 1, 2018), Wages(5000, 1, 2019),
                                        777, Wages(0, 2, 2017), Wages(0, 2, 2018), Wages(5000, 1, 2019)};
  EXPECT_EQ(merged_wages, expected);
  EXPECT_EQ(after_undo, expected);
}

}  // namespace

namespace {

// The K-1 line log of a read that ended part-way (a program ended during the read of an older
// plan) is left in the data folder; a merge starts its read without it, as every read does.
TEST_F(MergeOnScreen, AMergeStartsWithoutTheK1LineLogOfAnEarlierRead) {
  const std::string plan = Write("OPEN.KV", open_, 0), merged = Write("M2017.KV", {1, 1, 2017}, 5000);
  std::vector<std::string> seen, boxes;
  bool left_before = false, left_after = true;
  const int code = Run(plan, [&](preparer::Hands& u) {
    std::ofstream(K1_Line_Log_Path(), std::ios::binary) << "102 5000 5000 5000 5000 5000 5000\r\n";
    left_before = std::filesystem::exists(K1_Line_Log_Path());
    seen = Merge(u, {File(merged), kReturn, Tick_Case(2, boxes), kReturn});
    left_after = std::filesystem::exists(K1_Line_Log_Path());
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[3], kClean);
  EXPECT_TRUE(left_before);
  EXPECT_FALSE(left_after);
}

}  // namespace
