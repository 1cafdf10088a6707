// zoomix-cloud as an operator runs it: every bad value is one line and exit code 2, and the
// operator commands work on the store a server uses.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "server/SqlStore.h"
#include "tests/server/CloudTestServer.h"

namespace zoomix::cloud::test {
namespace {

// The exit code stays -1 when the command could not be started or did not exit normally.
struct CliRun {
  int exitCode = -1;
  std::string output;
};

// Runs the program through the shell and collects both output streams. With the arguments
// "accounts add bob" and the input "short", the shell runs printf '%s\n' 'short' piped into the
// program, so the password arrives as one line on standard input. The shell splits args, which is
// why the cases below quote 'TWO WORDS' to keep it one argument. Input must not contain a single
// quote, as that would end its own quoting.
CliRun RunCloud(const std::string& args, const std::string& input = "") {
  const std::string command =
      (input.empty() ? "" : "printf '%s\\n' '" + input + "' | ") + std::string(ZOOMIX_CLOUD_BIN) + " " + args + " 2>&1";
  CliRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  // A pipeline reports the status of its last command, so this is the program's status and not
  // that of printf.
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Gives each test a data directory of its own, named after the process and the test so that
// parallel runs stay apart, with payout files to pass on the command line.
class CloudCommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("zoomix-cloud-cli-" + std::to_string(::getpid()) + "-" +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process numbers get reused, so a folder left by a run that never reached TearDown is cleared
    // first.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "good.json") << R"([{"type":0,"id":1,"amount":"1500"}])";
    std::ofstream(folder_ / "nan.json") << R"([{"type":0,"id":1,"amount":"nan"}])";
    // A regular file, for the case where --data-dir points at something that is not a directory.
    std::ofstream(folder_ / "a-file") << "x";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  // Ends in a space so that a subcommand can be appended directly.
  std::string Dir() const { return "--data-dir " + folder_.string() + " "; }
  std::string File(const char* name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
};

TEST_F(CloudCommandLine, EveryBadValueIsOneLineAndExitCodeTwo) {
  // Each case pairs the arguments with a text the error line must contain, so the operator can
  // tell which value was refused.
  const struct {
    std::string args;
    std::string names;
  } cases[] = {
      {"", "subcommand"},
      {"frobnicate", "frobnicate"},
      {"serve --listen nowhere", "--listen"},
      {"serve --listen 127.0.0.1:70000", "--listen"},
      {"serve --listen 127.0.0.1:", "--listen"},
      {"serve --db mysql://db", "--db"},
      {"serve --db sqlite:", "--db"},
      {"serve --tls-cert " + File("good.json"), "--tls-key"},
      {"serve --tls-cert /no/cert --tls-key /no/key", "--tls-cert"},
      {"--data-dir " + File("a-file") + " events summary", "--data-dir"},
      {"accounts add 'no spaces'", "NAME"},
      {"accounts", "subcommand"},
      {"codes add WELCOME", "--payouts"},
      {"codes add 'TWO WORDS' --payouts " + File("good.json"), "CODE"},
      {"codes add WELCOME --payouts /no/such.json", "--payouts"},
      {"codes add WELCOME --payouts " + File("nan.json"), "payouts[0].amount"},
      {"codes add WELCOME --payouts " + File("good.json") + " --expires 2001-01-01", "--expires"},
      {"codes add WELCOME --payouts " + File("good.json") + " --expires 31.12.2030", "--expires"},
      {"codes add WELCOME --payouts " + File("good.json") + " --uses 0", "--uses"},
      {"codes add WELCOME --payouts " + File("good.json") + " --uses many", "--uses"},
      {"saves restore alice first", "VERSION"},
      {"saves list", "NAME"},
  };
  for (const auto& c : cases) {
    // Every case gets the test's data directory, which lets the check after the loop notice a
    // store file created by any of them.
    const CliRun run = RunCloud(Dir() + c.args);
    EXPECT_EQ(run.exitCode, 2) << c.args << "\n" << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << c.args << "\n" << run.output;
    EXPECT_NE(run.output.find(c.names), std::string::npos) << c.args << "\n" << run.output;
  }
  EXPECT_FALSE(std::filesystem::exists(folder_ / "cloud.sqlite")) << "no bad command opened the store";
}

TEST_F(CloudCommandLine, OperatorCommandsWorkOnTheServersStore) {
  // The name is stored in lower case, so adding "alice" next is a duplicate. A well-formed command
  // that the store's contents refuse exits with 1, while an unacceptable value, such as the
  // password "short", exits with 2.
  EXPECT_EQ(RunCloud(Dir() + "accounts add Alice", "secret password").output, "added account alice\n");
  EXPECT_EQ(RunCloud(Dir() + "accounts add alice", "other password").exitCode, 1);
  EXPECT_EQ(RunCloud(Dir() + "accounts add bob", "short").exitCode, 2);
  EXPECT_EQ(RunCloud(Dir() + "codes add welcome --payouts " + File("good.json") + " --uses 5 --expires 2099-01-01")
                .output,
            "added code WELCOME\n");
  // The code was given as "welcome" and kept as WELCOME, so this is a duplicate too.
  EXPECT_EQ(RunCloud(Dir() + "codes add WELCOME --payouts " + File("good.json")).exitCode, 1);
  const CliRun list = RunCloud(Dir() + "codes list");
  // No use out of five so far, and the plain date is shown as midnight UTC. The match includes the
  // column padding, so a change to the table layout has to be made here as well.
  EXPECT_NE(list.output.find("WELCOME              0/5          2099-01-01T00:00:00Z"), std::string::npos) << list.output;
  EXPECT_EQ(RunCloud(Dir() + "saves list alice").exitCode, 1) << "alice never connected";

  {
    // Alice signs in through a server on the same file and saves twice.
    const std::unique_ptr<Store> store = OpenStore("sqlite:" + File("cloud.sqlite"));
    // Declared after the store, so it is destroyed before it, and both are gone at the end of the
    // block before the next command opens the same file.
    CloudTestServer server(*store);
    const std::string access =
        server.Post("/auth/login", {{"name", "alice"}, {"password", "secret password"}}).body["accessToken"];
    const std::string session = server.Post("/v1/connect", {{"accessToken", access}}).body["authToken"];
    // The two saves become versions 1 and 2, with play times that tell them apart in the listing.
    ASSERT_EQ(server.Event(session, "SavePlayer", {{"data", CloudRecord(111)}}).status, 200);
    ASSERT_EQ(server.Event(session, "SavePlayer", {{"data", CloudRecord(222)}}).status, 200);
    ASSERT_EQ(server.Post("/v1/analytics", {{"events", {{{"name", "Spin"}, {"time", 1}}}}}, session).status, 200);
  }
  const CliRun saves = RunCloud(Dir() + "saves list alice");
  EXPECT_EQ(saves.exitCode, 0);
  EXPECT_NE(saves.output.find("222s"), std::string::npos) << saves.output;
  EXPECT_LT(saves.output.find("222s"), saves.output.find("111s")) << "newest first";
  // Restoring adds a copy on top instead of rewinding: versions 1 and 2 exist, so the copy of 1
  // becomes 3. Version 9 does not exist and is refused with exit code 1.
  EXPECT_EQ(RunCloud(Dir() + "saves restore alice 1").output, "restored version 1 of alice as version 3\n");
  EXPECT_EQ(RunCloud(Dir() + "saves restore alice 9").exitCode, 1);
  const std::unique_ptr<Store> store = OpenStore("sqlite:" + File("cloud.sqlite"));
  // The front row is the newest, now the restored version 3, and must equal the first save
  // character for character. The comparison works on text because the JSON library writes object
  // keys in sorted order, so building the same record again gives the same string.
  EXPECT_EQ(store->ListSaves(*store->FindUserIdByAccountName("alice")).front().data, CloudRecord(111).dump());
  // The event posted through the server must show up in the summary the command prints.
  EXPECT_NE(RunCloud(Dir() + "events summary").output.find("Spin"), std::string::npos);
}

}  // namespace
}  // namespace zoomix::cloud::test
