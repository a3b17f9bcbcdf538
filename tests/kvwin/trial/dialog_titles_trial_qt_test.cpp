// The small dialogs of the Options menu opened in the running program: each is wide enough for
// its whole title beside the title bar's icon and its three buttons, so that a window manager
// shows the title uncut ("Ba... val" was seen of Backup Interval).
#include <QDialog>
#include <QFontMetrics>
#include <QStyle>

#include <string>
#include <vector>

#include "tests/kvwin/trial/preparer.h"

namespace {

using preparer::Hands;

class DialogTitlesTrial : public preparer::Program_Test {};

struct Titled_Dialog {
  char item_key;  // its access key in the Options menu
  const char* title;
};

}  // namespace

TEST_F(DialogTitlesTrial, TheOptionsMenusSmallDialogsAreWideEnoughForTheirTitles) {
  static const Titled_Dialog kDialogs[] = {{'a', "Backup Interval"}, {'k', "Link Options"}};
  struct Seen {
    std::string title;
    int width = 0, needed = 0;
  };
  std::vector<Seen> seen;
  const int code = Run("", [&](Hands& u) {
    for (const Titled_Dialog& d : kDialogs) {
      auto watch = u.On_Modal([&](QWidget* dialog) {
        QFont bold = dialog->font();
        bold.setBold(true);
        const QFontMetrics fm(bold);
        // The title, then an icon and three buttons, each at least as wide as the bar is high.
        const int bar = std::max(fm.height() + 4, dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight));
        seen.push_back({dialog->windowTitle().toStdString(), dialog->width(), fm.horizontalAdvance(dialog->windowTitle()) + 4 * bar});
        static_cast<QDialog*>(dialog)->reject();
      });
      u.Menu('o', d.item_key);
      u.Pause(200);
      u.Forget(watch);
    }
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(seen.size(), std::size(kDialogs));
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].title, kDialogs[i].title);
    EXPECT_GE(seen[i].width, seen[i].needed) << seen[i].title;
  }
}
