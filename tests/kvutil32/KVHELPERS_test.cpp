#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "tests/common/temp_dir.h"
#include "kvutil32_fixture.h"

TEST_F(KvUtil32Test, ParagraphMarks) {
  const std::string mark = "\\'b6", end = "\\par\r\n";
  struct Case { std::string in; int show; std::string out; };
  const Case cases[] = {
      {"a" + end + "b", 1, "a" + mark + end + "b" + mark},
      {"a" + mark + end + "b" + mark, 1, "a" + mark + end + "b" + mark},  // no mark doubled
      {"a" + mark + end + "b" + mark, 0, "a" + end + "b"},
      {"x" + mark + "y" + end + "z", 0, "xy" + end + "z"},                 // a typed mark goes too
      {"\\\\'b6", 0, "\\\\'b6"},           // a broken sequence does not start a new one
      {"\\par\r", 1, "\\par\r" + mark},    // no paragraph end without its line feed
      {"", 1, mark},
      {"", 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kvutil32::Paragraph_Marks(c.in, static_cast<std::int16_t>(c.show)), c.out) << c.in;
  EXPECT_EQ(kvutil32::Paragraph_Marks(std::string(40000, 'a'), 0).size(), 32000u);
}

class LongNameTest : public KvUtil32Test {
 protected:
  void SetUp() override {
    std::string dir = kvtest::Temp_Dir();
    if (dir.empty() || dir.back() != '/') dir += '/';
    std::vector<char> tmpl(dir.begin(), dir.end());
    for (char c : std::string("kvlongXXXXXX")) tmpl.push_back(c);
    tmpl.push_back('\0');
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl.data();
    mkdir((root_ + "/Client Files").c_str(), 0700);
    std::ofstream(root_ + "/Client Files/Smith Plan.KV") << "2017.3\n";
  }
  void TearDown() override {
    std::remove((root_ + "/Client Files/Smith Plan.KV").c_str());
    rmdir((root_ + "/Client Files").c_str());
    rmdir(root_.c_str());
    KvUtil32Test::TearDown();
  }
  std::string root_;
};

TEST_F(LongNameTest, ComponentsTakeTheStoredForm) {
  EXPECT_EQ(kvutil32::GETLONGNAME(root_ + "/client files/SMITH PLAN.kv"), root_ + "/Client Files/Smith Plan.KV");
  EXPECT_EQ(kvutil32::GETLONGNAME(root_ + "/CLIENT FILES/"), root_ + "/Client Files/");
  // a missing middle folder: it and what follows stay as typed
  EXPECT_EQ(kvutil32::GETLONGNAME(root_ + "/gone/client files"), root_ + "/gone/client files");
  // the separators of older files
  EXPECT_EQ(kvutil32::GETLONGNAME(root_ + "\\client files\\smith plan.kv"), root_ + "/Client Files/Smith Plan.KV");
  EXPECT_EQ(kvutil32::GETLONGNAME("\\\\server"), "\\\\server");
  EXPECT_EQ(kvutil32::GETLONGNAME("c:\\Plans\\x.kv"), "c:/Plans/x.kv");
  EXPECT_EQ(kvutil32::GETLONGNAME(""), "");
}

TEST_F(KvUtil32Test, PrinterNameIsTheDeviceNameOfTheBlock) {
  std::vector<unsigned char> block(8, 0);
  auto add = [&](const std::string& s) {
    std::uint16_t at = static_cast<std::uint16_t>(block.size());
    block.insert(block.end(), s.begin(), s.end());
    block.push_back(0);
    return at;
  };
  std::uint16_t driver = add("winspool"), device = add("Office Laser"), port = add("cups:");
  for (auto [i, v] : {std::pair{0, driver}, std::pair{2, device}, std::pair{4, port}}) {
    block[static_cast<size_t>(i)] = static_cast<unsigned char>(v & 0xFF);
    block[static_cast<size_t>(i) + 1] = static_cast<unsigned char>(v >> 8);
  }
  EXPECT_EQ(kvutil32::GetPrinterName(block.data()), "Office Laser");
}

TEST_F(KvUtil32Test, JpegSizeFromTheFirstFrame) {
  auto write = [](const std::string& path, std::vector<unsigned char> bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
  };
  std::string dir = kvtest::Temp_Dir();
  std::vector<unsigned char> app0{0xFF, 0xE0, 0x00, 0x06, 'J', 'F', 'I', 'F'};
  auto frame = [](unsigned char marker, unsigned char precision, unsigned char comps) {
    return std::vector<unsigned char>{0xFF, marker, 0x00, 0x11, precision, 0x01, 0x20, 0x02, 0x80, comps};
  };
  struct Case { std::vector<unsigned char> bytes; int result; };
  std::vector<Case> cases;
  auto jpeg = [&](std::vector<unsigned char> f) {
    std::vector<unsigned char> b{0x00, 0xFF, 0xD8};
    b.insert(b.end(), app0.begin(), app0.end());
    b.insert(b.end(), {0xFF, 0xFF, 0x00});  // fill bytes and stuffing
    b.insert(b.end(), f.begin(), f.end());
    return b;
  };
  cases.push_back({jpeg(frame(0xC0, 8, 3)), 1});
  cases.push_back({jpeg(frame(0xC2, 8, 1)), 1});  // progressive
  cases.push_back({jpeg(frame(0xC0, 12, 3)), 0});
  cases.push_back({jpeg(frame(0xC0, 8, 2)), 0});
  cases.push_back({{0x01, 0x02, 0x03}, 0});        // no start of image
  cases.push_back({jpeg({0xFF, 0xD9}), 0});        // end of image before a frame
  for (size_t i = 0; i < cases.size(); ++i) {
    std::string path = dir + "/kv_jpeg_" + std::to_string(i) + ".jpg";
    write(path, cases[i].bytes);
    std::int32_t w = 0, h = 0;
    EXPECT_EQ(kvutil32::AnalyzeJPEG(path, w, h), cases[i].result) << i;
    if (i < 4) {
      EXPECT_EQ(w, 0x280) << i;
      EXPECT_EQ(h, 0x120) << i;
    }
    std::remove(path.c_str());
  }
  std::int32_t w, h;
  EXPECT_EQ(kvutil32::AnalyzeJPEG(dir + "/kv_no_such.jpg", w, h), 0);
}
