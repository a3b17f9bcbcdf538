#include <dlfcn.h>

#include "kvutil32_fixture.h"
#include "kvversion.h"
#include "platform/basic/basic.h"

TEST_F(KvUtil32Test, VersionCheckAcceptsTheLibraryBuiltWithTheProgram) {
  std::int32_t found = -1;
  std::string problem;
  EXPECT_EQ(kvutil32::Check_Library_Version(found, problem), kvutil32::Library_Status::Ok);
  EXPECT_EQ(found, kvutil32::Required_Library_Version());
  EXPECT_GT(found, 0);
  EXPECT_TRUE(problem.empty());
}

TEST_F(KvUtil32Test, DefaultLibraryIsTheOneBesideTheExecutable) {
  kvutil32::Set_Library_Path("");
  EXPECT_EQ(kvutil32::Library_Path(), std::string(KV_TEST_BIN_DIR) + "/libkvutil32.so");
  std::int32_t found;
  std::string problem;
  EXPECT_EQ(kvutil32::Check_Library_Version(found, problem), kvutil32::Library_Status::Ok);
  SetUpTestSuite();
}

TEST_F(KvUtil32Test, MissingLibraryIsReportedByTheCheckAndRaisesAtACall) {
  kvutil32::Set_Library_Path(std::string(KV_TEST_BIN_DIR) + "/no-such-library.so");
  std::int32_t found = -1;
  std::string problem;
  EXPECT_EQ(kvutil32::Check_Library_Version(found, problem), kvutil32::Library_Status::Missing);
  EXPECT_EQ(found, 0);
  EXPECT_FALSE(problem.empty());
  try {
    kvutil32::GET_HIWORD(1);
    ADD_FAILURE() << "no error raised";
  } catch (const basic::RuntimeError& e) {
    EXPECT_EQ(e.number(), 48);
  }
  SetUpTestSuite();
  EXPECT_EQ(kvutil32::GET_HIWORD(65536), 1);
}

TEST_F(KvUtil32Test, EveryExportIsFoundByName) {
  void* h = dlopen(kvutil32::Library_Path().c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(h, nullptr);
  for (const char* name : {"LOADSPREAD", "LOADBATCHSPREAD", "CHKSPEC", "GETNEWNR", "FileNameDlg",
                           "EmailAttachment", "GETLONGNAME", "GetPrinterName", "Paragraph_Marks", "AnalyzeJPEG",
                           "fnsalestax", "fnsalestax2", "fnsalestaxrate", "GET_HIWORD", "GET_LOWORD",
                           "KVU_Version", "KVU_FreeText", "KVU_TextLength", "KVU_SetHooks", "KVU_HelpRequest",
                           "KVU_PreviewText", "KVU_SalesTaxCarried"})
    EXPECT_NE(dlsym(h, name), nullptr) << name;
  dlclose(h);
}

TEST_F(KvUtil32Test, WordsOfALong) {
  struct Case { std::int32_t value, hi; std::int16_t lo; };
  for (Case c : {Case{-1, 65535, -1}, Case{65536, 1, 0}, Case{131071, 1, -1}, Case{98303, 1, 32767},
                 Case{0x7FFF8000, 0x7FFF, -32768}}) {
    EXPECT_EQ(kvutil32::GET_HIWORD(c.value), c.hi) << c.value;
    EXPECT_EQ(kvutil32::GET_LOWORD(c.value), c.lo) << c.value;
  }
}

namespace {
int gFindCalls = 0;
std::int32_t No_Program(const char*) {
  ++gFindCalls;
  return 0;
}
}  // namespace

TEST_F(KvUtil32Test, HelpLoaderRemembersAFailedLoad) {
  KVU_Hooks hooks{};
  hooks.find_program = No_Program;
  kvutil32::Set_Hooks(&hooks);
  void* h = dlopen(kvutil32::Library_Path().c_str(), RTLD_NOW | RTLD_LOCAL);
  auto* help = reinterpret_cast<KVU_HelpRequest_fn*>(dlsym(h, "KVU_HelpRequest"));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help(nullptr, "KVHELP.CHM", 15, 100), 0);
  EXPECT_EQ(gFindCalls, 1);
  EXPECT_EQ(help(nullptr, "KVHELP.CHM", 15, 100), 0);
  EXPECT_EQ(gFindCalls, 1);
  dlclose(h);
}
