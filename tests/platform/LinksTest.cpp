// Opening links: only http and https addresses, each handed to xdg-open as one argument (the argument
// list is checked, no browser starts); the detached launch runs a program without a shell.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/links/Links.h"

namespace zoomix {
namespace {

using Argv = std::vector<std::string>;

TEST(LinksTest, OnlyHttpAndHttpsAddressesWithAHostAndNoBlanksAreWebAddresses) {
  for (const char* good : {"https://example.org", "http://example.org/a?b=c&d=e#f", "HTTPS://Example.org/x",
                           "https://example.org/a;b$(c)`d`|e"}) {
    EXPECT_TRUE(Links::IsWebAddress(good)) << good;
  }
  for (const char* bad : {"", "example.org", "javascript:alert(1)", "file:///etc/passwd", "ftp://example.org",
                          "https://", "https:///path", "https://example.org/a b", "https://example.org/\n--x",
                          "-https://example.org", " https://example.org", "mailto:a@example.org"}) {
    EXPECT_FALSE(Links::IsWebAddress(bad)) << bad;
  }
}

TEST(LinksTest, OpenHandsTheAddressAsOneArgumentAndRefusesAnythingElse) {
  std::vector<Argv> launched;
  Links::SetLauncher([&](const Argv& argv) {
    launched.push_back(argv);
    return true;
  });
  EXPECT_FALSE(Links::Open("https://example.org/a;rm -rf x"));  // blanks: not an address
  EXPECT_TRUE(Links::Open("https://example.org/a;b&&c"));
  EXPECT_FALSE(Links::Open("javascript:alert(1)"));
  EXPECT_FALSE(Links::Open("file:///etc/passwd"));
  Links::SetLauncher({});
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (Argv{"xdg-open", "https://example.org/a;b&&c"}));
}

TEST(LinksTest, DetachedLaunchRunsTheProgramWithItsArgumentsUnreadByAShell) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zoomix-links-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string name = (dir / "a;touch b").string();  // a shell would make "a" and "b"
  ASSERT_TRUE(Links::SpawnDetached({"touch", name}));
  for (int i = 0; i < 200 && !std::filesystem::exists(name); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(std::filesystem::exists(name));
  EXPECT_FALSE(std::filesystem::exists(dir / "b"));
  EXPECT_FALSE(Links::SpawnDetached({}));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zoomix
