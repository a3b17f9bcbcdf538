// Path and file-name helpers.
#include "common_fixture.h"
#include "kvwin/common/KVPATHS.h"

namespace {

using Paths = Common_Fixture;

TEST_F(Paths, RootOfDriveNetworkAndLocalPaths) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\x", "C:"},         {"\\\\srv\\share\\x", "\\\\srv\\share"}, {"\\\\srv", ""}, {"\\\\\\x", ""},
      {"dir\\x", ""},          {"//srv/share/x", "//srv/share"},        {"/home/a", ""}, {"\\\\srv\\", ""},
      {"\\\\srv\\share", "\\\\srv\\share"}};
  for (auto [p, root] : cases) EXPECT_EQ(Path_Root(p), root) << p;
}

TEST_F(Paths, SplitPathWithTheShortNameLimits) {
  std::string r, f, n, e;
  basic::Int16 too_long = 5;
  Split_Path("C:\\dir\\file.kv", r, f, n, e, too_long);
  EXPECT_EQ(r, "C:");
  EXPECT_EQ(f, "\\dir\\");
  EXPECT_EQ(n, "file");
  EXPECT_EQ(e, ".kv");
  EXPECT_EQ(too_long, 0);
  Split_Path("report.html", r, f, n, e, too_long);
  EXPECT_EQ(too_long, -1);
  Split_Path("\\\\srv\\share\\a.kv", r, f, n, e, too_long);
  EXPECT_EQ(too_long, -1);
  Split_Path("/home/user/plans/smith.kv", r, f, n, e, too_long);
  EXPECT_EQ(f, "/home/user/plans/");
  EXPECT_EQ(n, "smith");
  Split_Path("", r, f, n, e, too_long);
  EXPECT_EQ(n, "");
  EXPECT_EQ(too_long, 0);
}

TEST_F(Paths, ExtensionsAndShortening) {
  EXPECT_TRUE(Has_No_Extension("C:\\a.b\\c"));
  EXPECT_FALSE(Has_No_Extension("C:\\a\\c.kv"));
  EXPECT_TRUE(Has_No_Extension("abc"));
  EXPECT_TRUE(Has_No_Extension("/x.d/plan"));
  std::string p = "C:\\a\\b\\c.kv";
  p = Shorten_Path(p);
  EXPECT_EQ(p, "C:\\...\\b\\c.kv");
  p = Shorten_Path(p);
  EXPECT_EQ(p, "C:\\...\\c.kv");
  p = Shorten_Path(p);
  EXPECT_EQ(p, "C:\\...\\c.k");
  EXPECT_EQ(Shorten_Path("\\\\srv\\share\\c.kv"), "\\\\...\\share\\c.kv");
  EXPECT_EQ(Shorten_Path("/home/u/plans/a.kv"), "/.../u/plans/a.kv");
  EXPECT_EQ(Shorten_Path("abc"), "ab");
  EXPECT_EQ(Shorten_Path(""), "");
}

TEST_F(Paths, RemovableDrivesAnswerFromTheMountTable) {
  write_all(path("mounts"), "/dev/sda1 / ext4 rw 0 0\n/dev/sdb1 /media/stick vfat rw 0 0\n");
  std::filesystem::create_directories(path("block/sda"));
  std::filesystem::create_directories(path("block/sdb"));
  write_all(path("block/sda/removable"), "0\n");
  write_all(path("block/sdb/removable"), "1\n");
  Volume_Source_Files() = {path("mounts"), path("block")};
  std::string stick = "/media/stick/plans/a.kv", disk = "/home/a.kv";
  EXPECT_FALSE(Is_Not_Removable(stick));
  EXPECT_TRUE(Is_Not_Removable(disk));
  std::string net = "\\\\srv\\share";
  EXPECT_TRUE(Is_Not_Removable(net));
  gProgramDir = "/opt/karvel/";
  std::string empty;
  EXPECT_TRUE(Is_Not_Removable(empty));
  EXPECT_EQ(empty, "/opt/karvel/");
  basic::Int32 component = 0;
  basic::Int16 max_path = 0;
  EXPECT_TRUE(Volume_Has_Long_Names(stick, component, max_path));
  EXPECT_EQ(component, 255);
  EXPECT_EQ(max_path, 260);
  Volume_Source_Files() = Volume_Sources{};
}

TEST_F(Paths, LocalVolumesHaveLongNames) {
  basic::Int32 component = 0;
  basic::Int16 max_path = 0;
  EXPECT_FALSE(Volume_Has_Long_Names("", component, max_path));
  EXPECT_EQ(component, 12);
  EXPECT_EQ(max_path, 67);
  EXPECT_TRUE(Volume_Has_Long_Names(dir_, component, max_path));
  EXPECT_GT(component, 12);
  EXPECT_EQ(Path_Case_For_Volume(dir_ + "/Plan.KV"), dir_ + "/Plan.KV");
}

TEST_F(Paths, DirectoryExistsWithoutChangingTheCurrentFolder) {
  auto before = std::filesystem::current_path();
  EXPECT_TRUE(Directory_Exists(dir_));
  EXPECT_TRUE(Directory_Exists(dir_ + "/"));
  EXPECT_FALSE(Directory_Exists(dir_ + "/none"));
  write_all(path("f.txt"), "x");
  EXPECT_FALSE(Directory_Exists(path("f.txt")));
  EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST_F(Paths, BadFileNames) {
  EXPECT_TRUE(Is_Bad_File_Name("", dir_));
  EXPECT_EQ(gLastDevError, 52);
  gLastDevError = 0;
  EXPECT_TRUE(Is_Bad_File_Name("what?.kv", dir_));
  EXPECT_EQ(gLastDevError, 52);
  EXPECT_TRUE(Is_Bad_File_Name(std::string(300, 'a') + ".kv", dir_));
  EXPECT_FALSE(Is_Bad_File_Name("Smith 2024.kv", dir_));
  EXPECT_EQ(gLastDevError, 0);
}

TEST_F(Paths, OldDrivePathsBecomeNative) {
  EXPECT_EQ(Native_Path("C:\\Plans\\Smith.KV"), "/Plans/Smith.KV");
  EXPECT_EQ(Native_Path("/home/a/B.kv"), "/home/a/B.kv");
  EXPECT_EQ(Native_Path("plans\\a.kv"), "plans/a.kv");
}

}  // namespace
