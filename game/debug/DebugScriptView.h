// DebugScriptView: draws the developer console with the debug overlay (Dear ImGui): the window
// "Console" at the console's area, movable by its title bar, a scrolling list of the log entries in
// their colours, and a row with the script field, "Submit" and the "Collapse" toggle.
#pragma once

namespace zoomix {

class DebugScript;

// The ImGui calls of one frame; call inside an overlay window function.
void DrawDebugScript(DebugScript& console);

}  // namespace zoomix
