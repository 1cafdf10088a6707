// zoomix-cloud: reads the command line, opens the store (creating or upgrading its schema) and
// runs the command.
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "apps/zoomix-cloud/CloudCommands.h"
#include "server/SqlStore.h"

int main(int argc, char** argv) {
  using namespace zoomix::cloud;
  const CloudParseResult parsed = ParseCloudCommandLine(argc, argv, static_cast<std::int64_t>(std::time(nullptr)));
  // Covers both help and errors: help has exit code 0 and goes to standard output, a bad command
  // line has 2 and goes to standard error.
  if (!parsed.run) {
    std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
    return parsed.exitCode;
  }
  const CloudOptions& o = parsed.options;
  // Owned here and lent to the commands by reference, so it outlives whichever one runs.
  std::unique_ptr<Store> store;
  try {
    if (o.db.rfind("sqlite:", 0) == 0) {
      // Drops the 7 characters of "sqlite:". SQLite creates a missing database file but not its
      // folders, so those are made first; a bare file name such as "cloud.sqlite" has none to
      // make.
      const std::filesystem::path file = o.db.substr(7);
      if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    }
    store = OpenStore(o.db, 16);
  } catch (const std::exception& e) {
    // A PostgreSQL URL can carry a password, so it goes through RedactDbUrl before it is printed.
    std::fprintf(stderr, "zoomix-cloud: cannot open the database %s: %s\n", RedactDbUrl(o.db).c_str(), e.what());
    return 1;
  }
  try {
    switch (o.command) {
      case CloudCommand::Serve: return RunServe(o, *store);
      case CloudCommand::AccountsAdd: return RunAccountsAdd(o, *store);
      case CloudCommand::CodesAdd: return RunCodesAdd(o, *store);
      case CloudCommand::CodesList: return RunCodesList(*store);
      case CloudCommand::SavesList: return RunSavesList(o, *store);
      case CloudCommand::SavesRestore: return RunSavesRestore(o, *store);
      case CloudCommand::EventsSummary: return RunEventsSummary(*store);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zoomix-cloud: %s\n", e.what());
    return 1;
  }
  return 0;
}
