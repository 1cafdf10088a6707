// Rate limits per address and per user (429 with Retry-After), and HTTPS with a certificate.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/server/CloudTestServer.h"

namespace zoomix::cloud::test {
namespace {

// A 404 means the request passed the limiter and reached the event handling, which finds nothing
// to answer; a 429 means the limiter stopped it first.
TEST(CloudLimits, RequestsPerAddressAndPerUserAreLimitedWithRetryAfter) {
  TestDatabase database("sqlite");
  const std::unique_ptr<Store> store = database.Open();
  ServerSettings settings = CloudTestServer::TestSettings();
  // Two requests may come at once and one more is earned each second. Ann's third in the same
  // second is refused with a wait of 1, and moving the clock on by 1 lets her next one through.
  settings.perUser = {1, 2};
  CloudTestServer server(*store, settings);
  const std::string ann = server.SignUp("ann");
  const std::string ben = server.SignUp("ben");
  EXPECT_EQ(server.Event(ann, "LoadPlayer").status, 404);
  EXPECT_EQ(server.Event(ann, "LoadPlayer").status, 404);
  const Answer limited = server.Event(ann, "LoadPlayer");
  EXPECT_EQ(limited.status, 429);
  EXPECT_EQ(limited.retryAfter, "1");
  EXPECT_EQ(limited.body["errors"]["error"], "RATELIMITED");
  EXPECT_EQ(server.Event(ben, "LoadPlayer").status, 404) << "another user has a bucket of his own";
  server.AdvanceClock(1);
  EXPECT_EQ(server.Event(ann, "LoadPlayer").status, 404);

  // At 0.5 requests per second an empty bucket needs 1 / 0.5 = 2 seconds for the next one, hence
  // the Retry-After of "2" below.
  settings.perAddress = {0.5, 3};
  CloudTestServer strict(*store, settings);
  // A 401 shows that the token was looked at, so failed sign-ins use up the address's three
  // requests as well.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(strict.Post("/v1/connect", {{"accessToken", "x"}}).status, 401);
  const Answer refused = strict.Post("/v1/connect", {{"accessToken", "x"}});
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(refused.retryAfter, "2");
}

TEST(CloudTls, ServesHttpsWithTheGivenCertificate) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zoomix-cloud-tls-test";
  std::filesystem::create_directories(folder);
  const std::string cert = (folder / "cert.pem").string();
  const std::string key = (folder / "key.pem").string();
  // The client connects to an IP address, so the certificate must name it as an IP in
  // subjectAltName. With -nodes the key has no pass phrase to ask for.
  const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                           "-addext subjectAltName=IP:127.0.0.1 -keyout " + key + " -out " + cert + " 2>/dev/null";
  ASSERT_EQ(std::system(make.c_str()), 0);

  TestDatabase database("sqlite");
  const std::unique_ptr<Store> store = database.Open();
  EXPECT_THROW(CloudServer(*store, CloudTestServer::TestSettings(), TlsFiles{cert, cert + ".missing"}),
               std::runtime_error);
  CloudServer server(*store, CloudTestServer::TestSettings(), TlsFiles{cert, key});
  // Port 0 lets the system choose a free port; Bind returns it, and both clients need that number.
  const int port = server.Bind("127.0.0.1", 0);
  server.Start();

  httplib::SSLClient client("127.0.0.1", port);
  // The certificate is self-signed, so it serves as its own authority; without it here
  // verification would refuse the server.
  client.set_ca_cert_path(cert);
  client.enable_server_certificate_verification(true);
  const auto res = client.Get("/health");
  ASSERT_TRUE(res) << httplib::to_string(res.error());
  EXPECT_EQ(res->status, 200);
  httplib::Client plain("127.0.0.1", port);
  EXPECT_FALSE(plain.Get("/health")) << "plain HTTP is not answered on the HTTPS port";
  server.Stop();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zoomix::cloud::test
