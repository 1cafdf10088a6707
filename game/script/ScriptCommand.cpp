/*
 * Each run gets its own sandbox, built from the current limits and destroyed on return; host
 * functions are registered before the text runs, so the script finds them as globals.
 */
#include "game/script/ScriptCommand.h"

#include "engine/core/Log.h"
#include "game/script/LuaSandbox.h"
#include "game/script/ScriptHostFunctions.h"

namespace zoomix {
namespace {

// Created on first use, so callers need no initialization order.
ScriptLimits& CurrentLimits() {
  static ScriptLimits limits;
  return limits;
}

}  // namespace

bool ScriptCommand::Execute(const std::string& luaScript, const std::string& source) {
  if (luaScript.empty()) return true;
  LuaSandbox sandbox(CurrentLimits());
  RegisterScriptHostFunctions(sandbox);
  std::string error;
  if (sandbox.Run(luaScript, source, &error)) return true;
  Log::Error("Script of " + source + " failed: " + error);
  return false;
}

const ScriptLimits& ScriptCommand::Limits() { return CurrentLimits(); }

void ScriptCommand::SetLimits(const ScriptLimits& limits) { CurrentLimits() = limits; }

}  // namespace zoomix
