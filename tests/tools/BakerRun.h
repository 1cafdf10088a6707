#pragma once
// Running the asset baker from a test: its command line, its output and a scratch folder.

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace zoomix::test {

// Runs the baker with `args`, returning its exit status and appending what it printed to `output`.
inline int RunBaker(const std::string& args, std::string* output) {
  const std::string cmd = std::string(ZOOMIX_BAKER) + " " + args + " 2>&1";
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return -1;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), pipe)) *output += buf.data();
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A folder of this process only: test runs of other checkouts on the same machine bake at once.
inline std::filesystem::path PrivateTempDir(const std::string& name) {
  return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
}

}  // namespace zoomix::test
