// ScriptCommand: runs a Lua script (an item's purchase script, or a line from the debug console)
// in a fresh sandboxed interpreter with the game's host functions. Nothing carries over between
// runs. Execute reports whether the script ran to its end; a failure is logged with its source
// ("item 12", "console") so the purchase that ran it can be refunded.
#pragma once
#include <string>

#include "game/script/ScriptLimits.h"

namespace zoomix {

class ScriptCommand {
 public:
  // An empty script does nothing and succeeds.
  static bool Execute(const std::string& luaScript, const std::string& source = "console");

  // The limits of every run (tests lower them).
  static const ScriptLimits& Limits();
  static void SetLimits(const ScriptLimits& limits);
};

}  // namespace zoomix
