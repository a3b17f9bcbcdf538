// The shipped message file holds a text for every message the program's code shows by number: the
// sources are read for every call that shows or reads a message, and each number found must come
// out of the built KVWINMSG.RND as a box-type line, a title line and a body of its own.
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "tests/kvwin/startup/startup_fixture.h"

namespace {

// Message number -> the first source file that shows it.
std::map<int, std::string> Message_Numbers_In_Sources() {
  namespace fs = std::filesystem;
  const std::regex call(R"(\b(Show_Message|Show_Message_Text|Message_Text|Message_Body)\(\s*-?([0-9]+)\s*[,)])");
  std::map<int, std::string> found;
  for (const char* folder : {"kvwin", "platform", "kvutil32"}) {
    const fs::path root = fs::path(KV_TEST_SOURCE_DIR) / folder;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      const std::string text = ss.str();
      for (auto m = std::sregex_iterator(text.begin(), text.end(), call); m != std::sregex_iterator(); ++m) {
        const int n = std::stoi((*m)[2].str());
        if (n != 1) found.emplace(n, fs::relative(entry.path(), KV_TEST_SOURCE_DIR).string());
      }
    }
  }
  return found;
}

class Shipped_Messages : public Startup_Fixture {};

TEST_F(Shipped_Messages, EveryNumberTheCodeShowsHasATextOfItsOwn) {
  const std::map<int, std::string> numbers = Message_Numbers_In_Sources();
  // The scan finds the calls (hundreds of them), among them the ones that once had no text.
  ASSERT_GT(numbers.size(), 300u);
  for (int n : {28, 52, 125, 487, 488, 568, 572, 702, 595, 597}) EXPECT_TRUE(numbers.count(n)) << n;

  gMessageFile = std::string(KV_TEST_BIN_DIR) + "/KVWINMSG.RND";
  Load_Message_File();
  ASSERT_FALSE(gProgramEnded);
  ASSERT_TRUE(plain_boxes_.empty()) << plain_boxes_.front();
  for (const auto& [n, where] : numbers) {
    const std::string& entry = gMessages(static_cast<basic::Int16>(n));
    std::string type_line, title, body;
    Split_Message_Entry(entry, type_line, title, body);
    EXPECT_EQ(entry.find("Unable to generate message #"), std::string::npos) << "message " << n << " (" << where << ")";
    if (n >= 409 && n <= 470) continue;  // the K-1 line descriptions are data, not boxes
    if (Message_Type_Of(type_line, false) == 0 && basic::Trim(type_line) != "0") {
      ADD_FAILURE() << "message " << n << " has no box-type line (" << where << ")";
    }
    EXPECT_FALSE(basic::Trim(body).empty()) << "message " << n << " (" << where << ") has no text";
    // No line of a text is a comment of the message source.
    std::istringstream lines(body);
    for (std::string line; std::getline(lines, line);)
      EXPECT_FALSE(!line.empty() && line[0] == '#') << "message " << n << " ends with \"" << line << "\"";
  }
}

}  // namespace
