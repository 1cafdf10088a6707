// Links: only http(s) addresses reach the opener, each as it was given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/links/Links.h"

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

}  // namespace
}  // namespace zoomix
