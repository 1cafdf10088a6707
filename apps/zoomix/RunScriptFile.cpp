// --run-script FILE (developer builds): boots the gameplay scene headless against the saved record,
// runs the script as the debug console's Submit does (the text goes to the log first), then ends
// the scene, which saves the record. Exit code 0 when the script ran to its end, 1 otherwise.
#include <cstdio>

#include "apps/zoomix/AppCommands.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/GameplayScene.h"
#include "game/script/ScriptCommand.h"

namespace zoomix {

bool CheckStartContentOrReport();

int RunScriptFile(const LaunchOptions& options) {
  const std::optional<std::string> script = Files::ReadAllText(options.runScriptPath);
  if (!script) {
    std::fprintf(stderr, "zoomix: --run-script: cannot read \"%s\"\n", options.runScriptPath.c_str());
    return 1;
  }
  if (!CheckStartContentOrReport()) return 1;
  RegisterGameplayScene();
  SceneManager::LoadScene(kGameplaySceneBuildIndex);
  Engine::Frame(1.0f / 60.0f);  // creation and start steps of every manager
  Log::Info(*script);
  const bool ok = ScriptCommand::Execute(*script, "console");
  Engine::Frame(1.0f / 60.0f);
  Engine::SendApplicationQuit();  // the scene ends: the record is saved
  return ok ? 0 : 1;
}

}  // namespace zoomix
