// Links: only http(s) addresses reach the opener, each as it was given.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/links/Links.h"

#include <unistd.h>

namespace zoomix {
namespace {

TEST(Links, OnlyWebAddressesWithoutSpacesAreOpenable) {
  struct Case {
    const char* url;
    bool openable;
  };
  const Case cases[] = {
      {"https://example.org/support", true},
      {"http://example.org", true},
      {"https://play.google.com/store/apps/details?id=a.b&hl=en", true},
      {"HTTPS://example.org", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.org", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--help", false},
      {"-https://example.org", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Links::IsOpenable(c.url), c.openable) << c.url;
}

TEST(Links, TheOpenerGetsTheAddressUnchangedAndRefusalsNeverReachIt) {
  std::vector<std::string> opened;
  Links::SetOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  EXPECT_TRUE(Links::Open("https://example.org/x?a=1;touch%20y"));
  EXPECT_FALSE(Links::Open("file:///tmp"));
  EXPECT_FALSE(Links::Open("https://example.org/$(reboot) x"));
  Links::SetOpener(nullptr);
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/x?a=1;touch%20y"});
}

// The real launcher with a stand-in xdg-open on the PATH that writes down its arguments: the address
// arrives as one argument, unchanged, and nothing in it is run.
TEST(Links, XdgOpenGetsTheAddressAsOneArgument) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zoomix_links_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path out = dir / "args.txt";
  {
    std::ofstream script(dir / "xdg-open");
    script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" << out.string() << ".part\"\nmv \"" << out.string()
           << ".part\" \"" << out.string() << "\"\n";
  }
  std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
  const char* oldPath = std::getenv("PATH");
  const std::string savedPath = oldPath ? oldPath : "";
  ::setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);
  const std::string url = "https://example.org/a;touch${IFS}pwned&b=$(id)";
  EXPECT_TRUE(Links::OpenWithXdg(url));
  ::setenv("PATH", savedPath.c_str(), 1);
  // The launcher runs detached: wait for its note (a wait, not a timing check).
  for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "1|" + url + "|");
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zoomix
