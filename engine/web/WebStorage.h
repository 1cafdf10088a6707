// WebStorage: the browser build's persistent data folder. The page mounts the browser's IndexedDB
// file system (IDBFS) on the data folder and fills it before the game starts (zoomix-pre.js); after
// every file change that succeeded (Files' change observer) the folder is copied back to IndexedDB,
// so a save is kept when the page is closed or reloaded.
#pragma once

namespace zoomix::web_storage {

// Installs the change observer. Called once at start.
void Install();
// Asks the page to copy the data folder to IndexedDB now (coalesced: one copy at a time, one more
// queued when changes arrive during a copy).
void RequestSync();

}  // namespace zoomix::web_storage
