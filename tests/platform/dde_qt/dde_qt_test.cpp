// The event loop hears the link sockets: an advise posted by a server reaches its link while the
// program only runs its event loop, as a partner's new value reaches a worksheet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "platform/dde/dde.h"
#include "platform/dde/dde_qt.h"

namespace {

TEST(Links_In_The_Event_Loop, AnAdviseArrivesWithoutAnyoneAskingForPendingMessages) {
  int argc = 1;
  char name[] = "links";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  dde::Reset_Links();
  dde::Use_Transport(dde::Loopback_Transport());
  dde::Install_Qt_Watcher();
  std::string value = "100";
  long server = dde::Initialize([&](const dde::Transaction& t) {
    dde::Reply r;
    r.result = 1;
    if (t.type == dde::XTYP_REQUEST || t.type == dde::XTYP_ADVREQ) r.data = value;
    return r;
  });
  ASSERT_TRUE(dde::Name_Service_Register(server, "KVWIN"));
  dde::Link link;
  int changes = 0;
  link.Change = [&] { ++changes; };
  link.LinkTopic = "KVWIN|PLAN";
  link.LinkItem = "LINK(1)";
  link.set_LinkMode(1);
  ASSERT_EQ(link.Text, "100");
  value = "250";
  dde::Post_Advise(server, "PLAN", "LINK(1)");
  for (int i = 0; i < 50 && changes < 2; ++i) QTest::qWait(10);
  EXPECT_EQ(link.Text, "250");
  EXPECT_EQ(changes, 2);
  link.set_LinkMode(0);
  dde::Reset_Links();
}

}  // namespace
